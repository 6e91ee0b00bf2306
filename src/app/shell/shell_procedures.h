#pragma once

#include "db/Database.h"

#include <optional>
#include <vector>

// The database procedures of the main window and its background window.
namespace app {

// Whether a purchase requisition is waiting for a purchase order: not
// disapproved and with no line taken into a purchase order yet (an order
// line that was cancelled gives its requisition line back). Asked every 20
// seconds, so it stops at the first one it finds.
bool sp_Inv_CheckRIVRequests(db::Database& db);

// The saying of the day (columns Saying, Saying2, verse): the sayings take
// turns by the database's date. Nothing when the table is empty.
std::optional<db::Row> sp_Inv_GetSayingOfTheDay(db::Database& db);

} // namespace app
