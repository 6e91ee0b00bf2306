#include "app/shared/grid_helpers.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QItemSelectionModel>
#include <QPalette>

namespace app {

namespace {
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
    const int current = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
    const QString wanted = key.trimmed();
    const QString second = secondKey.isNull() ? QString() : secondKey.toString();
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

} // namespace app
