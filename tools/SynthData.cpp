/*
 * Generates a synthetic multi-year stock history for a hospital. The Generator adds a warehouse
 * and dispensing areas, random products drawn from the sample catalog, and an opening count. Then,
 * month by month, it sorts that month's events and applies them: orders, deliveries, returns to
 * supplier, transfers, sales, sale returns, credit memos and half-yearly counts. Stock is tracked
 * in memory per product and site, and every row goes through RowWriters that Batches commits in
 * blocks. Master and inventory rows are written last, with the closing costs and balances. build()
 * drops the filled tables' indexes, generates, and rebuilds them, into a side file renamed over a
 * SQLite database, or in one transaction on a server.
 */
#include "SynthData.h"

#include "Pricing.h"
#include "RowWriter.h"
#include "SampleCatalog.h"
#include "SampleData.h"

#include "db/Migrations.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <stdexcept>
#include <tuple>
#include <unistd.h>

namespace synth {

namespace {

using dbtool::money;
using dbtool::RowWriter;
namespace cat = sampledata::catalog;

// Draws from mt19937_64 with plain arithmetic, so that a seed gives the same
// numbers with every standard library (the std distributions do not).
class Random {
public:
    // One 64-bit Mersenne Twister seeded from the options, shared by every random choice, so the
    // order of calls fixes the data set.
    explicit Random(quint64 seed) : engine_(seed) {}
    // Whole number in [lo, hi].
    qint64 between(qint64 lo, qint64 hi) { return lo + qint64(engine_() % quint64(hi - lo + 1)); }
    // In [0, 1).
    double unit() { return double(engine_() >> 11) * (1.0 / 9007199254740992.0); }
    // True with probability p: chance(0.3) is true on about three calls in ten.
    bool chance(double p) { return unit() < p; }

private:
    std::mt19937_64 engine_;
};

// Moments are seconds counted from midnight of the period's first day; t / Day picks the day and t
// % Day the time of day.
constexpr qint64 Day = 86400;
constexpr qint64 Hour = 3600;
const QString Poster = QStringLiteral("ADMIN");
const QString Cashier = QStringLiteral("CASHIER1");
// Lines per purchase order before it is split; a pick list is split at LinesPerTransfer.
constexpr size_t LinesPerOrder = 25;
constexpr size_t LinesPerTransfer = 40;

// Every value bound by this generator goes through a RowWriter; this counts
// the rows and commits every `size` of them, the writers' held rows first.
class Batches {
public:
    // A transaction is open from construction. size is at least 1, so the modulo in counted()
    // never divides by zero.
    Batches(db::Database& db, int size) : db_(db), size_(std::max(1, size)) { tx_.emplace(db_); }
    void track(std::initializer_list<RowWriter*> writers) { writers_.assign(writers); }
    void counted()
    {
        // With size 5000, the commits come after rows 5000, 10000 and so on. Writers are flushed
        // first so their held rows fall inside the transaction being committed.
        if (++rows_ % size_ == 0) {
            flush();
            tx_->commit();
            tx_.emplace(db_);
        }
    }
    // Writes the rows still held, commits the last partial block and leaves no transaction open.
    void finish()
    {
        flush();
        tx_->commit();
        tx_.reset();
    }
    qint64 rows() const { return rows_; }

private:
    void flush()
    {
        for (RowWriter* w : writers_)
            w->flush();
    }

