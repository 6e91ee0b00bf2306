/*
 * Finds or builds the synthetic databases for a given size and opens them migrated: a SQLite file
 * or a PostgreSQL schema, each named by SynthSize::key(), is reused when it exists and otherwise
 * generated by synth::build before opening. PostgreSQL data is built under a "_partial" schema and
 * renamed only once generation returns, so a run that stops midway leaves nothing under the final
 * name. When INVENTORY_BENCH_PG is unset, the skip is recorded through noteSkipped for the closing
 * verdict. Bad environment values end the program with status 2 rather than falling back.
 */
#include "support/SynthDatabases.h"

#include "support/Medians.h"

#include "db/Migrations.h"
#include "tools/SynthData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace benchsupport {

namespace {

// An unset or empty variable gives `fallback`; text that is not a whole number, or one outside
// [min, max], exits. For example, INVENTORY_BENCH_LOCATIONS=1 against a minimum of 2 exits with
// status 2.
int environmentNumber(const char* name, int fallback, int min, int max)
{
    const QByteArray value = qgetenv(name);
    if (value.isEmpty())
        return fallback;
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < min || n > max) {
        std::fprintf(stderr, "%s must be a whole number from %d to %d\n", name, min, max);
        std::exit(2);
    }
    return n;
}

// Builds the data set into the database of `spec`, all of it or nothing.
void generate(const db::ConnectionSpec& spec, const SynthSize& size)
{
    QElapsedTimer clock;
    clock.start();
    synth::Options o;
    o.items = size.items;
    o.locations = size.locations;
    o.years = size.years;
    o.seed = size.seed;
    // Each progress line is printed with the seconds elapsed since generation began, on the same
    // clock as the final total.
    const synth::Summary s = synth::build(spec, o, [&](const QString& line) {
        std::fprintf(stderr, "  %s (%.0f s)\n", qPrintable(line), double(clock.elapsed()) / 1000);
    });
    std::fprintf(stderr, "generated %lld rows (%lld stock-card rows) in %.0f s\n", s.rows, s.stockCardRows,
                 double(clock.elapsed()) / 1000);
}

BenchDatabase opened(const QString& engine, const db::ConnectionSpec& spec)
{
    BenchDatabase b{engine, spec, db::Database::open(spec)};
    db::migrate(*b.db); // a cached database follows later schema versions
    return b;
}

} // namespace

SynthSize SynthSize::fromEnvironment()
{
    SynthSize s;
    // Only items and locations come from the environment; years and seed keep their defaults, so
    // the key changes only through these two.
    s.items = environmentNumber("INVENTORY_BENCH_ITEMS", s.items, 1, 99999);
    s.locations = environmentNumber("INVENTORY_BENCH_LOCATIONS", s.locations, 2, 99);
    return s;
}

std::vector<std::pair<SynthSize, std::string>> SynthSize::smallAndLarge()
{
    SynthSize small;
    small.items = environmentNumber("INVENTORY_BENCH_SMALL_ITEMS", 100, 1, 99999);
    // The locations are fixed at 4 for both sizes; only the item counts can be overridden.
    small.locations = 4;
    SynthSize large;
    large.items = environmentNumber("INVENTORY_BENCH_LARGE_ITEMS", 50000, 1, 99999);
    large.locations = 4;
    return {{small, "small"}, {large, "large"}};
}

// Including the schema version means a newer schema gets a new file or schema instead of reusing
// data built for an older one. The defaults give "synth_i50000_l30_y1_s1_v" followed by the
// version.
QString SynthSize::key() const
{
    // Lower-case letters, digits and "_" only: also a PostgreSQL schema name.
    return QStringLiteral("synth_i%1_l%2_y%3_s%4_v%5")
        .arg(items)
        .arg(locations)
        .arg(years)
        .arg(seed)
        .arg(db::latestSchemaVersion());
}

QString SynthSize::describe() const
{
    return QStringLiteral("%1 items, %2 locations, %3 year(s) of history, seed %4")
        .arg(items)
        .arg(locations)
        .arg(years)
        .arg(seed);
}

BenchDatabase sqliteDatabase(const SynthSize& size)
{
    const QDir folder(QDir::temp().filePath(QStringLiteral("inventory-bench")));
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(size.key() + QStringLiteral(".db"));
    // The file's existence is the only cache test; its contents are not checked.
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "generating %s (%s)\n", qPrintable(path), qPrintable(size.describe()));
        generate(db::ConnectionSpec::sqlite(path), size); // the file appears only when complete
    }
    std::printf("SQLite database: %s\n", qPrintable(path));
    return opened(QStringLiteral("sqlite"), db::ConnectionSpec::sqlite(path));
}

std::optional<BenchDatabase> postgresDatabase(const SynthSize& size)
{
    const QString info = qEnvironmentVariable("INVENTORY_BENCH_PG");
    if (info.isEmpty()) {
        std::printf("PostgreSQL skipped: INVENTORY_BENCH_PG is not set\n");
        noteSkipped("PostgreSQL (INVENTORY_BENCH_PG is not set)");
        return std::nullopt;
    }
    std::optional<db::ConnectionSpec> spec = db::ConnectionSpec::postgres(info);
    if (!spec) {
        std::fprintf(stderr, "INVENTORY_BENCH_PG must read \"host=... port=... dbname=... user=...\"\n");
        std::exit(2);
    }
    const QString schema = size.key();
    {
        // This connection lives only inside the block, so it is closed before the benchmark
        // connection to the finished schema is opened.
        auto admin = db::Database::open(*spec);
        const bool cached = admin->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata "
                                                         "WHERE schema_name = ?"),
                                          {schema})
                                .toInt()
                            > 0;
        if (!cached) {
            std::fprintf(stderr, "generating schema %s (%s)\n", qPrintable(schema), qPrintable(size.describe()));
            // Schema names are built from numbers above, never from user text.
            const QString partial = schema + QStringLiteral("_partial");
            // Drops any partial schema left by an earlier interrupted build before creating a
            // fresh one.
            admin->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(partial));
            admin->exec(QStringLiteral("CREATE SCHEMA %1").arg(partial));
            db::ConnectionSpec partialSpec = *spec;
            partialSpec.schema = partial;
            generate(partialSpec, size);
            // The rename runs only after generate returns; if generation throws, only the partial
            // schema remains.
            admin->exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(partial, schema));
        }
    }
    // The benchmark connection is opened on the finished schema, not on the one that may have been
    // given in the connection text.
    spec->schema = schema;
    std::printf("PostgreSQL database: %s, schema %s\n", qPrintable(spec->describe()), qPrintable(schema));
    return opened(QStringLiteral("postgresql"), *spec);
}

// SQLite always comes first; PostgreSQL is added only when postgresDatabase returns a value.
std::vector<BenchDatabase> benchDatabases(const SynthSize& size)
{
    std::vector<BenchDatabase> out;
    out.push_back(sqliteDatabase(size));
    if (std::optional<BenchDatabase> pg = postgresDatabase(size))
        out.push_back(std::move(*pg));
    return out;
}

} // namespace benchsupport
