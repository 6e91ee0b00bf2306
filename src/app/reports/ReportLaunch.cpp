/*
 * Keeps one current report for the program and the steps around it. openReport finds the file
 * through ReportFile, opens it into CurrentReport and gives it the session's connection, texts and
 * key. fillParameters then sets the values by position. ShowReport, ShowReportModal and
 * ExportCurrentReport all render CurrentReport through renderWithProgress, so they throw unless a
 * report was prepared first. PrintReport opens, fills and prints in one call without any viewer.
 */
#include "app/reports/ReportLaunch.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/reports/ReportProgress.h"
#include "app/reports/ReportViewerHost.h"
#include "app/reports/frmReportViewer.h"
#include "app/reports/frmReportViewerModal.h"
#include "report_engine/Locator.h"
#include "report_engine/OutputFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUuid>

namespace app {

namespace {

// Returns the shared slot itself, so callers see what PrepareReport stored. An empty slot becomes
// an AppError naming the calling procedure.
std::shared_ptr<report::Report>& requireCurrentReport(const char* procedure)
{
    std::shared_ptr<report::Report>& r = CurrentReport();
    if (!r)
        throw AppError(0, QString::fromLatin1(procedure), QStringLiteral("No report has been prepared."));
    return r;
}

// Gives the parameter fields their values in order, up to the shorter of
// the two lists.
void fillParameters(report::Report& r, const QVariantList& values)
{
    // Example: 3 values for a report with 5 fields set fields 0 to 2 only; 5 values for 3 fields
    // drop the last two values.
    const int n = std::min(int(values.size()), r.parameterCount());
    for (int i = 0; i < n; ++i) {
        const QString name = r.parameterName(i);
        QVariant value = values[i];
        // The value is turned into text before the blank is added, so an int 42 arrives as the
        // string "42 ".
        if (name == QLatin1String("{?@SupplierCode}") || name == QLatin1String("{?SupplierID}"))
            value = value.toString() + QLatin1Char(' ');
        r.addCurrentValue(i, value);
    }
}

// Opens the file into CurrentReport with the hospital's texts, on the
// session's connection.
report::Report& openReport(const QString& reportFile)
{
    Session& s = session();
    db::Database& connection = s.database();
    auto r = report::Report::open(ReportFile(reportFile));
    // The slot is replaced only after ReportFile and open succeed, so a throw from either leaves
    // the previous report current.
    CurrentReport() = r;
    r->setCompanyName(s.hospital.CompanyName);
    r->setCompanyAddress(s.hospital.CompanyAddress);
    r->setConnection(&connection);
    r->setSessionKey(ReportSessionKey());
    return *r;
}

} // namespace

std::shared_ptr<report::Report>& CurrentReport()
{
    // Function-local static: it is created on first use and shared by every caller for the rest of
    // the run.
    static std::shared_ptr<report::Report> current;
    return current;
}

QString ReportSessionKey()
{
    // Made on the first call; every later call returns the same text, so all work tables and
    // reports of this run agree on the key.
    static const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return key;
}

QString ReportFile(const QString& fileName)
{
    const QFileInfo given(fileName);
    // Only an absolute path that names an existing file skips the lookup; a relative path, or a
    // missing absolute one, goes through the Locator.
    if (given.isAbsolute() && given.isFile())
        return given.filePath();
    const Session& s = session();
    // An empty ReportFolder in the session falls back to "REPORTS_" followed by the hospital's
    // ClientName.
    const QString folder = s.ReportFolder.isEmpty() ? QStringLiteral("REPORTS_") + s.hospital.ClientName : s.ReportFolder;
    return report::Locator(report::Locator::defaultRoot(), folder).find(fileName);
}

void PrepareReport(const QString& reportFile, const QVariantList& values)
{
    fillParameters(openReport(reportFile), values);
}

void PrepareSubreport(const QString& subreportName, const QVariantList& values)
{
    fillParameters(requireCurrentReport("PrepareSubreport")->subreport(subreportName), values);
}

void PrintReport(const QString& reportFile, bool promptUser, const QVariantList& values)
{
    report::Report& r = openReport(reportFile);
    // Unlike PrepareReport, fewer values than fields is an error here; the report is already
    // CurrentReport when this throws.
    if (values.size() < r.parameterCount())
        throw AppError(0, QStringLiteral("PrintReport"),
                       QStringLiteral("The report %1 needs %2 parameter values; %3 were given.")
                           .arg(r.name())
                           .arg(r.parameterCount())
                           .arg(values.size()));
    fillParameters(r, values);
    printReportDocument(*renderWithProgress(r), promptUser);
}

void ShowReport(bool showGroupTree, const QString& caption)
{
    // A copy of the shared pointer goes to the viewer, so the report stays alive after
    // CurrentReport is reset.
    std::shared_ptr<report::Report> r = requireCurrentReport("ShowReport");
    auto doc = renderWithProgress(*r);
    // The viewer has no parent here: the MDI area adopts it, or it opens as its own top-level
    // window, and it deletes itself on close.
    auto* viewer = new frmReportViewer;
    viewer->ShowGroupTree = showGroupTree;
    viewer->setWindowTitle(caption);
    viewer->load(r, std::move(doc));
    if (QMdiArea* area = WindowRegistry::instance().mdiArea()) {
        QMdiSubWindow* sub = area->addSubWindow(viewer);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
        // The new report comes to the front, also when the main window is
        // not active yet (a report window or a question still closing).
        area->setActiveSubWindow(sub);
    } else {
        viewer->showMaximized();
    }
    // The viewer stays in front: the main window gives the focus back to it,
    // not to the button that asked for it, once a question closes.
    viewer->setFocus();
}

void ShowReportModal(bool showGroupTree, const QString& caption)
{
    std::shared_ptr<report::Report> r = requireCurrentReport("ShowReportModal");
    auto doc = renderWithProgress(*r);
    // The parent is the window that holds the MDI area when one is registered, otherwise none.
    frmReportViewerModal viewer(WindowRegistry::instance().mdiArea() ? WindowRegistry::instance().mdiArea()->window()
                                                                     : nullptr);
    viewer.ShowGroupTree = showGroupTree;
    viewer.setWindowTitle(caption);
    viewer.load(r, std::move(doc));
    // A desktop without a window manager ignores "maximised": the viewer
    // then still opens at the screen's size, never as a small box.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        viewer.setGeometry(screen->availableGeometry());
    viewer.setWindowState(Qt::WindowMaximized);
    Prompt::execDialog(&viewer);
    // unload runs at most once per viewer, so it makes no difference if done() already ran it.
    viewer.unload();
}

void PrintPriceIncreaseProofList(const QString& locationId, const QString& priceType, const QString& startDate,
                                 const QString& endDate, const QString& locationName)
{
    // The hourglass covers preparing and rendering; it is restored when this returns, which
    // ShowReport does as soon as the viewer is up.
    WaitCursor wait;
    // The dates are trimmed before they become parameters, and the values fill the layout's fields
    // in this order.
    PrepareReport(QStringLiteral("rptPriceIncreaseProofList.rpt"),
                  {locationId, priceType, startDate.trimmed(), endDate.trimmed(), locationName});
    ShowReport(false, QStringLiteral("Price Increase Prooflist"));
}

void exportReport(const report::Document& doc, report::ExportFormat format, const QString& path)
{
    try {
        report::exportDocument(doc, format, path);
    } catch (const report::OutputError& failed) {
        throw AppError(0, QStringLiteral("ExportReport"),
                       QStringLiteral("The report could not be exported to %1: %2")
                           .arg(QDir::toNativeSeparators(path), failed.cause()));
    }
}

void ExportCurrentReport(report::ExportFormat format, const QString& path)
{
    // renderWithProgress reuses an existing render, so exporting a report already shown does not
    // run it again.
    exportReport(*renderWithProgress(*requireCurrentReport("ExportCurrentReport")), format, path);
}

} // namespace app
