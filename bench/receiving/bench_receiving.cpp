// Saving receiving reports on two synthetic databases, about 10 thousand
// and about 5 million history rows (INVENTORY_BENCH_ITEMS sets the larger
// one's items), on SQLite and, with INVENTORY_BENCH_PG, on PostgreSQL: a new
// 50-line report, the same report saved again edited, a 50-line correction,
// each beside the bare SQL of the same writes in one transaction; and the
// receiving entry window loading a 50-line report. Each saved report is
// removed again untimed, so every call writes into the same database.
// Closes with the medians, the ratios and the targets: within 3x the bare
// writes, the large database within 1.5x the small, a load under 200 ms on
// SQLite.
#include "../items/BenchSession.h"
#include "model/ReceivingDocuments.h"
#include "receiving/ReceivingSave.h"
#include "receiving/frmPurchaseRecording.h"
#include "support/Medians.h"
#include "support/SkipOnError.h"
#include "support/SynthDatabases.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using benchsupport::BenchDatabase;
using benchsupport::orSkip;
using benchsupport::timeCalls;
using receiving::ReceivingHeader;
using receiving::ReceivingLine;

// Prepares, for each engine at a small and a large size, three fixed purchase orders and two
// standing reports. It then times saving receiving reports and loading one into the entry window,
// each beside hand-written SQL. prepare clears reports an interrupted run left, creates or reuses
// the orders through benchOrder, and saves the posted report that corrections refer to and the
// pending report that edits rewrite. In registerFor's timed loops, the untimed step of timeCalls
// removes each new report and resets the order lines, so every iteration starts from the same
// rows. summarise prints the per-target comparisons and the large-to-small growth of the three
// saves.
constexpr int Lines = 50;
// The order that new reports are received against.
const QString NewOrder = QStringLiteral("BENCH-PO-N");
// The order behind the pending report that the edit benchmarks save again.
const QString EditOrder = QStringLiteral("BENCH-PO-E");
// The order behind the posted report that corrections take back; its lines are kept at status 'P'.
const QString CorrectedOrder = QStringLiteral("BENCH-PO-C");

// One database of one engine and size, with the orders and reports the
// saves work on.
struct Target {
    BenchDatabase base;
    std::string size; // "small" or "large"
    // Count of tbInvStockCard rows, printed in the summary to show the history size.
    qint64 historyRows = 0;
    QString location;
    QString supplier;
    QStringList items;
    // Record numbers of the three orders, as benchOrder returns them.
    qint64 newOrder = 0, editOrder = 0, correctedOrder = 0;
    qint64 posted = 0; // the report the corrections take back
    qint64 edited = 0; // the pending report saved again
    qint64 loaded = 0; // a pending report the window loads

    db::Database& db() { return *base.db; }
    // Names look like "sqlite/large/save_new"; growth builds the same pattern by hand, so the two
    // formats must stay in step.
    std::string name(const char* what) const { return base.engine.toStdString() + "/" + size + "/" + what; }
};

