#pragma once

#include "reports/ReportDialog.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace reports {

// The physical count sheet of a location: by supplier, by formulary, by
// unit of measure or none, with the "Negative OnHand" flag.
class frmMasterInvListDate : public ReportDialog {
    Q_OBJECT
public:
    frmMasterInvListDate();

    // Search with the code box's text; found: code and name, else both
    // boxes emptied. A failure is shown and changes nothing.
    void SearchSupplier();
    void SearchUOM();

    QDateEdit* dtpReportDate = nullptr;
    QLabel* lblReportDate = nullptr; // "Label1(0)"
    QCheckBox* chkNegative = nullptr;
    QRadioButton* OptNone = nullptr;
    QRadioButton* chkSupplier = nullptr;
    QRadioButton* chkFormulary = nullptr;
    QRadioButton* chkUOM = nullptr;
    QGroupBox* fraSupplier = nullptr;
    QLineEdit* txtSupplierCode = nullptr;
    QPushButton* cmdSearchSupplier = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QGroupBox* fraUOM = nullptr;
    QLineEdit* txtUOMCode = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtUOMDesc = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    void loaded() override;
    bool refill() override;
    std::optional<app::ReportRequest> request() override;
};

// The formulary master inventory list of a location for one month.
class frmMasterInvListFormulary : public ReportDialog {
    Q_OBJECT
public:
    frmMasterInvListFormulary();

    // Refills this session's master-list rows for the location from the
    // start up to, not including, the end (both "MM/dd/yyyy"), with each
    // item's formulary class; false (having said why) when it failed.
    bool MasterInvListFormulary(const QString& LocationID, const QString& StartDate, const QString& EndDate);

    QDateEdit* dtpReportDate = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    bool refill() override;
    std::optional<app::ReportRequest> request() override;
};

// The same list for the days between two dates.
class frmMasterInvListForDate : public ReportDialog {
    Q_OBJECT
public:
    frmMasterInvListForDate();

    bool MasterInvListFormulary(const QString& LocationID, const QString& StartDate, const QString& EndDate);

    QDateEdit* dtpReportDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    bool refill() override;
    std::optional<app::ReportRequest> request() override;
};

} // namespace reports
