// The purchase-order entry on the synthetic database (INVENTORY_BENCH_ITEMS
// and INVENTORY_BENCH_LOCATIONS make it smaller), on SQLite and, with
// INVENTORY_BENCH_PG, on PostgreSQL:
// - a saved order of 300 lines opened for editing: header, lines, free
//   goods, totals, the grid shown (headless), beside the bare SELECTs of the
//   header, the lines and the free goods;
// - 100 lines entered by code into a new order as the user types them (code,
//   Enter, Down for the next line), each item filled with its average
//   consumption, beside the bare item and consumption queries of the 100.
// Closes with the medians, the ratios and the targets: each under 1 s.
#include "../items/BenchSession.h"
#include "app/shared/GridEntry.h"
#include "app/shared/shared_procedures.h"
#include "model/model_procedures.h"
#include "model/purchase_order_procedures.h"
#include "purchasing/frmPODetails.h"
#include "purchasing/purchasing_procedures.h"
#include "support/Medians.h"
#include "support/SkipOnError.h"
#include "support/SynthRun.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using benchsupport::BenchDatabase;
using benchsupport::orSkip;
using benchsupport::timeCalls;
using purchasing::frmPODetails;
using purchasing::POColumn;

// The saved order's line count; prepare needs at least this many items at the location.
constexpr int OrderLines = 300;
constexpr int EnteredLines = 100;
// The order is found again by this number, so it is built only once per database.
const QString OrderNumber = QStringLiteral("BENCH-PO-300");

struct Target {
    BenchDatabase base;
    QString location;
    QString supplier;
    QStringList items; // kept at the location, OrderLines of them
    qint64 order = 0;

    db::Database& db() { return *base.db; }
    std::string name(const char* what) const { return base.engine.toStdString() + "/" + what; }
};

// Reads a single value as a number; a missing or NULL result gives 0, which benchOrder takes as
// "no such order".
qint64 number(db::Database& db, const QString& sql, const db::Params& params = {})
{
    const QVariant v = db.scalar(sql, params);
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// The 300-line order with two free goods, kept from one run to the next.
qint64 benchOrder(Target& t)
{
    db::Database& db = t.db();
    // An order left by an earlier run is reused as it stands, with nothing rebuilt.
    qint64 record = number(db, QStringLiteral("SELECT RecordNumber FROM tbInvPOHeader WHERE PONumber = ?"), {OrderNumber});
    if (record != 0)
        return record;
    db::Transaction tx(db);
    // The next record number after the largest, e.g. 1 on an empty header table.
    record = number(db, QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) + 1 FROM tbInvPOHeader"));
    // A fixed date, so the order is the same on every engine and every run.
    const QDateTime when(QDate(2026, 12, 1), QTime(9, 0));
    db.exec(QStringLiteral("INSERT INTO tbInvPOHeader (RecordNumber, PONumber, OrderStatus, SupplierID, LocationID, "
                           "OrderDate, UserID, TermsID, TotalCost) VALUES (?, ?, 'U', ?, ?, ?, 'BENCH', 1, 0)"),
            {record, OrderNumber, t.supplier, t.location, db::toDb(when)});
    // Prepared once and rebound for each line. The values bind by position: record, order number,
    // sequence, item, location.
    QSqlQuery line = db.prepare(QStringLiteral(
        "INSERT INTO tbInvPODetails (RecordNumber, PONumber, SequenceNumber, ItemID, Quantity, Packing, "
        "UnitOfMeasureID, UnitCost, Total, Discount, AddDiscount, NetAmount, LocationID, OrderStatus, WithVAT) "
        "VALUES (?, ?, ?, ?, 4, 10, 1, 12.5, 50, 10, 1, 44, ?, 'U', 'N')"));
    for (int i = 0; i < OrderLines; ++i) {
        // Sequence numbers run from 1 to OrderLines, one item per line in prepare's ItemID order.
        const QVariantList values{record, OrderNumber, i + 1, t.items[i], t.location};
        for (int v = 0; v < values.size(); ++v)
            line.bindValue(v, db.bindable(values[v]));
        db.execPrepared(line);
    }
    // The two free goods reuse the first two line items.
    for (int i = 0; i < 2; ++i)
        db.exec(QStringLiteral("INSERT INTO tbInvPOFree (PORecordNumber, ItemID, Qty, PONumber, TotalCost) "
                               "VALUES (?, ?, 2, ?, 5)"),
                {record, t.items[i], OrderNumber});
    // The header, lines and free goods are committed together, so the lookup by order number finds
    // either all of them or none.
    tx.commit();
    return record;
}

std::unique_ptr<Target> prepare(BenchDatabase base)
{
    auto t = std::make_unique<Target>();
    t->base = std::move(base);
    db::Database& db = t->db();
    // The lowest location with a stored 0 in IsWareHouse, as in the item benchmarks.
    t->location = db.scalar(QStringLiteral("SELECT MIN(LocationID) FROM tbInvLocation WHERE IsWareHouse = 0")).toString();
    t->supplier = db.scalar(QStringLiteral("SELECT MIN(SupplierID) FROM tbInvSupplier")).toString();
    // The first OrderLines items kept at that location, by ItemID; the typed-entry benchmark uses
    // the first EnteredLines of them.
    for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = ? ORDER BY ItemID "
                                                     "LIMIT ?"),
                                      {t->location, OrderLines}))
        t->items << r.text(QStringLiteral("ItemID"));
    // Too few items ends the whole program, not only this engine.
    if (t->items.size() < OrderLines) {
        std::fprintf(stderr, "%s: fewer than %d items at %s\n", qPrintable(t->base.engine), OrderLines,
                     qPrintable(t->location));
        std::exit(1);
    }
    t->order = benchOrder(*t);
    return t;
}

