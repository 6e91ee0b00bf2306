/*
 * Holds the window-free rules of the item screens: parsing and rewriting number boxes through
 * forms::typedNumber, choosing a barcode symbology by code length and mapping it to libzint and
 * the report layout, the listing row colours, and the Medicare option-to-code conversions in both
 * directions. The functions share no state; each enum flows from a classifier function to the
 * mapping functions that turn it into a number, name or colour.
 */
#include "items/item_rules.h"

#include "app/forms/entry_rules.h"

#include <QLocale>
#include <cmath>
#include <zint.h>

namespace items {

std::optional<QString> formattedBox(const QString& text, int decimals, const QString& negativeText)
{
    const std::optional<double> value = forms::typedNumber(text);
    if (!value)
        return std::nullopt;
    // A negative number is replaced whole: "-3" with decimals 2 gives negativeText ("0" by
    // default), not "-3.00", while "2.5" gives "2.50". The C locale keeps a dot as the decimal
    // separator whatever the user's locale.
    if (*value < 0)
        return negativeText;
    return QLocale::c().toString(*value, 'f', decimals);
}

double boxNumber(const QString& text)
{
    // Text that is not a number counts as 0.
    return forms::typedNumber(text).value_or(0.0);
}

Money boxMoney(const QString& text)
{
    return Money::fromDouble(boxNumber(text));
}

BarcodeChoice barcodeFor(const QString& code)
{
    const QString text = code.trimmed();
    const qsizetype length = text.size();
    // The length is taken after trimming, so " 7 " is one character and gets the placeholder.
    if (length < 2)
        return {BarcodeSymbology::Code39, QStringLiteral("0")};
    // A 12- or 13-character code goes to EAN-13 unchanged; length 11 falls through to Code 39,
    // length 14 to Code 128.
    if (length == 12 || length == 13)
        return {BarcodeSymbology::Ean13, text};
    if (length >= 14)
        return {BarcodeSymbology::Code128, text};
    return {BarcodeSymbology::Code39, text};
}

int zintSymbology(BarcodeSymbology symbology)
{
    // Code39 leaves the switch to share the fallback after it.
    switch (symbology) {
    case BarcodeSymbology::Ean13: return BARCODE_EANX;
    case BarcodeSymbology::Code128: return BARCODE_CODE128;
    case BarcodeSymbology::Code39: break;
    }
    return BARCODE_CODE39;
}

QString layoutSymbology(BarcodeSymbology symbology)
{
    switch (symbology) {
    case BarcodeSymbology::Ean13: return QStringLiteral("ean13");
    case BarcodeSymbology::Code128: return QStringLiteral("code128");
    case BarcodeSymbology::Code39: break;
    }
    return QStringLiteral("code39");
}

ListingRowColour listingRowColour(double onHand, double stockLevel, bool inactiveInMaster)
{
    // Low stock is checked first: an inactive item below its stock level is shown as below stock
    // level.
    if (onHand < stockLevel)
        return ListingRowColour::BelowStockLevel;
    if (inactiveInMaster)
        return ListingRowColour::InactiveInMaster;
    return ListingRowColour::Plain;
}

unsigned listingColourRgb(ListingRowColour colour)
{
    switch (colour) {
    case ListingRowColour::BelowStockLevel: return 0xFFFFC0; // light yellow
    case ListingRowColour::InactiveInMaster: return 0xFFC0C0; // light red
    case ListingRowColour::Plain: break;
    }
    return 0xFFFFFF;
}

namespace {
const char* const kTypeCodes[] = {"1", "2", "N", "3"};
const char* const kCategoryCodes[] = {"A", "B", "C"};
} // namespace

QString medicareTypeCode(int option)
{
    // Options outside 0 to 3, including -1, give the empty code.
    return option >= 0 && option < 4 ? QLatin1String(kTypeCodes[option]) : QString();
}

int medicareTypeOption(const QString& code)
{
    if (code == QLatin1String("1"))
        return 0;
    if (code == QLatin1String("2"))
        return 1;
    if (code == QLatin1String("3"))
        return 3;
    // "N" and any other code give option 2.
    return 2;
}

QString medicareCategoryCode(int option)
{
    return option >= 0 && option < 3 ? QLatin1String(kCategoryCodes[option]) : QString();
}

int medicareCategoryOption(const QString& code)
{
    if (code == QLatin1String("B"))
        return 1;
    if (code == QLatin1String("C"))
        return 2;
    // "A" and any other code give option 0.
    return 0;
}

QString plainMoney(Money amount)
{
    // The amount goes through double, so the text is forms::plainNumber's rendering of that value.
    return forms::plainNumber(amount.toDouble());
}

} // namespace items
