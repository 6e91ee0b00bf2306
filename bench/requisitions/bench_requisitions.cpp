// The requisitions on the synthetic database (INVENTORY_BENCH_ITEMS and
// INVENTORY_BENCH_LOCATIONS make it smaller), on SQLite and, with
// INVENTORY_BENCH_PG, on PostgreSQL:
// - the list window's reload, as every activation runs it, for a user whose
//   locations hold 20,000 requisitions of five lines (a quarter of them with
//   a line on an order), beside the bare SELECT of those headers (and the
//   list's statement alone, read through the database layer); what it adds
//   to the shared synthetic database for this is taken back at the end;
// - one item's for-order profile opened (its four calls, the figures and
//   the chart), beside the bare reads of its stock-card rows and its stock.
// Closes with the medians, the ratios and the targets: the list under
// 300 ms on each engine, the profile under 1 s.
#include "../items/BenchSession.h"
#include "requisitions/frmForOrderInfo.h"
#include "requisitions/frmRIVHeader.h"
#include "support/Medians.h"
#include "support/SkipOnError.h"
#include "support/SynthRun.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using benchsupport::BenchDatabase;
using benchsupport::orSkip;
using benchsupport::timeCalls;

constexpr int Requisitions = 20000;
constexpr int LinesEach = 5;
const QString Purpose = QStringLiteral("BENCH REQUISITION");
// The user the synthetic database gives every location, who adds them.
const QString BenchUser = QStringLiteral("BENCH");

struct Target {
    BenchDatabase base;
    QString location; // the warehouse: it orders, and issues to the areas
    QString item;     // the item it issues most often
    QDate start;
    QDate end;

    db::Database& db() { return *base.db; }
    std::string name(const char* what) const { return base.engine.toStdString() + "/" + what; }
};

qint64 number(db::Database& db, const QString& sql, const db::Params& params = {})
{
    const QVariant v = db.scalar(sql, params);
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

void run(db::Database& db, QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, db.bindable(values[i]));
    db.execPrepared(q);
}

const QString BenchOrders = QStringLiteral("BENCH-RIV-%");

// Takes back what topUpRequisitions added (and what a run cut short left):
// the synthetic database is shared with the other benchmarks, which must
// read it as it was made.
void takeBackRequisitions(Target& t)
{
    db::Database& db = t.db();
    db::Transaction tx(db);
    const QString added = QStringLiteral("SELECT RecordNumber FROM tbInvRIVHeader WHERE Purpose = ? AND UserID = ?");
    db.exec(QStringLiteral("DELETE FROM tbInvPODetails WHERE PONumber LIKE ?"), {BenchOrders});
    db.exec(QStringLiteral("DELETE FROM tbInvPOHeader WHERE PONumber LIKE ?"), {BenchOrders});
    db.exec(QStringLiteral("DELETE FROM tbInvRIVDetails WHERE RecordNumber IN (%1)").arg(added), {Purpose, BenchUser});
    const int taken = db.exec(QStringLiteral("DELETE FROM tbInvRIVHeader WHERE RecordNumber IN (%1)").arg(added),
                              {Purpose, BenchUser});
    tx.commit();
    if (taken > 0)
        std::printf("%s: took back %d requisitions\n", qPrintable(t.base.engine), taken);
}