qint64 number(db::Database& db, const QString& sql, const db::Params& params = {})
{
    const QVariant v = db.scalar(sql, params);
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// An order of the supplier at the location with one line per item, kept
// from one run to the next.
qint64 benchOrder(Target& t, const QString& poNumber, const QString& lineStatus)
{
    db::Database& db = t.db();
    // Finds the order by its PO number; 0 means it has not been written yet.
    qint64 record = number(db, QStringLiteral("SELECT RecordNumber FROM tbInvPOHeader WHERE PONumber = ?"), {poNumber});
    if (record == 0) {
        db::Transaction tx(db);
        // The new order takes the next number after the table's highest.
        record = number(db, QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) + 1 FROM tbInvPOHeader"));
        db.exec(QStringLiteral("INSERT INTO tbInvPOHeader (RecordNumber, PONumber, OrderStatus, SupplierID, LocationID) "
                               "VALUES (?, ?, 'U', ?, ?)"),
                {record, poNumber, t.supplier, t.location});
        for (int i = 0; i < Lines; ++i)
            db.exec(QStringLiteral("INSERT INTO tbInvPODetails (RecordNumber, PONumber, SequenceNumber, ItemID, Quantity, "
                                   "Packing, UnitCost, Total, LocationID, OrderStatus) VALUES (?, ?, ?, ?, 10, 10, 50, 500, ?, ?)"),
                    {record, poNumber, i + 1, t.items[i], t.location, lineStatus});
        tx.commit();
    }
    // Runs even when the order already exists, so statuses a previous run left (such as the 'X' of
    // a bare new report) are set back.
    db.exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = ? WHERE RecordNumber = ?"), {lineStatus, record});
    return record;
}

// Every date field gets the same fixed moment, 2026-12-20 10:00, and the invoice text goes into
// transNum.
ReceivingHeader header(const Target& t, const QString& invoice, const QString& poNumber, qint64 poRecord)
{
    ReceivingHeader h;
    h.locationId = t.location;
    h.supplierId = t.supplier;
    h.transDate = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
    h.transNum = invoice;
    h.poNumber = poNumber;
    h.invoiceDate = h.poDate = h.rivDate = h.transDate;
    h.poRecordNumber = poRecord;
    h.purchaseType = 1;
    h.deliveryDate = h.transDate.date();
    h.employeeCode = QStringLiteral("BENCH");
    return h;
}

// Each line takes 50 per unit, so the default quantity of 10 gives a total of 500. poSequence i +
// 1 matches the order line's SequenceNumber.
std::vector<ReceivingLine> lines(const Target& t, const QString& poNumber, qint64 poRecord, double quantity = 10)
{
    std::vector<ReceivingLine> out;
    for (int i = 0; i < Lines; ++i) {
        ReceivingLine l;
        l.itemId = t.items[i];
        l.listCost = 50;
        l.packing = 10;
        l.quantity = quantity;
        l.totalCost = 50 * quantity;
        l.netCost = 5;
        l.qtyOrdered = 10;
        l.regular = true;
        l.poRecordNumber = poRecord;
        l.poSequence = i + 1;
        l.poNumber = poNumber;
        l.averageCost = Money::fromUnits(5);
        l.vatInclusive = QStringLiteral("N");
        l.updateAllLocations = QStringLiteral("N");
        out.push_back(l);
    }
    return out;
}

// Deletes the dependent rows before the header, all in one transaction, so a failure leaves the
// report whole.
void removeReport(db::Database& db, qint64 record)
{
    db::Transaction tx(db);
    for (const char* table : {"tbInvRRDetails", "tbinvItemTransfer", "tbInvKitConvert", "tbInvRRHeader"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE RecordNumber = ?").arg(QLatin1String(table)), {record});
    tx.commit();
}

std::unique_ptr<Target> prepare(BenchDatabase base, const std::string& size)
{
    auto t = std::make_unique<Target>();
    t->base = std::move(base);
    t->size = size;
    db::Database& db = t->db();
    t->historyRows = number(db, QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard"));
    t->location = db.scalar(QStringLiteral("SELECT MIN(LocationID) FROM tbInvLocation WHERE IsWareHouse = 0")).toString();
    t->supplier = db.scalar(QStringLiteral("SELECT MIN(SupplierID) FROM tbInvSupplier")).toString();
    for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = ? ORDER BY ItemID "
                                                     "LIMIT 50"),
                                      {t->location}))
        t->items << r.text(QStringLiteral("ItemID"));
    if (t->items.isEmpty()) {
        std::fprintf(stderr, "%s: no items at the warehouse\n", t->name("").c_str());
        std::exit(1);
    }
    // The list is padded by cycling: with 12 items, entry 12 copies entry 0, entry 13 copies entry
    // 1, up to 50.
    for (int i = 0; t->items.size() < Lines; ++i) // a small database has fewer items: lines repeat them
        t->items << t->items[i];
    // What an interrupted run may have left.
    for (const db::Row& r : db.select(QStringLiteral("SELECT RecordNumber FROM tbInvRRHeader WHERE TransNum IN "
                                                     "('BENCH-NEW', 'BENCH-BARE', 'BENCH-COR') AND Status IS NULL")))
        removeReport(db, r.integer(QStringLiteral("RecordNumber")));
    // The corrected order's lines are set to 'P', the others to 'U', on every prepare.
    t->newOrder = benchOrder(*t, NewOrder, QStringLiteral("U"));
    t->editOrder = benchOrder(*t, EditOrder, QStringLiteral("U"));
    t->correctedOrder = benchOrder(*t, CorrectedOrder, QStringLiteral("P"));

    // The posted report is found by the RRNumber it is given below. When absent, it is saved once,
    // then marked posted under that number, and its order lines closed.
    t->posted = number(db, QStringLiteral("SELECT RecordNumber FROM tbInvRRHeader WHERE RRNumber = 'BENCH-RR'"));
    if (t->posted == 0) {
        const receiving::SavedReport saved = receiving::saveReceivingReport(
            db, header(*t, QStringLiteral("BENCH-POSTED"), CorrectedOrder, t->correctedOrder),
            lines(*t, CorrectedOrder, t->correctedOrder));
        t->posted = saved.recordNumber;
        db.exec(QStringLiteral("UPDATE tbInvRRHeader SET Status = 'P', RRNumber = 'BENCH-RR' WHERE RecordNumber = ?"),
                {t->posted});
        db.exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'P' WHERE RecordNumber = ?"), {t->correctedOrder});
    }
    // The pending BENCH-EDIT report is saved once and reused by later runs while its Status stays
    // NULL.
    t->edited = number(db, QStringLiteral("SELECT RecordNumber FROM tbInvRRHeader WHERE TransNum = 'BENCH-EDIT' "
                                          "AND Status IS NULL"));
    if (t->edited == 0)
        t->edited = receiving::saveReceivingReport(db, header(*t, QStringLiteral("BENCH-EDIT"), EditOrder, t->editOrder),
                                                   lines(*t, EditOrder, t->editOrder))
                        .recordNumber;
    // The window loads the same report that the edit benchmarks keep rewriting.
    t->loaded = t->edited;
    return t;
}

// The writes of a new report or a correction as plain SQL: its number, the
// header, the lines through one prepared statement, the order lines (or the
// approval), in one transaction.
qint64 bareNewReport(Target& t, bool correction)
{
    db::Database& db = t.db();
    db::Transaction tx(db);
    // Passes the current maximum RecordNumber along with the counter name to get the new report's
    // number.
    const qint64 n = db::nextCounterAbove(db, QStringLiteral("bench.bare"),
                                          number(db, QStringLiteral("SELECT MAX(RecordNumber) FROM tbInvRRHeader")));
    // The correction row carries RRNumber BENCH-RR, flag 1 and OldRecordNumber = posted; the new
    // row carries "New", 0 and 0. Their TransNum values are the ones prepare's cleanup matches.
    db.exec(QStringLiteral("INSERT INTO tbInvRRHeader (RRNumber, RecordNumber, LocationID, SupplierID, TransDate, "
                           "TransNum, PONumber, SummaryCode, InvoiceDate, PODate, RIVDate, EmergencyPurchase, "
                           "CorrectionEntry, PORecordNumber, PU_ID, DeliveryDate, OldRecordNumber) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 'PU', ?, ?, ?, 0, ?, ?, 1, ?, ?)"),
            {correction ? QStringLiteral("BENCH-RR") : QStringLiteral("New"), n, t.location, t.supplier,
             QStringLiteral("2026-12-20 10:00:00"), correction ? QStringLiteral("BENCH-COR") : QStringLiteral("BENCH-BARE"),
             correction ? CorrectedOrder : NewOrder, QStringLiteral("2026-12-20 10:00:00"),
             QStringLiteral("2026-12-20 10:00:00"), QStringLiteral("2026-12-20 10:00:00"), correction ? 1 : 0,
             correction ? t.correctedOrder : t.newOrder, QStringLiteral("2026-12-20 00:00:00"),
             correction ? t.posted : 0});
    QSqlQuery line = db.prepare(
        QStringLiteral("INSERT INTO tbInvRRDetails (RecordNumber, ItemID, Quantity, ListCost, Packing, Discount, Deal1, "
                       "Deal2, NetCost, QtyOrdered, BackOrder, TotalNetCost, VAT, FreeGoods, Donation, Regular, "
                       "PORecordNumber, isADS, isTrans, VatInclusive, AverageCost, POSequenceNumber, AddDiscount, "
                       "PONumber, isConvertKit, isUpdateAllLoc) "
                       "VALUES (?, ?, ?, 50, 10, 0, 0, 0, 5, 10, 0, ?, 0, 0, 0, 1, ?, 0, 0, 'N', 5, ?, 0, ?, 0, 'N')"));
    for (int i = 0; i < Lines; ++i) {
        // Corrections take the goods back: -10 units per line, giving a line total of -500.
        const double quantity = correction ? -10 : 10;
        line.bindValue(0, n);
        line.bindValue(1, t.items[i]);
        line.bindValue(2, quantity);
        line.bindValue(3, quantity * 50);
        line.bindValue(4, correction ? t.correctedOrder : t.newOrder);
        line.bindValue(5, i + 1);
        line.bindValue(6, correction ? CorrectedOrder : NewOrder);
        db.execPrepared(line);
    }
    // A correction is stamped approved with the dialect's now() expression written into the SQL
    // text; a new report instead closes the order's open lines with 'X'.
    if (correction)
        db.exec(QStringLiteral("UPDATE tbInvRRHeader SET Approvedby = 'BENCH', ApprovedDate = %1 WHERE RecordNumber = ?")
                    .arg(db.dialect().now()),
                {n});
    else
        db.exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'X' WHERE RecordNumber = ? AND OrderStatus = 'U'"),
                {t.newOrder});
    tx.commit();
    return n;
}