app::GridEntry* lineGrid(frmPODetails& w)
{
    // Found by object name; a null result would crash the benchmarks that call rows() or view() on
    // it.
    return w.findChild<app::GridEntry*>(QStringLiteral("geList"));
}

void registerFor(Target& t)
{
    Target* p = &t;
    const auto add = [&](const char* what, int iterations, std::function<void(benchmark::State&)> body) {
        benchmark::RegisterBenchmark(t.name(what).c_str(), std::move(body))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    };

    // As the order list opens it for editing, on a session of its own.
    add("open_order", 10, [p](benchmark::State& state) {
        orSkip(state, [&] {
            // A session of its own, on a new connection from the same spec. The window is declared
            // after it, so the window is destroyed before the session resets the global state.
            benchitems::BenchSession session(db::Database::open(p->base.spec), p->location);
            frmPODetails window;
            window.setRecordNumber(p->order);
            window.setOrderStatus(QStringLiteral("U"));
            // The second function runs after each call; enter_lines marks the same slot as
            // untimed.
            timeCalls(
                state, p->name("open_order"),
                [&](long) {
                    window.loadWindow();
                    window.show();
                    QCoreApplication::processEvents();
                    // One row beyond the 300 lines, e.g. 301 in all. The first line must carry an
                    // item, or the load counts as failed.
                    if (lineGrid(window)->rows() != OrderLines + 1 || window.lines().front().itemId.isEmpty())
                        throw std::runtime_error("the order did not load");
                },
                [&](long) {
                    window.hide();
                    // Flushes the deletions the window queued, so they do not pile up into the
                    // next load.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                });
        });
    });
    add("bare_open", 10, [p](benchmark::State& state) {
        timeCalls(state, p->name("bare_open"), [&](long) {
            // The same header, lines and free-goods reads the window makes, without the window.
            benchmark::DoNotOptimize(model::sp_Inv_SearchPOHeader(p->db(), p->order, {}, {}));
            benchmark::DoNotOptimize(purchasing::sp_Inv_SearchPODetails(p->db(), p->order));
            benchmark::DoNotOptimize(purchasing::sp_Inv_ListFree(p->db(), p->order));
        });
    });

    // A new order, its 100 lines typed in.
    add("enter_lines", 5, [p](benchmark::State& state) {
        orSkip(state, [&] {
            benchitems::BenchSession session(db::Database::open(p->base.spec), p->location);
            frmPODetails window;
            // Record number 0 opens a new, empty order.
            window.setRecordNumber(0);
            window.setOrderStatus(QStringLiteral("U"));
            window.loadWindow();
            window.show();
            QCoreApplication::processEvents();
            timeCalls(
                state, p->name("enter_lines"),
                [&](long) {
                    app::GridEntry* g = lineGrid(window);
                    for (int i = 0; i < EnteredLines; ++i) {
                        // Line i is typed into grid row i + 1, in the code column.
                        g->setCurrentCell(i + 1, POColumn::ColCode);
                        QTest::keyClicks(g->view(), p->items[i]);
                        QTest::keyClick(g->view(), Qt::Key_Return);
                        // No Down after the last line.
                        if (i + 1 < EnteredLines)
                            QTest::keyClick(g->view(), Qt::Key_Down);
                    }
                    // The count and the last code show that every typed line was taken; the code
                    // is trimmed before the comparison.
                    if (window.lines().size() != size_t(EnteredLines)
                        || window.lines().back().itemId.trimmed() != p->items[EnteredLines - 1])
                        throw std::runtime_error("the lines were not entered");
                },
                [&](long) {
                    // A fresh new order for the next call, untimed.
                    window.hide();
                    // Reloading keeps record number 0, so the next call starts on a fresh new
                    // order.
                    window.loadWindow();
                    window.show();
                    QCoreApplication::processEvents();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                });
        });
    });
    add("bare_enter", 5, [p](benchmark::State& state) {
        // A six-month window ending today, passed to every consumption query.
        const QDate end = QDate::currentDate(), start = end.addMonths(-6);
        timeCalls(state, p->name("bare_enter"), [&](long) {
            for (int i = 0; i < EnteredLines; ++i) {
                // Per line, the item read and the consumption read, for the same 100 items the
                // typed entry uses.
                benchmark::DoNotOptimize(model::sp_Inv_SearchItem_In_Invent(p->db(), p->items[i], p->location));
                benchmark::DoNotOptimize(app::sp_Inv_AverageConsumptionPerMonth(p->db(), p->items[i], p->location,
                                                                                QStringLiteral("WD"), start, end));
            }
        });
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Prepares and registers each engine's Target and runs the benchmarks, returning the targets
    // for the summary.
    const auto targets = benchsupport::runOnSyntheticDatabases<Target>(prepare, registerFor);
    for (const auto& t : targets) {
        std::printf("\n%s\n", qPrintable(t->base.engine));
        // 1000 is the 1 s target for the window side.
        benchsupport::printAgainst("open a saved 300-line order / bare SELECTs", t->name("open_order"),
                                   t->name("bare_open"), 1000, 0);
        benchsupport::printAgainst("enter 100 lines by code / bare item queries", t->name("enter_lines"),
                                   t->name("bare_enter"), 1000, 0);
    }
    benchsupport::printVerdict();
    // Exits 0 whatever the verdict; the outcome is in the printed lines.
    return 0;
}
