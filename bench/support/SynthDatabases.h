#pragma once

#include "db/Database.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The synthetic databases the benchmarks run on: one SQLite file and, when
// INVENTORY_BENCH_PG names a server, one PostgreSQL schema. Both are
// generated on first use and kept, keyed by their parameters, so a rerun
// starts at once; a half-written one is never taken for a finished one.
namespace benchsupport {

struct SynthSize {
    int items = 50000;
    int locations = 30;
    int years = 1;
    quint64 seed = 1;

    // The full size unless INVENTORY_BENCH_ITEMS / INVENTORY_BENCH_LOCATIONS
    // ask for a smaller one (a quick smoke run).
    static SynthSize fromEnvironment();
    // The two sizes the postings are timed on, four locations each, about
    // 25 stock-card rows per item and location: "small" (100 items, some
    // 10,000 rows) and "large" (50,000 items, some 5 million), unless
    // INVENTORY_BENCH_SMALL_ITEMS / INVENTORY_BENCH_LARGE_ITEMS say otherwise.
    static std::vector<std::pair<SynthSize, std::string>> smallAndLarge();
    // File and schema name: every parameter and the schema version.
    QString key() const;
    QString describe() const;
};

struct BenchDatabase {
    QString engine; // "sqlite" or "postgresql"
    db::ConnectionSpec spec;
    std::unique_ptr<db::Database> db;
};

// The SQLite file under the temporary folder ("inventory-bench").
BenchDatabase sqliteDatabase(const SynthSize& size);
// The schema in INVENTORY_BENCH_PG's database ("host=… port=… dbname=…
// user=…"); none, having said so on stdout, when the variable is not set.
std::optional<BenchDatabase> postgresDatabase(const SynthSize& size);
// Both of the above that are available, SQLite first.
std::vector<BenchDatabase> benchDatabases(const SynthSize& size);

} // namespace benchsupport
