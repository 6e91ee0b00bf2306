#include "db/Database.h"
#include "support/DatabaseFaults.h"
#include "support/SilentPath.h"
#include "support/TestDb.h"

#include <QFile>
#include <QSqlDriver>
#include <QTest>
#include <QThread>
#include <chrono>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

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

// Bytes the server's end of the connection sent that the client has not yet
// acknowledged, as this machine's table of TCP connections has it (the server
// runs here); -1 when the connection is not in it.
int unacknowledgedByTheClient(int socket)
{
    sockaddr_in client{};
    sockaddr_in server{};
    socklen_t size = sizeof client;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&client), &size) != 0)
        return -1;
    size = sizeof server;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&server), &size) != 0)
        return -1;
    // As the table writes them: the address as it lies in memory, the port
    // in host order.
    const auto endpoint = [](const sockaddr_in& a) {
        return QStringLiteral("%1:%2")
            .arg(a.sin_addr.s_addr, 8, 16, QLatin1Char('0'))
            .arg(ntohs(a.sin_port), 4, 16, QLatin1Char('0'))
            .toUpper()
            .toLatin1();
    };
    QFile table(QStringLiteral("/proc/thread-self/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray local = endpoint(server);
    const QByteArray remote = endpoint(client);
    // "sl local_address rem_address st tx_queue:rx_queue ..."
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 4 && fields[1] == local && fields[2] == remote)
            return fields[4].split(':').value(0).toInt(nullptr, 16);
    }
    return -1;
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
    // about half a minute, and so does the one made on connecting again;
    // the server's end of the connection is set to watch the path alike.
    void bothEndsFindASilentPathInAboutHalfAMinute_data()
    {
        QTest::addColumn<bool>("connectedAgain");
        QTest::newRow("opened") << false;
        QTest::newRow("connected again") << true;
    }
    void bothEndsFindASilentPathInAboutHalfAMinute()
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

        // The server's end has its socket set alike (it reads back the
        // socket's values: without the session's settings, the system's,
        // two hours' idle and no user time-out).
        const auto server = [&](const char* name) {
            return t.db->scalar(QStringLiteral("SELECT current_setting(?)"), {QString::fromLatin1(name)}).toInt();
        };
        QCOMPARE(server("tcp_keepalives_idle"), idle);
        QCOMPARE(server("tcp_keepalives_interval"), interval);
        QCOMPARE(server("tcp_keepalives_count"), count);
        QCOMPARE(server("tcp_user_timeout"), userTimeoutMs);
    }

    // Over the server's local socket there is no path to watch: the server
    // takes the settings and ignores them, and the connection works as any.
    void aLocalSocketConnectionWorks()
    {
        TestDb t = TestDb::fresh();
        if (t.db->engine() != db::Engine::PostgreSQL)
            QSKIP("an SQLite database is reached over no network");
        const QString folder =
            t.db->scalar(QStringLiteral("SELECT split_part(current_setting('unix_socket_directories'), ',', 1)"))
                .toString()
                .trimmed();
        const QString socket = QStringLiteral("%1/.s.PGSQL.%2").arg(folder).arg(t.spec.port);
        if (folder.isEmpty() || ::access(QFile::encodeName(socket).constData(), R_OK | W_OK) != 0)
            QSKIP("the server's local socket cannot be reached from here");
        db::ConnectionSpec spec = t.spec;
        spec.host = folder;
        const auto local = db::Database::open(spec);
        // A local socket, as the server sees it.
        QCOMPARE(local->scalar(QStringLiteral("SELECT current_setting('tcp_keepalives_idle')")).toInt(), 0);
        QCOMPARE(db::nextCounter(*local, QStringLiteral("transfer")), 1);
    }

    // A workstation's path goes silent while its transaction holds a row
    // locked (a posting under way when a cable is pulled): the server ends
    // that session itself within the limit, rolling the transaction back,
    // so another workstation's change of the row waits no longer; whether
    // the path stays silent, or answers again once the workstation has given
    // up on it (its system then answers the server's probe with a reset).
    void theServerEndsALostWorkstationsTransaction_data()
    {
        QTest::addColumn<bool>("answersAgain");
        QTest::newRow("the path left silent") << false;
        QTest::newRow("the path back after the workstation gave up") << true;
    }
    void theServerEndsALostWorkstationsTransaction()
    {
        QFETCH(bool, answersAgain);
        TestDb t = TestDb::fresh();
        if (t.db->engine() != db::Engine::PostgreSQL)
            QSKIP("an SQLite database is reached over no network");
        QString whyNot;
        const auto path = SilentPath::make(t.spec, whyNot);
        if (!path)
            QSKIP(qPrintable(QStringLiteral("no network path can be silenced here: %1").arg(whyNot)));
        // Straight to the server, so that its own socket crosses the path.
        db::ConnectionSpec spec = path->directSpec();
        spec.silenceLimitSeconds = ShortLimitSeconds;
        const QString counter = QStringLiteral("transfer");
        std::unique_ptr<db::Database> conn;
        std::optional<db::Transaction> posting;
        {
            SilentPath::FarSide far(*path);
            try {
                conn = db::Database::open(spec);
            } catch (const db::Error& e) {
                QSKIP(qPrintable(QStringLiteral("the server takes no connections over the test network: %1")
                                     .arg(e.text())));
            }
            posting.emplace(*conn);
            QCOMPARE(db::nextCounter(*conn, counter), 1);
        }

        // Once the server has nothing left to send again, which would reach
        // the workstation on its own: only its watch of the path can then
        // find the workstation gone.
        QTRY_COMPARE(unacknowledgedByTheClient(socketOf(*conn)), 0);
        // Silent for longer than the other workstation waits.
        path->goSilent(2 * TellBound);
        if (answersAgain) {
            SilentPath::FarSide far(*path);
            QCOMPARE(testsupport::failureOf([&] { conn->scalar(QStringLiteral("SELECT 1")); }), Lost);
            path->answerAgain();
        }
        const auto other = t.openAnother();
        other->setLockWait(int(std::chrono::duration_cast<std::chrono::milliseconds>(TellBound).count()));
        qint64 next = 0;
        const QString told = testsupport::failureOf([&] {
            db::Transaction count(*other);
            next = db::nextCounter(*other, counter);
            count.commit();
        });
        const auto took = std::chrono::steady_clock::now() - path->silentSince();
        path->answerAgain();
        QCOMPARE(told, QString());
        QVERIFY2(took <= TellBound,
                 qPrintable(QStringLiteral("the row was freed after %1 ms of silence")
                                .arg(std::chrono::duration_cast<std::chrono::milliseconds>(took).count())));
        // Nothing of the lost transaction was kept.
        QCOMPARE(next, 1);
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
