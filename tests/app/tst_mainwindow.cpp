#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "app/frmInvMain.h"
#include "app/shell/LockKeys.h"
#include "app/reports/ReportLaunch.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"
#include "support/Windows.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using namespace app;
using testsupport::TestDb;

class TestMainWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    struct LoggedIn {
        TestDb t = TestDb::fresh();
        clsCurrentUser user;
        LoggedIn(bool loadProgramOnce)
        {
            fixtures::hospital(*t.db, {{QStringLiteral("IsLoadProgram"), loadProgramOnce ? 1 : 0}});
            fixtures::addUser(*t.db, QStringLiteral("CLERK01"), QStringLiteral("4"), QStringLiteral("pw"),
                              QStringLiteral("Maria Santos"));
            if (!user.logIn(t.spec, QStringLiteral("CLERK01"), QStringLiteral("pw")))
                qFatal("log-in failed");
            session().reset();
            session().CurrentUser = &user;
            LoadHospitalInfo(*user.SQLConnection(), session());
        }
        ~LoggedIn() { session().CurrentUser = nullptr; }
        int logLines(const QString& prefix)
        {
            return t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLog WHERE LogText = ?"),
                                {prefix + QStringLiteral("Maria Santos")}).toInt();
        }
    };

private slots:
    void initTestCase()
    {
        // The windows of one case closing must not end the test program.
        QApplication::setQuitOnLastWindowClosed(false);
        fixtures::isolateSettings(dir.path());
        frmInvMain::setInstanceLockPath(dir.filePath(QStringLiteral("instance.lock")));
    }

    void secondCopyIsRefusedOnlyWhenTheSiteAsks_data()
    {
        QTest::addColumn<bool>("loadProgramOnce");
        QTest::addColumn<bool>("runs");
        QTest::newRow("IsLoadProgram set") << true << false;
        QTest::newRow("IsLoadProgram clear") << false << true;
    }
    void secondCopyIsRefusedOnlyWhenTheSiteAsks()
    {
        QFETCH(bool, loadProgramOnce);
        QFETCH(bool, runs);
        LoggedIn s(loadProgramOnce);
        testsupport::ScriptedPrompts prompts;
        QLockFile firstCopy(frmInvMain::instanceLockPath());
        QVERIFY(firstCopy.tryLock(0));
        {
            frmInvMain w;
            QCOMPARE(w.load(), runs);
            if (!runs) {
                QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Inventory program is Already Loaded")});
                QCOMPARE(prompts.seen[0].title, QStringLiteral("MESSAGE"));
            }
        }
        QCOMPARE(s.logLines(QStringLiteral("Login User : ")), runs ? 1 : 0);
        QCOMPARE(s.logLines(QStringLiteral("Logout User : ")), runs ? 1 : 0);
    }

    void loadFillsTheStatusBarAndLogsInAndOut()
    {
        LoggedIn s(true);
        testsupport::ScriptedPrompts prompts;
        {
            frmInvMain w;
            QVERIFY(w.load());
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("pnlUser"))->text(), QStringLiteral("     Maria Santos"));
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("pnlServer"))->text(), s.user.ServerName());
            QCOMPARE(w.windowTitle(), QStringLiteral("Inventory System"));
            QCOMPARE(s.logLines(QStringLiteral("Login User : ")), 1);
            QVERIFY(w.close());
            QCOMPARE(s.logLines(QStringLiteral("Logout User : ")), 1);
        }
        QCOMPARE(s.logLines(QStringLiteral("Logout User : ")), 1);
        QVERIFY(prompts.seen.isEmpty());
    }

    // Exit closes every open window before the session ends; a window that
    // refuses (an unsaved document) keeps the program and its session.
    void exitClosesEveryWindowFirst_data()
    {
        QTest::addColumn<QString>("refusing");
        QTest::newRow("every window closes") << "";
        QTest::newRow("a window of its own refuses") << "frmOwn";
    }
    void exitClosesEveryWindowFirst()
    {
        QFETCH(QString, refusing);
        LoggedIn s(false);
        testsupport::ScriptedPrompts prompts;
        WindowRegistry& registry = WindowRegistry::instance();
        {
            frmInvMain w;
            QVERIFY(w.load());
            w.show();
            testsupport::openTwoWindows(refusing);
            w.runCommand(QStringLiteral("mnuExit"));
            QCOMPARE(w.isHidden(), refusing.isEmpty());
            if (refusing.isEmpty()) {
                QVERIFY(registry.window(QStringLiteral("frmOwn"))->isHidden());
                QVERIFY(w.mdiArea()->subWindowList().constFirst()->isHidden());
            } else {
                QVERIFY(registry.window(refusing)->isVisible());
            }
            QCOMPARE(s.logLines(QStringLiteral("Logout User : ")), refusing.isEmpty() ? 1 : 0);
            registry.reset();
        }
        QCOMPARE(s.logLines(QStringLiteral("Logout User : ")), 1);
        QVERIFY(prompts.seen.isEmpty());
    }

    // Headless, the platform tells no lock key: the panels stay empty rather
    // than claim a state.
    void lockKeyPanelsShowOnlyAKnownState_data()
    {
        QTest::addColumn<int>("state"); // -1 unknown, 0 off, 1 on
        QTest::addColumn<QString>("text");
        QTest::newRow("on") << 1 << "CAPS";
        QTest::newRow("off") << 0 << "";
        QTest::newRow("unknown") << -1 << "";
    }
    void lockKeyPanelsShowOnlyAKnownState()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        const std::optional<bool> on = state < 0 ? std::nullopt : std::optional<bool>(state == 1);
        QCOMPARE(shell::lockPanelText(QStringLiteral("CAPS"), on), text);

        LoggedIn s(false);
        testsupport::ScriptedPrompts prompts;
        frmInvMain w;
        QVERIFY(w.load());
        for (const char* panel : {"pnlCaps", "pnlNum", "pnlIns"})
            QCOMPARE(w.findChild<QLabel*>(QLatin1String(panel))->text(), QString());
    }

    // Closing the main window logs out: the session's report work rows go.
    void logOutRemovesTheSessionsReportRows()
    {
        LoggedIn s(false);
        testsupport::ScriptedPrompts prompts;
        for (const QString& key : {ReportSessionKey(), QStringLiteral("another session")})
            fixtures::insert(*s.t.db, QStringLiteral("tbInvRptIssuance"), {{QStringLiteral("SessionKey"), key}});
        {
            frmInvMain w;
            QVERIFY(w.load());
            QVERIFY(w.close());
        }
        QCOMPARE(s.t.db->scalar(QStringLiteral("SELECT SessionKey FROM tbInvRptIssuance")).toString(),
                 QStringLiteral("another session"));
        QCOMPARE(s.t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRptIssuance")).toInt(), 1);
    }

    void alertMovesOneChangedLetterAlongTheText()
    {
        const QString text = QStringLiteral("Purchase Request detected...");
        QCOMPARE(frmInvMain::alertCaption(text, 1), QStringLiteral("purchase Request detected..."));
        QCOMPARE(frmInvMain::alertCaption(text, 2), QStringLiteral("PUrchase Request detected..."));
        QCOMPARE(frmInvMain::alertCaption(text, 10), QStringLiteral("Purchase request detected..."));
        QCOMPARE(frmInvMain::alertCaption(text, 9), text); // a blank stays a blank
        QCOMPARE(frmInvMain::alertCaption(text, 28), text); // and so does a dot
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
