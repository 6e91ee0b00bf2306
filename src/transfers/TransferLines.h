#pragma once

#include "transfers/TransferDocument.h"

#include <QAbstractTableModel>

namespace transfers {

// The ten columns of the transfer line grid.
enum LineColumn {
    ColCode = 0,
    ColName,
    ColQuantity,
    ColUnitCost,
    ColTotal,
    ColRetail,
    ColADS,
    ColExpiry,
    ColTransfer,
    ColTransferKit,
    LineColumnCount
};

// The grid's view of the lines: typed records shown in the grid's texts,
// one empty entry row kept below the last line by the window.
class TransferLineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    const std::vector<TransferLine>& lines() const { return lines_; }
    const TransferLine& line(int row) const { return lines_.at(size_t(row)); }
    void setLine(int row, const TransferLine& line);
    // The lines and one empty entry row below them.
    void setLines(std::vector<TransferLine> lines);
    void appendEntryRow();
    void removeLine(int row);
    bool isEntryRow(int row) const { return row == rowCount() - 1; }

    // The cell as the grid shows it.
    QString cellText(int row, int column) const;
    // Widths in pixels from the layout's twips; 0 hides the column.
    static int width(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TransferLine> lines_;
};

} // namespace transfers
