#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

class QAbstractItemView;
class QTableView;

// Helpers of the list grids. Rows are the model's rows: the header is not a
// row, so the first data row is 0.
namespace app {

// Marks the grid's current cell (tool-tip background) or unmarks it (the
// window background); the text takes the window-text colour. A grid without
// rows or without a current cell is left alone.
void SetGridCellColor(QAbstractItemView* grid, bool highlight);

// Keeps the current cell marked as it moves: the cell left is unmarked and
// the cell entered is marked.
void TrackGridCurrentCell(QAbstractItemView* grid);

// Makes the row current, in the current column where that one is shown,
// else in the first column shown (as laid out): a current cell in a hidden
// column takes no arrow keys and shows no focus.
void SetGridCurrentRow(QTableView* grid, int row);

// Whether a row from firstRow on, other than the grid's current row, holds
// the key in keyColumn and, when secondKey is not empty, the second key in
// secondKeyColumn. Cells and keys are compared trimmed, exactly.
bool FindGridRow(const QAbstractItemView* grid, const QString& key, int firstRow, int keyColumn,
    const QVariant& secondKey, int secondKeyColumn);

// The width in pixels a column needs to show its heading whole (the blanks
// that end a left-aligned heading take no room) and what it typically
// holds: the widest of
// `typical` and the texts of its first rows. Content alone never asks for
// more than a quarter of a 1366-pixel screen; a heading always shows whole.
int FittedColumnWidth(const QTableView* grid, int column, const QString& typical = {});

// Widens every shown column of the grid to its fitted width; a column
// already wider keeps its width. `typical` gives, by column, a text the
// column usually holds, for a grid that has no rows yet.
void FitGridColumns(QTableView* grid, const QHash<int, QString>& typical = {});
// Fits the columns now and again whenever the grid's rows change.
void KeepGridColumnsFitted(QTableView* grid, const QHash<int, QString>& typical = {});

} // namespace app
