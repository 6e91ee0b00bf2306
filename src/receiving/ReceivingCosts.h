#pragma once

#include "receiving/ReceivingLines.h"

#include <QString>
#include <optional>
#include <vector>

// The money arithmetic of a receiving line: its total and net unit cost,
// the same for a line taken from several orders at once, the report's grand
// total and line counter, the back order and the quantity still pending on
// an order line. All in double precision, rounded only where a mask says.
namespace receiving {

// The figures of one line.
struct LineFigures {
    double listCost = 0;     // LC, of one purchase unit
    double quantity = 0;     // Q, received in purchase units
    double packing = 1;      // P, pieces per purchase unit
    double discount = 0;     // D, percent of the list cost
    double fixedDiscount = 0;// F, an amount off the line total
    double vat = 0;          // V, percent (0 when the cost includes VAT)
    double deal1 = 0;        // D1, units bought
    double deal2 = 0;        // D2, units free with each D1 bought
};

// The line-entry boxes as typed. A box whose text is not a number counts as
// 0, the packing as 1 (also when 0 or less); VAT counts 0 when the cost
// already includes it.
struct LineBoxes {
    QString listCost, quantity, packing, discount, fixedDiscount, vat, deal1, deal2;
    bool vatInclusive = false;
};
LineFigures figuresOf(const LineBoxes& boxes);
// A line as the grid keeps it: a packing of 0 or less counts as 1, a cost
// that includes VAT adds none, the fixed discount is the line's.
LineFigures figuresOf(const ReceivingLine& line);

// Units paid for: every complete group of D1 + D2 received carries D2 free
// units; no free units, all are paid; a deal of D1 + D2 <= 0 with free
// units pays nothing.
double paidQuantity(double quantity, double deal1, double deal2);

struct LineCost {
    double total = 0;   // the line total less the fixed discount, rounded by its mask
    double netCost = 0; // of one unit, rounded by its mask
    QString totalText;  // as the total box shows it
    QString netText;    // as the net cost box shows it
};

// The limits of a line's discounts, wherever a line is made (typed, taken
// from orders, saved): the discount from 0 to 100 %, the fixed discount from
// 0 to what the line is worth before it (the units paid at the list cost
// less the discount, VAT on top). So no discount makes a cost negative. The
// figures are the line as entered, unsigned: a correction's take-back is
// held to the limits of the line it takes back. Throws app::Refusal naming
// the field, `ofLine` after its name (" of line 3").
void checkLineDiscounts(const LineFigures& f, const QString& ofLine = {});

// A line's total and net unit cost. With IsCanConvert the net cost is the
// price of one purchase unit paid; otherwise of one piece received (free
// units spread over all pieces). The fixed discount lowers the total only.
// GRUX shows the total with ten decimals.
LineCost ComputeLineCost(const LineFigures& f, bool isCanConvert, bool grux);

// A line taken from several orders at once: the fixed discount comes off
// each unit (so it lowers the net cost too) and the VAT is applied as given.
// The net cost is per purchase unit paid under IsCanConvert, else per piece
// (a packing of 0 or less counting as 1); rounded to five decimals, ten at
// GRUX. The total is the line total at its mask.
LineCost ComputeMultiPOLineCost(const LineFigures& f, bool isCanConvert, bool grux);

// The report's total: each kept line's total rounded to five decimals, then
// added. Removed lines and rows without an item add nothing.
double ComputeGrandTotal(const std::vector<ReceivingLine>& lines);
QString grandTotalText(double total);


// The back order shown while a quantity ordered is known: units bought (the
// deal's first figure) less units received, "" when that is 0; nullopt
// (leave the box) while the quantity ordered is 0 or not above 0.
std::optional<QString> backOrderText(const QString& qtyOrdered, const QString& deal1, const QString& quantity);

// What is still to come on an order line, in stock units: under
// IsCanConvert ordered - posted, otherwise packing x ordered - posted.
double pendingQuantity(double ordered, double posted, double packing, bool isCanConvert);

} // namespace receiving
