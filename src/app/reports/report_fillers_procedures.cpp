/*
 * Builds and runs the SQL that fills the session-keyed report work tables, and the statements that
 * clear them again. Table names reach the statements as text, so every clearing function first
 * checks the name against a fixed list. The fill functions build their statements from shared SQL
 * fragments (period movements, balance before a moment, closing balance, formulary classes)
 * spliced in with QString::arg. They then bind dates, location ids and the session key in the
 * order their placeholders appear in the finished text. Where a period is given by its last day,
 * that day becomes an exclusive bound one day later.
 */
#include "app/reports/report_fillers_procedures.h"

#include "app/shared/for_order_list.h"

#include <QSqlQuery>

namespace app {

namespace {

// The work tables a session may clear; the name reaches the statement as
// fixed text, so only these are accepted.
const QStringList& workTables()
{
    // Six tables. clearSessionReportRows walks all of them, so a work table missing here is
    // neither cleared at log-out nor accepted by the other two clearing functions.
    static const QStringList tables{QStringLiteral("tbInvRptMasterInvList"), QStringLiteral("tbInvRptIssuance"),
                                    QStringLiteral("tbInvRptFormulary"), QStringLiteral("tbInvRptPriceList"),
                                    QStringLiteral("tbInvRptPriceCandidate"),
                                    QStringLiteral("tbInvRptForOrder")};
    return tables;
}

void requireWorkTable(const QString& table)
{
    // An unknown name throws db::Error before any statement is built, so nothing else can be
    // spliced into the DELETE text.
    if (!workTables().contains(table))
        throw db::Error(QStringLiteral("%1 is not a report work table.").arg(table));
}

// The day after: periods given by their last day end before it.
QDate dayAfter(const QDate& d)
{
    // Example: a period ending 31 March becomes the bound 1 April, so rows dated at any time on 31
    // March still fall below it.
    return d.addDays(1);
}

} // namespace

void clearReportWorkTable(db::Database& db, const QString& table, const QString& sessionKey)
{
    requireWorkTable(table);
    // The key is bound rather than spliced; only the checked table name goes in as text. A key
    // with no rows deletes nothing.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE SessionKey = ?").arg(table), {sessionKey});
}

void removeStaleReportRows(db::Database& db, const QString& table)
{
    requireWorkTable(table);
    const db::Dialect& d = db.dialect();
    // The cut-off is the dialect's expression for now moved back one day. The comparison is
    // strict, so a row filled exactly at the cut-off stays.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE FilledAt < %2")
                .arg(table, d.addDays(d.now(), QStringLiteral("-1"))));
}

void clearSessionReportRows(db::Database& db, const QString& sessionKey)
{
    // Each table is cleared through clearReportWorkTable in the list's order, so each name is
    // checked again.
    for (const QString& table : workTables())
        clearReportWorkTable(db, table, sessionKey);
}

QString periodMovements(const db::Dialect& dialect, const QString& item)
{
    // Each engine reads the item's rows after the item itself, whatever
    // its estimates: SQLite keeps the order of a CROSS JOIN, PostgreSQL that
    // of a LATERAL subquery it may not flatten.
    if (dialect.isSQLite())
        return QStringLiteral("CROSS JOIN tbInvStockCard K ON K.LocationID = %1.LocationID AND K.ItemID = %1.ItemID "
                              "AND K.TransDate >= ? AND K.TransDate < ?")
            .arg(item);
    // Both forms expose the rows as K and take the period's start, then its exclusive end. Callers
    // therefore bind the same pair whichever engine runs.
    return QStringLiteral("CROSS JOIN LATERAL (SELECT * FROM tbInvStockCard S WHERE S.LocationID = %1.LocationID "
                          "AND S.ItemID = %1.ItemID AND S.TransDate >= ? AND S.TransDate < ? OFFSET 0) K")
        .arg(item);
}

QString stockCardBalanceBefore()
{
    // Ties on TransDate go to the highest RowID, so of several rows on the last day the one with
    // the greatest RowID gives the balance.
    return QStringLiteral("(SELECT K.Balance FROM tbInvStockCard K "
                          "  WHERE K.LocationID = I.LocationID AND K.ItemID = I.ItemID AND K.TransDate < ? "
                          "  ORDER BY K.TransDate DESC, K.RowID DESC LIMIT 1)");
}

// Example: an item whose stock-card rows all come after the moment has no balance before it, but
// EXISTS finds rows, so its closing is 0. An item with no stock-card rows at all falls back to
// tbInvent.OnHand, and a NULL OnHand gives 0.
QString masterListClosing()
{
    // The balance before the moment when there is one; the stock card is
    // searched for any row only when there is none.
    return QStringLiteral("COALESCE(%1, CASE WHEN EXISTS (SELECT 1 FROM tbInvStockCard K "
                          "                               WHERE K.LocationID = I.LocationID AND K.ItemID = I.ItemID) "
                          "                  THEN 0 ELSE COALESCE(I.OnHand, 0) END)")
        .arg(stockCardBalanceBefore());
}

