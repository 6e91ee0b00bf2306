#pragma once

#include <QString>
#include <optional>

// How the maintenance windows read the numbers users type. A box either
// holds a number that follows its rule or it is refused with a message:
// nothing is ever saved from the part of a text that happened to be a number.
namespace forms {

// The number typed: decimal digits with an optional sign, at most one
// decimal point and thousands separators in groups of three ("1,000.5"),
// blanks around allowed. Anything else, the empty text included, is none.
std::optional<double> typedNumber(const QString& text);

enum class NumberRule {
    Any,
    NotNegative, // 0 or more
    Positive,    // more than 0
    Percent,     // 0 to 100
};

// The typed number when it follows the rule; with emptyIsZero an empty box
// (blanks only) reads as 0 before the rule applies.
std::optional<double> checkedNumber(const QString& text, NumberRule rule, bool emptyIsZero = false);

// The checked number when the database can also store it (below 10^12
// either way, app::isStorableFigure), for a save that reads a box no check
// saw as it was left.
std::optional<double> storableNumber(const QString& text, NumberRule rule, bool emptyIsZero = false);

// The shortest plain decimal text of a number: 12.5, 0, 1000 (no grouping,
// no exponent, no trailing zeros).
QString plainNumber(double value);

} // namespace forms
