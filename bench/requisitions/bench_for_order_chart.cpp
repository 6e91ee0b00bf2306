// The for-order chart of the warehouse on the synthetic database (every item
// is kept there; INVENTORY_BENCH_ITEMS and INVENTORY_BENCH_LOCATIONS set its
// size), on SQLite and, with INVENTORY_BENCH_PG, on PostgreSQL:
// - the chart listed headless, "&Refresh List" to the rows shown, beside
//   the list's one statement alone;
// - every folder opened or closed, and one tick of an item row (a tick
//   that changes nothing fails the run);
// - "Recompute AMC" writing every item's figure.
// Closes with the medians, the ratio of the chart to its statement and the
// targets: the chart in 2 s, the folders and a tick under 100 ms.
#include "../items/BenchSession.h"
#include "app/shared/for_order_list.h"
#include "requisitions/for_order_chart_model.h"
#include "requisitions/requisition_procedures.h"
#include "requisitions/frmGLCode.h"
#include "support/Medians.h"
#include "support/SkipOnError.h"
#include "support/SynthRun.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using benchsupport::BenchDatabase;
using benchsupport::orSkip;
using benchsupport::timeCalls;

struct Target {
    BenchDatabase base;
    QString location; // the location keeping the most items: the warehouse
    qint64 items = 0;

    db::Database& db() { return *base.db; }
    std::string name(const char* what) const { return base.engine.toStdString() + "/" + what; }
};

std::unique_ptr<Target> prepare(BenchDatabase base)
{
    auto t = std::make_unique<Target>();
    t->base = std::move(base);
    const db::Row r = *t->db().selectOne(QStringLiteral("SELECT LocationID, COUNT(*) AS Items FROM tbInvent "
                                                        "GROUP BY LocationID ORDER BY COUNT(*) DESC, LocationID LIMIT 1"));
    t->location = r.text(QStringLiteral("LocationID"));
    t->items = r.integer(QStringLiteral("Items"));
    std::printf("%s: the chart of location %s, %lld items\n", qPrintable(t->base.engine), qPrintable(t->location),
                t->items);
    return t;
}

// The chart window of the location, listed once.
struct OpenChart {
    benchitems::BenchSession session;
    requisitions::frmGLCode window;

    explicit OpenChart(Target& t) : session(db::Database::open(t.base.spec), t.location)
    {
        window.setProperty("LocationID", t.location);
        window.setProperty("Location", t.location);
        window.loadWindow();
    }
};

void registerFor(Target& t)
{
    Target* p = &t;
    const auto add = [&](const char* what, int iterations, std::function<void(benchmark::State&)> body) {
        benchmark::RegisterBenchmark(t.name(what).c_str(), std::move(body))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    };

    add("chart", 5, [p](benchmark::State& state) {
        orSkip(state, [&] {
            OpenChart chart(*p);
            timeCalls(state, p->name("chart"), [&](long) {
                chart.window.cmdGenerate_Click();
                if (chart.window.chart()->rowCount() == 0)
                    throw std::runtime_error("the chart is empty");
            });
        });
    });
    add("list_query", 5, [p](benchmark::State& state) {
        timeCalls(state, p->name("list_query"), [&](long) {
            benchmark::DoNotOptimize(app::sp_Inv_ListForOrder_By_GLCode(p->db(), p->location));
        });
    });
    add("all_folders", 10, [p](benchmark::State& state) {
        orSkip(state, [&] {
            OpenChart chart(*p);
            chart.window.cmdGenerate_Click();
            timeCalls(state, p->name("all_folders"), [&](long) { chart.window.cmdFolder_Click(); });
        });
    });
    add("one_tick", 20, [p](benchmark::State& state) {
        orSkip(state, [&] {
            OpenChart chart(*p);
            chart.window.cmdGenerate_Click();
            requisitions::ForOrderChartModel* m = chart.window.chart();
            // An item row near the middle, shown: its folder opened.
            int item = int(m->rows().size()) / 2;
            while (item < int(m->rows().size()) && !m->rows()[item].isItem())
                ++item;
            if (item >= int(m->rows().size()))
                throw std::runtime_error("the chart has no item row to tick");
            m->setFolderOpen(app::folderOf(m->rows(), item), true);
            const int shown = m->viewRow(item);
            timeCalls(state, p->name("one_tick"), [&](long) {
                const bool before = m->rows()[item].ticked;
                chart.window.chartClicked(shown, requisitions::ForOrderChartModel::ColTick);
                if (m->rows()[item].ticked == before)
                    throw std::runtime_error("the tick changed nothing");
            });
        });
    });
    add("recompute", 3, [p](benchmark::State& state) {
        timeCalls(state, p->name("recompute"), [&](long) {
            benchmark::DoNotOptimize(requisitions::recomputeForOrder(p->db(), p->location, false));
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
    const auto targets = benchsupport::runOnSyntheticDatabases<Target>(prepare, registerFor);
    for (const auto& t : targets) {
        std::printf("\n%s (%lld items at the location)\n", qPrintable(t->base.engine), t->items);
        benchsupport::printAgainst("for-order chart listed / its list statement alone", t->name("chart"),
                                   t->name("list_query"), 2000, 0);
        benchsupport::printAgainst("every folder opened or closed / the list statement", t->name("all_folders"),
                                   t->name("list_query"), 100, 0);
        benchsupport::printAgainst("one tick / the list statement", t->name("one_tick"), t->name("list_query"), 100, 0);
        benchsupport::printAgainst("Recompute AMC / the list statement", t->name("recompute"), t->name("list_query"), 0,
                                   0);
    }
    benchsupport::printVerdict();
    return 0;
}
