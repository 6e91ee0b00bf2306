#pragma once

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The database procedures of stock control: the stock card and its period
// summary, the balance runs of the stock windows, and the batch
// selling-price update. They run on the caller's connection, inside the
// caller's transaction when there is one (the writers open their own
// otherwise).
namespace stock {

// ---------------------------------------------------------------- stock card

// The name of a movement on the stock card: "Transfer Out" for WD, "Transfer
// In" for RT, "Received from Supplier" for PU ...; an unknown code is shown
// as itself.
QString movementName(const QString& code);

// The stock card rows of the item at the location from the first second of
// `start` through the last second of `end`, newest first (_ASC: oldest
// first), in the order the balances run (a count or credit memo after the
// other rows of its moment). Seventeen columns, in the grid's order:
//  0 TransDate, 5 RefNum, 6 Description (the movement's name), 7 Quantity,
//  9 Balance, 10 "Net Cost", 11 Amount, 12 "Lot #", 13 Code (the movement
//  code), 14 UserID, 15 RRecordNumber (text, empty when NULL or 0).
// Columns 1 to 4 (account, employee, patient id and name), 8 (clerk) and 16
// (posting date) belong to the sales programs' own records: the stock card
// does not carry them, so they are always empty text.
std::vector<db::Row> sp_Inv_StockCardList(db::Database& db, const QString& locationId, const QString& itemId,
                                          const QDate& start, const QDate& end);
std::vector<db::Row> sp_Inv_StockCardList_ASC(db::Database& db, const QString& locationId, const QString& itemId,
                                              const QDate& start, const QDate& end);

// The period totals of the item at the location, end day included, in one
// row (every field 0 for a period without movements):
//  - QtyWithdrawn WD, QtyInDept RT, QtyInSupplier PU, QtyReturned RS;
//  - QtySoldIn: in-patient charges PH less their credit memos PC;
//    QtySoldCash: out-patient cash sales CS less their credit memos CC;
//    QtySoldOut is always 0: the sales programs write out-patient charges
//    and cash sales under the same codes, so the stock card cannot tell
//    them apart;
//  - QtyAdjust1: what the counts (AD) and credit-memo adjustments (CM) of
//    the period changed: each one's balance less the running balance
//    before it (by the balance rule, movements/Balances.h);
//  - Cost...: the sum of quantity x NetCost of the same rows (the item
//    master's average cost where a row has none), with the same signs;
//  - Sales...: the sum of Amount (PH less PC, CS less CC; SalesSoldOut 0).
std::vector<db::Row> sp_Inv_StockCardSummary(db::Database& db, const QString& locationId, const QString& itemId,
                                             const QDate& start, const QDate& end);

// ---------------------------------------------------------------- balances

// The balance rule (movements/Balances.h) run by the stock windows over
// older data. The running balances of one item at one location:
void sp_Inv_UpdateBalance(db::Database& db, const QString& itemId, const QString& locationId);
// The on hand of every item of the location with stock-card rows, from its
// stock card, in one transaction.
void sp_Inv_RecomputeBalance(db::Database& db, const QString& locationId);
// The location's items that have stock-card rows there, by name: Location,
// Description (name and description of the item), Code, LocationID.
std::vector<db::Row> sp_Inv_List_ItemsAndLocation_PerLocation(db::Database& db, const QString& locationId);

// ---------------------------------------------------------------- selling prices

// One batch selling-price computation: whose list it is, for which price
// and where, and the settings the prices follow.
struct PriceRun {
    QString sessionKey;
    QString priceType;  // "I" in-patient, "O" out-patient
    QString locationId; // the window's location: the list covers it alone
    Money step;         // the user's InPatientRounding / OutPatientRounding
    double vatPercent = 0;
    bool isListCost = false;
    bool isCanConvert = false;
};

// Replaces the session's candidates of the run's price type with those of
// the run's location: every item active there whose price by the shared
// rule (app::costBasis, app::locationPrice; the item-at-location window
// computes the same) differs from the stored one. Each gets its exclusion
// code (priceExclusionCode) and its first mark. Returns the number of
// candidates.
int sp_Inv_ComputeSellingPrice(db::Database& db, const PriceRun& run);
// The session's candidates of the location, by name, with the 15 columns of
// the update grid: UpdateMark, ItemID, ItemName (name and description),
// ListCost, Packing, AverageCost, Markup, OldPrice, NewPrice, CurrentOPP,
// Location, LocationID, ExcludeCode, VATAmount, SupplyFormula.
std::vector<db::Row> sp_Inv_LoadSellingPriceIn(db::Database& db, const QString& sessionKey, const QString& locationId);
std::vector<db::Row> sp_Inv_LoadSellingPriceOut(db::Database& db, const QString& sessionKey,
                                                const QString& locationId);

// Records every queued row (tbInvUpdatePrice) in the change list
// (tbInvChangePrice) with the price type, the user, the time, the item's
// current price and the new price of the session's candidate list. Rows
// marked "D" are recorded like the others.
void sp_inv_InsertTotbIUnvChangePrice_IN(db::Database& db, const QString& userId, const QString& sessionKey);
void sp_inv_InsertTotbIUnvChangePrice_OUT(db::Database& db, const QString& userId, const QString& sessionKey);
// Writes the new price of every "Y" row of the change list into tbInvent
// and its line of the price-change log, which the proof list prints. A "D"
// row keeps the item's price: it is only recorded.
void sp_Inv_UpdatePriceIntbInvent_IN(db::Database& db);
void sp_Inv_UpdatePriceIntbInvent_OUT(db::Database& db);

// One marked row of the update grid.
struct PriceMark {
    QString locationId;
    QString itemId;
    QString mark; // "Y" update, "D" delete, anything else is not queued
};

// The whole update in one transaction, serialised against every other
// batch price update (both windows, every station): empties the queue and
// the change list, queues the rows marked "Y" or "D", records them and
// applies them. Returns the number queued; 0 when none is marked, and then
// nothing has been emptied or written.
int applyPriceUpdate(db::Database& db, const PriceRun& run, const QString& userId,
                     const std::vector<PriceMark>& marks);

} // namespace stock
