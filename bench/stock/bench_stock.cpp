// Stock control on synthetic databases, SQLite always and PostgreSQL with
// INVENTORY_BENCH_PG:
//  - the stock card: ten years of 3,200 items at 6 locations (about 4.9
//    million stock-card rows; synth --items 3200 --locations 6 --years 10
//    --seed 1); the busiest item at its location over all ten years, list
//    procedure and grid model fill, beside the bare indexed SELECT of the
//    same rows. Targets: 10 ms and 3x the bare SELECT;
//  - the balance rule on the same database: one location's rows and every
//    row rewritten (each from balances emptied first, so every row is
//    written), and the per-location run in lots of 200 items, beside one
//    bare window-function UPDATE of the same rows. Target: 1.5x;
//  - the price candidates of one location of 50,000 items (synth --items
//    50000 --locations 2 --years 1 --seed 1), from the computation to the
//    grid's rows: reported. The run's round-up step is 0.25, so that prices
//    set with the usual 0.05 give candidates.
// INVENTORY_BENCH_REPEATS sets the timed calls of the reads (9),
// INVENTORY_BENCH_RUNS those of the balance runs (3). INVENTORY_BENCH_ITEMS
// scales both databases down for a quick smoke run;
// INVENTORY_BENCH_ENGINE=sqlite or postgresql runs one engine only (each
// database takes gigabytes of disk); --benchmark_filter picks the parts.
#include "movements/Balances.h"
#include "stock/PriceCandidateModel.h"
#include "stock/StockCardModel.h"
#include "stock/frmAdjustBalanceLocation.h"
#include "stock/stock_procedures.h"
#include "support/Medians.h"
#include "support/SynthDatabases.h"

#include <QCoreApplication>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using benchsupport::timeCalls;

int repeats()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("INVENTORY_BENCH_REPEATS", &ok);
    return ok && n > 0 ? n : 9;
}
// The balance runs take seconds to minutes each: INVENTORY_BENCH_RUNS sets
// their timed calls (3).
int runRepeats()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("INVENTORY_BENCH_RUNS", &ok);
    return ok && n > 0 ? n : 3;
}

benchsupport::SynthSize sized(int items, int locations, int years)
{
    benchsupport::SynthSize s;
    bool ok = false;
    const int smoke = qEnvironmentVariableIntValue("INVENTORY_BENCH_ITEMS", &ok);
    s.items = ok && smoke > 0 ? std::min(items, smoke) : items;
    s.locations = locations;
    s.years = years;
    s.seed = 1;
    return s;
}

// The bare counterparts: the same rows read along the index, and the
// running sum of quantities written back in one statement.
const QString BareCard = QStringLiteral(
    "SELECT * FROM tbInvStockCard WHERE LocationID = ? AND ItemID = ? AND TransDate >= ? AND TransDate < ? "
    "ORDER BY TransDate");
QString bareRewrite(const QString& condition)
{
    return QStringLiteral("UPDATE tbInvStockCard SET Balance = r.Running FROM ("
                          " SELECT RowID, SUM(Quantity) OVER (PARTITION BY LocationID, ItemID"
                          "  ORDER BY TransDate, RowID ROWS UNBOUNDED PRECEDING) AS Running"
                          " FROM tbInvStockCard WHERE %1) r WHERE tbInvStockCard.RowID = r.RowID")
        .arg(condition);
}

std::vector<benchsupport::BenchDatabase> databases(const benchsupport::SynthSize& size)
{
    const QString engine = qEnvironmentVariable("INVENTORY_BENCH_ENGINE");
    if (engine == QLatin1String("sqlite")) {
        std::vector<benchsupport::BenchDatabase> out;
        out.push_back(benchsupport::sqliteDatabase(size));
        return out;
    }
    if (engine == QLatin1String("postgresql")) {
        std::vector<benchsupport::BenchDatabase> out;
        if (std::optional<benchsupport::BenchDatabase> pg = benchsupport::postgresDatabase(size))
            out.push_back(std::move(*pg));
        return out;
    }
    return benchsupport::benchDatabases(size);
}

struct CardScene {
    QString engine;
    db::Database* db = nullptr;
    QString location, item, busiestLocation;
    QDate first, last;
    qint64 cardRows = 0, locationRows = 0, allRows = 0;
    std::string name(const char* what) const { return (engine + QLatin1Char('/') + QLatin1String(what)).toStdString(); }
};

// Gives back the room the rewrites took (the SQLite log, PostgreSQL's dead
// rows), so repeated rewrites of millions of rows do not fill the disk.
void settle(db::Database& db, const QString& engine)
{
    if (engine == QLatin1String("sqlite"))
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    else
        db.exec(QStringLiteral("VACUUM tbInvStockCard"));
}

void emptyBalances(db::Database& db, const QString& engine, const QString& locationId)
{
    settle(db, engine);
    if (locationId.isEmpty())
        db.exec(QStringLiteral("UPDATE tbInvStockCard SET Balance = NULL"));
    else
        db.exec(QStringLiteral("UPDATE tbInvStockCard SET Balance = NULL WHERE LocationID = ?"), {locationId});
}

