/*
 * Reads the for-order figures of items at a location and the single-item readings built on them.
 * forOrderStatement puts together one SELECT whose bound values must follow the order of its
 * placeholders in the text. Its consumption part differs by engine: a correlated sum per item on
 * SQLite, a grouped join on PostgreSQL. forOrderFigures first settles the period, then runs the
 * statement and adds Floor and Ceiling to each row. ForOrderInputColumns finds the column
 * positions once, so that rows of one shape can be read by index.
 */
#include "app/shared/for_order_figures.h"

#include "app/shared/for_order.h"
#include "app/shared/order_line_sql.h"
#include "app/shared/shared_procedures.h"

#include <QLocale>
#include <QStringList>

namespace app {

namespace {

// The condition "%1 = ?" gets a column name put in for %1 wherever the statement narrows by item,
// and the item code is bound again at each such place.
ForOrderFilter oneItem(const QString& itemId, const QString& locationId, const QDate& start, const QDate& end)
{
    ForOrderFilter f;
    f.locationId = locationId;
    f.start = start;
    f.end = end;
    f.itemCondition = QStringLiteral("%1 = ?");
    f.itemParams = {itemId};
    return f;
}

} // namespace

QDate serverToday(db::Database& db)
{
    // Asks the engine for its own current date through the dialect's expression, so the period
    // follows the server's clock, not this machine's.
    return db::fromDb(db.scalar(QStringLiteral("SELECT %1").arg(db.dialect().today()))).date();
}

ForOrderFilter settled(db::Database& db, ForOrderFilter f)
{
    // A single invalid date is enough for both dates to be replaced, so a half-given period is
    // never read.
    if (!f.start.isValid() || !f.end.isValid()) {
        const ConsumptionPeriod p = consumptionPeriodEnding(serverToday(db));
        f.start = p.start;
        f.end = p.end;
    }
    return f;
}

ForOrderStatement forOrderStatement(const db::Dialect& dialect, const ForOrderFilter& f, const ForOrderMore& more)
{
    // The condition is put into each part that reads items, so a reading of
    // a few items never sums a whole location's history.
    const auto narrowed = [&](const QString& column) {
        // With no condition this gives an empty text and adds no AND. With "%1 = ?" and
        // "sc.ItemID" it gives " AND (sc.ItemID = ?)".
        return f.itemCondition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(f.itemCondition.arg(column));
    };
    // The supplier's figure when above 0, else the hospital's. The hospital part h is a single row
    // of maxima joined ON 1 = 1, so every item row gets it.
    const QString months = QStringLiteral("CASE WHEN COALESCE(s.%1, 0) > 0 THEN s.%1 ELSE COALESCE(h.%1, 0) END");
    // The end is the start of the day after end, compared with <, so movements at any time on the
    // last day count.
    const db::Params period{f.movementCode, db::toDb(f.start.startOfDay()), db::toDb(f.end.addDays(1).startOfDay())};
    // The period's consumption: SQLite sums each item's own rows along the
    // covering (location, item, kind, date, quantity) index, one seek per
    // item, and never sorts; PostgreSQL sums the location's rows of the
    // period at once along the (location, kind, date, ...) one and joins
    // the sums by hash.
    QString consumption;
    QString consumptionJoin;
    db::Params selectParams;
    db::Params joinParams;
    if (dialect.isSQLite()) {
        consumption = QStringLiteral("(SELECT SUM(sc.Quantity) FROM tbInvStockCard sc WHERE sc.LocationID = i.LocationID "
                                     "AND sc.ItemID = i.ItemID AND sc.SummaryCode = ? AND sc.TransDate >= ? "
                                     "AND sc.TransDate < ?)");
        // On SQLite the period's three values are bound in the select list, ahead of the AMC
        // divisor.
        selectParams << period;
    } else {
        consumption = QStringLiteral("c.Total");
        consumptionJoin = QStringLiteral("LEFT JOIN (SELECT sc.ItemID, SUM(sc.Quantity) AS Total FROM tbInvStockCard sc "
                                         "WHERE sc.LocationID = ? AND sc.SummaryCode = ? AND sc.TransDate >= ? "
                                         "AND sc.TransDate < ?%1 GROUP BY sc.ItemID) c ON c.ItemID = i.ItemID ")
                              .arg(narrowed(QStringLiteral("sc.ItemID")));
        joinParams << f.locationId << period << f.itemParams;
    }
    // AMC divides the period's consumption by its months. For example, 120 units over 6 months
    // gives 20. Packing is 1 when the hospital converts stock, else the master's packing, or 0
    // without a master row.
    ForOrderStatement s;
    s.sql = QStringLiteral(
                "SELECT i.ItemID, "
                "CASE WHEN COALESCE(h.IsCanConvert, 0) <> 0 THEN 1 ELSE COALESCE(m.Packing, 0) END AS Packing, "
                "COALESCE(%1, 0) / ? AS AMC, COALESCE(i.OnHand, 0) AS BOH, COALESCE(t.InTransit, 0) AS IT, "
                "%2 AS LT, %3 AS SSLMonths, %3 AS SSL, "
                "COALESCE(i.isFloor, 0) AS IsFloor, COALESCE(i.Floor, 0) AS ManualFloor, "
                "COALESCE(i.isCeiling, 0) AS IsCeiling, COALESCE(i.Ceiling, 0) AS ManualCeiling%4 "
                "FROM tbInvent i "
                "LEFT JOIN tbInvMaster m ON m.ItemID = i.ItemID "
                "LEFT JOIN tbInvSupplier s ON s.SupplierID = m.SupplierID "
                "LEFT JOIN (SELECT MAX(POMonthsToDeliver) AS POMonthsToDeliver, MAX(SSL) AS SSL, "
                "MAX(IsCanConvert) AS IsCanConvert FROM tbHospitalInfo) h ON 1 = 1 "
                "%5"
                "LEFT JOIN (SELECT d.ItemID, SUM(%6) AS InTransit FROM tbInvPODetails d "
                "JOIN tbInvPOHeader p ON p.RecordNumber = d.RecordNumber "
                "WHERE p.LocationID = ? AND (d.OrderStatus IS NULL OR d.OrderStatus IN ('U', 'X', 'B'))%7 "
                "GROUP BY d.ItemID) t ON t.ItemID = i.ItemID %8"
                "WHERE i.LocationID = ?%9")
                .arg(consumption, months.arg(QStringLiteral("POMonthsToDeliver")), months.arg(QStringLiteral("SSL")),
                     more.columns, consumptionJoin,
                     stockUnits(packsDueOnOrderLine(QStringLiteral("d")), QStringLiteral("d.Packing")),
                     narrowed(QStringLiteral("d.ItemID")), more.joins.isEmpty() ? QString() : more.joins + QLatin1Char(' '),
                     narrowed(QStringLiteral("i.ItemID")) + more.where);
    // An empty orderBy leaves the row order to the engine.
    if (!more.orderBy.isEmpty())
        s.sql += QStringLiteral(" ORDER BY ") + more.orderBy;
    // The values are bound in the order their placeholders appear in the text. First come the
    // select list and the AMC divisor, then the column extras. Next are the consumption join, the
    // in-transit subquery's location and item, and the extra joins. Last come the WHERE's
    // location, item and extra conditions. Moving any part of the text means moving its values to
    // match.
    s.params << selectParams << double(consumptionMonths(f.start, f.end)) << more.columnParams;
    s.params << joinParams << f.locationId << f.itemParams << more.joinParams;
    s.params << f.locationId << f.itemParams << more.whereParams;
    return s;
}

// Builds a new row from the old one's names and values with the extra ones appended. The row
// passed in is left as it is.
db::Row withColumns(const db::Row& r, const QStringList& extraNames, const QVariantList& extraValues)
{
    QStringList names;
    QVariantList values;
    for (int i = 0; i < r.size(); ++i) {
        names << r.nameAt(i);
        values << r.at(i);
    }
    return db::Row(names + extraNames, values + extraValues);
}

// Throws instead of returning -1, so a missing column stops the reading rather than reading a
// wrong position.
int columnOf(const db::Row& shape, const QString& name)
{
    const int at = shape.indexOf(name);
    if (at < 0)
        throw db::Error(QStringLiteral("Column not found: %1").arg(name));
    return at;
}

double numberAt(const db::Row& row, int column)
{
    const QVariant& v = row.at(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

// All positions are resolved from one row. Every row later given to read must have the same
// columns in the same order.
ForOrderInputColumns::ForOrderInputColumns(const db::Row& shape)
    : amc_(columnOf(shape, QStringLiteral("AMC"))), boh_(columnOf(shape, QStringLiteral("BOH"))),
      it_(columnOf(shape, QStringLiteral("IT"))), lt_(columnOf(shape, QStringLiteral("LT"))),
      sslMonths_(columnOf(shape, QStringLiteral("SSLMonths"))), isFloor_(columnOf(shape, QStringLiteral("IsFloor"))),
      isCeiling_(columnOf(shape, QStringLiteral("IsCeiling"))),
      manualFloor_(columnOf(shape, QStringLiteral("ManualFloor"))),
      manualCeiling_(columnOf(shape, QStringLiteral("ManualCeiling")))
{
}

ForOrderInputs ForOrderInputColumns::read(const db::Row& r) const
{
    ForOrderInputs in;
    in.AMC = numberAt(r, amc_);
    in.BOH = numberAt(r, boh_);
    in.IT = numberAt(r, it_);
    in.LT = numberAt(r, lt_);
    in.SSLMonths = numberAt(r, sslMonths_);
    // A flag is set by any value other than 0, and NULL reads as not set.
    in.IsFloor = numberAt(r, isFloor_) != 0;
    in.IsCeiling = numberAt(r, isCeiling_) != 0;
    in.ManualFloor = numberAt(r, manualFloor_);
    in.ManualCeiling = numberAt(r, manualCeiling_);
    return in;
}

ForOrderInputs forOrderInputs(const db::Row& r)
{
    // Looks the columns up again on each call, which suits a single row. Lists of many rows use
    // one ForOrderInputColumns instead.
    return ForOrderInputColumns(r).read(r);
}

db::Row withForOrderLevels(const db::Row& r)
{
    const ForOrderInputs in = forOrderInputs(r);
    const ForOrderLevels levels =
        forOrderLevels(in.AMC, in.LT, in.SSLMonths, in.IsFloor, in.IsCeiling, in.ManualFloor, in.ManualCeiling);
    return withColumns(r, {QStringLiteral("Floor"), QStringLiteral("Ceiling")}, {levels.floor, levels.ceiling});
}

std::vector<db::Row> forOrderFigures(db::Database& db, const ForOrderFilter& filter)
{
    // The period is settled before the statement is built, so the date range bound into it is
    // always valid.
    const ForOrderStatement s = forOrderStatement(db.dialect(), settled(db, filter));
    std::vector<db::Row> rows = db.select(s.sql, s.params);
    for (db::Row& r : rows)
        r = withForOrderLevels(r);
    return rows;
}

std::vector<db::Row> sp_Inv_ForOrder_Item_Info(db::Database& db, const QString& itemId)
{
    // The item name is trimmed before the space and description are added. A missing generic or
    // GLCode reads as an empty text.
    return db.select(QStringLiteral("SELECT m.ItemID, TRIM(COALESCE(m.ItemName, '')) || ' ' || COALESCE(m.ItemDesc, '') "
                                    "AS \"Item Name\", COALESCE(g.GenericName, '') AS Generic, "
                                    "COALESCE(m.GLCode, '') AS GLCode FROM tbInvMaster m "
                                    "LEFT JOIN tbforGeneric g ON g.GenericID = m.GenericID WHERE m.ItemID = ?"),
        {itemId});
}

std::vector<db::Row> sp_Inv_Item_ForOrder(db::Database& db, const QString& itemId, const QString& locationId,
    const QDate& start, const QDate& end)
{
    return forOrderFigures(db, oneItem(itemId, locationId, start, end));
}

std::vector<db::Row> sp_Inv_ConsumptionPerMonth_Two(db::Database& db, const QString& itemId,
    const QString& locationId, const QString& movementCode, const QDate& start, const QDate& end)
{
    std::vector<db::Row> rows;
    // The C locale keeps "MM/yyyy" the same whatever the user's locale is.
    const QLocale c = QLocale::c();
    for (const MonthQuantity& m : consumptionByMonth(db, itemId, locationId, movementCode, start, end, true))
        rows.emplace_back(QStringList{QStringLiteral("Period"), QStringLiteral("Quantity")},
            QVariantList{c.toString(m.month, QStringLiteral("MM/yyyy")), m.quantity});
    return rows;
}

std::vector<db::Row> Fn_Inventory_Item_Consumption(db::Database& db, const QString& itemId, const QString& locationId,
    const QDate& start, const QDate& end)
{
    // Uses the fixed "WD" kind. An invalid or NULL total reads 0, so there is always exactly one
    // row.
    const QVariant total = consumptionTotal(db, itemId, locationId, QStringLiteral("WD"), start, end);
    std::vector<db::Row> rows;
    rows.emplace_back(QStringList{QStringLiteral("Qty")},
        QVariantList{total.isValid() && !total.isNull() ? total.toDouble() : 0.0});
    return rows;
}

std::vector<db::Row> sp_Inv_AMC(db::Database& db, const QString& itemId, const QString& locationId,
    const QString& movementCode)
{
    // With no dates, settled gives the period up to the server's date. Only the AMC of each row
    // found is kept.
    ForOrderFilter f = oneItem(itemId, locationId, {}, {});
    f.movementCode = movementCode;
    std::vector<db::Row> rows;
    for (const db::Row& r : forOrderFigures(db, f))
        rows.emplace_back(QStringList{QStringLiteral("AMC")}, QVariantList{r.number(QStringLiteral("AMC"))});
    return rows;
}

} // namespace app
