/*
 * Turns the for-order list into chart rows and keeps the folder totals, ticks and open state of
 * those rows consistent. buildForOrderChart takes column positions once from the first row. It
 * puts a folder row before each run of items that share a GL code, builds each item row with the
 * site's figures, and then fillFolderForOrder totals every folder. Editing (applyProfileForOrder)
 * and navigation (folderMembers, folderOf, rowShown, searchChart, rowOfCode) rely on a folder's
 * members following it directly with the same GL code. For Order is held as formatted text, and
 * every sum reads it back through textValue.
 */
#include "app/shared/for_order_chart.h"

#include "app/shared/for_order.h"
#include "app/shared/for_order_figures.h"
#include "app/shared/number_text.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

const QString WholeMask = QStringLiteral("############");
const QString KovaMask = QStringLiteral("############.###");
const QString TwoDecimals = QStringLiteral("########0.00");

// The list's columns the chart reads, found once per list: a list of
// tens of thousands of rows is read by position.
struct ListColumns {
    // Column indices, taken from the first row and then used for every row of the list.
    int withGLCode, glCode, description, itemName, itemId, startDate, endDate, packing, amc, boh, it, ssl, lt,
        ltSales, sslMonths, buffer, ceiling, prDate, prNumber, prQty, interval;
    ForOrderInputColumns inputs;

    explicit ListColumns(const db::Row& r) : inputs(r)
    {
        const auto at = [&r](const char* name) { return columnOf(r, QLatin1String(name)); };
        withGLCode = at("WithGLCode"), glCode = at("GLCode"), description = at("Description");
        itemName = at("Item Name"), itemId = at("ItemID"), startDate = at("StartDate"), endDate = at("EndDate");
        packing = at("Packing"), amc = at("AMC"), boh = at("BOH"), it = at("IT"), ssl = at("SSL");
        lt = at("LT"), ltSales = at("LTSales"), sslMonths = at("SSLMonths"), buffer = at("Buffer");
        ceiling = at("Ceiling"), prDate = at("PR Date"), prNumber = at("PR #"), prQty = at("PR Qty");
        interval = at("Interval");
    }
};

// NULL reads 0 or "", as db::Row reads a column by name.
double num(const db::Row& r, int i)
{
    return numberAt(r, i);
}

QString txt(const db::Row& r, int i)
{
    const QVariant& v = r.at(i);
    return v.isNull() ? QString() : v.toString();
}

QDate dateAt(const db::Row& r, int i)
{
    return db::dateFromDb(r.at(i));
}

double packsOf(const db::Row& r, const ListColumns& c, ForOrderSite site, int mode)
{
    return forOrderPacks(forOrderPieces(c.inputs.read(r), site, mode), num(r, c.packing));
}

// A folder is disabled so toggleTick never ticks it. Its For Order is filled in afterwards by
// fillFolderForOrder.
ForOrderChartRow folderRow(const db::Row& r, const ListColumns& c)
{
    ForOrderChartRow f;
    f.kind = ChartRowKind::Folder;
    f.description = txt(r, c.description);
    f.glCode = txt(r, c.glCode);
    f.disabled = true;
    f.withGLCode = int(num(r, c.withGLCode));
    f.lt = num(r, c.lt);
    f.sslMonths = num(r, c.sslMonths);
    return f;
}

