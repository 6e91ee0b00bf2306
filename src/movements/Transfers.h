#pragma once

#include "movements/StockMovements.h"

// Stock moved from one location to another: "WD" rows where it leaves, "RT"
// rows where it arrives, each naming the other location. What arrives is
// valued at the source's average cost of the item that left, read in the
// transaction, so the receiving location's average takes the source's
// average as the cost of what came; stock taken back (a negative quantity,
// a correction) moves no average at either end.
namespace movements {

struct Transfer {
    QString source;
    QString target;
    QDateTime moment;             // TransDate of every row and the moment of the last-count rule
    QString refNum;               // the document's number
    QString userId;
};

struct TransferLine {
    QString itemId;
    double quantity = 0;          // negative takes back
    bool ads = false;             // ADS stock at both ends
    QVariant netCost;             // the line's unit cost; NULL: not written
    QDateTime expiry;             // invalid: NULL
};

// A "WD" row per line at the source.
void transferOut(db::Database& db, const Transfer& transfer, const std::vector<TransferLine>& lines);

// An "RT" row per line at the target, each line arriving as itself.
void transferIn(db::Database& db, const Transfer& transfer, const std::vector<TransferLine>& lines);

// The line arriving at the target as `quantityReceived` of another item,
// worth what the line took from the source.
void transferInAs(db::Database& db, const Transfer& transfer, const TransferLine& line,
                  const QString& receivingItem, double quantityReceived);

// The line (a kit) arriving at the target as the kit's items.
void transferInAsKitItems(db::Database& db, const Transfer& transfer, const TransferLine& line);

// Each throws NotStocked, writing nothing, for an item not kept where it
// leaves or arrives.

} // namespace movements
