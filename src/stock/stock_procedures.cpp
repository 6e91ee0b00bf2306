#include "stock/stock_procedures.h"

#include "movements/StockMovements.h"

namespace stock {

namespace {

// Codes that set the stock rather than move it.
const QString kSets = QStringLiteral("CASE WHEN %1.SummaryCode IN ('AD', 'CM') THEN 1 ELSE 0 END");

// IN lists are bound value by value, in chunks well below either engine's
// limit of bound values.
constexpr qsizetype ChunkSize = 500;

QVariant dayStart(const QDate& day)
{
    return db::toDb(QDateTime(day, QTime(0, 0)));
}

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
        const QString marks = QStringList(items.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        parts << QStringLiteral("%1.ItemID IN (%2)").arg(alias, marks);
        for (const QString& item : items)
            c.params << item;
    }
    c.sql = parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" AND "));
    return c;
}

// The stock-card rows that match the condition as the balance rule sees
// them: whether a row sets the stock (counts and credit-memo adjustments),
// the balance it sets, and the signed quantity it adds.
QString markedRows(const QString& condition)
{
    return QStringLiteral(
               "WITH marked AS ("
               " SELECT c.RowID, c.LocationID, c.ItemID, c.TransDate, %1 AS Sets,"
               "  CASE WHEN c.SummaryCode = 'AD' THEN COALESCE(c.Quantity, 0)"
               "       WHEN c.SummaryCode = 'CM' THEN COALESCE(c.Balance, 0) END AS SetPoint,"
               "  %2 AS Delta"
               " FROM tbInvStockCard c WHERE %3)")
        .arg(kSets.arg(QStringLiteral("c")), movements::signedQuantitySql(QStringLiteral("c")), condition);
}

// Each row's running balance by the rule: one pass over the rows in the
// rule's order gives the running sum of signed quantities and of set
// points (the segment: a set point and the rows it carries); within its
// segment a row then adds what the set point adds to that sum. A row that
// sets the stock shows its set point as it is.
const QString kRunning = QStringLiteral(
    ", pass AS ("
    " SELECT RowID, LocationID, ItemID, TransDate, Sets, SetPoint,"
    "  SUM(Delta) OVER w AS Moved, SUM(Sets) OVER w AS Segment"
    " FROM marked WINDOW w AS (PARTITION BY LocationID, ItemID ORDER BY TransDate, Sets, RowID"
    "                          ROWS UNBOUNDED PRECEDING)),"
    " running AS ("
    " SELECT RowID, TransDate, Sets,"
    "  CASE WHEN Sets = 1 THEN SetPoint ELSE Moved + COALESCE(MAX(CASE WHEN Sets = 1 THEN SetPoint - Moved END)"
    "   OVER (PARTITION BY LocationID, ItemID, Segment), 0) END AS NewBalance"
    " FROM pass)");

// Each item's final balance by the rule: its last set point (0 without
// one) and the signed quantities of its last segment. The segments come
// from the same pass as above; the last one is known per item without
// ordering the rows again.
const QString kClosing = QStringLiteral(
    ", segmented AS ("
    " SELECT LocationID, ItemID, SetPoint, Delta, SUM(Sets) OVER w AS Segment,"
    "  SUM(Sets) OVER (PARTITION BY LocationID, ItemID) AS LastSegment"
    " FROM marked WINDOW w AS (PARTITION BY LocationID, ItemID ORDER BY TransDate, Sets, RowID"
    "                          ROWS UNBOUNDED PRECEDING)),"
    " closing AS ("
    " SELECT LocationID, ItemID, COALESCE(MAX(SetPoint), 0) + SUM(Delta) AS Closing"
    " FROM segmented WHERE Segment = LastSegment GROUP BY LocationID, ItemID)");

// Balances are sums of quantities that may carry decimals: a difference
// below this is the same balance added in another order.
const QString kSameQuantity = QStringLiteral("0.0000001");

// Locks the scope's tbInvent rows for the rest of the transaction, so a
// posting of one of its items waits until the run has committed (SQLite's
// write transaction holds the whole database already).
void lockScope(db::Database& db, const BalanceScope& scope, const QStringList& items)
{
    if (db.dialect().isSQLite())
        return;
    const ScopeCondition c = scopeCondition(QStringLiteral("i"), scope.locationId, items);
    db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT i.ItemID FROM tbInvent i WHERE %1 "
                             "ORDER BY i.LocationID, i.ItemID%2) locked")
                  .arg(c.sql, db.dialect().forUpdate()),
              c.params);
}

// Runs `run` over the scope's item list in chunks (the whole location or
// every row in one go when the list is empty), in one transaction.
int overScope(db::Database& db, const BalanceScope& scope,
              const std::function<int(const ScopeCondition& rows, const ScopeCondition& target)>& run)
{
    // The rows read under "c"; the same rows once more as the target of the
    // rewrite, so the server reads only them rather than the whole table.
    const auto chunkRun = [&](const QStringList& chunk) {
        lockScope(db, scope, chunk);
        return run(scopeCondition(QStringLiteral("c"), scope.locationId, chunk),
                   scopeCondition(QStringLiteral("tbInvStockCard"), scope.locationId, chunk));
    };
    db::Transaction tx(db);
    int changed = 0;
    if (scope.items.isEmpty())
        changed = chunkRun({});
    for (qsizetype from = 0; from < scope.items.size(); from += ChunkSize)
        changed += chunkRun(scope.items.mid(from, ChunkSize));
    tx.commit();
    return changed;
}

