/*
 * Computes order quantities from stock levels and consumption, and reads per-month consumption
 * from the stock card. forOrderLevels feeds both ComputeForOrderQuantity and reorderPointFigures.
 * forOrderPieces picks the general rule or the reorder-point rule by site, and forOrderPacks turns
 * those pieces into packs through RoundUpToPacks. The date helpers set the period the consumption
 * queries read. Nothing is cached: every call queries or recomputes.
 */
#include "app/shared/for_order.h"

#include "app/shared/shared_procedures.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>

namespace app {

ForOrderLevels forOrderLevels(double AMC, double LT, double SSLMonths, bool IsFloor, bool IsCeiling,
    double ManualFloor, double ManualCeiling)
{
    ForOrderLevels l;
    // Example: AMC 100, LT 1.5, SSLMonths 2 and no manual levels give a floor of 150 and a ceiling
    // of 2 x 100 + 150 = 350.
    l.floor = IsFloor ? ManualFloor : LT * AMC;
    l.ceiling = IsCeiling ? ManualCeiling : SSLMonths * AMC + l.floor;
    return l;
}

double ComputeForOrderQuantity(double AMC, double BOH, double IT, double /*SSL*/, double LT, double SSLMonths, int mode,
    bool IsFloor, bool IsCeiling, double ManualFloor, double ManualCeiling)
{
    const ForOrderLevels levels = forOrderLevels(AMC, LT, SSLMonths, IsFloor, IsCeiling, ManualFloor, ManualCeiling);
    double target = 0;
    if (mode == 1)
        target = levels.floor;
    else if (mode == 2)
        target = levels.ceiling;
    else
        return 0;
    // Example: mode 2 with ceiling 350, IT 40 and BOH -10. The stock counts as 0, giving 350 - 40
    // = 310.
    const double stock = BOH < 0 ? 0 : BOH;
    return target - (IT + stock);
}

double ComputeReorderPointQuantity(double LT, double Buffer, double Ceiling, double BOH)
{
    // Example: LT 150, Buffer 200, Ceiling 350 and BOH 300. Since 350 > 300, the result is 350 -
    // (300 - 150) = 200; with BOH 400 it is 0.
    return LT + Buffer > BOH ? Ceiling - (BOH - LT) : 0;
}

double RoundUpToPacks(double quantity, int packing)
{
    // Example: 37 pieces in packs of 12 is 3.083 packs, rounded up to 4, while 36 gives exactly 3.
    // For -13 pieces, floor(-1.083) is -2 and the +1 gives -1, toward zero.
    const double packs = quantity / (packing == 0 ? 1 : packing);
    const double whole = std::floor(packs);
    // Quantities come out of products of doubles (36.000000000001): a
    // fraction below a billionth of a pack is noise, not a pack to buy.
    return packs - whole > 1e-9 ? whole + 1 : whole;
}

ForOrderSite forOrderSite(const QString& clientName)
{
    if (clientName == QLatin1String("KOVA"))
        return ForOrderSite::KOVA;
    if (clientName == QLatin1String("TRVN"))
        return ForOrderSite::TRVN;
    return ForOrderSite::General;
}

ReorderPointFigures reorderPointFigures(const ForOrderInputs& in)
{
    const ForOrderLevels levels =
        forOrderLevels(in.AMC, in.LT, in.SSLMonths, in.IsFloor, in.IsCeiling, in.ManualFloor, in.ManualCeiling);
    return {levels.floor, in.SSLMonths * in.AMC, levels.ceiling};
}

double forOrderPieces(const ForOrderInputs& in, ForOrderSite site, int mode)
{
    if (site == ForOrderSite::KOVA) {
        const ReorderPointFigures k = reorderPointFigures(in);
        // BOH plus IT goes in as the on-hand figure, so stock already in transit lowers or cancels
        // the reorder.
        return ComputeReorderPointQuantity(k.LTSales, k.Buffer, k.Ceiling, in.BOH + in.IT);
    }
    // SSL is passed as 0 because ComputeForOrderQuantity does not use it.
    return ComputeForOrderQuantity(in.AMC, in.BOH, in.IT, 0, in.LT, in.SSLMonths, mode, in.IsFloor, in.IsCeiling,
        in.ManualFloor, in.ManualCeiling);
}

double forOrderPacks(double pieces, double packing)
{
    // Rounding and capping at the int maximum keep the conversion in range. For example, 11.6
    // becomes 12, and 0.4 rounds to 0 and is then raised to 1.
    const double whole = std::round(packing);
    return RoundUpToPacks(pieces, whole < 1 ? 1 : int(std::min(whole, 2147483647.0)));
}

double ComputeOrderQuantity(double averageConsumption, double minimumStock, double months, double onHand, int packing,
    bool wholePacks, bool useMinimum)
{
    // Example: consumption 30 over 3 months with on hand -5 gives 90 - (-5) = 95. With useMinimum,
    // a minimum of 20 and the same stock give 60 - 0 = 60.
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
    // Clamps the day to the target month's length, so the 31st moved back into a 30-day month
    // becomes the 30th. The loop stops at day 1, which every month has.
    while (day > 1 && !QDate::isValid(year, month, day))
        --day;
    return QDate(year, month, day);
}

int consumptionMonths(const QDate& start, const QDate& end)
{
    // Counting to the day after the end makes the end day inclusive: 1 March to 31 August gives 1
    // September and 6 months.
    const QDate after = end.addDays(1);
    int months = (after.year() - start.year()) * 12 + after.month() - start.month();
    // An overshoot is taken back. For 15 March to 10 April, the day after is 11 April and the
    // month difference is 1, but 15 April is past 11 April, so it drops to 0 and is then raised to
    // 1.
    if (start.addMonths(months) > after)
        --months;
    return std::max(months, 1);
}

ConsumptionPeriod consumptionPeriodEnding(const QDate& end)
{
    // addMonths clamps to the month's last day, so an end on 31 August starts on the last day of
    // February.
    return {end.addMonths(-6), end};
}

double GetAverageConsumption(db::Database& db, const QString& itemId, const QString& locationId, const QDate& start,
    const QDate& end, const QString& movementCode)
{
    const auto rows = sp_Inv_AverageConsumptionPerMonth(db, itemId, locationId, movementCode, start, end);
    // Only the first row's AverageConsumption is read; no rows means 0.
    return rows.empty() ? 0 : rows.front().number(QStringLiteral("AverageConsumption"));
}

std::vector<MonthQuantity> consumptionByMonth(db::Database& db, const QString& itemId, const QString& locationId,
    const QString& movementCode, const QDate& start, const QDate& end, bool everyMonth)
{
    // The same rows as the average consumption reads.
    const std::vector<db::Row> moves = db.select(
        QStringLiteral("SELECT TransDate, Quantity FROM tbInvStockCard WHERE ItemID = ? AND LocationID = ? "
                       "AND SummaryCode = ? AND TransDate >= ? AND TransDate < ?"),
        {itemId, locationId, movementCode, db::toDb(start.startOfDay()), db::toDb(end.addDays(1).startOfDay())});
    // The map, keyed by each month's first day, keeps months in order and merges movements of one
    // month. The query's upper bound is the start of the day after end, so the whole end day
    // counts.
    std::map<QDate, double> months;
    // Seeding creates the zero months. An invalid start, or an end before the start, skips
    // seeding, so only months with movements appear.
    if (everyMonth && start.isValid() && end >= start)
        for (QDate m(start.year(), start.month(), 1); m <= end; m = m.addMonths(1))
            months[m] = 0;
    for (const db::Row& r : moves) {
        const QDate d = r.dateTime(QStringLiteral("TransDate")).date();
        months[QDate(d.year(), d.month(), 1)] += r.number(QStringLiteral("Quantity"));
    }
    std::vector<MonthQuantity> out;
    out.reserve(months.size());
    for (const auto& [month, quantity] : months)
        out.push_back({month, quantity});
    return out;
}

std::vector<db::Row> sp_Inv_ConsumptionPerMonth(db::Database& db, const QString& itemId, const QString& locationId,
    const QString& movementCode, const QDate& start, const QDate& end)
{
    std::vector<db::Row> rows;
    // The C locale makes "MMM" give the same English abbreviations whatever the system locale is.
    const QLocale c = QLocale::c();
    // With everyMonth false, only months with movements become rows.
    for (const MonthQuantity& m : consumptionByMonth(db, itemId, locationId, movementCode, start, end, false))
        rows.emplace_back(QStringList{QStringLiteral("Quantity"), QStringLiteral("Period")},
            QVariantList{m.quantity, c.toString(m.month, QStringLiteral("MMM yyyy"))});
    return rows;
}

} // namespace app
