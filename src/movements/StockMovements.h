#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

// The one writer of stock. Every posting of the program (receipts, returns,
// transfers, conversions, physical counts, credit memos) writes its rows of
// tbInvStockCard and its changes of tbInvent.OnHand, ADSStock and the
// average costs through these calls; nothing else writes them.
//
// The model, in short:
//  - a stock-card row carries a movement code; PU, RT, PC, CC bring stock
//    in, WD, RS, PH, CS take it out, AD and CM set it, anything else counts
//    nothing;
//  - on hand changes only by a movement dated after the item's last count
//    (LastInventoryCount NULL or earlier): a movement in the count's own
//    second belongs to the count, as the count's roll-forward ("strictly
//    after") has it;
//  - rows that moved ADS stock are marked (isADS = 1) and never count for
//    on hand, so for every item and location
//        OnHand = ManualCount (0 if never counted)
//               + the signed quantities of its unmarked rows dated after
//                 LastInventoryCount
//               = the Balance of its last stock-card row;
//  - every Balance is the balance rule's running value (Balances.h): each
//    posting, count and credit memo runs the rule over its items from the
//    moment it wrote, so a back-dated row moves the balances after it and
//    two lines of one item run on from each other;
//  - a movement for an item without its tbInvent row at the location is
//    refused (NotStocked), before anything is written.
//
// Every call runs inside the caller's transaction (or its own, when none is
// open) and reads the rows it changes under lock, so two postings of the
// same stock never interleave. The locks follow the one lock order of
// StockLocks.h: a posting that writes more than one call's rows (a
// transfer's source and target, a receipt's prices at every location)
// takes all of them there first. Quantities are in the item's stock unit.
namespace movements {

// ---------------------------------------------------------------- codes

enum class Direction { In, Out, Sets, None };

Direction directionOf(const QString& code);
// +quantity for a movement in, -quantity for one out, 0 for every other code.
double signedQuantity(const QString& code, double quantity);
// The signed quantity of the stock-card row under `alias` in SQL, 0 for a
// row that moved ADS stock.
QString signedQuantitySql(const QString& alias);

// ---------------------------------------------------------------- moments

// The database's clock, to the second: a posting reads it once and dates
// every row and every last-count decision with it.
QDateTime databaseNow(db::Database& db);

// Whether a movement at `moment` changes on hand under the last count.
bool movesOnHand(const QDateTime& lastCount, const QDateTime& moment);

// What the item's rows at the location dated strictly after the moment
// moved (ADS rows left out): in and out apart, each a figure of zero or
// more.
struct MovedAfter {
    double in = 0;
    double out = 0;
    double net() const { return in - out; }
};
MovedAfter movementAfter(db::Database& db, const QString& locationId, const QString& itemId, const QDateTime& after);
double netMovementAfter(db::Database& db, const QString& locationId, const QString& itemId,
                        const QDateTime& after);

// ---------------------------------------------------------------- refusals

// Items of a movement that have no row in tbInvent at its location.
class NotStocked : public std::runtime_error {
public:
    NotStocked(QString locationId, QStringList items);
    const QString& locationId() const { return locationId_; }
    const QStringList& items() const { return items_; }

private:
    QString locationId_;
    QStringList items_;
};

// The items of the list (each once, in order) without a tbInvent row at the
// location.
QStringList itemsNotAt(db::Database& db, const QString& locationId, const QStringList& items);

// ---------------------------------------------------------------- movements

// One stock-card row of a movement.
struct Line {
    QString itemId;
    double quantity = 0;          // as the row shows it; the code gives the direction
    bool ads = false;             // received as ADS stock
    // The value the line brings in. A line with a value and a positive
    // quantity moves the average cost; without one averages stay.
    std::optional<Money> value;
    QVariant netCost;             // NULL: not written
    QVariant amount;              // NULL: not written
    QVariant lotNumber;           // NULL: not written
    QDateTime expiry;             // invalid: NULL
};

// The rows of one movement code of one document at one location.
struct Movement {
    QString code;                 // "PU", "RS", "WD", "RT"
    QString locationId;
    QDateTime moment;             // TransDate of every row and the moment of the last-count rule
    QString refNum;
    QString counterpart;          // TargetLocationID: the supplier or the other location
    QVariant recordNumber;        // RRecordNumber; NULL when not written
    QString userId;
    bool masterAverage = false;   // valued lines also move the master's average over all locations
    std::vector<Line> lines;
};

// Writes the movement: one stock-card row per line and, per item, its on
// hand or ADS stock and its average costs.
//  - An item with any ADS line moves ADS stock only, by the sum of its lines
//    (the last count does not apply to ADS stock); its rows are marked and
//    show on hand unchanged. No return moves ADS stock.
//  - Otherwise on hand moves by the sum of the item's signed quantities when
//    the last-count rule lets the moment count. The rows' balances follow
//    the balance rule from the movement's moment on.
//  - Average cost per item at the location (and, with masterAverage, of the
//    master over every location): new = (max(OnHand, 0) * old + value) /
//    (max(OnHand, 0) + quantity), OnHand before the movement, 4 decimals;
//    a zero denominator changes nothing.
// Throws NotStocked, writing nothing, when an item has no tbInvent row.
void post(db::Database& db, const Movement& movement);

// The new average after a receipt of `quantity` worth `value` into
// `onHandBefore` at `oldAverage`; nullopt when the denominator is 0.
std::optional<Money> averageAfterReceipt(double onHandBefore, Money oldAverage, double quantity, Money value);

// ---------------------------------------------------------------- counts

struct Count {
    QString locationId;
    QString itemId;
    double quantity = 0;          // counted (AD) or returned on the credit memo (CM)
    QDateTime moment;             // the moment chosen for the count or credit memo
    QDateTime expiry;             // invalid: NULL
    QString refNum;
    QString userId;
};

// What a count would do if posted now, nothing written: the on hand
// before it, what moved after its moment, and the on hand it leaves (none
// when a later count, `lastCount`, holds the stock, which then stays as it
// is). Throws NotStocked for an item without its tbInvent row.
struct CountEffect {
    double onHandBefore = 0;
    QDateTime lastCount;
    MovedAfter movedAfter;
    std::optional<double> onHandAfter;
};
CountEffect countEffect(db::Database& db, const Count& count);

// A physical count ("AD"): unless a later count exists, on hand becomes the
// count (rounded, halves to even) plus the net movement after its moment
// and becomes the count of record; LastInventoryCount only moves forward;
// the expiry always follows. The "AD" row shows the count as entered, and
// the balances from its moment on follow it.
// Returns the on hand before.
double postCount(db::Database& db, const Count& count);

// A credit-memo adjustment ("CM"): the new balance N is the stock at its
// moment (on hand less the net movement after it) plus the quantity, and
// the item is then counted at N as above. The "CM" row carries the
// quantity, Balance N and the cost given; the balances from its moment on
// follow it. Returns N.
double postCreditMemo(db::Database& db, const Count& memo, const QVariant& netCost);

} // namespace movements
