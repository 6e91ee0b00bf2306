#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace app {

// One field of a grid's heading layout: the heading text and the alignment
// of its column.
struct GridFormatField {
    QString title;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool operator==(const GridFormatField&) const = default;
};

// Reads a heading layout such as "<Code |<Description |>Quantity": fields
// separated by "|", each an optional "<" (left) or ">" (right) and the
// heading text, blanks kept. A field without a sign is left-aligned. An
// empty layout has no field.
QList<GridFormatField> parseGridFormat(const QString& format);

// The cells of the editable entry grid: text only, as the windows write it,
// with a back colour and a picture per cell, plus the headings and the
// alignment of every column. The model's rows are the grid's line rows: the
// heading is header data, not a row. The grid itself decides what may be
// edited, so no item is editable through the model.
class GridEntryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Adds blank rows or columns at the end, or drops them from the end.
    void resize(int rows, int columns);
    // Removes one row; the rows below move up with everything they hold.
    void removeRowAt(int row);
    // Empties every cell and heading (texts, colours, pictures) and unlocks
    // every row; the shape and the alignments stay.
    void clearCells();

    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    QColor backColor(int row, int column) const;
    void setBackColor(int row, int column, const QColor& color);
    QPixmap picture(int row, int column) const;
    void setPicture(int row, int column, const QPixmap& picture);

    bool rowLocked(int row) const;
    void setRowLocked(int row, bool locked);
    // Height in twips set for the row, -1 when never set.
    int rowHeightTwips(int row) const;
    void setRowHeightTwips(int row, int twips);

    QString heading(int column) const;
    void setHeading(int column, const QString& text);
    Qt::Alignment alignment(int column) const;
    void setAlignment(int column, Qt::Alignment alignment);

    bool contains(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        QStringList texts;
        // Only the cells that have one: most cells carry neither.
        QHash<int, QColor> backColors;
        QHash<int, QPixmap> pictures;
        bool locked = false;
        int heightTwips = -1;
    };
    Row blankRow() const;
    void cellChanged(int row, int column, int role);

    QList<Row> rows_;
    int columns_ = 0;
    QStringList headings_;
    QList<Qt::Alignment> alignments_;
};

} // namespace app
