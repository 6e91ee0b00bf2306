/*
 * Inserts one user-log row; LogDate comes from the dialect's current-time expression, not from a
 * bound value.
 */
#include "app/app_procedures.h"

namespace app {

void sp_Inv_SaveUserLog(db::Database& db, const QString& userId, const QString& programName, const QString& text)
{
    db.exec(QStringLiteral("INSERT INTO tbInvUserLog (UserID, ProgramName, LogText, LogDate) VALUES (?, ?, ?, %1)")
                .arg(db.dialect().now()),
            {userId, programName, text});
}

} // namespace app
