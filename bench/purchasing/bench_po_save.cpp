// Saving an edit of a 300-line purchase order with free goods, on a small
// synthetic database on SQLite and, with INVENTORY_BENCH_PG, on PostgreSQL,
// beside the bare SQL of the same writes (the header's claim, the old lines
// and free goods deleted, the lines and free goods written by prepared
// statements with the values known). Closes with the medians and the save
// within 3x the bare writes.
#include "purchasing/po_save.h"
#include "support/Medians.h"
#include "support/SynthDatabases.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using benchsupport::BenchDatabase;
using benchsupport::timeCalls;
using namespace purchasing;

// Builds a 300-line purchase order with ten free-goods rows on each benchmark database, saves it
// once as a new order, and then times repeated saves of it as an edit. Each edit save is set
// beside a hand-written transaction that does the same header update, deletes and inserts. orderOf
// writes the order and returns the edit request, and registerFor registers both timed loops
// against one Run. main prints each engine's save median against the bare median with a 3x target.
// The save loop copies each result's rowVersion back into the shared request, as the entry does,
// before the next call.
constexpr int Lines = 300;
// The items query asks for Lines + FreeRows ids, so with enough items the free rows use items past
// the order lines.
constexpr int FreeRows = 10;
// Fixed iteration count for both the save and the bare benchmark, so their medians come from equal
// samples.
constexpr int Saves = 30;

// One database together with the edit request saved on it; main holds each Run through unique_ptr
// so the pointer the registered lambdas capture stays valid while the vector grows.
struct Run {
    BenchDatabase base;
    POSaveRequest edit;
    db::Database& db() { return *base.db; }
    // Gives names such as "sqlite/save". The same string names the benchmark and is the key
    // printAgainst reads the median from.
    std::string name(const char* what) const { return base.engine.toStdString() + "/" + what; }
};

// Writes the order to db as a side effect, then returns the request turned into an edit of that
// stored order.
POSaveRequest orderOf(db::Database& db)
{
    POSaveRequest r;
    r.header.supplierId = QStringLiteral("S1");
    r.header.locationId = QStringLiteral("L1");
    r.header.orderDate = QDateTime(QDate(2025, 6, 1), QTime());
    r.header.userId = QStringLiteral("BENCH");
    const std::vector<db::Row> items =
        db.select(QStringLiteral("SELECT ItemID FROM tbInvMaster ORDER BY ItemID LIMIT ?"), {Lines + FreeRows});
    for (int i = 0; i < Lines; ++i) {
        POLine l;
        l.marker = QStringLiteral("+");
        // The modulo repeats items if fewer ids come back than lines; with the 1000 items main
        // asks for, line i simply takes the i-th item id.
        l.itemId = items.at(size_t(i % int(items.size()))).text(QStringLiteral("ItemID"));
        l.units = 1 + i % 7;
        l.packing = 10;
        l.cost = Money::fromDouble(12.5 + i);
        l.discount = 5;
        l.startDate = QStringLiteral("01/01/2025");
        l.endDate = QStringLiteral("05/31/2025");
        // The rule must run before the next line reads l.total; the header total is the sum of the
        // ruled line totals.
        applyLineRule(l);
        r.header.totalCost += l.total;
        r.lines.push_back(l);
    }
    for (int i = 0; i < FreeRows; ++i) {
        FreeLine f;
        f.code = items.at(size_t((Lines + i) % int(items.size()))).text(QStringLiteral("ItemID"));
        f.description = QStringLiteral("FREE ITEM");
        f.quantity = 2;
        f.total = Money::fromDouble(3.5);
        r.free.push_back(f);
    }
    // r is still unmarked as an edit here. Its result supplies the record number, row version and
    // PO number that every timed edit needs.
    const SaveResult saved = savePurchaseOrder(db, r);
    r.kind = SaveKind::Edit;
    r.recordNumber = saved.recordNumber;
    r.rowVersion = saved.rowVersion;
    r.header.poNumber = saved.poNumber;
    // The "+" marker used for the first save is cleared, and every line gets mark "*" for the edit
    // saves.
    for (POLine& l : r.lines) {
        l.marker.clear();
        l.mark = QStringLiteral("*");
    }
    return r;
}

