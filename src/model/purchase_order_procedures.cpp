/*
 * Reads one purchase-order header with its location, supplier and terms names filled in by key,
 * either by record number or by order number at a location, and prices one order line from unit
 * cost, units and discounts.
 */
#include "model/purchase_order_procedures.h"

namespace model {

std::optional<db::Row> sp_Inv_SearchPOHeader(db::Database& db, qint64 recordNumber, const QString& poNumber,
                                             const QString& locationId)
{
    // The names come from subqueries by key: one row, no joins to plan.
    const QString columns = QStringLiteral(
        "SELECT PONumber, OrderDate AS PODate, CancelDate, OrderStatus, SupplierID, TermsID, TotalCost AS Amount, "
        "Remarks, Requisitioner, RIVNumber, RIVDate, RecordNumber, InvoiceNumber, isEP, LocationID, "
        "isEP AS EP, PONumber AS \"PO #\", RIVNumber AS \"RIV #\", RIVDate AS \"RIV Date\", OrderDate AS \"PO Date\", "
        "FixedDiscount, Footer, ProcurementID, CurrencyID, RowVersion, "
        "(SELECT l.Location FROM tbInvLocation l WHERE l.LocationID = h.LocationID) AS Location, "
        "(SELECT s.SupplierName FROM tbInvSupplier s WHERE s.SupplierID = h.SupplierID) AS SupplierName, "
        "(SELECT t.Terms FROM tbInvTerms t WHERE t.TermsID = h.TermsID) AS Terms "
        "FROM tbInvPOHeader h WHERE ");
    // A positive record number picks the header whatever its status; the order number and location
    // are then ignored.
    if (recordNumber > 0)
        return db.selectOne(columns + QStringLiteral("RecordNumber = ?"), {recordNumber});
    // A NULL OrderStatus counts as 'U', so only headers marked 'C' are left out.
    return db.selectOne(columns + QStringLiteral("COALESCE(OrderStatus, 'U') <> 'C' AND PONumber = ? AND LocationID = ?"),
                        {poNumber, locationId});
}

Money orderLineNet(Money unitCost, double units, double discountPercent, Money fixedDiscount)
{
    // The discount percent is applied to the total as a double: 3 units at 10.00 make 30.00, 10%
    // takes off 3.00, and a fixed discount of 2.00 leaves 25.00.
    const double total = unitCost.times(units).toDouble();
    return Money::fromDouble(total - discountPercent / 100 * total) - fixedDiscount;
}

} // namespace model
