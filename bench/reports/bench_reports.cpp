// The report work tables refilled for the largest location of the
// synthetic database (the location holding the most items), SQLite always
// and PostgreSQL with INVENTORY_BENCH_PG: the formulary table in its stock
// form (report type 1) and its price form (type 2), and the price list,
// each as the windows run it (one transaction: the session's earlier rows
// and the day-old rows removed, the rows written), beside the bare SELECT
// of the same rows fetched to the program in the same run. Target: 1.5x
// the bare SELECT.
// INVENTORY_BENCH_REPEATS sets the timed calls (9); INVENTORY_BENCH_ITEMS
// and INVENTORY_BENCH_LOCATIONS make the database smaller.
#include "app/reports/report_fillers_procedures.h"
#include "reports/reports_procedures.h"
#include "support/Medians.h"
#include "support/SynthDatabases.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using benchsupport::timeCalls;

// Every row a refill writes carries this key; main deletes those rows after the runs.
const QString SessionKey = QStringLiteral("bench-reports");

// Falls back to 9 when the variable is unset, not an integer, or not positive.
int repeats()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("INVENTORY_BENCH_REPEATS", &ok);
    return ok && n > 0 ? n : 9;
}

// The rows each refill writes, read as they stand.
const QString BareFormulary = QStringLiteral(
    "SELECT A.ItemID, B.ItemName, B.ItemDesc, A.OnHand, B.AverageCost, A.SellingPriceIn, A.SellingPriceOut, "
    "  C.GenericName, B.ListCost, B.Packing "
    "FROM tbInvent A "
    "LEFT JOIN tbInvMaster B ON A.ItemID = B.ItemID "
    "LEFT JOIN tbforGeneric C ON B.GenericID = C.GenericID "
    "WHERE A.LocationID = ? AND (A.ItemStatus = 0 OR A.ItemStatus IS NULL)");
// The LEFT JOINs keep items that have no master or classification row, and only active items
// (ItemStatus 0 or NULL) of the one location are read.
const QString BarePriceList = QStringLiteral(
    "SELECT A.ItemID, B.ItemName, B.ItemDesc, A.OnHand, A.SellingPriceOut, A.SellingPriceIn, "
    "  C.ItemClassificationName, B.ListCost, A.Markup_In, A.Markup_Out, B.Packing "
    "FROM tbInvent A "
    "LEFT JOIN tbInvMaster B ON A.ItemID = B.ItemID "
    "LEFT JOIN tbInvClassification C ON B.ItemClassificationID = C.ItemClassificationID "
    "WHERE A.LocationID = ? AND (A.ItemStatus = 0 OR A.ItemStatus IS NULL)");

// One per database engine. db does not own its connection; it points into a BenchDatabase held by
// main's vector all, which must outlive the runs.
struct Scene {
    QString engine;
    db::Database* db = nullptr;
    QString location;
    qint64 items = 0;
    // For example, engine/price_list. The same string keys the timed medians and the printAgainst
    // comparisons.
    std::string name(const char* what) const { return (engine + QLatin1Char('/') + QLatin1String(what)).toStdString(); }
};

// The refill as the windows run it.
void refill(db::Database& db, const QString& table, const std::function<void()>& fill)
{
    // The clear, the stale-row removal and the fill share this transaction, and the whole of it is
    // timed.
    db::Transaction tx(db);
    app::clearReportWorkTable(db, table, SessionKey);
    app::removeStaleReportRows(db, table);
    fill();
    tx.commit();
}

