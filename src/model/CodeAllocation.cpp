/*
 * Finds the next numeric code for a new row of a master table, and words the refusal when that
 * code does not fit. nextFreeCode takes a table lock on PostgreSQL, reads the largest stored code,
 * either from an integer column or from text keys made only of digits with the letter P optionally
 * removed, and adds one. codesExhaustedMessage builds the text that a save uses when it refuses.
 */
#include "model/CodeAllocation.h"

namespace model {

qint64 nextFreeCode(db::Database& db, const CodeRule& rule)
{
    const QString table = QLatin1String(rule.table);
    const QString column = QLatin1String(rule.column);
    // Other allocators wait here until this transaction ends; readers do not.
    if (db.dialect().isPostgreSQL())
        db.exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table));

    QString sql;
    if (rule.integerColumn) {
        sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table);
    } else {
        // REPLACE removes every P in the code, not only a leading one.
        const QString digits = rule.ignoreLetterP ? QStringLiteral("REPLACE(%1, 'P', '')").arg(column) : column;
        // SQLite's GLOB excludes any value that contains a non-digit, and the empty string is
        // excluded separately; PostgreSQL uses an anchored regular expression instead.
        const QString onlyDigits = db.dialect().isSQLite()
                                       ? QStringLiteral("%1 <> '' AND %1 NOT GLOB '*[^0-9]*'").arg(digits)
                                       : QStringLiteral("%1 ~ '^[0-9]+$'").arg(digits);
        // Longer digit strings cannot be a code of ours and would not fit a BIGINT.
        sql = QStringLiteral("SELECT MAX(CAST(%1 AS BIGINT)) FROM %2 WHERE %3 AND LENGTH(%1) <= 18")
                  .arg(digits, table, onlyDigits);
    }
    const QVariant highest = db.scalar(sql);
    // An empty table, or one with no all-digit code, gives NULL, so the first code is 1.
    return (highest.isNull() || !highest.isValid() ? 0 : highest.toLongLong()) + 1;
}

QString codesExhaustedMessage(const CodeRule& rule, qint64 next)
{
    return QStringLiteral("Cannot add the %1: its next code, %2, is beyond the largest %1 code, %3. "
                          "Nothing was saved...")
        .arg(QLatin1String(rule.what))
        .arg(next)
        .arg(rule.maxCode);
}

} // namespace model
