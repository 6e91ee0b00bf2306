/*
 * Tests the startup loaders that fill the shared session: hospital details and user rights read
 * from database tables, location access taken from a user's department, the order-day check made
 * against the server date's weekday, and user settings read from QSettings. Each test builds a
 * fresh database through TestDb::fresh. The session is reset before every test, so nothing one
 * loader sets carries into the next test. Settings are pointed at a temporary directory once,
 * before any test runs.
 */
#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace app;
using testsupport::TestDb;

// settingsDir is a member, so its temporary path stays valid for the whole test case, after
// initTestCase hands it to the settings fixture.
class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;

private slots:
    void initTestCase() { fixtures::isolateSettings(settingsDir.path()); }
    // session() returns one shared object that every test reuses, so each test starts from the
    // session's start values.
    void init() { session().reset(); }

    // With no hospital row, the loader shows one information message titled MESSAGE, leaves the
    // text and number fields empty or zero, and never sets the server date.
    void noHospitalRowTellsAndLeavesEmptyValues()
    {
        TestDb t = TestDb::fresh();
        // While it lives, the prompt recorder keeps the text, title and icon of each prompt, which
        // the checks below read back.
        testsupport::ScriptedPrompts prompts;
        Session& s = session();
        LoadHospitalInfo(*t.db, s);
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("No Hospital information was found")});
        QCOMPARE(prompts.seen[0].title, QStringLiteral("MESSAGE"));
        QCOMPARE(prompts.seen[0].icon, Prompt::Icon::Information);
        QCOMPARE(s.hospital.ClientName, QString());
        QCOMPARE(s.hospital.VAT, 0.0);
        QVERIFY(!s.ServerDate.isValid());
    }

    // Every row stores all three switches as 1, so an expected false shows that the loader ignored
    // a stored flag at that site; the match is case-sensitive, so "braq" turns nothing on.
    void siteSwitchesAreReadOnlyAtTheirSite_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("hmo");
        QTest::addColumn<bool>("belvora");
        QTest::addColumn<bool>("approveRIV");
        QTest::newRow("BRAQ reads HMO") << "BRAQ" << true << false << false;
        QTest::newRow("ZOKELVAR reads its markup") << "ZOKELVAR" << false << true << false;
        QTest::newRow("TRVN approves requisitions") << "TRVN" << false << false << true;
        QTest::newRow("lower-case site is no site") << "braq" << false << false << false;
        QTest::newRow("no site") << "" << false << false << false;
    }
    void siteSwitchesAreReadOnlyAtTheirSite()
    {
        QFETCH(QString, site);
        QFETCH(bool, hmo);
        QFETCH(bool, belvora);
        QFETCH(bool, approveRIV);
        TestDb t = TestDb::fresh();
        // The stored MinimumOrAverage of 1 is expected to come back as ForOrderMode 2, and the
        // stored VAT of 12 as 12.0.
        fixtures::hospital(*t.db, {{QStringLiteral("ClientName"), site},
                                   {QStringLiteral("isHMOMarkUp"), 1},
                                   {QStringLiteral("isBelvoraMarkUp"), 1},
                                   {QStringLiteral("MinimumOrAverage"), 1},
                                   {QStringLiteral("VAT"), 12}});
        // U1's isApproveRIV is stored as 1 in every row, yet only the TRVN row expects it to be
        // granted.
        fixtures::insert(*t.db, QStringLiteral("tbInvUserSettings"),
                         {{QStringLiteral("UserID"), QStringLiteral("U1")}, {QStringLiteral("isApproveRIV"), 1}});
        Session& s = session();
        LoadHospitalInfo(*t.db, s);
        LoadUserRights(*t.db, s, QStringLiteral("U1"));
        QCOMPARE(s.hospital.ClientName, site);
        QCOMPARE(s.hospital.isHMOMarkUp, hmo);
        QCOMPARE(s.hospital.isBelvoraMarkUp, belvora);
        QCOMPARE(s.rights.isApproveRIV, approveRIV);
        QCOMPARE(s.hospital.ForOrderMode, 2);
        QCOMPARE(s.hospital.VAT, 12.0);
        QCOMPARE(s.hospital.CompanyName, QStringLiteral("Test Hospital"));
        QVERIFY(s.ServerDate.isValid());
    }

    // A NULL column reads as not granted, and a column left out of the row (isPOTransaction) also
    // reads as false.
    void rightsReadNullAsNotGrantedAndSurviveAMissingRow()
    {
        TestDb t = TestDb::fresh();
        fixtures::insert(*t.db, QStringLiteral("tbInvUserSettings"),
                         {{QStringLiteral("UserID"), QStringLiteral("U1")},
                          {QStringLiteral("isPU"), 1},
                          {QStringLiteral("isWD"), 0},
                          {QStringLiteral("isPOCreate"), QVariant()},
                          {QStringLiteral("isRRDelete"), 1}});
        fixtures::insert(*t.db, QStringLiteral("tbInvUserSettingsReport"),
                         {{QStringLiteral("UserID"), QStringLiteral("U1")}, {QStringLiteral("isDOHRep"), 1}});
        Session& s = session();
        LoadUserRights(*t.db, s, QStringLiteral("U1"));
        LoadUserReportRights(*t.db, s, QStringLiteral("U1"));
        QVERIFY(s.rights.isPU);
        QVERIFY(!s.rights.isWD);
        QVERIFY(!s.rights.isPOCreate);
        QVERIFY(s.rights.isRRDelete);
        QVERIFY(!s.rights.isPOTransaction);
        QVERIFY(s.reportRights.isDOHRep);
        QVERIFY(!s.reportRights.isStockCard);
        // byName looks up the same right by its column name.
        QVERIFY(s.rights.byName(QStringLiteral("isRRDelete")));

        // Another user's row is not ours; a reload without our row keeps what we had.
        t.db->exec(QStringLiteral("DELETE FROM tbInvUserSettings"));
        // With the row gone, a reload leaves isPU as the earlier load set it; only after a reset
        // does the same reload give false.
        LoadUserRights(*t.db, s, QStringLiteral("U1"));
        QVERIFY(s.rights.isPU);
        session().reset();
        LoadUserRights(*t.db, session(), QStringLiteral("U1"));
        QVERIFY(!session().rights.isPU);
    }

    // Department "4" and the administrator's "00" both give "A"; any other department, or a user
    // with no row, gives an empty string.
    void locationAccessFollowsTheLoggedInUsersDepartment_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("access");
        QTest::newRow("department 4") << "CLERK" << "A";
        QTest::newRow("administrator 00") << "ADMIN" << "A";
        QTest::newRow("another department") << "NURSE" << "";
        QTest::newRow("unknown user") << "NOBODY" << "";
    }
    void locationAccessFollowsTheLoggedInUsersDepartment()
    {
        QFETCH(QString, user);
        QFETCH(QString, access);
        TestDb t = TestDb::fresh();
        fixtures::addUser(*t.db, QStringLiteral("CLERK"), QStringLiteral("4"), QStringLiteral("x"));
        fixtures::addUser(*t.db, QStringLiteral("ADMIN"), QStringLiteral("00"), QStringLiteral("x"));
        fixtures::addUser(*t.db, QStringLiteral("NURSE"), QStringLiteral("7"), QStringLiteral("x"));
        QCOMPARE(LoadLocationAccess(*t.db, user), access);
    }

    void orderDayFollowsTheServerDatesWeekday_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("orderDay");
        // The user orders on Mondays and Thursdays.
        QTest::newRow("Monday") << QDate(2026, 12, 7) << true;
        QTest::newRow("Tuesday") << QDate(2026, 12, 8) << false;
        QTest::newRow("Wednesday") << QDate(2026, 12, 9) << false;
        QTest::newRow("Thursday") << QDate(2026, 12, 10) << true;
        QTest::newRow("Friday") << QDate(2026, 12, 11) << false;
        QTest::newRow("Saturday") << QDate(2026, 12, 12) << false;
        QTest::newRow("Sunday") << QDate(2026, 12, 13) << false;
    }
    void orderDayFollowsTheServerDatesWeekday()
    {
        QFETCH(QDate, date);
        QFETCH(bool, orderDay);
        session().settings.Monday = true;
        session().settings.Thursday = true;
        // IsOrderDay takes no arguments; it reads the weekday from session().ServerDate and checks
        // it against the session's day flags.
        session().ServerDate = QDateTime(date, QTime(9, 30));
        QCOMPARE(IsOrderDay(), orderDay);
    }

    void userSettingsGiveDefaultsAndKeepStartValuesOnBadText()
    {
        {
            // The store exists only inside this block, so its writes are synced when it is
            // destroyed, before LoadUserSettings reads the settings.
            QSettings store(QStringLiteral("Inventory"), QStringLiteral("Inventory"));
            // Removing the group first means keys left by an earlier run cannot change the
            // defaults checked below.
            store.remove(QStringLiteral("Settings"));
            store.setValue(QStringLiteral("Settings/InPatientRounding"), QStringLiteral("abc"));
            store.setValue(QStringLiteral("Settings/OutPatientRounding"), QStringLiteral("0.25"));
            store.setValue(QStringLiteral("Settings/AutoComputePriceIn"), QStringLiteral("maybe"));
            store.setValue(QStringLiteral("Settings/Friday"), QStringLiteral("True"));
        }
        Session& s = session();
        // Keys that are not set give the defaults (location "19", markups 60 and 5,
        // AutoComputePriceOut true); "abc" and "maybe" fail to convert and keep the start values
        // 0.0 and false, while "True" converts to true.
        LoadUserSettings(s);
        QCOMPARE(s.settings.DefaultLocation, QStringLiteral("19"));
        QCOMPARE(s.settings.InPatientRounding, 0.0);   // did not convert: start value
        QCOMPARE(s.settings.OutPatientRounding, 0.25);
        QCOMPARE(s.settings.DefaultMarkupIn, 60.0);
        QCOMPARE(s.settings.DefaultMarkupOut, 5.0);
        QCOMPARE(s.settings.AutoComputePriceIn, false); // did not convert: start value
        QCOMPARE(s.settings.AutoComputePriceOut, true);
        QCOMPARE(s.settings.Friday, true);
        QCOMPARE(s.settings.Monday, false);
    }
};

// QTEST_MAIN creates the application and runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