// The movements subquery P is a LEFT JOIN, so items without movements get zeros, while the inner
// JOIN on tbInvMaster drops items missing from the master. Example: opening 10, in 5, sales 3,
// credit memo 1 and withdrawal 2 lead to 11; a closing of 12 then gives an adjustment of 1 and a
// quantity out of 3 + 2 - 1 = 4.
void sp_Inv_InsertMasterInventoryList(db::Database& db, const QString& sessionKey, const QString& locationId,
                                      const QDate& from, const QDate& to)
{
    // The balances are worked out once per item (a materialized table):
    // the list's columns use them several times each.
    const QString sql = QStringLiteral(
        "WITH A AS MATERIALIZED ("
        "  SELECT I.LocationID, I.ItemID, I.AverageCost AS Cost, "
        "    COALESCE(%1, 0) AS Opening, %3 AS Closing, "
        "    COALESCE(P.QtyIn, 0) AS QtyIn, COALESCE(P.Sales, 0) AS Sales, "
        "    COALESCE(P.CreditMemo, 0) AS CreditMemo, COALESCE(P.Withdrawal, 0) AS Withdrawal "
        "  FROM tbInvent I "
        "  LEFT JOIN (SELECT J.ItemID, "
        "               SUM(CASE WHEN K.SummaryCode IN ('PU', 'RT') THEN K.Quantity ELSE 0 END) AS QtyIn, "
        "               SUM(CASE WHEN K.SummaryCode IN ('PH', 'CS') THEN K.Quantity ELSE 0 END) AS Sales, "
        "               SUM(CASE WHEN K.SummaryCode IN ('PC', 'CC') THEN K.Quantity ELSE 0 END) AS CreditMemo, "
        "               SUM(CASE WHEN K.SummaryCode = 'WD' THEN K.Quantity ELSE 0 END) AS Withdrawal "
        "             FROM tbInvent J %4 "
        "             WHERE J.LocationID = ? "
        "             GROUP BY J.ItemID) P ON P.ItemID = I.ItemID "
        "  WHERE I.LocationID = ? AND (I.ItemStatus = 0 OR I.ItemStatus IS NULL)) "
        "INSERT INTO tbInvRptMasterInvList (SessionKey, LocationID, ItemID, ItemName, ItemDesc, SupplierID, "
        "  SupplierName, ItemClassificationID, ClassificationName, GenericName, UnitOfMeasure, Packing, "
        "  BeginningBalance, QuantityIn, Sales, CreditMemo, Withdrawal, Adjustment, QuantityOut, OnHand, "
        "  ListCost, AverageCost, TotalCost, FilledAt) "
        "SELECT CAST(? AS VARCHAR(64)), A.LocationID, A.ItemID, M.ItemName, M.ItemDesc, M.SupplierID, "
        "  S.SupplierName, M.ItemClassificationID, C.ItemClassificationName, G.GenericName, U.UnitOfMeasure, "
        "  M.Packing, A.Opening, A.QtyIn, A.Sales, A.CreditMemo, A.Withdrawal, "
        "  A.Closing - (A.Opening + A.QtyIn - A.Sales + A.CreditMemo - A.Withdrawal), "
        "  A.Sales + A.Withdrawal - A.CreditMemo, A.Closing, M.ListCost, "
        "  COALESCE(A.Cost, M.AverageCost, 0), A.Closing * COALESCE(A.Cost, M.AverageCost, 0), %2 "
        "FROM A "
        "JOIN tbInvMaster M ON M.ItemID = A.ItemID "
        "LEFT JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID "
        "LEFT JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID "
        "LEFT JOIN tbforGeneric G ON G.GenericID = M.GenericID "
        "LEFT JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID")
                            .arg(stockCardBalanceBefore(), db.dialect().now(), masterListClosing(),
                                 periodMovements(db.dialect(), QStringLiteral("J")));
    // Opening uses `from` and Closing uses the day after `to`. With to = 31 March, the closing is
    // the balance before 1 April, and the movements run from `from` through all of 31 March.
    const QDate end = dayAfter(to);
    // Placeholders in text order: the opening's moment, the closing's moment, the period's two
    // bounds, the location for the movements, the location for the items, then the session key.
    // That order is why from and end appear twice.
    db.exec(sql, {from, end, from, end, locationId, locationId, sessionKey});
}

