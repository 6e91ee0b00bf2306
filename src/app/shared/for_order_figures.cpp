#include "app/shared/for_order_figures.h"

#include "app/shared/for_order.h"
#include "app/shared/order_line_sql.h"
#include "app/shared/shared_procedures.h"

#include <QLocale>
#include <QStringList>

namespace app {

namespace {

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
    return db::fromDb(db.scalar(QStringLiteral("SELECT %1").arg(db.dialect().today()))).date();
}

ForOrderFilter settled(db::Database& db, ForOrderFilter f)
{
    if (!f.start.isValid() || !f.end.isValid()) {
        const ConsumptionPeriod p = consumptionPeriodEnding(serverToday(db));
        f.start = p.start;
        f.end = p.end;
    }
    return f;
}

ForOrderStatement forOrderStatement(const ForOrderFilter& f)
{
    // The condition is put into each part that reads items, so a reading of
    // a few items never sums a whole location's history.
    const auto narrowed = [&](const QString& column) {
        return f.itemCondition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(f.itemCondition.arg(column));
    };
    const QString months = QStringLiteral("CASE WHEN COALESCE(s.%1, 0) > 0 THEN s.%1 ELSE COALESCE(h.%1, 0) END");
    ForOrderStatement s;
    s.sql = QStringLiteral(
                "SELECT i.ItemID, "
                "CASE WHEN COALESCE(h.IsCanConvert, 0) <> 0 THEN 1 ELSE COALESCE(m.Packing, 0) END AS Packing, "
                "COALESCE(c.Total, 0) / ? AS AMC, COALESCE(i.OnHand, 0) AS BOH, COALESCE(t.InTransit, 0) AS IT, "
                "%1 AS LT, %2 AS SSLMonths, %2 AS SSL, "
                "COALESCE(i.isFloor, 0) AS IsFloor, COALESCE(i.Floor, 0) AS ManualFloor, "
                "COALESCE(i.isCeiling, 0) AS IsCeiling, COALESCE(i.Ceiling, 0) AS ManualCeiling "
                "FROM tbInvent i "
                "LEFT JOIN tbInvMaster m ON m.ItemID = i.ItemID "
                "LEFT JOIN tbInvSupplier s ON s.SupplierID = m.SupplierID "
                "LEFT JOIN (SELECT MAX(POMonthsToDeliver) AS POMonthsToDeliver, MAX(SSL) AS SSL, "
                "MAX(IsCanConvert) AS IsCanConvert FROM tbHospitalInfo) h ON 1 = 1 "
                "LEFT JOIN (SELECT sc.ItemID, SUM(sc.Quantity) AS Total FROM tbInvStockCard sc "
                "WHERE sc.LocationID = ? AND sc.SummaryCode = ? AND sc.TransDate >= ? AND sc.TransDate < ?%3 "
                "GROUP BY sc.ItemID) c ON c.ItemID = i.ItemID "
                "LEFT JOIN (SELECT d.ItemID, SUM(%4) AS InTransit FROM tbInvPODetails d "
                "JOIN tbInvPOHeader p ON p.RecordNumber = d.RecordNumber "
                "WHERE p.LocationID = ? AND (d.OrderStatus IS NULL OR d.OrderStatus IN ('U', 'X', 'B'))%5 "
                "GROUP BY d.ItemID) t ON t.ItemID = i.ItemID "
                "WHERE i.LocationID = ?%6 ORDER BY i.ItemID")
                .arg(months.arg(QStringLiteral("POMonthsToDeliver")), months.arg(QStringLiteral("SSL")),
                     narrowed(QStringLiteral("sc.ItemID")),
                     stockUnits(packsDueOnOrderLine(QStringLiteral("d")), QStringLiteral("d.Packing")),
                     narrowed(QStringLiteral("d.ItemID")), narrowed(QStringLiteral("i.ItemID")));
    s.params << double(consumptionMonths(f.start, f.end));
    s.params << f.locationId << f.movementCode << db::toDb(f.start.startOfDay())
             << db::toDb(f.end.addDays(1).startOfDay()) << f.itemParams;
    s.params << f.locationId << f.itemParams;
    s.params << f.locationId << f.itemParams;
    return s;
}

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

ForOrderInputs forOrderInputs(const db::Row& r)
{
    ForOrderInputs in;
    in.AMC = r.number(QStringLiteral("AMC"));
    in.BOH = r.number(QStringLiteral("BOH"));
    in.IT = r.number(QStringLiteral("IT"));
    in.LT = r.number(QStringLiteral("LT"));
    in.SSLMonths = r.number(QStringLiteral("SSLMonths"));
    in.IsFloor = r.flag(QStringLiteral("IsFloor"));
    in.IsCeiling = r.flag(QStringLiteral("IsCeiling"));
    in.ManualFloor = r.number(QStringLiteral("ManualFloor"));
    in.ManualCeiling = r.number(QStringLiteral("ManualCeiling"));
    return in;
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
    const ForOrderStatement s = forOrderStatement(settled(db, filter));
    std::vector<db::Row> rows = db.select(s.sql, s.params);
    for (db::Row& r : rows)
        r = withForOrderLevels(r);
    return rows;
}

std::vector<db::Row> sp_Inv_ForOrder_Item_Info(db::Database& db, const QString& itemId)
{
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
    const QLocale c = QLocale::c();
    for (const MonthQuantity& m : consumptionByMonth(db, itemId, locationId, movementCode, start, end, true))
        rows.emplace_back(QStringList{QStringLiteral("Period"), QStringLiteral("Quantity")},
            QVariantList{c.toString(m.month, QStringLiteral("MM/yyyy")), m.quantity});
    return rows;
}

std::vector<db::Row> Fn_Inventory_Item_Consumption(db::Database& db, const QString& itemId, const QString& locationId,
    const QDate& start, const QDate& end)
{
    const QVariant total = consumptionTotal(db, itemId, locationId, QStringLiteral("WD"), start, end);
    std::vector<db::Row> rows;
    rows.emplace_back(QStringList{QStringLiteral("Qty")},
        QVariantList{total.isValid() && !total.isNull() ? total.toDouble() : 0.0});
    return rows;
}

std::vector<db::Row> sp_Inv_AMC(db::Database& db, const QString& itemId, const QString& locationId,
    const QString& movementCode)
{
    ForOrderFilter f = oneItem(itemId, locationId, {}, {});
    f.movementCode = movementCode;
    std::vector<db::Row> rows;
    for (const db::Row& r : forOrderFigures(db, f))
        rows.emplace_back(QStringList{QStringLiteral("AMC")}, QVariantList{r.number(QStringLiteral("AMC"))});
    return rows;
}

} // namespace app
