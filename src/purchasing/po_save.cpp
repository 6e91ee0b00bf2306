/*
 * Checks and writes purchase orders. checkPurchaseOrder and checkOrderedItems refuse bad input
 * before anything is written. savePurchaseOrder then runs saveOnce through db::retrying, with each
 * attempt in its own transaction. An attempt either rewrites an open order in place or creates a
 * new one, numbered by the server series, the typed number or the KOVA year series; a re-order
 * also stamps the old order's back orders. Each write compares the requisition lines the order
 * held before and after, for raiseRequisitionsTakenOrGivenBack. cancelPurchaseOrder claims the
 * header with one conditional update and then cancels its open lines the same way.
 */
#include "purchasing/po_save.h"

#include "app/ErrorHandling.h"
#include "app/checks/InputChecks.h"
#include "app/shared/order_line_sql.h"
#include "app/shared/number_text.h"
#include "purchasing/purchasing_procedures.h"

#include <QSet>
#include <QSqlQuery>
#include <cmath>

namespace purchasing {

namespace {

// The source named to model::checkOpenedDocument and model::claimOpenedDocument when an edited
// order is checked or claimed.
const QString SaveSource = QStringLiteral("frmPODetails:cmdProcess");

// An empty text is stored as NULL.
QVariant text(const QString& s)
{
    // Only a zero-length string becomes NULL; a string of blanks is kept unless the caller trims
    // it first, as most calls here do.
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant date(const QDateTime& d)
{
    // A null or invalid QDateTime, such as an unset cancel date, is stored as NULL.
    return d.isValid() ? db::toDb(d) : QVariant();
}

// A consumption period date as the line keeps it (MM/dd/yyyy).
QVariant periodDate(const QString& s)
{
    // The text is trimmed first; text in any other order, such as day first with a day above 12,
    // gives an invalid date and is stored as NULL.
    const QDate d = QDate::fromString(s.trimmed(), QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? db::toDb(d) : QVariant();
}

bool counted(const POLine& l)
{
    // Either mark is enough, and both are trimmed. The same test picks lines in linesToSave,
    // checkPurchaseOrder and checkOrderedItems, so the lines checked are the lines written.
    return l.marker.trimmed() == QLatin1String("+") || l.mark.trimmed() == QLatin1String("*");
}

bool numberTaken(db::Database& db, const QString& poNumber)
{
    // Exact match on the stored text; callers pass the number already trimmed.
    return db.selectOne(QStringLiteral("SELECT 1 FROM tbInvPOHeader WHERE PONumber = ?"), {poNumber}).has_value();
}

const QString& poDetailsInsert()
{
    // OrderStatus 'U', BackOrder 0 and QuantityRecv 0 are fixed. The 25 placeholders take
    // poDetailsValues' 25 values by position, so a column added here needs its value at the same
    // place there. The static text is built once and shared by the batch writer and
    // sp_Inv_SavePODetails.
    static const QString sql = QStringLiteral(
        "INSERT INTO tbInvPODetails (RecordNumber, PONumber, SequenceNumber, ItemID, Quantity, Packing, "
        "DownTime, MinStock, AvgCons, OnHand, StartDate, EndDate, UnitCost, Total, MinimumOrAverage, "
        "LocationID, Free, RIVNumber, UnitOfMeasureID, RIVRecordNumber, OrigItemID, Discount, NetAmount, "
        "WithVAT, AddDiscount, OrderStatus, BackOrder, QuantityRecv) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'U', 0, 0)");
    return sql;
}

db::Params poDetailsValues(qint64 recordNumber, const QString& poNumber, qint64 sequence, const POLine& l,
                           const QString& locationId)
{
    // DownTime takes the line's delivery time, and packing is stored as a whole number
    // (checkPurchaseOrder has already refused a fraction). The item code is stored as typed and
    // the VAT mark is trimmed.
    return {recordNumber, poNumber, sequence, l.itemId, l.units, app::wholeNumber(l.packing), l.deliveryTime,
            l.minStock, l.avgCons, l.onHand, periodDate(l.startDate), periodDate(l.endDate),
            QVariant::fromValue(l.cost), QVariant::fromValue(l.total), l.minOrAvg, text(locationId), l.free,
            text(l.rivNumber), l.uomId, l.rivRecordNumber, text(l.origItemId), l.discount,
            QVariant::fromValue(l.net), text(l.vat.trimmed()), QVariant::fromValue(l.addDiscount)};
}

const QString& freeGoodsInsert()
{
    // Five values by position; the record number comes first, whatever order a caller's arguments
    // take.
    static const QString sql = QStringLiteral(
        "INSERT INTO tbInvPOFree (PORecordNumber, ItemID, Qty, PONumber, TotalCost) VALUES (?, ?, ?, ?, ?)");
    return sql;
}

// The lines and free goods of the order under its record number and PO
// number, the lines numbered 1..n in row order.
void writeLinesAndFree(db::Database& db, qint64 recordNumber, const QString& poNumber, const POSaveRequest& r)
{
    // One statement prepared for all the lines, as the procedure writes them.
    const auto run = [&db](QSqlQuery& q, const db::Params& values) {
        // Values are bound by 0-based position, matching the order of the placeholders, and the
        // same prepared query is run again for each row.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, db.bindable(values[i]));
        db.execPrepared(q);
    };
    const std::vector<const POLine*> lines = linesToSave(r.lines);
    // Nothing is prepared when no line qualifies, so an order of free goods only writes no detail
    // row.
    if (!lines.empty()) {
        QSqlQuery insert = db.prepare(poDetailsInsert());
        // The counter is pre-incremented, so the first saved line is 1, and skipped grid rows take
        // no number: grid rows 1, 3 and 4 counted become sequences 1, 2 and 3.
        qint64 sequence = 0;
        for (const POLine* l : lines)
            run(insert, poDetailsValues(recordNumber, poNumber, ++sequence, *l, r.header.locationId));
    }
    // Free goods carry no sequence; they are read back in insertion order (sp_Inv_ListFree sorts
    // by RowID).
    const std::vector<const FreeLine*> free = freeToSave(r.free);
    if (!free.empty()) {
        QSqlQuery insert = db.prepare(freeGoodsInsert());
        for (const FreeLine* f : free)
            run(insert, {recordNumber, f->code, f->quantity, poNumber, QVariant::fromValue(f->total)});
    }
}

// The old order's back-ordered lines of the items saved take the re-order's
// record number, each once; false when another re-order took one first.
bool stampBackOrders(db::Database& db, qint64 oldRecord, qint64 newRecord, const POSaveRequest& r)
{
    // The item code is trimmed to match the old order's stored code, and only back-ordered lines
    // not yet re-ordered (RePONumber NULL or 0) are stamped.
    for (const POLine* l : linesToSave(r.lines)) {
        const QString item = l->itemId.trimmed();
        const int stamped =
            db.exec(QStringLiteral("UPDATE tbInvPODetails SET RePONumber = ? WHERE RecordNumber = ? AND ItemID = ? "
                                   "AND OrderStatus = 'B' AND COALESCE(RePONumber, 0) = 0"),
                    {newRecord, oldRecord, item});
        // Zero rows stamped is not itself a failure. The old order may not back-order that item,
        // or this same re-order may have stamped it already when the item appears twice. NOT IN
        // (0, newRecord) therefore fails only on a line stamped by a different order.
        if (stamped == 0
            && db.selectOne(QStringLiteral("SELECT 1 FROM tbInvPODetails WHERE RecordNumber = ? AND ItemID = ? "
                                           "AND OrderStatus = 'B' AND COALESCE(RePONumber, 0) NOT IN (0, ?)"),
                            {oldRecord, item, newRecord}))
            return false;
    }
    return true;
}

} // namespace

void sp_Inv_SavePOHeader(db::Database& db, qint64 recordNumber, const QString& poNumber, const POHeaderValues& h,
                         const QString& employeeId)
{
    // A new header is always written with status 'U'. Supplier, requisitioner, R.I.V. and invoice
    // numbers are trimmed, while location, remarks and footer go in as given.
    db.exec(QStringLiteral(
                "INSERT INTO tbInvPOHeader (RecordNumber, PONumber, OrderDate, OrderStatus, SupplierID, LocationID, "
                "Requisitioner, RIVNumber, RIVDate, TotalCost, Remarks, TermsID, CancelDate, Footer, isVat, Accredited, "
                "Delivered, ProcurementID, CurrencyID, Discount, FixedDiscount, isEP, InvoiceNumber, EmployeeID, "
                "UserID) VALUES (?, ?, ?, 'U', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {recordNumber, poNumber, date(h.orderDate), text(h.supplierId.trimmed()), text(h.locationId),
             text(h.requisitioner.trimmed()), text(h.rivNumber.trimmed()), date(h.rivDate),
             QVariant::fromValue(h.totalCost), text(h.remarks), h.termsId, date(h.cancelDate), text(h.footer),
             h.vat, h.accredited, h.delivered, h.procurementId, h.currencyId, h.discount,
             QVariant::fromValue(h.fixedDiscount), h.isEP, text(h.invoiceNumber.trimmed()), text(employeeId),
             text(h.userId)});
}

const model::DocumentTable POHeaders{QStringLiteral("tbInvPOHeader"), QStringLiteral("OrderStatus = 'U'"),
                                     QStringLiteral("P.O. can not be saved because it has been processed."),
                                     QStringLiteral("UserID")};

qint64 sp_Inv_SaveEditedPOHeader(db::Database& db, qint64 recordNumber, qint64 version, const POHeaderValues& h)
{
    // The edit rewrites these columns only. PONumber, OrderStatus and EmployeeID keep their stored
    // values, and the supplier is not trimmed here as it is on a new header.
    return model::claimOpenedDocument(db, POHeaders, {recordNumber, version}, SaveSource,
                                      {{QStringLiteral("SupplierID"), text(h.supplierId)},
                                       {QStringLiteral("OrderDate"), date(h.orderDate)},
                                       {QStringLiteral("LocationID"), text(h.locationId)},
                                       {QStringLiteral("Requisitioner"), text(h.requisitioner.trimmed())},
                                       {QStringLiteral("RIVNumber"), text(h.rivNumber.trimmed())},
                                       {QStringLiteral("RIVDate"), date(h.rivDate)},
                                       {QStringLiteral("TotalCost"), QVariant::fromValue(h.totalCost)},
                                       {QStringLiteral("Remarks"), text(h.remarks)},
                                       {QStringLiteral("TermsID"), h.termsId},
                                       {QStringLiteral("CancelDate"), date(h.cancelDate)},
                                       {QStringLiteral("Footer"), text(h.footer)},
                                       {QStringLiteral("isVat"), h.vat},
                                       {QStringLiteral("Accredited"), h.accredited},
                                       {QStringLiteral("Delivered"), h.delivered},
                                       {QStringLiteral("ProcurementID"), h.procurementId},
                                       {QStringLiteral("CurrencyID"), h.currencyId},
                                       {QStringLiteral("Discount"), h.discount},
                                       {QStringLiteral("isEP"), h.isEP},
                                       {QStringLiteral("InvoiceNumber"), text(h.invoiceNumber.trimmed())},
                                       {QStringLiteral("FixedDiscount"), QVariant::fromValue(h.fixedDiscount)},
                                       {QStringLiteral("UserID"), text(h.userId)}});
}

void sp_Inv_SavePODetails(db::Database& db, qint64 recordNumber, const QString& poNumber, qint64 sequence,
                          const POLine& l, const QString& locationId)
{
    // Shares its SQL and value order with writeLinesAndFree, so a single line and a batch store
    // the same columns.
    db.exec(poDetailsInsert(), poDetailsValues(recordNumber, poNumber, sequence, l, locationId));
}

void sp_Inv_SaveFreeGoods(db::Database& db, const QString& code, qint64 recordNumber, double quantity,
                          const QString& poNumber, Money totalCost)
{
    // The code is the second argument but is bound as ItemID, the second column, after the record
    // number.
    db.exec(freeGoodsInsert(), {recordNumber, code, quantity, poNumber, QVariant::fromValue(totalCost)});
}

QString nextServerPONumber(db::Database& db)
{
    // Numbers typed by hand in digits only count too, so the series passes
    // them instead of running into them.
    const qint64 highest = db::highestDigitsNumber(db, QStringLiteral("tbInvPOHeader"), QStringLiteral("PONumber"));
    // The counter starts above the highest all-digit number already stored. The loop asks again
    // above any number that is still taken, until QString::number(next) matches no stored PONumber
    // exactly.
    qint64 next = db::nextCounterAbove(db, QStringLiteral("tbInvPOHeader.PONumber"), highest);
    while (numberTaken(db, QString::number(next)))
        next = db::nextCounterAbove(db, QStringLiteral("tbInvPOHeader.PONumber"), next);
    return QString::number(next);
}

QString nextKovaPONumber(db::Database& db)
{
    // The counter row keeps KOVA savers in line until each one commits: the
    // series table has no key to lock by.
    db::nextCounter(db, QStringLiteral("ponumnew"));
    // The year comes from the database server's clock, not the workstation's, so every station
    // agrees on it.
    const int serverYear =
        db::fromDb(db.scalar(QStringLiteral("SELECT %1").arg(db.dialect().now()))).date().year();
    const std::optional<db::Row> row = db.selectOne(QStringLiteral("SELECT POYear, PONumber FROM ponumnew LIMIT 1"));
    qint64 year = serverYear;
    qint64 number = 1;
    // The row's series continues while its year is not behind the server's. With year Y and number
    // 41 stored and server year Y, the next number is 42 of Y. With year Y-1 and number 300
    // stored, it restarts at 1 under Y.
    if (row && row->integer(QStringLiteral("POYear")) >= serverYear) {
        year = row->integer(QStringLiteral("POYear"));
        number = row->integer(QStringLiteral("PONumber")) + 1;
    }
    // Numbers some order already holds, such as a typed one in the same format, are skipped one by
    // one.
    while (numberTaken(db, kovaNumber(year, number)))
        ++number;
    // The row keeps the number actually issued, so the next call starts above it; the first save
    // creates the row.
    if (row)
        db.exec(QStringLiteral("UPDATE ponumnew SET POYear = ?, PONumber = ?"), {year, number});
    else
        db.exec(QStringLiteral("INSERT INTO ponumnew (POYear, PONumber) VALUES (?, ?)"), {year, number});
    return kovaNumber(year, number);
}

// The pointers point into `lines` and stay valid only while that vector is alive and not resized.
std::vector<const POLine*> linesToSave(const std::vector<POLine>& lines)
{
    std::vector<const POLine*> out;
    for (const POLine& l : lines)
        if (counted(l) && !l.itemId.trimmed().isEmpty())
            out.push_back(&l);
    return out;
}

std::vector<const FreeLine*> freeToSave(const std::vector<FreeLine>& free)
{
    std::vector<const FreeLine*> out;
    // The description is not trimmed, so one of blanks still counts; the code is not tested here.
    for (const FreeLine& f : free)
        if (!f.description.isEmpty())
            out.push_back(&f);
    return out;
}

// One attempt of the save in a fresh transaction. The NotOpen, NumberUsed and ReOrderTaken
// outcomes return without commit, so none of that attempt's writes are kept.
static SaveResult saveOnce(db::Database& db, const POSaveRequest& r)
{
    db::Transaction tx(db);
    SaveResult result;
    if (r.kind == SaveKind::Edit) {
        // The claim: only an order still open and as loaded, all of whose
        // lines are still open, is rewritten.
        result.recordNumber = r.recordNumber;
        result.poNumber = r.header.poNumber;
        // Throws app::Refusal when the order was processed, deleted or changed since it was
        // loaded; the returned version is what the next save of this order must give.
        result.rowVersion = sp_Inv_SaveEditedPOHeader(db, r.recordNumber, r.rowVersion, r.header);
        // Taken before the lines are deleted, so the comparison after the rewrite sees which
        // requisition lines this order gave back or newly took.
        const app::TakenLines taken = app::requisitionLinesTakenBy(db, r.recordNumber);
        // Only open lines go, with NULL counting as open; processed lines stay.
        db.exec(QStringLiteral("DELETE FROM tbInvPODetails WHERE RecordNumber = ? AND COALESCE(OrderStatus, 'U') = 'U'"),
                {r.recordNumber});
        // A surviving line means one was processed meanwhile, so the order is not rewritten.
        if (db.selectOne(QStringLiteral("SELECT 1 FROM tbInvPODetails WHERE RecordNumber = ?"), {r.recordNumber})) {
            result.outcome = SaveOutcome::NotOpen;
            return result;
        }
        // Free goods have no status, so all of them are replaced.
        db.exec(QStringLiteral("DELETE FROM tbInvPOFree WHERE PORecordNumber = ?"), {r.recordNumber});
        writeLinesAndFree(db, r.recordNumber, r.header.poNumber, r);
        app::raiseRequisitionsTakenOrGivenBack(db, taken, app::requisitionLinesTakenBy(db, r.recordNumber));
        tx.commit();
        return result;
    }

    // Only a server-numbered order stores the saving user as employee; for typed and KOVA numbers
    // the empty text becomes NULL.
    QString employeeId;
    switch (r.numbering) {
    case Numbering::Server:
        result.poNumber = nextServerPONumber(db);
        employeeId = r.header.userId;
        break;
    case Numbering::Typed:
        result.poNumber = r.header.poNumber.trimmed();
        // Checked inside the transaction; a station that stores the same number after this check
        // is caught in savePurchaseOrder's catch.
        if (numberTaken(db, result.poNumber)) {
            result.outcome = SaveOutcome::NumberUsed;
            return result;
        }
        break;
    case Numbering::Kova:
        result.poNumber = nextKovaPONumber(db);
        break;
    }
    result.recordNumber = db::nextRecordNumber(db, QStringLiteral("tbInvPOHeader"));
    sp_Inv_SavePOHeader(db, result.recordNumber, result.poNumber, r.header, employeeId);
    writeLinesAndFree(db, result.recordNumber, result.poNumber, r);
    // A new order held no requisition lines before, so the earlier set is empty.
    app::raiseRequisitionsTakenOrGivenBack(db, {}, app::requisitionLinesTakenBy(db, result.recordNumber));
    // For a re-order r.recordNumber is the old order. The stamping runs after the new lines exist,
    // and a conflict returns without commit.
    if (r.kind == SaveKind::ReOrder && !stampBackOrders(db, r.recordNumber, result.recordNumber, r)) {
        result.outcome = SaveOutcome::ReOrderTaken;
        return result;
    }
    tx.commit();
    return result;
}

void checkPurchaseOrder(const POSaveRequest& r)
{
    const QString Header = QStringLiteral("tbInvPOHeader");
    const QString Details = QStringLiteral("tbInvPODetails");
    const POHeaderValues& h = r.header;
    // Only a new order with a typed number needs a non-blank one; server and KOVA numbers are made
    // during the save.
    if (r.kind != SaveKind::Edit && r.numbering == Numbering::Typed && h.poNumber.trimmed().isEmpty())
        throw app::Refusal(QStringLiteral("frmPODetails:SavePurchaseOrder"), QStringLiteral("Please enter P.O. #"));
    app::checkText(QStringLiteral("P.O. #"), h.poNumber.trimmed(), Header, QStringLiteral("PONumber"));
    app::checkText(QStringLiteral("Supplier"), h.supplierId, Header, QStringLiteral("SupplierID"));
    app::checkText(QStringLiteral("Location"), h.locationId, Header, QStringLiteral("LocationID"));
    app::checkText(QStringLiteral("Requisitioner"), h.requisitioner.trimmed(), Header, QStringLiteral("Requisitioner"));
    app::checkText(QStringLiteral("R.I.V. #"), h.rivNumber.trimmed(), Header, QStringLiteral("RIVNumber"));
    app::checkText(QStringLiteral("Remarks"), h.remarks, Header, QStringLiteral("Remarks"));
    app::checkText(QStringLiteral("Footer"), h.footer, Header, QStringLiteral("Footer"));
    app::checkText(QStringLiteral("INV. #"), h.invoiceNumber.trimmed(), Header, QStringLiteral("InvoiceNumber"));
    for (size_t i = 0; i < r.lines.size(); ++i) {
        const POLine& l = r.lines[i];
        if (!counted(l) || l.itemId.trimmed().isEmpty())
            continue;
        // Numbered as the grid shows the line.
        const QString line = QStringLiteral(" of line %1").arg(i + 1);
        app::checkText(QStringLiteral("Code") + line, l.itemId, Details, QStringLiteral("ItemID"));
        app::checkText(QStringLiteral("RIV") + line, l.rivNumber, Details, QStringLiteral("RIVNumber"));
        app::checkText(QStringLiteral("ORIGItemID") + line, l.origItemId, Details, QStringLiteral("OrigItemID"));
        app::checkText(QStringLiteral("VAT") + line, l.vat.trimmed(), Details, QStringLiteral("WithVAT"));
        // Stored as a whole number: a fraction would be cut, and with it
        // the pieces ordered.
        if (!app::isWholePacking(l.packing))
            throw app::Refusal(QStringLiteral("frmPODetails:SavePurchaseOrder"),
                               QStringLiteral("Packing%1 must be a whole number from 1 to 2,147,483,647...").arg(line));
        checkLineFigures(l, line);
    }
    const std::vector<const FreeLine*> free = freeToSave(r.free);
    // Free goods, by contrast, are numbered among the kept rows only, since the index runs over
    // freeToSave's result.
    for (size_t i = 0; i < free.size(); ++i) {
        const QString line = QStringLiteral(" of free goods line %1").arg(i + 1);
        app::checkText(QStringLiteral("Code") + line, free[i]->code, QStringLiteral("tbInvPOFree"),
                       QStringLiteral("ItemID"));
        checkFreeFigures(*free[i], line);
    }
    app::checkMoney(QStringLiteral("Total"), h.totalCost);
    app::checkMoney(QStringLiteral("Fixed Discount"), h.fixedDiscount);
    // The fixed discount is checked against the money limit, and then against the order total.
    app::checkDiscountAmount(QStringLiteral("Fixed Discount"), h.fixedDiscount, h.totalCost);
}

void checkOrderedItems(db::Database& db, const POSaveRequest& r)
{
    // Every code the order would store, with where the grid shows it.
    QList<QPair<QString, QString>> codes;
    for (size_t i = 0; i < r.lines.size(); ++i) {
        const POLine& l = r.lines[i];
        if (counted(l) && !l.itemId.trimmed().isEmpty())
            codes.append({l.itemId, QStringLiteral(" of line %1").arg(i + 1)});
    }
    const std::vector<const FreeLine*> free = freeToSave(r.free);
    for (size_t i = 0; i < free.size(); ++i)
        codes.append({free[i]->code, QStringLiteral(" of free goods line %1").arg(i + 1)});
    if (codes.isEmpty())
        return;
    // One question for them all.
    QStringList marks;
    db::Params params;
    for (const auto& [code, where] : codes) {
        marks << QStringLiteral("?");
        params << code;
    }
    QSet<QString> known;
    // The codes are compared exactly as typed, untrimmed, against the ItemID text the query
    // returns.
    for (const db::Row& row :
         db.select(QStringLiteral("SELECT ItemID FROM tbInvMaster WHERE ItemID IN (%1)").arg(marks.join(QStringLiteral(", "))),
                   params))
        known.insert(row.text(QStringLiteral("ItemID")));
    // The first unknown code in grid order, lines before free goods, is the one refused.
    for (const auto& [code, where] : codes)
        if (!known.contains(code))
            throw app::Refusal(QStringLiteral("frmPODetails:SavePurchaseOrder"),
                               QStringLiteral("Code%1, %2, is not an item of the product master...").arg(where, code));
}

SaveResult savePurchaseOrder(db::Database& db, const POSaveRequest& r)
{
    // The document's state is told before any of its fields.
    if (r.kind == SaveKind::Edit)
        model::checkOpenedDocument(db, POHeaders, {r.recordNumber, r.rowVersion}, SaveSource);
    checkPurchaseOrder(r);
    // A line is stored only for an item the master file holds.
    checkOrderedItems(db, r);
    try {
        // Each retry runs saveOnce again from scratch, so record numbers and server or KOVA
        // numbers are drawn anew in every attempt.
        return db::retrying(db, [&] { return saveOnce(db, r); });
    } catch (const db::Error&) {
        // Another station saved the typed number between the check and the
        // header: the unique number refused this one, and it is told so.
        const bool typed = r.kind != SaveKind::Edit && r.numbering == Numbering::Typed;
        // The lookup runs only once no transaction is open. Any other database failure, or a typed
        // number still free, is rethrown unchanged.
        if (typed && !db.inTransaction() && numberTaken(db, r.header.poNumber.trimmed())) {
            SaveResult used;
            used.outcome = SaveOutcome::NumberUsed;
            used.poNumber = r.header.poNumber.trimmed();
            return used;
        }
        throw;
    }
}

CancelOutcome cancelPurchaseOrder(db::Database& db, qint64 recordNumber)
{
    return db::retrying(db, [&]() -> CancelOutcome {
        db::Transaction tx(db);
        // The claim and the check for lines marked 'X' are one statement, so no line can be marked
        // between them. The version bump makes an edit loaded earlier fail its version check.
        const int claimed =
            db.exec(QStringLiteral("UPDATE tbInvPOHeader SET OrderStatus = 'C', RowVersion = RowVersion + 1 WHERE RecordNumber = ? "
                                   "AND OrderStatus IN ('U', 'B') AND NOT EXISTS (SELECT 1 FROM tbInvPODetails d "
                                   "WHERE d.RecordNumber = ? AND d.OrderStatus = 'X')"),
                    {recordNumber, recordNumber});
        // Already cancelled, deleted, in another status, or holding an 'X' line: nothing is
        // changed.
        if (claimed != 1)
            return CancelOutcome::Refused;
        const app::TakenLines taken = app::requisitionLinesTakenBy(db, recordNumber);
        // Open, NULL and back-ordered lines become 'C'; lines in any other status keep it.
        db.exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'C' WHERE RecordNumber = ? "
                               "AND COALESCE(OrderStatus, 'U') IN ('U', 'B')"),
                {recordNumber});
        app::raiseRequisitionsTakenOrGivenBack(db, taken, app::requisitionLinesTakenBy(db, recordNumber));
        // A receiving report that took a line meanwhile keeps the order.
        if (db.selectOne(QStringLiteral("SELECT 1 FROM tbInvPODetails WHERE RecordNumber = ? AND OrderStatus = 'X'"),
                         {recordNumber}))
            return CancelOutcome::Refused;
        tx.commit();
        return CancelOutcome::Cancelled;
    });
}

} // namespace purchasing
