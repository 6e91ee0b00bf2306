// The batch selling-price update: the candidates the shared price rule
// gives, the queue, the change list and the prices it writes.
#include "StockScene.h"

#include "stock/stock_procedures.h"
#include "support/DatabaseFaults.h"
#include "support/TwoStations.h"
#include "tools/SampleData.h"

using namespace stocktest;

namespace {

// Location "21" is added by Scene and flagged isFentiqPrice, so its candidates carry SupplyFormula
// "Y". Every other location in these tests gets "N".
const QString Supply = QStringLiteral("21");

stock::PriceRun run(const QString& type = QStringLiteral("I"), const QString& location = Pharmacy,
                    const QString& session = QStringLiteral("S-1"))
{
    stock::PriceRun r;
    r.sessionKey = session;
    r.priceType = type;
    r.locationId = location;
    r.step = Money::fromCents(5);
    r.vatPercent = 12;
    return r;
}

// Every test starts from this database: the supply location exists, and Emergency is set to
// ExcludePriceUpdate = 1. Because of that flag, Emergency candidates come back held back with mark
// "N".
struct Scene : StockScene {
    Scene()
    {
        fixtures::addLocation(db(), Supply, QStringLiteral("SUPPLY ROOM"));
        db().exec(QStringLiteral("UPDATE tbInvLocation SET isFentiqPrice = 1 WHERE LocationID = ?"), {Supply});
        db().exec(QStringLiteral("UPDATE tbInvLocation SET ExcludePriceUpdate = 1 WHERE LocationID = ?"), {Emergency});
    }
    // An item whose prices in and out are 1.00 and whose markups are 25.
    void priced(const QString& code, const QString& location = Pharmacy, const QVariantMap& master = {},
                const QVariantMap& stock = {})
    {
        // QVariantMap::insert replaces an existing key, so the caller's stock columns override
        // these defaults one key at a time.
        QVariantMap s{{QStringLiteral("Markup_In"), 25.0},
                      {QStringLiteral("Markup_Out"), 25.0},
                      {QStringLiteral("SellingPriceIn"), 1.0},
                      {QStringLiteral("SellingPriceOut"), 1.0}};
        for (auto it = stock.begin(); it != stock.end(); ++it)
            s.insert(it.key(), it.value());
        // The default average cost of 100 and markup of 25 give 125 against a stored 1.00. So
        // every priced item is a candidate unless the caller overrides a column.
        QVariantMap m{{QStringLiteral("AverageCost"), 100.0}};
        for (auto it = master.begin(); it != master.end(); ++it)
            m.insert(it.key(), it.value());
        item(code, location, s, m);
    }
    // Price type "O" reads the out-patient list and anything else reads the in-patient list.
    // Either way the list is the one stored for the run's session and location.
    std::vector<db::Row> load(const stock::PriceRun& r)
    {
        return r.priceType == QLatin1String("O") ? stock::sp_Inv_LoadSellingPriceOut(db(), r.sessionKey, r.locationId)
                                                 : stock::sp_Inv_LoadSellingPriceIn(db(), r.sessionKey, r.locationId);
    }
    // The price comes back as text with two decimals, so the tests compare against strings such as
    // "125.00". The column name is placed into the SQL text, while the location and item are bound
    // values.
    QString price(const QString& item, const QString& column = QStringLiteral("SellingPriceIn"),
                  const QString& location = Pharmacy)
    {
        return db().selectOne(QStringLiteral("SELECT %1 AS P FROM tbInvent WHERE LocationID = ? AND ItemID = ?")
                                  .arg(column),
                              {location, item})
            ->money(QStringLiteral("P"))
            .toString(2);
    }
    // Each item is paired with the mark at the same index, always at Pharmacy. marks must be at
    // least as long as items.
    std::vector<stock::PriceMark> marks(const QStringList& items, const QStringList& marks)
    {
        std::vector<stock::PriceMark> out;
        for (int i = 0; i < items.size(); ++i)
            out.push_back({Pharmacy, items[i], marks[i]});
        return out;
    }
};

} // namespace

