/*
 * Builds the data the posting benchmark and its tools work on. toolDatabase makes a fresh
 * database, either a SQLite file or a new PostgreSQL schema, migrates it and fills it with
 * location 19, supplier S1 and the items, each counted with stock; the ToolDatabase it returns
 * removes that file or schema when destroyed. placeIn then picks a location and supplier from
 * whatever database it is given, and pendingReports writes unposted reports against that place for
 * a later postDocument call with context().
 */
#include "PostingBench.h"

#include "db/Migrations.h"
#include "model/ReceivingDocuments.h"
#include "support/Fixtures.h"
#include "support/ReceivingFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>

namespace postingbench {

// Takes the lowest-ID location holding at least `items` items, and its first `items` ItemIDs in ID
// order; locations with fewer are skipped.
Place placeIn(db::Database& db, int items)
{
    Place p;
    for (const db::Row& r : db.select(QStringLiteral("SELECT LocationID FROM tbInvLocation ORDER BY LocationID"))) {
        const QString location = r.text(QStringLiteral("LocationID"));
        QStringList kept;
        for (const db::Row& i : db.select(QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = ? "
                                                         "ORDER BY ItemID LIMIT ?"),
                                          {location, items}))
            kept << i.text(QStringLiteral("ItemID"));
        // LIMIT caps the list, so equality means the location holds at least `items` items; with
        // items = 50, a location holding 30 is passed over.
        if (kept.size() == items) {
            p.location = location;
            p.items = kept;
            break;
        }
    }
    // The supplier is the lowest SupplierID overall and does not depend on the chosen location.
    p.supplier = db.scalar(QStringLiteral("SELECT SupplierID FROM tbInvSupplier ORDER BY SupplierID LIMIT 1")).toString();
    // Callers cannot post without both values, so the process exits with status 1 instead of
    // returning.
    if (p.location.isEmpty() || p.supplier.isEmpty()) {
        std::fprintf(stderr, "no location with %d items, or no supplier\n", items);
        std::exit(1);
    }
    return p;
}

// Every line is 2 packs of 10 at 100 a pack, so 20 pieces at a net 10 each make the total of 200.
std::vector<qint64> pendingReports(db::Database& db, const Place& place, int count)
{
    std::vector<qint64> out;
    db::Transaction tx(db);
    for (int k = 0; k < count; ++k) {
        fixtures::Report r;
        r.recordNumber = model::nextReceivingRecordNumber(db);
        r.location = place.location;
        r.supplier = place.supplier;
        // The record number makes each transaction number unique, for example BENCH-17.
        r.transNum = QStringLiteral("BENCH-%1").arg(r.recordNumber);
        r.poNumber = QStringLiteral("PO-BENCH");
        for (const QString& item : place.items) {
            fixtures::ReportLine l;
            l.item = item;
            l.quantity = 2;
            l.packing = 10;
            l.listCost = 100;
            l.netCost = 10;
            l.totalNetCost = 200;
            l.averageCost = 10;
            l.updateAllLocations = QStringLiteral("N");
            r.lines.push_back(l);
        }
        fixtures::addReport(db, r);
        out.push_back(r.recordNumber);
    }
    tx.commit();
    return out;
}

// Only the user is set; every other field keeps the PostingContext default.
receiving_docs::PostingContext context()
{
    receiving_docs::PostingContext c;
    c.userId = QStringLiteral("CLERK01");
    return c;
}

// The tool's own connection is closed first, before its file is removed or its schema dropped.
ToolDatabase::~ToolDatabase()
{
    db.reset();
    // The -wal and -shm files SQLite can leave beside the database are removed along with it.
    if (spec.engine == db::Engine::SQLite) {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(spec.path + QLatin1String(suffix));
        return;
    }
    // The copy has no schema, so it connects outside the schema being dropped; CASCADE also drops
    // every table inside it.
    db::ConnectionSpec owner = spec;
    owner.schema.clear();
    db::Database::open(owner)->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(spec.schema));
}

// The process id plus a random number below 1,000,000 keep names from clashing across concurrent
// runs, for example posting_tool_4321_87.
std::unique_ptr<ToolDatabase> toolDatabase(const QString& engine, int items)
{
    auto t = std::make_unique<ToolDatabase>();
    const QString name = QStringLiteral("posting_tool_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->bounded(1000000));
    // Any engine name other than "sqlite" is treated as PostgreSQL.
    if (engine == QLatin1String("sqlite")) {
        const QDir folder(QDir::temp().filePath(QStringLiteral("inventory-bench")));
        folder.mkpath(QStringLiteral("."));
        t->spec = db::ConnectionSpec::sqlite(folder.filePath(name + QStringLiteral(".db")));
    } else {
        const QString info = qEnvironmentVariable("INVENTORY_BENCH_PG");
        if (info.isEmpty()) {
            // A null result means skipped: trials and race in the tools return true for it.
            std::printf("PostgreSQL skipped: INVENTORY_BENCH_PG is not set\n");
            return nullptr;
        }
        auto spec = db::ConnectionSpec::postgres(info);
        if (!spec) {
            std::fprintf(stderr, "INVENTORY_BENCH_PG must read \"host=... port=... dbname=... user=...\"\n");
            std::exit(2);
        }
        // The schema is created over a schemaless connection, and only then does the spec point
        // into it.
        db::Database::open(*spec)->exec(QStringLiteral("CREATE SCHEMA %1").arg(name)); // a generated name
        spec->schema = name;
        t->spec = *spec;
    }
    t->db = db::Database::open(t->spec);
    db::migrate(*t->db);
    db::Database& db = *t->db;
    fixtures::hospital(db);
    fixtures::addLocation(db, QStringLiteral("19"), QStringLiteral("MAIN PHARMACY"), QStringLiteral("PH"));
    fixtures::addSupplier(db, QStringLiteral("S1"), QStringLiteral("MEDSUPPLY INC."));
    const QDateTime opening(QDate(2026, 1, 1), QTime(8, 0));
    // All item inserts and counts go in one transaction.
    db::Transaction tx(db);
    for (int i = 1; i <= items; ++i) {
        // IDs are zero-padded to four digits (I0001, I0002…), so placeIn's text ORDER BY ItemID
        // matches numeric order up to 9999.
        const QString item = QStringLiteral("I%1").arg(i, 4, 10, QLatin1Char('0'));
        fixtures::addItem(db, item, {{QStringLiteral("Packing"), 10}, {QStringLiteral("AverageCost"), 10.0}});
        fixtures::countedAt(db, QStringLiteral("19"), item, 1000, opening, {{QStringLiteral("AverageCost"), 10.0}});
    }
    tx.commit();
    return t;
}

} // namespace postingbench
