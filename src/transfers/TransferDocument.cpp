/*
 * Saves and loads stock transfer documents: a withdraw header with detail lines. A save first
 * checks that the opened document is still pending and unchanged and that every field fits, then
 * runs in a retried transaction. Inside it, a pending header is claimed or a new one is numbered,
 * the three line tables of the record are cleared, and a correction is checked against what is
 * left to take back. Lines are then written with their transfer or kit postings, the source
 * request is marked processed and any approval is stamped. Loading maps procedure rows to lines
 * through one converter.
 */
#include "transfers/TransferDocument.h"

#include "app/ErrorHandling.h"
#include "app/checks/InputChecks.h"
#include "db/Database.h"
#include "transfers/transfer_rules.h"
#include "transfers/transfers_procedures.h"

#include <cmath>

namespace transfers {

namespace {

const QString Header = QStringLiteral("tbInvWithdrawHeader");
const QString Details = QStringLiteral("tbInvWithdrawDetails");
// Tags every refusal raised by the save, so the message is reported against the transfer window's
// save.
const QString SaveSource = QStringLiteral("frmTransferInOut:SaveTransfer");

// Throws, so no later step of the save runs once a check fails.
[[noreturn]] void refuse(const QString& message)
{
    throw app::Refusal(SaveSource, message);
}

} // namespace

// Pending headers are those with a NULL Status; a posted one is refused with the given message.
const model::DocumentTable TransferHeaders{QStringLiteral("tbInvWithdrawHeader"), QStringLiteral("Status IS NULL"),
                                           QStringLiteral("This document has already been posted.")};

namespace {

const QString PendingNumberText =
    QStringLiteral("Document number is still a pending record.  Please use the Edit button in Stock Transfer Entry.");
const QString ExceedsText = QStringLiteral("Correction exceeds actual issued quantity!");

// The quantity as stored: a correction takes back.
double storedQuantity(const TransferHeader& h, const TransferLine& l)
{
    // A correction is always stored negative whatever sign was typed: 3 and -3 both store -3.
    // Ordinary lines keep their sign.
    return h.correction ? -std::fabs(l.quantity) : l.quantity;
}

// The posted transfer a correction takes back from, locked so that two
// corrections of it are saved one after the other; 0 when there is none.
qint64 lockCorrected(db::Database& db, const TransferHeader& h)
{
    // The newest posted, non-correction header of the same number and route, locked until the
    // transaction ends.
    const std::optional<db::Row> row = db.selectOne(
        QStringLiteral("SELECT RecordNumber FROM tbInvWithdrawHeader WHERE TransNum = ? AND LocationID = ? "
                       "AND TargetLocationID = ? AND Status = 'P' AND COALESCE(CorrectionEntry, 0) = 0 "
                       "ORDER BY RecordNumber DESC LIMIT 1%1")
            .arg(db.dialect().forUpdate()),
        {h.transNum, h.locationId, h.targetLocationId});
    return row ? row->integer(QStringLiteral("RecordNumber")) : 0;
}

void checkCorrection(db::Database& db, const TransferHeader& h, const std::vector<TransferLine>& lines, qint64 saving)
{
    // Called for its lock only; the record number it returns is not needed here.
    lockCorrected(db, h);
    // Quantities are summed per item, so an item on two lines is checked as a whole: lines of 2
    // and 3 against 4 left are refused.
    QHash<QString, double> taken;
    for (const TransferLine& l : lines)
        if (l.isLine())
            taken[l.itemId] += std::fabs(l.quantity);
    for (auto it = taken.constBegin(); it != taken.constEnd(); ++it) {
        // What is left is the issued quantity less earlier corrections, leaving out this record so
        // a re-saved pending correction does not count itself. Issued 10, corrected 4 and taking 7
        // gives 7 > 6, which is refused. The 1e-9 absorbs floating-point error in the sums.
        const double left = issuedQuantity(db, h.locationId, h.transNum, it.key())
                            - correctedAlready(db, h.locationId, h.transNum, it.key(), saving);
        if (it.value() > left + 1e-9)
            refuse(ExceedsText + QStringLiteral(" (%1)").arg(it.key()));
    }
}

void writeLines(db::Database& db, const TransferHeader& h, qint64 n, const std::vector<TransferLine>& lines,
                const SaveContext& c)
{
    // One prepared statement serves every line; values bind by position in the column order.
    QSqlQuery insert = db.prepare(QStringLiteral(
        "INSERT INTO tbInvWithdrawDetails (RecordNumber, ItemID, Quantity, UnitCost, ForRetail, isADS, ExpiryDate, "
        "isTrans, isTransKit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const TransferLine& l : lines) {
        if (!l.isLine())
            continue;
        // Computed once so the stored line and both postings carry the same signed amount.
        const double quantity = storedQuantity(h, l);
        const db::Params values{n,
                                l.itemId.trimmed(),
                                quantity,
                                QVariant::fromValue(Money::fromDouble(l.unitCost)),
                                l.forRetail ? QStringLiteral("Y") : QStringLiteral("N"),
                                l.ads ? 1 : 0,
                                db::toDb(storedExpiry(l.expiry)),
                                l.transfer ? 1 : 0,
                                l.transferKit ? 1 : 0};
        // Each value goes through the database's conversion before binding.
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, db.bindable(values[i]));
        db.execPrepared(insert);
        // A flagged line is posted into the target code, and a kit line is broken into its kit's
        // items. checkTransfer forbids a line having both flags.
        if (l.transfer)
            sp_inv_InsertTransfer_WPosting(db, l.itemId.trimmed(), h.locationId, n, quantity, c.employeeCode,
                                           h.targetLocationId);
        if (l.transferKit)
            sp_inv_WDInsertKitConvert(db, l.itemId.trimmed(), h.locationId, h.targetLocationId, n, quantity,
                                      c.employeeCode);
    }
}

// A line as the procedures show it, in the grid's columns; a request's
// lines have no kit column.
TransferLine shownLine(const db::Row& r)
{
    // A column the row lacks reads as "no", which is how a request's rows without a kit column
    // load.
    const auto yes = [&](const char* column) {
        return r.has(QLatin1String(column)) && r.text(QLatin1String(column)) == QLatin1String("Y");
    };
    TransferLine l;
    l.itemId = r.text(QStringLiteral("ItemID"));
    l.itemName = r.text(QStringLiteral("ItemName"));
    l.quantity = r.number(QStringLiteral("Quantity"));
    l.unitCost = r.number(QStringLiteral("UnitCost"));
    l.forRetail = yes("ForRetail");
    l.ads = yes("isADS");
    // Expiry comes back as MM/dd/yyyy text; text in any other form yields an invalid date.
    l.expiry = QDate::fromString(r.text(QStringLiteral("ExpiryDate")), QStringLiteral("MM/dd/yyyy"));
    l.transfer = yes("isTrans");
    l.transferKit = yes("isTransKit");
    return l;
}

} // namespace

void checkTransfer(const TransferHeader& h, const std::vector<TransferLine>& lines)
{
    // Each text is checked against the stored column of the named table.
    app::checkText(QStringLiteral("Document No."), h.transNum, Header, QStringLiteral("TransNum"));
    app::checkText(QStringLiteral("Source Location"), h.locationId, Header, QStringLiteral("LocationID"));
    app::checkText(QStringLiteral("Target Location"), h.targetLocationId, Header, QStringLiteral("TargetLocationID"));
    for (const TransferLine& l : lines) {
        if (!l.isLine())
            continue;
        app::checkText(QStringLiteral("Code"), l.itemId.trimmed(), Details, QStringLiteral("ItemID"));
        // NaN and infinity fail isfinite; the limit is applied to the magnitude, so negative
        // corrections are bounded too.
        if (!std::isfinite(l.quantity) || std::fabs(l.quantity) >= app::MoneyLimit)
            refuse(QStringLiteral("Quantity of item %1 is not a number that can be stored...").arg(l.itemId));
        app::checkMoney(QStringLiteral("Unit Cost"), l.unitCost);
        // The total is checked as well, since two values each within range can multiply past the
        // limit.
        app::checkMoney(QStringLiteral("Total Cost"), l.total());
        if (l.transfer && l.transferKit)
            refuse(QStringLiteral("Item %1 cannot be both transferred into its code and broken into its kit's items.")
                       .arg(l.itemId));
    }
}

SavedTransfer saveTransfer(db::Database& db, const TransferHeader& h, const std::vector<TransferLine>& lines,
                           const SaveContext& c)
{
    const model::OpenedDocument opened{h.recordNumber, h.rowVersion};
    // Runs before the transaction, so a stale or already-posted document is refused before
    // anything is written.
    model::checkOpenedDocument(db, TransferHeaders, opened, SaveSource);
    checkTransfer(h, lines);
    // The whole lambda may run more than once, so each step in it must be repeatable. A refusal
    // thrown inside leaves it without commit.
    return db::retrying(db, [&]() -> SavedTransfer {
        db::Transaction tx(db);
        SavedTransfer saved;
        if (!opened.isNew()) {
            // Still pending and as loaded: rewritten in place.
            saved.rowVersion = model::claimOpenedDocument(db, TransferHeaders, opened, SaveSource,
                                                          {{QStringLiteral("LocationID"), h.locationId},
                                                           {QStringLiteral("TargetLocationID"), h.targetLocationId},
                                                           {QStringLiteral("TransDate"), h.transDate},
                                                           {QStringLiteral("TransNum"), h.transNum},
                                                           {QStringLiteral("CorrectionEntry"), h.correction ? 1 : 0},
                                                           {QStringLiteral("PostingDate"), db::toDb(h.postingDate)}});
            saved.recordNumber = h.recordNumber;
            saved.transNum = h.transNum;
        } else {
            // The record number's counter keeps concurrent savers apart, so the
            // check of a typed number below sees what the others saved.
            saved.recordNumber = db::nextRecordNumber(db, Header);
            // Only a new, non-correction document with a typed number is checked: any pending
            // header already holding that number refuses it. Corrections skip this check.
            if (!h.correction && h.transNum != NewNumber
                && db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE TransNum = ? AND Status IS NULL"),
                             {h.transNum})
                           .toLongLong()
                       > 0)
                refuse(PendingNumberText);
            // Only when numbering is per location is that location's counter advanced, inside the
            // same transaction as the header.
            if (c.perLocation)
                db.exec(QStringLiteral("UPDATE tbInvLocation SET WDCounter = COALESCE(WDCounter, 0) + 1 WHERE LocationID = ?"),
                        {h.locationId});
            // The procedure chosen by numberLast writes the header and returns the number actually
            // stored, which may differ from the typed one.
            saved.transNum = c.numberLast ? sp_inv_saveWDHeader_New(db, saved.recordNumber, h.locationId,
                                                                    h.targetLocationId, h.transDate, h.correction,
                                                                    h.postingDate, h.transNum)
                                          : sp_inv_saveWDHeader(db, saved.recordNumber, h.locationId, h.targetLocationId,
                                                                h.transDate, h.transNum, h.correction, h.postingDate);
        }
        // Clearing the lines and both posting tables makes a re-save of a pending document replace
        // its lines rather than add to them.
        for (const char* table : {"tbInvWithdrawDetails", "tbinvWDItemTransfer", "tbInvWDKitItemTransfer"})
            db.exec(QStringLiteral("DELETE FROM %1 WHERE RecordNumber = ?").arg(QLatin1String(table)), {saved.recordNumber});
        // The copy carries the stored number, since the typed one may have been a placeholder
        // replaced by the header procedure.
        if (h.correction) {
            TransferHeader stored = h;
            stored.transNum = saved.transNum;
            checkCorrection(db, stored, lines, saved.recordNumber);
        }
        writeLines(db, h, saved.recordNumber, lines, c);
        // A request number of only spaces counts as none.
        if (!c.requestNumber.trimmed().isEmpty())
            markRequestProcessed(db, c.requestNumber, c.employeeCode);
        // Approval is stamped with the database's own clock.
        if (!c.approvedBy.isEmpty())
            db.exec(QStringLiteral("UPDATE tbInvWithdrawHeader SET Approvedby = ?, ApprovedDate = %1 WHERE RecordNumber = ?")
                        .arg(db.dialect().now()),
                    {c.approvedBy, saved.recordNumber});
        tx.commit();
        return saved;
    });
}