class TestPriceBatch : public QObject {
    Q_OBJECT

private slots:
    // One item at a time: whether it is listed, and with what.
    void candidatesFollowTheSharedPriceRule_data()
    {
        QTest::addColumn<QVariantMap>("master");
        QTest::addColumn<QVariantMap>("stock");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("listCostHospital");
        QTest::addColumn<QString>("newPrice"); // "" when not listed
        QTest::addColumn<QString>("vat");
        // The value expected in the candidate's ListCost column. The reference-price row shows it
        // holds the price actually used, not always the stored list cost.
        QTest::addColumn<double>("listCost");
        const QString in = QStringLiteral("I"), out = QStringLiteral("O");
        // 100 × 1.25 = 125, and 12% VAT on top gives 140.00, with 15.00 reported as VAT.
        QTest::newRow("average cost with VAT")
            << QVariantMap{} << QVariantMap{{"WithVAT", 1}} << Pharmacy << in << false << "140.00" << "15.00" << 0.0;
        // The stored price already equals the computed 125, so the rule lists nothing.
        QTest::newRow("a price already right is not listed")
            << QVariantMap{} << QVariantMap{{"SellingPriceIn", 125.0}} << Pharmacy << in << false << "" << "" << 0.0;
        QTest::newRow("rounded up to the step")
            << QVariantMap{{"AverageCost", 10.37}} << QVariantMap{{"Markup_In", 30.0}} << Pharmacy << in << false
            << "13.50" << "0.00" << 0.0;
        // The out-patient run uses Markup_Out: 100 × 1.05 = 105.00.
        QTest::newRow("out-patient markup and price")
            << QVariantMap{} << QVariantMap{{"Markup_Out", 5.0}} << Pharmacy << out << false << "105.00" << "0.00" << 0.0;
        // With no average cost the list cost of 50 is used. With markup 0 the new price is 50.00.
        QTest::newRow("no average cost: the list cost")
            << QVariantMap{{"AverageCost", 0.0}, {"ListCost", 50.0}} << QVariantMap{{"Markup_In", 0.0}} << Pharmacy
            << in << false << "50.00" << "0.00" << 50.0;
        // A list-cost run divides by Packing: 55 / 10 = 5.50 per piece.
        QTest::newRow("list-cost hospital: per piece")
            << QVariantMap{{"ListCost", 55.0}, {"Packing", 10}} << QVariantMap{{"Markup_In", 0.0}} << Pharmacy << in
            << true << "5.50" << "0.00" << 55.0;
        // MDRPDrugPrice wins over ListCost: 80 / 10 = 8.00, and the ListCost column then reports
        // 80.
        QTest::newRow("a reference price comes before the list cost")
            << QVariantMap{{"ListCost", 55.0}, {"MDRPDrugPrice", 80.0}, {"Packing", 10}} << QVariantMap{{"Markup_In", 0.0}}
            << Pharmacy << in << true << "8.00" << "0.00" << 80.0;
        // At the flagged location the expected price is 19.95 and the VAT column stays 0.00, even
        // though the item is kept with VAT. The pharmacy VAT row reports 15.00 instead.
        QTest::newRow("supply-price formula")
            << QVariantMap{{"ListCost", 10.37}} << QVariantMap{{"WithVAT", 1}, {"Markup_In", 60.0}} << Supply << in
            << false << "19.95" << "0.00" << 10.37;
    }
    void candidatesFollowTheSharedPriceRule()
    {
        QFETCH(QVariantMap, master);
        QFETCH(QVariantMap, stock);
        QFETCH(QString, location);
        QFETCH(QString, type);
        QFETCH(bool, listCostHospital);
        QFETCH(QString, newPrice);
        QFETCH(QString, vat);
        QFETCH(double, listCost);
        Scene s;
        s.priced(QStringLiteral("A"), location, master, stock);
        stock::PriceRun r = run(type, location);
        r.isListCost = listCostHospital;
        // The compute step returns how many candidates it stored. The loader must return exactly
        // that many rows.
        const int listed = stock::sp_Inv_ComputeSellingPrice(s.db(), r);
        const std::vector<db::Row> rows = s.load(r);
        QCOMPARE(int(rows.size()), listed);
        if (newPrice.isEmpty()) {
            QCOMPARE(listed, 0);
            return;
        }
        QCOMPARE(listed, 1);
        const db::Row& c = rows[0];
        // Pins the row layout at 15 columns, so adding or dropping a column in the candidate list
        // fails here.
        QCOMPARE(c.size(), 15);
        QCOMPARE(c.money(QStringLiteral("NewPrice")).toString(2), newPrice);
        // The old price is the stored SellingPriceIn or SellingPriceOut, which priced() sets to
        // 1.00.
        QCOMPARE(c.money(QStringLiteral("OldPrice")).toString(2), QStringLiteral("1.00"));
        QCOMPARE(c.money(QStringLiteral("VATAmount")).toString(2), vat);
        QCOMPARE(c.number(QStringLiteral("ListCost")), listCost);
        // The candidate carries "Y" only for the flagged supply location.
        QCOMPARE(c.text(QStringLiteral("SupplyFormula")), location == Supply ? QStringLiteral("Y") : QStringLiteral("N"));
        QCOMPARE(c.text(QStringLiteral("LocationID")), location);
        QCOMPARE(c.text(QStringLiteral("ItemName")), QStringLiteral("ITEM A TAB"));
    }

