#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QString>

// The save of a physical count and of a credit-memo adjustment: the log
// row, the roll-forward of the item's stock and its stock-card row, through
// the one movement service, in one transaction.
namespace stock {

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
};

struct AdjustmentOutcome {
    double oldBalance = 0; // on hand when the save began
    double newBalance = 0; // the count, or the credit memo's new balance
};

// Locks the item's tbInvent row, then, in the same transaction: the log row
// of tbInvAdjustment (old balance, new balance, the master's average cost,
// the server's time, the user, the expiry and, for a count, the reason),
// and the count or credit memo through the movement service
// (movements::postCount / postCreditMemo: roll-forward and AD or CM row;
// the credit memo's row carries the master's average cost). Nothing is
// written when any step fails: an item without a tbInvent row at the
// location throws movements::NotStocked, text too long for its column or
// not storable throws app::Refusal, naming the field.
AdjustmentOutcome saveAdjustment(db::Database& db, const Adjustment& adjustment);

} // namespace stock
