/*
 * Holds a listing grid's headings and typed rows and serves them to a view. The column count comes
 * from the headings and the row count from the rows. Display and tool-tip text come through
 * textAt, while the edit role gives the stored value. Rows are replaced wholesale by a model
 * reset, or appended and removed with insert and remove notifications so views keep their place.
 */
#include "app/forms/ListingModel.h"

#include "app/forms/entry_rules.h"

namespace forms {

void ListingModel::setRows(const QStringList& headers, std::vector<db::Row> rows)
{
    beginResetModel();
    headers_ = headers;
    rows_ = std::move(rows);
    endResetModel();
}

void ListingModel::appendRows(std::vector<db::Row> rows)
{
    if (rows.empty())
        return;
    const int first = int(rows_.size());
    // With 3 rows held and 2 appended, the view is told of rows 3 to 4 before they are moved in.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
}

bool ListingModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Rejects a range that runs past the end: rows 2 and 3 of 4 are row 2, count 2, which passes
    // since 2 + 2 is 4.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > int(rows_.size()))
        return false;
    beginRemoveRows({}, row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    endRemoveRows();
    return true;
}

void ListingModel::clear()
{
    beginResetModel();
    headers_.clear();
    rows_.clear();
    endResetModel();
}

QVariant ListingModel::valueAt(int row, int column) const
{
    // A row shorter than the headings answers null for its missing cells instead of reading past
    // its end.
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= rows_[size_t(row)].size())
        return {};
    return rows_[size_t(row)].at(column);
}

QString ListingModel::textAt(int row, int column) const
{
    const QVariant v = valueAt(row, column);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Floating-point cells are formatted by plainNumber; every other type uses QVariant's own
        // text.
        return plainNumber(v.toDouble());
    default:
        return v.toString();
    }
}

int ListingModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ListingModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant ListingModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The tool tip carries the whole text where the column cuts it.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return textAt(index.row(), index.column());
    if (role == Qt::EditRole)
        return valueAt(index.row(), index.column());
    return {};
}

QVariant ListingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= headers_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers_.at(section);
}

} // namespace forms
