#pragma once

#include "db/Database.h"

#include <QList>

// The purchase orders of the sample hospital and the codes they use.
namespace sampledata {

// Currencies and modes of procurement, each table filled only when empty.
void loadPurchasingCodes(db::Database& db);

// The orders of user ADMIN, written inside the loading transaction from the
// catalogue items kept at the pharmacy (positions in the catalogue): six
// open orders of two suppliers at the pharmacy and the warehouse, with a
// deal, a discount, a cost that includes VAT, a fixed discount and one
// emergency order (records 1 to 6, for receiving); then one order in each
// other state, complete, with back orders to re-order and cancelled, and
// one more open order, each with free goods (records 7 to 10).
void loadPurchaseOrders(db::Database& db, const QList<int>& drugs, const QList<int>& supplies);

} // namespace sampledata
