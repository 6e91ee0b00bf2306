/*
 * Embeds a report viewer host in an MDI child widget that deletes itself on close and empties
 * CurrentReport as it closes.
 */
#include "app/reports/frmReportViewer.h"

#include <QCloseEvent>

namespace app {

frmReportViewer::frmReportViewer(QWidget* parent) : QWidget(parent), host_(this)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void frmReportViewer::load(std::shared_ptr<report::Report> report, std::shared_ptr<const report::Document> doc)
{
    // ShowGroupTree must be set before this call; changing it later does not reach the control.
    host_.load(ShowGroupTree, std::move(report), std::move(doc));
}

void frmReportViewer::closeEvent(QCloseEvent* event)
{
    host_.unload();
    QWidget::closeEvent(event);
}

} // namespace app
