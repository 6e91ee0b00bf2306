/*
 * Tests logging in to the inventory program through clsCurrentUser and the frmLogin dialog against
 * a test database. Each test builds its database with TestDb, adds users through the fixtures,
 * then checks logIn's result together with LastError, the session fields and what ends up in the
 * tables. Settings go to a temporary folder set once in initTestCase, and init resets the shared
 * session before each test. Tests that point session().CurrentUser at a local user set it back to
 * nullptr before that user goes out of scope. Dialog tests answer frmLogin through ScriptedPrompts
 * callbacks.
 */
#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/frmLogin.h"
#include "db/Migrations.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLayout>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace app;
using testsupport::TestDb;

// settingsDir lives as long as the test object, so the settings redirected into it in initTestCase
// stay valid for every test.
class TestLogin : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;

    // Three users in distinct departments: CLERK01 in "4" with a full name, ADMIN in "00" and
    // NURSE in "7". The tests below expect "4" to log in, "00" to open user settings and "7" to be
    // refused.
    static TestDb withUsers()
    {
        TestDb t = TestDb::fresh();
        fixtures::addUser(*t.db, QStringLiteral("CLERK01"), QStringLiteral("4"), QStringLiteral("s3cret"),
                          QStringLiteral("Maria Santos"));
        fixtures::addUser(*t.db, QStringLiteral("ADMIN"), QStringLiteral("00"), QStringLiteral("admin"));
        fixtures::addUser(*t.db, QStringLiteral("NURSE"), QStringLiteral("7"), QStringLiteral("nurse"));
        return t;
    }

