#pragma once

#include "db/Database.h"


namespace sampledata {

// The stock transfers of the sample hospital, written after its receiving
// documents inside the loading transaction: transfers from the warehouse
// posted through the program's own posting (one to a ward, one to the
// pharmacy and a correction of it), transfers waiting to be posted (one
// asking for boxes to arrive as pieces), two open inventory requests, and
// boxes that convert into their pieces at the warehouse as well.
void loadTransfers(db::Database& db);

} // namespace sampledata
