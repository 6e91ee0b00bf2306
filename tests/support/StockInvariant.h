#pragma once

#include "db/Database.h"

#include <QStringList>

namespace testsupport {

// The stock invariant every posting keeps, checked for every item at every
// location: OnHand = the last count (ManualCount, 0 if never counted) plus
// the signed quantities of the item's stock-card rows there dated after
// LastInventoryCount, leaving out the rows that moved ADS stock. Written
// out here on its own, apart from the program's rule, so that the two
// check each other. Returns one line per item and location that breaks it.
QStringList stockInvariantBreaks(db::Database& db);

} // namespace testsupport

// Fails the test, naming each item that breaks the stock invariant.
#define VERIFY_STOCK_INVARIANT(database)                                                                  \
    do {                                                                                                 \
        const QStringList breaks_ = testsupport::stockInvariantBreaks(database);                         \
        QVERIFY2(breaks_.isEmpty(), qPrintable(breaks_.join(QLatin1Char('\n'))));                        \
    } while (false)
