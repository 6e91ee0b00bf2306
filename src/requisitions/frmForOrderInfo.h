#pragma once

#include <QDate>
#include <QDialog>

class QChartView;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace requisitions {

// The item for-order profile: one item at one location over a consumption
// period, who it is, its packing, stock on hand, average monthly
// consumption, levels and stock in transit, the order they give in pieces
// and in whole packs, and its monthly consumption charted. The opener sets
// ItemID, Location, LocationID, StartDate and EndDate, runs loadWindow and
// shows it modally; "&Use For Order" hands back QuantityForOrder (packs),
// AMC and the period with TheresEntry set; "&Close" and Escape hand back
// nothing. Nothing is written to the database.
class frmForOrderInfo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ItemID MEMBER ItemID)
    Q_PROPERTY(QString Location MEMBER Location)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
    Q_PROPERTY(QDate StartDate MEMBER StartDate)
    Q_PROPERTY(QDate EndDate MEMBER EndDate)
    Q_PROPERTY(double QuantityForOrder MEMBER QuantityForOrder)
    Q_PROPERTY(double AMC MEMBER AMC)
    Q_PROPERTY(bool TheresEntry MEMBER TheresEntry)
public:
    explicit frmForOrderInfo(QWidget* parent = nullptr);

    QString ItemID;
    QString Location;
    QString LocationID;
    QDate StartDate;
    QDate EndDate;
    double QuantityForOrder = 0;
    double AMC = 0;
    bool TheresEntry = false;

    // The opening: every label, figure and the chart cleared, then filled
    // for the item and period; the results reset.
    Q_INVOKABLE void loadWindow();
    // The chart and its footnote, and the figures, for the period shown.
    void LoadGraph();
    void LoadGrid();

    // The chart's footnote as shown under it.
    QString footnote() const;
    // The figures grid's value in a row (0 "Packing" to 7 "For Order").
    QString figure(int row) const;
    QString caption(int row) const;

    QLabel* lblCode;
    QLabel* lblItemName;
    QLabel* lblGeneric;
    QLabel* lblAcctCode;
    QLabel* lblLocation;
    QLabel* lblScheme;
    QDateEdit* dpStart;
    QDateEdit* dpEnd;
    QTableWidget* flexMSH;
    QChartView* MSChart;
    QPushButton* cmdUse;
    QPushButton* cmdClose;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void periodChanged();
    void cmdUse_Click();
    void setFigure(int row, double value);

    QLabel* footnote_;
    bool loading_ = false;
};

} // namespace requisitions
