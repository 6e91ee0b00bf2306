/*
 * Gives visible feedback during slow work. WaitCursor holds the wait cursor for its scope.
 * renderWithProgress renders a report under that cursor and feeds the engine's progress callback
 * to a modal progress dialog.
 */
#include "app/reports/ReportProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace app {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

std::shared_ptr<const report::Document> renderWithProgress(report::Report& report, QWidget* parent)
{
    // A report that is already rendered comes back at once, with no cursor and no dialog.
    if (report.isRendered())
        return report.render();
    WaitCursor wait;
    QProgressDialog progress(QStringLiteral("Generating report..."), QString(), 0, 0, parent);
    progress.setObjectName(QStringLiteral("dlgReportProgress"));
    progress.setWindowTitle(report.title().isEmpty() ? report.name() : report.title());
    progress.setWindowModality(Qt::ApplicationModal);
    // A range of 0 to 0 shows a busy bar until the first callback sets a total; the dialog only
    // appears if rendering lasts over half a second.
    progress.setMinimumDuration(500);
    // Auto close and reset are off, so reaching the maximum neither hides nor rewinds the bar;
    // close() below ends it.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    auto doc = report.render([&](int done, int total) {
        if (progress.maximum() != total)
            progress.setMaximum(total);
        progress.setValue(done);
    });
    progress.close();
    return doc;
}

} // namespace app
