#pragma once

#include "db/Database.h"

#include <QString>
#include <QVariantMap>

class QTemporaryDir;
namespace app {
class clsCurrentUser;
}

// Small builders of test data, so tests say what they need and not how the
// tables are laid out.
namespace fixtures {

// A log-in user with an argon2id password and an employee name.
void addUser(db::Database& db, const QString& code, const QString& department, const QString& password,
             const QString& name = QStringLiteral("Test User"));
// The one tbHospitalInfo row, with the given columns set.
void hospital(db::Database& db, const QVariantMap& columns = {});
// A row of a table with the given columns (names are fixed text of the test).
void insert(db::Database& db, const QString& table, const QVariantMap& columns);

// Points the per-user settings store at a private folder for the test run.
void isolateSettings(const QString& folder);
// The whole program in a test run: the settings and the single-instance
// lock in the private folder, the report layouts from the source tree.
void isolateProgram(const QString& folder);

// Logs the user in on that database and loads the session as start-up
// does: the user, the hospital, the rights and the location access. False
// when the log-in fails.
bool logIn(app::clsCurrentUser& user, const db::ConnectionSpec& spec, const QString& code, const QString& password);

} // namespace fixtures
