#include "app/shared/for_order.h"

#include "app/shared/shared_procedures.h"

#include <algorithm>
#include <cmath>

namespace app {

double ComputeForOrderQuantity(double AMC, double BOH, double IT, double /*SSL*/, double LT, double SSLMonths, int mode,
    bool IsFloor, bool IsCeiling, double ManualFloor, double ManualCeiling)
{
    const double floor = IsFloor ? ManualFloor : LT * AMC;
    const double ceiling = IsCeiling ? ManualCeiling : SSLMonths * AMC + floor;
    double target = 0;
    if (mode == 1)
        target = floor;
    else if (mode == 2)
        target = ceiling;
    else
        return 0;
    const double stock = BOH < 0 ? 0 : BOH;
    return target - (IT + stock);
}

double ComputeReorderPointQuantity(double LT, double Buffer, double Ceiling, double BOH)
{
    return LT + Buffer > BOH ? Ceiling - (BOH - LT) : 0;
}

double RoundUpToPacks(double quantity, int packing)
{
    const double packs = quantity / (packing == 0 ? 1 : packing);
    const double whole = std::floor(packs);
    // Quantities come out of products of doubles (36.000000000001): a
    // fraction below a billionth of a pack is noise, not a pack to buy.
    return packs - whole > 1e-9 ? whole + 1 : whole;
}

double ComputeOrderQuantity(double averageConsumption, double minimumStock, double months, double onHand, int packing,
    bool wholePacks, bool useMinimum)
{
    const double pieces = useMinimum ? minimumStock * months - (onHand < 0 ? 0 : onHand)
                                     : averageConsumption * months - onHand;
    return wholePacks ? RoundUpToPacks(pieces, packing) : pieces;
}

QDate ShiftDateBack(const QString& unit, int count, const QDate& date)
{
    int day = date.day();
    int month = date.month();
    int year = date.year();
    if (unit.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0) {
        for (int i = 0; i < count; ++i) {
            if (month == 1) {
                month = 12;
                --year;
            } else {
                --month;
            }
        }
    }
    while (day > 1 && !QDate::isValid(year, month, day))
        --day;
    return QDate(year, month, day);
}

int consumptionMonths(const QDate& start, const QDate& end)
{
    const QDate after = end.addDays(1);
    int months = (after.year() - start.year()) * 12 + after.month() - start.month();
    if (start.addMonths(months) > after)
        --months;
    return std::max(months, 1);
}

double GetAverageConsumption(db::Database& db, const QString& itemId, const QString& locationId, const QDate& start,
    const QDate& end, const QString& movementCode)
{
    const auto rows = sp_Inv_AverageConsumptionPerMonth(db, itemId, locationId, movementCode, start, end);
    return rows.empty() ? 0 : rows.front().number(QStringLiteral("AverageConsumption"));
}

} // namespace app
