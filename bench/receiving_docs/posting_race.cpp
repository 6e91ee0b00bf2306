// Two stations post the same receiving report at the same moment, again
// and again (1,000 reports per engine unless a count is given), each on its
// own connection: every report must be posted exactly once, its stock
// moved once, and the stock invariant hold at the end.
//   posting_race [reports]      (PostgreSQL too with INVENTORY_BENCH_PG)
#include "PostingBench.h"
#include "support/StockInvariant.h"
#include "support/TwoStations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int Items = 5;

bool race(const QString& engine, int reports)
{
    const auto t = postingbench::toolDatabase(engine, Items);
    if (!t)
        return true;
    db::Database& db = *t->db;
    const postingbench::Place place = postingbench::placeIn(db, Items);
    const std::vector<qint64> numbers = postingbench::pendingReports(db, place, reports);

    QElapsedTimer clock;
    clock.start();
    // Each station keeps its own outcomes; they are compared after both ended.
    std::vector<bool> posted[2] = {std::vector<bool>(numbers.size()), std::vector<bool>(numbers.size())};
    const QStringList failures =
        testsupport::twoStations(t->spec, int(numbers.size()), [&](int station, int round, db::Database& own) {
            posted[station][size_t(round)] =
                receiving_docs::postDocument(own, numbers[size_t(round)], QStringLiteral("PU"), postingbench::context())
                == receiving_docs::Outcome::Done;
        });

    int once = 0;
    for (size_t i = 0; i < numbers.size(); ++i)
        once += posted[0][i] != posted[1][i];
    const qint64 rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'PU'"))
                            .toLongLong();
    const QStringList breaks = testsupport::stockInvariantBreaks(db);
    const bool ok = failures.isEmpty() && once == reports
                    && rows == qint64(reports) * Items && breaks.isEmpty();
    std::printf("%-10s %d reports, two stations each: posted exactly once %d times, %lld stock-card rows "
                "(expected %d), invariant %s, %.1f s: %s\n",
                qPrintable(engine), reports, once, rows, reports * Items, breaks.isEmpty() ? "holds" : "BROKEN",
                double(clock.elapsed()) / 1000, ok ? "ok" : "FAILED");
    for (const QString& f : failures)
        std::printf("  %s failed\n", qPrintable(f));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int reports = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    bool ok = true;
    for (const QString& engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
        ok &= race(engine, reports > 0 ? reports : 1000);
    return ok ? 0 : 1;
}
