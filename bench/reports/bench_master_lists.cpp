// The master inventory lists and the health department's file over one
// month, on synthetic databases of 30 stock locations and one year of
// history, from some 10,000 stock-card rows up (SQLite always, PostgreSQL
// with INVENTORY_BENCH_PG): the master list of the location holding the
// most items, the consolidated list of all 30 locations (each refilled as
// the windows refill them: one transaction, the session's earlier rows and
// the day-old rows removed, the rows written), and the DOH file (its rows,
// the bytes, the file saved; every item given a DOH code). Each beside its
// bare reads fetched in the same run: the rows the report is made of, the
// balances before and at the end of the month, the month's movements.
// Target: 1.5x the bare reads at every size.
// The DOH file is also set beside the bare reads and a durable write of a
// file of its size. INVENTORY_BENCH_MASTER_SIZES lists the sizes as items
// and, after an "x", years of history ("14,140,1400,7000,140x10"; about 25
// stock-card rows per item, location and year): the same items over more
// years give the same month's lists from a longer history.
// INVENTORY_BENCH_REPEATS sets the timed calls (5).
#include "app/reports/report_fillers_procedures.h"
#include "reports/reports_procedures.h"
#include "support/Medians.h"
#include "support/SynthDatabases.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using benchsupport::timeCalls;

const QString SessionKey = QStringLiteral("bench-master-lists");
constexpr int Locations = 30;

int repeats()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("INVENTORY_BENCH_REPEATS", &ok);
    return ok && n > 0 ? n : 5;
}

QList<std::pair<int, int>> sizes()
{
    QList<std::pair<int, int>> out; // items, years
    const QString listed = qEnvironmentVariable("INVENTORY_BENCH_MASTER_SIZES", QStringLiteral("14,140,1400,7000"));
    for (const QString& part : listed.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int items = part.section(QLatin1Char('x'), 0, 0).trimmed().toInt();
        const int years = part.contains(QLatin1Char('x')) ? part.section(QLatin1Char('x'), 1).trimmed().toInt() : 1;
        if (items > 0 && years > 0)
            out.append({items, years});
    }
    return out;
}

// The master list's reads: each active item of the location with its
// master and its balances before the month and at its end, and the month's
// movements of those items.
const QString BareListRows = QStringLiteral(
    "SELECT I.ItemID, M.ItemName, M.ItemDesc, M.SupplierID, M.ListCost, M.AverageCost, I.OnHand, I.AverageCost, "
    "  (SELECT K.Balance FROM tbInvStockCard K WHERE K.LocationID = I.LocationID AND K.ItemID = I.ItemID "
    "     AND K.TransDate < ? ORDER BY K.TransDate DESC, K.RowID DESC LIMIT 1) AS Opening, "
    "  (SELECT K.Balance FROM tbInvStockCard K WHERE K.LocationID = I.LocationID AND K.ItemID = I.ItemID "
    "     AND K.TransDate < ? ORDER BY K.TransDate DESC, K.RowID DESC LIMIT 1) AS Closing "
    "FROM tbInvent I JOIN tbInvMaster M ON M.ItemID = I.ItemID "
    "WHERE I.LocationID = ? AND (I.ItemStatus = 0 OR I.ItemStatus IS NULL)");
// (%1: the item's rows of the period, along the stock card's index.)
const QString BareMovements = QStringLiteral(
    "SELECT K.ItemID, K.SummaryCode, K.Quantity FROM tbInvent I %1 "
    "WHERE I.LocationID = ? AND (I.ItemStatus = 0 OR I.ItemStatus IS NULL)");
// The consolidated list's reads over every location.
const QString BareConsolidatedRows = QStringLiteral(
    "SELECT A.LocationID, A.ItemID, A.OnHand FROM tbInvent A WHERE (A.ItemStatus = 0 OR A.ItemStatus IS NULL)");
const QString BareConsolidatedMovements = QStringLiteral(
    "SELECT K.LocationID, K.ItemID, K.SummaryCode, K.Quantity FROM tbInvent I %1 "
    "WHERE (I.ItemStatus = 0 OR I.ItemStatus IS NULL) AND K.SummaryCode IN ('PH', 'PC', 'CS', 'CC', 'WD')");
