#pragma once

#include "db/Database.h"

namespace sampledata {

// The purchase requisitions of the sample hospital and the consumption
// behind their figures, written last inside the loading transaction:
//  - monthly transfers out of the pharmacy to a ward in the half year up to
//    today (each item after its latest movement), posted through the
//    program's own posting, so that the pharmacy's items have an average
//    monthly consumption; the manual floor and ceiling of most items
//    switched off, so what to order follows it;
//  - behind each sample order, the requisition it names, saved as the entry
//    saves one, the order's lines taken from it (the order carries the
//    number the requisition got);
//  - requisitions no order took yet: at the pharmacy for the items its
//    figures say to order, an emergency one, and one of the warehouse.
void loadRequisitions(db::Database& db);

} // namespace sampledata
