/*
 * Makes the database fail on purpose and records what it held, so that tests can prove a failed
 * operation left no trace. failWrites puts a BEFORE trigger on a table that raises an error: on
 * SQLite it uses RAISE(ABORT), on PostgreSQL a shared plpgsql function. stopFailing drops that
 * trigger by the same per-table name. snapshot turns tables into sorted text so two states can be
 * compared, and failureOf runs a call and returns the text of what it threw. OneCollision adds a
 * sequence and an AFTER trigger that raise a serialization failure on the first matching write
 * only. It also hooks the transaction watcher through a file-level pointer, so that `between` runs
 * once, just before the retry.
 */
#include "support/DatabaseFaults.h"

#include "app/ErrorHandling.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace testsupport {

namespace {

// Table and column names are fixed text of the tests.
QString triggerName(const QString& table)
{
    // There is one trigger name per table, so a second failWrites on the same table before
    // stopFailing runs into the existing trigger.
    return QStringLiteral("test_fault_") + table.toLower();
}

QString when(const QString& event, const QString& column)
{
    // For example, ("UPDATE", "Balance") gives "UPDATE OF Balance", while an empty column gives
    // plain "UPDATE".
    return column.isEmpty() ? event : QStringLiteral("%1 OF %2").arg(event, column);
}

} // namespace

QStringList snapshot(db::Database& db, const QStringList& tables)
{
    QStringList out;
    for (const QString& table : tables) {
        QStringList rows;
        for (const db::Row& r : db.select(QStringLiteral("SELECT * FROM %1").arg(table))) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i)
                cells << r.nameAt(i).toLower() + QLatin1Char('=')
                             + (r.at(i).isNull() ? QStringLiteral("NULL") : r.text(r.nameAt(i)));
            rows << table + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
        // Sorting removes the engine's row order from the result, which leaves only the contents
        // to compare.
        std::sort(rows.begin(), rows.end());
        out << rows;
    }
    return out;
}

void failWrites(db::Database& db, const QString& table, const QString& event, const QString& column,
                const QString& condition)
{
    const QString name = triggerName(table);
    // The condition goes inside a WHEN clause, so only the rows it is true for make the trigger
    // fire.
    const QString only = condition.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(condition);
    if (db.engine() == db::Engine::SQLite) {
        db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3%4 BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                    .arg(name, when(event, column), table, only));
        return;
    }
    // The function is replaced rather than created, so every table's trigger can share the one
    // function.
    db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION test_fault() RETURNS trigger AS $$ "
                           "BEGIN RAISE EXCEPTION 'injected failure'; END $$ LANGUAGE plpgsql"));
    // PostgreSQL wants the WHEN clause after FOR EACH ROW, whereas SQLite takes it straight after
    // the table name.
    db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW%4 EXECUTE FUNCTION test_fault()")
                .arg(name, when(event, column), table, only));
}

void stopFailing(db::Database& db, const QString& table)
{
    // PostgreSQL names a trigger within its table, so dropping it needs ON table. The SQLite form
    // has no ON.
    if (db.engine() == db::Engine::SQLite)
        db.exec(QStringLiteral("DROP TRIGGER %1").arg(triggerName(table)));
    else
        db.exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(triggerName(table), table));
}

QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (...) {
        // Any exception is caught, and whatever its type it comes back as the text a window would
        // show.
        return app::describeException(std::current_exception());
    }
    return {};
}

void endSession(db::Database& connection, db::Database& other)
{
    if (connection.engine() != db::Engine::PostgreSQL)
        throw std::logic_error("only a server ends a session");
    // This is the server process of `connection`. It is ended from `other`, because a session
    // cannot wait for its own end.
    const QVariant pid = connection.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    // Waits until the session has gone, so the next statement finds it gone.
    if (!other.scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).toBool())
        throw std::runtime_error("the session did not end");
}

namespace {
// watch is static and is handed to the transaction watcher as a plain function, so it finds the
// live collision through this pointer. Only one collision can be set up at a time.
OneCollision* collisionSet = nullptr;
}

OneCollision::OneCollision(db::Database& db, const QString& table, const QString& event, std::function<void()> between)
    : db_(db), table_(table), between_(std::move(between)), retriesBefore_(db::retriesTaken())
{
    if (db.engine() != db::Engine::PostgreSQL)
        throw std::logic_error("a collision is injected on PostgreSQL only");
    // A sequence is not rolled back with the aborted transaction: it tells
    // the run again from the first one.
    db.exec(QStringLiteral("CREATE SEQUENCE test_collisions_%1").arg(table.toLower()));
    db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION test_collide_once() RETURNS trigger AS $$ BEGIN "
                           "IF nextval(TG_ARGV[0]::regclass) = 1 THEN RAISE serialization_failure; END IF; "
                           "RETURN NULL; END $$ LANGUAGE plpgsql"));
    // The sequence name reaches the function as its first trigger argument.
    db.exec(QStringLiteral("CREATE TRIGGER test_collide_%1 AFTER %2 ON %3 FOR EACH ROW "
                           "EXECUTE FUNCTION test_collide_once('test_collisions_%1')")
                .arg(table.toLower(), event, table));
    collisionSet = this;
    db::watchTransactions(&OneCollision::watch);
}

OneCollision::~OneCollision()
{
    // Watching stops before the pointer is cleared, so a transaction that begins in between cannot
    // reach a collision that is being torn down.
    db::watchTransactions(nullptr); // a test runs no program that watches
    collisionSet = nullptr;
    db_.exec(QStringLiteral("DROP TRIGGER test_collide_%1 ON %2").arg(table_.toLower(), table_));
    db_.exec(QStringLiteral("DROP SEQUENCE test_collisions_%1").arg(table_.toLower()));
}

qint64 OneCollision::reruns() const
{
    return db::retriesTaken() - retriesBefore_;
}

void OneCollision::watch(bool begun)
{
    OneCollision* c = collisionSet;
    // The run again after the collision is about to begin its transaction.
    if (begun && c && c->between_ && c->reruns() > 0) {
        const std::function<void()> between = std::exchange(c->between_, {});
        between();
    }
}

} // namespace testsupport
