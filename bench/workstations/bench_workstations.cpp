// Many workstations on one database. N stations, each a thread with its own
// connection, work for a fixed time through the calls the windows make, in
// the mix of a busy pharmacy: receiving reports of 1 to 20 lines saved then
// posted, transfers both ways between the same locations saved then posted,
// physical counts, purchase orders and requisitions saved, and now and then
// the writers outside postings: a product master saved with "Update
// Locations", the batch selling-price update and the For Order recompute.
// Two pools of stock: "hot" (40 items at the warehouse, the main pharmacy
// and the emergency room) and "realistic" (2,000 items at 5 locations;
// INVENTORY_BENCH_ITEMS and INVENTORY_BENCH_LOCATIONS make it smaller),
// each item counted with plenty at every location, its rows stored from
// the highest location down (out of the lock order, as rows added over the
// years are), in a fresh database per pool: PostgreSQL with 1, 8 and 16
// stations when INVENTORY_BENCH_PG names a server, SQLite with 1 and 4.
//
// Per cell: postings (receipt and transfer posts, counts) and documents
// saved per second, the time of a posting call, the runs repeated after a
// collision and, of those, the runs repeated after a deadlock (which the one
// lock order rules out), what the caller saw fail (server text reaching the user is
// flagged), what the program refused as it would refuse a user, documents
// left pending, the stock invariant and that every document was posted
// exactly once. Then the targets, from the same run.
//   bench_workstations [seconds per cell]   (or INVENTORY_BENCH_SECONDS; 30)
#include "app/ErrorHandling.h"
#include "db/Deadlocks.h"
#include "db/Migrations.h"
#include "items/items_procedures.h"
#include "movements/StockMovements.h"
#include "purchasing/po_save.h"
#include "receiving/ReceivingSave.h"
#include "receiving_docs/ReceivingPosting.h"
#include "requisitions/requisition_procedures.h"
#include "requisitions/requisition_save.h"
#include "stock/Adjustments.h"
#include "stock/stock_procedures.h"
#include "support/Fixtures.h"
#include "support/Medians.h"
#include "support/ReceivingFixtures.h"
#include "support/StockInvariant.h"
#include "support/TwoStations.h"
#include "transfers/TransferDocument.h"
#include "transfers/TransferPosting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <random>
#include <typeinfo>

