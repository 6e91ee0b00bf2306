// The master-data reads on the synthetic database (50,000 items at 30
// locations unless INVENTORY_BENCH_ITEMS / INVENTORY_BENCH_LOCATIONS say
// otherwise), on SQLite and, with INVENTORY_BENCH_PG, on PostgreSQL: the item
// lookup's statement by name prefix and by code, clsItemMaster::LoadItem and
// clsItem::LoadItem at a location, each beside the bare indexed SELECT of the
// same row(s). Closes with the medians, the ratios and the targets (under
// 5 ms, within 2x the bare SELECT, on both engines) and what was skipped.
#include "app/shared/lookup_queries.h"
#include "model/clsItem.h"
#include "model/clsItemMaster.h"
#include "support/Medians.h"
#include "support/PrefixRange.h"
#include "support/SynthDatabases.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using benchsupport::BenchDatabase;
using benchsupport::prefixEnd;
using benchsupport::timeCalls;

constexpr int Samples = 200; // items looked up, spread over the master file

// The same row(s) the lookup returns, found along an index: the code's key,
// or the name index between the prefix and the next prefix.
const QString BareColumns = QStringLiteral(
    "SELECT A.ItemID, A.ItemName, A.ItemDesc, A.SupplierID, A.ItemStatus, A.Packing, A.ItemClassificationID "
    "FROM tbInvMaster A ");

// The item-at-location columns clsItem::LoadItem reads, named as it names
// them: like the load (and unlike "*" on PostgreSQL) a statement the
// connection keeps prepared, so the ratio is what the load's joins cost.
const QString BareInventRow = QStringLiteral(
    "SELECT ItemID, LocationID, TransCode, Floor, Ceiling, isFloor, isCeiling, isADSStock, ADSStock, OnHand, "
    "Markup_In, Markup_Out, SellingPriceIn, SellingPriceOut, ItemStatus, AverageCost, MinStockLevel, "
    "AveConsumption, LastInventoryCount, ExpiryDate, GLCode, WithVAT, ListCost "
    "FROM tbInvent WHERE LocationID = ? AND ItemID = ?");

struct Engine {
    BenchDatabase base;
    std::vector<QString> codes;
    std::vector<QString> names;                          // whole product names, as typed in the lookup
    std::vector<std::pair<QString, QString>> stocked;    // item and one of its locations
    double rowsByName = 0;                               // rows per name lookup, on average

    db::Database& db() { return *base.db; }
    std::string name(const char* what) const { return base.engine.toStdString() + "/" + what; }
};

std::unique_ptr<Engine> prepare(BenchDatabase base)
{
    auto e = std::make_unique<Engine>();
    e->base = std::move(base);
    db::Database& db = e->db();
    const std::vector<db::Row> all = db.select(QStringLiteral("SELECT ItemID, ItemName FROM tbInvMaster ORDER BY ItemID"));
    if (all.empty()) {
        std::fprintf(stderr, "%s: no items\n", qPrintable(e->base.engine));
        std::exit(1);
    }
    const size_t step = std::max<size_t>(1, all.size() / Samples);
    for (size_t i = 0; i < all.size() && e->codes.size() < Samples; i += step) {
        const QString code = all[i].text(QStringLiteral("ItemID"));
        e->codes.push_back(code);
        e->names.push_back(all[i].text(QStringLiteral("ItemName")));
        const std::vector<db::Row> at = db.select(
            QStringLiteral("SELECT LocationID FROM tbInvent WHERE ItemID = ? ORDER BY LocationID"), {code});
        if (!at.empty())
            e->stocked.emplace_back(code, at[e->codes.size() % at.size()].text(QStringLiteral("LocationID")));
    }
    // The bare SELECT must return what the lookup returns, or the ratio means nothing.
    size_t rows = 0;
    for (const QString& name : e->names) {
        const app::LookupQuery q = app::itemLookupQuery(db.dialect(), QString(), name);
        const size_t lookup = db.select(q.sql, q.params).size();
        const size_t bare = db.select(BareColumns + QStringLiteral("WHERE A.ItemName >= ? AND A.ItemName < ?"),
                                      {name, prefixEnd(name)})
                                .size();
        if (lookup != bare)
            std::printf("%s: WARNING the lookup of \"%s\" gives %zu rows, the bare SELECT %zu\n",
                        qPrintable(e->base.engine), qPrintable(name), lookup, bare);
        rows += lookup;
    }
    e->rowsByName = double(rows) / double(e->names.size());
    return e;
}

