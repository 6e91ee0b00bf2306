#pragma once

#include "db/Money.h"

namespace dbtool {

// Selling price of generated stock: cost plus the markup percent, rounded to
// cents, then up to the default rounding step of 0.05 (the figures a price
// computed in the item-per-location window would show for the same cost).
inline Money sellingPrice(Money unitCost, double markupPercent)
{
    constexpr std::int64_t step = Money::Scale / 20; // 0.05
    std::int64_t raw = unitCost.times(1.0 + markupPercent / 100.0).rounded(2).raw();
    if (raw > 0 && raw % step != 0)
        raw = (raw / step + 1) * step;
    return Money::fromRaw(raw);
}

} // namespace dbtool
