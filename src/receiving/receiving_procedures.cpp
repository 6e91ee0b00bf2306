/*
 * Builds the SQL behind the receiving screen's named procedures and runs it through db::Database.
 * A family of queries lists orders open for receiving and their open lines, normal or emergency,
 * from shared column fragments. Other queries read a stored receiving report with its lines and
 * orders, and another family folds a corrected report's lines into one receivable row. The write
 * procedures update order headers and lines, mark the lines a report serves, and record item
 * transfers and kit conversions. Parameters are passed in the order their placeholders appear in
 * the final SQL text.
 */
#include "receiving/receiving_procedures.h"

#include "model/BusinessObject.h"
#include "model/ReceivingDocuments.h"
#include "model/purchase_order_procedures.h"

#include <cmath>

namespace receiving {

namespace {

// Every list of order lines describes a line by the same figures: bought
// and free quantity, unit cost, line total, discount, fixed discount, VAT
// and packing. The VAT percent is the hospital's when the order's cost
// includes VAT, so the line arrives as a VAT-inclusive one and VAT is not
// added twice.
const QString Bought = QStringLiteral("COALESCE(d.Quantity, 0)");
// Each figure is wrapped in COALESCE, so a NULL on an order line reads as 0 in every list.
const QString Free = QStringLiteral("COALESCE(d.Free, 0)");
const QString UnitCost = QStringLiteral("COALESCE(d.UnitCost, 0)");
const QString LineTotal = QStringLiteral("COALESCE(d.Total, 0)");
const QString Discount = QStringLiteral("COALESCE(d.Discount, 0)");
const QString FixedDiscount = QStringLiteral("COALESCE(d.AddDiscount, 0)");
const QString Packing = QStringLiteral("COALESCE(d.Packing, 0)");
const QString Vat = QStringLiteral(
    "CASE WHEN d.WithVAT = 'Y' THEN (SELECT COALESCE(MAX(VAT), 0) FROM tbHospitalInfo) ELSE 0 END");

// An open line; written as the index of open lines is, so the lists of
// orders are read along it.
const QString OpenLine = QStringLiteral("(d.OrderStatus = 'U' OR d.OrderStatus IS NULL)");
// An open line of an order already found by its key.
const QString OpenLineOfOrder = QStringLiteral("COALESCE(d.OrderStatus, 'U') = 'U'");
// The item's name as the lists show it; a subquery plans more quickly than
// a join.
const QString ItemName = QStringLiteral(
    "(SELECT TRIM(COALESCE(m.ItemName, '') || ' ' || COALESCE(m.ItemDesc, '')) FROM tbInvMaster m "
    "WHERE m.ItemID = d.ItemID)");

// The one shape of an order line offered for receiving line by line, of
// the order found first by its number at the location (two parameters),
// unless it is cancelled; its lines are then read by the order's key.
const QString OrderLineColumns =
    QStringLiteral("SELECT d.ItemID, %1 AS Packing, %2 AS ListCost, %3 AS Quantity, %4 AS Free, %3 AS QuantityOrdered, "
                   "%5 AS Discount, %6 AS VAT, %7 AS addDiscount, COALESCE(d.PONumber, '') AS PONumber, "
                   "%8 AS Total, d.SequenceNumber, d.RecordNumber AS PORecordNumber FROM tbInvPODetails d "
                   "WHERE d.RecordNumber = (SELECT h.RecordNumber FROM tbInvPOHeader h WHERE h.PONumber = ? "
                   "AND h.LocationID = ? AND COALESCE(h.OrderStatus, 'U') <> 'C') ")
        .arg(Packing, UnitCost, Bought, Free, Discount, Vat, FixedDiscount, LineTotal);

// Orders open for receiving of a supplier at a location, of one kind
// (three parameters: supplier, location, 1 for emergency orders). They are
// found from the open lines, each header by its key, so neither the
// supplier's nor the location's history of received orders is read.
QString openOrdersOf(const db::Dialect& dialect)
{
    // Starts from the distinct record numbers of open lines and joins each header by its key. Each
    // fragment ends with a space so that the clauses appended later join cleanly. The CASE folds
    // any nonzero isEP into 1, so the third parameter must be 1 or 0.
    return QStringLiteral("SELECT h.PONumber, h.OrderDate AS PODate, h.TotalCost AS Total, h.RIVNumber, h.RIVDate, "
                          "h.RecordNumber, h.InvoiceNumber, h.Remarks "
                          "FROM (SELECT DISTINCT d.RecordNumber AS OpenOrder FROM tbInvPODetails d WHERE %1) o ")
               .arg(OpenLine)
           + dialect.joinByKey(QStringLiteral("tbInvPOHeader"), QStringLiteral("h"), QStringLiteral("RecordNumber"),
                               QStringLiteral("o.OpenOrder"))
           + QStringLiteral("WHERE h.SupplierID = ? AND h.LocationID = ? AND COALESCE(h.OrderStatus, 'U') <> 'C' "
                            "AND CASE WHEN COALESCE(h.isEP, 0) <> 0 THEN 1 ELSE 0 END = ? ");
}

std::vector<db::Row> openOrders(db::Database& db, const QString& supplierId, const QString& locationId,
                                const QString& poNumber, bool emergency)
{
    // The three base parameters come first, matching the placeholders of openOrdersOf.
    db::Params params{supplierId, locationId, emergency ? 1 : 0};
    QString sql = openOrdersOf(db.dialect());
    // An empty PO number lists every open order of that kind. A given one adds a fourth parameter
    // that narrows the list to that number.
    if (!poNumber.isEmpty()) {
        sql += QStringLiteral("AND h.PONumber = ? ");
        params << poNumber;
    }
    return db.select(sql + QStringLiteral("ORDER BY h.PONumber"), params);
}

// The open lines of an open order of one kind, as the two pickers show them.
std::vector<db::Row> openLines(db::Database& db, qint64 recordNumber, bool emergency)
{
    // Qty is bought plus free quantity, and OrigQty is the bought quantity alone. addDiscount
    // spreads the line's fixed discount over the bought units: 50 over 10 units gives 5, and 0
    // units gives 0 rather than a division by zero. The ten placeholders are filled in two passes:
    // the nine fragments fill %1 to %9, and the kind test fills %10.
    const QString sql =
        QStringLiteral("SELECT %9 AS ProductName, %1 + %2 AS Qty, %3 AS UnitCost, d.ItemID AS Code, "
                       "%4 AS Packing, d.SequenceNumber, %1 AS OrigQty, %2 AS Free, %5 AS VAT, %6 AS Discount, "
                       "CASE WHEN %1 <> 0 THEN %7 / %1 ELSE 0 END AS addDiscount, COALESCE(d.NetAmount, 0) AS NetCost, "
                       "%7 AS LineFixedDiscount "
                       "FROM tbInvPODetails d WHERE d.RecordNumber = (SELECT h.RecordNumber FROM tbInvPOHeader h "
                       "WHERE h.RecordNumber = ? AND COALESCE(h.OrderStatus, 'U') <> 'C' AND %10) AND %8 "
                       "ORDER BY d.SequenceNumber")
            .arg(Bought, Free, UnitCost, Packing, Vat, Discount, FixedDiscount, OpenLineOfOrder, ItemName)
            .arg(emergency ? QStringLiteral("COALESCE(h.isEP, 0) <> 0") : QStringLiteral("COALESCE(h.isEP, 0) = 0"));
    // The one parameter is the order's record number. The order must not be cancelled and must be
    // of the requested kind, or no lines come back.
    std::vector<db::Row> rows = db.select(sql, {recordNumber});
    if (rows.empty())
        return rows;
    // A line's amount is what the line costs, by the order entry's own rule,
    // so that the lines add up to what the order costs.
    const QStringList names = rows.front().names() + QStringList{QStringLiteral("Amount")};
    for (db::Row& r : rows) {
        // Amount uses the bought quantity only, so free goods add nothing to it.
        const Money amount = model::orderLineNet(r.money(QStringLiteral("UnitCost")), r.number(QStringLiteral("OrigQty")),
                                                 r.number(QStringLiteral("Discount")),
                                                 r.money(QStringLiteral("LineFixedDiscount")));
        r.extend(names, {amount.toDouble()});
    }
    return rows;
}

// Lines that can be received: open, or already served by the report being
// entered. A new report (0) serves none, so its test stays short; an edited
// one adds its record number to the parameters.
QString receivable(qint64 reportRecordNumber, db::Params& params)
{
    // With 0, only open lines qualify, and params is left unchanged.
    if (reportRecordNumber == 0)
        return QStringLiteral("COALESCE(d.OrderStatus, 'U') = 'U' ");
    // The record number goes at the end of params, after those already there, as the parameter of
    // the served-by-this-report condition.
    params << reportRecordNumber;
    return QStringLiteral("(COALESCE(d.OrderStatus, 'U') = 'U' OR (d.OrderStatus = 'X' AND %1)) ")
        .arg(model::reportPointsToOrderLine(QStringLiteral("d")));
}

// The corrected report's lines of the item, folded into one row.
std::vector<db::Row> correctionLine(db::Database& db, const QString& filter, const QString& filterValue,
                                    const QString& locationId, const QString& itemId, qint64 oldRecordNumber,
                                    qint64 reportRecordNumber)
{
    // filter carries one placeholder, filled by filterValue after the record number, location and
    // item. The rows come back in entry order, so the first one supplies the fields that are not
    // summed.
    const std::vector<db::Row> stored = db.select(
        QStringLiteral("SELECT d.ItemID, d.Packing, d.Quantity, d.TotalNetCost, d.QtyOrdered, d.PONumber, "
                       "d.PORecordNumber, d.POSequenceNumber FROM tbInvRRDetails d "
                       "JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
                       "WHERE d.RecordNumber = ? AND h.LocationID = ? AND d.ItemID = ? AND %1 ORDER BY d.RowID")
            .arg(filter),
        {oldRecordNumber, locationId, itemId, filterValue});
    // An item that is absent from the corrected report gives no row at all.
    if (stored.empty())
        return {};
    double received = 0, amount = 0;
    for (const db::Row& r : stored) {
        // Magnitudes are summed, so the stored sign of a quantity or cost does not change the
        // totals.
        received += std::fabs(r.number(QStringLiteral("Quantity")));
        amount += std::fabs(r.number(QStringLiteral("TotalNetCost")));
    }
    // The quantity already taken back by other corrections of the same report for this item. The
    // report being entered is left out so that its own lines are not counted against it.
    const double takenBack =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(ABS(d.Quantity)), 0) FROM tbInvRRHeader h "
                                 "JOIN tbInvRRDetails d ON d.RecordNumber = h.RecordNumber "
                                 "WHERE h.OldRecordNumber = ? AND h.CorrectionEntry <> 0 AND h.RecordNumber <> ? "
                                 "AND d.ItemID = ?"),
                  {oldRecordNumber, reportRecordNumber, itemId})
            .toDouble();
    // For example, stored lines of 10 at 100 and 5 at 50 give received 15, amount 150 and a unit
    // cost of 10. When received is 0, the whole amount stands as the cost.
    const double unitCost = received != 0 ? amount / received : amount;
    // Clamped at 0. With 15 received and 6 taken back, 9 remain and Total is 90. With 20 taken
    // back, 0 remain.
    const double remaining = std::max(0.0, received - takenBack);
    const db::Row& first = stored.front();
    std::vector<db::Row> rows;
    // Uses the same columns in the same order as OrderLineColumns, plus Received and TakenBack.
    // Discount, VAT and the fixed discount are 0 because the unit cost is already net, and Free is
    // 0.
    rows.emplace_back(
        QStringList{QStringLiteral("ItemID"), QStringLiteral("Packing"), QStringLiteral("ListCost"),
                    QStringLiteral("Quantity"), QStringLiteral("Free"), QStringLiteral("QuantityOrdered"),
                    QStringLiteral("Discount"), QStringLiteral("VAT"), QStringLiteral("addDiscount"),
                    QStringLiteral("PONumber"), QStringLiteral("Total"), QStringLiteral("SequenceNumber"),
                    QStringLiteral("PORecordNumber"), QStringLiteral("Received"), QStringLiteral("TakenBack")},
        QVariantList{first.text(QStringLiteral("ItemID")), first.integer(QStringLiteral("Packing")), unitCost,
                     remaining, 0.0, first.number(QStringLiteral("QtyOrdered")), 0.0, 0.0, 0.0,
                     first.text(QStringLiteral("PONumber")), unitCost * remaining,
                     first.integer(QStringLiteral("POSequenceNumber")), first.integer(QStringLiteral("PORecordNumber")),
                     received, takenBack});
    return rows;
}

