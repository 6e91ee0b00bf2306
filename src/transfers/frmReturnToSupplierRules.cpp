/*
 * Decides whether a box's text or a whole line may stand, without touching widgets. Each rule
 * takes plain values that the window reads from its boxes and returns a verdict, or a refusal that
 * names the box to focus. The money helpers round costs and totals on decimal digits. The window
 * runs the box rules when a box is left and checkReturnLine on "&Ok", then writes back what the
 * verdict says.
 */
#include "transfers/frmReturnToSupplierRules.h"

#include "app/shared/number_text.h"

#include <QLocale>
#include <cmath>

namespace transfers {

namespace {

const QString Message = QStringLiteral("MESSAGE");
const QString Hey = QStringLiteral("HEY!");
// The window finds the box to focus by these object names, so they must match its controls.
const QString CodeBox = QStringLiteral("txtProdCode");
const QString QuantityBox = QStringLiteral("txtWithdraw");
const QString UnitCostBox = QStringLiteral("txtUnitCost");

Refusal refusal(const QString& message, const QString& title, const QString& focus)
{
    return {message, title, focus};
}

// What a number box does before its own rule: empty text passes as it is,
// text that is not a number is refused.
std::optional<BoxVerdict> notANumber(const QString& text)
{
    BoxVerdict v;
    v.text = text;
    if (text.isEmpty())
        return v;
    if (app::isNumeric(text))
        return std::nullopt;
    v.accepted = false;
    v.message = QStringLiteral("Invalid entry...");
    return v;
}

} // namespace

// Rounds to four decimals on the shortest decimal text of the value, so 0.12345 is rounded as
// those digits and not as its binary neighbour. Ties go to the even last digit: 0.12345 becomes
// 0.1234 and 0.12355 becomes 0.1236. Non-finite values and magnitudes of 1e12 or more go to
// Money::fromDouble unrounded.
Money roundedToCostDecimals(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e12)
        return Money::fromDouble(value);
    const QString digits = QLocale::c().toString(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // The whole part times Money::Scale, plus the first four fraction digits padded with zeros.
    std::int64_t raw = whole.toLongLong() * Money::Scale
                       + fraction.left(4).leftJustified(4, QLatin1Char('0')).toLongLong();
    if (fraction.size() > 4) {
        const QChar next = fraction.at(4);
        // The digits after the fifth only tell an exact tie from more than half.
        const bool restZero = fraction.mid(5).count(QLatin1Char('0')) == fraction.size() - 5;
        if (next > QLatin1Char('5') || (next == QLatin1Char('5') && (!restZero || raw % 2 != 0)))
            ++raw;
    }
    // The sign goes back on after the magnitude is rounded, so ties round alike on both sides of
    // zero.
    return Money::fromRaw(value < 0 ? -raw : raw);
}

Money ComputeRoundedLineTotal(double unitCost, double quantity)
{
    const Money unit = roundedToCostDecimals(unitCost);
    // Whole quantities multiply exactly through timesInt and fractional ones through times. Either
    // product is rounded half-even to two decimals, so 0.1250 times 3 = 0.375 gives 0.38.
    const bool whole = std::isfinite(quantity) && std::fabs(quantity) < 1e15 && quantity == std::trunc(quantity);
    const Money product = whole ? unit.timesInt(std::int64_t(quantity)) : unit.times(quantity);
    return product.roundedHalfEven(2);
}

PickedUnits unitsOfPick(const PickedLine& line, bool fromReturn, bool stockUnits)
{
    if (fromReturn || stockUnits)
        return {line.netCost, line.quantity};
    // A packing of zero or less counts as 1.
    const double packing = line.packing > 0 ? line.packing : 1;
    return {line.netCost / packing, line.quantity * packing};
}

BoxVerdict quantityOnLeave(const QString& text, const QString& received, const QString& returned, bool fromReceipt)
{
    if (const auto early = notANumber(text))
        return *early;
    BoxVerdict v;
    v.text = text;
    const double quantity = app::textValue(text);
    // Only for a receipt: with 24 received and 10 already returned, 15 is refused, while 14 is
    // accepted and shown as "14".
    if (fromReceipt && app::textValue(received) - app::textValue(returned) < quantity) {
        v.accepted = false;
        v.message = QStringLiteral("Quantity returned should not be greater than the quantity purchased.");
        v.title = Message;
        return v;
    }
    v.text = app::formatMask(quantity, QStringLiteral("#########0"));
    v.compute = true;
    return v;
}

BoxVerdict unitCostOnLeave(const QString& text)
{
    if (const auto early = notANumber(text))
        return *early;
    BoxVerdict v;
    v.text = text;
    // A value at or below zero is shown as 0.0000 but still accepted.
    if (app::textValue(text) <= 0)
        v.text = QStringLiteral("0.0000");
    v.compute = true;
    return v;
}

std::optional<Refusal> checkReturnLine(const LineInput& in)
{
    // Rules run in this order and the first failing one is returned, so a new duplicate is
    // reported before any quantity or cost error.
    if (in.newItem && in.duplicate) {
        const QString lot = in.lot.trimmed();
        return refusal(lot.isEmpty() ? QStringLiteral("Item is already entered.  Please select another item!")
                                     : QStringLiteral("Item with LOT # %1 is already entered.  Please select "
                                                      "another item!")
                                           .arg(lot),
                       Message, CodeBox);
    }
    if (!app::isNumeric(in.quantity))
        return refusal(QStringLiteral("Invalid quantity received..."), Message, QuantityBox);
    const double quantity = app::textValue(in.quantity);
    if (quantity == 0)
        return refusal(QStringLiteral("Please enter a value for Quantity."), Message, QuantityBox);
    if (in.code.trimmed().isEmpty())
        return refusal(QStringLiteral("Invalid product code..."), Message, CodeBox);
    if (!app::isNumeric(in.unitCost) || app::textValue(in.unitCost) < 0)
        return refusal(QStringLiteral("Invalid unit cost..."), Message, UnitCostBox);
    // A negative quantity is refused only after the code and unit cost pass, and under its own
    // title.
    if (quantity < 0)
        return refusal(QStringLiteral("Quantity must not be lesser than zero."), Hey, QuantityBox);
    // A correction may not take back more than the already-returned quantity passed in.
    if (in.correction && std::fabs(quantity) > app::textValue(in.returned))
        return refusal(QStringLiteral("Correction exceeds actual returned quantity!"), Hey, QuantityBox);
    return std::nullopt;
}

} // namespace transfers
