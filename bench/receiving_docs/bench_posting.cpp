// Posting a 50-line receiving report on a small (about 10,000 stock-card
// rows) and a large (about 5 million) synthetic database, on SQLite and,
// with INVENTORY_BENCH_PG, on PostgreSQL, beside the bare SQL of the same
// writes (the claim, the stock-card rows, on hand and averages, the master
// costs, the report's number and price marks: prepared statements with the
// values known, no reads). Closes with the medians, the posting within 3x
// the bare writes, and how the posting's time grows from the small to the
// large database (flat: within 1.5x).
#include "PostingBench.h"
#include "support/Medians.h"
#include "support/SynthDatabases.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using benchsupport::BenchDatabase;
using benchsupport::timeCalls;

// The loops index toPost and toWriteBare by iteration, so exactly Posts iterations post each
// report once; any extra iteration would make at() throw.
constexpr int Posts = 40; // reports posted per benchmark, each once

// One engine and size combination: its database, the place it posts in, and two separate sets of
// pending reports.
struct Run {
    BenchDatabase base;
    // For example "sqlite/small"; name() builds "sqlite/small/post", the same key main passes to
    // median.
    std::string label; // engine/size
    postingbench::Place place;
    std::vector<qint64> toPost;
    // Kept apart from toPost so the bare writes never touch a report the posting has already
    // claimed.
    std::vector<qint64> toWriteBare;

    db::Database& db() { return *base.db; }
    std::string name(const char* what) const { return label + "/" + what; }
};

// The writes of one posting with their values already known.
void bareWrites(db::Database& db, const postingbench::Place& place, qint64 recordNumber, long call)
{
    // One timestamp is shared by every stock-card row of this call.
    const QDateTime moment = QDateTime::currentDateTime();
    db::Transaction tx(db);
    // Only a report that is still pending (Status IS NULL) is marked, just as a claim would be.
    db.exec(QStringLiteral("UPDATE tbInvRRHeader SET Status = 'P' WHERE RecordNumber = ? AND Status IS NULL"),
            {recordNumber});
    // Each statement is prepared once per call and re-bound for every item line.
    QSqlQuery card = db.prepare(QStringLiteral(
        "INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, SummaryCode, ItemType, Quantity, Balance, RefNum, "
        "TargetLocationID, RRecordNumber, NetCost, Amount, LotNumber, Consumption_Date, UserID, isADS) "
        "VALUES (?, ?, ?, 'PU', 'P', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery stock = db.prepare(QStringLiteral(
        "UPDATE tbInvent SET OnHand = COALESCE(OnHand, 0) + ?, ADSStock = COALESCE(ADSStock, 0) + ?, "
        "AverageCost = ? WHERE LocationID = ? AND ItemID = ?"));
    QSqlQuery master = db.prepare(QStringLiteral("UPDATE tbInvMaster SET AverageCost = ?, ListCost = ? WHERE ItemID = ?"));
    // Binds the values by position, converting each through db.bindable, then executes.
    const auto run = [&db](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, db.bindable(values[i]));
        db.execPrepared(q);
    };
    const QVariant average = QVariant::fromValue(Money::fromUnits(10));
    for (const QString& item : place.items) {
        // Values are fixed, not read: 20 pieces, balance 1000, net cost 10 and amount 200, which
        // match the pending report's lines.
        run(card, {place.location, item, moment, 20.0, 1000.0, QStringLiteral("BENCH"), place.supplier, recordNumber,
                   10.0, 200.0, QString(), QVariant(), QStringLiteral("CLERK01"), QVariant()});
        // On hand grows by 20; ADSStock is left unchanged because 0 is added.
        run(stock, {20.0, 0.0, average, place.location, item});
        run(master, {average, 100.0, item});
    }
    // Numbers the report BARE plus the call index, for example BARE3.
    db.exec(QStringLiteral("UPDATE tbInvRRHeader SET RRNumber = ? WHERE RecordNumber = ?"),
            {QStringLiteral("BARE%1").arg(call), recordNumber});
    // Resets the price marks for every item on this report's detail lines.
    db.exec(QStringLiteral("UPDATE tbInvent SET PriceStatusIn = 'N', PriceStatusOut = 'N' WHERE LocationID = ? "
                           "AND ItemID IN (SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = ?)"),
            {place.location, recordNumber});
    tx.commit();
}

