#include "movements/Balances.h"

#include "movements/StockLocks.h"
#include "movements/StockMovements.h"

#include <functional>

namespace movements {

namespace {

// IN lists are bound value by value, in chunks well below either engine's
// limit of bound values.
constexpr qsizetype ChunkSize = 500;

// Balances are sums of quantities that may carry decimals: a difference
// below this is the same balance added in another order.
const QString SameQuantity = QStringLiteral("0.0000001");

// The rows of a scope, as a condition on the table under `alias`.
struct ScopeCondition {
    QString sql;
    db::Params params;
};

ScopeCondition scopeCondition(const QString& alias, const QString& locationId, const QStringList& items)
{
    ScopeCondition c;
    QStringList parts;
    if (!locationId.isEmpty()) {
        parts << QStringLiteral("%1.LocationID = ?").arg(alias);
        c.params << locationId;
    }
    if (!items.isEmpty()) {
        const QString marks = db::marks(qsizetype(items.size()));
        parts << QStringLiteral("%1.ItemID IN (%2)").arg(alias, marks);
        for (const QString& item : items)
            c.params << item;
    }
    c.sql = parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" AND "));
    return c;
}

// The stock-card rows under "c", as the rule sees them: whether a row sets
// the stock, the balance it sets, the signed quantity it adds and the
// balance its item's first segment starts from. `from` and `where` are the
// rows' source and condition.
QString markedRows(const QString& from, const QString& where, const QString& seed)
{
    return QStringLiteral(
               "marked AS ("
               " SELECT c.RowID, c.LocationID, c.ItemID, c.TransDate, %1 AS Sets,"
               "  CASE WHEN c.SummaryCode = 'AD' THEN COALESCE(c.Quantity, 0)"
               "       WHEN c.SummaryCode = 'CM' THEN COALESCE(c.Balance, 0) END AS SetPoint,"
               "  %2 AS Delta, %3 AS Seed"
               " FROM %4 WHERE %5)")
        .arg(setsStockSql(QStringLiteral("c")), signedQuantitySql(QStringLiteral("c")), seed, from, where);
}

// Each row's running balance by the rule: one pass over the rows in the
// rule's order gives the running sum of signed quantities and of set
// points (the segment: a set point and the rows it carries); within its
// segment a row then adds what the set point adds to that sum, and before
// the first set point what the seed adds. A row that sets the stock shows
// its set point as it is.
const QString Running = QStringLiteral(
    ", pass AS ("
    " SELECT RowID, LocationID, ItemID, TransDate, Sets, SetPoint, Seed,"
    "  SUM(Delta) OVER w AS Moved, SUM(Sets) OVER w AS Segment"
    " FROM marked WINDOW w AS (PARTITION BY LocationID, ItemID ORDER BY TransDate, Sets, RowID"
    "                          ROWS UNBOUNDED PRECEDING)),"
    " running AS ("
    " SELECT RowID, TransDate, Sets,"
    "  CASE WHEN Sets = 1 THEN SetPoint ELSE Moved + COALESCE(MAX(CASE WHEN Sets = 1 THEN SetPoint - Moved END)"
    "   OVER (PARTITION BY LocationID, ItemID, Segment), Seed) END AS NewBalance"
    " FROM pass)");

// Each item's final balance by the rule: its last set point (0 without
// one) and the signed quantities of its last segment. The segments come
// from the same pass as above; the last one is known per item without
// ordering the rows again.
const QString Closing = QStringLiteral(
    ", segmented AS ("
    " SELECT LocationID, ItemID, SetPoint, Delta, SUM(Sets) OVER w AS Segment,"
    "  SUM(Sets) OVER (PARTITION BY LocationID, ItemID) AS LastSegment"
    " FROM marked WINDOW w AS (PARTITION BY LocationID, ItemID ORDER BY TransDate, Sets, RowID"
    "                          ROWS UNBOUNDED PRECEDING)),"
    " closing AS ("
    " SELECT LocationID, ItemID, COALESCE(MAX(SetPoint), 0) + SUM(Delta) AS Closing"
    " FROM segmented WHERE Segment = LastSegment GROUP BY LocationID, ItemID)");

// The update of the rows whose Balance differs from the rule's, the same
// rows named once more as the statement's target (`target`), so the server
// reads only them rather than the whole table.
QString rewriteRunning(const QString& target)
{
    return QStringLiteral(" UPDATE tbInvStockCard SET Balance = r.NewBalance FROM running r"
                          " WHERE tbInvStockCard.RowID = r.RowID AND (tbInvStockCard.Balance IS NULL"
                          "  OR ABS(tbInvStockCard.Balance - r.NewBalance) > %1) AND %2")
        .arg(SameQuantity, target);
}

// Locks the scope's tbInvent rows for the rest of the transaction, in the
// one lock order, so a posting of one of its items waits until the run has
// committed.
void lockScope(db::Database& db, const BalanceScope& scope)
{
    StockLocks locks;
    if (scope.items.isEmpty())
        locks.wholeLocation(scope.locationId);
    else if (scope.locationId.isEmpty())
        locks.everywhere(scope.items);
    else
        locks.at(scope.locationId, scope.items);
    locks.take(db);
}

