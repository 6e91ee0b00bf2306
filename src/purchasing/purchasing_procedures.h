#pragma once

#include "db/Database.h"

#include <QString>
#include <optional>
#include <vector>

// The database procedures of the purchase orders. Each runs on the caller's
// connection, inside the caller's transaction when there is one.
namespace purchasing {

// The lists of a user's purchase orders (the orders the user saved). Each
// row, in this order: RecordNumber, Location, SupplierName, PONumber,
// OrderDate, TotalCost, SupplierID, RIVNumber, Remarks, OrderStatus, isEP.
enum class POList {
    All,
    Unprocessed,       // status 'U'
    ForReOrder,        // with a back-ordered line no re-order has taken yet
    Search,            // whose number begins with the text, any letter case
    SearchUnprocessed, // the same, status 'U'
};
// Newest first (order date, then record number, both descending); by PO
// number (then record number); by supplier name, newest first within each.
// The re-order list is newest first, the searches by PO number.
enum class POSort { Newest, ByPONumber, BySupplier };

struct POListStatement {
    QString sql;
    db::Params params;
};
// The statement behind the lists; with `markerColumn` an empty first
// column comes before the fields (the list window's row marker).
POListStatement poListStatement(POList list, POSort sort, const QString& employeeId, const QString& searchText,
                                bool markerColumn = false);

std::vector<db::Row> sp_Inv_ListPOHeader(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListPOHeader_ByPO(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListPOHeader_BySupplier(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListPOHeaderUnProcessed(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListPOHeaderUnProcessed_ByPO(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListPOHeaderUnProcessed_BySupplier(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListforRePO(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListPOHeader_Search(db::Database& db, const QString& employeeId,
                                                const QString& searchText);
std::vector<db::Row> sp_Inv_SearchPOHeader_UnProcessedPO(db::Database& db, const QString& employeeId,
                                                         const QString& searchText);

// The free goods of an order, in entry order: Code, Description, Qty, "Unit
// Cost" (the line's total over its quantity), "Total Cost". None for 0.
std::vector<db::Row> sp_Inv_ListFree(db::Database& db, qint64 recordNumber);

// The stored lines of an order, in sequence: "PO #", RIVNumber, ItemID,
// Description, AvgCons, MinStock, OnHand, UnitOfMeasure, Quantity, Packing,
// ListCost, Discount, NetAmount, Free, DownTime, StartDate, EndDate,
// MinimumOrAverage, BackOrder, GLCode, UnitOfMeasureID, WithVAT, "Add
// Discount", RIVRecordNumber, OrigItemID.
std::vector<db::Row> sp_Inv_SearchPODetails(db::Database& db, qint64 recordNumber);
// The same for a re-order: the back-ordered lines ('B') that no re-order
// took yet. Quantity is the back order, BackOrder the quantity first
// ordered; the line keeps its cost and percent, takes the share of its added
// discount that the back order bears, and its net follows.
std::vector<db::Row> sp_Inv_SearchREPODetails(db::Database& db, qint64 recordNumber);

// The requisitioner of a requisition number: UserID, "RIv User" (the
// name); no row for an unknown number.
std::vector<db::Row> sp_Inv_GetRIVUser(db::Database& db, const QString& rivNumber);

// An item's earlier costs per purchase unit, from its posted receiving
// reports, newest first: "RR #", "Date", "Supplier", "Cost".
std::vector<db::Row> sp_Inv_ListCost(db::Database& db, const QString& itemId);

// The modes of procurement by name: Procurement, ProcurementID.
std::vector<db::Row> procurementModes(db::Database& db);

// A number of the KOVA series: the year's last four digits, a dash, the
// number in at least five digits ("2024-00042").
QString kovaNumber(qint64 year, qint64 number);
// The number the series would give next, as read now; none while the
// series has no row.
std::optional<QString> kovaPreviewNumber(db::Database& db);

// Deletes an open order with its lines and free goods in one transaction
// that claims it: nothing is deleted once the order, or any of its lines,
// is no longer open.
enum class DeleteOutcome { Deleted, Processed };
DeleteOutcome deletePurchaseOrder(db::Database& db, qint64 recordNumber);

// Whether the order is printed with the VAT layout and whether it was
// printed before; with `recordPrint` it is marked printed.
struct PrintState {
    bool vat = false;
    bool printedBefore = false;
};
PrintState takePrintState(db::Database& db, qint64 recordNumber, bool recordPrint);

} // namespace purchasing
