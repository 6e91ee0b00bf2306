/*
 * Window-free rules of the transfer windows, kept as plain functions of their arguments. The
 * unit-cost functions pick one cost source in a fixed order and round it to four decimals through
 * CostMask. Conversion checks run in three stages: the stored-figure check, then whole numbers,
 * then above zero. The remaining helpers produce the request button's colour cycle, the posting
 * moment, the stored expiry and new transfer numbers.
 */
#include "transfers/transfer_rules.h"

#include "app/ErrorHandling.h"
#include "app/checks/InputChecks.h"
#include "app/shared/number_text.h"
#include "app/shared/pricing.h"
#include "db/DateTime.h"

#include <cmath>

namespace transfers {

namespace {

// Every cost these rules return, except a held correction cost, goes through this mask, which
// gives the four decimals the header promises.
const QString CostMask = QStringLiteral("########0.0000");

double fourDecimals(double value)
{
    return app::roundedByMask(value, CostMask);
}

// A packing of 0 or below counts as 1, so dividing by pieces can never divide by zero; with
// packing 0 a pack's cost is also a piece's cost.
double pieces(const UnitCostFacts& f)
{
    return f.packing > 0 ? f.packing : 1.0;
}

double supplyPrice(const UnitCostFacts& f)
{
    // Worked number: a list cost of 10 gives 10 x 1.2 x 1.6 = 19.2.
    return f.listCost * 1.2 * 1.6;
}

double withMarkup(const UnitCostFacts& f)
{
    // The markup is a percentage; markup 25 on list cost 8 gives 0.25 x 8 + 8 = 10.
    return (f.markup / 100) * f.listCost + f.listCost;
}

bool whole(double value)
{
    // The isfinite test is needed because floor(inf) == inf would otherwise pass infinity as
    // whole; NaN fails both tests.
    return std::isfinite(value) && std::floor(value) == value;
}

// A cost made of the list cost (a pack's) for the line's quantity, in the
// source's stock units.
double perStockUnit(const UnitCostFacts& f, double packCost)
{
    return app::stockUnitCost(packCost, f.packing, f.canConvert);
}

} // namespace

double unitCostOnEntry(const UnitCostFacts& f)
{
    // Site QNR prices a piece even where every item counts its own unit.
    const auto cost = [&f](double packCost) { return f.perPiece ? packCost / pieces(f) : perStockUnit(f, packCost); };
    // The supply price takes precedence over IsCanConvert; when neither applies, the average cost
    // is used as stored, not divided into pieces.
    if (f.supplyPrice)
        return fourDecimals(cost(supplyPrice(f)));
    if (f.canConvert)
        return fourDecimals(cost(f.markup == 0 ? f.listCost : withMarkup(f)));
    return fourDecimals(f.averageCost);
}

double unitCostOnCorrectionPick(const UnitCostFacts& f, double held)
{
    // A cost already in the box is returned unrounded, so the correction keeps exactly what the
    // user sees.
    if (held != 0)
        return held;
    if (f.supplyPrice)
        return fourDecimals(perStockUnit(f, supplyPrice(f)));
    // Unlike entry, a markup applies here even without IsCanConvert, and IsCanConvert alone uses
    // the plain list cost, not divided by packing.
    if (f.markup != 0)
        return fourDecimals(perStockUnit(f, withMarkup(f)));
    if (f.canConvert)
        return fourDecimals(f.listCost);
    return fourDecimals(f.pickedCost);
}

double quantityReceived(const movements::WindowConversion& request, bool stockUnits)
{
    // The negated comparisons make a NaN quantity or packing give 0 too, not only zero or negative
    // values.
    if (!(request.quantity > 0) || !(request.sourcePacking > 0))
        return 0;
    return movements::conversionQuantities(request, stockUnits).in;
}

QString conversionRefusal(double quantityTransferred, double quantityReceived)
{
    // A figure past what a stock-card row stores is refused with the
    // input check's own words, before it is taken for a whole number.
    for (const auto& [field, value] : {std::pair{"Quantity to transfer", quantityTransferred},
                                       std::pair{"Quantity received", quantityReceived}}) {
        try {
            app::checkFigure(QLatin1String(field), value);
        } catch (const app::Refusal& refusal) {
            return refusal.description();
        }
    }
    if (!whole(quantityReceived))
        return QStringLiteral("Quantity received must be whole number.");
    if (!whole(quantityTransferred))
        return QStringLiteral("Quantity to transfer must be whole number.");
    if (quantityTransferred <= 0 || quantityReceived <= 0)
        return QStringLiteral("Quantities to convert must be above zero.");
    return {};
}

int nextRequestColour(int colour)
{
    // The cycle runs idle, 8421631, 255, 192 and back to idle, so the blink repeats every four
    // steps.
    switch (colour) {
    case RequestIdleColour: return 8421631; // &H8080FF
    case 8421631: return 255;               // &HFF
    case 255: return 192;                   // &HC0
    default: return RequestIdleColour;
    }
}

QColor fromStoredColour(int colour)
{
    // The low byte is red, so a stored 255 gives QColor(255, 0, 0).
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QDateTime postingMoment(const QDateTime& transDate, const QDateTime& serverDate, const QDateTime& now)
{
    // Both dates are compared in their database text form; an invalid server date always keeps the
    // transaction's own date.
    if (serverDate.isValid() && db::toDbText(transDate) == db::toDbText(serverDate))
        return now;
    return transDate;
}

QDateTime storedExpiry(const QDate& expiry)
{
    return expiry.isValid() ? expiry.startOfDay() : db::noExpiryDate();
}

QString transferNumber(const QString& prefix, qint64 counter)
{
    // Example: prefix "WD" and counter 42 give "WD-000042"; counters past six digits are not cut,
    // which is why callers check LastTransferCounter.
    return prefix + QLatin1Char('-') + QStringLiteral("%1").arg(counter, 6, 10, QLatin1Char('0'));
}

} // namespace transfers
