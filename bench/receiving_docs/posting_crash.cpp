// A posting killed halfway (kill -9 of the posting process at a random
// moment, 100 times per engine unless a count is given): afterwards every
// report is either posted whole (status, number, all its stock-card rows)
// or not at all (pending, no row), and the stock invariant holds.
//   posting_crash [trials]      (PostgreSQL too with INVENTORY_BENCH_PG)
// The posting process is this program run with --child.
#include "PostingBench.h"
#include "support/StockInvariant.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

namespace {

constexpr int Items = postingbench::Lines;
constexpr int ReportsPerTrial = 20;

// Posts every pending report, oldest first, until killed.
int child(const QStringList& args)
{
    db::ConnectionSpec spec;
    if (args.value(0) == QLatin1String("sqlite")) {
        spec = db::ConnectionSpec::sqlite(args.value(1));
    } else {
        spec = *db::ConnectionSpec::postgres(args.value(1));
        spec.schema = args.value(2);
    }
    const auto db = db::Database::open(spec);
    for (;;) {
        const QVariant next =
            db->scalar(QStringLiteral("SELECT MIN(RecordNumber) FROM tbInvRRHeader WHERE Status IS NULL"));
        if (next.isNull()) {
            QThread::msleep(5);
            continue;
        }
        receiving_docs::postDocument(*db, next.toLongLong(), QStringLiteral("PU"), postingbench::context());
    }
}

// What is wrong with the reports after a kill: a report half posted.
QStringList halfDone(db::Database& db)
{
    QStringList wrong;
    for (const db::Row& r : db.select(QStringLiteral(
             "SELECT h.RecordNumber, h.Status, h.RRNumber, "
             "(SELECT COUNT(*) FROM tbInvStockCard c WHERE c.RRecordNumber = h.RecordNumber) AS CardRows "
             "FROM tbInvRRHeader h ORDER BY h.RecordNumber"))) {
        const bool posted = r.text(QStringLiteral("Status")) == QLatin1String("P");
        const qint64 rows = r.integer(QStringLiteral("CardRows"));
        const bool numbered = r.text(QStringLiteral("RRNumber")).startsWith(QLatin1String("PH"));
        if (posted ? rows != Items || !numbered : rows != 0 || numbered)
            wrong << QStringLiteral("report %1: status %2, %3 stock-card rows, number %4")
                         .arg(r.integer(QStringLiteral("RecordNumber")))
                         .arg(r.text(QStringLiteral("Status")))
                         .arg(rows)
                         .arg(r.text(QStringLiteral("RRNumber")));
    }
    return wrong;
}

bool trials(const QString& engine, int count)
{
    const auto t = postingbench::toolDatabase(engine, Items);
    if (!t)
        return true;
    db::Database& db = *t->db;
    const postingbench::Place place = postingbench::placeIn(db, Items);
    QStringList childArgs{QStringLiteral("--child"), engine};
    if (engine == QLatin1String("sqlite"))
        childArgs << t->spec.path;
    else
        childArgs << qEnvironmentVariable("INVENTORY_BENCH_PG") << t->spec.schema;

    QElapsedTimer clock;
    clock.start();
    int killedWithWorkLeft = 0;
    QStringList problems;
    for (int trial = 1; trial <= count && problems.isEmpty(); ++trial) {
        postingbench::pendingReports(db, place, ReportsPerTrial);
        QProcess poster;
        poster.start(QCoreApplication::applicationFilePath(), childArgs);
        if (!poster.waitForStarted()) {
            problems << QStringLiteral("the posting process did not start");
            break;
        }
        // Killed a few milliseconds after it began posting, while reports are
        // still waiting: most kills land inside a posting.
        const auto postedNow = [&db] {
            return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader WHERE Status = 'P'")).toLongLong();
        };
        const qint64 before = postedNow();
        QElapsedTimer wait;
        wait.start();
        while (postedNow() == before && wait.elapsed() < 10000)
            QThread::msleep(1);
        QThread::usleep(QRandomGenerator::global()->bounded(0, 15000));
        poster.kill(); // SIGKILL: no chance to roll back or clean up
        poster.waitForFinished();
        killedWithWorkLeft +=
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader WHERE Status IS NULL")).toInt() > 0;
        problems << halfDone(db);
        const QStringList breaks = testsupport::stockInvariantBreaks(db);
        if (!breaks.isEmpty())
            problems << QStringLiteral("trial %1: ").arg(trial) + breaks.first();
    }
    const qint64 posted =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader WHERE Status = 'P'")).toLongLong();
    const qint64 all = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader")).toLongLong();
    std::printf("%-10s %d kills (%d with reports still pending), %lld of %lld reports posted, each whole or not "
                "at all: %s, invariant holds: %s, %.1f s\n",
                qPrintable(engine), count, killedWithWorkLeft, posted, all, problems.isEmpty() ? "yes" : "NO",
                problems.isEmpty() ? "yes" : "see below", double(clock.elapsed()) / 1000);
    for (const QString& p : problems.mid(0, 5))
        std::printf("  %s\n", qPrintable(p));
    return problems.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--child"))
        return child(args.mid(1));
    const int count = args.isEmpty() ? 100 : args.first().toInt();
    bool ok = true;
    for (const QString& engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
        ok &= trials(engine, count > 0 ? count : 100);
    return ok ? 0 : 1;
}
