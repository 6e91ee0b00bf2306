#pragma once

#include "db/Database.h"

#include <QStringList>
#include <functional>

namespace testsupport {

// The tbInvMaster and tbInvent rows that `write` changed, added or removed
// ("master A", "stock 18/A"), sorted, and those of them it had not taken
// through the lock service. `write` runs inside a transaction of the
// test's, which the writer's own joins and which is rolled back
// afterwards: the database is left as it was. A writer that takes rows out
// of the one lock order throws (std::logic_error) out of here.
struct StockWrites {
    QStringList changed;
    QStringList undeclared;
};
StockWrites stockWritesOf(db::Database& db, const std::function<void()>& write);

} // namespace testsupport
