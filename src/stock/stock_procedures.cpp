/*
 * Builds the stock-card queries and balance runs as SQL on the caller's connection. Both card
 * orders come from one private query builder that differs only in sort direction. The period
 * summary assembles its column list from small expression builders and joins a running-balance CTE
 * from movements, so each adjustment is measured against the balance just before it. Every date
 * range is half-open: from midnight of the start day up to midnight after the end day. The balance
 * writers hand their location and item set to movements.
 */
#include "stock/stock_procedures.h"

#include "movements/Balances.h"

namespace stock {

namespace {

// Midnight of the day in the database's form. It is the inclusive lower bound for the start day
// and, given the day after the end, the exclusive upper bound.
QVariant dayStart(const QDate& day)
{
    return db::toDb(QDateTime(day, QTime(0, 0)));
}

std::vector<db::Row> stockCardList(db::Database& db, const QString& locationId, const QString& itemId,
                                   const QDate& start, const QDate& end, bool ascending)
{
    // The suffix is appended to all three sort keys, so date, the movements ordering key and RowID
    // all run the same way. A row's place within its moment therefore stays consistent in both
    // orders.
    const QString direction = ascending ? QString() : QStringLiteral(" DESC");
    // The CASE repeats movementName's table, so a code added to one must be added to the other.
    // RRecordNumber is cast to text so that NULL and 0 both come out as empty text.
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
            .arg(direction, movements::setsStockSql(QStringLiteral("c")));
    // Adding a day makes the end day whole: with start equal to end, rows from that midnight up
    // to, but not including, the next midnight are returned, last-second times included.
    return db.select(sql, {locationId, itemId, dayStart(start), dayStart(end.addDays(1))});
}

} // namespace

// ---------------------------------------------------------------- stock card

QString movementName(const QString& code)
{
    // Built once on first call. value(code, code) hands back an unknown code unchanged, so "XX"
    // shows as "XX".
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
    // Newest first; the _ASC variant below differs only in the flag.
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
        // With a second code the credit memo is negated, so a charge of 5 and a credit memo of 2
        // sum to 3; any other code contributes 0.
        return less ? QStringLiteral("CASE WHEN c.SummaryCode = '%1' THEN c.Quantity WHEN c.SummaryCode = '%2' "
                                     "THEN -c.Quantity ELSE 0 END")
                          .arg(QLatin1String(in), QLatin1String(less))
                    : QStringLiteral("CASE WHEN c.SummaryCode = '%1' THEN c.Quantity ELSE 0 END").arg(QLatin1String(in));
    };
    // The same signing applied to Amount instead of Quantity.
    const auto sales = [](const char* in, const char* less) {
        return QStringLiteral("CASE WHEN c.SummaryCode = '%1' THEN c.Amount WHEN c.SummaryCode = '%2' "
                              "THEN -c.Amount ELSE 0 END")
            .arg(QLatin1String(in), QLatin1String(less));
    };
    // Only rows with Sets = 1 contribute, as the change they made: a count that sets the balance
    // to 40 when it stood at 35 adds 5.
    const QString adjust = QStringLiteral("CASE WHEN r.Sets = 1 THEN r.NewBalance - r.BalanceBefore ELSE 0 END");
    // COALESCE turns the NULL sum of an empty period into 0, so every field of the single row is
    // numeric.
    const auto field = [](const QString& expression, const char* name) {
        return QStringLiteral("COALESCE(SUM(%1), 0) AS %2").arg(expression, QLatin1String(name));
    };
    // The row's NetCost, or when it is NULL the master's average cost; a.Cost is 0 when the item
    // has no master row.
    const auto cost = [](const QString& quantity) { return QStringLiteral("(%1) * COALESCE(c.NetCost, a.Cost)").arg(quantity); };
    // Order here is the column order of the result; the Out columns are literal zeros, not sums.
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
    // LAG runs inside the CTE over all of the item's rows at the location, before the outer date
    // filter. The first adjustment of a period is therefore measured against the balance left by
    // earlier rows; only the very first row of the card gets 0 as its balance before.
    const QString sql =
        movements::runningBalancesSql(QStringLiteral("c.LocationID = ? AND c.ItemID = ?"))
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
    // Parameters follow placeholder order: location and item for the CTE filter, the item again
    // for the master cost, then the two date bounds.
    return db.select(sql, {locationId, itemId, itemId, dayStart(start), dayStart(end.addDays(1))});
}

// ---------------------------------------------------------------- balances

void sp_Inv_UpdateBalance(db::Database& db, const QString& itemId, const QString& locationId)
{
    // The arguments are reordered: location first, then a one-item list.
    movements::rewriteBalances(db, {locationId, {itemId}});
}

void sp_Inv_RecomputeBalance(db::Database& db, const QString& locationId)
{
    // An empty code would widen the run to every location.
    if (locationId.isEmpty())
        return;
    // The empty item list stands for the location's items as a whole, unlike the one-item list
    // above.
    movements::recomputeOnHand(db, {locationId, {}});
}

std::vector<db::Row> sp_Inv_List_ItemsAndLocation_PerLocation(db::Database& db, const QString& locationId)
{
    // EXISTS keeps only items with at least one stock-card row at this location. TRIM drops the
    // stray space when the name or description is missing. The LEFT JOIN keeps items that have no
    // master row, with an empty description.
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
