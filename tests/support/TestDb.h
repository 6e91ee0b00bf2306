#pragma once

#include "db/Database.h"

#include <memory>

namespace testsupport {

// A fresh, migrated, empty database for one test on the engine named by
// INVENTORY_TEST_ENGINE ("sqlite", the default, or "postgresql"). SQLite gets
// a new file in a temporary folder; PostgreSQL gets a new schema on the
// server named by INVENTORY_TEST_PG ("host=… port=… dbname=… user=… password=…").
// A PostgreSQL run without a server ends the test program as skipped.
struct TestDb {
    std::unique_ptr<db::Database> db;
    db::ConnectionSpec spec;

    static TestDb fresh();
    // The same at an older schema version, to be upgraded by the test.
    static TestDb atVersion(int version);
    // A second, independent connection to the same database.
    std::unique_ptr<db::Database> openAnother() const;
};

// The engine this run tests, for messages.
QString engineName();

} // namespace testsupport
