#include "app/shared/for_order_chart.h"

#include "app/shared/for_order.h"
#include "app/shared/number_text.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

const QString WholeMask = QStringLiteral("############");
const QString KovaMask = QStringLiteral("############.###");
const QString TwoDecimals = QStringLiteral("########0.00");

// Packs of a packing of 0 or less count as pieces.
int packsDivisor(double packing)
{
    const double whole = std::round(packing);
    return whole < 1 ? 1 : int(std::min(whole, 2147483647.0));
}

ForOrderChartRow folderRow(const db::Row& r)
{
    ForOrderChartRow f;
    f.kind = ChartRowKind::Folder;
    f.description = r.text(QStringLiteral("Description"));
    f.glCode = r.text(QStringLiteral("GLCode"));
    f.disabled = true;
    f.withGLCode = int(r.integer(QStringLiteral("WithGLCode")));
    f.lt = r.number(QStringLiteral("LT"));
    f.sslMonths = r.number(QStringLiteral("SSLMonths"));
    return f;
}

ForOrderChartRow itemRow(const db::Row& r, ForOrderSite site, int mode)
{
    const bool kova = site == ForOrderSite::KOVA;
    ForOrderChartRow i;
    i.withGLCode = int(r.integer(QStringLiteral("WithGLCode")));
    i.kind = i.withGLCode != 0 ? ChartRowKind::Item : ChartRowKind::Brand;
    const QString name = r.text(QStringLiteral("Item Name"));
    i.description = i.kind == ChartRowKind::Item ? QStringLiteral("    ") + name : name;
    i.glCode = r.text(QStringLiteral("GLCode"));
    i.itemId = r.text(QStringLiteral("ItemID"));
    i.startDate = r.dateTime(QStringLiteral("StartDate")).date();
    i.endDate = r.dateTime(QStringLiteral("EndDate")).date();
    i.packing = r.number(QStringLiteral("Packing"));
    i.amc = kova ? generalNumber(r.number(QStringLiteral("ADU")))
                 : formatMask(r.number(QStringLiteral("AMC")), WholeMask);
    i.boh = r.number(QStringLiteral("BOH"));
    i.inTransit = kova ? r.number(QStringLiteral("Buffer")) + r.number(QStringLiteral("Ceiling"))
                       : r.number(QStringLiteral("IT"));
    i.ssl = kova ? r.number(QStringLiteral("Ceiling")) : r.number(QStringLiteral("SSL"));
    i.lt = kova ? r.number(QStringLiteral("LTSales")) : r.number(QStringLiteral("LT"));
    i.sslMonths = r.number(QStringLiteral("SSLMonths"));
    i.prDate = r.dateTime(QStringLiteral("PR Date"));
    i.prNumber = r.text(QStringLiteral("PR #"));
    i.prQty = r.number(QStringLiteral("PR Qty"));
    if (site == ForOrderSite::TRVN) {
        i.interval = r.number(QStringLiteral("Interval"));
        const StockUsedFigures s = stockUsedFigures(i.prQty, i.boh, i.interval);
        i.stockUsed = s.stockUsed;
        i.consumption = s.consumption;
        i.reorder = s.reorder;
    }
    const double packs = chartPacks(r, site, mode);
    if (packs > 0) {
        i.forOrder = formatMask(packs, kova ? KovaMask : WholeMask);
        i.computedForOrder = i.forOrder;
        i.rowColour = i.kind == ChartRowKind::Item ? ChartColour::ItemWithGeneric : ChartColour::ItemByBrand;
    }
    return i;
}

} // namespace

ForOrderSite forOrderSite(const QString& clientName)
{
    if (clientName == QLatin1String("KOVA"))
        return ForOrderSite::KOVA;
    if (clientName == QLatin1String("TRVN"))
        return ForOrderSite::TRVN;
    return ForOrderSite::General;
}

QColor chartColourValue(ChartColour colour)
{
    switch (colour) {
    case ChartColour::ItemWithGeneric: return QColor(0xC0, 0xC0, 0xFF);
    case ChartColour::ItemByBrand: return QColor(0xFF, 0xC0, 0xC0);
    case ChartColour::Generic: return QColor(0xC0, 0xFF, 0xC0);
    case ChartColour::Plain: return QColor(Qt::white);
    case ChartColour::None: break;
    }
    return {};
}

double ForOrderChartRow::forOrderValue() const
{
    return textValue(forOrder);
}

double chartPacks(const db::Row& r, ForOrderSite site, int mode)
{
    double pieces = 0;
    if (site == ForOrderSite::KOVA)
        pieces = ComputeReorderPointQuantity(r.number(QStringLiteral("LTSales")), r.number(QStringLiteral("Buffer")),
            r.number(QStringLiteral("Ceiling")), r.number(QStringLiteral("BOH")));
    else
        pieces = ComputeForOrderQuantity(r.number(QStringLiteral("AMC")), r.number(QStringLiteral("BOH")),
            r.number(QStringLiteral("IT")), r.number(QStringLiteral("SSL")), r.number(QStringLiteral("LT")),
            r.number(QStringLiteral("SSLMonths")), mode, r.flag(QStringLiteral("IsFloor")),
            r.flag(QStringLiteral("IsCeiling")), r.number(QStringLiteral("ManualFloor")),
            r.number(QStringLiteral("ManualCeiling")));
    return RoundUpToPacks(pieces, packsDivisor(r.number(QStringLiteral("Packing"))));
}

