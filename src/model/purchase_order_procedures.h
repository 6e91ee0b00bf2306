#pragma once

#include "db/Database.h"

#include <QString>
#include <optional>

// The purchase-order procedures that the receiving entry and the
// purchase-order entry share.
namespace model {

// The header of one purchase order: by its record number when that is above
// 0 (whatever its status, for the entry window), else by its order number at
// the location when it is not cancelled (for receiving). Columns PONumber,
// PODate, CancelDate, OrderStatus, SupplierID, TermsID, Amount (the order
// total), Remarks, Requisitioner, RIVNumber, RIVDate, RecordNumber,
// InvoiceNumber, isEP, LocationID, and as the entry reads them EP, "PO #",
// "RIV #", "RIV Date", "PO Date", FixedDiscount, Footer, ProcurementID,
// CurrencyID, Location, SupplierName, Terms (NULL for a code no row has).
// No row when there is none.
std::optional<db::Row> sp_Inv_SearchPOHeader(db::Database& db, qint64 recordNumber, const QString& poNumber,
                                             const QString& locationId);

// What an order line costs, the one rule of the order entry's Net and of
// the amounts the receiving pickers show: the units bought at the unit cost
// (to four decimals), less the discount percent of that (to four decimals),
// less the line's share of the fixed discount. Free units are not priced.
Money orderLineNet(Money unitCost, double units, double discountPercent, Money fixedDiscount);

} // namespace model
