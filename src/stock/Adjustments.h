#pragma once

#include "db/Database.h"
#include "movements/StockMovements.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The save of a physical count and of a credit-memo adjustment: the log
// row, the roll-forward of the item's stock and its stock-card row, through
// the one movement service, in one transaction.
namespace stock {

// How the adjustment windows and their questions write a moment.
inline const QString MomentFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");

struct Adjustment {
    enum class Kind { Count, CreditMemo };
    Kind kind = Kind::Count;
    QString locationId;
    QString itemId;
    QString document;   // the count's document number or the credit memo's number
    QDateTime moment;   // the count's or credit memo's date and time
    double quantity = 0; // the count (a whole number) or the quantity returned
    QDateTime expiry;   // invalid: none entered
    QString userId;
    QString reason;     // counts only
    // The on hand (computer count) the window showed: when stock moved at
    // another workstation since, the save writes nothing and says so.
    std::optional<double> shownOnHand;
    // A count: the on hand the user was told it leaves (the question over
    // stock that moved names it); a save that would leave another figure
    // writes nothing and says so, as when stock moved.
    std::optional<double> namedOnHand;
};

struct AdjustmentOutcome {
    double oldBalance = 0; // on hand when the save began
    double newBalance = 0; // the count, or the credit memo's new balance
    // False when on hand was no longer the one shown: nothing was written,
    // oldBalance is on hand now, for the window to show and ask again.
    bool saved = true;
};

// Locks the item's tbInvent row; when its on hand is not the one the window
// showed, or a count would leave another on hand than the one named, writes
// nothing and says so (saved false). Then, in the same
// transaction: the log row
// of tbInvAdjustment (old balance, new balance, the master's average cost,
// the server's time, the user, the expiry and, for a count, the reason),
// and the count or credit memo through the movement service
// (movements::postCount / postCreditMemo: roll-forward and AD or CM row;
// the credit memo's row carries the master's average cost). Nothing is
// written when any step fails: an item without a tbInvent row at the
// location throws movements::NotStocked; text too long for its column or
// not storable, a quantity or new balance of 10^12 or more (or not finite)
// throws app::Refusal, naming the field.
AdjustmentOutcome saveAdjustment(db::Database& db, const Adjustment& adjustment);

// The two ways a count can be saved once stock moved after the figure it
// was made against was shown: at its own moment (what moved after it is
// added to it) or as counted now (dated at the database's time, after those
// movements). Read, nothing written.
struct CountChoices {
    QDateTime countMoment;
    double onHandNow = 0;
    QDateTime lastCount;
    movements::MovedAfter movedAfter; // dated after the count's moment
    std::optional<double> atItsTime;  // the on hand it leaves; none: a later count holds the stock
    QDateTime now;
    std::optional<double> countedNow;
};
CountChoices countChoices(db::Database& db, const Adjustment& count);

// The question put to the user when stock moved since the computer count
// `shown` was shown: what moved after the count's moment, and what each
// answer that saves leaves on hand. With two ways that differ, Yes keeps
// the count at its moment, No takes it as counted now, Cancel saves
// nothing; else Yes saves, No does not.
struct CountQuestion {
    QString text;
    bool twoWays = false;
};
CountQuestion countQuestion(const CountChoices& choices, double shown, double counted, const QString& itemId);

} // namespace stock
