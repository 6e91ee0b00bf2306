/*
 * Helpers for model-backed grids. colorCell stores the current-cell colours in the model's
 * background and foreground roles, and SetGridCurrentRow finds a visible column for a new current
 * row. FindGridRow scans the rows for a duplicate key. The fitting functions measure headings and
 * sampled cells to widen columns, and KeepGridColumnsFitted reruns that fit whenever the model
 * changes.
 */
#include "app/shared/grid_helpers.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QTableView>

#include <algorithm>

namespace app {

namespace {
// The colours are written as item data, so they stay until overwritten. An invalid index, such as
// the previous cell on the first change, is skipped.
void colorCell(QAbstractItemView* grid, const QModelIndex& cell, bool highlight)
{
    QAbstractItemModel* model = grid->model();
    if (!model || !cell.isValid() || model->rowCount() <= 0)
        return;
    const QPalette& p = grid->palette();
    model->setData(
        cell, QBrush(highlight ? p.color(QPalette::ToolTipBase) : p.color(QPalette::Base)), Qt::BackgroundRole);
    model->setData(cell, QBrush(p.color(QPalette::Text)), Qt::ForegroundRole);
}
} // namespace

void SetGridCurrentRow(QTableView* grid, int row)
{
    const QAbstractItemModel* model = grid->model();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    // The current column is kept when shown. Otherwise the header is walked in visual order, so a
    // moved column counts where it is drawn. With every column hidden, column stays -1 and nothing
    // changes.
    int column = grid->currentIndex().isValid() ? grid->currentIndex().column() : -1;
    if (column < 0 || grid->isColumnHidden(column)) {
        column = -1;
        const QHeaderView* header = grid->horizontalHeader();
        for (int visual = 0; visual < header->count() && column < 0; ++visual)
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                column = header->logicalIndex(visual);
    }
    if (column >= 0)
        grid->setCurrentIndex(model->index(row, column));
}

void SetGridCellColor(QAbstractItemView* grid, bool highlight)
{
    colorCell(grid, grid->currentIndex(), highlight);
}

void TrackGridCurrentCell(QAbstractItemView* grid)
{
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, grid,
        [grid](const QModelIndex& current, const QModelIndex& previous) {
            colorCell(grid, previous, false);
            colorCell(grid, current, true);
        });
}

bool FindGridRow(const QAbstractItemView* grid, const QString& key, int firstRow, int keyColumn,
    const QVariant& secondKey, int secondKeyColumn)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return false;
    // The current row is skipped so a row being edited does not match itself. With no current cell
    // this is -1, and every row from firstRow on is checked.
    const int current = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
    const QString wanted = key.trimmed();
    const QString second = secondKey.isNull() ? QString() : secondKey.toString();
    // Emptiness is tested before trimming. A null or empty second key matches on the first key
    // alone; a second key of only blanks requires an empty cell.
    const bool bothKeys = !second.isEmpty();
    const QString wantedSecond = second.trimmed();
    auto cell = [&](int row, int column) { return model->index(row, column).data().toString().trimmed(); };
    for (int row = firstRow; row < model->rowCount(); ++row) {
        if (row == current)
            continue;
        if (cell(row, keyColumn) != wanted)
            continue;
        if (!bothKeys || cell(row, secondKeyColumn) == wantedSecond)
            return true;
    }
    return false;
}

int FittedColumnWidth(const QTableView* grid, int column, const QString& typical)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return 0;
    // Room for the cell's margins and the heading's sort mark and divider.
    constexpr int CellPadding = 12;
    constexpr int HeadingPadding = 18;
    // Content is capped at 341 pixels (1366 / 4, integer division); the heading width has no cap.
    constexpr int ContentLimit = 1366 / 4;
    constexpr int RowsLooked = 100;
    // A heading drawn from the left may end in blanks that need no room;
    // centred or to the right, its blanks push the words over the edge.
    QString heading = model->headerData(column, Qt::Horizontal).toString();
    const QVariant alignment = model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
    const Qt::Alignment drawn =
        alignment.isValid() ? Qt::Alignment(alignment.toInt()) : grid->horizontalHeader()->defaultAlignment();
    if (drawn & Qt::AlignLeft)
        while (!heading.isEmpty() && heading.back().isSpace())
            heading.chop(1);
    const int headingWidth = grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading) + HeadingPadding;
    const QFontMetrics cell = grid->fontMetrics();
    int content = typical.isEmpty() ? 0 : cell.horizontalAdvance(typical);
    // Only the first 100 rows are measured. Example: a heading 80 px wide needs 98; cells up to
    // 400 px give min(412, 341) = 341; the result is max(98, 341) = 341.
    const int rows = std::min(model->rowCount(), RowsLooked);
    for (int r = 0; r < rows; ++r)
        content = std::max(content, cell.horizontalAdvance(model->index(r, column).data().toString()));
    return std::max(headingWidth, std::min(content + CellPadding, ContentLimit));
}

void FitGridColumns(QTableView* grid, const QHash<int, QString>& typical)
{
    if (!grid->model())
        return;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
            grid->setColumnWidth(c, std::max(grid->columnWidth(c), FittedColumnWidth(grid, c, typical.value(c))));
}

void KeepGridColumnsFitted(QTableView* grid, const QHash<int, QString>& typical)
{
    FitGridColumns(grid, typical);
    QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    // typical is captured by value because the caller's hash may be gone by the time a signal
    // fires.
    const auto fit = [grid, typical] { FitGridColumns(grid, typical); };
    // Tied to the heading row, which goes first when the grid is destroyed:
    // a model emptied on its way out refits nothing.
    QHeaderView* headings = grid->horizontalHeader();
    QObject::connect(model, &QAbstractItemModel::modelReset, headings, fit);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, headings, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, headings, fit);
}

} // namespace app