int orderLines(db::Database& db, qint64 recordNumber, char status)
{
    // The character is converted to model::OrderLineStatus, and the helper's result is returned
    // unchanged.
    return model::setOrderLinesOfReport(db, recordNumber, model::OrderLineStatus(status));
}

} // namespace

std::vector<db::Row> sp_Inv_Get_PUType(db::Database& db, int typeId)
{
    // Returns no row for an unknown purchase type.
    return db.select(QStringLiteral("SELECT NeedsPO, isEP FROM tbInvPurchaseType WHERE PU_ID = ?"), {typeId});
}

std::vector<db::Row> sp_Inv_GetRRHeader(db::Database& db, qint64 recordNumber)
{
    // The left joins keep the header even when its location, supplier, terms, type or purchaser
    // row is missing. Text and key columns default to '' or 0. The dates, NeedsPO, Status and
    // RowVersion can still come back NULL.
    return db.select(
        QStringLiteral(
            "SELECT COALESCE(h.LocationID, '') AS LocationID, COALESCE(l.Location, '') AS Location, "
            "COALESCE(h.PU_ID, 0) AS PU_ID, COALESCE(p.TransType, '') AS PU_Name, "
            "COALESCE(h.TermsID, 0) AS TermsID, COALESCE(t.Terms, '') AS Terms, "
            "COALESCE(h.SupplierID, '') AS SupplierID, COALESCE(s.SupplierName, '') AS SupplierName, "
            "COALESCE(h.TransNum, '') AS TransNum, h.TransDate, COALESCE(h.DeliveryNum, '') AS DeliveryNum, "
            "h.DeliveryDate, COALESCE(h.PONumber, '') AS POHeader, h.InvoiceDate, h.PODate, h.RIVDate, "
            "COALESCE(h.RIVNumber, '') AS RIVNumber, COALESCE(h.RequisitionerUserID, '') AS Requisitioner, "
            "COALESCE(h.Remarks, '') AS Remarks, COALESCE(h.RRNumber, '') AS RRNumber, "
            "COALESCE(h.Purchaser, '') AS Purchaser, COALESCE(e.EmployeeName, '') AS PurName, p.NeedsPO, "
            "COALESCE(h.CorrectionEntry, 0) AS CE, COALESCE(h.PORecordNumber, 0) AS PORecordNumber, "
            "COALESCE(h.OldRecordNumber, 0) AS OldRecordNumber, h.Status, h.RowVersion "
            "FROM tbInvRRHeader h "
            "LEFT JOIN tbInvLocation l ON l.LocationID = h.LocationID "
            "LEFT JOIN tbInvSupplier s ON s.SupplierID = h.SupplierID "
            "LEFT JOIN tbInvTerms t ON t.TermsID = h.TermsID "
            "LEFT JOIN tbInvPurchaseType p ON p.PU_ID = h.PU_ID "
            "LEFT JOIN tbInvEmployee e ON e.EmployeeID = h.Purchaser "
            "WHERE h.RecordNumber = ?"),
        {recordNumber});
}

