#include "db/DateTime.h"

namespace db {

QDateTime noExpiryDate()
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

bool isNoExpiry(const QDateTime& value)
{
    return !value.isValid() || value.date() == QDate(1900, 1, 1);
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
