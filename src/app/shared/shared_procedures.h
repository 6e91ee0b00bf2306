#pragma once

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

// The database procedures behind the shared lists, the employee record and
// the stock questions of the entry windows.
namespace app {

// The active locations granted to the user: columns Location, LocationID.
std::vector<db::Row> sp_Inv_UserLocation(db::Database& db, const QString& userId);
// Its statement, one "?" for the user, for lists kept to the user's
// locations ("LocationID IN (SELECT LocationID FROM (...) ul)").
QString userLocationsStatement();

// Code lists: one row per entry, the display text and its code.
// TransType, PU_ID
std::vector<db::Row> sp_Inv_PUTypeList_TransactionOnly(db::Database& db);
// CardType, CardTypeID (active card types)
std::vector<db::Row> sp_Inv_LoadCardType(db::Database& db);
// Kit, KitID (active kits)
std::vector<db::Row> sp_Inv_LoadKit(db::Database& db);

// Employees. The narrower list is the employees who log in to this program;
// the "All" forms cover every employee.
// LastName, FirstName, MiddleName, EmployeeName
std::vector<db::Row> sp_Inv_SearchEmployee(db::Database& db, const QString& employeeId);
// EmployeeName
std::vector<db::Row> sp_Inv_SearchEmployee_All(db::Database& db, const QString& employeeId);
// The default signatory of a kind (1 receiving officer, 2 validating
// officer): EmployeeName, EmployeeID.
std::vector<db::Row> sp_Inv_GetDefaultEmployee(db::Database& db, int signatoryType);
// Code and name of the employees whose code or name begins with the text.
std::vector<db::Row> sp_Inv_ListEmployees(db::Database& db, const QString& searchText);
std::vector<db::Row> sp_Inv_ListALLEmployees(db::Database& db, const QString& searchText);

// The quantity of one movement kind of an item at a location over [start,
// end] (whole days), from the stock card; NULL when it did not move.
QVariant consumptionTotal(db::Database& db, const QString& itemId, const QString& locationId,
    const QString& movementCode, const QDate& start, const QDate& end);

// Average quantity per month of one movement kind of an item at a location
// over [start, end] (whole days), from the stock card: AverageConsumption.
std::vector<db::Row> sp_Inv_AverageConsumptionPerMonth(db::Database& db, const QString& itemId,
    const QString& locationId, const QString& movementCode, const QDate& start, const QDate& end);

// Quantity of an item on the stock card under one document at a location:
// Quantity.
std::vector<db::Row> sp_Inv_GetFromStockItemPurchased(db::Database& db, const QString& itemId, const QString& document,
    const QString& locationId, const QString& movementCode);
// Quantity of an item already received (posted) against a purchase order at
// a location, in stock units: Quantity.
std::vector<db::Row> sp_Inv_GetFromStockItemPOed(db::Database& db, const QString& itemId, const QString& poNumber,
    const QString& locationId, const QString& movementCode);
// The same for one line of the order.
std::vector<db::Row> sp_Inv_GetFromStockItemPOed_Multiple(db::Database& db, const QString& itemId,
    const QString& poNumber, const QString& locationId, const QString& movementCode, qint64 sequenceNumber);

} // namespace app
