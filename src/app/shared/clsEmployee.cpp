/*
 * Fills an employee record's fields from the shared procedures on the session's connection. Search
 * and Search2 both write CompleteName and EmployeeID, so the later call's values stand. The
 * officer fields are touched only by GetDefaultEmployee.
 */
#include "app/shared/clsEmployee.h"

#include "app/Session.h"
#include "app/shared/shared_procedures.h"

namespace app {

namespace {
const QString kName = QStringLiteral("EmployeeName");
}

bool clsEmployee::Search(const QString& employeeId)
{
    const auto rows = sp_Inv_SearchEmployee(session().database(), employeeId);
    // Clearing on a miss keeps an earlier hit's values from being read as belonging to the new
    // code.
    if (rows.empty()) {
        LastName.clear();
        FirstName.clear();
        MiddleName.clear();
        CompleteName.clear();
        EmployeeID.clear();
        return false;
    }
    const db::Row& row = rows.front();
    LastName = row.text(QStringLiteral("LastName"));
    FirstName = row.text(QStringLiteral("FirstName"));
    MiddleName = row.text(QStringLiteral("MiddleName"));
    CompleteName = row.text(kName);
    // The code stored is the one passed in, not a column of the result.
    EmployeeID = employeeId;
    return true;
}

bool clsEmployee::Search2(const QString& employeeId)
{
    const auto rows = sp_Inv_SearchEmployee_All(session().database(), employeeId);
    if (rows.empty()) {
        CompleteName.clear();
        EmployeeID.clear();
        return false;
    }
    CompleteName = rows.front().text(kName);
    EmployeeID = employeeId;
    return true;
}

void clsEmployee::GetDefaultEmployee()
{
    db::Database& db = session().database();
    // The lambda writes through references, so one query per kind fills its name and ID pair. An
    // empty result returns early and leaves that pair as it was.
    auto officer = [&](int kind, QString& name, QString& id) {
        const auto rows = sp_Inv_GetDefaultEmployee(db, kind);
        if (rows.empty())
            return;
        name = rows.front().text(kName);
        id = rows.front().text(QStringLiteral("EmployeeID"));
    };
    officer(1, ReceivingOfficer, ReceivingOfficerID);
    officer(2, ValidatingOfficer, ValidatingOfficerID);
}

} // namespace app
