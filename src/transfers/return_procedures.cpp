/*
 * Reads and saves returns to supplier: headers in tbInvRRHeader with SummaryCode 'RS' and their
 * lines in tbInvRRDetails. It also issues credit memo numbers of the form "CM-" plus seven digits.
 * SaveReturn first checks the opened document's version and the field sizes. Then, in one retried
 * transaction, it updates or inserts the header, refuses a number already held by another pending
 * return, and replaces all the lines. A new number starts from the highest one found in both the
 * counter table and the stored returns, then takes the next counter value above it. That number is
 * written back to the counter table.
 */
#include "transfers/return_procedures.h"

#include "app/ErrorHandling.h"
#include "app/checks/InputChecks.h"
#include "model/BusinessObject.h"
#include "model/ReceivingDocuments.h"
#include "transfers/frmReturnToSupplierRules.h"

#include <cmath>

namespace transfers {

namespace {

const QString Header = QStringLiteral("tbInvRRHeader");
const QString Details = QStringLiteral("tbInvRRDetails");
const QString SaveSource = QStringLiteral("frmReturnToSupplier:SaveReturn");
const QString CreditMemoPrefix = QStringLiteral("CM-");
constexpr int CreditMemoDigits = 7;

// Every refusal carries the save's source name, so callers can report it as a refusal and not as a
// failure.
[[noreturn]] void refuse(const QString& message)
{
    throw app::Refusal(SaveSource, message);
}

// The number of a credit memo of our form, 0 for any other text.
qint64 creditMemoValue(const QString& text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(CreditMemoPrefix) || t.size() != CreditMemoPrefix.size() + CreditMemoDigits)
        return 0;
    bool ok = false;
    const qint64 n = t.mid(CreditMemoPrefix.size()).toLongLong(&ok);
    return ok ? n : 0;
}

void checkReturn(const ReturnDocument& d, const std::vector<ReturnLine>& lines)
{
    app::checkText(QStringLiteral("Location"), d.locationId, Header, QStringLiteral("LocationID"));
    app::checkText(QStringLiteral("Supplier"), d.supplierId.trimmed(), Header, QStringLiteral("SupplierID"));
    app::checkText(QStringLiteral("CM No."), d.documentNumber.trimmed(), Header, QStringLiteral("TransNum"));
    app::checkText(QStringLiteral("Inv.No."), d.invoiceNumber, Header, QStringLiteral("DocNum"));
    app::checkText(QStringLiteral("Remarks"), d.remarks, Header, QStringLiteral("Remarks"));
    for (size_t i = 0; i < lines.size(); ++i) {
        const ReturnLine& l = lines[i];
        if (!l.isLine())
            continue;
        const QString line = QStringLiteral(" of line %1").arg(i + 1);
        app::checkText(QStringLiteral("Code") + line, l.itemId, Details, QStringLiteral("ItemID"));
        app::checkText(QStringLiteral("LOT No.") + line, l.lot, Details, QStringLiteral("LotNumber"));
        app::checkMoney(QStringLiteral("Quantity") + line, l.quantity);
        app::checkMoney(QStringLiteral("Unit Cost") + line, l.unitCost);
        app::checkMoney(QStringLiteral("Total Cost") + line, l.total);
    }
}

// Another pending return carrying the number: the user is to choose another.
void refuseTakenNumber(db::Database& db, const QString& number, qint64 recordNumber)
{
    // An empty number is never checked against others. The document's own record number is
    // excluded, so re-saving keeps its number.
    if (number.isEmpty())
        return;
    if (db.selectOne(QStringLiteral("SELECT RecordNumber FROM tbInvRRHeader WHERE SummaryCode = 'RS' AND Status IS NULL "
                                    "AND RecordNumber <> ? AND TRIM(COALESCE(TransNum, '')) = ? LIMIT 1"),
                     {recordNumber, number}))
        refuse(QStringLiteral("Reference # is already selected. Please choose another #"));
}

} // namespace

