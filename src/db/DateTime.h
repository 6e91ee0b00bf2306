#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

// The one converter between the program's dates and the database. Every
// date and time reaches SQL as text "yyyy-MM-dd HH:mm:ss" (SQLite stores it
// as such, PostgreSQL casts it to TIMESTAMP), so text comparisons on SQLite
// order the same way as timestamps on PostgreSQL.
namespace db {

inline constexpr const char* DateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// The stored value that means "no expiry" / "no date".
QDateTime noExpiryDate();               // 1900-01-01 00:00:00
bool isNoExpiry(const QDateTime& value); // true for 1900-01-01 and invalid dates

// A bindable value: text in the one format, or a NULL for an invalid date.
QVariant toDb(const QDateTime& value);
QVariant toDb(const QDate& value);
// Reads either engine's representation; an invalid QDateTime for NULL or
// anything that does not parse.
QDateTime fromDb(const QVariant& value);
// The date alone of either engine's representation (invalid for NULL):
// without forming a local date-time, whose time-zone work is the cost of a
// date read on every row of a long list.
QDate dateFromDb(const QVariant& value);
// Text in the one format (empty for an invalid date): for logs and tests.
QString toDbText(const QDateTime& value);

} // namespace db
