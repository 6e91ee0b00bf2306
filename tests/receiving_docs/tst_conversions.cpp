// The conversions a posted receiving report asked for: a pack item into its
// piece item, a kit into its items; each report's all or nothing, once.
#include "PostingScene.h"

using namespace postingtest;
using receiving_docs::ConversionFailed;

namespace {

// Boxes of 10 (P1, 50 a box) convert into pieces (C1, average 4); kit K1
// (average 10) holds two of X1 (list cost 3) and one of X2 (list cost 4).
// Report 1 received 3 boxes and 3 kits and is posted, by default where
// receiving counts stock units (boxes), else where it counts packs (and
// keeps P1 in pieces).
const auto InStockUnits = Scene::context({}, true);

void prepare(Scene& s, const receiving_docs::PostingContext& context = InStockUnits)
{
    s.item(QStringLiteral("P1"), Pharmacy, 0, {{"Packing", 10}}, {{"AverageCost", 50.0}});
    s.item(QStringLiteral("C1"), Pharmacy, 0, {}, {{"AverageCost", 4.0}});
    s.item(QStringLiteral("K1"), Pharmacy, 0, {}, {{"AverageCost", 10.0}});
    s.item(QStringLiteral("X1"), Pharmacy, 0);
    s.item(QStringLiteral("X2"), Pharmacy, 0);
    fixtures::addKit(s.db(), QStringLiteral("7"), QStringLiteral("K1"),
                     {{QStringLiteral("X1"), 2, 3}, {QStringLiteral("X2"), 1, 4}});
    fixtures::addReport(s.db(), document(1, {line(QStringLiteral("P1"), 3, 10, 500, 150),
                                           line(QStringLiteral("K1"), 3, 1, 10, 30)}));
    s.post(1, context);
}

double averageOf(Scene& s, const QString& item)
{
    return Money::fromDouble(s.number(QStringLiteral("SELECT AverageCost FROM tbInvent WHERE ItemID = ?"), {item}))
        .toDouble();
}

} // namespace

class TestConversions : public QObject {
    Q_OBJECT

private slots:
    void boxesBecomePiecesAtTheirAverage_data()
    {
        QTest::addColumn<bool>("stockUnits");
        QTest::addColumn<double>("boxesLeft"); // in P1's stock unit
        QTest::newRow("received in stock units: boxes") << true << 1.0;
        QTest::newRow("received in packs: P1 kept in pieces") << false << 10.0;
    }
    void boxesBecomePiecesAtTheirAverage()
    {
        QFETCH(bool, stockUnits);
        QFETCH(double, boxesLeft);
        Scene s;
        const auto context = Scene::context({}, stockUnits);
        prepare(s, context);
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, 2);
        QVERIFY(receiving_docs::hasPendingItemConversions(s.db(), 1));
        QCOMPARE(receiving_docs::applyItemConversions(s.db(), 1, context), 1);

