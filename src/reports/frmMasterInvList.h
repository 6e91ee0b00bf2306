#pragma once

#include "reports/ReportDialog.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace reports {

// The master inventory list of one location, or of the pharmacy's special
// areas, over whole report months: plain, by supplier, or filtered (zero
// quantities left out, or negative quantities only), marked "POSTED" when a
// posted list lies within the months. The months run from the first day of
// the first one to the last day of the last one, whatever day the pickers
// hold.
class frmMasterInvList : public ReportDialog {
    Q_OBJECT
public:
    frmMasterInvList();

    QDateEdit* dtpPeriod[2] = {};
    QGroupBox* fraOptions = nullptr;
    QRadioButton* optExZero = nullptr;
    QRadioButton* optNegQty = nullptr;
    QCheckBox* chkBySupplier = nullptr;
    QCheckBox* chkSpecialAreas = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    std::optional<Period> checkedPeriod() const override;
    bool refill() override;
    std::optional<app::ReportRequest> request() override;

private:
    void specialAreasClicked(bool ticked);
    QButtonGroup* filters_ = nullptr;
};

// One location and one report month, five reports by ReportType: "1" below
// minimum stock level, "3" the price list per location, "4" slow-moving
// drugs, "5" the consumption report, anything else the BIR master
// inventory list (at site NOLTA with its "Rentals" box).
class frmMasterInvListBIR : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER ReportType NOTIFY selectorSet)
public:
    frmMasterInvListBIR();

    QString ReportType;

    QDateEdit* dtpReportDate = nullptr;
    QLabel* lblReportDate = nullptr; // "Label1(0)"
    QCheckBox* chkRentals = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    void applySelector() override;
    std::optional<app::ReportRequest> request() override;
    bool closesAfterViewer() const override;

private:
    bool listsTheBirMasterList() const;
};

// The summary of inventory per location for one month (site SKEVRA), with
// its export beside the layout once the viewer is open.
class frmSummaryMasterInvList : public ReportDialog {
    Q_OBJECT
public:
    frmSummaryMasterInvList();

    QDateEdit* dtpReportDate = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    std::optional<app::ReportRequest> request() override;
};

} // namespace reports
