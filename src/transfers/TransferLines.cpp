/*
 * Shows a vector of TransferLine records as the ten-column Qt table model behind the transfer
 * grid. setLines replaces every record and adds one empty entry row, and appendEntryRow adds
 * another at the end. Because isEntryRow simply takes the last row, the entry row is always the
 * final one. cellText turns each typed field into the grid's text, data serves that text with an
 * alignment per column, and headerData and width give the headings and the column widths.
 */
#include "transfers/TransferLines.h"

#include "app/shared/number_text.h"
#include "app/shell/WindowOpener.h"

namespace transfers {

namespace {

// Indexed by LineColumn, so this order must follow the enum's.
const char* const Headings[] = {"Code",      "Product Name & Description", "Quantity",  "Unit Cost", "Total Cost",
                                "Retail?",   "ADS?",                       "Exp. Date", "Transfer?", "Transfer Kit?"};
// In twips, in the same column order; the 0 entries hide ADS and Exp. Date.
constexpr int Widths[] = {800, 5000, 1000, 1000, 1000, 700, 0, 0, 700, 700};

QString yesNo(bool on)
{
    // Every boolean column shows Y or N.
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

void TransferLineModel::setLine(int row, const TransferLine& line)
{
    // at() throws for a row past the end; all ten cells of the row are then reported changed.
    lines_.at(size_t(row)) = line;
    emit dataChanged(index(row, 0), index(row, LineColumnCount - 1));
}

void TransferLineModel::setLines(std::vector<TransferLine> lines)
{
    beginResetModel();
    lines_ = std::move(lines);
    // The entry row is added even to an empty list, so a reset never leaves fewer than one row.
    lines_.emplace_back();
    endResetModel();
}

void TransferLineModel::appendEntryRow()
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    lines_.emplace_back();
    endInsertRows();
}

void TransferLineModel::removeLine(int row)
{
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
}

QString TransferLineModel::cellText(int row, int column) const
{
    const TransferLine& l = line(row);
    // A row with no item code, such as the entry row, shows blank in every column, flags and
    // figures included.
    if (!l.isLine())
        return {};
    switch (column) {
    case ColCode: return l.itemId;
    case ColName: return l.itemName;
    case ColQuantity: return app::plainDecimal(l.quantity);
    case ColUnitCost: return app::formatMask(l.unitCost, QStringLiteral("########0.0000"));
    // The total is recomputed from quantity times unit cost on each call, e.g. 3 × 2.5 gives 7.5.
    case ColTotal: return app::formatMask(l.total(), QStringLiteral("###,###,##0.0000"));
    case ColRetail: return yesNo(l.forRetail);
    case ColADS: return yesNo(l.ads);
    case ColExpiry: return l.expiry.isValid() ? l.expiry.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    case ColTransfer: return yesNo(l.transfer);
    case ColTransferKit: return yesNo(l.transferKit);
    default: return {};
    }
}

int TransferLineModel::width(int column)
{
    // Widths is read without a range check, so column must be 0 to 9.
    return app::shell::twips(Widths[column]);
}

int TransferLineModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent means a child level, which has no rows.
    return parent.isValid() ? 0 : int(lines_.size());
}

int TransferLineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LineColumnCount;
}

QVariant TransferLineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        if (c == ColQuantity || c == ColUnitCost || c == ColTotal)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // Covers Retail through Transfer Kit, so ADS and Exp. Date are centred too.
        if (c >= ColRetail)
            return int(Qt::AlignCenter);
    }
    return {};
}

QVariant TransferLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < LineColumnCount)
        return QLatin1String(Headings[section]);
    // Vertical headers and other roles keep the base class's behaviour.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace transfers
