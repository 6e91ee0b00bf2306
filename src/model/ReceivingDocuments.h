#pragma once

#include "db/Database.h"
#include "model/RowVersions.h"

// What the receiving entry, the receiving lists (posting and delete) and the
// return entry share about receiving documents: their numbering and the
// status of the purchase-order lines a report serves.
namespace model {

// The record number of a new receiving report or return: one series over
// both kinds, from a counter above the highest number stored. Call inside
// the saving transaction.
qint64 nextReceivingRecordNumber(db::Database& db);

// The stored headers of receiving reports and of returns to supplier, as
// their saves claim them; each kind tells a posted one in its own words.
extern const DocumentTable ReceivingReportHeaders;
extern const DocumentTable ReturnHeaders;

// The status of a purchase-order line as a receiving report moves it.
enum class OrderLineStatus : char {
    Open = 'U',     // given back: the report dropped the line or was deleted
    Served = 'X',   // a saved, still pending report serves it
    Received = 'P', // the report was posted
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
// back served lines ('X'); Received marks open or served lines. Received,
// back-ordered and cancelled lines ('P', 'B', 'C') never change here.
//
// Run it while the report's lines are stored: give back before a re-save or
// a delete removes them, mark served after the kept lines are written.
int setOrderLinesOfReport(db::Database& db, qint64 recordNumber, OrderLineStatus status);
// The same with the header's order text given, for when the header row is
// gone already (a delete claims the report by removing its header first).
int setOrderLinesOfReport(db::Database& db, qint64 recordNumber, const QString& headerPONumber,
                          OrderLineStatus status);

// The same pointing as an SQL condition on the order line `alias`
// (tbInvPODetails), with one parameter: the report's record number. For the
// order-line lists that must also offer the lines a report already serves.
QString reportPointsToOrderLine(const QString& alias);

} // namespace model