std::vector<db::Row> sp_Inv_RRDetails(db::Database& db, qint64 recordNumber, const QString& locationId)
{
    // The location is the first parameter because the inventory join's placeholder comes before
    // the WHERE clause. Quantity and cost columns are shown as magnitudes.
    return db.select(
        QStringLiteral(
            "SELECT d.ItemID, TRIM(COALESCE(m.ItemName, '')) || ' ' || COALESCE(m.ItemDesc, '') AS ItemName, "
            "d.ListCost, d.Packing, ABS(d.Quantity) AS Quantity, ABS(d.TotalNetCost) AS TotalNetCost, "
            "ABS(d.NetCost) AS NetCost, d.QtyOrdered, d.BackOrder, d.ExpirationDate, d.LotNumber, d.Discount, "
            "d.Deal1, d.Deal2, d.VAT, i.Markup_In AS MarkupIn, i.Markup_Out AS MarkupOut, i.SellingPriceIn, "
            "i.SellingPriceOut, d.FreeGoods, d.Donation, d.Regular, d.PORecordNumber, d.isADS, d.isTrans, "
            "d.AverageCost, d.VatInclusive, d.POSequenceNumber, d.AddDiscount, d.PONumber, d.isConvertKit, "
            "d.isUpdateAllLoc "
            "FROM tbInvRRDetails d "
            "LEFT JOIN tbInvMaster m ON m.ItemID = d.ItemID "
            "LEFT JOIN tbInvent i ON i.ItemID = d.ItemID AND i.LocationID = ? "
            "WHERE d.RecordNumber = ? ORDER BY d.RowID"),
        {locationId, recordNumber});
}

