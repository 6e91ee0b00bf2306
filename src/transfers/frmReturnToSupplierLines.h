#pragma once

#include "db/Money.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <vector>

// The lines of a return as the entry window keeps them: numbers, not cell
// texts, and the grid's model that shows them with the one empty entry row
// kept below the last line.
namespace transfers {

// The seven columns of the line grid.
enum ReturnColumn {
    ReturnColCode = 0,
    ReturnColName,
    ReturnColUnitCost,
    ReturnColQuantity,
    ReturnColTotal,
    ReturnColExpiry,
    ReturnColLot,
    ReturnColumnCount
};

// One line, its sizes never negative: a correction entry is stored negative
// by the save.
struct ReturnLine {
    QString itemId;
    QString itemName;
    double unitCost = 0; // one stock unit
    double quantity = 0; // stock units
    Money total;
    QDate expiry;        // invalid: none
    QString lot;

    // A row whose code is blank is the entry row, not a line.
    bool isLine() const { return !itemId.trimmed().isEmpty(); }
};

// Texts of the grid and the boxes.
QString unitCostText(double unitCost);      // "0.1250"
QString quantityText(double quantity);      // "10"
QString totalText(const Money& total);      // "0.1200"
QString expiryText(const QDate& date);      // "MM/dd/yyyy", "" for none

class ReturnLineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReturnLineModel(QObject* parent = nullptr);

    const std::vector<ReturnLine>& lines() const { return lines_; }
    const ReturnLine& line(int row) const { return lines_.at(size_t(row)); }
    // The lines, then the entry row.
    void setLines(std::vector<ReturnLine> lines);
    void setLine(int row, const ReturnLine& line);
    // Adds an empty entry row at the end; returns its index.
    int appendEntryRow();
    void removeLine(int row);
    bool isEntryRow(int row) const { return row >= 0 && row < rowCount() && !line(row).isLine(); }
    // The sum of the lines' totals.
    Money grandTotal() const;

    QString cellText(int row, int column) const;
    // Widths in twips, as the layout gives them.
    static int widthTwips(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ReturnLine> lines_;
};

} // namespace transfers