// Runs `run` over the scope's item list in chunks (the whole location or
// every row in one go when the list is empty), in one transaction.
int overScope(db::Database& db, const BalanceScope& scope,
              const std::function<int(const ScopeCondition& rows, const ScopeCondition& target)>& run)
{
    const auto chunkRun = [&](const QStringList& chunk) {
        return run(scopeCondition(QStringLiteral("c"), scope.locationId, chunk),
                   scopeCondition(QStringLiteral("tbInvStockCard"), scope.locationId, chunk));
    };
    // A run the server aborts for a collision with a posting runs again.
    return db::retrying(db, [&] {
        db::Transaction tx(db);
        lockScope(db, scope);
        int changed = 0;
        if (scope.items.isEmpty())
            changed = chunkRun({});
        for (qsizetype from = 0; from < scope.items.size(); from += ChunkSize)
            changed += chunkRun(scope.items.mid(from, ChunkSize));
        tx.commit();
        return changed;
    });
}

} // namespace

QString setsStockSql(const QString& alias)
{
    return QStringLiteral("CASE WHEN %1.SummaryCode IN ('AD', 'CM') THEN 1 ELSE 0 END").arg(alias);
}

QString runningBalancesSql(const QString& condition)
{
    return QStringLiteral("WITH ") + markedRows(QStringLiteral("tbInvStockCard c"), condition, QStringLiteral("0"))
           + Running;
}

int rewriteBalances(db::Database& db, const BalanceScope& scope)
{
    return overScope(db, scope, [&](const ScopeCondition& c, const ScopeCondition& target) {
        return db.exec(runningBalancesSql(c.sql) + rewriteRunning(target.sql), c.params + target.params);
    });
}

int recomputeOnHand(db::Database& db, const BalanceScope& scope)
{
    return overScope(db, scope, [&](const ScopeCondition& c, const ScopeCondition&) {
        return db.exec(QStringLiteral("WITH ") + markedRows(QStringLiteral("tbInvStockCard c"), c.sql, QStringLiteral("0"))
                           + Closing
                           + QStringLiteral(" UPDATE tbInvent SET OnHand = k.Closing FROM closing k"
                                            " WHERE tbInvent.LocationID = k.LocationID AND tbInvent.ItemID = k.ItemID"
                                            "  AND (tbInvent.OnHand IS NULL OR ABS(tbInvent.OnHand - k.Closing) > %1)")
                                 .arg(SameQuantity),
                       c.params);
    });
}

int rewriteBalancesFrom(db::Database& db, const QString& locationId, const QStringList& items, const CardPosition& from)
{
    const QDateTime second = from.moment.addMSecs(-from.moment.time().msec());
    const int sets = from.setsStock ? 1 : 0;
    // Before the position within its second: a row of that second ordered
    // ahead of it (x is the row's alias). Its bound values: sets twice and
    // the row.
    const auto aheadInSecond = [&](const QString& x) {
        return QStringLiteral("(%1 < ? OR (%1 = ? AND %2.RowID < ?))").arg(setsStockSql(x), x);
    };
    const db::Params aheadValues{sets, sets, from.rowId};
    int changed = 0;
    for (qsizetype at = 0; at < items.size(); at += ChunkSize) {
        const QStringList chunk = items.mid(at, ChunkSize);
        const ScopeCondition keys = scopeCondition(QStringLiteral("i"), locationId, chunk);
        const ScopeCondition rows = scopeCondition(QStringLiteral("c"), locationId, chunk);
        const ScopeCondition target = scopeCondition(QStringLiteral("tbInvStockCard"), locationId, chunk);
        // Each item's seed: the last row ahead of the position in its own
        // second, else the last row of the latest earlier second, each
        // found along the index.
        const QString seeds =
            QStringLiteral(
                "seeds AS ("
                " SELECT i.LocationID, i.ItemID, COALESCE("
                "  (SELECT p.Balance FROM tbInvStockCard p"
                "   WHERE p.LocationID = i.LocationID AND p.ItemID = i.ItemID AND p.TransDate = ? AND %1"
                "   ORDER BY %2 DESC, p.RowID DESC LIMIT 1),"
                "  (SELECT p.Balance FROM tbInvStockCard p"
                "   WHERE p.LocationID = i.LocationID AND p.ItemID = i.ItemID AND p.TransDate = ("
                "    SELECT MAX(q.TransDate) FROM tbInvStockCard q"
                "    WHERE q.LocationID = i.LocationID AND q.ItemID = i.ItemID AND q.TransDate < ?)"
                "   ORDER BY %2 DESC, p.RowID DESC LIMIT 1), 0) AS Seed"
                " FROM tbInvent i WHERE %3), ")
                .arg(aheadInSecond(QStringLiteral("p")), setsStockSql(QStringLiteral("p")), keys.sql);
        const QString notAhead = QStringLiteral(" AND c.TransDate >= ? AND NOT (c.TransDate = ? AND %1)")
                                     .arg(aheadInSecond(QStringLiteral("c")));
        const QString sql =
            QStringLiteral("WITH ") + seeds
            + markedRows(QStringLiteral("tbInvStockCard c JOIN seeds s ON s.LocationID = c.LocationID "
                                        "AND s.ItemID = c.ItemID"),
                         rows.sql + notAhead, QStringLiteral("s.Seed"))
            + Running + rewriteRunning(target.sql + QStringLiteral(" AND tbInvStockCard.TransDate >= ?"));
        changed += db.exec(sql, db::Params{second} + aheadValues + db::Params{second} + keys.params + rows.params
                                    + db::Params{second, second} + aheadValues + target.params + db::Params{second});
    }
    return changed;
}

} // namespace movements
