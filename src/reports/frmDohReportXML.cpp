/*
 * Writes the health department's stock file from a single button. load lays out two date pickers
 * and a Process button wired to Initialize. Initialize checks the fixed path, then has ItemLoad
 * read the period's rows into rows_. It turns those rows into bytes with dohFileBytes and hands
 * them to report::writeFile. rows_ is the only state ItemLoad and Initialize share, and Initialize
 * empties it after every run, whether the run ends well or fails.
 */
#include "reports/frmDohReportXML.h"

#include "app/ErrorHandling.h"
#include "app/FileDialogs.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/shell/ProgramFolder.h"
#include "reports/reports_procedures.h"
#include "report_engine/OutputFile.h"
#include "reports/window_parts.h"

#include <QDateEdit>
#include <QDir>
#include <QPushButton>

namespace reports {

namespace {

const QString kTitle = QStringLiteral("DOH Report");

// Wraps a writer failure in an app::AppError that carries the path, in the platform's separators,
// and the writer's own cause. This lets app::guarded report it like any other failure. Being
// [[noreturn]], it needs no return after the call.
[[noreturn]] void cannotWrite(const QString& path, const QString& reason)
{
    throw app::AppError(0, QStringLiteral("frmDohReportXML"),
                        QStringLiteral("The DOH file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

frmDohReportXML::frmDohReportXML() : forms::EntryDialog(QStringLiteral("DOH Report XML"))
{
    setObjectName(QStringLiteral("frmDohReportXML"));
}

QString frmDohReportXML::fileName()
{
    return QDir(app::shell::programFolder()).filePath(QStringLiteral("doh_d_bal.xml"));
}

void frmDohReportXML::load()
{
    QWidget* content = freshContent();
    const QDate today = QDate::currentDate();
    dtpReportDate = newDatePicker(QStringLiteral("dtpReportDate"), today);
    dtEndDate = newDatePicker(QStringLiteral("dtEndDate"), today);
    Command1 = forms::newButton(QStringLiteral("Command1"), QStringLiteral("Process"));
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Report Period")), {dtpReportDate, newLabel(QStringLiteral("to")), dtEndDate}}},
                      {Command1});
    onClicked(Command1, [this] { Initialize(); });
}

void frmDohReportXML::ItemLoad()
{
    rows_ = sp_Inv_ReportDOH_New(app::session().database(), dtpReportDate->date(), dtEndDate->date());
}

void frmDohReportXML::Initialize()
{
    using app::Prompt;
    // The name is fixed inside the program folder, so every run replaces the same file.
    const QString path = fileName();
    // The fixed name may be the database itself, or a link to it, kept in
    // the program's folder: nothing is read or written then.
    if (app::refuseDatabaseFile(path, this))
        return;
    bool empty = false;
    const bool written = app::guarded(
        [&] {
            app::WaitCursor wait;
            // Cleared before the read so that, if ItemLoad throws, no rows from an earlier period
            // remain.
            rows_.clear();
            ItemLoad();
            empty = rows_.empty();
            if (empty)
                return;
            // The whole file is built before anything touches the disk, so a refused row throws
            // here and leaves the earlier file in place.
            const QByteArray bytes = dohFileBytes(rows_);
            rows_ = {};
            try {
                report::writeFile(path, bytes);
            } catch (const report::OutputError& failed) {
                cannotWrite(path, failed.cause());
            }
        },
        {}, this);
    // Cleared again outside the block, because a throw before the inner reset would otherwise keep
    // the rows alive until the next run.
    rows_ = {};
    if (!written)
        return;
    // A failed read has already returned above, so empty is true only when the query really gave
    // no rows.
    if (empty)
        Prompt::message(QStringLiteral("No records for the period."), kTitle, Prompt::Icon::Information,
                        Prompt::Buttons::Ok, this);
    else
        Prompt::message(QStringLiteral("Record Saved !!!     "), kTitle, Prompt::Icon::Information, Prompt::Buttons::Ok,
                        this);
}

} // namespace reports
