// The item windows' lists on the synthetic database (50,000 items at 30
// locations unless INVENTORY_BENCH_ITEMS / INVENTORY_BENCH_LOCATIONS say
// otherwise), from the command to the rows painted, headless:
//  - frmBuildProductDept: Refresh of the warehouse's list (every item), the
//    first rows painted in their colours; and until its last page is read;
//  - frmBuildProduct: a name search (Enter in the search box), and Refresh
//    of the whole master list.
// Each beside its listing statement run alone and a bare SELECT of the same
// rows. SQLite always; PostgreSQL with INVENTORY_BENCH_PG. Target: under
// 300 ms on both engines. INVENTORY_BENCH_REPEATS sets the timed calls (9).
#include "BenchSession.h"
#include "items/frmBuildProduct.h"
#include "items/frmBuildProductDept.h"
#include "items/items_procedures.h"
#include "support/Medians.h"
#include "support/PrefixRange.h"
#include "support/SynthDatabases.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using benchsupport::prefixEnd;
using benchsupport::timeCalls;

int repeats()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("INVENTORY_BENCH_REPEATS", &ok);
    return ok && n > 0 ? n : 9;
}

// Counts the paints of a grid's rows, to tell that a command's rows were
// shown and not only loaded.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QTableView* grid) : QObject(grid), grid_(grid) { grid->viewport()->installEventFilter(this); }
    int paints = 0;
    QTableView* grid() const { return grid_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QTableView* grid_;
};

// The same rows as the windows' lists, read along an index with no name
// lookups, last-order subquery or sort.
const QString BareLocationRows = QStringLiteral(
    "SELECT A.ItemID, D.ItemName, D.ItemDesc, D.SupplierID, A.Markup_In, A.Markup_Out, A.ItemStatus, D.Packing, "
    "D.ListCost, D.ItemClassificationID, D.ItemStatus AS MasterStatus, A.MinStockLevel, A.OnHand "
    "FROM tbInvent A JOIN tbInvMaster D ON D.ItemID = A.ItemID WHERE A.LocationID = ?");
const QString BareMasterRows = QStringLiteral(
    "SELECT M.ItemID, M.BarCode, M.ItemName, M.ItemDesc, M.SupplierID, M.MarkupIn, M.MarkupOut, M.ListCost, "
    "M.ItemStatus FROM tbInvMaster M");

// One engine's session with both windows open on the List tab.
struct Windows {
    QString engine;
    QString location;  // the warehouse: it keeps every item
    QString search;    // a product name prefix
    benchitems::BenchSession session;
    std::unique_ptr<items::frmBuildProductDept> dept;
    std::unique_ptr<items::frmBuildProduct> product;
    PaintCounter* deptPaints;
    PaintCounter* productPaints;

    Windows(const QString& engineName, std::unique_ptr<db::Database> connection, const QString& warehouse,
            const QString& prefix)
        : engine(engineName), location(warehouse), search(prefix), session(std::move(connection), warehouse)
    {
        dept = std::make_unique<items::frmBuildProductDept>();
        product = std::make_unique<items::frmBuildProduct>();
        for (forms::BuildFileWindow* w : {static_cast<forms::BuildFileWindow*>(dept.get()),
                                              static_cast<forms::BuildFileWindow*>(product.get())}) {
            w->setActiveConnection(&db());
            w->loadWindow();
            w->show();
            if (!QTest::qWaitForWindowExposed(w))
                std::fprintf(stderr, "%s is not shown\n", qPrintable(w->objectName()));
        }
        deptPaints = new PaintCounter(dept->findChild<QTableView*>(QStringLiteral("grdListing")));
        productPaints = new PaintCounter(product->findChild<QTableView*>(QStringLiteral("grdListing")));
        if (dept->locationId() != location) {
            std::fprintf(stderr, "the location list did not open on location %s\n", qPrintable(location));
            std::exit(1);
        }
    }

    db::Database& db() { return session.db(); }
    std::string name(const char* what) const { return engine.toStdString() + "/" + what; }
};

// Runs the window command and lets the events it posted run, until the
// grid has painted (a few rounds at most).
void commandToRowsShown(PaintCounter& counter, const std::function<void()>& command)
{
    const int before = counter.paints;
    command();
    for (int round = 0; round < 10 && counter.paints == before; ++round)
        QApplication::processEvents();
}

void clickRefresh(QWidget* window)
{
    auto* refresh = window->findChild<QPushButton*>(QStringLiteral("cmdOptions(2)"));
    if (!refresh || !refresh->isEnabled()) {
        std::fprintf(stderr, "%s: Refresh is not available\n", qPrintable(window->objectName()));
        std::exit(1);
    }
    refresh->click();
}

