#pragma once

#include "db/Database.h"

namespace sampledata {

// The months of stock history after the sample's first documents, written
// last inside the loading transaction, in the order of their dates, through
// the program's own saves and postings: receipts of every purchase type at
// the warehouse (the types "Initial Stocks" and "Replacements" among them),
// transfers with lot expiries (expiring lots into the pharmacy, an expired
// lot out of it) and monthly issues to the wards, the pharmacy's sales and
// sales credit memos, a count with expiries, recorded price changes, the
// cabinets of the pharmacy and, dated when the sample is made, an approved
// correction of a warehouse receipt.
void loadHistory(db::Database& db);

} // namespace sampledata
