#pragma once

#include "app/reports/ReportViewerHost.h"

#include <QDialog>

namespace app {

// The report viewer as a top-level modal window, opened maximized; a new
// one for every report.
class frmReportViewerModal : public QDialog {
    Q_OBJECT
public:
    explicit frmReportViewerModal(QWidget* parent = nullptr);

    bool ShowGroupTree = false;

    void load(std::shared_ptr<report::Report> report, std::shared_ptr<const report::Document> doc);
    report::ReportView* CRViewer1() const { return host_.viewer(); }
    const std::shared_ptr<report::Report>& report() const { return host_.report(); }
    // The unload step (also run when the dialog finishes).
    void unload() { host_.unload(); }

    void done(int result) override;

private:
    ReportViewerHost host_;
};

} // namespace app
