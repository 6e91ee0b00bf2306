#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

namespace app {
struct ExportRequest;
}

// The spreadsheet export the report windows offer around their viewer: the
// report just prepared (CurrentReport) written as an .xlsx workbook, either
// into the user's documents folder under a name ending in the moment of the
// export, or beside the report's layout file under a name ending in the
// day. The name is fixed before anything is asked. A file already there is
// replaced only when the user says so; the workbook is written as every
// output file is (report::OutputFile), so a failure leaves neither a
// partial file nor a lost earlier one. A failure is shown and nothing is
// said to have been exported; the report shows all the same.
namespace reports {

// The last component of a path or title (after its last "\" or "/"), less
// its extension: "\rptMasterInvList.rpt" gives rptMasterInvList, a title
// without a point is taken whole, "" gives "".
QString GetBaseName(const QString& path);

// The folder of a documents-folder export: the user profile joined to
// "My Documents" with exactly one separator when it holds text, else the
// platform's documents folder.
QString exportFolder(const QString& userProfile, const QString& documentsFolder);
// The file of a documents-folder export: in exportFolder(), the base name
// of the name source, ".", `now` in the stamp format, ".xlsx".
QString documentsExportPath(const QString& userProfile, const QString& documentsFolder, const QString& nameSource,
                            const QString& stampFormat, const QDateTime& now);
// The file of a report-folder export: the layout's path less ".rpt", the
// day as "MMddyyyy", ".xlsx".
QString reportFolderExportPath(const QString& reportPath, const QDateTime& now);

// The documents-folder export: the name from USERPROFILE (when set and not
// empty) or the platform's documents folder, then "Do you wish to export
// the report?"; Yes writes the workbook and names the file written. True
// when a file was written.
bool ExportReport(const QString& nameSource, const QString& stampFormat, QWidget* parent = nullptr);
// The report-folder export of the summary per location: ReportPath becomes
// the layout just shown; while AskExport is set the question follows, and
// Yes writes the workbook beside the layout, ReportPath then naming it.
bool ExportToReportFolder(QWidget* parent = nullptr);
// The report windows' export step: the form the request names.
void offerExport(const app::ExportRequest& request, QWidget* parent = nullptr);

// CurrentReport written as a workbook at `path`, the folder made when
// missing. Throws, leaving `path` as it was, when any step fails.
void writeWorkbook(const QString& path);

} // namespace reports
