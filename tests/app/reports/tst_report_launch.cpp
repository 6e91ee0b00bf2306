/*
 * Qt Test cases for launching reports: PrepareReport loads a named report into CurrentReport and
 * fills its fields, then printing, MDI and modal viewers and export or print-to-file act on that
 * report. One ReportSession lives across the whole run, and init clears the current report and
 * restores the report folder before each test, so no test depends on the state another one left.
 * Dialogs never wait for a user: each lambda queued on ScriptedPrompts receives the next dialog
 * and returns its result code. printingUsesThePrinterSetupChoice and the disk-failure test also
 * set the shared program printer and restore it afterwards.
 */
#include "ReportSession.h"
#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/frmReportViewer.h"
#include "app/reports/ReportViewerHost.h"
#include "app/reports/frmReportViewerModal.h"
#include "app/shell/PrinterSetup.h"
#include "report_engine/ReportError.h"
#include "report_engine/ReportView.h"
#include "support/FailingFolder.h"
#include "support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace app;

namespace {
// The current values of a report's fields; an invalid QVariant for a field
// that got none.
QVariantList currentValues(const report::Report& r)
{
    // Any field without a current value yields an invalid QVariant, so an expected list can mark
    // an empty field with a default QVariant.
    QVariantList out;
    for (int i = 0; i < r.parameterCount(); ++i)
        out << (r.hasCurrentValue(i) ? r.currentValue(i) : QVariant());
    return out;
}

// An empty string means fn threw nothing, so comparing the result with an expected message also
// checks that the call failed.
QString errorOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (...) {
        return describeException(std::current_exception());
    }
    return {};
}

// A file that cannot be opened gives an empty array, so a missing file fails the comparison
// instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The viewer's exports and its print into a PDF file.
enum class Output { Pdf, Spreadsheet, Text, PrintToFile };

// Sub-windows come in QMdiArea's default creation order, so index 0 is the viewer shown first;
// sub-windows holding any other widget are skipped.
QList<frmReportViewer*> viewers(QMdiArea& area)
{
    QList<frmReportViewer*> out;
    for (QMdiSubWindow* sub : area.subWindowList())
        if (auto* v = qobject_cast<frmReportViewer*>(sub->widget()))
            out << v;
    return out;
}
} // namespace

// These declarations let QTest::addColumn and QFETCH carry Output and Fault values as data
// columns.
Q_DECLARE_METATYPE(Output)
Q_DECLARE_METATYPE(testsupport::FailingFolder::Fault)

class TestReportLaunch : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Created in initTestCase and destroyed in cleanupTestCase, so every test shares one session
    // and its database.
    std::unique_ptr<ReportSession> s;

