#pragma once

#include "db/Money.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Row;
}

// The lines of a receiving report as the entry window keeps them: one typed
// record per row of its line grid, and the grid's model, which only shows
// them (headings, widths, hidden columns, row colours).
namespace receiving {

// The 36 columns of the line grid, by what they hold.
enum LineColumn {
    ColItemID = 0,
    ColItemName = 1,
    ColListCost = 2,
    ColPacking = 3,
    ColQuantity = 4,
    ColTotalCost = 5,
    ColNetCost = 6,
    ColQtyOrdered = 7,
    ColBackOrder = 8,
    ColExpiry = 9,
    ColLotNumber = 10,
    ColDiscount = 11,
    ColDeal1 = 12,
    ColDeal2 = 13,
    ColVAT = 14,
    ColMarkupIn = 15,
    ColMarkupOut = 16,
    ColSellPriceIn = 17,
    ColSellPriceOut = 18,
    ColOldListCost = 19,
    ColRemoved = 20,
    ColFreeGoods = 21,
    ColDonation = 22,
    ColRegular = 23,
    ColPORecordNumber = 25,
    ColADS = 26,
    ColTransfer = 27,
    ColAverageCost = 28,
    ColVatInclusive = 30,
    ColPOSequence = 31,
    ColAddDiscount = 32,
    ColPONumber = 33,
    ColConvertKit = 34,
    ColUpdateAllLocations = 35,
    LineColumnCount = 36
};

// One line: what the user received of one item, with the order line it
// serves. A row without an item code is no line.
struct ReceivingLine {
    QString itemId;
    QString itemName;
    double listCost = 0;     // of one purchase unit
    double packing = 0;      // pieces per purchase unit
    double quantity = 0;     // received, in purchase units
    double totalCost = 0;    // line total, fixed discount taken off
    double netCost = 0;      // net cost of one unit
    double qtyOrdered = 0;
    double backOrder = 0;
    QDate expiry;            // invalid: none
    QString lotNumber;
    double discount = 0;     // percent
    double deal1 = 0;        // units bought
    double deal2 = 0;        // units free with them
    double vat = 0;          // percent
    double markupIn = 0;     // of the item at the location when committed
    double markupOut = 0;
    Money sellPriceIn;       // worked out when committed
    Money sellPriceOut;
    double oldListCost = 0;  // the list cost the item had when taken
    bool removed = false;    // Delete marked it; the save leaves it out
    bool freeGoods = false;
    bool donation = false;
    bool regular = false;
    qint64 poRecordNumber = 0;
    bool ads = false;        // goes to ADS stock
    bool transfer = false;   // converted into the item's transfer code after posting
    Money averageCost;
    QString vatInclusive;    // "Y", "N", or "" as stored for some order lines
    qint64 poSequence = 0;   // sequence number of the order line
    double addDiscount = 0;  // fixed discount of the line
    QString poNumber;
    bool convertKit = false; // kit broken into its items after posting
    QString updateAllLocations; // "Y", "N" or "": selling prices of all locations follow

    bool isLine() const { return !itemId.trimmed().isEmpty(); }
    // A line the save writes: an item, not removed.
    bool isKept() const { return isLine() && !removed; }
};

// A line as stored (a row of sp_Inv_RRDetails, columns by the names of
// tbInvRRDetails plus MarkupIn, MarkupOut, SellingPriceIn, SellingPriceOut
// and ItemName); quantities and costs come unsigned.
ReceivingLine lineFromStored(const db::Row& row);

// The grid's view of the lines. Row r of the model is grid row r + 1 (the
// grid's header is row 0).
class ReceivingLineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReceivingLineModel(QObject* parent = nullptr);

    // The line-total mask of the site: ten decimals at GRUX, else five.
    void setTotalDecimals(int decimals);

    const std::vector<ReceivingLine>& lines() const { return lines_; }
    const ReceivingLine& line(int row) const { return lines_.at(size_t(row)); }
    void setLine(int row, const ReceivingLine& line);
    void setLines(std::vector<ReceivingLine> lines);
    // Adds an empty row at the end; returns its index.
    int appendEmptyRow();
    void markRemoved(int row);

    // The text of a cell as the grid shows it.
    QString cellText(int row, int column) const;

    // The headings and widths (pixels; 0 hidden, -1 the grid's default).
    static QString heading(int column);
    static int width(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ReceivingLine> lines_;
    int totalDecimals_ = 5;
};

// The mask of a line total: "##########0.00000", ten decimals at GRUX.
QString lineTotalMask(int decimals);
// Expiry as the grid shows it: "MM/dd/yyyy", "" for none.
QString expiryText(const QDate& date);

} // namespace receiving