ForOrderChartRow itemRow(const db::Row& r, const ListColumns& c, ForOrderSite site, int mode)
{
    const bool kova = site == ForOrderSite::KOVA;
    ForOrderChartRow i;
    i.withGLCode = int(num(r, c.withGLCode));
    // A non-zero WithGLCode marks an item shown indented under its folder. Zero marks a brand row,
    // shown flush and never a folder member.
    i.kind = i.withGLCode != 0 ? ChartRowKind::Item : ChartRowKind::Brand;
    const QString name = txt(r, c.itemName);
    i.description = i.kind == ChartRowKind::Item ? QStringLiteral("    ") + name : name;
    i.glCode = txt(r, c.glCode);
    i.itemId = txt(r, c.itemId);
    i.startDate = dateAt(r, c.startDate);
    i.endDate = dateAt(r, c.endDate);
    i.packing = num(r, c.packing);
    i.amcMonthly = num(r, c.amc);
    i.amc = amcShown(i.amcMonthly, site);
    i.boh = num(r, c.boh);
    // At KOVA the in-transit, SSL and LT cells show reorder-point columns instead: Buffer +
    // Ceiling, Ceiling and LTSales.
    i.inTransit = kova ? num(r, c.buffer) + num(r, c.ceiling) : num(r, c.it);
    i.ssl = kova ? num(r, c.ceiling) : num(r, c.ssl);
    i.lt = kova ? num(r, c.ltSales) : num(r, c.lt);
    i.sslMonths = num(r, c.sslMonths);
    i.prDate = dateAt(r, c.prDate);
    i.prNumber = txt(r, c.prNumber);
    i.prQty = num(r, c.prQty);
    // Only TRVN fills the stock-used figures; other sites leave them at their defaults.
    if (site == ForOrderSite::TRVN) {
        i.interval = num(r, c.interval);
        const StockUsedFigures s = stockUsedFigures(i.prQty, i.boh, i.interval);
        i.stockUsed = s.stockUsed;
        i.consumption = s.consumption;
        i.reorder = s.reorder;
    }
    // Packs come through the same forOrderPieces and forOrderPacks path as chartPacks, so the
    // chart agrees with other readers.
    const double packs = packsOf(r, c, site, mode);
    // Zero or negative packs leave For Order blank and the row colour unset. computedForOrder
    // keeps this value so a later edit can tell whether it differs.
    if (packs > 0) {
        i.forOrder = formatMask(packs, kova ? KovaMask : WholeMask);
        i.computedForOrder = i.forOrder;
        i.rowColour = i.kind == ChartRowKind::Item ? ChartColour::ItemWithGeneric : ChartColour::ItemByBrand;
    }
    return i;
}

} // namespace

// ChartColour::None falls out of the switch and gives a default-constructed QColor.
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
    return packsOf(r, ListColumns(r), site, mode);
}

QString amcShown(double amc, ForOrderSite site)
{
    // KOVA shows daily use: an AMC of 90 shows 90 / 30 = 3. Other sites show the monthly AMC as a
    // whole number.
    return site == ForOrderSite::KOVA ? generalNumber(amc / DaysPerMonth) : formatMask(amc, WholeMask);
}

StockUsedFigures stockUsedFigures(double prQty, double boh, double interval)
{
    StockUsedFigures s;
    s.stockUsed = prQty - boh;
    // Example: PR qty 120, BOH 20 and interval 50 give 100 used, consumption 0.5 and reorder 20 /
    // 0.5 = 40.00. A non-positive interval, use or BOH gives consumption 0 and reorder "0", so no
    // division by zero happens.
    s.consumption = interval > 0 && s.stockUsed > 0 ? interval / s.stockUsed : 0;
    s.reorder = boh > 0 && s.consumption > 0 ? formatMask(boh / s.consumption, TwoDecimals) : QStringLiteral("0");
    return s;
}

std::vector<ForOrderChartRow> buildForOrderChart(const std::vector<db::Row>& list, ForOrderSite site, int mode)
{
    std::vector<ForOrderChartRow> rows;
    // The extra quarter reserves room for the folder rows inserted among the items.
    rows.reserve(list.size() + list.size() / 4);
    if (list.empty())
        return rows;
    const ListColumns c(list.front());
    QString openGLCode;
    bool folderOpened = false;
    for (const db::Row& r : list) {
        if (num(r, c.withGLCode) != 0) {
            const QString code = txt(r, c.glCode);
            // Only item rows open folders. A brand row leaves openGLCode as it was, so a following
            // item with the same code gets no new folder row.
            if (!folderOpened || code != openGLCode) {
                rows.push_back(folderRow(r, c));
                openGLCode = code;
                folderOpened = true;
            }
        }
        rows.push_back(itemRow(r, c, site, mode));
    }
    fillFolderForOrder(rows);
    return rows;
}

