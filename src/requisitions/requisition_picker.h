#pragma once

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

// The requisition line picker of the purchase order: its lists (the
// requisitions of a month with lines still to order, a requisition's lines
// of a supplier, the items of a generic, the lines of other suppliers) and
// its lines as data, with the percent split of a generic's quantity between
// its items. No widget here.
namespace requisitions {

// Requisitions of the location in the month of `date` with a line of the
// supplier still to order (app::requisitionLinesToOrder), the emergency
// ones with EP: "RIV #", RecordNumber, by date and number.
std::vector<db::Row> sp_Inv_List_RIV(db::Database& db, const QDate& date, const QString& locationId,
    const QString& supplierId);
std::vector<db::Row> sp_Inv_List_RIV_EP(db::Database& db, const QDate& date, const QString& locationId,
    const QString& supplierId);

// Every line of the supplier in the requisition (every line for an empty
// supplier), one generic's lines together: GenericID (a generic line's own
// code, else its item's generic), GenericName, Code, Description, Packing,
// "For Order"
// (the line's packs), "PO Qty." and "PO #" (the quantity of the order lines
// that took it, not cancelled, and the latest of their numbers; 0 and ""
// when none), UnitCost, SequenceNumber, LocationID, and NotOrderable
// (what keeps the order's item search from the line's item, below).
std::vector<db::Row> sp_Inv_List_RIV_Details(db::Database& db, qint64 recordNumber, const QString& supplierId,
    const QString& locationId);
std::vector<db::Row> sp_Inv_List_RIV_Details_EP(db::Database& db, qint64 recordNumber, const QString& supplierId);
// The active items of a generic kept at the location, of the supplier when
// one is given (any supplier's in the emergency variant): Code,
// Description, Packing, GenericName, by name.
std::vector<db::Row> sp_Inv_List_RIV_Details_GLCode_Only(db::Database& db, const QString& genericId,
    const QString& locationId, const QString& supplierId);
std::vector<db::Row> sp_Inv_List_RIV_Details_GLCode_Only_EP(db::Database& db, const QString& genericId,
    const QString& locationId);
// The requisition's lines whose item's master supplier is another: Code,
// GLCode, Description, SupplierID, SupplierName, ForOrder, Packing.
std::vector<db::Row> sp_Inv_List_RIV_OtherSupplier(db::Database& db, qint64 recordNumber, const QString& supplierId);
// Makes the supplier the item's master supplier; the rows changed.
int changeItemSupplier(db::Database& db, const QString& itemId, const QString& supplierId);

// Why the purchase order cannot take a requisition line's item: its item
// search finds only items active in the master and at the location.
enum class NotOrderable { Orderable = 0, NoItem = 1, Inactive = 2, NotKeptHere = 3, InactiveHere = 4 };
// The reason in words, empty for an orderable item; a line for a generic
// itself has no item of that code.
QString notOrderableReason(NotOrderable why, bool genericLine);

// One row of the picker's details.
enum class PickerRowKind { Plain, Parent, Child };
struct PickerRow {
    PickerRowKind kind = PickerRowKind::Plain;
    QString description; // a child's with four blanks before it; a parent's the generic's name
    QString code;        // a parent's: the generic id
    QString forOrder;    // packs, as typed
    double requested = 0; // pieces: the line's packs x its packing
    QString percent;
    QString packing;
    double poQty = 0;
    QString poNumber;
    QString generic;
    QString genericId;
    bool ticked = false;
    double qtyTotal = 0;  // pieces; on a parent row its group's requested
    bool onOrder = false; // an order line took the line: shown, locked, never ticked
    QString unitCost;
    qint64 sequence = 0;
    bool isLine = false;  // the row is a requisition line (not another item of its generic)
    QString origItemId;   // the requisition line's own code: a line's, or its group's first line's
    bool markedFromOrder = false; // one of the order's lines
    QString notOrderable; // a line's: why the order cannot take its item; empty when it can

    bool locked() const { return kind == PickerRowKind::Parent || onOrder || !ticked; }
    bool tickable() const { return kind != PickerRowKind::Parent && !onOrder && notOrderable.isEmpty(); }
};

// The rows of a requisition's lines: a plain row per line without
// generic; per run of one generic's lines a parent row (the first line's
// quantities) and a child row per item of the generic, every line's own
// item among them, first or later line of its group, even when the
// generic does not list it (a supplier kept per requisition, an item
// deactivated since): every line still to order is offered. A line for the
// generic itself is offered through the generic's items, or alone when it
// has none. The lines' items are ticked with their quantities unless on an
// order or not orderable (shown with the reason, never ticked). A child
// row that is a line carries its unit cost and sequence; another item's row
// its group's first line's sequence and its own list cost (costOf).
std::vector<PickerRow> buildPickerRows(const std::vector<db::Row>& details,
    const std::function<std::vector<db::Row>(const QString& genericId, const QString& locationId)>& itemsOf,
    const std::function<double(const QString& itemId)>& costOf);

// Marks the rows the order's lines came from, ticked with the order's
// packs and packing: a line of the order marks the row of its item that
// belongs to its requisition line (the requisition's record number and the
// code first requested), so another requisition's line of the same item
// keeps its own quantity. Lines on an order stay as they are.
struct OrderLineMark {
    QString itemId;
    double packs = 0;
    double packing = 0;
    qint64 rivRecordNumber = 0;
    QString origItemId;
};
void markOrderLines(std::vector<PickerRow>& rows, qint64 recordNumber, const std::vector<OrderLineMark>& lines);

// Ticks or unticks a row (nothing for a parent row or a line on an order);
// unticking empties its For Order and %.
bool setTicked(std::vector<PickerRow>& rows, int row, bool ticked);

// The percent split. Packing of 0 or less counts as 1; a Requested or Qty
// Total of 0 gives 0 %.
double GetPercent(double packs, double packing, double requested);
double GetTotal(const std::vector<PickerRow>& rows, int row);
int GetGenericRow(const std::vector<PickerRow>& rows, int row); // -1 when none
double GetPackingQty(double packing, double quantity);
double GetQuantity(double percent, double total, double packing);
double GetTotalQty(const std::vector<PickerRow>& rows, int row);
void DeductTotal(std::vector<PickerRow>& rows, int row);
// False when a ticked row has no For Order above 0.
bool EntryOK(const std::vector<PickerRow>& rows);

// The edits of a row's cells, with what follows them: For Order -> %; % ->
// For Order (at most 100); Packing (0 or less becomes 1) -> For Order in
// the same pieces, then %; each then its group's covered %.
void editForOrder(std::vector<PickerRow>& rows, int row, const QString& text);
void editPercent(std::vector<PickerRow>& rows, int row, const QString& text);
void editPacking(std::vector<PickerRow>& rows, int row, const QString& text);

} // namespace requisitions
