/*
 * Answers the entry windows' yes/no and lookup questions, each with one query on the connection
 * passed in; no state is kept between calls. The posted checks count pending headers and report
 * posted when none match. The lookups fall back to the text given when no row matches, so a caller
 * can pass the result on unchanged.
 */
#include "app/shared/checks.h"

#include "app/Prompt.h"
#include "app/Session.h"
#include "app/shared/shared_procedures.h"
#include "db/Database.h"

namespace app {

namespace {
// Items without a barcode hold "" or the legacy "0"; neither names an item.
bool isBarcode(const QString& code)
{
    // An empty code and "0" are turned away before any query, so BarcodeToItemID returns them
    // unchanged and IsBarcodeTaken reports them free.
    return !code.isEmpty() && code != QLatin1String("0");
}
} // namespace

bool IsRRPosted(db::Database& db, const QString& documentNumber, const QString& supplierId, int purchaseType)
{
    if (documentNumber.isEmpty())
        return true;
    // COALESCE makes a NULL Status count as pending, like ''. Zero matching rows means posted, so
    // a number that was never saved also counts as posted.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader WHERE SupplierID = ? AND TransNum = ? "
                                    "AND PU_ID = ? AND COALESCE(Status, '') = ''"),
                 {supplierId, documentNumber, purchaseType})
               .toLongLong()
        == 0;
}

bool IsWithdrawalPosted(db::Database& db, const QString& documentNumber)
{
    if (documentNumber.isEmpty())
        return true;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE TransNum = ? "
                                    "AND COALESCE(Status, '') = ''"),
                 {documentNumber})
               .toLongLong()
        == 0;
}

double GetQtyFromStock(db::Database& db, const QString& itemId, const QString& document, const QString& locationId,
    const QString& movementCode, int mode, qint64 sequenceNumber)
{
    std::vector<db::Row> rows;
    // The mode picks the procedure. The client-name test is reached only outside mode 1, and only
    // that branch passes sequenceNumber.
    if (mode == 1)
        rows = sp_Inv_GetFromStockItemPurchased(db, itemId, document, locationId, movementCode);
    else if (session().hospital.ClientName == QLatin1String("WESK"))
        rows = sp_Inv_GetFromStockItemPOed_Multiple(db, itemId, document, locationId, movementCode, sequenceNumber);
    else
        rows = sp_Inv_GetFromStockItemPOed(db, itemId, document, locationId, movementCode);
    if (rows.empty())
        return 0;
    // Kept to two decimals.
    return QString::number(rows.front().number(QStringLiteral("Quantity")), 'f', 2).toDouble();
}

bool IsItemWithLot(db::Database& db, const QString& itemId)
{
    const auto row = db.selectOne(QStringLiteral("SELECT WithLOTNumber FROM tbInvMaster WHERE ItemID = ?"), {itemId});
    // An unknown item gives no row, hence false.
    return row && row->flag(QStringLiteral("WithLOTNumber"));
}

QString BarcodeToItemID(db::Database& db, const QString& code)
{
    if (!isBarcode(code))
        return code;
    // ORDER BY with LIMIT 1 makes the pick fixed when several items share a barcode: the lowest
    // ItemID wins.
    const auto row = db.selectOne(
        QStringLiteral("SELECT ItemID FROM tbInvMaster WHERE BarCode = ? ORDER BY ItemID LIMIT 1"), {code});
    return row ? row->text(QStringLiteral("ItemID")) : code;
}

bool IsItemCode(db::Database& db, const QString& code)
{
    // Exact match only; the code is neither trimmed nor case-folded here.
    return db.selectOne(QStringLiteral("SELECT ItemID FROM tbInvMaster WHERE ItemID = ?"), {code}).has_value();
}

bool IsBarcodeTaken(db::Database& db, const QString& barcode, const QString& itemId)
{
    if (!isBarcode(barcode))
        return false;
    // Excluding itemId lets the item being edited keep its own barcode without being reported as a
    // clash.
    const auto row = db.selectOne(QStringLiteral("SELECT ItemID, ItemName, ItemDesc FROM tbInvMaster WHERE BarCode = ? "
                                                 "AND ItemID <> ? ORDER BY ItemID LIMIT 1"),
        {barcode, itemId});
    if (!row)
        return false;
    const QString productName = row->text(QStringLiteral("ItemName")) + QLatin1Char(' ')
        + row->text(QStringLiteral("ItemDesc"));
    // The message is shown here, before returning true, so callers only need to refuse the entry.
    Prompt::message(
        QStringLiteral("Barcode already assigned to (%1) %2.").arg(row->text(QStringLiteral("ItemID")), productName),
        {}, Prompt::Icon::Information);
    return true;
}

QString GetPONumber(db::Database& db, const QString& number)
{
    if (number.isEmpty())
        return number;
    // UPPER on both sides makes the match ignore letter case, and the stored spelling is returned:
    // typed "po-12" gives "PO-12" when that order exists.
    const auto row = db.selectOne(
        QStringLiteral("SELECT PONumber FROM tbInvPOHeader WHERE UPPER(PONumber) = UPPER(?) ORDER BY PONumber LIMIT 1"),
        {number});
    return row ? row->text(QStringLiteral("PONumber")) : number;
}

} // namespace app
