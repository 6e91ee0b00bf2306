/*
 * Money holds its amount as a 64-bit integer with four decimal places. Conversion from a double
 * and scaling by a factor pass through saturated, while parsing and rounding stay in integer
 * arithmetic. toDisplay builds on toString, which formats the result of rounded.
 */
#include "db/Money.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// An amount beyond what Money holds (or no number at all) becomes the
// largest amount of its sign, never a wrapped one of the other sign: the
// range checks of every save then refuse it instead of storing nonsense.
std::int64_t saturated(long double tenThousandths)
{
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    if (std::isnan(tenThousandths) || tenThousandths >= static_cast<long double>(top))
        return top;
    if (tenThousandths <= -static_cast<long double>(top))
        return -top;
    return std::llround(tenThousandths);
}

std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    // Returns 1 when n is zero or negative.
    while (n-- > 0)
        p *= 10;
    return p;
}
}

Money Money::fromDouble(double value)
{
    return fromRaw(saturated(value * Scale));
}

std::optional<Money> Money::parse(const QString& input)
{
    // Commas are removed wherever they appear, so '1,2,3' reads as 123; a single leading '-' or
    // '+' is allowed.
    QString text = input.trimmed();
    text.remove(QLatin1Char(','));
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.startsWith(QLatin1Char('-'));
        text.remove(0, 1);
    }
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    const QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    // This rejects a lone '.', more than four decimals and more than fourteen whole digits. For
    // example, '-1,234.5' gives whole 1234 and fraction 5, and the fraction is scaled by 1000 to
    // four places.
    if ((whole.isEmpty() && frac.isEmpty()) || frac.size() > 4 || whole.size() > 14)
        return std::nullopt;
    for (QChar c : whole + frac)
        if (!c.isDigit())
            return std::nullopt;
    std::int64_t raw = whole.isEmpty() ? 0 : whole.toLongLong() * Scale;
    if (!frac.isEmpty())
        raw += frac.toLongLong() * pow10(4 - int(frac.size()));
    return fromRaw(negative ? -raw : raw);
}

Money Money::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    const std::int64_t unit = pow10(4 - decimals);
    // Division truncates toward zero, so r has the sign of raw_, and a remainder of half a unit or
    // more rounds away from zero. For example, 1.2345 to two decimals gives unit 100, q 123 and r
    // 45, so the result is 1.23; -1.2350 gives -1.24.
    std::int64_t q = raw_ / unit;
    const std::int64_t r = raw_ % unit;
    if (std::llabs(r) * 2 >= unit)
        q += raw_ < 0 ? -1 : 1;
    return fromRaw(q * unit);
}

Money Money::roundedHalfEven(int decimals) const
{
    if (decimals >= 4)
        return *this;
    const std::int64_t unit = pow10(4 - decimals);
    std::int64_t q = raw_ / unit;
    const std::int64_t r = std::llabs(raw_ % unit);
    const int sign = raw_ < 0 ? -1 : 1;
    // An exact half goes to the even neighbour: 1.2350 to two decimals has q 123, which is odd, so
    // it becomes 1.24, while 1.2250 stays 1.22.
    if (r * 2 > unit || (r * 2 == unit && (q % 2) != 0))
        q += sign;
    return fromRaw(q * unit);
}

Money Money::times(double factor) const
{
    // long double keeps the product exact enough that the half-way cases of
    // amounts with four decimals round the way a person would expect.
    const long double product = static_cast<long double>(raw_) * static_cast<long double>(factor);
    return fromRaw(saturated(static_cast<double>(product)));
}

QString Money::toString(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const Money r = rounded(decimals);
    const std::int64_t absRaw = std::llabs(r.raw_);
    QString s = QString::number(absRaw / Scale);
    if (decimals > 0) {
        const std::int64_t frac = (absRaw % Scale) / pow10(4 - decimals);
        s += QLatin1Char('.') + QString::number(frac).rightJustified(decimals, QLatin1Char('0'));
    }
    // The sign is read after rounding, so -0.004 at two decimals prints as 0.00 with no minus.
    return r.raw_ < 0 ? QLatin1Char('-') + s : s;
}

QString Money::toDisplay(int decimals) const
{
    const QString plain = toString(decimals);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    QString body = negative ? plain.mid(1) : plain;
    const qsizetype dot = body.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? body : body.left(dot);
    const QString rest = dot < 0 ? QString() : body.mid(dot);
    // Commas are inserted from the right every three digits: 1234567 becomes 1234,567 and then
    // 1,234,567.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + rest;
}