// The DOH file's reads: the items with their codes and prices, each item's
// balance at each stock location as the month begins, the month's rows.
const QString BareDohItems = QStringLiteral(
    "SELECT M.ItemID, M.DOHCode, M.AverageCost, MAX(I.SellingPriceOut) AS Price FROM tbInvMaster M "
    "LEFT JOIN tbInvent I ON I.ItemID = M.ItemID WHERE M.DOHCode IS NOT NULL GROUP BY M.ItemID, M.DOHCode, M.AverageCost");
const QString BareDohOpening = QStringLiteral(
    "SELECT I.LocationID, I.ItemID, I.OnHand, "
    "  (SELECT K.Balance FROM tbInvStockCard K WHERE K.LocationID = I.LocationID AND K.ItemID = I.ItemID "
    "     AND K.TransDate < ? ORDER BY K.TransDate DESC, K.RowID DESC LIMIT 1) AS Opening "
    "FROM tbInvent I JOIN tbInvMaster M ON M.ItemID = I.ItemID WHERE M.DOHCode IS NOT NULL");
const QString BareDohMovements = QStringLiteral(
    "SELECT K.LocationID, K.ItemID, K.TransDate, K.Balance FROM tbInvent I "
    "JOIN tbInvMaster M ON M.ItemID = I.ItemID %1 "
    "WHERE M.DOHCode IS NOT NULL ORDER BY K.TransDate, K.RowID");

struct Scene {
    std::string label; // "sqlite/1400 items"
    benchsupport::BenchDatabase database;
    QString location;
    QStringList locations;
    QDate first;
    QDate last;
    qint64 stockCard = 0;
    qint64 listRows = 0;
    qint64 dohRows = 0;
    QByteArray dohBytes; // as many bytes as the file has
    QString dohFile;
    db::Database& db() { return *database.db; }
    std::string name(const char* what) const { return label + "/" + what; }
};

void refill(db::Database& db, const std::function<void()>& fill)
{
    db::Transaction tx(db);
    app::clearReportWorkTable(db, QStringLiteral("tbInvRptMasterInvList"), SessionKey);
    app::removeStaleReportRows(db, QStringLiteral("tbInvRptMasterInvList"));
    fill();
    tx.commit();
}

size_t fetched(db::Database& db, const QString& sql, const db::Params& params)
{
    return db.select(sql, params).size();
}

// A bare read whose %1 is the period's rows of the item at its location.
size_t fetchedWithMovements(db::Database& db, const QString& sql, const db::Params& params)
{
    return fetched(db, sql.arg(app::periodMovements(db.dialect(), QStringLiteral("I"))), params);
}

