#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace stock {

class StockCardModel;

// "Stock Card": an item's figures at a location and its stock-card rows of
// a period, newest or oldest first; prints them, recomputes the item's
// balances there and opens the period summary. Nothing is handed to it.
class frmStockCard : public QWidget {
    Q_OBJECT
public:
    explicit frmStockCard(QWidget* parent = nullptr);

    // The load step: locations, the session's server date in both pickers.
    Q_INVOKABLE void loadWindow();
    // Each activation brings the item's figures up to date: the item of the
    // code box is read again at the location by its exact code, so no
    // picker ever opens here.
    Q_INVOKABLE void refreshFigures();

    QComboBox* cboLocation;
    QLineEdit* txtProdCode;
    QDateEdit* txtStartDate;
    QDateEdit* txtEndDate;
    QRadioButton* optDESC;
    QRadioButton* optASC;
    QCheckBox* chkTabular;
    QLineEdit* txtProdName;
    QLineEdit* txtOnHand;
    QLineEdit* txtAveCons;
    QLineEdit* txtAveCost;
    QLineEdit* txtListCost;
    QLineEdit* txtLastInvCount;
    QLineEdit* txtADS;
    QLineEdit* txtSapWarehouse;
    QLineEdit* txtMinStockLevel;
    QLabel* lblListCost;
    QLabel* lblADS;
    QLabel* lblSapWarehouse;
    QLabel* lblMinStockLevel;
    QTableView* grdStock;
    QPushButton* cmdOK;
    QPushButton* cmdPrint;
    QPushButton* cmdRecompute;
    QPushButton* cmdSummary;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onLocation();
    bool checkItem();
    void list();
    void print();
    void recompute();
    void openSummary();
    QString locationId() const;
    QString itemCode() const;

    StockCardModel* model_;
    bool loading_ = false;
};

} // namespace stock
