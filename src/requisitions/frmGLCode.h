#pragma once

#include "app/forms/EntryDialog.h"
#include "app/shared/for_order_chart.h"

#include <QStyledItemDelegate>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace requisitions {

class ForOrderChartModel;

// "For Order Chart": the items of a location under their generics, each
// with its packs to order by the site's rule, from which the user ticks
// what goes on the requisition. The requisition entry sets Location and
// LocationID and shows it modally; its load empties app::GenericItems(),
// and "&Order Items" fills it with the ticked rows (all or none) and
// closes. Closing any other way leaves it empty.
class frmGLCode : public forms::EntryDialog {
    Q_OBJECT
    Q_PROPERTY(QString Location MEMBER Location)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
public:
    explicit frmGLCode(QWidget* parent = nullptr);

    static constexpr const char* Caption = "For Order Chart";
    static constexpr const char* ProfileDialog = "frmForOrderInfo";

    QString Location;
    QString LocationID;

    ForOrderChartModel* chart() const { return model_; }
    // The location whose figures the chart shows.
    const QString& shownLocation() const { return shownLocation_; }

    // Rebuilds the list for the location and supplier filter chosen (the
    // recompute first when asked for); a failure is shown and leaves the
    // window usable. "&Refresh List".
    void cmdGenerate_Click();
    void cmdRecompute_Click();
    void cmdFolder_Click();
    void cmdOrder_Click();
    // A click in the chart: the folder column opens or closes a folder, the
    // tick column ticks, the info column opens the item's profile.
    void chartClicked(int viewRow, int column);
    // Space: ticks the current row.
    void tickCurrent();
    // The item profile of a row; what it hands back replaces the row's
    // For Order, period and A.M.C.
    void cmdCom_Click(int chartRow);
    // Runs the product search on the box's text. Typing lists the matches
    // and never ticks; with jump (Enter, "&Search"), a numeric text (a code,
    // or a barcode turned into its code) goes to its item's row, or the
    // first whose code begins with it, and ticks it.
    void search(bool jump);
    // Goes to a chart row: its folder opened, the row current, its tick
    // toggled as a click does; the search box emptied.
    void chooseMatch(int chartRow);

    QComboBox* cboLocation = nullptr;
    QRadioButton* optAllSupplier[2] = {nullptr, nullptr};
    QLineEdit* txtSupplierCode = nullptr;
    QPushButton* cmdSearch2 = nullptr;
    QLabel* lblSupplierName = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QListWidget* flexSubList = nullptr;
    QTableView* flexMSH = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdFolder = nullptr;
    QPushButton* cmdRecompute = nullptr;
    QPushButton* cmdOrder = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblTicked = nullptr;
    QFrame* frmLabel = nullptr;
    QLabel* lblLabel = nullptr;
    QProgressBar* pb = nullptr;

protected:
    void load() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    void LoadForOrderList();
    void layOutColumns();
    void refreshOrderButton();
    bool validateSupplier(bool lookup);
    void supplierLeft();
    void locationChosen();
    void optAllSupplier_Click(int index);
    void subListChosen();
    // Shows a chart row: its folder opened, the row current at the top.
    void goToRow(int chartRow);
    int currentChartRow() const;

    ForOrderChartModel* model_ = nullptr;
    app::ForOrderSite site_ = app::ForOrderSite::General;
    QString shownLocation_;
    bool firstActivation_ = false;
    bool recomputeRequested_ = false;
    // The supplier code last found (or emptied) in the box, and whether
    // its check runs now.
    QString supplierChecked_;
    bool validatingSupplier_ = false;
};

// The "..." of the chart's info column, drawn on the rows that have a
// profile; no widget per row.
class InfoButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace requisitions
