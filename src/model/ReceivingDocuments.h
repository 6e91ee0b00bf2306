#pragma once

#include "db/Database.h"

// What the receiving entry, the receiving lists (posting and delete) and the
// return entry share about receiving documents: their numbering and the
// status of the purchase-order lines a report serves.
namespace model {

// The record number of a new receiving report or return: one series over
// both kinds, from a counter above the highest number stored. Call inside
// the saving transaction.
qint64 nextReceivingRecordNumber(db::Database& db);

// The status of a purchase-order line as a saved receiving report moves
// it (its posting follows receiveOrderLinesOfReport below).
enum class OrderLineStatus : char {
    Open = 'U',     // given back: the report dropped the line or was deleted
    Served = 'X',   // a saved, still pending report serves it
};

// Sets the status of the purchase-order lines that the stored lines of
// receiving report `recordNumber` point to, and returns how many changed.
//
// A stored line points to the order line of its order record and sequence
// number when it has both; otherwise to the lines of its item on the order
// whose number it (or, when it has none, the report's header, unless the
// header holds "MULTIPLE…") carries.
//
// Only these moves happen: Served marks open lines ('U' or NULL); Open gives
// back served lines ('X'). Received, back-ordered and cancelled lines ('P',
// 'B', 'C') never change here.
//
// Run it while the report's lines are stored: give back before a re-save or
// a delete removes them, mark served after the kept lines are written.
int setOrderLinesOfReport(db::Database& db, qint64 recordNumber, OrderLineStatus status);
// The same with the header's order text given, for when the header row is
// gone already (a delete claims the report by removing its header first).
int setOrderLinesOfReport(db::Database& db, qint64 recordNumber, const QString& headerPONumber,
                          OrderLineStatus status);

// The stock a receiving line brings in, in the item's stock unit: its
// packs times its packing where receiving counts packs (IsCanConvert off),
// its quantity as it stands where receiving counts stock units. A packing
// of 0 or less counts as 1.
double receivedStockQuantity(double quantity, double packing, bool stockUnits);

// What a posted receiving report did to its purchase orders. The rule:
//  - each line of the report finds its order line as setOrderLinesOfReport
//    points (a line pointing to several lines of its item on an order
//    serves the first of them by sequence; the others receive nothing);
//  - an order line received the sum of its serving lines' stock quantities
//    (receivedStockQuantity), counted in the order line's packs: divided
//    by the order line's Packing when IsCanConvert is off, as is when on;
//  - QuantityRecv += received (a correction's negative lines lower it);
//  - the line is 'P' when QuantityRecv >= Quantity (the packs bought: free
//    goods are never back-ordered), else 'B' with BackOrder = Quantity -
//    QuantityRecv; a cancelled line ('C') keeps its status;
//  - each order touched: 'B' when a line is 'B', 'P' when every line not
//    cancelled is 'P', else 'U'; a cancelled order ('C') stays 'C'.
// A return serves no order line and is never run through this. A 'B' line
// is re-ordered, not received again: the receiving pickers offer open
// lines only. Run inside the posting's transaction.
void receiveOrderLinesOfReport(db::Database& db, qint64 recordNumber, bool stockUnits);

// One order line after a receipt of `received` packs, by the rule above.
struct OrderLineAfterReceipt {
    QChar status;
    double quantityRecv = 0;
    double backOrder = 0;
};
OrderLineAfterReceipt orderLineAfterReceipt(double quantity, double quantityRecv, double backOrder, QChar status,
                                            double received);
// An order's status from its lines' statuses, by the rule above.
QChar orderStatusOf(const QList<QChar>& lineStatuses, QChar current);

// The same pointing as an SQL condition on the order line `alias`
// (tbInvPODetails), with one parameter: the report's record number. For the
// order-line lists that must also offer the lines a report already serves.
QString reportPointsToOrderLine(const QString& alias);

} // namespace model
