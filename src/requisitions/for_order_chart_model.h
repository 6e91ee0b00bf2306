#pragma once

#include "app/shared/for_order_chart.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

namespace requisitions {

// The for-order chart's rows for a table view, in the chart's column
// numbers (ChartColumn); the rows of a closed folder are left out of the
// view, so opening and closing a folder inserts and removes its members
// only. A "chart row" is an index into rows(); a "view row" one of the
// view's.
class ForOrderChartModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum ChartColumn {
        ColFolder = 0, ColTick = 1, ColDescription = 2, ColForOrder = 3, ColInfo = 4, ColGLCode = 5, ColParent = 6,
        ColFolderState = 7, ColTickMark = 8, ColKeptState = 9, ColItemID = 10, ColStartDate = 11, ColEndDate = 12,
        ColComputed = 13, ColPacking = 14, ColAMC = 15, ColBOH = 16, ColIT = 17, ColSSL = 18, ColWithGLCode = 19,
        ColLT = 20, ColSSLMonths = 21, ColDisabled = 22, ColPRDate = 23, ColPRNumber = 24, ColPRQty = 25,
        ColStockUsed = 26, ColInterval = 27, ColConsumption = 28, ColReOrder = 29, Columns = 30
    };

    explicit ForOrderChartModel(QObject* parent = nullptr);

    // The chart's headings of the site.
    void setSite(app::ForOrderSite site);
    // A new chart, every folder closed.
    void setRows(std::vector<app::ForOrderChartRow> rows);

    const std::vector<app::ForOrderChartRow>& rows() const { return rows_; }
    int chartRow(int viewRow) const;
    // -1 while the row is in a closed folder.
    int viewRow(int chartRow) const;

    // Folder rows only: opens or closes (toggles unless open is given).
    void setFolderOpen(int chartRow, std::optional<bool> open = std::nullopt);
    void setAllFoldersOpen(bool open);
    // Toggles an item row's tick; false for a folder row.
    bool toggleTick(int chartRow);
    int tickedCount() const { return ticked_; }
    // The item profile's For Order for a row (applyProfileForOrder), its
    // A.M.C. in the site's unit.
    bool applyProfile(int chartRow, double q, const QDate& start, const QDate& end, double amc);
    // Whether the row's profile button applies: an item row with
    // consumption.
    bool hasProfile(int chartRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The cell's text as the chart holds it.
    QString cellText(int chartRow, int column) const;

private:
    void rebuildView();
    void rowChanged(int chartRow);

    std::vector<app::ForOrderChartRow> rows_;
    std::vector<int> view_; // chart rows shown, in order
    QStringList headings_;
    app::ForOrderSite site_ = app::ForOrderSite::General;
    int ticked_ = 0;
};

} // namespace requisitions