QString sp_Inv_GetLastCreditMemoNum(db::Database& db)
{
    // The counter table may hold several rows or none. Each row's value is read, and text not of
    // the credit memo form counts as 0.
    qint64 last = 0;
    for (const db::Row& r : db.select(QStringLiteral("SELECT CreditMemo FROM tbInvCreditMemoNumber")))
        last = std::max(last, creditMemoValue(r.text(QStringLiteral("CreditMemo"))));
    // The highest number of our form a return carries, read backwards along
    // the index of the numbers.
    const QVariant highest = db.scalar(
        QStringLiteral("SELECT TransNum FROM tbInvRRHeader WHERE TransNum >= ? AND TransNum <= ? AND LENGTH(TransNum) = ? "
                       "AND LTRIM(SUBSTR(TransNum, ?), '0123456789') = '' AND SummaryCode = 'RS' "
                       "ORDER BY TransNum DESC LIMIT 1"),
        {CreditMemoPrefix + QString(CreditMemoDigits, QLatin1Char('0')),
         CreditMemoPrefix + QString(CreditMemoDigits, QLatin1Char('9')), int(CreditMemoPrefix.size()) + CreditMemoDigits,
         int(CreditMemoPrefix.size()) + 1});
    const qint64 stored = highest.isNull() ? 0 : creditMemoValue(highest.toString());
    // With a counter at 41 and a stored return at 42, the counter is asked for the next value
    // above 42.
    const qint64 next = db::nextCounterAbove(db, QStringLiteral("tbInvCreditMemoNumber.CreditMemo"), std::max(last, stored));
    if (next > 9999999)
        refuse(QStringLiteral("No credit memo number is left..."));
    // The number is padded to seven digits, so 43 becomes "CM-0000043".
    const QString number = CreditMemoPrefix + QStringLiteral("%1").arg(next, CreditMemoDigits, 10, QLatin1Char('0'));
    // The update covers every counter row. The insert runs only when the table was empty.
    if (db.exec(QStringLiteral("UPDATE tbInvCreditMemoNumber SET CreditMemo = ?"), {number}) == 0)
        db.exec(QStringLiteral("INSERT INTO tbInvCreditMemoNumber (CreditMemo) VALUES (?)"), {number});
    return number;
}

std::optional<db::Row> returnHeader(db::Database& db, qint64 recordNumber)
{
    // Inner joins mean a header whose location or supplier no longer exists comes back as no row.
    return db.selectOne(QStringLiteral("SELECT h.LocationID, l.Location, h.SupplierID, s.SupplierName, h.TransDate, "
                                       "COALESCE(h.TransNum, '') AS TransNum, h.PONumber AS InvNum, h.CorrectionEntry, "
                                       "h.Remarks, h.RowVersion FROM tbInvRRHeader h "
                                       "JOIN tbInvLocation l ON l.LocationID = h.LocationID "
                                       "JOIN tbInvSupplier s ON s.SupplierID = h.SupplierID "
                                       "WHERE h.RecordNumber = ?"),
                        {recordNumber});
}

std::vector<ReturnLine> returnLines(db::Database& db, qint64 recordNumber)
{
    // Every stored line comes back, also one whose item has left the master.
    std::vector<ReturnLine> out;
    // Lines come back in their stored order. The item name is the trimmed name, a space, then the
    // description.
    for (const db::Row& r :
         db.select(QStringLiteral("SELECT d.ItemID AS Code, TRIM(COALESCE(m.ItemName, '')) || ' ' || COALESCE(m.ItemDesc, '') "
                                  "AS ItemName, d.NetCost, d.Quantity AS Qty, d.ExpirationDate, d.LotNumber "
                                  "FROM tbInvRRDetails d LEFT JOIN tbInvMaster m ON m.ItemID = d.ItemID "
                                  "WHERE d.RecordNumber = ? ORDER BY d.RowID"),
                   {recordNumber})) {
        ReturnLine l;
        l.itemId = r.text(QStringLiteral("Code"));
        l.itemName = r.text(QStringLiteral("ItemName"));
        // Absolute values turn a correction's negative stored lines back into positive figures.
        // The total is recomputed from the rounded unit cost, not read from TotalNetCost.
        l.unitCost = roundedToCostDecimals(std::fabs(r.number(QStringLiteral("NetCost")))).toDouble();
        l.quantity = std::fabs(r.number(QStringLiteral("Qty")));
        l.total = ComputeRoundedLineTotal(l.unitCost, l.quantity);
        const QDateTime expiry = r.dateTime(QStringLiteral("ExpirationDate"));
        // The stored no-expiry value leaves the line's expiry invalid, which SaveReturn writes
        // back as NULL.
        if (!db::isNoExpiry(expiry))
            l.expiry = expiry.date();
        l.lot = r.text(QStringLiteral("LotNumber"));
        out.push_back(l);
    }
    return out;
}

