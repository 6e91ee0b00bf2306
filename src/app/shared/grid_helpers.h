#pragma once

#include <QString>
#include <QVariant>

class QAbstractItemView;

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

// Whether a row from firstRow on, other than the grid's current row, holds
// the key in keyColumn and, when secondKey is not empty, the second key in
// secondKeyColumn. Cells and keys are compared trimmed, exactly.
bool FindGridRow(const QAbstractItemView* grid, const QString& key, int firstRow, int keyColumn,
    const QVariant& secondKey, int secondKeyColumn);

} // namespace app
