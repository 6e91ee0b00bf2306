#pragma once

#include "app/shared/pricing.h"
#include "db/Money.h"

namespace dbtool {

// Selling price of generated stock: the program's own rule at an ordinary
// location, without VAT, rounded up to the default step of 0.05.
inline Money sellingPrice(Money unitCost, double markupPercent)
{
    return app::ComputeSellingPrice(unitCost, 1, markupPercent, Money::fromCents(5), false,
                                    app::PriceFormula::Markup, 0.0);
}

} // namespace dbtool
