#pragma once

#include "db/DateTime.h"
#include "db/Dialect.h"
#include "db/Money.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace db {

// A failure of the database: the driver's text and, for support, the
// statement that failed. Windows show text(); the statement goes to the log.
class Error : public std::runtime_error {
public:
    Error(const QString& text, const QString& statement = {});
    const QString& text() const { return text_; }
    const QString& statement() const { return statement_; }

private:
    QString text_;
    QString statement_;
};

// A failure that text() tells in the user's words; the server's own text,
// which no user is shown, is kept for the log.
class PlainError : public Error {
public:
    PlainError(const QString& text, const QString& serverText, const QString& statement);
    const QString& serverText() const { return serverText_; }

private:
    QString serverText_;
};

// Another workstation's work stood in the way of this one's ("Another
// workstation is saving the same data…").
class Contention : public PlainError {
public:
    Contention(const QString& serverText, const QString& statement);
};

// The connection to the database server broke: the server restarted or
// ended the session, or the network failed. The transaction that was open
// is gone (the server rolls it back), so nothing of it was saved, and every
// later statement of it is refused without being sent. The first statement
// outside a transaction connects again, with the same log-in and settings;
// when the server cannot be reached yet, it fails in the same way.
class ConnectionLost : public PlainError {
public:
    enum class Reach { Lost, Unreachable };
    explicit ConnectionLost(const QString& serverText = {}, const QString& statement = {}, Reach reach = Reach::Lost);
};

// The connection broke while COMMIT was under way and the outcome could not
// be learnt afterwards: the transaction may have been kept or not. Never run
// again blindly: it could be saved twice.
class CommitOutcomeUnknown : public PlainError {
public:
    explicit CommitOutcomeUnknown(const QString& serverText = {});
};

// The database gave up waiting for a lock that another connection holds (a
// workstation saving or posting the same rows): the statement did nothing
// and the transaction it ran in is to be rolled back. Not run again: the
// user has waited the whole lock wait already.
class LockWaitEnded : public Contention {
public:
    explicit LockWaitEnded(const QString& statement = {}, const QString& serverText = {});
};

// The database aborted the transaction because it collided with another:
// PostgreSQL's deadlock (40P01) or serialization failure (40001), SQLite's
// busy answer to COMMIT. Nothing of the transaction is kept, and running it
// again from its start is expected to succeed (see retrying()).
class Collision : public Contention {
public:
    explicit Collision(const QString& statement = {}, const QString& serverText = {});
};

// The server refused the statement because the connection's database role
// lacks a right to what it names (PostgreSQL's insufficient_privilege): the
// role of this workstation was not granted the rights to the data.
class NotPermitted : public PlainError {
public:
    explicit NotPermitted(const QString& statement = {}, const QString& serverText = {});
};

// Told when a connection begins a write transaction (true) and when it ends
// it (false), on the connection's thread, so that the program can show that
// a save or a posting is under way or waiting on another workstation. None
// by default; one for the whole program.
using TransactionWatch = void (*)(bool begun);
void watchTransactions(TransactionWatch watch);

struct ConnectionSpec {
    Engine engine = Engine::SQLite;
    QString path;            // SQLite database file
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString schema;          // PostgreSQL search_path; empty for the default
    // PostgreSQL: the longest a network path that stops answering (a cable
    // pulled, a switch down) goes unnoticed, the connection idle or waiting
    // for an answer; the statement under way then fails as a lost
    // connection. The server's end of the connection is given the same
    // limit: it ends the session of a workstation it lost, rolling back its
    // transaction. A slow answer on a path that answers is never cut.
    int silenceLimitSeconds = 30;

    static ConnectionSpec sqlite(const QString& path);
    // Parses "host=... port=... dbname=... user=... password=..."; nullopt
    // when a word is not of that form or dbname is missing.
    static std::optional<ConnectionSpec> postgres(const QString& conninfo);
    // "SQLite: <file>" or "PostgreSQL: <db> on <host>:<port>".
    QString describe() const;
};

// One row of a result, read by column name without regard to letter case
// (PostgreSQL folds unquoted names to lower case). The typed readers turn
// NULL into the empty value of the type.
class Row {
public:
    Row() = default;
    Row(QStringList names, QVariantList values);

    int size() const { return int(values_.size()); }
    bool has(const QString& column) const { return indexOf(column) >= 0; }
    // The column's position, -1 when the row has none: a long list of rows
    // of one shape is read by position, found once.
    int indexOf(const QString& column) const;
    // Adds columns at the row's end: `names` are the whole row's names
    // afterwards (one list shared by every row of a long list), `values`
    // the added ones. The row's own values are kept, not copied.
    void extend(const QStringList& names, const QVariantList& values);
    const QString& nameAt(int i) const { return names_.at(i); }
    const QStringList& names() const { return names_; }
    const QVariant& at(int i) const { return values_.at(i); }

