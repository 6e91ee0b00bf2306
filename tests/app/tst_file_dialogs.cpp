#include "app/CurrentUser.h"
#include "app/FileDialogs.h"
#include "app/frmLogin.h"
#include "app/reports/ReportViewerHost.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace app;
using testsupport::TestDb;

namespace {

// The POSIX locks this process holds on a file as the kernel lists them
// (kind, mode, range), without the list's own numbering.
QStringList locksHeld(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {QStringLiteral("missing")};
    const QByteArray file = QString::asprintf("%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                                              static_cast<unsigned long long>(st.st_ino))
                                .toLatin1();
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    QFile list(QStringLiteral("/proc/locks"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("unreadable")};
    QStringList held;
    // "1: POSIX  ADVISORY  READ 4242 08:02:131 128 128"; waiters read "1: -> POSIX …".
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 8 && f[1] == "POSIX" && f[4] == pid && f[5] == file)
            held << QString::fromLatin1(f[3] + ' ' + f[6] + '-' + f[7]);
    }
    return held;
}

enum class Dialog { Export, ExportFromDatabaseFolder, DatabaseFile, Print };

} // namespace

Q_DECLARE_METATYPE(Dialog)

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
};

QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
