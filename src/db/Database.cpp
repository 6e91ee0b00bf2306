#include "db/Database.h"
#include "db/Deadlocks.h"

#include "db/Fold.h"
#include "db/TextRules.h"

#include <QAtomicInt>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <utility>

Q_LOGGING_CATEGORY(lcDb, "inventory.db")

namespace db {

namespace {

QAtomicInt connectionCounter;

// A statement that changes tables can change the result columns of a kept
// prepared statement: PostgreSQL refuses such a statement, and Qt's SQLite
// driver reads past the columns it counted when it first ran.
bool changesSchema(const QString& sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER"))
           || head.startsWith(QLatin1String("DROP"));
}

QString errorText(const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unknown database error");
    return text;
}

// A statement of every column ("*", "t.*") is prepared at each run, to get
// the columns its table has at the moment: kept, PostgreSQL would refuse it
// once another connection (an upgrade) has added one, and Qt's SQLite driver
// would read the new column past the row it sized before SQLite prepared the
// statement again.
bool selectsEveryColumn(const QString& sql)
{
    if (!sql.contains(QLatin1Char('*')))
        return false;
    static const QRegularExpression star(QStringLiteral(R"((^|[\s,(])(\w+\.)?\*\s*(,|FROM\b|$))"),
                                         QRegularExpression::CaseInsensitiveOption);
    return star.match(sql).hasMatch();
}

// The connection itself may have failed: none of the statements prepared on
// it can be trusted any more. PostgreSQL gives no SQLSTATE when the answer
// never came, a connection class ("08") when it broke, and an operator
// class ("57P") when the server ended the session.
bool mayHaveLostConnection(Engine engine, const QSqlError& e)
{
    if (e.type() == QSqlError::ConnectionError)
        return true;
    if (engine != Engine::PostgreSQL)
        return false;
    const QString code = e.nativeErrorCode();
    return code.isEmpty() || code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P"));
}

// PostgreSQL's answer to a kept statement whose result columns changed since
// it was prepared ("cached plan must not change result type"), or that the
// server no longer holds.
bool staleStatement(Engine engine, const QSqlError& e)
{
    if (engine != Engine::PostgreSQL)
        return false;
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("0A000") || code == QLatin1String("26000");
}

// The database gave up waiting for a lock: PostgreSQL's lock_timeout
// (lock_not_available), SQLite's busy timeout (SQLITE_BUSY or SQLITE_LOCKED,
// with or without an extended code).
bool lockWaitEnded(Engine engine, const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    if (engine == Engine::PostgreSQL)
        return code == QLatin1String("55P03");
    bool ok = false;
    const int primary = code.toInt(&ok) & 0xff;
    return ok && (primary == 5 || primary == 6);
}

// The server aborted the transaction as one of two that collided:
// PostgreSQL's deadlock_detected or serialization_failure.
bool collided(Engine engine, const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    return engine == Engine::PostgreSQL && (code == QLatin1String("40P01") || code == QLatin1String("40001"));
}

// How each end of a connection watches the network path between them,
// derived from the spec's limit. The user time-out ends the connection once
// data it sent goes unacknowledged for the limit; keepalive probes, from a
// third of the limit on, find a silent path while nothing is left
// unacknowledged (the system ends the connection at the first unanswered
// probe past the user time-out, or after the count of them where it has
// none). Neither cuts a slow answer: while a statement runs, the other end's
// system acknowledges what was sent and answers the probes.
struct PathWatch {
    int idleSeconds;
    int intervalSeconds;
    int count;
    int userTimeoutMs;
};

PathWatch pathWatch(const ConnectionSpec& spec)
{
    // The probes' times are whole seconds, one at least.
    const int limit = std::max(3, spec.silenceLimitSeconds);
    const int idle = limit / 3;
    const int interval = std::max(1, limit / 6);
    const int count = std::max(1, (limit - idle) / interval);
    return {idle, interval, count, limit * 1000};
}

// libpq's options for the spec's connection. Without them a statement sent
// into a network path that stopped answering waits for the system's TCP
// retry limit (some 15 minutes on Linux), and one awaiting its answer waits
// as long as the path stays silent.
QString postgresOptions(const ConnectionSpec& spec)
{
    const PathWatch watch = pathWatch(spec);
    return QStringLiteral("connect_timeout=10;keepalives=1;keepalives_idle=%1;keepalives_interval=%2;"
                          "keepalives_count=%3;tcp_user_timeout=%4")
        .arg(watch.idleSeconds)
        .arg(watch.intervalSeconds)
        .arg(watch.count)
        .arg(watch.userTimeoutMs);
}

// How often, and how far apart, the server is asked about a transaction
// whose COMMIT lost its answer while the transaction is still in progress.
constexpr int SettleAttempts = 30;
constexpr int SettlePauseMs = 100;

TransactionWatch transactionWatch = nullptr;
std::atomic<quint64> lastTransactionSerial{0};
std::atomic<qint64> collisionRetries{0};
std::atomic<qint64> deadlockRetries{0};

void tellWatch(bool begun)
{
    if (transactionWatch)
        transactionWatch(begun);
}

} // namespace

Error::Error(const QString& text, const QString& statement)
    : std::runtime_error(text.toStdString()), text_(text), statement_(statement)
{
}

PlainError::PlainError(const QString& text, const QString& serverText, const QString& statement)
    : Error(text, statement), serverText_(serverText)
{
}

Contention::Contention(const QString& serverText, const QString& statement)
    : PlainError(QStringLiteral("Another workstation is saving the same data. Nothing was saved; try again."),
                 serverText, statement)
{
}

ConnectionLost::ConnectionLost(const QString& serverText, const QString& statement, Reach reach)
    : PlainError(reach == Reach::Lost
                     ? QStringLiteral("The connection to the database server was lost; nothing was saved.")
                     : QStringLiteral("The database server cannot be reached; nothing was saved. "
                                      "Try again in a moment."),
                 serverText, statement)
{
}

CommitOutcomeUnknown::CommitOutcomeUnknown(const QString& serverText)
    : PlainError(QStringLiteral("The connection to the database server was lost while the save was being "
                                "completed, so it may or may not have been saved. Look at what was saved "
                                "before saving it again."),
                 serverText, QStringLiteral("COMMIT"))
{
}

LockWaitEnded::LockWaitEnded(const QString& statement, const QString& serverText) : Contention(serverText, statement) {}

Collision::Collision(const QString& statement, const QString& serverText) : Contention(serverText, statement) {}

NotPermitted::NotPermitted(const QString& statement, const QString& serverText)
    : PlainError(QStringLiteral("The database server refused this workstation's database user the right to this "
                                "data; nothing was saved. Ask the database administrator to grant the user the "
                                "rights of a workstation."),
                 serverText, statement)
{
}

namespace {
// Two transactions waited on each other (PostgreSQL's 40P01): rows taken
// outside the one lock order somewhere. Counted apart from other collisions.
class Deadlock : public Collision {
public:
    using Collision::Collision;
};
} // namespace

void watchTransactions(TransactionWatch watch)
{
    transactionWatch = watch;
}

// ---------------------------------------------------------------- spec

ConnectionSpec ConnectionSpec::sqlite(const QString& path)
{
    ConnectionSpec s;
    s.engine = Engine::SQLite;
    s.path = path;
    return s;
}

std::optional<ConnectionSpec> ConnectionSpec::postgres(const QString& conninfo)
{
    ConnectionSpec s;
    s.engine = Engine::PostgreSQL;
    const QStringList words = conninfo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        const qsizetype eq = word.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return std::nullopt;
        const QString key = word.left(eq).trimmed().toLower();
        const QString value = word.mid(eq + 1).trimmed();
        if (key == QLatin1String("host") || key == QLatin1String("hostaddr"))
            s.host = value;
        else if (key == QLatin1String("port")) {
            bool ok = false;
            s.port = value.toInt(&ok);
            if (!ok || s.port <= 0 || s.port > 65535)
                return std::nullopt;
        } else if (key == QLatin1String("dbname"))
            s.database = value;
        else if (key == QLatin1String("user"))
            s.user = value;
        else if (key == QLatin1String("password"))
            s.password = value;
        else if (key == QLatin1String("schema"))
            s.schema = value;
        else
            return std::nullopt;
    }
    if (s.database.isEmpty())
        return std::nullopt;
    return s;
}