std::optional<LoadedTransfer> loadTransfer(db::Database& db, qint64 recordNumber)
{
    const std::optional<db::Row> h = db.selectOne(
        QStringLiteral("SELECT h.LocationID, l.Location, h.TargetLocationID, t.Location AS TLocation, h.TransDate, "
                       "h.TransNum, h.CorrectionEntry, h.PostingDate, h.RowVersion "
                       "FROM tbInvWithdrawHeader h "
                       "JOIN tbInvLocation l ON l.LocationID = h.LocationID "
                       "JOIN tbInvLocation t ON t.LocationID = h.TargetLocationID "
                       "WHERE h.RecordNumber = ?"),
        {recordNumber});
    // Absent when the header is missing, or when either location is missing, because of the inner
    // joins.
    if (!h)
        return std::nullopt;
    LoadedTransfer out;
    TransferHeader& header = out.header;
    header.recordNumber = recordNumber;
    header.rowVersion = h->integer(QStringLiteral("RowVersion"));
    header.locationId = h->text(QStringLiteral("LocationID"));
    header.location = h->text(QStringLiteral("Location"));
    header.targetLocationId = h->text(QStringLiteral("TargetLocationID"));
    header.targetLocation = h->text(QStringLiteral("TLocation"));
    header.transDate = h->dateTime(QStringLiteral("TransDate"));
    header.transNum = h->text(QStringLiteral("TransNum"));
    header.correction = h->flag(QStringLiteral("CorrectionEntry"));
    header.postingDate = h->dateTime(QStringLiteral("PostingDate"));
    for (const db::Row& r : sp_Inv_Load_WithdrawalDetails(db, recordNumber))
        out.lines.push_back(shownLine(r));
    return out;
}

