#include "db/Database.h"
#include "db/Migrations.h"
#include "support/DatabaseFaults.h"
#include "support/ServerRelay.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <atomic>
#include <barrier>
#include <optional>
#include <mutex>
#include <thread>

using testsupport::TestDb;

class TestDatabase : public QObject {
    Q_OBJECT

    static void createScratch(db::Database& d)
    {
        d.exec(QStringLiteral("CREATE TABLE scratch (Code VARCHAR(20) NOT NULL PRIMARY KEY, "
                              "Amount NUMERIC(19,4), Stamp %1, Note VARCHAR(100))")
                   .arg(d.dialect().dateTimeType()));
    }

private slots:
    void migrationsApplyOnceAndRecordTheVersion()
    {
        TestDb t = TestDb::fresh();
        QCOMPARE(db::schemaVersion(*t.db), db::latestSchemaVersion());
        QCOMPARE(db::migrate(*t.db), 0);
        // Every table the program counts on is there and empty.
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toInt(), 0);
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")).toInt(), 0);
    }

    void datesRoundTripAndOrderAsTimes()
    {
        TestDb t = TestDb::fresh();
        createScratch(*t.db);
        const QDateTime late(QDate(2026, 12, 12), QTime(4, 30, 5));
        const QDateTime early(QDate(2026, 12, 12), QTime(0, 0, 0));
        const QDateTime noon(QDate(2026, 12, 12), QTime(12, 0, 0));
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code, Stamp) VALUES (?, ?)"), {QStringLiteral("late"), late});
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code, Stamp) VALUES (?, ?)"), {QStringLiteral("early"), QDate(2026, 12, 12)});
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code, Stamp) VALUES (?, ?)"), {QStringLiteral("none"), QDateTime()});
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code, Stamp) VALUES (?, ?)"), {QStringLiteral("noexpiry"), db::noExpiryDate()});

        auto row = t.db->selectOne(QStringLiteral("SELECT Stamp FROM scratch WHERE Code = ?"), {QStringLiteral("late")});
        QVERIFY(row);
        QCOMPARE(row->dateTime(QStringLiteral("stamp")), late);
        row = t.db->selectOne(QStringLiteral("SELECT Stamp FROM scratch WHERE Code = ?"), {QStringLiteral("early")});
        QCOMPARE(row->dateTime(QStringLiteral("Stamp")), early);
        row = t.db->selectOne(QStringLiteral("SELECT Stamp FROM scratch WHERE Code = ?"), {QStringLiteral("none")});
        QVERIFY(row->isNull(QStringLiteral("Stamp")));
        QVERIFY(!row->dateTime(QStringLiteral("Stamp")).isValid());
        row = t.db->selectOne(QStringLiteral("SELECT Stamp FROM scratch WHERE Code = ?"), {QStringLiteral("noexpiry")});
        QVERIFY(db::isNoExpiry(row->dateTime(QStringLiteral("Stamp"))));

        // A bound date compares as a time with stored values, and the
        // database's own "now" is in the same form.
        const auto before = t.db->select(QStringLiteral("SELECT Code FROM scratch WHERE Stamp < ? ORDER BY Stamp"), {noon});
        QCOMPARE(int(before.size()), 3);
        QCOMPARE(before[0].text(QStringLiteral("Code")), QStringLiteral("noexpiry"));
        QCOMPARE(before[1].text(QStringLiteral("Code")), QStringLiteral("early"));
        QCOMPARE(before[2].text(QStringLiteral("Code")), QStringLiteral("late"));
        const int pastNow = t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratch WHERE Stamp <= %1").arg(t.db->dialect().now())).toInt();
        QCOMPARE(pastNow, 3);
        const QDateTime dbNow = db::fromDb(t.db->scalar(QStringLiteral("SELECT %1").arg(t.db->dialect().now())));
        QVERIFY(dbNow.isValid());
        QVERIFY(qAbs(dbNow.secsTo(QDateTime::currentDateTime())) < 600);
        const QDateTime plus = db::fromDb(t.db->scalar(
            QStringLiteral("SELECT %1").arg(t.db->dialect().addDays(QStringLiteral("?"), QStringLiteral("?"))), {late, 30}));
        QCOMPARE(plus, late.addDays(30));
    }

    // Stored texts read as the wall-clock times they hold; a text that is no
    // time reads as none.
    void storedTextsReadAsTimes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDateTime>("read");
        const QDateTime time(QDate(2026, 12, 12), QTime(4, 30, 5));
        QTest::newRow("stored form") << "2026-12-12 04:30:05" << time;
        QTest::newRow("with fractions") << "2026-12-12 04:30:05.250" << time;
        QTest::newRow("ISO form") << "2026-12-12T04:30:05" << time;
        QTest::newRow("blanks around") << " 2026-12-12 04:30:05 " << time;
        QTest::newRow("date only") << "2026-12-12" << QDateTime(QDate(2026, 12, 12), QTime(0, 0));
        QTest::newRow("leap day") << "2028-02-29 23:59:59" << QDateTime(QDate(2028, 2, 29), QTime(23, 59, 59));
        QTest::newRow("no such day") << "2026-02-30 00:00:00" << QDateTime();
        QTest::newRow("no such hour: the day") << "2026-12-12 25:00:00" << QDateTime(QDate(2026, 12, 12), QTime(0, 0));
        QTest::newRow("letters") << "2026-1x-12 00:00:00" << QDateTime();
    }
    void storedTextsReadAsTimes()
    {
        QFETCH(QString, stored);
        QFETCH(QDateTime, read);
        const QDateTime got = db::fromDb(stored);
        QCOMPARE(got.isValid(), read.isValid());
        if (read.isValid()) {
            QCOMPARE(got, read);
            QCOMPARE(got.timeSpec(), Qt::LocalTime);
        }
    }

    void moneyRoundTripsAtFourDecimals_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::newRow("smallest") << qint64(1);
        QTest::newRow("negative") << qint64(-123456789);
        QTest::newRow("large") << qint64(99999999999999); // 9,999,999,999.9999
        QTest::newRow("cents") << qint64(12345600);
    }
    void moneyRoundTripsAtFourDecimals()
    {
        QFETCH(qint64, raw);
        TestDb t = TestDb::fresh();
        createScratch(*t.db);
        const Money m = Money::fromRaw(raw);
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code, Amount) VALUES (?, ?)"), {QStringLiteral("a"), QVariant::fromValue(m)});
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code, Amount) VALUES (?, ?)"), {QStringLiteral("b"), QVariant::fromValue(m)});
        auto row = t.db->selectOne(QStringLiteral("SELECT Amount, (SELECT SUM(Amount) FROM scratch) AS Total FROM scratch WHERE Code = ?"),
                                   {QStringLiteral("a")});
        QCOMPARE(row->money(QStringLiteral("Amount")), m);
        QCOMPARE(row->money(QStringLiteral("Total")), m + m);
        // Comparison with a bound amount finds the row.
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratch WHERE Amount = ?"), {QVariant::fromValue(m)}).toInt(), 2);
    }

    void nullsReadAsEmptyValues()
    {
        TestDb t = TestDb::fresh();
        createScratch(*t.db);
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code) VALUES (?)"), {QStringLiteral("n")});
        auto row = t.db->selectOne(QStringLiteral("SELECT Amount, Note, Stamp FROM scratch"));
        QCOMPARE(row->text(QStringLiteral("note")), QString());
        QCOMPARE(row->money(QStringLiteral("amount")), Money());
        QCOMPARE(row->flag(QStringLiteral("amount")), false);
        QCOMPARE(row->number(QStringLiteral("amount")), 0.0);
        QVERIFY_THROWS_EXCEPTION(db::Error, row->value(QStringLiteral("missing")));
    }

    void userTextIsNeverSql()
    {
        TestDb t = TestDb::fresh();
        createScratch(*t.db);
        const QString nasty = QStringLiteral("O'Brien'); DROP TABLE scratch; --");
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code, Note) VALUES (?, ?)"), {QStringLiteral("x"), nasty});
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code, Note) VALUES (?, ?)"), {QStringLiteral("y"), QStringLiteral("100% pure_water")});
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code, Note) VALUES (?, ?)"), {QStringLiteral("z"), QStringLiteral("1000 purexwater")});
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT Note FROM scratch WHERE Code = ?"), {QStringLiteral("x")}).toString(), nasty);
        // Wildcards typed by the user match only themselves, in any letter case.
        const QString like = t.db->dialect().likeInsensitive(QStringLiteral("Note"));
        const auto rows = t.db->select(QStringLiteral("SELECT Code FROM scratch WHERE %1").arg(like),
                                       {QLatin1Char('%') + db::Dialect::escapeLike(QStringLiteral("0% PURE_")) + QLatin1Char('%')});
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows[0].text(QStringLiteral("Code")), QStringLiteral("y"));
    }

    void transactionsLeaveNothingBehindOnFailure()
    {
        TestDb t = TestDb::fresh();
        createScratch(*t.db);
        try {
            db::Transaction tx(*t.db);
            t.db->exec(QStringLiteral("INSERT INTO scratch (Code) VALUES (?)"), {QStringLiteral("a")});
            t.db->exec(QStringLiteral("INSERT INTO scratch (Code) VALUES (?)"), {QStringLiteral("a")}); // duplicate key
            tx.commit();
            QFAIL("the duplicate key was accepted");
        } catch (const db::Error&) {
        }
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratch")).toInt(), 0);
        QVERIFY(!t.db->inTransaction());

        // An inner step that fails dooms the outer transaction.
        {
            db::Transaction outer(*t.db);
            t.db->exec(QStringLiteral("INSERT INTO scratch (Code) VALUES (?)"), {QStringLiteral("b")});
            {
                db::Transaction inner(*t.db);
                t.db->exec(QStringLiteral("INSERT INTO scratch (Code) VALUES (?)"), {QStringLiteral("c")});
            } // left without commit
            QVERIFY_THROWS_EXCEPTION(db::Error, outer.commit());
        }
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratch")).toInt(), 0);

        // A failed step that the caller caught still dooms the transaction:
        // its commit fails on both engines instead of keeping the other steps
        // (SQLite) or rolling back in silence (PostgreSQL).
        {
            db::Transaction tx(*t.db);
            t.db->exec(QStringLiteral("INSERT INTO scratch (Code) VALUES (?)"), {QStringLiteral("e")});
            QVERIFY_THROWS_EXCEPTION(
                db::Error, t.db->exec(QStringLiteral("INSERT INTO scratch (Code) VALUES (?)"), {QStringLiteral("e")}));
            QVERIFY_THROWS_EXCEPTION(db::Error, tx.commit());
        }
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratch")).toInt(), 0);

        {
            db::Transaction tx(*t.db);
            t.db->exec(QStringLiteral("INSERT INTO scratch (Code) VALUES (?)"), {QStringLiteral("d")});
            tx.commit();
        }
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratch")).toInt(), 1);
    }

    // The server password is handed out nowhere once connected: neither by
    // the connection's spec nor by Qt's handle.
    void thePasswordIsHandedOutNowhere()
    {
        TestDb t = TestDb::fresh();
        db::ConnectionSpec spec = t.spec;
        if (spec.password.isEmpty())
            spec.password = QStringLiteral("unused by SQLite");
        auto conn = db::Database::open(spec);
        QCOMPARE(conn->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        QVERIFY(conn->spec().password.isEmpty());
        QVERIFY(conn->handle().password().isEmpty());
    }

    // A statement that fails inside a transaction aborts it on PostgreSQL,
    // where its prepared statement cannot be freed until the transaction
    // ends; once it has, nothing is left on the server but the statements
    // the connection keeps for their next run, and a query prepared
    // beforehand still runs.
    void failedStatementsLeaveNoPreparedStatementBehind()
    {
        TestDb t = TestDb::fresh();
        createScratch(*t.db);
        const bool server = t.db->engine() == db::Engine::PostgreSQL;
        auto preparedOnServer = [&] {
            return server ? t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).toInt()
                                - t.db->cachedStatements()
                          : 0;
        };
        const QString insert = QStringLiteral("INSERT INTO scratch (Code) VALUES (?)");
        QSqlQuery kept = t.db->prepare(QStringLiteral("SELECT COUNT(*) FROM scratch WHERE Code <> ?"));
        const int before = preparedOnServer();

        for (const bool throughPrepared : {false, true}) {
            for (int attempt = 0; attempt < 3; ++attempt) {
                try {
                    db::Transaction tx(*t.db);
                    t.db->exec(insert, {QStringLiteral("a")});
                    if (throughPrepared) {
                        QSqlQuery again = t.db->prepare(insert);
                        again.addBindValue(QStringLiteral("a"));
                        t.db->execPrepared(again); // duplicate key
                    } else {
                        t.db->exec(insert, {QStringLiteral("a")}); // duplicate key
                    }
                    tx.commit();
                    QFAIL("the duplicate key was accepted");
                } catch (const db::Error&) {
                }
            }
            QCOMPARE(preparedOnServer(), before);
        }

        kept.addBindValue(QStringLiteral("x"));
        t.db->execPrepared(kept);
        QVERIFY(kept.next());
        QCOMPARE(kept.value(0).toInt(), 0);
        // A failure outside a transaction frees its statement at once.
        QVERIFY_THROWS_EXCEPTION(db::Error, t.db->exec(insert, {QVariant()}));
        QCOMPARE(preparedOnServer(), before);
    }

    // A kept statement runs with each call's own values, NULL among them,
    // and its previous rows never leak into the next run. Nor does it hold
    // the rows it was left on: another connection's commit is seen at once,
    // and this one can still begin a write.
    void keptStatementsAnswerEachRunAfresh()
    {
        TestDb t = TestDb::fresh();
        createScratch(*t.db);
        const QString insert = QStringLiteral("INSERT INTO scratch (Code, Note) VALUES (?, ?)");
        t.db->exec(insert, {QStringLiteral("a"), QStringLiteral("first")});
        t.db->exec(insert, {QStringLiteral("b"), QVariant()});
        t.db->exec(insert, {QStringLiteral("c"), QStringLiteral("first")});
        const QString byNote = QStringLiteral("SELECT Code FROM scratch WHERE Note = ? OR (Note IS NULL AND ? = 1) "
                                              "ORDER BY Code");
        const auto codes = [&](const QVariant& note, int nulls) {
            QStringList out;
            for (const db::Row& r : t.db->select(byNote, {note, nulls}))
                out << r.text(QStringLiteral("Code"));
            return out;
        };
        QCOMPARE(codes(QStringLiteral("first"), 0), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(codes(QVariant(), 1), QStringList({QStringLiteral("b")}));
        QCOMPARE(codes(QStringLiteral("none"), 0), QStringList());
        // Left on its first row of two, then run again from the start.
        QCOMPARE(t.db->selectOne(byNote, {QStringLiteral("first"), 0})->text(QStringLiteral("Code")), QStringLiteral("a"));
        QCOMPARE(codes(QStringLiteral("first"), 0), QStringList({QStringLiteral("a"), QStringLiteral("c")}));

        const QString count = QStringLiteral("SELECT COUNT(*) FROM scratch WHERE Note = ?");
        QVERIFY(t.db->selectOne(byNote, {QStringLiteral("first"), 0}));
        auto other = t.openAnother();
        other->exec(insert, {QStringLiteral("d"), QStringLiteral("first")});
        QCOMPARE(t.db->scalar(count, {QStringLiteral("first")}).toInt(), 3);
        QVERIFY(t.db->selectOne(byNote, {QStringLiteral("first"), 0}));
        {
            db::Transaction tx(*t.db);
            t.db->exec(insert, {QStringLiteral("e"), QStringLiteral("first")});
            tx.commit();
        }
        QCOMPARE(other->scalar(count, {QStringLiteral("first")}).toInt(), 4);
    }

    // The server keeps no more prepared statements than the connection's
    // bound, however many different statements run, and none planned anew
    // at each run. A change of a table on
    // the connection, or one rolled back, is followed at once by the
    // statements kept over it. On PostgreSQL so is a statement of every
    // column after a change by another connection (an upgrade); and as the
    // server refuses a kept statement whose result changed, such a statement
    // runs again prepared anew outside a transaction, and inside one it
    // fails once, leaving the next transaction sound.
    void keptStatementsAreBoundedAndFollowTableChanges()
    {
        TestDb t = TestDb::fresh();
        createScratch(*t.db);
        const bool server = t.db->engine() == db::Engine::PostgreSQL;
        auto preparedOnServer = [&] {
            return server ? t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).toInt() : 0;
        };
        const int before = preparedOnServer() - t.db->cachedStatements();
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < 3 * db::Database::StatementCacheSize; ++i)
                QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) + %1 FROM scratch WHERE Code <> ?").arg(i),
                                      {QStringLiteral("x")})
                             .toInt(),
                         i);
        QCOMPARE(t.db->cachedStatements(), int(db::Database::StatementCacheSize));
        if (server)
            QCOMPARE(preparedOnServer(), before + db::Database::StatementCacheSize);
        // A statement planned anew at each run is never kept.
        QCOMPARE(t.db->selectPlannedAnew(QStringLiteral("SELECT COUNT(*) FROM scratch WHERE Note <> ?"),
                                         {QStringLiteral("x")})
                     .size(),
                 std::size_t(1));
        QCOMPARE(t.db->cachedStatements(), int(db::Database::StatementCacheSize));
        if (server)
            QCOMPARE(preparedOnServer(), before + db::Database::StatementCacheSize);

        const QString key = QStringLiteral("k");
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code, Note) VALUES (?, ?)"), {key, QStringLiteral("n")});
        const auto columns = [&](const QString& sql) { return t.db->selectOne(sql, {key})->size(); };
        const QString all = QStringLiteral("SELECT * FROM scratch WHERE Code = ?");
        const QString allOf = QStringLiteral("SELECT s.*, 1 AS One FROM scratch s WHERE s.Code = ?");
        QCOMPARE(columns(all), 4);
        QCOMPARE(columns(allOf), 5);
        t.db->exec(QStringLiteral("ALTER TABLE scratch ADD COLUMN Extra INTEGER"));
        QCOMPARE(columns(all), 5);
        QCOMPARE(columns(allOf), 6);

        // (Qt's SQLite driver cannot read a statement of every column that
        // SQLite prepares again at its first step: a table changed by
        // another connection is left to the server here.)
        if (server) {
            t.openAnother()->exec(QStringLiteral("ALTER TABLE scratch ADD COLUMN Later INTEGER"));
            QCOMPARE(columns(all), 6);
            QCOMPARE(columns(allOf), 7);

            const QString note = QStringLiteral("SELECT Note FROM scratch WHERE Code = ?");
            const auto noteIn = [&](bool transaction) {
                std::optional<db::Transaction> tx;
                if (transaction)
                    tx.emplace(*t.db);
                const QString text = t.db->selectOne(note, {key})->text(QStringLiteral("Note"));
                if (tx)
                    tx->commit();
                return text;
            };
            QCOMPARE(noteIn(false), QStringLiteral("n"));
            t.db->exec(QStringLiteral("ALTER TABLE scratch ALTER COLUMN Note TYPE TEXT"));
            QCOMPARE(noteIn(false), QStringLiteral("n"));
            t.openAnother()->exec(QStringLiteral("ALTER TABLE scratch ALTER COLUMN Note TYPE VARCHAR(300)"));
            QCOMPARE(noteIn(false), QStringLiteral("n"));
            t.openAnother()->exec(QStringLiteral("ALTER TABLE scratch ALTER COLUMN Note TYPE TEXT"));
            QVERIFY_THROWS_EXCEPTION(db::Error, noteIn(true));
            QCOMPARE(noteIn(true), QStringLiteral("n"));

            // Changed in a transaction that is rolled back: the statement
            // prepared over the change is not kept past it.
            {
                db::Transaction tx(*t.db);
                t.db->exec(QStringLiteral("ALTER TABLE scratch ALTER COLUMN Note TYPE VARCHAR(300)"));
                QCOMPARE(t.db->selectOne(note, {key})->text(QStringLiteral("Note")), QStringLiteral("n"));
            }
            QCOMPARE(noteIn(true), QStringLiteral("n"));
        }
    }

    // A connection the server has ended keeps none of its statements.
    void keptStatementsGoWithTheConnection()
    {
        TestDb t = TestDb::fresh();
        if (t.db->engine() != db::Engine::PostgreSQL)
            QSKIP("an SQLite connection cannot be ended from outside");
        createScratch(*t.db);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM scratch WHERE Code <> ?");
        QCOMPARE(t.db->scalar(count, {QStringLiteral("x")}).toInt(), 0);
        QVERIFY(t.db->cachedStatements() > 0);
        const QVariant pid = t.db->scalar(QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY(t.openAnother()->scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool());
        QVERIFY_THROWS_EXCEPTION(db::Error, t.db->scalar(count, {QStringLiteral("x")}));
        QCOMPARE(t.db->cachedStatements(), 0);
    }

    // The server ends the session (as a restart of the server does) before a
    // save or at a step of it: the save is told in plain words that nothing
    // was saved, and writes nothing, even when its caller goes on writing in
    // the transaction the loss ended; the next save connects again, with the
    // session's settings, and is kept.
    void aSaveOnALostConnectionKeepsNothingAndTheNextConnectsAgain_data()
    {
        QTest::addColumn<int>("endedBefore"); // 0 BEGIN, 1 and 2 the two rows, 3 COMMIT
        QTest::newRow("before the save") << 0;
        QTest::newRow("before its first row") << 1;
        QTest::newRow("between its rows") << 2;
        QTest::newRow("before its commit") << 3;
    }
    void aSaveOnALostConnectionKeepsNothingAndTheNextConnectsAgain()
    {
        QFETCH(int, endedBefore);
        TestDb t = TestDb::fresh();
        if (t.db->engine() != db::Engine::PostgreSQL)
            QSKIP("an SQLite connection has no server to lose");
        createScratch(*t.db);
        t.db->setLockWait(1234);
        t.db->setCommandTimeout(77);
        const QString settings = QStringLiteral(
            "SELECT current_setting('jit') || ' ' || current_setting('lock_timeout') || ' ' || "
            "current_setting('statement_timeout') || ' ' || current_setting('client_min_messages') || ' ' || "
            "current_setting('default_transaction_isolation') || ' ' || current_setting('search_path')");
        const QString before = t.db->scalar(settings).toString();
        const QVariant pidBefore = t.db->scalar(QStringLiteral("SELECT pg_backend_pid()"));
        auto other = t.openAnother();
        const QString insert = QStringLiteral("INSERT INTO scratch (Code) VALUES (?)");
        const QString lost = QStringLiteral("The connection to the database server was lost; nothing was saved.");
        auto save = [&](const QString& prefix, int endAt) {
            int step = 0;
            const auto next = [&] {
                if (step++ == endAt)
                    testsupport::endSession(*t.db, *other);
            };
            next();
            db::Transaction tx(*t.db);
            for (const char* code : {"1", "2"}) {
                next();
                try {
                    t.db->exec(insert, {prefix + QLatin1String(code)});
                } catch (const db::Error&) {
                    // A caller that goes on regardless: nothing it sends may
                    // run outside the transaction the loss ended.
                    QCOMPARE(testsupport::failureOf([&] { t.db->exec(insert, {prefix + QStringLiteral("late")}); }),
                             lost);
                    throw;
                }
            }
            next();
            tx.commit();
        };
        QCOMPARE(testsupport::failureOf([&] { save(QStringLiteral("A"), endedBefore); }), lost);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM scratch");
        QCOMPARE(other->scalar(count).toInt(), 0);

        save(QStringLiteral("B"), -1);
        QCOMPARE(other->select(QStringLiteral("SELECT Code FROM scratch ORDER BY Code")).size(), size_t(2));
        QCOMPARE(other->scalar(QStringLiteral("SELECT MIN(Code) FROM scratch")).toString(), QStringLiteral("B1"));
        QVERIFY(t.db->scalar(QStringLiteral("SELECT pg_backend_pid()")) != pidBefore);
        QCOMPARE(t.db->scalar(settings).toString(), before);
    }

    // The connection breaks while COMMIT is under way. The server then
    // says whether it kept the transaction, and the save is told as it
    // went; when the server cannot be asked, the user is told it may have
    // been saved. Nothing is run twice.
    void aCommitWhoseAnswerIsLostIsSettledByTheServer_data()
    {
        using Cut = testsupport::ServerRelay::Cut;
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("told"); // empty: saved
        QTest::addColumn<int>("kept");
        QTest::newRow("COMMIT never reached the server")
            << int(Cut::BeforeCommit) << true
            << QStringLiteral("The connection to the database server was lost; nothing was saved.") << 0;
        QTest::newRow("answer lost, the server kept it") << int(Cut::AfterCommitAnswered) << true << QString() << 1;
        QTest::newRow("answer lost, the server cannot be asked")
            << int(Cut::AfterCommitAnswered) << false
            << QStringLiteral("The connection to the database server was lost while the save was being completed, "
                              "so it may or may not have been saved. Look at what was saved before saving it again.")
            << 1;
    }
    void aCommitWhoseAnswerIsLostIsSettledByTheServer()
    {
        QFETCH(int, cut);
        QFETCH(bool, reachable);
        QFETCH(QString, told);
        QFETCH(int, kept);
        TestDb t = TestDb::fresh();
        if (t.db->engine() != db::Engine::PostgreSQL)
            QSKIP("an SQLite connection has no server to lose");
        createScratch(*t.db);
        testsupport::ServerRelay relay(t.spec);
        auto conn = db::Database::open(relay.spec());
        const QString insert = QStringLiteral("INSERT INTO scratch (Code) VALUES (?)");
        const auto save = [&](const QString& code) {
            db::Transaction tx(*conn);
            conn->exec(insert, {code});
            tx.commit();
        };
        relay.cutNextCommit(testsupport::ServerRelay::Cut(cut));
        relay.setReachable(reachable);
        QCOMPARE(testsupport::failureOf([&] { save(QStringLiteral("A")); }), told);
        QVERIFY(relay.cutDone());
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratch WHERE Code = 'A'")).toInt(), kept);

        relay.setReachable(true);
        save(QStringLiteral("B"));
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratch")).toInt(), kept + 1);
    }

    // Two workstations allocate from one counter at once: each gets its own
    // number, the second waiting for the first to commit.
    void contestedAllocationGivesDistinctNumbers()
    {
        TestDb t = TestDb::fresh();
        qint64 first = 0;
        std::atomic<qint64> second{0};
        std::atomic<bool> secondStarted{false};
        QString secondError;
        {
            db::Transaction tx(*t.db);
            first = db::nextCounter(*t.db, QStringLiteral("RR"));
            std::thread other([&] {
                try {
                    auto conn = t.openAnother();
                    secondStarted = true;
                    db::Transaction tx2(*conn);
                    second = db::nextCounter(*conn, QStringLiteral("RR"));
                    tx2.commit();
                } catch (const db::Error& e) {
                    secondError = e.text();
                }
            });
            while (!secondStarted)
                QThread::msleep(5);
            QThread::msleep(300); // the other workstation is now waiting on our lock
            QCOMPARE(second.load(), qint64(0));
            tx.commit();
            other.join();
        }
        QVERIFY2(secondError.isEmpty(), qPrintable(secondError));
        QCOMPARE(first, qint64(1));
        QCOMPARE(second.load(), qint64(2));

        // A key inserted twice from two connections fails loudly.
        createScratch(*t.db);
        auto other = t.openAnother();
        t.db->exec(QStringLiteral("INSERT INTO scratch (Code) VALUES (?)"), {QStringLiteral("K1")});
        QVERIFY_THROWS_EXCEPTION(db::Error, other->exec(QStringLiteral("INSERT INTO scratch (Code) VALUES (?)"), {QStringLiteral("K1")}));
    }

    // Record numbers follow both the counter and the rows stored by other
    // routes, and savers on eight connections never share one.
    void recordNumbersStayAboveWhatIsStored()
    {
        TestDb t = TestDb::fresh();
        t.db->exec(QStringLiteral("CREATE TABLE scratchdoc (RecordNumber BIGINT NOT NULL PRIMARY KEY)"));
        auto next = [&] {
            db::Transaction tx(*t.db);
            const qint64 n = db::nextRecordNumber(*t.db, QStringLiteral("scratchdoc"));
            t.db->exec(QStringLiteral("INSERT INTO scratchdoc (RecordNumber) VALUES (?)"), {n});
            tx.commit();
            return n;
        };
        QCOMPARE(next(), qint64(1));
        QCOMPARE(next(), qint64(2));
        t.db->exec(QStringLiteral("INSERT INTO scratchdoc (RecordNumber) VALUES (?)"), {qint64(40000)});
        QCOMPARE(next(), qint64(40001)); // a row written by another program
        t.db->exec(QStringLiteral("DELETE FROM scratchdoc WHERE RecordNumber >= 40000"));
        QCOMPARE(next(), qint64(40002)); // numbers are never handed out twice

        std::vector<std::thread> savers;
        std::vector<qint64> got(8, 0);
        QStringList errors;
        std::mutex m;
        for (int i = 0; i < 8; ++i)
            savers.emplace_back([&, i] {
                try {
                    auto conn = t.openAnother();
                    for (int k = 0; k < 5; ++k) {
                        db::Transaction tx(*conn);
                        const qint64 n = db::nextRecordNumber(*conn, QStringLiteral("scratchdoc"));
                        conn->exec(QStringLiteral("INSERT INTO scratchdoc (RecordNumber) VALUES (?)"), {n});
                        tx.commit();
                        got[i] = n;
                    }
                } catch (const std::exception& e) {
                    std::lock_guard lock(m);
                    errors << QString::fromUtf8(e.what());
                }
            });
        for (auto& s : savers)
            s.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratchdoc")).toInt(), 3 + 40);
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT MAX(RecordNumber) FROM scratchdoc")).toLongLong(), qint64(40042));
    }

    // A transaction the database aborts for a collision runs again from its
    // start, nothing of the aborted run kept; inside a transaction already
    // open it runs once and the outer run decides; one that keeps colliding
    // ends, after its runs, with the plain message, having written nothing.
    void aCollidedTransactionRunsAgainFromItsStart()
    {
        TestDb t = TestDb::fresh();
        createScratch(*t.db);
        db::Database& d = *t.db;
        const QString insert = QStringLiteral("INSERT INTO scratch (Code) VALUES (?)");
        const auto count = [&](const char* code) {
            return d.scalar(QStringLiteral("SELECT COUNT(*) FROM scratch WHERE Code = ?"), {QLatin1String(code)}).toInt();
        };
        const QString serverText =
            QStringLiteral("ERROR:  deadlock detected DETAIL:  Process 8604 waits for ShareLock on transaction 4131 (40P01)");

        const qint64 retriesBefore = db::retriesTaken();
        int runs = 0;
        const int result = db::retrying(d, [&] {
            db::Transaction tx(d);
            ++runs;
            d.exec(insert, {QStringLiteral("A")}); // a run's leftover would break the key
            if (runs < 3)
                throw db::Collision(insert, serverText);
            tx.commit();
            return runs;
        });
        QCOMPARE(result, 3);
        QCOMPARE(count("A"), 1);
        QCOMPARE(db::retriesTaken() - retriesBefore, qint64(2));

        runs = 0;
        {
            db::Transaction outer(d);
            QVERIFY_THROWS_EXCEPTION(db::Collision, db::retrying(d, [&] {
                                         ++runs;
                                         throw db::Collision(insert, serverText);
                                     }));
        }
        QCOMPARE(runs, 1);

        runs = 0;
        QString told;
        try {
            db::retrying(d, [&] {
                db::Transaction tx(d);
                ++runs;
                d.exec(insert, {QStringLiteral("B")});
                throw db::Collision(insert, serverText);
            });
        } catch (const db::Error& e) {
            told = e.text();
        }
        QCOMPARE(runs, db::TransactionAttempts);
        QCOMPARE(told, QStringLiteral("Another workstation is saving the same data. Nothing was saved; try again."));
        QCOMPARE(count("B"), 0);
        QVERIFY(!d.inTransaction());
    }

    // Two workstations take the same two rows in opposite orders at once:
    // the server aborts one as a deadlock, which runs again, and both end
    // with their work done and no error.
    void aDeadlockBetweenTwoWorkstationsIsRunAgain()
    {
        TestDb t = TestDb::fresh();
        if (t.db->engine() == db::Engine::SQLite)
            QSKIP("SQLite lets one writer in at a time: no two of its transactions wait on each other");
        createScratch(*t.db);
        for (const char* code : {"A", "B"})
            t.db->exec(QStringLiteral("INSERT INTO scratch (Code, Amount) VALUES (?, 0)"), {QLatin1String(code)});
        const qint64 retriesBefore = db::retriesTaken();
        std::barrier bothHoldOne(2);
        QStringList errors;
        std::mutex m;
        const auto station = [&](const char* first, const char* second) {
            try {
                auto conn = t.openAnother();
                bool firstRun = true;
                db::retrying(*conn, [&] {
                    db::Transaction tx(*conn);
                    const QString add = QStringLiteral("UPDATE scratch SET Amount = Amount + 1 WHERE Code = ?");
                    conn->exec(add, {QLatin1String(first)});
                    if (std::exchange(firstRun, false))
                        bothHoldOne.arrive_and_wait();
                    conn->exec(add, {QLatin1String(second)});
                    tx.commit();
                });
            } catch (const std::exception& e) {
                std::lock_guard lock(m);
                errors << QString::fromUtf8(e.what());
            }
        };
        std::thread one(station, "A", "B"), two(station, "B", "A");
        one.join();
        two.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT SUM(Amount) FROM scratch")).toDouble(), 4.0);
        QCOMPARE(db::retriesTaken() - retriesBefore, qint64(1));
    }

    // SQLite refuses a commit while another connection still reads (outside
    // WAL): the writer's whole transaction runs again once the reader is done.
    void aCommitRefusedBySQLiteRunsAgain()
    {
        TestDb t = TestDb::fresh();
        if (t.db->engine() != db::Engine::SQLite)
            QSKIP("a SQLite journal rule");
        createScratch(*t.db);
        t.db->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        t.db->setLockWait(100);
        std::barrier reading(2);
        std::thread done([&] {
            // Another program's plain connection: ours would turn WAL on again.
            {
                QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
                reader.setDatabaseName(t.spec.path);
                reader.open();
                QSqlQuery q(reader);
                q.exec(QStringLiteral("BEGIN"));
                q.exec(QStringLiteral("SELECT COUNT(*) FROM scratch"));
                q.next();
                reading.arrive_and_wait();
                QThread::msleep(400);
                q.exec(QStringLiteral("COMMIT"));
                reader.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("reader"));
        });
        reading.arrive_and_wait();
        const qint64 retriesBefore = db::retriesTaken();
        int runs = 0;
        db::retrying(*t.db, [&] {
            db::Transaction tx(*t.db);
            ++runs;
            t.db->exec(QStringLiteral("INSERT INTO scratch (Code) VALUES (?)"), {QStringLiteral("W")});
            tx.commit();
        });
        done.join();
        QVERIFY(runs > 1);
        QCOMPARE(db::retriesTaken() - retriesBefore, qint64(runs - 1));
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM scratch")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
