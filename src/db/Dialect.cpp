/*
 * Turns each engine-dependent piece of SQL into SQLite or PostgreSQL text, picked by the engine
 * the object was built with; callers splice the fragments into statements written once. On SQLite
 * the date expressions work on the stored text form, "yyyy-MM-dd HH:mm:ss", by substrings and
 * strftime, while on PostgreSQL they cast to TIMESTAMP first.
 */
#include "db/Dialect.h"

namespace db {

QString Dialect::now() const
{
    // With 'localtime', strftime yields the same text form as a stored value; LOCALTIMESTAMP(0)
    // drops fractional seconds, so both compare to the second.
    return isSQLite() ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%S','now','localtime')")
                      : QStringLiteral("LOCALTIMESTAMP(0)");
}

QString Dialect::today() const
{
    return isSQLite() ? QStringLiteral("strftime('%Y-%m-%d 00:00:00','now','localtime')")
                      : QStringLiteral("CAST(CURRENT_DATE AS TIMESTAMP)");
}

QString Dialect::addDays(const QString& expr, const QString& daysExpr) const
{
    // SQLite takes the day count as a modifier text such as '-3 days', built by concatenation, so
    // a column or a parameter works alike and the result stays in the stored text form.
    if (isSQLite())
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', %1, (%2) || ' days')").arg(expr, daysExpr);
    return QStringLiteral("(CAST(%1 AS TIMESTAMP) + CAST(%2 AS INTEGER) * INTERVAL '1 day')").arg(expr, daysExpr);
}

QString Dialect::dateOnly(const QString& expr) const
{
    if (isSQLite())
        return QStringLiteral("(substr(%1, 1, 10) || ' 00:00:00')").arg(expr);
    return QStringLiteral("date_trunc('day', CAST(%1 AS TIMESTAMP))").arg(expr);
}

QString Dialect::year(const QString& expr) const
{
    // SQLite holds dates as ISO text: the year is its first four digits.
    if (isSQLite())
        return QStringLiteral("CAST(substr(%1, 1, 4) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(YEAR FROM CAST(%1 AS TIMESTAMP)) AS INTEGER)").arg(expr);
}

QString Dialect::month(const QString& expr) const
{
    // Characters 6 and 7 of the stored text are the month; the cast turns '03' into 3.
    if (isSQLite())
        return QStringLiteral("CAST(substr(%1, 6, 2) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(MONTH FROM CAST(%1 AS TIMESTAMP)) AS INTEGER)").arg(expr);
}

QString Dialect::forUpdate() const
{
    return isSQLite() ? QString() : QStringLiteral(" FOR UPDATE");
}

QString Dialect::likeInsensitive(const QString& column) const
{
    // Both sides through the program's fold (Fold.h): UPPER folds ASCII only.
    return QStringLiteral("inv_fold(%1) LIKE inv_fold(?) ESCAPE '\\'").arg(column);
}

QString Dialect::joinByKey(const QString& table, const QString& alias, const QString& keyColumn,
                           const QString& outerKey) const
{
    if (isSQLite())
        return QStringLiteral(" CROSS JOIN %1 %2 ON %2.%3 = %4 ").arg(table, alias, keyColumn, outerKey);
    // OFFSET 0 keeps PostgreSQL from pulling the subquery up into the outer query.
    return QStringLiteral(" CROSS JOIN LATERAL (SELECT * FROM %1 WHERE %3 = %4 OFFSET 0) %2 ")
        .arg(table, alias, keyColumn, outerKey);
}

QString Dialect::escapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Example: 50%_a\b becomes 50\%\_a\\b. Folding leaves these three characters as they are, so
    // the escapes survive inv_fold on the bound side.
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString Dialect::dateTimeType() const
{
    return isSQLite() ? QStringLiteral("TEXT") : QStringLiteral("TIMESTAMP");
}

QString Dialect::autoIdColumn() const
{
    return isSQLite() ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                      : QStringLiteral("BIGSERIAL PRIMARY KEY");
}

QString Dialect::blobType() const
{
    return isSQLite() ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
}

QString Dialect::codePointCollation() const
{
    return isSQLite() ? QString() : QStringLiteral(" COLLATE \"C\"");
}

} // namespace db
