#pragma once

#include <QString>

namespace receiving_docs {

// The number a text begins with (after leading blanks: a sign, digits and
// one decimal point), 0 when it begins with none: how the lists and the
// picker read a cell as a number.
double leadingValue(const QString& text);

} // namespace receiving_docs
