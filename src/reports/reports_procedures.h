#pragma once

#include "db/Database.h"
#include "reports/doh_file.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The statements of the report windows. They run on the caller's
// connection, inside the caller's transaction when there is one; every
// value is bound.
namespace reports {

// The price list of a location into tbInvRptPriceList, under the session's
// key: one row per active item of the location (ItemStatus 0 or none) with
// its master's name and description ("" when none), on hand and the
// out-patient and in-patient selling prices (0 when none), the master's
// classification name ("" when none), and the master's list cost and
// packing and the location's markups as stored (none stays none). The
// master's own status is not looked at.
void insertPriceList(db::Database& db, const QString& sessionKey, const QString& locationId);

// The locations named as target on the stock card of a location, each once,
// by name (columns LocationID, Location); nameless ones left out.
std::vector<db::Row> targetLocations(db::Database& db, const QString& locationId);

} // namespace reports

namespace reports {

// The active warehouses and dispensing areas by name (columns Location,
// LocationID), every one whatever the user's own locations: the tick list
// of the consolidated reports.
std::vector<db::Row> stockLocationsByName(db::Database& db);
// The active item classifications by name (ItemClassificationName,
// ItemClassificationID).
std::vector<db::Row> activeClassificationsByName(db::Database& db);
// A location's name; "" when there is no such location.
QString locationNameOf(db::Database& db, const QString& locationId);

// Whether a posted master inventory list of the location lies within the
// months from `first` up to, not including, `next`.
bool postedMasterList(db::Database& db, const QString& locationId, const QDate& first, const QDate& next);

// The pharmacy's special areas: the active dispensing areas that are not
// warehouses, but the pharmacy itself (19), by code.
QStringList specialAreas(db::Database& db);

// The master inventory list of the special areas for the days from `first`
// to `last` (both included) under the session's key: each area's rows
// worked out as sp_Inv_InsertMasterInventoryList works out one location's,
// then one row per item with an empty LocationID, its quantities (balance
// before, in, sales, credit memos, transfers out, adjustment, out, on hand)
// and TotalCost summed over the areas, and AverageCost = TotalCost / OnHand
// (the master's average cost when OnHand is 0). Runs in the caller's
// transaction.
void sp_Inv_ConsolidateSpecialAreas(db::Database& db, const QString& sessionKey, const QDate& first,
                                    const QDate& last);

// The formulary master list of a location from `start` up to, not
// including, `endExclusive`, under the session's key: the location's master
// list rows for those days (sp_Inv_InsertMasterInventoryList), each with its
// generic name and, in ClassificationName, its generic's formulary class as
// the formulary table takes it ("" when none).
void sp_Inv_MasterInventoryListFormulary(db::Database& db, const QString& sessionKey, const QDate& start,
                                         const QDate& endExclusive, const QString& locationId);

// The rows of the health department's stock file for the days from `start`
// to `end` (both included; none when start is after end): one row per day
// and per item active in the master with a DOHCode that is not blank, by
// day, then code, then item; ct the double quotation mark, Row 1, 2, ... in
// that order, CompanyCode the site code, DrugCode the DOHCode, SellingPrice
// the highest out-patient price among the item's stock locations and
// PurchasePrice the master's average cost, both with two decimals,
// TransDate the day (yyyy-MM-dd), OnHand the item's balance at the end of
// the day summed over the active warehouses and dispensing areas where it
// is active (each as the master list takes a location's closing), in plain
// notation; DOHUserName and DOHPassword of the hospital settings.
std::vector<DohRow> sp_Inv_ReportDOH_New(db::Database& db, const QDate& start, const QDate& end);

} // namespace reports
