#include "app/shared/pricing.h"

#include "app/Session.h"
#include "app/shared/locations.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

using Wide = __int128;

// num / den rounded to the nearest integer, a half going to the even one.
std::int64_t divideHalfEven(Wide num, Wide den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Wide q = num / den;
    Wide r = num % den;
    if (r < 0) { // floor division
        r += den;
        q -= 1;
    }
    if (r * 2 > den || (r * 2 == den && (q % 2) != 0))
        q += 1;
    return static_cast<std::int64_t>(q);
}

// A percentage as an exact decimal in millionths of a percent.
constexpr Wide kPercentScale = 100'000'000; // 100 % in millionths of a percent
Wide exactPercent(double percent)
{
    return static_cast<Wide>(std::llround(percent * 1'000'000.0));
}

constexpr Wide kCent = 100; // raw units (ten-thousandths) per cent

// amount / divisor x (100 % + percent), rounded half to even to whole cents.
Money addPercentToCents(Money amount, std::int64_t divisor, double percent)
{
    const Wide num = static_cast<Wide>(amount.raw()) * (kPercentScale + exactPercent(percent));
    return Money::fromCents(divideHalfEven(num, kPercentScale * kCent * divisor));
}

} // namespace

Money RoundUpToStep(Money value, Money step)
{
    if (step.raw() <= 0)
        return value;
    const std::int64_t unit = Money::Scale;
    std::int64_t whole = value.raw() / unit;
    if (value.raw() % unit < 0)
        --whole; // the greatest whole number not above the value
    const std::int64_t fraction = value.raw() - whole * unit;
    if (fraction == 0)
        return value;
    // The smallest k >= 1 with k x step not below the fraction.
    const std::int64_t k = (fraction + step.raw() - 1) / step.raw();
    return Money::fromRaw(whole * unit + k * step.raw());
}

Money ComputeSellingPrice(Money cost, int packing, double markupPercent, Money step, bool withVAT,
    PriceFormula formula, double vatPercent)
{
    return ComputeSellingPrice(CostBasis{cost, 1}, packing, markupPercent, step, withVAT, formula, vatPercent);
}

Money ComputeSellingPrice(CostBasis cost, int /*packing*/, double markupPercent, Money step, bool withVAT,
    PriceFormula formula, double vatPercent)
{
    const std::int64_t divisor = std::max<std::int64_t>(cost.divisor, 1);
    Money price;
    if (formula == PriceFormula::SupplyPrice) {
        // cost x 1.2 x 1.6 = cost x 1.92, exactly
        price = Money::fromCents(divideHalfEven(static_cast<Wide>(cost.amount.raw()) * 192, 100 * kCent * divisor));
    } else {
        price = addPercentToCents(cost.amount, divisor, markupPercent);
        if (withVAT)
            price = addPercentToCents(price, 1, vatPercent);
    }
    return step.isZero() ? price : RoundUpToStep(price, step);
}

Money ComputeSellingPrice(
    Money cost, int packing, double markupPercent, Money step, bool withVAT, const QString& locationId)
{
    const PriceFormula formula = IsSupplyPriceLocation(session().database(), locationId) ? PriceFormula::SupplyPrice
                                                                                         : PriceFormula::Markup;
    return ComputeSellingPrice(cost, packing, markupPercent, step, withVAT, formula, session().hospital.VAT);
}

qint64 effectivePacking(double packing)
{
    const qint64 whole = std::llround(packing);
    return whole > 0 ? whole : 1;
}

namespace {
// Stock units in a pack: its pieces where stock counts pieces, else one.
qint64 stockUnitsInPack(double packing, bool isCanConvert)
{
    return isCanConvert ? 1 : effectivePacking(packing);
}
} // namespace

CostBasis stockUnitCost(Money packCost, double packing, bool isCanConvert)
{
    return {packCost, stockUnitsInPack(packing, isCanConvert)};
}

double stockUnitCost(double packCost, double packing, bool isCanConvert)
{
    return packCost / double(stockUnitsInPack(packing, isCanConvert));
}

CostBasis costBasis(const CostBasisInputs& in)
{
    if (!in.supplyPriceLocation && !in.isListCost && !in.averageCost.isZero())
        return {in.averageCost, 1};
    return stockUnitCost(in.listCost.value_or(Money()), in.packing, in.isCanConvert);
}

double shownListCost(std::optional<double> drugPrice, double listCost)
{
    return drugPrice.value_or(0) > 0 ? *drugPrice : listCost;
}

Money locationPrice(const LocationPriceInputs& in)
{
    return ComputeSellingPrice(in.basis, 1, in.markupPercent, in.step, in.withVAT,
                               in.supplyPriceLocation ? PriceFormula::SupplyPrice : PriceFormula::Markup,
                               in.vatPercent);
}

} // namespace app
