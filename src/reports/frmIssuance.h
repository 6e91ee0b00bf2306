#pragma once

#include "reports/ReportDialog.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QRadioButton;

namespace reports {

// The summaries of what a source location issued over a period (detailed,
// by item, by classification, to one target location), the old-format
// physical count and the non-moving inventory report. ReportOption 1, 5, 7
// and 8 open it modal, 6 and 9 modeless.
class frmIssuance : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportOption MEMBER ReportOption NOTIFY selectorSet)
public:
    frmIssuance();

    int ReportOption = 0;

    // Refills the combo with the locations named as target on the stock
    // card of the source location now chosen, the first of them chosen; a
    // source that names none leaves the list and chooses nothing.
    void LoadTargetLoc(QComboBox* combo);

    QComboBox* cboTargetLocation = nullptr;
    QLabel* lblTarget = nullptr; // "Label1(3)"
    QDateEdit* dtpPeriod[2] = {};
    QFrame* Frame1 = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optRetail = nullptr;
    QRadioButton* optConsumption = nullptr;
    QCheckBox* chkExpired = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void build(QWidget* content) override;
    void applySelector() override;
    std::optional<Period> checkedPeriod() const override;
    bool refill() override;
    std::optional<app::ReportRequest> request() override;
    void locationChecked(bool accepted) override;

private:
    bool checkTarget();
    bool refillsIssuances() const;
};

// The purchase subsidiary ledger of all suppliers for one purchase type or
// all (ReportOption 2), and the ledger by classification (5, site NOLTA).
class frmIssuanceTransType : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportOption MEMBER ReportOption NOTIFY selectorSet)
public:
    frmIssuanceTransType();

    int ReportOption = 0;

    QComboBox* cboTransType = nullptr;
    QDateEdit* dtpPeriod[2] = {};
    QCheckBox* chkAll = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void build(QWidget* content) override;
    void applySelector() override;
    std::optional<Period> checkedPeriod() const override;
    std::optional<app::ReportRequest> request() override;
};

// The issuances of one location and item class in one half of a year
// (ReportType 1, site ZEB).
class frmIssuancesTabular : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportType MEMBER ReportType NOTIFY selectorSet)
public:
    frmIssuancesTabular();

    int ReportType = 0;

    QComboBox* cboClass = nullptr;
    QDateEdit* dpYear = nullptr;
    QRadioButton* optFirst = nullptr;
    QRadioButton* optSecond = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    void applySelector() override;
    std::optional<app::ReportRequest> request() override;
};

} // namespace reports
