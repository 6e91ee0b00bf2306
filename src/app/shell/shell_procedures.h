#pragma once

#include "db/Database.h"

#include <optional>
#include <vector>

// The database procedures of the main window and its background window.
namespace app {

// The purchase requisitions still waiting for a purchase order: not
// disapproved and with no line carried into a purchase order yet. One row
// (RecordNumber, RIVNumber) per requisition.
std::vector<db::Row> sp_Inv_CheckRIVRequests(db::Database& db);

// The saying of the day (columns Saying, Saying2, verse): the sayings take
// turns by the database's date. Nothing when the table is empty.
std::optional<db::Row> sp_Inv_GetSayingOfTheDay(db::Database& db);

} // namespace app