namespace {

const QString Supplier = QStringLiteral("S1");
constexpr double Plenty = 100000; // counted at every location at the start

struct Pool {
    const char* name;
    int items;
    QStringList locations;
};

const Pool Hot{"hot", 40, {QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20")}};

// 2,000 items at 5 locations, or fewer as the environment says.
Pool realisticPool()
{
    Pool p{"realistic", 2000,
           {QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("22"),
            QStringLiteral("23")}};
    if (const int items = qEnvironmentVariableIntValue("INVENTORY_BENCH_ITEMS"); items > 0)
        p.items = std::min(items, p.items);
    if (const int locations = qEnvironmentVariableIntValue("INVENTORY_BENCH_LOCATIONS"); locations > 0)
        p.locations = p.locations.mid(0, std::max(2, locations));
    return p;
}
const Pool Realistic = realisticPool();

QString itemCode(int i)
{
    return QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------- database

// A fresh, migrated database for one pool: a SQLite file in a temporary
// folder, or a new schema in INVENTORY_BENCH_PG's database. Removed at the end.
struct PoolDatabase {
    db::ConnectionSpec spec;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<QTemporaryDir> folder;

    ~PoolDatabase()
    {
        db.reset();
        if (spec.engine == db::Engine::PostgreSQL) {
            db::ConnectionSpec owner = spec;
            owner.schema.clear();
            db::Database::open(owner)->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(spec.schema));
        }
    }
};

std::unique_ptr<PoolDatabase> freshDatabase(const std::optional<db::ConnectionSpec>& server, const Pool& pool)
{
    auto p = std::make_unique<PoolDatabase>();
    if (server) {
        p->spec = *server;
        // A generated name, never user text.
        p->spec.schema = QStringLiteral("workstations_%1_%2").arg(QCoreApplication::applicationPid()).arg(pool.name);
        db::Database::open(*server)->exec(QStringLiteral("CREATE SCHEMA %1").arg(p->spec.schema));
    } else {
        p->folder = std::make_unique<QTemporaryDir>();
        p->spec = db::ConnectionSpec::sqlite(p->folder->filePath(QStringLiteral("workstations.db")));
    }
    p->db = db::Database::open(p->spec);
    db::migrate(*p->db);
    return p;
}

void addLocation(db::Database& db, const QString& id, const QString& name, const QString& prefix, bool warehouse)
{
    // A flag of 0 says yes: every location here keeps stock.
    fixtures::insert(db, QStringLiteral("tbInvLocation"),
                     {{QStringLiteral("LocationID"), id},
                      {QStringLiteral("Location"), name},
                      {QStringLiteral("Status"), QStringLiteral("A")},
                      {QStringLiteral("IsWareHouse"), warehouse ? 0 : 1},
                      {QStringLiteral("isDispensingArea"), warehouse ? 1 : 0},
                      {QStringLiteral("WDPrefix"), prefix},
                      {QStringLiteral("RRPrefix"), prefix},
                      {QStringLiteral("MarkUp"), 0.0}});
}

// The hospital, its locations, one supplier, and every item of the pool
// counted with plenty at every location a day ago, with a markup to price
// by. An item's rows are written from the highest location down: stored out
// of the lock order, a writer that takes them as stored meets a transfer
// going the other way.
void stockUp(db::Database& db, const Pool& pool)
{
    static const std::map<QString, std::pair<QString, QString>> names{
        {QStringLiteral("18"), {QStringLiteral("CENTRAL WAREHOUSE"), QStringLiteral("CW")}},
        {QStringLiteral("19"), {QStringLiteral("MAIN PHARMACY"), QStringLiteral("PH")}},
        {QStringLiteral("20"), {QStringLiteral("EMERGENCY ROOM"), QStringLiteral("ER")}},
        {QStringLiteral("22"), {QStringLiteral("OPERATING ROOM"), QStringLiteral("OR")}},
        {QStringLiteral("23"), {QStringLiteral("OUTPATIENT PHARMACY"), QStringLiteral("OP")}}};
    const QDateTime counted = QDateTime::currentDateTime().addDays(-1);
    db::Transaction tx(db);
    fixtures::hospital(db);
    fixtures::addSupplier(db, Supplier, QStringLiteral("MEDSUPPLY INC."));
    for (const QString& l : pool.locations)
        addLocation(db, l, names.at(l).first, names.at(l).second, l == QLatin1String("18"));
    for (int i = 1; i <= pool.items; ++i) {
        fixtures::addItem(db, itemCode(i),
                          {{QStringLiteral("Packing"), 10}, {QStringLiteral("ListCost"), 100.0},
                           {QStringLiteral("AverageCost"), 10.0}});
        for (auto l = pool.locations.crbegin(); l != pool.locations.crend(); ++l)
            fixtures::countedAt(db, *l, itemCode(i), Plenty, counted,
                                {{QStringLiteral("AverageCost"), 10.0},
                                 {QStringLiteral("Markup_In"), 25.0},
                                 {QStringLiteral("Markup_Out"), 25.0}});
    }
    tx.commit();
    if (db.engine() == db::Engine::PostgreSQL)
        db.exec(QStringLiteral("ANALYZE"));
}

// ---------------------------------------------------------------- tallies

enum Call {
    ReceiptSave,
    ReceiptPost,
    TransferSave,
    TransferPost,
    Count,
    OrderSave,
    RequisitionSave,
    ProductSave,
    PriceBatch,
    Recompute,
    Calls
};
const char* const CallNames[Calls] = {"receipt save",     "receipt post", "transfer save", "transfer post",
                                      "count",            "order save",   "requisition save",
                                      "product save",     "price batch",  "for-order recompute"};
bool isPosting(Call c)
{
    return c == ReceiptPost || c == TransferPost || c == Count;
}

struct Failure {
    QString call;
    QString type;   // the exception's class
    QString shown;  // what the window would show
    QString server; // the server's own text behind a plain message
};

// What one station saw; merged once the stations have ended.
struct Tally {
    std::array<std::vector<double>, Calls> ms; // every call, failed or not
    int postings = 0;
    int documents = 0;
    std::map<QString, int> refused; // "call: why" -> times
    int askedAgain = 0;             // counts shown a new computer count and saved on Yes
    std::vector<Failure> failures;

    void add(const Tally& t)
    {
        for (int c = 0; c < Calls; ++c)
            ms[size_t(c)].insert(ms[size_t(c)].end(), t.ms[size_t(c)].begin(), t.ms[size_t(c)].end());
        postings += t.postings;
        documents += t.documents;
        for (const auto& [why, n] : t.refused)
            refused[why] += n;
        askedAgain += t.askedAgain;
        failures.insert(failures.end(), t.failures.begin(), t.failures.end());
    }
};

QString typeName(const std::exception& e)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const QString out = QString::fromLatin1(status == 0 ? name : typeid(e).name());
    std::free(name);
    return out;
}

// The server's own text, kept for the log when the user is told a plain one.
QString serverTextOf(const std::exception& e)
{
    const auto* contention = dynamic_cast<const db::Contention*>(&e);
    return contention ? contention->serverText() : QString();
}

Failure failureOf(Call call, std::exception_ptr error)
{
    Failure f{QLatin1String(CallNames[call]), QStringLiteral("?"), app::describeException(error), {}};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        f.type = typeName(e);
        f.server = serverTextOf(e);
    } catch (...) {
    }
    return f;
}

// Text of the server that a message box would show the user.
bool leaksServerText(const QString& shown)
{
    return shown.contains(QLatin1String("SQLSTATE")) || shown.contains(QLatin1String("ERROR:"))
           || shown.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
           || shown.contains(QLatin1String("Process "));
}

// Runs and times one call as a window runs it. `call` gives "" when it did
// its work, else why the program turned it down. A refusal the user would
// get (app::Refusal, an item not kept) counts as refused; anything else
// thrown is a failure seen by the caller. A step that is no call of the
// window's (a reading before it) is not timed.
bool attempt(Tally& t, Call which, const std::function<QString()>& call, bool timed = true)
{
    QElapsedTimer clock;
    clock.start();
    QString refusal;
    try {
        refusal = call();
    } catch (const app::Refusal& e) {
        refusal = e.description();
    } catch (const movements::NotStocked& e) {
        refusal = QStringLiteral("not kept at %1").arg(e.locationId());
    } catch (...) {
        if (timed)
            t.ms[which].push_back(double(clock.nsecsElapsed()) / 1e6);
        t.failures.push_back(failureOf(which, std::current_exception()));
        return false;
    }
    if (timed)
        t.ms[which].push_back(double(clock.nsecsElapsed()) / 1e6);
    if (!refusal.isEmpty())
        ++t.refused[QLatin1String(CallNames[which]) + QStringLiteral(": ") + refusal];
    return refusal.isEmpty();
}

// ---------------------------------------------------------------- a station

std::atomic<qint64> documentSerial{0}; // invoice and count numbers, unique in the run

class Station {
public:
    Station(db::Database& db, const Pool& pool, int number, quint32 seed)
        : db_(db), pool_(pool), user_(QStringLiteral("WS%1").arg(number + 1, 2, 10, QLatin1Char('0'))), random_(seed)
    {
        // Read at log-in: documents dated at it are posted at the present moment.
        serverDate_ = serverNow();
    }

