#include "db/Database.h"
#include "support/DatabaseFaults.h"
#include "support/SilentPath.h"
#include "support/TestDb.h"

#include <QSqlDriver>
#include <QTest>
#include <QThread>
#include <chrono>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>

using namespace std::chrono_literals;
using testsupport::SilentPath;
using testsupport::TestDb;

namespace {

const QString Lost = QStringLiteral("The connection to the database server was lost; nothing was saved.");

// The limit the connections over a silent path are given, short to keep the
// test quick, and how long the test lets them take to tell it.
constexpr int ShortLimitSeconds = 3;
constexpr auto TellBound = 15s;

// The socket libpq talks to the server through.
int socketOf(db::Database& d)
{
    const QVariant h = d.handle().driver()->handle();
    // The driver's PGconn*, named after the struct behind the typedef.
    if (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0)
        return -1;
    return PQsocket(*static_cast<PGconn* const*>(h.constData()));
}

int option(int socket, int level, int name)
{
    int value = 0;
    socklen_t size = sizeof value;
    if (::getsockopt(socket, level, name, &value, &size) != 0)
        return -1;
    return value;
}

// Packets sent and not yet acknowledged by the other end.
int unacknowledged(int socket)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return -1;
    return int(info.tcpi_unacked);
}

} // namespace

class TestDatabaseNetwork : public QObject {
    Q_OBJECT

