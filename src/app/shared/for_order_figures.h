#pragma once

#include "app/shared/for_order.h"
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

// The for-order figures of items at a location, as the item profile, the
// for-order chart and its report read them. Every figure is in the item's
// stock unit at the location, the unit of its on hand and stock card:
// pieces, or the units received when the hospital keeps stock that way
// (IsCanConvert). A NULL reads 0.
//
//  - AMC: the location's stock-card quantity of the movement kind ("WD",
//    transfers out) in the period, whole days, over its months
//    (consumptionMonths), as GetAverageConsumption has it;
//  - BOH: the location's on hand;
//  - IT: what the item's order lines for the location still have due
//    (packsDueOnOrderLine), turned into stock units as posting turns a
//    received line;
//  - LT and SSLMonths: the item's supplier's delivery months and SSL when
//    above 0, else the hospital's; SSL repeats SSLMonths (no rule reads it);
//  - IsFloor, ManualFloor, IsCeiling, ManualCeiling: the location's levels
//    as set by hand; Floor and Ceiling as forOrderLevels forms them;
//  - Packing: the stock units of a pack (the master's packing; 1 when the
//    stock is kept in the units received).
namespace app {

// The items and the period of a reading. The items are those kept at the
// location (tbInvent) that pass `itemCondition`: fixed text holding "%1"
// wherever the item code stands, with its values in `itemParams` ("%1 = ?"
// for one item); empty for every item. Without a valid period the six
// months up to the server's date are read.
struct ForOrderFilter {
    QString locationId;
    QDate start;
    QDate end;
    QString movementCode = QStringLiteral("WD");
    QString itemCondition;
    db::Params itemParams;
};

// The server's date, at which a period without dates ends.
QDate serverToday(db::Database& db);
// The filter with its period settled: the six months up to the server's
// date when it has none.
ForOrderFilter settled(db::Database& db, ForOrderFilter filter);

struct ForOrderStatement {
    QString sql;
    db::Params params;
};

// What a reading of more than the figures (the for-order list) adds to
// their statement: columns after the figures' (", ..."), joins after the
// figures' own (reading tbInvent "i" and tbInvMaster "m"), conditions
// (" AND ..."), each with its values, and the order ("" for none).
struct ForOrderMore {
    QString columns;
    db::Params columnParams;
    QString joins;
    db::Params joinParams;
    QString where;
    db::Params whereParams;
    QString orderBy = QStringLiteral("i.ItemID");
};

// The statement behind every reading, for a period already settled: one row
// per item, by code unless `more` orders it otherwise: ItemID, Packing,
// AMC, BOH, IT, LT, SSLMonths, SSL, IsFloor, ManualFloor, IsCeiling,
// ManualCeiling, then what `more` adds. A location's consumption is read
// as each engine reads it fastest, only the period's rows either way.
ForOrderStatement forOrderStatement(const db::Dialect& dialect, const ForOrderFilter& filter,
    const ForOrderMore& more = {});
// The row with Floor and Ceiling added, as forOrderLevels forms them.
db::Row withForOrderLevels(const db::Row& row);
// What an item's For Order is worked out from (forOrderPieces), read from
// a row of the statement (NULL reading 0, a flag any value but 0).
ForOrderInputs forOrderInputs(const db::Row& row);
// The same read by position from rows of one shape, the columns found
// once: the for-order list reads tens of thousands of rows.
class ForOrderInputColumns {
public:
    // Throws db::Error when a column is missing.
    explicit ForOrderInputColumns(const db::Row& shape);
    ForOrderInputs read(const db::Row& row) const;

private:
    int amc_, boh_, it_, lt_, sslMonths_, isFloor_, isCeiling_, manualFloor_, manualCeiling_;
};
// A column's position in rows of one shape; throws db::Error without it.
int columnOf(const db::Row& shape, const QString& name);
// A value read by position: NULL reads 0.
double numberAt(const db::Row& row, int column);
// The row with the columns given added at its end.
db::Row withColumns(const db::Row& row, const QStringList& names, const QVariantList& values);
// Runs it, each row with Floor and Ceiling added.
std::vector<db::Row> forOrderFigures(db::Database& db, const ForOrderFilter& filter);

// Who an item is: ItemID, "Item Name" (name and description), Generic (its
// generic's name), GLCode. No row for an unknown item.
std::vector<db::Row> sp_Inv_ForOrder_Item_Info(db::Database& db, const QString& itemId);
// The figures of one item at a location over the period; no row when the
// item is not kept there.
std::vector<db::Row> sp_Inv_Item_ForOrder(db::Database& db, const QString& itemId, const QString& locationId,
    const QDate& start, const QDate& end);
// A row per calendar month of the period, months without movement 0:
// Period ("MM/yyyy"), Quantity.
std::vector<db::Row> sp_Inv_ConsumptionPerMonth_Two(db::Database& db, const QString& itemId,
    const QString& locationId, const QString& movementCode, const QDate& start, const QDate& end);
// The transfers out of the period: Qty (0 without any).
std::vector<db::Row> Fn_Inventory_Item_Consumption(db::Database& db, const QString& itemId, const QString& locationId,
    const QDate& start, const QDate& end);
// The AMC of the item over the six months up to the server's date: AMC; no
// row when the item is not kept at the location.
std::vector<db::Row> sp_Inv_AMC(db::Database& db, const QString& itemId, const QString& locationId,
    const QString& movementCode);

} // namespace app
