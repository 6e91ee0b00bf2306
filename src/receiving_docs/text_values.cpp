/*
 * Reads the number a text starts with: after trimming, an optional sign, ASCII digits and at most
 * one point are taken, the rest ignored; no digit at all gives 0.
 */
#include "receiving_docs/text_values.h"

namespace receiving_docs {

double leadingValue(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    bool digits = false;
    bool point = false;
    for (; end < t.size(); ++end) {
        if (t[end].isDigit() && t[end].unicode() < 128)
            digits = true;
        else if (t[end] == u'.' && !point)
            point = true;
        else
            break;
    }
    return digits ? t.left(end).toDouble() : 0.0;
}

} // namespace receiving_docs
