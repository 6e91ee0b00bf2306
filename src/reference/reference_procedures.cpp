/*
 * Holds the SQL behind the reference windows. Location and business types are read through typeOf.
 * Card discount entries and kit items each have a load, search and save function. Loads filter on
 * a status derived from ItemStatus. Searches attach item master data from shared column and join
 * text. Saves upsert on the entry's pair key after model::checkColumns.
 */
#include "reference/reference_procedures.h"

#include "model/SavedValues.h"

namespace reference {

namespace {

// %1 is the type table, %2 the key column and %3 the name column, all formatted into the text;
// only locationId is bound. The left join keeps a location whose code has no type row and gives a
// NULL name. A NULL or empty code gives no row.
std::optional<db::Row> typeOf(db::Database& db, const QString& locationId, const QString& table,
                              const QString& key, const QString& name)
{
    return db.selectOne(QStringLiteral("SELECT L.%2, T.%3 FROM tbInvLocation L LEFT JOIN %1 T ON T.%2 = L.%2 "
                                       "WHERE L.LocationID = ? AND L.%2 IS NOT NULL AND L.%2 <> ''")
                            .arg(table, key, name),
                        {locationId});
}

// The item data shown beside an entry, from the master and its related
// tables (E is the entry, M the master).
const QString ItemColumns = QStringLiteral(
    "M.ItemName, M.ItemDesc, S.SupplierName AS Supplier, U.UnitOfMeasure, M.Packing, "
    "C.ItemClassificationName, F.SupplierName AS Manufacturer");
// The supplier table is joined twice: S for the supplier and F for the manufacturer. All the joins
// are left joins, so an entry still returns when its master or related rows are absent.
const QString ItemJoins = QStringLiteral(
    " LEFT JOIN tbInvMaster M ON M.ItemID = E.ItemID"
    " LEFT JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID"
    " LEFT JOIN tbInvSupplier F ON F.SupplierID = M.ManufacturerID"
    " LEFT JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID"
    " LEFT JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID");
// ItemStatus NULL or 0 counts as 0, active; any other value, for example 2, counts as 1, inactive.
const QString EntryStatus = QStringLiteral("CASE WHEN COALESCE(E.ItemStatus, 0) = 0 THEN 0 ELSE 1 END");

} // namespace

std::optional<db::Row> Inventory_GetLocationType(db::Database& db, const QString& locationId)
{
    return typeOf(db, locationId, QStringLiteral("tbInvLocationType"), QStringLiteral("LocationTypeID"),
                  QStringLiteral("LocationType"));
}

std::optional<db::Row> Inventory_GetBusinessType(db::Database& db, const QString& locationId)
{
    return typeOf(db, locationId, QStringLiteral("tbInvBusinessType"), QStringLiteral("BusinessTypeID"),
                  QStringLiteral("BusinessType"));
}

std::vector<db::Row> sp_Inv_LoadDiscountedItems(db::Database& db, int cardTypeId, bool inactive)
{
    // QString::arg replaces both %1 markers, so the same derived status both labels each row and
    // filters the rows; inactive binds 1 and otherwise 0.
    return db.select(QStringLiteral("SELECT E.ItemID AS Code, M.ItemName, E.TimePeriod, E.FDiscount, E.SDiscount, "
                                    "CASE WHEN %1 = 0 THEN 'Active' ELSE 'Inactive' END AS Status, E.Quantity "
                                    "FROM tbPharmaCardDiscount E LEFT JOIN tbInvMaster M ON M.ItemID = E.ItemID "
                                    "WHERE E.CardTypeID = ? AND %1 = ? ORDER BY M.ItemName, E.ItemID")
                         .arg(EntryStatus),
                     {cardTypeId, inactive ? 1 : 0});
}

std::optional<db::Row> sp_Inv_SearchDiscountedItem(db::Database& db, const QString& itemId, int cardTypeId)
{
    // ListCost here comes from the item master, whereas the kit search reads the entry's own
    // E.ListCost.
    return db.selectOne(QStringLiteral("SELECT %1, M.ListCost, E.TimePeriod, E.FDiscount, E.SDiscount, E.ItemStatus, "
                                       "E.Quantity, E.FixedPrice FROM tbPharmaCardDiscount E%2 "
                                       "WHERE E.ItemID = ? AND E.CardTypeID = ?")
                            .arg(ItemColumns, ItemJoins),
                        {itemId, cardTypeId});
}

void sp_Inv_SaveDiscountedItems(db::Database& db, int cardTypeId, const QString& itemId, double timePeriod,
                                double firstDiscount, double secondDiscount, int itemStatus, double quantity,
                                Money fixedPrice)
{
    // Only the time period and fixed price are passed to checkColumns; the discounts and quantity
    // are not.
    model::checkColumns(QStringLiteral("tbPharmaCardDiscount"),
                        {{QStringLiteral("TimePeriod"), timePeriod}, {QStringLiteral("FixedPrice"), QVariant::fromValue(fixedPrice)}});
    // ON CONFLICT on (CardTypeID, ItemID) turns a second save of the same item into an update from
    // the excluded row, so a card type never gets two entries for one item.
    db.exec(QStringLiteral(
                "INSERT INTO tbPharmaCardDiscount (CardTypeID, ItemID, TimePeriod, FDiscount, SDiscount, ItemStatus, "
                "Quantity, FixedPrice) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                "ON CONFLICT (CardTypeID, ItemID) DO UPDATE SET TimePeriod = excluded.TimePeriod, "
                "FDiscount = excluded.FDiscount, SDiscount = excluded.SDiscount, ItemStatus = excluded.ItemStatus, "
                "Quantity = excluded.Quantity, FixedPrice = excluded.FixedPrice"),
            {cardTypeId, itemId, timePeriod, firstDiscount, secondDiscount, itemStatus, quantity,
             QVariant::fromValue(fixedPrice)});
}

std::vector<db::Row> sp_Inv_LoadKitItems(db::Database& db, const QString& kitId, bool inactive)
{
    // The kit is keyed by a text KitID, unlike the integer card type.
    return db.select(QStringLiteral("SELECT E.ItemID AS Code, M.ItemName, "
                                    "CASE WHEN %1 = 0 THEN 'Active' ELSE 'Inactive' END AS Status, E.Quantity "
                                    "FROM tbInvKitItems E LEFT JOIN tbInvMaster M ON M.ItemID = E.ItemID "
                                    "WHERE E.KitID = ? AND %1 = ? ORDER BY M.ItemName, E.ItemID")
                         .arg(EntryStatus),
                     {kitId, inactive ? 1 : 0});
}

std::optional<db::Row> sp_Inv_SearchKitItem(db::Database& db, const QString& itemId, const QString& kitId)
{
    return db.selectOne(QStringLiteral("SELECT %1, E.ItemStatus, E.Quantity, E.ListCost, "
                                       "E.ForRetail FROM tbInvKitItems E%2 WHERE E.ItemID = ? AND E.KitID = ?")
                            .arg(ItemColumns, ItemJoins),
                        {itemId, kitId});
}

void sp_Inv_SaveKit(db::Database& db, const QString& kitId, const QString& itemId, int itemStatus, double quantity,
                    double listCost, const QString& forRetail)
{
    model::checkColumns(QStringLiteral("tbInvKitItems"), {{QStringLiteral("ListCost"), listCost}});
    // The same upsert as for card discounts, keyed on (KitID, ItemID); checkColumns checks only
    // ListCost.
    db.exec(QStringLiteral("INSERT INTO tbInvKitItems (KitID, ItemID, ItemStatus, Quantity, ListCost, ForRetail) "
                           "VALUES (?, ?, ?, ?, ?, ?) "
                           "ON CONFLICT (KitID, ItemID) DO UPDATE SET ItemStatus = excluded.ItemStatus, "
                           "Quantity = excluded.Quantity, ListCost = excluded.ListCost, "
                           "ForRetail = excluded.ForRetail"),
            {kitId, itemId, itemStatus, quantity, listCost, forRetail});
}

} // namespace reference