void sp_Inv_Insert_tbInvRptIssuance(db::Database& db, const QString& sessionKey, const QDate& from, const QDate& to,
                                    const QString& locationId)
{
    // Only headers with Status 'P' count. Here `to` is bound as given and is exclusive, with no
    // day added. Each detail line gives one row with Amount = Quantity * UnitCost; for example, 4
    // at 2.50 gives 10.00.
    db.exec(QStringLiteral(
                "INSERT INTO tbInvRptIssuance (SessionKey, LocationID, TargetLocationID, TargetLocation, TransDate, "
                "  RefNum, SummaryCode, ItemID, ItemName, ItemDesc, ItemClassificationID, ClassificationName, "
                "  UnitOfMeasure, Quantity, UnitCost, Amount, ForRetail, ExpiryDate, FilledAt) "
                "SELECT CAST(? AS VARCHAR(64)), H.LocationID, H.TargetLocationID, L.Location, H.TransDate, H.TransNum, "
                "  'WD', D.ItemID, M.ItemName, M.ItemDesc, M.ItemClassificationID, C.ItemClassificationName, "
                "  U.UnitOfMeasure, D.Quantity, D.UnitCost, D.Quantity * D.UnitCost, D.ForRetail, D.ExpiryDate, %1 "
                "FROM tbInvWithdrawHeader H "
                "JOIN tbInvWithdrawDetails D ON D.RecordNumber = H.RecordNumber "
                "LEFT JOIN tbInvLocation L ON L.LocationID = H.TargetLocationID "
                "LEFT JOIN tbInvMaster M ON M.ItemID = D.ItemID "
                "LEFT JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID "
                "LEFT JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
                "WHERE H.Status = 'P' AND H.LocationID = ? AND H.TransDate >= ? AND H.TransDate < ?")
                .arg(db.dialect().now()),
            {sessionKey, locationId, from, to});
}

void insertConsolidatedMasterList(db::Database& db, const QString& sessionKey, const QStringList& locationIds,
                                  const QDate& from, const QDate& to)
{
    // No locations means nothing to insert, and no empty IN () list is ever built.
    if (locationIds.isEmpty())
        return;
    // One placeholder list serves both IN clauses, so the ids are bound twice below.
    const QString marks = db::marks(locationIds.size());
    // The subquery keeps only PH, PC, CS, CC and WD movements before grouping. An item with none
    // of these in the period has no C row, so its QuantityOut comes out NULL, not 0.
    const QString sql = QStringLiteral(
        "INSERT INTO tbInvRptMasterInvList (SessionKey, LocationID, ItemID, QuantityOut, OnHand, FilledAt) "
        "SELECT CAST(? AS VARCHAR(64)), A.LocationID, A.ItemID, (C.Sales + C.Withdrawal) - C.CreditMemo, "
        "  COALESCE(A.OnHand, 0), %2 "
        "FROM tbInvent A LEFT OUTER JOIN "
        "  (SELECT J.ItemID, J.LocationID, "
        "     SUM(CASE WHEN K.SummaryCode IN ('PH', 'CS') THEN K.Quantity ELSE 0 END) AS Sales, "
        "     SUM(CASE WHEN K.SummaryCode IN ('PC', 'CC') THEN K.Quantity ELSE 0 END) AS CreditMemo, "
        "     SUM(CASE WHEN K.SummaryCode = 'WD' THEN K.Quantity ELSE 0 END) AS Withdrawal "
        "   FROM tbInvent J %3 "
        "   WHERE J.LocationID IN (%1) AND K.SummaryCode IN ('PH', 'PC', 'CS', 'CC', 'WD') "
        "   GROUP BY J.LocationID, J.ItemID) C ON A.LocationID = C.LocationID AND A.ItemID = C.ItemID "
        "WHERE A.LocationID IN (%1) AND (A.ItemStatus = 0 OR A.ItemStatus IS NULL)")
                            .arg(marks, db.dialect().now(), periodMovements(db.dialect(), QStringLiteral("J")));
    // Binding follows the text: the session key, the period's two bounds inside the movements
    // join, the ids for the subquery's IN, then the same ids again for the outer WHERE.
    db::Params params{sessionKey, from, to};
    for (int pass = 0; pass < 2; ++pass)
        for (const QString& id : locationIds)
            params << id;
    db.exec(sql, params);
}

QString formularyClassesOfGenerics()
{
    // A node matches a top-level class (a key with no '.') when its key equals the class key or
    // starts with the class key plus '.'. Example: node 12.3.4 matches class 12 but not class 1,
    // because its first two characters are not '1.'. MAX picks one name per node when several
    // classes match.
    return QStringLiteral(
        "(SELECT E.Node_ID, MAX(D.ClassificationName) AS ClassificationName "
        "   FROM tbForNodes E "
        "   JOIN tbforClassification D "
        "     ON D.Node_Key NOT LIKE '%.%' "
        "    AND (E.Node_Key = D.Node_Key "
        "         OR SUBSTR(E.Node_Key, 1, LENGTH(D.Node_Key) + 1) = D.Node_Key || '.') "
        "  WHERE E.Node_Type = 2 "
        "  GROUP BY E.Node_ID)");
}

