// A 10,000-line report grouped on three levels: the query alone, the query
// laid out into pages, the pages written to PDF, and all three in a row.
// Prints the split, the ratios to the query alone and the peak memory.
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/Money.h"
#include "report_engine/DataSource.h"
#include "report_engine/Export.h"
#include "report_engine/Painter.h"
#include "report_engine/Parser.h"
#include "report_engine/Report.h"
#include "support/Medians.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The number of items seeded: each one gets a tbInvMaster row and a tbInvent row. The count is
// also printed in the closing summary.
constexpr int Lines = 10000;

// The database built once and shared by every benchmark. It is a SQLite file inside a temporary
// directory, migrated and seeded. dir is declared before db, so db is destroyed first and the
// directory outlives the open file.
struct Stock {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    Stock()
    {
        // The PDFs written by pdfAlone and queryLayoutAndPdf go into the same directory.
        db = db::Database::open(db::ConnectionSpec::sqlite(dir.filePath(QStringLiteral("bench.db"))));
        db::migrate(*db);
        // Every insert runs in this one transaction, committed at the end.
        db::Transaction tx(*db);
        // Location IDs run from 10 to 14, which matches 10 + i % 5 below, so every inventory row
        // points at an existing location.
        for (int l = 0; l < 5; ++l)
            db->exec(QStringLiteral("INSERT INTO tbInvLocation (LocationID, Location) VALUES (?, ?)"),
                     {QString::number(10 + l), QStringLiteral("LOCATION %1").arg(l + 1)});
        for (int c = 0; c < 10; ++c)
            db->exec(QStringLiteral("INSERT INTO tbInvClassification (ItemClassificationID, ItemClassificationName) VALUES (?, ?)"),
                     {QStringLiteral("C%1").arg(c), QStringLiteral("CLASSIFICATION %1").arg(c + 1)});
        // Supplier IDs are padded to two digits, S00 to S19, with the same padding that i % 20
        // uses below.
        for (int s = 0; s < 20; ++s)
            db->exec(QStringLiteral("INSERT INTO tbInvSupplier (SupplierID, SupplierName) VALUES (?, ?)"),
                     {QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0')), QStringLiteral("SUPPLIER %1 TRADING").arg(s + 1)});
        // For example, i = 1234 gives item ITM01234, classification C4, supplier S14, location 14,
        // OnHand 234 and a raw cost of 12345 × 70. The expiry day is 1 + i % 28, which stays
        // within 1..28 and so is valid in every month.
        for (int i = 0; i < Lines; ++i) {
            // The five-digit zero padding makes the IDs sort as strings in numeric order.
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

// The function-local static seeds the data on the first call only. main calls it before the runs,
// so the seeding is never timed.
Stock& stock()
{
    static Stock s;
    return s;
}

void queryAlone(benchmark::State& state)
{
    // The layout is parsed outside the timed lambda, so only the first data set's query is
    // measured.
    const auto def = report::parseLayoutFile(QStringLiteral(BENCH_LAYOUT));
    size_t rows = 0;
    benchsupport::timeCalls(state, "query", [&](long) {
        const report::DataTable t =
            report::runDataSet(*stock().db, def->dataSets[0], [](const report::Ref&) { return QVariant(); }, def->name);
        rows = t.rows.size();
        benchmark::DoNotOptimize(rows);
    });
    // Reports the row count from the last timed call.
    state.counters["rows"] = double(rows);
}

// Each call opens a fresh Report from the layout file and points it at the shared database.
// Callers inside timed lambdas therefore also time the open.
std::shared_ptr<report::Report> opened()
{
    auto r = report::Report::open(QStringLiteral(BENCH_LAYOUT));
    r->setConnection(stock().db.get());
    r->setCompanyName(QStringLiteral("NORTHGATE VALLEY MEDICAL CENTER"));
    return r;
}

// Written by queryAndLayout and read by main's summary. It stays 0 if that benchmark is filtered
// out, and the pages/s figure then prints 0.
int pages = 0;

// The query and its layout into pages (render runs the query itself).
void queryAndLayout(benchmark::State& state)
{
    benchsupport::timeCalls(state, "query_layout", [&](long) { pages = opened()->render()->pageCount(); });
    state.counters["pages"] = pages;
}

// The pages of one layout written to PDF, again and again.
void pdfAlone(benchmark::State& state)
{
    // Rendered once, outside the timing, so only writePdf is measured. Each call overwrites the
    // same file.
    const auto doc = opened()->render();
    const QString pdf = stock().dir.filePath(QStringLiteral("pages.pdf"));
    benchsupport::timeCalls(state, "pdf", [&](long) { report::writePdf(*doc, pdf); });
    state.counters["pdf_kB"] = double(QFile(pdf).size()) / 1024;
}

void queryLayoutAndPdf(benchmark::State& state)
{
    const QString pdf = stock().dir.filePath(QStringLiteral("bench.pdf"));
    benchsupport::timeCalls(state, "query_layout_pdf", [&](long) { report::writePdf(*opened()->render(), pdf); });
}

BENCHMARK(queryAlone)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(queryAndLayout)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(pdfAlone)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(queryLayoutAndPdf)->Unit(benchmark::kMillisecond)->Iterations(7);

// Returns the peak resident set in kB from the VmHWM line, or -1 if the file cannot be opened or
// the line is missing.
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
    // Selects the offscreen platform unless the caller has set one, so the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for measuring and painting
    benchmark::Initialize(&argc, argv);
    stock();
    benchmark::RunSpecifiedBenchmarks();

    // INVENTORY_BENCH_KEEP names a folder that receives the report's PDF
    // and text export, to compare the output of two builds.
    if (const QString keep = qEnvironmentVariable("INVENTORY_BENCH_KEEP"); !keep.isEmpty()) {
        // Rendered again after the runs, untimed, for the kept files.
        const auto doc = opened()->render();
        report::writePdf(*doc, QDir(keep).filePath(QStringLiteral("stock10k.pdf")));
        report::exportText(*doc, QDir(keep).filePath(QStringLiteral("stock10k.txt")));
    }

    const double query = benchsupport::median("query") * 1e3;
    // The layout time is derived by subtraction: a query_layout median of 0.25 s with a query
    // median of 0.08 s gives 250 − 80 = 170 ms.
    const double layout = benchsupport::median("query_layout") * 1e3 - query;
    const double pdf = benchsupport::median("pdf") * 1e3;
    // Pages per second is pages divided by the PDF time in seconds. For example, 200 pages in 400
    // ms gives 500. It is guarded against a zero PDF median.
    std::printf("\n%d lines, %d pages: query %.1f ms, layout %.1f ms, PDF %.1f ms (%.0f pages/s)\n", Lines, pages, query,
                layout, pdf, pdf > 0 ? pages / (pdf / 1e3) : 0.0);
    benchsupport::printAgainst("query + layout / query alone", "query_layout", "query", 0, 0);
    // The 6 sets the ratio target for this line, and the 0s set none.
    benchsupport::printAgainst("query + layout + PDF / query alone", "query_layout_pdf", "query", 0, 6);
    const double peakMb = peakMemoryKb() / 1024.0;
    // A -1 from peakMemoryKb becomes a negative value, so the peakMb > 0 check fails the target.
    std::printf("%-46s %9.1f MB   <= 100 MB: %s\n", "peak memory", peakMb, benchsupport::countTarget(peakMb > 0 && peakMb <= 100));
    benchsupport::printVerdict();
    benchmark::Shutdown();
    return 0;
}
