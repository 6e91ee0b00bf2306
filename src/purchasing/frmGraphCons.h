#pragma once

#include <QDialog>
#include <QVariantList>

class QChart;
class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace app {
class GridEntry;
}

namespace purchasing {

// "Consumption Graph and For Order Computation": one order line's item at
// the order's location, its monthly issues charted over a period, the
// average of that period and the order it suggests, and the order's free
// goods. Apply hands the figures and the free goods back through the
// properties; Close hands nothing back. Nothing is written to the
// database: the order's save stores what the entry holds.
//
// FreeGoods is a list of maps with "code", "description", "quantity" and
// "unitCost"; Apply gives back the rows with a description (with NoUpdate
// the list is shown read-only and comes back as it went in).
class frmGraphCons : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ItemCode MEMBER ItemCode)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
    Q_PROPERTY(QString Location MEMBER Location)
    Q_PROPERTY(QString StartDate MEMBER StartDate)
    Q_PROPERTY(QString EndDate MEMBER EndDate)
    Q_PROPERTY(double ForOrder MEMBER ForOrder)
    Q_PROPERTY(double MinStock MEMBER MinStock)
    Q_PROPERTY(double AvgCons MEMBER AvgCons)
    Q_PROPERTY(double DownTime MEMBER DownTime)
    Q_PROPERTY(bool MinStockOrAvg MEMBER MinStockOrAvg)
    Q_PROPERTY(bool HaveEntry MEMBER HaveEntry)
    Q_PROPERTY(bool NoUpdate MEMBER NoUpdate)
    Q_PROPERTY(qlonglong PORecordNumber MEMBER PORecordNumber)
    Q_PROPERTY(qlonglong Free MEMBER Free)
    Q_PROPERTY(QString PONumber MEMBER PONumber)
    Q_PROPERTY(QVariantList FreeGoods MEMBER FreeGoods)
public:
    explicit frmGraphCons(QWidget* parent = nullptr);

    static constexpr const char* Caption = "Consumption Graph and For Order Computation";

    QString ItemCode, LocationID, Location, StartDate, EndDate, PONumber;
    double ForOrder = 0, MinStock = 0, AvgCons = 0, DownTime = 0;
    bool MinStockOrAvg = false, HaveEntry = false, NoUpdate = false;
    qlonglong PORecordNumber = 0;
    qlonglong Free = 0;
    QVariantList FreeGoods;

    Q_INVOKABLE void loadWindow();

    // The chart's footnote as shown under it.
    QString footnote() const;
    QChart* chart() const;

private:
    void buildControls();
    void LoadItemByCode();
    void LoadConsumptionGraph();
    void computeFigures();
    void minStockChanged();
    void freeStep(int by);
    // Free, Delivery Time and Min. Stock go back to the line and are stored
    // with it: a box that does not read whole as a number, or holds one the
    // order cannot store, is refused with the figure's words. True when
    // refused.
    bool refusesFigureIn(QLineEdit* box);
    void freeLookup(int row, int col);
    // The item search for what a free-goods Code cell names; false when
    // none was taken (the cell keeps its earlier code).
    bool freeCodeLookup(int row, const QString& typed);
    void freeStepDown(int row, int col);
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* content_ = nullptr;
    QString chartItem_; // the item charted: the one found, else ItemCode
    QLabel* lblProdCode = nullptr;
    QLabel* lblProdName = nullptr;
    QLabel* lblQuantity = nullptr;
    QLabel* lblForOrder = nullptr;
    QLabel* lblWithdraw = nullptr;
    QLabel* lblPacking = nullptr;
    QLineEdit* txtMonths = nullptr;
    QLineEdit* txtMinStock = nullptr;
    QRadioButton* optMinStock = nullptr;
    QLabel* lblAveCons = nullptr;
    QRadioButton* optAveCons = nullptr;
    QLabel* lblOnHand = nullptr;
    QLabel* lblAveCost = nullptr;
    QLabel* lblTotalCost = nullptr;
    QLineEdit* txtFree = nullptr;
    QWidget* udFree = nullptr;
    QChartView* MSChart1 = nullptr;
    QLabel* footnote_ = nullptr;
    QComboBox* cboGraph = nullptr;
    QDateEdit* dpStart = nullptr;
    QDateEdit* dpEnd = nullptr;
    QLabel* lblMonths = nullptr;
    QLabel* lblTotalCons = nullptr;
    app::GridEntry* geFree = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace purchasing
