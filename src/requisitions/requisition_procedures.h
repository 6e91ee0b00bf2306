#pragma once

#include "app/shared/for_order_list.h"
#include "db/Database.h"
#include "requisitions/requisition_lines.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The database procedures of the purchase requisitions. Each runs on the
// caller's connection, inside the caller's transaction when there is one;
// every value is bound.
namespace requisitions {

struct Requisition;

// A new header, numbered inside the caller's transaction: the record number
// from the table's counter, the RIV number from its own series, above the
// highest number of digits only already stored. No approval is written here.
struct NewHeader {
    qint64 recordNumber = 0;
    QString rivNumber;
};
NewHeader sp_Inv_SaveRIVHeader_New(db::Database& db, const Requisition& r);
// Rewrites an edited header (its supplier too when the hospital keeps one;
// its number, approval and emergency flag stay): whether it was still
// stored. The one guarded rewrite of a requisition header.
bool sp_Inv_SaveEditRIVHeader_New(db::Database& db, const Requisition& r);
// One line under its sequence number; the four consumption figures only
// with `approvalSite`. A requisition's lines are written by one statement
// prepared for the whole save (writeLines).
void sp_Inv_SaveRIVDetails(db::Database& db, qint64 recordNumber, qint64 sequence, const RequisitionLine& line,
                           bool approvalSite);
// The lines with an item code, numbered 1..n in the order given.
void writeLines(db::Database& db, qint64 recordNumber, const std::vector<const RequisitionLine*>& lines,
                bool approvalSite);
// The verifier's id, or "D" for a disapproval, with the database's time.
void stampApproval(db::Database& db, qint64 recordNumber, const QString& approval);

// The header to edit: Location, LocationID, "RIV #", "RIV Date", Purpose,
// RequisitionerID, EP, Approved (1 approved, 0 disapproved, NULL neither),
// SupplierID, Supplier. None when the requisition is not stored.
std::optional<db::Row> sp_Inv_SearchRIVHeader(db::Database& db, qint64 recordNumber);
// Its lines in sequence: ItemID, Description, Packing, Qty, UOMName,
// UnitCost, UnitCost1, UnitCost2, UnitCost3, BOH, UOM, AMC, DDate, DQty,
// Generic, DT, SSL, Remarks, StockUsed, Interval, Consumption, ReOrder.
std::vector<db::Row> sp_Inv_SearchRIVDetails(db::Database& db, qint64 recordNumber);

// The requisitions of the locations granted to a user
// (app::sp_Inv_UserLocation), newest first, in the list's eleven columns:
// record number, requesting department (the location), RIV #, RIV date, PO #
// and PO date of the latest order that took a line, total cost (Qty x unit
// cost of every line), requisitioner, location id, approval ("Approved",
// "Disapproved" or ""), and "B" once a line is taken (app::takesRequisitionLine),
// else "A".
enum class RIVList {
    All,
    Unprocessed, // "A": no line taken yet
};
// At QUARN and TRVN the lists follow an approval state: approved (a
// verifier or "D" stored), pending (none stored), cancelled ("D").
enum class RIVApproval { Any, Approved, Pending, Cancelled };
struct RIVListStatement {
    QString sql;
    db::Params params;
};
// With `searchText` the requisitions whose RIV # holds the text, any letter
// case, its % and _ plain characters. With `markerColumn` an empty first
// column comes before the eleven (the list window's marker).
RIVListStatement rivListStatement(const db::Dialect& dialect, RIVList list, RIVApproval approval,
                                  const QString& employeeId, const QString& searchText = {},
                                  bool markerColumn = false);

// The list window's procedures. The plain and unprocessed lists take the
// approved requisitions at QUARN and TRVN, every one elsewhere; the
// searches ignore the approval, and their third argument.
std::vector<db::Row> sp_Inv_ListRIVHeader(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListRIVHeader_Pending(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListRIVHeader_Cancel(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListRIVHeaderUnProcessed(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_InvListRIVHeaderUnProcessed_Pending(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListRIVHeaderUnProcessed_Cancel(db::Database& db, const QString& employeeId);
std::vector<db::Row> sp_Inv_ListRIVHeader_SearchRIV(db::Database& db, const QString& employeeId,
                                                    const QString& searchText, const QString& unused = {});
std::vector<db::Row> sp_Inv_ListRIVHeaderUnProcessed_SearchRIV(db::Database& db, const QString& employeeId,
                                                               const QString& searchText, const QString& unused = {});

// A row per line of the location's requisitions dated from `start` to `end`
// (whole days) whose RIV #, item code or description holds the search text
// (any letter case; all with an empty text), by date, RIV # and line: "RIV
// #", Description, "RIV Date", "Item Code", Qty, "PO #" and "PO Date" (of
// the requisition's latest order), "PO Qty" (what orders took of the
// line), Complete ("Y" once every line of the requisition is taken and
// none of its order lines has anything still due).
std::vector<db::Row> sp_Inv_PRQuery(db::Database& db, const QString& locationId, const QDate& start,
                                    const QDate& end, const QString& searchText);

// The For Order window's recompute of the AMC at the location (either
// site's rule), the rows it writes taken in the one lock order of stock.
int recomputeForOrder(db::Database& db, const QString& locationId, bool reorderPointSite,
                      const app::ForOrderProgress& progress = {});

} // namespace requisitions
