// Receiving against purchase orders on the synthetic database, on SQLite
// and, with INVENTORY_BENCH_PG, on PostgreSQL: two suppliers at the
// warehouse, each with ten open orders, one with ten closed orders and one
// with ten thousand. For each supplier: the list of its open orders, the
// lines of one order, an order loaded by its number, all lines of an order
// for receiving, and one item's lines on an order, each beside the bare
// indexed query of the same rows. Closes with the medians, the ratios and
// the targets: under 20 ms on SQLite, within 3x the bare query, and the
// supplier with ten thousand closed orders within 1.5x the one with ten.
#include "app/ErrorHandling.h"
#include "receiving/clsPurchaseOrder.h"
#include "receiving/receiving_procedures.h"
#include "support/Medians.h"
#include "support/SynthDatabases.h"
#include "tools/RowWriter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using benchsupport::BenchDatabase;
using benchsupport::timeCalls;

// Writes, once per database, the orders of two benchmark suppliers at one location: ten open
// five-line orders, placed after either 10 or 10000 closed ones. For each supplier it then times
// five receiving lookups, each beside a plain SELECT of the same rows. prepare picks the location
// and items and calls writeOrders, which reuses orders an earlier run left behind. registerFor
// hands the benchmarks pointers into the Target and its suppliers, so neither may move before the
// runs end. summarise reads medians by the names registerFor gave and adds the ratio between the
// two histories.
constexpr int OpenOrders = 10;
// Also the number of item ids prepare fetches; the lines of an order cycle through them.
constexpr int LinesPerOrder = 5;

// One supplier of the benchmark: its open orders are numbered
// consecutively from `firstOpen`.
struct Supplier {
    // Forms the PO numbers and marks the supplier's rows as benchmark rows.
    QString id;
    // Number of closed orders written before the open ones.
    int closed = 0;
    // Record number of the first open order; the ten open orders follow it one by one.
    qint64 firstOpen = 0;
    // Inserted into benchmark names, e.g. "sqlite/10 closed/open_orders".
    std::string label;
};

// One engine's database with the location, items and suppliers the benchmarks query.
struct Target {
    BenchDatabase base;
    QString location;
    QStringList items;
    std::vector<Supplier> suppliers;

    db::Database& db() { return *base.db; }
    std::string name(const Supplier& s, const char* what) const
    {
        return base.engine.toStdString() + "/" + s.label + "/" + what;
    }
};

