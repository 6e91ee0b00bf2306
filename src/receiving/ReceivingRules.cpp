/*
 * Checks what the user types into the receiving entry boxes and decides whether a line may be
 * committed, asking and telling the user through app::Prompt along the way. Each box rule returns
 * a BoxOutcome holding acceptance, the text to show and a third flag. checkLineCommit runs its
 * checks in a fixed order and stops at the first failure, naming the box to focus. When every
 * check passes, it works out new selling prices and asks about updating all locations. expiryDate
 * parses the expiry text both for the entry warning and for the commit check.
 */
#include "receiving/ReceivingRules.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/checks/InputChecks.h"
#include "app/shared/number_text.h"
#include "app/shared/pricing.h"

#include <cmath>

namespace receiving {

namespace {

using app::Prompt;

const QString Message = QStringLiteral("MESSAGE");

void invalidEntry()
{
    Prompt::message(QStringLiteral("Invalid entry..."));
}

BoxOutcome refused(const QString& text)
{
    // A refusal keeps the typed text and sets both flags false.
    return {false, text, false};
}

bool askYesNo(const QString& text, const QString& title = {}, Prompt::Icon icon = Prompt::Icon::Question)
{
    return Prompt::message(text, title, icon, Prompt::Buttons::YesNo) == Prompt::Answer::Yes;
}

CommitOutcome stop(const char* focus)
{
    CommitOutcome out;
    out.focus = QLatin1String(focus);
    return out;
}

// The line's discounts within their limits; a refusal is told.
bool withinDiscountLimits(const LineFigures& f)
{
    // checkLineDiscounts throws app::Refusal; here that becomes a message and false, so the caller
    // only has to stop.
    try {
        checkLineDiscounts(f);
        return true;
    } catch (const app::Refusal& refusal) {
        Prompt::info(refusal.description(), Message);
        return false;
    }
}

QString priceText(Money price)
{
    return app::formatMask(price.toDouble(), QStringLiteral("#,###,##0.00000"));
}

} // namespace

BoxOutcome listCostRule(const QString& text, const QString& factsListCost, const QString& site)
{
    // An empty box is accepted as it stands, with the third flag false.
    if (text.isEmpty())
        return {true, text, false};
    const double value = app::textValue(text);
    // A zero is refused with its own message before the numeric test runs.
    if (value == 0) {
        Prompt::info(QStringLiteral("Invalid entry for List Cost."), Message);
        return refused(text);
    }
    if (!app::isNumeric(text)) {
        invalidEntry();
        return refused(text);
    }
    QString mask = QStringLiteral("##########.#####");
    // Decimals kept: ten at GRUX, 41 at ZALVO, five anywhere else.
    if (site == QLatin1String("GRUX"))
        mask = QStringLiteral("##########.##########");
    else if (site == QLatin1String("ZALVO"))
        mask = QStringLiteral("##########.") + QString(41, QLatin1Char('#'));
    BoxOutcome out{true, app::formatMask(value, mask), true};
    // The question comes whenever the formatted value differs from the previous delivery's.
    // Answering No leaves the text formatted but not accepted.
    if (app::textValue(out.text) != app::textValue(factsListCost)
        && !askYesNo(QStringLiteral("Warning! The List Cost has been changed from the previous delivery. "
                                    "Are you certain that it is correct?")))
        out.accepted = false;
    // A negative cost gets this far and shows as 0.00, after the question has already been asked.
    if (!(app::textValue(out.text) > 0))
        out.text = QStringLiteral("0.00");
    return out;
}

BoxOutcome packingRule(const QString& text, const QString& factsPacking)
{
    // The previous packing must be numeric too; a blank typed packing passes on.
    if (!app::isNumeric(factsPacking) || !(text.trimmed().isEmpty() || app::isNumeric(text))) {
        invalidEntry();
        return refused(text);
    }
    // A packing past what a line stores is refused here, as the product
    // master refuses it, before it is shown or asked about.
    const double typed = app::textValue(text);
    // Written as !(<=) so that a NaN fails as well.
    if (!(std::fabs(typed) <= app::PackingLimit)) {
        Prompt::message(QStringLiteral("Invalid Packing..."));
        return refused(text);
    }
    const qint64 packing = app::wholeNumber(typed);
    // A packing of 0 or less shows as 1, so the warning below then compares the previous packing
    // with 1.
    BoxOutcome out{true, packing > 0 ? app::formatMask(double(packing), QStringLiteral("######0")) : QStringLiteral("1"),
                   true};
    if (app::textValue(factsPacking) != app::textValue(out.text)
        && !askYesNo(QStringLiteral("Warning! The packing has been changed from the previous delivery. "
                                    "Are you certain that it is correct?")))
        out.accepted = false;
    return out;
}

BoxOutcome figureRule(const QString& text, const QString& mask)
{
    if (!app::isNumeric(text)) {
        // A blank box is accepted unchanged with the third flag false; any other non-numeric text
        // is refused.
        if (text.trimmed().isEmpty())
            return {true, text, false};
        invalidEntry();
        return refused(text);
    }
    // Nothing here may be negative: a deal, discount or VAT below zero would
    // raise the cost instead of lowering it.
    const double value = app::textValue(text);
    return {true, value < 0 ? QStringLiteral("0") : app::formatMask(value, mask), true};
}

BoxOutcome quantityRule(const QString& text, bool correction, double received, double packing, bool isCanConvert)
{
    // A blank box counts as 0.
    const QString t = text.trimmed().isEmpty() ? QStringLiteral("0") : text;
    if (!app::isNumeric(t)) {
        invalidEntry();
        return refused(text);
    }
    const double quantity = app::textValue(t);
    // For example, 3 received at packing 12 makes 36 stock units unless IsCanConvert; a correction
    // of 36 is refused when only 35 were received.
    const double stockUnits = isCanConvert ? quantity : quantity * (packing > 0 ? packing : 1);
    if (correction && stockUnits > received) {
        Prompt::info(QStringLiteral("Correction entry is greater than quantity received."), Message);
        return refused(t);
    }
    // Corrections keep two decimals; normal receipts keep none.
    return {true, app::formatMask(quantity, correction ? QStringLiteral("#########0.00") : QStringLiteral("#########0")),
            true};
}

QDate expiryDate(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    // Spaces are dropped first, so "3 / 5 / 2030" parses as 3/5/2030; one-digit months and days
    // are accepted.
    return QDate::fromString(t, QStringLiteral("M/d/yyyy"));
}

void expiryOnEnter(const QString& text, const QDate& serverDate)
{
    const QDate expiry = expiryDate(text);
    // This only warns, and the entry stands. An unreadable date gives no warning, and today's date
    // warns the same as a past one.
    if (expiry.isValid() && serverDate >= expiry)
        Prompt::info(QStringLiteral("Expiration date should be greater than current date."), Message);
}

bool isDuplicateLine(const std::vector<ReceivingLine>& lines, int currentRow, const QString& itemId,
                     const QString& lotNumber, qint64 sequence)
{
    const QString item = itemId.trimmed();
    const QString lot = lotNumber.trimmed();
    for (int r = 0; r < int(lines.size()); ++r) {
        const ReceivingLine& l = lines[size_t(r)];
        // The row being edited, removed rows and empty rows never count.
        if (r == currentRow || !l.isKept())
            continue;
        // A blank lot matches any lot. The order line's sequence must also match, so the same item
        // on a different order line is allowed.
        if (l.itemId.trimmed() == item && (lot.isEmpty() || l.lotNumber.trimmed() == lot) && l.poSequence == sequence)
            return true;
    }
    return false;
}

CommitOutcome checkLineCommit(const CommitInput& in)
{
    // The checks run in this order and the first failure returns with its box to focus, so each
    // later check can rely on the earlier ones having passed.
    if (in.duplicate) {
        Prompt::info(QStringLiteral("Item is already entered. "), Message);
        return stop("txtProdCode");
    }
    const double quantity = app::textValue(in.quantity);
    if (!app::isNumeric(in.quantity) || quantity == 0) {
        Prompt::info(QStringLiteral("Invalid quantity received..."), Message);
        return stop("txtWithdraw");
    }
    if (in.itemCode.trimmed().isEmpty()) {
        Prompt::info(QStringLiteral("Invalid product code..."), Message);
        return stop("txtProdCode");
    }
    if (!app::isNumeric(in.listCost) || app::textValue(in.listCost) < 0) {
        Prompt::info(QStringLiteral("Invalid list cost..."), Message);
        return stop("txtUnitCost");
    }
    // This tests the previous packing for 0 or less; the new packing is only tested for being a
    // number.
    if (!app::isNumeric(in.newPacking) || app::textValue(in.factsPacking) <= 0) {
        Prompt::info(QStringLiteral("Invalid packing"), Message);
        return stop("txtNewPacking");
    }
    // Only a non-zero numeric quantity reaches this test, so it is what stops negatives.
    if (quantity < 0) {
        Prompt::info(QStringLiteral("Quantity must not be lesser than zero."), QStringLiteral("HEY!"));
        return stop("txtWithdraw");
    }
    for (const auto& [box, text] : {std::pair{"txtBackOrder", in.backOrder}, std::pair{"txtNetCost", in.netCost}})
        if (!text.trimmed().isEmpty() && !app::isNumeric(text)) {
            invalidEntry();
            return stop(box);
        }
    // The discount first, on its own: the fixed discount's limit is the
    // line's value after it.
    LineFigures percentOnly = in.figures;
    percentOnly.fixedDiscount = 0;
    if (!withinDiscountLimits(percentOnly))
        return stop("txtDiscount");
    if (!withinDiscountLimits(in.figures))
        return stop("txtAddDiscount");
    if (in.correction) {
        const double packing = app::textValue(in.newPacking);
        // This is the same stock-unit conversion as quantityRule, but here an excess is only asked
        // about, not refused.
        const double stockUnits = in.isCanConvert ? quantity : quantity * (packing > 0 ? packing : 1);
        if (in.received < stockUnits
            && !askYesNo(QStringLiteral("Correction exceeds actual purchased quantity.  Do you wish to proceed?"),
                         QStringLiteral("HEY!"), Prompt::Icon::Information))
            return stop("txtWithdraw");
    }
    // At ZEB, a line on a non-emergency order whose item keeps lots needs a lot and a future
    // expiry; itemWithLot is called only when it is set.
    if (in.site == QLatin1String("ZEB") && !in.poNumber.isEmpty() && !in.emergencyPurchase && in.itemWithLot
        && in.itemWithLot()) {
        if (in.lotNumber.isEmpty()) {
            Prompt::info(QStringLiteral("Please enter the LOT #."), Message);
            return stop("txtLotNumber");
        }
        const QDate expiry = expiryDate(in.expiry);
        if (!expiry.isValid()) {
            Prompt::info(QStringLiteral("Please enter value for expiration date"), Message);
            return stop("txtExpiration");
        }
        if (expiry <= in.serverDate) {
            Prompt::info(QStringLiteral("Expiration date should be greater than current date."), Message);
            // An empty focus: no box is named for a past expiry.
            return stop("");
        }
    }
    // A quantity ordered of 0 skips this question.
    if (in.qtyOrdered > 0 && in.qtyOrdered < quantity
        && !askYesNo(QStringLiteral("Quantity received is greater than quantity ordered.  Do you wish to proceed?"),
                     Message, Prompt::Icon::Information))
        return stop("txtWithdraw");

    CommitOutcome out;
    out.ok = true;
    out.updateAllLocations = in.updateAllLocations;
    // Prices are built on the list cost under IsCanConvert, otherwise on the average cost; the
    // packing is cut to a whole number first.
    const Money cost = Money::fromDouble(app::textValue(in.isCanConvert ? in.listCost : in.averageCost));
    const int packing = int(app::wholeNumber(app::textValue(in.newPacking)));
    out.newPriceOut = app::ComputeSellingPrice(cost, packing, in.markupOut, in.roundingOut, false,
                                               app::PriceFormula::Markup, 0);
    out.newPriceIn = app::ComputeSellingPrice(cost, packing, in.markupIn, in.roundingIn, false,
                                              app::PriceFormula::Markup, 0);
    // The reminder comes whenever either price differs from the current one, and only then is the
    // all-locations question asked; otherwise the input's choice passes through unchanged.
    if (out.newPriceOut != in.priceOut || out.newPriceIn != in.priceIn) {
        Prompt::message(QStringLiteral("Reminder! Selling Price for this item have increased. OUTPATIENT: from %1 to "
                                       "%2. INPATIENT: from %3 to %4...")
                            .arg(priceText(in.priceOut), priceText(out.newPriceOut), priceText(in.priceIn),
                                 priceText(out.newPriceIn)),
                        {}, Prompt::Icon::Critical);
        out.updateAllLocations =
            askYesNo(QStringLiteral("Do you want to update the selling price all locations?"), {}, Prompt::Icon::Warning)
                ? QStringLiteral("Y")
                : QStringLiteral("N");
    }
    return out;
}

} // namespace receiving
