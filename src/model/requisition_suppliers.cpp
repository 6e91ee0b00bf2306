#include "model/requisition_suppliers.h"

#include "app/shared/order_line_sql.h"

namespace model {

namespace {

std::vector<db::Row> listFor(db::Database& db, const QDate& date, const QString& locationId, bool emergency)
{
    RequisitionSupplierFilter f;
    f.month = date;
    f.locationId = locationId;
    f.emergency = emergency;
    f.byHeaderSupplier =
        db.scalar(QStringLiteral("SELECT COALESCE(MAX(IsRIVSupplier), 0) FROM tbHospitalInfo")).toInt() != 0;
    return suppliersWithRequisitions(db, f);
}

} // namespace

std::vector<db::Row> suppliersWithRequisitions(db::Database& db, const RequisitionSupplierFilter& f)
{
    const QDate first(f.month.year(), f.month.month(), 1);
    const QString supplier = f.byHeaderSupplier ? QStringLiteral("h.SupplierID") : QStringLiteral("m.SupplierID");
    db::Params params{f.locationId, db::toDb(first), db::toDb(first.addMonths(1))};
    QString narrowed;
    if (!f.supplierId.trimmed().isEmpty()) {
        narrowed = QStringLiteral(" AND %1 = ?").arg(supplier);
        params << f.supplierId.trimmed();
    }
    return db.select(
        QStringLiteral(
            "SELECT %1 AS Code, MAX(s.SupplierName) AS Supplier, COUNT(*) AS \"# of Items\" "
            "FROM tbInvRIVHeader h JOIN tbInvRIVDetails l ON l.RecordNumber = h.RecordNumber "
            "LEFT JOIN tbInvMaster m ON m.ItemID = l.ItemID "
            "JOIN tbInvSupplier s ON s.SupplierID = %1 "
            "WHERE h.LocationID = ? AND h.RIVDate >= ? AND h.RIVDate < ? AND %2 "
            "AND COALESCE(h.Approvedby, '') <> 'D'%3 "
            "AND NOT %4 "
            "GROUP BY %1 ORDER BY MAX(s.SupplierName), %1")
            .arg(supplier, f.emergency ? QStringLiteral("COALESCE(h.isEP, 0) <> 0")
                                       : QStringLiteral("COALESCE(h.isEP, 0) = 0"),
                 narrowed, app::requisitionLineTaken(QStringLiteral("l"))),
        params);
}

std::vector<db::Row> sp_Inv_List_RIV_Suppliers(db::Database& db, const QDate& date, const QString& locationId)
{
    return listFor(db, date, locationId, false);
}

std::vector<db::Row> sp_Inv_List_RIV_Suppliers_EP(db::Database& db, const QDate& date, const QString& locationId)
{
    return listFor(db, date, locationId, true);
}

} // namespace model
