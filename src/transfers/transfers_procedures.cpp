/*
 * Database procedures behind the transfer windows: numbering and inserting transfer headers,
 * recording a transfer's conversion and kit tags, loading documents, requests and issued-transfer
 * lists, and posting. Posting claims each pending tag by setting its Status to 'P' inside its own
 * transaction, so a tag is applied once, and then hands the quantities to movements.
 * sp_Inv_Insert_Withdrawal_RT leaves out lines whose item a tag posting already brought in
 * converted, so the caller passes it the items those postings handled. Rows meant for a window go
 * through shown, which rewrites dates as MM/dd/yyyy, flags as Y/N and the no-expiry date as blank.
 */
#include "transfers/transfers_procedures.h"

#include "app/ErrorHandling.h"
#include "movements/Conversions.h"
#include "movements/Transfers.h"
#include "transfers/transfer_rules.h"

#include <functional>

namespace transfers {

namespace {

const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

// A null or zero flag shows "N"; any other number shows "Y".
QString yesNo(const QVariant& flag)
{
    return !flag.isNull() && flag.toLongLong() != 0 ? Yes : No;
}

// A value that gives no valid date shows as an empty text.
QString dateText(const QVariant& value)
{
    const QDateTime d = db::fromDb(value);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// The no-expiry date shows blank, so a window does not display the no-expiry placeholder as a real
// expiry.
QString expiryText(const QVariant& value)
{
    const QDateTime d = db::fromDb(value);
    return db::isNoExpiry(d) ? QString() : d.toString(QStringLiteral("MM/dd/yyyy"));
}

// The rows with some columns shown as the windows show them.
std::vector<db::Row> shown(const std::vector<db::Row>& rows,
                           const QHash<QString, std::function<QVariant(const QVariant&)>>& shownAs)
{
    // Column names and order are kept as selected; only the values of the mapped columns are
    // replaced.
    std::vector<db::Row> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows) {
        QStringList names;
        QVariantList values;
        for (int i = 0; i < r.size(); ++i) {
            names << r.nameAt(i);
            // The lookup uses the lower-cased column name, so keys must be written in lower case:
            // "transdate" matches the column TransDate.
            const auto it = shownAs.constFind(r.nameAt(i).toLower());
            values << (it == shownAs.constEnd() ? r.at(i) : (*it)(r.at(i)));
        }
        out.emplace_back(names, values);
    }
    return out;
}

// ---------------------------------------------------------------- numbers

// The highest number of the prefix stored: the prefix, a dash and six
// digits exactly, read backwards along the index from the highest such text.
qint64 highestNumber(db::Database& db, const QString& prefix)
{
    const QString head = prefix + QLatin1Char('-');
    // The range bounds let the TransNum index narrow the scan. LENGTH and the digit-only LTRIM
    // test reject tails that are longer or not all digits. For prefix "WD" the head is "WD-", the
    // length must be 9, and SUBSTR starts at 4, the first character after the dash.
    const QVariant highest = db.scalar(
        QStringLiteral("SELECT TransNum FROM tbInvWithdrawHeader WHERE TransNum >= ? AND TransNum <= ? "
                       "AND LENGTH(TransNum) = ? AND LTRIM(SUBSTR(TransNum, ?), '0123456789') = '' "
                       "ORDER BY TransNum DESC LIMIT 1"),
        {head + QStringLiteral("000000"), head + QStringLiteral("999999"), int(head.size()) + 6,
         int(head.size()) + 1});
    // With no matching number the highest is 0, so the first number drawn for a new prefix is at
    // least 1.
    return highest.isNull() ? 0 : highest.toString().mid(head.size()).toLongLong();
}

// The next number of the source. Where transfers are counted per location
// the save has stepped the source's counter already; the number follows it,
// kept ahead of the numbers of the prefix stored by other routes.
QString nextNumber(db::Database& db, const QString& locationId)
{
    // The dialect's forUpdate clause is appended so that two saves for the same source take turns
    // on the location row. A missing location leaves the prefix empty.
    const std::optional<db::Row> location = db.selectOne(
        QStringLiteral("SELECT COALESCE(WDPrefix, '') AS WDPrefix, COALESCE(WDCounter, 0) AS WDCounter "
                       "FROM tbInvLocation WHERE LocationID = ?%1")
            .arg(db.dialect().forUpdate()),
        {locationId});
    const QString prefix = location ? location->text(QStringLiteral("WDPrefix")).trimmed() : QString();
    const qint64 highest = highestNumber(db, prefix);
    // MAX turns per-location numbering on when any tbHospitalInfo row sets the flag; an empty
    // table gives 0, which means off.
    const bool perLocation =
        db.scalar(QStringLiteral("SELECT COALESCE(MAX(isWDPerLocation), 0) FROM tbHospitalInfo")).toLongLong() != 0;
    qint64 counter = 0;
    // The stored counter is used as read. When another route has already stored a number at or
    // past it, the counter jumps to highest + 1 and is written back. Example: counter 40 with
    // highest 45 becomes 46.
    if (perLocation && location) {
        counter = location->integer(QStringLiteral("WDCounter"));
        if (counter <= highest) {
            counter = highest + 1;
            db.exec(QStringLiteral("UPDATE tbInvLocation SET WDCounter = ? WHERE LocationID = ?"), {counter, locationId});
        }
    } else {
        // Otherwise a named counter per prefix is used, and db::nextCounterAbove is given the
        // highest stored number.
        counter = db::nextCounterAbove(db, QStringLiteral("WDNumber:") + prefix, highest);
    }
    // A seventh digit would break the six-digit format, so running out of numbers is refused,
    // under the save procedure's name.
    if (counter > LastTransferCounter)
        throw app::Refusal(QStringLiteral("sp_inv_saveWDHeader"),
                           QStringLiteral("No transfer number is left for the prefix \"%1\".").arg(prefix));
    return transferNumber(prefix, counter);
}

QString insertHeader(db::Database& db, qint64 recordNumber, const QString& locationId, const QString& targetLocationId,
                     const QDateTime& transDate, const QString& transNum, bool correction,
                     const QDateTime& postingDate)
{
    // Only the literal text "New" draws a number; any other text is stored as given.
    const QString number = transNum == QLatin1String("New") ? nextNumber(db, locationId) : transNum;
    // The header is inserted with a NULL Status, so the lists here that require Status 'P' leave
    // it out.
    db.exec(QStringLiteral("INSERT INTO tbInvWithdrawHeader (RecordNumber, TransNum, TransDate, LocationID, "
                           "TargetLocationID, Status, CorrectionEntry, PostingDate) VALUES (?, ?, ?, ?, ?, NULL, ?, ?)"),
            {recordNumber, number, transDate, locationId, targetLocationId, correction ? 1 : 0, db::toDb(postingDate)});
    return number;
}

// ---------------------------------------------------------------- tags

QString tagDetails(const QString& table)
{
    // Only pending tags (Status not 'P') are returned, in RowID order. Packing defaults to 1 and
    // costs to 0. isADS is the highest flag among the document's detail lines for the source item.
    // The table name is built into the text, and callers pass one of the two tag tables.
    return QStringLiteral(
               "SELECT t.RowID, t.SourceItem, COALESCE(t.ReceivingItem, '') AS ReceivingItem, t.SourceLocation, "
               "h.TransNum AS DocumentNo, COALESCE(t.QtyTransferred, 0) AS QtyTransferred, "
               "COALESCE(ms.Packing, 1) AS Packing, "
               "COALESCE(s.AverageCost, 0) AS AveCostSource, COALESCE(r.AverageCost, 0) AS AveCostRec, "
               "COALESCE(ms.ListCost, 0) AS ListCostSource, COALESCE(mr.ListCost, 0) AS ListCostRec, t.UserID, "
               "t.TargetLocation, "
               "(SELECT MAX(COALESCE(d.isADS, 0)) FROM tbInvWithdrawDetails d "
               " WHERE d.RecordNumber = t.RecordNumber AND d.ItemID = t.SourceItem) AS isADS "
               "FROM %1 t "
               "LEFT JOIN tbInvWithdrawHeader h ON h.RecordNumber = t.RecordNumber "
               "LEFT JOIN tbInvMaster ms ON ms.ItemID = t.SourceItem "
               "LEFT JOIN tbInvMaster mr ON mr.ItemID = t.ReceivingItem "
               "LEFT JOIN tbInvent s ON s.LocationID = t.SourceLocation AND s.ItemID = t.SourceItem "
               "LEFT JOIN tbInvent r ON r.LocationID = t.TargetLocation AND r.ItemID = t.ReceivingItem "
               "WHERE t.RecordNumber = ? AND COALESCE(t.Status, '') <> 'P' ORDER BY t.RowID")
        .arg(table);
}

// Marks the tag applied; false when it was already.
bool claimTag(db::Database& db, const QString& table, const db::Row& tag)
{
    // The Status condition makes the update change a row only while the tag is still pending. A
    // tag already applied by another poster therefore gives 0 rows and false.
    return db.exec(QStringLiteral("UPDATE %1 SET Status = 'P' WHERE RowID = ? AND COALESCE(Status, '') <> 'P'")
                       .arg(table),
                   {tag.integer(QStringLiteral("RowID"))})
           == 1;
}

// The quantity set here is the tag's source quantity; both posting procedures replace it with the
// converted outgoing quantity.
movements::TransferLine tagLine(const db::Row& tag)
{
    movements::TransferLine l;
    l.itemId = tag.text(QStringLiteral("SourceItem"));
    l.quantity = tag.number(QStringLiteral("QtyTransferred"));
    l.ads = tag.flag(QStringLiteral("isADS"));
    return l;
}

// The document's lines as they move.
struct StoredLine {
    movements::TransferLine line;
    bool transfer = false;
    bool transferKit = false;
};

std::vector<StoredLine> storedLines(db::Database& db, qint64 recordNumber)
{
    std::vector<StoredLine> out;
    for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID, Quantity, UnitCost, isADS, ExpiryDate, isTrans, "
                                                     "isTransKit FROM tbInvWithdrawDetails WHERE RecordNumber = ? "
                                                     "ORDER BY RowID"),
                                      {recordNumber})) {
        StoredLine s;
        s.line.itemId = r.text(QStringLiteral("ItemID"));
        s.line.quantity = r.number(QStringLiteral("Quantity"));
        s.line.ads = r.flag(QStringLiteral("isADS"));
        // UnitCost is kept as the raw value, so a NULL cost stays NULL for movements.
        s.line.netCost = r.value(QStringLiteral("UnitCost"));
        const QDateTime expiry = r.dateTime(QStringLiteral("ExpiryDate"));
        // The no-expiry date leaves the line's expiry unset.
        if (!db::isNoExpiry(expiry))
            s.line.expiry = expiry;
        s.transfer = r.flag(QStringLiteral("isTrans"));
        s.transferKit = r.flag(QStringLiteral("isTransKit"));
        out.push_back(s);
    }
    return out;
}