std::vector<db::Row> sp_Inv_MultiPOHeader(db::Database& db, qint64 recordNumber, const QString& locationId)
{
    // The orders named by the lines (by record number or order number) and
    // by the header, each found along an index.
    return db.select(
        QStringLiteral(
            "SELECT o.PONumber, o.OrderDate AS PODate, o.TotalCost AS Total, o.RIVNumber, o.RIVDate "
            "FROM tbInvPOHeader o JOIN ("
            " SELECT d.PORecordNumber AS Ref FROM tbInvRRDetails d WHERE d.RecordNumber = ? AND d.PORecordNumber > 0 "
            " UNION SELECT p.RecordNumber FROM tbInvRRDetails d JOIN tbInvPOHeader p ON p.PONumber = d.PONumber "
            "  WHERE d.RecordNumber = ? "
            " UNION SELECT p.RecordNumber FROM tbInvRRHeader r JOIN tbInvPOHeader p ON p.PONumber = r.PONumber "
            "  WHERE r.RecordNumber = ?) x ON x.Ref = o.RecordNumber "
            "WHERE o.LocationID = ? ORDER BY o.PONumber"),
        {recordNumber, recordNumber, recordNumber, locationId});
}

std::vector<db::Row> sp_Inv_ListPO(db::Database& db, const QString& supplierId, const QString& locationId,
                                   const QString& poNumber)
{
    // Normal orders only: the kind parameter is 0.
    return openOrders(db, supplierId, locationId, poNumber, false);
}

