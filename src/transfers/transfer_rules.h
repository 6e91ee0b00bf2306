#pragma once

#include "movements/Conversions.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

// The rules of the transfer windows that need no window: the unit cost a
// line takes, the quantity an item-to-item conversion gives, the request
// button's colours, the moment a transfer is posted at and the texts the
// entry window shows.
namespace transfers {

// What the unit cost of a transfer line is made of.
struct UnitCostFacts {
    double listCost = 0;     // L: the item master's list cost
    double packing = 1;      // P: pieces per unit; 0 or less counts as 1
    double averageCost = 0;  // A: the master's average cost
    double markup = 0;       // m: the target's markup (0 until a target is chosen)
    bool supplyPrice = false; // the target prices by the supply-price formula
    bool canConvert = false; // IsCanConvert
    bool perPiece = false;   // site QNR: the cost of one piece (divided by P)
    double pickedCost = 0;   // N: the unit cost of the issued line picked for a correction
};

// The unit cost of an item typed into the code box, four decimals: the
// supply price (L x 1.2 x 1.6), else with IsCanConvert the list cost with
// the target's markup, else the average cost. A cost made of the list cost
// is a stock unit's (app::stockUnitCost: a piece's where stock counts
// pieces); at site QNR the first two are a piece's at every setting.
double unitCostOnEntry(const UnitCostFacts& f);
// The unit cost of a line picked to correct, four decimals, the same at
// every site: a cost the box already holds (not 0) stays; else the supply
// price, else the list cost with a markup, else the list cost with
// IsCanConvert, else the picked line's own cost; the first two a stock
// unit's, as on entry.
double unitCostOnCorrectionPick(const UnitCostFacts& f, double held);

using movements::ConversionDirection;

// The quantity the receiving item gets for Q of the source item: the same
// pieces, in the receiving item's stock unit (the item-to-item rows of
// movements' conversion table; `stockUnits` is IsCanConvert); 0 unless
// Q > 0 and the source's packing is above 0.
double quantityReceived(const movements::WindowConversion& request, bool stockUnits);

// Why an item-to-item conversion cannot be saved; empty when it can:
// both quantities must be figures the database stores (app::checkFigure),
// whole numbers, above 0.
QString conversionRefusal(double quantityTransferred, double quantityReceived);

// The request button's colours, as the stored colour values (blue, green,
// red from the high byte down): light red when no request waits, cycling
// light red, pink, red, dark red while some do.
inline constexpr int RequestIdleColour = 12632319; // &HC0C0FF
// The next colour of the blinking button; any other colour goes to light red.
int nextRequestColour(int colour);
QColor fromStoredColour(int colour);

// The moment a transfer is posted at: its own date, unless that is the
// server date of the session to the second (the date the entry proposes),
// in which case the database's present moment.
QDateTime postingMoment(const QDateTime& transDate, const QDateTime& serverDate, const QDateTime& now);

// The stored expiry of a line: the date chosen, or 1900-01-01 for none.
QDateTime storedExpiry(const QDate& expiry);


// The number of a new transfer: the prefix, a dash and six digits.
QString transferNumber(const QString& prefix, qint64 counter);
inline constexpr qint64 LastTransferCounter = 999999;

} // namespace transfers
