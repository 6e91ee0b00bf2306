#pragma once

#include "db/Database.h"

#include <QStringList>
#include <functional>

// Failures made on purpose, and the means to see that a failed operation
// left nothing behind.
namespace testsupport {

// Every row of the tables as text, sorted: two snapshots are equal when the
// tables hold the same rows.
QStringList snapshot(db::Database& db, const QStringList& tables);

// From now on the database refuses `event` ("INSERT", "UPDATE" or
// "DELETE") on the table, or only an UPDATE that sets `column`, as a full
// disk or a refused value would. With a condition (SQL on the row being
// written, "NEW.LocationID = 'L2'") only the rows it holds for fail, so a
// change of several rows fails half-way. One fault per table at a time.
void failWrites(db::Database& db, const QString& table, const QString& event, const QString& column = {},
                const QString& condition = {});
// Takes the table's fault away.
void stopFailing(db::Database& db, const QString& table);

// What the call failed with, as a window shows it; "" when it went through.
QString failureOf(const std::function<void()>& call);

// The server ends the connection's session, as a restart of the server
// does to every session, and the call returns once it has ended. `other` is
// another connection to the same server. PostgreSQL only.
void endSession(db::Database& connection, db::Database& other);

// A collision with another workstation, as the server raises it: the next
// `event` ("INSERT", "UPDATE" or "DELETE") of a row of the table aborts its
// transaction once with PostgreSQL's serialization failure, so that the work
// runs again from its start; later writes go through. `between`, when given,
// runs before that run again begins, as a change another workstation
// committed meanwhile. PostgreSQL only: a write transaction of SQLite holds
// the whole database from its start, so nothing aborts it half-way.
class OneCollision {
public:
    OneCollision(db::Database& db, const QString& table, const QString& event, std::function<void()> between = {});
    ~OneCollision();
    OneCollision(const OneCollision&) = delete;
    OneCollision& operator=(const OneCollision&) = delete;

    // The runs repeated after a collision since it was set up.
    qint64 reruns() const;

private:
    static void watch(bool begun);

    db::Database& db_;
    QString table_;
    std::function<void()> between_;
    qint64 retriesBefore_;
};

} // namespace testsupport