    void workUntil(const std::chrono::steady_clock::time_point& deadline)
    {
        while (std::chrono::steady_clock::now() < deadline) {
            const int roll = pick(0, 99);
            if (roll < 25)
                receipt();
            else if (roll < 55)
                transfer();
            else if (roll < 76)
                count();
            else if (roll < 84)
                order();
            else if (roll < 92)
                requisition();
            else if (roll < 97)
                productSave();
            else if (roll < 99)
                priceBatch();
            else
                recompute();
        }
    }

    Tally tally;

private:
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    QString location() { return pool_.locations.at(pick(0, int(pool_.locations.size()) - 1)); }
    // 1 to 20 different items of the pool.
    QStringList items()
    {
        const int n = std::min(pick(1, 20), pool_.items);
        QStringList out;
        while (out.size() < n) {
            const QString item = itemCode(pick(1, pool_.items));
            if (!out.contains(item))
                out << item;
        }
        return out;
    }
    QDateTime serverNow()
    {
        return db::fromDb(db_.scalar(QStringLiteral("SELECT %1").arg(db_.dialect().now())));
    }

    void receipt()
    {
        receiving::ReceivingHeader h;
        h.locationId = location();
        h.supplierId = Supplier;
        h.transDate = serverDate_;
        h.transNum = QStringLiteral("INV-%1").arg(++documentSerial);
        h.purchaseType = 1;
        h.employeeCode = user_;
        std::vector<receiving::ReceivingLine> lines;
        for (const QString& item : items()) {
            receiving::ReceivingLine l;
            l.itemId = item;
            l.packing = 10;
            l.quantity = pick(1, 5);
            l.listCost = 100;
            l.totalCost = 100 * l.quantity;
            l.netCost = 10;
            l.regular = true;
            l.vatInclusive = QStringLiteral("N");
            l.averageCost = Money::fromDouble(10);
            // Now and then a line sets the selling prices of every location.
            l.updateAllLocations = pick(1, 20) == 1 ? QStringLiteral("Y") : QStringLiteral("N");
            lines.push_back(l);
        }
        qint64 record = 0;
        if (!attempt(tally, ReceiptSave, [&] {
                record = receiving::saveReceivingReport(db_, h, lines).recordNumber;
                return QString();
            }))
            return;
        ++tally.documents;
        receiving_docs::PostingContext c;
        c.userId = user_;
        if (attempt(tally, ReceiptPost, [&] {
                const auto done = receiving_docs::postDocument(db_, record, QStringLiteral("PU"), c);
                return done == receiving_docs::Outcome::Done ? QString() : QStringLiteral("already posted");
            }))
            ++tally.postings;
    }