    // The writers must be registered through track() before the first counted(), so that flush()
    // reaches them; the Generator's constructor does this.
    db::Database& db_;
    int size_;
    qint64 rows_ = 0;
    std::optional<db::Transaction> tx_;
    std::vector<RowWriter*> writers_;
};

// Rows per INSERT statement: one round trip to a server carries many.
constexpr int RowsPerStatement = 1000;
// Where writeStock() puts the year's closing costs in a master row.
constexpr int MasterListCost = 13;
// Positions in Product::masterRow of the ListCost and AverageCost columns, counted in the master
// writer's column list (ItemID at 0).
constexpr int MasterAverageCost = 14;

// packCost is per pack and moves with each order; averageCost is per stock unit and moves with
// each delivery.
struct Product {
    QString id;
    QVariantList masterRow; // written at the end, with the costs the year ends with
    const cat::Item* item;
    QString supplier;
    double packCost;       // current list cost of one pack
    Money averageCost;     // per stock unit
    double demand;         // units per month at each dispensing area
    double markupIn, markupOut;
};

// The first site is always the warehouse; all others are dispensing areas.
struct Site {
    QString id;
    QString prefix;
    bool warehouse;
};

// What happens at one moment. Sorting by all four fields gives one order.
struct Event {
    // The enum order doubles as the tie-break when two events share a moment, so a count comes
    // after everything else at its time.
    enum Kind { Order, Delivery, Return, Transfer, Sale, SaleReturn, CreditMemo, Count };
    // Seconds since the period began.
    qint64 t;
    int kind;
    int a;  // product, supplier or site, by kind
    int b;  // site for product events
    qint64 qty = 0;
    bool operator<(const Event& o) const
    {
        return std::tie(t, kind, a, b) < std::tie(o.t, o.kind, o.a, o.b);
    }
};

// packs are whole packs at the order's pack cost. sequence numbers the lines from 1 within one
// order.
struct OrderLine {
    int product;
    qint64 packs;
    double packCost;
    qint64 sequence;
};

// A delivered line that a return may take back.
struct Receipt {
    int product;
    qint64 record;
    QString invoice;
    QString lot;
    QString expiry;
    double unitCost;
};

// An order waiting for its delivery within the same month; record and number are the PO's.
struct PendingOrder {
    qint64 record = 0;
    QString number;
    qint64 orderTime = 0;
    std::vector<OrderLine> lines;
};

// Takes the first column of each row, removes every P in either case, trims and parses. "P0042"
// gives 42, and text that is not a number after that is skipped. Returns 0 when nothing parses, so
// numbering then starts at 1.
qint64 highestNumber(db::Database& db, const QString& sql)
{
    qint64 best = 0;
    for (const db::Row& r : db.select(sql)) {
        QString code = r.at(0).toString();
        code.remove(QLatin1Char('P'), Qt::CaseInsensitive);
        bool ok = false;
        const qint64 n = code.trimmed().toLongLong(&ok);
        if (ok)
            best = std::max(best, n);
    }
    return best;
}

// Holds all simulation state in memory and writes rows as events happen. run() is the only entry
// point, after startNumbersAfter().
class Generator {
public:
    // Members are built in declaration order: rng_ from the seed, then batches_, which opens the
    // first transaction, then the writers. Each writer's column list must match, position by
    // position, the value lists given to put() for it.
    Generator(db::Database& db, const Options& o, const Progress& progress)
        : db_(db), o_(o), progress_(progress), rng_(o.seed), batches_(db, o.rowsPerTransaction),
          master_(db, QStringLiteral("tbInvMaster"),
                  {"ItemID", "ItemName", "ItemDesc", "BrandName", "BarCode", "ItemStatus", "SupplierID", "GenericID",
                   "ItemClassificationID", "UnitOfMeasureID", "GroupCode", "ItemCategory", "Packing", "ListCost",
                   "AverageCost", "MarkupIn", "MarkupOut", "OralInject", "IsSeniorDiscounted", "WithLOTNumber",
                   "IncludeInStatement", "isHighAlert", "isRefrigerated"}, RowsPerStatement),
          location_(db, QStringLiteral("tbInvLocation"),
                    {"LocationID", "Location", "Status", "IsWareHouse", "isDispensingArea", "AllowOrder",
                     "isFentiqPrice", "MarkUp", "ExcludePriceUpdate", "RRPrefix", "POPrefix", "WDPrefix", "WDCounter"},
                    RowsPerStatement),
          invent_(db, QStringLiteral("tbInvent"),
                  {"LocationID", "ItemID", "OnHand", "ADSStock", "isADSStock", "LastInventoryCount", "ManualCount",
                   "ItemStatus", "Markup_In", "Markup_Out", "SellingPriceIn", "SellingPriceOut", "AverageCost",
                   "MinStockLevel", "AveConsumption", "isFloor", "isCeiling", "Floor", "Ceiling", "isConvenience",
                   "WithVAT", "ListCost"}, RowsPerStatement),
          card_(db, QStringLiteral("tbInvStockCard"),
                {"LocationID", "ItemID", "TransDate", "SummaryCode", "ItemType", "Quantity", "Balance", "RefNum",
                 "TargetLocationID", "RRecordNumber", "NetCost", "Amount", "LotNumber", "Consumption_Date", "UserID"},
                RowsPerStatement),
          adjustment_(db, QStringLiteral("tbInvAdjustment"),
                      {"LocationID", "ItemID", "TransNum", "TransDate", "OldBalance", "NewBalance", "AverageCost",
                       "CorrectionDate", "UserID", "Purpose"}, RowsPerStatement),
          poHeader_(db, QStringLiteral("tbInvPOHeader"),
                    {"RecordNumber", "PONumber", "OrderDate", "OrderStatus", "SupplierID", "LocationID", "TotalCost",
                     "TermsID", "isVat", "CurrencyID", "Discount", "FixedDiscount", "isEP", "EmployeeID", "UserID",
                     "isPrinted", "Delivered"}, RowsPerStatement),
          poDetails_(db, QStringLiteral("tbInvPODetails"),
                     {"RecordNumber", "PONumber", "SequenceNumber", "ItemID", "Quantity", "Packing", "UnitOfMeasureID",
                      "UnitCost", "Total", "Discount", "AddDiscount", "NetAmount", "WithVAT", "Free", "LocationID",
                      "OrderStatus", "BackOrder", "QuantityRecv", "RIVRecordNumber", "OrigItemID"}, RowsPerStatement),
          rrHeader_(db, QStringLiteral("tbInvRRHeader"),
                    {"RecordNumber", "SummaryCode", "RRNumber", "Status", "LocationID", "SupplierID", "TransDate",
                     "TransNum", "PONumber", "DocNum", "PORecordNumber", "PU_ID", "InvoiceDate", "PODate", "TermsID",
                     "DeliveryDate", "Remarks", "EmergencyPurchase", "CorrectionEntry", "OldRecordNumber"},
                    RowsPerStatement),
          rrDetails_(db, QStringLiteral("tbInvRRDetails"),
                     {"RecordNumber", "ItemID", "Quantity", "Packing", "ListCost", "NetCost", "TotalNetCost",
                      "AverageCost", "Discount", "AddDiscount", "VAT", "VatInclusive", "QtyOrdered", "BackOrder",
                      "LotNumber", "ExpirationDate", "FreeGoods", "Donation", "Regular", "PORecordNumber", "PONumber",
                      "POSequenceNumber", "isADS", "isTrans", "isConvertKit", "isUpdateAllLoc"}, RowsPerStatement),
          wdHeader_(db, QStringLiteral("tbInvWithdrawHeader"),
                    {"RecordNumber", "TransNum", "TransDate", "LocationID", "TargetLocationID", "Status",
                     "CorrectionEntry"}, RowsPerStatement),
          wdDetails_(db, QStringLiteral("tbInvWithdrawDetails"),
                     {"RecordNumber", "ItemID", "Quantity", "UnitCost", "ForRetail", "isADS", "ExpiryDate", "isTrans",
                      "isTransKit"}, RowsPerStatement),
          rivHeader_(db, QStringLiteral("tbInvRIVHeader"),
                     {"RecordNumber", "RIVNumber", "RIVDate", "LocationID", "Purpose", "Requisitioner", "UserID", "isEP"},
                     RowsPerStatement),
          rivDetails_(db, QStringLiteral("tbInvRIVDetails"),
                      {"RecordNumber", "SequenceNumber", "ItemID", "Description", "Qty", "UOM", "Packing", "BOH", "AMC",
                       "DDate", "DQty", "UnitCost", "Generic"}, RowsPerStatement)
    {
        // Every writer is tracked, so each commit includes the rows they hold.
        batches_.track({&master_, &location_, &invent_, &card_, &adjustment_, &poHeader_, &poDetails_, &rrHeader_,
                        &rrDetails_, &wdHeader_, &wdDetails_, &rivHeader_, &rivDetails_});
    }

    // Documents continue after the numbers already in the database; RIV
    // numbers after the highest made of digits only.
    void startNumbersAfter(qint64 po, qint64 rr, qint64 wd, qint64 riv, qint64 rivNumber)
    {
        // Each counter is pre-incremented when a document is made, so the first new record is one
        // above the value given here.
        lastPO_ = po;
        lastRR_ = rr;
        lastWD_ = wd;
        lastRIV_ = riv;
        lastRIVNumber_ = rivNumber;
    }

    // Sites come before products, which size their stocking flags by the site count, and the
    // opening count needs both. writeStock runs after the last month, so master and inventory rows
    // carry the final costs and balances, and finish() commits what remains.
    Summary run()
    {
        setUpPeriod();
        createSites();
        createProducts();
        openingCount();
        for (int m = 0; m < months_; ++m) {
            simulateMonth(m);
            if (progress_)
                progress_(QStringLiteral("synth: %1 done (%2 of %3 months), %4 rows")
                              .arg(firstMonth_.addMonths(m).toString(QStringLiteral("yyyy-MM")))
                              .arg(m + 1)
                              .arg(months_)
                              .arg(batches_.rows()));
        }
        writeStock();
        batches_.finish();
        summary_.items = qint64(products_.size());
        summary_.locations = qint64(sites_.size());
        summary_.rows = batches_.rows();
        return summary_;
    }

private:
    // ------------------------------------------------------------ set-up

    void setUpPeriod()
    {
        // Two years give 24 months ending at endMonth's month; the first month is 23 months
        // earlier. dayText_ holds one formatted date per day through the end month's last day,
        // indexed by day offset.
        months_ = o_.years * 12;
        const QDate end(o_.endMonth.year(), o_.endMonth.month(), 1);
        firstMonth_ = end.addMonths(-(months_ - 1));
        const int days = int(firstMonth_.daysTo(end.addMonths(1)));
        dayText_.reserve(days);
        for (int d = 0; d < days; ++d)
            dayText_ << firstMonth_.addDays(d).toString(QStringLiteral("yyyy-MM-dd"));
    }