// The same writes with every value known and the statements prepared once.
void bareWrites(db::Database& db, const POSaveRequest& r)
{
    // All the writes share one transaction committed at the end, so the bare baseline also pays
    // for a single commit.
    db::Transaction tx(db);
    const POHeaderValues& h = r.header;
    // The header is only touched while OrderStatus is 'U', the same condition the bare update
    // places on the edited order.
    db.exec(QStringLiteral("UPDATE tbInvPOHeader SET SupplierID = ?, OrderDate = ?, LocationID = ?, TotalCost = ?, "
                           "FixedDiscount = ?, UserID = ? WHERE RecordNumber = ? AND OrderStatus = 'U'"),
            {h.supplierId, h.orderDate, h.locationId, QVariant::fromValue(h.totalCost),
             QVariant::fromValue(h.fixedDiscount), h.userId, r.recordNumber});
    db.exec(QStringLiteral("DELETE FROM tbInvPODetails WHERE RecordNumber = ?"), {r.recordNumber});
    db.exec(QStringLiteral("DELETE FROM tbInvPOFree WHERE PORecordNumber = ?"), {r.recordNumber});
    // The statement is prepared once per call and reused for all 300 lines; the last three columns
    // are fixed in the SQL text.
    QSqlQuery line = db.prepare(QStringLiteral(
        "INSERT INTO tbInvPODetails (RecordNumber, PONumber, SequenceNumber, ItemID, Quantity, Packing, "
        "DownTime, MinStock, AvgCons, OnHand, StartDate, EndDate, UnitCost, Total, MinimumOrAverage, "
        "LocationID, Free, RIVNumber, UnitOfMeasureID, RIVRecordNumber, OrigItemID, Discount, NetAmount, "
        "WithVAT, AddDiscount, OrderStatus, BackOrder, QuantityRecv) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'U', 0, 0)"));
    QSqlQuery free = db.prepare(QStringLiteral(
        "INSERT INTO tbInvPOFree (PORecordNumber, ItemID, Qty, PONumber, TotalCost) VALUES (?, ?, ?, ?, ?)"));
    // Binds the values by position through db.bindable, then executes the prepared query.
    const auto run = [&db](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, db.bindable(values[i]));
        db.execPrepared(q);
    };
    // Sequence numbers run 1..300 in line order, through the pre-increment below.
    qint64 sequence = 0;
    // These are the QDate forms of the "01/01/2025" and "05/31/2025" strings the lines carry.
    const QDate start(2025, 1, 1), end(2025, 5, 31);
    for (const POLine& l : r.lines)
        run(line, {r.recordNumber, h.poNumber, ++sequence, l.itemId, l.units, 10, 0.0, 0.0, 0.0, 0.0, start, end,
                   QVariant::fromValue(l.cost), QVariant::fromValue(l.total), 0, h.locationId, 0.0, QVariant(), 0, 0,
                   QVariant(), l.discount, QVariant::fromValue(l.net), QVariant(), QVariant::fromValue(Money())});
    for (const FreeLine& f : r.free)
        run(free, {r.recordNumber, f.code, f.quantity, h.poNumber, QVariant::fromValue(f.total)});
    tx.commit();
}

void registerFor(Run& r)
{
    // Each benchmark lambda captures this raw pointer, so the Run must outlive
    // RunSpecifiedBenchmarks.
    Run* p = &r;
    benchmark::RegisterBenchmark(r.name("save").c_str(),
                                 [p](benchmark::State& state) {
                                     // timeCalls records the times under this name, which
                                     // printAgainst later looks up.
                                     timeCalls(state, p->name("save"), [&](long) {
                                         const SaveResult saved = savePurchaseOrder(p->db(), p->edit);
                                         if (saved.outcome != SaveOutcome::Saved)
                                             state.SkipWithError("the edit was refused");
                                         // Without this copy, the next call would send a stale row
                                         // version with the same edit.
                                         p->edit.rowVersion = saved.rowVersion; // as the entry keeps it
                                     });
                                 })
        ->Iterations(Saves)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(r.name("bare").c_str(),
                                 [p](benchmark::State& state) {
                                     // Rewrites the same record with the same values on every
                                     // iteration; the request is never changed here.
                                     timeCalls(state, p->name("bare"), [&](long) { bareWrites(p->db(), p->edit); });
                                 })
        ->Iterations(Saves)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Exits with 2 when unrecognised arguments are given.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchsupport::SynthSize size;
    // 1000 items is enough for the 310 distinct item ids that orderOf asks for.
    size.items = 1000;
    size.locations = 4;
    std::vector<std::unique_ptr<Run>> runs;
    for (BenchDatabase& b : benchsupport::benchDatabases(size)) {
        auto r = std::make_unique<Run>();
        r->base = std::move(b);
        // The order is written while registering, before any timing starts.
        r->edit = orderOf(r->db());
        registerFor(*r);
        runs.push_back(std::move(r));
    }
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\n");
    // The 3 is the ratio target against the bare writes. The 0 passes no time limit, as the other
    // benchmarks do when the 20 ms limit only applies to SQLite.
    for (const auto& r : runs)
        benchsupport::printAgainst("save an edit of a 300-line order, " + r->base.engine.toStdString(),
                                   r->name("save"), r->name("bare"), 0, 3);
    benchsupport::printVerdict();
    benchmark::Shutdown();
    return 0;
}
