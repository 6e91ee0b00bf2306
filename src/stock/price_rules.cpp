/*
 * Holds the pricing and marking rules of the price update; none of them touches the database or a
 * window. proposedPrice turns an item and the run's settings into the candidate's list cost, new
 * price and VAT share. The small mappers turn exclusion state, typed keys and row data into codes,
 * marks and colours.
 */
#include "stock/price_rules.h"

#include "app/shared/pricing.h"

namespace stock {

PriceProposal proposedPrice(const PricedItem& item, const PriceSettings& s)
{
    PriceProposal out;
    out.listCost = app::shownListCost(item.drugPrice, item.listCost);
    const app::CostBasis basis = app::costBasis({.averageCost = item.averageCost,
                                                 .listCost = Money::fromDouble(out.listCost),
                                                 .packing = item.packing,
                                                 .supplyPriceLocation = s.supplyPriceLocation,
                                                 .isListCost = s.isListCost,
                                                 .isCanConvert = s.isCanConvert});
    const auto price = [&](bool withVAT, Money step) {
        return app::locationPrice({.basis = basis,
                                   .markupPercent = item.markup,
                                   .step = step,
                                   .withVAT = withVAT,
                                   .supplyPriceLocation = s.supplyPriceLocation,
                                   .vatPercent = s.vatPercent});
    };
    out.newPrice = price(item.withVAT, s.step);
    // The VAT share is the price with VAT minus the price without, both priced with a default
    // Money step instead of the run's. It is filled only for VAT items outside supply-price
    // locations.
    if (item.withVAT && !s.supplyPriceLocation)
        out.vatAmount = price(true, Money()) - price(false, Money());
    return out;
}

QString priceExclusionCode(bool excludedLocation, bool noMarkup)
{
    if (excludedLocation)
        return noMarkup ? QStringLiteral("1") : QStringLiteral("2");
    return noMarkup ? QStringLiteral("3") : QString();
}

// Codes 1 and 2, the excluded locations, start at N; code 3 and an empty code start at Y.
QString firstPriceMark(const QString& exclusionCode)
{
    return exclusionCode == QLatin1String("1") || exclusionCode == QLatin1String("2") ? QStringLiteral("N")
                                                                                       : QStringLiteral("Y");
}

QString markForKey(const QString& typed)
{
    const QString key = typed.toUpper();
    if (key == QLatin1String("Y") || key == QLatin1String("N") || key == QLatin1String("D"))
        return key;
    return {};
}

QString toggledMark(const QString& mark)
{
    // Anything but Y, including D and an empty mark, becomes Y.
    return mark == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y");
}

std::optional<QColor> exclusionBackground(const QString& code)
{
    if (code == QLatin1String("1"))
        return QColor(0xFF, 0xC0, 0xC0);
    if (code == QLatin1String("2"))
        return QColor(0xC0, 0xFF, 0xC0);
    if (code == QLatin1String("3"))
        return QColor(0xC0, 0xC0, 0xFF);
    return std::nullopt;
}

// A supply-formula row takes its colour whatever its VAT; the VAT colour needs SupplyFormula
// exactly "N" and an amount above zero, so any other value gives no colour.
std::optional<QColor> candidateFontColour(double vatAmount, const QString& supplyFormula)
{
    if (supplyFormula == QLatin1String("Y"))
        return QColor(0xC0, 0x00, 0xC0);
    if (vatAmount > 0 && supplyFormula == QLatin1String("N"))
        return QColor(0x00, 0x00, 0xFF);
    return std::nullopt;
}

} // namespace stock
