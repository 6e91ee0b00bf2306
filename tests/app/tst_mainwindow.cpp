#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/frmInvMain.h"
#include "app/reports/ReportLaunch.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"

#include <QLabel>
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