SavedReturn SaveReturn(db::Database& db, const ReturnDocument& d, const std::vector<ReturnLine>& lines)
{
    // The version check and the field checks run before the transaction, so a stale or oversized
    // document is refused without writing anything.
    const model::OpenedDocument opened{d.recordNumber, d.rowVersion};
    model::checkOpenedDocument(db, model::ReturnHeaders, opened, SaveSource);
    checkReturn(d, lines);
    // The lambda may run more than once, so it builds everything afresh on each attempt. A new
    // document may draw a new automatic number on a retry.
    return db::retrying(db, [&]() -> SavedReturn {
        db::Transaction tx(db);
        SavedReturn saved;
        saved.documentNumber = d.documentNumber.trimmed();
        // Remarks keep no apostrophes: other programs still read them into quoted text.
        const QString remarks = QString(d.remarks).replace(QLatin1Char('\''), QLatin1Char('`'));
        if (!opened.isNew()) {
            saved.recordNumber = d.recordNumber;
            // Claiming updates the header and returns its new row version. The number check
            // follows the claim, and a refusal there throws before the commit.
            saved.rowVersion = model::claimOpenedDocument(
                db, model::ReturnHeaders, opened, SaveSource,
                {{QStringLiteral("LocationID"), d.locationId},
                 {QStringLiteral("SupplierID"), d.supplierId.trimmed()},
                 {QStringLiteral("TransDate"), db::toDb(d.transDate)},
                 {QStringLiteral("TransNum"), saved.documentNumber},
                 {QStringLiteral("SummaryCode"), QStringLiteral("RS")},
                 {QStringLiteral("PONumber"), model::nullIfEmpty(d.invoiceNumber)},
                 {QStringLiteral("CorrectionEntry"), d.correction ? 1 : 0},
                 {QStringLiteral("Remarks"), model::nullIfEmpty(remarks)},
                 {QStringLiteral("DocNum"), model::nullIfEmpty(d.invoiceNumber)}});
            refuseTakenNumber(db, saved.documentNumber, saved.recordNumber);
        } else {
            // The record number first: its counter row makes concurrent new
            // saves queue here, so the number checks below see each other.
            saved.recordNumber = model::nextReceivingRecordNumber(db);
            if (d.automaticNumber)
                saved.documentNumber = sp_Inv_GetLastCreditMemoNum(db);
            refuseTakenNumber(db, saved.documentNumber, saved.recordNumber);
            db.exec(QStringLiteral("INSERT INTO tbInvRRHeader (SummaryCode, RecordNumber, LocationID, SupplierID, TransDate, "
                                   "TransNum, PONumber, CorrectionEntry, Remarks, DocNum) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("RS"), saved.recordNumber, d.locationId, d.supplierId.trimmed(), db::toDb(d.transDate),
                     model::nullIfEmpty(saved.documentNumber), model::nullIfEmpty(d.invoiceNumber), d.correction ? 1 : 0,
                     model::nullIfEmpty(remarks), model::nullIfEmpty(d.invoiceNumber)});
        }
        // All stored lines are replaced: the old ones are deleted and every current line is
        // inserted again in its list order.
        db.exec(QStringLiteral("DELETE FROM tbInvRRDetails WHERE RecordNumber = ?"), {saved.recordNumber});
        QSqlQuery insert = db.prepare(QStringLiteral("INSERT INTO tbInvRRDetails (RecordNumber, ItemID, Quantity, NetCost, "
                                                     "ExpirationDate, LotNumber, TotalNetCost) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // A correction takes back: its quantities and totals are negative, the
        // cost of one unit stays a cost.
        const int sign = d.correction ? -1 : 1;
        for (const ReturnLine& l : lines) {
            if (!l.isLine())
                continue;
            const db::Params values{saved.recordNumber,
                                    l.itemId.trimmed(),
                                    sign * l.quantity,
                                    l.unitCost,
                                    l.expiry.isValid() ? db::toDb(l.expiry) : QVariant(),
                                    model::nullIfEmpty(l.lot),
                                    sign * l.total.toDouble()};
            // The values bind by position in the column order of the insert above.
            for (int i = 0; i < values.size(); ++i)
                insert.bindValue(i, db.bindable(values[i]));
            db.execPrepared(insert);
        }
        tx.commit();
        return saved;
    });
}

} // namespace transfers
