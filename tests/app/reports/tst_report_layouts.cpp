// The program's report layouts on the sample hospital, opened with the
// values their windows pass: each takes its window's parameter list in
// order and with its types, renders on the engine under test with detail
// lines and a heading that shows the location and period chosen, prints to
// PDF and exports; the grand totals of three add up to independent sums.
#include "ReportSession.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/report_fillers.h"
#include "report_engine/Export.h"
#include "report_engine/Painter.h"
#include "report_engine/Values.h"
#include "reports/reports_procedures.h"
#include "stock/stock_procedures.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "tools/SampleData.h"
#include "transfers/TransferDocument.h"
#include "transfers/TransferPosting.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <numeric>

using namespace app;

namespace {

// What the windows pass, by kind: "text", a date as "date-text"
// (MM/dd/yyyy) or a "date" value, "integer" or "number".
struct Signature {
    // Takes the file name and an optional site as Latin-1 C strings, so each table entry below can
    // be written as plain literals; the lists are moved in, and an omitted site leaves the entry
    // as the shared file.
    Signature(const char* file, QStringList parameters, QMap<QString, QStringList> subreports, const char* site = "")
        : file(QString::fromLatin1(file)), parameters(std::move(parameters)), subreports(std::move(subreports)),
          site(QString::fromLatin1(site))
    {
    }
    // The report file's name without its ".rpt" ending; run and layoutsTakeTheirWindowsLists
    // append the ending before opening it.
    QString file;
    // One kind per value the window passes, by position; mismatch turns each kind into an engine
    // type through typeOf.
    QStringList parameters;
    // Keyed by subreport name. QMap keeps its keys sorted, so keys() comes out in ascending order,
    // and that sorted list is compared with the report's own subreport names. An empty list means
    // the subreport's fields must all have defaults.
    QMap<QString, QStringList> subreports;
    // signatureOf matches on file and site together, so one file may appear once as the shared
    // layout and once more for each site folder.
    QString site; // a site's own version of the file; "" the one every site uses
};

// Each report file with the parameter list its windows pass, in order.
const QList<Signature>& signatures()
{
    // Short aliases keep the table to one line per file. typeOf reads both "date-text" and "date"
    // as a Date field, so the two kinds differ only in the value a window passes.
    const QString t = QStringLiteral("text"), dt = QStringLiteral("date-text"), d = QStringLiteral("date"),
                  i = QStringLiteral("integer"), n = QStringLiteral("number");
    // A function-local static is built once, on the first call, and it lives until the program
    // ends, so the pointers signatureOf hands out stay valid. InventoryReport and
    // ReportInventoryMasterListBIR each appear twice, as a shared entry and as a site entry, with
    // different lists.
    static const QList<Signature> list{
        // Receiving reports and purchase ledgers.
        {"RRReport", {dt, dt, t, t}, {}},
        {"RRReport_Location", {dt, dt, t, t, t}, {}},
        {"RRReport_Supplier", {dt, dt, t, t, t, t}, {}},
        {"rptSubsidiaryLedger", {t, d, d}, {}},
        {"rptSubsidiaryLedger_2", {t, d, d}, {{"InvoiceSummary", {t, d, d}}}},
        {"rptSubsidiaryLedger_3", {t, d, d}, {{"InvoiceSummary", {t, d, d}}}},
        {"rptSubsidiaryLedger_4", {t, dt, dt}, {}},
        {"rptSubsidiaryLedger_Per_Supplier", {dt, dt, t, t}, {{"InvoiceSummary", {dt, dt, t, t}}}},
        {"rptSubsidiaryLedger_All_items", {t, dt, dt, t}, {}},
        {"rptSubsidiaryLedger_New", {dt, dt, t, i}, {{"InvoiceSummary", {dt, dt, t, i}}}},
        {"rptSubsidiaryLedger_New_RRSort", {dt, dt, i}, {{"InvoiceSummary", {dt, dt, i}}}},
        {"rptSubsidiaryLedger_New_RRSort_Per_Location", {dt, dt, i, t}, {}},
        {"rptSubsidiaryLedger_New_RRSort_Sum", {dt, dt, i}, {}},
        // Issuances, counts and monitoring.
        {"SummaryOfIssuancesDetailed", {t, dt, dt, t, t, t}, {{"SUMMARY", {t, dt, dt, t}}}},
        {"SummaryOfIssuancesByItem", {t, dt, dt, t, t, t}, {{"SUMMARY", {t, dt, dt, t}}}},
        {"SummaryOfIssuancesClassification", {t, dt, dt, t, t, t}, {{"SUMMARY", {t, dt, dt, t}}}},
        {"SummaryOfIssuancesByItem_targetloc", {t, dt, dt, t, t, t, t}, {{"SUMMARY", {t, dt, dt, t, t}}}},
        {"rptIssuance_Expired", {t, dt, dt, t, t, t}, {{"IssuanceSummary", {t, dt, dt, t}}}},
        {"rptIssuance", {t, t}, {{"IssuanceSummary", {}}}},
        {"rptPhysicalCountOldFormat", {t, d, d}, {}},
        {"rptPhysicalCountSupplier", {t, t, t, t, i}, {}},
        {"rptPhysicalCountByUOM", {t, t, t, t, i}, {}},
        {"rptPhysicalCountNone", {t, t, t, t, i}, {}},
        {"rptPhysicalCount_Formulary", {d, t, i}, {}},
        {"InventoryMonitoring", {t, dt, dt, t, t, t, t, dt}, {}},
        {"DispensedItems", {t, dt, dt, t, t}, {}},
        {"rptCorrectionByDate", {t, d, d}, {}},
        // Master inventory lists.
        {"rptMasterInvList", {t, t, t}, {}},
        {"rptMasterInvConsolidated", {t, t}, {}},
        {"rptMasterInvList_Supplier", {t, t, t}, {}},
        {"rptMasterInvList_Filtered", {t, dt, dt, i, i, t, t, t, t}, {}},
        {"rptMasterInvConsolidated_PerClassification", {t, t}, {}},
        {"rptMasterInvList_Formulary", {t, t}, {}},
        {"MinimumStockLevelReportForOrder", {t}, {}},
        {"MinimumStockLevelReportForOrder_WithWhouse", {t}, {}},
        {"PriceListAll_PerLocation", {t, t, t}, {}},
        {"ConsumptionOnMonth_New", {t}, {}},
        {"ReportInventoryMasterListBIR", {t, t, dt}, {}},
        {"SummaryOfSales_Consolidated", {dt, dt, t, t, t, t}, {}},
        {"SummaryOfSales_ConsolidatedAllLocations", {dt, dt, t, t}, {}},
        // Formulary, for-order, expiry and price lists.
        {"rptFormulary", {t}, {}},
        {"rptFormularyPriceList", {t}, {}},
        {"ForOrderByGeneric", {t, t, t}, {}},
        {"ForOrder", {t, t, t}, {}},
        {"PRReport", {t, t}, {}},
        {"POreport", {t, t, dt, dt, t, t}, {}},
        {"rptExpiredDrugs", {dt, t, t, t, dt}, {}},
        {"rptExpiredDrugs_Transfers", {dt, t, t, t, dt}, {}},
        {"ExpiredDrugsInvent", {dt, dt, t}, {}},
        {"rptPriceCheckList", {t}, {}},
        {"rptPriceList", {t}, {}},
        {"rptPriceListAlpha", {t}, {}},
        // The sites' own reports.
        {"FastMovingDrugs", {dt, dt, t, t, t}, {}},
        {"rptPrintPriceIncreaseProoflist_FromMaster", {t, dt, dt, t, t}, {}},
        {"rptFastMovingDrugs_ByRank", {dt, dt, t, t, t}, {}},
        {"rptFastMovingDrugs_ByUnitCost", {dt, dt, t, t, t}, {}},
        {"rptFastMovingDrugs_ByTotalCost", {dt, dt, t, t, t}, {}},
        {"PoandPRreport", {t, dt, dt}, {}},
        {"SlowMovingDrugs", {t, t, t, t, dt}, {}},
        {"rptInventoryMonitoringAndCostOfSales", {t, dt, dt, t, t}, {}},
        {"rptInventorMonitoring2", {dt, dt, t, t, t}, {}},
        {"rptListofCreatedPO", {dt, dt, t, t, t}, {}},
        {"rptListofCreatedRecievingReports", {dt, dt, t, t, t}, {}},
        {"rptSummaryReportofSales", {t, t, dt, dt, t, t}, {}},
        {"rptForOrder_KOVA", {t, t, t, t, t, t}, {}},
        {"InventoryReport", {t, dt, dt, t, t, t, t, dt}, {}, "KOVA"},
        {"ReportSummaryPerLocation", {dt, dt}, {}},
        {"Report_NonMovingInventoryItem", {t, dt, t, t}, {}},
        {"InventoryCountAnalysis_New", {dt, dt, t}, {}},
        {"InventoryCountAnalysis_New_Backward", {dt, dt, t}, {}},
        {"IssuancesReport", {t, n, i, t, t, t}, {}},
        {"InventoryReport", {t, dt, dt}, {}},
        {"InventoryMonitoringTELP", {t, dt, dt, t, t, t, t, dt}, {}},
        {"MinimumStockLevelReportForOrder_QNR", {t}, {}},
        {"rptSubsidiaryLedger_Class", {dt, dt, t, n}, {{"InvoiceSummary", {dt, dt, t, n}}}},
        {"ReportInventoryMasterListBIR", {t, dt, t, t}, {}, "NOLTA"},
        // Documents: orders, corrections of a count, a price run's list.
        {"PO_Vat", {t, t, i, t}, {{"POSubFree.rpt", {i}}}},
        {"PO_Short", {t, t, i, t}, {}},
        {"rptCorrection", {t, t}, {}},
        {"rptPriceIncrease", {t, t}, {}},
        {"StockCardReport", {t, t, dt, dt}, {}},
    };
    // Returned by reference, so every caller walks the same table and signatureOf can point into
    // it.
    return list;
}

// The signature of a file as the site sees it.
const Signature* signatureOf(const QString& file, const QString& site)
{
    // A linear search that needs both the file and the site to be equal; a shared entry matches
    // only the empty site, and a site entry only its own site text.
    const auto sig = std::find_if(signatures().begin(), signatures().end(),
                                  [&](const Signature& x) { return x.file == file && x.site == site; });
    // nullptr when no entry matches. layoutsPrintTheSampleHospital checks for that, while
    // layoutsTakeTheirWindowsLists draws its rows from this same table, so its lookup always finds
    // one.
    return sig == signatures().end() ? nullptr : &*sig;
}

// Builds the QTest row name; adding " at " and the site keeps the two rows of a file that appears
// twice distinct.
QString rowName(const Signature& sig)
{
    // Shared entries keep their plain file name; a site entry reads, for example, "InventoryReport
    // at " followed by its site.
    return sig.site.isEmpty() ? sig.file : sig.file + QStringLiteral(" at ") + sig.site;
}

// Maps a kind to the engine's parameter type. Any kind not listed here becomes Text, including
// "text" itself.
report::ParamType typeOf(const QString& kind)
{
    // Integer and number stay distinct, so a layout field typed as a number fails a list that
    // passes an integer in that place, and the other way round.
    if (kind == QLatin1String("integer"))
        return report::ParamType::Integer;
    if (kind == QLatin1String("number"))
        return report::ParamType::Number;
    // A prefix test, so "date" and "date-text" both require a Date field even though the windows
    // pass one as a value and the other as MM/dd/yyyy text.
    if (kind.startsWith(QLatin1String("date")))
        return report::ParamType::Date;
    return report::ParamType::Text;
}

// "" when the report's parameter fields take the list: its kinds in order,
// and beyond it only fields with a default.
QString mismatch(const report::Definition& def, const QStringList& kinds)
{
    // Walks the report's fields rather than the list, so fields beyond the list's end are checked
    // as well.
    for (int i = 0; i < def.parameters.size(); ++i) {
        // Taken by reference to the definition's own parameter entry, which the message below
        // names.
        const report::ParameterDef& p = def.parameters[i];
        // Within the list, the field's type must equal the kind's type. Past the list, the field
        // must have a default. Example: fields Text, Date, Date, Text with a default pass the list
        // {t, d, d}; take the default away and field 4 fails.
        if (i >= kinds.size() ? p.defaultValue.isEmpty() : p.type != typeOf(kinds[i]))
            return QStringLiteral("%1 (field %2 of %3) does not take a %4")
                .arg(p.name)
                .arg(i + 1)
                .arg(def.name, kinds.value(i, QStringLiteral("value the windows never pass")));
    }
    // More values than fields is also a mismatch, checked only after every field has matched.
    // Example: 3 fields for 4 kinds gives "name has 3 fields for 4 values".
    if (def.parameters.size() < kinds.size())
        return QStringLiteral("%1 has %2 fields for %3 values").arg(def.name).arg(def.parameters.size()).arg(kinds.size());
    // An empty string means the lists agree; the tests compare against QString() so that a failure
    // prints the message.
    return {};
}

// The text form the windows pass for "date-text" values.
QString mdy(const QDate& d)
{
    // Two-digit month, then two-digit day, then four-digit year; for example, day 3 of month 4
    // prints as "04/03/" followed by the year.
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// A requisition of the pharmacy, as the requisition entry saves one, when
// the sample holds none: its first line taken by the first line of a sample
// order, its second still to order.
void requisitionBehindAnOrder(db::Database& db)
{
    // Adds nothing when the sample already holds requisition headers; that also stops record
    // number 1 from being inserted a second time.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRIVHeader")).toLongLong() > 0)
        return;
    // Takes the first line, by sequence, of the lowest-numbered order of location '19' whose
    // status is 'U', together with the master's item name; that line is the one the requisition's
    // first line will point to.
    const db::Row ordered = *db.selectOne(QStringLiteral(
        "SELECT D.RecordNumber, D.ItemID, M.ItemName, D.Quantity, D.Packing, D.UnitCost FROM tbInvPODetails D "
        "JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber JOIN tbInvMaster M ON M.ItemID = D.ItemID "
        "WHERE H.LocationID = '19' AND H.OrderStatus = 'U' ORDER BY H.RecordNumber, D.SequenceNumber LIMIT 1"));
    // Takes the lowest-ID item stocked at location '19' that no order line names; it becomes the
    // requisition's second line, which no order takes.
    const db::Row other = *db.selectOne(QStringLiteral(
        "SELECT I.ItemID, M.ItemName, M.Packing, M.ListCost FROM tbInvent I JOIN tbInvMaster M ON M.ItemID = I.ItemID "
        "WHERE I.LocationID = '19' AND NOT EXISTS (SELECT 1 FROM tbInvPODetails D WHERE D.ItemID = I.ItemID) "
        "ORDER BY I.ItemID LIMIT 1"));
    // Ten days before the run, at half past nine, so the requisition's date moves with the run
    // rather than with the sample.
    const QDateTime when(QDate::currentDate().addDays(-10), QTime(9, 30));
    // The header is fixed at record number 1; the detail rows and the order update below refer to
    // that number, and later tests find it through MIN(RecordNumber).
    fixtures::insert(db, QStringLiteral("tbInvRIVHeader"),
                     {{QStringLiteral("RecordNumber"), 1}, {QStringLiteral("RIVNumber"), QStringLiteral("PR-2026-0001")},
                      {QStringLiteral("RIVDate"), when}, {QStringLiteral("LocationID"), QStringLiteral("19")},
                      {QStringLiteral("Purpose"), QStringLiteral("REPLENISHMENT OF STOCK")},
                      {QStringLiteral("Requisitioner"), QStringLiteral("CLERK01")},
                      {QStringLiteral("UserID"), QStringLiteral("CLERK01")}, {QStringLiteral("isEP"), 0}});
    // Pre-incremented inside the loop, so the two lines get sequence numbers 1 and 2.
    int sequence = 0;
    // The first tuple copies the order line's quantity and its unit cost (Money converted to
    // double). The second asks for 3 units of the unordered item at the master's list cost.
    // Packing is read from each source row: the order detail's for the first line and the master's
    // for the second.
    for (const auto& [line, quantity, cost] :
         {std::tuple{&ordered, ordered.number(QStringLiteral("Quantity")), ordered.money(QStringLiteral("UnitCost")).toDouble()},
          std::tuple{&other, 3.0, other.number(QStringLiteral("ListCost"))}})
        fixtures::insert(db, QStringLiteral("tbInvRIVDetails"),
                         {{QStringLiteral("RecordNumber"), 1}, {QStringLiteral("SequenceNumber"), ++sequence},
                          {QStringLiteral("ItemID"), line->text(QStringLiteral("ItemID"))},
                          {QStringLiteral("Description"), line->text(QStringLiteral("ItemName"))},
                          {QStringLiteral("Qty"), quantity},
                          {QStringLiteral("Packing"), line->integer(QStringLiteral("Packing"))},
                          {QStringLiteral("UnitCost"), cost}});
    // Marks the chosen order line as taken by requisition 1 and sets its original item to its own
    // item, so the requisition's first line reads as ordered and its second as still to order.
    db.exec(QStringLiteral("UPDATE tbInvPODetails SET RIVRecordNumber = 1, OrigItemID = ItemID "
                           "WHERE RecordNumber = ? AND ItemID = ?"),
            {ordered.integer(QStringLiteral("RecordNumber")), ordered.text(QStringLiteral("ItemID"))});
}

// Two items the pharmacy issued to a ward today, so the running month has
// a consumption.
void issuedToday(db::Database& db)
{
    // A transfer from location '19' to '21', saved and then posted below, so that consumption
    // reports for the running month find at least one issue.
    transfers::TransferHeader h;
    h.transNum = transfers::NewNumber;
    // One second past midnight today, which falls inside any range that runs from an earlier day
    // to the end of today.
    h.transDate = QDateTime(QDate::currentDate(), QTime(0, 0, 1));
    h.locationId = QStringLiteral("19");
    h.targetLocationId = QStringLiteral("21");
    std::vector<transfers::TransferLine> lines;
    // Up to two items, lowest IDs first, each with more than 10 on hand, so taking 2 of each
    // leaves positive stock. When fewer items qualify, the transfer has fewer lines.
    for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID, AverageCost FROM tbInvent "
                                                     "WHERE LocationID = '19' AND OnHand > 10 ORDER BY ItemID LIMIT 2"))) {
        transfers::TransferLine l;
        l.itemId = r.text(QStringLiteral("ItemID"));
        l.quantity = 2;
        // Each line is costed at the item's average cost at the source location.
        l.unitCost = r.money(QStringLiteral("AverageCost")).toDouble();
        lines.push_back(l);
    }
    transfers::SaveContext saving;
    saving.employeeCode = QStringLiteral("CLERK01");
    // Saving comes first because posting needs the record number that the save returns.
    const qint64 record = transfers::saveTransfer(db, h, lines, saving).recordNumber;
    transfers::PostingContext posting;
    posting.userId = QStringLiteral("CLERK01");
    posting.now = QDateTime::currentDateTime();
    // Any outcome other than Done stops the whole test run, because later reports of the running
    // month depend on this issue.
    if (transfers::postTransfer(db, record, {}, posting) != transfers::Outcome::Done)
        qFatal("today's issue did not post");
}