void insertFormularyReport(db::Database& db, const QString& sessionKey, const QString& locationId, int mode)
{
    // Every mode other than 1 takes the price branch, including 0 and negative values.
    const bool stock = mode == 1;
    const QString amounts = stock ? QStringLiteral("COALESCE(A.OnHand, 0), ROUND(COALESCE(B.AverageCost, 0), 2), ")
                                  : QStringLiteral("COALESCE(A.SellingPriceIn, 0), COALESCE(A.SellingPriceOut, 0), ");
    // The optional column names go in at %2 in the column list and their values at %3 just before
    // the fill time, so column and value counts agree in both modes. In price mode the two selling
    // prices land in the OnHand and AverageCost columns.
    const QString costColumns = stock ? QString() : QStringLiteral("ListCost, Packing, ");
    const QString costs = stock ? QString() : QStringLiteral("COALESCE(B.ListCost, 0), COALESCE(B.Packing, 1), ");
    // One row per item: the item at the location and its master are one
    // row each, and the classification is settled per generic first, so
    // nothing is grouped over the location's items.
    db.exec(QStringLiteral(
                "INSERT INTO tbInvRptFormulary (SessionKey, ItemID, ItemName, ItemDesc, OnHand, AverageCost, "
                "  GenericName, ClassificationName, %2FilledAt) "
                "SELECT CAST(? AS VARCHAR(64)), A.ItemID, COALESCE(B.ItemName, ''), COALESCE(B.ItemDesc, ''), %1"
                "  COALESCE(C.GenericName, ''), COALESCE(K.ClassificationName, ''), %3%4 "
                "FROM tbInvent A "
                "LEFT OUTER JOIN tbInvMaster B ON A.ItemID = B.ItemID "
                "LEFT OUTER JOIN tbforGeneric C ON B.GenericID = C.GenericID "
                "LEFT OUTER JOIN %5 K ON K.Node_ID = C.GenericID "
                "WHERE A.LocationID = ? AND (A.ItemStatus = 0 OR A.ItemStatus IS NULL)")
                .arg(amounts, costColumns, costs, db.dialect().now(), formularyClassesOfGenerics()),
            {sessionKey, locationId});
}

void insertForOrderReport(db::Database& db, const QString& sessionKey, const QString& locationId,
    const QStringList& classIds, ForOrderSite site, int mode)
{
    // The chart is built from this same list, which is what lets the loop below pair chart item
    // rows with list rows by position.
    const std::vector<db::Row> list = forOrderList(db, {locationId, std::nullopt, classIds});
    const std::vector<ForOrderChartRow> chart = buildForOrderChart(list, site, mode);
    QSqlQuery insert = db.prepare(QStringLiteral(
        "INSERT INTO tbInvRptForOrder (SessionKey, FilledAt, LocationID, ItemID, ItemName, GenericID, GenericName, "
        "ItemClassificationID, Packing, AMC, BOH, IT, ForOrder, ListCost, AveConsumption) "
        "VALUES (?, %1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(db.dialect().now()));
    // The chart's item rows follow the list's rows one for one.
    std::size_t next = 0;
    for (const ForOrderChartRow& c : chart) {
        if (!c.isItem())
            continue;
        // `next` moves on only at item rows, so the k-th item row of the chart reads the k-th row
        // of the list.
        const db::Row& r = list[next++];
        // The values follow the statement's placeholder order, with FilledAt spliced in as the
        // dialect's now. The list's GLCode and Description fill GenericID and GenericName;
        // ForOrder is the chart's computed value and the rest come from the list row.
        const QVariantList values{sessionKey, locationId, r.text(QStringLiteral("ItemID")),
            r.text(QStringLiteral("Item Name")), r.text(QStringLiteral("GLCode")), r.text(QStringLiteral("Description")),
            r.text(QStringLiteral("ItemClassificationID")), r.integer(QStringLiteral("Packing")),
            r.number(QStringLiteral("AMC")), r.number(QStringLiteral("BOH")), r.number(QStringLiteral("IT")),
            c.forOrderValue(), r.number(QStringLiteral("ListCost")), r.number(QStringLiteral("AveConsumption"))};
        for (int k = 0; k < values.size(); ++k)
            insert.bindValue(k, db.bindable(values.at(k)));
        db.execPrepared(insert);
    }
}

} // namespace app
