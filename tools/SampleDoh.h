#pragma once

#include "db/Database.h"

namespace sampledata {

// The health department's upload of the sample hospital: its log-in in the
// hospital settings and a DOH code for every drug, so the DOH file can be
// written from the sample.
void loadDohUpload(db::Database& db);

} // namespace sampledata
