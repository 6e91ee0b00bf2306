#pragma once

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <set>
#include <utility>

// Pieces of SQL about purchase-order lines that several lists and figures
// must read alike: which requisition line an order line takes, what a line
// still has due, and a quantity turned into stock units. Each is fixed text
// around the aliases the caller names; nothing here is user text.
namespace app {

// A requisition line is taken once an order line that is not cancelled came
// from it: the order line carries the requisition's record number and, as
// the code first requested (OrigItemID), the line's item code. The join
// condition of order line `orderLine` (tbInvPODetails) taking requisition
// line `line` (tbInvRIVDetails).
QString takesRequisitionLine(const QString& orderLine, const QString& line);
// Whether requisition line `line` is taken (an EXISTS condition).
QString requisitionLineTaken(const QString& line);
// Whether some line of requisition `header` (tbInvRIVHeader) is taken.
QString requisitionTaken(const QString& header);

// The requisition lines the lines of order `orderRecordNumber` take now:
// each requisition's record number with the line's item, as the caller's
// transaction sees them.
using TakenLines = std::set<std::pair<qint64, QString>>;
TakenLines requisitionLinesTakenBy(db::Database& db, qint64 orderRecordNumber);
// Raises the version of every requisition with a line in one set and not
// the other, in the caller's transaction: an order that took lines of it or
// gave them back (edited, deleted, cancelled) refuses the save of an entry
// window that opened the requisition before.
void raiseRequisitionsTakenOrGivenBack(db::Database& db, const TakenLines& before, const TakenLines& after);

// Requisition lines still to order at a location in a month, the one rule
// of the purchase order's supplier search and of the requisition pickers:
// lines of the location's requisitions dated in the month of `month`,
// emergency ones or the others, never of a disapproved requisition ("D"),
// not taken by an order line (requisitionLineTaken), and, when supplierId is
// not empty, the supplier's: by the header's supplier when the hospital
// keeps requisitions by supplier (byHeaderSupplier), else by the item's
// master supplier. The condition reads header "h", line "l" and item master
// "m" (joined to the line's item by the caller); its values are bound.
struct RequisitionLineFilter {
    QDate month;
    QString locationId;
    bool emergency = false;
    bool byHeaderSupplier = false;
    QString supplierId;
};
struct SqlCondition {
    QString sql;
    db::Params params;
};
SqlCondition requisitionLinesToOrder(const RequisitionLineFilter& filter);
// The supplier column a line belongs to under the rule above.
QString requisitionLineSupplier(bool byHeaderSupplier);
// Whether the hospital keeps its requisitions by supplier (IsRIVSupplier).
bool requisitionsBySupplier(db::Database& db);

// The packs still due on order line `orderLine`, never below 0: an open
// ('U', NULL reads 'U') or claimed ('X') line its quantity less what was
// received; a back-ordered line ('B') its back order, unless a re-order
// took it (RePONumber set), whose own open line then carries it; received
// ('P') and cancelled ('C') lines nothing.
QString packsDueOnOrderLine(const QString& orderLine);

// A quantity of purchase units in stock units, as posting turns a
// receiving line: times the packing (a packing not above 0 counting as 1),
// unless the hospital keeps its stock in the units received (IsCanConvert).
QString stockUnits(const QString& quantity, const QString& packing);

} // namespace app
