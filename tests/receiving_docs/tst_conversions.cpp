// The conversions a posted receiving report asked for: a pack item into its
// piece item, a kit into its items, moving the pieces the delivery brought
// and their value; each request by itself, once.
#include "PostingScene.h"

using namespace postingtest;

namespace {

// Boxes P1 (the master says 10 a box, this delivery 12) convert into their
// pieces C1; kit K1 (the master says 1 a pack, this delivery 2) holds two
// of X1 (list cost 3) and one of X2 (list cost 4). Report 1 received 3
// packs of P1 worth 90 and 3 packs of K1 worth 60 and is posted.
void prepare(Scene& s, const receiving_docs::PostingContext& context, int p1Lines = 1)
{
    s.item(QStringLiteral("P1"), Pharmacy, 0, {{"Packing", 10}});
    s.item(QStringLiteral("C1"), Pharmacy, 0);
    s.item(QStringLiteral("K1"), Pharmacy, 0);
    s.item(QStringLiteral("X1"), Pharmacy, 0);
    s.item(QStringLiteral("X2"), Pharmacy, 0);
    fixtures::addKit(s.db(), QStringLiteral("7"), QStringLiteral("K1"),
                     {{QStringLiteral("X1"), 2, 3}, {QStringLiteral("X2"), 1, 4}});
    std::vector<fixtures::ReportLine> lines;
    for (int i = 0; i < p1Lines; ++i)
        lines.push_back(line(QStringLiteral("P1"), 3.0 / p1Lines, 12, 30, 90.0 / p1Lines));
    lines.push_back(line(QStringLiteral("K1"), 3, 2, 20, 60));
    fixtures::addReport(s.db(), document(1, lines));
    QCOMPARE(s.post(1, context), receiving_docs::Outcome::Done);
}

double averageOf(Scene& s, const QString& item)
{
    return Money::fromDouble(s.number(QStringLiteral("SELECT AverageCost FROM tbInvent WHERE ItemID = ?"), {item}))
        .toDouble();
}

// The value the item holds at the pharmacy.
double valueOf(Scene& s, const QString& item)
{
    return s.onHand(item) * averageOf(s, item);
}

} // namespace

