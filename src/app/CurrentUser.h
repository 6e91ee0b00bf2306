#pragma once

#include "db/Database.h"

#include <QString>
#include <memory>

namespace app {

// The condition on tbPasswordMain that finds a user by the code as typed
// (its one parameter): letter case and outer blanks do not count, as in the
// table's unique index. Sessions and documents keep the code as stored.
QString sameUserCode();

// The login component: shows the log-in dialog, checks the user against
// tbPasswordMain and holds the one database connection of the run.
class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();

    // "4" before the log-in (this program's users); afterwards the user's
    // department, "00" marking an administrator.
    QString PasswordDeptCode;

    // Shows the log-in dialog; returns when the user logged in or gave up.
    void ShowMain();

    bool Connected() const { return connected_; }
    db::Database* SQLConnection() const { return connection_.get(); }
    const QString& EmployeeCode() const { return employeeCode_; }
    const QString& Employeename() const { return employeeName_; }
    const QString& ServerName() const { return serverName_; }
    // Reports run on the session's own connection: no server password is kept.
    QString ServerPassword() const { return {}; }
    bool checkusersettings() const { return checkUserSettings_; }
    // Why the last log-in failed (shown by start-up when Connected is false).
    const QString& LastError() const { return lastError_; }

    // Opens the database and checks the code and password. On failure
    // Connected stays false, LastError says why (without telling which of
    // code or password was wrong) and no connection is kept.
    bool logIn(const db::ConnectionSpec& spec, const QString& code, const QString& password);
    // The same check on a connection already open (tests, and the log-in
    // dialog's retry on the same database).
    bool logIn(std::unique_ptr<db::Database> connection, const QString& code, const QString& password);
    void giveUp(const QString& reason);

    static QString defaultEmbeddedPath();

private:
    std::unique_ptr<db::Database> connection_;
    bool connected_ = false;
    QString employeeCode_;
    QString employeeName_;
    QString serverName_;
    bool checkUserSettings_ = false;
    QString lastError_;
};

} // namespace app