StockUsedFigures stockUsedFigures(double prQty, double boh, double interval)
{
    StockUsedFigures s;
    s.stockUsed = prQty - boh;
    s.consumption = interval > 0 && s.stockUsed > 0 ? interval / s.stockUsed : 0;
    s.reorder = boh > 0 && s.consumption > 0 ? formatMask(boh / s.consumption, TwoDecimals) : QStringLiteral("0");
    return s;
}

std::vector<ForOrderChartRow> buildForOrderChart(const std::vector<db::Row>& list, ForOrderSite site, int mode)
{
    std::vector<ForOrderChartRow> rows;
    rows.reserve(list.size() + list.size() / 4);
    QString openGLCode;
    bool folderOpened = false;
    for (const db::Row& r : list) {
        if (r.integer(QStringLiteral("WithGLCode")) != 0) {
            const QString code = r.text(QStringLiteral("GLCode"));
            if (!folderOpened || code != openGLCode) {
                rows.push_back(folderRow(r));
                openGLCode = code;
                folderOpened = true;
            }
        }
        rows.push_back(itemRow(r, site, mode));
    }
    fillFolderForOrder(rows);
    return rows;
}

RowRange folderMembers(const std::vector<ForOrderChartRow>& rows, int folder)
{
    if (folder < 0 || folder >= int(rows.size()) || !rows[folder].isFolder())
        return {folder, folder};
    int end = folder + 1;
    while (end < int(rows.size()) && rows[end].kind == ChartRowKind::Item && rows[end].glCode == rows[folder].glCode)
        ++end;
    return {folder + 1, end};
}

int folderOf(const std::vector<ForOrderChartRow>& rows, int row)
{
    if (row < 0 || row >= int(rows.size()) || rows[row].kind != ChartRowKind::Item)
        return -1;
    for (int r = row - 1; r >= 0; --r) {
        if (rows[r].isFolder())
            return rows[r].glCode == rows[row].glCode ? r : -1;
        if (rows[r].kind != ChartRowKind::Item || rows[r].glCode != rows[row].glCode)
            return -1;
    }
    return -1;
}

double folderForOrder(const std::vector<ForOrderChartRow>& rows, int folder)
{
    const RowRange m = folderMembers(rows, folder);
    double total = 0;
    for (int r = m.first; r < m.end; ++r)
        total += rows[r].forOrderValue();
    return total;
}

void fillFolderForOrder(std::vector<ForOrderChartRow>& rows)
{
    for (int f = 0; f < int(rows.size()); ++f) {
        if (!rows[f].isFolder())
            continue;
        const double total = folderForOrder(rows, f);
        const RowRange m = folderMembers(rows, f);
        if (total > 0) {
            rows[f].forOrder = formatMask(total, WholeMask);
            rows[f].rowColour = ChartColour::Generic;
        } else {
            rows[f].forOrder.clear();
            for (int r = m.first; r < m.end; ++r)
                rows[r].rowColour = ChartColour::Plain;
        }
    }
}

bool toggleTick(std::vector<ForOrderChartRow>& rows, int row)
{
    if (row < 0 || row >= int(rows.size()) || rows[row].disabled || rows[row].isFolder())
        return false;
    rows[row].ticked = !rows[row].ticked;
    return true;
}

bool anyTicked(const std::vector<ForOrderChartRow>& rows)
{
    for (const ForOrderChartRow& r : rows)
        if (r.ticked)
            return true;
    return false;
}

bool rowShown(const std::vector<ForOrderChartRow>& rows, int row)
{
    const int f = folderOf(rows, row);
    return f < 0 || rows[f].open;
}

void setFolderOpen(std::vector<ForOrderChartRow>& rows, int folder, bool open)
{
    if (folder >= 0 && folder < int(rows.size()) && rows[folder].isFolder())
        rows[folder].open = open;
}

bool applyProfileForOrder(std::vector<ForOrderChartRow>& rows, int row, double q, const QDate& start,
    const QDate& end, double amc)
{
    if (row < 0 || row >= int(rows.size()) || !rows[row].isItem())
        return false;
    ForOrderChartRow& r = rows[row];
    if (!(q > 0) || q == r.forOrderValue())
        return false;
    r.forOrder = formatMask(q, WholeMask);
    r.startDate = start;
    r.endDate = end;
    r.amc = formatMask(amc, WholeMask);
    const int f = folderOf(rows, row);
    if (f >= 0)
        rows[f].forOrder = formatMask(folderForOrder(rows, f), WholeMask);
    const bool computed = q == textValue(r.computedForOrder);
    r.forOrderColour = computed ? ChartColour::ItemWithGeneric : ChartColour::ItemByBrand;
    if (f >= 0)
        rows[f].forOrderColour = computed ? ChartColour::Generic : ChartColour::ItemByBrand;
    return true;
}

std::vector<int> searchChart(const std::vector<ForOrderChartRow>& rows, const QString& text)
{
    const QString t = text.trimmed();
    const bool byCode = isNumeric(t);
    std::vector<int> found;
    for (int r = 0; r < int(rows.size()); ++r) {
        const QString& subject = byCode ? rows[r].itemId : rows[r].description;
        if (byCode && !rows[r].isItem())
            continue;
        if (subject.trimmed().startsWith(t))
            found.push_back(r);
    }
    return found;
}

} // namespace app
