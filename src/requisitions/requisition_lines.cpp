/*
 * Keeps requisition lines as numbers and turns them into the text the line grid shows. Each setter
 * rounds its value with the mask its column is shown with and sets that column's bit in shown;
 * most number columns show only when their bit is set, so a blank line stays blank while a set
 * zero shows. LineRules, chosen by client name, decides the decimals of quantities and prices and
 * whether the four consumption figures are read. lineFromStored and lineFromChart build a line
 * through the same setters, and takeTyped routes typed text through them too.
 */
#include "requisitions/requisition_lines.h"

#include "app/shared/GenericItems.h"
#include "app/shared/number_text.h"
#include "db/Database.h"

#include <cmath>

namespace requisitions {

namespace {

// Used for Total and for every figure column twoDecimalFigure names.
const QString TwoDecimals = QStringLiteral("#########0.00");

// A mask of whole numbers ("#########") or of that many decimals.
QString decimalsMask(int decimals)
{
    // decimalsMask(2) gives "#########0.00", the same as TwoDecimals, and decimalsMask(4) ends in
    // four zeros; zero gives a mask with no point at all.
    return decimals == 0 ? QStringLiteral("##########") : QStringLiteral("#########0.") + QString(decimals, QLatin1Char('0'));
}

double rounded(double value, int decimals)
{
    // Rounds with the same kind of mask the cell is formatted with, so the number kept is the
    // number the cell shows.
    return app::roundedByMask(value, decimalsMask(decimals));
}

// The figure columns shown with two decimals.
bool twoDecimalFigure(int column)
{
    // BOH is left out: cellText shows it with generalNumber and setFigure keeps it unrounded.
    switch (column) {
    case ColAMC:
    case ColDT:
    case ColSSL:
    case ColStockUsed:
    case ColInterval:
    case ColConsumption:
    case ColReOrder:
        return true;
    default:
        return false;
    }
}

double* figure(RequisitionLine& l, int column)
{
    // The one map from a figure column to its field; setFigure, takeTyped and figureOf all go
    // through it, so a new figure column needs a case here. Any other column gives null.
    switch (column) {
    case ColBOH: return &l.boh;
    case ColAMC: return &l.amc;
    case ColDT: return &l.dt;
    case ColSSL: return &l.ssl;
    case ColStockUsed: return &l.stockUsed;
    case ColInterval: return &l.interval;
    case ColConsumption: return &l.consumption;
    case ColReOrder: return &l.reOrder;
    default: return nullptr;
    }
}

double figureOf(const RequisitionLine& l, int column)
{
    // Only reached from cellText after twoDecimalFigure, and every column it names has a case in
    // figure, so the pointer is never null here; nothing is written through the cast.
    return *figure(const_cast<RequisitionLine&>(l), column);
}

QString dateText(const QDate& d)
{
    // An invalid date, as a period not yet used, shows blank.
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

} // namespace

LineRules LineRules::forSite(const QString& clientName)
{
    LineRules r;
    // Names are compared exactly; any other client gets every flag false, which means whole
    // quantities and four-decimal prices.
    r.approvalSite = clientName == QLatin1String("QUARN") || clientName == QLatin1String("TRVN");
    r.kova = clientName == QLatin1String("KOVA");
    r.zalvo = clientName == QLatin1String("ZALVO");
    return r;
}

QString LineRules::headerFormat() const
{
    // The StockUsed heading appears only at approval sites; elsewhere %1 becomes empty and that
    // heading is blank.
    return QStringLiteral("<Item Code |<Item Description |>Packing|>Qty. |<U.O.M. |>Price 1|>Price 2|>Price 3|>Price 4"
                          "|>Total |<B.O.H |<Date/Qty LD |<UOMID |A.M.C. |DDATE |DQTY |DT   |SSL |%1|DT|SSL|REMARKS")
        .arg(approvalSite ? QStringLiteral(" StockUsed ") : QString());
}

Money RequisitionLine::total() const
{
    // Only Price 1 counts toward the total; Prices 2 to 4 never do.
    return price[0].times(quantity);
}

QString lastDeliveryText(const QDateTime& date, double quantity)
{
    QString day = date.isValid() ? date.date().toString(QStringLiteral("MM-dd-yyyy")) : QString();
    // A valid date of 01-01-1900 counts as no date, so the text keeps only the slash and quantity,
    // e.g. "/40".
    if (day == QLatin1String("01-01-1900"))
        day.clear();
    return day + QLatin1Char('/') + app::formatMask(quantity, QStringLiteral("########"));
}

QString cellText(const RequisitionLine& l, int column, const LineRules& rules)
{
    // Blanks any column whose shown bit is clear, so a zero that was set and a value never set
    // read differently.
    const auto number = [&](double value, const QString& mask) {
        return l.shown.test(size_t(column)) ? app::formatMask(value, mask) : QString();
    };
    switch (column) {
    case ColCode: return l.itemId;
    case ColDescription: return l.description;
    case ColPacking:
        // A fraction shows as it is, so the save can refuse what is seen.
        if (!l.shown.test(ColPacking))
            return {};
        // Packing 12 shows as "12"; 2.5 keeps its fraction through plainDecimal instead of being
        // rounded away by the mask.
        return l.packing == std::floor(l.packing) ? app::formatMask(l.packing, QStringLiteral("#######"))
                                                  : app::plainDecimal(l.packing);
    case ColQty:
        // At ZALVO a zero quantity is blank even when set, and the decimals show as plainDecimal
        // gives them rather than through a mask.
        if (rules.zalvo)
            return l.shown.test(ColQty) && l.quantity != 0 ? app::plainDecimal(l.quantity) : QString();
        return number(l.quantity, decimalsMask(rules.quantityDecimals()));
    case ColUOM: return l.uom;
    case ColPrice1:
    case ColPrice2:
    case ColPrice3:
    case ColPrice4:
        // column - ColPrice1 maps Price 1 to 4 onto indexes 0 to 3; at four price decimals the
        // mask is "########0.0000".
        return number(l.price[column - ColPrice1].toDouble(),
                      QStringLiteral("########0.") + QString(rules.priceDecimals(), QLatin1Char('0')));
    case ColTotal:
        // Needs both Qty. and Price 1 set and a non-zero product; shown with two decimals though
        // total keeps more.
        return l.shown.test(ColQty) && l.shown.test(ColPrice1) && !l.total().isZero()
                   ? app::formatMask(l.total().toDouble(), TwoDecimals)
                   : QString();
    case ColBOH: return l.shown.test(ColBOH) ? app::generalNumber(l.boh) : QString();
    case ColLastDelivery:
        return l.shown.test(ColLastDelivery) ? lastDeliveryText(l.lastDelivery, l.lastDeliveryQuantity) : QString();
    // UOMID shows whenever it is non-zero, whatever the bits say.
    case ColUOMID: return l.uomId != 0 ? QString::number(l.uomId) : QString();
    case ColDDate:
        // DDate and DQty follow the last-delivery bit; DDate also needs a valid date.
        return l.shown.test(ColLastDelivery) && l.lastDelivery.isValid() ? dateText(l.lastDelivery.date()) : QString();
    case ColDQty:
        return l.shown.test(ColLastDelivery) ? app::formatMask(l.lastDeliveryQuantity, QStringLiteral("########"))
                                             : QString();
    case ColPeriodStart: return dateText(l.periodStart);
    case ColPeriodEnd: return dateText(l.periodEnd);
    case ColGeneric: return l.generic ? QStringLiteral("*") : QString();
    case ColRemarks: return l.remarks;
    default:
        if (twoDecimalFigure(column))
            return number(figureOf(l, column), TwoDecimals);
        return {};
    }
}

void setPacking(RequisitionLine& l, double packing)
{
    l.packing = packing;
    // Packing is kept unrounded, so a fraction stays visible for the save to refuse.
    l.shown.set(ColPacking);
}

void setQuantity(RequisitionLine& l, double quantity, const LineRules& rules)
{
    // Rounded before it is kept, so total and totalCost use what the cell shows.
    l.quantity = rounded(quantity, rules.quantityDecimals());
    l.shown.set(ColQty);
}

void setPrice(RequisitionLine& l, int index, double price, const LineRules& rules)
{
    // fromDouble receives the price already rounded to the site's decimals.
    l.price[index] = Money::fromDouble(rounded(price, rules.priceDecimals()));
    l.shown.set(size_t(ColPrice1 + index));
}

void setFigure(RequisitionLine& l, int column, double value)
{
    double* f = figure(l, column);
    // A column with no figure field changes nothing and sets no bit.
    if (!f)
        return;
    *f = twoDecimalFigure(column) ? rounded(value, 2) : value;
    l.shown.set(size_t(column));
}

void takeTyped(RequisitionLine& l, int column, const QString& text, const LineRules& rules)
{
    // Only the leading number is read, as the header's "1,250.00" example shows.
    const double value = app::textValue(text);
    switch (column) {
    case ColQty: setQuantity(l, value, rules); break;
    case ColPrice1:
    case ColPrice2:
    case ColPrice3:
    case ColPrice4: setPrice(l, column - ColPrice1, value, rules); break;
    // Remarks keep the raw text, untrimmed; they are the only text column taken.
    case ColRemarks: l.remarks = text; break;
    default:
        // Columns that are neither listed nor figures (code, description, UOM, Total and the like)
        // ignore typing.
        if (figure(l, column))
            setFigure(l, column, value);
        break;
    }
}

Money totalCost(const std::vector<RequisitionLine>& lines)
{
    Money sum;
    // An empty list returns a default-constructed Money.
    for (const RequisitionLine& l : lines)
        sum += l.total();
    return sum;
}

RequisitionLine lineFromStored(const db::Row& r, const LineRules& rules)
{
    RequisitionLine l;
    l.itemId = r.text(QStringLiteral("ItemID"));
    l.description = r.text(QStringLiteral("Description"));
    setPacking(l, r.number(QStringLiteral("Packing")));
    setQuantity(l, r.number(QStringLiteral("Qty")), rules);
    l.uom = r.text(QStringLiteral("UOMName"));
    l.uomId = int(r.integer(QStringLiteral("UOM")));
    // The first stored cost, UnitCost, is Price 1, the one the total uses.
    const char* prices[] = {"UnitCost", "UnitCost1", "UnitCost2", "UnitCost3"};
    for (int i = 0; i < 4; ++i)
        setPrice(l, i, r.money(QLatin1String(prices[i])).toDouble(), rules);
    // Going through setFigure sets the BOH and AMC bits even when the stored value is zero.
    setFigure(l, ColBOH, r.number(QStringLiteral("BOH")));
    setFigure(l, ColAMC, r.number(QStringLiteral("AMC")));
    l.lastDelivery = r.dateTime(QStringLiteral("DDate"));
    l.lastDeliveryQuantity = r.number(QStringLiteral("DQty"));
    // The bit is set even when no date is stored, so the quantity part of the cell still shows.
    l.shown.set(ColLastDelivery);
    l.generic = r.flag(QStringLiteral("Generic"));
    setFigure(l, ColDT, r.number(QStringLiteral("DT")));
    setFigure(l, ColSSL, r.number(QStringLiteral("SSL")));
    l.remarks = r.text(QStringLiteral("Remarks"));
    // Elsewhere the four figures stay zero and unshown, so their cells are blank.
    if (rules.approvalSite) {
        setFigure(l, ColStockUsed, r.number(QStringLiteral("StockUsed")));
        setFigure(l, ColInterval, r.number(QStringLiteral("Interval")));
        setFigure(l, ColConsumption, r.number(QStringLiteral("Consumption")));
        setFigure(l, ColReOrder, r.number(QStringLiteral("ReOrder")));
    }
    return l;
}

RequisitionLine lineFromChart(const app::GenericObject& g, const LineRules& rules)
{
    RequisitionLine l;
    l.itemId = g.GLCode;
    l.description = g.GenericName;
    l.uom = g.UOM;
    setPrice(l, 0, g.ListCost, rules);
    setFigure(l, ColBOH, g.BOH);
    l.lastDelivery = g.LastDeliveryDate;
    l.lastDeliveryQuantity = g.LastDeliveryQuantity;
    l.shown.set(ColLastDelivery);
    l.uomId = g.UOM_ID.trimmed().toInt();
    // A zero or negative AMC is left unset, so that cell stays blank.
    if (g.AMC > 0)
        setFigure(l, ColAMC, g.AMC);
    // Rounded to the site's quantity decimals like a typed quantity; remarks and Prices 2 to 4 are
    // left unset and blank.
    setQuantity(l, g.ForOrderQuantity, rules);
    l.generic = g.GenericOrBrand;
    setFigure(l, ColDT, g.DT);
    setFigure(l, ColSSL, g.SSL);
    setPacking(l, g.Packing);
    if (rules.approvalSite) {
        setFigure(l, ColStockUsed, g.StockUsed);
        setFigure(l, ColInterval, g.Interval);
        setFigure(l, ColConsumption, g.Consumption);
        setFigure(l, ColReOrder, g.ReOrder);
    }
    return l;
}

} // namespace requisitions
