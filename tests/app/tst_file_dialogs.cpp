#include "app/CurrentUser.h"
#include "app/FileDialogs.h"
#include "app/Session.h"
#include "app/frmLogin.h"
#include "app/reports/ReportViewerHost.h"
#include "app/shell/PrinterSetup.h"
#include "support/DatabaseFiles.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace app;
using testsupport::locksHeld;
using testsupport::TestDb;

namespace {

// Qt's dialogs ask their own questions (replace the file? overwrite it?)
// in message boxes of their own, outside the prompt service: one that
// shows is answered No at once, so that it fails the test instead of
// blocking it.
void answerQtsOwnQuestionsNo(QDialog* dialog)
{
    QTimer::singleShot(0, dialog, [dialog] {
        for (QMessageBox* box : dialog->findChildren<QMessageBox*>())
            if (box->isVisible()) {
                if (QAbstractButton* no = box->button(QMessageBox::No))
                    no->click();
                else
                    box->reject();
            }
    });
}

// The user's click on the dialog's accepting button (Save, Print, OK).
void pressAccept(QDialog* dialog)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(box);
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            QVERIFY(button->isEnabled());
            button->click();
            return;
        }
    QFAIL("no accepting button");
}

enum class Dialog { Export, ExportFromDatabaseFolder, DatabaseFile, Print };

// Where the user names a file to write: the report export, the viewer's
// print to a file, "Printer Setup", and the printing into the file
// "Printer Setup" kept, without a dialog.
enum class Output { Export, Print, PrinterSetup, PrinterSetupsFile };
// How the file is named.
enum class Named { Database, Wal, Journal, Link, Relative, OtherFile };

} // namespace

Q_DECLARE_METATYPE(Dialog)
Q_DECLARE_METATYPE(Output)
Q_DECLARE_METATYPE(Named)

class TestFileDialogs : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;

