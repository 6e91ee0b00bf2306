/*
 * Runs the SQL behind the shared code lists, the employee lookups and the stock-card questions,
 * each function building its statement and handing it to db::Database's select or scalar with
 * values bound to "?" placeholders. Employee functions come in pairs that share one private
 * helper: the login-only form adds an inner join on tbPasswordMain, and the other form does not.
 * Master lists are kept to active rows by the active() snippet. Single sums come back through
 * quantityRow as a one-row, one-column result, so a NULL sum stays NULL.
 */
#include "app/shared/shared_procedures.h"

#include "app/shared/for_order.h"
#include "app/shared/order_line_sql.h"

#include <algorithm>

namespace app {

namespace {

// Active master rows: 'I' marks an inactive one, NULL counts as active.
QString active(const QString& column)
{
    // In SQL, NULL <> 'I' is unknown rather than true, so without the IS NULL branch rows with no
    // status would be dropped. arg() fills both %1 places with the same column.
    return QStringLiteral("(%1 <> 'I' OR %1 IS NULL)").arg(column);
}

// The search text goes through Dialect::escapeLike and gets a trailing '%', so it matches as a
// prefix. The same prefix is bound three times, once for each of the three likeInsensitive
// conditions, in the order they appear in the WHERE clause.
std::vector<db::Row> listEmployees(db::Database& db, const QString& searchText, bool loginUsersOnly)
{
    const db::Dialect& d = db.dialect();
    const QString prefix = db::Dialect::escapeLike(searchText) + QLatin1Char('%');
    QString sql = QStringLiteral(
        "SELECT e.EmployeeID, COALESCE(e.EmployeeName, '') AS EmployeeName FROM tbInvEmployee e ");
    // The inner join keeps only employees who have a tbPasswordMain row.
    if (loginUsersOnly)
        sql += QStringLiteral("JOIN tbPasswordMain p ON p.EmployeeId = e.EmployeeID ");
    // The statement orders by name, with the code breaking ties, so employees that share a name
    // still come back in a fixed order.
    sql += QStringLiteral("WHERE %1 OR %2 OR %3 ORDER BY e.EmployeeName, e.EmployeeID")
               .arg(d.likeInsensitive(QStringLiteral("e.EmployeeID")),
                   d.likeInsensitive(QStringLiteral("e.EmployeeName")),
                   d.likeInsensitive(QStringLiteral("e.LastName")));
    return db.select(sql, {prefix, prefix, prefix});
}

// This is an exact match on EmployeeID. Both callers get the same four name columns. The join only
// decides whether an employee without a tbPasswordMain row is found.
std::vector<db::Row> searchEmployee(db::Database& db, const QString& employeeId, bool loginUsersOnly)
{
    QString sql = QStringLiteral("SELECT e.LastName, e.FirstName, e.MiddleName, e.EmployeeName FROM tbInvEmployee e ");
    if (loginUsersOnly)
        sql += QStringLiteral("JOIN tbPasswordMain p ON p.EmployeeId = e.EmployeeID ");
    sql += QStringLiteral("WHERE e.EmployeeID = ?");
    return db.select(sql, {employeeId});
}

// The scalar goes in as given, so an empty SUM stays NULL in the Quantity column instead of
// turning into 0.
std::vector<db::Row> quantityRow(const QVariant& quantity)
{
    std::vector<db::Row> rows;
    rows.emplace_back(QStringList{QStringLiteral("Quantity")}, QVariantList{quantity});
    return rows;
}

} // namespace

// The statement has no ORDER BY, so callers can use it inside a subquery. Its single placeholder
// is the user ID.
QString userLocationsStatement()
{
    return QStringLiteral("SELECT l.Location, l.LocationID FROM tbInvUserLocation u "
                          "JOIN tbInvLocation l ON l.LocationID = u.LocationID "
                          "WHERE u.UserID = ? AND %1")
        .arg(active(QStringLiteral("l.Status")));
}

std::vector<db::Row> sp_Inv_UserLocation(db::Database& db, const QString& userId)
{
    // The ordering is added here rather than in userLocationsStatement, which keeps the shared
    // statement usable as a subquery.
    return db.select(userLocationsStatement() + QStringLiteral(" ORDER BY l.Location"), {userId});
}

// Unlike the card-type and kit lists, purchase types are not filtered on status.
std::vector<db::Row> sp_Inv_PUTypeList_TransactionOnly(db::Database& db)
{
    return db.select(
        QStringLiteral("SELECT COALESCE(TransType, '') AS TransType, PU_ID FROM tbInvPurchaseType ORDER BY PU_ID"));
}

std::vector<db::Row> sp_Inv_LoadCardType(db::Database& db)
{
    return db.select(QStringLiteral("SELECT COALESCE(CardTypeName, '') AS CardType, CardTypeID FROM tbPharmaCardType "
                                    "WHERE %1 ORDER BY CardTypeName, CardTypeID")
                         .arg(active(QStringLiteral("Status"))));
}

std::vector<db::Row> sp_Inv_LoadKit(db::Database& db)
{
    return db.select(QStringLiteral("SELECT COALESCE(Kit, '') AS Kit, KitID FROM tbInvKit WHERE %1 ORDER BY Kit, KitID")
                         .arg(active(QStringLiteral("Active"))));
}

std::vector<db::Row> sp_Inv_SearchEmployee(db::Database& db, const QString& employeeId)
{
    return searchEmployee(db, employeeId, true);
}

std::vector<db::Row> sp_Inv_SearchEmployee_All(db::Database& db, const QString& employeeId)
{
    return searchEmployee(db, employeeId, false);
}

// The LEFT JOIN keeps the signatory row even when no employee matches, and EmployeeName is then
// NULL.
std::vector<db::Row> sp_Inv_GetDefaultEmployee(db::Database& db, int signatoryType)
{
    return db.select(QStringLiteral("SELECT e.EmployeeName, s.EmployeeID FROM tbInvSignatory s "
                                    "LEFT JOIN tbInvEmployee e ON e.EmployeeID = s.EmployeeID "
                                    "WHERE s.SignatoryType = ?"),
        {signatoryType});
}

std::vector<db::Row> sp_Inv_ListEmployees(db::Database& db, const QString& searchText)
{
    return listEmployees(db, searchText, true);
}

std::vector<db::Row> sp_Inv_ListALLEmployees(db::Database& db, const QString& searchText)
{
    return listEmployees(db, searchText, false);
}

QVariant consumptionTotal(db::Database& db, const QString& itemId, const QString& locationId,
    const QString& movementCode, const QDate& start, const QDate& end)
{
    // The upper bound is the start of the day after end, compared with <. This covers all of the
    // end day whatever the time of day. For example, start 1 March and end 31 March cover
    // TransDate from 1 March 00:00 up to, but not including, 1 April 00:00.
    return db.scalar(QStringLiteral("SELECT SUM(Quantity) FROM tbInvStockCard WHERE ItemID = ? "
                                    "AND LocationID = ? AND SummaryCode = ? "
                                    "AND TransDate >= ? AND TransDate < ?"),
        {itemId, locationId, movementCode, db::toDb(start.startOfDay()), db::toDb(end.addDays(1).startOfDay())});
}

std::vector<db::Row> sp_Inv_AverageConsumptionPerMonth(db::Database& db, const QString& itemId,
    const QString& locationId, const QString& movementCode, const QDate& start, const QDate& end)
{
    const QVariant total = consumptionTotal(db, itemId, locationId, movementCode, start, end);
    QVariant average; // NULL: no movement in the period
    // When there are no stock-card rows, SUM gives NULL, and average stays NULL rather than 0. The
    // divisor is whatever consumptionMonths returns for the same dates.
    if (total.isValid() && !total.isNull()) {
        average = total.toDouble() / consumptionMonths(start, end);
    }
    std::vector<db::Row> rows;
    rows.emplace_back(QStringList{QStringLiteral("AverageConsumption")}, QVariantList{average});
    return rows;
}

std::vector<db::Row> sp_Inv_GetFromStockItemPurchased(db::Database& db, const QString& itemId, const QString& document,
    const QString& locationId, const QString& movementCode)
{
    // This sums every stock-card quantity that carries the document in RefNum, with no date limit.
    return quantityRow(db.scalar(QStringLiteral("SELECT SUM(Quantity) FROM tbInvStockCard WHERE ItemID = ? "
                                                "AND RefNum = ? AND LocationID = ? AND SummaryCode = ?"),
        {itemId, document, locationId, movementCode}));
}

namespace {
// In stock units, as posting counts them.
const QString kReceivedAgainstOrder =
    QStringLiteral("SELECT SUM(%1) "
                   "FROM tbInvRRDetails d JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
                   "WHERE d.ItemID = ? AND COALESCE(NULLIF(d.PONumber, ''), h.PONumber) = ? AND h.LocationID = ? "
                   "AND h.SummaryCode = ? AND h.Status = 'P'")
        .arg(stockUnits(QStringLiteral("d.Quantity"), QStringLiteral("d.Packing")));
}

std::vector<db::Row> sp_Inv_GetFromStockItemPOed(db::Database& db, const QString& itemId, const QString& poNumber,
    const QString& locationId, const QString& movementCode)
{
    // A line's own PONumber is used when it is non-empty, because NULLIF turns '' into NULL and
    // COALESCE then falls back to the header's PONumber. Only headers with Status 'P' count.
    return quantityRow(db.scalar(kReceivedAgainstOrder, {itemId, poNumber, locationId, movementCode}));
}

std::vector<db::Row> sp_Inv_GetFromStockItemPOed_Multiple(db::Database& db, const QString& itemId,
    const QString& poNumber, const QString& locationId, const QString& movementCode, qint64 sequenceNumber)
{
    // The extra condition's value is bound last, after the four values of the shared statement,
    // matching where its "?" falls in the text.
    return quantityRow(db.scalar(kReceivedAgainstOrder + QStringLiteral(" AND d.POSequenceNumber = ?"),
        {itemId, poNumber, locationId, movementCode, sequenceNumber}));
}

} // namespace app
