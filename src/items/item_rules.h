#pragma once

#include "app/shared/pricing.h"
#include "db/Money.h"

#include <QString>
#include <optional>

// The rules of the item master windows that need no window: how number boxes
// are written back, which barcode symbology a code gets, and the colours and
// codes the windows show.
namespace items {

// A number box left by the user: nullopt when the text is not a number
// (the box's message is shown and the focus stays); otherwise the text to
// put back: the number with exactly `decimals` decimals, or `negativeText`
// for a number below zero.
std::optional<QString> formattedBox(const QString& text, int decimals, const QString& negativeText = QStringLiteral("0"));

// The number a box holds for a computation: its number, 0 when it holds
// none (a computation never sees a refused entry).
double boxNumber(const QString& text);
Money boxMoney(const QString& text);

// Barcode symbologies by the length of the code: 12 or 13 characters are an
// EAN-13, 14 or more a Code 128, anything shorter a Code 39. A code of fewer
// than two characters shows the placeholder "0".
enum class BarcodeSymbology { Code39, Code128, Ean13 };
struct BarcodeChoice {
    BarcodeSymbology symbology;
    QString text;
};
BarcodeChoice barcodeFor(const QString& code);
// libzint's number and the report layout's name of a symbology.
int zintSymbology(BarcodeSymbology symbology);
QString layoutSymbology(BarcodeSymbology symbology);

// The colour of an item's row in a location's listing.
enum class ListingRowColour { Plain, BelowStockLevel, InactiveInMaster };
ListingRowColour listingRowColour(double onHand, double stockLevel, bool inactiveInMaster);
// The row colours, as the legend shows them.
unsigned listingColourRgb(ListingRowColour colour);

// Medicare options and their stored codes. Type options: 0 "RB", 1 "PH",
// 2 "NM", 3 "OT"; category options: 0 "XR/LB", 1 "Supplies", 2 "Others".
// -1 is "no option chosen" and the empty code.
QString medicareTypeCode(int option);
int medicareTypeOption(const QString& code); // any unknown code is "NM"
QString medicareCategoryCode(int option);
int medicareCategoryOption(const QString& code); // any unknown code is "XR/LB"

// Plain decimal text of an amount for a read-only box: 12.5, 0.
QString plainMoney(Money amount);

} // namespace items
