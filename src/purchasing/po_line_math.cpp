/*
 * Keeps purchase-order lines and free-goods lines as typed fields and converts them to and from
 * grid cell text by column number. Column switches send each column to its text, number or Money
 * field. The number and money setters also mark the column in the line's shown bitset, and
 * cellText shows a figure only once that bit is set, using a mask a stored line may have kept.
 * After takeTyped parses user input into a line, applyLineRule refreshes For Order, Total and Net.
 * The check functions throw app::Refusal at the first bad figure; the totals and lookups scan
 * whole line vectors.
 */
#include "purchasing/po_line_math.h"

#include "app/ErrorHandling.h"
#include "app/checks/InputChecks.h"
#include "app/shared/number_text.h"
#include "db/Database.h"
#include "model/purchase_order_procedures.h"

namespace purchasing {

namespace {

const QString Plain;                                   // the number's shortest text
const QString Money4 = QStringLiteral("#########0.0000"); // totals, costs, nets

enum class Kind { Text, Number, Amount };

// Any column not listed counts as Text, ColMinOrAvg included, though cellText and setText handle
// that one before asking. ColUOMID and ColRIVRecord are Number columns with no double field, so
// every caller handles them first.
Kind kindOf(int column)
{
    switch (column) {
    case ColCost:
    case ColTotal:
    case ColNet:
    case ColAddDiscount:
        return Kind::Amount;
    case ColAvgCons:
    case ColMinStock:
    case ColOnHand:
    case ColForOrder:
    case ColPacking:
    case ColUnits:
    case ColDiscount:
    case ColFree:
    case ColDeliveryTime:
    case ColBackOrder:
    case ColPercent:
    case ColPOQty:
    case ColUOMID:
    case ColRIVRecord:
    case ColSequence:
        return Kind::Number;
    default:
        return Kind::Text;
    }
}

// Only these five columns default to the four-decimal mask; ColAddDiscount, though an amount,
// shows plain unless a stored line kept a mask for it.
QString defaultMask(int column)
{
    switch (column) {
    case ColAvgCons:
    case ColDeliveryTime:
    case ColCost:
    case ColTotal:
    case ColNet:
        return Money4;
    default:
        return Plain;
    }
}

QString shownNumber(double value, const QString& mask)
{
    return mask.isEmpty() ? app::plainDecimal(value) : app::formatMask(value, mask);
}

// The field behind a column, const with a const line.
template <class L> auto textField(L& l, int column) -> decltype(&l.marker)
{
    switch (column) {
    case ColMarker: return &l.marker;
    case ColRIV: return &l.rivNumber;
    case ColCode: return &l.itemId;
    case ColName: return &l.description;
    case ColUOM: return &l.uom;
    case ColMark: return &l.mark;
    case ColStartDate: return &l.startDate;
    case ColEndDate: return &l.endDate;
    case ColNew: return &l.origin;
    case ColPONumber: return &l.poNumber;
    case ColGLCode: return &l.glCode;
    case ColOrigItemID: return &l.origItemId;
    case ColVAT: return &l.vat;
    default: return nullptr;
    }
}

// Null for ColUOMID and ColRIVRecord, which are integers, and for every non-Number column.
template <class L> auto numberField(L& l, int column) -> decltype(&l.units)
{
    switch (column) {
    case ColAvgCons: return &l.avgCons;
    case ColMinStock: return &l.minStock;
    case ColOnHand: return &l.onHand;
    case ColForOrder: return &l.forOrder;
    case ColPacking: return &l.packing;
    case ColUnits: return &l.units;
    case ColDiscount: return &l.discount;
    case ColFree: return &l.free;
    case ColDeliveryTime: return &l.deliveryTime;
    case ColBackOrder: return &l.backOrder;
    case ColPercent: return &l.percent;
    case ColPOQty: return &l.poQty;
    case ColSequence: return &l.sequence;
    default: return nullptr;
    }
}

// Null for every other column, which is how setMoney ignores a non-amount column.
template <class L> auto amountField(L& l, int column) -> decltype(&l.cost)
{
    switch (column) {
    case ColCost: return &l.cost;
    case ColTotal: return &l.total;
    case ColNet: return &l.net;
    case ColAddDiscount: return &l.addDiscount;
    default: return nullptr;
    }
}

// The integer columns are read first, then Money, then plain doubles; an unknown column reads 0.
double numberOf(const POLine& l, int column)
{
    switch (column) {
    case ColUOMID: return l.uomId;
    case ColRIVRecord: return double(l.rivRecordNumber);
    default: break;
    }
    if (const Money* m = amountField(l, column))
        return m->toDouble();
    const double* d = numberField(l, column);
    return d ? *d : 0;
}

// Exact comparisons with no trimming, so a marker of " +" does not count here, unlike in CanSave.
bool counted(const POLine& l)
{
    return l.marker == QLatin1String("+") || l.mark == QLatin1String("*");
}

// A counted line adds nothing when its summed column was never written, whatever its field holds.
Money columnTotal(const std::vector<POLine>& lines, int column, Money POLine::*amount)
{
    Money sum;
    for (const POLine& l : lines)
        if (counted(l) && l.shown.test(size_t(column)))
            sum += l.*amount;
    return sum;
}

} // namespace

// An unknown column returns before touching shown. Every write drops any kept mask, so the column
// falls back to defaultMask.
void POLine::setNumber(int column, double value)
{
    if (column == ColUOMID)
        uomId = int(app::wholeNumber(value));
    else if (column == ColRIVRecord)
        rivRecordNumber = app::wholeNumber(value);
    else if (double* d = numberField(*this, column))
        *d = value;
    else if (Money* m = amountField(*this, column))
        *m = Money::fromDouble(value);
    else
        return;
    shown.set(size_t(column));
    masks.remove(column);
}

// Any other column is ignored and stays unshown.
void POLine::setMoney(int column, Money value)
{
    if (Money* m = amountField(*this, column)) {
        *m = value;
        shown.set(size_t(column));
        masks.remove(column);
    }
}

// Text columns have no shown bit: cellText shows their field whenever one exists. ColMinOrAvg
// becomes true only for exactly "*".
void POLine::setText(int column, const QString& text)
{
    if (column == ColMinOrAvg)
        minOrAvg = text == QLatin1String("*");
    else if (QString* t = textField(*this, column))
        *t = text;
}

// Example: a Units cell loaded with mask ####0.00 keeps that mask until it is written again. After
// that it shows through the plain decimal form.
QString cellText(const POLine& l, int column)
{
    if (column == ColMinOrAvg)
        return l.minOrAvg ? QStringLiteral("*") : QString();
    if (kindOf(column) == Kind::Text) {
        const QString* t = textField(l, column);
        return t ? *t : QString();
    }
    if (!l.shown.test(size_t(column)))
        return {};
    return shownNumber(numberOf(l, column), l.masks.value(column, defaultMask(column)));
}

void takeTyped(POLine& l, int column, const QString& text)
{
    if (kindOf(column) == Kind::Text) {
        l.setText(column, text);
        return;
    }
    // Blank text is still parsed and written, so the shown bit is set first and then cleared
    // below.
    const double value = app::textValue(text);
    if (kindOf(column) == Kind::Amount)
        l.setMoney(column, Money::fromDouble(value));
    else
        l.setNumber(column, value);
    // An emptied cell shows empty again.
    if (text.trimmed().isEmpty())
        l.shown.reset(size_t(column));
}

// Net is worked out from cost, units and both discounts directly, not from the Total just written.
// Example: units 3, packing 12 and cost 2.5 give For Order 36 and Total 7.5.
void applyLineRule(POLine& l)
{
    l.setNumber(ColForOrder, l.units * l.packing);
    l.setMoney(ColTotal, l.cost.times(l.units));
    l.setMoney(ColNet, model::orderLineNet(l.cost, l.units, l.discount, l.addDiscount));
}

// Only ordinary spaces are removed; any other character goes to app::isNumeric with the rest.
bool readsAsFigure(const QString& typed)
{
    QString plain = typed;
    plain.remove(QLatin1Char(' '));
    return plain.isEmpty() || app::isNumeric(plain);
}

namespace {

// Zero passes.
void checkNotNegative(const QString& field, double value)
{
    if (value < 0)
        throw app::Refusal(QStringLiteral("Purchase order"), QStringLiteral("%1 must not be negative...").arg(field));
}

} // namespace

// The first failing check throws, so the refusal names the first bad column in this order.
void checkLineFigures(const POLine& l, const QString& where)
{
    const auto field = [&](const char* name) { return QLatin1String(name) + where; };
    app::checkFigure(field("Units"), l.units);
    checkNotNegative(field("Units"), l.units);
    app::checkMoney(field("Cost"), l.cost);
    checkNotNegative(field("Cost"), l.cost.toDouble());
    // A Total past the limit is one Money could not hold as Units x Cost.
    app::checkMoney(field("Total"), l.total);
    app::checkPercent(field("Disc(%)"), l.discount);
    app::checkMoney(field("Add Discount"), l.addDiscount);
    // The bound is the line's net with no added discount, that is, cost x units less the percent
    // discount.
    app::checkDiscountAmount(field("Add Discount"), l.addDiscount,
                             model::orderLineNet(l.cost, l.units, l.discount, Money()));
    app::checkMoney(field("Net Total"), l.net);
    checkGraphFigure(field("Free"), l.free);
    checkGraphFigure(field("Delivery Time"), l.deliveryTime);
    checkGraphFigure(field("Min. Stock"), l.minStock);
}

void checkGraphFigure(const QString& field, double value)
{
    // The limit is checked before the sign, so a huge negative value is refused for its size.
    app::checkBelowLimit(field, value);
    checkNotNegative(field, value);
}

// Total Cost is checked only against the money limit, not for sign.
void checkFreeFigures(const FreeLine& l, const QString& where)
{
    const auto field = [&](const char* name) { return QLatin1String(name) + where; };
    app::checkFigure(field("Quantity"), l.quantity);
    checkNotNegative(field("Quantity"), l.quantity);
    app::checkMoney(field("Unit Cost"), l.unitCost);
    checkNotNegative(field("Unit Cost"), l.unitCost.toDouble());
    app::checkMoney(field("Total Cost"), l.total);
}

POLine lineFromStored(const db::Row& row)
{
    POLine l;
    // A null stored value leaves its column zero and unshown. The mask is inserted after setNumber
    // because setNumber removes any mask.
    const auto number = [&](int column, const char* name, const QString& mask = {}) {
        const QString field = QLatin1String(name);
        if (row.isNull(field))
            return;
        l.setNumber(column, row.number(field));
        if (!mask.isEmpty())
            l.masks.insert(column, mask);
    };
    l.rivNumber = row.text(QStringLiteral("RIVNumber"));
    l.itemId = row.text(QStringLiteral("ItemID"));
    l.description = row.text(QStringLiteral("Description"));
    number(ColAvgCons, "AvgCons");
    number(ColMinStock, "MinStock");
    number(ColOnHand, "OnHand");
    l.uom = row.text(QStringLiteral("UnitOfMeasure"));
    number(ColPacking, "Packing");
    number(ColUnits, "Quantity", QStringLiteral("####0.00"));
    // Written even when Quantity or Packing is null, so For Order always shows, possibly as 0.
    l.setNumber(ColForOrder, l.units * l.packing);
    if (!row.isNull(QStringLiteral("ListCost")))
        l.setMoney(ColCost, row.money(QStringLiteral("ListCost")));
    // The total from the cost as shown, to four decimals.
    l.setMoney(ColTotal, l.cost.times(l.units));
    number(ColDiscount, "Discount", QStringLiteral("#####0.0000"));
    if (!row.isNull(QStringLiteral("NetAmount")))
        l.setMoney(ColNet, row.money(QStringLiteral("NetAmount")));
    number(ColFree, "Free");
    // Every stored line is chosen, so counted, CanSave and the totals include it.
    l.mark = QStringLiteral("*");
    number(ColDeliveryTime, "DownTime");
    const auto date = [&](const char* name) {
        const QDateTime d = row.dateTime(QLatin1String(name));
        // An invalid or missing date gives empty text.
        return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    };
    l.startDate = date("StartDate");
    l.endDate = date("EndDate");
    l.minOrAvg = row.flag(QStringLiteral("MinimumOrAverage"));
    l.origin = QStringLiteral("N");
    number(ColBackOrder, "BackOrder");
    l.glCode = row.text(QStringLiteral("GLCode"));
    number(ColUOMID, "UnitOfMeasureID");
    number(ColRIVRecord, "RIVRecordNumber");
    l.origItemId = row.text(QStringLiteral("OrigItemID"));
    l.vat = row.text(QStringLiteral("WithVAT"));
    if (!row.isNull(QStringLiteral("Add Discount"))) {
        // As with number, the mask goes in after the write that would clear it.
        l.setMoney(ColAddDiscount, row.money(QStringLiteral("Add Discount")));
        l.masks.insert(ColAddDiscount, QStringLiteral("#####0.0000"));
    }
    return l;
}

Money TotalForColumn(const std::vector<POLine>& lines)
{
    return columnTotal(lines, ColTotal, &POLine::total);
}

Money TotalForColumnNet(const std::vector<POLine>& lines)
{
    return columnTotal(lines, ColNet, &POLine::net);
}

// Trims marker and mark, unlike counted, and also needs a non-blank item code.
bool CanSave(const std::vector<POLine>& lines)
{
    for (const POLine& l : lines)
        if ((l.marker.trimmed() == QLatin1String("+") || l.mark.trimmed() == QLatin1String("*"))
            && !l.itemId.trimmed().isEmpty())
            return true;
    return false;
}

bool TheresAdditional(const std::vector<POLine>& lines)
{
    for (const POLine& l : lines)
        if (l.marker == QLatin1String("+"))
            return true;
    return false;
}

// A nonzero sum means some unit is nonzero, so last is a valid index once past the check. Example
// with money at four decimals: 10 over units {1,1,1} gives 3.3333 and 3.3333, and the last line
// takes 10 − 6.6666 = 3.3334.
std::optional<std::vector<Money>> prorateShares(Money fixedDiscount, const std::vector<double>& units)
{
    double sum = 0;
    int last = -1;
    for (size_t i = 0; i < units.size(); ++i) {
        sum += units[i];
        if (units[i] != 0)
            last = int(i);
    }
    if (sum == 0)
        return std::nullopt;
    std::vector<Money> shares(units.size());
    Money given;
    for (size_t i = 0; i < units.size(); ++i) {
        // The last nonzero line is skipped here; it takes the remainder below.
        if (int(i) == last)
            continue;
        shares[i] = units[i] == 0 ? Money() : Money::fromDouble(fixedDiscount.toDouble() * units[i] / sum);
        given += shares[i];
    }
    shares[size_t(last)] = fixedDiscount - given;
    return shares;
}

// Example: old packing 12, quantity 5 and cost 24 moved to packing 6 give ratio 2, quantity 10 and
// unit cost 12.
PackingChange convertPacking(double oldPacking, double oldQuantity, double oldUnitCost, double newPacking)
{
    const double ratio = (oldPacking == 0 ? 1 : oldPacking) / newPacking;
    return {app::wholeNumber(oldQuantity * ratio), oldUnitCost / ratio};
}

// Code and Description always show. Quantity shows plain and the costs use the four-decimal mask,
// each only once its shown bit is set.
QString cellText(const FreeLine& l, int column)
{
    switch (column) {
    case FreeCode: return l.code;
    case FreeDescription: return l.description;
    default: break;
    }
    if (!l.shown.test(size_t(column)))
        return {};
    switch (column) {
    case FreeQuantity: return app::plainDecimal(l.quantity);
    case FreeUnitCost: return app::formatMask(l.unitCost.toDouble(), Money4);
    case FreeTotal: return app::formatMask(l.total.toDouble(), Money4);
    default: return {};
    }
}

// Every call recomputes Total and marks it shown, even an edit to Code or Description. Quantity
// and Unit Cost are shown only while their typed text is not blank.
void takeTyped(FreeLine& l, int column, const QString& text)
{
    switch (column) {
    case FreeCode: l.code = text; break;
    case FreeDescription: l.description = text; break;
    case FreeQuantity: l.quantity = app::textValue(text); break;
    case FreeUnitCost: l.unitCost = Money::fromDouble(app::textValue(text)); break;
    default: break;
    }
    if (column == FreeQuantity || column == FreeUnitCost)
        l.shown.set(size_t(column), !text.trimmed().isEmpty());
    l.total = l.unitCost.times(l.quantity);
    l.shown.set(FreeTotal);
}

// The code is not trimmed, so a code of only spaces still counts.
Money TotalFree(const std::vector<FreeLine>& lines)
{
    Money sum;
    for (const FreeLine& l : lines)
        if (!l.code.isEmpty())
            sum += l.total;
    return sum;
}

// The first match in index order wins. The item code is compared exactly and the requested code
// after trimming. The sequence is compared only when given, as exact double equality.
int lineHoldingRequisitionLine(const std::vector<POLine>& lines, const QString& itemId, qint64 rivRecordNumber,
    const QString& origItemId, std::optional<double> sequence, int except)
{
    for (int i = 0; i < int(lines.size()); ++i) {
        const POLine& l = lines[size_t(i)];
        if (i != except && l.itemId == itemId && l.rivRecordNumber == rivRecordNumber &&
            l.origItemId.trimmed() == origItemId.trimmed() && (!sequence || l.sequence == *sequence))
            return i;
    }
    return -1;
}

} // namespace purchasing
