#pragma once

#include "receiving/OrderPicker.h"

class QCheckBox;

namespace app {
class GridEntry;
}

namespace receiving {

// "List of PO": one open purchase order of a supplier at a location and the
// lines of it to receive, all ticked as they load. "&Select P.O." hands the
// ticked lines back in ForPOItems with the order's number and record
// number; one opening gives the lines of one order.
class frmListMultiPO : public OrderPicker {
    Q_OBJECT
public:
    explicit frmListMultiPO(QWidget* parent = nullptr);

    static constexpr const char* Caption = "List of PO";
    // The one window of the run.
    static frmListMultiPO* instance();

    // Set by the first selection of the run and never cleared.
    bool TheresEntry = false;

    void loadWindow() override;
    // The lines of the order, all ticked.
    void LoadPOLines(const QString& recordNumber) override;
    // The ticked lines of the current order handed back.
    void selectOrder() override;

private:
    void FormatPOLinesGrid();
    void sizeColumns() override;
    bool selectsWithoutOrders() const override { return true; }
    void tickLine(int row);
    void markLine(int row, bool ticked);
    void checkAll(bool ticked);
    void lockOnEntry(int row);

    QGroupBox* fraDetails = nullptr;
    app::GridEntry* flexMSHDetails = nullptr;
    QCheckBox* chkCheckAll = nullptr;
};

} // namespace receiving