// The per-location run's work: the location's items in lots, one statement
// and transaction each.
void rewriteInLots(db::Database& db, const QString& location)
{
    const std::vector<db::Row> pairs = stock::sp_Inv_List_ItemsAndLocation_PerLocation(db, location);
    const size_t lot = stock::frmAdjustBalanceLocation::ChunkItems;
    for (size_t from = 0; from < pairs.size(); from += lot) {
        QStringList items;
        for (size_t i = from; i < std::min(pairs.size(), from + lot); ++i)
            items << pairs[i].text(QStringLiteral("Code"));
        movements::rewriteBalances(db, {location, items});
    }
}

void registerCard(CardScene& s)
{
    const int n = repeats();
    CardScene* p = &s;
    const auto add = [&](const char* what, int iterations, std::function<void(benchmark::State&)> body) {
        benchmark::RegisterBenchmark(s.name(what).c_str(), std::move(body))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    };
    add("card_procedure_and_model", n, [p](benchmark::State& state) {
        stock::StockCardModel model;
        timeCalls(state, p->name("card_procedure_and_model"), [&](long) {
            model.setRows(QStringList(17, QStringLiteral("c")),
                          stock::sp_Inv_StockCardList(*p->db, p->location, p->item, p->first, p->last));
        });
        state.counters["rows"] = double(model.rowCount());
    });
    add("card_bare_select", n, [p](benchmark::State& state) {
        size_t rows = 0;
        const db::Params params{p->location, p->item, db::toDb(QDateTime(p->first, QTime(0, 0))),
                                db::toDb(QDateTime(p->last.addDays(1), QTime(0, 0)))};
        timeCalls(state, p->name("card_bare_select"), [&](long) { rows = p->db->select(BareCard, params).size(); });
        state.counters["rows"] = double(rows);
    });
    add("location_unchanged_rule", runRepeats(), [p](benchmark::State& state) {
        timeCalls(state, p->name("location_unchanged_rule"),
                  [&](long) { movements::rewriteBalances(*p->db, {p->busiestLocation, {}}); });
    });
    add("location_in_lots_unchanged", runRepeats(), [p](benchmark::State& state) {
        timeCalls(state, p->name("location_in_lots_unchanged"), [&](long) { rewriteInLots(*p->db, p->busiestLocation); });
    });
    add("location_recompute_on_hand", runRepeats(), [p](benchmark::State& state) {
        timeCalls(state, p->name("location_recompute_on_hand"),
                  [&](long) { stock::sp_Inv_RecomputeBalance(*p->db, p->busiestLocation); });
    });
    // Rewrites: every timed call starts from emptied balances.
    const auto rewrite = [&](const char* what, const QString& location,
                             const std::function<void(db::Database&)>& call) {
        add(what, runRepeats(), [p, what, location, call](benchmark::State& state) {
            emptyBalances(*p->db, p->engine, location);
            timeCalls(state, p->name(what), [&](long) { call(*p->db); },
                      [&](long) { emptyBalances(*p->db, p->engine, location); });
            movements::rewriteBalances(*p->db, {location, {}}); // leave the card as the rule has it
        });
    };
    const QString loc = s.busiestLocation;
    rewrite("location_rule", loc, [loc](db::Database& db) { movements::rewriteBalances(db, {loc, {}}); });
    rewrite("location_bare_update", loc,
            [loc](db::Database& db) { db.exec(bareRewrite(QStringLiteral("LocationID = ?")), {loc}); });
    rewrite("location_in_lots", loc, [loc](db::Database& db) { rewriteInLots(db, loc); });
    rewrite("all_rule", {}, [](db::Database& db) { movements::rewriteBalances(db, {}); });
    rewrite("all_bare_update", {}, [](db::Database& db) { db.exec(bareRewrite(QStringLiteral("1 = 1"))); });
}

struct PriceScene {
    QString engine;
    db::Database* db = nullptr;
    QString location;
    qint64 items = 0;
    int candidates = 0;
    std::string name(const char* what) const { return (engine + QLatin1Char('/') + QLatin1String(what)).toStdString(); }
};

