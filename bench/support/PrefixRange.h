#pragma once

#include <QString>

namespace benchsupport {

// The first text after every text that starts with `prefix` (its last
// character moved up by one): `col >= prefix AND col < prefixEnd(prefix)`
// reads a prefix's rows along an index on col.
inline QString prefixEnd(const QString& prefix)
{
    QString end = prefix;
    if (!end.isEmpty())
        end[end.size() - 1] = QChar(char16_t(end.back().unicode() + 1));
    return end;
}

} // namespace benchsupport
