/*
 * Holds the one session object that every window shares. byName() finds a right by its column name
 * through the same macro lists that declare the fields. database() hands out the login's
 * connection, and reset() puts every field back to its start value.
 */
#include "app/Session.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"

namespace app {

// Expands to one comparison for each right. The first name that matches returns that flag, so an
// unknown name falls through to false.
#define INVENTORY_MATCH_FLAG(name) if (column == QLatin1String(#name)) return name;

bool TransactionRights::byName(const QString& column) const
{
    INVENTORY_TRANSACTION_RIGHTS(INVENTORY_MATCH_FLAG)
    return false;
}

bool ReportRights::byName(const QString& column) const
{
    INVENTORY_REPORT_RIGHTS(INVENTORY_MATCH_FLAG)
    return false;
}

Session& Session::instance()
{
    static Session s;
    return s;
}

QString Session::employeeCode() const
{
    return CurrentUser ? CurrentUser->EmployeeCode() : QString();
}

db::Database& Session::database() const
{
    if (!CurrentUser || !CurrentUser->SQLConnection())
        throw AppError(0, QStringLiteral("Session"), QStringLiteral("Not connected to the database."));
    return *CurrentUser->SQLConnection();
}

void Session::reset()
{
    CurrentUser = nullptr;
    LocationAccess.clear();
    ServerDate = QDateTime();
    ReportFolder.clear();
    hospital = HospitalInfo();
    rights = TransactionRights();
    reportRights = ReportRights();
    settings = UserSettings();
    Employee.reset();
    LookupResult.clear();
    LookupRequested = false;
    RefreshDocumentList = false;
    ReportPath.clear();
    AskExport = false;
    InvoiceByTransDate = false;
}

} // namespace app
