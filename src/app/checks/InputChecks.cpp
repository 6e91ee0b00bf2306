/*
 * Checks typed values before a save: each check either returns or throws a Refusal tagged "Input
 * check", with a message that names the field. The range checks share checkRange, which also
 * refuses NaN and infinity. Limits are shown with English digit grouping, so MoneyLimit reads
 * "1,000,000,000,000".
 */
#include "app/checks/InputChecks.h"

#include "app/ErrorHandling.h"
#include "db/TextRules.h"

#include <QLocale>
#include <cmath>

namespace app {

namespace {

const QString Source = QStringLiteral("Input check");

[[noreturn]] void refuse(const QString& message)
{
    throw Refusal(Source, message);
}

QString grouped(double value)
{
    // Uses zero decimals and English grouping whatever the user's locale, so 3650 shows as "3,650"
    // and 100000 as "100,000".
    return QLocale(QLocale::English).toString(value, 'f', 0);
}

void checkRange(const QString& field, double value, double low, double high, const QString& unit)
{
    // The isfinite test comes first because NaN fails both comparisons and would otherwise pass.
    if (!std::isfinite(value) || value < low || value > high)
        refuse(QStringLiteral("%1 must be from %2 to %3%4...").arg(field, grouped(low), grouped(high), unit));
}

[[noreturn]] void refuseAmount(const QString& field)
{
    refuse(QStringLiteral("%1 must be less than %2...").arg(field, grouped(MoneyLimit)));
}

} // namespace

void checkText(const QString& field, const QString& value, const QString& table, const QString& column)
{
    if (const auto bad = db::unstorableCharacter(value))
        refuse(QStringLiteral("%1 holds %2, which cannot be stored...").arg(field, *bad));
    const int width = db::textWidth(table, column);
    // A width of zero or less skips the length check.
    if (width > 0 && value.size() > width)
        refuse(QStringLiteral("%1 may hold at most %2 characters...").arg(field).arg(width));
}

void checkMoney(const QString& field, Money value)
{
    // Compared in ten-thousandths: exact, and no overflow at the ends.
    constexpr auto limit = static_cast<std::int64_t>(MoneyLimit) * Money::Scale;
    if (value.raw() >= limit || value.raw() <= -limit)
        refuseAmount(field);
}

bool isStorableFigure(double value)
{
    // The limit is strict, so exactly 1e12 is refused.
    return std::isfinite(value) && std::fabs(value) < MoneyLimit;
}

void checkFigure(const QString& field, double value)
{
    if (!isStorableFigure(value))
        refuse(QStringLiteral("%1 is not a number that can be stored...").arg(field));
}

void checkMoney(const QString& field, double value)
{
    // The double form applies the same test and message as checkBelowLimit, so both read "must be
    // less than".
    checkBelowLimit(field, value);
}

void checkBelowLimit(const QString& field, double value)
{
    if (!isStorableFigure(value))
        refuseAmount(field);
}

void checkMarkup(const QString& field, double percent)
{
    checkRange(field, percent, 0, 100000, QStringLiteral(" %"));
}

void checkPercent(const QString& field, double percent)
{
    checkRange(field, percent, 0, 100, QStringLiteral(" %"));
}

void checkDiscountAmount(const QString& field, Money discount, Money amount)
{
    if (discount.isNegative() || discount > amount) {
        // The limit to the cent when that is exact, else to its four decimals.
        const Money limit = amount.isNegative() ? Money() : amount;
        const QString shown = limit.toDisplay(limit.rounded(2) == limit ? 2 : 4);
        refuse(QStringLiteral("%1 must be from 0 to %2...").arg(field, shown));
    }
}

bool isWholePacking(double packing)
{
    // The floor test refuses fractions such as 2.5, and NaN fails the first comparison.
    return packing >= 1 && packing <= PackingLimit && packing == std::floor(packing);
}

void checkMonths(const QString& field, double months)
{
    checkRange(field, months, 0, 120, QStringLiteral(" months"));
}

void checkDays(const QString& field, double days)
{
    checkRange(field, days, 0, 3650, QStringLiteral(" days"));
}

} // namespace app
