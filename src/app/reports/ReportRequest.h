#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// What a report parameter window asks for once its OK has checked and
// refilled what it needs: one report file with its ordered values, its
// subreports each with a list of their own, the viewer's caption and group
// tree, and where the spreadsheet export is offered. The window hands the
// request to the launcher in use: the program's opens and shows the report;
// a test installs one that records the request instead (nothing rendered).
namespace app {

// Where a window offers to export its report to a spreadsheet file.
struct ExportRequest {
    enum class When { Never, BeforeViewer, AfterViewer };
    // The user's documents folder, or beside the report's layout file.
    enum class Folder { Documents, ReportFolder };
    When when = When::Never;
    // The report file the name is made from ("rptMasterInvList.rpt"), or a
    // fixed title or the viewer caption taken whole.
    QString nameSource;
    // The date (and time) pattern that ends the file's name.
    QString stamp;
    Folder folder = Folder::Documents;

    static ExportRequest never() { return {}; }
    static ExportRequest before(const QString& nameSource, const QString& stamp = fullStamp());
    static ExportRequest after(const QString& nameSource, const QString& stamp = fullStamp());
    // After the viewer, beside the layout: its path less ".rpt", the day
    // ("MMddyyyy"), ".xlsx".
    static ExportRequest afterIntoReportFolder(const QString& reportFile);
    static QString fullStamp() { return QStringLiteral("yyyy.MM.dd.hh.mm.ss"); }
};

struct SubreportRequest {
    QString name;
    QVariantList values;
};

// Values are texts (QString), date values without time (QDate), whole
// numbers (int) or floating-point numbers (double), in the order of the
// report's parameter fields.
struct ReportRequest {
    ReportRequest() = default;
    ReportRequest(QString file, QVariantList values, QList<SubreportRequest> subreports = {}, QString caption = {},
                  bool groupTree = false, ExportRequest exportRequest = {})
        : file(std::move(file)), values(std::move(values)), subreports(std::move(subreports)),
          caption(std::move(caption)), groupTree(groupTree), exportRequest(std::move(exportRequest))
    {
    }

    QString file; // the report file's name in the site's report folder
    QVariantList values;
    QList<SubreportRequest> subreports;
    QString caption;
    bool groupTree = false;
    ExportRequest exportRequest;
};

// The launch step of the report windows. prepare() opens the report and its
// subreports (a failure is thrown, before anything is shown); exportReport()
// is the one spreadsheet-export step, run where the request says; show()
// opens the viewer.
class ReportLauncher {
public:
    virtual ~ReportLauncher() = default;
    virtual void prepare(const ReportRequest& request) = 0;
    virtual void exportReport(const ExportRequest& request) = 0;
    virtual void show(const ReportRequest& request) = 0;

    // The launcher a test installed; null in the program. The caller keeps
    // ownership; nullptr takes it away.
    static ReportLauncher* installed();
    static void install(ReportLauncher* launcher);
};

} // namespace app
