#pragma once

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

// The entry's supplier search among the suppliers with requisitions: the
// requisition pickers' rule (model/requisition_suppliers.h) for the month
// of `date`, narrowed to the typed supplier code when there is one. Rows:
// Code, Supplier, "# of Items". `emergency` follows the order's type, as
// the picker opened after the search does.
namespace purchasing {

// Each line belongs to its item's supplier.
std::vector<db::Row> sp_Inv_SearchSupplierWithRequisition(db::Database& db, const QDate& date,
                                                          const QString& locationId, const QString& supplierId,
                                                          bool emergency = false);
// Each requisition belongs to the supplier of its header (IsRIVSupplier).
std::vector<db::Row> sp_Inv_SearchSupplierWithRequisition_WithRIVSupplier(db::Database& db, const QDate& date,
                                                                          const QString& locationId,
                                                                          const QString& supplierId,
                                                                          bool emergency = false);

} // namespace purchasing
