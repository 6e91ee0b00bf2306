/*
 * Converts between typed text and numbers for the entry windows. textValue scans a leading number
 * by hand, and isNumeric checks a whole text with a regular expression; both turn non-finite
 * results away. formatMask parses the mask into a Mask and rounds the shortest decimal text of the
 * value digit by digit in roundDigits. It then trims, pads, groups and signs that text.
 * roundedByMask reads that text back through textValue, and numberText and lineCounterText build
 * on plainDecimal.
 */
#include "app/shared/number_text.h"

#include "app/forms/entry_rules.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace app {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The shortest decimal text of |value| that reads back as the same double,
// in fixed notation: the number the user or the database meant, so that
// rounding it by a mask is decimal rounding ("2.675" rounds to "2.68").
QString shortestDigits(double value)
{
    // The sign is dropped here, and callers add it back from the value.
    return QLocale::c().toString(std::fabs(value), 'f', QLocale::FloatingPointShortest);
}

// Whole and decimal digits of |value| rounded half away from zero to
// `decimals` places; the decimals come padded to that length.
void roundDigits(double value, int decimals, QString& whole, QString& fraction)
{
    const QString digits = shortestDigits(value);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    whole = point < 0 ? digits : digits.left(point);
    fraction = point < 0 ? QString() : digits.mid(point + 1);
    // For 9.995 with 2 decimals: whole "9", fraction "995". The third digit is 5, so carry starts;
    // "99" rolls to "00", the whole 9 rolls to 0, and the leftover carry prepends 1, giving "10"
    // and "00". With 0 decimals the first fraction digit decides, and the fraction comes back
    // empty.
    bool carry = fraction.size() > decimals && fraction.at(decimals) >= QLatin1Char('5');
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    for (qsizetype i = fraction.size() - 1; carry && i >= 0; --i) {
        const QChar d = fraction.at(i);
        carry = d == QLatin1Char('9');
        fraction[i] = carry ? QLatin1Char('0') : QChar(d.unicode() + 1);
    }
    for (qsizetype i = whole.size() - 1; carry && i >= 0; --i) {
        const QChar d = whole.at(i);
        carry = d == QLatin1Char('9');
        whole[i] = carry ? QLatin1Char('0') : QChar(d.unicode() + 1);
    }
    if (carry)
        whole.prepend(QLatin1Char('1'));
}

struct Mask {
    int minWholeDigits = 0;
    int decimals = 0;
    int minDecimals = 0;
    bool point = false;
    bool grouped = false;
};

// "#,##0.0#" gives minWholeDigits 1, decimals 2, minDecimals 1, and point and grouped both true.
// minDecimals is the position of the last 0 after the point, so "#0" there forces both decimals.
// Other characters are ignored.
Mask parseMask(const QString& mask)
{
    Mask m;
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? mask : mask.left(point);
    const QString fraction = point < 0 ? QString() : mask.mid(point + 1);
    m.point = point >= 0;
    m.minWholeDigits = int(whole.count(QLatin1Char('0')));
    m.grouped = whole.contains(QLatin1Char(','));
    for (QChar c : fraction) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            ++m.decimals;
        if (c == QLatin1Char('0'))
            m.minDecimals = m.decimals;
    }
    return m;
}

} // namespace

double textValue(const QString& text)
{
    QString number;
    bool digits = false, point = false, exponent = false, exponentDigits = false;
    // Blanks are dropped anywhere. A sign is kept only first or right after e, and a second point
    // or a point in the exponent ends the scan: "1.2.3" reads 1.2 and "+-1" reads 0.
    for (QChar c : text) {
        if (isBlank(c))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            (exponent ? exponentDigits : digits) = true;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && number.isEmpty()) {
            number += c;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && exponent && !exponentDigits
                   && number.back().toLower() == QLatin1Char('e')) {
            number += c;
        } else if (c == QLatin1Char('.') && !point && !exponent) {
            number += c;
            point = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && digits && !exponent) {
            number += QLatin1Char('e');
            exponent = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // A dangling exponent is cut off, so "12e" and "12e+" both read as 12.
    if (exponent && !exponentDigits)
        number.truncate(number.indexOf(QLatin1Char('e')));
    const double value = QLocale::c().toDouble(number);
    // A result that is not finite becomes 0.
    return std::isfinite(value) ? value : 0;
}

bool isNumeric(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString t = text.trimmed();
    // Accepts "5." and ".5" but not "."; the finite test rejects any text whose value is not
    // finite.
    return number.match(t).hasMatch() && std::isfinite(QLocale::c().toDouble(t));
}

qint64 wholeNumber(double value)
{
    if (!std::isfinite(value))
        return 0;
    // 9.2e18 lies just below the qint64 maximum of about 9.223e18, so every value that passes
    // converts without overflow; larger magnitudes saturate. Halves go to even, so 2.5 gives 2 and
    // 3.5 gives 4.
    constexpr double limit = 9.2e18;
    if (std::fabs(value) >= limit)
        return value < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return qint64(std::nearbyint(value)); // the default rounding mode sends halves to even
}

QString plainDecimal(double value)
{
    return forms::plainNumber(value);
}

QString numberText(double value)
{
    const QString plain = plainDecimal(value);
    return plain.startsWith(QLatin1Char('-')) ? plain : QLatin1Char(' ') + plain;
}

QString formatMask(double value, const QString& mask)
{
    const Mask m = parseMask(mask);
    QString whole, fraction;
    roundDigits(value, m.decimals, whole, fraction);
    while (fraction.size() > m.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // zero is judged after rounding, so -0.001 under "0.00" prints "0.00" without a minus sign.
    const bool zero = whole.count(QLatin1Char('0')) == whole.size() && fraction.count(QLatin1Char('0')) == fraction.size();
    // A lone 0 is dropped when the whole part of the mask has no 0, so 0.5 under "#.##" prints
    // ".5".
    if (whole == QLatin1String("0") && m.minWholeDigits == 0)
        whole.clear();
    whole = whole.rightJustified(m.minWholeDigits, QLatin1Char('0'));
    if (m.grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    QString out = whole;
    if (!fraction.isEmpty() || (m.point && m.minDecimals == 0))
        out += QLatin1Char('.') + fraction;
    return value < 0 && !zero ? QLatin1Char('-') + out : out;
}

double roundedByMask(double value, const QString& mask)
{
    QString text = formatMask(value, mask);
    // textValue stops at a comma, so without this "1,234.50" would read as 1.
    text.remove(QLatin1Char(','));
    return textValue(text);
}

QString lineCounterText(int currentRow, int rowCount)
{
    return numberText(currentRow) + QLatin1Char('/') + numberText(rowCount);
}

} // namespace app