    // Held-back candidates: the location's exclusion and a missing markup
    // give the code, and the code the first mark.
    void exclusionsGiveCodesAndFirstMarks()
    {
        Scene s;
        s.priced(QStringLiteral("A"), Emergency, {}, {{QStringLiteral("Markup_In"), 0.0}});
        s.priced(QStringLiteral("B"), Emergency);
        s.priced(QStringLiteral("C"), Pharmacy, {}, {{QStringLiteral("Markup_In"), 0.0}});
        s.priced(QStringLiteral("D"), Pharmacy);
        QStringList got;
        // Both locations are computed under the same session S-1. The Pharmacy load still returns
        // only C and D, so lists are kept per location as well.
        for (const QString& location : {Emergency, Pharmacy}) {
            stock::sp_Inv_ComputeSellingPrice(s.db(), run(QStringLiteral("I"), location));
            for (const db::Row& r : s.load(run(QStringLiteral("I"), location)))
                got << r.text(QStringLiteral("ItemID")) + r.text(QStringLiteral("ExcludeCode"))
                           + r.text(QStringLiteral("UpdateMark"));
        }
        // A is both excluded and missing a markup, giving code 1. B is only excluded (code 2) and
        // C only lacks a markup (code 3). Codes 1 and 2 start as "N" and code 3 as "Y". D has no
        // code and starts as "Y".
        QCOMPARE(got, (QStringList{"A1N", "B2N", "C3Y", "DY"}));
    }

    // Each session's list of each price type stands alone.
    void listsAreKeptPerSessionAndPriceType()
    {
        Scene s;
        s.priced(QStringLiteral("A"));
        stock::sp_Inv_ComputeSellingPrice(s.db(), run(QStringLiteral("I"), Pharmacy, QStringLiteral("S-1")));
        stock::sp_Inv_ComputeSellingPrice(s.db(), run(QStringLiteral("O"), Pharmacy, QStringLiteral("S-1")));
        stock::sp_Inv_ComputeSellingPrice(s.db(), run(QStringLiteral("I"), Pharmacy, QStringLiteral("S-2")));
        // Once every stored price equals the computed 125, a fresh compute finds nothing.
        s.db().exec(QStringLiteral("UPDATE tbInvent SET SellingPriceIn = 125"));
        // Recomputing S-1's in-patient list replaces it rather than adding to it, so it loads
        // empty afterwards. S-1's out-patient list and S-2's in-patient list keep their rows.
        QCOMPARE(stock::sp_Inv_ComputeSellingPrice(s.db(), run(QStringLiteral("I"), Pharmacy, QStringLiteral("S-1"))), 0);
        QCOMPARE(int(s.load(run(QStringLiteral("I"), Pharmacy, QStringLiteral("S-1"))).size()), 0);
        QCOMPARE(int(s.load(run(QStringLiteral("O"), Pharmacy, QStringLiteral("S-1"))).size()), 1);
        QCOMPARE(int(s.load(run(QStringLiteral("I"), Pharmacy, QStringLiteral("S-2"))).size()), 1);
    }

