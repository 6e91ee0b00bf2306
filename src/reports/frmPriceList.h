#pragma once

#include "reports/ReportDialog.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace reports {

// The selling prices of the active items of one location, sorted by
// classification or by product name, or as a price checklist.
class frmPriceList : public ReportDialog {
    Q_OBJECT
public:
    frmPriceList();

    // Refills the session's rows of the price-list work table with the
    // location's items. False when it failed; it has said why.
    bool PriceList(const QString& LocationID);

    QRadioButton* optSorting[2] = {};
    QCheckBox* chkPrint = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    bool refill() override;
    std::optional<app::ReportRequest> request() override;
};

// The price-increase proof list of one item over a period, from the master
// file (site GRUX).
class frmPriceIncreaseProoflistFromMaster : public ReportDialog {
    Q_OBJECT
public:
    frmPriceIncreaseProoflistFromMaster();

    QLineEdit* txtItemCode = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtItemName = nullptr;
    QDateEdit* dtpPeriod[2] = {};
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    std::optional<app::ReportRequest> request() override;
};

} // namespace reports
