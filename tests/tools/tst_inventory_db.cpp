/*
 * Tests the tools that fill a database (the sample hospital, the synthetic data generator and
 * adding users) against rules written out here. Most tests read one sample loaded once in
 * initTestCase; those that post, add users or generate data take a fresh TestDb.
 * stockCardDiscrepancy replays every stock card row by row against tbInvent. fingerprint turns a
 * data set into counts and a hash, so two sets compare as text. smallSet gives generator options
 * small enough for quick runs.
 */
#include "app/PasswordHash.h"
#include "app/shared/for_order_figures.h"
#include "receiving_docs/ReceivingPosting.h"
#include "support/Fixtures.h"
#include "support/StockInvariant.h"
#include "support/TestDb.h"
#include "tools/SampleData.h"
#include "tools/SynthData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTest>

using testsupport::TestDb;

namespace {

int count(db::Database& db, const QString& table)
{
    // The table name is pasted into the SQL text, so only the fixed table names these tests pass
    // belong here.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// The stock-card rule: "in" codes add, "out" codes subtract, the rest count 0.
double signedQuantity(const QString& code, double quantity)
{
    static const QStringList in = {"PU", "RT", "PC", "CC"};
    static const QStringList out = {"WD", "RS", "PH", "CS"};
    if (in.contains(code))
        return quantity;
    if (out.contains(code))
        return -quantity;
    // Any other code, AD and CM among them, adds nothing here; stockCardDiscrepancy handles those
    // two on its own.
    return 0;
}

// AD and CM set the balance rather than move it, and every card must open with one of them.
bool setsStock(const QString& code) { return code == QLatin1String("AD") || code == QLatin1String("CM"); }

// Checks every item at every location against its stock card: the running
// Balance of each row follows from the row before it, the latest count or
// credit memo is the one tbInvent records, and OnHand is that balance plus
// the signed movements after it. Returns the first discrepancy, "" if none.
QString stockCardDiscrepancy(db::Database& db)
{
    // Per location and item: the running balance, plus the date and balance of the last AD or CM
    // row and the signed sum of the movements after it.
    struct Card {
        QString lastCountAt;
        double lastCountBalance = 0;
        double afterCount = 0;
        double balance = 0;
    };
    QHash<QString, Card> cards;
    // Ordered by TransDate within each location and item, so the running balance follows time.
    const auto rows = db.select(QStringLiteral(
        "SELECT LocationID, ItemID, TransDate, SummaryCode, Quantity, Balance FROM tbInvStockCard "
        "ORDER BY LocationID, ItemID, TransDate"));
    for (const db::Row& r : rows) {
        const QString key = r.text("LocationID") + QLatin1Char('/') + r.text("ItemID");
        const QString code = r.text("SummaryCode");
        // TransDate is kept as database text, so it compares with LastInventoryCount below in the
        // same form.
        const QString at = db::toDbText(r.dateTime("TransDate"));
        const double qty = r.number("Quantity");
        const bool first = !cards.contains(key);
        Card& c = cards[key];
        double expected = 0;
        // AD sets the balance to its quantity, CM adds its quantity to the balance, and other
        // codes move it by their signed quantity. Example: AD 7 gives 7, then CM 2 gives 9, then
        // WD 3 gives 6.
        if (code == QLatin1String("AD"))
            expected = qty;
        else if (code == QLatin1String("CM"))
            expected = c.balance + qty;
        else
            expected = c.balance + signedQuantity(code, qty);
        // Checked once expected is known but before Balance, so a card that opens with a movement
        // reports that first.
        if (first && !setsStock(code))
            return key + QStringLiteral(": the card does not open with a count");
        // Balances are compared exactly, so any difference in the stored figure counts.
        if (r.number("Balance") != expected)
            return QStringLiteral("%1 at %2 (%3): balance %4, expected %5")
                .arg(key, at, code)
                .arg(r.number("Balance"))
                .arg(expected);
        if (expected < 0)
            return QStringLiteral("%1 at %2: negative stock").arg(key, at);
        c.balance = expected;
        // A count or memo restarts the sum of later movements, so afterCount holds only rows past
        // the last AD or CM.
        if (setsStock(code)) {
            c.lastCountAt = at;
            c.lastCountBalance = expected;
            c.afterCount = 0;
        } else {
            c.afterCount += signedQuantity(code, qty);
        }
    }
    const auto stock = db.select(QStringLiteral("SELECT LocationID, ItemID, OnHand, ManualCount, LastInventoryCount FROM tbInvent"));
    for (const db::Row& r : stock) {
        const QString key = r.text("LocationID") + QLatin1Char('/') + r.text("ItemID");
        // Every tbInvent row needs a card. A card with no tbInvent row is not looked at here.
        if (!cards.contains(key))
            return key + QStringLiteral(": stock without a stock card");
        const Card& c = cards[key];
        // The last AD or CM row must match LastInventoryCount and ManualCount, and OnHand must
        // equal that balance plus the later movements. E.g. a last count of 7 followed by WD 3
        // wants OnHand 4.
        if (db::toDbText(r.dateTime("LastInventoryCount")) != c.lastCountAt || r.number("ManualCount") != c.lastCountBalance)
            return key + QStringLiteral(": the last count differs from the stock card");
        if (r.number("OnHand") != c.lastCountBalance + c.afterCount)
            return QStringLiteral("%1: on hand %2, card says %3")
                .arg(key)
                .arg(r.number("OnHand"))
                .arg(c.lastCountBalance + c.afterCount);
    }
    // An empty string means every card and every tbInvent row passed.
    return {};
}

// Everything a generated data set holds, reduced to one text.
QString fingerprint(db::Database& db)
{
    // The row counts of eleven tables come first, then one SHA-256 over the stock card and the
    // item master. Two data sets are then equal by this text alone.
    QStringList parts;
    for (const char* table : {"tbInvMaster", "tbInvLocation", "tbInvent", "tbInvStockCard", "tbInvAdjustment",
                              "tbInvPOHeader", "tbInvPODetails", "tbInvRRHeader", "tbInvRRDetails",
                              "tbInvWithdrawHeader", "tbInvWithdrawDetails"})
        parts << QString::number(count(db, QLatin1String(table)));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Each row hashes as its fields joined by | and ended by ;, in a fixed order. The same data
    // give the same hash on any run and either engine.
    for (const db::Row& r : db.select(QStringLiteral(
             "SELECT LocationID, ItemID, TransDate, SummaryCode, Quantity, Balance, RefNum FROM tbInvStockCard "
             "ORDER BY LocationID, ItemID, TransDate")))
        hash.addData(QStringLiteral("%1|%2|%3|%4|%5|%6|%7;")
                         .arg(r.text("LocationID"), r.text("ItemID"), db::toDbText(r.dateTime("TransDate")),
                              r.text("SummaryCode"))
                         .arg(r.number("Quantity"))
                         .arg(r.number("Balance"))
                         .arg(r.text("RefNum"))
                         .toUtf8());
    for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID, ItemName, ListCost, AverageCost FROM tbInvMaster ORDER BY ItemID")))
        hash.addData(QStringLiteral("%1|%2|%3|%4;")
                         .arg(r.text("ItemID"), r.text("ItemName"))
                         .arg(r.number("ListCost"))
                         .arg(r.money("AverageCost").toString())
                         .toUtf8());
    // The result is the eleven counts and the hex hash, separated by spaces.
    parts << QString::fromLatin1(hash.result().toHex());
    return parts.join(QLatin1Char(' '));
}

// Item names whose folded copy is missing or not the name folded.
int unfoldedNames(db::Database& db)
{
    // inv_fold is called in the SQL itself. A name counts when its ItemNameFold is NULL or differs
    // from inv_fold of the name.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster WHERE ItemName IS NOT NULL "
                                    "AND (ItemNameFold IS NULL OR ItemNameFold <> inv_fold(ItemName))"))
        .toInt();
}

