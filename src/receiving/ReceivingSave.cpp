/*
 * Saves a receiving report and its lines into tbInvRRHeader and tbInvRRDetails, after each text
 * and figure is checked against what it is stored in. saveReceivingReport first checks that the
 * loaded header is still current and then runs checkReceivingReport. It then runs one retried
 * transaction. A new report takes its record number, and a multiple-order number when it spans
 * orders, and inserts its header; an edited report rewrites its header through a claim. Next the
 * order lines are given back ('U'), the stored lines and their unposted transfer and
 * kit-conversion rows are deleted, the kept lines are inserted again, and the order lines are
 * marked served ('X').
 */
#include "receiving/ReceivingSave.h"

#include "app/ErrorHandling.h"
#include "app/checks/InputChecks.h"
#include "app/shared/checks.h"
#include "db/Database.h"
#include "model/BusinessObject.h"
#include "model/ReceivingDocuments.h"
#include "receiving/ReceivingCosts.h"
#include "receiving/receiving_procedures.h"

#include <cmath>

namespace receiving {

namespace {

// These table names go to app::checkText with a column name, so each text is measured against the
// column it will be stored in.
const QString Header = QStringLiteral("tbInvRRHeader");
const QString Details = QStringLiteral("tbInvRRDetails");
// Tags every refusal and the header claim, so their messages name this save.
const QString SaveSource = QStringLiteral("frmPurchaseRecording:SaveReceivingReport");

// [[noreturn]] lets a check refuse inside an if with nothing after it; the Refusal unwinds out of
// db::retrying and the open transaction.
[[noreturn]] void refuse(const QString& message)
{
    throw app::Refusal(SaveSource, message);
}

QVariant text(const QString& value)
{
    return model::nullIfEmpty(value);
}

// Money values are built from a double here before binding; the fixed discount of a line is stored
// this way.
QVariant money(double value)
{
    return QVariant::fromValue(Money::fromDouble(value));
}

// The highest multiple-order number stored. The numbers are digits, some
// old ones with a letter after them; the longest texts hold the largest
// numbers, so a few entries of the index on (length, text) are enough.
qint64 highestMultiPONumber(db::Database& db)
{
    qint64 highest = 0;
    // Numbers of different length compare wrongly as text ("99" sorts above "1000"), so length is
    // ordered first: of "1000", "100A" and "99" the first row read is "1000". Twenty rows leave
    // room for entries that do not parse.
    for (const db::Row& r : db.select(QStringLiteral("SELECT MultiPORecNum FROM tbInvRRHeader WHERE MultiPORecNum <> '' "
                                                     "ORDER BY LENGTH(MultiPORecNum) DESC, MultiPORecNum DESC LIMIT 20"))) {
        QString digits = r.text(QStringLiteral("MultiPORecNum")).trimmed();
        // "100A" becomes "100"; text that still holds no number after the chop is skipped by the
        // ok test below.
        if (!digits.isEmpty() && digits.back().isLetter())
            digits.chop(1);
        bool ok = false;
        const qint64 n = digits.toLongLong(&ok);
        if (ok && n > highest)
            highest = n;
    }
    // 0 when no number is stored, so the first allocation comes to 1.
    return highest;
}

// The row of tbInvCounter holding the last multiple-order number; nextMultiplePONumber reads it
// and db::nextCounterAbove advances it in the save.
const QString MultiPOCounter = QStringLiteral("tbInvRRHeader.MultiPORecNum");

// The order lines the report's stored lines point to. The three procedures
// are one rule; each site and kind of report keeps its own name for it.
void setOrderLines(db::Database& db, const ReceivingHeader& h, qint64 n, char status)
{
    // WESK uses its multiple-order procedure for both statuses. Elsewhere, only marking a report
    // as served ('X') uses the multiple-order procedure, and only when the PO text starts with
    // "MULTIPLE"; "MULTIPLE 7" and "MULTIPLE1" both begin with those eight characters. Giving
    // order lines back ('U') always uses the single-order procedure.
    if (h.site == QLatin1String("WESK"))
        sp_Inv_UpdatePurchasedItemOnlyStatus_Multiple(db, n, status);
    else if (status == 'X' && h.poNumber.left(8).trimmed().compare(QLatin1String("MULTIPLE"), Qt::CaseInsensitive) == 0)
        sp_Inv_UpdatePurchasedItemStatusMultiplePO(db, n, status);
    else
        sp_Inv_UpdatePurchasedItemOnlyStatus(db, n, status);
}

void insertHeader(db::Database& db, const ReceivingHeader& h, qint64 n, const QString& poNumber,
                  const QString& multiPONumber)
{
    // A new correction is received at the server's time.
    const QString transDate = h.correction ? db.dialect().now() : QStringLiteral("?");
    // The values follow the column list. For a report that is not a correction, %1 becomes a
    // placeholder and TransDate is inserted at index 4 below, so 22 values meet 22 question marks;
    // a correction has 21 of each. A new report gets the RR number "New", a report over several
    // orders no RIV number, terms of 0 a NULL, and only a correction its old record number;
    // SummaryCode 'PU' and EmergencyPurchase 0 are fixed in the statement.
    db::Params values{h.correction ? QVariant(h.rrNumber.trimmed()) : QVariant(QStringLiteral("New")),
                      n,
                      h.locationId,
                      h.supplierId,
                      h.transNum,
                      text(poNumber),
                      db::toDb(h.invoiceDate),
                      db::toDb(h.poDate),
                      text(h.multiplePO ? QString() : h.rivNumber.trimmed()),
                      db::toDb(h.rivDate),
                      text(h.requisitioner.trimmed()),
                      text(h.remarks.trimmed()),
                      h.correction ? 1 : 0,
                      h.poRecordNumber,
                      h.purchaseType,
                      text(h.deliveryNum.trimmed()),
                      db::toDb(h.deliveryDate),
                      h.termsId > 0 ? QVariant(h.termsId) : QVariant(),
                      h.correction ? h.oldRecordNumber : 0,
                      text(h.purchaser),
                      text(multiPONumber)};
    if (!h.correction)
        values.insert(4, db::toDb(h.transDate));
    db.exec(QStringLiteral("INSERT INTO tbInvRRHeader (RRNumber, RecordNumber, LocationID, SupplierID, TransDate, "
                           "TransNum, PONumber, SummaryCode, InvoiceDate, PODate, RIVNumber, RIVDate, "
                           "RequisitionerUserID, Remarks, EmergencyPurchase, CorrectionEntry, PORecordNumber, PU_ID, "
                           "DeliveryNum, DeliveryDate, TermsID, OldRecordNumber, Purchaser, MultiPORecNum) "
                           "VALUES (?, ?, ?, ?, %1, ?, ?, 'PU', ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(transDate),
            values);
}

// Rewrites the header of the report as loaded, while still pending: the
// claim of its save.
qint64 updateHeader(db::Database& db, const ReceivingHeader& h)
{
    // Only the listed columns change; RRNumber, CorrectionEntry, OldRecordNumber, MultiPORecNum,
    // EmergencyPurchase and PU_ID keep what the insert stored. The claim matches the record number
    // and loaded row version and returns the version handed back for the next save.
    return model::claimOpenedDocument(
        db, model::ReceivingReportHeaders, {h.recordNumber, h.rowVersion}, SaveSource,
        {{QStringLiteral("LocationID"), h.locationId},
         {QStringLiteral("SupplierID"), h.supplierId},
         {QStringLiteral("TransDate"), db::toDb(h.transDate)},
         {QStringLiteral("TransNum"), h.transNum},
         {QStringLiteral("PONumber"), text(h.poNumber)},
         {QStringLiteral("SummaryCode"), QStringLiteral("PU")},
         {QStringLiteral("InvoiceDate"), db::toDb(h.invoiceDate)},
         {QStringLiteral("PODate"), db::toDb(h.poDate)},
         {QStringLiteral("RIVNumber"), text(h.rivNumber.trimmed())},
         {QStringLiteral("RIVDate"), db::toDb(h.rivDate)},
         {QStringLiteral("RequisitionerUserID"), text(h.requisitioner.trimmed())},
         {QStringLiteral("Remarks"), text(h.remarks.trimmed())},
         {QStringLiteral("PORecordNumber"), h.poRecordNumber},
         {QStringLiteral("DeliveryNum"), text(h.deliveryNum.trimmed())},
         {QStringLiteral("DeliveryDate"), db::toDb(h.deliveryDate)},
         {QStringLiteral("TermsID"), h.termsId > 0 ? QVariant(h.termsId) : QVariant()},
         {QStringLiteral("Purchaser"), text(h.purchaser)}});
}

// Twenty-eight columns and placeholders; insertLine binds by position, so a column added here
// needs its value at the same place in insertLine's list.
const QString InsertLine = QStringLiteral(
    "INSERT INTO tbInvRRDetails (RecordNumber, ItemID, Quantity, ListCost, Packing, LotNumber, Discount, Deal1, "
    "Deal2, ExpirationDate, NetCost, QtyOrdered, BackOrder, TotalNetCost, VAT, FreeGoods, Donation, Regular, "
    "PORecordNumber, isADS, isTrans, VatInclusive, AverageCost, POSequenceNumber, AddDiscount, PONumber, "
    "isConvertKit, isUpdateAllLoc) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Writes one line through the statement prepared once for the report.
void insertLine(db::Database& db, QSqlQuery& insert, const ReceivingHeader& h, qint64 n, const ReceivingLine& l)
{
    // A correction takes back: its quantity and total are negative, the
    // cost of one unit stays a cost.
    const double quantity = h.correction ? -std::fabs(l.quantity) : l.quantity;
    // Worked: a correction line of quantity 5, net cost -3 and total 15 stores -5, 3 and -15;
    // outside a correction the three are stored as typed. Packing is stored as a whole number, an
    // invalid expiry as NULL.
    const db::Params values{n,
                            l.itemId,
                            quantity,
                            l.listCost,
                            qint64(l.packing),
                            text(l.lotNumber),
                            l.discount,
                            l.deal1,
                            l.deal2,
                            l.expiry.isValid() ? db::toDb(l.expiry) : QVariant(),
                            h.correction ? std::fabs(l.netCost) : l.netCost,
                            l.qtyOrdered,
                            l.backOrder,
                            h.correction ? -std::fabs(l.totalCost) : l.totalCost,
                            l.vat,
                            l.freeGoods ? 1 : 0,
                            l.donation ? 1 : 0,
                            l.regular ? 1 : 0,
                            l.poRecordNumber,
                            l.ads ? 1 : 0,
                            l.transfer ? 1 : 0,
                            text(l.vatInclusive),
                            QVariant::fromValue(l.averageCost),
                            l.poSequence,
                            money(l.addDiscount),
                            text(l.poNumber),
                            l.convertKit ? 1 : 0,
                            text(l.updateAllLocations)};
    // Bound by index into the statement prepared once by the save, so the values must stay in the
    // column order of InsertLine.
    for (int i = 0; i < values.size(); ++i)
        insert.bindValue(i, db.bindable(values[i]));
    db.execPrepared(insert);
    // The transfer and kit-conversion requests take the same signed quantity as the stored line,
    // so a correction's request is negative too.
    if (l.transfer) {
        // The cost of one piece; a packing of 0 or less counts as 1.
        const double costPerPiece = l.listCost / (l.packing > 0 ? l.packing : 1);
        // Worked: a list cost of 120 with a packing of 12 sends 10 as the cost of one piece.
        sp_inv_InsertTransfer(db, l.itemId, h.locationId, n, quantity, int(l.packing), l.listCost, costPerPiece,
                              h.employeeCode);
    }
    if (l.convertKit)
        sp_inv_InsertKitConvert(db, l.itemId, h.locationId, n, quantity, int(l.packing), l.listCost, h.employeeCode,
                                h.transNum);
}

} // namespace

qint64 nextMultiplePONumber(db::Database& db)
{
    // As the save's allocation: one past the counter, or past the highest
    // number stored when that is higher.
    const qint64 highest = highestMultiPONumber(db);
    const QVariant counter = db.scalar(QStringLiteral("SELECT CounterValue FROM tbInvCounter WHERE CounterName = ?"),
                                       {MultiPOCounter});
    // A missing counter row or a NULL value counts as 0.
    const qint64 last = counter.isValid() && !counter.isNull() ? counter.toLongLong() : 0;
    // Worked: counter 7 and highest stored 9 give 10; counter 12 and highest 9 give 13; nothing
    // stored and no counter give 1. Nothing is locked here, so another save may take this number
    // first.
    return last >= highest + 1 ? last + 1 : highest + 1;
}

QString multiplePOText(qint64 n)
{
    // 1 gives "MULTIPLE1", 7 gives "MULTIPLE 7"; both start with the eight letters setOrderLines
    // looks for.
    return n == 1 ? QStringLiteral("MULTIPLE1") : QStringLiteral("MULTIPLE ") + QString::number(n);
}

void checkReceivingReport(const ReceivingHeader& h, const std::vector<ReceivingLine>& lines)
{
    // Trimmed fields are checked in their trimmed form, as they will be stored.
    app::checkText(QStringLiteral("Location"), h.locationId, Header, QStringLiteral("LocationID"));
    app::checkText(QStringLiteral("Supplier"), h.supplierId, Header, QStringLiteral("SupplierID"));
    app::checkText(QStringLiteral("Invoice #"), h.transNum, Header, QStringLiteral("TransNum"));
    app::checkText(QStringLiteral("P.O. #"), h.poNumber, Header, QStringLiteral("PONumber"));
    app::checkText(QStringLiteral("R.I.V. #"), h.rivNumber.trimmed(), Header, QStringLiteral("RIVNumber"));
    app::checkText(QStringLiteral("Requisitioner"), h.requisitioner.trimmed(), Header,
                   QStringLiteral("RequisitionerUserID"));
    app::checkText(QStringLiteral("Remarks"), h.remarks.trimmed(), Header, QStringLiteral("Remarks"));
    app::checkText(QStringLiteral("Delivery #"), h.deliveryNum.trimmed(), Header, QStringLiteral("DeliveryNum"));
    app::checkText(QStringLiteral("RR #"), h.rrNumber.trimmed(), Header, QStringLiteral("RRNumber"));
    app::checkText(QStringLiteral("Purchaser"), h.purchaser, Header, QStringLiteral("Purchaser"));
    for (size_t i = 0; i < lines.size(); ++i) {
        const ReceivingLine& l = lines[i];
        if (!l.isKept())
            continue;
        const QString line = QStringLiteral(" of line %1").arg(i + 1);
        app::checkText(QStringLiteral("Code") + line, l.itemId, Details, QStringLiteral("ItemID"));
        app::checkText(QStringLiteral("LOT No.") + line, l.lotNumber, Details, QStringLiteral("LotNumber"));
        app::checkText(QStringLiteral("P.O. #") + line, l.poNumber, Details, QStringLiteral("PONumber"));
        // Each figure is checked as a storable number; the two deals share the label "Deal".
        for (const auto& [field, value] :
             {std::pair{"Quantity", l.quantity}, {"List Cost", l.listCost}, {"Total Cost", l.totalCost},
              {"Net Cost", l.netCost}, {"Qty. Ordered", l.qtyOrdered}, {"Back Order", l.backOrder},
              {"Discount", l.discount}, {"Deal", l.deal1}, {"Deal", l.deal2}, {"VAT", l.vat},
              {"Fixed Discount", l.addDiscount}, {"Average Cost", l.averageCost.toDouble()}})
            app::checkFigure(QLatin1String(field) + line, value);
        // The line as entered, before a correction's signs: no discount
        // makes its cost negative.
        checkLineDiscounts(figuresOf(l), line);
        // Written negated so a NaN packing, for which both comparisons are false, is refused too;
        // the packing is later stored as a whole number.
        if (!(l.packing >= 1 && l.packing <= app::PackingLimit))
            refuse(QStringLiteral("Packing%1 must be a whole number from 1 to 2,147,483,647...").arg(line));
    }
}

SavedReport saveReceivingReport(db::Database& db, const ReceivingHeader& h, const std::vector<ReceivingLine>& lines)
{
    // Runs before the field checks and outside the transaction, so a report posted, deleted or
    // changed elsewhere is refused first; the claim in updateHeader checks again inside the
    // transaction.
    model::checkOpenedDocument(db, model::ReceivingReportHeaders, {h.recordNumber, h.rowVersion}, SaveSource);
    checkReceivingReport(h, lines);
    // db::retrying may run the body more than once, so everything it changes is built inside it
    // and saved starts fresh on each attempt.
    return db::retrying(db, [&]() -> SavedReport {
        db::Transaction tx(db);
        SavedReport saved;
        saved.poNumber = h.poNumber;
        if (h.recordNumber > 0) {
            // Never saved again as a new report once deleted: the claim refuses.
            saved.recordNumber = h.recordNumber;
            saved.rowVersion = updateHeader(db, h);
        } else {
            // Taking the number first holds the counter row, so concurrent saves
            // of new reports queue here and the invoice check below sees them.
            saved.recordNumber = model::nextReceivingRecordNumber(db);
            // IsRRPosted answering false refuses the save: the invoice of this supplier and
            // purchase type is still held by a pending report.
            if (!app::IsRRPosted(db, h.transNum.trimmed(), h.supplierId.trimmed(), h.purchaseType))
                refuse(QStringLiteral("Document number is still a pending record.  Please use the Edit button in "
                                      "Purchase Recording Area."));
            // A correction must point to a report that is stored.
            if (h.correction && !db.selectOne(QStringLiteral("SELECT RecordNumber FROM tbInvRRHeader WHERE RecordNumber = ?"),
                                              {h.oldRecordNumber}))
                refuse(QStringLiteral("The corrected receiving report is not in record..."));
            QString multiPONumber;
            if (h.multiplePO) {
                // The counter is advanced past both its own value and the highest number stored,
                // as nextMultiplePONumber previews. The header keeps the bare number in
                // MultiPORecNum and the "MULTIPLE" text as its PO number.
                const qint64 m = db::nextCounterAbove(db, MultiPOCounter, highestMultiPONumber(db));
                multiPONumber = QString::number(m);
                saved.poNumber = multiplePOText(m);
            }
            insertHeader(db, h, saved.recordNumber, saved.poNumber, multiPONumber);
        }
        // The copy carries the stored PO text, so setOrderLines tests the "MULTIPLE" form for a
        // new report over several orders.
        ReceivingHeader stored = h;
        stored.poNumber = saved.poNumber;
        const qint64 n = saved.recordNumber;
        // Give back every order line the stored lines point to while they are
        // still there; the kept lines take theirs again below.
        setOrderLines(db, stored, n, 'U');
        db.exec(QStringLiteral("DELETE FROM tbInvRRDetails WHERE RecordNumber = ?"), {n});
        // Rows already at status 'P' stay; all others are rewritten by insertLine for the kept
        // lines.
        db.exec(QStringLiteral("DELETE FROM tbinvItemTransfer WHERE RecordNumber = ? AND COALESCE(Status, '') <> 'P'"), {n});
        db.exec(QStringLiteral("DELETE FROM tbInvKitConvert WHERE RecordNumber = ? AND COALESCE(Status, '') <> 'P'"), {n});
        // Prepared once and rebound for each kept line.
        QSqlQuery insert = db.prepare(InsertLine);
        for (const ReceivingLine& l : lines)
            if (l.isKept())
                insertLine(db, insert, stored, n, l);
        // After the inserts, so the procedure finds the order lines of the lines just written.
        setOrderLines(db, stored, n, 'X');
        // Only when a supervisor is named. The approval is stamped with the server's time inside
        // the same transaction.
        if (!h.approvedBy.isEmpty())
            db.exec(QStringLiteral("UPDATE tbInvRRHeader SET Approvedby = ?, ApprovedDate = %1 WHERE RecordNumber = ?")
                        .arg(db.dialect().now()),
                    {h.approvedBy, n});
        // Commit ends the attempt; a throw before it leaves nothing committed.
        tx.commit();
        return saved;
    });
}

} // namespace receiving
