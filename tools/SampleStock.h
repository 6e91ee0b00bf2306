#pragma once

#include "db/Database.h"

namespace sampledata {

// Stock control of the sample hospital, written after its documents inside
// the loading transaction: a few items of the main pharmacy whose average
// cost rose since their selling prices were set, so the batch price update has
// candidates to list.
void loadStockControl(db::Database& db);

} // namespace sampledata