// The writes of an edited report as plain SQL: the header, its order lines
// given back, its lines and requests removed and written again, its order
// lines marked.
void bareResave(Target& t, const std::vector<ReceivingLine>& kept)
{
    db::Database& db = t.db();
    db::Transaction tx(db);
    // Only a still-pending report (Status NULL) is rewritten.
    db.exec(QStringLiteral("UPDATE tbInvRRHeader SET TransDate = ?, Remarks = 'EDITED' WHERE RecordNumber = ? "
                           "AND Status IS NULL"),
            {QStringLiteral("2026-12-20 10:00:00"), t.edited});
    // Gives back the order lines the report had closed, before closing them again below.
    db.exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'U' WHERE RecordNumber = ? AND OrderStatus = 'X'"),
            {t.editOrder});
    for (const char* table : {"tbInvRRDetails", "tbinvItemTransfer", "tbInvKitConvert"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE RecordNumber = ?").arg(QLatin1String(table)), {t.edited});
    QSqlQuery line = db.prepare(
        QStringLiteral("INSERT INTO tbInvRRDetails (RecordNumber, ItemID, Quantity, ListCost, Packing, Discount, Deal1, "
                       "Deal2, NetCost, QtyOrdered, BackOrder, TotalNetCost, VAT, FreeGoods, Donation, Regular, "
                       "PORecordNumber, isADS, isTrans, VatInclusive, AverageCost, POSequenceNumber, AddDiscount, "
                       "PONumber, isConvertKit, isUpdateAllLoc) "
                       "VALUES (?, ?, ?, 50, 10, 0, 0, 0, 5, 10, 0, ?, 0, 0, 0, 1, ?, 0, 0, 'N', 5, ?, 0, ?, 0, 'N')"));
    // Only lines whose isKept() holds are written again.
    for (const ReceivingLine& l : kept) {
        if (!l.isKept())
            continue;
        line.bindValue(0, t.edited);
        line.bindValue(1, l.itemId);
        line.bindValue(2, l.quantity);
        line.bindValue(3, l.totalCost);
        line.bindValue(4, t.editOrder);
        line.bindValue(5, l.poSequence);
        line.bindValue(6, EditOrder);
        db.execPrepared(line);
    }
    // Sequence 1 is the line the edit removes, so it stays open while the rest are closed again.
    db.exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'X' WHERE RecordNumber = ? AND SequenceNumber > 1 "
                           "AND OrderStatus = 'U'"),
            {t.editOrder});
    tx.commit();
}