    enum Silent { WhileIdle, AsAStatementIsSent, WhileAStatementAwaitsItsAnswer };

private slots:
    // The network path to the server stops answering without closing
    // anything (a cable pulled, a switch down): the statement under way, or
    // the next one, is told as a lost connection within the connection's
    // limit, instead of waiting as long as the path stays silent; once the
    // path answers again, the next action connects again.
    void aSilentPathIsToldAsALostConnection_data()
    {
        QTest::addColumn<int>("silent");
        QTest::newRow("while the connection is idle") << int(WhileIdle);
        QTest::newRow("as a statement is sent") << int(AsAStatementIsSent);
        QTest::newRow("while a statement awaits its answer") << int(WhileAStatementAwaitsItsAnswer);
    }
    void aSilentPathIsToldAsALostConnection()
    {
        QFETCH(int, silent);
        TestDb t = TestDb::fresh();
        if (t.db->engine() != db::Engine::PostgreSQL)
            QSKIP("an SQLite database is reached over no network");
        QString whyNot;
        const auto path = SilentPath::make(t.spec, whyNot);
        if (!path)
            QSKIP(qPrintable(QStringLiteral("no network path can be silenced here: %1").arg(whyNot)));
        db::ConnectionSpec spec = path->spec();
        spec.silenceLimitSeconds = ShortLimitSeconds;
        std::unique_ptr<db::Database> conn;
        QVariant pid;
        {
            SilentPath::FarSide far(*path);
            conn = db::Database::open(spec);
            pid = conn->scalar(QStringLiteral("SELECT pg_backend_pid()"));
        }
        const int socket = socketOf(*conn);
        QVERIFY(socket >= 0);

        // Past its limit, the path answers again by itself: a connection
        // that would wait for ever lets the test end, failed.
        std::thread silencer;
        if (silent == WhileAStatementAwaitsItsAnswer) {
            // Once the server runs the statement and has acknowledged it, so
            // that nothing is left to send: only the wait for the answer.
            silencer = std::thread([&] {
                try {
                    auto watcher = db::Database::open(t.spec);
                    const QString sleeping = QStringLiteral(
                        "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND wait_event = 'PgSleep'");
                    const auto until = std::chrono::steady_clock::now() + TellBound;
                    for (; std::chrono::steady_clock::now() < until; QThread::msleep(10))
                        if (watcher->scalar(sleeping, {pid}).toInt() > 0 && unacknowledged(socket) == 0)
                            return path->goSilent(TellBound);
                } catch (const std::exception& e) {
                    qWarning("the path was not silenced: %s", e.what());
                }
            });
        } else {
            path->goSilent(TellBound);
        }
        if (silent == WhileIdle) {
            // Nothing is sent: the connection itself finds the path silent.
            pollfd p{socket, POLLRDHUP, 0};
            ::poll(&p, 1, int(std::chrono::duration_cast<std::chrono::milliseconds>(TellBound).count()));
        }
        QString told;
        {
            SilentPath::FarSide far(*path);
            told = testsupport::failureOf([&] {
                if (silent == WhileAStatementAwaitsItsAnswer)
                    conn->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_sleep(?)"), {60});
                else
                    conn->scalar(QStringLiteral("SELECT 1"));
            });
        }
        const auto took = std::chrono::steady_clock::now() - path->silentSince();
        if (silencer.joinable())
            silencer.join();
        QVERIFY2(took <= TellBound,
                 qPrintable(QStringLiteral("the statement ended after %1 ms of silence")
                                .arg(std::chrono::duration_cast<std::chrono::milliseconds>(took).count())));
        QCOMPARE(told, Lost);

        path->answerAgain();
        SilentPath::FarSide far(*path);
        QCOMPARE(conn->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        QVERIFY(conn->scalar(QStringLiteral("SELECT pg_backend_pid()")) != pid);
    }

    // The connection's socket, as libpq set it up, finds a silent path in
    // about half a minute, and so does the one made on connecting again.
    void theSocketFindsASilentPathInAboutHalfAMinute_data()
    {
        QTest::addColumn<bool>("connectedAgain");
        QTest::newRow("opened") << false;
        QTest::newRow("connected again") << true;
    }
    void theSocketFindsASilentPathInAboutHalfAMinute()
    {
        QFETCH(bool, connectedAgain);
        TestDb t = TestDb::fresh();
        if (t.db->engine() != db::Engine::PostgreSQL)
            QSKIP("an SQLite database is reached over no network");
        if (connectedAgain) {
            testsupport::endSession(*t.db, *t.openAnother());
            QCOMPARE(testsupport::failureOf([&] { t.db->scalar(QStringLiteral("SELECT 1")); }), Lost);
            QCOMPARE(t.db->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        }
        const int socket = socketOf(*t.db);
        QVERIFY(socket >= 0);
        QCOMPARE(option(socket, SOL_SOCKET, SO_KEEPALIVE), 1);
        const int idle = option(socket, IPPROTO_TCP, TCP_KEEPIDLE);
        const int interval = option(socket, IPPROTO_TCP, TCP_KEEPINTVL);
        const int count = option(socket, IPPROTO_TCP, TCP_KEEPCNT);
        const int userTimeoutMs = option(socket, IPPROTO_TCP, TCP_USER_TIMEOUT);
        const QString options = QStringLiteral("idle %1 s, interval %2 s, count %3, user time-out %4 ms")
                                    .arg(idle)
                                    .arg(interval)
                                    .arg(count)
                                    .arg(userTimeoutMs);
        // Data sent into a silent path is given up on after the user time-out.
        QVERIFY2(userTimeoutMs >= 20000 && userTimeoutMs <= 30000, qPrintable(options));
        // Idle or awaiting an answer, the connection probes the path; it ends
        // at the first unanswered probe past the user time-out (tcp(7)), or
        // after `count` of them on a system without one.
        QVERIFY2(idle > 0 && interval > 0 && count > 0, qPrintable(options));
        int found = idle + interval;
        while (found * 1000 < userTimeoutMs)
            found += interval;
        QVERIFY2(found >= 20 && found <= 30, qPrintable(options));
        QVERIFY2(idle + count * interval >= 20 && idle + count * interval <= 30, qPrintable(options));
    }

    // Probes concern a path that stops answering, not a slow answer: the
    // server's system answers them while the statement runs, long past the
    // connection's limit.
    void aSlowAnswerIsAwaitedPastTheLimit()
    {
        TestDb t = TestDb::fresh();
        if (t.db->engine() != db::Engine::PostgreSQL)
            QSKIP("an SQLite database is reached over no network");
        db::ConnectionSpec spec = t.spec;
        spec.silenceLimitSeconds = ShortLimitSeconds;
        const auto conn = db::Database::open(spec);
        QCOMPARE(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_sleep(?)"), {2 * ShortLimitSeconds + 1}).toInt(),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseNetwork)
#include "tst_database_network.moc"
