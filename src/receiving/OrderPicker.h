#pragma once

#include "db/Database.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QGroupBox;
class QPushButton;
class QTableWidget;

namespace receiving {

// What the two purchase-order pickers share: the list of a supplier's open
// orders at a location (the emergency ones when EP is set) with the lines
// of the order under its cursor, the keys and clicks that select, and the
// order handed back. The opener sets the inputs, runs loadWindow() and
// shows the picker modally; the hand-back values start empty at every
// opening.
class OrderPicker : public QDialog {
    Q_OBJECT
public:
    // Inputs.
    QString LocationID;
    QString SupplierID;
    QString PONumber;      // "" lists every open order; a number, that order alone
    bool EP = false;       // emergency orders
    bool AllItems = false; // take every line of the order
    // Hand-back values: the order's number and record number.
    QString InvoiceNumber;
    qint64 RecordNumber = 0;

    // Opening: the lists loaded for the inputs.
    Q_INVOKABLE virtual void loadWindow() = 0;
    void LoadOpenPOList();
    // The lines of the order with that record number ("" or not a number:
    // none).
    virtual void LoadPOLines(const QString& recordNumber) = 0;
    // The choice handed back; the picker closes.
    virtual void selectOrder() = 0;

protected:
    // `listColumns` laid out for the order list; `hiddenColumn` of them not shown.
    OrderPicker(const QString& name, const QString& caption, int listColumns, int hiddenColumn, QWidget* parent);

    // Lists the orders the query returns, the lines of the first.
    void showOrders(const std::function<std::vector<db::Row>()>& query);
    void FormatPOListGrid();
    // The order list's widths from its own width; each picker sizes its
    // lines after it.
    virtual void sizeColumns();
    // Whether Select hands back an empty choice when no order is listed.
    virtual bool selectsWithoutOrders() const { return false; }
    // The current order's record number as its cell shows it.
    QString currentRecordText() const;
    // Every key reaches the window before its controls; the grids' sizes
    // are worked out again as they are shown or resized.
    void watchKeys();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    QGroupBox* fraPO;
    QTableWidget* flexMSHList;
    QPushButton* cmdRefresh;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    int listColumns_;
    int hiddenColumn_;
};

} // namespace receiving
