#pragma once

#include "app/shared/for_order_chart.h"
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The statements that fill the report work tables. Every row written
// carries the filling session's key and the time of its fill (FilledAt),
// and each refill first removes only that session's earlier rows, so two
// users running a report at once never see each other's lines. They run on
// the caller's connection, inside the caller's transaction.
namespace app {

// Removes the session's rows of one work table (tbInvRpt...).
void clearReportWorkTable(db::Database& db, const QString& table, const QString& sessionKey);
// Removes every session's rows of one work table filled more than a day
// ago: what a session that ended without logging out left behind.
void removeStaleReportRows(db::Database& db, const QString& table);
// Removes the session's rows of every work table (at log-out).
void clearSessionReportRows(db::Database& db, const QString& sessionKey);

// The join of the stock-card rows K of the item at a location (the tbInvent
// row of that alias) dated from the first "?" up to, not including, the
// second: a range of the stock card's (LocationID, ItemID, TransDate) index
// per item, so the time goes with the period, not with the history.
QString periodMovements(const db::Dialect& dialect, const QString& item);
// The balance of the item at a location (tbInvent row I) before the moment
// bound to the one "?": the Balance of its last stock-card row dated before
// it; NULL when it has none.
QString stockCardBalanceBefore();
// The master list's closing of the item at a location (tbInvent row I)
// before the moment bound to the one "?": the balance before it (0 when
// none) when the item has stock-card rows there, else its on hand.
QString masterListClosing();

// The master inventory list of a location for the days from `from` to `to`
// (both included): one row per active item of the location with its
// balance before the period, receipts (PU, RT), sales (PH, CS), sales
// credit memos (PC, CC), transfers out (WD), the quantity out (sales plus
// transfers out less credit memos), the balance at the end of the period
// (the item's on hand when it has no stock card rows), the adjustment that
// reconciles them (counts, returns, credit-memo adjustments) and its cost.
void sp_Inv_InsertMasterInventoryList(db::Database& db, const QString& sessionKey, const QString& locationId,
                                      const QDate& from, const QDate& to);

// The issuances of a location: one row per line of its posted stock
// transfers dated from `from` up to, not including, `to`.
void sp_Inv_Insert_tbInvRptIssuance(db::Database& db, const QString& sessionKey, const QDate& from, const QDate& to,
                                    const QString& locationId);

// The consolidated master list: each active item of each location with its
// on hand (0 when none) and its quantity out from `from` up to, not
// including, `to` (sales and transfers out less sales credit memos; no
// value when it had none of these movements).
void insertConsolidatedMasterList(db::Database& db, const QString& sessionKey, const QStringList& locationIds,
                                  const QDate& from, const QDate& to);

// The formulary class of each generic, as a table to join (columns
// Node_ID, the generic's code, and ClassificationName): of the generic's
// nodes (generic nodes only), the class whose key is the node's key up to
// its first "." (the whole key when it has none); of several, the greatest
// name.
QString formularyClassesOfGenerics();

// The formulary list of a location: one row per active item with its
// generic name and the name of the formulary classification of the
// generic's node (generic nodes only): the class whose key is the node's
// key up to its first "." (the whole key when it has none); of several,
// the greatest name. Mode 1 writes the on hand and the master average cost
// (to two decimals) into OnHand and AverageCost; any other mode the
// in-patient and out-patient selling prices, and the master's list cost (0
// when none) and packing (1 when none).
void insertFormularyReport(db::Database& db, const QString& sessionKey, const QString& locationId, int mode);

// The for-order chart's items of a location (all, or of the listed
// classifications) with their For Order in packs, one row per item.
void insertForOrderReport(db::Database& db, const QString& sessionKey, const QString& locationId,
    const QStringList& classIds, ForOrderSite site, int mode);

} // namespace app
