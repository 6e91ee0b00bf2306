#pragma once

#include "db/Money.h"

#include <QColor>
#include <QString>
#include <optional>

// The rules of the batch selling-price update that need no window and no
// database: the price an item at a location should have, why a location
// or an item is held back, the marks and the colours of the update grid.
namespace stock {

// An item at a location as stored, for its price.
struct PricedItem {
    Money averageCost;              // the item master's
    std::optional<double> drugPrice; // the master's reference (MDRP) price, if any
    double listCost = 0;            // the master's list cost
    double packing = 1;
    double markup = 0;              // the location's markup of the price type
    bool withVAT = false;
};

// The settings the prices follow: the location's formula, the hospital's
// switches and the user's round-up step.
struct PriceSettings {
    bool supplyPriceLocation = false;
    bool isListCost = false;
    bool isCanConvert = false;
    double vatPercent = 0;
    Money step;
};

struct PriceProposal {
    double listCost = 0; // the list cost the item shows (its reference price when it has one)
    Money newPrice;
    Money vatAmount;     // the part of the price that is VAT (0 without VAT)
};

// The price the item-at-location window would compute for the item: the
// shared cost basis and location price (app/shared/pricing.h).
PriceProposal proposedPrice(const PricedItem& item, const PriceSettings& settings);

// Why a candidate is held back: "1" the location is excluded from price
// updates and the item has no markup rate, "2" excluded only, "3" no markup
// rate only, "" neither.
QString priceExclusionCode(bool excludedLocation, bool noMarkup);
// The mark a candidate is listed with: "N" for codes 1 and 2, else "Y".
QString firstPriceMark(const QString& exclusionCode);
// The mark a typed key gives: "Y", "N" or "D" in either case; "" for any
// other key, which changes nothing.
QString markForKey(const QString& typed);
// A double click: "N" for a row marked "Y", "Y" for any other.
QString toggledMark(const QString& mark);

// Cell colours of a candidate row (every column but the mark): the
// background by the exclusion code (light red, light green, light blue;
// none for ""), and a bold font in blue for an item with VAT outside the
// supply-price formula or in purple under it.
std::optional<QColor> exclusionBackground(const QString& exclusionCode);
std::optional<QColor> candidateFontColour(double vatAmount, const QString& supplyFormula);

} // namespace stock