    // With t = Day + 8 * Hour + 90, the result is the second day's date followed by "08:01:30". A
    // t past the period's last day would be outside dayText_.
    QString stamp(qint64 t) const
    {
        const qint64 s = t % Day;
        return QStringLiteral("%1 %2:%3:%4")
            .arg(dayText_.at(int(t / Day)))
            .arg(s / Hour, 2, 10, QLatin1Char('0'))
            .arg(s % Hour / 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    }

    // An expiry some 18 to 36 months after the day, as a date.
    QString expiryAfter(qint64 t)
    {
        return firstMonth_.addDays(t / Day).addMonths(int(rng_.between(18, 36))).toString(QStringLiteral("yyyy-MM-dd"))
            + QStringLiteral(" 00:00:00");
    }

    // Every row goes through here, so Batches counts each one.
    void put(RowWriter& w, const QVariantList& values)
    {
        w.insert(values);
        batches_.counted();
    }

    // Location codes continue after the highest existing one parsed by highestNumber. The first
    // new site is the warehouse, and area names cycle through seven entries, so the eighth area
    // reuses the first area name with its own code. Each site's prefix is L followed by its code.
    void createSites()
    {
        const qint64 first = highestNumber(db_, QStringLiteral("SELECT LocationID FROM tbInvLocation")) + 1;
        if (first + o_.locations - 1 > 9999)
            throw std::invalid_argument("Location codes would pass 9999.");
        static const char* const names[] = {"CENTRAL STOREROOM", "OUTPATIENT PHARMACY", "INPATIENT PHARMACY",
                                            "OPERATING ROOM PHARMACY", "EMERGENCY PHARMACY", "ICU STOCKROOM",
                                            "DELIVERY ROOM STOCKROOM", "DIALYSIS UNIT STOCKROOM"};
        for (int l = 0; l < o_.locations; ++l) {
            const QString id = QString::number(first + l);
            const bool warehouse = l == 0;
            const QString name = QStringLiteral("%1 %2").arg(QLatin1String(names[warehouse ? 0 : 1 + (l - 1) % 7]), id);
            const QString prefix = QStringLiteral("L%1").arg(id);
            sites_.push_back({id, prefix, warehouse});
            put(location_, {id, name, QStringLiteral("A"), warehouse ? 0 : 1, warehouse ? 1 : 0, warehouse ? 1 : 0, 0,
                            0.0, 0, prefix, QString(), prefix, 0});
        }
    }

    // Three syllables drawn from lists of 12, 8 and 10 give 960 possible brands, so brands repeat
    // across many products.
    QString brandName()
    {
        static const char* const a[] = {"ZE", "KA", "LO", "VI", "NE", "TRA", "MO", "SI", "DA", "FE", "RO", "BI"};
        static const char* const b[] = {"LI", "RA", "NO", "VE", "XA", "TO", "MI", "QUE"};
        static const char* const c[] = {"VEX", "PHARM", "CIN", "DOL", "ZAN", "MOX", "TEC", "RIL", "LIN", "SONE"};
        return QLatin1String(a[rng_.between(0, 11)]) + QLatin1String(b[rng_.between(0, 7)])
            + QLatin1String(c[rng_.between(0, 9)]);
    }

    // Twelve digits, the fixed prefix plus the code's last five, weighted 1 and 3 alternately from
    // the left. The check digit brings the weighted sum up to a multiple of ten: a sum of 87 gives
    // 3.
    static QString barCode(const QString& code)
    {
        const QString digits = QStringLiteral("4810000") + code.right(5);
        int sum = 0;
        for (int i = 0; i < digits.size(); ++i)
            sum += digits[i].digitValue() * (i % 2 == 0 ? 1 : 3);
        return digits + QString::number((10 - sum % 10) % 10);
    }

    // Item codes continue after the highest existing one, zero-padded to five digits. Suppliers
    // and their terms are read once. Several products may draw the same catalog entry and differ
    // only in cost, demand, supplier and brand.
    void createProducts()
    {
        const qint64 first = highestNumber(db_, QStringLiteral("SELECT ItemID FROM tbInvMaster")) + 1;
        if (first + o_.items - 1 > 99999)
            throw std::invalid_argument("Item codes would pass 99999.");
        // Generic names that have no row give an empty GenericID in the master row.
        QHash<QString, QString> genericIds;
        for (const db::Row& r : db_.select(QStringLiteral("SELECT GenericID, GenericName FROM tbforGeneric")))
            genericIds.insert(r.text(QStringLiteral("GenericName")), r.text(QStringLiteral("GenericID")));
        QStringList suppliers;
        for (const db::Row& r : db_.select(QStringLiteral("SELECT SupplierID FROM tbInvSupplier ORDER BY SupplierID")))
            suppliers << r.text(QStringLiteral("SupplierID"));
        if (suppliers.isEmpty())
            throw std::invalid_argument("No suppliers to buy from.");
        // The TermsID of each supplier, copied onto its orders and receipts.
        for (const QString& s : suppliers)
            terms_.insert(s, db_.scalar(QStringLiteral("SELECT TermsID FROM tbInvSupplier WHERE SupplierID = ?"), {s}));
        suppliers_ = suppliers;

        const auto catalogue = cat::items();
        const int nSites = int(sites_.size());
        for (int p = 0; p < o_.items; ++p) {
            const cat::Item& item = catalogue[rng_.between(0, qint64(catalogue.size()) - 1)];
            const cat::FormRules rules = cat::rulesFor(item.form);
            const QString id = QStringLiteral("%1").arg(first + p, 5, 10, QLatin1Char('0'));
            // 70% to 130% of the catalog pack cost, rounded to cents.
            const double packCost = std::round(item.packCost * (0.7 + 0.6 * rng_.unit()) * 100.0) / 100.0;
            // Monthly use per dispensing area from 4 to 2,000 units, most items slow.
            const double demand = std::round(4.0 * std::pow(500.0, rng_.unit() * rng_.unit()));
            const QString supplier = suppliers[int(rng_.between(0, suppliers.size() - 1))];
            const QString brand = brandName();
            // The starting average cost is per unit: a pack cost of 30.00 with packing 10 gives
            // 3.00.
            Product prod{id, {}, &item, supplier, packCost, Money::fromDouble(packCost / item.packing), demand,
                         rules.markupIn, rules.markupOut};
            const bool drug = cat::isDrug(item.form);
            prod.masterRow = {id, QString::fromUtf8(item.name),
                          QStringLiteral("%1 (%2)").arg(QString::fromUtf8(item.name), brand).left(50), brand,
                          barCode(id), 0, supplier, genericIds.value(QString::fromUtf8(item.generic)),
                          QString::fromUtf8(rules.classId), int(item.unit), rules.groupCode,
                          QString::fromUtf8(rules.categoryId), item.packing, packCost, money(prod.averageCost),
                          rules.markupIn, rules.markupOut, QStringLiteral("X"), drug ? 1 : 0, drug ? 1 : 0, 1,
                          cat::isHighAlert(item.generic) ? 1 : 0, cat::isRefrigerated(item.generic) ? 1 : 0};
            products_.push_back(prod);
            // Products are grouped by the index of their one supplier, which is what order()
            // walks.
            bySupplier_[supplier].push_back(p);
            // Every product is kept at the warehouse; each dispensing area
            // keeps three in four of them, and every product has one at least.
            std::vector<char> here(nSites, 0);
            // The warehouse always stocks every product.
            here[0] = 1;
            bool any = false;
            for (int l = 1; l < nSites; ++l) {
                here[l] = rng_.chance(0.75) ? 1 : 0;
                any = any || here[l];
            }
            // With only one area, between(0, 0) picks site 1.
            if (!any)
                here[1 + rng_.between(0, nSites - 2)] = 1;
            for (int l = 0; l < nSites; ++l)
                stocked_.push_back(here[l]);
        }
        // All per-place arrays are laid out by cell(); totalOnHand_ is per product only.
        const size_t cells = products_.size() * sites_.size();
        onHand_.assign(cells, 0);
        countTime_.assign(cells, 0);
        countBalance_.assign(cells, 0);
        soldThisMonth_.assign(cells, 0);
        totalOnHand_.assign(products_.size(), 0);
    }

    // Row-major: product p at site l is p * siteCount + l.
    size_t cell(int p, int l) const { return size_t(p) * sites_.size() + size_t(l); }
    bool isStocked(int p, int l) const { return stocked_[cell(p, l)] != 0; }
    int dispensingAreas() const { return int(sites_.size()) - 1; }

    // Levels: a dispensing area is refilled to a month and a half of use when
    // it falls to half a month; the warehouse orders when it holds less than
    // a month and a half of the areas' use and fills up to three months.
    double floorAt(int p, int l) const
    {
        // Demand 100 at three stocking areas gives warehouse use 300, a warehouse floor of 450 and
        // ceiling of 900, and an area floor of 50 and ceiling of 150.
        return l == 0 ? std::ceil(1.5 * warehouseUse(p)) : std::ceil(0.5 * products_[p].demand);
    }
    double ceilingAt(int p, int l) const
    {
        return l == 0 ? std::ceil(3.0 * warehouseUse(p)) : std::ceil(1.5 * products_[p].demand);
    }
    // Areas that do not stock the product add nothing, so the warehouse's levels follow only the
    // areas it feeds.
    double warehouseUse(int p) const
    {
        int areas = 0;
        for (int l = 1; l < int(sites_.size()); ++l)
            areas += isStocked(p, l) ? 1 : 0;
        return products_[p].demand * areas;
    }

    // ------------------------------------------------------------ movements

    void move(int p, int l, qint64 t, const char* code, qint64 qty, qint64 signedQty, const QVariant& ref,
              const QVariant& target = {}, const QVariant& rrecord = {}, const QVariant& netCost = {},
              const QVariant& amount = {}, const QVariant& lot = {}, const QVariant& expiry = {},
              const QString& user = Poster)
    {
        // qty is written as given while signedQty changes the balance, and the balance written is
        // the one after the change. A sale of 7 from 20 writes quantity 7 and balance 13. Both the
        // site's and the product's totals move.
        const size_t c = cell(p, l);
        onHand_[c] += signedQty;
        totalOnHand_[p] += signedQty;
        put(card_, {sites_[l].id, products_[p].id, stamp(t), QString::fromLatin1(code), QStringLiteral("P"),
                    double(qty), double(onHand_[c]), ref, target, rrecord, netCost, amount, lot, expiry, user});
        ++summary_.stockCardRows;
    }

    // A physical count (AD) or a credit-memo adjustment (CM): both set the
    // stock and become the point that later movements roll forward from.
    void setStock(int p, int l, qint64 t, const char* code, qint64 qty, qint64 newBalance, const QString& doc,
                  const QString& purpose)
    {
        // The product total moves by the difference from the old balance. Count time and balance
        // are kept as the figures writeStock gives each inventory row's last count. Only a credit
        // memo carries the net cost, and the adjustment row records the old and new balances at
        // the current average cost.
        const size_t c = cell(p, l);
        const qint64 old = onHand_[c];
        totalOnHand_[p] += newBalance - old;
        onHand_[c] = newBalance;
        countTime_[c] = t;
        countBalance_[c] = newBalance;
        const Money cost = products_[p].averageCost;
        const bool memo = qstrcmp(code, "CM") == 0;
        put(card_, {sites_[l].id, products_[p].id, stamp(t), QString::fromLatin1(code), QStringLiteral("P"),
                    double(qty), double(newBalance), doc, QVariant(), QVariant(),
                    memo ? QVariant(cost.toDouble()) : QVariant(), QVariant(), QVariant(), QVariant(), Poster});
        put(adjustment_, {sites_[l].id, products_[p].id, doc, stamp(t), double(old), double(newBalance), money(cost),
                          stamp(t), Poster, purpose.isEmpty() ? QVariant() : QVariant(purpose)});
        ++summary_.stockCardRows;
    }

    // Sets each stocked place to a random level between its floor and ceiling at 06:00 of the
    // first day: floor 50, ceiling 150 and unit 0.3 give 80.
    void openingCount()
    {
        const qint64 t = 6 * Hour;
        for (int p = 0; p < int(products_.size()); ++p)
            for (int l = 0; l < int(sites_.size()); ++l) {
                if (!isStocked(p, l))
                    continue;
                const double low = floorAt(p, l), high = ceilingAt(p, l);
                const qint64 start = qint64(std::round(low + (high - low) * rng_.unit()));
                setStock(p, l, t, "AD", start, start, QStringLiteral("OPENING"), QStringLiteral("OPENING BALANCE"));
            }
    }

    // ------------------------------------------------------------ one month

    void simulateMonth(int m)
    {
        // base is the month's first second. Sales counts restart so that a sale return can take
        // back only this month's sales. Orders still pending from the month before are dropped.
        const QDate month = firstMonth_.addMonths(m);
        const qint64 base = firstMonth_.daysTo(month) * Day;
        const int nSites = int(sites_.size());
        std::vector<Event> events;
        std::fill(soldThisMonth_.begin(), soldThisMonth_.end(), 0);
        pending_.clear();

        // Documents: orders on the 1st, deliveries on the 2nd to 6th, returns
        // on the 8th, transfers on the 10th and the 24th. Their rows carry
        // whole minutes, retail rows odd seconds, so no two rows of one item
        // and place share a moment.
        for (int s = 0; s < int(suppliers_.size()); ++s) {
            // Supplier s orders at 08:00 plus s minutes, delivers on day offset 1 + s % 5 (the 2nd
            // to the 6th), and may return on the 8th.
            events.push_back({base + 8 * Hour + s * 60, Event::Order, s, 0});
            events.push_back({base + (1 + s % 5) * Day + 9 * Hour + s * 60, Event::Delivery, s, 0});
            events.push_back({base + 7 * Day + 10 * Hour + s * 60, Event::Return, s, 0});
        }
        // l / 60 and l % 60 give each area its own minute from 14:00: area 61 transfers at 15:01.
        for (int l = 1; l < nSites; ++l)
            for (int day : {9, 23})
                events.push_back({base + day * Day + (14 + l / 60) * Hour + (l % 60) * 60, Event::Transfer, l, 0});

        // Retail at the dispensing areas: sales on distinct days, now and
        // then a sales credit memo, rarely a credit-memo adjustment.
        for (int p = 0; p < int(products_.size()); ++p) {
            for (int l = 1; l < nSites; ++l) {
                if (!isStocked(p, l))
                    continue;
                const double demand = products_[p].demand;
                // One sale per 60 units of monthly use, plus one, from 1 to 10: demand 300 gives 6
                // sales.
                const int sales = int(std::clamp(1.0 + demand / 60.0, 1.0, 10.0));
                const int returns = rng_.chance(0.15) ? 1 : 0;
                // A partial shuffle of the first 28 days picks sales + returns distinct days, at
                // most 11.
                std::array<int, 28> days{};
                for (int d = 0; d < 28; ++d)
                    days[d] = d;
                for (int k = 0; k < sales + returns; ++k)
                    std::swap(days[k], days[k + rng_.between(0, 27 - k)]);
                for (int k = 0; k < sales + returns; ++k) {
                    // 07:00 plus an odd number of seconds up to 53999, so retail ends before 22:00
                    // and before the credit memos, which come between 22:30 and 23:00.
                    const qint64 t = base + days[k] * Day + 7 * Hour + 2 * rng_.between(0, 26999) + 1;
                    if (k < sales) {
                        // Each sale takes its share of the month's demand, scaled by 0.5 to 1.5,
                        // and at least 1 unit.
                        const double share = demand / sales * (0.5 + rng_.unit());
                        events.push_back({t, Event::Sale, p, l, std::max<qint64>(1, qint64(std::round(share)))});
                    } else {
                        events.push_back({t, Event::SaleReturn, p, l, rng_.between(1, 3)});
                    }
                }
                // About one stocked place in fifty gets a credit memo of 1 to 5 units in a month.
                if (rng_.chance(0.02))
                    events.push_back({base + rng_.between(0, 27) * Day + 22 * Hour + 1800 + rng_.between(0, 1799),
                                      Event::CreditMemo, p, l, rng_.between(1, 5)});
            }
        }
        // Half-yearly physical count on the last day of June and December.
        if (month.month() == 6 || month.month() == 12)
            events.push_back({base + (month.daysInMonth() - 1) * Day + 23 * Hour + 1800, Event::Count, 0, 0});

        // Events are applied in moment order, so stock levels seen by an order or a transfer
        // include every earlier sale.
        std::sort(events.begin(), events.end());
        for (const Event& e : events)
            apply(e, month);
    }

    // Each kind reads a and b in its own way: a supplier index for the supplier documents, a site
    // for transfers, a product and a site for retail events.
    void apply(const Event& e, const QDate& month)
    {
        switch (e.kind) {
        case Event::Order: order(e.a, e.t, month); break;
        case Event::Delivery: deliver(e.a, e.t); break;
        case Event::Return: giveBack(e.a, e.t); break;
        case Event::Transfer: transfer(e.a, e.t); break;
        case Event::Sale: sell(e.a, e.b, e.t, e.qty); break;
        case Event::SaleReturn: takeBack(e.a, e.b, e.t, e.qty); break;
        case Event::CreditMemo: creditMemo(e.a, e.b, e.t, e.qty); break;
        case Event::Count: count(e.t, month); break;
        }
    }

    // Only products whose warehouse stock is at or below the floor are ordered, in packs enough to
    // reach the ceiling: ceiling 900, stock 400 and packing 30 give ceil(500 / 30) = 17 packs. A
    // product's pack cost changes only when it is ordered, by 0.4% plus or minus 1% each time.
    void order(int s, qint64 t, const QDate& month)
    {
        const QString supplier = suppliers_[s];
        std::vector<OrderLine> lines;
        for (int p : bySupplier_.value(supplier)) {
            Product& prod = products_[p];
            const qint64 have = onHand_[cell(p, 0)];
            if (have > floorAt(p, 0))
                continue;
            const int packing = prod.item->packing;
            const qint64 packs = qint64(std::ceil((ceilingAt(p, 0) - double(have)) / packing));
            if (packs <= 0)
                continue;
            // Prices creep up about five percent a year, with some noise.
            prod.packCost = std::round(prod.packCost * (1.004 + 0.02 * (rng_.unit() - 0.5)) * 100.0) / 100.0;
            lines.push_back({p, packs, prod.packCost, 0});
        }
        // Orders of a realistic length: a long list becomes several orders.
        for (size_t first = 0; first < lines.size(); first += LinesPerOrder) {
            PendingOrder po;
            po.lines.assign(lines.begin() + first, lines.begin() + std::min(lines.size(), first + LinesPerOrder));
            po.record = ++lastPO_;
            // The month's year, then the record number padded to six digits.
            po.number = QStringLiteral("%1-%2").arg(month.year()).arg(po.record, 6, 10, QLatin1Char('0'));
            po.orderTime = t;
            Money total;
            qint64 sequence = 0;
            for (OrderLine& line : po.lines) {
                line.sequence = ++sequence;
                total += Money::fromDouble(line.packCost).timesInt(line.packs);
            }
            // The warehouse asked for the order the day before: its
            // requisition's lines are the order's.
            std::vector<std::pair<int, qint64>> asked;
            for (const OrderLine& line : po.lines)
                asked.emplace_back(line.product, line.packs);
            // Dated one day before the order. On the period's first day that falls before the
            // start, and requisitionFor clamps it to the first moment.
            const qint64 requisition = requisitionFor(0, t - Day, asked);
            // The order is written already delivered. Its lines record the full quantity as
            // received and point back to the requisition.
            put(poHeader_, {po.record, po.number, stamp(t), QStringLiteral("P"), supplier, sites_[0].id, money(total),
                            terms_.value(supplier), 0, 0, 0.0, money({}), 0, Poster, Poster, 1, 1});
            for (const OrderLine& line : po.lines) {
                const Product& prod = products_[line.product];
                const Money cost = Money::fromDouble(line.packCost);
                const Money lineTotal = cost.timesInt(line.packs);
                put(poDetails_, {po.record, po.number, line.sequence, prod.id, double(line.packs), prod.item->packing,
                                 int(prod.item->unit), money(cost), money(lineTotal), 0.0, money({}), money(lineTotal),
                                 QStringLiteral("Y"), 0.0, sites_[0].id, QStringLiteral("P"), 0.0,
                                 double(line.packs), requisition, prod.id});
            }
            ++summary_.documents;
            // Keyed by supplier index; deliver() on a later day of the same month takes every
            // waiting order.
            pending_[s].push_back(std::move(po));
        }
    }

    // Each order arrives whole, with its own receiving report and invoice.
    void deliver(int s, qint64 t)
    {
        // Each order gets its own receiving record and an invoice number built from that record.
        const QString supplier = suppliers_[s];
        for (const PendingOrder& po : pending_.value(s)) {
            const qint64 record = ++lastRR_;
            const QString invoice = QStringLiteral("SI-%1").arg(record, 7, 10, QLatin1Char('0'));
            put(rrHeader_, {record, QStringLiteral("PU"), QStringLiteral("%1").arg(record, 7, 10, QLatin1Char('0')),
                            QStringLiteral("P"), sites_[0].id, supplier, stamp(t), invoice, po.number, QVariant(),
                            po.record, 1, stamp(t), stamp(po.orderTime), terms_.value(supplier), stamp(t), QString(),
                            0, 0, 0});
            for (const OrderLine& line : po.lines) {
                Product& prod = products_[line.product];
                const int packing = prod.item->packing;
                const qint64 units = line.packs * packing;
                const double lineTotal = line.packCost * double(line.packs);
                // Weighted average cost over the stock of every location.
                const qint64 before = std::max<qint64>(0, totalOnHand_[line.product]);
                prod.averageCost = Money::fromDouble(
                    (prod.averageCost.toDouble() * double(before) + lineTotal) / double(before + units));
                // The lot is unique per receipt line: the record, then the line's sequence.
                const QString lot = QStringLiteral("LT%1-%2").arg(record).arg(line.sequence);
                const QString expiry = expiryAfter(t);
                put(rrDetails_, {record, prod.id, double(line.packs), packing, line.packCost, line.packCost,
                                 lineTotal, money(prod.averageCost), 0.0, money({}), 12.0, QStringLiteral("Y"),
                                 double(line.packs), 0.0, lot, expiry, 0, 0, 1, po.record, po.number, line.sequence,
                                 0, 0, 0, QStringLiteral("N")});
                // The stock card counts units while the receipt line counts packs.
                move(line.product, 0, t, "PU", units, units, invoice, supplier, record, line.packCost, lineTotal, lot,
                     expiry);
                // Kept for this supplier's return date; giveBack clears it.
                delivered_[s].push_back({line.product, record, invoice, lot, expiry, line.packCost / packing});
            }
            ++summary_.documents;
        }
    }

    // Now and then part of a delivery goes back to the supplier.
    void giveBack(int s, qint64 t)
    {
        // The supplier's receipts are taken and removed, so a month's deliveries are considered
        // once, whether or not a return is made. About three times in ten, one random receipt line
        // is chosen.
        std::vector<Receipt> receipts = std::move(delivered_[s]);
        delivered_.remove(s);
        if (receipts.empty() || !rng_.chance(0.3))
            return;
        const Receipt& r = receipts[rng_.between(0, qint64(receipts.size()) - 1)];
        const qint64 have = onHand_[cell(r.product, 0)];
        // At most one pack's worth of units, and never more than the warehouse holds, so an empty
        // warehouse skips the return.
        const qint64 qty = std::min<qint64>(have, rng_.between(1, products_[r.product].item->packing));
        if (qty <= 0)
            return;
        const QString supplier = suppliers_[s];
        const qint64 record = ++lastRR_;
        const QString memo = QStringLiteral("CM-%1").arg(record, 7, 10, QLatin1Char('0'));
        // The return is numbered from the receiving counter, and its credit memo number is built
        // from that record. It refers to the original invoice.
        put(rrHeader_, {record, QStringLiteral("RS"), QString(), QStringLiteral("P"), sites_[0].id, supplier, stamp(t),
                        memo, r.invoice, r.invoice, 0, QVariant(), QVariant(), QVariant(), terms_.value(supplier),
                        QVariant(), QStringLiteral("DAMAGED IN TRANSIT"), 0, 0, 0});
        const double total = r.unitCost * double(qty);
        put(rrDetails_, {record, products_[r.product].id, double(qty), QVariant(), QVariant(),
                         r.unitCost, total, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                         QVariant(), r.lot, r.expiry, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                         QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        // Uses the receipt's unit cost, lot and expiry, and lowers the warehouse stock.
        move(r.product, 0, t, "RS", qty, -qty, memo, supplier, record, r.unitCost, QVariant(), r.lot, r.expiry);
        ++summary_.documents;
    }

    // An area at or below its floor asks for its ceiling minus what it holds, cut to what the
    // warehouse has: ceiling 150, 40 held and 80 in the warehouse give a line of 80.
    void transfer(int l, qint64 t)
    {
        std::vector<std::pair<int, qint64>> lines;
        for (int p = 0; p < int(products_.size()); ++p) {
            if (!isStocked(p, l))
                continue;
            const qint64 here = onHand_[cell(p, l)];
            if (double(here) > floorAt(p, l))
                continue;
            const qint64 want = qint64(ceilingAt(p, l)) - here;
            const qint64 qty = std::min(want, onHand_[cell(p, 0)]);
            if (qty > 0)
                lines.emplace_back(p, qty);
        }
        // Every fourth pick list goes with a purchase requisition of the
        // area for its first lines, which no order takes.
        if (!lines.empty() && lastWD_ % 4 == 0)
            requisitionFor(l, t - Hour, std::vector<std::pair<int, qint64>>(
                                             lines.begin(), lines.begin() + std::min<size_t>(lines.size(), 10)));
        // A long pick list goes out as several transfer slips.
        for (size_t first = 0; first < lines.size(); first += LinesPerTransfer) {
            // Slips of at most LinesPerTransfer lines share one moment, each with its own record
            // and a number built from the warehouse prefix.
            const qint64 record = ++lastWD_;
            const QString number = QStringLiteral("%1-%2").arg(sites_[0].prefix).arg(record, 6, 10, QLatin1Char('0'));
            put(wdHeader_, {record, number, stamp(t), sites_[0].id, sites_[l].id, QStringLiteral("P"), 0});
            for (size_t i = first; i < std::min(lines.size(), first + LinesPerTransfer); ++i) {
                const auto& [p, qty] = lines[i];
                put(wdDetails_, {record, products_[p].id, double(qty), money(products_[p].averageCost),
                                 QStringLiteral("Y"), 0, QVariant(), 0, 0});
                // Each line writes two card rows at the same moment: out of the warehouse and into
                // the area.
                move(p, 0, t, "WD", qty, -qty, number, sites_[l].id);
                // The target is a dispensing area, so the receipt is recorded there.
                move(p, l, t, "RT", qty, qty, number, sites_[0].id);
            }
            ++summary_.documents;
        }
    }

    // A purchase requisition of the site for these products and packs, as
    // the entry saves one; its record number.
    qint64 requisitionFor(int l, qint64 t, const std::vector<std::pair<int, qint64>>& lines)
    {
        // The record number and the RIVNumber come from separate counters. The date is clamped so
        // a moment before the period still falls on its first day.
        const qint64 record = ++lastRIV_;
        put(rivHeader_, {record, QString::number(++lastRIVNumber_), stamp(std::max<qint64>(t, 0)), sites_[l].id,
                         QStringLiteral("REPLENISHMENT"), Poster, Poster, 0});
        qint64 sequence = 0;
        for (const auto& [p, packs] : lines) {
            const Product& prod = products_[p];
            // BOH is the stock at the requisitioning site at that moment, AMC the product's
            // monthly demand, and DDate a fixed placeholder text.
            put(rivDetails_, {record, ++sequence, prod.id, QString::fromUtf8(prod.item->name), double(packs),
                              int(prod.item->unit), prod.item->packing, double(onHand_[cell(p, l)]), prod.demand,
                              QStringLiteral("1900-01-01 00:00:00"), 0.0, money(Money::fromDouble(prod.packCost)), 0});
        }
        ++summary_.documents;
        return record;
    }

    void sell(int p, int l, qint64 t, qint64 wanted)
    {
        // A sale takes no more than the stock. At zero stock nothing is written and no sale number
        // is used.
        const qint64 qty = std::min(wanted, onHand_[cell(p, l)]);
        if (qty <= 0)
            return;
        // About six sales in ten are charges, taking the first of each pair of codes; the rest
        // take the second. Both kinds draw on one shared sale counter.
        const bool charge = rng_.chance(0.6);
        const QString ref = QStringLiteral("%1-%2").arg(charge ? QLatin1String("CH") : QLatin1String("OR"))
                                .arg(++lastSale_, 8, 10, QLatin1Char('0'));
        soldThisMonth_[cell(p, l)] += qty;
        move(p, l, t, charge ? "PH" : "CS", qty, -qty, ref, {}, {}, {}, {}, {}, {}, Cashier);
    }

    void takeBack(int p, int l, qint64 t, qint64 wanted)
    {
        // A return is limited to what was sold at that place this month, and it lowers that figure
        // so the same units cannot come back twice.
        const qint64 qty = std::min(wanted, soldThisMonth_[cell(p, l)]);
        if (qty <= 0)
            return;
        soldThisMonth_[cell(p, l)] -= qty;
        const bool charge = rng_.chance(0.6);
        const QString ref = QStringLiteral("%1-%2").arg(charge ? QLatin1String("PC") : QLatin1String("CC"))
                                .arg(++lastSale_, 8, 10, QLatin1Char('0'));
        move(p, l, t, charge ? "PC" : "CC", qty, qty, ref, {}, {}, {}, {}, {}, {}, Cashier);
    }

    // Raises the balance by qty through setStock, so the new level also becomes the last count.
    void creditMemo(int p, int l, qint64 t, qint64 qty)
    {
        const qint64 balance = onHand_[cell(p, l)] + qty;
        setStock(p, l, t, "CM", qty, balance, QStringLiteral("M%1").arg(++lastMemo_, 7, 10, QLatin1Char('0')), {});
    }

    // Every stocked place is counted. A count below the card is possible only when stock is above
    // zero, by 1 to counted / 50 units: 500 on hand loses 1 to 10.
    void count(qint64 t, const QDate& month)
    {
        const QString doc = QStringLiteral("PC%1").arg(month.toString(QStringLiteral("yyyyMM")));
        for (int p = 0; p < int(products_.size()); ++p)
            for (int l = 0; l < int(sites_.size()); ++l) {
                if (!isStocked(p, l))
                    continue;
                qint64 counted = onHand_[cell(p, l)];
                // One count in ten finds a little less than the card says.
                if (counted > 0 && rng_.chance(0.1))
                    counted = std::max<qint64>(0, counted - rng_.between(1, std::max<qint64>(1, counted / 50)));
                setStock(p, l, t, "AD", counted, counted, doc, QStringLiteral("SEMI-ANNUAL PHYSICAL COUNT"));
            }
    }

    // ------------------------------------------------------------ final state

    void writeStock()
    {
        // Puts the closing list and average cost into each master row before writing it, then
        // writes one inventory row per stocked site.
        for (int p = 0; p < int(products_.size()); ++p) {
            Product& prod = products_[p];
            prod.masterRow[MasterListCost] = prod.packCost;
            prod.masterRow[MasterAverageCost] = money(prod.averageCost);
            put(master_, prod.masterRow);
            for (int l = 0; l < int(sites_.size()); ++l) {
                if (!isStocked(p, l))
                    continue;
                const size_t c = cell(p, l);
                // The area's own monthly use, or for the warehouse the summed use of the areas
                // that stock the product.
                const double use = l == 0 ? warehouseUse(p) : prod.demand;
                put(invent_, {sites_[l].id, prod.id, double(onHand_[c]), 0.0, 0, stamp(countTime_[c]),
                              double(countBalance_[c]), 0, prod.markupIn, prod.markupOut,
                              money(dbtool::sellingPrice(prod.averageCost, prod.markupIn)),
                              money(dbtool::sellingPrice(prod.averageCost, prod.markupOut)), money(prod.averageCost),
                              floorAt(p, l), use, 1, 1, floorAt(p, l), ceilingAt(p, l), 0, 0, 0.0});
            }
        }
    }

    // Declaration order matters for construction: batches_ must exist before the writers it tracks
    // are used.
    db::Database& db_;
    Options o_;
    Progress progress_;
    Random rng_;
    Batches batches_;
    RowWriter master_, location_, invent_, card_, adjustment_, poHeader_, poDetails_, rrHeader_, rrDetails_,
        wdHeader_, wdDetails_, rivHeader_, rivDetails_;

    int months_ = 0;
    QDate firstMonth_;
    QStringList dayText_;
    std::vector<Site> sites_;
    std::vector<Product> products_;
    QStringList suppliers_;
    QHash<QString, QVariant> terms_;
    QHash<QString, std::vector<int>> bySupplier_;
    std::vector<char> stocked_;
    // Indexed by cell(), except totalOnHand_, which is indexed by product.
    std::vector<qint64> onHand_, countTime_, countBalance_, soldThisMonth_, totalOnHand_;
    // Both keyed by supplier index. pending_ lasts one month, while delivered_ is emptied by each
    // return date.
    QHash<int, std::vector<PendingOrder>> pending_;
    QHash<int, std::vector<Receipt>> delivered_;
    // Each counter holds the last number used; pre-increment gives the next one.
    qint64 lastPO_ = 0, lastRR_ = 0, lastWD_ = 0, lastSale_ = 0, lastMemo_ = 0, lastRIV_ = 0, lastRIVNumber_ = 0;
    Summary summary_;
};

} // namespace

namespace {

// Ranges match the code widths used later: five-digit items and locations up to 99. Two locations
// are the least, a warehouse and one area.
void checkOptions(const Options& o)
{
    if (o.items < 1 || o.items > 99999)
        throw std::invalid_argument("The number of items must be 1 to 99999.");
    if (o.locations < 2 || o.locations > 99)
        throw std::invalid_argument("The number of locations must be 2 to 99 (a warehouse and dispensing areas).");
    if (o.years < 1 || o.years > 50)
        throw std::invalid_argument("The number of years must be 1 to 50.");
    if (!o.endMonth.isValid())
        throw std::invalid_argument("The last month is not a date.");
}

// Removes the database file and any journal side files SQLite may have left with it.
void removeSqliteFiles(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// Puts what the file holds on the disk: written without waiting for it, it
// must be there before a rename makes it the database.
void syncFile(const QString& path)
{
    // Opens the file read-write only to call fsync on its handle; failing to open or to sync
    // throws.
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0)
        throw std::runtime_error(QStringLiteral("cannot write %1 to the disk").arg(path).toStdString());
}

// The tables the generator fills.
const char* const FilledTables[] = {"tbInvMaster", "tbInvLocation", "tbInvent", "tbInvStockCard", "tbInvAdjustment",
                                    "tbInvPOHeader", "tbInvPODetails", "tbInvRRHeader", "tbInvRRDetails",
                                    "tbInvWithdrawHeader", "tbInvWithdrawDetails"};

// Building an index from the loaded rows is much quicker than keeping it
// up to date row by row: drops the filled tables' own indexes (not those
// of their keys) and returns the statements that build them again.
QStringList dropIndexes(db::Database& db)
{
    // On SQLite, indexes with no SQL text are left out, as they are created by the table's own
    // keys. On PostgreSQL, indexes that back a constraint are left out. Table names are lowered to
    // match both catalogs.
    const QString catalog =
        db.engine() == db::Engine::SQLite
            ? QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                             "AND lower(tbl_name) = ?")
            : QStringLiteral("SELECT i.indexname AS name, i.indexdef AS sql FROM pg_indexes i "
                             "WHERE i.schemaname = current_schema() AND i.tablename = ? AND NOT EXISTS "
                             "(SELECT 1 FROM pg_constraint c WHERE c.conindid = "
                             "(quote_ident(i.schemaname) || '.' || quote_ident(i.indexname))::regclass)");
    QStringList rebuild;
    for (const char* table : FilledTables)
        for (const db::Row& r : db.select(catalog, {QString::fromLatin1(table).toLower()})) {
            // Names read from the catalog, not typed by anyone.
            db.exec(QStringLiteral("DROP INDEX %1").arg(r.text(QStringLiteral("name"))));
            // The exact text that created the index, run again after the rows are in.
            rebuild << r.text(QStringLiteral("sql"));
        }
    return rebuild;
}

// The data set with the filled tables' indexes built after the rows.
Summary generateThenIndex(db::Database& db, const Options& o, const Progress& progress)
{
    // Indexes go first, so the rows are loaded without maintaining them, and are rebuilt from the
    // saved statements afterwards.
    const QStringList rebuild = dropIndexes(db);
    const Summary summary = generate(db, o, progress);
    for (const QString& statement : rebuild)
        db.exec(statement);
    if (progress)
        progress(QStringLiteral("synth: %1 indexes built").arg(rebuild.size()));
    return summary;
}

Summary buildSqlite(const QString& path, const Options& o, const Progress& progress)
{
    // All work goes into a side file, whose leftovers from an earlier run are removed first.
    const QString partial = path + QStringLiteral(".synth-partial");
    removeSqliteFiles(partial);
    try {
        if (QFileInfo::exists(path)) {
            // A consistent copy of what is there, to continue after it.
            db::Database::open(db::ConnectionSpec::sqlite(path))->exec(QStringLiteral("VACUUM INTO ?"), {partial});
            // The connection used for the copy is gone at the end of that statement, so a -wal
            // file still there is taken as another program holding the database.
            if (QFileInfo::exists(path + QStringLiteral("-wal")))
                throw std::runtime_error(
                    QStringLiteral("%1 is in use; close every program that uses it first").arg(path).toStdString());
        }
        Summary summary;
        {
            // The scope closes the connection before the file is synced and renamed.
            auto db = db::Database::open(db::ConnectionSpec::sqlite(partial));
            // The file becomes the database only when the run has finished,
            // so a crash or a failure loses nothing: no journal, no waiting
            // for the disk, a large cache.
            db->exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            db->exec(QStringLiteral("PRAGMA synchronous=OFF"));
            // A negative cache_size is counted in KiB: about 256 MiB.
            db->exec(QStringLiteral("PRAGMA cache_size=-262144"));
            // Creates the schema in a new file, or brings a copied database up to the current
            // schema.
            db::migrate(*db);
            summary = generateThenIndex(*db, o, progress);
        }
        syncFile(partial);
        // The rename replaces the old database in one step, so the path never holds a half-built
        // file.
        if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0)
            throw std::runtime_error(QStringLiteral("cannot replace %1").arg(path).toStdString());
        return summary;
    } catch (...) {
        // Any failure leaves the existing database untouched and removes the side file and its
        // journal files.
        removeSqliteFiles(partial);
        throw;
    }
}

} // namespace

// Reference data are loaded first, since createProducts needs suppliers and generics. Record
// numbers continue after the highest already stored in each header table.
Summary generate(db::Database& db, const Options& o, const Progress& progress)
{
    checkOptions(o);

    sampledata::loadReferenceData(db);
    const auto highest = [&db](const char* table) {
        return db.scalar(QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) FROM %1").arg(QLatin1String(table)))
            .toLongLong();
    };
    const qint64 po = highest("tbInvPOHeader");
    const qint64 rr = highest("tbInvRRHeader");
    const qint64 wd = highest("tbInvWithdrawHeader");
    const qint64 riv = highest("tbInvRIVHeader");
    Generator g(db, o, progress);
    g.startNumbersAfter(po, rr, wd, riv,
                        db::highestDigitsNumber(db, QStringLiteral("tbInvRIVHeader"), QStringLiteral("RIVNumber")));
    return g.run();
}

// Options are checked here too, so bad input fails before any file or connection is opened.
Summary build(const db::ConnectionSpec& spec, const Options& o, const Progress& progress)
{
    checkOptions(o);
    if (spec.engine == db::Engine::SQLite)
        return buildSqlite(spec.path, o, progress);
    auto db = db::Database::open(spec);
    db::migrate(*db);
    // One transaction: the server keeps all of it or none.
    db::Transaction tx(*db);
    const Summary summary = generateThenIndex(*db, o, progress);
    tx.commit();
    // Statistics and visibility maps for the tables that grew from nothing,
    // as autovacuum would set them a while later: a working database's reads
    // that go by indexes alone do not visit the rows. This schema's tables
    // only: the database may hold others.
    QStringList tables;
    // VACUUM cannot run inside a transaction block on PostgreSQL, so it runs after the commit.
    // Each table name is double-quoted, with any inner quote doubled.
    for (const db::Row& r : db->select(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                      "WHERE table_schema = current_schema() AND table_type = ?"),
                                       {QStringLiteral("BASE TABLE")}))
        tables << QLatin1Char('"') + r.text(QStringLiteral("table_name")).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                      QLatin1Char('"');
    if (!tables.isEmpty())
        db->exec(QStringLiteral("VACUUM ANALYZE ") + tables.join(QStringLiteral(", ")));
    return summary;
}

} // namespace synth
