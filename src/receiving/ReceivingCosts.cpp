/*
 * Turns a receiving line's figures, typed or kept in the grid, into its total and net unit cost,
 * checks its discounts, and works out the report total, back order and pending quantity. Both
 * figuresOf overloads normalise their source into LineFigures, so unitPrice, paidQuantity and the
 * cost functions see the same defaults. The cost functions return each result as a number rounded
 * by a mask and as text formatted by that mask.
 */
#include "receiving/ReceivingCosts.h"

#include "app/checks/InputChecks.h"
#include "app/shared/number_text.h"

#include <cmath>

namespace receiving {

namespace {

// The net cost mask used by both cost functions, the same string as the grid's net cost column.
const QString NetCostMask = QStringLiteral("##########0.00##############");

double boxValue(const QString& text, double otherwise = 0)
{
    return app::isNumeric(text) ? app::textValue(text) : otherwise;
}

double unitPrice(const LineFigures& f)
{
    // The percent discount comes off the list cost, then VAT is added on the result: 100 at 10 %
    // with 12 % VAT gives 90, then 100.8.
    double u = f.listCost * (1 - f.discount / 100);
    u += (f.vat / 100) * u;
    return u;
}

} // namespace

LineFigures figuresOf(const LineBoxes& b)
{
    LineFigures f;
    f.listCost = boxValue(b.listCost);
    f.quantity = boxValue(b.quantity);
    // A non-numeric packing defaults to 1, and the next check also turns 0 or a negative into 1.
    f.packing = boxValue(b.packing, 1);
    if (f.packing <= 0)
        f.packing = 1;
    f.discount = boxValue(b.discount);
    f.fixedDiscount = boxValue(b.fixedDiscount);
    f.vat = b.vatInclusive ? 0 : boxValue(b.vat);
    f.deal1 = boxValue(b.deal1);
    f.deal2 = boxValue(b.deal2);
    return f;
}

LineFigures figuresOf(const ReceivingLine& l)
{
    LineFigures f;
    f.listCost = l.listCost;
    f.quantity = l.quantity;
    f.packing = l.packing > 0 ? l.packing : 1;
    f.discount = l.discount;
    f.fixedDiscount = l.addDiscount;
    f.vat = l.vatInclusive == QLatin1String("Y") ? 0 : l.vat;
    f.deal1 = l.deal1;
    f.deal2 = l.deal2;
    return f;
}

void checkLineDiscounts(const LineFigures& f, const QString& ofLine)
{
    app::checkPercent(QStringLiteral("Discount") + ofLine, f.discount);
    // The fixed discount's limit is the unit price times the units paid, so free deal units add
    // nothing to it.
    const double value = unitPrice(f) * paidQuantity(f.quantity, f.deal1, f.deal2);
    app::checkDiscountAmount(QStringLiteral("Fixed Discount") + ofLine, Money::fromDouble(f.fixedDiscount),
                             Money::fromDouble(value));
}

double paidQuantity(double quantity, double deal1, double deal2)
{
    if (deal2 == 0)
        return quantity;
    if (deal1 + deal2 <= 0)
        return 0;
    // For 14 received on a 5 + 2 deal, floor(14 / 7) = 2 groups give 4 free and 10 paid; a part
    // group is paid in full.
    return quantity - deal2 * std::floor(quantity / (deal1 + deal2));
}

LineCost ComputeLineCost(const LineFigures& f, bool isCanConvert, bool grux)
{
    const double paid = paidQuantity(f.quantity, f.deal1, f.deal2);
    const double total = unitPrice(f) * paid;
    double net = total;
    // With nothing paid the total is 0, and so is the net. Take a total of 1008 for 14 received,
    // 10 of them paid, at packing 10: IsCanConvert gives 1008 / 10 = 100.8; otherwise 1008 / 14 /
    // 10 = 7.2 per piece.
    if (paid != 0)
        net = isCanConvert ? total / paid : total / f.quantity / (f.packing > 0 ? f.packing : 1);
    LineCost c;
    const QString totalMask = lineTotalMask(grux ? 10 : 5);
    c.totalText = app::formatMask(total - f.fixedDiscount, totalMask);
    c.total = app::roundedByMask(total - f.fixedDiscount, totalMask);
    c.netText = app::formatMask(net, NetCostMask);
    c.netCost = app::roundedByMask(net, NetCostMask);
    return c;
}

LineCost ComputeMultiPOLineCost(const LineFigures& f, bool isCanConvert, bool grux)
{
    const double u = unitPrice(f) - f.fixedDiscount;
    const double paid = paidQuantity(f.quantity, f.deal1, f.deal2);
    const double total = u * paid;
    double net = total;
    if (paid != 0)
        net = isCanConvert ? total / paid : total / paid / (f.packing > 0 ? f.packing : 1);
    LineCost c;
    const QString totalMask = lineTotalMask(grux ? 10 : 5);
    const QString netMask = grux ? QStringLiteral("##########0.00########") : QStringLiteral("##########0.00###");
    c.totalText = app::formatMask(total, totalMask);
    c.total = app::roundedByMask(total, totalMask);
    c.netCost = app::roundedByMask(net, netMask);
    c.netText = app::formatMask(c.netCost, NetCostMask);
    return c;
}

double ComputeGrandTotal(const std::vector<ReceivingLine>& lines)
{
    double sum = 0;
    for (const ReceivingLine& l : lines)
        if (l.isKept())
            sum += app::roundedByMask(l.totalCost, QStringLiteral("########0.00000"));
    return sum;
}

QString grandTotalText(double total)
{
    return app::formatMask(total, QStringLiteral("###,###,##0.00000"));
}

std::optional<QString> backOrderText(const QString& qtyOrdered, const QString& deal1, const QString& quantity)
{
    if (!(app::textValue(qtyOrdered) > 0))
        return std::nullopt;
    const double d = app::textValue(deal1) - app::textValue(quantity);
    // A deal1 of 10 with 7 received gives "3"; receiving more than deal1 gives a negative figure.
    return d == 0 ? QString() : app::plainDecimal(d);
}

double pendingQuantity(double ordered, double posted, double packing, bool isCanConvert)
{
    // 5 ordered at packing 12 with 20 posted leaves 60 - 20 = 40; the result is not held at zero
    // or above.
    return isCanConvert ? ordered - posted : packing * ordered - posted;
}

} // namespace receiving
