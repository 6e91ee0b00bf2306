/*
 * Builds export requests with a fixed timing and stamp, and holds the one installed launcher in a
 * static pointer that install sets and installed reads.
 */
#include "app/reports/ReportRequest.h"

namespace app {

namespace {
ReportLauncher*& installedLauncher()
{
    static ReportLauncher* launcher = nullptr;
    return launcher;
}
} // namespace

ExportRequest ExportRequest::before(const QString& nameSource, const QString& stamp)
{
    return {When::BeforeViewer, nameSource, stamp};
}

ExportRequest ExportRequest::after(const QString& nameSource, const QString& stamp)
{
    return {When::AfterViewer, nameSource, stamp};
}

ExportRequest ExportRequest::afterIntoReportFolder(const QString& reportFile)
{
    // The report file becomes the name source and the stamp is the day only; the file goes beside
    // the layout rather than into Documents.
    return {When::AfterViewer, reportFile, QStringLiteral("MMddyyyy"), Folder::ReportFolder};
}

ReportLauncher* ReportLauncher::installed()
{
    return installedLauncher();
}

void ReportLauncher::install(ReportLauncher* launcher)
{
    installedLauncher() = launcher;
}

} // namespace app