// ---------------------------------------------------------------- issued transfers

std::vector<db::Row> issuances(db::Database& db, const QString& byColumn, const QString& location,
                               const QString& search)
{
    // The location is matched trimmed. A search text becomes a case-insensitive prefix match, with
    // escapeLike making any % or _ in it literal.
    db::Params params{location.trimmed()};
    QString condition;
    if (!search.trimmed().isEmpty()) {
        condition = QStringLiteral(" AND ") + db.dialect().likeInsensitive(QStringLiteral("h.TransNum"));
        params << db::Dialect::escapeLike(search.trimmed()) + QLatin1Char('%');
    }
    // byColumn is built into the text, and callers pass only LocationID or TargetLocationID. Only
    // posted, non-correction headers are listed. Amount is 0 for a header without lines, because
    // the LEFT JOIN gives a NULL SUM. Equal numbers list their newest record first.
    const std::vector<db::Row> rows = db.select(
        QStringLiteral("SELECT h.TransNum, h.TransDate, COALESCE(SUM(d.Quantity * d.UnitCost), 0) AS Amount, "
                       "COALESCE(t.Location, '') AS Destination, TRIM(h.TargetLocationID) AS TargetLocationID, "
                       "h.RecordNumber "
                       "FROM tbInvWithdrawHeader h "
                       "LEFT JOIN tbInvWithdrawDetails d ON d.RecordNumber = h.RecordNumber "
                       "LEFT JOIN tbInvLocation t ON t.LocationID = h.TargetLocationID "
                       "WHERE h.%1 = ? AND h.Status = 'P' AND COALESCE(h.CorrectionEntry, 0) = 0%2 "
                       "GROUP BY h.RecordNumber, h.TransNum, h.TransDate, t.Location, h.TargetLocationID "
                       "ORDER BY h.TransNum, h.RecordNumber DESC")
            .arg(byColumn, condition),
        params);
    return shown(rows, {{QStringLiteral("transdate"), dateText}});
}