// Registers five benchmarks per scene: two formulary refills, the price list refill and the two
// bare SELECTs.
void registerScene(Scene& s)
{
    // The registered lambdas capture this pointer and run later, inside RunSpecifiedBenchmarks, so
    // the Scene must not move after registration.
    Scene* p = &s;
    const auto add = [&](const char* what, std::function<void(benchmark::State&)> body) {
        benchmark::RegisterBenchmark(s.name(what).c_str(), std::move(body))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(repeats());
    };
    // Times the refill on each call, then records how many session rows the table holds after the
    // last call.
    const auto refillOf = [&](const char* what, const QString& table, std::function<void(db::Database&)> fill) {
        add(what, [p, what, table, fill](benchmark::State& state) {
            timeCalls(state, p->name(what), [&](long) { refill(*p->db, table, [&] { fill(*p->db); }); });
            // The table name is spliced in with arg because it cannot be a bound parameter; the
            // key is bound.
            state.counters["rows"] = p->db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SessionKey = ?")
                                                       .arg(table),
                                                   {SessionKey})
                                         .toDouble();
        });
    };
    // Copied so the fill lambdas hold the location by value rather than a reference into the
    // scene.
    const QString loc = s.location;
    // Report types 1 and 2 both write tbInvRptFormulary and are compared with the same bare
    // SELECT.
    refillOf("formulary_stock_form", QStringLiteral("tbInvRptFormulary"),
             [loc](db::Database& db) { app::insertFormularyReport(db, SessionKey, loc, 1); });
    refillOf("formulary_price_form", QStringLiteral("tbInvRptFormulary"),
             [loc](db::Database& db) { app::insertFormularyReport(db, SessionKey, loc, 2); });
    // The row count kept is from the last timed call.
    add("formulary_bare_select", [p](benchmark::State& state) {
        size_t rows = 0;
        timeCalls(state, p->name("formulary_bare_select"),
                  [&](long) { rows = p->db->select(BareFormulary, {p->location}).size(); });
        state.counters["rows"] = double(rows);
    });
    refillOf("price_list", QStringLiteral("tbInvRptPriceList"),
             [loc](db::Database& db) { reports::insertPriceList(db, SessionKey, loc); });
    add("price_list_bare_select", [p](benchmark::State& state) {
        size_t rows = 0;
        timeCalls(state, p->name("price_list_bare_select"),
                  [&](long) { rows = p->db->select(BarePriceList, {p->location}).size(); });
        state.counters["rows"] = double(rows);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    const benchsupport::SynthSize size = benchsupport::SynthSize::fromEnvironment();
    std::printf("database: %s\n", qPrintable(size.describe()));
    // Owns the connections that each Scene::db points at, so it stays alive until main returns.
    std::vector<benchsupport::BenchDatabase> all = benchsupport::benchDatabases(size);
    std::vector<Scene> scenes;
    for (benchsupport::BenchDatabase& b : all) {
        Scene s;
        s.engine = b.engine;
        s.db = b.db.get();
        // Chooses the location with the most tbInvent rows, with ties going to the lowest
        // LocationID. The dereference assumes the table is not empty.
        const db::Row place = *s.db->selectOne(QStringLiteral(
            "SELECT LocationID, COUNT(*) AS N FROM tbInvent GROUP BY LocationID ORDER BY COUNT(*) DESC, LocationID LIMIT 1"));
        s.location = place.text(QStringLiteral("LocationID"));
        s.items = place.integer(QStringLiteral("N"));
        scenes.push_back(s);
    }
    // Registration waits until every push_back is done, because a reallocation would move the
    // Scene objects and leave the captured pointers dangling.
    for (Scene& s : scenes)
        registerScene(s);
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (Scene& s : scenes) {
        // Removes this run's session rows from both tables once all benchmarks have finished.
        for (const QString& table : {QStringLiteral("tbInvRptFormulary"), QStringLiteral("tbInvRptPriceList")})
            s.db->exec(QStringLiteral("DELETE FROM %1 WHERE SessionKey = ?").arg(table), {SessionKey});
        std::printf("\n%s: location %s (%lld items)\n", qPrintable(s.engine), qPrintable(s.location), s.items);
        // 0 sets no time limit; 1.5 is the ratio target against the bare SELECT.
        benchsupport::printAgainst("formulary refill, stock form / bare SELECT", s.name("formulary_stock_form"),
                                   s.name("formulary_bare_select"), 0, 1.5);
        benchsupport::printAgainst("formulary refill, price form / bare SELECT", s.name("formulary_price_form"),
                                   s.name("formulary_bare_select"), 0, 1.5);
        benchsupport::printAgainst("price list refill / bare SELECT", s.name("price_list"),
                                   s.name("price_list_bare_select"), 0, 1.5);
    }
    benchsupport::printVerdict();
    benchmark::Shutdown();
    return 0;
}