void registerScene(Scene& s)
{
    Scene* p = &s;
    const auto add = [&](const char* what, std::function<void(Scene&)> call) {
        benchmark::RegisterBenchmark(s.name(what).c_str(),
                                     [p, what, call](benchmark::State& state) {
                                         timeCalls(state, p->name(what), [&](long) { call(*p); });
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(repeats());
    };
    add("master_list", [](Scene& s) {
        refill(s.db(), [&] { app::sp_Inv_InsertMasterInventoryList(s.db(), SessionKey, s.location, s.first, s.last); });
    });
    add("master_list_bare", [](Scene& s) {
        const QDate after = s.last.addDays(1);
        fetched(s.db(), BareListRows, {s.first, after, s.location});
        fetchedWithMovements(s.db(), BareMovements, {s.first, after, s.location});
    });
    add("consolidated", [](Scene& s) {
        refill(s.db(), [&] {
            app::insertConsolidatedMasterList(s.db(), SessionKey, s.locations, s.first, s.last.addDays(1));
        });
    });
    add("consolidated_bare", [](Scene& s) {
        fetched(s.db(), BareConsolidatedRows, {});
        fetchedWithMovements(s.db(), BareConsolidatedMovements, {s.first, s.last.addDays(1)});
    });
    add("doh_file", [](Scene& s) {
        const QByteArray bytes = reports::dohFileBytes(reports::sp_Inv_ReportDOH_New(s.db(), s.first, s.last));
        QSaveFile file(s.dohFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw std::runtime_error("the DOH file cannot be written");
    });
    add("doh_file_bare_write", [](Scene& s) {
        fetched(s.db(), BareDohItems, {});
        fetched(s.db(), BareDohOpening, {s.first});
        fetchedWithMovements(s.db(), BareDohMovements, {s.first, s.last.addDays(1)});
        QSaveFile file(s.dohFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(s.dohBytes) != s.dohBytes.size() || !file.commit())
            throw std::runtime_error("the file cannot be written");
    });
    add("doh_file_bare", [](Scene& s) {
        fetched(s.db(), BareDohItems, {});
        fetched(s.db(), BareDohOpening, {s.first});
        fetchedWithMovements(s.db(), BareDohMovements, {s.first, s.last.addDays(1)});
    });
}

std::unique_ptr<Scene> prepare(benchsupport::BenchDatabase b, int items, int years)
{
    auto s = std::make_unique<Scene>();
    s->label = b.engine.toStdString() + "/" + std::to_string(items) + " items, " + std::to_string(years) + " y";
    s->dohFile = QDir::temp().filePath(QStringLiteral("inventory-bench-doh-%1-%2-%3.xml").arg(b.engine).arg(items).arg(years));
    s->database = std::move(b);
    db::Database& db = s->db();
    // Every synthetic item is a drug with a DOH code.
    db.exec(QStringLiteral("UPDATE tbInvMaster SET DOHCode = 'DOH' || ItemID WHERE DOHCode IS NULL"));
    const db::Row place = *db.selectOne(QStringLiteral(
        "SELECT LocationID, COUNT(*) AS N FROM tbInvent GROUP BY LocationID ORDER BY COUNT(*) DESC, LocationID LIMIT 1"));
    s->location = place.text(QStringLiteral("LocationID"));
    for (const db::Row& r : db.select(QStringLiteral("SELECT DISTINCT LocationID FROM tbInvent ORDER BY LocationID")))
        s->locations << r.text(QStringLiteral("LocationID"));
    // The last whole month of the history.
    const QDate latest = db.selectOne(QStringLiteral("SELECT MAX(TransDate) AS Latest FROM tbInvStockCard"))
                             ->dateTime(QStringLiteral("Latest"))
                             .date();
    s->first = QDate(latest.year(), latest.month(), 1).addMonths(-1);
    s->last = s->first.addMonths(1).addDays(-1);
    s->stockCard = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")).toLongLong();
    s->listRows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvent WHERE LocationID = ?"), {s->location}).toLongLong();
    const std::vector<reports::DohRow> rows = reports::sp_Inv_ReportDOH_New(db, s->first, s->last);
    s->dohRows = qint64(rows.size());
    s->dohBytes = QByteArray(reports::dohFileBytes(rows).size(), 'x');
    std::printf("%s: %lld stock-card rows, %d locations; master list of %s (%lld items), %s to %s; DOH file of %lld rows\n",
                s->label.c_str(), s->stockCard, int(s->locations.size()), qPrintable(s->location), s->listRows,
                qPrintable(s->first.toString(Qt::ISODate)), qPrintable(s->last.toString(Qt::ISODate)), s->dohRows);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    std::vector<std::unique_ptr<Scene>> scenes;
    for (const auto& [items, years] : sizes()) {
        benchsupport::SynthSize size;
        size.items = items;
        size.locations = Locations;
        size.years = years;
        std::printf("database: %s\n", qPrintable(size.describe()));
        for (benchsupport::BenchDatabase& b : benchsupport::benchDatabases(size)) {
            scenes.push_back(prepare(std::move(b), items, years));
            registerScene(*scenes.back());
        }
    }
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const auto& s : scenes) {
        s->db().exec(QStringLiteral("DELETE FROM tbInvRptMasterInvList WHERE SessionKey = ?"), {SessionKey});
        QFile::remove(s->dohFile);
        std::printf("%s (%lld stock-card rows)\n", s->label.c_str(), s->stockCard);
        benchsupport::printAgainst("  master list, largest location / bare reads", s->name("master_list"),
                                   s->name("master_list_bare"), 0, 1.5);
        benchsupport::printAgainst("  consolidated list, 30 locations / bare reads", s->name("consolidated"),
                                   s->name("consolidated_bare"), 0, 1.5);
        benchsupport::printAgainst("  DOH file of the month / bare reads", s->name("doh_file"), s->name("doh_file_bare"),
                                   0, 1.5);
        benchsupport::printAgainst("  DOH file / bare reads and a file as large", s->name("doh_file"),
                                   s->name("doh_file_bare_write"), 0, 1.5);
    }
    benchsupport::printVerdict();
    benchmark::Shutdown();
    return 0;
}