std::vector<db::Row> issuanceLines(db::Database& db, const QString& byColumn, const QString& location,
                                   qint64 recordNumber)
{
    // Joining the header ties the record to the given location, so a record number from another
    // location returns no rows; no posting status is required here.
    return db.select(QStringLiteral("SELECT COALESCE(m.ItemName, '') AS ItemName, d.Quantity, "
                                    "d.Quantity * d.UnitCost AS Amount, d.ItemID "
                                    "FROM tbInvWithdrawDetails d "
                                    "JOIN tbInvWithdrawHeader h ON h.RecordNumber = d.RecordNumber "
                                    "LEFT JOIN tbInvMaster m ON m.ItemID = d.ItemID "
                                    "WHERE d.RecordNumber = ? AND h.%1 = ? ORDER BY d.RowID")
                         .arg(byColumn),
                     {recordNumber, location.trimmed()});
}

} // namespace

// ---------------------------------------------------------------- documents

QString sp_inv_saveWDHeader(db::Database& db, qint64 recordNumber, const QString& locationId,
                            const QString& targetLocationId, const QDateTime& transDate, const QString& transNum,
                            bool correction, const QDateTime& postingDate)
{
    // sp_inv_saveWDHeader and sp_inv_saveWDHeader_New build the same header and differ only in
    // parameter order.
    return insertHeader(db, recordNumber, locationId, targetLocationId, transDate, transNum, correction, postingDate);
}

