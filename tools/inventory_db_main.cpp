// inventory-db: creates or upgrades a database, adds users, loads the sample
// hospital and generates benchmark data.

#include "DbTool.h"
#include "SampleData.h"
#include "SampleUsersInternal.h"
#include "SynthData.h"

#include "db/Database.h"
#include "db/Migrations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cstdio>

namespace {

using dbtool::CommandLine;
using dbtool::UsageError;

// Flushes after each line so that result lines on stdout and progress or error lines on stderr
// keep their order when both go to the same terminal or file.
void out(const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Carries failures and the progress lines of synth, so stdout holds only each command's final
// report.
void err(const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

// For commands that must not create or upgrade a database: a missing SQLite file, or a schema
// version of 0 (no tables yet), throws std::runtime_error, and main reports it with exit code 2.
// An existing database is returned without migrating.
std::unique_ptr<db::Database> openExisting(const db::ConnectionSpec& spec)
{
    // Opening a missing SQLite file would create an empty one.
    if (spec.engine == db::Engine::SQLite && !QFileInfo::exists(spec.path))
        throw std::runtime_error(QStringLiteral("no database file %1 (create it with 'inventory-db init')")
                                     .arg(spec.path)
                                     .toStdString());
    auto db = db::Database::open(spec);
    if (db::schemaVersion(*db) == 0)
        throw std::runtime_error("the database has no tables yet (create them with 'inventory-db init')");
    return db;
}

// Creates or upgrades the schema before returning, so sample can be run on a fresh database
// without init first.
std::unique_ptr<db::Database> openMigrated(const db::ConnectionSpec& spec)
{
    auto db = db::Database::open(spec);
    db::migrate(*db);
    return db;
}

// Opening may create the SQLite file. The migration count is 0 when the schema was already
// current, and the report then shows only the version.
int init(CommandLine& cl)
{
    const db::ConnectionSpec spec = cl.connection();
    // Called only after every option this command reads, so leftover options fail before the
    // database is opened.
    cl.rejectUnused();
    auto db = db::Database::open(spec);
    const int applied = db::migrate(*db);
    out(QStringLiteral("%1: schema version %2 (%3 migration(s) applied)")
            .arg(spec.describe())
            .arg(db::schemaVersion(*db))
            .arg(applied));
    return 0;
}

int addUser(CommandLine& cl)
{
    const db::ConnectionSpec spec = cl.connection();
    sampledata::User user;
    user.code = cl.required(QStringLiteral("code")).trimmed();
    user.name = cl.required(QStringLiteral("name")).simplified();
    user.department = cl.required(QStringLiteral("department")).trimmed();
    user.allRights = cl.flag(QStringLiteral("all-rights"));
    cl.rejectUnused();
    // Checked before the database is opened or a password is asked for, so a too-long code fails
    // at once.
    if (user.code.size() > 20)
        throw UsageError(QStringLiteral("--code takes at most 20 characters"));
    auto db = openExisting(spec);
    // The password is read only after openExisting succeeds, so a missing database fails before
    // the prompt.
    user.password = dbtool::readPassword();
    // Looked up before addUser saves, because afterwards the code is always stored; the flag picks
    // the "updated" or "saved" message.
    const bool known = !sampledata::detail::storedUserCode(*db, user.code).isEmpty();
    const QString stored = sampledata::addUser(*db, user);
    if (known)
        out(QStringLiteral("User %1 (%2) updated: new password, name and department; %3.")
                .arg(stored, user.name,
                     user.allRights ? QStringLiteral("every right granted") : QStringLiteral("its rights kept")));
    else
        out(QStringLiteral("User %1 (%2) saved%3.")
                .arg(stored, user.name, user.allRights ? QStringLiteral(" with all rights") : QString()));
    return 0;
}

int sample(CommandLine& cl)
{
    const db::ConnectionSpec spec = cl.connection();
    cl.rejectUnused();
    auto db = openMigrated(spec);
    sampledata::load(*db);
    const qint64 items = db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toLongLong();
    out(QStringLiteral("Sample data loaded into %1: %2 items, users ADMIN (password \"admin\") and "
                       "CLERK01 (password \"clerk\").")
            .arg(spec.describe())
            .arg(items));
    return 0;
}

// The defaults of -1 fall outside each range, and the loop below requires items, locations and
// years to be given explicitly. Only seed may be omitted, defaulting to 1. Its range of 0 up to
// the qint64 maximum always fits the quint64 cast.
int synthesize(CommandLine& cl)
{
    const db::ConnectionSpec spec = cl.connection();
    synth::Options o;
    o.items = int(cl.number(QStringLiteral("items"), -1, 1, 99999));
    o.locations = int(cl.number(QStringLiteral("locations"), -1, 2, 99));
    o.years = int(cl.number(QStringLiteral("years"), -1, 1, 50));
    o.seed = quint64(cl.number(QStringLiteral("seed"), 1, 0, std::numeric_limits<qint64>::max()));
    for (const char* name : {"items", "locations", "years"})
        if (!cl.has(QLatin1String(name)))
            throw UsageError(QStringLiteral("missing option --%1").arg(QLatin1String(name)));
    cl.rejectUnused();
    // Each progress line goes to stderr through err, so the summary on stdout stays a single line.
    const synth::Summary s = synth::build(spec, o, [](const QString& line) { err(line); });
    out(QStringLiteral("Generated %1 items at %2 locations: %3 stock-card rows, %4 documents, %5 rows in all.")
            .arg(s.items)
            .arg(s.locations)
            .arg(s.stockCardRows)
            .arg(s.documents)
            .arg(s.rows));
    return 0;
}

int run(const QStringList& args)
{
    CommandLine cl(args, {QStringLiteral("all-rights")});
    // Help is checked before the command, so --help works even when no command is given.
    if (cl.helpRequested()) {
        std::fputs(qPrintable(dbtool::usage()), stdout);
        return 0;
    }
    const QString& command = cl.command();
    if (command.isEmpty())
        throw UsageError(QStringLiteral("no command given"));
    if (command == QLatin1String("init"))
        return init(cl);
    if (command == QLatin1String("add-user"))
        return addUser(cl);
    if (command == QLatin1String("sample"))
        return sample(cl);
    if (command == QLatin1String("synth"))
        return synthesize(cl);
    throw UsageError(QStringLiteral("unknown command '%1'").arg(command));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Failures are reported once, below; the database layer's own warnings
    // would repeat them.
    QLoggingCategory::setFilterRules(QStringLiteral("inventory.db.warning=false"));
    const QString me = QStringLiteral("inventory-db: ");
    try {
        // mid(1) drops the program name, leaving the command and its options.
        return run(app.arguments().mid(1));
    } catch (const UsageError& e) {
        err(me + QString::fromStdString(e.what()) + QStringLiteral(" (see inventory-db --help)"));
    } catch (const sampledata::AlreadyLoaded& e) {
        err(me + QString::fromStdString(e.what()));
    } catch (const db::Error& e) {
        err(me + e.text().simplified());
    } catch (const std::exception& e) {
        err(me + QString::fromStdString(e.what()).simplified());
    }
    // Reached only after a caught failure; success returns 0 from run, so any reported error exits
    // with 2.
    return 2;
}