std::vector<db::Row> sp_Inv_ListPO_EP(db::Database& db, const QString& supplierId, const QString& locationId,
                                      const QString& poNumber)
{
    // Emergency orders only: the kind parameter is 1.
    return openOrders(db, supplierId, locationId, poNumber, true);
}

std::vector<db::Row> sp_Inv_ListPO_Search(db::Database& db, const QString& searchText, const QString& supplierId,
                                          const QString& locationId, bool emergency)
{
    const db::Dialect& d = db.dialect();
    // The search text is escaped for LIKE and wrapped in %, so it matches anywhere in the value.
    // The same pattern fills all four alternatives after the three base parameters.
    const QString pattern = QLatin1Char('%') + db::Dialect::escapeLike(searchText) + QLatin1Char('%');
    return db.select(openOrdersOf(d)
                         + QStringLiteral("AND (%1 OR %2 OR %3 OR %4) ORDER BY h.PONumber")
                               .arg(d.likeInsensitive(QStringLiteral("h.PONumber")),
                                    d.likeInsensitive(QStringLiteral("h.RIVNumber")),
                                    d.likeInsensitive(QStringLiteral("h.InvoiceNumber")),
                                    d.likeInsensitive(QStringLiteral("h.Remarks"))),
                     {supplierId, locationId, emergency ? 1 : 0, pattern, pattern, pattern, pattern});
}