// Bold texts of the first page (or all of its texts) that stand on one
// line less than 1.7 mm apart (a blank and a half), as measured for
// printing: headings that read as one ("Out" and "Adjustment" as
// "OutAdjustment"), or a line's description running into its unit.
QStringList crowdedHeadings(const report::Document& doc, bool boldOnly = true)
{
    // The space one printed text takes up, in millimetres: the top of its box, and the left and
    // right edges of its ink after alignment.
    struct Ink {
        double top, left, right;
        QString text;
    };
    // The PDF writer over an in-memory buffer serves only as a paint device, so the font metrics
    // below are measured at printing resolution.
    QBuffer sink;
    QPdfWriter device(&sink);
    // 720 dots per inch gives 720 / 25.4, about 28.35 device pixels per millimetre; advances are
    // divided by that figure to get millimetres, the units the 1.7 mm gap is measured in.
    device.setResolution(720);
    const double pxPerMm = 720 / 25.4;
    std::vector<Ink> inks;
    // Only the first page is measured, where the column headings stand.
    for (const report::Primitive& p : doc.pages.at(0).items) {
        // Skips non-text primitives and empty texts and, when boldOnly is set, every text whose
        // font is not bold.
        if (p.kind != report::Primitive::Kind::Text || p.text.isEmpty() || (boldOnly && !doc.fonts[p.font].bold))
            continue;
        const QFontMetricsF m(doc.qfont(p.font), &device);
        // The ink is the text's advance, capped at its box width. Example: an advance of 567 px is
        // 20 mm, but a box 15 mm wide keeps the ink at 15 mm.
        const double width = std::min(m.horizontalAdvance(p.text) / pxPerMm, p.rect.width());
        double left = p.rect.left();
        // Places the ink by the text's alignment. Example: a box from 10 to 40 mm with 20 mm of
        // ink, right-aligned, inks 20 to 40; centred, 15 to 35; otherwise, 10 to 30.
        if (p.flags & Qt::AlignRight)
            left = p.rect.right() - width;
        else if (p.flags & Qt::AlignHCenter)
            left = p.rect.center().x() - width / 2;
        inks.push_back({p.rect.top(), left, left + width, p.text});
    }
    // Sorted by top and then by left, so texts on one line end up next to each other in reading
    // order.
    std::sort(inks.begin(), inks.end(), [](const Ink& a, const Ink& b) { return std::tie(a.top, a.left) < std::tie(b.top, b.left); });
    QStringList crowded;
    // Each ink is compared with the one before it. Tops within 0.01 mm count as the same line.
    // Example: one text ending at 50.0 and the next starting at 51.2 leaves a 1.2 mm gap, so the
    // pair is listed; overlapping inks give a negative gap and are listed too.
    for (size_t i = 1; i < inks.size(); ++i)
        if (std::abs(inks[i].top - inks[i - 1].top) < 0.01 && inks[i].left - inks[i - 1].right < 1.7)
            crowded << inks[i - 1].text + QStringLiteral(" | ") + inks[i].text;
    // Each entry reads "first | second", ready to join into the failure message.
    return crowded;
}

// Printed whole quantities ("1,830", "-5") as numbers.
QList<double> quantities(const QStringList& texts)
{
    // One number per text, in order, so the lists line up with the other columns by index.
    QList<double> out;
    for (const QString& t : texts)
        out << QString(t).remove(QLatin1Char(',')).toDouble();
    return out;
}

// "ATORVASTATIN 20MG TAB 100 TABLETS PER PACK 100 TABLETS PER PACK": the
// words the text ends with, said twice.
bool repeatsItsEnding(const QString& text)
{
    // Splits on spaces and skips empty pieces, so double spaces do not make an empty word.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // For each length k, up to half the word count, compares the last k words with the k words
    // just before them. Example: with 8 words the check succeeds at k = 4 when words 5 to 8 equal
    // words 1 to 4; "10 10" succeeds at k = 1.
    for (qsizetype k = 1; 2 * k <= words.size(); ++k)
        if (words.mid(words.size() - k) == words.mid(words.size() - 2 * k, k))
            return true;
    // Texts of fewer than two words never qualify.
    return false;
}

