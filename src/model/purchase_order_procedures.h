#pragma once

#include "db/Database.h"

#include <QString>
#include <optional>

// The purchase-order procedures that the receiving entry and the
// purchase-order entry share.
namespace model {

// The header of one purchase order that is not cancelled: by its record
// number when that is above 0, else by its order number at the location.
// Columns PONumber, PODate, CancelDate, OrderStatus, SupplierID, TermsID,
// Amount (the order total), Remarks, Requisitioner, RIVNumber, RIVDate,
// RecordNumber, InvoiceNumber, isEP, LocationID. No row when there is none.
std::optional<db::Row> sp_Inv_SearchPOHeader(db::Database& db, qint64 recordNumber, const QString& poNumber,
                                             const QString& locationId);

} // namespace model