private slots:
    void initTestCase()
    {
        if (testsupport::engineName() != QLatin1String("sqlite"))
            QSKIP("the locks of an embedded database file");
        if (!QFileInfo(QStringLiteral("/proc/locks")).isReadable())
            QSKIP("the kernel lists no locks here");
        fixtures::isolateSettings(settingsDir.path());
        listFilesByNameOnly(); // as the program does at start
    }

    // Listing the folder the database lies in leaves the connection's locks
    // on its file and on its -shm as they were: a descriptor of either
    // opened and closed outside SQLite would drop them all. The print
    // dialog lists the home folder for its file-name completion.
    void listingTheDatabasesFolderKeepsItsLocks_data()
    {
        QTest::addColumn<Dialog>("dialog");
        QTest::newRow("report export") << Dialog::Export;
        // The dialog is made in the working folder before it is given its own.
        QTest::newRow("report export, started in the database's folder") << Dialog::ExportFromDatabaseFolder;
        QTest::newRow("log-in database file") << Dialog::DatabaseFile;
        QTest::newRow("print, database in the home folder") << Dialog::Print;
    }
    void listingTheDatabasesFolderKeepsItsLocks()
    {
        QFETCH(Dialog, dialog);
        TestDb t = TestDb::fresh();
        const QString folder = QFileInfo(t.spec.path).absolutePath();
        const auto locks = [&] {
            return QStringLiteral("database: %1; -shm: %2")
                .arg(locksHeld(t.spec.path).join(QLatin1String(", ")),
                     locksHeld(t.spec.path + QStringLiteral("-shm")).join(QLatin1String(", ")));
        };
        const QString before = locks();
        QVERIFY2(!locksHeld(t.spec.path).isEmpty() && !locksHeld(t.spec.path + QStringLiteral("-shm")).isEmpty(),
                 qPrintable(before));

        testsupport::ScriptedPrompts prompts;
        QString listed;
        prompts.dialogs.enqueue([&](QDialog* d) {
            auto* model = d->findChild<QFileSystemModel*>();
            if (!model)
                return int(QDialog::Rejected);
            QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
            if (auto* files = qobject_cast<QFileDialog*>(d))
                files->setDirectory(folder);
            d->show();
            if (!QTest::qWaitFor([&] { return loaded.contains(QVariantList{folder}); }))
                return int(QDialog::Rejected);
            QCoreApplication::processEvents();
            listed = model->rootPath();
            d->hide();
            return int(QDialog::Rejected);
        });
        switch (dialog) {
        case Dialog::ExportFromDatabaseFolder: {
            const QString was = QDir::currentPath();
            QDir::setCurrent(folder);
            const bool exported =
                exportReportDocument(report::Document{}, report::ExportFormat::Pdf, QStringLiteral("Users"));
            QDir::setCurrent(was);
            QVERIFY(!exported);
            break;
        }
        case Dialog::Export:
            QVERIFY(!exportReportDocument(report::Document{}, report::ExportFormat::Pdf, QStringLiteral("Users")));
            break;
        case Dialog::DatabaseFile: {
            clsCurrentUser user;
            frmLogin login(&user);
            login.findChild<QLineEdit*>(QStringLiteral("txtDatabaseFile"))->setText(t.spec.path);
            login.findChild<QToolButton*>(QStringLiteral("cmdBrowse"))->click();
            QCOMPARE(login.findChild<QLineEdit*>(QStringLiteral("txtDatabaseFile"))->text(), t.spec.path);
            break;
        }
        case Dialog::Print: {
            const QByteArray home = qgetenv("HOME");
            qputenv("HOME", QFile::encodeName(folder));
            const bool printed = printReportDocument(report::Document{}, true);
            qputenv("HOME", home);
            QVERIFY(!printed);
            break;
        }
        }
        QCOMPARE(prompts.dialogsSeen.size(), 1);
        QCOMPARE(listed, folder);
        QCOMPARE(locks(), before);
        // The connection still works.
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toInt(), 0);
    }

    // No output the user names is the open database or one of its
    // companions, however it is named: refused with a message before
    // anything (Qt's own check of the print dialog's file included) opens
    // it, the dialog staying open; the files, their locks and the rows stay
    // as they were. Any other file is still taken.
    void anOutputFileIsNeverTheDatabase_data()
    {
        QTest::addColumn<Output>("output");
        QTest::addColumn<Named>("named");
        QTest::newRow("export, the database") << Output::Export << Named::Database;
        QTest::newRow("export, its -journal, not there") << Output::Export << Named::Journal;
        QTest::newRow("export, through a link") << Output::Export << Named::Link;
        QTest::newRow("print to a file, the database") << Output::Print << Named::Database;
        QTest::newRow("print to a file, its -wal") << Output::Print << Named::Wal;
        QTest::newRow("print to a file, relative to the working folder") << Output::Print << Named::Relative;
        QTest::newRow("printer set-up, the database") << Output::PrinterSetup << Named::Database;
        QTest::newRow("printer set-up, through a link") << Output::PrinterSetup << Named::Link;
        QTest::newRow("printing into the file printer set-up kept") << Output::PrinterSetupsFile << Named::Database;
        QTest::newRow("printer set-up, another file: kept") << Output::PrinterSetup << Named::OtherFile;
    }
    void anOutputFileIsNeverTheDatabase()
    {
        QFETCH(Output, output);
        QFETCH(Named, named);
        TestDb t = TestDb::fresh();
        fixtures::hospital(*t.db);
        fixtures::addUser(*t.db, QStringLiteral("ADMIN"), QStringLiteral("00"), QStringLiteral("admin"));
        clsCurrentUser user;
        QVERIFY(fixtures::logIn(user, t.spec, QStringLiteral("ADMIN"), QStringLiteral("admin")));
        QPrinter& setup = shell::programPrinter();
        const auto afterwards = qScopeGuard([&] {
            session().reset();
            setup.setOutputFileName({});
            setup.setOutputFormat(QPrinter::NativeFormat);
        });
        const QString database = QFileInfo(t.spec.path).absoluteFilePath();
        const QString wal = database + QStringLiteral("-wal");
        const QString journal = database + QStringLiteral("-journal");
        QVERIFY(QFileInfo::exists(wal) && !QFileInfo::exists(journal));

        QTemporaryDir elsewhere;
        QString typed;
        switch (named) {
        case Named::Database: typed = database; break;
        case Named::Wal: typed = wal; break;
        case Named::Journal: typed = journal; break;
        case Named::Link:
            typed = elsewhere.filePath(QStringLiteral("report.pdf"));
            QVERIFY(QFile::link(database, typed));
            break;
        case Named::Relative: typed = QFileInfo(database).fileName(); break;
        case Named::OtherFile: typed = elsewhere.filePath(QStringLiteral("report.pdf")); break;
        }
        const bool refused = named != Named::OtherFile;

        const auto state = [&] { return testsupport::databaseFilesState(database); };
        const QString before = state();
        QVERIFY2(!locksHeld(database).isEmpty(), qPrintable(before));

        testsupport::ScriptedPrompts prompts;
        bool stillOpen = false;
        prompts.dialogs.enqueue([&](QDialog* d) {
            d->show();
            if (qobject_cast<QPrintDialog*>(d)) {
                auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
                printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
                d->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(typed);
            } else {
                d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
            }
            answerQtsOwnQuestionsNo(d);
            pressAccept(d);
            stillOpen = d->isVisible();
            d->hide();
            return d->result();
        });
        bool written = false;
        switch (output) {
        case Output::Export:
            written = exportReportDocument(report::Document{}, report::ExportFormat::Pdf, QStringLiteral("Users"));
            break;
        case Output::Print: {
            // Qt tries a relative name in the working folder.
            const QString was = QDir::currentPath();
            QDir::setCurrent(QFileInfo(database).absolutePath());
            written = printReportDocument(report::Document{}, true);
            QDir::setCurrent(was);
            break;
        }
        case Output::PrinterSetup:
            shell::printerSetup(nullptr);
            written = setup.outputFormat() == QPrinter::PdfFormat && setup.outputFileName() == typed;
            break;
        case Output::PrinterSetupsFile:
            setup.setOutputFormat(QPrinter::PdfFormat);
            setup.setOutputFileName(typed);
            written = printReportDocument(report::Document{}, false);
            break;
        }

        QCOMPARE(state(), before);
        QCOMPARE(session().database().scalar(QStringLiteral("SELECT COUNT(*) FROM tbPasswordMain")).toInt(), 1);
        if (refused) {
            const QString refusal = QStringLiteral("The file \"%1\" belongs to the open database and cannot be "
                                                   "written to. Please choose a different file name.")
                                        .arg(QDir::toNativeSeparators(typed));
            QCOMPARE(prompts.texts(), QStringList{refusal});
            QVERIFY(!written);
            QCOMPARE(stillOpen, output != Output::PrinterSetupsFile);
        } else {
            QCOMPARE(prompts.texts(), QStringList{});
            QVERIFY(written);
            QVERIFY(!stillOpen);
        }
        QCOMPARE(prompts.dialogsSeen.size(), output == Output::PrinterSetupsFile ? 0 : 1);
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