    // "Y" applies, "D" is only recorded, "N" is not queued.
    void marksDecideWhatIsQueuedAndApplied()
    {
        Scene s;
        for (const char* item : {"A", "B", "C"})
            s.priced(QLatin1String(item));
        s.priced(QStringLiteral("A"), Emergency); // another location keeps its price
        // A leftover queue row for an item not in this run. After the apply it is gone, so the
        // queue is replaced on each apply that has marked rows.
        s.insert(QStringLiteral("tbInvUpdatePrice"), {{"LocationID", Pharmacy}, {"ItemID", "Z"}, {"UpdateType", "Y"}});
        const stock::PriceRun r = run(QStringLiteral("O"));
        stock::sp_Inv_ComputeSellingPrice(s.db(), r);
        // The count covers both "Y" and "D" rows. "N" rows are not counted.
        QCOMPARE(stock::applyPriceUpdate(s.db(), r, QStringLiteral("CLERK01"),
                                         s.marks({"A", "B", "C"}, {"Y", "D", "N"})),
                 2);
        QCOMPARE(s.price(QStringLiteral("A"), QStringLiteral("SellingPriceOut")), QStringLiteral("125.00"));
        // Only the run's own price type is written; the in-patient price stays at 1.00.
        QCOMPARE(s.price(QStringLiteral("A"), QStringLiteral("SellingPriceIn")), QStringLiteral("1.00"));
        QCOMPARE(s.price(QStringLiteral("B"), QStringLiteral("SellingPriceOut")), QStringLiteral("1.00"));
        QCOMPARE(s.price(QStringLiteral("C"), QStringLiteral("SellingPriceOut")), QStringLiteral("1.00"));
        QCOMPARE(s.price(QStringLiteral("A"), QStringLiteral("SellingPriceOut"), Emergency), QStringLiteral("1.00"));
        // After the apply the queue holds just the Y and D rows. The leftover Z row and the N row
        // are absent.
        QCOMPARE(s.column(QStringLiteral("SELECT ItemID || UpdateType FROM tbInvUpdatePrice ORDER BY ItemID")),
                 QStringLiteral("AY BD"));
        QStringList changes;
        for (const db::Row& c : s.db().select(QStringLiteral(
                 "SELECT ItemID, UpdateType, PriceType, UserID, NewPrice FROM tbInvChangePrice ORDER BY ItemID")))
            changes << QStringList{c.text(QStringLiteral("ItemID")), c.text(QStringLiteral("UpdateType")),
                                   c.text(QStringLiteral("PriceType")), c.text(QStringLiteral("UserID")),
                                   c.money(QStringLiteral("NewPrice")).toString(2)}
                           .join(QLatin1Char(' '));
        QCOMPARE(changes, (QStringList{"A Y O CLERK01 125.00", "B D O CLERK01 125.00"}));
        // With one row, the MIN aggregates are simply that row's values. Only the applied "Y" item
        // is logged, not the recorded "D" item.
        const db::Row log = *s.db().selectOne(QStringLiteral(
            "SELECT COUNT(*) AS N, MIN(ItemID) AS ItemID, MIN(OldPrice) AS OldPrice, MIN(NewPrice) AS NewPrice, "
            "MIN(PriceType) AS PriceType, MIN(Source) AS Source FROM tbInvPriceChangeLog"));
        QCOMPARE(log.integer(QStringLiteral("N")), 1);
        QCOMPARE(log.text(QStringLiteral("ItemID")), QStringLiteral("A"));
        QCOMPARE(log.money(QStringLiteral("OldPrice")).toString(2), QStringLiteral("1.00"));
        QCOMPARE(log.money(QStringLiteral("NewPrice")).toString(2), QStringLiteral("125.00"));
        QCOMPARE(log.text(QStringLiteral("PriceType")), QStringLiteral("O"));
    }

    // Every mark is "N", so the count is 0. The existing queue and change-list rows survive,
    // unlike the leftover row cleared when something is marked.
    void nothingMarkedEmptiesNothing()
    {
        Scene s;
        s.priced(QStringLiteral("A"));
        s.insert(QStringLiteral("tbInvUpdatePrice"), {{"LocationID", Pharmacy}, {"ItemID", "A"}, {"UpdateType", "Y"}});
        s.insert(QStringLiteral("tbInvChangePrice"), {{"LocationID", Pharmacy}, {"ItemID", "A"}, {"PriceType", "I"}});
        const stock::PriceRun r = run();
        stock::sp_Inv_ComputeSellingPrice(s.db(), r);
        QCOMPARE(stock::applyPriceUpdate(s.db(), r, QStringLiteral("CLERK01"), s.marks({"A"}, {"N"})), 0);
        QCOMPARE(s.rows(QStringLiteral("tbInvUpdatePrice")), 1);
        QCOMPARE(s.rows(QStringLiteral("tbInvChangePrice")), 1);
        QCOMPARE(s.price(QStringLiteral("A")), QStringLiteral("1.00"));
    }