// The texts each detail line printed, by the detail's elements in the
// order given; a value that printed nothing is an empty text.
QList<QStringList> detailRows(const report::Document& doc, const QStringList& elements)
{
    // Reads every page, in the order the primitives were painted.
    QList<QStringList> rows;
    for (const report::Page& page : doc.pages)
        for (const report::Primitive& p : page.items) {
            // The primitive's position in the element list, or -1 when it is not a text or its
            // name is not listed.
            const qsizetype at = p.kind == report::Primitive::Kind::Text ? elements.indexOf(p.name) : -1;
            // The first listed element opens a new row, so texts painted before the first row
            // starts are dropped.
            if (at == 0)
                rows.append(QStringList());
            // A text is added only when the row already holds exactly as many texts as its
            // position, so elements fill in order and an element painted twice is kept once.
            // Example with {a, b, c}: a opens a row, b goes in at size 1, c at size 2, and a
            // second b is skipped. A row missing an element stays short, and the size check in the
            // test then fails.
            if (at >= 0 && !rows.isEmpty() && rows.last().size() == at)
                rows.last() << p.text;
        }
    return rows;
}

// The work-table refill a window runs before it opens the report.
enum class Refill { None, Issuance, MasterInvList, Consolidated, Formulary, PriceList, ForOrder, PriceCandidates };

} // namespace

// Registers Refill with Qt's metatype system, so QTest columns can hold it through
// addColumn<Refill> and QFETCH.
Q_DECLARE_METATYPE(Refill)

class TestReportLayouts : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportSession> s;
    // Read from the hospital info in initTestCase; many rows pass them as report values, and each
    // layout is checked for printing the company.
    QString company, address;
    // Every export is written here, so files from rows with the same name replace one another;
    // QTemporaryDir removes the directory when it is destroyed.
    QTemporaryDir out;

    // The report opened and filled as its window does, rendered.
    std::shared_ptr<const report::Document> run(const QString& file, const QVariantList& values,
                                                const QVariantMap& subreports = {})
    {
        // Prepares the report as its window does, by file name with ".rpt" and the values in
        // order. Each subreport is then prepared by its name with its own list, and rendering
        // comes last.
        PrepareReport(file + QStringLiteral(".rpt"), values);
        for (auto it = subreports.begin(); it != subreports.end(); ++it)
            PrepareSubreport(it.key(), it.value().toList());
        // Renders the report that the PrepareReport call above made current.
        return CurrentReport()->render();
    }

    // Formats a single SQL figure the way the engine formats money, so a printed total can be
    // compared with it text for text; parentheses selects the same money option the engine offers.
    // A sum over no rows comes back null and converts to 0.
    QString money(const QString& sql, const db::Params& params, bool parentheses = false)
    {
        // The scalar goes through a double into Money, so the comparison is made at Money's
        // precision, on the formatted text.
        return report::formatValue(QVariant::fromValue(Money::fromDouble(s->db().scalar(sql, params).toDouble())),
                                   [&] {
                                       report::FormatSpec f;
                                       f.kind = report::FormatKind::Money;
                                       f.parentheses = parentheses;
                                       return f;
                                   }());
    }

