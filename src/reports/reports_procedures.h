#pragma once

#include "db/Database.h"

#include <QString>
#include <vector>

// The statements of the report windows. They run on the caller's
// connection, inside the caller's transaction when there is one; every
// value is bound.
namespace reports {

// The price list of a location into tbInvRptPriceList, under the session's
// key: one row per active item of the location (ItemStatus 0 or none) with
// its master's name and description ("" when none), on hand and the
// out-patient and in-patient selling prices (0 when none), the master's
// classification name ("" when none), and the master's list cost and
// packing and the location's markups as stored (none stays none). The
// master's own status is not looked at.
void insertPriceList(db::Database& db, const QString& sessionKey, const QString& locationId);

// The locations named as target on the stock card of a location, each once,
// by name (columns LocationID, Location); nameless ones left out.
std::vector<db::Row> targetLocations(db::Database& db, const QString& locationId);

} // namespace reports