    // A failure at any step leaves the queue, the change list and every
    // price as they were.
    void aFailureMidApplyChangesNothing_data()
    {
        // Each data row makes one of the four writes of an apply throw, at its table and event.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::newRow("queue") << "tbInvUpdatePrice" << "INSERT";
        QTest::newRow("change list") << "tbInvChangePrice" << "INSERT";
        QTest::newRow("prices") << "tbInvent" << "UPDATE";
        QTest::newRow("price log") << "tbInvPriceChangeLog" << "INSERT";
    }
    void aFailureMidApplyChangesNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        Scene s;
        s.priced(QStringLiteral("A"));
        s.priced(QStringLiteral("B"));
        // The leftover queue row must still be there afterwards. That proves the clearing of the
        // queue is undone along with the other writes.
        s.insert(QStringLiteral("tbInvUpdatePrice"), {{"LocationID", Pharmacy}, {"ItemID", "Z"}, {"UpdateType", "Y"}});
        const stock::PriceRun r = run();
        stock::sp_Inv_ComputeSellingPrice(s.db(), r);
        const QStringList tables{QStringLiteral("tbInvent"), QStringLiteral("tbInvUpdatePrice"),
                                 QStringLiteral("tbInvChangePrice"), QStringLiteral("tbInvPriceChangeLog")};
        const QStringList before = testsupport::snapshot(s.db(), tables);
        testsupport::failWrites(s.db(), table, event);
        QVERIFY_THROWS_EXCEPTION(std::exception, stock::applyPriceUpdate(s.db(), r, QStringLiteral("CLERK01"),
                                                                         s.marks({"A", "B"}, {"Y", "Y"})));
        // Writes are restored before the comparison so the scene can be torn down normally.
        testsupport::stopFailing(s.db(), table);
        // All four tables read back exactly as before the failed apply.
        QCOMPARE(testsupport::snapshot(s.db(), tables), before);
    }

    // The sample hospital has items whose cost rose since their prices.
    void theSampleHasCandidates()
    {
        testsupport::TestDb t = testsupport::TestDb::fresh();
        sampledata::load(*t.db);
        // Both price types at this sample location must yield at least five candidates.
        QVERIFY(stock::sp_Inv_ComputeSellingPrice(*t.db, run(QStringLiteral("I"), QStringLiteral("19"))) >= 5);
        QVERIFY(stock::sp_Inv_ComputeSellingPrice(*t.db, run(QStringLiteral("O"), QStringLiteral("19"))) >= 5);
    }

    // Two stations updating at once, in- and out-patient prices of the same
    // location: each run applies all of its own prices.
    void runsOfTwoStationsDoNotMix()
    {
        Scene s;
        const int rounds = 8;
        for (int i = 0; i < rounds; ++i)
            s.priced(QStringLiteral("I%1").arg(i));
        // Station 0 runs in-patient updates under session S-0 and station 1 out-patient updates
        // under S-1. In each round both mark the same item, I<round>.
        const QStringList failed = testsupport::twoStations(s.t.spec, rounds, [&](int station, int round, db::Database& db) {
            const stock::PriceRun r = run(station == 0 ? QStringLiteral("I") : QStringLiteral("O"), Pharmacy,
                                          QStringLiteral("S-%1").arg(station));
            stock::sp_Inv_ComputeSellingPrice(db, r);
            stock::applyPriceUpdate(db, r, QStringLiteral("U%1").arg(station),
                                    {{Pharmacy, QStringLiteral("I%1").arg(round), QStringLiteral("Y")}});
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
        for (int i = 0; i < rounds; ++i) {
            // Every item ends with both prices at 125.00, so neither station's run overwrote or
            // dropped the other's.
            QCOMPARE(s.price(QStringLiteral("I%1").arg(i), QStringLiteral("SellingPriceIn")), QStringLiteral("125.00"));
            QCOMPARE(s.price(QStringLiteral("I%1").arg(i), QStringLiteral("SellingPriceOut")), QStringLiteral("125.00"));
        }
        // 8 items × 2 price types = 16 log rows, one per applied price.
        QCOMPARE(s.rows(QStringLiteral("tbInvPriceChangeLog")), 2 * rounds);
    }
};

// No widgets are built here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPriceBatch)
#include "tst_price_batch.moc"