std::vector<db::Row> stockCardList(db::Database& db, const QString& locationId, const QString& itemId,
                                   const QDate& start, const QDate& end, bool ascending)
{
    const QString direction = ascending ? QString() : QStringLiteral(" DESC");
    const QString sql =
        QStringLiteral(
            "SELECT c.TransDate AS TransDate, '' AS Account, '' AS EmployeeNumber, '' AS PatientID,"
            " '' AS PatientName, c.RefNum AS RefNum,"
            " CASE c.SummaryCode WHEN 'WD' THEN 'Transfer Out' WHEN 'RT' THEN 'Transfer In'"
            "  WHEN 'PU' THEN 'Received from Supplier' WHEN 'RS' THEN 'Returned to Supplier'"
            "  WHEN 'AD' THEN 'Physical Count' WHEN 'CM' THEN 'Credit Memo Adjustment'"
            "  WHEN 'PH' THEN 'Inpatient Charge' WHEN 'CS' THEN 'Outpatient - Cash'"
            "  WHEN 'PC' THEN 'Inpatient Credit Memo' WHEN 'CC' THEN 'Outpatient Credit Memo'"
            "  ELSE c.SummaryCode END AS Description,"
            " c.Quantity AS Quantity, '' AS Clerk, c.Balance AS Balance, c.NetCost AS \"Net Cost\","
            " c.Amount AS Amount, c.LotNumber AS \"Lot #\", c.SummaryCode AS Code, c.UserID AS UserID,"
            " CASE WHEN c.RRecordNumber IS NULL OR c.RRecordNumber = 0 THEN ''"
            "  ELSE CAST(c.RRecordNumber AS VARCHAR(20)) END AS RRecordNumber,"
            " '' AS PostingDate"
            " FROM tbInvStockCard c"
            " WHERE c.LocationID = ? AND c.ItemID = ? AND c.TransDate >= ? AND c.TransDate < ?"
            " ORDER BY c.TransDate%1, %2%1, c.RowID%1")
            .arg(direction, kSets.arg(QStringLiteral("c")));
    return db.select(sql, {locationId, itemId, dayStart(start), dayStart(end.addDays(1))});
}

} // namespace

// ---------------------------------------------------------------- stock card

QString movementName(const QString& code)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("WD"), QStringLiteral("Transfer Out")},
        {QStringLiteral("RT"), QStringLiteral("Transfer In")},
        {QStringLiteral("PU"), QStringLiteral("Received from Supplier")},
        {QStringLiteral("RS"), QStringLiteral("Returned to Supplier")},
        {QStringLiteral("AD"), QStringLiteral("Physical Count")},
        {QStringLiteral("CM"), QStringLiteral("Credit Memo Adjustment")},
        {QStringLiteral("PH"), QStringLiteral("Inpatient Charge")},
        {QStringLiteral("CS"), QStringLiteral("Outpatient - Cash")},
        {QStringLiteral("PC"), QStringLiteral("Inpatient Credit Memo")},
        {QStringLiteral("CC"), QStringLiteral("Outpatient Credit Memo")}};
    return names.value(code, code);
}

std::vector<db::Row> sp_Inv_StockCardList(db::Database& db, const QString& locationId, const QString& itemId,
                                          const QDate& start, const QDate& end)
{
    return stockCardList(db, locationId, itemId, start, end, false);
}

std::vector<db::Row> sp_Inv_StockCardList_ASC(db::Database& db, const QString& locationId, const QString& itemId,
                                              const QDate& start, const QDate& end)
{
    return stockCardList(db, locationId, itemId, start, end, true);
}

