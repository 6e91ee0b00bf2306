/*
 * Keeps a return's lines as numbers in a vector, with one empty entry row always last, and shows
 * them in the line grid. cellText turns each line into the texts that the grid and the entry boxes
 * use, and data adds each column's alignment from the heading table. The window edits rows through
 * setLine, appendEntryRow and removeLine. setLines replaces the whole list and adds the entry row
 * itself.
 */
#include "transfers/frmReturnToSupplierLines.h"

#include "app/shared/number_text.h"

namespace transfers {

namespace {

// The headings, which columns read from the left (texts and dates) and
// the widths in twips.
struct Heading {
    const char* text;
    bool left;
    int width;
};
// Indexed by ReturnColumn, so the entries must stay in the enum's order; left picks left alignment
// in data.
const Heading Headings[ReturnColumnCount] = {
    {"Code", true, 800},       {"Product Name & Description", true, 4000}, {"Unit Cost", false, 1000},
    {"Quantity", false, 1200}, {"Total Cost", false, 1000},                {"Expiry Date", true, 1000},
    {"Lot Number", true, 1500},
};

} // namespace

QString unitCostText(double unitCost)
{
    return app::formatMask(unitCost, QStringLiteral("#########0.0000"));
}

QString quantityText(double quantity)
{
    return app::formatMask(quantity, QStringLiteral("#########0"));
}

QString totalText(const Money& total)
{
    return total.toString(4);
}

QString expiryText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

ReturnLineModel::ReturnLineModel(QObject* parent) : QAbstractTableModel(parent)
{
}

// A reset, then the entry row is appended, so even an empty list gives the grid one row.
void ReturnLineModel::setLines(std::vector<ReturnLine> lines)
{
    beginResetModel();
    lines_ = std::move(lines);
    lines_.emplace_back();
    endResetModel();
}

void ReturnLineModel::setLine(int row, const ReturnLine& line)
{
    // at() throws for a row outside the vector; the grid is told that the whole row changed.
    lines_.at(size_t(row)) = line;
    emit dataChanged(index(row, 0), index(row, ReturnColumnCount - 1));
}

int ReturnLineModel::appendEntryRow()
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    lines_.emplace_back();
    endInsertRows();
    return row;
}

void ReturnLineModel::removeLine(int row)
{
    // Out-of-range rows are ignored; keeping the entry row from being removed is left to the
    // caller.
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
}

Money ReturnLineModel::grandTotal() const
{
    // Rows with a blank code, the entry row among them, add nothing to the sum.
    Money sum;
    for (const ReturnLine& l : lines_)
        if (l.isLine())
            sum += l.total;
    return sum;
}

QString ReturnLineModel::cellText(int row, int column) const
{
    const ReturnLine& l = line(row);
    // A row with a blank code shows only its code column and leaves every other cell empty.
    if (!l.isLine())
        return column == ReturnColCode ? l.itemId : QString();
    switch (column) {
    case ReturnColCode: return l.itemId;
    case ReturnColName: return l.itemName;
    case ReturnColUnitCost: return unitCostText(l.unitCost);
    case ReturnColQuantity: return quantityText(l.quantity);
    case ReturnColTotal: return totalText(l.total);
    case ReturnColExpiry: return expiryText(l.expiry);
    case ReturnColLot: return l.lot;
    default: return {};
    }
}

int ReturnLineModel::widthTwips(int column)
{
    // A column outside the table gets width 0.
    return column >= 0 && column < ReturnColumnCount ? Headings[column].width : 0;
}

int ReturnLineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

int ReturnLineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ReturnColumnCount;
}

QVariant ReturnLineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    // Text and date columns read from the left, numbers from the right.
    if (role == Qt::TextAlignmentRole)
        return int((Headings[index.column()].left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

QVariant ReturnLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the table fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= ReturnColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(Headings[section].text);
    return {};
}

} // namespace transfers
