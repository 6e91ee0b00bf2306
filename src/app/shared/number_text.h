#pragma once

#include <QString>

// How the entry windows read numbers out of what users type and write them
// back: the value a text begins with, whether a whole text is a number, the
// whole-number conversion, number text with its sign position and format
// masks. Windows keep numbers as numbers; these are for the boxes.
namespace app {

// The number a text begins with: blanks are skipped, reading stops at the
// first character that cannot continue a number; 0 when there is none
// ("12abc" 12, "abc" 0, " 1 2" 12, "-.5" -0.5).
double textValue(const QString& text);

// Whether the whole text, blanks around it aside, is one number: an optional
// sign, digits with at most one decimal point, an optional exponent. An
// empty text is not numeric, and neither is one with thousands separators,
// so "1,000" is never read as 1.
bool isNumeric(const QString& text);

// Rounds to the nearest whole number, a half to the even neighbour.
qint64 wholeNumber(double value);

// The number with its sign position: a blank before a number that is not
// negative (" 5", " 0", " 12.5"), its minus sign before a negative one
// ("-5"); plain decimal otherwise.
QString numberText(double value);

// The line counter of an entry grid, " 3/ 12": the current row and the
// number of rows, each in number text.
QString lineCounterText(int currentRow, int rowCount);

// Plain decimal text: no leading blank, no grouping, no trailing zeros.
QString plainDecimal(double value);

// The number through a format mask: 0 is a digit always shown, # a digit
// shown only when significant, "." the decimal point and "," (anywhere in
// the whole part) groups thousands. The value is rounded, half away from
// zero, to the mask's last decimal place. A mask whose decimals are all #
// keeps the point after a whole number ("##0.##" gives "12." for 12).
QString formatMask(double value, const QString& mask);

// The number as the mask shows it, read back: rounded to the mask's
// decimals.
double roundedByMask(double value, const QString& mask);

} // namespace app
