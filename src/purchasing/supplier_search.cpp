/*
 * Both supplier searches fill one requisition supplier filter from their arguments and hand it to
 * model::suppliersWithRequisitions. They differ only in the byHeaderSupplier flag, which chooses
 * whose supplier a requisition counts under.
 */
#include "purchasing/supplier_search.h"

#include "model/requisition_suppliers.h"

namespace purchasing {

namespace {

// Every argument goes into the filter as given: the whole date becomes the month, and the supplier
// code is passed unchanged even when empty.
std::vector<db::Row> search(db::Database& db, const QDate& date, const QString& locationId,
                            const QString& supplierId, bool emergency, bool byHeader)
{
    model::RequisitionSupplierFilter f;
    f.month = date;
    f.locationId = locationId;
    f.supplierId = supplierId;
    f.emergency = emergency;
    f.byHeaderSupplier = byHeader;
    return model::suppliersWithRequisitions(db, f);
}

} // namespace

std::vector<db::Row> sp_Inv_SearchSupplierWithRequisition(db::Database& db, const QDate& date,
                                                          const QString& locationId, const QString& supplierId,
                                                          bool emergency)
{
    // false: each line counts under its item's supplier.
    return search(db, date, locationId, supplierId, emergency, false);
}

std::vector<db::Row> sp_Inv_SearchSupplierWithRequisition_WithRIVSupplier(db::Database& db, const QDate& date,
                                                                          const QString& locationId,
                                                                          const QString& supplierId, bool emergency)
{
    // true: each requisition counts under its header's supplier.
    return search(db, date, locationId, supplierId, emergency, true);
}

} // namespace purchasing