// The lambdas capture a raw pointer; this works only because main keeps each Run in a unique_ptr
// until it returns, so its address stays fixed even when the vector grows.
void registerFor(Run& r)
{
    Run* p = &r;
    benchmark::RegisterBenchmark(r.name("post").c_str(),
                                 [p](benchmark::State& state) {
                                     // timeCalls hands in the call index that picks the next
                                     // unposted report.
                                     timeCalls(state, p->name("post"), [&](long i) {
                                         receiving_docs::postDocument(p->db(), p->toPost.at(size_t(i)),
                                                                      QStringLiteral("PU"), postingbench::context());
                                     });
                                 })
        ->Iterations(Posts)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(r.name("bare").c_str(),
                                 [p](benchmark::State& state) {
                                     timeCalls(state, p->name("bare"), [&](long i) {
                                         bareWrites(p->db(), p->place, p->toWriteBare.at(size_t(i)), i);
                                     });
                                 })
        ->Iterations(Posts)
        ->Unit(benchmark::kMillisecond);
}

// Both report sets are written here, before any timing starts, so creating reports never counts
// toward the medians.
std::unique_ptr<Run> prepare(BenchDatabase base, const std::string& size)
{
    auto r = std::make_unique<Run>();
    r->base = std::move(base);
    r->label = r->base.engine.toStdString() + "/" + size;
    r->place = postingbench::placeIn(r->db());
    r->toPost = postingbench::pendingReports(r->db(), r->place, Posts);
    r->toWriteBare = postingbench::pendingReports(r->db(), r->place, Posts);
    // The printed row count shows how large the database actually is.
    const qint64 rows = r->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")).toLongLong();
    std::printf("%s: %lld stock-card rows, location %s\n", r->label.c_str(), rows, qPrintable(r->place.location));
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown command-line arguments end the run with status 2.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    std::vector<std::unique_ptr<Run>> runs;
    // Each size is paired with every database benchsupport provides for it, and each pair is
    // prepared and registered in turn.
    for (const auto& [size, label] : benchsupport::SynthSize::smallAndLarge())
        for (BenchDatabase& b : benchsupport::benchDatabases(size)) {
            runs.push_back(prepare(std::move(b), label));
            registerFor(*runs.back());
        }
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\n");
    for (const auto& r : runs)
        benchsupport::printAgainst("post a 50-line report, " + r->label, r->name("post"), r->name("bare"), 0, 3);
    for (const char* engine : {"sqlite", "postgresql"}) {
        // Medians are scaled by 1e3 so they print in milliseconds.
        const double smallMs = benchsupport::median(std::string(engine) + "/small/post") * 1e3;
        const double largeMs = benchsupport::median(std::string(engine) + "/large/post") * 1e3;
        // An engine is skipped unless both of its medians are positive.
        if (smallMs <= 0 || largeMs <= 0)
            continue;
        // Growth is large divided by small; for example 20 ms small and 27 ms large gives 1.35x,
        // which meets the 1.5x target.
        std::printf("%-46s small %9.3f ms   large %9.3f ms   growth %5.2fx   <= 1.5x: %s\n",
                    (std::string("posting time, small to large, ") + engine).c_str(), smallMs, largeMs,
                    largeMs / smallMs, benchsupport::countTarget(largeMs / smallMs <= 1.5));
    }
    // The overall verdict is printed after all comparisons have been made.
    benchsupport::printVerdict();
    benchmark::Shutdown();
    return 0;
}