    void transfer()
    {
        transfers::TransferHeader h;
        h.transNum = transfers::NewNumber;
        h.transDate = serverDate_;
        h.locationId = location();
        do
            h.targetLocationId = location();
        while (h.targetLocationId == h.locationId);
        std::vector<transfers::TransferLine> lines;
        for (const QString& item : items()) {
            transfers::TransferLine l;
            l.itemId = item;
            l.quantity = pick(1, 5);
            l.unitCost = 10;
            lines.push_back(l);
        }
        transfers::SaveContext saving;
        saving.employeeCode = user_;
        qint64 record = 0;
        if (!attempt(tally, TransferSave, [&] {
                record = transfers::saveTransfer(db_, h, lines, saving).recordNumber;
                return QString();
            }))
            return;
        ++tally.documents;
        transfers::PostingContext c;
        c.userId = user_;
        c.serverDate = serverDate_;
        if (attempt(tally, TransferPost, [&] {
                return transfers::postTransfer(db_, record, {}, c) == transfers::Outcome::Done
                           ? QString()
                           : QStringLiteral("already posted");
            }))
            ++tally.postings;
    }

    // As the count window: the server's time and the computer count shown,
    // the count typed near it; when stock moved meanwhile the user is shown
    // the new figure and answers Yes.
    void count()
    {
        stock::Adjustment a;
        a.locationId = location();
        a.itemId = itemCode(pick(1, pool_.items));
        a.document = QStringLiteral("K%1").arg(++documentSerial);
        a.userId = user_;
        a.reason = QStringLiteral("CYCLE COUNT");
        bool saved = false;
        if (!attempt(tally, Count, [&] {
                const QDateTime now = serverNow();
                a.moment = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
                const double shown =
                    db_.scalar(QStringLiteral("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
                               {a.locationId, a.itemId})
                        .toDouble();
                a.shownOnHand = shown;
                a.quantity = std::max(0.0, std::round(shown) + pick(-5, 5));
                return QString();
            }, false))
            return;
        for (int asked = 0; !saved && asked < 5; ++asked) {
            if (asked > 0)
                ++tally.askedAgain;
            if (!attempt(tally, Count, [&] {
                    const stock::AdjustmentOutcome out = stock::saveAdjustment(db_, a);
                    saved = out.saved;
                    a.shownOnHand = out.oldBalance;
                    return QString();
                }))
                return;
        }
        if (saved)
            ++tally.postings;
    }

    void order()
    {
        purchasing::POSaveRequest r;
        r.header.poNumber = QStringLiteral("New");
        r.header.supplierId = Supplier;
        r.header.orderDate = serverDate_;
        r.header.locationId = location();
        r.header.userId = user_;
        for (const QString& item : items()) {
            purchasing::POLine l;
            l.marker = QStringLiteral("+");
            l.itemId = item;
            l.units = pick(1, 10);
            l.packing = 10;
            l.cost = Money::fromDouble(100);
            purchasing::applyLineRule(l);
            r.header.totalCost += l.total;
            r.lines.push_back(l);
        }
        if (attempt(tally, OrderSave, [&] {
                return purchasing::savePurchaseOrder(db_, r).outcome == purchasing::SaveOutcome::Saved
                           ? QString()
                           : QStringLiteral("not saved");
            }))
            ++tally.documents;
    }

    void requisition()
    {
        const requisitions::LineRules rules;
        requisitions::Requisition r;
        r.rivDate = serverDate_.date().startOfDay();
        r.locationId = location();
        r.requisitioner = QStringLiteral("EMP01");
        r.userId = user_;
        for (const QString& item : items()) {
            requisitions::RequisitionLine l;
            l.itemId = item;
            l.description = QStringLiteral("ITEM ") + item;
            requisitions::setPacking(l, 1);
            requisitions::setQuantity(l, pick(1, 50), rules);
            requisitions::setPrice(l, 0, 10, rules);
            r.lines.push_back(l);
        }
        if (attempt(tally, RequisitionSave, [&] {
                return requisitions::saveRequisition(db_, r).outcome == requisitions::SaveOutcome::Saved
                           ? QString()
                           : QStringLiteral("not saved");
            }))
            ++tally.documents;
    }

    // The product master saved with "Update Locations" after its markups
    // changed, through the calls its save makes: the prices the
    // confirmation showed, read before; then, in one transaction, the rows
    // taken, the master's discount, every location's fixed prices and the
    // new prices of the locations that follow the master.
    void productSave()
    {
        items::MasterPriceChange change;
        change.itemId = itemCode(pick(1, pool_.items));
        change.oldMarkupIn = change.oldMarkupOut = 25;
        change.markupIn = change.markupOut = pick(0, 1) ? 25.0 : 30.0;
        change.averageCost = Money::fromDouble(10);
        change.listCost = 100;
        change.packing = 10;
        change.stepIn = change.stepOut = Money::fromDouble(0.25);
        std::vector<items::LocationReprice> repriced;
        if (!attempt(tally, ProductSave, [&] {
                repriced = items::repricedLocations(db_, change);
                return QString();
            }, false))
            return;
        if (attempt(tally, ProductSave, [&] {
                db::retrying(db_, [&] {
                    db::Transaction tx(db_);
                    const QStringList locations = items::lockProduct(db_, change.itemId);
                    items::saveProductDiscount(db_, change.itemId, Money(), 0, {});
                    items::copyFixedPricesToLocations(db_, change.itemId, locations, Money(), Money(), Money());
                    items::Inv_PriceChangeFromMaster_SaveChange(db_, change, repriced, serverDate_, user_);
                    items::Inv_PriceChangeFromMaster(db_, change.itemId, repriced);
                    tx.commit();
                });
                return QString();
            }))
            ++tally.documents;
    }

    // The batch selling-price update at a location: the candidates listed,
    // then those of up to 20 items (in no particular order) marked and
    // updated. The rounding step alternates so there is always something
    // to update.
    void priceBatch()
    {
        stock::PriceRun run;
        run.sessionKey = user_;
        run.priceType = pick(0, 1) ? QStringLiteral("I") : QStringLiteral("O");
        run.locationId = location();
        run.step = Money::fromDouble(pick(0, 1) ? 0.25 : 1.0);
        std::vector<stock::PriceMark> marks;
        if (!attempt(tally, PriceBatch, [&] {
                stock::sp_Inv_ComputeSellingPrice(db_, run);
                const std::vector<db::Row> candidates = run.priceType == QLatin1String("I")
                                                            ? stock::sp_Inv_LoadSellingPriceIn(db_, user_, run.locationId)
                                                            : stock::sp_Inv_LoadSellingPriceOut(db_, user_, run.locationId);
                const QStringList chosen = items();
                for (const db::Row& c : candidates)
                    if (chosen.contains(c.text(QStringLiteral("ItemID"))))
                        marks.push_back({run.locationId, c.text(QStringLiteral("ItemID")), QStringLiteral("Y")});
                std::shuffle(marks.begin(), marks.end(), random_);
                return QString();
            }, false))
            return;
        if (attempt(tally, PriceBatch, [&] {
                stock::applyPriceUpdate(db_, run, user_, marks);
                return QString();
            }))
            ++tally.documents;
    }

    // The For Order window's recompute of the AMC at a location.
    void recompute()
    {
        if (attempt(tally, Recompute, [&] {
                requisitions::recomputeForOrder(db_, location(), false);
                return QString();
            }))
            ++tally.documents;
    }

    db::Database& db_;
    const Pool& pool_;
    QString user_;
    std::mt19937 random_;
    QDateTime serverDate_;
};

// ---------------------------------------------------------------- checks

// Every posted report has one PU row per line, every posted transfer one WD
// row per line at its source and one RT row per line at its target, every
// count one AD row; pending documents none. Returns one line per break.
QStringList postedOnceBreaks(db::Database& db)
{
    QStringList breaks;
    const auto posted = [](const db::Row& r) {
        return r.text(QStringLiteral("Status")) == QLatin1String("P") ? r.integer(QStringLiteral("n")) : 0;
    };

    QHash<qint64, qint64> receiptRows;
    for (const db::Row& r : db.select(QStringLiteral("SELECT RRecordNumber, COUNT(*) AS n FROM tbInvStockCard "
                                                     "WHERE SummaryCode = ? GROUP BY RRecordNumber"),
                                      {QStringLiteral("PU")}))
        receiptRows.insert(r.integer(QStringLiteral("RRecordNumber")), r.integer(QStringLiteral("n")));
    for (const db::Row& r : db.select(QStringLiteral(
             "SELECT h.RecordNumber, h.Status, COUNT(d.ItemID) AS n FROM tbInvRRHeader h "
             "LEFT JOIN tbInvRRDetails d ON d.RecordNumber = h.RecordNumber GROUP BY h.RecordNumber, h.Status"))) {
        const qint64 rows = receiptRows.value(r.integer(QStringLiteral("RecordNumber")));
        if (rows != posted(r))
            breaks << QStringLiteral("report %1: %2 PU rows for %3 lines")
                          .arg(r.integer(QStringLiteral("RecordNumber")))
                          .arg(rows)
                          .arg(posted(r));
    }

    // Transfer rows carry the document's number, not its record.
    const auto where = [](const QString& code, const QString& location, const QString& number) {
        return code + QLatin1Char('|') + location + QLatin1Char('|') + number;
    };
    QHash<QString, qint64> transferRows;
    for (const db::Row& r : db.select(QStringLiteral(
             "SELECT SummaryCode, LocationID, RefNum, COUNT(*) AS n FROM tbInvStockCard "
             "WHERE SummaryCode IN (?, ?) GROUP BY SummaryCode, LocationID, RefNum"),
             {QStringLiteral("WD"), QStringLiteral("RT")}))
        transferRows.insert(where(r.text(QStringLiteral("SummaryCode")), r.text(QStringLiteral("LocationID")),
                                  r.text(QStringLiteral("RefNum"))),
                            r.integer(QStringLiteral("n")));
    QSet<QString> numbers;
    for (const db::Row& r : db.select(QStringLiteral(
             "SELECT h.RecordNumber, h.Status, h.LocationID, h.TargetLocationID, h.TransNum, COUNT(d.ItemID) AS n "
             "FROM tbInvWithdrawHeader h LEFT JOIN tbInvWithdrawDetails d ON d.RecordNumber = h.RecordNumber "
             "GROUP BY h.RecordNumber, h.Status, h.LocationID, h.TargetLocationID, h.TransNum"))) {
        const QString number = r.text(QStringLiteral("TransNum"));
        const QString source = r.text(QStringLiteral("LocationID"));
        const qint64 out = transferRows.value(where(QStringLiteral("WD"), source, number));
        const qint64 in =
            transferRows.value(where(QStringLiteral("RT"), r.text(QStringLiteral("TargetLocationID")), number));
        if (out != posted(r) || in != posted(r))
            breaks << QStringLiteral("transfer %1: %2 WD and %3 RT rows for %4 lines")
                          .arg(number)
                          .arg(out)
                          .arg(in)
                          .arg(posted(r));
        if (numbers.contains(source + QLatin1Char('|') + number))
            breaks << QStringLiteral("transfer number %1 given twice").arg(number);
        numbers.insert(source + QLatin1Char('|') + number);
    }

    QHash<QString, qint64> countRows;
    for (const db::Row& r : db.select(QStringLiteral("SELECT RefNum, COUNT(*) AS n FROM tbInvStockCard "
                                                     "WHERE SummaryCode = ? GROUP BY RefNum"),
                                      {QStringLiteral("AD")}))
        countRows.insert(r.text(QStringLiteral("RefNum")), r.integer(QStringLiteral("n")));
    for (const db::Row& r :
         db.select(QStringLiteral("SELECT TransNum, COUNT(*) AS n FROM tbInvAdjustment GROUP BY TransNum"))) {
        const qint64 rows = countRows.value(r.text(QStringLiteral("TransNum")));
        if (rows != r.integer(QStringLiteral("n")))
            breaks << QStringLiteral("count %1: %2 AD rows for %3 saves")
                          .arg(r.text(QStringLiteral("TransNum")))
                          .arg(rows)
                          .arg(r.integer(QStringLiteral("n")));
    }
    return breaks;
}

qint64 unposted(db::Database& db)
{
    return db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM tbInvRRHeader WHERE Status IS NULL) "
                                    "+ (SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE Status IS NULL)"))
        .toLongLong();
}

