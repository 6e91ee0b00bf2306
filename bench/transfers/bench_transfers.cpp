// Posting a 50-line stock transfer (its "WD" rows at the source and "RT"
// rows at the target) on a small (about 10,000 stock-card rows) and a large
// (about 5 million) synthetic database, on SQLite and, with
// INVENTORY_BENCH_PG, on PostgreSQL, beside the bare SQL of the same writes
// (the claim, the stock-card rows, on hand at both ends and the target's
// averages: prepared statements with the values known, no reads); and the
// transfer list's request poll, among 20,000 processed requests and a few
// open ones. Closes with the medians, the posting within 3x the bare writes
// and the poll under 10 ms.
#include "support/Medians.h"
#include "support/SynthDatabases.h"
#include "transfers/TransferDocument.h"
#include "transfers/TransferPosting.h"
#include "transfers/transfers_procedures.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using benchsupport::BenchDatabase;
using benchsupport::timeCalls;

constexpr int Lines = 50;
constexpr int Posts = 40;         // transfers posted per benchmark, each once
constexpr int Processed = 20000;  // requests answered long ago
constexpr int Polls = 200;
const QString User = QStringLiteral("BENCH");

struct Place {
    QString source;
    QString target;
    QStringList items; // kept at both
};

// Two stock locations that both keep the items of a transfer.
Place placeIn(db::Database& db)
{
    const std::vector<db::Row> locations = db.select(QStringLiteral(
        "SELECT LocationID FROM tbInvLocation WHERE IsWareHouse = 0 OR isDispensingArea = 0 ORDER BY LocationID"));
    for (size_t i = 0; i < locations.size(); ++i)
        for (size_t j = 0; j < locations.size(); ++j) {
            if (i == j)
                continue;
            Place p{locations[i].text(QStringLiteral("LocationID")), locations[j].text(QStringLiteral("LocationID")), {}};
            for (const db::Row& r : db.select(QStringLiteral("SELECT s.ItemID FROM tbInvent s JOIN tbInvent t "
                                                             "ON t.ItemID = s.ItemID AND t.LocationID = ? "
                                                             "WHERE s.LocationID = ? ORDER BY s.ItemID LIMIT ?"),
                                              {p.target, p.source, Lines}))
                p.items << r.text(QStringLiteral("ItemID"));
            if (p.items.size() == Lines)
                return p;
        }
    std::fprintf(stderr, "no two stock locations keep %d items alike\n", Lines);
    std::exit(1);
}

std::vector<qint64> pendingTransfers(db::Database& db, const Place& place, int count, const QString& tag)
{
    std::vector<qint64> out;
    transfers::SaveContext c;
    c.employeeCode = User;
    for (int k = 0; k < count; ++k) {
        transfers::TransferHeader h;
        h.transNum = QStringLiteral("BENCH-%1-%2").arg(tag).arg(k);
        // Dated as the entry proposes, at the present: a back-dated transfer
        // also moves the balance of every later row of its items, and the
        // synthetic databases, kept from run to run, pile up later rows of
        // the same items with every run.
        h.transDate = QDateTime::currentDateTime();
        h.locationId = place.source;
        h.targetLocationId = place.target;
        std::vector<transfers::TransferLine> lines;
        for (const QString& item : place.items) {
            transfers::TransferLine l;
            l.itemId = item;
            l.quantity = 1;
            l.unitCost = 10;
            lines.push_back(l);
        }
        out.push_back(transfers::saveTransfer(db, h, lines, c).recordNumber);
    }
    return out;
}

// Requests of the user's location, processed but for a few.
void requests(db::Database& db, const Place& place)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLocation WHERE UserID = ?"), {User}).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO tbInvUserLocation (UserID, LocationID) VALUES (?, ?)"), {User, place.source});
    db::Transaction tx(db);
    QSqlQuery insert = db.prepare(QStringLiteral("INSERT INTO tbInvWithDrawRequest (DocumentNumber, Status, LocationID, "
                                                 "TargetLocationID, TransNum, TransDate) VALUES (?, ?, ?, ?, ?, ?)"));
    const QDateTime when = QDateTime::currentDateTime().addDays(-30);
    for (int k = 0; k < Processed + 3; ++k) {
        const QVariantList values{QStringLiteral("BENCH-RQ-%1").arg(k), k < Processed ? QVariant(QStringLiteral("P")) : QVariant(),
                                  place.source, place.target, QStringLiteral("BENCH-%1").arg(k), when};
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, db.bindable(values[i]));
        db.execPrepared(insert);
    }
    tx.commit();
    // The planner learns of the requests as it would in a day's use.
    if (db.engine() == db::Engine::PostgreSQL)
        db.exec(QStringLiteral("ANALYZE tbInvWithDrawRequest"));
}

struct Run {
    BenchDatabase base;
    std::string label; // engine/size
    Place place;
    std::vector<qint64> toPost;
    std::vector<qint64> toWriteBare;

    db::Database& db() { return *base.db; }
    std::string name(const char* what) const { return label + "/" + what; }
};