std::vector<TransferLine> requestLines(db::Database& db, const QString& requestNumber)
{
    std::vector<TransferLine> out;
    // A request's rows have no kit column, so its lines load with the kit flag off.
    for (const db::Row& r : sp_Inv_GetRequestDetails(db, requestNumber))
        out.push_back(shownLine(r));
    return out;
}

double issuedQuantity(db::Database& db, const QString& source, const QString& transNum, const QString& itemId)
{
    // The latest posted transfer of that number from the source, itself no correction.
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(d.Quantity), 0) FROM tbInvWithdrawDetails d "
                                    "WHERE d.ItemID = ? AND d.RecordNumber = ("
                                    "  SELECT MAX(h.RecordNumber) FROM tbInvWithdrawHeader h WHERE h.TransNum = ? "
                                    "  AND h.LocationID = ? AND h.Status = 'P' AND COALESCE(h.CorrectionEntry, 0) = 0)"),
                     {itemId, transNum, source})
        .toDouble();
}

double correctedAlready(db::Database& db, const QString& source, const QString& transNum, const QString& itemId,
                        qint64 excluding)
{
    // ABS counts corrections whatever sign they were stored with. There is no Status filter, so
    // pending corrections count as well as posted ones; the excluded record is the one being
    // saved.
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(ABS(d.Quantity)), 0) FROM tbInvWithdrawDetails d "
                                    "JOIN tbInvWithdrawHeader h ON h.RecordNumber = d.RecordNumber "
                                    "WHERE d.ItemID = ? AND h.TransNum = ? AND h.LocationID = ? "
                                    "AND COALESCE(h.CorrectionEntry, 0) <> 0 AND h.RecordNumber <> ?"),
                     {itemId, transNum, source, excluding})
        .toDouble();
}

} // namespace transfers