// ---------------------------------------------------------------- a cell

struct Cell {
    QString engine;
    QString pool;
    int stations = 0;
    double seconds = 0;
    Tally tally;
    qint64 retries = 0;
    qint64 deadlocks = 0; // of the retries, those after a deadlock
    qint64 pending = 0; // documents the cell left unposted
    QStringList invariantBreaks;
    QStringList onceBreaks;

    double postingsPerSecond() const { return tally.postings / seconds; }
    std::vector<double> postingTimes() const
    {
        std::vector<double> out;
        for (int c = 0; c < Calls; ++c)
            if (isPosting(Call(c)))
                out.insert(out.end(), tally.ms[size_t(c)].begin(), tally.ms[size_t(c)].end());
        std::sort(out.begin(), out.end());
        return out;
    }
    bool sound() const { return invariantBreaks.isEmpty() && onceBreaks.isEmpty(); }
};

double quantile(const std::vector<double>& sorted, double q)
{
    return sorted.empty() ? 0 : sorted[size_t(std::lround(q * double(sorted.size() - 1)))];
}

void printCell(const Cell& c)
{
    const std::vector<double> posting = c.postingTimes();
    int refused = 0;
    for (const auto& [why, n] : c.tally.refused)
        refused += n;
    std::printf("%-10s %-9s %2d %8.1f %8.1f %8.1f %8.1f %8.1f %7lld %8lld %6zu %7d %8lld %-9s %s\n",
                qPrintable(c.engine), qPrintable(c.pool), c.stations, c.postingsPerSecond(),
                c.tally.documents / c.seconds, quantile(posting, 0.5), quantile(posting, 0.95),
                posting.empty() ? 0 : posting.back(), c.retries, c.deadlocks, c.tally.failures.size(), refused, c.pending, c.invariantBreaks.isEmpty() ? "holds" : "BROKEN",
                c.onceBreaks.isEmpty() ? "yes" : "NO");
    QStringList calls;
    for (int k = 0; k < Calls; ++k) {
        std::vector<double> ms = c.tally.ms[size_t(k)];
        std::sort(ms.begin(), ms.end());
        calls << QStringLiteral("%1 %2: %3/%4/%5")
                     .arg(QLatin1String(CallNames[k]))
                     .arg(ms.size())
                     .arg(quantile(ms, 0.5), 0, 'f', 1)
                     .arg(quantile(ms, 0.95), 0, 'f', 1)
                     .arg(ms.empty() ? 0 : ms.back(), 0, 'f', 1);
    }
    std::printf("    calls, count p50/p95/max ms: %s\n", qPrintable(calls.join(QStringLiteral("; "))));
    if (c.tally.askedAgain > 0)
        std::printf("    counts asked again (stock moved since shown, saved on Yes): %d\n", c.tally.askedAgain);
    // The distinct failures (numbers aside: a process or transaction number
    // differs each time), the first few, each with how often it came and
    // its first text in full.
    struct Kind {
        int times = 0;
        QString first;
        QString server;
    };
    std::map<QString, Kind> kinds;
    for (const Failure& f : c.tally.failures) {
        const QString leak = leaksServerText(f.shown) ? QStringLiteral(" SERVER TEXT SHOWN TO THE USER") : QString();
        const QString text = QStringLiteral("%1 <- %2: \"%3\"%4").arg(f.call, f.type, f.shown.simplified(), leak);
        Kind& k = kinds[QString(text).replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"))];
        if (k.times++ == 0) {
            k.first = text;
            if (f.server != f.shown)
                k.server = f.server.simplified();
        }
    }
    int listed = 0;
    for (const auto& [key, k] : kinds) {
        if (++listed > 4) {
            std::printf("    failure: ... %zu kinds in all\n", kinds.size());
            break;
        }
        std::printf("    failure x%d: %s\n", k.times, qPrintable(k.first.left(400)));
        if (!k.server.isEmpty())
            std::printf("      server said: %s\n", qPrintable(k.server.left(400)));
    }
    for (const auto& [why, n] : c.tally.refused)
        std::printf("    refused x%d: %s\n", n, qPrintable(why));
    for (const QString& b : c.invariantBreaks.mid(0, 3) + c.onceBreaks.mid(0, 3))
        std::printf("    BREAK: %s\n", qPrintable(b));
}

Cell runCell(PoolDatabase& p, const QString& engine, const Pool& pool, int stations, int seconds)
{
    Cell cell;
    cell.engine = engine;
    cell.pool = QString::fromLatin1(pool.name);
    cell.stations = stations;
    const qint64 retriesBefore = db::retriesTaken();
    const qint64 deadlocksBefore = db::deadlockRetriesTaken();
    const qint64 pendingBefore = unposted(*p.db);
    std::vector<Tally> tallies(static_cast<size_t>(stations));
    std::atomic<qint64> startedAt{0};
    QElapsedTimer clock;
    clock.start();
    const QStringList broken = testsupport::stations(p.spec, stations, 1, [&](int n, int, db::Database& own) {
        Station s(own, pool, n, quint32(1000 * stations + n + (pool.items == Hot.items ? 0 : 500)));
        qint64 none = 0;
        startedAt.compare_exchange_strong(none, clock.nsecsElapsed());
        s.workUntil(std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
        tallies[size_t(n)] = std::move(s.tally);
    });
    cell.seconds = double(clock.nsecsElapsed() - startedAt.load()) / 1e9;
    cell.retries = db::retriesTaken() - retriesBefore;
    cell.deadlocks = db::deadlockRetriesTaken() - deadlocksBefore;
    for (const Tally& t : tallies)
        cell.tally.add(t);
    for (const QString& b : broken) // a station that could not work at all
        cell.tally.failures.push_back({QStringLiteral("station"), QStringLiteral("-"), b, {}});
    cell.pending = unposted(*p.db) - pendingBefore;
    cell.invariantBreaks = testsupport::stockInvariantBreaks(*p.db);
    cell.onceBreaks = postedOnceBreaks(*p.db);
    printCell(cell);
    std::fflush(stdout);
    return cell;
}

int secondsPerCell(int argc, char** argv)
{
    const QString given = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("INVENTORY_BENCH_SECONDS");
    if (given.isEmpty())
        return 30;
    bool ok = false;
    const int s = given.toInt(&ok);
    if (!ok || s < 1 || s > 3600) {
        std::fprintf(stderr, "the seconds per cell must be a whole number from 1 to 3600\n");
        std::exit(2);
    }
    return s;
}

const Cell* find(const std::vector<Cell>& cells, const char* engine, const Pool& pool, int stations)
{
    for (const Cell& c : cells)
        if (c.engine == QLatin1String(engine) && c.pool == QLatin1String(pool.name) && c.stations == stations)
            return &c;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = secondsPerCell(argc, argv);

    std::optional<db::ConnectionSpec> server;
    if (const QString info = qEnvironmentVariable("INVENTORY_BENCH_PG"); !info.isEmpty()) {
        server = db::ConnectionSpec::postgres(info);
        if (!server) {
            std::fprintf(stderr, "INVENTORY_BENCH_PG must read \"host=... port=... dbname=... user=...\"\n");
            return 2;
        }
    } else {
        std::printf("PostgreSQL skipped: INVENTORY_BENCH_PG is not set\n");
        benchsupport::noteSkipped("PostgreSQL (INVENTORY_BENCH_PG is not set)");
    }

    if (server)
        std::printf("%s, a fresh schema per pool\n", qPrintable(server->describe()));
    std::printf("SQLite: a fresh file per pool in a temporary folder\n");
    std::printf("%d s per cell; postings = receipt posts + transfer posts + counts; times in ms\n", seconds);
    std::printf("%-10s %-9s %2s %8s %8s %8s %8s %8s %7s %8s %6s %7s %8s %-9s %s\n", "engine", "pool", "N", "post/s",
                "docs/s", "p50", "p95", "max", "retries", "deadlock", "fails", "refused", "unposted", "invariant",
                "posted-once");
    std::vector<Cell> cells;
    struct Engine {
        const char* name;
        std::optional<db::ConnectionSpec> server;
        std::vector<int> stations;
    };
    std::vector<Engine> engines{{"sqlite", std::nullopt, {1, 4}}};
    if (server)
        engines.insert(engines.begin(), Engine{"postgresql", server, {1, 8, 16}});
    for (const Engine& e : engines)
        for (const Pool* pool : {&Hot, &Realistic}) {
            const std::unique_ptr<PoolDatabase> p = freshDatabase(e.server, *pool);
            stockUp(*p->db, *pool);
            for (int n : e.stations)
                cells.push_back(runCell(*p, QLatin1String(e.name), *pool, n, seconds));
        }

    std::printf("\n");
    if (server) {
        for (const Pool* pool : {&Hot, &Realistic})
            for (int n : {8, 16}) {
                const Cell* c = find(cells, "postgresql", *pool, n);
                std::printf("no failure seen by the caller, postgresql %s, %d stations: %zu   %s\n", pool->name, n,
                            c->tally.failures.size(), benchsupport::countTarget(c->tally.failures.empty()));
                std::printf("no run repeated after a deadlock, postgresql %s, %d stations: %lld   %s\n", pool->name,
                            n, c->deadlocks, benchsupport::countTarget(c->deadlocks == 0));
            }
        const Cell* one = find(cells, "postgresql", Realistic, 1);
        const Cell* eight = find(cells, "postgresql", Realistic, 8);
        const double ratio = one->postingsPerSecond() > 0 ? eight->postingsPerSecond() / one->postingsPerSecond() : 0;
        std::printf("postings per second, realistic, 8 stations against 1: %.1f / %.1f = %.2fx (at least 5x)   %s\n",
                    eight->postingsPerSecond(), one->postingsPerSecond(), ratio, benchsupport::countTarget(ratio >= 5));
        const double p95 = quantile(eight->postingTimes(), 0.95);
        std::printf("posting p95, realistic, 8 stations: %.1f ms (under 1000 ms)   %s\n", p95,
                    benchsupport::countTarget(eight->tally.postings > 0 && p95 < 1000));
    } else {
        benchsupport::noteSkipped("the PostgreSQL targets");
    }
    const bool sound = std::all_of(cells.begin(), cells.end(), [](const Cell& c) { return c.sound(); });
    std::printf("stock invariant and every document posted once, all %zu cells   %s\n", cells.size(),
                benchsupport::countTarget(sound));
    benchsupport::printVerdict();
    return 0;
}
