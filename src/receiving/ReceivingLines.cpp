/*
 * Maps stored detail rows into ReceivingLine records and shows a vector of them through a Qt table
 * model. lineFromStored builds one line from a db::Row. The window fills the model through
 * setLines, appendEmptyRow, setLine and markRemoved, each of which tells attached views what
 * changed. cellText formats every column as text, and data, headerData, heading and width serve
 * the grid from those texts and from the fixed heading list.
 */
#include "receiving/ReceivingLines.h"

#include "app/shared/number_text.h"
#include "db/Database.h"

#include <QBrush>
#include <QColor>
#include <cmath>

namespace receiving {

namespace {

// The grid's format string, columns 0 to 22; a leading "<" aligns a column
// to the left. Columns 23 to 35 have no heading.
const QStringList& formatString()
{
    // Splitting on '|' gives 23 entries. The spaces around each entry are kept, and entry 1 starts
    // with '<'.
    static const QStringList headings = QStringLiteral(
        "Code |< Product Name & Description | Listcost | Packing | Qty.Received| Total Cost | NetCost| "
        "Qty.Ordered| Back Order|Expiry | Lot No. | Discount | Deal 1 | Deal2 | VAT | Markup In | Markup Out | "
        "Sell Price In | Sell Price Out | OldListCost | Additional Discount | PO # | Convert Kit")
                                            .split(QLatin1Char('|'));
    return headings;
}

// Integer division: 800 gives 53, 4000 gives 266, 1000 gives 66, 1400 gives 93.
constexpr int twips(int value) { return value / 15; }

QString flag(bool on, const char* mark)
{
    return on ? QLatin1String(mark) : QString();
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

QString plain(double value)
{
    return app::plainDecimal(value);
}

} // namespace

QString lineTotalMask(int decimals)
{
    return QStringLiteral("##########0.") + QString(decimals, QLatin1Char('0'));
}

QString expiryText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

ReceivingLine lineFromStored(const db::Row& row)
{
    auto text = [&](const char* c) { return row.text(QLatin1String(c)); };
    auto number = [&](const char* c) { return row.number(QLatin1String(c)); };
    ReceivingLine l;
    l.itemId = text("ItemID");
    l.itemName = text("ItemName");
    l.listCost = number("ListCost");
    l.packing = number("Packing");
    // Only quantity, total and net cost lose a stored minus sign; quantity ordered, back order and
    // the other figures keep theirs.
    l.quantity = std::fabs(number("Quantity"));
    l.totalCost = std::fabs(number("TotalNetCost"));
    l.netCost = std::fabs(number("NetCost"));
    l.qtyOrdered = number("QtyOrdered");
    l.backOrder = number("BackOrder");
    const QDateTime expiry = row.dateTime(QStringLiteral("ExpirationDate"));
    // A date in or before 1900 counts as none, which leaves expiry invalid and its cell empty.
    if (expiry.isValid() && expiry.date().year() > 1900)
        l.expiry = expiry.date();
    l.lotNumber = text("LotNumber");
    l.discount = number("Discount");
    l.deal1 = number("Deal1");
    l.deal2 = number("Deal2");
    l.vat = number("VAT");
    l.markupIn = number("MarkupIn");
    l.markupOut = number("MarkupOut");
    l.sellPriceIn = row.money(QStringLiteral("SellingPriceIn"));
    l.sellPriceOut = row.money(QStringLiteral("SellingPriceOut"));
    // The old list cost is read from the same ListCost column as listCost, so the two start equal.
    l.oldListCost = number("ListCost");
    l.freeGoods = row.flag(QStringLiteral("FreeGoods"));
    l.donation = row.flag(QStringLiteral("Donation"));
    l.regular = row.flag(QStringLiteral("Regular"));
    l.poRecordNumber = row.integer(QStringLiteral("PORecordNumber"));
    l.ads = row.flag(QStringLiteral("isADS"));
    l.transfer = row.flag(QStringLiteral("isTrans"));
    l.averageCost = row.money(QStringLiteral("AverageCost"));
    l.vatInclusive = text("VatInclusive");
    l.poSequence = row.integer(QStringLiteral("POSequenceNumber"));
    l.addDiscount = number("AddDiscount");
    l.poNumber = text("PONumber");
    l.convertKit = row.flag(QStringLiteral("isConvertKit"));
    l.updateAllLocations = text("isUpdateAllLoc");
    return l;
}

ReceivingLineModel::ReceivingLineModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReceivingLineModel::setTotalDecimals(int decimals)
{
    totalDecimals_ = decimals;
}

void ReceivingLineModel::setLine(int row, const ReceivingLine& line)
{
    // at() throws std::out_of_range for a row outside the lines, before any view is told of a
    // change.
    lines_.at(size_t(row)) = line;
    emit dataChanged(index(row, 0), index(row, LineColumnCount - 1));
}

void ReceivingLineModel::setLines(std::vector<ReceivingLine> lines)
{
    // A reset makes attached views drop every row and index they held and read the lines again.
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

int ReceivingLineModel::appendEmptyRow()
{
    const int row = int(lines_.size());
    beginInsertRows({}, row, row);
    // The new line has no item code, so isLine() is false and its cells stay blank.
    lines_.emplace_back();
    endInsertRows();
    return row;
}

void ReceivingLineModel::markRemoved(int row)
{
    // The line stays in the vector and only isKept() turns false, so the grand total skips it
    // while its row stays in the grid.
    lines_.at(size_t(row)).removed = true;
    emit dataChanged(index(row, 0), index(row, LineColumnCount - 1));
}

QString ReceivingLineModel::cellText(int row, int column) const
{
    const ReceivingLine& l = lines_.at(size_t(row));
    // The Removed column is the one exception to the blank row.
    if (!l.isLine() && column != ColRemoved)
        return QString(); // an empty row shows nothing
    switch (column) {
    case ColItemID: return l.itemId;
    case ColItemName: return l.itemName;
    case ColListCost: return plain(l.listCost);
    case ColPacking: return plain(l.packing);
    case ColQuantity: return plain(l.quantity);
    case ColTotalCost: return app::formatMask(l.totalCost, lineTotalMask(totalDecimals_));
    case ColNetCost: return app::formatMask(l.netCost, QStringLiteral("##########0.00##############"));
    case ColQtyOrdered: return plain(l.qtyOrdered);
    case ColBackOrder: return plain(l.backOrder);
    case ColExpiry: return expiryText(l.expiry);
    case ColLotNumber: return l.lotNumber;
    case ColDiscount: return plain(l.discount);
    case ColDeal1: return plain(l.deal1);
    case ColDeal2: return plain(l.deal2);
    case ColVAT: return plain(l.vat);
    case ColMarkupIn: return plain(l.markupIn);
    case ColMarkupOut: return plain(l.markupOut);
    case ColSellPriceIn: return plain(l.sellPriceIn.toDouble());
    case ColSellPriceOut: return plain(l.sellPriceOut.toDouble());
    case ColOldListCost: return plain(l.oldListCost);
    case ColRemoved: return flag(l.removed, "X");
    case ColFreeGoods: return flag(l.freeGoods, "*");
    case ColDonation: return flag(l.donation, "*");
    case ColRegular: return flag(l.regular, "*");
    // A record number of 0 shows as "0", not blank.
    case ColPORecordNumber: return QString::number(l.poRecordNumber);
    case ColADS: return yesNo(l.ads);
    case ColTransfer: return yesNo(l.transfer);
    case ColAverageCost: return app::formatMask(l.averageCost.toDouble(), QStringLiteral("########0.00000"));
    case ColVatInclusive: return l.vatInclusive;
    case ColPOSequence: return QString::number(l.poSequence);
    case ColAddDiscount: return plain(l.addDiscount);
    case ColPONumber: return l.poNumber;
    case ColConvertKit: return yesNo(l.convertKit);
    case ColUpdateAllLocations: return l.updateAllLocations;
    // Columns 24 and 29 have no enumerator and land here, as do indexes outside 0 to 35.
    default: return QString();
    }
}

QString ReceivingLineModel::heading(int column)
{
    const QStringList& headings = formatString();
    if (column < 0 || column >= headings.size())
        return QString();
    QString h = headings.at(column);
    if (h.startsWith(QLatin1Char('<')))
        h.remove(0, 1);
    return h;
}

int ReceivingLineModel::width(int column)
{
    // Columns 15 to 26 are hidden before the switch is reached, so the markups, selling prices,
    // old list cost, flags, record number and ADS columns never show.
    if (column >= 15 && column <= 26)
        return 0;
    switch (column) {
    case 0: return twips(800);
    case 1: return twips(4000);
    case 2: case 3: case 27: case 28: case 31: case 33: case 34: return twips(1000);
    case 4: case 6: return twips(1200);
    case 5: return twips(1400);
    case 30: return twips(500);
    case 35: return twips(800);
    // Columns 7 to 14, 29 and 32, and any index out of range, keep the grid's default width.
    default: return -1;
    }
}

int ReceivingLineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

int ReceivingLineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LineColumnCount;
}

QVariant ReceivingLineModel::data(const QModelIndex& index, int role) const
{
    // A row past the end of the lines gives an empty variant instead of an out_of_range throw from
    // at().
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ReceivingLine& l = lines_.at(size_t(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::BackgroundRole:
        // A row marked both ways ends with the donation colour.
        if (l.donation)
            return QBrush(QColor(255, 224, 192));
        if (l.freeGoods)
            return QBrush(QColor(192, 192, 255));
        return {};
    case Qt::TextAlignmentRole:
        // value() returns an empty string for columns 23 and up, so those columns, and every
        // heading without '<', keep the view's default alignment.
        return formatString().value(index.column()).startsWith(QLatin1Char('<'))
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant();
    default:
        return {};
    }
}

QVariant ReceivingLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return heading(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

} // namespace receiving
