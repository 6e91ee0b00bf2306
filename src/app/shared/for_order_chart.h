#pragma once

#include "app/shared/for_order.h"
#include "db/Database.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

// The for-order chart as data: the rows the chart shows, built from the
// for-order list (forOrderList), and the rules that work on them (folders,
// ticks, folder totals). No widget: the chart window shows these rows, the
// for-order report writes them.
namespace app {

enum class ChartRowKind { Folder, Item, Brand };

// Row and cell colours: an item for order inside a folder (light blue), a
// brand item for order (light red), a folder with something to order (light
// green), the members of a folder with nothing to order (the window's
// base), or the chart's own colours.
enum class ChartColour { None, ItemWithGeneric, ItemByBrand, Generic, Plain };
QColor chartColourValue(ChartColour colour);

// One row of the chart. Texts are what the cells show; the numbers are the
// list's, read as 0 when NULL.
struct ForOrderChartRow {
    ChartRowKind kind = ChartRowKind::Item;
    QString description;      // a folder's generic name; an item row's name, four blanks in inside a folder
    QString forOrder;         // packs to order; on a folder row its members' total; "" for nothing
    QString computedForOrder; // For Order as the build computed it
    QString glCode;
    bool open = false;        // folder rows
    bool ticked = false;
    bool disabled = false;    // folder rows: never ticked
    QString itemId;
    QDate startDate;
    QDate endDate;
    double packing = 0;
    QString amc;              // A.M.C. as shown (A.D.U, the daily figure, at the reorder-point site)
    double amcMonthly = 0;    // the monthly A.M.C. behind it
    double boh = 0;
    double inTransit = 0;     // I.T. (R.O.P at the reorder-point site)
    double ssl = 0;           // SSL (Ceiling at the reorder-point site)
    int withGLCode = 0;
    double lt = 0;            // LT (L.T.Sales at the reorder-point site)
    double sslMonths = 0;
    QDate prDate;
    QString prNumber;
    double prQty = 0;
    double stockUsed = 0;     // the stock-used site's figures
    double interval = 0;
    double consumption = 0;
    QString reorder;
    ChartColour rowColour = ChartColour::None;      // columns from Description on
    ChartColour forOrderColour = ChartColour::None; // the For Order cell, when set apart from the row's

    bool isFolder() const { return kind == ChartRowKind::Folder; }
    bool isItem() const { return kind != ChartRowKind::Folder; }
    double forOrderValue() const;
};

// The packs to order of a list row: forOrderPieces in whole packs
// (forOrderPacks), as the item profile has them.
double chartPacks(const db::Row& listRow, ForOrderSite site, int mode);
// The A.M.C. column's text of a monthly AMC: a whole number, or at the
// reorder-point site the average daily use (AMC over 30 days) as it is.
QString amcShown(double amc, ForOrderSite site);

// The stock-used site's figures of an item: stock used = PR Qty - BOH;
// consumption = Interval / stock used when both are above 0, else 0; the
// reorder figure BOH / consumption when both are above 0, else "0".
struct StockUsedFigures {
    double stockUsed = 0;
    double consumption = 0;
    QString reorder;
};
StockUsedFigures stockUsedFigures(double prQty, double boh, double interval);

// The chart of a list, rows in list order: a folder row opens each run of
// rows with a generic (WithGLCode not 0) whose GLCode differs from the
// folder opened last, followed by its item rows; a row without generic is a
// brand row. A run of a generic interrupted by another generic opens a
// second folder; brand rows in between do not. Every item's For Order by
// chartPacks, coloured when above 0; every folder closed, nothing ticked,
// folder totals filled (fillFolderForOrder).
std::vector<ForOrderChartRow> buildForOrderChart(const std::vector<db::Row>& list, ForOrderSite site, int mode);

// The members of a folder row: the item rows right under it with its
// GLCode, as [first, end); an empty range for any other row.
struct RowRange {
    int first = 0;
    int end = 0;
};
RowRange folderMembers(const std::vector<ForOrderChartRow>& rows, int folder);
// The folder an item row belongs to; -1 for a folder row, a brand row or a
// row in no folder.
int folderOf(const std::vector<ForOrderChartRow>& rows, int row);
// The sum of the members' For Order; 0 for a row that is no folder.
double folderForOrder(const std::vector<ForOrderChartRow>& rows, int folder);
// Each folder's total (shown when above 0) and colours: a folder with
// something to order green, else its members plain.
void fillFolderForOrder(std::vector<ForOrderChartRow>& rows);
// Toggles an item row's tick; a disabled or folder row stays as it is.
// Returns whether the row changed.
bool toggleTick(std::vector<ForOrderChartRow>& rows, int row);
bool anyTicked(const std::vector<ForOrderChartRow>& rows);
// Whether a row is shown: folder and brand rows always, an item row when
// its folder is open.
bool rowShown(const std::vector<ForOrderChartRow>& rows, int row);
// Opens or closes a folder (nothing for another row); toggles it unless
// open is given.
void setFolderOpen(std::vector<ForOrderChartRow>& rows, int folder, bool open);

// For Order set from the item profile: q packs (above 0, other than shown)
// replace the row's For Order, its period and A.M.C. (the monthly amc,
// shown in the column's own unit, amcShown); the folder's total follows;
// the cell is light blue (its folder green) when q is the computed figure,
// else both light red. Returns whether anything changed.
bool applyProfileForOrder(std::vector<ForOrderChartRow>& rows, int row, double q, const QDate& start,
    const QDate& end, double amc, ForOrderSite site);

// The rows whose description (trimmed) or, for a numeric text, item code
// starts with the text (trimmed, compared exactly), in chart order; hidden
// rows too.
std::vector<int> searchChart(const std::vector<ForOrderChartRow>& rows, const QString& text);

// The item row a code leads to: the row whose code is the text (trimmed).
// While the code is still being typed (`typing`) only when no other item's
// code starts with it, so "1000" on the way to "10001" leads nowhere yet.
// -1 when none.
int rowOfCode(const std::vector<ForOrderChartRow>& rows, const QString& code, bool typing);

} // namespace app
