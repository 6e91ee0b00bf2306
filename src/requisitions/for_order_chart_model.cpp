/*
 * Shows the for-order chart's rows in a table view, hiding the members of closed folders. rows_
 * holds every chart row, and view_ lists, in ascending order, the chart rows now shown. view_ is
 * rebuilt in one pass on reset and patched by row inserts or removes when a single folder opens or
 * closes. data maps each view row to rows_ through chartRow, and rowChanged maps back, notifying
 * only rows that are visible. ticked_ counts ticked rows: setRows recounts it and toggleTick
 * adjusts it by one.
 */
#include "requisitions/for_order_chart_model.h"

#include "app/shared/number_text.h"

#include <QApplication>
#include <QBrush>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace requisitions {

using app::ChartColour;
using app::ChartRowKind;
using app::ForOrderChartRow;

namespace {

QString plain(double v)
{
    return app::generalNumber(v);
}

QString shortDate(const QDate& d)
{
    // The program's date form, as its date boxes show it.
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

} // namespace

ForOrderChartModel::ForOrderChartModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Sets the General headings, so headerData has text before any later setSite call.
    setSite(app::ForOrderSite::General);
}

void ForOrderChartModel::setSite(app::ForOrderSite site)
{
    site_ = site;
    // KOVA changes only the headings of columns 15 to 18, 20 and 21; column 18 is blank at other
    // sites.
    const bool kova = site == app::ForOrderSite::KOVA;
    headings_ = QStringList{QString(), QString(), QStringLiteral("Description"), QStringLiteral("For Order"), QString(),
                            QStringLiteral("GLCode"), QStringLiteral("Parent"), QString(), QString(), QString(),
                            QStringLiteral("ItemID"), QStringLiteral("StartDate"), QStringLiteral("EndDate"),
                            QString(), QString(), kova ? QStringLiteral("A.D.U") : QStringLiteral("A.M.C."),
                            kova ? QStringLiteral("B.O.H") : QStringLiteral("B.O.H."),
                            kova ? QStringLiteral("R.O.P") : QStringLiteral("I.T."),
                            kova ? QStringLiteral("Ceiling") : QString(), QStringLiteral("WithGLCode"),
                            kova ? QStringLiteral("L.T.Sales") : QStringLiteral("LT"),
                            kova ? QStringLiteral("Ceiling") : QStringLiteral("SSLMonths"), QString(),
                            QStringLiteral("Last PR Date"), QStringLiteral("Last PR #"), QStringLiteral("Last PR Qty"),
                            QStringLiteral("StockUsed"), QStringLiteral("Interval"), QStringLiteral("Consumption"),
                            QStringLiteral("ReOrder")};
    // Only the headings change; the column count stays Columns.
    emit headerDataChanged(Qt::Horizontal, 0, Columns - 1);
}

void ForOrderChartModel::setRows(std::vector<ForOrderChartRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    ticked_ = 0;
    for (ForOrderChartRow& r : rows_) {
        // Clearing open here is what starts every folder closed, whatever the rows carried in.
        r.open = false;
        ticked_ += r.ticked ? 1 : 0;
    }
    rebuildView();
    endResetModel();
}

void ForOrderChartModel::rebuildView()
{
    // One pass: a member is shown while the folder above it is open.
    view_.clear();
    view_.reserve(rows_.size());
    int folder = -1;
    // folder is the last folder row whose run of members is still going. An item with that
    // folder's glCode continues the run, while any other kind or code ends it, so brand rows and
    // rows after the run are always shown. Example: rows F(GL1), I(GL1), I(GL2) with F closed give
    // view_ = {0, 2}.
    for (int r = 0; r < int(rows_.size()); ++r) {
        const ForOrderChartRow& row = rows_[r];
        if (row.isFolder())
            folder = r;
        else if (row.kind != ChartRowKind::Item || folder < 0 || rows_[folder].glCode != row.glCode)
            folder = -1;
        if (row.isFolder() || folder < 0 || rows_[folder].open)
            view_.push_back(r);
    }
}