    // Throws db::Error when the column is not in the row.
    const QVariant& value(const QString& column) const;
    bool isNull(const QString& column) const;
    QString text(const QString& column) const;        // NULL -> ""
    double number(const QString& column) const;       // NULL -> 0
    qint64 integer(const QString& column) const;      // NULL -> 0
    bool flag(const QString& column) const;           // non-zero -> true, NULL -> false
    Money money(const QString& column) const;         // NULL -> 0
    QDateTime dateTime(const QString& column) const;  // NULL -> invalid

private:
    QStringList names_;
    QVariantList values_;
};

using Params = QVariantList;

// "?, ?, ?": the marks of an IN list of n bound values.
QString marks(qsizetype n);

// One connection. Every value reaches SQL as a bound parameter; Money and
// dates are converted here, so callers bind them as they are.
class Database {
public:
    // Opens the connection and applies the engine's session settings.
    // Throws db::Error when the database cannot be reached.
    static std::unique_ptr<Database> open(const ConnectionSpec& spec);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return spec_.engine; }
    const Dialect& dialect() const { return dialect_; }
    // How the connection was made, without its password: that stays in this
    // object's memory only, for connecting again after a lost connection.
    const ConnectionSpec& spec() const { return spec_; }
    QSqlDatabase handle() const;
    // Whether the connection broke and has not been made again yet: the
    // next statement outside a transaction makes it again.
    bool connectionLost() const { return lost_; }

    // Runs a statement with positional "?" parameters; returns rows affected.
    int exec(const QString& sql, const Params& params = {});
    std::vector<Row> select(const QString& sql, const Params& params = {});
    // select(), the statement prepared afresh at each run instead of kept:
    // PostgreSQL then plans it for the values of the run. For a long list
    // whose best plan depends on its values (a period's dates), which the
    // plan a kept statement settles on for any values reads far slower.
    std::vector<Row> selectPlannedAnew(const QString& sql, const Params& params);
    std::optional<Row> selectOne(const QString& sql, const Params& params = {});
    // First column of the first row; an invalid QVariant when no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Runs a prepared statement that the caller bound itself (named
    // parameters) and returns the executed query. Throws on failure; on
    // PostgreSQL a query that failed inside a transaction is spent (the
    // database keeps it until the transaction ends): prepare it again to
    // reuse it.
    QSqlQuery prepare(const QString& sql);
    void execPrepared(QSqlQuery& query);
    static std::vector<Row> rowsOf(QSqlQuery& query);

    // The value as the engine should receive it (Money, dates converted).
    QVariant bindable(const QVariant& value) const;

    // Statement time-out; 0 for none. SQLite has no such limit.
    void setCommandTimeout(int seconds);
    int commandTimeout() const { return commandTimeout_.value_or(0); }

    // How long a statement waits for a lock that another connection holds
    // before it gives up with LockWaitEnded: PostgreSQL's lock_timeout,
    // SQLite's busy timeout. DefaultLockWaitMs unless set.
    static constexpr int DefaultLockWaitMs = 15000;
    void setLockWait(int milliseconds);
    int lockWait() const { return lockWaitMs_; }

    bool inTransaction() const { return transactionDepth_ > 0; }
    // A number of the open transaction, new for each outermost transaction
    // of the process (0 outside one): what a caller keeps for the length of
    // one transaction is told apart from what it kept for an earlier one.
    quint64 transactionSerial() const { return transactionDepth_ > 0 ? transactionSerial_ : 0; }

    // Statements with values stay prepared for their next run, up to this
    // many, the least recently used going first: a window that loads one
    // record after another has its statement parsed once. Statements of
    // every column ("*") are prepared at each run, to get the table's
    // columns of the moment. A failed statement is never kept; a change of
    // tables on this connection, a rollback over one, or a lost connection
    // drops them all.
    static constexpr int StatementCacheSize = 64;
    int cachedStatements() const { return int(statements_.size()); }