RowRange folderMembers(const std::vector<ForOrderChartRow>& rows, int folder)
{
    // An out-of-range or non-folder index gives the empty range {folder, folder}.
    if (folder < 0 || folder >= int(rows.size()) || !rows[folder].isFolder())
        return {folder, folder};
    int end = folder + 1;
    // Members are the contiguous Item rows right after the folder that carry its GL code; a brand
    // row or another code ends the run.
    while (end < int(rows.size()) && rows[end].kind == ChartRowKind::Item && rows[end].glCode == rows[folder].glCode)
        ++end;
    return {folder + 1, end};
}

int folderOf(const std::vector<ForOrderChartRow>& rows, int row)
{
    if (row < 0 || row >= int(rows.size()) || rows[row].kind != ChartRowKind::Item)
        return -1;
    // Walks back over items of the same code. Any other row met before a folder means the row has
    // no folder, and the result is -1.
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
        // A positive total shows on the folder. Otherwise the folder is blanked and its members
        // are painted Plain, replacing the colours itemRow gave them.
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
    // Folders and disabled rows cannot be ticked; false tells the caller that nothing changed.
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
    // Rows without a folder, such as folders and brands, always show; members show only while
    // their folder is open.
    return f < 0 || rows[f].open;
}

void setFolderOpen(std::vector<ForOrderChartRow>& rows, int folder, bool open)
{
    if (folder >= 0 && folder < int(rows.size()) && rows[folder].isFolder())
        rows[folder].open = open;
}

bool applyProfileForOrder(std::vector<ForOrderChartRow>& rows, int row, double q, const QDate& start,
    const QDate& end, double amc, ForOrderSite site)
{
    if (row < 0 || row >= int(rows.size()) || !rows[row].isItem())
        return false;
    ForOrderChartRow& r = rows[row];
    // A non-positive or unchanged quantity changes nothing; the !(q > 0) form also turns away NaN.
    if (!(q > 0) || q == r.forOrderValue())
        return false;
    r.forOrder = formatMask(q, WholeMask);
    r.startDate = start;
    r.endDate = end;
    r.amcMonthly = amc;
    r.amc = amcShown(amc, site);
    const int f = folderOf(rows, row);
    // The folder total is summed after this row's text is updated, so it includes the new value.
    if (f >= 0)
        rows[f].forOrder = formatMask(folderForOrder(rows, f), WholeMask);
    // Colours mark whether the new value equals the computed For Order: typing back the computed
    // figure restores the computed colours.
    const bool computed = q == textValue(r.computedForOrder);
    r.forOrderColour = computed ? ChartColour::ItemWithGeneric : ChartColour::ItemByBrand;
    if (f >= 0)
        rows[f].forOrderColour = computed ? ChartColour::Generic : ChartColour::ItemByBrand;
    return true;
}

std::vector<int> searchChart(const std::vector<ForOrderChartRow>& rows, const QString& text)
{
    const QString t = text.trimmed();
    // Text that is numeric searches the codes of Item rows only. Other text is matched as a
    // case-sensitive prefix of every row's trimmed description, folders and brands included.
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

int rowOfCode(const std::vector<ForOrderChartRow>& rows, const QString& code, bool typing)
{
    const QString t = code.trimmed();
    if (t.isEmpty())
        return -1;
    int found = -1;
    for (int r = 0; r < int(rows.size()); ++r) {
        if (!rows[r].isItem())
            continue;
        const QString id = rows[r].itemId.trimmed();
        // The first exact match is kept. While typing, any longer code starting with the text
        // makes the result -1, e.g. "12" with items 12 and 123.
        if (id == t) {
            if (found < 0)
                found = r;
        } else if (typing && id.startsWith(t)) {
            return -1; // more digits may follow
        }
    }
    return found;
}

} // namespace app
