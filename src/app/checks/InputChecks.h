#pragma once

#include "db/Money.h"

#include <QString>

// The limits every save applies to what a user typed, before anything reaches
// the database: text that fits its column and holds only storable characters,
// money and percentages in range. Each check refuses (app::Refusal) with a
// message that names the field, so the user knows which box to mend.
namespace app {

// Text for `table`.`column`: at most the column's declared width, and no NUL,
// lone surrogate or byte-order mark.
void checkText(const QString& field, const QString& value, const QString& table, const QString& column);
// Money whose absolute value is below 10^12 (room for totals inside Money),
// whether held as Money or as a number.
void checkMoney(const QString& field, Money value);
void checkMoney(const QString& field, double value);
// A markup from 0 to 100,000 percent.
void checkMarkup(const QString& field, double percent);
// A discount in percent, from 0 to 100: no discount makes a cost negative.
void checkPercent(const QString& field, double percent);
// An amount taken off `amount` (a fixed discount off a line's value), from
// 0 to that amount: what is left is never negative.
void checkDiscountAmount(const QString& field, Money discount, Money amount);
// A quantity or other figure a line stores: a number below 10^12 either way.
void checkFigure(const QString& field, double value);
// The same rule without a message: whether checkFigure accepts the value.
bool isStorableFigure(double value);
// A quantity typed where the user sees the limit (a free quantity, a
// delivery time): refused as money past the limit is, "must be less than
// 1,000,000,000,000...", so the user reads what the box takes.
void checkBelowLimit(const QString& field, double value);
// Months from 0 to 120; days from 0 to 3,650.
void checkMonths(const QString& field, double months);
void checkDays(const QString& field, double days);

// The largest amount checkMoney accepts is below this.
inline constexpr double MoneyLimit = 1e12;

// The largest packing a line stores: its column holds a 32-bit whole number.
inline constexpr double PackingLimit = 2147483647.0;
// A packing a line stores as it is: a whole number from 1 to PackingLimit.
bool isWholePacking(double packing);

} // namespace app
