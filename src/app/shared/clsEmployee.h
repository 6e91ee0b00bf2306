#pragma once

#include <QString>

namespace app {

// The employee record: looks an employee up by code and holds the two
// default signatories. The session keeps one shared instance (Employee),
// whose search fields every window's search overwrites. Works on the
// session's connection; failures go to the caller. A NULL column reads as "".
class clsEmployee {
public:
    QString ValidatingOfficerID;
    QString ReceivingOfficerID;
    QString CompleteName;
    QString EmployeeID;
    QString MiddleName;
    QString FirstName;
    QString LastName;
    QString ValidatingOfficer;
    QString ReceivingOfficer;

    // Among the employees who log in to this program. Found: the name parts,
    // CompleteName and EmployeeID (the code as passed); not found: those
    // five become "" and the result is false.
    bool Search(const QString& employeeId);
    // Among all employees; sets only CompleteName and EmployeeID.
    bool Search2(const QString& employeeId);
    // The default receiving and validating officers; a kind without a
    // signatory keeps its earlier values.
    void GetDefaultEmployee();
};

} // namespace app
