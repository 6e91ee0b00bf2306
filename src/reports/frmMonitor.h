#pragma once

#include "reports/ReportDialog.h"

class QCheckBox;
class QDateEdit;

namespace reports {

// Six stock reports of one location over a period, by WhatReport: 1 the
// inventory monitoring, 2 the inventory master report (modeless, site ZEB),
// 3 the cost center utilization, 4 the corrections, 5 and 6 the count
// analysis worked forward and backward (site SKEVRA).
class frmMonitor : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int WhatReport MEMBER WhatReport NOTIFY selectorSet)
public:
    frmMonitor();

    int WhatReport = 0;

    QDateEdit* dtpPeriod[2] = {};
    QCheckBox* chkExclude = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void build(QWidget* content) override;
    void applySelector() override;
    std::optional<Period> checkedPeriod() const override;
    std::optional<app::ReportRequest> request() override;
};

} // namespace reports
