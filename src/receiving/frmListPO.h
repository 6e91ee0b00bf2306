#pragma once

#include "receiving/OrderPicker.h"

class QCheckBox;
class QLineEdit;

namespace receiving {

// "Purchase Order List": picks one open purchase order of a supplier at a
// location (order mode, PONumber empty), or one line of the order PONumber
// (line mode). Besides the order, Select hands back the line under the
// lines' cursor; a picker closed without a choice hands back nothing.
class frmListPO : public OrderPicker {
    Q_OBJECT
public:
    explicit frmListPO(QWidget* parent = nullptr);

    static constexpr const char* Caption = "Purchase Order List";
    // The one window of the run.
    static frmListPO* instance();

    QString SearchString; // kept for the opener; the window does not read it
    // Hand-back values of the line.
    QString ItemID;
    double Packing = 0;
    double SequenceNumber = 0;

    void loadWindow() override;
    void LoadPOLines(const QString& recordNumber) override;
    // The orders whose text matches the search box, within the supplier,
    // location and kind of order; all open orders for an empty box.
    void SearchPOList();
    void selectOrder() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormatPOLinesGrid();
    void sizeColumns() override;
    void search();

    QLineEdit* txtSearch = nullptr;
    QGroupBox* fraDetails = nullptr;
    QTableWidget* flexMSHDetails = nullptr;
    QCheckBox* chkAll = nullptr;
};

} // namespace receiving
