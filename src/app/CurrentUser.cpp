/*
 * Logs a user in against the inventory database and keeps the run's one connection. ShowMain runs
 * the log-in dialog, which calls one of the two logIn overloads; the overload taking a
 * ConnectionSpec opens the database and hands the connection to the other, which checks the schema
 * version, the code and password, and the department. Only after every check passes does it take
 * ownership of the connection and fill the code, name and server name. Each failure path goes
 * through giveUp, which drops the connection, clears Connected and records the reason for
 * LastError.
 */
#include "app/CurrentUser.h"

#include "app/PasswordHash.h"
#include "app/Prompt.h"
#include "app/frmLogin.h"
#include "db/Migrations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace app {

namespace {
const QString kBadLogin = QStringLiteral("Invalid user code or password.");
}

QString sameUserCode()
{
    // Both sides are upper-cased and trimmed, so " ab1 " as typed finds a row stored as "AB1".
    return QStringLiteral("UPPER(TRIM(EmployeeId)) = UPPER(TRIM(?))");
}

// Starts at "4", the department logIn accepts besides "00".
clsCurrentUser::clsCurrentUser() : PasswordDeptCode(QStringLiteral("4")) {}
clsCurrentUser::~clsCurrentUser() = default;

QString clsCurrentUser::defaultEmbeddedPath()
{
    // A non-empty INVENTORY_DB overrides the per-user data location.
    const QString fromEnv = qEnvironmentVariable("INVENTORY_DB");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Inventory/inventory.db"));
}

void clsCurrentUser::ShowMain()
{
    frmLogin dialog(this);
    // Gives up only if the dialog was not accepted and no log-in succeeded; a cancel after a
    // failed try keeps that try's message, a plain cancel says the log-in was cancelled.
    if (Prompt::execDialog(&dialog) != QDialog::Accepted && !connected_)
        giveUp(lastError_.isEmpty() ? QStringLiteral("Log-in cancelled.") : lastError_);
}

void clsCurrentUser::giveUp(const QString& reason)
{
    connection_.reset();
    connected_ = false;
    lastError_ = reason;
}

bool clsCurrentUser::logIn(const db::ConnectionSpec& spec, const QString& code, const QString& password)
{
    // A missing SQLite file is reported by path before any open is tried.
    if (spec.engine == db::Engine::SQLite && !QFileInfo::exists(spec.path)) {
        giveUp(QStringLiteral("The database file %1 does not exist.").arg(spec.path));
        return false;
    }
    try {
        return logIn(db::Database::open(spec), code, password);
    } catch (const db::Error& e) {
        giveUp(e.text());
        return false;
    }
}

bool clsCurrentUser::logIn(std::unique_ptr<db::Database> connection, const QString& code, const QString& password)
{
    // Connected reads false for the whole check; on failure giveUp drops the earlier connection,
    // on success it is replaced.
    connected_ = false;
    try {
        const int version = db::schemaVersion(*connection);
        // An older schema is refused, e.g. version 3 of 5 stops here with the init hint.
        if (version < db::latestSchemaVersion()) {
            giveUp(QStringLiteral("The database is not set up for this program (schema version %1 of %2). "
                                  "Run \"inventory-db init\" on it first.")
                       .arg(version)
                       .arg(db::latestSchemaVersion()));
            return false;
        }
        const auto row = connection->selectOne(
            QStringLiteral("SELECT EmployeeId, Password, DepartmentID FROM tbPasswordMain WHERE ") + sameUserCode(),
            {code.trimmed()});
        // The same answer, after the same work, for an unknown user and a wrong password.
        const bool verified = passwords::verify(row ? row->text(QStringLiteral("Password")) : QString(), password);
        if (!row || !verified) {
            giveUp(kBadLogin);
            return false;
        }
        const QString department = row->text(QStringLiteral("DepartmentID")).trimmed();
        // Compares with PasswordDeptCode as it stands now, which logIn overwrites below.
        if (department != PasswordDeptCode && department != QLatin1String("00")) {
            giveUp(QStringLiteral("This user may not use the inventory program."));
            return false;
        }
        employeeCode_ = row->text(QStringLiteral("EmployeeId"));
        const auto name = connection->selectOne(
            QStringLiteral("SELECT EmployeeName, FirstName, LastName FROM tbInvEmployee WHERE EmployeeID = ?"),
            {employeeCode_});
        // Name falls back from EmployeeName to "FirstName LastName" trimmed, then to the code; a
        // blank EmployeeName with FirstName "Ann" and empty LastName gives "Ann".
        employeeName_ = name ? name->text(QStringLiteral("EmployeeName")).trimmed() : QString();
        if (employeeName_.isEmpty() && name)
            employeeName_ = (name->text(QStringLiteral("FirstName")) + QLatin1Char(' ')
                             + name->text(QStringLiteral("LastName"))).trimmed();
        if (employeeName_.isEmpty())
            employeeName_ = employeeCode_;
        PasswordDeptCode = department;
        checkUserSettings_ = department == QLatin1String("00");
        serverName_ = connection->spec().describe();
        // Taken only after all queries; a failing path leaves the connection to be destroyed with
        // the argument.
        connection_ = std::move(connection);
        connected_ = true;
        lastError_.clear();
        return true;
    } catch (const db::NotPermitted&) {
        // The connection is still owned here, since it is moved only after the last query.
        giveUp(QStringLiteral("The database user %1 may not read the inventory data. Ask the database "
                              "administrator to grant it the rights of a workstation, then log in again.")
                   .arg(connection->spec().user));
        return false;
    } catch (const db::PlainError& e) {
        giveUp(e.text());
        return false;
    } catch (const db::Error& e) {
        // The server's own words, with the statement it quotes, go to the log.
        qWarning("log-in failed: %s", qPrintable(e.text()));
        giveUp(QStringLiteral("The database could not be read for the log-in. Check that it is an inventory "
                              "database made by \"inventory-db init\", or ask the database administrator."));
        return false;
    }
}

} // namespace app
