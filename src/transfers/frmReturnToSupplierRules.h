#pragma once

#include "db/Money.h"

#include <QString>
#include <optional>
#include <vector>

// The rules of the return entry's line, free of widgets: the line total,
// what a picked invoice line becomes on a return, what the quantity and
// unit cost boxes do as the focus leaves them, and the checks of "&Ok".
namespace transfers {

// The line total: the unit cost rounded to four decimals times the
// quantity, rounded to cents; halves go to the even digit at both steps
// (0.125 x 1 gives 0.12, 0.375 x 1 gives 0.38).
Money ComputeRoundedLineTotal(double unitCost, double quantity);
// A number rounded to four decimals, a half to the even digit, read from
// its shortest decimal text (so 0.12345 is a half, not just below one).
Money roundedToCostDecimals(double value);

// A line chosen in the invoice picker, as it hands it back.
struct PickedLine {
    double netCost = 0;  // the picker's cost of one unit of the line
    double quantity = 0; // the line's quantity as stored
    int packing = 0;     // the line's packing; 0 or less counts as 1
};

// The unit cost and the quantity received of a picked line, in stock units.
struct PickedUnits {
    double unitCost = 0;
    double received = 0;
};

// A line of a receiving report counts packs unless receiving is in stock
// units (IsCanConvert): its cost is then one pack's and its quantity packs,
// so both go over to pieces by the line's packing. A line of a return is in
// stock units already.
PickedUnits unitsOfPick(const PickedLine& line, bool fromReturn, bool stockUnits);

// A box rule's verdict as the focus leaves the box.
struct BoxVerdict {
    bool accepted = true;  // false: the focus stays, with the message shown
    QString text;          // the box's text afterwards
    bool compute = false;  // the line total is worked out again
    QString message;       // "" when there is nothing to say
    QString title;
};

// The quantity box. Numeric text becomes a whole number; a line taken from
// a receiving report may not return more than "Received" less "Returned"
// (an empty label counts 0). Empty text is accepted.
BoxVerdict quantityOnLeave(const QString& text, const QString& received, const QString& returned, bool fromReceipt);
// The unit cost box: numeric text becomes "0.0000" when not above 0 and the
// total is worked out; empty text is accepted.
BoxVerdict unitCostOnLeave(const QString& text);

// "&Ok", before the line is written into the grid.
struct LineInput {
    bool newItem = false;   // the current row is the entry row
    bool duplicate = false; // another row holds the same code (and lot)
    QString quantity;
    QString code;
    QString unitCost;
    QString lot;
    bool correction = false;
    QString returned;       // the "Returned" label
};

struct Refusal {
    QString message;
    QString title;
    QString focus; // the box the focus goes to
};

// The first check that fails, in the window's order; none when the line
// may be written.
std::optional<Refusal> checkReturnLine(const LineInput& in);


} // namespace transfers