void registerPrices(PriceScene& s)
{
    PriceScene* p = &s;
    benchmark::RegisterBenchmark(s.name("price_candidates_to_grid").c_str(),
                                 [p](benchmark::State& state) {
                                     stock::PriceRun run;
                                     run.sessionKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
                                     run.priceType = QStringLiteral("I");
                                     run.locationId = p->location;
                                     run.step = Money::fromCents(25);
                                     run.vatPercent = 12;
                                     stock::PriceCandidateModel grid;
                                     timeCalls(state, p->name("price_candidates_to_grid"), [&](long) {
                                         stock::sp_Inv_ComputeSellingPrice(*p->db, run);
                                         grid.setRows(stock::sp_Inv_LoadSellingPriceIn(*p->db, run.sessionKey,
                                                                                       run.locationId));
                                     });
                                     p->candidates = grid.rowCount();
                                     state.counters["candidates"] = double(grid.rowCount());
                                     p->db->exec(QStringLiteral("DELETE FROM tbInvRptPriceCandidate WHERE SessionKey = ?"),
                                                 {run.sessionKey});
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(std::max(3, repeats() / 3));
}

void summariseCard(const CardScene& s)
{
    const std::string e = s.engine.toStdString();
    const auto n = [&](const char* what) { return e + "/" + what; };
    std::printf("\n%s: stock card of item %s at %s, %s to %s (%lld rows); location %s (%lld rows); all rows (%lld)\n",
                e.c_str(), qPrintable(s.item), qPrintable(s.location), qPrintable(s.first.toString(Qt::ISODate)),
                qPrintable(s.last.toString(Qt::ISODate)), s.cardRows, qPrintable(s.busiestLocation), s.locationRows,
                s.allRows);
    benchsupport::printAgainst("stock card, procedure and model / bare SELECT", n("card_procedure_and_model"),
                               n("card_bare_select"), 10, 3);
    benchsupport::printAgainst("location balances / bare window UPDATE", n("location_rule"), n("location_bare_update"),
                               0, 1.5);
    benchsupport::printAgainst("location run in lots / bare window UPDATE", n("location_in_lots"),
                               n("location_bare_update"), 0, 1.5);
    benchsupport::printAgainst("all balances / bare window UPDATE", n("all_rule"), n("all_bare_update"), 0, 1.5);
    benchsupport::printAgainst("location balances already right (nothing written)", n("location_unchanged_rule"),
                               n("location_bare_update"), 0, 0);
    benchsupport::printAgainst("location run in lots, balances already right", n("location_in_lots_unchanged"),
                               n("location_bare_update"), 0, 0);
    benchsupport::printAgainst("location on hand recomputed", n("location_recompute_on_hand"),
                               n("location_bare_update"), 0, 0);
}

template <class Scene>
void run(Scene& scene, const std::function<void(Scene&)>& add)
{
    add(scene);
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    const benchsupport::SynthSize cardSize = sized(3200, 6, 10);
    std::printf("stock card database: %s\n", qPrintable(cardSize.describe()));
    std::vector<benchsupport::BenchDatabase> cardDatabases = databases(cardSize);
    std::vector<CardScene> cards;
    for (benchsupport::BenchDatabase& b : cardDatabases) {
        CardScene s;
        s.engine = b.engine;
        s.db = b.db.get();
        const db::Row busiest = *s.db->selectOne(QStringLiteral(
            "SELECT LocationID, ItemID, COUNT(*) AS N FROM tbInvStockCard GROUP BY LocationID, ItemID "
            "ORDER BY COUNT(*) DESC, LocationID, ItemID LIMIT 1"));
        s.location = busiest.text(QStringLiteral("LocationID"));
        s.item = busiest.text(QStringLiteral("ItemID"));
        s.cardRows = busiest.integer(QStringLiteral("N"));
        const db::Row span = *s.db->selectOne(QStringLiteral("SELECT MIN(TransDate) AS F, MAX(TransDate) AS L, "
                                                             "COUNT(*) AS N FROM tbInvStockCard"));
        s.first = span.dateTime(QStringLiteral("F")).date();
        s.last = span.dateTime(QStringLiteral("L")).date();
        s.allRows = span.integer(QStringLiteral("N"));
        const db::Row place = *s.db->selectOne(QStringLiteral(
            "SELECT LocationID, COUNT(*) AS N FROM tbInvStockCard GROUP BY LocationID ORDER BY COUNT(*) DESC LIMIT 1"));
        s.busiestLocation = place.text(QStringLiteral("LocationID"));
        s.locationRows = place.integer(QStringLiteral("N"));
        // The runs "already right" start from the card as the rule has it,
        // whatever an interrupted run left.
        movements::rewriteBalances(*s.db, {s.busiestLocation, {}});
        settle(*s.db, s.engine);
        run<CardScene>(s, registerCard);
        cards.push_back(s);
    }

    const benchsupport::SynthSize priceSize = sized(50000, 2, 1);
    std::printf("\nprice database: %s\n", qPrintable(priceSize.describe()));
    std::vector<benchsupport::BenchDatabase> priceDatabases = databases(priceSize);
    std::vector<PriceScene> prices;
    for (benchsupport::BenchDatabase& b : priceDatabases) {
        PriceScene s;
        s.engine = b.engine;
        s.db = b.db.get();
        const db::Row place = *s.db->selectOne(QStringLiteral(
            "SELECT LocationID, COUNT(*) AS N FROM tbInvent GROUP BY LocationID ORDER BY COUNT(*) DESC LIMIT 1"));
        s.location = place.text(QStringLiteral("LocationID"));
        s.items = place.integer(QStringLiteral("N"));
        run<PriceScene>(s, registerPrices);
        prices.push_back(s);
    }

    for (const CardScene& s : cards)
        summariseCard(s);
    for (const PriceScene& s : prices)
        std::printf("\n%s: price candidates of location %s (%lld items, %d candidates), command to grid: "
                    "median %.1f ms\n",
                    qPrintable(s.engine), qPrintable(s.location), s.items, s.candidates,
                    benchsupport::median(s.name("price_candidates_to_grid")) * 1e3);
    benchsupport::printVerdict();
    benchmark::Shutdown();
    return 0;
}
