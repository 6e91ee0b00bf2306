#pragma once

#include "db/Database.h"

#include <QString>
#include <vector>

// The database procedures the shell calls.
namespace app {

// Writes one line of the user log with the server's time.
void sp_Inv_SaveUserLog(db::Database& db, const QString& userId, const QString& programName, const QString& text);

} // namespace app
