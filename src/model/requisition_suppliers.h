#pragma once

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

// The suppliers that have requisition lines still to order at a location
// in a month: the one rule behind the requisition pickers' supplier list
// and the purchase-order entry's supplier search.
namespace model {

struct RequisitionSupplierFilter {
    QDate month;              // any day of the month of the requisitions
    QString locationId;
    bool emergency = false;   // emergency-purchase requisitions, else regular ones
    // A requisition belongs to the supplier in its header (hospital switch
    // IsRIVSupplier), else each line to its item's supplier.
    bool byHeaderSupplier = false;
    QString supplierId;       // narrowed to this supplier when not empty
};

// One row per supplier, by name: Code, Supplier, "# of Items" (the lines
// still to order). A line is still to order while no purchase-order line
// that is not cancelled came from it (same requisition, same requested
// code); lines of a disapproved requisition ('D') never count.
std::vector<db::Row> suppliersWithRequisitions(db::Database& db, const RequisitionSupplierFilter& filter);

// The pickers' lists: the month of `date`, the hospital's IsRIVSupplier
// deciding whose supplier a line is.
std::vector<db::Row> sp_Inv_List_RIV_Suppliers(db::Database& db, const QDate& date, const QString& locationId);
std::vector<db::Row> sp_Inv_List_RIV_Suppliers_EP(db::Database& db, const QDate& date, const QString& locationId);

} // namespace model