void registerFor(Target& t)
{
    Target* p = &t;
    const auto add = [&](const char* what, int iterations, std::function<void(benchmark::State&)> body) {
        benchmark::RegisterBenchmark(t.name(what).c_str(), std::move(body))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    };
    // Sets every line of the new order back to 'U' after each saved report, so the next iteration
    // receives against open lines again.
    const auto resetNewOrder = [p] {
        p->db().exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'U' WHERE RecordNumber = ?"), {p->newOrder});
    };

    add("save_new", 40, [p, resetNewOrder](benchmark::State& state) {
        // The header and lines are built once, outside the timed call.
        const ReceivingHeader h = header(*p, QStringLiteral("BENCH-NEW"), NewOrder, p->newOrder);
        const std::vector<ReceivingLine> l = lines(*p, NewOrder, p->newOrder);
        qint64 saved = 0;
        orSkip(state, [&] {
            timeCalls(
                state, p->name("save_new"), [&](long) { saved = receiving::saveReceivingReport(p->db(), h, l).recordNumber; },
                [&](long) {
                    removeReport(p->db(), saved);
                    resetNewOrder();
                });
        });
    });
    add("bare_new", 40, [p, resetNewOrder](benchmark::State& state) {
        qint64 saved = 0;
        orSkip(state, [&] {
            timeCalls(
                state, p->name("bare_new"), [&](long) { saved = bareNewReport(*p, false); },
                [&](long) {
                    removeReport(p->db(), saved);
                    resetNewOrder();
                });
        });
    });

    // The edited report: its first line removed, its second received short.
    std::vector<ReceivingLine> edited = lines(t, EditOrder, t.editOrder);
    edited[0].removed = true;
    // The second line is received short: 9 units at 50 gives 450.
    edited[1].quantity = 9;
    edited[1].totalCost = 450;
    // Every call saves the same pending report again, so no untimed cleanup is needed.
    add("save_edited", 40, [p, edited](benchmark::State& state) {
        ReceivingHeader h = header(*p, QStringLiteral("BENCH-EDIT"), EditOrder, p->editOrder);
        // A non-zero record number makes this save rewrite the existing report instead of adding
        // one.
        h.recordNumber = p->edited;
        h.remarks = QStringLiteral("EDITED");
        orSkip(state, [&] {
            timeCalls(state, p->name("save_edited"), [&](long) { receiving::saveReceivingReport(p->db(), h, edited); });
        });
    });
    add("bare_edited", 40, [p, edited](benchmark::State& state) {
        orSkip(state, [&] { timeCalls(state, p->name("bare_edited"), [&](long) { bareResave(*p, edited); }); });
    });

    add("save_correction", 40, [p](benchmark::State& state) {
        ReceivingHeader h = header(*p, QStringLiteral("BENCH-COR"), CorrectedOrder, p->correctedOrder);
        h.correction = true;
        h.rrNumber = QStringLiteral("BENCH-RR");
        // Points the correction at the posted report it takes back.
        h.oldRecordNumber = p->posted;
        h.approvedBy = QStringLiteral("BENCH");
        const std::vector<ReceivingLine> l = lines(*p, CorrectedOrder, p->correctedOrder);
        qint64 saved = 0;
        orSkip(state, [&] {
            timeCalls(
                state, p->name("save_correction"),
                [&](long) { saved = receiving::saveReceivingReport(p->db(), h, l).recordNumber; },
                [&](long) { removeReport(p->db(), saved); });
        });
    });
    add("bare_correction", 40, [p](benchmark::State& state) {
        qint64 saved = 0;
        orSkip(state, [&] {
            timeCalls(
                state, p->name("bare_correction"), [&](long) { saved = bareNewReport(*p, true); },
                [&](long) { removeReport(p->db(), saved); });
        });
    });

    // The window as the receiving list opens it for editing, on a session
    // of its own on this database.
    add("load_report", 20, [p](benchmark::State& state) {
        orSkip(state, [&] {
            // The session opens its own connection from the database spec; the window is built
            // once and only loadWindow is timed.
            benchitems::BenchSession session(db::Database::open(p->base.spec), p->location);
            receiving::frmPurchaseRecording window;
            window.setRecordNumber(p->loaded);
            window.setForPosting(true);
            // The controls of the previous opening go as the event loop would
            // take them.
            timeCalls(
                state, p->name("load_report"), [&](long) { window.loadWindow(); },
                [](long) { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
        });
    });
    add("bare_load", 20, [p](benchmark::State& state) {
        timeCalls(state, p->name("bare_load"), [&](long) {
            benchmark::DoNotOptimize(
                p->db().select(QStringLiteral("SELECT * FROM tbInvRRHeader WHERE RecordNumber = ?"), {p->loaded}));
            benchmark::DoNotOptimize(
                p->db().select(QStringLiteral("SELECT * FROM tbInvRRDetails WHERE RecordNumber = ?"), {p->loaded}));
        });
    });
}

// For example, small 20 ms and large 27 ms give 1.35x, which meets a 1.5x limit.
void growth(const std::string& label, const std::string& small, const std::string& large, double maxRatio)
{
    const double s = benchsupport::median(small), l = benchsupport::median(large);
    if (s <= 0 || l <= 0) {
        std::printf("%-46s not run\n", label.c_str());
        benchsupport::noteSkipped(label + " growth (not run)");
        return;
    }
    std::printf("%-46s small %9.3f ms   large %9.3f ms   ratio %6.2fx   <= %gx: %s\n", label.c_str(), s * 1e3,
                l * 1e3, l / s, maxRatio, benchsupport::countTarget(l / s <= maxRatio));
}

void summarise(const std::vector<std::unique_ptr<Target>>& targets)
{
    for (const auto& t : targets) {
        const bool sqlite = t->base.engine == QLatin1String("sqlite");
        std::printf("\n%s, %s database (%lld stock-card rows)\n", qPrintable(t->base.engine), t->size.c_str(),
                    t->historyRows);
        benchsupport::printAgainst("new 50-line report / bare writes", t->name("save_new"), t->name("bare_new"), 0, 3);
        benchsupport::printAgainst("edited report saved again / bare writes", t->name("save_edited"),
                                   t->name("bare_edited"), 0, 3);
        benchsupport::printAgainst("50-line correction / bare writes", t->name("save_correction"),
                                   t->name("bare_correction"), 0, 3);
        // The load has only the 200 ms SQLite limit; the 0 in the ratio position sets no ratio
        // target.
        benchsupport::printAgainst("window loads a 50-line report / bare SELECTs", t->name("load_report"),
                                   t->name("bare_load"), sqlite ? 200 : 0, 0);
    }
    for (const auto& t : targets) {
        // Each large target is compared with the small one of the same engine, built from the
        // names by hand.
        if (t->size != "large")
            continue;
        const std::string e = t->base.engine.toStdString();
        std::printf("\n%s, large against small\n", e.c_str());
        for (const char* op : {"save_new", "save_edited", "save_correction"})
            growth(op, e + "/small/" + op, e + "/large/" + op, 1.5);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Runs the widgets offscreen unless a platform is already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the window under test is a widget
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    benchsupport::SynthSize small;
    // Both sizes use 30 locations; only the item count differs.
    small.items = 10; // about 10 thousand history rows at 30 locations
    small.locations = 30;
    benchsupport::SynthSize large = small;
    large.items = qEnvironmentVariableIsSet("INVENTORY_BENCH_ITEMS") ? qEnvironmentVariableIntValue("INVENTORY_BENCH_ITEMS")
                                                                     : 4300; // about 5 million
    std::vector<std::unique_ptr<Target>> targets;
    // Small targets are prepared and registered before large ones, which also sets the order the
    // benchmarks run in.
    for (const auto& [size, label] : {std::pair{small, "small"}, {large, "large"}}) {
        std::printf("%s synthetic database: %s\n", label, qPrintable(size.describe()));
        for (BenchDatabase& b : benchsupport::benchDatabases(size)) {
            targets.push_back(prepare(std::move(b), label));
            registerFor(*targets.back());
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    summarise(targets);
    benchsupport::printVerdict();
    benchmark::Shutdown();
    return 0;
}