        QCOMPARE(s.onHand(QStringLiteral("P1")), boxesLeft);
        QCOMPARE(s.onHand(QStringLiteral("C1")), 20.0);
        QCOMPARE(s.column(QStringLiteral("SELECT SummaryCode || ItemID FROM tbInvStockCard "
                                         "WHERE SummaryCode IN ('WD', 'RT') ORDER BY RowID")),
                 QStringLiteral("WDP1 RTC1"));
        // Two boxes worth 100 make twenty pieces at 5.
        QCOMPARE(averageOf(s, QStringLiteral("C1")), 5.0);
        QVERIFY(!receiving_docs::hasPendingItemConversions(s.db(), 1));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void aKitBreaksIntoItsItemsSplitByListCost()
    {
        Scene s;
        prepare(s);
        fixtures::addKitTag(s.db(), 1, QStringLiteral("K1"), Pharmacy, 3);
        QCOMPARE(receiving_docs::applyKitBreakdowns(s.db(), 1, InStockUnits), 1);

        QCOMPARE(s.onHand(QStringLiteral("K1")), 0.0);
        QCOMPARE(s.onHand(QStringLiteral("X1")), 6.0);
        QCOMPARE(s.onHand(QStringLiteral("X2")), 3.0);
        // Three kits at 10 are worth 30: X1 weighs 2 x 3, X2 1 x 4.
        QCOMPARE(averageOf(s, QStringLiteral("X1")), 3.0);
        QCOMPARE(averageOf(s, QStringLiteral("X2")), 4.0);
        QVERIFY(!receiving_docs::hasPendingKitBreakdowns(s.db(), 1));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void oneFailingConversionAppliesNoneOfTheReport()
    {
        Scene s;
        prepare(s);
        fixtures::addItem(s.db(), QStringLiteral("Z9")); // not kept at the pharmacy
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, 1);
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("Z9"), Pharmacy, 1);
        try {
            receiving_docs::applyItemConversions(s.db(), 1, InStockUnits);
            QFAIL("a conversion into an item not kept at the location was applied");
        } catch (const ConversionFailed& e) {
            const QString text = QString::fromLocal8Bit(e.what());
            QVERIFY2(text.contains(QStringLiteral("P1")) && text.contains(QStringLiteral("Z9")), e.what());
        }
        QCOMPARE(s.onHand(QStringLiteral("P1")), 3.0);
        QCOMPARE(s.onHand(QStringLiteral("C1")), 0.0);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbinvItemTransfer WHERE Status IS NULL")), 2.0);

        fixtures::addKitTag(s.db(), 1, QStringLiteral("K1"), Pharmacy, 1);
        fixtures::addKitTag(s.db(), 1, QStringLiteral("X1"), Pharmacy, 1); // no kit
        QVERIFY_THROWS_EXCEPTION(ConversionFailed, receiving_docs::applyKitBreakdowns(s.db(), 1, InStockUnits));
        QCOMPARE(s.onHand(QStringLiteral("K1")), 3.0);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvKitConvert WHERE Status IS NULL")), 2.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void whatWasAppliedIsNeverAppliedAgain()
    {
        Scene s;
        prepare(s);
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, 1);
        fixtures::addKitTag(s.db(), 1, QStringLiteral("K1"), Pharmacy, 1);
        QCOMPARE(receiving_docs::applyItemConversions(s.db(), 1, InStockUnits), 1);
        QCOMPARE(receiving_docs::applyKitBreakdowns(s.db(), 1, InStockUnits), 1);
        QCOMPARE(receiving_docs::applyItemConversions(s.db(), 1, InStockUnits), 0);
        QCOMPARE(receiving_docs::applyKitBreakdowns(s.db(), 1, InStockUnits), 0);
        QCOMPARE(s.post(1), receiving_docs::Outcome::AlreadyPosted);
        QCOMPARE(s.onHand(QStringLiteral("C1")), 10.0);
        QCOMPARE(s.onHand(QStringLiteral("X1")), 2.0);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode IN ('WD', 'RT')")),
                 5.0);
    }

    // A correction's request carries the quantity taken back: the pieces go
    // back into boxes, and the averages stay.
    void aCorrectionConvertsBack()
    {
        Scene s;
        prepare(s);
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, 2);
        receiving_docs::applyItemConversions(s.db(), 1, InStockUnits);
        fixtures::Report correction = document(2, {line(QStringLiteral("P1"), -2, 1, 500, -100)});
        correction.correction = true;
        fixtures::addReport(s.db(), correction);
        fixtures::addItemConversionTag(s.db(), 2, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, -2);
        s.post(2, InStockUnits);
        receiving_docs::applyItemConversions(s.db(), 2, InStockUnits);

        QCOMPARE(s.onHand(QStringLiteral("P1")), 1.0);
        QCOMPARE(s.onHand(QStringLiteral("C1")), 0.0);
        QCOMPARE(averageOf(s, QStringLiteral("C1")), 5.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }
};

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
