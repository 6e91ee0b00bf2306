// The spreadsheet export of the report windows: the file's name from the
// user's profile or documents folder, the question, a file already there,
// a folder that cannot be written, the workbook read back, the form that
// writes beside the layout, and one rendering for the export and the
// viewer.
#include "../app/reports/ReportSession.h"
#include "../report_engine/ZipReader.h"

#include "app/Session.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportRequest.h"
#include "reports/report_export.h"
#include "support/FailingFolder.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <unistd.h>

using app::Prompt;

namespace {

// The fixed moment the name tests format: the full stamp renders it as 2024.01.31.14.05.09, the
// "yyyy.MM.dd" stamp as 2024.01.31, and the layout-folder name as 01312024.
const QDateTime At1405 = QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9));

QByteArray readAll(const QString& path)
{
    // Gives an empty array when the file cannot be opened, so a comparison against expected
    // content fails instead of reading stale data.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A file that cannot be opened is recorded as a test failure by QVERIFY.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The item codes and names of the workbook's first sheet, in its order.
QStringList workbookTexts(const QString& path)
{
    const QByteArray zip = readAll(path);
    // The workbook is a zip; its cell texts are read from the shared-strings part, where each text
    // sits in a t element.
    const QString strings = QString::fromUtf8(ziptest::entry(zip, QStringLiteral("xl/sharedStrings.xml")));
    QStringList out;
    // Matches t elements with or without attributes; entities are not decoded, and the names
    // checked here contain none.
    static const QRegularExpression text(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto m = text.globalMatch(strings); m.hasNext();)
        out << m.next().captured(1);
    return out;
}

// Every file of a folder, hidden ones too.
QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary file beside the workbook would make the
    // counts below fail.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Sets or unsets an environment variable for the life of the object.
class Environment {
public:
    // Both the old value and whether it was set are captured, since qgetenv alone cannot tell an
    // empty variable from an unset one.
    Environment(const char* name, const std::optional<QString>& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        // An empty optional unsets the variable, which is how the "not set" rows differ from the
        // empty ones.
        if (value)
            qputenv(name, value->toUtf8());
        else
            qunsetenv(name);
    }
    // Restores exactly the earlier state; several objects in one test unwind in reverse order of
    // declaration.
    ~Environment()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    // Copies are forbidden so that the restore happens once.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    // Only the pointer is kept; every caller here passes a string literal.
    const char* name_;
    QByteArray old_;
    bool had_;
};

} // namespace

// One session and one copied layout serve every test; each test gets fresh scripted prompts and a
// freshly prepared report, and cleanup puts the shared export flags back.
class TestSpreadsheetExport : public QObject {
    Q_OBJECT
    QTemporaryDir root;
    // Opened on the reports folder under root, so the layout and any export beside it stay inside
    // the temporary tree.
    std::unique_ptr<ReportSession> s;
    // Remade in init so each test sees only its own prompts and its own queue of answers.
    std::unique_ptr<testsupport::ScriptedPrompts> prompts;