private slots:
    void initTestCase() { fixtures::isolateSettings(settingsDir.path()); }
    // Resetting before each test keeps one test's session from carrying into the next.
    void init() { session().reset(); }

    void passwordsAreCheckedWithoutSayingWhichPartWasWrong_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("error");
        QTest::newRow("right") << "CLERK01" << "s3cret" << true << "";
        // Blanks around the typed code are ignored when the code is looked up.
        QTest::newRow("code with blanks") << " CLERK01 " << "s3cret" << true << "";
        // A wrong password and an unknown code get the same text, so the message never tells
        // whether the code exists.
        QTest::newRow("wrong password") << "CLERK01" << "S3CRET" << false << "Invalid user code or password.";
        QTest::newRow("unknown user") << "GHOST" << "s3cret" << false << "Invalid user code or password.";
        // An empty password is refused like a wrong one.
        QTest::newRow("empty password") << "CLERK01" << "" << false << "Invalid user code or password.";
        // A right password still fails for a user whose department may not use the program, and
        // that case has its own message.
        QTest::newRow("other department") << "NURSE" << "nurse" << false << "This user may not use the inventory program.";
    }
    void passwordsAreCheckedWithoutSayingWhichPartWasWrong()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, connected);
        QFETCH(QString, error);
        TestDb t = withUsers();
        clsCurrentUser user;
        QCOMPARE(user.logIn(t.spec, code, password), connected);
        QCOMPARE(user.Connected(), connected);
        QCOMPARE(user.LastError(), error);
        // A failed log-in leaves no connection object behind.
        QCOMPARE(user.SQLConnection() != nullptr, connected);
        if (connected) {
            QCOMPARE(user.EmployeeCode(), QStringLiteral("CLERK01"));
            QCOMPARE(user.Employeename(), QStringLiteral("Maria Santos"));
            QCOMPARE(user.PasswordDeptCode, QStringLiteral("4"));
            // The clerk's department is not "00", so user settings stay closed.
            QVERIFY(!user.checkusersettings());
            // ServerName names the engine the test database runs on.
            QVERIFY(user.ServerName().contains(t.spec.engine == db::Engine::SQLite ? QStringLiteral("SQLite")
                                                                                   : QStringLiteral("PostgreSQL")));
        }
        // Nothing readable is stored.
        const QString stored = t.db->scalar(QStringLiteral("SELECT Password FROM tbPasswordMain WHERE EmployeeId = ?"),
                                            {QStringLiteral("CLERK01")}).toString();
        // CLERK01's stored value must be an Argon2id hash string and never the plain password,
        // whether or not this row's log-in succeeded.
        QVERIFY(!stored.contains(QStringLiteral("s3cret")));
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
    }

    // A user code is typed in any letter case; the session keeps it as stored.
    void userCodesMatchInAnyLetterCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("lower case") << "clerk01" << "CLERK01";
        QTest::newRow("mixed case with blanks") << " Clerk01 " << "CLERK01";
        QTest::newRow("stored in mixed case") << "PHARM02" << "Pharm02";
        // The stored trailing blank is kept in EmployeeCode; only the match ignores case and
        // blanks.
        QTest::newRow("stored with a blank") << "tech3" << "TECH3 ";
    }
    void userCodesMatchInAnyLetterCase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestDb t = withUsers();
        // These two users are added on top of withUsers: one stored in mixed case, one with a
        // trailing blank.
        fixtures::addUser(*t.db, QStringLiteral("Pharm02"), QStringLiteral("4"), QStringLiteral("s3cret"));
        fixtures::addUser(*t.db, QStringLiteral("TECH3 "), QStringLiteral("4"), QStringLiteral("s3cret"));
        clsCurrentUser user;
        QVERIFY2(user.logIn(t.spec, typed, QStringLiteral("s3cret")), qPrintable(user.LastError()));
        QCOMPARE(user.EmployeeCode(), stored);
    }

    // Codes that differ only in letter case or blanks would log in as one
    // user: the upgrade that makes codes case-blind names them and stops,
    // and afterwards no such code can be stored.
    void theUpgradeRefusesUserCodesThatWouldLogInAsOne()
    {
        // The migration that makes codes case-blind is found by its name suffix. The database is
        // built one version before it, so that migration runs over the rows inserted below.
        int version = 0;
        for (const db::Migration& m : db::migrations())
            if (m.name.endsWith(QLatin1String("_user_codes_and_report_fill_times")))
                version = m.version;
        QVERIFY(version > 1);
        TestDb t = TestDb::atVersion(version - 1);
        // Two colliding pairs, ADMIN/admin and Sup1/"SUP1 ", plus CLERK01, which has no twin and
        // must not be named in the error.
        for (const char* code : {"ADMIN", "admin", "Sup1", "SUP1 ", "CLERK01"})
            fixtures::insert(*t.db, QStringLiteral("tbPasswordMain"), {{QStringLiteral("EmployeeId"), QString::fromLatin1(code)}});
        try {
            db::migrate(*t.db);
            QFAIL("colliding user codes were accepted");
        } catch (const db::Error& e) {
            // Each pair appears quoted, and pairs are separated by semicolons; CLERK01 is absent.
            QCOMPARE(e.text(), QStringLiteral("These user codes differ only in letter case or blanks and would log in "
                                              "as one user: \"ADMIN\" and \"admin\"; \"SUP1 \" and \"Sup1\". "
                                              "Rename all but one of each before upgrading the database."));
        }
        // The refused upgrade leaves the recorded schema version where it was.
        QCOMPARE(db::schemaVersion(*t.db), version - 1);

        // Renaming one code of the first pair and deleting one of the second clears both
        // collisions, so the same migrate call now reaches the latest version.
        t.db->exec(QStringLiteral("UPDATE tbPasswordMain SET EmployeeId = ? WHERE EmployeeId = ?"),
                   {QStringLiteral("ADMIN2"), QStringLiteral("admin")});
        t.db->exec(QStringLiteral("DELETE FROM tbPasswordMain WHERE EmployeeId = ?"), {QStringLiteral("SUP1 ")});
        db::migrate(*t.db);
        QCOMPARE(db::schemaVersion(*t.db), db::latestSchemaVersion());
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbPasswordMain WHERE EmployeeId = ?"),
                              {QStringLiteral("Sup1")}).toInt(), 1);
        // After the upgrade, inserting "sup1" beside the existing "Sup1" throws a database error,
        // so the rule holds for new rows as well.
        QVERIFY_THROWS_EXCEPTION(db::Error, fixtures::insert(*t.db, QStringLiteral("tbPasswordMain"),
                                                             {{QStringLiteral("EmployeeId"), QStringLiteral("sup1")}}));
    }

    // A workstation logs in through a database role that may read and write
    // the data and nothing more (no right to create): the log-in only reads
    // what it needs, and the role's work is written.
    void aRoleWithRightsToTheDataAloneLogsInAndWorks()
    {
        // Only PostgreSQL has server roles, so SQLite runs skip this test.
        if (testsupport::engineName() != QLatin1String("postgresql"))
            QSKIP("database roles are the server's");
        TestDb t = withUsers();
        // Generated names and password, no user text.
        const QString role = QStringLiteral("ws_%1").arg(t.spec.schema);
        const QString password = QStringLiteral("pw%1").arg(QCoreApplication::applicationPid());
        // The role gets rights to connect, to use the schema, to change rows and to use sequences,
        // but none to create anything. A log-in that tried to create something would therefore
        // fail.
        for (const QString& grant :
             {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, password),
              QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(t.spec.database, role),
              QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(t.spec.schema, role),
              QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(t.spec.schema, role),
              QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(t.spec.schema, role)})
            t.db->exec(grant);
        // The guard drops what the role owns and then the role itself on every exit, failed checks
        // included, because a PostgreSQL role belongs to the server and not to the test's schema.
        const auto dropRole = qScopeGuard([&] {
            t.db->exec(QStringLiteral("DROP OWNED BY %1").arg(role));
            t.db->exec(QStringLiteral("DROP ROLE %1").arg(role));
        });
        // Same server, database and schema as the test's own connection; only the credentials
        // change to the role's.
        db::ConnectionSpec workstation = t.spec;
        workstation.user = role;
        workstation.password = password;
        {
            clsCurrentUser user;
            QVERIFY2(user.logIn(workstation, QStringLiteral("CLERK01"), QStringLiteral("s3cret")),
                     qPrintable(user.LastError()));
            // SaveUserLog writes for session().CurrentUser, so the session points at the local
            // user and is cleared before that user leaves scope.
            session().CurrentUser = &user;
            SaveUserLog(QStringLiteral("Open Adjust Physical Count"));
            session().CurrentUser = nullptr;
        }
        // The count is read through the test's own connection, which shows the row written by the
        // role reached the table.
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLog WHERE UserID = ?"),
                              {QStringLiteral("CLERK01")}).toInt(), 1);

        // What the role may not read is said in words, without the server's.
        t.db->exec(QStringLiteral("REVOKE SELECT ON tbPasswordMain FROM %1").arg(role));
        // With SELECT on tbPasswordMain revoked, the log-in cannot read that table. It must fail
        // with the program's own wording, which names the role.
        clsCurrentUser refused;
        QVERIFY(!refused.logIn(workstation, QStringLiteral("CLERK01"), QStringLiteral("s3cret")));
        QCOMPARE(refused.LastError(), QStringLiteral("The database user %1 may not read the inventory data. Ask the "
                                                     "database administrator to grant it the rights of a "
                                                     "workstation, then log in again.").arg(role));
    }

    // A database not set up for the program is refused, and left as it was.
    void aLogInToAnEmptyDatabaseIsRefusedAndWritesNothing()
    {
        // At version 0 there are no tables at all. Tables are counted per engine:
        // information_schema for PostgreSQL, sqlite_master for SQLite.
        TestDb t = TestDb::atVersion(0);
        const auto tables = [&] {
            return t.db->dialect().isPostgreSQL()
                       ? t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                     "WHERE table_schema = ?"),
                                      {t.spec.schema}).toInt()
                       : t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toInt();
        };
        QCOMPARE(tables(), 0);
        clsCurrentUser user;
        QVERIFY(!user.logIn(t.spec, QStringLiteral("ADMIN"), QStringLiteral("admin")));
        // The refusal gives both the database's version and the latest one the program knows; if
        // the latest were 5, it would read "schema version 0 of 5".
        QCOMPARE(user.LastError(), QStringLiteral("The database is not set up for this program (schema version 0 of "
                                                  "%1). Run \"inventory-db init\" on it first.")
                                       .arg(db::latestSchemaVersion()));
        // Still no tables: the refused log-in created nothing.
        QCOMPARE(tables(), 0);
    }

    void administratorMayOpenUserSettings()
    {
        TestDb t = withUsers();
        clsCurrentUser user;
        QVERIFY(user.logIn(t.spec, QStringLiteral("ADMIN"), QStringLiteral("admin")));
        // Department "00" is the one that opens user settings.
        QCOMPARE(user.PasswordDeptCode, QStringLiteral("00"));
        QVERIFY(user.checkusersettings());
    }

    void dialogLogsInAndAGivenUpLogInLeavesNoConnection()
    {
        TestDb t = withUsers();
        testsupport::ScriptedPrompts prompts;
        // First: a wrong password shown on the dialog, then the right one.
        prompts.dialogs.enqueue([&](QDialog* d) {
            // The handler drives frmLogin as a user would on the embedded page: first a wrong
            // password, then the right one on the same open dialog.
            auto* login = qobject_cast<frmLogin*>(d);
            if (t.spec.engine == db::Engine::SQLite) {
                d->findChild<QRadioButton*>(QStringLiteral("optEmbedded"))->setChecked(true);
                d->findChild<QLineEdit*>(QStringLiteral("txtDatabaseFile"))->setText(t.spec.path);
            } else {
                return int(QDialog::Rejected); // the server form is exercised by hand
            }
            d->findChild<QLineEdit*>(QStringLiteral("txtUserID"))->setText(QStringLiteral("CLERK01"));
            d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("wrong"));
            login->tryLogIn();
            // A refused attempt leaves the dialog's result not accepted, so the second attempt
            // runs on the same dialog.
            if (d->result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("s3cret"));
            login->tryLogIn();
            return d->result();
        });
        clsCurrentUser user;
        // ShowMain runs the log-in dialog, which the queued handler answers.
        user.ShowMain();
        // On PostgreSQL the handler rejected the dialog, so the connection is checked only for
        // SQLite.
        if (t.spec.engine == db::Engine::SQLite) {
            QVERIFY(user.Connected());
            QCOMPARE(user.EmployeeCode(), QStringLiteral("CLERK01"));
        }

        // Given up: no connection, and the reason is left for start-up to show.
        prompts.dialogs.enqueue([](QDialog*) { return int(QDialog::Rejected); });
        clsCurrentUser quitter;
        quitter.ShowMain();
        QVERIFY(!quitter.Connected());
        QVERIFY(!quitter.SQLConnection());
        QCOMPARE(quitter.LastError(), QStringLiteral("Log-in cancelled."));
        // Neither the wrong password nor the cancel raised a separate prompt; the cancel's reason
        // is left only in LastError.
        QVERIFY(prompts.seen.isEmpty());
    }

    // Only the chosen database's page takes room: no blank band where the
    // other page would sit, before or after switching.
    void dialogIsAsTallAsTheChosenPage()
    {
        // Removing the saved Connection group makes the dialog open on the embedded-file page, as
        // the check below expects.
        QSettings(QStringLiteral("Inventory"), QStringLiteral("Inventory")).remove(QStringLiteral("Connection"));
        clsCurrentUser user;
        frmLogin d(&user);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* server = d.findChild<QRadioButton*>(QStringLiteral("optServer"));
        // Each page is found as the parent of a field it holds.
        QWidget* file = d.findChild<QWidget*>(QStringLiteral("txtDatabaseFile"))->parentWidget();
        QWidget* serverPage = d.findChild<QWidget*>(QStringLiteral("txtHost"))->parentWidget();
        auto* ok = d.findChild<QWidget*>(QStringLiteral("cmdOK"));
        const int spacing = d.layout()->spacing();
        auto top = [&](QWidget* w) { return w->mapTo(&d, QPoint(0, 0)).y(); };
        // Each gap, from the server button to the page and from the page to OK, may exceed the
        // layout's spacing by at most one pixel; with a spacing of 6, gaps up to 7 pass.
        auto gapsAreSpacing = [&](QWidget* page) {
            return top(page) - (top(server) + server->height()) <= spacing + 1
                   && top(ok) - (top(page) + page->height()) <= spacing + 1;
        };
        QVERIFY(!file->isHidden() && serverPage->isHidden());
        QVERIFY(gapsAreSpacing(file));
        const int embeddedHeight = d.height();

        server->setChecked(true);
        QVERIFY(file->isHidden() && !serverPage->isHidden());
        // QTRY_VERIFY retries until the condition holds, which gives the dialog time to resize
        // after the page switch.
        QTRY_VERIFY(d.height() > embeddedHeight && gapsAreSpacing(serverPage));

        d.findChild<QRadioButton*>(QStringLiteral("optEmbedded"))->setChecked(true);
        // Switching back must restore exactly the first height, not just a smaller one.
        QTRY_VERIFY(d.height() == embeddedHeight && gapsAreSpacing(file));
    }

    void dialogFocusesWhatIsStillToType_data()
    {
        QTest::addColumn<QString>("lastUser");
        QTest::addColumn<QString>("focused");
        QTest::newRow("first log-in") << "" << "txtUserID";
        QTest::newRow("remembered user") << "CLERK01" << "txtPassword";
    }
    void dialogFocusesWhatIsStillToType()
    {
        QFETCH(QString, lastUser);
        QFETCH(QString, focused);
        QSettings settings(QStringLiteral("Inventory"), QStringLiteral("Inventory"));
        settings.remove(QStringLiteral("Connection"));
        // LastUser is written only for the remembered row; sync writes it out before the dialog
        // reads its own settings.
        if (!lastUser.isEmpty())
            settings.setValue(QStringLiteral("Connection/LastUser"), lastUser);
        settings.sync();
        clsCurrentUser user;
        frmLogin d(&user);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The remembered code fills the user field, and focus goes to the first field still empty:
        // user ID when none is remembered, password otherwise.
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("txtUserID"))->text(), lastUser);
        QVERIFY(d.focusWidget());
        QCOMPARE(d.focusWidget()->objectName(), focused);
    }

    void userLogKeepsTextWithApostrophes()
    {
        TestDb t = withUsers();
        clsCurrentUser user;
        QVERIFY(user.logIn(t.spec, QStringLiteral("CLERK01"), QStringLiteral("s3cret")));
        session().CurrentUser = &user;
        // The text holds an apostrophe and a would-be SQL statement. Finding the one row
        // afterwards, with the text whole, shows it went in as data.
        const QString text = QStringLiteral("Open Supplier's Table'); DELETE FROM tbInvUserLog; --");
        SaveUserLog(text);
        const auto row = t.db->selectOne(QStringLiteral("SELECT UserID, ProgramName, LogText, LogDate FROM tbInvUserLog"));
        QVERIFY(row);
        QCOMPARE(row->text(QStringLiteral("UserID")), QStringLiteral("CLERK01"));
        // ProgramName is filled by SaveUserLog itself; the caller passes only the text.
        QCOMPARE(row->text(QStringLiteral("ProgramName")), QStringLiteral("Inventory"));
        QCOMPARE(row->text(QStringLiteral("LogText")), text);
        // LogDate must lie within 600 seconds of now, before or after.
        QVERIFY(qAbs(row->dateTime(QStringLiteral("LogDate")).secsTo(QDateTime::currentDateTime())) < 600);
        // Cleared so the session does not point at the user after it goes out of scope.
        session().CurrentUser = nullptr;
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