class TestConversions : public QObject {
    Q_OBJECT

private slots:
    // Off, every item counts pieces: 3 boxes of 12 are 36 pieces in P1 and
    // 6 kits in K1. On, every item counts its own unit: 3 boxes in P1, 3
    // packs in K1. A request saved with its line's packing (12, 2), or one
    // saved before the packing was kept (its report's only line of the
    // item, else the master's 10).
    void theDeliveredPiecesAndTheirValueMove_data()
    {
        QTest::addColumn<bool>("kit");
        QTest::addColumn<bool>("stockUnits");    // IsCanConvert
        QTest::addColumn<int>("requestPacking"); // 0: none kept
        QTest::addColumn<int>("p1Lines");        // P1's lines on the report
        QTest::addColumn<double>("out");         // of the source, in its stock unit
        QTest::addColumn<QString>("in");         // item and quantity, in their stock unit
        QTest::newRow("item, pieces") << false << false << 12 << 1 << 36.0 << "C1 36";
        QTest::newRow("item, own units") << false << true << 12 << 1 << 3.0 << "C1 36";
        QTest::newRow("item, pieces, an older request: its report's only line") << false << false << 0 << 1 << 36.0
                                                                               << "C1 36";
        QTest::newRow("item, own units, an older request of two lines: the master's")
            << false << true << 0 << 2 << 3.0 << "C1 30";
        QTest::newRow("kit, pieces") << true << false << 2 << 1 << 6.0 << "X1 12, X2 6";
        QTest::newRow("kit, own units") << true << true << 2 << 1 << 3.0 << "X1 6, X2 3";
    }
    void theDeliveredPiecesAndTheirValueMove()
    {
        QFETCH(bool, kit);
        QFETCH(bool, stockUnits);
        QFETCH(int, requestPacking);
        QFETCH(int, p1Lines);
        QFETCH(double, out);
        QFETCH(QString, in);
        Scene s;
        const auto context = Scene::context({}, stockUnits);
        prepare(s, context, p1Lines);
        const QString source = kit ? QStringLiteral("K1") : QStringLiteral("P1");
        const double before = s.onHand(source);
        const double valueBefore = valueOf(s, source);
        receiving_docs::ConversionRun run;
        if (kit) {
            fixtures::addKitTag(s.db(), 1, source, Pharmacy, 3, {}, requestPacking);
            QVERIFY(receiving_docs::hasPendingKitBreakdowns(s.db(), 1));
            run = receiving_docs::applyKitBreakdowns(s.db(), 1, context);
        } else {
            fixtures::addItemConversionTag(s.db(), 1, source, QStringLiteral("C1"), Pharmacy, 3, {}, requestPacking);
            QVERIFY(receiving_docs::hasPendingItemConversions(s.db(), 1));
            run = receiving_docs::applyItemConversions(s.db(), 1, context);
        }
        QCOMPARE(run.applied, 1);
        QCOMPARE(run.failures, QStringList());

        // The whole delivery left, as the line brought it in.
        QCOMPARE(before, out);
        QCOMPARE(s.onHand(source), 0.0);
        QStringList arrived;
        double valueIn = 0;
        for (const QString& item : kit ? QStringList{QStringLiteral("X1"), QStringLiteral("X2")}
                                       : QStringList{QStringLiteral("C1")}) {
            arrived << item + QLatin1Char(' ') + QString::number(s.onHand(item));
            valueIn += valueOf(s, item);
        }
        QCOMPARE(arrived.join(QStringLiteral(", ")), in);
        // And its value with it, to the cent.
        QVERIFY2(std::abs(valueIn - valueBefore) < 0.01,
                 qPrintable(QStringLiteral("%1 in for %2 out").arg(valueIn).arg(valueBefore)));
        QCOMPARE(s.column(QStringLiteral("SELECT Quantity FROM tbInvStockCard WHERE SummaryCode = 'WD' AND ItemID = ?"),
                          {source}),
                 QString::number(out));
        QVERIFY(!receiving_docs::hasPendingItemConversions(s.db(), 1));
        QVERIFY(!receiving_docs::hasPendingKitBreakdowns(s.db(), 1));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // Where every item counts pieces, a kit's items priced per piece (as
    // the kit items window fills them: 3 for X1, whose master says 30 for
    // a pack of 10) split a kit worth what its items are worth so that
    // each keeps its average.
    void aKitPricedPerPieceKeepsItsItemsAverages()
    {
        Scene s;
        const auto context = Scene::context();
        s.item(QStringLiteral("K1"), Pharmacy, 0);
        s.item(QStringLiteral("X1"), Pharmacy, 40, {{"Packing", 10}, {"ListCost", 30}}, {{"AverageCost", 3}});
        s.item(QStringLiteral("X2"), Pharmacy, 10, {{"ListCost", 4}}, {{"AverageCost", 4}});
        fixtures::addKit(s.db(), QStringLiteral("7"), QStringLiteral("K1"),
                         {{QStringLiteral("X1"), 2, 3}, {QStringLiteral("X2"), 1, 4}});
        // 3 packs of 2 kits, each kit worth 2 x 3 + 4.
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("K1"), 3, 2, 20, 60)}));
        QCOMPARE(s.post(1, context), receiving_docs::Outcome::Done);
        fixtures::addKitTag(s.db(), 1, QStringLiteral("K1"), Pharmacy, 3, {}, 2);
        QCOMPARE(receiving_docs::applyKitBreakdowns(s.db(), 1, context).failures, QStringList());

        QCOMPARE(s.onHand(QStringLiteral("X1")), 52.0);
        QCOMPARE(s.onHand(QStringLiteral("X2")), 16.0);
        QCOMPARE(averageOf(s, QStringLiteral("X1")), 3.0);
        QCOMPARE(averageOf(s, QStringLiteral("X2")), 4.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // Each request by itself: the one that fails is named with its cause
    // and stays to be offered again; the others are done.
    void aFailingRequestLeavesTheOthersDone()
    {
        Scene s;
        const auto context = Scene::context({}, true);
        prepare(s, context);
        fixtures::addItem(s.db(), QStringLiteral("Z9")); // not kept at the pharmacy
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, 1, {}, 12);
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("Z9"), Pharmacy, 1, {}, 12);
        const receiving_docs::ConversionRun run = receiving_docs::applyItemConversions(s.db(), 1, context);
        QCOMPARE(run.applied, 1);
        QCOMPARE(run.failures, QStringList{QStringLiteral("The conversion of item P1 into item Z9 failed: Z9 is not "
                                                          "kept at location 19.")});
        QCOMPARE(s.onHand(QStringLiteral("P1")), 2.0);
        QCOMPARE(s.onHand(QStringLiteral("C1")), 12.0);
        QCOMPARE(s.column(QStringLiteral("SELECT COALESCE(Status, '-') FROM tbinvItemTransfer ORDER BY RowID")),
                 QStringLiteral("P -"));
        QVERIFY(receiving_docs::hasPendingItemConversions(s.db(), 1));

        fixtures::addKitTag(s.db(), 1, QStringLiteral("X1"), Pharmacy, 1, {}, 1); // no kit
        fixtures::addKitTag(s.db(), 1, QStringLiteral("K1"), Pharmacy, 1, {}, 2);
        const receiving_docs::ConversionRun kits = receiving_docs::applyKitBreakdowns(s.db(), 1, context);
        QCOMPARE(kits.applied, 1);
        QCOMPARE(kits.failures, QStringList{QStringLiteral("The breakdown of kit X1 into its items failed: Item X1 is "
                                                           "not a kit.")});
        QCOMPARE(s.onHand(QStringLiteral("K1")), 2.0);
        QCOMPARE(s.column(QStringLiteral("SELECT COALESCE(Status, '-') FROM tbInvKitConvert ORDER BY RowID")),
                 QStringLiteral("- P"));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void whatWasAppliedIsNeverAppliedAgain()
    {
        Scene s;
        const auto context = Scene::context({}, true);
        prepare(s, context);
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, 1, {}, 12);
        fixtures::addKitTag(s.db(), 1, QStringLiteral("K1"), Pharmacy, 1, {}, 2);
        QCOMPARE(receiving_docs::applyItemConversions(s.db(), 1, context).applied, 1);
        QCOMPARE(receiving_docs::applyKitBreakdowns(s.db(), 1, context).applied, 1);
        QCOMPARE(receiving_docs::applyItemConversions(s.db(), 1, context).applied, 0);
        QCOMPARE(receiving_docs::applyKitBreakdowns(s.db(), 1, context).applied, 0);
        QCOMPARE(s.post(1), receiving_docs::Outcome::AlreadyPosted);
        QCOMPARE(s.onHand(QStringLiteral("C1")), 12.0);
        QCOMPARE(s.onHand(QStringLiteral("X1")), 2.0);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode IN ('WD', 'RT')")),
                 5.0);
    }

    // A correction's request carries the quantity taken back: the pieces go
    // back into boxes, and the averages stay.
    void aCorrectionConvertsBack()
    {
        Scene s;
        const auto context = Scene::context({}, true);
        prepare(s, context);
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, 2, {}, 12);
        receiving_docs::applyItemConversions(s.db(), 1, context);
        fixtures::Report correction = document(2, {line(QStringLiteral("P1"), -2, 12, 30, -60)});
        correction.correction = true;
        fixtures::addReport(s.db(), correction);
        fixtures::addItemConversionTag(s.db(), 2, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, -2, {}, 12);
        s.post(2, context);
        QCOMPARE(receiving_docs::applyItemConversions(s.db(), 2, context).failures, QStringList());

        QCOMPARE(s.onHand(QStringLiteral("P1")), 1.0);
        QCOMPARE(s.onHand(QStringLiteral("C1")), 0.0);
        QCOMPARE(averageOf(s, QStringLiteral("C1")), 2.5);
        VERIFY_STOCK_INVARIANT(s.db());
    }
};

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
