#pragma once

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace app {
class clsCurrentUser;
}

// The session of the window tests: a clerk at work, and the tidying after.
namespace testsupport {

// The hospital row of the site, the clerk "CLERK01" (password "pw", a user
// of this program) granted the locations, logged in through `user`, and the
// session as the windows read it: the site, the hospital's name and
// address, access to every location, report layouts from the source tree.
void logInClerk(db::Database& db, const db::ConnectionSpec& spec, app::clsCurrentUser& user, const QString& site,
                const QStringList& locations);

// Closes the report viewers, forgets every window and the session.
void closeWindowsAndLogOut();

// The registered window of that name, its load step run, shown.
QWidget* openLoaded(const QString& name);
template <class T>
T* openLoaded(const QString& name)
{
    return qobject_cast<T*>(openLoaded(name));
}
// The lines of the user log with exactly that text.
int userLogLines(db::Database& db, const QString& text);

} // namespace testsupport
