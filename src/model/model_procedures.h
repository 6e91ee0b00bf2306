#pragma once

#include "db/Database.h"

#include <QString>
#include <optional>

// The database procedures the master-record objects read through.
namespace model {

// The item at a location with the figures added to it: the master's list
// cost and unit of measure, the last delivery ("Last Qty", "Last DDate"), the
// consumption period ("StartDate", "EndDate": the six months up to today, as
// month-first text), the supplier's delivery months, the hospital's
// minimum-or-average switch, the days since the last delivery ("Interval"),
// the location's own list cost ("Co. ListCost"), the company price
// ("Comp. Price": the master's average cost) and the HMO markup
// ("HMO MarkUp"). No row when the item is not kept at the location.
std::optional<db::Row> sp_Inv_SearchItem_In_Invent(db::Database& db, const QString& itemId, const QString& locationId);

// One location by its code, and the same with its division's name.
std::optional<db::Row> sp_Inv_LoadLocation(db::Database& db, const QString& locationId);
std::optional<db::Row> sp_Inv_LoadLocationWithDivision(db::Database& db, const QString& locationId);

} // namespace model
