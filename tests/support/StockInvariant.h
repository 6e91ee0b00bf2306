#pragma once

#include "db/Database.h"

#include <QStringList>

namespace testsupport {

// The stock invariant every posting keeps, checked for every item at every
// location: OnHand = the last count (ManualCount, 0 if never counted) plus
// the signed quantities of the item's stock-card rows there dated after
// LastInventoryCount, leaving out the rows that moved ADS stock; and, where
// the item has stock-card rows there, OnHand = the Balance of its last row
// (the latest second, a count or credit memo after that second's other
// rows, then the last written). Written out here on its own, apart from the
// program's rules, so that the two check each other. Returns one line per
// break.
QStringList stockInvariantBreaks(db::Database& db);

} // namespace testsupport

// Fails the test, naming each item that breaks the stock invariant.
#define VERIFY_STOCK_INVARIANT(database)                                                                  \
    do {                                                                                                 \
        const QStringList breaks_ = testsupport::stockInvariantBreaks(database);                         \
        QVERIFY2(breaks_.isEmpty(), qPrintable(breaks_.join(QLatin1Char('\n'))));                        \
    } while (false)
