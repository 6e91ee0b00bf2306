/*
 * Turns purchase-order data into receiving lines by two roads. lineOfOrder reads a row of an
 * order's lines directly. The "List of PO" road goes from a row to grid text (chosenLineCells),
 * then from ticked cells to a ForPO (chosenLineOf), then to a ReceivingLine (lineOfChosen). Both
 * roads set the line's figures first and then cost the line from figuresOf, so the stored totals
 * come from the same calculation the line uses.
 */
#include "receiving/OrderLines.h"

#include "app/shared/number_text.h"
#include "db/Database.h"
#include "receiving/ReceivingCosts.h"

namespace receiving {

namespace {

// A cost that includes VAT carries the VAT percent and does not add it.
QString vatInclusiveMark(double vat)
{
    // Any nonzero VAT gives "Y", including a negative one; only 0 gives "N".
    return vat != 0 ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// The deal comes from OrigQty (units bought) and Free (units free), and oldListCost starts equal
// to the list cost just read.
ReceivingLine lineOfOrder(const db::Row& r, bool isCanConvert, bool grux)
{
    ReceivingLine l;
    l.itemId = r.text(QStringLiteral("ItemID"));
    l.itemName = r.text(QStringLiteral("Description"));
    l.listCost = r.number(QStringLiteral("ListCost"));
    l.oldListCost = l.listCost;
    l.packing = r.number(QStringLiteral("Packing"));
    l.quantity = r.number(QStringLiteral("Quantity"));
    l.qtyOrdered = r.number(QStringLiteral("QuantityOrdered"));
    l.deal1 = r.number(QStringLiteral("OrigQty"));
    l.deal2 = r.number(QStringLiteral("Free"));
    l.discount = r.number(QStringLiteral("Discount"));
    l.vat = r.number(QStringLiteral("VAT"));
    l.vatInclusive = vatInclusiveMark(l.vat);
    l.addDiscount = r.number(QStringLiteral("addDiscount"));
    l.regular = true;
    l.poSequence = r.integer(QStringLiteral("SequenceNumber"));
    l.poRecordNumber = r.integer(QStringLiteral("PORecordNumber"));
    l.poNumber = r.text(QStringLiteral("PONumber"));
    // The cost is worked out only after every figure is set, because figuresOf reads them from the
    // line; moved earlier, it would cost a half-filled line.
    const LineCost cost = ComputeLineCost(figuresOf(l), isCanConvert, grux);
    l.totalCost = cost.total;
    l.netCost = cost.netCost;
    return l;
}

QStringList chosenLineCells(const db::Row& r)
{
    // A NULL becomes empty text rather than "0", so a missing figure shows blank in the grid.
    auto text = [&](const char* column) { return r.text(QLatin1String(column)); };
    auto number = [&](const char* column) {
        return r.isNull(QLatin1String(column)) ? QString() : app::plainDecimal(r.number(QLatin1String(column)));
    };
    // The position of each cell is the column number that chosenLineOf reads: Code at 4, UnitCost
    // at 14 and NetCost at 16. Inserting or moving a cell shifts every one after it.
    return {QString(),          text("ProductName"),   number("Qty"),      number("Amount"), text("Code"),
            number("Packing"),  number("SequenceNumber"), number("OrigQty"), number("Free"),   number("Discount"),
            number("addDiscount"), number("VAT"),       QStringLiteral("*"), QString(),        number("UnitCost"),
            QStringLiteral("*"), number("NetCost")};
}

ForPO chosenLineOf(const QStringList& cells, const QString& poNumber)
{
    // Each figure is the number its cell text begins with, through app::textValue; a missing cell
    // reads as empty text.
    auto leading = [&](int column) { return app::textValue(cells.value(column)); };
    ForPO p;
    p.ItemName = cells.value(1);
    p.ItemID = cells.value(4);
    // Neither a packing that is no number nor a quantity of 0 may divide.
    p.Packing = app::isNumeric(cells.value(5)) ? app::textValue(cells.value(5)) : 1;
    p.POQty = leading(2);
    p.PONumber = poNumber;
    p.UnitCost = leading(14);
    p.Deal1 = leading(7);
    p.Deal2 = leading(8);
    p.Discount = leading(9);
    p.addDiscount = leading(10);
    p.VatInclusive = leading(11);
    p.SequenceNumber = leading(6);
    p.TotalNetCost = leading(16);
    p.TotalCost = leading(3);
    return p;
}

ReceivingLine lineOfChosen(const ForPO& p, qint64 poRecordNumber, bool isCanConvert, bool grux)
{
    ReceivingLine l;
    l.itemId = p.ItemID;
    l.itemName = p.ItemName;
    l.listCost = p.UnitCost;
    l.oldListCost = p.UnitCost;
    l.packing = p.Packing;
    l.quantity = p.POQty;
    l.qtyOrdered = p.Deal1; // bought, as the other roads count the quantity ordered
    l.discount = p.Discount;
    l.deal1 = p.Deal1;
    l.deal2 = p.Deal2;
    l.vat = p.VatInclusive;
    l.vatInclusive = vatInclusiveMark(p.VatInclusive);
    l.regular = true;
    l.poSequence = app::wholeNumber(p.SequenceNumber);
    l.poNumber = p.PONumber;
    l.poRecordNumber = poRecordNumber;
    // Here the fixed discount goes into the cost as a per-unit amount. The line's own addDiscount
    // is set afterwards as a line amount, so the two must not be swapped.
    LineFigures f = figuresOf(l);
    f.fixedDiscount = p.addDiscount;
    const LineCost cost = ComputeMultiPOLineCost(f, isCanConvert, grux);
    l.totalCost = cost.total;
    l.netCost = cost.netCost;
    // For example, a fixed discount of 2 per unit with 10 units paid (as paidQuantity counts them
    // from quantity, bought and free) gives a line discount of 20.
    l.addDiscount = p.addDiscount * paidQuantity(p.POQty, p.Deal1, p.Deal2);
    // Off each unit paid, the fixed discount is held to what the units are
    // worth: the line's own limits, as it would be typed.
    checkLineDiscounts(figuresOf(l), QStringLiteral(" of item %1").arg(l.itemId.trimmed()));
    return l;
}

} // namespace receiving
