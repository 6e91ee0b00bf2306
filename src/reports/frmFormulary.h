#pragma once

#include "reports/ReportDialog.h"

class QDateEdit;
class QLabel;

namespace reports {

// Reports of one location by ReportType: 1 the formulary report, 2 the
// price list by formulary, 3 and 4 the for-order reports by generic name
// and by brand, 5 the unprocessed requisitions, 6 the undelivered orders of
// a period. Types 1 to 4 first refill the formulary work table.
class frmFormulary : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportType MEMBER ReportType NOTIFY selectorSet)
public:
    frmFormulary();

    int ReportType = 0;

    // Refills the session's rows of the formulary work table for the
    // location: report type 1 with stock and average costs, the others
    // with selling prices, list costs and packings (lblStatus shows
    // meanwhile). False when it failed; it has said why.
    bool FormularyReport(const QString& locationId, int reportType);

    QLabel* lblPeriod = nullptr; // "Label1(0)"
    QLabel* lblTo = nullptr;     // "Label1(2)"
    QDateEdit* dtpReportDate = nullptr;
    QDateEdit* dtEndDate = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    void applySelector() override;
    bool refill() override;
    std::optional<app::ReportRequest> request() override;
};

// The drugs expiring in a period at one location, by ExpiredType: 1 from
// purchases, 2 from stock transfers, 3 from the inventory count.
class frmExpiringDrugs : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int ExpiredType MEMBER ExpiredType NOTIFY selectorSet)
public:
    frmExpiringDrugs();

    int ExpiredType = 0;

    QDateEdit* dpStart = nullptr;
    QDateEdit* dpEnd = nullptr;
    QPushButton* cmdOptions[2] = {};

protected:
    void build(QWidget* content) override;
    void applySelector() override;
    std::optional<app::ReportRequest> request() override;
};

} // namespace reports