// Returns 0 for an invalid or NULL result. For example, MIN over no rows gives NULL, which
// writeOrders reads as "no open orders yet".
qint64 number(db::Database& db, const QString& sql, const db::Params& params = {})
{
    const QVariant v = db.scalar(sql, params);
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// Forms numbers like "BENCH-S10-42": the supplier id joined to the record number.
QString orderNumber(const Supplier& s, qint64 record)
{
    return QStringLiteral("%1-%2").arg(s.id).arg(record);
}

// The supplier's orders, written once and kept from one run to the next:
// the closed ones first (header and lines received), then the open ones.
void writeOrders(Target& t, Supplier& s)
{
    db::Database& db = t.db();
    // Open orders from an earlier run mean all of that supplier's orders were already written in
    // one committed transaction, so they are kept.
    s.firstOpen = number(db, QStringLiteral("SELECT MIN(RecordNumber) FROM tbInvPOHeader WHERE SupplierID = ? "
                                            "AND OrderStatus = 'U'"),
                         {s.id});
    if (s.firstOpen > 0)
        return;
    db::Transaction tx(db);
    // New record numbers continue past the highest one in the table; order() increments before
    // each insert.
    qint64 record = number(db, QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) FROM tbInvPOHeader"));
    dbtool::RowWriter header(db, QStringLiteral("tbInvPOHeader"),
                             {"RecordNumber", "PONumber", "OrderDate", "OrderStatus", "SupplierID", "LocationID",
                              "TotalCost", "isEP", "RIVNumber", "Remarks"});
    dbtool::RowWriter line(db, QStringLiteral("tbInvPODetails"),
                           {"RecordNumber", "PONumber", "SequenceNumber", "ItemID", "Quantity", "Packing", "UnitCost",
                            "Total", "Discount", "AddDiscount", "WithVAT", "Free", "LocationID", "OrderStatus"});
    // Writes one header and its lines with the same status on both, under the next record number.
    auto order = [&](const QString& status, int lines) {
        ++record;
        const QString po = orderNumber(s, record);
        header.insert({record, po, QStringLiteral("2026-01-05 09:00:00"), status, s.id, t.location,
                       dbtool::money(Money::fromUnits(500)), 0, QStringLiteral("RIV-%1").arg(record), QString()});
        for (int i = 0; i < lines; ++i)
            line.insert({record, po, i + 1, t.items[i % t.items.size()], 10.0, 10, dbtool::money(Money::fromUnits(50)),
                         dbtool::money(Money::fromUnits(500)), 0.0, dbtool::money({}), QStringLiteral("N"), 0.0,
                         t.location, status});
    };
    // Closed orders get status "P" and three lines each; the 10000-closed supplier adds 30000
    // detail rows.
    for (int i = 0; i < s.closed; ++i)
        order(QStringLiteral("P"), 3);
    // For example, if the table's maximum was 100 and ten closed orders took 101..110, firstOpen
    // is 111 and the open orders are 111..120.
    s.firstOpen = record + 1;
    for (int i = 0; i < OpenOrders; ++i)
        order(QStringLiteral("U"), LinesPerOrder);
    tx.commit();
}

std::unique_ptr<Target> prepare(BenchDatabase base)
{
    auto t = std::make_unique<Target>();
    t->base = std::move(base);
    db::Database& db = t->db();
    // Uses the lowest LocationID with IsWareHouse = 0.
    t->location = db.scalar(QStringLiteral("SELECT MIN(LocationID) FROM tbInvLocation WHERE IsWareHouse = 0")).toString();
    for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = ? ORDER BY ItemID "
                                                     "LIMIT ?"),
                                      {t->location, LinesPerOrder}))
        t->items << r.text(QStringLiteral("ItemID"));
    // With no items there would be nothing to put on the order lines, so the whole run stops.
    if (t->items.isEmpty()) {
        std::fprintf(stderr, "%s: no items at the warehouse\n", qPrintable(t->base.engine));
        std::exit(1);
    }
    // Element 0 must be the ten-closed supplier and element 1 the ten-thousand one, because
    // summarise indexes them that way.
    t->suppliers = {{QStringLiteral("BENCH-S10"), 10, 0, "10 closed"}, {QStringLiteral("BENCH-S10K"), 10000, 0, "10000 closed"}};
    for (Supplier& s : t->suppliers)
        writeOrders(*t, s);
    return t;
}

// Turns any exception from the body into a skip of this benchmark, with the described message, so
// other benchmarks still run.
template <class Body>
void orSkip(benchmark::State& state, Body&& body)
{
    try {
        body();
    } catch (...) {
        state.SkipWithError(app::describeException(std::current_exception()).toStdString().c_str());
    }
}

void registerFor(Target& t)
{
    // sp points into t.suppliers, which is not resized after prepare, so the pointer stays valid.
    for (const Supplier& s : t.suppliers) {
        Target* p = &t;
        const Supplier* sp = &s;
        // name is captured by value in the registered lambda, because this local string ends with
        // the call.
        const auto add = [&](const char* what, std::function<void(db::Database&)> call) {
            const std::string name = t.name(s, what);
            benchmark::RegisterBenchmark(name.c_str(), [p, name, call](benchmark::State& state) {
                orSkip(state, [&] { timeCalls(state, name, [&](long) { call(p->db()); }); });
            })->Unit(benchmark::kMillisecond)->Iterations(60);
        };
        // Picks the sixth open order; with firstOpen 111 that is record 116.
        const qint64 order = s.firstOpen + OpenOrders / 2;
        const QString po = orderNumber(s, order);
        const QString item = t.items.first();

        add("open_orders", [p, sp](db::Database& db) {
            benchmark::DoNotOptimize(receiving::sp_Inv_ListPO(db, sp->id, p->location, {}));
        });
        // The supplier's ten open orders are picked by their consecutive record numbers instead of
        // by supplier and status.
        add("bare_open_orders", [sp](db::Database& db) {
            benchmark::DoNotOptimize(db.select(
                QStringLiteral("SELECT PONumber, OrderDate, TotalCost, RIVNumber, RIVDate, RecordNumber, InvoiceNumber, "
                               "Remarks FROM tbInvPOHeader WHERE RecordNumber BETWEEN ? AND ?"),
                {sp->firstOpen, sp->firstOpen + OpenOrders - 1}));
        });
        add("order_lines", [order](db::Database& db) {
            benchmark::DoNotOptimize(receiving::sp_Inv_ListPODetails(db, order));
        });
        add("bare_order_lines", [order](db::Database& db) {
            benchmark::DoNotOptimize(db.select(QStringLiteral("SELECT * FROM tbInvPODetails WHERE RecordNumber = ?"), {order}));
        });
        // A failed load throws, and orSkip turns that into a skip instead of a timing.
        add("load_order", [p, po](db::Database& db) {
            receiving::clsPurchaseOrder o;
            o.ActiveConnection = &db;
            if (!o.LoadPurchaseOrder(po, p->location))
                throw std::runtime_error("the order did not load");
        });
        add("bare_load_order", [po](db::Database& db) {
            benchmark::DoNotOptimize(db.select(QStringLiteral("SELECT * FROM tbInvPOHeader WHERE PONumber = ?"), {po}));
        });
        add("all_items", [p, order](db::Database& db) {
            benchmark::DoNotOptimize(receiving::sp_Inv_ListPOItems(db, order, p->location));
        });
        add("bare_all_items", [order](db::Database& db) {
            benchmark::DoNotOptimize(db.select(QStringLiteral("SELECT * FROM tbInvPODetails WHERE RecordNumber = ?"), {order}));
        });
        add("item_lines", [p, po, item](db::Database& db) {
            benchmark::DoNotOptimize(receiving::sp_Inv_ListPOItemOnly(db, po, p->location, item, 0));
        });
        add("bare_item_lines", [po, item](db::Database& db) {
            benchmark::DoNotOptimize(db.select(QStringLiteral("SELECT * FROM tbInvPODetails WHERE PONumber = ? AND ItemID = ?"),
                                               {po, item}));
        });
    }
}