QString ConnectionSpec::describe() const
{
    if (engine == Engine::SQLite)
        return QStringLiteral("SQLite: %1").arg(path);
    return QStringLiteral("PostgreSQL: %1 on %2:%3").arg(database, host).arg(port);
}

QString marks(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

// ---------------------------------------------------------------- row

Row::Row(QStringList names, QVariantList values) : names_(std::move(names)), values_(std::move(values)) {}

void Row::extend(const QStringList& names, const QVariantList& values)
{
    names_ = names;
    values_.append(values);
}

int Row::indexOf(const QString& column) const
{
    // Names of another length never match (letter case aside, column names
    // are as long in any case): most are passed over without comparing.
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].size() == column.size() && names_[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVariant& Row::value(const QString& column) const
{
    const int i = indexOf(column);
    if (i < 0)
        throw Error(QStringLiteral("Column not found: %1").arg(column));
    return values_[i];
}

bool Row::isNull(const QString& column) const
{
    return value(column).isNull();
}

QString Row::text(const QString& column) const
{
    const QVariant& v = value(column);
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return toDbText(fromDb(v));
    return v.toString();
}

double Row::number(const QString& column) const
{
    const QVariant& v = value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

qint64 Row::integer(const QString& column) const
{
    const QVariant& v = value(column);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : qint64(std::llround(v.toDouble()));
}

bool Row::flag(const QString& column) const
{
    const QVariant& v = value(column);
    if (v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    return v.toDouble() != 0.0;
}

Money Row::money(const QString& column) const
{
    const QVariant& v = value(column);
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QString) {
        if (auto m = Money::parse(v.toString()))
            return *m;
    }
    return Money::fromDouble(v.toDouble());
}

QDateTime Row::dateTime(const QString& column) const
{
    return fromDb(value(column));
}

// ---------------------------------------------------------------- database

Database::Database(const ConnectionSpec& spec)
    : spec_(spec), dialect_(spec.engine),
      connectionName_(QStringLiteral("inventory-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

std::unique_ptr<Database> Database::open(const ConnectionSpec& spec)
{
    std::unique_ptr<Database> db(new Database(spec));
    const bool sqlite = spec.engine == Engine::SQLite;
    QSqlDatabase h = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                                               db->connectionName_);
    if (!h.isValid())
        throw Error(QStringLiteral("The database driver for %1 is not installed.")
                        .arg(sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL")));
    if (sqlite) {
        if (spec.path.isEmpty())
            throw Error(QStringLiteral("No database file was given."));
        h.setDatabaseName(spec.path);
        h.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(DefaultLockWaitMs));
    } else {
        h.setHostName(spec.host);
        h.setPort(spec.port);
        h.setDatabaseName(spec.database);
        // Kept by the handle, so connecting again uses them too.
        h.setConnectOptions(postgresOptions(spec));
    }
    // Qt does not keep the password, and the spec handed out holds none; the
    // connection keeps it in memory (as the driver itself does for the life
    // of a connection) to connect again after the server restarted.
    const bool opened = sqlite ? h.open() : h.open(spec.user, spec.password);
    db->spec_.password.clear();
    if (!opened) {
        const QString text = errorText(h.lastError());
        qCWarning(lcDb) << "open failed:" << spec.describe() << text;
        throw Error(QStringLiteral("Cannot open the database (%1): %2").arg(spec.describe(), text));
    }
    if (sqlite)
        registerSqliteFunctions(h);
    else
        db->password_ = spec.password;
    db->applySessionSettings();
    return db;
}

void Database::applySessionSettings()
{
    if (engine() == Engine::SQLite) {
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA synchronous=FULL"));
        exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        // 64 MB of page cache (the default is 2 MB): a long stock card or
        // the product search stays in memory.
        exec(QStringLiteral("PRAGMA cache_size=-65536"));
        return;
    }
    exec(QStringLiteral("SELECT set_config('client_min_messages', 'warning', false)"));
    // Short interactive statements never gain from JIT compiling, and a
    // list's estimated cost made the server compile it at every run.
    exec(QStringLiteral("SELECT set_config('jit', 'off', false)"));
    // Postings lock the rows they read and change; they are written for
    // this level, whatever the server's default.
    exec(QStringLiteral("SELECT set_config('default_transaction_isolation', 'read committed', false)"));
    // A save waiting on another workstation's lock gives up in time,
    // instead of freezing the window.
    setLockWait(lockWaitMs_);
    // The server watches the path as the client does: a workstation that
    // vanished has its session ended, and the row locks of its open
    // transaction freed, within the same limit instead of hours later. A
    // setting the server lacks (the user time-out before PostgreSQL 12) is
    // left out; on a local socket the server ignores them.
    const PathWatch watch = pathWatch(spec_);
    exec(QStringLiteral("SELECT set_config(s.name, s.setting, false) "
                        "FROM (VALUES (?, ?), (?, ?), (?, ?), (?, ?)) AS s(name, setting) "
                        "WHERE s.name IN (SELECT name FROM pg_settings)"),
         {QStringLiteral("tcp_keepalives_idle"), QString::number(watch.idleSeconds),
          QStringLiteral("tcp_keepalives_interval"), QString::number(watch.intervalSeconds),
          QStringLiteral("tcp_keepalives_count"), QString::number(watch.count), QStringLiteral("tcp_user_timeout"),
          QString::number(watch.userTimeoutMs)});
    if (commandTimeout_)
        setCommandTimeout(*commandTimeout_);
    if (!spec_.schema.isEmpty())
        exec(QStringLiteral("SELECT set_config('search_path', ?, false)"), {spec_.schema});
}

void Database::connectAgainIfLost(const QString& sql)
{
    if (!lost_)
        return;
    // The server ended the transaction with the connection: a statement
    // sent now would run outside it, on its own, and be kept.
    if (transactionDepth_ > 0) {
        statementFailed();
        throw ConnectionLost({}, sql);
    }
    connectAgain();
}

void Database::connectAgain()
{
    QSqlDatabase h = handle();
    forgetStatements();
    failedInTransaction_.clear();
    h.close();
    if (!h.open(spec_.user, password_)) {
        const QString text = errorText(h.lastError());
        qCWarning(lcDb) << "connecting again failed:" << spec_.describe() << text;
        throw ConnectionLost(text, {}, ConnectionLost::Reach::Unreachable);
    }
    lost_ = false;
    try {
        applySessionSettings();
    } catch (const Error& e) {
        // Statements would run without the session's settings (its schema
        // among them): the connection is not used until they are in place.
        qCWarning(lcDb) << "connected again without its settings:" << e.what();
        forgetStatements();
        h.close();
        lost_ = true;
        throw ConnectionLost(e.text(), {}, ConnectionLost::Reach::Unreachable);
    }
    qCInfo(lcDb) << "connected again:" << spec_.describe();
}

void Database::noteLostConnection(const QSqlError& error)
{
    if (!mayHaveLostConnection(engine(), error))
        return;
    forgetStatements();
    if (engine() != Engine::PostgreSQL || lost_)
        return;
    // A failure without an SQLSTATE may come from Qt itself rather than the
    // server: the connection is taken for broken only when it cannot run a
    // statement either. Inside a transaction the failure has aborted, the
    // server still answers, with a state of its own.
    QSqlQuery probe(handle());
    if (!probe.exec(QStringLiteral("SELECT 1")) && mayHaveLostConnection(engine(), probe.lastError())) {
        lost_ = true;
        qCWarning(lcDb) << "connection lost:" << spec_.describe();
    }
}

Database::~Database()
{
    {
        QSqlDatabase h = QSqlDatabase::database(connectionName_, false);
        if (h.isOpen()) {
            if (transactionDepth_ > 0) {
                if (!lost_)
                    h.exec(QStringLiteral("ROLLBACK"));
                tellWatch(false);
            }
            failedInTransaction_.clear();
            statements_.clear();
            h.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(connectionName_, false);
}

QVariant Database::bindable(const QVariant& value) const
{
    if (value.isNull())
        return value;
    const int type = value.metaType().id();
    if (type == qMetaTypeId<Money>()) {
        const Money m = value.value<Money>();
        // SQLite keeps NUMERIC as REAL anyway; PostgreSQL gets exact text.
        return engine() == Engine::SQLite ? QVariant(m.toDouble()) : QVariant(m.toString(4));
    }
    if (type == QMetaType::QDateTime)
        return toDb(value.toDateTime());
    if (type == QMetaType::QDate)
        return toDb(value.toDate());
    if (type == QMetaType::Bool)
        return QVariant(value.toBool() ? 1 : 0);
    if (type == QMetaType::QString) {
        // The engines disagree on these (PostgreSQL fails the statement,
        // SQLite stores them), so neither gets them. Saves refuse them first,
        // naming the field; this is the backstop.
        if (const auto bad = unstorableCharacter(value.toString()))
            throw Error(QStringLiteral("A text value holds %1, which cannot be stored.").arg(*bad));
    }
    return value;
}

Database::Ran Database::run(const QString& sql, const Params& params)
{
    connectAgainIfLost(sql);
    // Without values the statement is sent as it is: PostgreSQL cannot
    // prepare DDL or transaction control.
    if (params.isEmpty()) {
        QSqlQuery q(handle());
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            const QSqlError error = q.lastError();
            qCWarning(lcDb) << "statement failed:" << errorText(error) << sql;
            noteLostConnection(error);
            statementFailed();
            fail(error, sql);
        }
        if (changesSchema(sql)) {
            forgetStatements();
            schemaChangedInTransaction_ = inTransaction();
        }
        return Ran(std::move(q));
    }
    if (selectsEveryColumn(sql))
        return runAnew(sql, params);
    for (bool retried = false;; retried = true) {
        QSqlQuery& q = cachedStatement(sql, params.size());
        for (qsizetype i = 0; i < params.size(); ++i)
            q.bindValue(int(i), bindable(params[i]));
        if (q.exec())
            return Ran(&q);
        const QSqlError error = q.lastError();
        // A failed statement is never kept: the next run prepares it afresh.
        dropCachedStatement(sql, params.size());
        noteLostConnection(error);
        // The server refused a kept statement that has gone stale (a table
        // changed by another connection, or the statement is gone): it did
        // not run, so outside a transaction it runs once more, prepared anew.
        if (!retried && !inTransaction() && staleStatement(engine(), error))
            continue;
        qCWarning(lcDb) << "statement failed:" << errorText(error) << sql;
        statementFailed();
        fail(error, sql);
    }
}

QSqlQuery& Database::cachedStatement(const QString& sql, qsizetype values)
{
    const auto same = [&](const CachedStatement& c) { return c.values == values && c.sql == sql; };
    const auto found = std::find_if(statements_.begin(), statements_.end(), same);
    if (found != statements_.end()) {
        statements_.splice(statements_.begin(), statements_, found);
        return statements_.front().query;
    }
    QSqlQuery q = prepared(sql);
    // The server has just taken a new statement, so it can free the one
    // that goes (a transaction aborted by a failure would refuse both).
    if (int(statements_.size()) >= StatementCacheSize)
        statements_.pop_back();
    statements_.push_front({sql, values, std::move(q)});
    return statements_.front().query;
}

void Database::dropCachedStatement(const QString& sql, qsizetype values)
{
    const auto found = std::find_if(statements_.begin(), statements_.end(),
                                    [&](const CachedStatement& c) { return c.values == values && c.sql == sql; });
    if (found == statements_.end())
        return;
    if (failureAbortsTransaction())
        failedInTransaction_.push_back(std::move(found->query));
    statements_.erase(found);
}

void Database::forgetStatements()
{
    // An aborted transaction refuses to free them: they go once it has ended.
    if (failureAbortsTransaction())
        for (CachedStatement& c : statements_)
            failedInTransaction_.push_back(std::move(c.query));
    statements_.clear();
}

int Database::exec(const QString& sql, const Params& params)
{
    Ran q = run(sql, params);
    return q->numRowsAffected();
}

std::vector<Row> Database::rowsOf(QSqlQuery& q)
{
    std::vector<Row> rows;
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    while (q.next()) {
        QVariantList values;
        values.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            values << q.value(i);
        rows.emplace_back(names, std::move(values));
    }
    return rows;
}

Database::Ran Database::runAnew(const QString& sql, const Params& params)
{
    QSqlQuery q = prepared(sql);
    for (const QVariant& p : params)
        q.addBindValue(bindable(p));
    execPrepared(q);
    return Ran(std::move(q));
}

std::vector<Row> Database::select(const QString& sql, const Params& params)
{
    Ran q = run(sql, params);
    return rowsOf(*q);
}

std::vector<Row> Database::selectPlannedAnew(const QString& sql, const Params& params)
{
    if (params.isEmpty())
        return select(sql, params);
    Ran q = runAnew(sql, params);
    return rowsOf(*q);
}

std::optional<Row> Database::selectOne(const QString& sql, const Params& params)
{
    Ran q = run(sql, params);
    const QSqlRecord rec = q->record();
    if (!q->next())
        return std::nullopt;
    QStringList names;
    QVariantList values;
    for (int i = 0; i < rec.count(); ++i) {
        names << rec.fieldName(i);
        values << q->value(i);
    }
    return Row(names, values);
}

QVariant Database::scalar(const QString& sql, const Params& params)
{
    Ran q = run(sql, params);
    if (!q->next())
        return {};
    return q->value(0);
}

QSqlQuery Database::prepare(const QString& sql)
{
    return prepared(sql);
}

QSqlQuery Database::prepared(const QString& sql)
{
    connectAgainIfLost(sql);
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        const QSqlError error = q.lastError();
        qCWarning(lcDb) << "prepare failed:" << errorText(error) << sql;
        noteLostConnection(error);
        statementFailed();
        fail(error, sql);
    }
    return q;
}

void Database::execPrepared(QSqlQuery& q)
{
    // Prepared on the connection that broke: the next statement prepared
    // connects again.
    if (lost_) {
        statementFailed();
        throw ConnectionLost({}, q.lastQuery());
    }
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        const QString sql = q.lastQuery();
        qCWarning(lcDb) << "statement failed:" << errorText(error) << sql;
        noteLostConnection(error);
        if (failureAbortsTransaction())
            failedInTransaction_.push_back(std::exchange(q, QSqlQuery(handle())));
        statementFailed();
        fail(error, sql);
    }
}

void Database::fail(const QSqlError& error, const QString& sql) const
{
    if (lost_)
        throw ConnectionLost(errorText(error), sql);
    if (lockWaitEnded(engine(), error))
        throw LockWaitEnded(sql, errorText(error));
    if (collided(engine(), error) && error.nativeErrorCode() == QLatin1String("40P01"))
        throw Deadlock(sql, errorText(error));
    if (collided(engine(), error))
        throw Collision(sql, errorText(error));
    if (engine() == Engine::PostgreSQL && error.nativeErrorCode() == QLatin1String("42501"))
        throw NotPermitted(sql, errorText(error));
    throw Error(errorText(error), sql);
}

void Database::statementFailed()
{
    // PostgreSQL aborts the whole transaction and answers a later COMMIT with
    // a silent rollback; SQLite would commit the other steps. Either way a
    // caller that caught the failure must not see its commit succeed.
    if (transactionDepth_ > 0)
        rollbackOnly_ = true;
}

bool Database::failureAbortsTransaction() const
{
    return transactionDepth_ > 0 && engine() == Engine::PostgreSQL;
}

void Database::transactionEnded()
{
    tellWatch(false);
    // Out of the aborted transaction the server frees them again.
    failedInTransaction_.clear();
    schemaChangedInTransaction_ = false;
}

void Database::setCommandTimeout(int seconds)
{
    commandTimeout_ = seconds;
    if (engine() == Engine::PostgreSQL)
        exec(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
             {QString::number(qMax(0, seconds) * 1000)});
}

void Database::setLockWait(int milliseconds)
{
    lockWaitMs_ = qMax(0, milliseconds);
    if (engine() == Engine::PostgreSQL)
        exec(QStringLiteral("SELECT set_config('lock_timeout', ?, false)"), {QString::number(lockWaitMs_)});
    else
        exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(lockWaitMs_));
}

void Database::begin()
{
    if (transactionDepth_ == 0) {
        // Told first: SQLite's BEGIN IMMEDIATE may itself wait on another
        // workstation.
        tellWatch(true);
        try {
            run(engine() == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {});
        } catch (...) {
            tellWatch(false);
            throw;
        }
        rollbackOnly_ = false;
        transactionSerial_ = ++lastTransactionSerial;
    }
    ++transactionDepth_;
}

void Database::commit()
{
    if (transactionDepth_ == 0)
        throw Error(QStringLiteral("No transaction to commit."));
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        return;
    }
    if (lost_) {
        rollback();
        throw ConnectionLost({}, QStringLiteral("COMMIT"));
    }
    if (rollbackOnly_) {
        rollback();
        throw Error(QStringLiteral("The transaction was rolled back because one of its steps failed."));
    }
    QVariant xid;
    try {
        // The transaction's number, NULL when it wrote nothing: should the
        // connection break before COMMIT is answered, the server can still
        // say whether it kept the transaction.
        if (engine() == Engine::PostgreSQL)
            xid = scalar(QStringLiteral("SELECT txid_current_if_assigned()"));
        run(QStringLiteral("COMMIT"), {});
    } catch (const ConnectionLost& e) {
        rollback();
        settleLostCommit(xid, e);
        return;
    } catch (const LockWaitEnded& e) {
        rollback();
        // SQLite refused the commit while another connection read or wrote:
        // nothing was kept, and the whole transaction may run again.
        if (engine() == Engine::SQLite)
            throw Collision(e.statement(), e.serverText());
        throw;
    } catch (...) {
        rollback();
        throw;
    }
    transactionDepth_ = 0;
    transactionEnded();
}

void Database::rollback() noexcept
{
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        rollbackOnly_ = true;
        return;
    }
    if (transactionDepth_ == 0)
        return;
    transactionDepth_ = 0;
    rollbackOnly_ = false;
    // A lost connection took the transaction with it.
    QSqlQuery q(handle());
    if (!lost_ && !q.exec(QStringLiteral("ROLLBACK")))
        qCWarning(lcDb) << "rollback failed:" << errorText(q.lastError());
    // Statements prepared over tables as the transaction had changed them.
    const bool schemaChanged = schemaChangedInTransaction_;
    transactionEnded();
    if (schemaChanged)
        forgetStatements();
}

void Database::settleLostCommit(const QVariant& xid, const ConnectionLost& lost)
{
    // No number: nothing was written, or COMMIT was never sent.
    if (xid.isNull() || !xid.isValid())
        throw lost;
    // The server decided when COMMIT reached it, or rolled the transaction
    // back when the connection went first; a new connection asks which.
    // Nothing is run again here: a save is never repeated on a guess.
    QString status;
    try {
        // The old session may not have noticed yet that its connection went:
        // it is given a moment to end the transaction either way.
        for (int asked = 0; asked < SettleAttempts; ++asked) {
            if (asked > 0)
                QThread::msleep(SettlePauseMs);
            status = scalar(QStringLiteral("SELECT txid_status(?)"), {xid}).toString();
            if (status != QLatin1String("in progress"))
                break;
        }
    } catch (const Error& e) {
        qCWarning(lcDb) << "the outcome of a COMMIT whose answer was lost is not known:" << e.what();
        throw CommitOutcomeUnknown(lost.serverText());
    }
    qCWarning(lcDb) << "COMMIT's answer was lost; the server says the transaction is" << status;
    if (status == QLatin1String("committed"))
        return;
    if (status == QLatin1String("aborted"))
        throw lost;
    // Still in progress in a session that outlived its connection.
    throw CommitOutcomeUnknown(lost.serverText());
}

// ---------------------------------------------------------------- transaction

Transaction::Transaction(Database& db) : db_(db)
{
    db_.begin();
}

Transaction::~Transaction()
{
    if (!done_)
        db_.rollback();
}

void Transaction::commit()
{
    done_ = true;
    db_.commit();
}

// ---------------------------------------------------------------- collisions

void retryingVoid(Database& db, const std::function<void()>& work)
{
    if (db.inTransaction()) {
        work();
        return;
    }
    // The user sees the wait for the whole of it, pauses included.
    tellWatch(true);
    const struct Told {
        ~Told() { tellWatch(false); }
    } told;
    for (int run = 1;; ++run) {
        try {
            work();
            return;
        } catch (const Collision& e) {
            qCWarning(lcDb).noquote() << QStringLiteral("transaction aborted by a collision (run %1 of %2): %3")
                                             .arg(run)
                                             .arg(TransactionAttempts)
                                             .arg(e.serverText());
            if (run >= TransactionAttempts || db.inTransaction())
                throw;
            if (dynamic_cast<const Deadlock*>(&e))
                ++deadlockRetries;
        }
        ++collisionRetries;
        // Random, so the two that collided do not meet again at once.
        const int bound = std::min(LongestRetryPauseMs, 25 << std::min(run - 1, 8));
        QThread::msleep(1 + QRandomGenerator::global()->bounded(bound));
    }
}

qint64 retriesTaken()
{
    return collisionRetries.load();
}

qint64 deadlockRetriesTaken()
{
    return deadlockRetries.load();
}

qint64 nextCounter(Database& db, const QString& name)
{
    const QVariant v = db.scalar(
        QStringLiteral("INSERT INTO tbInvCounter (CounterName, CounterValue) VALUES (?, 1) "
                       "ON CONFLICT (CounterName) DO UPDATE SET CounterValue = tbInvCounter.CounterValue + 1 "
                       "RETURNING CounterValue"),
        {name});
    if (!v.isValid())
        throw Error(QStringLiteral("The counter %1 could not be allocated.").arg(name));
    return v.toLongLong();
}

qint64 nextCounterAbove(Database& db, const QString& name, qint64 floor)
{
    const QVariant v = db.scalar(
        QStringLiteral("INSERT INTO tbInvCounter (CounterName, CounterValue) VALUES (?, ?) "
                       "ON CONFLICT (CounterName) DO UPDATE SET CounterValue = CASE "
                       "WHEN tbInvCounter.CounterValue >= ? THEN tbInvCounter.CounterValue + 1 ELSE ? END "
                       "RETURNING CounterValue"),
        {name, floor + 1, floor + 1, floor + 1});
    if (!v.isValid())
        throw Error(QStringLiteral("The counter %1 could not be allocated.").arg(name));
    return v.toLongLong();
}

qint64 highestDigitsNumber(Database& db, const QString& table, const QString& column)
{
    // Table and column are fixed names of the caller, never user text.
    return db
        .scalar(QStringLiteral("SELECT COALESCE(MAX(CASE WHEN LENGTH(%1) BETWEEN 1 AND 18 "
                               "AND LTRIM(%1, '0123456789') = '' THEN CAST(%1 AS BIGINT) END), 0) FROM %2")
                    .arg(column, table))
        .toLongLong();
}

qint64 nextRecordNumber(Database& db, const QString& table, const QString& column)
{
    // Table and column are fixed names of the caller, never user text.
    const qint64 highest =
        db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(column, table)).toLongLong();
    return nextCounterAbove(db, table + QLatin1Char('.') + column, highest);
}

} // namespace db
