#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The for-order list of a location: what the for-order chart and its reports
// read. Its figures come from the statement every for-order reading uses
// (forOrderStatement), so the chart, the item profile and the reports never
// disagree on an item.
namespace app {

// Which items a list holds: the active items kept at the location (active
// at the location and in the master), of one supplier (tbInvMaster's
// SupplierID) when a supplier is given, of the listed classifications when
// classIds is not empty.
struct ForOrderListFilter {
    QString locationId;
    std::optional<QString> supplierId;
    QStringList classIds;
};

// One row per item, by generic name (a row without generic by its item
// name), then GLCode, item name, ItemID, so one generic's rows come
// together and both engines agree:
//  - who: WithGLCode (1 when the item's generic exists, else 0), GLCode (the
//    master's GenericID), Description (the generic's name), "Item Name"
//    (name and description), ItemName (the name alone), ItemID,
//    ItemClassificationID, ListCost, AveConsumption (tbInvent's, as the last
//    recompute left it);
//  - the for-order figures of forOrderFigures (Packing, AMC, BOH, IT, LT,
//    SSLMonths, SSL, IsFloor, ManualFloor, IsCeiling, ManualCeiling, Floor,
//    Ceiling) over StartDate to EndDate, the six months up to the server's
//    date;
//  - the reorder-point figures: ADU, the average daily use (AMC over 30
//    days); LTSales, the use over the lead time (the floor: the manual one
//    when set, else LT x AMC); Buffer, the safety stock (SSLMonths x AMC);
//    Ceiling as above;
//  - the item's line in the last requisition saved at the location: "PR Date",
//    "PR #", "PR Qty" (NULL, "" and 0 without one); LastDelivery, the last
//    receipt there, and Interval, the days from it to the server's date (0
//    without one).
std::vector<db::Row> forOrderList(db::Database& db, const ForOrderListFilter& filter);
std::vector<db::Row> sp_Inv_ListForOrder_By_GLCode(db::Database& db, const QString& locationId);
std::vector<db::Row> sp_Inv_ListForOrder_By_GLCodePerSupplier(db::Database& db, const QString& locationId,
    const QString& supplierId);

// Writes each listed item's AMC into tbInvent.AveConsumption at the
// location, in one transaction (all or nothing), in batches; progress gets
// (items done, items in all) after each batch. Returns the items written.
// `lockRows` is given the location and its items inside the transaction
// before anything is written: the caller takes the rows there, in the one
// lock order of stock (the lock service stands above this layer).
using ForOrderProgress = std::function<void(int done, int total)>;
using ForOrderRowLocks = std::function<void(db::Database& db, const QString& locationId, const QStringList& items)>;
int sp_InvRecomputeGLCode(db::Database& db, const QString& locationId, const ForOrderRowLocks& lockRows,
                          const ForOrderProgress& progress = {});
// The same at the reorder-point site: its rule reads the same AMC.
int sp_InvRecomputeGLCode_KOVA(db::Database& db, const QString& locationId, const ForOrderRowLocks& lockRows,
                               const ForOrderProgress& progress = {});

// What a requisition line takes from an item besides the chart's figures:
// the last delivery at the location (DQty, DDate), the unit of measure
// (UOM its name, UOM_ID its id as text) and the master's list cost. An
// item without a delivery has 0 and an invalid date; NULL reads 0 or "".
struct ForOrderItemInfo {
    double DQty = 0;
    QDateTime DDate;
    QString UOM;
    QString UOM_ID;
    double ListCost = 0;
};
// The information of every item given, by item code, in one statement per
// few hundred items; an unknown item has no entry.
QHash<QString, ForOrderItemInfo> sp_Inv_GLCode_Info(db::Database& db, const QString& locationId,
    const QStringList& itemIds);

} // namespace app
