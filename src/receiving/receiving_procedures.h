#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <vector>

// The database procedures of the receiving entry. Each runs on the caller's
// connection, inside the caller's transaction when there is one.
namespace receiving {

// The purchase type: NeedsPO, isEP; no row for an unknown type.
std::vector<db::Row> sp_Inv_Get_PUType(db::Database& db, int typeId);

// A receiving report's header for editing: LocationID, Location, PU_ID,
// PU_Name, TermsID, Terms, SupplierID, SupplierName, TransNum, TransDate,
// DeliveryNum, DeliveryDate, POHeader, InvoiceDate, PODate, RIVDate,
// RIVNumber, Requisitioner, Remarks, RRNumber, Purchaser, PurName, NeedsPO
// (NULL for an unknown type), CE, PORecordNumber, OldRecordNumber, Status.
std::vector<db::Row> sp_Inv_GetRRHeader(db::Database& db, qint64 recordNumber);
// Its lines in entry order, as the line commit writes them: the columns of
// tbInvRRDetails with quantity, net cost and total unsigned, ItemName, and
// MarkupIn, MarkupOut, SellingPriceIn, SellingPriceOut of the item at the
// location (receiving::lineFromStored reads them).
std::vector<db::Row> sp_Inv_RRDetails(db::Database& db, qint64 recordNumber, const QString& locationId);
// The purchase orders its lines are taken from, at the location: PONumber,
// PODate, Total, RIVNumber, RIVDate.
std::vector<db::Row> sp_Inv_MultiPOHeader(db::Database& db, qint64 recordNumber, const QString& locationId);

// Purchase orders open for receiving: not cancelled, of the supplier at the
// location, emergency orders only in the _EP lists and only there, with at
// least one open line. Columns, in this order: PONumber, PODate, Total,
// RIVNumber, RIVDate, RecordNumber, InvoiceNumber, Remarks. A PO number
// given lists that order alone.
std::vector<db::Row> sp_Inv_ListPO(db::Database& db, const QString& supplierId, const QString& locationId,
                                   const QString& poNumber);
std::vector<db::Row> sp_Inv_ListPO_EP(db::Database& db, const QString& supplierId, const QString& locationId,
                                      const QString& poNumber);
// The same orders whose number, requisition number, invoice number or
// remarks contain the text, in any letter case.
std::vector<db::Row> sp_Inv_ListPO_Search(db::Database& db, const QString& searchText, const QString& supplierId,
                                          const QString& locationId, bool emergency);

// The open lines of an open order (an emergency one in the _EP variant), in
// sequence: ProductName, Qty (units to receive: bought and free), UnitCost,
// Code, Packing, SequenceNumber, OrigQty (bought), Free, VAT, Discount,
// addDiscount (the fixed discount of one unit bought), NetCost (the line's
// stored net amount), LineFixedDiscount (the line's share of the order's
// fixed discount), Amount (what the line costs: model::orderLineNet of the
// units bought, free ones not priced).
std::vector<db::Row> sp_Inv_ListPODetails(db::Database& db, qint64 recordNumber);
std::vector<db::Row> sp_Inv_ListPODetails_EP(db::Database& db, qint64 recordNumber);

// Every open line of the order at the location, in sequence, to be taken
// all at once: ItemID, Description, Quantity (units to receive: bought and
// free), Packing, ListCost (unit cost), Total, OrigQty (bought), Free,
// SequenceNumber, QuantityOrdered, Discount, VAT, addDiscount (the line's
// fixed discount), PONumber, PORecordNumber.
std::vector<db::Row> sp_Inv_ListPOItems(db::Database& db, qint64 recordNumber, const QString& locationId);

// One item's lines on a purchase order at the location, for receiving. Each
// row describes an order line the same way: ItemID, Packing, ListCost (unit
// cost), Quantity (bought), Free, QuantityOrdered, Discount, VAT (the
// hospital's VAT when the line's cost includes VAT, else 0), addDiscount
// (the line's fixed discount), PONumber, Total, SequenceNumber,
// PORecordNumber. Only lines that are open, or served by the report
// `reportRecordNumber` (0 for a new report), of orders not cancelled.
std::vector<db::Row> sp_Inv_ListPOItemOnly(db::Database& db, const QString& poNumber, const QString& locationId,
                                           const QString& itemId, qint64 reportRecordNumber);
// The same for one order line, by its sequence number.
std::vector<db::Row> sp_Inv_ListPOItemOnly_MultipleEntry(db::Database& db, const QString& poNumber,
                                                         const QString& locationId, const QString& itemId,
                                                         qint64 sequenceNumber, qint64 reportRecordNumber);

// The item as received on the corrected report `oldRecordNumber`, still to
// be taken back: the order-line columns above, where Quantity is what was
// received less what the other corrections of that report took back (Free
// 0), ListCost what one unit cost in the end (the line amount over its
// quantity; no discount, VAT or fixed discount left to apply), plus
// Received and TakenBack. The report being saved (`reportRecordNumber`)
// does not count among the corrections. No row when the item is not on it.
// The first variant also asks that the corrected report was received on
// the order `poNumber`, the second that it bears the RR number `rrNumber`.
std::vector<db::Row> sp_Inv_ListPOItemOnlyCorrection_WithPO(db::Database& db, const QString& poNumber,
                                                            const QString& locationId, const QString& itemId,
                                                            qint64 oldRecordNumber, qint64 reportRecordNumber);
std::vector<db::Row> sp_Inv_ListPOItemOnlyCorrection(db::Database& db, const QString& rrNumber,
                                                     const QString& locationId, const QString& itemId,
                                                     qint64 oldRecordNumber, qint64 reportRecordNumber);

// The item's transfer-into code at the location and that item's name:
// TransCode, Item; no row when it has none.
std::vector<db::Row> sp_Inv_GetTransCode(db::Database& db, const QString& itemId, const QString& locationId);
// The kit the item breaks down into: Kit; no row when it is no kit.
std::vector<db::Row> sp_Inv_KitCode(db::Database& db, const QString& itemId);
// The quantity ordered of the item on the order: Quantity; a line served by
// the report `reportRecordNumber` first, else an open one, else any line
// not cancelled.
std::vector<db::Row> sp_Inv_GetPOItem(db::Database& db, qint64 reportRecordNumber, const QString& poNumber,
                                      const QString& itemId);

// The status of the order lines the report's stored lines point to
// (model::setOrderLinesOfReport): 'X' marks them served, 'U' gives them
// back. The three names are the same rule, kept for the three callers'
// habits (per order line at WESK, several orders, one order).
int sp_Inv_UpdatePurchasedItemOnlyStatus(db::Database& db, qint64 recordNumber, char status);
int sp_Inv_UpdatePurchasedItemOnlyStatus_Multiple(db::Database& db, qint64 recordNumber, char status);
int sp_Inv_UpdatePurchasedItemStatusMultiplePO(db::Database& db, qint64 recordNumber, char status);

// The writes of a purchase order's header and of one of its lines (by
// order number and item).
void sp_Inv_UpdatePOHeader(db::Database& db, const QString& poNumber, const QString& supplierId,
                           const QDateTime& poDate, const QDateTime& cancelDate, int termsId, const QString& orderStatus,
                           Money total, const QString& remarks);
void sp_Inv_UpdatePODetails(db::Database& db, const QString& poNumber, const QString& itemId, double unitCost,
                            double quantity, double backOrder, double quantityReceived, int unitOfMeasureId,
                            const QString& orderStatus, int packing);

// Requests applied after posting: the received item converted into its
// transfer-into code at the location, and a kit broken into its items.
// Each keeps the line's quantity and packing, which say how many pieces
// the request moves.
void sp_inv_InsertTransfer(db::Database& db, const QString& itemId, const QString& locationId, qint64 recordNumber,
                           double quantity, int packing, double listCost, double costPerPiece,
                           const QString& employeeCode);
void sp_inv_InsertKitConvert(db::Database& db, const QString& itemId, const QString& locationId, qint64 recordNumber,
                             double quantity, int packing, double listCost, const QString& employeeCode,
                             const QString& documentNumber);

} // namespace receiving
