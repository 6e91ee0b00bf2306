#pragma once

#include "reports/ReportDialog.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;

namespace reports {

// The monthly purchase subsidiary ledger of one warehouse in its old
// layouts: ReportType 1 the ledger, 2 free goods, 3 initial stocks, 4
// replacements.
class frmPurchaseLedger : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportType MEMBER ReportType NOTIFY selectorSet)
public:
    frmPurchaseLedger();

    int ReportType = 0;

    QDateEdit* dtpReportDate = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    std::optional<app::ReportRequest> request() override;
};

// One supplier at one warehouse over a period: the ledger (ReportType 1)
// or the list of its receiving reports (2).
class frmPurchaseLedger_Supplier : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportType MEMBER ReportType NOTIFY selectorSet)
public:
    frmPurchaseLedger_Supplier();

    int ReportType = 0;

    QLineEdit* txtSupplierCode = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QDateEdit* dtpPeriod[2] = {};
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    std::optional<app::ReportRequest> request() override;
};

// The ledger of one item at one location over a period.
class frmPurchaseLedger_Item : public ReportDialog {
    Q_OBJECT
public:
    frmPurchaseLedger_Item();

    QLineEdit* txtItemCode = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtItemName = nullptr;
    QDateEdit* dtpPeriod[2] = {};
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    std::optional<app::ReportRequest> request() override;
};

// Every receiving report of a period sorted by report, for one purchase
// type or all; at KOVA also as a summary or for one location.
class frmDateRange : public ReportDialog {
    Q_OBJECT
public:
    frmDateRange();

    QComboBox* cboTransType = nullptr;
    QDateEdit* dpStart = nullptr;
    QDateEdit* dpEnd = nullptr;
    QCheckBox* chkAll = nullptr;
    QCheckBox* chkSum = nullptr;
    QCheckBox* chkLocInclude = nullptr;
    QGroupBox* frmlocation = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void build(QWidget* content) override;
    std::optional<app::ReportRequest> request() override;

private:
    void allTypesClicked(bool ticked);
    void summaryClicked(bool ticked);
};

} // namespace reports