private:
    friend class Transaction;
    // A statement of run(): its query is reset once the caller is done with
    // it, so a kept one holds no rows or read lock between runs.
    class Ran {
    public:
        explicit Ran(QSqlQuery&& own) : own_(std::move(own)), q_(&*own_) {}
        explicit Ran(QSqlQuery* kept) : q_(kept), kept_(true) {}
        ~Ran()
        {
            if (kept_)
                q_->finish();
        }
        Ran(const Ran&) = delete;
        Ran& operator=(const Ran&) = delete;
        QSqlQuery& operator*() const { return *q_; }
        QSqlQuery* operator->() const { return q_; }

    private:
        std::optional<QSqlQuery> own_;
        QSqlQuery* q_;
        bool kept_ = false;
    };
    struct CachedStatement {
        QString sql;
        qsizetype values;
        QSqlQuery query;
    };

    explicit Database(const ConnectionSpec& spec);
    Ran run(const QString& sql, const Params& params);
    Ran runAnew(const QString& sql, const Params& params);
    QSqlQuery prepared(const QString& sql);
    QSqlQuery& cachedStatement(const QString& sql, qsizetype values);
    void dropCachedStatement(const QString& sql, qsizetype values);
    void forgetStatements();
    void begin();
    void commit();
    void rollback() noexcept;
    bool failureAbortsTransaction() const;
    // The settings every connection of the engine starts with, and those
    // this one was given since (lock wait, statement time-out).
    void applySessionSettings();
    // After a lost connection: refuses the statement while the transaction
    // that the loss ended is still open, else connects again.
    void connectAgainIfLost(const QString& sql);
    void connectAgain();
    // Whether the failure broke the connection; if so, none of its
    // statements is kept and the next use connects again.
    void noteLostConnection(const QSqlError& error);
    // After the connection broke during COMMIT: returns when the server
    // kept the transaction `xid`, else throws what the user is told.
    void settleLostCommit(const QVariant& xid, const ConnectionLost& lost);
    // Throws the failure: ConnectionLost when the connection broke,
    // LockWaitEnded when the database gave up waiting for a lock, db::Error
    // otherwise.
    [[noreturn]] void fail(const QSqlError& error, const QString& sql) const;
    void statementFailed();
    void transactionEnded();

    ConnectionSpec spec_;
    // PostgreSQL's password, for connecting again; never written anywhere.
    QString password_;
    Dialect dialect_;
    QString connectionName_;
    bool lost_ = false;
    // Unset until given: the server's own applies.
    std::optional<int> commandTimeout_;
    int lockWaitMs_ = DefaultLockWaitMs;
    int transactionDepth_ = 0;
    quint64 transactionSerial_ = 0;
    bool rollbackOnly_ = false;
    // PostgreSQL refuses to free a prepared statement inside a transaction
    // that a failure has aborted: a failed query is kept here and freed once
    // the transaction has ended.
    std::vector<QSqlQuery> failedInTransaction_;
    // Most recently used first.
    std::list<CachedStatement> statements_;
    // A table was created, changed or dropped in the open transaction.
    bool schemaChangedInTransaction_ = false;
};

// RAII transaction: rolls back unless commit() was called. A transaction
// begun while another is open joins it: its commit does nothing, and leaving
// it without commit makes the outer one fail at its commit, so nothing of a
// failed inner step can be committed by accident.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

// ---- Work that collides with other workstations -----------------------------

// How often a transaction aborted by a Collision is run in all, and the
// longest pause before a run (each pause is random, up to a bound that
// doubles from run to run).
inline constexpr int TransactionAttempts = 8;
inline constexpr int LongestRetryPauseMs = 400;

// Runs `work`, one whole transaction of the connection (it opens and commits
// its own db::Transaction), and runs it again from its start each time the
// database aborts it as a Collision, after a short random pause, up to
// TransactionAttempts runs; then the Collision goes to the caller, whose
// user is told its plain text. Inside a transaction already open, `work`
// runs once and a Collision goes on to the outermost retrying() (the server
// has aborted the whole transaction). `work` must start from what the
// database holds, not from what an earlier run left in memory.
void retryingVoid(Database& db, const std::function<void()>& work);

template <class Work>
auto retrying(Database& db, Work&& work) -> std::invoke_result_t<Work&>
{
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        retryingVoid(db, [&] { work(); });
    } else {
        std::optional<Result> result;
        retryingVoid(db, [&] { result.emplace(work()); });
        return std::move(*result);
    }
}

// The runs repeated after a Collision in this process, over every
// connection: for the benchmarks and the log.
qint64 retriesTaken();

// Next value of a named counter, allocated inside the caller's transaction
// (the row stays locked until it ends). Starts at 1.
qint64 nextCounter(Database& db, const QString& name);
// Next value of a named counter that is also above `floor` (the highest
// number already stored, read by the caller in the same transaction), so a
// series stays ahead of rows that arrived by other routes.
qint64 nextCounterAbove(Database& db, const QString& name, qint64 floor);
// The highest number stored in a text column among the values made of
// digits only (up to 18, so any fits 64 bits); 0 when there is none. Table
// and column are fixed names of the caller.
qint64 highestDigitsNumber(Database& db, const QString& table, const QString& column);
// The next record number of a document table: a counter named after the
// table, above the highest `column` stored. Call inside the saving
// transaction; the counter row keeps concurrent savers apart.
qint64 nextRecordNumber(Database& db, const QString& table, const QString& column = QStringLiteral("RecordNumber"));

} // namespace db
