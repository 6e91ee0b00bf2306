#pragma once

#include "app/reports/ReportViewerHost.h"

#include <QWidget>

namespace app {

// The report viewer inside the main window, opened maximized; a new one
// for every report, deleted when closed.
class frmReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget* parent = nullptr);

    // Set by the opener before the load step.
    bool ShowGroupTree = false;

    // The load step: shows the report (already run) in CRViewer1.
    void load(std::shared_ptr<report::Report> report, std::shared_ptr<const report::Document> doc);
    report::ReportView* CRViewer1() const { return host_.viewer(); }
    const std::shared_ptr<report::Report>& report() const { return host_.report(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ReportViewerHost host_;
};

} // namespace app
