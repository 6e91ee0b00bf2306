#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace stock {

// The period totals of the stock card's item at its location, by kind of
// movement: quantity, cost and, for the sales, the amount. The stock card
// sets the properties and the caption, then has it filled and shown modal.
class frmStockCardSummary : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ItemID MEMBER ItemID)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
    Q_PROPERTY(QString StartDate MEMBER StartDate)
    Q_PROPERTY(QString EndDate MEMBER EndDate)
    Q_PROPERTY(QString Location MEMBER Location)
    Q_PROPERTY(QString ProductCode MEMBER ProductCode)
    Q_PROPERTY(QString ProductName MEMBER ProductName)
    Q_PROPERTY(QString ReportPeriod MEMBER ReportPeriod)
    Q_PROPERTY(QString StockOnHand MEMBER StockOnHand)
    Q_PROPERTY(QString Packing MEMBER Packing)
    Q_PROPERTY(QString AverageCost MEMBER AverageCost)
    Q_PROPERTY(QString ListCost MEMBER ListCost)
    Q_PROPERTY(QString DateRange MEMBER DateRange)
public:
    explicit frmStockCardSummary(QWidget* parent = nullptr);

    // Empties the boxes and fills them from the item's period totals; a
    // failure is shown and leaves what was filled before it.
    Q_INVOKABLE void loadWindow();

    QString ItemID, LocationID, StartDate, EndDate, Location, ProductCode, ProductName, ReportPeriod, StockOnHand,
        Packing, AverageCost, ListCost, DateRange;

    QLabel* lblTitle;
    QLineEdit* txtQuantity[8] = {};
    QLineEdit* txtCost[8] = {};
    QLineEdit* txtSales[4] = {};
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

    // The 28 values of StockCardSummary.rpt: the texts, then the figures as
    // numbers (a box that shows nothing gives no value).
    QVariantList reportValues() const;

protected:
    // Esc prints, as the window's cancel button "&Print" does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void print();
};

} // namespace stock
