#pragma once

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

// The arithmetic of what to order. Quantities are in pieces unless said to
// be in packs; a packing of 0 counts as 1.
namespace app {

// The stock levels of an item at a location. The floor is ManualFloor when
// IsFloor, else LT x AMC; the ceiling is ManualCeiling when IsCeiling, else
// SSLMonths x AMC + floor (so a manual floor enters a computed ceiling).
struct ForOrderLevels {
    double floor = 0;
    double ceiling = 0;
};
ForOrderLevels forOrderLevels(double AMC, double LT, double SSLMonths, bool IsFloor, bool IsCeiling,
    double ManualFloor, double ManualCeiling);

// For-order quantity of an item at a location, up to its levels
// (forOrderLevels): mode 1 orders up to the floor, mode 2 up to the
// ceiling, any other mode gives 0. Stock in transit and stock on hand (a
// negative on hand counts as 0) are subtracted; the result may be negative.
// SSL is part of every caller's call and not used.
double ComputeForOrderQuantity(double AMC, double BOH, double IT, double SSL, double LT, double SSLMonths, int mode,
    bool IsFloor, bool IsCeiling, double ManualFloor, double ManualCeiling);

// The reorder-point rule: Ceiling - (BOH - LT) when LT + Buffer exceeds BOH,
// else 0.
double ComputeReorderPointQuantity(double LT, double Buffer, double Ceiling, double BOH);

// Pieces to packs, any fraction rounded up (toward zero for negatives).
double RoundUpToPacks(double quantity, int packing);

// The sites whose for-order rule or chart differs: the reorder-point site
// and the site that shows stock-used figures.
enum class ForOrderSite { General, KOVA, TRVN };
ForOrderSite forOrderSite(const QString& clientName);

// The figures of an item at a location that its For Order is worked out
// from, as every for-order reading gives them (forOrderStatement).
struct ForOrderInputs {
    double AMC = 0;
    double BOH = 0;
    double IT = 0;
    double LT = 0;
    double SSLMonths = 0;
    bool IsFloor = false;
    bool IsCeiling = false;
    double ManualFloor = 0;
    double ManualCeiling = 0;
};

// Days the reorder-point site counts in a month of consumption: its
// average daily use is the AMC over these.
constexpr double DaysPerMonth = 30;

// The reorder-point site's figures, from the levels (forOrderLevels): the
// use over the lead time (LTSales, the floor), the safety stock (Buffer,
// SSLMonths x AMC) and the ceiling.
struct ReorderPointFigures {
    double LTSales = 0;
    double Buffer = 0;
    double Ceiling = 0;
};
ReorderPointFigures reorderPointFigures(const ForOrderInputs& in);

// The one For Order of an item, which the chart, the item profile and the
// reports all show. In pieces: at KOVA the reorder-point rule on its
// figures with the stock on hand plus in transit (the on hand with its
// sign), so what is already due on orders is not proposed again; elsewhere
// ComputeForOrderQuantity in the mode given.
double forOrderPieces(const ForOrderInputs& in, ForOrderSite site, int mode);
// Those pieces in whole packs (RoundUpToPacks), the packing rounded to a
// whole number and one below 1 counting as 1. Always from the unrounded
// pieces, so every reader rounds alike.
double forOrderPacks(double pieces, double packing);

// Suggested order quantity of a purchase-order line: with useMinimum the
// minimum stock level for the months less the stock (a negative on hand
// counts as 0), else the average consumption for the months less the on
// hand as it is; in packs (rounded up as RoundUpToPacks) when wholePacks.
double ComputeOrderQuantity(double averageConsumption, double minimumStock, double months, double onHand, int packing,
    bool wholePacks, bool useMinimum);

// The date moved back by count months when the unit is "M" (any letter
// case); a day past the end of the month becomes the month's last day. Any
// other unit, or a count of 0 or less, gives the date itself.
QDate ShiftDateBack(const QString& unit, int count, const QDate& date);

// The whole months a consumption period spans, from its first day to the day
// after its last (1 March to 31 August is 6), at least 1. A month counted
// from a day its end month lacks ends on that month's last day, as
// ShiftDateBack has it (31 January to 30 April is 3).
int consumptionMonths(const QDate& start, const QDate& end);

// The consumption period an item's figures are read over when none is
// chosen: the six months up to the day given (the server's date).
struct ConsumptionPeriod {
    QDate start;
    QDate end;
};
ConsumptionPeriod consumptionPeriodEnding(const QDate& end);

// Average consumption per month of an item at a location over the period,
// for one movement kind ("WD" for stock transfers out); 0 when the item did
// not move.
double GetAverageConsumption(db::Database& db, const QString& itemId, const QString& locationId, const QDate& start,
    const QDate& end, const QString& movementCode);

// The quantities of one movement kind of an item at a location in each
// calendar month of the period (its end day included), in month order; the
// month is its first day. With everyMonth each month of the period has its
// entry, 0 without movement; otherwise only months with movements. They add
// up to the total behind GetAverageConsumption of the same period.
struct MonthQuantity {
    QDate month;
    double quantity = 0;
};
std::vector<MonthQuantity> consumptionByMonth(db::Database& db, const QString& itemId, const QString& locationId,
    const QString& movementCode, const QDate& start, const QDate& end, bool everyMonth);

// The months with movements as the consumption graph charts them:
// Quantity, then Period ("MMM yyyy").
std::vector<db::Row> sp_Inv_ConsumptionPerMonth(db::Database& db, const QString& itemId, const QString& locationId,
    const QString& movementCode, const QDate& start, const QDate& end);

} // namespace app
