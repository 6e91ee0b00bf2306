/*
 * Holds the selling-price update candidates as rows kept as loaded, plus a separate list of marks
 * for column 0, the one value the grid changes. setRows copies each row's mark into that list.
 * setMark then edits only the list and signals that one cell. data shows values through text() and
 * aligns the code, name and location columns left. It colours each row's cells from that row's
 * exclusion code, VAT and formula columns through the price rules.
 */
#include "stock/PriceCandidateModel.h"

#include "app/forms/entry_rules.h"
#include "stock/price_rules.h"

#include <QBrush>
#include <QFont>

namespace stock {

namespace {

// The header of the grid; columns 11 to 14 show the procedure's own names.
const char* const kHeaders[] = {"Update ",     " Code ",      " Product Name & Description ", " List Cost ",
                                " Packing ",   " Ave.Cost ",  "  Markup ",                    " Old Price ",
                                " New Price ", " Current OPP ", " Location "};

} // namespace

void PriceCandidateModel::setRows(std::vector<db::Row> rows)
{
    // The reset brackets both vectors, so a view never sees rows and marks of different lengths;
    // marks_ keeps one entry per row, in row order.
    beginResetModel();
    rows_ = std::move(rows);
    marks_.clear();
    marks_.reserve(rows_.size());
    for (const db::Row& r : rows_)
        marks_.push_back(r.at(MarkColumn).toString());
    endResetModel();
}

void PriceCandidateModel::clear()
{
    setRows({});
}

QString PriceCandidateModel::mark(int row) const
{
    // A row outside the list gives an empty mark rather than failing.
    return row >= 0 && row < int(marks_.size()) ? marks_[size_t(row)] : QString();
}

void PriceCandidateModel::setMark(int row, const QString& mark)
{
    // An out-of-range row is ignored and nothing is signalled.
    if (row < 0 || row >= int(marks_.size()))
        return;
    marks_[size_t(row)] = mark;
    emit dataChanged(index(row, MarkColumn), index(row, MarkColumn));
}

QString PriceCandidateModel::text(int row, int column) const
{
    // Column 0 always reads from marks_, so a changed mark shows even though the loaded row keeps
    // its first value.
    if (column == MarkColumn)
        return mark(row);
    // The column is checked against that row's own size; nulls and rows or columns out of range
    // show as empty text.
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= rows_[size_t(row)].size())
        return {};
    const QVariant v = rows_[size_t(row)].at(column);
    if (v.isNull())
        return {};
    // Doubles are written through forms::plainNumber; every other type uses its own string form.
    if (v.typeId() == QMetaType::Double)
        return forms::plainNumber(v.toDouble());
    return v.toString();
}

int PriceCandidateModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int PriceCandidateModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 15;
}

QVariant PriceCandidateModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole: return text(row, column);
    case Qt::EditRole:
        // EditRole gives the stored value rather than the formatted text, except for the mark.
        return column == MarkColumn ? QVariant(mark(row)) : rows_[size_t(row)].at(column);
    case Qt::TextAlignmentRole:
        return column == 1 || column == 2 || column == 10 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                          : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default: break;
    }
    // The mark column takes no background, colour or font.
    if (column == MarkColumn)
        return {};
    if (role == Qt::BackgroundRole) {
        // The background follows the exclusion code alone; a code with no colour leaves the
        // default.
        if (const auto colour = exclusionBackground(text(row, ExcludeColumn)))
            return QBrush(*colour);
        return {};
    }
    // Text colour and bold both come from the VAT amount and formula; when candidateFontColour
    // gives none, the cell keeps the default font and colour.
    const auto fontColour = candidateFontColour(rows_[size_t(row)].at(VATColumn).toDouble(), text(row, FormulaColumn));
    if (role == Qt::ForegroundRole && fontColour)
        return QBrush(*fontColour);
    if (role == Qt::FontRole && fontColour) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant PriceCandidateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other roles, vertical headers and sections outside 0 to 14 fall back to the base class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= 15)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section <= 10)
        return QString::fromLatin1(kHeaders[section]);
    // Sections 11 to 14 map to indices 0 to 3 here: section 13 gives "VATAmount".
    static const char* const names[] = {"LocationID", "ExcludeCode", "VATAmount", "SupplyFormula"};
    return QString::fromLatin1(names[section - 11]);
}

} // namespace stock
