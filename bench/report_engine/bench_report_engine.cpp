// A 10,000-line report grouped on three levels: the query alone, the query
// laid out into pages, and laid out and written to PDF. Prints the ratios
// to the query alone and the peak memory of the run.
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/Money.h"
#include "report_engine/DataSource.h"
#include "report_engine/Painter.h"
#include "report_engine/Parser.h"
#include "report_engine/Report.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr int Lines = 10000;

struct Stock {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    Stock()
    {
        db = db::Database::open(db::ConnectionSpec::sqlite(dir.filePath(QStringLiteral("bench.db"))));
        db::migrate(*db);
        db::Transaction tx(*db);
        for (int l = 0; l < 5; ++l)
            db->exec(QStringLiteral("INSERT INTO tbInvLocation (LocationID, Location) VALUES (?, ?)"),
                     {QString::number(10 + l), QStringLiteral("LOCATION %1").arg(l + 1)});
        for (int c = 0; c < 10; ++c)
            db->exec(QStringLiteral("INSERT INTO tbInvClassification (ItemClassificationID, ItemClassificationName) VALUES (?, ?)"),
                     {QStringLiteral("C%1").arg(c), QStringLiteral("CLASSIFICATION %1").arg(c + 1)});
        for (int s = 0; s < 20; ++s)
            db->exec(QStringLiteral("INSERT INTO tbInvSupplier (SupplierID, SupplierName) VALUES (?, ?)"),
                     {QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0')), QStringLiteral("SUPPLIER %1 TRADING").arg(s + 1)});
        for (int i = 0; i < Lines; ++i) {
            const QString item = QStringLiteral("ITM%1").arg(i, 5, 10, QLatin1Char('0'));
            db->exec(QStringLiteral("INSERT INTO tbInvMaster (ItemID, ItemName, ItemDesc, ItemClassificationID, SupplierID) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {item, QStringLiteral("ITEM NAME %1").arg(i), QStringLiteral("%1 MG TABLET").arg(i % 1000),
                      QStringLiteral("C%1").arg(i % 10), QStringLiteral("S%1").arg(i % 20, 2, 10, QLatin1Char('0'))});
            db->exec(QStringLiteral("INSERT INTO tbInvent (LocationID, ItemID, OnHand, AverageCost, ExpiryDate) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {QString::number(10 + i % 5), item, double(i % 500), QVariant::fromValue(Money::fromRaw(12345LL * (i % 97))),
                      QDateTime(QDate(2026, 1 + i % 12, 1 + i % 28), QTime(0, 0))});
        }
        tx.commit();
    }
};

Stock& stock()
{
    static Stock s;
    return s;
}

void queryAlone(benchmark::State& state)
{
    const auto def = report::parseLayoutFile(QStringLiteral(BENCH_LAYOUT));
    size_t rows = 0;
    for (auto _ : state) {
        const report::DataTable t =
            report::runDataSet(*stock().db, def->dataSets[0], [](const report::Ref&) { return QVariant(); }, def->name);
        rows = t.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void layoutAlone(benchmark::State& state)
{
    int pages = 0;
    for (auto _ : state) {
        auto r = report::Report::open(QStringLiteral(BENCH_LAYOUT));
        r->setConnection(stock().db.get());
        pages = r->render()->pageCount();
    }
    state.counters["pages"] = pages;
}

void layoutAndPdf(benchmark::State& state)
{
    const QString pdf = stock().dir.filePath(QStringLiteral("bench.pdf"));
    int pages = 0;
    for (auto _ : state) {
        auto r = report::Report::open(QStringLiteral(BENCH_LAYOUT));
        r->setConnection(stock().db.get());
        r->setCompanyName(QStringLiteral("NORTHGATE VALLEY MEDICAL CENTER"));
        const auto doc = r->render();
        report::writePdf(*doc, pdf);
        pages = doc->pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pdf_kB"] = double(QFile(pdf).size()) / 1024;
}

BENCHMARK(queryAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(layoutAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(layoutAndPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

// Keeps each benchmark's time per iteration for the closing ratio.
class Recorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

long peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for measuring and painting
    benchmark::Initialize(&argc, argv);
    stock();
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const double query = recorder.seconds["queryAlone"];
    const double layout = recorder.seconds["layoutAlone"];
    const double full = recorder.seconds["layoutAndPdf"];
    if (query > 0 && layout > 0 && full > 0) {
        std::printf("query + layout / query alone: %.1fx\n", layout / query);
        std::printf("query + layout + PDF / query alone: %.1fx (target 3x)\n", full / query);
    }
    std::printf("peak memory: %.1f MB (target 100 MB)\n", peakMemoryKb() / 1024.0);
    benchmark::Shutdown();
    return 0;
}