QString sp_inv_saveWDHeader_New(db::Database& db, qint64 recordNumber, const QString& locationId,
                                const QString& targetLocationId, const QDateTime& transDate, bool correction,
                                const QDateTime& postingDate, const QString& transNum)
{
    return insertHeader(db, recordNumber, locationId, targetLocationId, transDate, transNum, correction, postingDate);
}

void sp_inv_InsertTransfer_WPosting(db::Database& db, const QString& itemId, const QString& locationId,
                                    qint64 recordNumber, double quantity, const QString& employeeCode,
                                    const QString& targetLocationId)
{
    // The receiving item comes from the TransCode lookup. Without one, ReceivingItem is stored
    // NULL, and sp_Inv_WithdrawalPosting_Auto later throws for that tag.
    const std::vector<db::Row> code = sp_Inv_GetTransCode_WPosting(db, itemId, locationId, targetLocationId);
    db.exec(QStringLiteral("INSERT INTO tbinvWDItemTransfer (RecordNumber, ReceivingItem, SourceItem, SourceLocation, "
                           "TargetLocation, QtyTransferred, UserID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {recordNumber, code.empty() ? QVariant() : QVariant(code.front().text(QStringLiteral("ItemID"))), itemId,
             locationId, targetLocationId, quantity, employeeCode});
}

void sp_inv_WDInsertKitConvert(db::Database& db, const QString& itemId, const QString& locationId,
                               const QString& targetLocationId, qint64 recordNumber, double quantity,
                               const QString& employeeCode)
{
    // Kit tags always store a NULL receiving item; kit posting does not read it.
    db.exec(QStringLiteral("INSERT INTO tbInvWDKitItemTransfer (RecordNumber, ReceivingItem, SourceItem, "
                           "SourceLocation, TargetLocation, QtyTransferred, UserID) VALUES (?, NULL, ?, ?, ?, ?, ?)"),
            {recordNumber, itemId, locationId, targetLocationId, quantity, employeeCode});
}

std::vector<db::Row> sp_Inv_Load_WithdrawalDetails(db::Database& db, qint64 recordNumber)
{
    const std::vector<db::Row> rows = db.select(
        QStringLiteral("SELECT d.ItemID, TRIM(COALESCE(m.ItemName, '')) || ' ' || COALESCE(m.ItemDesc, '') AS ItemName, "
                       "d.Quantity, d.UnitCost, d.Quantity * d.UnitCost AS Total, COALESCE(d.ForRetail, 'N') AS ForRetail, "
                       "d.isADS, d.ExpiryDate, d.isTrans, d.isTransKit "
                       "FROM tbInvWithdrawDetails d LEFT JOIN tbInvMaster m ON m.ItemID = d.ItemID "
                       "WHERE d.RecordNumber = ? ORDER BY d.RowID"),
        {recordNumber});
    // isADS, isTrans and isTransKit show as Y/N, and the no-expiry date shows blank.
    return shown(rows, {{QStringLiteral("isads"), yesNo},
                        {QStringLiteral("istrans"), yesNo},
                        {QStringLiteral("istranskit"), yesNo},
                        {QStringLiteral("expirydate"), expiryText}});
}

