#pragma once

#include "db/Money.h"
#include "receiving/ReceivingCosts.h"
#include "receiving/ReceivingLines.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

// The rules of the line being entered: what each box does with its text as
// the focus leaves it, and the checks of "&Update List" before the line is
// written into the grid. They tell the user through the prompt service and
// touch no widget, so they are tried without the window.
namespace receiving {

// A box rule's verdict.
struct BoxOutcome {
    bool accepted = true; // false: the focus stays in the box
    QString text;         // the box's text afterwards
    bool compute = false; // the line's cost is worked out again
};

// List cost of this delivery, against the list cost on file or on the order
// line (factsListCost). An empty box passes unchanged. GRUX keeps ten
// decimals, ZALVO forty-one, other sites five.
BoxOutcome listCostRule(const QString& text, const QString& factsListCost, const QString& site);
// Packing of this delivery, against the packing on file or on the order
// line (factsPacking, which must hold a number). Text that is no number is
// refused; an empty box, or a packing not above 0, becomes 1.
BoxOutcome packingRule(const QString& text, const QString& factsPacking);
// Deals ("#####0"), discount, fixed discount and VAT ("##0.00"): a negative
// value becomes "0"; a blank box stays as it is.
BoxOutcome figureRule(const QString& text, const QString& mask);
// Quantity received. A correction may not take back more than was received
// (`received`, in stock units): the quantity counts in stock units, that is
// times the packing unless IsCanConvert.
BoxOutcome quantityRule(const QString& text, bool correction, double received, double packing, bool isCanConvert);

// The expiry date of the masked box ("MM/dd/yyyy"); invalid when the text
// is not a whole date.
QDate expiryDate(const QString& text);
// Enter in the expiry box: a date not after the server's day is pointed out.
void expiryOnEnter(const QString& text, const QDate& serverDate);

// Whether another kept line than `currentRow` is the same line: the same
// item, lot (when one is given) and order-line sequence.
bool isDuplicateLine(const std::vector<ReceivingLine>& lines, int currentRow, const QString& itemId,
                     const QString& lotNumber, qint64 sequence);

// What "&Update List" checks, as the entry area stands.
struct CommitInput {
    bool duplicate = false;   // isDuplicateLine, for a line not yet in the grid
    QString quantity;
    QString itemCode;
    QString listCost;         // this delivery's
    LineFigures figures;      // the line's cost figures, as its boxes hold them
    QString newPacking;       // this delivery's
    QString factsPacking;     // the item's, on file or on the order line
    QString lotNumber;
    QString expiry;           // the masked box's text
    QString poNumber;         // the header's
    bool correction = false;
    double received = 0;      // "Posted": received, in stock units
    double qtyOrdered = 0;    // "Qty. Ordered"
    QString site;
    bool emergencyPurchase = false;
    std::function<bool()> itemWithLot; // asked only where the lot is required
    QDate serverDate;
    // The selling-price reminder.
    bool isCanConvert = false;
    QString averageCost;      // the item facts box
    double markupIn = 0;
    double markupOut = 0;
    Money priceIn;            // current selling prices at the location
    Money priceOut;
    Money roundingIn;
    Money roundingOut;
    QString updateAllLocations; // the caption the line was shown with
    // Boxes no rule checks as they are left, stored as typed: a number, or
    // empty for 0. Net Cost is typed only where the site opens it.
    QString backOrder;
    QString netCost;
};

struct CommitOutcome {
    bool ok = false;
    QString focus;             // the control that takes the focus when refused; "" leaves it
    Money newPriceIn;          // the prices the line would sell at
    Money newPriceOut;
    QString updateAllLocations;// "Y", "N", or the caption unchanged
};

CommitOutcome checkLineCommit(const CommitInput& in);

} // namespace receiving
