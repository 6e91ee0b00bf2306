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
#include "support/ScriptedPrompts.h"
#include "tools/SampleData.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace app;

namespace {

// What the windows pass, by kind: "text", a date as "date-text"
// (MM/dd/yyyy) or a "date" value, "integer" or "number".
struct Signature {
    QString file;
    QStringList parameters;
    QMap<QString, QStringList> subreports;
};

// Each report file with the parameter list its windows pass, in order.
const QList<Signature>& signatures()
{
    const QString t = QStringLiteral("text"), dt = QStringLiteral("date-text"), d = QStringLiteral("date"),
                  i = QStringLiteral("integer");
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
    };
    return list;
}

report::ParamType typeOf(const QString& kind)
{
    if (kind == QLatin1String("integer"))
        return report::ParamType::Integer;
    if (kind == QLatin1String("number"))
        return report::ParamType::Number;
    if (kind.startsWith(QLatin1String("date")))
        return report::ParamType::Date;
    return report::ParamType::Text;
}

// "" when the report's parameter fields take the list: its kinds in order,
// and beyond it only fields with a default.
QString mismatch(const report::Definition& def, const QStringList& kinds)
{
    for (int i = 0; i < def.parameters.size(); ++i) {
        const report::ParameterDef& p = def.parameters[i];
        if (i >= kinds.size() ? p.defaultValue.isEmpty() : p.type != typeOf(kinds[i]))
            return QStringLiteral("%1 (field %2 of %3) does not take a %4")
                .arg(p.name)
                .arg(i + 1)
                .arg(def.name, kinds.value(i, QStringLiteral("value the windows never pass")));
    }
    if (def.parameters.size() < kinds.size())
        return QStringLiteral("%1 has %2 fields for %3 values").arg(def.name).arg(def.parameters.size()).arg(kinds.size());
    return {};
}

QString mdy(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// The work-table refill a window runs before it opens the report.
enum class Refill { None, Issuance, MasterInvList, Consolidated, Formulary };

} // namespace

Q_DECLARE_METATYPE(Refill)

class TestReportLayouts : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportSession> s;
    QString company, address;
    QTemporaryDir out;

    // The report opened and filled as its window does, rendered.
    std::shared_ptr<const report::Document> run(const QString& file, const QVariantList& values,
                                                const QVariantMap& subreports = {})
    {
        PrepareReport(file + QStringLiteral(".rpt"), values);
        for (auto it = subreports.begin(); it != subreports.end(); ++it)
            PrepareSubreport(it.key(), it.value().toList());
        return CurrentReport()->render();
    }

    QString money(const QString& sql, const db::Params& params)
    {
        return report::formatValue(QVariant::fromValue(Money::fromDouble(s->db().scalar(sql, params).toDouble())),
                                   [] {
                                       report::FormatSpec f;
                                       f.kind = report::FormatKind::Money;
                                       return f;
                                   }());
    }

