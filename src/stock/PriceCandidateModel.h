#pragma once

#include "db/Database.h"

#include <QAbstractTableModel>
#include <vector>

namespace stock {

// The candidate grid of the selling-price update: the fifteen columns of
// the load procedure, the mark in column 0 the only one that changes. The
// colours of a row come from its own exclusion code, VAT and formula
// columns, so every load shows them.
class PriceCandidateModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    static constexpr int MarkColumn = 0;
    static constexpr int CodeColumn = 1;
    static constexpr int LocationColumn = 11;
    static constexpr int ExcludeColumn = 12;
    static constexpr int VATColumn = 13;
    static constexpr int FormulaColumn = 14;

    void setRows(std::vector<db::Row> rows);
    void clear();

    QString mark(int row) const;
    void setMark(int row, const QString& mark);
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<db::Row> rows_;
    std::vector<QString> marks_;
};

} // namespace stock