std::vector<db::Row> sp_Inv_StockCardSummary(db::Database& db, const QString& locationId, const QString& itemId,
                                             const QDate& start, const QDate& end)
{
    // Quantity of a row with its sign for the field: `in` counts, `less`
    // is taken off (a sale's credit memo).
    const auto qty = [](const char* in, const char* less = nullptr) {
        return less ? QStringLiteral("CASE WHEN c.SummaryCode = '%1' THEN c.Quantity WHEN c.SummaryCode = '%2' "
                                     "THEN -c.Quantity ELSE 0 END")
                          .arg(QLatin1String(in), QLatin1String(less))
                    : QStringLiteral("CASE WHEN c.SummaryCode = '%1' THEN c.Quantity ELSE 0 END").arg(QLatin1String(in));
    };
    const auto sales = [](const char* in, const char* less) {
        return QStringLiteral("CASE WHEN c.SummaryCode = '%1' THEN c.Amount WHEN c.SummaryCode = '%2' "
                              "THEN -c.Amount ELSE 0 END")
            .arg(QLatin1String(in), QLatin1String(less));
    };
    const QString adjust = QStringLiteral("CASE WHEN r.Sets = 1 THEN r.NewBalance - r.BalanceBefore ELSE 0 END");
    const auto field = [](const QString& expression, const char* name) {
        return QStringLiteral("COALESCE(SUM(%1), 0) AS %2").arg(expression, QLatin1String(name));
    };
    const auto cost = [](const QString& quantity) { return QStringLiteral("(%1) * COALESCE(c.NetCost, a.Cost)").arg(quantity); };
    const QStringList fields{
        field(qty("WD"), "QtyWithdrawn"),
        field(qty("RT"), "QtyInDept"),
        field(qty("PU"), "QtyInSupplier"),
        field(qty("RS"), "QtyReturned"),
        field(qty("PH", "PC"), "QtySoldIn"),
        QStringLiteral("0 AS QtySoldOut"),
        field(qty("CS", "CC"), "QtySoldCash"),
        field(adjust, "QtyAdjust1"),
        field(cost(qty("WD")), "CostWithdrawn"),
        field(cost(qty("RT")), "CostInDept"),
        field(cost(qty("PU")), "CostInSupplier"),
        field(cost(qty("RS")), "costreturned"),
        field(cost(qty("PH", "PC")), "CostSoldIn"),
        QStringLiteral("0 AS CostSoldOut"),
        field(cost(qty("CS", "CC")), "CostSoldCash"),
        field(cost(adjust), "CostAdjust1"),
        field(sales("PH", "PC"), "SalesSoldIn"),
        QStringLiteral("0 AS SalesSoldOut"),
        field(sales("CS", "CC"), "SalesSoldCash")};
    const QString sql =
        markedRows(QStringLiteral("c.LocationID = ? AND c.ItemID = ?")) + kRunning
        + QStringLiteral(", ordered AS ("
                         " SELECT RowID, Sets, NewBalance,"
                         "  COALESCE(LAG(NewBalance) OVER (ORDER BY TransDate, Sets, RowID), 0) AS BalanceBefore"
                         " FROM running)"
                         " SELECT %1"
                         " FROM tbInvStockCard c JOIN ordered r ON r.RowID = c.RowID"
                         " CROSS JOIN (SELECT COALESCE(MAX(AverageCost), 0) AS Cost FROM tbInvMaster"
                         "             WHERE ItemID = ?) a"
                         " WHERE c.TransDate >= ? AND c.TransDate < ?")
              .arg(fields.join(QStringLiteral(", ")));
    return db.select(sql, {locationId, itemId, itemId, dayStart(start), dayStart(end.addDays(1))});
}

// ---------------------------------------------------------------- balances

int rewriteBalances(db::Database& db, const BalanceScope& scope)
{
    return overScope(db, scope, [&](const ScopeCondition& c, const ScopeCondition& target) {
        return db.exec(markedRows(c.sql) + kRunning
                           + QStringLiteral(" UPDATE tbInvStockCard SET Balance = r.NewBalance FROM running r"
                                            " WHERE tbInvStockCard.RowID = r.RowID AND (tbInvStockCard.Balance IS NULL"
                                            "  OR ABS(tbInvStockCard.Balance - r.NewBalance) > %1) AND %2")
                                 .arg(kSameQuantity, target.sql),
                       c.params + target.params);
    });
}

int recomputeOnHand(db::Database& db, const BalanceScope& scope)
{
    return overScope(db, scope, [&](const ScopeCondition& c, const ScopeCondition&) {
        return db.exec(markedRows(c.sql) + kClosing
                           + QStringLiteral(" UPDATE tbInvent SET OnHand = k.Closing FROM closing k"
                                            " WHERE tbInvent.LocationID = k.LocationID AND tbInvent.ItemID = k.ItemID"
                                            "  AND (tbInvent.OnHand IS NULL OR ABS(tbInvent.OnHand - k.Closing) > %1)")
                                 .arg(kSameQuantity),
                       c.params);
    });
}

void sp_Inv_UpdateBalance(db::Database& db, const QString& itemId, const QString& locationId)
{
    rewriteBalances(db, {locationId, {itemId}});
}

void sp_Inv_RecomputeBalance(db::Database& db, const QString& locationId)
{
    // An empty code would widen the run to every location.
    if (locationId.isEmpty())
        return;
    recomputeOnHand(db, {locationId, {}});
}

std::vector<db::Row> sp_Inv_List_ItemsAndLocation_PerLocation(db::Database& db, const QString& locationId)
{
    return db.select(
        QStringLiteral("SELECT L.Location, TRIM(COALESCE(M.ItemName, '') || ' ' || COALESCE(M.ItemDesc, '')) "
                       "AS Description, I.ItemID AS Code, I.LocationID "
                       "FROM tbInvent I JOIN tbInvLocation L ON L.LocationID = I.LocationID "
                       "LEFT JOIN tbInvMaster M ON M.ItemID = I.ItemID "
                       "WHERE I.LocationID = ? AND EXISTS (SELECT 1 FROM tbInvStockCard c "
                       "WHERE c.LocationID = I.LocationID AND c.ItemID = I.ItemID) "
                       "ORDER BY M.ItemName, I.ItemID"),
        {locationId});
}

} // namespace stock