// Pairs each printed label with its benchmark suffix; the bare baseline is the same suffix with
// "bare_" in front.
const char* const Operations[][2] = {{"open orders of the supplier", "open_orders"},
                                     {"lines of one order", "order_lines"},
                                     {"order loaded by its number", "load_order"},
                                     {"all lines of an order for receiving", "all_items"},
                                     {"one item's lines on an order", "item_lines"}};

void summarise(const std::vector<std::unique_ptr<Target>>& targets)
{
    for (const auto& t : targets) {
        // Only SQLite gets the 20 ms absolute target; other engines pass 0.
        const bool sqlite = t->base.engine == QLatin1String("sqlite");
        for (const Supplier& s : t->suppliers) {
            std::printf("\n%s, supplier with %s orders\n", qPrintable(t->base.engine), s.label.c_str());
            for (const auto& [label, op] : Operations)
                benchsupport::printAgainst(label, t->name(s, op), t->name(s, (std::string("bare_") + op).c_str()),
                                           sqlite ? 20 : 0, 3);
        }
        std::printf("\n%s, ten thousand closed orders against ten\n", qPrintable(t->base.engine));
        for (const auto& [label, op] : Operations) {
            // Compares the same operation across the two histories of one engine.
            const double few = benchsupport::median(t->name(t->suppliers[0], op));
            const double many = benchsupport::median(t->name(t->suppliers[1], op));
            // A median of zero or less means the benchmark did not run, for example when it was
            // filtered out, so no ratio is counted.
            if (few <= 0 || many <= 0) {
                std::printf("%-46s not run\n", label);
                benchsupport::noteSkipped(std::string(label) + " against the history (not run)");
                continue;
            }
            // For example, 2.0 ms against 2.6 ms gives 1.30x, which meets the 1.5x target.
            std::printf("%-46s 10 %9.3f ms   10000 %9.3f ms   ratio %6.2fx   <= 1.5x: %s\n", label, few * 1e3,
                        many * 1e3, many / few, benchsupport::countTarget(many / few <= 1.5));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchsupport::SynthSize size;
    // INVENTORY_BENCH_ITEMS overrides the default of 10 items.
    size.items = qEnvironmentVariableIsSet("INVENTORY_BENCH_ITEMS") ? qEnvironmentVariableIntValue("INVENTORY_BENCH_ITEMS")
                                                                    : 10;
    size.locations = 30;
    std::printf("synthetic database: %s\n", qPrintable(size.describe()));
    std::vector<std::unique_ptr<Target>> targets;
    for (BenchDatabase& b : benchsupport::benchDatabases(size)) {
        targets.push_back(prepare(std::move(b)));
        registerFor(*targets.back());
    }
    benchmark::RunSpecifiedBenchmarks();
    summarise(targets);
    benchsupport::printVerdict();
    benchmark::Shutdown();
    return 0;
}