std::vector<db::Row> sp_Inv_ListPODetails(db::Database& db, qint64 recordNumber)
{
    return openLines(db, recordNumber, false);
}

std::vector<db::Row> sp_Inv_ListPODetails_EP(db::Database& db, qint64 recordNumber)
{
    return openLines(db, recordNumber, true);
}

std::vector<db::Row> sp_Inv_ListPOItems(db::Database& db, qint64 recordNumber, const QString& locationId)
{
    // Open lines of a non-cancelled order at the location, with no test on the order's kind.
    // Quantity is bought plus free, and OrigQty and QuantityOrdered are the bought quantity.
    return db.select(
        QStringLiteral("SELECT d.ItemID, %9 AS Description, %1 + %2 AS Quantity, %3 AS Packing, %4 AS ListCost, "
                       "%5 AS Total, %1 AS OrigQty, %2 AS Free, d.SequenceNumber, %1 AS QuantityOrdered, %6 AS Discount, "
                       "%7 AS VAT, %8 AS addDiscount, COALESCE(d.PONumber, '') AS PONumber, "
                       "d.RecordNumber AS PORecordNumber FROM tbInvPODetails d ")
                .arg(Bought, Free, Packing, UnitCost, LineTotal, Discount, Vat, FixedDiscount, ItemName)
            + QStringLiteral("WHERE d.RecordNumber = (SELECT h.RecordNumber FROM tbInvPOHeader h WHERE h.RecordNumber = ? "
                             "AND h.LocationID = ? AND COALESCE(h.OrderStatus, 'U') <> 'C') AND %1 "
                             "ORDER BY d.SequenceNumber")
                  .arg(OpenLineOfOrder),
        {recordNumber, locationId});
}

std::vector<db::Row> sp_Inv_ListPOItemOnly(db::Database& db, const QString& poNumber, const QString& locationId,
                                           const QString& itemId, qint64 reportRecordNumber)
{
    // The PO number and location fill the order lookup in OrderLineColumns, and the item follows.
    // The receivable test may add the report's record number last.
    db::Params params{poNumber, locationId, itemId};
    const QString lines = receivable(reportRecordNumber, params);
    return db.select(OrderLineColumns + QStringLiteral("AND d.ItemID = ? AND ") + lines
                         + QStringLiteral("ORDER BY d.SequenceNumber"),
                     params);
}

std::vector<db::Row> sp_Inv_ListPOItemOnly_MultipleEntry(db::Database& db, const QString& poNumber,
                                                         const QString& locationId, const QString& itemId,
                                                         qint64 sequenceNumber, qint64 reportRecordNumber)
{
    db::Params params{poNumber, locationId, itemId, sequenceNumber};
    const QString lines = receivable(reportRecordNumber, params);
    // Narrowed to one sequence number, so at most one line comes back and no ordering is needed.
    return db.select(OrderLineColumns + QStringLiteral("AND d.ItemID = ? AND d.SequenceNumber = ? AND ") + lines,
                     params);
}