private slots:
    void initTestCase()
    {
        // One session for the whole class, opened with an empty first argument over the program's
        // reports root; every test reuses its database.
        s = std::make_unique<ReportSession>(QString(), programReportsRoot());
        // The sample is loaded first; the two helpers that follow read its orders and stock.
        sampledata::load(s->db());
        // The requisition depends on the sample's orders, and the issue on the sample's stock, so
        // both follow the load.
        requisitionBehindAnOrder(s->db());
        issuedToday(s->db());
        // Loads the hospital's details into the session before company and address are read from
        // it.
        LoadHospitalInfo(s->db(), session());
        company = session().hospital.CompanyName;
        address = session().hospital.CompanyAddress;
        // The export steps later write into out, so the class fails here if the directory could
        // not be made.
        QVERIFY(out.isValid());
    }
    // Releases the session before the test object goes.
    void cleanupTestCase() { s.reset(); }

    // Every file takes the list its windows pass, in order and with its
    // types, and so do its subreports.
    void layoutsTakeTheirWindowsLists_data()
    {
        // One row per table entry, so a new file added to the table is checked here with no other
        // change.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("site");
        for (const Signature& sig : signatures())
            QTest::newRow(qPrintable(rowName(sig))) << sig.file << sig.site;
    }
    void layoutsTakeTheirWindowsLists()
    {
        QFETCH(QString, file);
        QFETCH(QString, site);
        // Dereferenced without a check, because the rows come from the same table that signatureOf
        // searches.
        const Signature& sig = *signatureOf(file, site);
        // "REPORTS_" followed by the site; an empty site gives "REPORTS_", the folder the shared
        // layouts are opened from.
        session().ReportFolder = QStringLiteral("REPORTS_") + site;
        const auto r = report::Report::open(ReportFile(file + QStringLiteral(".rpt")));
        // For a site row, the resolved file's path must contain the site's folder name, so a site
        // layout cannot quietly resolve to the shared one.
        QVERIFY2(site.isEmpty() || r->definition().file.contains(QStringLiteral("REPORTS_") + site),
                 qPrintable(r->definition().file));
        // Compared with an empty string, so a failure shows which field and which kind disagree.
        QCOMPARE(mismatch(r->definition(), sig.parameters), QString());
        // The sorted map keys must equal the report's subreport names, so a subreport the table
        // omits fails, and so does a name the layout lacks.
        QCOMPARE(r->subreportNames(), QStringList(sig.subreports.keys()));
        // Each subreport is opened from the report and held to its own list in the same way.
        for (auto it = sig.subreports.begin(); it != sig.subreports.end(); ++it)
            QCOMPARE(mismatch(r->subreport(it.key()).definition(), it.value()), QString());
    }

    void layoutsPrintTheSampleHospital_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("site");
        QTest::addColumn<Refill>("refill");
        QTest::addColumn<QStringList>("refillValues");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariantMap>("subreports");
        QTest::addColumn<QStringList>("heading");
        // Rows that end "today" follow the run date, so periods up to today include the
        // requisition and the issue added in initTestCase.
        const QDate today = QDate::currentDate();
        // from and to are the period's text ends. dayAfter is passed as the end value by the
        // issuance rows, while the heading they expect still reads "from to to".
        const QString from = QStringLiteral("01/01/2026"), to = QStringLiteral("11/30/2026"),
                      dayAfter = QStringLiteral("12/01/2026"), period = from + QStringLiteral(" to ") + to;
        const QString april = QStringLiteral("04/01/2026"), aprilEnd = QStringLiteral("04/30/2026");
        const QString warehouse = QStringLiteral("CENTRAL SUPPLY WAREHOUSE"), pharmacy = QStringLiteral("MAIN PHARMACY");
        // The lowest item ID on one given receiving document; the item ledger and stock card rows
        // look it up.
        const QString itemReceived = s->db().scalar(QStringLiteral(
            "SELECT d.ItemID FROM tbInvRRDetails d JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
            "WHERE h.TransNum = 'SI-10231' ORDER BY d.ItemID LIMIT 1")).toString();
        // Up to two classification IDs of items stocked at '19', in ascending order; the
        // reordering row ticks them.
        QStringList pharmacyClasses;
        for (const db::Row& r : s->db().select(QStringLiteral(
                 "SELECT DISTINCT M.ItemClassificationID FROM tbInvent I JOIN tbInvMaster M ON M.ItemID = I.ItemID "
                 "WHERE I.LocationID = '19' AND M.ItemClassificationID IS NOT NULL "
                 "ORDER BY M.ItemClassificationID LIMIT 2")))
            pharmacyClasses << r.text(QStringLiteral("ItemClassificationID"));
        // Adds a row for a shared layout (empty site), with no subreports and no refill unless
        // given.
        const auto row = [&](const char* name, const char* file, QVariantList values, QStringList heading,
                             QVariantMap subreports = {}, Refill refill = Refill::None, QStringList refillValues = {}) {
            QTest::newRow(name) << QString::fromLatin1(file) << QString() << refill << refillValues << values
                                << subreports << heading;
        };
        // Adds a row for a site's layout. Site rows here run without a refill or subreports.
        const auto siteRow = [&](const char* name, const char* file, const char* site, QVariantList values,
                                 QStringList heading) {
            QTest::newRow(name) << QString::fromLatin1(file) << QString::fromLatin1(site) << Refill::None << QStringList{}
                                << values << QVariantMap{} << heading;
        };
        // A location text and two QDate values, for layouts that take "date" fields rather than
        // date text.
        const QVariantList aprilDates{QStringLiteral("18"), QDate(2026, 4, 1), QDate(2026, 4, 30)};
        // The issuance list. The ward row adds one more value to it, and the expired-stock row
        // hands its first four values to the subreport.
        const QVariantList issued{QStringLiteral("19"), from, dayAfter, QStringLiteral("A"), pharmacy, period};

        // The end value carries a time just before midnight so that receipts made during the last
        // day count; the heading is expected to show only the date.
        row("receiving reports, all locations", "RRReport",
            {from, mdy(today) + QStringLiteral(" 23:59:59.99"), company, address}, {from, mdy(today)});
        row("receiving reports of a location", "RRReport_Location",
            {from, mdy(today) + QStringLiteral(" 23:59:59.99"), company, address, QStringLiteral("19")},
            {pharmacy, from, mdy(today)});
        row("receiving reports of a supplier", "RRReport_Supplier",
            {april, aprilEnd, company, address, QStringLiteral("18"), QStringLiteral("3")}, {warehouse, april, aprilEnd});
        row("ledger of the month", "rptSubsidiaryLedger", aprilDates, {warehouse, april, aprilEnd});
        // These ledgers pass their subreport the same three values as the main report.
        row("ledger of free goods", "rptSubsidiaryLedger_2", aprilDates, {warehouse, april, aprilEnd},
            {{"InvoiceSummary", aprilDates}});
        row("ledger of initial stocks", "rptSubsidiaryLedger_3", aprilDates, {warehouse, april, aprilEnd},
            {{"InvoiceSummary", aprilDates}});
        row("ledger of replacements", "rptSubsidiaryLedger_4", {QStringLiteral("18"), april, aprilEnd},
            {warehouse, april, aprilEnd});
        const QVariantList perSupplier{april, aprilEnd, QStringLiteral("18"), QStringLiteral("3")};
        row("ledger of a supplier", "rptSubsidiaryLedger_Per_Supplier", perSupplier, {warehouse, april, aprilEnd},
            {{"InvoiceSummary", perSupplier}});
        // The item ledger takes the item first, then a period of text dates, then the location.
        row("ledger of an item", "rptSubsidiaryLedger_All_items", {itemReceived, from, mdy(today), QStringLiteral("19")},
            {pharmacy, from, mdy(today)});
        // The last value is an integer; elsewhere the table pairs 0 and 1 with different purchase
        // kinds.
        const QVariantList byType{from, mdy(today), QStringLiteral("18"), 0};
        row("ledger of every purchase type", "rptSubsidiaryLedger_New", byType, {warehouse, from, mdy(today)},
            {{"InvoiceSummary", byType}});
        const QVariantList rrSort{from, mdy(today), 1};
        row("consolidated ledger of regular purchases", "rptSubsidiaryLedger_New_RRSort", rrSort, {from, mdy(today)},
            {{"InvoiceSummary", rrSort}});
        row("consolidated ledger of a location", "rptSubsidiaryLedger_New_RRSort_Per_Location",
            {from, mdy(today), 0, QStringLiteral("19")}, {pharmacy, from, mdy(today)});
        row("consolidated ledger, one line a report", "rptSubsidiaryLedger_New_RRSort_Sum", {from, mdy(today), 0},
            {from, mdy(today)});

        // The summary subreport receives the first four values only: location, the two dates and
        // the flag.
        row("issuances in detail", "SummaryOfIssuancesDetailed", {QStringLiteral("19"), from, to, QStringLiteral("A"), pharmacy, period},
            {pharmacy, period}, {{"SUMMARY", QVariantList{QStringLiteral("19"), from, to, QStringLiteral("A")}}});
        // The flag "N" here and "Y" below are expected to print CONSUMPTION and RETAIL
        // respectively in the heading.
        row("issuances by item, for consumption", "SummaryOfIssuancesByItem",
            {QStringLiteral("19"), from, dayAfter, QStringLiteral("N"), pharmacy, period}, {pharmacy, period, "CONSUMPTION"},
            {{"SUMMARY", QVariantList{QStringLiteral("19"), from, dayAfter, QStringLiteral("N")}}});
        row("issuances by classification, for retail", "SummaryOfIssuancesClassification",
            {QStringLiteral("19"), from, dayAfter, QStringLiteral("Y"), pharmacy, period}, {pharmacy, period, "RETAIL"},
            {{"SUMMARY", QVariantList{QStringLiteral("19"), from, dayAfter, QStringLiteral("Y")}}});
        // The issuance list with the target location appended; its subreport takes the five values
        // that the signature gives it.
        row("issuances to one ward", "SummaryOfIssuancesByItem_targetloc", issued + QVariantList{QStringLiteral("21")},
            {pharmacy, period, "WARD 3 - MEDICAL"},
            {{"SUMMARY", QVariantList{QStringLiteral("19"), from, dayAfter, QStringLiteral("A"), QStringLiteral("21")}}});
        // Before opening, the window refills the issuance work table for the location from the
        // start to the day after the end.
        row("expired stocks issued", "rptIssuance_Expired", issued, {pharmacy, period},
            {{"IssuanceSummary", issued.mid(0, 4)}}, Refill::Issuance, {QStringLiteral("19"), from, dayAfter});
        // This layout takes only the period text and the location name, and reads its lines from
        // the work table; its subreport takes no value.
        row("issuances, work table", "rptIssuance", {period, pharmacy}, {pharmacy, period}, {{"IssuanceSummary", QVariantList{}}},
            Refill::Issuance, {QStringLiteral("19"), from, dayAfter});
        // Takes QDate values, so the two period ends go in as dates rather than text.
        row("count, old format", "rptPhysicalCountOldFormat",
            {QStringLiteral("19"), QDate(2026, 1, 1), QDate(2026, 11, 30)}, {pharmacy, from, to});
        row("count sheet by supplier", "rptPhysicalCountSupplier", {QStringLiteral("19"), QStringLiteral("1"), company, address, 0},
            {pharmacy});
        // An empty unit value is expected to print "ALL UNITS" in the heading.
        row("count sheet by unit", "rptPhysicalCountByUOM", {QStringLiteral("19"), company, address, QString(), 0},
            {pharmacy, "ALL UNITS"});
        row("count sheet by name", "rptPhysicalCountNone", {QStringLiteral("19"), QString(), company, address, 0},
            {pharmacy});
        // Gets a single refill value, so the refill switch supplies the default second value of 2.
        row("count sheet by formulary", "rptPhysicalCount_Formulary", {today, QStringLiteral("19"), 0},
            {pharmacy, mdy(today)}, {}, Refill::Formulary, {QStringLiteral("19")});
        row("inventory monitoring", "InventoryMonitoring",
            {QStringLiteral("19"), from, to, company, address, pharmacy, QStringLiteral("Y"), to}, {pharmacy, from, to});
        row("cost center utilization", "DispensedItems", {QStringLiteral("19"), from, to, pharmacy, company},
            {pharmacy, from, to});
        row("corrections", "rptCorrectionByDate", {QStringLiteral("18"), QDate(2026, 1, 1), today},
            {warehouse, from, mdy(today)});
        // The refill takes yyyy/MM/dd texts, while the report itself receives only the period text
        // and the location name.
        row("master inventory list", "rptMasterInvList", {period, pharmacy, QString()}, {pharmacy, period}, {},
            Refill::MasterInvList, {QStringLiteral("19"), QStringLiteral("2026/01/01"), QStringLiteral("2026/11/30")});
        // The location names joined by " , ", passed to the consolidated lists and expected whole
        // in their heading.
        const QString names = warehouse + QStringLiteral(" , ") + pharmacy;
        // This refill takes a quoted, comma-joined list of location IDs and an end date on the day
        // after the period.
        row("master inventory list of two locations", "rptMasterInvConsolidated",
            {QStringLiteral("10/01/2026 to 10/31/2026"), names}, {names, "10/01/2026 to 10/31/2026"}, {},
            Refill::Consolidated, {QStringLiteral("'18','19'"), QStringLiteral("10/01/2026"), QStringLiteral("11/01/2026")});

        // Master and consolidated lists.
        const QStringList masterList{QStringLiteral("19"), QStringLiteral("2026/01/01"), QStringLiteral("2026/11/30")};
        row("master list by supplier", "rptMasterInvList_Supplier", {period, pharmacy, QString()}, {pharmacy, period}, {},
            Refill::MasterInvList, masterList);
        // The filtered list takes the period's ends as yyyy/MM/dd text plus two integers; with
        // this pair the heading is expected to say that zero quantities are excluded.
        row("master list without zero quantities", "rptMasterInvList_Filtered",
            {QStringLiteral("19"), QStringLiteral("2026/01/01"), QStringLiteral("2026/12/01"), 1, 0, company, period,
             pharmacy, QString()},
            {pharmacy, period, "ZERO QUANTITIES EXCLUDED"}, {}, Refill::MasterInvList, masterList);
        row("master list of two locations per classification", "rptMasterInvConsolidated_PerClassification",
            {QStringLiteral("10/01/2026 to 10/31/2026"), names}, {names, "10/01/2026 to 10/31/2026"}, {},
            Refill::Consolidated, {QStringLiteral("'18','19'"), QStringLiteral("10/01/2026"), QStringLiteral("11/01/2026")});
        row("master list by formulary", "rptMasterInvList_Formulary", {period, pharmacy}, {pharmacy, period}, {},
            Refill::MasterInvList, masterList);
        row("below the minimum stock level", "MinimumStockLevelReportForOrder", {QStringLiteral("19")}, {pharmacy});
        // Location '20' is expected to print EMERGENCY ROOM in the heading.
        row("below the minimum, with the warehouses' stock", "MinimumStockLevelReportForOrder_WithWhouse",
            {QStringLiteral("20")}, {QStringLiteral("EMERGENCY ROOM")});
        row("below the minimum by supplier", "MinimumStockLevelReportForOrder_QNR", {QStringLiteral("20")},
            {QStringLiteral("EMERGENCY ROOM")});
        row("price list of a location", "PriceListAll_PerLocation", {company, address, QStringLiteral("19")}, {pharmacy});
        // The heading is expected to show the first day of the running month; the issue posted
        // today gives this month a consumption.
        row("consumption of the running month", "ConsumptionOnMonth_New", {QStringLiteral("19")},
            {pharmacy, mdy(QDate(today.year(), today.month(), 1))});
        // The shared layout takes location, name and month end.
        row("physical inventory at the end of a month", "ReportInventoryMasterListBIR",
            {QStringLiteral("19"), pharmacy, QStringLiteral("11/30/2026")}, {pharmacy, "11/30/2026"});
        // The site's layout takes its values in a different order and with one more, as its
        // signature entry lists them.
        siteRow("physical inventory of the rentals at NOLTA", "ReportInventoryMasterListBIR", "NOLTA",
                {pharmacy + QStringLiteral(" - RENTALS"), QStringLiteral("11/30/2026"), QStringLiteral("19"),
                 QStringLiteral("1")},
                {pharmacy + QStringLiteral(" - RENTALS"), "11/30/2026"});
        // Ticked locations travel as IDs wrapped in asterisks.
        row("sales of the ticked locations", "SummaryOfSales_Consolidated",
            {from, to, QStringLiteral("*19*"), pharmacy, QStringLiteral("Maria Santos"), company}, {pharmacy, from, to});
        row("sales of all locations", "SummaryOfSales_ConsolidatedAllLocations",
            {from, to, QStringLiteral("Maria Santos"), company}, {"All locations", from, to});
        row("slow-moving drugs", "SlowMovingDrugs", {company, address, QStringLiteral("19"), pharmacy, to}, {pharmacy, to});
        row("summary per location", "ReportSummaryPerLocation", {QStringLiteral("11/01/2026"), QStringLiteral("12/01/2026")},
            {"11/01/2026"});

        // Formulary, for-order, expiry and price lists (the for-order reports
        // read the for-order chart's table, which its own work fills).
        row("formulary report", "rptFormulary", {pharmacy}, {pharmacy}, {}, Refill::Formulary,
            {QStringLiteral("19"), QStringLiteral("1")});
        row("price list by formulary", "rptFormularyPriceList", {pharmacy}, {pharmacy}, {}, Refill::Formulary,
            {QStringLiteral("19"), QStringLiteral("2")});
        // Both for-order rows refill the formulary and then the for-order table, and they print
        // different level names in the heading.
        row("for order by generic name", "ForOrderByGeneric", {QStringLiteral("19"), QStringLiteral("A"), pharmacy},
            {pharmacy, "minimum stock levels"}, {}, Refill::ForOrder, {QStringLiteral("19")});
        row("for order by brand", "ForOrder", {QStringLiteral("19"), QStringLiteral("B"), pharmacy},
            {pharmacy, "floor and ceiling levels"}, {}, Refill::ForOrder, {QStringLiteral("19")});
        row("unprocessed requisitions", "PRReport", {QStringLiteral("19"), pharmacy}, {pharmacy});
        row("undelivered orders", "POreport",
            {QStringLiteral("19"), pharmacy, mdy(today.addDays(-90)), mdy(today), company, address},
            {pharmacy, mdy(today.addDays(-90)), mdy(today)});
        // The title is passed as a value and then expected back in the heading.
        const QString expiring = QStringLiteral("Expiring Drugs From 01/01/2026 to 12/31/2028");
        row("expiring from purchases", "rptExpiredDrugs",
            {from, QStringLiteral("18"), expiring, warehouse, QStringLiteral("12/31/2028")}, {expiring, warehouse});
        row("expiring from stock transfers", "rptExpiredDrugs_Transfers",
            {from, QStringLiteral("19"), expiring, pharmacy, QStringLiteral("12/31/2028")}, {expiring, pharmacy});
        row("expiring from the inventory count", "ExpiredDrugsInvent",
            {mdy(today.addDays(-90)), mdy(today.addDays(365)), QStringLiteral("19")},
            {pharmacy, mdy(today.addDays(-90)), mdy(today.addDays(365))});
        // These three price lists read the work table that the price-list refill writes for
        // location '19'.
        row("price checklist", "rptPriceCheckList", {pharmacy}, {pharmacy}, {}, Refill::PriceList, {QStringLiteral("19")});
        row("price list by classification", "rptPriceList", {pharmacy}, {pharmacy}, {}, Refill::PriceList,
            {QStringLiteral("19")});
        row("price list by product name", "rptPriceListAlpha", {pharmacy}, {pharmacy}, {}, Refill::PriceList,
            {QStringLiteral("19")});

        // The sites' own reports.
        const QString endOfToday = mdy(today) + QStringLiteral(" 23:59:59.99");
        const QVariantList fastMoving{from, endOfToday, QStringLiteral("19"), company, address};
        row("fast-moving drugs", "FastMovingDrugs", fastMoving, {pharmacy, from, mdy(today)});
        row("fast-moving drugs by rank", "rptFastMovingDrugs_ByRank", fastMoving, {pharmacy, from, mdy(today)});
        row("fast-moving drugs by unit cost", "rptFastMovingDrugs_ByUnitCost", fastMoving, {pharmacy, from, mdy(today)});
        row("fast-moving drugs by total cost", "rptFastMovingDrugs_ByTotalCost", fastMoving, {pharmacy, from, mdy(today)});
        // An empty item value is expected to print "ALL ITEMS".
        row("price increases of every item", "rptPrintPriceIncreaseProoflist_FromMaster",
            {QString(), from, mdy(today), address, company}, {"ALL ITEMS", from, mdy(today)});
        // An empty location value is expected to print "ALL LOCATIONS".
        row("requisitions and their orders, every location", "PoandPRreport", {QString(), from, mdy(today)},
            {"ALL LOCATIONS", from, mdy(today)});
        const QVariantList monitoring{QStringLiteral("19"), from, to, company, address};
        row("monitoring and cost of sales", "rptInventoryMonitoringAndCostOfSales", monitoring, {pharmacy, from, to});
        row("monitoring by classification", "rptInventorMonitoring2",
            {from, to, QStringLiteral("19"), company, address}, {pharmacy, from, to});
        row("orders created", "rptListofCreatedPO", {from, mdy(today), QStringLiteral("19"), company, address},
            {pharmacy, from, mdy(today)});
        row("receiving reports created", "rptListofCreatedRecievingReports",
            {from, mdy(today), QStringLiteral("18"), company, address}, {warehouse, from, mdy(today)});
        row("sales of each ticked location", "rptSummaryReportofSales",
            {QStringLiteral("*19*,*20*"), pharmacy + QStringLiteral(" , EMERGENCY ROOM"), from, to, company, address},
            {pharmacy, from, to});
        // Wraps each ID in asterisks and joins them with commas; with classes A and B this gives
        // "*A*,*B*".
        const QString classIds = QStringLiteral("*") + pharmacyClasses.join(QStringLiteral("*,*")) + QStringLiteral("*");
        row("reordering of the ticked classifications", "rptForOrder_KOVA",
            {QStringLiteral("19"), classIds, QStringLiteral("TWO CLASSES"), company, address, pharmacy},
            {pharmacy, "TWO CLASSES"}, {}, Refill::ForOrder, {QStringLiteral("19")});
        // The site's monitoring passes the day after as its end value, yet the heading is expected
        // to show the plain period.
        siteRow("inventory monitoring at KOVA, up to the day after", "InventoryReport", "KOVA",
                {QStringLiteral("19"), from, dayAfter, company, address, pharmacy, QStringLiteral("N"), to},
                {pharmacy, from, to});
        row("non-moving stock", "Report_NonMovingInventoryItem", {QStringLiteral("19"), QStringLiteral("06/01/2026"), address, pharmacy},
            {pharmacy, "06/01/2026"});
        // Both count analyses share one list and one heading.
        const QVariantList counts{QStringLiteral("10/01/2026"), QStringLiteral("11/30/2026"), QStringLiteral("19")};
        row("counts worked forward", "InventoryCountAnalysis_New", counts, {pharmacy, "10/01/2026", "11/30/2026"});
        row("counts worked backward", "InventoryCountAnalysis_New_Backward", counts,
            {pharmacy, "10/01/2026", "11/30/2026"});
        // The lowest classification with a posted withdrawal at '19' in the half year the row asks
        // for; its name must then print in the heading.
        const db::Row issuedClass = *s->db().selectOne(QStringLiteral(
            "SELECT C.ItemClassificationID, C.ItemClassificationName FROM tbInvWithdrawHeader H "
            "JOIN tbInvWithdrawDetails D ON D.RecordNumber = H.RecordNumber JOIN tbInvMaster M ON M.ItemID = D.ItemID "
            "JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID "
            "WHERE H.LocationID = '19' AND H.Status = 'P' AND H.TransDate >= ? AND H.TransDate < ? "
            "ORDER BY C.ItemClassificationID LIMIT 1"),
            {QDateTime(QDate(2026, 7, 1), QTime(0, 0)), QDateTime(QDate(2027, 1, 1), QTime(0, 0))});
        const QString className = issuedClass.text(QStringLiteral("ItemClassificationName"));
        // The year goes in as a number (a double) and the half as an integer, matching the "n" and
        // "i" kinds in the signature.
        row("issuances of a class in the second half", "IssuancesReport",
            {issuedClass.text(QStringLiteral("ItemClassificationID")), 2026.0, 2, className, QStringLiteral("19"), pharmacy},
            {pharmacy, className, "SECOND HALF", "2026"});
        row("inventory master report", "InventoryReport", {QStringLiteral("19"), from, to}, {pharmacy, from, to});
        row("inventory monitoring by cabinet", "InventoryMonitoringTELP",
            {QStringLiteral("19"), from, to, company, address, pharmacy, QStringLiteral("N"), to}, {pharmacy, from, to});
        // The final value is the number 1.0, not an integer, because this ledger's signature
        // declares that field as a number.
        const QVariantList regular{april, aprilEnd, QStringLiteral("18"), 1.0};
        row("ledger of regular purchases by classification", "rptSubsidiaryLedger_Class", regular,
            {warehouse, april, aprilEnd}, {{"InvoiceSummary", regular}});

        // Documents.
        const qint64 order = s->db().scalar(QStringLiteral("SELECT MIN(RecordNumber) FROM tbInvPOHeader")).toLongLong();
        // This subreport key keeps its ".rpt" ending, the same as in the signature entry; the
        // subreport receives just the order number.
        row("an order with VAT", "PO_Vat", {company, address, order, QString()}, {},
            {{"POSubFree.rpt", QVariantList{order}}});
        row("an order, short", "PO_Short", {company, address, order, QString()}, {});
        row("the corrections of a count", "rptCorrection", {QStringLiteral("19"), QStringLiteral("CNT-2610")},
            {"CNT-2610"});
        // Expects no heading; the work table comes from a price run for location '19'.
        row("an out-patient price run", "rptPriceIncrease", {QStringLiteral("19"), QStringLiteral("19")}, {}, {},
            Refill::PriceCandidates, {QStringLiteral("19")});
        // The stock card row uses the same received item as the item ledger.
        row("the stock card of an item", "StockCardReport", {QStringLiteral("19"), itemReceived, from, to}, {from, to});
    }
    void layoutsPrintTheSampleHospital()
    {
        QFETCH(QString, file);
        QFETCH(QString, site);
        QFETCH(Refill, refill);
        QFETCH(QStringList, refillValues);
        QFETCH(QVariantList, values);
        QFETCH(QVariantMap, subreports);
        QFETCH(QStringList, heading);
        // Site rows look up their own entry, because the site is part of the key.
        const Signature* sig = signatureOf(file, site);
        QVERIFY2(sig, "a layout without its signature");
        // The row's values must match the table's count, so the rows cannot drift away from the
        // signatures.
        QCOMPARE(values.size(), sig->parameters.size());

        // Prompts get recorded here; the check at the end requires that the run raised none.
        testsupport::ScriptedPrompts prompts;
        // Site rows open their layout from the site's folder; every other row uses the shared one.
        session().ReportFolder = QStringLiteral("REPORTS_") + site;
        switch (refill) {
        case Refill::None: break;
        // Every refill takes its values from the row, as the window passes them, and must succeed
        // before the report opens.
        case Refill::Issuance: QVERIFY(FillIssuanceReport(refillValues[0], refillValues[1], refillValues[2])); break;
        case Refill::MasterInvList: QVERIFY(FillMasterInvList(refillValues[0], refillValues[1], refillValues[2])); break;
        case Refill::Consolidated:
            QVERIFY(FillConsolidatedMasterList(refillValues[0], refillValues[1], refillValues[2]));
            break;
        case Refill::Formulary:
            // value(1, "2") gives the second value, or "2" when the row provides just one,
            // converted to the short that the fill expects.
            QVERIFY(FillFormularyReport(refillValues[0], short(refillValues.value(1, QStringLiteral("2")).toInt())));
            break;
        case Refill::PriceList:
            // The refill passes the lambda the database and the report session key, and the lambda
            // writes that key's price-list rows for the location.
            QVERIFY(RefillWorkTable(QStringLiteral("tbInvRptPriceList"), [&](db::Database& db, const QString& key) {
                reports::insertPriceList(db, key, refillValues[0]);
            }));
            break;
        case Refill::PriceCandidates: {
            // As the out-patient price window lists them, to the peso.
            stock::PriceRun run;
            // The run is keyed to the session, so the report reads only the candidates written for
            // this run.
            run.sessionKey = ReportSessionKey();
            run.priceType = QStringLiteral("O");
            run.locationId = refillValues[0];
            run.step = Money::fromDouble(1);
            // Returns a count that must be positive, so at least one candidate exists before the
            // report opens.
            QVERIFY(stock::sp_Inv_ComputeSellingPrice(s->db(), run) > 0);
            break;
        }
        case Refill::ForOrder:
            // The for-order windows refill the formulary's price form too.
            QVERIFY(FillFormularyReport(refillValues[0], 3));
            QVERIFY(FillForOrderReport(refillValues[0]));
            break;
        }
        const auto doc = run(file, values, subreports);
        // At least one detail line must be printed, so a layout that prints only its headings
        // fails.
        QVERIFY2(!doc->rows.empty(), "no detail line");
        // Every text named "selection" on the first page, joined by spaces; each expected piece
        // only has to appear somewhere in that string, in any order.
        const QString printed = doc->textsNamed(QStringLiteral("selection"), 0).join(QLatin1Char(' '));
        for (const QString& h : heading)
            QVERIFY2(printed.contains(h), qPrintable(printed + QStringLiteral(" lacks ") + h));
        // The hospital's name as loaded in initTestCase must be one of the texts named "company"
        // on the first page.
        QVERIFY(doc->textsNamed(QStringLiteral("company"), 0).contains(company));
        // Only bold texts on the first page are measured, which is where the column headings are.
        const QStringList crowded = crowdedHeadings(*doc);
        QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(QStringLiteral(", "))));
        // pageCount() - 1 is the last page, counting from zero; a "page N of M" text must appear
        // on it.
        QVERIFY(!doc->textsNamed(QStringLiteral("pageNofM"), doc->pageCount() - 1).isEmpty());

        // The same rendered report is exported three times, as PDF, spreadsheet and text, each
        // file named after the layout.
        for (const auto& [format, ext] : {std::pair{report::ExportFormat::Pdf, "pdf"},
                                          std::pair{report::ExportFormat::Spreadsheet, "xlsx"},
                                          std::pair{report::ExportFormat::Text, "txt"}}) {
            const QString path = out.filePath(file + QLatin1Char('.') + QLatin1String(ext));
            ExportCurrentReport(format, path);
            // Only the file's presence and a non-zero size are checked here; the text-export tests
            // below look at content.
            QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
        }
        // Checked once the exports are done, so a prompt raised by any step above fails the row.
        QVERIFY(prompts.seen.isEmpty());
    }

    // The documents print each line whole: beside an order's or a
    // requisition's quantity the unit it counts (packs of the line's size,
    // or single units), and the item's description wrapped, never cut. A
    // master list's description and unit are whole and stand apart.
    void documentsPrintTheirLinesWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("item");  // the element that prints the item
        QTest::addColumn<QString>("units"); // the lines whose units it prints; "" none
        QTest::addColumn<bool>("masterList"); // read from the master list's work table
        // Returns the first column of a one-value query as a 64-bit integer.
        const auto first = [&](const char* sql) { return s->db().scalar(QLatin1String(sql)).toLongLong(); };
        // The lowest order with at least one line packed by more than one, so the units check sees
        // a "PACK OF" text.
        const qint64 order = first("SELECT MIN(RecordNumber) FROM tbInvPODetails WHERE Packing > 1");
        const qint64 riv = first("SELECT MIN(RecordNumber) FROM tbInvRIVDetails WHERE Packing > 1");
        const qint64 rr = first("SELECT MIN(RecordNumber) FROM tbInvRRDetails");
        // The correction form is opened by the receiving document's number, not its record number.
        const QString rrDocument = s->db().scalar(QStringLiteral("SELECT TransNum FROM tbInvRRHeader WHERE RecordNumber = ?"), {rr}).toString();
        // A LEFT JOIN keeps lines without a unit; their unit name is then empty text.
        const QString orderLines = QStringLiteral("SELECT d.Packing, u.UnitOfMeasure FROM tbInvPODetails d "
                                                  "LEFT JOIN tbInvUnitOfMeasure u ON u.UnitOfMeasureID = d.UnitOfMeasureID "
                                                  "WHERE d.RecordNumber = %1 ORDER BY d.SequenceNumber").arg(order);
        // Requisition lines store their unit under a differently named column, and the expected
        // units follow the requisition's lines.
        const QString rivLines = QStringLiteral("SELECT d.Packing, u.UnitOfMeasure FROM tbInvRIVDetails d "
                                                "LEFT JOIN tbInvUnitOfMeasure u ON u.UnitOfMeasureID = d.UOM "
                                                "WHERE d.RecordNumber = %1 ORDER BY d.SequenceNumber").arg(riv);
        const QVariantList orderValues{company, address, order, QString()};
        // The four order layouts share one list of values and one query for their expected units.
        for (const char* file : {"PO", "PO_Vat", "PO_Short", "Po_Short_VAT"})
            QTest::newRow(file) << QString::fromLatin1(file) << orderValues << "description" << orderLines << false;
        // RIV checks only that descriptions are whole; RIV_Short checks units as well.
        QTest::newRow("RIV") << "RIV" << QVariantList{company, address, riv, QString()} << "description" << QString()
                             << false;
        QTest::newRow("RIV_Short") << "RIV_Short" << QVariantList{company, address, riv, QString()} << "description"
                                   << rivLines << false;
        for (const char* file : {"RRFormNew", "RRFormNew_Short"})
            QTest::newRow(file) << QString::fromLatin1(file) << QVariantList{company, address, rr} << "itemName"
                                << QString() << false;
        QTest::newRow("RRFormNew_withCorrection") << "RRFormNew_withCorrection"
                                                  << QVariantList{company, address, rrDocument} << "itemName" << QString()
                                                  << false;
        const QString period = QStringLiteral("01/01/2026 to 11/30/2026");
        const QString pharmacy = QStringLiteral("MAIN PHARMACY");
        QTest::newRow("rptMasterInvList") << "rptMasterInvList" << QVariantList{period, pharmacy, QString()}
                                          << "itemName" << QString() << true;
        QTest::newRow("rptMasterInvList_Supplier") << "rptMasterInvList_Supplier"
                                                   << QVariantList{period, pharmacy, QString()} << "itemName" << QString()
                                                   << true;
        QTest::newRow("rptMasterInvList_Formulary") << "rptMasterInvList_Formulary" << QVariantList{period, pharmacy}
                                                    << "itemName" << QString() << true;
        QTest::newRow("rptMasterInvList_Filtered")
            << "rptMasterInvList_Filtered"
            << QVariantList{QStringLiteral("19"), QStringLiteral("2026/01/01"), QStringLiteral("2026/12/01"), 1, 0, company,
                            period, pharmacy, QString()}
            << "itemName" << QString() << true;
    }
    void documentsPrintTheirLinesWhole()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, item);
        QFETCH(QString, units);
        QFETCH(bool, masterList);
        // Every row here opens the shared layouts.
        session().ReportFolder = QStringLiteral("REPORTS_");
        // The master lists read their work table, so it is refilled for location '19' before each
        // of those rows.
        if (masterList)
            QVERIFY(FillMasterInvList(QStringLiteral("19"), QStringLiteral("2026/01/01"), QStringLiteral("2026/11/30")));
        const auto doc = run(file, values);
        const QStringList items = doc->textsNamed(item);
        QVERIFY(!items.isEmpty());
        // A text that the engine shortened ends with the ellipsis character, so no item or unit
        // text may end with it.
        for (const QString& text : items + doc->textsNamed(QStringLiteral("unit")))
            QVERIFY2(!text.endsWith(QChar(0x2026)), qPrintable(text));
        if (masterList) {
            // The master lists must print the unit name CAPSULE among their units.
            QVERIFY(doc->textsNamed(QStringLiteral("unit")).contains(QStringLiteral("CAPSULE")));
            // Every text counts here, not only bold ones, because a description must stand apart
            // from its unit.
            const QStringList crowded = crowdedHeadings(*doc, false);
            QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(QStringLiteral(", "))));
        }
        // Rows with an empty query stop after these checks.
        if (units.isEmpty())
            return;
        QStringList expected;
        for (const db::Row& r : s->db().select(units)) {
            const int packing = r.integer(QStringLiteral("Packing"));
            // A line packed by more than one prints "PACK OF" and the packing, so 10 gives "PACK
            // OF 10"; any other line prints its unit's name, such as "TABLET".
            expected << (packing > 1 ? QStringLiteral("PACK OF %1").arg(packing) : r.text(QStringLiteral("UnitOfMeasure")));
        }
        // At least one expected unit must be a pack, which the choice of order or requisition
        // above guarantees.
        QVERIFY(expected.filter(QStringLiteral("PACK OF")).size() > 0);
        // The printed units must match the document's lines one for one and in sequence order.
        QCOMPARE(doc->textsNamed(QStringLiteral("unit")), expected);
    }

    // A grand total of each family equals the sum the database gives.
    void grandTotalsAddUp()
    {
        const QDate today = QDate::currentDate();
        // The period runs from midnight at its start to 23:59:59 today, both ends included, the
        // same range as the report's date texts.
        const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
        const QDateTime endOfToday(today, QTime(23, 59, 59));
        // Only four values: the end date goes in as plain text, unlike the row above that adds a
        // time.
        auto doc = run(QStringLiteral("RRReport"), {QStringLiteral("01/01/2026"), mdy(today), company, address});
        // Adds the net cost of every line on receipt headers with summary code 'PU' and status 'P'
        // in the period.
        QCOMPARE(doc->textsNamed(QStringLiteral("grandAmount")),
                 QStringList{money(QStringLiteral("SELECT SUM(d.TotalNetCost) FROM tbInvRRHeader h "
                                                  "JOIN tbInvRRDetails d ON d.RecordNumber = h.RecordNumber "
                                                  "WHERE h.SummaryCode = 'PU' AND h.Status = 'P' "
                                                  "AND h.TransDate >= ? AND h.TransDate <= ?"),
                                   {start, endOfToday})});

        // An empty last value in place of the period text; only the total is checked here.
        doc = run(QStringLiteral("SummaryOfIssuancesDetailed"),
                  {QStringLiteral("19"), QStringLiteral("01/01/2026"), mdy(today), QStringLiteral("A"),
                   QStringLiteral("MAIN PHARMACY"), QString()});
        // Adds quantity times unit cost over the posted withdrawals of location '19' in the
        // period.
        QCOMPARE(doc->textsNamed(QStringLiteral("grandAmount")),
                 QStringList{money(QStringLiteral("SELECT SUM(d.Quantity * d.UnitCost) FROM tbInvWithdrawHeader h "
                                                  "JOIN tbInvWithdrawDetails d ON d.RecordNumber = h.RecordNumber "
                                                  "WHERE h.Status = 'P' AND h.LocationID = '19' "
                                                  "AND h.TransDate >= ? AND h.TransDate <= ?"),
                                   {start, endOfToday})});

        // Up to today the stock at the end of the period is the stock on hand.
        doc = run(QStringLiteral("InventoryMonitoring"),
                  {QStringLiteral("19"), QStringLiteral("01/01/2026"), mdy(today), company, address,
                   QStringLiteral("MAIN PHARMACY"), QStringLiteral("N"), mdy(today)});
        // Adds on hand times average cost for the items of location '19' whose status is 0 or
        // null.
        QCOMPARE(doc->textsNamed(QStringLiteral("grandValue")),
                 QStringList{money(QStringLiteral("SELECT SUM(OnHand * AverageCost) FROM tbInvent WHERE LocationID = '19' "
                                                  "AND (ItemStatus = 0 OR ItemStatus IS NULL)"),
                                   {})});
    }

    // So does one of the lists and of the sites' reports.
    void moreGrandTotalsAddUp()
    {
        const QDate today = QDate::currentDate();
        const QString pharmacy = QStringLiteral("MAIN PHARMACY");

        // The formulary's stock at the master's average cost to the cent.
        QVERIFY(FillFormularyReport(QStringLiteral("19"), 1));
        auto doc = run(QStringLiteral("rptFormulary"), {pharmacy});
        // Each item's average cost is rounded to two places before multiplying, and missing counts
        // or costs count as zero; the LEFT JOIN keeps stock rows that have no master row.
        QCOMPARE(doc->textsNamed(QStringLiteral("grandValue")),
                 QStringList{money(QStringLiteral("SELECT SUM(COALESCE(A.OnHand, 0) * ROUND(COALESCE(M.AverageCost, 0), 2)) "
                                                  "FROM tbInvent A LEFT JOIN tbInvMaster M ON M.ItemID = A.ItemID "
                                                  "WHERE A.LocationID = '19' AND (A.ItemStatus = 0 OR A.ItemStatus IS NULL)"),
                                   {})});

        // This month's closing stock of every stock location is its stock on hand.
        const QDate first(today.year(), today.month(), 1);
        // The month runs from its first day to the first day of the next month.
        doc = run(QStringLiteral("ReportSummaryPerLocation"), {mdy(first), mdy(first.addMonths(1))});
        // Counts locations whose warehouse flag or dispensing flag is 0 and whose status is not
        // 'I', and only active items.
        QCOMPARE(doc->textsNamed(QStringLiteral("grandEnding")),
                 QStringList{money(QStringLiteral("SELECT SUM(I.OnHand * I.AverageCost) FROM tbInvent I "
                                                  "JOIN tbInvLocation L ON L.LocationID = I.LocationID "
                                                  "WHERE (L.IsWareHouse = 0 OR L.isDispensingArea = 0) "
                                                  "AND (L.Status IS NULL OR L.Status <> 'I') "
                                                  "AND (I.ItemStatus = 0 OR I.ItemStatus IS NULL)"),
                                   {})});

        // What the open and back-ordered orders still owe.
        const QDate since = today.addDays(-90);
        // Orders dated from 90 days before the run through the end of today.
        doc = run(QStringLiteral("POreport"), {QStringLiteral("19"), pharmacy, mdy(since), mdy(today), company, address});
        // A back-ordered line still owes its back order, and any other line owes its quantity less
        // what has been received, times unit cost. Example: 10 ordered, 4 received, cost 5 gives
        // 30. A null line status counts as 'U'.
        QCOMPARE(doc->textsNamed(QStringLiteral("grandAmount")),
                 QStringList{money(QStringLiteral("SELECT SUM(CASE WHEN D.OrderStatus = 'B' THEN D.BackOrder "
                                                  "ELSE D.Quantity - COALESCE(D.QuantityRecv, 0) END * D.UnitCost) "
                                                  "FROM tbInvPOHeader H JOIN tbInvPODetails D ON D.RecordNumber = H.RecordNumber "
                                                  "WHERE H.LocationID = '19' AND H.OrderStatus IN ('U', 'B') "
                                                  "AND COALESCE(D.OrderStatus, 'U') IN ('U', 'X', 'B') "
                                                  "AND H.OrderDate >= ? AND H.OrderDate <= ?"),
                                   {QDateTime(since, QTime(0, 0)), QDateTime(today, QTime(23, 59, 59))})});

        // Each count of the period less the stock card's balance before it.
        doc = run(QStringLiteral("InventoryCountAnalysis_New"),
                  {QStringLiteral("10/01/2026"), QStringLiteral("11/30/2026"), QStringLiteral("19")});
        // Each 'AD' entry's quantity less the latest balance before it, times the average cost;
        // ties on date go to the highest RowID. Example: counted 12 with a prior balance of 15 at
        // cost 2 gives -6, shown in parentheses, as the report prints it.
        QCOMPARE(doc->textsNamed(QStringLiteral("grandVarianceValue")),
                 QStringList{money(QStringLiteral(
                                       "SELECT SUM((K.Quantity - COALESCE((SELECT B.Balance FROM tbInvStockCard B "
                                       "  WHERE B.LocationID = K.LocationID AND B.ItemID = K.ItemID AND B.Balance IS NOT NULL "
                                       "    AND B.TransDate < K.TransDate ORDER BY B.TransDate DESC, B.RowID DESC LIMIT 1), 0)) "
                                       "  * I.AverageCost) "
                                       "FROM tbInvStockCard K JOIN tbInvent I ON I.LocationID = K.LocationID AND I.ItemID = K.ItemID "
                                       "WHERE K.LocationID = '19' AND K.SummaryCode = 'AD' AND K.TransDate >= ? AND K.TransDate <= ?"),
                                   {QDateTime(QDate(2026, 10, 1), QTime(0, 0)), QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59))},
                                   true)});
    }
    // The old-format count sheet over a period with counts and over one
    // without: on every line and in the totals, beginning + in - out +
    // adjustment = ending; without a count nothing is adjusted.
    void countSheetLinesAddUp_data()
    {
        // Each row gives a period and whether the sample holds a count within it.
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("counted");
        // The first row runs to today, so it covers every count in the sample up to the run.
        QTest::newRow("the opening and the quarterly count") << QDate(2026, 1, 1) << QDate::currentDate() << true;
        QTest::newRow("February to September, no count") << QDate(2026, 2, 1) << QDate(2026, 9, 30) << false;
    }
    void countSheetLinesAddUp()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, counted);
        // Counts 'AD' and 'CM' entries from midnight of the start up to, but not including,
        // midnight after the end.
        const qint64 counts = s->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE LocationID = '19' "
                                                            "AND SummaryCode IN ('AD', 'CM') AND TransDate >= ? AND TransDate < ?"),
                                             {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))})
                                 .toLongLong();
        // Makes sure the sample still matches what the row's name claims before the report is
        // judged.
        QCOMPARE(counts > 0, counted);
        session().ReportFolder = QStringLiteral("REPORTS_");
        // Passes QDate values, which this layout's signature requires.
        const auto doc = run(QStringLiteral("rptPhysicalCountOldFormat"), {QStringLiteral("19"), from, to});
        // One list of numbers per element, in print order, so line i of each list belongs to the
        // same item.
        const auto column = [&](const char* name) { return quantities(doc->textsNamed(QLatin1String(name))); };
        const QList<double> beginning = column("beginning"), in = column("quantityIn"), out = column("quantityOut"),
                            adjustment = column("adjustment"), ending = column("ending");
        // Without any lines, the per-line checks would pass on nothing.
        QVERIFY(!ending.isEmpty());
        QCOMPARE(adjustment.size(), ending.size());
        QCOMPARE(beginning.size(), ending.size());
        const QStringList items = doc->textsNamed(QStringLiteral("itemId"));
        bool adjusted = false;
        for (qsizetype i = 0; i < ending.size(); ++i) {
            // Whole quantities parse exactly, so exact equality holds. Example: 100 + 20 - 30 - 5
            // = 85. The item's code names the line that fails.
            QVERIFY2(beginning[i] + in[i] - out[i] + adjustment[i] == ending[i], qPrintable(items.value(i)));
            adjusted = adjusted || adjustment[i] != 0;
        }
        // With a count, some line must be adjusted; without one, none may be.
        QCOMPARE(adjusted, counted);
        // value(0) returns 0 when the total is not printed.
        const auto total = [&](const char* name) { return quantities(doc->textsNamed(QLatin1String(name))).value(0); };
        // The printed totals must balance in the same way each line does.
        QCOMPARE(total("totalBeginning") + total("totalIn") - total("totalOut") + total("totalAdjustment"),
                 total("totalEnding"));
        // The printed ending total must equal the sum of the printed endings.
        QCOMPARE(total("totalEnding"), std::accumulate(ending.begin(), ending.end(), 0.0));
        QCOMPARE(total("totalAdjustment"), std::accumulate(adjustment.begin(), adjustment.end(), 0.0));
        // The headings must stand apart, for example "Out" and "Adjustment".
        const QStringList crowded = crowdedHeadings(*doc);
        QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(QStringLiteral(", "))));
    }

    // Layouts whose rows print a growing name a little lower than the
    // figures beside it, or leave a column empty: their text export reads
    // each row as one line, every value (an empty one too) under its heading.
    void textExportReadsEachRowAsALine_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("heading");
        // Lists fewer elements than there are headings where a column, such as "Count", prints
        // nothing on the detail line.
        QTest::addColumn<QStringList>("row"); // the detail's elements, left to right
        const QString from = QStringLiteral("01/01/2026"), to = QStringLiteral("11/30/2026");
        QTest::newRow("count sheet, old format")
            << "rptPhysicalCountOldFormat" << QVariantList{QStringLiteral("19"), QDate(2026, 1, 1), QDate(2026, 11, 30)}
            << QStringList{"Item Code", "Item Name", "Unit", "Beginning", "In", "Out", "Adjustment", "Ending", "Count"}
            << QStringList{"itemId", "itemName", "unit", "beginning", "quantityIn", "quantityOut", "adjustment", "ending"};
        QTest::newRow("summary per location")
            << "ReportSummaryPerLocation" << QVariantList{QStringLiteral("11/01/2026"), QStringLiteral("12/01/2026")}
            << QStringList{"Location", "Beginning", "Receipts", "Issues", "Net Sales", "Count Adj.", "Ending"}
            << QStringList{"location", "beginning", "receipts", "issues", "netSales", "countChanges", "ending"};
        QTest::newRow("monitoring by classification")
            << "rptInventorMonitoring2" << QVariantList{from, to, QStringLiteral("19"), company, address}
            << QStringList{"Classification", "Beginning", "Receipts", "Issues", "Cost of Sales", "Count Adj.", "Ending"}
            << QStringList{"classification", "beginning", "receipts", "issues", "costOfSales", "countChanges", "ending"};
        QTest::newRow("price checklist")
            << "rptPriceCheckList" << QVariantList{QStringLiteral("MAIN PHARMACY")}
            << QStringList{"Item Code", "Item Name", "Description", "Packing", "List Cost", "Markup In", "In-Patient",
                           "Markup Out", "Out-Patient", "Checked"}
            << QStringList{"itemId", "itemName", "itemDesc", "packing", "listCost", "markupIn", "priceIn", "markupOut",
                           "priceOut"};
        QTest::newRow("receiving reports created, no order number")
            << "rptListofCreatedRecievingReports"
            << QVariantList{from, mdy(QDate::currentDate()), QStringLiteral("18"), company, address}
            << QStringList{"Date", "RR Number", "Invoice", "P.O. Number", "Supplier", "Kind", "Lines", "Amount"}
            << QStringList{"date", "rrNumber", "invoice", "poNumber", "supplier", "kind", "lines", "amount"};
        // This stock card row is opened for a single given item over a period of text dates.
        QTest::newRow("stock card, a count in no quantity column")
            << "StockCardReport" << QVariantList{QStringLiteral("19"), QStringLiteral("00011"), from, to}
            << QStringList{"Date", "Reference", "Transaction", "In", "Out", "Counted/Set", "Balance", "Net Cost", "Lot #",
                           "User"}
            << QStringList{"date", "reference", "description", "in", "out", "set", "balance", "netCost", "lot", "user"};
    }
    void textExportReadsEachRowAsALine()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, heading);
        QFETCH(QStringList, row);
        // Every row opens the shared layouts.
        session().ReportFolder = QStringLiteral("REPORTS_");
        // The price checklist reads the pharmacy's price list.
        QVERIFY(RefillWorkTable(QStringLiteral("tbInvRptPriceList"), [](db::Database& db, const QString& key) {
            reports::insertPriceList(db, key, QStringLiteral("19"));
        }));
        const auto doc = run(file, values);
        // The whole document as text, one line per string, with tab-separated fields.
        const QStringList lines = report::documentText(*doc).split(QLatin1Char('\n'));
        // The headings joined by tabs must be one of the lines; a failure shows the first 12 lines
        // of the export.
        QVERIFY2(lines.contains(heading.join(QLatin1Char('\t'))), qPrintable(lines.mid(0, 12).join(QLatin1Char('\n'))));
        // Each row gathers the texts that the detail's elements printed, in order.
        const QList<QStringList> rows = detailRows(*doc, row);
        QVERIFY(!rows.isEmpty());
        QStringList notALine;
        // Taken by value so that trailing fields can be trimmed without touching rows.
        for (QStringList fields : rows) {
            // A row with an element missing fails here, naming its fields.
            QVERIFY2(fields.size() == row.size(), qPrintable(fields.join(QLatin1Char('|'))));
            // Trailing empty values are dropped before comparing, so a line that ends in empty
            // columns is looked for without trailing tabs.
            while (!fields.isEmpty() && fields.constLast().isEmpty())
                fields.removeLast();
            // Newlines inside a wrapped value become spaces, so the value is looked for as it
            // would read on a single line.
            const QString line = fields.join(QLatin1Char('\t')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            if (!lines.contains(line))
                notALine << line;
        }
        // Compared with an empty list, so a failure lists every row that did not come out as one
        // line.
        QCOMPARE(notALine, QStringList{});
    }

    // The lines of totals, subtotals and counts print fewer texts than
    // there are columns: their text export puts each under the heading it
    // prints under, so a spreadsheet reads a total in its figure's column.
    // `total` gives the line's fields by heading: a text as printed, or
    // "@element" for the text the element of that name prints (its last).
    void textExportPutsTotalsUnderTheirHeadings_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("heading");
        // Each entry is "heading=text", and text may be "@element"; headings left out stay empty.
        QTest::addColumn<QStringList>("total");
        const QString from = QStringLiteral("01/01/2026"), today = mdy(QDate::currentDate());
        // The old-format count sheet's headings, shared by its two total rows.
        const QStringList countSheet{"Item Code", "Item Name", "Unit", "Beginning", "In", "Out", "Adjustment", "Ending",
                                     "Count"};
        const QVariantList countSheetValues{QStringLiteral("19"), QDate(2026, 1, 1), QDate::currentDate()};
        QTest::newRow("count sheet, the totals")
            << "rptPhysicalCountOldFormat" << countSheetValues << countSheet
            << QStringList{"Item Name=Total", "Beginning=@totalBeginning", "In=@totalIn", "Out=@totalOut",
                           "Adjustment=@totalAdjustment", "Ending=@totalEnding"};
        // The item count prints under "Unit", beside its label.
        QTest::newRow("count sheet, the number of items")
            << "rptPhysicalCountOldFormat" << countSheetValues << countSheet
            << QStringList{"Item Name=Number of items", "Unit=@itemCount"};
        QTest::newRow("orders created, the grand total")
            << "rptListofCreatedPO" << QVariantList{from, today, QStringLiteral("19"), company, address}
            << QStringList{"Item Code", "Item Name / Description", "Ordered", "Received", "Back Order", "Status", "Amount"}
            << QStringList{"Item Name / Description=Grand Total", "Amount=@grandAmount"};
        // The lowest order, as in the row table above; both order rows read its totals.
        const qint64 order = s->db().scalar(QStringLiteral("SELECT MIN(RecordNumber) FROM tbInvPOHeader")).toLongLong();
        const QStringList orderHeading{"No.", "Code", "Description", "Qty", "Unit", "Unit Cost", "Amount", "Disc.%",
                                       "Net Amount"};
        QTest::newRow("an order, its gross") << "PO" << QVariantList{company, address, order, QString()} << orderHeading
                                             << QStringList{"Unit Cost=Gross", "Net Amount=@gross"};
        QTest::newRow("an order, its net amount")
            << "PO" << QVariantList{company, address, order, QString()} << orderHeading
            << QStringList{"Unit Cost=NET AMOUNT", "Net Amount=@netTotal"};
        const qint64 riv = s->db().scalar(QStringLiteral("SELECT MIN(RecordNumber) FROM tbInvRIVHeader")).toLongLong();
        // The label field here is "@lineCount", so the line is found by the printed count.
        QTest::newRow("a requisition, its total cost")
            << "RIV" << QVariantList{company, address, riv, QString()}
            << QStringList{"Code", "Description", "Pack", "Qty", "Unit", "Unit Cost", "Total", "B.O.H", "A.M.C.", "Remarks"}
            << QStringList{"Code=@lineCount", "Unit=TOTAL COST", "Total=@totalCost"};
        const qint64 rr = s->db().scalar(QStringLiteral("SELECT MIN(RecordNumber) FROM tbInvRRDetails")).toLongLong();
        QTest::newRow("a receiving report, its total")
            << "RRFormNew" << QVariantList{company, address, rr}
            << QStringList{"Code", "Item", "Qty", "Pack", "List Cost", "Net Cost", "Total", "Lot", "Expiry"}
            << QStringList{"List Cost=Total", "Total=@grandTotal"};
        const QVariantList issued{QStringLiteral("19"), from, today, QStringLiteral("A"), QStringLiteral("MAIN PHARMACY"),
                                  QString()};
        QTest::newRow("issuances, the grand total")
            << "SummaryOfIssuancesDetailed" << issued
            << QStringList{"Item Code", "Item Name", "Unit", "Quantity", "Unit Cost", "Amount"}
            << QStringList{"Item Name=Grand Total", "Amount=@grandAmount"};
        // The subreport's total is looked for under the subreport's own headings.
        QTest::newRow("issuances, the summary's total under its own headings")
            << "SummaryOfIssuancesDetailed" << issued << QStringList{"Classification", "Items", "Quantity", "Amount"}
            << QStringList{"Classification=Total", "Amount=@summaryTotal"};
    }
    void textExportPutsTotalsUnderTheirHeadings()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, heading);
        QFETCH(QStringList, total);
        session().ReportFolder = QStringLiteral("REPORTS_");
        QVariantMap subreports;
        // This layout needs its summary subreport, prepared with the first four values.
        if (file == QLatin1String("SummaryOfIssuancesDetailed"))
            subreports.insert(QStringLiteral("SUMMARY"), values.mid(0, 4));
        const auto doc = run(file, values, subreports);
        const QStringList lines = report::documentText(*doc).split(QLatin1Char('\n'));
        // The headings must print as one tab-joined line before any total is looked for.
        QVERIFY2(lines.contains(heading.join(QLatin1Char('\t'))), qPrintable(lines.mid(0, 12).join(QLatin1Char('\n'))));

        // One empty field per heading; the spec entries fill some of them.
        QStringList expected(heading.size());
        for (const QString& cell : total) {
            // section splits at the first '='; the text is everything after it, so a text that
            // contains '=' stays whole.
            const QString under = cell.section(QLatin1Char('='), 0, 0), text = cell.section(QLatin1Char('='), 1);
            // A heading the layout does not print fails here.
            QVERIFY2(heading.contains(under), qPrintable(under));
            QString& field = expected[heading.indexOf(under)];
            field = text;
            if (text.startsWith(QLatin1Char('@'))) {
                const QStringList printedBy = doc->textsNamed(text.mid(1));
                QVERIFY2(!printedBy.isEmpty(), qPrintable(text));
                // An element that prints more than once contributes its last text, which is the
                // final total.
                field = printedBy.constLast();
            }
        }
        // Trailing empty fields are dropped, matching an export line that stops at its last value;
        // every spec fills at least one field.
        while (expected.constLast().isEmpty())
            expected.removeLast();
        // The line with the total's label (not the heading of that name),
        // field by field.
        const QString label = *std::find_if(expected.begin(), expected.end(), [](const QString& f) { return !f.isEmpty(); });
        // Skips the heading line, because a label such as "Total" may also be a heading.
        const auto printed = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
            return l != heading.join(QLatin1Char('\t')) && l.split(QLatin1Char('\t')).contains(label);
        });
        QVERIFY2(printed != lines.end(), qPrintable(label));
        // The whole line must match field by field. Example for the count sheet's totals: an empty
        // code, "Total", an empty unit, then the five printed totals, with "Count" dropped.
        QCOMPARE(printed->split(QLatin1Char('\t')), expected);
    }

    // The sheets of what to order print each item's name and description
    // once, whatever table they read them from.
    void forOrderSheetsPrintEachItemOnce_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("item"); // the element that prints the item
        const QString pharmacy = QStringLiteral("MAIN PHARMACY");
        const QVariantList forOrder{QStringLiteral("19"), QStringLiteral("A"), pharmacy};
        QTest::newRow("by brand") << "ForOrder" << forOrder << "itemName";
        QTest::newRow("by generic") << "ForOrderByGeneric" << forOrder << "generic";
        QStringList classes;
        // Ticks every classification in the master, each as "*ID*", joined by commas.
        for (const db::Row& r : s->db().select(QStringLiteral("SELECT DISTINCT ItemClassificationID FROM tbInvMaster "
                                                              "WHERE ItemClassificationID IS NOT NULL")))
            classes << QLatin1Char('*') + r.text(QStringLiteral("ItemClassificationID")) + QLatin1Char('*');
        QTest::newRow("KOVA's reordering") << "rptForOrder_KOVA"
                                           << QVariantList{QStringLiteral("19"), classes.join(QLatin1Char(',')),
                                                           QStringLiteral("ALL"), company, address, pharmacy}
                                           << "itemName";
        QTest::newRow("below the minimum") << "MinimumStockLevelReportForOrder" << QVariantList{QStringLiteral("19")}
                                           << "itemName";
        QTest::newRow("below the minimum, with the warehouses") << "MinimumStockLevelReportForOrder_WithWhouse"
                                                                << QVariantList{QStringLiteral("20")} << "itemName";
        QTest::newRow("below the minimum by supplier") << "MinimumStockLevelReportForOrder_QNR"
                                                       << QVariantList{QStringLiteral("20")} << "itemName";
    }
    void forOrderSheetsPrintEachItemOnce()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, item);
        session().ReportFolder = QStringLiteral("REPORTS_");
        // Both work tables are refilled before each row, formulary first, in the order the windows
        // use.
        QVERIFY(FillFormularyReport(QStringLiteral("19"), 3));
        QVERIFY(FillForOrderReport(QStringLiteral("19")));
        const auto doc = run(file, values);
        const QStringList texts = doc->textsNamed(item);
        QVERIFY(!texts.isEmpty());
        // No item text may end by repeating its own last words, such as a packing printed twice.
        for (const QString& text : texts)
            QVERIFY2(!repeatsItsEnding(text), qPrintable(text));
    }

    // The for-order reports print the chart's own figures, as the chart's
    // refill writes them for the location: each item's packs as its row
    // holds them, and the brands' amounts summed under
    // their generics to the same grand total.
    void forOrderReportsPrintTheChartsRows()
    {
        const QString pharmacy = QStringLiteral("MAIN PHARMACY");
        QVERIFY(FillFormularyReport(QStringLiteral("19"), 3));
        QVERIFY(FillForOrderReport(QStringLiteral("19")));
        // The chart's rows of this session with something to order, keyed by item ID.
        QMap<QString, double> chart;
        for (const db::Row& r : s->db().select(QStringLiteral("SELECT ItemID, ForOrder FROM tbInvRptForOrder "
                                                              "WHERE SessionKey = ? AND ForOrder > 0"),
                                               {ReportSessionKey()}))
            chart.insert(r.text(QStringLiteral("ItemID")), r.number(QStringLiteral("ForOrder")));
        // An empty chart would make the comparison below pass on nothing.
        QVERIFY(!chart.isEmpty());

        // Both reports are run with the flag "A".
        auto doc = run(QStringLiteral("ForOrder"), {QStringLiteral("19"), QStringLiteral("A"), pharmacy});
        const QStringList items = doc->textsNamed(QStringLiteral("itemId")),
                          packs = doc->textsNamed(QStringLiteral("forOrder"));
        // Every printed item must have a figure printed beside it.
        QCOMPARE(packs.size(), items.size());
        QMap<QString, double> printed;
        // Separators are removed before parsing, so "1,200" gives 1200.
        for (qsizetype i = 0; i < items.size(); ++i)
            printed.insert(items[i], QString(packs[i]).remove(QLatin1Char(',')).toDouble());
        // The maps must be equal in both keys and values: every chart item is printed with its
        // figure, and nothing else is printed.
        QCOMPARE(printed, chart);

        // Quantity to order times list cost over the same rows as the chart, formatted as the
        // engine prints money.
        const QString total = money(QStringLiteral("SELECT SUM(ForOrder * ListCost) FROM tbInvRptForOrder "
                                                   "WHERE SessionKey = ? AND ForOrder > 0"),
                                    {ReportSessionKey()});
        QCOMPARE(doc->textsNamed(QStringLiteral("grandAmount")), QStringList{total});
        // The by-generic report sums the brands under their generics and must reach the same grand
        // total.
        doc = run(QStringLiteral("ForOrderByGeneric"), {QStringLiteral("19"), QStringLiteral("A"), pharmacy});
        QCOMPARE(doc->textsNamed(QStringLiteral("grandAmount")), QStringList{total});
    }
};

// Generates main() for this class; the moc include that follows is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(TestReportLayouts)
#include "tst_report_layouts.moc"
