/*
 * Wraps the report viewer host in a modal dialog with minimise and maximise buttons, and empties
 * CurrentReport whenever the dialog finishes.
 */
#include "app/reports/frmReportViewerModal.h"

namespace app {

frmReportViewerModal::frmReportViewerModal(QWidget* parent) : QDialog(parent), host_(this)
{
    setObjectName(QStringLiteral("frmReportViewerModal"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
}

void frmReportViewerModal::load(std::shared_ptr<report::Report> report, std::shared_ptr<const report::Document> doc)
{
    host_.load(ShowGroupTree, std::move(report), std::move(doc));
}

void frmReportViewerModal::done(int result)
{
    // unload comes before QDialog::done, so CurrentReport is already empty when exec returns.
    host_.unload();
    QDialog::done(result);
}

} // namespace app
