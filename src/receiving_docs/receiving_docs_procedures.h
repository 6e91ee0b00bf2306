#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <vector>

// The database procedures of the receiving lists: what a posting writes
// besides the stock movements, the conversion requests it applies, and the
// listings of the invoice picker. Each runs on the caller's connection and
// inside the caller's transaction.
namespace receiving_docs {

// The master list cost of every item of the report: its largest line list
// cost. (The master's average cost moves with the receipt itself, in the
// stock movement service.)
void sp_Update_tbinvMaster_RR(db::Database& db, qint64 recordNumber);

// Gives the report its receiving-report number: the location's RRPrefix
// and seven digits, the next of a counter per prefix that starts after the
// highest number of that prefix already stored. Returns the number.
QString sp_Inv_UpdateRRNumber(db::Database& db, qint64 recordNumber, const QString& locationId);

// One entry of the price-change log (type "I" in-patient, "O" out-patient).
void sp_Inv_InsertPriceChange_New_SavingUserLogs(db::Database& db, const QString& itemId, const QVariant& cost,
                                                 const QVariant& packing, const QVariant& averageCost,
                                                 const QVariant& markup, const QVariant& oldPrice,
                                                 const QVariant& newPrice, const QString& priceType,
                                                 const QString& userId, const QString& locationId,
                                                 const QDateTime& when);

// Site KOVA: the company list cost of each item of the report at its
// location (tbInvent.ListCost) becomes the item's largest line list cost.
void sp_Inv_UpdateCompanyPriceRR(db::Database& db, qint64 recordNumber);

// The item-to-item conversions requested for the report and not applied
// yet, one row each: RowID (the request), SourceItem, ReceivingItem,
// SourceLocation, DocumentNo (the report's invoice number), QtyTransferred
// (the line's quantity: packs, or the pack item's stock units where
// receiving counts them), Packing (the line's: kept with the request, else
// that of the report's only line of the item, else the master's),
// AveCostSource, AveCostRec, ListCostSource, ListCostRec, UserID. What
// leaves and what arrives is movements::conversionQuantities' of these.
std::vector<db::Row> sp_Inv_GetTransDetails(db::Database& db, qint64 recordNumber);

// Converts the quantity out of the source item into the quantity in of
// the receiving item at the location, valued at the source's average cost
// there as it converts.
void sp_Inv_Update_ItemToItemWithdrawal_Auto(db::Database& db, const QString& sourceItem,
                                             const QString& receivingItem, const QString& locationId,
                                             const QString& documentNo, const QDateTime& moment,
                                             double quantityTransferred, double quantityReceived,
                                             qint64 recordNumber, const QString& userId);

// The kit breakdowns requested for the report and not applied yet: RowID,
// ItemID (the kit item), LocationID, Quantity (the line's), Packing (as for
// the item conversions), DocNum.
std::vector<db::Row> pendingKitBreakdowns(db::Database& db, qint64 recordNumber);

// Invoice picker listings: the documents of one supplier and kind, one row
// each with the document number, the date (MM/dd/yyyy), the amount, the order (PU) or
// returned invoice (RS), the requisition and the record number, in this
// order. A location gives the posted documents there that are not
// correction entries; an empty location (printing) gives the pending and
// posted documents of every location, corrections included. A document
// number restricts the listing to that document.
std::vector<db::Row> sp_Inv_InvoiceListBasedOnSupplier(db::Database& db, const QString& supplierId,
                                                       const QString& locationId, const QString& documentNumber,
                                                       const QString& kind);
// The same restricted to a purchase type (site HOV); 0 or "" restricts nothing.
std::vector<db::Row> sp_Inv_InvoiceListBasedOnSupplier_New(db::Database& db, const QString& supplierId,
                                                           const QString& locationId,
                                                           const QString& documentNumber, const QString& kind,
                                                           const QString& purchaseType);
// The same restricted to documents dated from the start to the end day
// ("yyyy/MM/dd", both days whole).
std::vector<db::Row> sp_Inv_InvoiceListBasedOnSupplierWithTransDate(db::Database& db, const QString& supplierId,
                                                                    const QString& locationId,
                                                                    const QString& documentNumber,
                                                                    const QString& kind, const QString& startDate,
                                                                    const QString& endDate);
// The lines of one document, by its record number, as stored (a receiving
// report's quantities in packs when receiving is not in stock units): item
// name, quantity, line total, item code, lot number, expiry (MM/dd/yyyy,
// "" for none), packing, net cost.
std::vector<db::Row> sp_Inv_InvoiceListDetails(db::Database& db, qint64 recordNumber);

} // namespace receiving_docs