std::vector<db::Row> sp_Inv_ListPOItemOnlyCorrection_WithPO(db::Database& db, const QString& poNumber,
                                                            const QString& locationId, const QString& itemId,
                                                            qint64 oldRecordNumber, qint64 reportRecordNumber)
{
    // Finds the corrected report's lines by the PO number on that report's header.
    return correctionLine(db, QStringLiteral("COALESCE(h.PONumber, '') = ?"), poNumber, locationId, itemId,
                          oldRecordNumber, reportRecordNumber);
}

std::vector<db::Row> sp_Inv_ListPOItemOnlyCorrection(db::Database& db, const QString& rrNumber,
                                                     const QString& locationId, const QString& itemId,
                                                     qint64 oldRecordNumber, qint64 reportRecordNumber)
{
    // Finds the corrected report's lines by that report's RR number.
    return correctionLine(db, QStringLiteral("COALESCE(h.RRNumber, '') = ?"), rrNumber, locationId, itemId,
                          oldRecordNumber, reportRecordNumber);
}

std::vector<db::Row> sp_Inv_GetTransCode(db::Database& db, const QString& itemId, const QString& locationId)
{
    // Only items with a non-empty TransCode at the location return a row. The name shown is the
    // TransCode item's name, not the item's own.
    return db.select(QStringLiteral("SELECT i.TransCode, TRIM(COALESCE(m.ItemName, '') || ' ' || "
                                    "COALESCE(m.ItemDesc, '')) AS Item FROM tbInvent i "
                                    "LEFT JOIN tbInvMaster m ON m.ItemID = i.TransCode "
                                    "WHERE i.ItemID = ? AND i.LocationID = ? AND COALESCE(i.TransCode, '') <> ''"),
                     {itemId, locationId});
}

std::vector<db::Row> sp_Inv_KitCode(db::Database& db, const QString& itemId)
{
    // Returns the item's kit only when that kit has at least one component.
    return db.select(QStringLiteral("SELECT k.Kit FROM tbInvMaster m JOIN tbInvKit k ON k.KitID = m.KitID "
                                    "WHERE m.ItemID = ? AND EXISTS (SELECT 1 FROM tbInvKitItems c "
                                    "WHERE c.KitID = k.KitID)"),
                     {itemId});
}

std::vector<db::Row> sp_Inv_GetPOItem(db::Database& db, qint64 reportRecordNumber, const QString& poNumber,
                                      const QString& itemId)
{
    // Cancelled lines never qualify. A line this report already serves comes first, then an open
    // line, then any other, and ties go to the lowest sequence number. LIMIT 1 returns one
    // quantity. The report's record number is the last parameter, used by the ordering condition.
    return db.select(QStringLiteral("SELECT COALESCE(d.Quantity, 0) AS Quantity FROM tbInvPODetails d "
                                    "WHERE d.PONumber = ? AND d.ItemID = ? AND COALESCE(d.OrderStatus, 'U') <> 'C' "
                                    "ORDER BY CASE WHEN d.OrderStatus = 'X' AND %1 THEN 0 "
                                    "WHEN COALESCE(d.OrderStatus, 'U') = 'U' THEN 1 ELSE 2 END, d.SequenceNumber "
                                    "LIMIT 1")
                         .arg(model::reportPointsToOrderLine(QStringLiteral("d"))),
                     {poNumber, itemId, reportRecordNumber});
}

int sp_Inv_UpdatePurchasedItemOnlyStatus(db::Database& db, qint64 recordNumber, char status)
{
    return orderLines(db, recordNumber, status);
}

int sp_Inv_UpdatePurchasedItemOnlyStatus_Multiple(db::Database& db, qint64 recordNumber, char status)
{
    return orderLines(db, recordNumber, status);
}

