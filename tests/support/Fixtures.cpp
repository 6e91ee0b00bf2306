/*
 * Builds test rows through one generic insert and prepares the process for a test run. insert adds
 * the folded search copies, as the program's saves do. addUser and hospital build on insert, and
 * isolateProgram builds on isolateSettings. logIn fills app::session() step by step from the
 * logged-in connection.
 */
#include "support/Fixtures.h"

#include "app/CurrentUser.h"
#include "app/PasswordHash.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/frmInvMain.h"
#include "db/Fold.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

namespace fixtures {

void insert(db::Database& db, const QString& table, const QVariantMap& columns)
{
    QStringList names;
    QStringList marks;
    db::Params values;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << it.key();
        values << it.value();
    }
    // As the program's saves do, so that searches find the row.
    db::addFoldedCopies(table, names, values);
    // Counted after addFoldedCopies, so there is one mark for each name that call leaves, added
    // copies included.
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}

// The password is stored only as its hash. The log-in row and the employee row share the code.
void addUser(db::Database& db, const QString& code, const QString& department, const QString& password, const QString& name)
{
    insert(db, QStringLiteral("tbPasswordMain"),
           {{QStringLiteral("EmployeeId"), code},
            {QStringLiteral("Password"), passwords::hash(password)},
            {QStringLiteral("DepartmentID"), department}});
    insert(db, QStringLiteral("tbInvEmployee"), {{QStringLiteral("EmployeeID"), code}, {QStringLiteral("EmployeeName"), name}});
}

// The given columns replace the defaults: {"Company": "X"} replaces "Test Hospital", and Address1
// stays.
void hospital(db::Database& db, const QVariantMap& columns)
{
    QVariantMap all{{QStringLiteral("Company"), QStringLiteral("Test Hospital")},
                    {QStringLiteral("Address1"), QStringLiteral("1 Test Street")}};
    for (auto it = columns.begin(); it != columns.end(); ++it)
        all.insert(it.key(), it.value());
    insert(db, QStringLiteral("tbHospitalInfo"), all);
}

void isolateSettings(const QString& folder)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Both the INI and the native format are pointed at the folder, so no store falls back to the
    // user's real settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

void isolateProgram(const QString& folder)
{
    isolateSettings(folder);
    app::frmInvMain::setInstanceLockPath(QDir(folder).filePath(QStringLiteral("instance.lock")));
    qputenv("INVENTORY_REPORTS",
            QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("reports")).toUtf8());
}

bool logIn(app::clsCurrentUser& user, const db::ConnectionSpec& spec, const QString& code, const QString& password)
{
    if (!user.logIn(spec, code, password))
        return false;
    app::Session& s = app::session();
    // Reset first, so nothing from an earlier log-in stays in the session.
    s.reset();
    // The session keeps the address of `user`, so `user` must outlive every later use of the
    // session.
    s.CurrentUser = &user;
    db::Database& db = *user.SQLConnection();
    app::LoadHospitalInfo(db, s);
    app::LoadUserRights(db, s, code);
    app::LoadUserReportRights(db, s, code);
    s.LocationAccess = app::LoadLocationAccess(db, code);
    return true;
}

} // namespace fixtures
