#pragma once

#include "db/Money.h"

#include <QString>
#include <optional>

// The selling-price rules of the whole program. Every window that proposes a
// selling price calls these; none computes one its own way. The arithmetic is
// exact decimal: percentages enter as decimals of up to six places and every
// rounding works on integers.
namespace app {

enum class PriceFormula {
    Markup, // cost plus markup, optionally plus VAT
    SupplyPrice, // locations marked for the supply-price formula: cost x 1.2 x 1.6
};

// Rounds the fraction of the value up to the next multiple of the step
// within its whole number: the grid of steps starts again at every whole
// number. A value already on the grid, or without fraction, stays. A step of
// zero or less leaves the value as it is.
Money RoundUpToStep(Money value, Money step);

// A cost that is a share of an amount, such as the cost of one piece of a
// pack: amount / divisor, kept exact until the price is rounded to cents.
// The divisor is 1 or more.
struct CostBasis {
    Money amount;
    std::int64_t divisor = 1;

    bool isPositive() const { return amount.raw() > 0; }
    friend bool operator==(const CostBasis&, const CostBasis&) = default;
};

// The selling price of an item from its cost. markupPercent 60 means 60 %;
// vatPercent likewise. Intermediate amounts are rounded to cents half to
// even; a non-zero step then rounds up by RoundUpToStep. The packing is part
// of every caller's call and does not change the price.
Money ComputeSellingPrice(
    Money cost, int packing, double markupPercent, Money step, bool withVAT, PriceFormula formula, double vatPercent);
// The same from a cost that is a share: the division is part of the first
// rounding to cents, never rounded on its own before it.
Money ComputeSellingPrice(
    CostBasis cost, int packing, double markupPercent, Money step, bool withVAT, PriceFormula formula, double vatPercent);

// The same for a location: its supply-price flag decides the formula and the
// session's VAT rate applies. "" is an ordinary location.
Money ComputeSellingPrice(
    Money cost, int packing, double markupPercent, Money step, bool withVAT, const QString& locationId);

// Pieces per unit for any division: a packing of 0 or less counts as 1.
qint64 effectivePacking(double packing);

// The cost of one stock unit from a pack's cost, the one rule for every
// figure of a pack (a list cost, a cost made of it) that meets a quantity
// in stock units: where stock counts pieces (IsCanConvert off) a pack's cost
// over its packing, kept exact; where every item counts its own unit, the
// pack's cost as it stands.
CostBasis stockUnitCost(Money packCost, double packing, bool isCanConvert);
// The same rule for a cost kept as a plain number.
double stockUnitCost(double packCost, double packing, bool isCanConvert);

// Where the selling prices of an item at a location start from.
struct CostBasisInputs {
    Money averageCost;
    std::optional<Money> listCost; // none when the list cost box holds no number
    double packing = 1;            // the packing box's number
    bool supplyPriceLocation = false;
    bool isListCost = false;   // hospital: prices follow the list cost
    bool isCanConvert = false; // hospital: the list cost is per stock unit already
};
// An ordinary location of an average-cost hospital prices from the average
// cost; otherwise, or while there is no average yet, from the list cost per
// stock unit (stockUnitCost). The cost of a
// piece is the list cost over the packing, not rounded: 10 / 3 at 40.25 %
// gives 4.68, where a cost rounded to 3.3333 first would give 4.67.
CostBasis costBasis(const CostBasisInputs& in);

// The list cost an item at a location shows and prices from: the item's
// reference (MDRP) drug price when it has one above 0, else its list cost.
double shownListCost(std::optional<double> drugPrice, double listCost);

// The selling price of an item at a location from its cost basis.
struct LocationPriceInputs {
    CostBasis basis;
    double markupPercent = 0;
    Money step;
    bool withVAT = false;
    bool supplyPriceLocation = false;
    double vatPercent = 0;
};
Money locationPrice(const LocationPriceInputs& in);

} // namespace app
