/*
 * Writes the report last prepared as an .xlsx workbook. offerExport routes a request to
 * ExportToReportFolder or ExportReport. Each first computes the target path with the pure helpers,
 * which take the profile, folders and clock as arguments, then passes it to askAndWrite.
 * askAndWrite runs a fixed sequence: database-file refusal, export question, replace question,
 * guarded writeWorkbook, optional callback and success message, stopping with false at the first
 * refusal or failure.
 */
#include "reports/report_export.h"

#include "app/ErrorHandling.h"
#include "app/FileDialogs.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace reports {

namespace {

const QString kExportTitle = QStringLiteral("Export Report to Disk");

bool endsWithSeparator(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

// The folder and the name joined with exactly one separator.
QString buildPath(const QString& folder, const QString& name)
{
    // A folder already ending in either separator is used as is: "C:\U\" gives "C:\U\My
    // Documents", "C:\U" gives "C:\U/My Documents", and an empty folder gives the bare name.
    if (folder.isEmpty() || endsWithSeparator(folder))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The question, the replace question for a file already there, the
// workbook and the message naming it; a file of the database is refused
// first, as every output is. False when nothing was written.
bool askAndWrite(const QString& path, QWidget* parent, const std::function<void()>& written = {})
{
    using app::Prompt;
    // The refusal comes before any question, so the user is never asked about a file that will not
    // be written.
    if (app::refuseDatabaseFile(path, parent))
        return false;
    if (Prompt::message(QStringLiteral("Do you wish to export the report?"), kExportTitle, Prompt::Icon::None,
                        Prompt::Buttons::YesNo, parent)
        != Prompt::Answer::Yes)
        return false;
    if (QFileInfo::exists(path)
        && Prompt::message(QStringLiteral("The file %1 already exists. Replace it?").arg(shown(path)), kExportTitle,
                           Prompt::Icon::Question, Prompt::Buttons::YesNo, parent)
               != Prompt::Answer::Yes)
        return false;
    // When guarded reports a failure the function returns false before the callback and the
    // success message, so ExportToReportFolder keeps its old ReportPath.
    if (!app::guarded([&] { writeWorkbook(path); }, {}, parent))
        return false;
    if (written)
        written();
    Prompt::message(QStringLiteral("Report was successfully exported to ") + shown(path), QStringLiteral("Information"),
                    Prompt::Icon::Information, Prompt::Buttons::Ok, parent);
    return true;
}

} // namespace

QString GetBaseName(const QString& path)
{
    // Whichever separator comes last marks the start of the final component; with neither, both
    // indexes are -1 and the whole text is taken. The point is sought only in that component, so
    // "a.b\c" gives "c".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString last = path.mid(slash + 1);
    const qsizetype point = last.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? last : last.left(point);
}

QString exportFolder(const QString& userProfile, const QString& documentsFolder)
{
    if (userProfile.isEmpty())
        return documentsFolder;
    return buildPath(userProfile, QStringLiteral("My Documents"));
}

QString documentsExportPath(const QString& userProfile, const QString& documentsFolder, const QString& nameSource,
                            const QString& stampFormat, const QDateTime& now)
{
    return buildPath(exportFolder(userProfile, documentsFolder),
                     GetBaseName(nameSource) + QLatin1Char('.') + now.toString(stampFormat) + QStringLiteral(".xlsx"));
}

QString reportFolderExportPath(const QString& reportPath, const QDateTime& now)
{
    QString stem = reportPath;
    // ".RPT" is stripped too; the day digits follow the stem with no separator, so "D:/r/Sum.rpt"
    // becomes "D:/r/Sum" plus eight digits plus ".xlsx".
    if (stem.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        stem.chop(4);
    return stem + now.toString(QStringLiteral("MMddyyyy")) + QStringLiteral(".xlsx");
}

void writeWorkbook(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also returns true for a folder that already exists, so only a failure to create the
    // folder throws.
    if (!QDir().mkpath(folder))
        throw app::AppError(0, QStringLiteral("ExportReport"),
                            QStringLiteral("The report could not be exported to %1: the folder %2 cannot be made.")
                                .arg(shown(path), shown(folder)));
    app::ExportCurrentReport(report::ExportFormat::Spreadsheet, path);
}

bool ExportReport(const QString& nameSource, const QString& stampFormat, QWidget* parent)
{
    const QString path =
        documentsExportPath(qEnvironmentVariable("USERPROFILE"),
                            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), nameSource,
                            stampFormat, QDateTime::currentDateTime());
    return askAndWrite(path, parent);
}

bool ExportToReportFolder(QWidget* parent)
{
    app::Session& s = app::session();
    // With no report shown, the ReportPath from an earlier call stays in use.
    if (const std::shared_ptr<report::Report>& shownReport = app::CurrentReport())
        s.ReportPath = QFileInfo(shownReport->path()).absoluteFilePath();
    if (!s.AskExport || s.ReportPath.isEmpty())
        return false;
    const QString path = reportFolderExportPath(s.ReportPath, QDateTime::currentDateTime());
    return askAndWrite(path, parent, [&] { s.ReportPath = path; });
}

void offerExport(const app::ExportRequest& request, QWidget* parent)
{
    // A Never request returns before any path, environment variable or clock is read.
    if (request.when == app::ExportRequest::When::Never)
        return;
    // The results of both exports are discarded here.
    if (request.folder == app::ExportRequest::Folder::ReportFolder)
        ExportToReportFolder(parent);
    else
        ExportReport(request.nameSource, request.stamp, parent);
}

} // namespace reports
