#pragma once

#include "db/Database.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace forms {

// The rows of a listing grid as the database gave them: each cell keeps its
// typed value (text, whole number, decimal), and only the display formats
// it. The code of a row is read back exactly as stored.
class ListingModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces headings and rows; a row's cells are taken in column order.
    // The rows are kept as given (pass them with std::move to save a copy
    // of a long list).
    void setRows(const QStringList& headers, std::vector<db::Row> rows);
    // Adds rows after the last, under the same headings.
    void appendRows(std::vector<db::Row> rows);
    // Drops rows; the headings stay.
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    void clear();

    // The cell as stored (NULL stays a null value).
    QVariant valueAt(int row, int column) const;
    // The cell as text: a whole number in plain digits, "" for NULL.
    QString textAt(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList headers_;
    std::vector<db::Row> rows_;
};

} // namespace forms