std::vector<db::Row> sp_Inv_GetTransCode_WPosting(db::Database& db, const QString& itemId, const QString& source,
                                                  const QString& target)
{
    QString code;
    // The target location's TransCode is tried first and the source's second; the first non-blank
    // code wins.
    for (const QString& location : {target, source}) {
        code = db.scalar(QStringLiteral("SELECT COALESCE(TransCode, '') FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
                         {location, itemId})
                   .toString()
                   .trimmed();
        if (!code.isEmpty())
            break;
    }
    // The result is an empty list when neither location has a code. Otherwise it is one row whose
    // Item is empty when the code has no master row.
    if (code.isEmpty())
        return {};
    const std::optional<db::Row> item = db.selectOne(
        QStringLiteral("SELECT TRIM(COALESCE(ItemName, '')) || ' ' || COALESCE(ItemDesc, '') AS Item "
                       "FROM tbInvMaster WHERE ItemID = ?"),
        {code});
    return {db::Row({QStringLiteral("ItemID"), QStringLiteral("Item")},
                    {code, item ? item->text(QStringLiteral("Item")).trimmed() : QString()})};
}

std::vector<db::Row> sp_Inv_GetWithdrawHeader(db::Database& db, const QString& transNum)
{
    // Several posted headers may share a TransNum, and the newest record comes first.
    return db.select(QStringLiteral("SELECT h.TransDate, h.LocationID, COALESCE(s.Location, '') AS Location, "
                                    "h.TargetLocationID, COALESCE(t.Location, '') AS TargetLocation "
                                    "FROM tbInvWithdrawHeader h "
                                    "LEFT JOIN tbInvLocation s ON s.LocationID = h.LocationID "
                                    "LEFT JOIN tbInvLocation t ON t.LocationID = h.TargetLocationID "
                                    "WHERE h.TransNum = ? AND h.Status = 'P' ORDER BY h.RecordNumber DESC"),
                     {transNum});
}

// ---------------------------------------------------------------- posting

std::vector<db::Row> sp_Inv_GetWDTransDetails(db::Database& db, qint64 recordNumber)
{
    return db.select(tagDetails(QStringLiteral("tbinvWDItemTransfer")), {recordNumber});
}

std::vector<db::Row> sp_Inv_GetWDKitTransDetails(db::Database& db, qint64 recordNumber)
{
    return db.select(tagDetails(QStringLiteral("tbInvWDKitItemTransfer")), {recordNumber});
}

bool sp_Inv_WithdrawalPosting_Auto(db::Database& db, const movements::Transfer& transfer, const db::Row& tag,
                                   bool stockUnits)
{
    // A tag without a receiving item throws before any transaction opens, so it stays pending and
    // unclaimed.
    const QString receiving = tag.text(QStringLiteral("ReceivingItem")).trimmed();
    if (receiving.isEmpty())
        throw std::runtime_error(QStringLiteral("Item %1 converts into no other item.")
                                     .arg(tag.text(QStringLiteral("SourceItem")))
                                     .toStdString());
    // Claiming the tag and moving the stock share one transaction. Returning false before commit
    // leaves the claim uncommitted.
    db::Transaction tx(db);
    if (!claimTag(db, QStringLiteral("tbinvWDItemTransfer"), tag))
        return false;
    // The quantities come from the tag's quantity and the source packing: out is what leaves as
    // the source item, in is what the receiving item gets.
    const movements::ConversionQuantities q =
        movements::conversionQuantities(movements::ConversionSource::Transfer, stockUnits,
                                        tag.number(QStringLiteral("QtyTransferred")), tag.number(QStringLiteral("Packing")));
    movements::TransferLine line = tagLine(tag);
    line.quantity = q.out;
    movements::transferInAs(db, transfer, line, receiving, q.in);
    tx.commit();
    return true;
}

bool sp_Inv_WithdrawalPosting_Auto_Kit(db::Database& db, const movements::Transfer& transfer, const db::Row& tag,
                                       bool stockUnits)
{
    // Kit tags skip the receiving-item check, since kit items are brought in through
    // transferInAsKitItems.
    db::Transaction tx(db);
    if (!claimTag(db, QStringLiteral("tbInvWDKitItemTransfer"), tag))
        return false;
    // The kits the line took out of the source, in their stock unit.
    movements::TransferLine line = tagLine(tag);
    line.quantity = movements::conversionQuantities(movements::ConversionSource::Transfer, stockUnits,
                                                    line.quantity, tag.number(QStringLiteral("Packing")))
                        .out;
    movements::transferInAsKitItems(db, transfer, line);
    tx.commit();
    return true;
}

// Every stored line leaves the source, including lines that tags convert or break into kits.
void sp_Inv_Insert_Withdrawal_WD(db::Database& db, const movements::Transfer& transfer, qint64 recordNumber)
{
    std::vector<movements::TransferLine> lines;
    for (const StoredLine& s : storedLines(db, recordNumber))
        lines.push_back(s.line);
    movements::transferOut(db, transfer, lines);
}

void sp_Inv_Insert_Withdrawal_RT(db::Database& db, const movements::Transfer& transfer, qint64 recordNumber,
                                 const QSet<QString>& convertedItems, const QSet<QString>& brokenKits)
{
    std::vector<movements::TransferLine> lines;
    for (const StoredLine& s : storedLines(db, recordNumber)) {
        // What this posting brought in converted does not come in again.
        if ((s.transfer && convertedItems.contains(s.line.itemId)) || (s.transferKit && brokenKits.contains(s.line.itemId)))
            continue;
        lines.push_back(s.line);
    }
    movements::transferIn(db, transfer, lines);
}

// ---------------------------------------------------------------- requests

std::vector<db::Row> sp_Inv_ListofWithdrawalRequest(db::Database& db, const QString& requestNumber,
                                                    const QString& employeeCode)
{
    // The employee code comes first because it limits the requests to that user's locations
    // through tbInvUserLocation. An optional request number adds an exact match on its trimmed
    // text.
    db::Params params{employeeCode};
    QString condition;
    if (!requestNumber.trimmed().isEmpty()) {
        condition = QStringLiteral(" AND r.DocumentNumber = ?");
        params << requestNumber.trimmed();
    }
    // The condition on the status is the open requests' index's own.
    const std::vector<db::Row> rows = db.select(
        QStringLiteral("SELECT r.DocumentNumber, COALESCE(s.Location, '') AS Location, COALESCE(t.Location, '') AS TLocation, "
                       "r.TransDate, COALESCE(r.TransNum, '') AS TransNum, "
                       "CASE WHEN COALESCE(r.CorrectionEntry, 0) <> 0 THEN 'CORRECTION' ELSE '' END AS Kind "
                       "FROM tbInvUserLocation u "
                       "JOIN tbInvWithDrawRequest r ON r.LocationID = u.LocationID "
                       "LEFT JOIN tbInvLocation s ON s.LocationID = r.LocationID "
                       "LEFT JOIN tbInvLocation t ON t.LocationID = r.TargetLocationID "
                       "WHERE u.UserID = ? AND COALESCE(r.Status, '') <> 'P'%1 "
                       "ORDER BY r.TransDate, r.DocumentNumber")
            .arg(condition),
        params);
    return shown(rows, {{QStringLiteral("transdate"), dateText}});
}

std::vector<db::Row> sp_Inv_GetInventoryRequestDetails(db::Database& db, const QString& requestNumber)
{
    // The item name and total saved on the request detail take precedence; the master's name and
    // Quantity x UnitCost fill them only when NULL.
    return db.select(QStringLiteral("SELECT d.ItemID, COALESCE(d.ItemName, m.ItemName, '') AS ItemName, d.Quantity, "
                                    "d.UnitCost, COALESCE(d.Total, d.Quantity * d.UnitCost) AS Total, "
                                    "COALESCE(d.ForRetail, 'N') AS ForRetail "
                                    "FROM tbInvWithDrawRequestDetails d LEFT JOIN tbInvMaster m ON m.ItemID = d.ItemID "
                                    "WHERE d.DocumentNumber = ? ORDER BY d.RowID"),
                     {requestNumber.trimmed()});
}

std::vector<db::Row> sp_Inv_GetRequestHeader(db::Database& db, const QString& requestNumber)
{
    // The header is returned whatever its status; the number is matched trimmed.
    return db.select(QStringLiteral("SELECT r.LocationID, COALESCE(s.Location, '') AS Location, r.TargetLocationID, "
                                    "COALESCE(t.Location, '') AS TLocation, COALESCE(r.TransNum, '') AS TransNum, "
                                    "r.TransDate, r.CorrectionEntry "
                                    "FROM tbInvWithDrawRequest r "
                                    "LEFT JOIN tbInvLocation s ON s.LocationID = r.LocationID "
                                    "LEFT JOIN tbInvLocation t ON t.LocationID = r.TargetLocationID "
                                    "WHERE r.DocumentNumber = ?"),
                     {requestNumber.trimmed()});
}

std::vector<db::Row> sp_Inv_GetRequestDetails(db::Database& db, const QString& requestNumber)
{
    const std::vector<db::Row> rows = db.select(
        QStringLiteral("SELECT d.ItemID, COALESCE(d.ItemName, TRIM(COALESCE(m.ItemName, '')) || ' ' || "
                       "COALESCE(m.ItemDesc, '')) AS ItemName, "
                       "d.Quantity, d.UnitCost, COALESCE(d.Total, d.Quantity * d.UnitCost) AS Total, "
                       "COALESCE(d.ForRetail, 'N') AS ForRetail, d.isADS, d.ExpiryDate, d.isTrans "
                       "FROM tbInvWithDrawRequestDetails d LEFT JOIN tbInvMaster m ON m.ItemID = d.ItemID "
                       "WHERE d.DocumentNumber = ? ORDER BY d.RowID"),
        {requestNumber.trimmed()});
    // isADS and isTrans show as Y/N, and the no-expiry date shows blank.
    return shown(rows, {{QStringLiteral("isads"), yesNo},
                        {QStringLiteral("istrans"), yesNo},
                        {QStringLiteral("expirydate"), expiryText}});
}

void markRequestProcessed(db::Database& db, const QString& requestNumber, const QString& employeeCode)
{
    // The update is not limited to open requests. Setting 'P' removes the request from
    // sp_Inv_ListofWithdrawalRequest, which lists only requests not marked 'P'.
    db.exec(QStringLiteral("UPDATE tbInvWithDrawRequest SET Status = 'P', ProcessDate = %1, ProcessBy = ? "
                           "WHERE DocumentNumber = ?")
                .arg(db.dialect().now()),
            {employeeCode, requestNumber.trimmed()});
}

// ---------------------------------------------------------------- issued transfers

std::vector<db::Row> sp_Inv_IssuanceList(db::Database& db, const QString& locationId, const QString& search)
{
    // The issued-transfer lists differ only in the header column the location is matched on.
    return issuances(db, QStringLiteral("LocationID"), locationId, search);
}

std::vector<db::Row> sp_Inv_IssuanceListByTargetLocation(db::Database& db, const QString& targetLocationId,
                                                        const QString& search)
{
    return issuances(db, QStringLiteral("TargetLocationID"), targetLocationId, search);
}

std::vector<db::Row> sp_Inv_IssuanceListDetails(db::Database& db, const QString& locationId, qint64 recordNumber)
{
    return issuanceLines(db, QStringLiteral("LocationID"), locationId, recordNumber);
}

std::vector<db::Row> sp_Inv_IssuanceListDetailsByTargetLocation(db::Database& db, const QString& targetLocationId,
                                                               qint64 recordNumber)
{
    return issuanceLines(db, QStringLiteral("TargetLocationID"), targetLocationId, recordNumber);
}

// ---------------------------------------------------------------- item to item

void sp_Inv_Update_ItemToItemWithdrawal(db::Database& db, const QString& sourceItem, const QString& receivingItem,
                                        const QString& locationId, const QString& documentNumber,
                                        const QDateTime& moment, double quantityTransferred,
                                        double quantityReceived, const QString& userId)
{
    // The quantities are checked before anything is written. A refusal carries conversionRefusal's
    // text under this procedure's name.
    const QString refusal = conversionRefusal(quantityTransferred, quantityReceived);
    if (!refusal.isEmpty())
        throw app::Refusal(QStringLiteral("sp_Inv_Update_ItemToItemWithdrawal"), refusal);
    movements::ItemConversion c;
    c.sourceItem = sourceItem;
    c.receivingItem = receivingItem;
    c.locationId = locationId;
    c.moment = moment;
    c.quantityTransferred = quantityTransferred;
    c.quantityReceived = quantityReceived;
    c.refNum = documentNumber;
    c.userId = userId;
    // The conversion record is built once, and every attempt made by db::retrying receives the
    // same ItemConversion.
    db::retrying(db, [&] { movements::convertItem(db, c); });
}

} // namespace transfers