int ForOrderChartModel::chartRow(int viewRow) const
{
    return viewRow >= 0 && viewRow < int(view_.size()) ? view_[viewRow] : -1;
}

int ForOrderChartModel::viewRow(int chartRow) const
{
    // The binary search holds only while view_ stays ascending, as rebuildView builds it.
    const auto it = std::lower_bound(view_.begin(), view_.end(), chartRow);
    return it != view_.end() && *it == chartRow ? int(it - view_.begin()) : -1;
}

void ForOrderChartModel::setFolderOpen(int chartRow, std::optional<bool> open)
{
    if (chartRow < 0 || chartRow >= int(rows_.size()) || !rows_[chartRow].isFolder())
        return;
    // With no argument the folder's state is toggled.
    const bool wanted = open.value_or(!rows_[chartRow].open);
    if (wanted == rows_[chartRow].open)
        return;
    // at is the folder's own view row, read before any change; when it is -1, only the folder's
    // flag changes.
    const int at = viewRow(chartRow);
    const app::RowRange m = app::folderMembers(rows_, chartRow);
    rows_[chartRow].open = wanted;
    rowChanged(chartRow);
    // An empty folder changes only its own row, its icon and its +/- text.
    if (at < 0 || m.end == m.first)
        return;
    if (wanted) {
        // The members [m.first, m.end) go right after the folder. Example: a folder at view row 4
        // with chart rows 10 to 12 (end 13) inserts view rows 5 to 7.
        beginInsertRows({}, at + 1, at + m.end - m.first);
        std::vector<int> members;
        for (int r = m.first; r < m.end; ++r)
            members.push_back(r);
        view_.insert(view_.begin() + at + 1, members.begin(), members.end());
        endInsertRows();
    } else {
        beginRemoveRows({}, at + 1, at + m.end - m.first);
        // The m.end - m.first rows right after the folder are taken to be its members, as opening
        // inserted them.
        view_.erase(view_.begin() + at + 1, view_.begin() + at + 1 + (m.end - m.first));
        endRemoveRows();
    }
}

void ForOrderChartModel::setAllFoldersOpen(bool open)
{
    // A full reset, rather than row inserts, because any number of folders may change at once.
    beginResetModel();
    for (ForOrderChartRow& r : rows_)
        if (r.isFolder())
            r.open = open;
    rebuildView();
    endResetModel();
}

bool ForOrderChartModel::toggleTick(int chartRow)
{
    // app::toggleTick refuses rows that cannot be ticked; otherwise ticked_ moves by one toward
    // the row's new state.
    if (!app::toggleTick(rows_, chartRow))
        return false;
    ticked_ += rows_[chartRow].ticked ? 1 : -1;
    rowChanged(chartRow);
    return true;
}

bool ForOrderChartModel::applyProfile(int chartRow, double q, const QDate& start, const QDate& end, double amc)
{
    if (!app::applyProfileForOrder(rows_, chartRow, q, start, end, amc, site_))
        return false;
    rowChanged(chartRow);
    // The folder's row is refreshed too; a -1 from folderOf finds no view row and notifies
    // nothing.
    rowChanged(app::folderOf(rows_, chartRow));
    return true;
}

bool ForOrderChartModel::hasProfile(int chartRow) const
{
    // Any consumption at all: a daily use below a half is still one.
    return chartRow >= 0 && chartRow < int(rows_.size()) && rows_[chartRow].isItem() &&
           rows_[chartRow].amcMonthly != 0;
}

void ForOrderChartModel::rowChanged(int chartRow)
{
    // Hidden rows get no signal; their data is read fresh when their folder opens.
    const int v = viewRow(chartRow);
    if (v >= 0)
        emit dataChanged(index(v, 0), index(v, Columns - 1));
}

int ForOrderChartModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(view_.size());
}

int ForOrderChartModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QString ForOrderChartModel::cellText(int chartRow, int column) const
{
    if (chartRow < 0 || chartRow >= int(rows_.size()))
        return {};
    const ForOrderChartRow& r = rows_[chartRow];
    const bool folder = r.isFolder();
    switch (column) {
    case ColDescription: return r.description;
    case ColForOrder: return r.forOrder;
    case ColGLCode: return r.glCode;
    case ColParent: return folder ? QStringLiteral("T") : QStringLiteral("F");
    case ColFolderState: return folder ? (r.open ? QStringLiteral("-") : QStringLiteral("+")) : QString();
    case ColTickMark: return r.ticked ? QStringLiteral("*") : QString();
    case ColDisabled: return r.disabled ? QStringLiteral("*") : QString();
    case ColWithGLCode: return QString::number(r.withGLCode);
    case ColLT: return plain(r.lt);
    case ColSSLMonths: return plain(r.sslMonths);
    default: break;
    }
    // The first switch answers for every row; the columns below are empty on folder rows.
    if (folder)
        return {};
    switch (column) {
    case ColItemID: return r.itemId;
    case ColStartDate: return shortDate(r.startDate);
    case ColEndDate: return shortDate(r.endDate);
    case ColComputed: return r.computedForOrder;
    case ColPacking: return plain(r.packing);
    case ColAMC: return r.amc;
    case ColBOH: return plain(r.boh);
    case ColIT: return plain(r.inTransit);
    case ColSSL: return plain(r.ssl);
    case ColPRDate: return shortDate(r.prDate);
    case ColPRNumber: return r.prNumber;
    // Last PR Qty shows only with a PR number. Stock used, interval and consumption show only when
    // ReOrder has text.
    case ColPRQty: return r.prNumber.isEmpty() ? QString() : plain(r.prQty);
    case ColStockUsed: return r.reorder.isEmpty() ? QString() : app::formatMask(r.stockUsed, QStringLiteral("########0.00"));
    case ColInterval: return r.reorder.isEmpty() ? QString() : app::formatMask(r.interval, QStringLiteral("########0.00"));
    case ColConsumption:
        return r.reorder.isEmpty() ? QString() : app::formatMask(r.consumption, QStringLiteral("########0.00"));
    case ColReOrder: return r.reorder;
    default: return {};
    }
}

QVariant ForOrderChartModel::data(const QModelIndex& index, int role) const
{
    const int c = chartRow(index.row());
    if (c < 0)
        return {};
    const ForOrderChartRow& r = rows_[c];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The folder, tick and info columns show icons or check boxes rather than text.
        return column == ColFolder || column == ColTick || column == ColInfo ? QVariant() : QVariant(cellText(c, column));
    case Qt::DecorationRole:
        if (column == ColFolder && r.isFolder())
            return QApplication::style()->standardIcon(r.open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
        if (column == ColFolder && r.kind == ChartRowKind::Brand)
            return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        return {};
    case Qt::CheckStateRole:
        if (column == ColTick && r.isItem())
            return r.ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        // Columns 3 to 22 are right-aligned except ItemID; for example, A.M.C. (15) is
        // right-aligned and Last PR # (24) is left-aligned.
        return column >= ColForOrder && column != ColItemID && column < ColPRDate
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole: {
        // The row colour paints from Description rightward; a set For Order colour overrides it in
        // that one cell.
        ChartColour colour = column >= ColDescription ? r.rowColour : ChartColour::None;
        if (column == ColForOrder && r.forOrderColour != ChartColour::None)
            colour = r.forOrderColour;
        return colour == ChartColour::None ? QVariant() : QVariant(QBrush(app::chartColourValue(colour)));
    }
    case Qt::ForegroundRole:
        // On a row with either chart colour, the text takes the palette's window-text colour for
        // every cell.
        return r.rowColour != ChartColour::None || r.forOrderColour != ChartColour::None
                   ? QVariant(QBrush(QApplication::palette().color(QPalette::WindowText)))
                   : QVariant();
    default: return {};
    }
}

QVariant ForOrderChartModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headings_.size())
        return headings_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace requisitions