private slots:
    void initTestCase() { s = std::make_unique<ReportSession>(QStringLiteral("GRUX"), testLayoutsRoot()); }
    // Runs before every test function and every data row; siteFolderFirstThenTheCommonOne changes
    // ReportFolder, and most tests leave a report current.
    void init()
    {
        session().ReportFolder = QStringLiteral("REPORTS_GRUX");
        CurrentReport().reset();
    }
    void cleanupTestCase() { s.reset(); }

    // Values fill the fields by position. The second and fourth fields come back with a trailing
    // space ("S" becomes "S "), while the third does not. The fifth is numeric ("3" becomes 3.0).
    void valuesFillTheFieldsInOrder_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariantList>("fields");
        const QVariant none;
        QTest::newRow("fewer values leave the last fields empty")
            << QVariantList{"A1"} << QVariantList{"A1", none, none, none, none};
        QTest::newRow("extra values are ignored")
            << QVariantList{"A1", "S", "s", "C", "3", "extra"} << QVariantList{"A1", "S ", "s", "C ", 3.0};
        QTest::newRow("a blank after the two supplier fields only")
            << QVariantList{"0", "00012", "00012", "00012", "0"} << QVariantList{"0", "00012 ", "00012", "00012 ", 0.0};
    }
    // When the fifth field gets no value, effectiveValue(4) must be 7.0. Otherwise it is the
    // number supplied, for example 3.0 in the second row and 0.0 in the third.
    void valuesFillTheFieldsInOrder()
    {
        QFETCH(QVariantList, values);
        QFETCH(QVariantList, fields);
        PrepareReport(QStringLiteral("rptParams.rpt"), values);
        const report::Report& r = *CurrentReport();
        QCOMPARE(currentValues(r), fields);
        QCOMPARE(r.companyName(), QStringLiteral("NORTHGATE VALLEY MEDICAL CENTER"));
        // Pointer identity: the report uses the session's own database object.
        QCOMPARE(r.connection(), &s->db());
        QCOMPARE(r.effectiveValue(4).toDouble(), fields[4].isValid() ? fields[4].toDouble() : 7.0);
    }

    // A leading backslash on the name still resolves in the site folder. A name found in neither
    // folder throws an error that names both folders.
    void siteFolderFirstThenTheCommonOne()
    {
        PrepareReport(QStringLiteral("\\rptCommon.rpt"), {});
        QCOMPARE(CurrentReport()->title(), QStringLiteral("THIS SITE"));
        PrepareReport(QStringLiteral("rptParams.rpt"), {});
        QCOMPARE(CurrentReport()->title(), QStringLiteral("PARAMETERS"));

        // Kept so the test can show that a failed PrepareReport leaves the previous report
        // current.
        const auto before = CurrentReport();
        QCOMPARE(errorOf([] { PrepareReport(QStringLiteral("rptMissing.rpt"), {}); }),
                 QStringLiteral("The report file rptMissing.rpt was not found in REPORTS_GRUX or REPORTS_."));
        QCOMPARE(CurrentReport(), before);

        // With another site folder, the same file name yields the report titled EVERY SITE instead
        // of THIS SITE.
        session().ReportFolder = QStringLiteral("REPORTS_TELP");
        PrepareReport(QStringLiteral("rptCommon.rpt"), {});
        QCOMPARE(CurrentReport()->title(), QStringLiteral("EVERY SITE"));
    }

    // The subreport takes its own list, and only its one field is filled, so "ignored" is dropped.
    // "00012" gains the same trailing space as the parent's second field, and the value reaches
    // the rendered text named summary.
    void subreportsGetTheirOwnList()
    {
        PrepareReport(QStringLiteral("rptParams.rpt"), {QStringLiteral("A1")});
        PrepareSubreport(QStringLiteral("SUMMARY"), {QStringLiteral("00012"), QStringLiteral("ignored")});
        QCOMPARE(CurrentReport()->subreport(QStringLiteral("SUMMARY")).currentValue(0), QVariant(QStringLiteral("00012 ")));
        const auto doc = CurrentReport()->render();
        QCOMPARE(doc->textsNamed(QStringLiteral("summary")), QStringList{QStringLiteral("00012 ")});
        // An unknown subreport name throws, and the message names the parent report.
        QCOMPARE(errorOf([] { PrepareSubreport(QStringLiteral("Other"), {}); }),
                 QStringLiteral("The report rptParams has no subreport named \"Other\"."));
    }

    // The handler points the print dialog's printer at a PDF file and records the dialog's last
    // page. An empty string comes back as a single space in the fourth field, and "1,234.60" stays
    // text.
    void printReportPassesValuesUnchanged()
    {
        testsupport::ScriptedPrompts prompts;
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        int pages = 0;
        prompts.dialogs.enqueue([&](QDialog* d) {
            auto* dialog = qobject_cast<QPrintDialog*>(d);
            dialog->printer()->setOutputFileName(pdf);
            pages = dialog->maxPage();
            return int(QDialog::Accepted);
        });
        PrintReport(QStringLiteral("rptParams.rpt"), true,
                    {QStringLiteral("0"), QStringLiteral("00012"), QStringLiteral("1,234.60"), QString(), QStringLiteral("15")});
        QCOMPARE(currentValues(*CurrentReport()),
                 (QVariantList{"0", "00012 ", "1,234.60", " ", 15.0}));
        QCOMPARE(pages, 1);
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.readAll().startsWith("%PDF-"));
    }

    // What "Printer Setup" chose is where and how reports print; the page
    // stays each report's own. (Duplex and paper tray pass the same way, but
    // only a real printer keeps them: a PDF file has neither.)
    void printingUsesThePrinterSetupChoice_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait report") << false;
        QTest::newRow("landscape report") << true;
    }
    // The handler picks the orientation opposite to the report's own, so the checks show that the
    // report's orientation wins. The output file and copy count, by contrast, come from the setup.
    void printingUsesThePrinterSetupChoice()
    {
        QFETCH(bool, landscape);
        testsupport::ScriptedPrompts prompts;
        const QString chosenFile = dir.filePath(QStringLiteral("chosen.pdf"));
        // Removing any earlier file means the later check proves that this run wrote it.
        QFile::remove(chosenFile);
        prompts.dialogs.enqueue([&](QDialog* d) {
            QPrinter* chosen = qobject_cast<QPrintDialog*>(d)->printer();
            chosen->setOutputFormat(QPrinter::PdfFormat);
            chosen->setOutputFileName(chosenFile);
            chosen->setCopyCount(3);
            chosen->setPageOrientation(landscape ? QPageLayout::Portrait : QPageLayout::Landscape);
            return int(QDialog::Accepted);
        });
        // The queued handler answers the dialog opened here; its choices then show up in
        // shell::programPrinter.
        shell::printerSetup(nullptr);

        report::Document doc;
        doc.landscape = landscape;
        doc.pageSize = landscape ? QSizeF(330, 216) : QSizeF(216, 330);
        QPrinter printer(QPrinter::HighResolution);
        usePrinterSetup(shell::programPrinter(), doc, printer);
        QCOMPARE(printer.outputFileName(), chosenFile);
        QCOMPARE(printer.copyCount(), 3);
        QCOMPARE(printer.pageLayout().orientation(), landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Both rows expect a 216 x 330 mm page: the landscape report's 330 x 216 page ends up as
        // 216 x 330 with landscape orientation.
        QVERIFY(printer.pageLayout().pageSize().size(QPageSize::Millimeter).toSize() == QSize(216, 330));

        // Printed without a dialog: on the chosen device.
        PrintReport(QStringLiteral("rptParams.rpt"), false,
                    {QStringLiteral("0"), QStringLiteral("00012"), QString(), QString(), QStringLiteral("15")});
        QFile printed(chosenFile);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.readAll().startsWith("%PDF-"));
        // Passing false prints straight to the chosen device without showing any dialog.
        QVERIFY(prompts.seen.isEmpty());
        // Puts the shared program printer back on its native format before later tests print.
        shell::programPrinter().setOutputFormat(QPrinter::NativeFormat);
    }

    // Unlike PrepareReport, PrintReport rejects a list shorter than the report's five fields, and
    // it throws before any dialog opens.
    void printReportRefusesAShortList()
    {
        testsupport::ScriptedPrompts prompts;
        QCOMPARE(errorOf([] { PrintReport(QStringLiteral("rptParams.rpt"), true, {QStringLiteral("A1")}); }),
                 QStringLiteral("The report rptParams needs 5 parameter values; 1 were given."));
        QVERIFY(prompts.dialogsSeen.isEmpty());
    }

    // Each viewer holds the report that was current when it was shown. ShowReport's flag decides
    // the group tree: with true it is shown, here with one top-level group, and with false it is
    // hidden.
    void eachViewerKeepsItsReport()
    {
        QMdiArea area;
        WindowRegistry::instance().setMdiArea(&area);
        PrepareReport(QStringLiteral("rptGrouped.rpt"), {});
        ShowReport(true, QStringLiteral("First"));
        const auto first = CurrentReport();
        PrepareReport(QStringLiteral("rptCommon.rpt"), {});
        ShowReport(false, QStringLiteral("Second"));
        const auto second = CurrentReport();

        QList<frmReportViewer*> open = viewers(area);
        QCOMPARE(open.size(), 2);
        QCOMPARE(open[0]->windowTitle(), QStringLiteral("First"));
        QCOMPARE(open[0]->report(), first);
        QVERIFY(open[0]->CRViewer1()->isGroupTreeVisible());
        QCOMPARE(open[0]->CRViewer1()->findChild<QTreeWidget*>(QStringLiteral("tvwGroupTree"))->topLevelItemCount(), 1);
        QCOMPARE(open[1]->report(), second);
        QVERIFY(!open[1]->CRViewer1()->isGroupTreeVisible());
        QVERIFY(area.subWindowList()[0]->isMaximized() || area.subWindowList()[1]->isMaximized());

        QVERIFY(area.subWindowList()[0]->close());
        // Deleting the closed sub-window is deferred; flushing DeferredDelete events applies it
        // before the checks, after which no report is current.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!CurrentReport());
        open = viewers(area);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0]->report(), second);
        // The remaining viewer still renders its own report, the site-folder rptCommon.
        QCOMPARE(open[0]->CRViewer1()->document()->texts(), QStringList{QStringLiteral("THIS SITE")});
    }

    // A report shown while a window or a question still holds the focus
    // comes to the front once the main window has it back, rather than the
    // viewer that was in front before.
    void aNewViewerComesToTheFront()
    {
        // Activation is asynchronous, so each step waits for the active window and processes
        // events before reading the active sub-window.
        QMainWindow main;
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        WindowRegistry::instance().setMdiArea(area);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        PrepareReport(QStringLiteral("rptCommon.rpt"), {});
        ShowReport(false, QStringLiteral("First"));
        QApplication::processEvents();
        QCOMPARE(area->activeSubWindow()->widget()->windowTitle(), QStringLiteral("First"));

        QDialog question(&main);
        question.show();
        question.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&question));
        PrepareReport(QStringLiteral("rptCommon.rpt"), {});
        ShowReport(false, QStringLiteral("Second"));
        question.close();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QApplication::processEvents();
        QCOMPARE(area->activeSubWindow()->widget()->windowTitle(), QStringLiteral("Second"));
        // Clears the registry's area before main, which owns the area, is destroyed.
        WindowRegistry::instance().setMdiArea(nullptr);
    }

    // The handler runs while the modal viewer is open: it records the title, the page count and
    // whether a report is still current. Once the viewer returns, no report is current.
    void modalViewerReturnsWhenClosed()
    {
        testsupport::ScriptedPrompts prompts;
        QString title;
        int pages = 0;
        bool heldWhileOpen = false;
        prompts.dialogs.enqueue([&](QDialog* d) {
            auto* viewer = qobject_cast<frmReportViewerModal*>(d);
            title = viewer->windowTitle();
            pages = viewer->CRViewer1()->pageCount();
            heldWhileOpen = CurrentReport() != nullptr;
            return int(QDialog::Accepted);
        });
        PrepareReport(QStringLiteral("rptGrouped.rpt"), {});
        ShowReportModal(false, QStringLiteral("Users"));
        QCOMPARE(title, QStringLiteral("Users"));
        QCOMPARE(pages, 1);
        QVERIFY(heldWhileOpen);
        QVERIFY(!CurrentReport());
    }

    void viewerExportsItsReport()
    {
        testsupport::ScriptedPrompts prompts;
        QMdiArea area;
        WindowRegistry::instance().setMdiArea(&area);
        PrepareReport(QStringLiteral("rptGrouped.rpt"), {});
        ShowReport(true, QStringLiteral("Users"));
        const QString path = dir.filePath(QStringLiteral("users.txt"));
        prompts.dialogs.enqueue([&](QDialog* d) {
            qobject_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        // Emitting exportRequested acts as the user's choice of text export; the queued handler
        // then answers the file dialog with the path.
        emit viewers(area).first()->CRViewer1()->exportRequested(report::ExportFormat::Text);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()),
                 QStringLiteral("Department 4\nCLERK01\tMaria Santos\nPage 1 of 1\n"));
        QCOMPARE(prompts.texts().last(), QStringLiteral("Report was successfully exported to ") + path);
    }

    // A file the disk cannot take is said, with its name and the system's
    // reason, and nothing more: no success, neither the file nor a
    // temporary one left, the earlier file of that name as it was.
    void aFileTheDiskCannotTakeLeavesTheEarlierOne_data()
    {
        using Fault = testsupport::FailingFolder::Fault;
        // Four outputs times three failures make twelve rows, named like "export to text,
        // read-only file system".
        QTest::addColumn<Output>("output");
        QTest::addColumn<Fault>("fault");
        const std::pair<Output, const char*> outputs[] = {{Output::Pdf, "export to PDF"},
                                                          {Output::Spreadsheet, "export to a workbook"},
                                                          {Output::Text, "export to text"},
                                                          {Output::PrintToFile, "print into a PDF file"}};
        const std::pair<Fault, const char*> faults[] = {{Fault::Full, "full file system"},
                                                        {Fault::ReadOnly, "read-only file system"},
                                                        {Fault::SizeLimit, "file size limit"}};
        for (const auto& [output, did] : outputs)
            for (const auto& [fault, where] : faults)
                QTest::addRow("%s, %s", did, where) << output << fault;
    }
    void aFileTheDiskCannotTakeLeavesTheEarlierOne()
    {
        QFETCH(Output, output);
        QFETCH(testsupport::FailingFolder::Fault, fault);
        testsupport::FailingFolder folder(fault);
        // A failure kind that cannot be produced on this system is skipped, with the folder's
        // reason.
        if (!folder.unavailable().isEmpty())
            QSKIP(qPrintable(folder.unavailable()));
        PrepareReport(QStringLiteral("rptGrouped.rpt"), {});
        const auto doc = CurrentReport()->render();
        // Indexed by int(output) in enum order, so PrintToFile (3) writes a PDF file, as Pdf (0)
        // does.
        const char* const suffixes[] = {"pdf", "xlsx", "txt", "pdf"};
        const QString path = folder.filePath(QStringLiteral("users.") + QLatin1String(suffixes[int(output)]));
        {
            // The earlier file is written before writes are broken, so the test can show that a
            // failed output leaves it as it was.
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier file");
        }

        testsupport::ScriptedPrompts prompts;
        QPrinter& setup = shell::programPrinter();
        // Restores the shared program printer even when a later check returns early.
        const auto afterwards = qScopeGuard([&] {
            setup.setOutputFileName({});
            setup.setOutputFormat(QPrinter::NativeFormat);
        });
        folder.breakWrites();
        const QString error = errorOf([&] {
            if (output == Output::PrintToFile) {
                setup.setOutputFormat(QPrinter::PdfFormat);
                setup.setOutputFileName(path);
                printReportDocument(*doc, false);
                return;
            }
            prompts.dialogs.enqueue([&](QDialog* d) {
                qobject_cast<QFileDialog*>(d)->selectFile(path);
                return int(QDialog::Accepted);
            });
            // The cast carries Output's number over to ExportFormat, so Pdf, Spreadsheet and Text
            // must stay in the same order in both enums.
            exportReportDocument(*doc, report::ExportFormat(int(output)), QStringLiteral("users"));
        });
        // Writes are restored before the checks, which read and list the folder.
        folder.mend();

        // The expected message shows the path with native separators, for example backslashes on
        // Windows.
        const QString file = QDir::toNativeSeparators(path);
        QCOMPARE(error, output == Output::PrintToFile
                            ? QStringLiteral("The report cannot be printed to the file \"%1\": %2").arg(file, folder.cause())
                            : QStringLiteral("The report could not be exported to %1: %2").arg(file, folder.cause()));
        // No message text at all, so no success message followed the error.
        QCOMPARE(prompts.texts(), QStringList{});
        // The folder holds only the earlier file: no partial output and no temporary file.
        QCOMPARE(folder.entries(), QStringList{QFileInfo(path).fileName()});
        QCOMPARE(readAll(path), QByteArray("the earlier file"));
    }
};

// The moc include is needed because the Q_OBJECT test class is defined in this source.
QTEST_MAIN(TestReportLaunch)
#include "tst_report_launch.moc"
