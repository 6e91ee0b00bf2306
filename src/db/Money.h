#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// An exact amount of money in ten-thousandths (four decimals), the precision
// of every money column. Arithmetic never passes through binary floating point
// except where a caller explicitly multiplies by a quantity or a percentage,
// and then the result is rounded half away from zero to ten-thousandths.
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { Money m; m.raw_ = tenThousandths; return m; }
    static constexpr Money fromCents(std::int64_t cents) { return fromRaw(cents * 100); }
    static constexpr Money fromUnits(std::int64_t units) { return fromRaw(units * Scale); }
    // Rounds to the nearest ten-thousandth (half away from zero): the way a
    // NUMERIC read back as a double becomes money again. An amount beyond
    // the range (or not a number) becomes the largest of its sign, which no
    // save accepts, never a wrapped amount.
    static Money fromDouble(double value);
    // Parses "1234.5", "-0.0001", "1,234.50"; nullopt on anything else or on
    // more than four decimals.
    static std::optional<Money> parse(const QString& text);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    // Plain decimal text with exactly `decimals` places (0..4), rounded half
    // away from zero, no grouping: "1234.50".
    QString toString(int decimals = 4) const;
    // Grouped display text with two decimals: "1,234.50".
    QString toDisplay(int decimals = 2) const;

    // Rounds to a multiple of 10^-decimals, half to even (bankers' rounding).
    Money roundedHalfEven(int decimals) const;
    // Rounds half away from zero.
    Money rounded(int decimals) const;

    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }

    constexpr Money operator-() const { return fromRaw(-raw_); }
    constexpr Money operator+(Money o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Money operator-(Money o) const { return fromRaw(raw_ - o.raw_); }
    constexpr Money& operator+=(Money o) { raw_ += o.raw_; return *this; }
    constexpr Money& operator-=(Money o) { raw_ -= o.raw_; return *this; }
    // Multiplies by a quantity or factor, rounding the product half away
    // from zero to ten-thousandths; beyond the range as fromDouble.
    Money times(double factor) const;
    constexpr Money timesInt(std::int64_t n) const { return fromRaw(raw_ * n); }

    constexpr auto operator<=>(const Money&) const = default;

private:
    std::int64_t raw_ = 0;
};

Q_DECLARE_METATYPE(Money)