    // Called before every test, so each starts with a current report even after a test resets it.
    void prepare()
    {
        app::PrepareReport(QStringLiteral("rptMasterInvList.rpt"),
                           {QStringLiteral("03/01/2024 to 03/31/2024"), QStringLiteral("PHARMACY"), QString()});
    }

private slots:
    void initTestCase()
    {
        // The layouts are copied so that the export beside a layout writes
        // into the test's own folder.
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("reports/REPORTS_")));
        // Copied from the source tree named by INVENTORY_SOURCE_DIR into root/reports, keeping its
        // REPORTS_ subfolder.
        const QString layout = QStringLiteral("REPORTS_/rptMasterInvList.rpt");
        QVERIFY(QFile::copy(QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("tests/reports/layouts/") + layout),
                            QDir(root.path()).filePath(QStringLiteral("reports/") + layout)));
        s = std::make_unique<ReportSession>(QString(), QDir(root.path()).filePath(QStringLiteral("reports")));
        const struct {
            const char *id, *name;
            double onHand;
        } lines[] = {{"A1", "AMOXICILLIN 500MG", 12.5}, {"P2", "PARACETAMOL 500MG", 40}};
        // Each row carries the report session key so the prepared report reads these two lines;
        // the workbook tests look for their codes and names.
        for (const auto& l : lines)
            fixtures::insert(s->db(), QStringLiteral("tbInvRptMasterInvList"),
                             {{"SessionKey", app::ReportSessionKey()}, {"ItemID", l.id}, {"ItemName", l.name},
                              {"OnHand", l.onHand}, {"FilledAt", QDateTime::currentDateTime()}});
    }
    // The session is closed explicitly at the end of the run, before the object and root go away.
    void cleanupTestCase() { s.reset(); }
    void init()
    {
        prompts = std::make_unique<testsupport::ScriptedPrompts>();
        prepare();
    }
    void cleanup()
    {
        // Undoes what tests change in shared state: the current report (reset by the "no report"
        // case), AskExport and ReportPath (set by besideTheLayout).
        prompts.reset();
        app::CurrentReport().reset();
        app::session().AskExport = false;
        app::session().ReportPath.clear();
    }

    void exportNames_data()
    {
        QTest::addColumn<QString>("userProfile");
        QTest::addColumn<QString>("nameSource");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("expected");
        // The stamp that, as the rows show, formats At1405 with a 24-hour clock down to the
        // second.
        const QString full = app::ExportRequest::fullStamp();
        const QString day = QStringLiteral("yyyy.MM.dd");
        QTest::newRow("the profile's My Documents, the layout's base name, the moment")
            << "/home/clerk" << "rptMasterInvList.rpt" << full
            << "/home/clerk/My Documents/rptMasterInvList.2024.01.31.14.05.09.xlsx";
        // "/home/clerk/" plus "My Documents" gives one slash between them, not two.
        QTest::newRow("a profile ending in a separator: one separator")
            << "/home/clerk/" << "rptMasterInvList.rpt" << full
            << "/home/clerk/My Documents/rptMasterInvList.2024.01.31.14.05.09.xlsx";
        // A profile ending in a backslash gets "My Documents" straight after it; the file name is
        // joined with a forward slash.
        QTest::newRow("a profile ending in a backslash: none added")
            << "C:\\Users\\clerk\\" << "rptMasterInvList.rpt" << full
            << "C:\\Users\\clerk\\My Documents/rptMasterInvList.2024.01.31.14.05.09.xlsx";
        // An empty profile falls back to the documents folder passed in, here "/docs".
        QTest::newRow("no profile: the documents folder")
            << "" << "rptMasterInvList.rpt" << full << "/docs/rptMasterInvList.2024.01.31.14.05.09.xlsx";
        // The last backslash-separated part is taken and ".rpt" dropped:
        // "\REPORTS_KOVA\rptForOrder_KOVA.rpt" gives "rptForOrder_KOVA".
        QTest::newRow("a layout's full path: its last part less the extension")
            << "" << "\\REPORTS_KOVA\\rptForOrder_KOVA.rpt" << full << "/docs/rptForOrder_KOVA.2024.01.31.14.05.09.xlsx";
        // A title with no extension is kept whole, spaces included; the day stamp leaves out the
        // time.
        QTest::newRow("a title taken whole, by the day")
            << "" << "Summary of PO and PR" << day << "/docs/Summary of PO and PR.2024.01.31.xlsx";
        QTest::newRow("a viewer caption: the hour of the day in 24 hours")
            << "" << "List of Created PO" << full << "/docs/List of Created PO.2024.01.31.14.05.09.xlsx";
    }
    void exportNames()
    {
        QFETCH(QString, userProfile);
        QFETCH(QString, nameSource);
        QFETCH(QString, stamp);
        QFETCH(QString, expected);
        // Arguments are the profile, the documents folder, the name source, the stamp format and
        // the moment.
        QCOMPARE(reports::documentsExportPath(userProfile, QStringLiteral("/docs"), nameSource, stamp, At1405), expected);
    }

    void reportFolderNames_data()
    {
        QTest::addColumn<QString>("reportPath");
        QTest::addColumn<QString>("expected");
        // ".rpt" is replaced by the day as MMddyyyy: 31 January 2024 gives "01312024.xlsx".
        QTest::newRow("the layout's path less .rpt, the day")
            << "/opt/inventory/reports/REPORTS_SKEVRA/ReportSummaryPerLocation.rpt"
            << "/opt/inventory/reports/REPORTS_SKEVRA/ReportSummaryPerLocation01312024.xlsx";
        // With no ".rpt" the day is appended to the whole path.
        QTest::newRow("a path without .rpt kept whole")
            << "/opt/inventory/ReportSummaryPerLocation" << "/opt/inventory/ReportSummaryPerLocation01312024.xlsx";
    }
    void reportFolderNames()
    {
        QFETCH(QString, reportPath);
        QFETCH(QString, expected);
        QCOMPARE(reports::reportFolderExportPath(reportPath, At1405), expected);
    }

    // Answered Yes, the workbook lands in the profile's My Documents, or
    // in the documents folder when the profile is empty or not set, made
    // when missing; it holds the report's detail lines.
    void theWorkbookLandsAndReadsBack_data()
    {
        // "-" stands for the variable being unset, kept apart from the empty string.
        QTest::addColumn<QString>("userProfile"); // "-": not set
        QTest::addColumn<QString>("folder");
        QTest::newRow("USERPROFILE set") << "{tmp}/profile" << "{tmp}/profile/My Documents";
        QTest::newRow("USERPROFILE empty") << "" << "{tmp}/home/Documents";
        QTest::newRow("USERPROFILE not set") << "-" << "{tmp}/home/Documents";
    }
    void theWorkbookLandsAndReadsBack()
    {
        QFETCH(QString, userProfile);
        QFETCH(QString, folder);
        QTemporaryDir tmp;
        auto here = [&](QString text) { return text.replace(QLatin1String("{tmp}"), tmp.path()); };
        // HOME and XDG_CONFIG_HOME point into tmp so the fallback documents folder lands under it,
        // as the expected "{tmp}/home/Documents" shows.
        Environment home("HOME", here(QStringLiteral("{tmp}/home")));
        Environment config("XDG_CONFIG_HOME", here(QStringLiteral("{tmp}/config")));
        Environment profile("USERPROFILE", userProfile == QLatin1String("-") ? std::nullopt
                                                                             : std::optional<QString>(here(userProfile)));
        folder = here(folder);

        QVERIFY(reports::ExportReport(QStringLiteral("rptMasterInvList.rpt"), app::ExportRequest::fullStamp()));
        // Two prompts: the question, then the information message.
        QCOMPARE(prompts->texts().size(), 2);
        QCOMPARE(prompts->seen[0].text, QStringLiteral("Do you wish to export the report?"));
        QCOMPARE(prompts->seen[0].title, QStringLiteral("Export Report to Disk"));
        QCOMPARE(prompts->seen[0].buttons, Prompt::Buttons::YesNo);
        QCOMPARE(prompts->seen[0].icon, Prompt::Icon::None);
        QCOMPARE(prompts->seen[1].title, QStringLiteral("Information"));
        QCOMPARE(prompts->seen[1].icon, Prompt::Icon::Information);
        const QStringList files = filesIn(folder);
        // Exactly one file: the folder was made for the export and nothing else, temporary files
        // included, is left in it.
        QCOMPARE(files.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^rptMasterInvList\\.\\d{4}\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.xlsx$"))
                     .match(files[0]).hasMatch(), qPrintable(files[0]));
        const QString path = QDir(folder).filePath(files[0]);
        // The message quotes the path with the platform's native separators.
        QCOMPARE(prompts->seen[1].text, QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(path));
        const QStringList texts = workbookTexts(path);
        // The heading "Item Code" and both fixture lines must appear among the workbook's texts.
        for (const char* expected : {"Item Code", "A1", "AMOXICILLIN 500MG", "P2", "PARACETAMOL 500MG"})
            QVERIFY2(texts.contains(QLatin1String(expected)), qPrintable(texts.join(QLatin1Char('|'))));
    }

    // No writes nothing and says nothing more.
    void answeringNoWritesNothing()
    {
        QTemporaryDir tmp;
        Environment profile("USERPROFILE", tmp.path());
        prompts->answers.enqueue(Prompt::Answer::No);
        // No returns false after the single question.
        QVERIFY(!reports::ExportReport(QStringLiteral("rptMasterInvList.rpt"), app::ExportRequest::fullStamp()));
        QCOMPARE(prompts->texts(), QStringList{"Do you wish to export the report?"});
        // My Documents is not even created when the answer is No.
        QVERIFY(!QDir(tmp.filePath(QStringLiteral("My Documents"))).exists());
    }

    // A file of that name already there is replaced only when the user
    // says so; No keeps it as it was.
    void aFileAlreadyThere_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replaced") << true;
        QTest::newRow("kept") << false;
    }
    void aFileAlreadyThere()
    {
        QFETCH(bool, replace);
        QTemporaryDir tmp;
        Environment profile("USERPROFILE", tmp.path());
        const QString folder = tmp.filePath(QStringLiteral("My Documents"));
        QVERIFY(QDir().mkpath(folder));
        // The quoted stamp "'day'" formats to the literal "day", so the export's name is "Summary
        // of PO and PR.day.xlsx", the name of this file.
        const QString path = QDir(folder).filePath(QStringLiteral("Summary of PO and PR.day.xlsx"));
        writeFile(path, "the morning's export");
        // First Yes answers the export question; the second answer is for replacing the file.
        prompts->answers << Prompt::Answer::Yes << (replace ? Prompt::Answer::Yes : Prompt::Answer::No);
        QCOMPARE(reports::ExportReport(QStringLiteral("Summary of PO and PR"), QStringLiteral("'day'")), replace);
        // Replacing adds the success message as a third prompt; keeping stops after the replace
        // question.
        QCOMPARE(prompts->texts().size(), replace ? 3 : 2);
        QCOMPARE(prompts->seen[1].text, QStringLiteral("The file %1 already exists. Replace it?").arg(QDir::toNativeSeparators(path)));
        QCOMPARE(prompts->seen[1].title, QStringLiteral("Export Report to Disk"));
        QCOMPARE(prompts->seen[1].buttons, Prompt::Buttons::YesNo);
        if (replace)
            QVERIFY(workbookTexts(path).contains(QStringLiteral("AMOXICILLIN 500MG")));
        else
            QCOMPARE(readAll(path), QByteArray("the morning's export"));
        // Only the one name remains either way, so nothing was written beside it.
        QCOMPARE(filesIn(folder), QStringList{QFileInfo(path).fileName()});
    }

    // A failure says why and nothing more: no success message, no partial
    // or temporary file, the earlier file as it was.
    void aFailureIsShownAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told");
        QTest::newRow("a file stands where the folder should be") << "blocked" << "cannot be made";
        QTest::newRow("a read-only folder") << "read-only" << "The report could not be exported to";
        QTest::newRow("a folder at the file's name: the workbook cannot be put in place")
            << "folder at the name" << "The report could not be exported to";
        QTest::newRow("the report fails") << "no report" << "No report has been prepared.";
        QTest::newRow("a full disk") << "full" << "No space left on device";
        QTest::newRow("a file outgrows the size limit") << "size limit" << "File too large";
    }
    void aFailureIsShownAndLeavesNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, told);
        // The root user can write into a read-only folder, so that case cannot fail there.
        if (fault == QLatin1String("read-only") && geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        std::optional<testsupport::FailingFolder> failing;
        if (fault == QLatin1String("full") || fault == QLatin1String("size limit")) {
            using Fault = testsupport::FailingFolder::Fault;
            failing.emplace(fault == QLatin1String("full") ? Fault::Full : Fault::SizeLimit);
            // A non-empty reason means this machine cannot simulate the fault, and the row is
            // skipped with it.
            if (!failing->unavailable().isEmpty())
                QSKIP(qPrintable(failing->unavailable()));
        }
        QTemporaryDir tmp;
        Environment profile("USERPROFILE", failing ? failing->path() : tmp.path());
        const QString folder = QDir(failing ? failing->path() : tmp.path()).filePath(QStringLiteral("My Documents"));
        // Named with the same "'day'" stamp used below, so the export targets this name and asks
        // to replace it.
        const QString earlier = QDir(folder).filePath(QStringLiteral("rptMasterInvList.day.xlsx"));
        if (fault == QLatin1String("blocked")) {
            // A file where My Documents should be stops the folder from being made; no replace
            // question follows, hence two prompts instead of three.
            writeFile(folder, "not a folder");
        } else if (fault == QLatin1String("folder at the name")) {
            // A directory at the workbook's name: the export can be written under another name but
            // not moved into place.
            QVERIFY(QDir().mkpath(earlier));
        } else {
            QVERIFY(QDir().mkpath(folder));
            writeFile(earlier, "the earlier export");
            if (fault == QLatin1String("read-only"))
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            else if (failing)
                failing->breakWrites();
            else
                app::CurrentReport().reset();
        }
        // Yes to export and Yes to replace, so every fault is reached after both questions.
        prompts->answers << Prompt::Answer::Yes << Prompt::Answer::Yes;
        QVERIFY(!reports::ExportReport(QStringLiteral("rptMasterInvList.rpt"), QStringLiteral("'day'")));
        // Writes are restored before checking so the reads below and the folder's removal work.
        if (failing)
            failing->mend();
        // Write permission comes back so the temporary folder can be deleted.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QStringList texts = prompts->texts();
        QCOMPARE(texts.size(), fault == QLatin1String("blocked") ? 2 : 3);
        QVERIFY2(texts.last().contains(told), qPrintable(texts.last()));
        QVERIFY(!texts.last().startsWith(QLatin1String("Report was successfully exported")));
        if (fault == QLatin1String("folder at the name")) {
            // The workbook written under its temporary name is gone again.
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{QFileInfo(earlier).fileName()});
            QVERIFY(QFileInfo(earlier).isDir());
        } else if (fault != QLatin1String("blocked")) {
            QCOMPARE(filesIn(folder), QStringList{QFileInfo(earlier).fileName()});
            QCOMPARE(readAll(earlier), QByteArray("the earlier export"));
        }
    }

    // Beside the layout: asked only once the summary's window has set
    // AskExport; the file is the layout's path less .rpt and the day, and
    // ReportPath then names it.
    void besideTheLayout_data()
    {
        QTest::addColumn<bool>("askExport");
        QTest::newRow("asked") << true;
        QTest::newRow("not asked before the window's OK or Cancel") << false;
    }
    void besideTheLayout()
    {
        QFETCH(bool, askExport);
        app::session().AskExport = askExport;
        const QString layout = QFileInfo(app::CurrentReport()->path()).absoluteFilePath();
        // Built from the current time; only the day enters the name, so it matches the export's
        // unless midnight passes in between.
        const QString expected = reports::reportFolderExportPath(layout, QDateTime::currentDateTime());
        QCOMPARE(reports::ExportToReportFolder(), askExport);
        // Asked, ReportPath names the workbook; not asked, it is the layout's absolute path.
        QCOMPARE(app::session().ReportPath, askExport ? expected : layout);
        QCOMPARE(QFileInfo::exists(expected), askExport);
        if (!askExport) {
            // When AskExport is unset no question is shown at all.
            QVERIFY(prompts->seen.isEmpty());
            return;
        }
        QVERIFY(expected.endsWith(QDate::currentDate().toString(QStringLiteral("MMddyyyy")) + QStringLiteral(".xlsx")));
        QCOMPARE(prompts->texts(), (QStringList{"Do you wish to export the report?",
                                                "Report was successfully exported to " + QDir::toNativeSeparators(expected)}));
        QVERIFY(workbookTexts(expected).contains(QStringLiteral("PARACETAMOL 500MG")));
        // Removed because it was written into root's reports folder, which later tests share.
        QFile::remove(expected);
    }

    // The export before the viewer and the viewer show one rendering of
    // the report.
    void oneRenderingForExportAndViewer()
    {
        QTemporaryDir tmp;
        // The export renders the current report; its print date marks that rendering.
        app::ExportCurrentReport(report::ExportFormat::Spreadsheet, tmp.filePath(QStringLiteral("x.xlsx")));
        const std::shared_ptr<report::Report> r = app::CurrentReport();
        QVERIFY(r->isRendered());
        const QDateTime rendered = r->printDate();
        // A pause long enough that a second rendering would carry a later print date.
        QTest::qWait(20);
        app::ShowReport(true, QStringLiteral("Master Inventory List"));
        QCOMPARE(r->printDate(), rendered);
        // Closes the viewer windows that ShowReport opened.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmReportViewer"))
                w->close();
    }
};

QTEST_MAIN(TestSpreadsheetExport)
#include "tst_spreadsheet_export.moc"