int sp_Inv_UpdatePurchasedItemStatusMultiplePO(db::Database& db, qint64 recordNumber, char status)
{
    return orderLines(db, recordNumber, status);
}

void sp_Inv_UpdatePOHeader(db::Database& db, const QString& poNumber, const QString& supplierId,
                           const QDateTime& poDate, const QDateTime& cancelDate, int termsId, const QString& orderStatus,
                           Money total, const QString& remarks)
{
    // Matched by PO number, so every header carrying that number gets the same values.
    model::BusinessObject::updateRow(db, QStringLiteral("tbInvPOHeader"),
                                     {{QStringLiteral("SupplierID"), supplierId},
                                      {QStringLiteral("OrderDate"), db::toDb(poDate)},
                                      {QStringLiteral("CancelDate"), db::toDb(cancelDate)},
                                      {QStringLiteral("TermsID"), model::nullIfZero(termsId)},
                                      {QStringLiteral("OrderStatus"), orderStatus},
                                      {QStringLiteral("TotalCost"), QVariant::fromValue(total)},
                                      {QStringLiteral("Remarks"), model::nullIfEmpty(remarks)}},
                                     QStringLiteral("PONumber"), poNumber);
}

void sp_Inv_UpdatePODetails(db::Database& db, const QString& poNumber, const QString& itemId, double unitCost,
                            double quantity, double backOrder, double quantityReceived, int unitOfMeasureId,
                            const QString& orderStatus, int packing)
{
    // Matched by the PO number and item pair, so each line of that item on the order is updated
    // alike. The unit cost is converted to Money before it is stored.
    model::BusinessObject::updateRow(db, QStringLiteral("tbInvPODetails"),
                                     {{QStringLiteral("UnitCost"), QVariant::fromValue(Money::fromDouble(unitCost))},
                                      {QStringLiteral("Quantity"), quantity},
                                      {QStringLiteral("BackOrder"), backOrder},
                                      {QStringLiteral("QuantityRecv"), quantityReceived},
                                      {QStringLiteral("UnitOfMeasureID"), unitOfMeasureId},
                                      {QStringLiteral("OrderStatus"), orderStatus},
                                      {QStringLiteral("Packing"), packing}},
                                     {{QStringLiteral("PONumber"), poNumber}, {QStringLiteral("ItemID"), itemId}});
}

void sp_inv_InsertTransfer(db::Database& db, const QString& itemId, const QString& locationId, qint64 recordNumber,
                           double quantity, int packing, double listCost, double costPerPiece,
                           const QString& employeeCode)
{
    // The receiving item is looked up as the TransCode of the item at the location, so the item
    // and location are passed twice. Without a matching inventory row, the subquery gives NULL.
    db.exec(QStringLiteral("INSERT INTO tbinvItemTransfer (RecordNumber, ReceivingItem, SourceItem, SourceLocation, "
                           "QtyTransferred, Packing, ListCostSource, CostPerUnit, UserID) VALUES (?, "
                           "(SELECT TransCode FROM tbInvent WHERE ItemID = ? AND LocationID = ?), ?, ?, ?, ?, ?, ?, ?)"),
            {recordNumber, itemId, locationId, itemId, locationId, quantity, packing, listCost, costPerPiece,
             employeeCode});
}

void sp_inv_InsertKitConvert(db::Database& db, const QString& itemId, const QString& locationId, qint64 recordNumber,
                             double quantity, int packing, double listCost, const QString& employeeCode,
                             const QString& documentNumber)
{
    // Writes one conversion row per call, tagged with the report's record number, the user and the
    // document number.
    db.exec(QStringLiteral("INSERT INTO tbInvKitConvert (RecordNumber, ItemID, LocationID, Quantity, Packing, ListCost, "
                           "UserID, DocNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {recordNumber, itemId, locationId, quantity, packing, listCost, employeeCode, documentNumber});
}

} // namespace receiving
