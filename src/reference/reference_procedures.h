#pragma once

#include "db/Database.h"

#include <QString>
#include <optional>
#include <vector>

// The database procedures of the reference windows.
namespace reference {

// The location type and business type of a location: the code
// (LocationTypeID, BusinessTypeID) and the type's name (LocationType,
// BusinessType; NULL when the code has no row). No row when the location has
// no such type.
std::optional<db::Row> Inventory_GetLocationType(db::Database& db, const QString& locationId);
std::optional<db::Row> Inventory_GetBusinessType(db::Database& db, const QString& locationId);

// The items a pharmacy card type discounts, active entries or (inactive)
// the others, by item name: Code, ItemName, TimePeriod, FDiscount,
// SDiscount, Status ("Active"/"Inactive"), Quantity.
std::vector<db::Row> sp_Inv_LoadDiscountedItems(db::Database& db, int cardTypeId, bool inactive);
// One entry with its item's data: ItemName, ItemDesc, Supplier, ListCost,
// UnitOfMeasure, Packing, ItemClassificationName, Manufacturer, TimePeriod,
// FDiscount, SDiscount, ItemStatus, Quantity, FixedPrice. None when the
// item is not on the card type's list.
std::optional<db::Row> sp_Inv_SearchDiscountedItem(db::Database& db, const QString& itemId, int cardTypeId);
// Adds the item to the card type's list, or rewrites its entry.
void sp_Inv_SaveDiscountedItems(db::Database& db, int cardTypeId, const QString& itemId, double timePeriod,
                                double firstDiscount, double secondDiscount, int itemStatus, double quantity,
                                Money fixedPrice);

// The items of a kit, active entries or (inactive) the others, by item
// name: Code, ItemName, Status ("Active"/"Inactive"), Quantity.
std::vector<db::Row> sp_Inv_LoadKitItems(db::Database& db, const QString& kitId, bool inactive);
// One item of a kit with its data: ItemName, ItemDesc, Supplier,
// UnitOfMeasure, Packing, ItemClassificationName, Manufacturer, and the
// entry's ItemStatus, Quantity, ListCost and ForRetail ("Y" or "N"). None
// when the item is not in the kit.
std::optional<db::Row> sp_Inv_SearchKitItem(db::Database& db, const QString& itemId, const QString& kitId);
// Adds the item to the kit, or rewrites its entry; forRetail "Y" or "N".
void sp_Inv_SaveKit(db::Database& db, const QString& kitId, const QString& itemId, int itemStatus, double quantity,
                    double listCost, const QString& forRetail);

} // namespace reference
