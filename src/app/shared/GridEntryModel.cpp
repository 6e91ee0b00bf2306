/*
 * Backs the entry grid with a table model in which each row holds one text per column, sparse
 * hashes of back colours and pictures keyed by column, a lock flag and a height, while headings
 * and alignments are kept per column. The setters that take a cell or column check the range first
 * and quietly ignore anything outside it. Each of those setters then emits dataChanged or
 * headerDataChanged for just the role it touched, so views repaint only that. resize() changes
 * columns before rows, so rows it appends through blankRow() already have the new width.
 * parseGridFormat turns a "|"-separated layout into heading and alignment pairs.
 */
#include "app/shared/GridEntryModel.h"

#include <QBrush>

namespace app {

QList<GridFormatField> parseGridFormat(const QString& format)
{
    QList<GridFormatField> fields;
    // Without this check, splitting an empty string would yield one field with an empty title.
    if (format.isEmpty())
        return fields;
    // Empty parts are kept, so "a||b" gives three fields, the middle one with an empty title.
    for (const QString& part : format.split(QLatin1Char('|'))) {
        GridFormatField field;
        field.title = part;
        // Only the first character counts as a sign: ">Qty" gives right and "Qty", while "<<x"
        // gives left and "<x".
        if (part.startsWith(QLatin1Char('<')) || part.startsWith(QLatin1Char('>'))) {
            field.alignment = part.front() == QLatin1Char('>') ? Qt::AlignRight : Qt::AlignLeft;
            field.title = part.mid(1);
        }
        fields.append(field);
    }
    return fields;
}

// Relies on columns_ being current: the texts list gets one empty string per column and everything
// else keeps its defaults.
GridEntryModel::Row GridEntryModel::blankRow() const
{
    Row row;
    row.texts.resize(columns_);
    return row;
}

void GridEntryModel::resize(int rows, int columns)
{
    rows = qMax(0, rows);
    columns = qMax(0, columns);
    // The begin call must come before the data shrinks. Shrinking from 5 to 3 columns removes
    // columns 3 to 4, and removeIf drops their colours and pictures so a later widening does not
    // bring them back.
    if (columns < columns_) {
        beginRemoveColumns({}, columns, columns_ - 1);
        columns_ = columns;
        for (Row& row : rows_) {
            row.texts.resize(columns);
            row.backColors.removeIf([columns](auto it) { return it.key() >= columns; });
            row.pictures.removeIf([columns](auto it) { return it.key() >= columns; });
        }
        headings_.resize(columns);
        alignments_.resize(columns);
        endRemoveColumns();
    } else if (columns > columns_) {
        beginInsertColumns({}, columns_, columns - 1);
        columns_ = columns;
        for (Row& row : rows_)
            row.texts.resize(columns);
        headings_.resize(columns);
        // New columns start left-aligned with empty headings.
        alignments_.resize(columns, Qt::AlignLeft);
        endInsertColumns();
    }
    // The row count is handled after the columns, so appended rows are created at the final width.
    const int count = int(rows_.size());
    if (rows < count) {
        beginRemoveRows({}, rows, count - 1);
        rows_.resize(rows);
        endRemoveRows();
    } else if (rows > count) {
        beginInsertRows({}, count, rows - 1);
        rows_.reserve(rows);
        while (rows_.size() < rows)
            rows_.append(blankRow());
        endInsertRows();
    }
}

void GridEntryModel::removeRowAt(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
}

void GridEntryModel::clearCells()
{
    for (Row& row : rows_) {
        // The height is the one thing carried over, since blankRow() resets the lock and every
        // cell.
        const int height = row.heightTwips;
        row = blankRow();
        row.heightTwips = height;
    }
    headings_ = QStringList();
    headings_.resize(columns_);
    // Guarded because an empty grid has no valid corner indexes for the range.
    if (!rows_.isEmpty() && columns_ > 0)
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, columns_ - 1));
    if (columns_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

bool GridEntryModel::contains(int row, int column) const
{
    return row >= 0 && row < rows_.size() && column >= 0 && column < columns_;
}

void GridEntryModel::cellChanged(int row, int column, int role)
{
    // Limiting the signal to one role lets views skip refreshing the other roles of the cell.
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {role});
}

QString GridEntryModel::text(int row, int column) const
{
    return contains(row, column) ? rows_[row].texts[column] : QString();
}

void GridEntryModel::setText(int row, int column, const QString& text)
{
    // An unchanged text emits nothing.
    if (!contains(row, column) || rows_[row].texts[column] == text)
        return;
    rows_[row].texts[column] = text;
    cellChanged(row, column, Qt::DisplayRole);
}

