#pragma once

#include "db/Database.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace testsupport {

// Stations at work on one database: one thread each, each with its own
// connection, start every round at the same moment and run `work` with
// their station number (0, 1, ...), the round and their connection.
// Returns what failed, per station; empty when nothing did.
QStringList stations(const db::ConnectionSpec& spec, int count, int rounds,
                     const std::function<void(int station, int round, db::Database& db)>& work);

// Two of them.
QStringList twoStations(const db::ConnectionSpec& spec, int rounds,
                        const std::function<void(int station, int round, db::Database& db)>& work);

// Two stations taking turns on one database, each on its own connection:
// for the scenes in which one acts after the other (A opens, B saves, A
// saves).
struct StationPair {
    explicit StationPair(const db::ConnectionSpec& spec);
    std::unique_ptr<db::Database> a, b;
};

} // namespace testsupport
