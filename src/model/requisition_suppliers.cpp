/*
 * Lists the suppliers that still have requisition lines to order. The shared order-line SQL
 * supplies both the expression for a line's supplier and the condition for which lines count. The
 * two picker entry points build a filter for a month and location, reading the hospital switch
 * from the database, and differ only in the emergency flag.
 */
#include "model/requisition_suppliers.h"

#include "app/shared/order_line_sql.h"

namespace model {

namespace {

// supplierId stays empty here, so the pickers' lists cover every supplier.
std::vector<db::Row> listFor(db::Database& db, const QDate& date, const QString& locationId, bool emergency)
{
    RequisitionSupplierFilter f;
    f.month = date;
    f.locationId = locationId;
    f.emergency = emergency;
    f.byHeaderSupplier = app::requisitionsBySupplier(db);
    return suppliersWithRequisitions(db, f);
}

} // namespace

std::vector<db::Row> suppliersWithRequisitions(db::Database& db, const RequisitionSupplierFilter& f)
{
    // The supplier expression depends on the header-or-item switch; it is used as %1 in the select
    // list, the supplier join and the grouping.
    const QString supplier = app::requisitionLineSupplier(f.byHeaderSupplier);
    const app::SqlCondition toOrder =
        app::requisitionLinesToOrder({f.month, f.locationId, f.emergency, f.byHeaderSupplier, f.supplierId});
    // The rows are grouped by supplier code, so the name comes through MAX; ordering by name and
    // then code keeps two suppliers with one name in a fixed order.
    return db.select(
        QStringLiteral(
            "SELECT %1 AS Code, MAX(s.SupplierName) AS Supplier, COUNT(*) AS \"# of Items\" "
            "FROM tbInvRIVHeader h JOIN tbInvRIVDetails l ON l.RecordNumber = h.RecordNumber "
            "LEFT JOIN tbInvMaster m ON m.ItemID = l.ItemID "
            "JOIN tbInvSupplier s ON s.SupplierID = %1 "
            "WHERE %2 "
            "GROUP BY %1 ORDER BY MAX(s.SupplierName), %1")
            .arg(supplier, toOrder.sql),
        toOrder.params);
}

std::vector<db::Row> sp_Inv_List_RIV_Suppliers(db::Database& db, const QDate& date, const QString& locationId)
{
    // Regular requisitions only.
    return listFor(db, date, locationId, false);
}

std::vector<db::Row> sp_Inv_List_RIV_Suppliers_EP(db::Database& db, const QDate& date, const QString& locationId)
{
    // Emergency-purchase requisitions only.
    return listFor(db, date, locationId, true);
}

} // namespace model