private slots:
    void initTestCase()
    {
        s = std::make_unique<ReportSession>(QString(), programReportsRoot());
        sampledata::load(s->db());
        LoadHospitalInfo(s->db(), session());
        company = session().hospital.CompanyName;
        address = session().hospital.CompanyAddress;
        QVERIFY(out.isValid());
    }
    void cleanupTestCase() { s.reset(); }

    // Every file takes the list its windows pass, in order and with its
    // types, and so do its subreports.
    void layoutsTakeTheirWindowsLists_data()
    {
        QTest::addColumn<QString>("file");
        for (const Signature& sig : signatures())
            QTest::newRow(qPrintable(sig.file)) << sig.file;
    }
    void layoutsTakeTheirWindowsLists()
    {
        QFETCH(QString, file);
        const Signature& sig = *std::find_if(signatures().begin(), signatures().end(),
                                             [&](const Signature& x) { return x.file == file; });
        const auto r = report::Report::open(ReportFile(file + QStringLiteral(".rpt")));
        QCOMPARE(mismatch(r->definition(), sig.parameters), QString());
        QCOMPARE(r->subreportNames(), QStringList(sig.subreports.keys()));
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
        const QDate today = QDate::currentDate();
        const QString from = QStringLiteral("01/01/2026"), to = QStringLiteral("11/30/2026"),
                      dayAfter = QStringLiteral("12/01/2026"), period = from + QStringLiteral(" to ") + to;
        const QString april = QStringLiteral("04/01/2026"), aprilEnd = QStringLiteral("04/30/2026");
        const QString warehouse = QStringLiteral("CENTRAL SUPPLY WAREHOUSE"), pharmacy = QStringLiteral("MAIN PHARMACY");
        const QString itemReceived = s->db().scalar(QStringLiteral(
            "SELECT d.ItemID FROM tbInvRRDetails d JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
            "WHERE h.TransNum = 'SI-10231' ORDER BY d.ItemID LIMIT 1")).toString();
        const auto row = [&](const char* name, const char* file, QVariantList values, QStringList heading,
                             QVariantMap subreports = {}, Refill refill = Refill::None, QStringList refillValues = {}) {
            QTest::newRow(name) << QString::fromLatin1(file) << QString() << refill << refillValues << values
                                << subreports << heading;
        };
        const QVariantList aprilDates{QStringLiteral("18"), QDate(2026, 4, 1), QDate(2026, 4, 30)};
        const QVariantList issued{QStringLiteral("19"), from, dayAfter, QStringLiteral("A"), pharmacy, period};

        row("receiving reports, all locations", "RRReport",
            {from, mdy(today) + QStringLiteral(" 23:59:59.99"), company, address}, {from, mdy(today)});
        row("receiving reports of a location", "RRReport_Location",
            {from, mdy(today) + QStringLiteral(" 23:59:59.99"), company, address, QStringLiteral("19")},
            {pharmacy, from, mdy(today)});
        row("receiving reports of a supplier", "RRReport_Supplier",
            {april, aprilEnd, company, address, QStringLiteral("18"), QStringLiteral("3")}, {warehouse, april, aprilEnd});
        row("ledger of the month", "rptSubsidiaryLedger", aprilDates, {warehouse, april, aprilEnd});
        row("ledger of free goods", "rptSubsidiaryLedger_2", aprilDates, {warehouse, april, aprilEnd},
            {{"InvoiceSummary", aprilDates}});
        row("ledger of initial stocks", "rptSubsidiaryLedger_3", aprilDates, {warehouse, april, aprilEnd},
            {{"InvoiceSummary", aprilDates}});
        row("ledger of replacements", "rptSubsidiaryLedger_4", {QStringLiteral("18"), april, aprilEnd},
            {warehouse, april, aprilEnd});
        const QVariantList perSupplier{april, aprilEnd, QStringLiteral("18"), QStringLiteral("3")};
        row("ledger of a supplier", "rptSubsidiaryLedger_Per_Supplier", perSupplier, {warehouse, april, aprilEnd},
            {{"InvoiceSummary", perSupplier}});
        row("ledger of an item", "rptSubsidiaryLedger_All_items", {itemReceived, from, mdy(today), QStringLiteral("19")},
            {pharmacy, from, mdy(today)});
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

        row("issuances in detail", "SummaryOfIssuancesDetailed", {QStringLiteral("19"), from, to, QStringLiteral("A"), pharmacy, period},
            {pharmacy, period}, {{"SUMMARY", QVariantList{QStringLiteral("19"), from, to, QStringLiteral("A")}}});
        row("issuances by item, for consumption", "SummaryOfIssuancesByItem",
            {QStringLiteral("19"), from, dayAfter, QStringLiteral("N"), pharmacy, period}, {pharmacy, period, "CONSUMPTION"},
            {{"SUMMARY", QVariantList{QStringLiteral("19"), from, dayAfter, QStringLiteral("N")}}});
        row("issuances by classification, for retail", "SummaryOfIssuancesClassification",
            {QStringLiteral("19"), from, dayAfter, QStringLiteral("Y"), pharmacy, period}, {pharmacy, period, "RETAIL"},
            {{"SUMMARY", QVariantList{QStringLiteral("19"), from, dayAfter, QStringLiteral("Y")}}});
        row("issuances to one ward", "SummaryOfIssuancesByItem_targetloc", issued + QVariantList{QStringLiteral("21")},
            {pharmacy, period, "WARD 3 - MEDICAL"},
            {{"SUMMARY", QVariantList{QStringLiteral("19"), from, dayAfter, QStringLiteral("A"), QStringLiteral("21")}}});
        row("expired stocks issued", "rptIssuance_Expired", issued, {pharmacy, period},
            {{"IssuanceSummary", issued.mid(0, 4)}}, Refill::Issuance, {QStringLiteral("19"), from, dayAfter});
        row("issuances, work table", "rptIssuance", {period, pharmacy}, {pharmacy, period}, {{"IssuanceSummary", QVariantList{}}},
            Refill::Issuance, {QStringLiteral("19"), from, dayAfter});
        row("count, old format", "rptPhysicalCountOldFormat",
            {QStringLiteral("19"), QDate(2026, 1, 1), QDate(2026, 11, 30)}, {pharmacy, from, to});
        row("count sheet by supplier", "rptPhysicalCountSupplier", {QStringLiteral("19"), QStringLiteral("1"), company, address, 0},
            {pharmacy});
        row("count sheet by unit", "rptPhysicalCountByUOM", {QStringLiteral("19"), company, address, QString(), 0},
            {pharmacy, "ALL UNITS"});
        row("count sheet by name", "rptPhysicalCountNone", {QStringLiteral("19"), QString(), company, address, 0},
            {pharmacy});
        row("count sheet by formulary", "rptPhysicalCount_Formulary", {today, QStringLiteral("19"), 0},
            {pharmacy, mdy(today)}, {}, Refill::Formulary, {QStringLiteral("19")});
        row("inventory monitoring", "InventoryMonitoring",
            {QStringLiteral("19"), from, to, company, address, pharmacy, QStringLiteral("Y"), to}, {pharmacy, from, to});
        row("cost center utilization", "DispensedItems", {QStringLiteral("19"), from, to, pharmacy, company},
            {pharmacy, from, to});
        row("corrections", "rptCorrectionByDate", {QStringLiteral("18"), QDate(2026, 1, 1), today},
            {warehouse, from, mdy(today)});
        row("master inventory list", "rptMasterInvList", {period, pharmacy, QString()}, {pharmacy, period}, {},
            Refill::MasterInvList, {QStringLiteral("19"), QStringLiteral("2026/01/01"), QStringLiteral("2026/11/30")});
        const QString names = warehouse + QStringLiteral(" , ") + pharmacy;
        row("master inventory list of two locations", "rptMasterInvConsolidated",
            {QStringLiteral("10/01/2026 to 10/31/2026"), names}, {names, "10/01/2026 to 10/31/2026"}, {},
            Refill::Consolidated, {QStringLiteral("'18','19'"), QStringLiteral("10/01/2026"), QStringLiteral("11/01/2026")});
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
        const auto sig = std::find_if(signatures().begin(), signatures().end(),
                                      [&](const Signature& x) { return x.file == file; });
        QVERIFY2(sig != signatures().end(), "a layout without its signature");
        QCOMPARE(values.size(), sig->parameters.size());

        testsupport::ScriptedPrompts prompts;
        session().ReportFolder = QStringLiteral("REPORTS_") + site;
        switch (refill) {
        case Refill::None: break;
        case Refill::Issuance: QVERIFY(FillIssuanceReport(refillValues[0], refillValues[1], refillValues[2])); break;
        case Refill::MasterInvList: QVERIFY(FillMasterInvList(refillValues[0], refillValues[1], refillValues[2])); break;
        case Refill::Consolidated:
            QVERIFY(FillConsolidatedMasterList(refillValues[0], refillValues[1], refillValues[2]));
            break;
        case Refill::Formulary: QVERIFY(FillFormularyReport(refillValues[0], 2)); break;
        }
        const auto doc = run(file, values, subreports);
        QVERIFY2(!doc->rows.empty(), "no detail line");
        const QString printed = doc->textsNamed(QStringLiteral("selection"), 0).join(QLatin1Char(' '));
        for (const QString& h : heading)
            QVERIFY2(printed.contains(h), qPrintable(printed + QStringLiteral(" lacks ") + h));
        QVERIFY(doc->textsNamed(QStringLiteral("company"), 0).contains(company));
        QVERIFY(!doc->textsNamed(QStringLiteral("pageNofM"), doc->pageCount() - 1).isEmpty());

        for (const auto& [format, ext] : {std::pair{report::ExportFormat::Pdf, "pdf"},
                                          std::pair{report::ExportFormat::Spreadsheet, "xlsx"},
                                          std::pair{report::ExportFormat::Text, "txt"}}) {
            const QString path = out.filePath(file + QLatin1Char('.') + QLatin1String(ext));
            ExportCurrentReport(format, path);
            QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
        }
        QVERIFY(prompts.seen.isEmpty());
    }

    // A grand total of each family equals the sum the database gives.
    void grandTotalsAddUp()
    {
        const QDate today = QDate::currentDate();
        const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
        const QDateTime endOfToday(today, QTime(23, 59, 59));
        auto doc = run(QStringLiteral("RRReport"), {QStringLiteral("01/01/2026"), mdy(today), company, address});
        QCOMPARE(doc->textsNamed(QStringLiteral("grandAmount")),
                 QStringList{money(QStringLiteral("SELECT SUM(d.TotalNetCost) FROM tbInvRRHeader h "
                                                  "JOIN tbInvRRDetails d ON d.RecordNumber = h.RecordNumber "
                                                  "WHERE h.SummaryCode = 'PU' AND h.Status = 'P' "
                                                  "AND h.TransDate >= ? AND h.TransDate <= ?"),
                                   {start, endOfToday})});

        doc = run(QStringLiteral("SummaryOfIssuancesDetailed"),
                  {QStringLiteral("19"), QStringLiteral("01/01/2026"), mdy(today), QStringLiteral("A"),
                   QStringLiteral("MAIN PHARMACY"), QString()});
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
        QCOMPARE(doc->textsNamed(QStringLiteral("grandValue")),
                 QStringList{money(QStringLiteral("SELECT SUM(OnHand * AverageCost) FROM tbInvent WHERE LocationID = '19' "
                                                  "AND (ItemStatus = 0 OR ItemStatus IS NULL)"),
                                   {})});
    }
};

QTEST_MAIN(TestReportLayouts)
#include "tst_report_layouts.moc"