void searchFor(QWidget* window, const QString& text)
{
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

// A window benchmark: one call to warm up, then the timed calls; counts the
// rows the grid holds and the calls after which it had painted.
void windowBenchmark(benchmark::State& state, const std::string& name, PaintCounter& counter,
                     const std::function<void()>& command)
{
    commandToRowsShown(counter, command);
    int shown = 0;
    timeCalls(state, name, [&](long) {
        const int before = counter.paints;
        commandToRowsShown(counter, command);
        shown += counter.paints > before ? 1 : 0;
    });
    state.counters["rows"] = counter.grid()->model()->rowCount();
    state.counters["shown"] = benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
}

void queryBenchmark(benchmark::State& state, const std::string& name, db::Database& db, const QString& sql,
                    const db::Params& params)
{
    size_t rows = db.select(sql, params).size();
    timeCalls(state, name, [&](long) { rows = db.select(sql, params).size(); });
    state.counters["rows"] = double(rows);
}

void registerFor(Windows& w)
{
    const int n = repeats();
    const auto add = [&](const char* what, std::function<void(benchmark::State&)> body) {
        benchmark::RegisterBenchmark(w.name(what).c_str(), std::move(body))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(n);
    };
    Windows* p = &w;
    const db::Dialect& dialect = w.db().dialect();

    add("dept_location_list", [p](benchmark::State& s) {
        windowBenchmark(s, p->name("dept_location_list"), *p->deptPaints, [p] { clickRefresh(p->dept.get()); });
    });
    // The same command until the last of a long list's pages is in the grid.
    add("dept_location_whole_list", [p](benchmark::State& s) {
        windowBenchmark(s, p->name("dept_location_whole_list"), *p->deptPaints, [p] {
            clickRefresh(p->dept.get());
            while (p->dept->listLoading())
                QApplication::processEvents();
        });
    });
    const forms::Listing dept =
        items::itemsAtLocationListing(dialect, w.location, items::LocationSort::Description, QString(), false);
    add("dept_listing_query", [p, dept](benchmark::State& s) {
        queryBenchmark(s, p->name("dept_listing_query"), p->db(), dept.sql, dept.params);
    });
    add("dept_bare_select", [p](benchmark::State& s) {
        queryBenchmark(s, p->name("dept_bare_select"), p->db(), BareLocationRows, {p->location});
    });

    add("product_name_search", [p](benchmark::State& s) {
        windowBenchmark(s, p->name("product_name_search"), *p->productPaints,
                        [p] { searchFor(p->product.get(), p->search); });
    });
    const forms::Listing search = items::itemMasterListing(dialect, false, false, std::nullopt, w.search);
    add("product_search_query", [p, search](benchmark::State& s) {
        queryBenchmark(s, p->name("product_search_query"), p->db(), search.sql, search.params);
    });
    add("product_search_bare_select", [p](benchmark::State& s) {
        queryBenchmark(s, p->name("product_search_bare_select"), p->db(),
                       BareMasterRows + QStringLiteral(" WHERE M.ItemName >= ? AND M.ItemName < ?"),
                       {p->search, prefixEnd(p->search)});
    });

    add("product_whole_list", [p](benchmark::State& s) {
        windowBenchmark(s, p->name("product_whole_list"), *p->productPaints, [p] { clickRefresh(p->product.get()); });
    });
    const forms::Listing whole = items::itemMasterListing(dialect, false, false, std::nullopt, QString());
    add("product_list_query", [p, whole](benchmark::State& s) {
        queryBenchmark(s, p->name("product_list_query"), p->db(), whole.sql, whole.params);
    });
    add("product_list_bare_select", [p](benchmark::State& s) {
        queryBenchmark(s, p->name("product_list_bare_select"), p->db(), BareMasterRows, {});
    });
}

// The time targets hold on both engines.
void summarise(const QString& engineName, const QString& location, const QString& search)
{
    const std::string e = engineName.toStdString();
    const auto n = [&](const char* what) { return e + "/" + what; };
    std::printf("\n%s (location %s, search \"%s\")\n", e.c_str(), qPrintable(location), qPrintable(search));
    benchsupport::printAgainst("location list / its listing query", n("dept_location_list"), n("dept_listing_query"),
                               300, 0);
    benchsupport::printAgainst("location list / bare SELECT", n("dept_location_list"), n("dept_bare_select"), 0, 0);
    benchsupport::printAgainst("location list, every page read / its listing query", n("dept_location_whole_list"),
                               n("dept_listing_query"), 0, 0);
    benchsupport::printAgainst("product name search / its listing query", n("product_name_search"),
                               n("product_search_query"), 300, 0);
    benchsupport::printAgainst("product name search / bare SELECT", n("product_name_search"),
                               n("product_search_bare_select"), 0, 0);
    benchsupport::printAgainst("product whole list / its listing query", n("product_whole_list"),
                               n("product_list_query"), 300, 0);
    benchsupport::printAgainst("product whole list / bare SELECT", n("product_whole_list"),
                               n("product_list_bare_select"), 0, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    const benchsupport::SynthSize size = benchsupport::SynthSize::fromEnvironment();
    std::printf("synthetic database: %s\n", qPrintable(size.describe()));
    struct Ran {
        QString engine, location, search;
    };
    std::vector<Ran> ran;
    for (benchsupport::BenchDatabase& b : benchsupport::benchDatabases(size)) {
        db::Database& db = *b.db;
        // A stored 0 marks the warehouse, which keeps every item.
        const QString warehouse =
            db.scalar(QStringLiteral("SELECT MIN(LocationID) FROM tbInvLocation WHERE IsWareHouse = 0")).toString();
        // The first word of a product name from the middle of the file.
        const QString middle = db.scalar(QStringLiteral("SELECT MIN(ItemName) FROM tbInvMaster WHERE ItemID = "
                                                        "(SELECT MIN(ItemID) FROM tbInvMaster WHERE ItemID >= ?)"),
                                         {QStringLiteral("%1").arg(size.items / 2, 5, 10, QLatin1Char('0'))})
                                   .toString();
        const QString search = middle.section(QLatin1Char(' '), 0, 0);
        {
            Windows windows(b.engine, std::move(b.db), warehouse, search);
            registerFor(windows);
            // A reporter of its own per run: the library's default one
            // does not survive a second run.
            benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_None);
            benchmark::RunSpecifiedBenchmarks(&reporter);
            benchmark::ClearRegisteredBenchmarks();
        }
        ran.push_back({b.engine, warehouse, search});
    }
    for (const Ran& r : ran)
        summarise(r.engine, r.location, r.search);
    benchsupport::printVerdict();
    benchmark::Shutdown();
    return 0;
}
