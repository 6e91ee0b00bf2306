#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

class QApplication;

namespace db { class Database; }

namespace app {

class Session;

// The start-up steps and the small shared services of the log-in session.

// Logs in, loads the session and shows the main window; returns the exit
// code when the program must end before the main window runs, or -1 when
// the event loop should run.
int Main();
// Closes the session after the event loop ended.
void Shutdown();
class frmInvMain;
// The main window of the run, or null before start-up finished.
frmInvMain* mainWindow();

// Fills the hospital settings and ServerDate from tbHospitalInfo; shows
// "No Hospital information was found" and leaves everything empty when the
// table has no row.
void LoadHospitalInfo(db::Database& db, Session& s);
// The rights of the logged-in user. Without a row nothing changes (all
// false at start-up); a NULL right reads as not granted.
void LoadUserRights(db::Database& db, Session& s, const QString& userId);
void LoadUserReportRights(db::Database& db, Session& s, const QString& userId);
// "A" when the logged-in user's department is "4" or "00", else "".
QString LoadLocationAccess(db::Database& db, const QString& userId);
// The per-user settings of the settings store, section "Settings": a missing
// key gives its default, a value that does not convert leaves the start value.
void LoadUserSettings(Session& s);
struct UserSettings;
// Writes the fifteen per-user settings back to the store, as text that
// LoadUserSettings reads: numbers in their shortest decimal form ("0.05"),
// flags "True" or "False".
void SaveUserSettings(const UserSettings& settings);

// The value, or the default when it is a database NULL.
QVariant IfNull(const QVariant& value, const QVariant& fallback);
// Refreshes ServerDate from the database; today's local date on failure.
void GetServerDate();
// Whether ServerDate's weekday is a purchase-request day of the user.
bool IsOrderDay();
// One line of the user log for the logged-in user.
void SaveUserLog(const QString& text);

} // namespace app
