/*
 * Makes the database of each test: either a SQLite file in a temporary folder kept for the whole
 * run, or a freshly named schema on the PostgreSQL server given by the environment. It then
 * migrates that database to the version asked for.
 */
#include "support/TestDb.h"

#include "db/Migrations.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <list>

namespace testsupport {

namespace {

// Temporary folders live until the test program ends.
std::list<QTemporaryDir>& tempDirs()
{
    // A std::list keeps references to earlier folders valid as new ones are added. Being static,
    // it keeps every folder until the program ends.
    static std::list<QTemporaryDir> dirs;
    return dirs;
}

bool wantsPostgres()
{
    return qEnvironmentVariable("INVENTORY_TEST_ENGINE").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString engineName()
{
    return wantsPostgres() ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

TestDb TestDb::fresh()
{
    return atVersion(db::latestSchemaVersion());
}

TestDb TestDb::atVersion(int version)
{
    TestDb t;
    if (!wantsPostgres()) {
        QTemporaryDir& dir = tempDirs().emplace_back();
        if (!dir.isValid())
            qFatal("cannot create a temporary folder");
        t.spec = db::ConnectionSpec::sqlite(QDir(dir.path()).filePath(QStringLiteral("inventory.db")));
    } else {
        const QString info = qEnvironmentVariable("INVENTORY_TEST_PG");
        if (info.isEmpty()) {
            std::fprintf(stderr, "INVENTORY_TEST_PG is not set: PostgreSQL tests skipped\n");
            std::exit(77);
        }
        auto spec = db::ConnectionSpec::postgres(info);
        if (!spec)
            qFatal("INVENTORY_TEST_PG is not a valid connection string");
        static int serial = 0;
        // The process id, a serial within the process and a random number keep schemas apart
        // across tests and across runs on one server, e.g. t4312_3_587201.
        const QString schema = QStringLiteral("t%1_%2_%3")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(++serial)
                                   .arg(QRandomGenerator::global()->bounded(1000000));
        {
            // The schema is made through a connection that does not name it, closed at the end of
            // this block. Only after that does the spec name the schema.
            auto admin = db::Database::open(*spec);
            admin->exec(QStringLiteral("CREATE SCHEMA %1").arg(schema)); // generated name, not user text
        }
        spec->schema = schema;
        t.spec = *spec;
    }
    t.db = db::Database::open(t.spec);
    if (version > 0) // version 0: an empty database, as before "inventory-db init"
        db::migrate(*t.db, version);
    return t;
}

std::unique_ptr<db::Database> TestDb::openAnother() const
{
    return db::Database::open(spec);
}

} // namespace testsupport
