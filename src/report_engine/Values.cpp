/*
 * Converts values on their way into a report and formats them on their way out. toParameterValue
 * and parameterDefault turn a caller's or layout's value into the parameter's type, throwing
 * ReportError when it won't convert. sqlValue and printedParameter then reshape a typed value for
 * the query and for the page. formatValue picks a branch by the FormatSpec kind and builds text
 * with plainNumber, autoNumber, Money rounding or dateText, then wraps any non-empty result in the
 * prefix and suffix. Dates are printed through dateParts, which holds their parts as UTC so that
 * no time zone shifts them.
 */
#include "report_engine/Values.h"

#include "db/DateTime.h"
#include "db/Money.h"
#include "report_engine/ReportError.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace report {

namespace {

// Returns the first format that reads the whole text. A trailing fraction of a second is split off
// first: the rest is read recursively and the fraction is added as milliseconds. Empty or
// unmatched text gives an invalid QDateTime.
QDateTime parseDateText(const QString& input)
{
    QString text = input.trimmed();
    // A fraction of a second after the seconds ("23:59:59.99"): kept to
    // the millisecond.
    static const QRegularExpression fraction(QStringLiteral("^(.*\\d:\\d\\d)[.,](\\d+)$"));
    if (const auto m = fraction.match(text); m.hasMatch()) {
        // The part before the fraction must parse on its own. Otherwise the whole text is
        // rejected, and the formats are never tried on it with the fraction still attached.
        const QDateTime whole = parseDateText(m.captured(1));
        if (!whole.isValid())
            return {};
        // Only the first three digits count, padded to three: ".99" gives "990", so 990 ms; ".5"
        // gives 500 ms; ".1234" gives 123 ms, truncated rather than rounded.
        return whole.addMSecs(m.captured(2).left(3).leftJustified(3, QLatin1Char('0')).toInt());
    }
    static const char* const formats[] = {"MM/dd/yyyy", "M/d/yyyy", "yyyy/MM/dd", "yyyy/M/d", "yyyy-MM-dd",
                                          "MM/dd/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                          "yyyy/MM/dd HH:mm:ss"};
    for (const char* f : formats) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(f));
        if (dt.isValid())
            return dt;
        // The date-only reading is a second chance for text that the date-time reading rejects;
        // the date is placed at midnight.
        const QDate d = QDate::fromString(text, QLatin1String(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return {};
}

// Never returns, so a caller's switch case that calls it does not fall through into the next case.
[[noreturn]] void badValue(const ParameterDef& p, const QVariant& value, const QString& reportName)
{
    throw ReportError(QStringLiteral("Invalid value \"%1\" for the parameter %2 of %3.")
                          .arg(value.toString(), p.name, reportName));
}

// Tests the stored type, not whether text looks numeric. Bool and Money are not listed here, so
// callers check for them separately.
bool isNumericType(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A fixed US English locale gives ',' groups and a '.' point whatever the system locale is; it is
// built once.
const QLocale& grouping()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

// Rounds to the given number of decimals, then formats. For example, 1234.567 with 2 decimals and
// thousands gives "1,234.57". A value of -0.004 rounds to -0.0, which compares equal to 0 and is
// reset to it.
QString plainNumber(double d, int decimals, bool thousands)
{
    const double scale = std::pow(10.0, decimals);
    double r = std::round(d * scale) / scale;
    if (r == 0)
        r = 0; // no "-0.00"
    return thousands ? grouping().toString(r, 'f', decimals) : QString::number(r, 'f', decimals);
}

// A whole number below 1e15 prints as an integer, and that bound keeps the qint64 cast exact.
// Anything else gets four decimals with trailing zeros and a bare point dropped: 2.5 gives
// "2.5000" and then "2.5"; 0.00001 gives "0.0000" and then "0".
QString autoNumber(double d)
{
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    QString s = QString::number(d, 'f', 4);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// The date and time of a value, read without the time-zone machinery (which
// asks the file system on every local-time conversion): database text
// "yyyy-MM-dd[ HH:mm:ss]" is read digit by digit.
bool dateParts(const QVariant& value, QDate& date, QTime& time)
{
    // QDate and QDateTime values are used as they stand; a plain date gets midnight.
    const int type = value.metaType().id();
    if (type == QMetaType::QDate) {
        date = value.toDate();
        time = QTime(0, 0);
        return date.isValid();
    }
    if (type == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        date = dt.date();
        time = dt.time();
        return date.isValid();
    }
    const QString text = value.toString().trimmed();
    // Reads n digits starting at position at into out. It returns false when the text is too short
    // or a character is not a digit.
    auto digits = [&](qsizetype at, qsizetype n, int& out) {
        out = 0;
        for (qsizetype i = at; i < at + n; ++i) {
            if (i >= text.size() || !text[i].isDigit())
                return false;
            out = out * 10 + text[i].digitValue();
        }
        return true;
    };
    // Hour, minute and second start at 0, so date-only text comes out at midnight.
    int y, mo, d, h = 0, mi = 0, se = 0;
    // Text shaped like yyyy-MM-dd with '-' at positions 4 and 7 is read field by field.
    const bool iso = text.size() >= 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')
                     && digits(0, 4, y) && digits(5, 2, mo) && digits(8, 2, d);
    // A time is read only when the text has at least 19 characters and a space or 'T' at position
    // 10. The && chain stops at the first field that fails.
    if (iso && text.size() >= 19 && (text[10] == QLatin1Char(' ') || text[10] == QLatin1Char('T')))
        digits(11, 2, h) && digits(14, 2, mi) && digits(17, 2, se);
    if (iso) {
        date = QDate(y, mo, d);
        time = QTime(h, mi, se);
        if (date.isValid() && time.isValid())
            return true;
    }
    // Other text falls back to toDateTime and its wider parsing. So does ISO-shaped text whose
    // parts are not a real date or time, such as a thirteenth month.
    const QDateTime dt = toDateTime(value);
    date = dt.date();
    time = dt.time();
    return date.isValid();
}

QString dateText(const QDate& date, const QTime& time, const QString& pattern)
{
    // If the pattern has none of these time letters it is formatted as a plain date. Otherwise a
    // UTC QDateTime is used, so formatting applies no zone conversion.
    static const QRegularExpression timeLetters(QStringLiteral("[hHmsapAPzt]"));
    if (!pattern.contains(timeLetters))
        return date.toString(pattern);
    return QDateTime(date, time, Qt::UTC).toString(pattern);
}

QString autoDate(const QDate& date, const QTime& time)
{
    // Midnight prints as a date alone (MM/dd/yyyy). Any other time adds a 12-hour clock with AM or
    // PM.
    return time == QTime(0, 0) ? dateText(date, time, QStringLiteral("MM/dd/yyyy"))
                               : dateText(date, time, QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

// The digits arrive without a sign. A negative value becomes "(1,234.50)" when the spec asks for
// parentheses, or "-1,234.50" otherwise.
QString withSign(QString digits, bool negative, const FormatSpec& f)
{
    if (!negative)
        return digits;
    return f.parentheses ? QLatin1Char('(') + digits + QLatin1Char(')') : QLatin1Char('-') + digits;
}

} // namespace

// Date types go straight to db::fromDb. Other values are tried with db::fromDb first and read as
// text only when that gives an invalid result.
QDateTime toDateTime(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const int type = value.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime)
        return db::fromDb(value);
    const QDateTime dt = db::fromDb(value);
    return dt.isValid() ? dt : parseDateText(value.toString());
}

QDateTime wallClock(const QVariant& value)
{
    QDate date;
    QTime time;
    if (value.isNull() || !value.isValid() || !dateParts(value, date, time))
        return {};
    return QDateTime(date, time, Qt::UTC);
}

double toNumber(const QVariant& value, bool* ok)
{
    if (ok)
        *ok = false;
    if (value.isNull() || !value.isValid())
        return 0;
    if (value.metaType().id() == qMetaTypeId<Money>()) {
        if (ok)
            *ok = true;
        return value.value<Money>().toDouble();
    }
    if (isNumericType(value) || value.metaType().id() == QMetaType::Bool) {
        if (ok)
            *ok = true;
        return value.toDouble();
    }
    QString text = value.toString().trimmed();
    text.remove(QLatin1Char(','));
    return text.toDouble(ok);
}

QVariant toParameterValue(const ParameterDef& p, const QVariant& value, const QString& reportName)
{
    if (value.isNull() || !value.isValid())
        return {};
    // Only a string value holding nothing but white space counts as blank. A Text parameter keeps
    // it exactly as given, untrimmed.
    const bool blank = value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty();
    switch (p.type) {
    case ParamType::Text:
        return value.toString();
    case ParamType::Number:
    case ParamType::Integer: {
        if (blank)
            return {};
        bool ok = false;
        const double d = toNumber(value, &ok);
        // Text that reads as infinity or NaN is rejected along with text that doesn't read at all.
        if (!ok || !std::isfinite(d))
            badValue(p, value, reportName);
        // An Integer rounds half away from zero, so 1234.6 gives 1235 and -2.5 gives -3.
        return p.type == ParamType::Number ? QVariant(d) : QVariant(qint64(std::llround(d)));
    }
    case ParamType::Date: {
        if (blank)
            return {};
        const QDateTime dt = toDateTime(value);
        if (!dt.isValid())
            badValue(p, value, reportName);
        return dt;
    }
    case ParamType::Boolean: {
        // Bool and numeric values are true when they are non-zero.
        if (value.metaType().id() == QMetaType::Bool || isNumericType(value))
            return value.toDouble() != 0;
        const QString t = value.toString().trimmed().toLower();
        if (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("y") || t == QLatin1String("yes"))
            return true;
        // Empty text is false, not "no value"; any other text throws.
        if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("n")
            || t == QLatin1String("no"))
            return false;
        badValue(p, value, reportName);
    }
    }
    // Reached only for a ParamType outside the listed cases.
    return {};
}

QVariant parameterDefault(const ParameterDef& p, const QDate& today, const QString& reportName)
{
    // An empty default means the parameter has no value.
    if (p.defaultValue.isEmpty())
        return {};
    if (p.type == ParamType::Date) {
        // Accepts "today", "today+30" and "today - 7", with white space allowed around the sign.
        // Matching is case-sensitive. Any other text, a literal date included, goes through
        // toParameterValue and may throw.
        static const QRegularExpression relative(QStringLiteral("^today\\s*(?:([+-])\\s*(\\d+))?$"));
        const auto m = relative.match(p.defaultValue.trimmed());
        if (m.hasMatch()) {
            // With no offset, the empty capture converts to 0, so "today" is the given day itself.
            const int days = m.captured(2).toInt() * (m.captured(1) == QLatin1String("-") ? -1 : 1);
            return QDateTime(today.addDays(days), QTime(0, 0));
        }
        if (p.defaultValue.trimmed() == QLatin1String("month-start"))
            return QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    }
    return toParameterValue(p, p.defaultValue, reportName);
}

QVariant sqlValue(const ParameterDef& p, const QVariant& value)
{
    // A null value is still typed as QString, so the binding carries a type.
    if (value.isNull() || !value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    switch (p.type) {
    case ParamType::Text:
        return value.toString().trimmed();
    case ParamType::Date: {
        const QDateTime dt = value.toDateTime();
        // End-of-day keeps the date and sets the time to 23:59:59, so a query comparing with <=
        // takes the whole of the last day.
        return p.endOfDay ? QDateTime(dt.date(), QTime(23, 59, 59)) : dt;
    }
    case ParamType::Boolean:
        // Booleans are bound as the integers 1 and 0.
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QVariant printedParameter(const ParameterDef& p, const QVariant& value, bool inSelection)
{
    if (p.type == ParamType::Text && inSelection)
        return value.toString().trimmed();
    // Prints the date alone, so the 23:59:59 given to the SQL doesn't show.
    if (p.type == ParamType::Date && p.endOfDay && value.isValid() && !value.isNull())
        return value.toDateTime().date();
    return value;
}

QString formatValue(const QVariant& value, const FormatSpec& f)
{
    if (value.isNull() || !value.isValid())
        return {};
    const bool isMoney = value.metaType().id() == qMetaTypeId<Money>();
    QString out;
    switch (f.kind) {
    case FormatKind::Auto: {
        const int type = value.metaType().id();
        QDate date;
        QTime time;
        // Only QDate and QDateTime values take the date path; text that looks like a date prints
        // as text.
        if ((type == QMetaType::QDate || type == QMetaType::QDateTime) && dateParts(value, date, time))
            out = autoDate(date, time);
        else if (isMoney)
            out = value.value<Money>().toDisplay(2);
        else if (type == QMetaType::Bool)
            out = value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
        else if (isNumericType(value))
            out = autoNumber(value.toDouble());
        else
            out = value.toString();
        // In Auto, a blank zero applies only to numeric and Money values that equal zero.
        if (f.blankZero && (isNumericType(value) || isMoney) && toNumber(value) == 0)
            return {};
        break;
    }
    case FormatKind::Text:
        out = value.toString();
        break;
    case FormatKind::Number:
    case FormatKind::Integer: {
        bool ok = false;
        const double d = toNumber(value, &ok);
        // Text that isn't numeric prints as it is, without the prefix or suffix.
        if (!ok)
            return value.toString();
        // Integer means 0 decimals; a negative decimals count means the default of 2.
        const int decimals = f.kind == FormatKind::Integer ? 0 : (f.decimals < 0 ? 2 : f.decimals);
        const QString digits = plainNumber(std::fabs(d), decimals, f.thousands);
        // Zero is judged on the rounded value with any sign removed. So -0.004 at 2 decimals is
        // zero: it prints "0.00" with no minus sign or parentheses, or nothing at all when
        // blankZero is set.
        const bool zero = plainNumber(d, decimals, false).remove(QLatin1Char('-')).toDouble() == 0;
        if (zero && f.blankZero)
            return {};
        out = withSign(digits, d < 0 && !zero, f);
        break;
    }
    case FormatKind::Money: {
        // ok starts true because a Money value needs no conversion. Only the toNumber path can
        // clear it.
        bool ok = true;
        const Money m = isMoney ? value.value<Money>() : Money::fromDouble(toNumber(value, &ok));
        if (!ok)
            return value.toString();
        // At most 4 decimals. Rounding happens before the zero test, so -0.001 at 2 decimals
        // counts as zero.
        const int decimals = f.decimals < 0 ? 2 : std::min(f.decimals, 4);
        const Money r = m.rounded(decimals);
        if (r.isZero() && f.blankZero)
            return {};
        const Money magnitude = r.isNegative() ? -r : r;
        out = withSign(f.thousands ? magnitude.toDisplay(decimals) : magnitude.toString(decimals), r.isNegative(), f);
        break;
    }
    case FormatKind::Date:
    case FormatKind::DateTime: {
        QDate date;
        QTime time;
        // An unreadable date prints as its raw text.
        if (!dateParts(value, date, time))
            return value.toString();
        const QString pattern = !f.pattern.isEmpty() ? f.pattern
                                : f.kind == FormatKind::Date ? QStringLiteral("MM/dd/yyyy")
                                                             : QStringLiteral("MM/dd/yyyy hh:mm AP");
        out = dateText(date, time, pattern);
        break;
    }
    }
    // An empty result gets no prefix or suffix, so a blank value stays blank.
    if (out.isEmpty())
        return out;
    return f.prefix + out + f.suffix;
}

} // namespace report
