#pragma once

#include <QtGlobal>

namespace db {

// Of the runs retrying() repeated after a collision in this process, those
// after a deadlock (PostgreSQL's 40P01): each cost the server's deadlock
// time-out, and none should happen while every writer takes its rows in the
// one lock order. For the benchmarks and the log.
qint64 deadlockRetriesTaken();

} // namespace db
