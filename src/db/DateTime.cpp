#include "db/DateTime.h"

#include <optional>

namespace db {

namespace {

// The number written by `length` digits from `from`; `digits` is cleared
// when one of them is no digit.
int digitsAt(QStringView s, int from, int length, bool& digits)
{
    int n = 0;
    for (int i = from; i < from + length; ++i) {
        const char16_t c = s[i].unicode();
        digits = digits && c >= u'0' && c <= u'9';
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The date of "yyyy-MM-dd" at the start of the text; invalid otherwise.
QDate storedDate(QStringView s)
{
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return {};
    bool digits = true;
    const QDate date(digitsAt(s, 0, 4, digits), digitsAt(s, 5, 2, digits), digitsAt(s, 8, 2, digits));
    return digits ? date : QDate();
}

// The stored form, "yyyy-MM-dd HH:mm:ss", read digit by digit: parsing it
// through a format costs more than the rest of a record's load. Anything
// else, or a value that is no valid local time, is left to the parsers.
std::optional<QDateTime> storedForm(QStringView s)
{
    if (s.size() != 19 || s[10] != u' ' || s[13] != u':' || s[16] != u':')
        return std::nullopt;
    bool digits = true;
    const auto number = [&](int from, int length) { return digitsAt(s, from, length, digits); };
    const QDate date = storedDate(s);
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!digits || !date.isValid() || !time.isValid())
        return std::nullopt;
    QDateTime dt(date, time);
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

} // namespace

QDateTime noExpiryDate()
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

bool isNoExpiry(const QDateTime& value)
{
    return !value.isValid() || value.date() == QDate(1900, 1, 1);
}

QDate dateFromDb(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QString) {
        const QDate d = storedDate(value.toString()); // the stored form, "yyyy-MM-dd ..."
        if (d.isValid())
            return d;
    }
    return fromDb(value).date();
}

QString toDbText(const QDateTime& value)
{
    return value.isValid() ? value.toString(QLatin1String(DateTimeFormat)) : QString();
}

QVariant toDb(const QDateTime& value)
{
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return toDbText(value);
}

QVariant toDb(const QDate& value)
{
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return toDb(QDateTime(value, QTime(0, 0)));
}

QDateTime fromDb(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        QDateTime dt = value.toDateTime();
        // Keep wall-clock values: the database stores no time zone.
        return QDateTime(dt.date(), dt.time());
    }
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    if (const std::optional<QDateTime> stored = storedForm(QStringView(text).left(19)))
        return *stored;
    QDateTime dt = QDateTime::fromString(text.left(19), QLatin1String(DateTimeFormat));
    if (!dt.isValid())
        dt = QDateTime::fromString(text.left(19), Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

} // namespace db
