#pragma once

#include "db/Database.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace receiving {

// "Purchase Order List": picks one open purchase order of a supplier at a
// location (order mode, PONumber empty), or one line of the order PONumber
// (line mode). The opener sets the inputs, runs loadWindow(), shows it
// modally and reads the hand-back values; every hand-back value starts
// empty at each opening, so a picker closed without a choice hands back
// nothing.
class frmListPO : public QDialog {
    Q_OBJECT
public:
    explicit frmListPO(QWidget* parent = nullptr);

    static constexpr const char* Caption = "Purchase Order List";
    // The one window of the run.
    static frmListPO* instance();

    // Inputs.
    QString SearchString; // kept for the opener; the window does not read it
    QString LocationID;
    QString SupplierID;
    QString PONumber;     // empty: order mode; an order number: line mode
    bool EP = false;      // emergency orders
    // Set by the opener and by "Include all items?".
    bool AllItems = false;
    // Hand-back values.
    QString InvoiceNumber; // the order's number
    qint64 RecordNumber = 0;
    QString ItemID;
    double Packing = 0;
    double SequenceNumber = 0;

    // Opening: the lists loaded for the inputs, the hand-back values empty,
    // the mode shown.
    Q_INVOKABLE void loadWindow();
    void LoadOpenPOList();
    // The lines of the order with that record number ("" or not a number: none).
    void LoadPOLines(const QString& recordNumber);
    // The orders whose text matches the search box, within the supplier
    // and location; all open orders for an empty box.
    void SearchPOList();
    // Select: the order and line under the cursors handed back.
    void selectOrder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void showOrders(const std::function<std::vector<db::Row>()>& query);
    void FormatPOListGrid();
    void FormatPOLinesGrid();
    void sizeColumns();
    void search();
    QString currentRecordText() const;

    QLineEdit* txtSearch;
    QGroupBox* fraPO;
    QTableWidget* flexMSHList;
    QGroupBox* fraDetails;
    QTableWidget* flexMSHDetails;
    QPushButton* cmdRefresh;
    QCheckBox* chkAll;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace receiving