// Fifteen items at three locations over one year, committing every 500 rows: small enough for
// several builds in one test. The seed picks the data.
synth::Options smallSet(quint64 seed)
{
    synth::Options o;
    o.items = 15;
    o.locations = 3;
    o.years = 1;
    o.seed = seed;
    o.rowsPerTransaction = 500;
    return o;
}

} // namespace

// The sample tests share sample_ and only read it. The one test that loads again into it expects
// the load to be refused and the data unchanged.
class TestInventoryDb : public QObject {
    Q_OBJECT

    TestDb sample_; // the sample hospital, loaded once

private slots:
    void initTestCase()
    {
        // Loaded once for the whole class. Tests that post, add users or generate data make their
        // own TestDb, so this one stays as loaded.
        sample_ = TestDb::fresh();
        sampledata::load(*sample_.db);
    }

    void sampleHoldsAConsistentHospital()
    {
        db::Database& db = *sample_.db;
        QVERIFY(count(db, "tbInvMaster") >= 200);
        QCOMPARE(count(db, "tbInvLocation"), 5);
        QCOMPARE(count(db, "tbHospitalInfo"), 1);
        // The default location must be a stock location, not a dispensing area.
        QVERIFY(db.selectOne(QStringLiteral("SELECT LocationID FROM tbInvLocation WHERE LocationID = ? "
                                            "AND isDispensingArea = 0"),
                             {QString::fromLatin1(sampledata::DefaultLocation)}));
        // Every code an item carries names a row of its table.
        const auto orphans = db.select(QStringLiteral(
            "SELECT m.ItemID FROM tbInvMaster m "
            "LEFT JOIN tbInvSupplier s ON s.SupplierID = m.SupplierID "
            "LEFT JOIN tbInvUnitOfMeasure u ON u.UnitOfMeasureID = m.UnitOfMeasureID "
            "LEFT JOIN tbInvClassification c ON c.ItemClassificationID = m.ItemClassificationID "
            "LEFT JOIN tbInvGroupType g ON g.GroupCode = m.GroupCode "
            "LEFT JOIN tbInvCategory k ON k.CategoryID = m.ItemCategory "
            "LEFT JOIN tbforGeneric f ON f.GenericID = m.GenericID "
            "WHERE s.SupplierID IS NULL OR u.UnitOfMeasureID IS NULL OR c.ItemClassificationID IS NULL "
            "OR g.GroupCode IS NULL OR k.CategoryID IS NULL OR (m.GenericID <> '' AND f.GenericID IS NULL)"));
        // The failure message names only the first orphan item.
        QVERIFY2(orphans.empty(), qPrintable(orphans.empty() ? QString() : orphans.front().text("ItemID")));
        // Stock only at stock locations, every price covering cost plus markup.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvent i JOIN tbInvLocation l ON l.LocationID = i.LocationID "
                                          "WHERE l.IsWareHouse <> 0 AND l.isDispensingArea <> 0")).toInt(), 0);
        // Each price must lie between half a cent below cost plus markup and just under six cents
        // above it. Example: cost 100 and markup 20 give 120, so prices from 119.995 up to just
        // below 120.06 pass.
        for (const db::Row& r : db.select(QStringLiteral(
                 "SELECT i.ItemID, i.AverageCost, i.Markup_In, i.Markup_Out, i.SellingPriceIn, i.SellingPriceOut, "
                 "i.Floor, i.Ceiling, i.OnHand FROM tbInvent i"))) {
            const double cost = r.money("AverageCost").toDouble();
            for (const auto& [price, markup] : {std::pair{"SellingPriceIn", "Markup_In"}, std::pair{"SellingPriceOut", "Markup_Out"}}) {
                const double p = r.money(price).toDouble();
                const double floorPrice = cost * (1 + r.number(markup) / 100);
                QVERIFY2(p >= floorPrice - 0.005 && p < floorPrice + 0.06, qPrintable(r.text("ItemID")));
            }
            QVERIFY(r.number("Floor") < r.number("Ceiling"));
            QVERIFY(r.number("OnHand") > 0);
        }
        QCOMPARE(stockCardDiscrepancy(db), QString());
        QCOMPARE(unfoldedNames(db), 0);
    }

    // The alerts of the main window have something to show on the sample:
    // a few items below their minimum level (their stock is the count's),
    // and a few counted lots that expired or expire within 90 days of the
    // day the sample was made.
    void sampleFillsTheAlerts()
    {
        db::Database& db = *sample_.db;
        const auto number = [&](const char* sql, const db::Params& params = {}) {
            return db.scalar(QLatin1String(sql), params).toInt();
        };
        // Between 3 and 10 items at location '19' must sit below their minimum level.
        const int below = number("SELECT COUNT(*) FROM tbInvent WHERE LocationID = '19' AND MinStockLevel > OnHand");
        QVERIFY2(below >= 3 && below <= 10, qPrintable(QString::number(below)));
        const QDate today = QDate::currentDate();
        // The window runs from midnight today to the last second of day 90. Each lot with an
        // expiry falls in exactly one of the three counts below; a lot without an expiry falls in
        // none.
        const QVariant start = db::toDb(QDateTime(today, QTime(0, 0)));
        const QVariant in90 = db::toDb(QDateTime(today.addDays(90), QTime(23, 59, 59)));
        const int expired = number("SELECT COUNT(*) FROM tbInvent WHERE ExpiryDate IS NOT NULL AND ExpiryDate < ?", {start});
        const int expiring = number("SELECT COUNT(*) FROM tbInvent WHERE ExpiryDate >= ? AND ExpiryDate <= ?", {start, in90});
        const int later = number("SELECT COUNT(*) FROM tbInvent WHERE ExpiryDate > ?", {in90});
        QVERIFY2(expired >= 2 && expiring >= 2 && later >= 2,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(expired).arg(expiring).arg(later)));
        // The count that entered an expiry carries it on its stock card row.
        QCOMPARE(number("SELECT COUNT(*) FROM tbInvent i JOIN tbInvStockCard c ON c.LocationID = i.LocationID "
                        "AND c.ItemID = i.ItemID AND c.SummaryCode = 'AD' WHERE i.ExpiryDate IS NOT NULL "
                        "AND (c.Consumption_Date IS NULL OR c.Consumption_Date <> i.ExpiryDate)"),
                 0);
    }

    // Requisitions at the warehouse and the pharmacy: each sample order's
    // behind it, its lines taken by the order's; others no order took, one
    // an emergency; and months of consumption behind the pharmacy's
    // figures, most items ordering by it rather than by levels set by hand.
    void sampleHoldsRequisitions()
    {
        db::Database& db = *sample_.db;
        const auto number = [&](const char* sql) { return db.scalar(QLatin1String(sql)).toInt(); };
        // Requisitions come from exactly two locations.
        QCOMPARE(number("SELECT COUNT(DISTINCT LocationID) FROM tbInvRIVHeader"), 2);
        // Every order names a requisition of its own location. Every order line traces to a line
        // of that requisition with the same original item.
        QCOMPARE(number("SELECT COUNT(*) FROM tbInvPOHeader h WHERE NOT EXISTS "
                        "(SELECT 1 FROM tbInvRIVHeader r WHERE r.RIVNumber = h.RIVNumber "
                        "AND r.LocationID = h.LocationID)"),
                 0);
        QCOMPARE(number("SELECT COUNT(*) FROM tbInvPODetails d WHERE NOT EXISTS "
                        "(SELECT 1 FROM tbInvRIVDetails l JOIN tbInvRIVHeader r ON r.RecordNumber = l.RecordNumber "
                        "JOIN tbInvPOHeader h ON h.RIVNumber = r.RIVNumber WHERE h.RecordNumber = d.RecordNumber "
                        "AND l.RecordNumber = d.RIVRecordNumber AND l.ItemID = d.OrigItemID)"),
                 0);
        // At least three requisitions were taken by no order. Exactly one of those at '19' has
        // isEP set.
        const int untaken = number("SELECT COUNT(*) FROM tbInvRIVHeader r WHERE NOT EXISTS (SELECT 1 FROM "
                                   "tbInvPOHeader h WHERE h.RIVNumber = r.RIVNumber)");
        QVERIFY2(untaken >= 3, qPrintable(QString::number(untaken)));
        QCOMPARE(number("SELECT COUNT(*) FROM tbInvRIVHeader r WHERE r.isEP = 1 AND r.LocationID = '19' AND NOT EXISTS "
                        "(SELECT 1 FROM tbInvPOHeader h WHERE h.RIVNumber = r.RIVNumber)"),
                 1);
        const int manual = number("SELECT COUNT(*) FROM tbInvent WHERE isFloor = 1 OR isCeiling = 1");
        // Some rows have hand-set levels (isFloor or isCeiling), but fewer than a fifth of them:
        // with 300 rows, from 1 to 59.
        QVERIFY2(manual > 0 && manual * 5 < count(db, "tbInvent"), qPrintable(QString::number(manual)));
        int consumed = 0;
        const auto items = db.select(QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = '19'"));
        // Counts the items at '19' whose first sp_Inv_AMC row for WD has a positive AMC. More than
        // half of the items must have one.
        for (const db::Row& r : items)
            if (app::sp_Inv_AMC(db, r.text("ItemID"), QStringLiteral("19"), QStringLiteral("WD"))
                    .front()
                    .number(QStringLiteral("AMC"))
                > 0)
                ++consumed;
        QVERIFY2(consumed * 2 > int(items.size()), qPrintable(QString::number(consumed)));
    }

    // What a newcomer reads in the sample is as the program writes it: an
    // item's description says what it holds beside its name, never the
    // name again; orders are numbered as the program numbers a new one
    // (plain digits, so the next new order follows them); a delivery
    // against an order comes after the order.
    void sampleReadsAsTheProgramWritesIt()
    {
        db::Database& db = *sample_.db;
        const auto number = [&](const char* sql) { return db.scalar(QLatin1String(sql)).toInt(); };
        // LIKE with the trimmed name between two % signs catches a description that repeats the
        // name anywhere in it.
        QCOMPARE(number("SELECT COUNT(*) FROM tbInvMaster WHERE ItemDesc IS NULL OR ItemDesc = '' "
                        "OR ItemDesc LIKE '%' || TRIM(ItemName) || '%'"),
                 0);
        // With 12 orders, the highest all-digit PONumber must be 12.
        QCOMPARE(db::highestDigitsNumber(db, QStringLiteral("tbInvPOHeader"), QStringLiteral("PONumber")),
                 qint64(count(db, "tbInvPOHeader")));
        QCOMPARE(number("SELECT COUNT(*) FROM tbInvRRHeader r JOIN tbInvPOHeader h ON h.RecordNumber = r.PORecordNumber "
                        "WHERE r.TransDate < h.OrderDate"),
                 0);
        // The join must find some deliveries, so the date check before it cannot pass just by
        // finding none.
        QVERIFY(number("SELECT COUNT(*) FROM tbInvRRHeader r JOIN tbInvPOHeader h ON h.RecordNumber = r.PORecordNumber") > 0);
    }

    // The months after the first documents hold every kind of movement
    // and document the reports read.
    void sampleHistoryHoldsEveryKind_data()
    {
        // Each row holds a query and the exact number it must return on the sample.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::newRow("posted reports of the types Initial Stocks and Replacements")
            << "SELECT COUNT(DISTINCT t.TransType) FROM tbInvRRHeader h JOIN tbInvPurchaseType t ON t.PU_ID = h.PU_ID "
               "WHERE h.Status = 'P' AND t.TransType IN ('Initial Stocks', 'Replacements')"
            << 2;
        QTest::newRow("posted free goods") << "SELECT COUNT(*) FROM tbInvRRDetails d JOIN tbInvRRHeader h "
                                              "ON h.RecordNumber = d.RecordNumber WHERE h.Status = 'P' AND d.FreeGoods = 1"
                                           << 2;
        QTest::newRow("an approved receiving correction")
            << "SELECT COUNT(*) FROM tbInvRRHeader WHERE CorrectionEntry = 1 AND Status = 'P' AND Approvedby = 'ADMIN'"
            << 1;
        QTest::newRow("sales and their credit memos")
            << "SELECT COUNT(DISTINCT SummaryCode) FROM tbInvStockCard WHERE SummaryCode IN ('PH', 'CS', 'PC', 'CC')" << 4;
        // An expiry on or before the issuing document's own date counts as an expired lot issued.
        QTest::newRow("an expired lot issued")
            << "SELECT COUNT(*) FROM tbInvWithdrawDetails d JOIN tbInvWithdrawHeader h ON h.RecordNumber = d.RecordNumber "
               "WHERE h.Status = 'P' AND d.ExpiryDate >= '1900-01-02' AND d.ExpiryDate <= h.TransDate"
            << 1;
        // Posted issues of lots not yet expired must show both ForRetail values.
        QTest::newRow("expiring lots issued, for retail and not")
            << "SELECT COUNT(DISTINCT d.ForRetail) FROM tbInvWithdrawDetails d JOIN tbInvWithdrawHeader h "
               "ON h.RecordNumber = d.RecordNumber WHERE h.Status = 'P' AND d.ExpiryDate > h.TransDate"
            << 2;
        // Only adjustments with a TransNum other than 'OPENING' and an expiry count here.
        QTest::newRow("a later count of lots") << "SELECT COUNT(*) FROM tbInvAdjustment WHERE TransNum <> 'OPENING' "
                                                  "AND ExpiryDate IS NOT NULL"
                                               << 3;
        QTest::newRow("recorded price changes") << "SELECT COUNT(*) FROM tbInvPriceChangeLog" << 4;
        QTest::newRow("active cabinets in use") << "SELECT COUNT(DISTINCT i.CabinetID) FROM tbInvent i "
                                                   "JOIN tbInvCabinet c ON c.CabinetID = i.CabinetID WHERE c.Status = 'A'"
                                                << 3;
    }
    void sampleHistoryHoldsEveryKind()
    {
        QFETCH(QString, sql);
        QFETCH(int, count);
        QCOMPARE(sample_.db->scalar(sql).toInt(), count);
    }

    void sampleUsersLogInWithTheirOwnPasswordOnly_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        // Passwords are checked per user and with letter case. Another user's password or a
        // changed case is refused.
        QTest::newRow("administrator") << QStringLiteral("ADMIN") << QStringLiteral("admin") << true;
        QTest::newRow("administrator, clerk's password") << QStringLiteral("ADMIN") << QStringLiteral("clerk") << false;
        QTest::newRow("clerk") << QStringLiteral("CLERK01") << QStringLiteral("clerk") << true;
        QTest::newRow("clerk, wrong case") << QStringLiteral("CLERK01") << QStringLiteral("Clerk") << false;
    }

    void sampleUsersLogInWithTheirOwnPasswordOnly()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        db::Database& db = *sample_.db;
        // The sample holds exactly two logins.
        QCOMPARE(count(db, "tbPasswordMain"), 2);
        const auto row = db.selectOne(QStringLiteral("SELECT Password FROM tbPasswordMain WHERE EmployeeId = ?"), {code});
        QVERIFY(row);
        QCOMPARE(passwords::verify(row->text("Password"), password), accepted);
    }

    void sampleRightsAndLocationsFitTheRole()
    {
        db::Database& db = *sample_.db;
        const QString rightsOf = QStringLiteral("SELECT * FROM tbInvUserSettings WHERE UserID = ?");
        const auto admin = db.selectOne(rightsOf, {QStringLiteral("ADMIN")});
        const auto clerk = db.selectOne(rightsOf, {QStringLiteral("CLERK01")});
        QVERIFY(admin && clerk);
        // The administrator holds every transaction right column; the clerk holds only some,
        // checked by name below.
        for (const QString& right : sampledata::transactionRightColumns())
            QVERIFY2(admin->flag(right), qPrintable(right));
        QVERIFY(clerk->flag("isPU") && clerk->flag("isWD") && clerk->flag("isAD"));
        QVERIFY(!clerk->flag("isSystemSettings") && !clerk->flag("isMasterLC") && !clerk->flag("isPODelete"));
        const auto clerkReports = db.selectOne(QStringLiteral("SELECT * FROM tbInvUserSettingsReport WHERE UserID = ?"),
                                               {QStringLiteral("CLERK01")});
        QVERIFY(clerkReports && clerkReports->flag("isStockCard") && !clerkReports->flag("isDOHRep"));
        // ADMIN is linked to all five locations, and CLERK01 to at least the default one.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLocation WHERE UserID = ?"),
                           {QStringLiteral("ADMIN")}).toInt(),
                 5);
        QVERIFY(db.selectOne(QStringLiteral("SELECT 1 FROM tbInvUserLocation WHERE UserID = ? AND LocationID = ?"),
                             {QStringLiteral("CLERK01"), QString::fromLatin1(sampledata::DefaultLocation)}));
    }

    // The sample's receiving lists hold documents to post, one of them
    // asking for a conversion into pieces and a kit breakdown; the posted
    // ones went through the posting.
    void sampleReceivingDocumentsPostAndConvert()
    {
        // A fresh copy, because posting changes it and the shared sample must stay as loaded.
        TestDb t = TestDb::fresh();
        sampledata::load(*t.db);
        db::Database& db = *t.db;
        // Joins the first column of every row with spaces, so a whole listing compares as one
        // string.
        const auto column = [&](const QString& sql) {
            QStringList out;
            for (const db::Row& r : db.select(sql))
                out << r.text(r.nameAt(0));
            return out.join(QLatin1Char(' '));
        };
        // Each header reads as SummaryCode, then Status ('-' when NULL), then RRNumber. For
        // example, 'PU-New' is a PU document with no status and RRNumber 'New', and 'RS-' has
        // neither.
        QCOMPARE(column(QStringLiteral("SELECT SummaryCode || COALESCE(Status, '-') || COALESCE(RRNumber, '') "
                                       "FROM tbInvRRHeader ORDER BY RecordNumber")),
                 QStringLiteral("PUPPH0000001 RSP PU-New PU-New PU-New RS- PU-New PUPPH0000002 PUPPH0000003 RS- "
                                "PUPCW0000001 PUPCW0000002 PUPCW0000003 PUPCW0000004 PUPCW0000001"));
        receiving_docs::PostingContext context;
        context.userId = QStringLiteral("CLERK01");
        // Only documents with a NULL Status are posted, in record order. Each must come back Done,
        // and its conversions and kit breakdowns run before the next document.
        for (const db::Row& r : db.select(QStringLiteral("SELECT RecordNumber, SummaryCode FROM tbInvRRHeader "
                                                         "WHERE Status IS NULL ORDER BY RecordNumber"))) {
            const qint64 n = r.integer(QStringLiteral("RecordNumber"));
            QCOMPARE(receiving_docs::postDocument(db, n, r.text(QStringLiteral("SummaryCode")), context),
                     receiving_docs::Outcome::Done);
            receiving_docs::applyItemConversions(db, n, context);
            receiving_docs::applyKitBreakdowns(db, n, context);
        }
        // The reports' own conversions (the sample's transfers name no report).
        QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode IN ('WD', 'RT') "
                                       "AND RRecordNumber IS NOT NULL")),
                 QStringLiteral("6")); // boxes out, pieces in; kits out, three items in
        // The invariant must still hold after every posting, conversion and breakdown.
        VERIFY_STOCK_INVARIANT(db);
    }

    void sampleIsRefusedOnASecondLoadAndChangesNothing()
    {
        db::Database& db = *sample_.db;
        // The fingerprint must match before and after the refused load, and no transaction may be
        // left open.
        const QString before = fingerprint(db);
        QVERIFY_THROWS_EXCEPTION(sampledata::AlreadyLoaded, sampledata::load(db));
        QVERIFY(!db.inTransaction());
        QCOMPARE(fingerprint(db), before);
        QCOMPARE(count(db, "tbPasswordMain"), 2);
    }

    void addUserUpdatesAnExistingCode()
    {
        TestDb t = TestDb::fresh();
        // The second call for the same code replaces the name, department and password. Its last
        // argument true shows in isDOHRep below.
        sampledata::addUser(*t.db, "PHARM02", "Jose Rizal Reyes", "4", "first", false);
        sampledata::addUser(*t.db, "PHARM02", "Jose Reyes", "00", "second", true);
        // Both calls leave one login and one employee row.
        QCOMPARE(count(*t.db, "tbPasswordMain"), 1);
        QCOMPARE(count(*t.db, "tbInvEmployee"), 1);
        const QVariantList code{QStringLiteral("PHARM02")};
        const auto login = t.db->selectOne(QStringLiteral("SELECT * FROM tbPasswordMain WHERE EmployeeId = ?"), code);
        QVERIFY(passwords::verify(login->text("Password"), "second"));
        QVERIFY(!passwords::verify(login->text("Password"), "first"));
        QCOMPARE(login->text("DepartmentID"), QStringLiteral("00"));
        const auto person = t.db->selectOne(QStringLiteral("SELECT * FROM tbInvEmployee WHERE EmployeeID = ?"), code);
        QCOMPARE(person->text("LastName"), QStringLiteral("Reyes"));
        QCOMPARE(person->text("EmployeeName"), QStringLiteral("Jose Reyes"));
        const auto rights = t.db->selectOne(QStringLiteral("SELECT * FROM tbInvUserSettingsReport WHERE UserID = ?"), code);
        QVERIFY(rights->flag("isDOHRep"));
        // A refused user leaves nothing behind.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sampledata::addUser(*t.db, "NOPASS", "No One", "4", "", false));
        // The refused call adds no login: the count stays at one.
        QCOMPARE(count(*t.db, "tbPasswordMain"), 1);
    }

    // Adding a user again (a new password) keeps the rights, the supervisor
    // code and the locations User Settings granted it; all rights asked for
    // are granted besides.
    void addUserAgainKeepsItsRights_data()
    {
        QTest::addColumn<bool>("allRights");
        QTest::newRow("rights kept") << false;
        QTest::newRow("all rights granted") << true;
    }
    void addUserAgainKeepsItsRights()
    {
        QFETCH(bool, allRights);
        TestDb t = TestDb::fresh();
        sampledata::User u;
        u.code = QStringLiteral("PHARM02");
        u.name = QStringLiteral("Jose Reyes");
        u.department = QStringLiteral("4");
        u.password = QStringLiteral("first");
        u.rights = QStringList{QStringLiteral("isPU"), QStringLiteral("isAD")};
        u.reportRights = QStringList{QStringLiteral("isStockCard")};
        sampledata::addUser(*t.db, u);
        // Right_Code2 and a location row are set outside addUser, to see that the second addUser
        // keeps them.
        t.db->exec(QStringLiteral("UPDATE tbPasswordMain SET Right_Code2 = 'S' WHERE EmployeeId = 'PHARM02'"));
        fixtures::insert(*t.db, QStringLiteral("tbInvUserLocation"),
                         {{QStringLiteral("UserID"), QStringLiteral("PHARM02")}, {QStringLiteral("LocationID"), QStringLiteral("21")}});
        // The lower-case 'pharm02' finds the stored code, and addUser returns that stored code.
        QCOMPARE(sampledata::addUser(*t.db, "pharm02", "Jose R. Reyes", "4", "second", allRights), QStringLiteral("PHARM02"));

        const QVariantList code{QStringLiteral("PHARM02")};
        const auto login = t.db->selectOne(QStringLiteral("SELECT * FROM tbPasswordMain WHERE EmployeeId = ?"), code);
        QVERIFY(passwords::verify(login->text("Password"), "second"));
        QCOMPARE(login->text("Right_Code2"), QStringLiteral("S"));
        // Right_Code1 is 'A' only when all rights were asked for; otherwise it is empty text.
        QCOMPARE(login->text("Right_Code1"), allRights ? QStringLiteral("A") : QString());
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT EmployeeName FROM tbInvEmployee WHERE EmployeeID = ?"), code).toString(),
                 QStringLiteral("Jose R. Reyes"));
        const auto rights = t.db->selectOne(QStringLiteral("SELECT * FROM tbInvUserSettings WHERE UserID = ?"), code);
        // With allRights false, only the two rights first granted stay set. With it true, every
        // column is set.
        for (const QString& c : sampledata::transactionRightColumns())
            QVERIFY2(rights->flag(c) == (allRights || c == QLatin1String("isPU") || c == QLatin1String("isAD")), qPrintable(c));
        const auto reports = t.db->selectOne(QStringLiteral("SELECT * FROM tbInvUserSettingsReport WHERE UserID = ?"), code);
        for (const QString& c : sampledata::reportRightColumns())
            QVERIFY2(reports->flag(c) == (allRights || c == QLatin1String("isStockCard")), qPrintable(c));
        QCOMPARE(count(*t.db, "tbInvUserLocation"), 1);
        QCOMPARE(count(*t.db, "tbInvUserSettings"), 1);
    }

    // A code typed in another letter case names the stored user, whose code
    // stays as stored; codes outside ASCII are refused, since the engines
    // fold only ASCII letters alike.
    void addUserTakesACodeInAnyLetterCaseAsTheStoredUser()
    {
        TestDb t = TestDb::fresh();
        // The stored code keeps the letter case of the first call. A later code with a leading
        // space and other letter case still names it and gets that code back.
        QCOMPARE(sampledata::addUser(*t.db, "Pharm02", "Jose Reyes", "4", "first", false), QStringLiteral("Pharm02"));
        QCOMPARE(sampledata::addUser(*t.db, " PHARM02", "Jose Reyes", "4", "second", false), QStringLiteral("Pharm02"));
        QCOMPARE(count(*t.db, "tbPasswordMain"), 1);
        QCOMPARE(count(*t.db, "tbInvUserSettings"), 1);
        const auto login = t.db->selectOne(QStringLiteral("SELECT * FROM tbPasswordMain"));
        QCOMPARE(login->text("EmployeeId"), QStringLiteral("Pharm02"));
        QVERIFY(passwords::verify(login->text("Password"), "second"));
        // A code with a letter outside ASCII is refused and leaves the one login.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sampledata::addUser(*t.db, "JOSÉ", "Jose", "4", "pw", false));
        QCOMPARE(count(*t.db, "tbPasswordMain"), 1);
    }

    void synthIsDeterministicForASeed()
    {
        TestDb a = TestDb::fresh();
        TestDb b = TestDb::fresh();
        TestDb c = TestDb::fresh();
        // The same seed on two databases must give equal fingerprints, and another seed a
        // different one.
        synth::generate(*a.db, smallSet(42));
        synth::generate(*b.db, smallSet(42));
        synth::generate(*c.db, smallSet(43));
        QCOMPARE(fingerprint(*b.db), fingerprint(*a.db));
        QVERIFY(fingerprint(*c.db) != fingerprint(*a.db));
    }

    // A build adds to what is there, or, failing part way, leaves the
    // database exactly as it was and no partial copy behind.
    void synthBuildIsAllOrNothing()
    {
        TestDb t = TestDb::fresh();
        const db::ConnectionSpec spec = t.spec;
        // An existing item 00001 must survive the build and keep its name.
        fixtures::insert(*t.db, QStringLiteral("tbInvMaster"), {{"ItemID", "00001"}, {"ItemName", "EXISTING"}});
        t.db.reset(); // the SQLite file is copied and replaced: nobody may hold it open
        synth::Options o = smallSet(3);
        o.items = 5;
        o.locations = 2;
        const synth::Summary s = synth::build(spec, o);
        auto db = db::Database::open(spec);
        // Five new items beside the existing one give six. The summary's row count must match the
        // card.
        QCOMPARE(count(*db, "tbInvMaster"), 6);
        QCOMPARE(db->scalar(QStringLiteral("SELECT ItemName FROM tbInvMaster WHERE ItemID = '00001'")).toString(),
                 QStringLiteral("EXISTING"));
        QCOMPARE(qint64(count(*db, "tbInvStockCard")), s.stockCardRows);
        QCOMPARE(unfoldedNames(*db), 0);
        QCOMPARE(stockCardDiscrepancy(*db), QString());

        // Item codes would run past 99999 once the locations are written and
        // committed (a commit after every row).
        fixtures::insert(*db, QStringLiteral("tbInvMaster"), {{"ItemID", "99998"}, {"ItemName", "LAST"}});
        // The failing build commits rows on its way, yet it must leave the fingerprint and the
        // location count as they were before.
        o.rowsPerTransaction = 1;
        const QString before = fingerprint(*db);
        const int locations = count(*db, "tbInvLocation");
        db.reset();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, synth::build(spec, o));
        db = db::Database::open(spec);
        QCOMPARE(fingerprint(*db), before);
        QCOMPARE(count(*db, "tbInvLocation"), locations);
        // Only a SQLite database lives in a file. No name containing 'partial' may remain in its
        // folder.
        if (spec.engine == db::Engine::SQLite)
            QVERIFY(QDir(QFileInfo(spec.path).path()).entryList({QStringLiteral("*partial*")}).isEmpty());
    }

    void synthBalancesRollForwardFromTheLastCount()
    {
        TestDb t = TestDb::fresh();
        synth::Options o = smallSet(7);
        o.items = 40;
        o.locations = 4;
        o.years = 2;
        const synth::Summary s = synth::generate(*t.db, o);
        // The summary reports the 40 items asked for, and its row count matches the card.
        QCOMPARE(s.items, qint64(40));
        QCOMPARE(qint64(count(*t.db, "tbInvStockCard")), s.stockCardRows);
        QCOMPARE(stockCardDiscrepancy(*t.db), QString());
        // Every movement code occurs, and each transfer moves as much out as in,
        // at the moment its document carries.
        QStringList codes;
        for (const db::Row& r : t.db->select(QStringLiteral("SELECT DISTINCT SummaryCode FROM tbInvStockCard ORDER BY SummaryCode")))
            codes << r.text("SummaryCode");
        // All ten codes, in sorted order.
        QCOMPARE(codes, QStringList({"AD", "CC", "CM", "CS", "PC", "PH", "PU", "RS", "RT", "WD"}));
        // Per RefNum, the WD quantities minus the RT quantities must come to zero.
        QCOMPARE(t.db->scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM (SELECT RefNum FROM tbInvStockCard WHERE SummaryCode IN ('WD', 'RT') "
                     "GROUP BY RefNum HAVING SUM(CASE WHEN SummaryCode = 'WD' THEN Quantity ELSE -Quantity END) <> 0) x"))
                     .toInt(),
                 0);
        // Each transfer row must carry the TransDate of the withdrawal header whose TransNum it
        // names.
        QCOMPARE(t.db->scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM tbInvStockCard s JOIN tbInvWithdrawHeader h ON h.TransNum = s.RefNum "
                     "WHERE s.SummaryCode IN ('WD', 'RT') AND s.TransDate <> h.TransDate"))
                     .toInt(),
                 0);
        // Each order came from a requisition of its lines; the dispensing
        // areas ask for more that no order took.
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails d WHERE NOT EXISTS "
                                             "(SELECT 1 FROM tbInvRIVDetails l WHERE l.RecordNumber = d.RIVRecordNumber "
                                             "AND l.ItemID = d.OrigItemID)"))
                     .toInt(),
                 0);
        // At least one requisition must have no order line taking it.
        QVERIFY(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRIVHeader r WHERE NOT EXISTS "
                                            "(SELECT 1 FROM tbInvPODetails d WHERE d.RIVRecordNumber = r.RecordNumber)"))
                    .toInt()
                > 0);
        // Receipts on the card match their receiving reports, in stock units.
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT SUM(Quantity) FROM tbInvStockCard WHERE SummaryCode = 'PU'")).toDouble(),
                 t.db->scalar(QStringLiteral("SELECT SUM(d.Quantity * d.Packing) FROM tbInvRRDetails d "
                                             "JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber WHERE h.SummaryCode = 'PU'"))
                     .toDouble());
    }
};

// Runs under a non-GUI application: these tests show no windows.
QTEST_GUILESS_MAIN(TestInventoryDb)
#include "tst_inventory_db.moc"