// Requisitions spread over every location up to 20,000 in all, for the run
// only (takeBackRequisitions); every fourth has its first line on an order.
void topUpRequisitions(Target& t)
{
    db::Database& db = t.db();
    takeBackRequisitions(t);
    const qint64 have = number(db, QStringLiteral("SELECT COUNT(*) FROM tbInvRIVHeader"));
    if (have >= Requisitions)
        return;
    std::printf("%s: adding %lld requisitions\n", qPrintable(t.base.engine), Requisitions - have);
    QStringList locations;
    for (const db::Row& r : db.select(QStringLiteral("SELECT LocationID FROM tbInvLocation ORDER BY LocationID")))
        locations << r.text(QStringLiteral("LocationID"));
    QHash<QString, QStringList> items;
    for (const QString& l : locations)
        for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = ? ORDER BY ItemID "
                                                         "LIMIT 200"),
                                          {l}))
            items[l] << r.text(QStringLiteral("ItemID"));
    db::Transaction tx(db);
    qint64 record = number(db, QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) FROM tbInvRIVHeader"));
    qint64 rivNumber = db::highestDigitsNumber(db, QStringLiteral("tbInvRIVHeader"), QStringLiteral("RIVNumber"));
    qint64 order = number(db, QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) FROM tbInvPOHeader"));
    QSqlQuery header = db.prepare(QStringLiteral(
        "INSERT INTO tbInvRIVHeader (RecordNumber, RIVNumber, RIVDate, LocationID, Purpose, Requisitioner, UserID, isEP) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery line = db.prepare(QStringLiteral(
        "INSERT INTO tbInvRIVDetails (RecordNumber, SequenceNumber, ItemID, Description, Qty, Packing, UnitCost, "
        "Generic) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery poHeader = db.prepare(QStringLiteral(
        "INSERT INTO tbInvPOHeader (RecordNumber, PONumber, OrderDate, OrderStatus, LocationID, UserID) "
        "VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery poLine = db.prepare(QStringLiteral(
        "INSERT INTO tbInvPODetails (RecordNumber, PONumber, SequenceNumber, ItemID, Quantity, Packing, OrderStatus, "
        "LocationID, RIVRecordNumber, OrigItemID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDate first = t.end.addYears(-1);
    for (qint64 n = have; n < Requisitions; ++n) {
        const QString location = locations[int(n % locations.size())];
        const QStringList& kept = items[location];
        if (kept.isEmpty())
            continue;
        ++record;
        const QDateTime when(first.addDays(int(n % 365)), QTime(9, 0));
        run(db, header, {record, QString::number(++rivNumber), when, location, Purpose, BenchUser, BenchUser, 0});
        for (int s = 0; s < LinesEach; ++s)
            run(db, line, {record, s + 1, kept[int((n + s) % kept.size())], QStringLiteral("BENCH ITEM"), double(1 + s), 10,
                           12.5, 0});
        if (n % 4 == 0) {
            const QString po = QStringLiteral("BENCH-RIV-%1").arg(record);
            run(db, poHeader, {++order, po, when.addDays(2), QStringLiteral("U"), location, BenchUser});
            run(db, poLine, {order, po, 1, kept[int(n % kept.size())], 2.0, 10, QStringLiteral("U"), location, record,
                             kept[int(n % kept.size())]});
        }
    }
    tx.commit();
    // The server's statistics and visibility maps as autovacuum would have
    // them a while later: a working database's list reads its indexes alone.
    if (!db.dialect().isSQLite())
        db.exec(QStringLiteral("VACUUM ANALYZE tbInvRIVHeader, tbInvRIVDetails, tbInvPOHeader, tbInvPODetails"));
}

std::unique_ptr<Target> prepare(BenchDatabase base)
{
    auto t = std::make_unique<Target>();
    t->base = std::move(base);
    db::Database& db = t->db();
    t->location = db.scalar(QStringLiteral("SELECT MIN(LocationID) FROM tbInvLocation WHERE AllowOrder = ?"), {1}).toString();
    t->item = db.scalar(QStringLiteral("SELECT ItemID FROM tbInvStockCard WHERE LocationID = ? AND SummaryCode = ? "
                                       "GROUP BY ItemID ORDER BY COUNT(*) DESC, ItemID LIMIT 1"),
                        {t->location, QStringLiteral("WD")})
                  .toString();
    t->end = db::fromDb(db.scalar(QStringLiteral("SELECT MAX(TransDate) FROM tbInvStockCard WHERE LocationID = ? "
                                                 "AND ItemID = ?"),
                                  {t->location, t->item}))
                 .date();
    t->start = t->end.addMonths(-6);
    topUpRequisitions(*t);
    return t;
}

void registerFor(Target& t)
{
    Target* p = &t;
    const auto add = [&](const char* what, int iterations, std::function<void(benchmark::State&)> body) {
        benchmark::RegisterBenchmark(t.name(what).c_str(), std::move(body))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    };

    // The list as an activation reloads it, grid filled.
    add("list_reload", 10, [p](benchmark::State& state) {
        orSkip(state, [&] {
            benchitems::BenchSession session(db::Database::open(p->base.spec), p->location);
            requisitions::frmRIVHeader window;
            window.loadWindow();
            window.show();
            QCoreApplication::processEvents();
            timeCalls(state, p->name("list_reload"), [&](long) {
                window.LoadRequisitionList(1);
                if (window.grid()->model()->rowCount() < Requisitions)
                    throw std::runtime_error("the list is short");
            });
            window.close();
        });
    });
    // The list's statement alone, read through the database layer.
    add("list_query", 10, [p](benchmark::State& state) {
        const requisitions::RIVListStatement s =
            requisitions::rivListStatement(p->db().dialect(), requisitions::RIVList::All,
                                           requisitions::RIVApproval::Any, QStringLiteral("BENCH"), {}, true);
        timeCalls(state, p->name("list_query"), [&](long) { benchmark::DoNotOptimize(p->db().select(s.sql, s.params)); });
    });
    add("bare_list", 10, [p](benchmark::State& state) {
        timeCalls(state, p->name("bare_list"), [&](long) {
            benchmark::DoNotOptimize(p->db().select(
                QStringLiteral("SELECT h.RecordNumber, h.RIVNumber, h.RIVDate, h.LocationID, h.Requisitioner "
                               "FROM tbInvRIVHeader h WHERE h.LocationID IN "
                               "(SELECT LocationID FROM tbInvUserLocation WHERE UserID = ?) "
                               "ORDER BY h.RIVDate DESC, h.RecordNumber DESC"),
                {BenchUser}));
        });
    });

    // One item's profile opened: its four calls, the figures and the chart.
    add("profile", 10, [p](benchmark::State& state) {
        orSkip(state, [&] {
            benchitems::BenchSession session(db::Database::open(p->base.spec), p->location);
            requisitions::frmForOrderInfo dialog;
            dialog.ItemID = p->item;
            dialog.LocationID = p->location;
            dialog.Location = p->location;
            timeCalls(state, p->name("profile"), [&](long) {
                dialog.StartDate = p->start;
                dialog.EndDate = p->end;
                dialog.loadWindow();
                if (dialog.figure(0).isEmpty())
                    throw std::runtime_error("no figures");
            });
        });
    });
    add("bare_profile", 10, [p](benchmark::State& state) {
        timeCalls(state, p->name("bare_profile"), [&](long) {
            benchmark::DoNotOptimize(p->db().select(
                QStringLiteral("SELECT TransDate, Quantity FROM tbInvStockCard WHERE ItemID = ? AND LocationID = ? "
                               "AND SummaryCode = ? AND TransDate >= ? AND TransDate < ?"),
                {p->item, p->location, QStringLiteral("WD"), db::toDb(p->start.startOfDay()), db::toDb(p->end.addDays(1).startOfDay())}));
            benchmark::DoNotOptimize(p->db().select(
                QStringLiteral("SELECT * FROM tbInvent WHERE ItemID = ? AND LocationID = ?"), {p->item, p->location}));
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
    for (const auto& t : targets)
        takeBackRequisitions(*t);
    for (const auto& t : targets) {
        std::printf("\n%s\n", qPrintable(t->base.engine));
        benchsupport::printAgainst("reload the list of 20,000 requisitions / bare SELECT", t->name("list_reload"),
                                   t->name("bare_list"), 300, 0);
        benchsupport::printAgainst("open one item's for-order profile / bare reads", t->name("profile"),
                                   t->name("bare_profile"), 1000, 0);
    }
    benchsupport::printVerdict();
    return 0;
}