// The writes of one posting with their values already known.
void bareWrites(db::Database& db, const Place& place, qint64 recordNumber)
{
    const QDateTime moment = QDateTime::currentDateTime();
    db::Transaction tx(db);
    db.exec(QStringLiteral("UPDATE tbInvWithdrawHeader SET Status = 'P' WHERE RecordNumber = ? AND Status IS NULL"),
            {recordNumber});
    QSqlQuery card = db.prepare(QStringLiteral(
        "INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, SummaryCode, ItemType, Quantity, Balance, RefNum, "
        "TargetLocationID, RRecordNumber, NetCost, Amount, LotNumber, Consumption_Date, UserID, isADS) "
        "VALUES (?, ?, ?, ?, 'P', ?, ?, ?, ?, NULL, ?, NULL, NULL, NULL, ?, NULL)"));
    QSqlQuery stock = db.prepare(QStringLiteral(
        "UPDATE tbInvent SET OnHand = COALESCE(OnHand, 0) + ?, ADSStock = COALESCE(ADSStock, 0) + ?, "
        "AverageCost = COALESCE(?, AverageCost) WHERE LocationID = ? AND ItemID = ?"));
    const auto run = [&db](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, db.bindable(values[i]));
        db.execPrepared(q);
    };
    const QVariant average = QVariant::fromValue(Money::fromUnits(10));
    for (const QString& item : place.items) {
        run(card, {place.source, item, moment, QStringLiteral("WD"), 1.0, 99.0, QStringLiteral("BENCH"), place.target,
                   10.0, User});
        run(stock, {-1.0, 0.0, QVariant(), place.source, item});
    }
    for (const QString& item : place.items) {
        run(card, {place.target, item, moment, QStringLiteral("RT"), 1.0, 101.0, QStringLiteral("BENCH"), place.source,
                   10.0, User});
        run(stock, {1.0, 0.0, average, place.target, item});
    }
    tx.commit();
}

void registerFor(Run& r)
{
    Run* p = &r;
    transfers::PostingContext context;
    context.userId = User;
    benchmark::RegisterBenchmark(r.name("post").c_str(),
                                 [p, context](benchmark::State& state) {
                                     timeCalls(state, p->name("post"), [&](long i) {
                                         transfers::postTransfer(p->db(), p->toPost.at(size_t(i)), {}, context);
                                     });
                                 })
        ->Iterations(Posts)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(r.name("bare").c_str(),
                                 [p](benchmark::State& state) {
                                     timeCalls(state, p->name("bare"), [&](long i) {
                                         bareWrites(p->db(), p->place, p->toWriteBare.at(size_t(i)));
                                     });
                                 })
        ->Iterations(Posts)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(r.name("poll").c_str(),
                                 [p](benchmark::State& state) {
                                     timeCalls(state, p->name("poll"), [&](long) {
                                         if (transfers::sp_Inv_ListofWithdrawalRequest(p->db(), {}, User).size() != 3)
                                             state.SkipWithError("the poll did not find the open requests");
                                     });
                                 })
        ->Iterations(Polls)
        ->Unit(benchmark::kMillisecond);
}

// How the engine reads the poll's requests: along the open requests' index.
void showPollPlan(Run& r)
{
    // The benchmark's own user is written into the text: PostgreSQL explains
    // no statement with parameters.
    const QString poll = QStringLiteral(
        "SELECT r.DocumentNumber FROM tbInvUserLocation u JOIN tbInvWithDrawRequest r ON r.LocationID = u.LocationID "
        "WHERE u.UserID = 'BENCH' AND COALESCE(r.Status, '') <> 'P'");
    const bool sqlite = r.db().engine() == db::Engine::SQLite;
    for (const db::Row& row : r.db().select((sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN "))
                                            + poll))
        std::printf("  %s plan: %s\n", r.label.c_str(), qPrintable(row.at(row.size() - 1).toString()));
}

std::unique_ptr<Run> prepare(BenchDatabase base, const std::string& size)
{
    auto r = std::make_unique<Run>();
    r->base = std::move(base);
    r->label = r->base.engine.toStdString() + "/" + size;
    r->place = placeIn(r->db());
    const QString tag = QString::number(QDateTime::currentMSecsSinceEpoch());
    r->toPost = pendingTransfers(r->db(), r->place, Posts, tag + QStringLiteral("P"));
    r->toWriteBare = pendingTransfers(r->db(), r->place, Posts, tag + QStringLiteral("B"));
    r->db().exec(QStringLiteral("DELETE FROM tbInvWithDrawRequest WHERE DocumentNumber LIKE 'BENCH-RQ-%'"));
    requests(r->db(), r->place);
    const qint64 rows = r->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")).toLongLong();
    std::printf("%s: %lld stock-card rows, %s to %s\n", r->label.c_str(), rows, qPrintable(r->place.source),
                qPrintable(r->place.target));
    showPollPlan(*r);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    std::vector<std::unique_ptr<Run>> runs;
    for (const auto& [size, label] : benchsupport::SynthSize::smallAndLarge())
        for (BenchDatabase& b : benchsupport::benchDatabases(size)) {
            runs.push_back(prepare(std::move(b), label));
            registerFor(*runs.back());
        }
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\n");
    for (const auto& r : runs)
        benchsupport::printAgainst("post a 50-line transfer, " + r->label, r->name("post"), r->name("bare"), 0, 3);
    for (const auto& r : runs) {
        const double ms = benchsupport::median(r->name("poll")) * 1e3;
        std::printf("%-46s median %9.3f ms   < 10 ms: %s\n", ("request poll, " + r->label).c_str(), ms,
                    benchsupport::countTarget(ms > 0 && ms < 10));
    }
    benchsupport::printVerdict();
    benchmark::Shutdown();
    return 0;
}
