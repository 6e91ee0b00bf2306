#pragma once

#include "reports/ReportDialog.h"

class QDateEdit;
class QLabel;

namespace reports {

// One period and a location for the lists of receiving reports, the fast-
// and slow-moving drugs and some sites' monitoring and order lists. Every
// opener sets ReportType ("2", "3", "4", "6", "8", "9", "11" to "14") and
// the caption; the all-locations list hides the location.
class frmReportRangeDate : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER ReportType NOTIFY selectorSet)
public:
    frmReportRangeDate();

    QString ReportType;

    QLabel* lblLocation = nullptr; // "Label1(1)"
    QDateEdit* dtpReportDate = nullptr;
    QDateEdit* dtEndDate = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    std::optional<app::ReportRequest> request() override;
};

// The summary of purchase orders and requisitions of a location over a
// period (site HOV).
class frmSumofPoandPr : public ReportDialog {
    Q_OBJECT
public:
    frmSumofPoandPr();

    QDateEdit* dpStart = nullptr;
    QDateEdit* dpEnd = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    std::optional<app::ReportRequest> request() override;
};

} // namespace reports
