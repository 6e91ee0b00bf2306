#pragma once

#include "db/Database.h"
#include "receiving_docs/ReceivingPosting.h"

#include <QStringList>
#include <memory>

// What the posting benchmark and its tools share: a place to post in and
// pending reports to post.
namespace postingbench {

constexpr int Lines = 50;

struct Place {
    QString location;
    QString supplier;
    QStringList items; // kept at the location, one per line
};

// The first stock location of the database with items kept there.
Place placeIn(db::Database& db, int items = Lines);
// Writes `count` pending reports of one line per item (2 packs of 10 at
// 100 a pack), in one transaction; returns their record numbers.
std::vector<qint64> pendingReports(db::Database& db, const Place& place, int count);
// The posting's values apart from the database: no site rules, clerk
// CLERK01, the database's clock.
receiving_docs::PostingContext context();

// A fresh, migrated database for the tools: a SQLite file under the
// temporary folder, or a new schema in INVENTORY_BENCH_PG's database
// (engine "postgresql"), holding one location, supplier and the items,
// each counted with stock. Null, having said why, when the engine is not
// available.
struct ToolDatabase {
    db::ConnectionSpec spec;
    std::unique_ptr<db::Database> db;
    // Removes the file or the schema.
    ~ToolDatabase();
};
std::unique_ptr<ToolDatabase> toolDatabase(const QString& engine, int items);

} // namespace postingbench