QColor GridEntryModel::backColor(int row, int column) const
{
    return contains(row, column) ? rows_[row].backColors.value(column) : QColor();
}

void GridEntryModel::setBackColor(int row, int column, const QColor& color)
{
    if (!contains(row, column))
        return;
    // An invalid colour removes the entry, so backColor() returns an invalid QColor again, but the
    // signal is emitted either way.
    if (color.isValid())
        rows_[row].backColors.insert(column, color);
    else
        rows_[row].backColors.remove(column);
    cellChanged(row, column, Qt::BackgroundRole);
}

QPixmap GridEntryModel::picture(int row, int column) const
{
    return contains(row, column) ? rows_[row].pictures.value(column) : QPixmap();
}

void GridEntryModel::setPicture(int row, int column, const QPixmap& picture)
{
    if (!contains(row, column))
        return;
    // A null pixmap clears the cell's picture rather than storing an empty one.
    if (picture.isNull())
        rows_[row].pictures.remove(column);
    else
        rows_[row].pictures.insert(column, picture);
    cellChanged(row, column, Qt::DecorationRole);
}

bool GridEntryModel::rowLocked(int row) const
{
    return row >= 0 && row < rows_.size() && rows_[row].locked;
}

void GridEntryModel::setRowLocked(int row, bool locked)
{
    // Neither the lock nor the height emits a signal, so views are not told about these changes.
    if (row >= 0 && row < rows_.size())
        rows_[row].locked = locked;
}

int GridEntryModel::rowHeightTwips(int row) const
{
    return row >= 0 && row < rows_.size() ? rows_[row].heightTwips : -1;
}

void GridEntryModel::setRowHeightTwips(int row, int twips)
{
    if (row >= 0 && row < rows_.size())
        rows_[row].heightTwips = twips;
}

QString GridEntryModel::heading(int column) const
{
    return column >= 0 && column < columns_ ? headings_[column] : QString();
}

void GridEntryModel::setHeading(int column, const QString& text)
{
    if (column < 0 || column >= columns_)
        return;
    headings_[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

Qt::Alignment GridEntryModel::alignment(int column) const
{
    // Out-of-range columns report left alignment, the same default new columns get.
    return column >= 0 && column < columns_ ? alignments_[column] : Qt::Alignment(Qt::AlignLeft);
}

void GridEntryModel::setAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= columns_)
        return;
    alignments_[column] = alignment;
    emit headerDataChanged(Qt::Horizontal, column, column);
    // A column's alignment affects every cell in it, so the whole column is signalled for the
    // alignment role.
    if (!rows_.isEmpty())
        emit dataChanged(index(0, column), index(int(rows_.size()) - 1, column), {Qt::TextAlignmentRole});
}

int GridEntryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int GridEntryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant GridEntryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !contains(index.row(), index.column()))
        return {};
    const Row& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole: // whole where the column cuts it
        return row.texts[index.column()];
    case Qt::BackgroundRole: {
        const QColor color = row.backColors.value(index.column());
        // A brush is returned only when a colour is set, so uncoloured cells keep the view's own
        // background.
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::DecorationRole: {
        const QPixmap picture = row.pictures.value(index.column());
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    case Qt::TextAlignmentRole:
        // Vertical centring is always added to the stored horizontal alignment.
        return QVariant::fromValue(Qt::Alignment(alignments_[index.column()] | Qt::AlignVCenter));
    default:
        return {};
    }
}

// Handled roles return true even when the value was unchanged.
bool GridEntryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !contains(index.row(), index.column()))
        return false;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        setText(index.row(), index.column(), value.toString());
        return true;
    case Qt::BackgroundRole:
        // The shared cell highlighting hands a brush.
        setBackColor(index.row(), index.column(),
            value.typeId() == QMetaType::QBrush ? value.value<QBrush>().color() : value.value<QColor>());
        return true;
    case Qt::DecorationRole:
        setPicture(index.row(), index.column(), value.value<QPixmap>());
        return true;
    default:
        return false;
    }
}

QVariant GridEntryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header and out-of-range sections get the base class default.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return headings_[section];
    // The tooltip shows the heading without its surrounding blanks, which parseGridFormat keeps.
    if (role == Qt::ToolTipRole)
        return headings_[section].trimmed();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(alignments_[section] | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags GridEntryModel::flags(const QModelIndex& index) const
{
    // Items are enabled but neither selectable nor editable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace app
