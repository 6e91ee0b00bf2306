#pragma once

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <vector>

// The rules of the consumption graph and its order figures, apart from the
// window.
namespace purchasing {

// The period charted: it ends on the last day of the month before `today`
// whatever end was passed; it starts on the start passed (no later than
// the end), else six months before the end (ShiftDateBack).
struct GraphPeriod {
    QDate start;
    QDate end;
};
GraphPeriod graphPeriod(const QDate& startPassed, const QDate& today);

// "A total of 18 for 6 months." ("month" for one).
QString consumptionFootnote(double total, int months);

// The figures of the order for average consumption a, minimum stock m,
// delivery months t, on hand h and pieces per pack (a packing of 0 counts
// as 1), on the minimum-stock basis or the average one.
struct OrderFigures {
    double pieces = 0;     // "Actual Order"
    double packs = 0;      // "Order/Pack", whole packs
    double forOrder = 0;   // the packs as pieces
    double totalCost = 0;  // list cost x packs
};
OrderFigures orderFigures(double a, double m, double t, double h, double packing, double listCost, bool minimumBasis);

} // namespace purchasing