void registerFor(Engine& e)
{
    const auto add = [&](const char* what, std::function<void(benchmark::State&)> body) {
        benchmark::RegisterBenchmark(e.name(what).c_str(), std::move(body))->Unit(benchmark::kMicrosecond);
    };
    Engine* p = &e;

    add("lookup_by_name", [p](benchmark::State& state) {
        size_t rows = 0;
        timeCalls(state, p->name("lookup_by_name"), [&](long i) {
            const app::LookupQuery q = app::itemLookupQuery(p->db().dialect(), QString(), p->names[i % p->names.size()]);
            rows += p->db().select(q.sql, q.params).size();
        });
        state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
    });
    add("bare_by_name", [p](benchmark::State& state) {
        size_t rows = 0;
        timeCalls(state, p->name("bare_by_name"), [&](long i) {
            const QString& name = p->names[i % p->names.size()];
            rows += p->db()
                        .select(BareColumns + QStringLiteral("WHERE A.ItemName >= ? AND A.ItemName < ? "
                                                             "ORDER BY A.ItemName, A.ItemDesc, A.ItemID"),
                                {name, prefixEnd(name)})
                        .size();
        });
        state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
    });
    add("lookup_by_code", [p](benchmark::State& state) {
        timeCalls(state, p->name("lookup_by_code"), [&](long i) {
            const app::LookupQuery q = app::itemLookupQuery(p->db().dialect(), QString(), p->codes[i % p->codes.size()]);
            benchmark::DoNotOptimize(p->db().select(q.sql, q.params));
        });
    });
    add("bare_by_code", [p](benchmark::State& state) {
        timeCalls(state, p->name("bare_by_code"), [&](long i) {
            benchmark::DoNotOptimize(
                p->db().select(BareColumns + QStringLiteral("WHERE A.ItemID = ?"), {p->codes[i % p->codes.size()]}));
        });
    });
    add("clsItemMaster_LoadItem", [p](benchmark::State& state) {
        model::clsItemMaster master;
        master.ActiveConnection = &p->db();
        timeCalls(state, p->name("clsItemMaster_LoadItem"), [&](long i) {
            if (!master.LoadItem(p->codes[i % p->codes.size()]))
                state.SkipWithError("LoadItem failed");
        });
    });
    add("bare_master_row", [p](benchmark::State& state) {
        timeCalls(state, p->name("bare_master_row"), [&](long i) {
            benchmark::DoNotOptimize(p->db().selectOne(QStringLiteral("SELECT * FROM tbInvMaster WHERE ItemID = ?"),
                                                       {p->codes[i % p->codes.size()]}));
        });
    });
    add("clsItem_LoadItem", [p](benchmark::State& state) {
        model::clsItem item;
        item.ActiveConnection = &p->db();
        timeCalls(state, p->name("clsItem_LoadItem"), [&](long i) {
            const auto& [code, location] = p->stocked[i % p->stocked.size()];
            if (!item.LoadItem(code, location))
                state.SkipWithError("LoadItem failed");
        });
    });
    add("bare_invent_row", [p](benchmark::State& state) {
        timeCalls(state, p->name("bare_invent_row"), [&](long i) {
            const auto& [code, location] = p->stocked[i % p->stocked.size()];
            benchmark::DoNotOptimize(p->db().selectOne(BareInventRow, {location, code}));
        });
    });
}

// The targets hold on both engines.
void summarise(const Engine& e)
{
    const std::string engine = e.base.engine.toStdString();
    std::printf("\n%s (%zu sample items; %.1f rows per name lookup)\n", engine.c_str(), e.codes.size(), e.rowsByName);
    benchsupport::printAgainst("item lookup by name prefix", e.name("lookup_by_name"), e.name("bare_by_name"), 5, 2);
    benchsupport::printAgainst("item lookup by code", e.name("lookup_by_code"), e.name("bare_by_code"), 5, 2);
    benchsupport::printAgainst("clsItemMaster::LoadItem", e.name("clsItemMaster_LoadItem"), e.name("bare_master_row"),
                               5, 2);
    benchsupport::printAgainst("clsItem::LoadItem (item at a location)", e.name("clsItem_LoadItem"),
                               e.name("bare_invent_row"), 5, 2);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // a class error would show a message box
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    const benchsupport::SynthSize size = benchsupport::SynthSize::fromEnvironment();
    std::printf("synthetic database: %s\n", qPrintable(size.describe()));
    std::vector<std::unique_ptr<Engine>> engines;
    for (BenchDatabase& b : benchsupport::benchDatabases(size)) {
        engines.push_back(prepare(std::move(b)));
        registerFor(*engines.back());
    }
    benchmark::RunSpecifiedBenchmarks();

    for (const auto& e : engines)
        summarise(*e);
    benchsupport::printVerdict();
    benchmark::Shutdown();
    return 0;
}
