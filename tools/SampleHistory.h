#pragma once

#include "db/Database.h"
#include "transfers/TransferDocument.h"

#include <QDateTime>
#include <vector>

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

// The source's next transfer number ("PH-000003"), after those of its
// stored transfers and of the inventory requests waiting to become one.
QString nextTransferNumber(db::Database& db, const QString& source);
// A transfer saved and posted ten minutes after it was saved, its rows
// dated at the document's date.
void transfer(db::Database& db, const QString& source, const QString& target, const QDateTime& when,
              const std::vector<transfers::TransferLine>& lines);

} // namespace sampledata
