#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The balance rule, the one definition of a stock-card row's running
// Balance. Per item and location the rows are taken by TransDate, counts
// (AD) and credit-memo adjustments (CM) after the other rows of the same
// second (a count's roll-forward takes only rows strictly after it), then
// in the order they were written (RowID). A count sets the balance to its
// Quantity, a credit-memo adjustment to its stored Balance (its set point,
// which the rule leaves as it is); every other row adds its signed
// quantity as the movement service counts it (signedQuantitySql: rows that
// moved ADS stock add nothing). Before the first count the balance starts
// at 0. This is the order and the arithmetic of the last-count rule, so
// the last row of an item whose on hand came only through the movement
// service holds that on hand.
//
// Every posting, conversion, count and credit memo runs the rule over what
// it wrote (rewriteBalancesFrom), so the stock card it leaves is the
// rule's; the stock windows run it over whole locations to mend older data.
namespace movements {

// 1 for a row that sets the stock (AD, CM) under `alias`, else 0: the
// second key of the rule's order.
QString setsStockSql(const QString& alias);

// The rule as common table expressions over the stock-card rows matching
// `condition` (on alias "c"): "WITH marked AS (...), pass AS (...),
// running AS (...)", where running holds RowID, TransDate, Sets and
// NewBalance, each row's balance by the rule from the first row matched.
// A caller adds its own expressions and statement after it.
QString runningBalancesSql(const QString& condition);

// What a run covers: one location (empty: every location) and, within it,
// a list of items (empty: all of them).
struct BalanceScope {
    QString locationId;
    QStringList items;
};

// Rewrites the Balance of every stock-card row of the scope that differs
// from the rule's running value, one set-based statement per lot of items,
// in one transaction; returns the number of rows rewritten. Locks the
// scope's tbInvent rows first, so no posting of those items interleaves.
int rewriteBalances(db::Database& db, const BalanceScope& scope);
// Sets OnHand of every item of the scope that has stock-card rows to its
// final balance by the rule (items without rows keep theirs); returns the
// number of items changed. Locks as above.
int recomputeOnHand(db::Database& db, const BalanceScope& scope);

// A place in the rule's order: a second, whether the row sets the stock,
// and the row (0: the second's first row of that kind).
struct CardPosition {
    QDateTime moment;
    bool setsStock = false;
    qint64 rowId = 0;
};

// The rule run from a position: the rows of the items at the location at
// or after `from` in the rule's order take the rule's running value,
// seeded with the stored Balance of the last row before it (0 without
// one). A posting runs it from its first row: written at the present
// moment, it has no later rows, so only its own rows are read and written.
// Runs in the caller's transaction, whose posting holds the items' rows.
// Returns the number of rows rewritten.
int rewriteBalancesFrom(db::Database& db, const QString& locationId, const QStringList& items,
                        const CardPosition& from);

} // namespace movements
