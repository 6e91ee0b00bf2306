/*
 * Runs two read-only queries for the shell. One checks whether any requisition header is still
 * open for ordering; the other picks the day's row of the sayings table.
 */
#include "app/shell/shell_procedures.h"

#include "app/shared/order_line_sql.h"

namespace app {

bool sp_Inv_CheckRIVRequests(db::Database& db)
{
    // LIMIT 1 together with has_value stops at the first match. A NULL Approvedby counts as not
    // 'D'. requisitionTaken supplies the condition for the alias h.
    return db.selectOne(QStringLiteral("SELECT 1 FROM tbInvRIVHeader h "
                                       "WHERE COALESCE(h.Approvedby, '') <> 'D' AND NOT %1 LIMIT 1")
                            .arg(requisitionTaken(QStringLiteral("h"))))
        .has_value();
}

std::optional<db::Row> sp_Inv_GetSayingOfTheDay(db::Database& db)
{
    const qint64 count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvSayingOfTheDay")).toLongLong();
    // Returning on zero also keeps the modulo below from dividing by zero.
    if (count == 0)
        return std::nullopt;
    // The date comes from the database, not the local clock, so every workstation picks the same
    // row.
    const QDate today = db::fromDb(db.scalar(QStringLiteral("SELECT %1").arg(db.dialect().today()))).date();
    // Picks the row by Julian day modulo count. For example, day 2460000 with 7 sayings gives 4,
    // the fifth row by SayingID. An invalid date gives 0, the first row.
    const qint64 turn = (today.isValid() ? today.toJulianDay() : 0) % count;
    return db.selectOne(QStringLiteral("SELECT Saying, Saying2, verse FROM tbInvSayingOfTheDay "
                                       "ORDER BY SayingID LIMIT 1 OFFSET ?"),
                        {turn});
}

} // namespace app
