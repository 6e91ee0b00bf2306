// The balance rule and the runs built on it: the running balance of every
// stock-card row, the on hand a location's stock card gives, and their
// agreement with the movement service.
#include "StockScene.h"

#include "movements/Balances.h"
#include "movements/StockMovements.h"
#include "stock/stock_procedures.h"
#include "tools/SynthData.h"

using namespace stocktest;

namespace {


movements::Count count(const QString& item, double quantity, const QDateTime& moment)
{
    return {Pharmacy, item, quantity, moment, {}, QStringLiteral("CNT"), QStringLiteral("CLERK01")};
}

} // namespace

class TestBalances : public QObject {
    Q_OBJECT

private slots:
    // Rows written in the order given (each with a stale balance); the
    // balances the rule gives them, in that same order, and the on hand the
    // card ends at.
    void theRuleRunsTheBalances_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("balances");
        QTest::addColumn<double>("onHand");
        QTest::newRow("before any count the card starts at 0")
            << QStringList{"PU 5 @0", "RS 2 @10", "PC 1 @20", "CS 3 @30"} << "5 3 4 1" << 1.0;
        QTest::newRow("a count sets, later rows carry on")
            << QStringList{"AD 10 @0", "PU 5 @10", "WD 3 @20", "CC 1 @30", "PH 2 @40"} << "10 15 12 13 11" << 11.0;
        QTest::newRow("a credit memo keeps its set point")
            << QStringList{"AD 10 @0", "PU 5 @10", "CM 2 @20 =30", "PH 4 @30"} << "10 15 30 26" << 26.0;
        QTest::newRow("a back-dated movement runs before the count it predates")
            << QStringList{"AD 10 @100", "PU 5 @50", "WD 1 @150"} << "10 5 9" << 9.0;
        QTest::newRow("a movement at the count's exact moment belongs to the count")
            << QStringList{"AD 10 @0", "WD 3 @0", "PU 4 @1"} << "10 -3 14" << 14.0;
        QTest::newRow("two counts")
            << QStringList{"AD 10 @0", "PU 5 @10", "AD 7 @20", "PU 1 @30"} << "10 15 7 8" << 8.0;
        QTest::newRow("two counts of one moment: the later written wins")
            << QStringList{"AD 10 @0", "AD 12 @0", "PU 1 @0"} << "10 12 1" << 12.0;
        QTest::newRow("equal moments keep the order they were written in")
            << QStringList{"PU 5 @0", "WD 2 @0", "PU 1 @0"} << "5 3 4" << 4.0;
        QTest::newRow("a row that moved ADS stock adds nothing")
            << QStringList{"AD 10 @0", "PU 5a @10", "PU 2 @20"} << "10 10 12" << 12.0;
        QTest::newRow("an unknown code adds nothing") << QStringList{"PU 5 @0", "XX 9 @10"} << "5 5" << 5.0;
    }
    void theRuleRunsTheBalances()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, balances);
        QFETCH(double, onHand);
        StockScene s;
        s.item(QStringLiteral("A"), Pharmacy, {{QStringLiteral("OnHand"), -1.0}});
        s.item(QStringLiteral("B"), Pharmacy, {{QStringLiteral("OnHand"), 77.0}});
        for (const QString& row : rows)
            s.card(QStringLiteral("A"), row);
        s.card(QStringLiteral("B"), QStringLiteral("PU 1 @0"));

        stock::sp_Inv_UpdateBalance(s.db(), QStringLiteral("A"), Pharmacy);
        QCOMPARE(s.balancesAsWritten(QStringLiteral("A")), balances);
        QCOMPARE(s.balancesAsWritten(QStringLiteral("B")), QStringLiteral("-999")); // another item stays

        stock::sp_Inv_RecomputeBalance(s.db(), Pharmacy);
        QCOMPARE(s.onHand(QStringLiteral("A")), onHand);
        QCOMPARE(s.onHand(QStringLiteral("B")), 1.0);
        // A second run finds nothing to change.
        QCOMPARE(movements::rewriteBalances(s.db(), {Pharmacy, {QStringLiteral("A")}}), 0);
        QCOMPARE(movements::recomputeOnHand(s.db(), {Pharmacy, {}}), 0);
    }

    // The recomputation covers the items of the location that have rows
    // there: other items and other locations keep their on hand.
    void recomputingALocationTouchesOnlyItsCard()
    {
        StockScene s;
        s.item(QStringLiteral("A"), Pharmacy, {{QStringLiteral("OnHand"), 3.0}});
        s.item(QStringLiteral("B"), Pharmacy, {{QStringLiteral("OnHand"), 8.0}});
        s.item(QStringLiteral("A"), Emergency, {{QStringLiteral("OnHand"), 4.0}});
        s.card(QStringLiteral("A"), QStringLiteral("PU 5 @0"));
        s.card(QStringLiteral("A"), QStringLiteral("PU 6 @0"), Emergency);
        stock::sp_Inv_RecomputeBalance(s.db(), Pharmacy);
        QCOMPARE(s.onHand(QStringLiteral("A")), 5.0);
        QCOMPARE(s.onHand(QStringLiteral("B")), 8.0);
        QCOMPARE(s.onHand(QStringLiteral("A"), Emergency), 4.0);
        QCOMPARE(s.balancesAsWritten(QStringLiteral("A"), Emergency), QStringLiteral("-999"));
    }

    // The movement service and the rule agree on a movement at the count's
    // own moment: it leaves on hand, and the recomputation keeps it so.
    void aMovementAtTheCountsMomentChangesNothingOnRecompute()
    {
        StockScene s;
        s.item(QStringLiteral("A"));
        const QDateTime t = at(0);
        movements::postCount(s.db(), count(QStringLiteral("A"), 50, t));
        movements::post(s.db(), movement(QStringLiteral("WD"), QStringLiteral("A"), 4, t));
        QCOMPARE(s.onHand(QStringLiteral("A")), 50.0);
        QCOMPARE(movements::recomputeOnHand(s.db(), {Pharmacy, {}}), 0);
        QCOMPARE(s.onHand(QStringLiteral("A")), 50.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // Whatever on hand says, the recomputation brings it back to what the
    // stock card of movement-service postings holds.
    void afterARecomputeTheStockInvariantHolds()
    {
        StockScene s;
        for (const char* item : {"A", "B", "C"})
            s.item(QLatin1String(item));
        movements::post(s.db(), movement(QStringLiteral("PU"), QStringLiteral("A"), 30, at(0)));
        movements::postCount(s.db(), count(QStringLiteral("A"), 25, at(100)));
        movements::post(s.db(), movement(QStringLiteral("WD"), QStringLiteral("A"), 4, at(200)));
        movements::post(s.db(), movement(QStringLiteral("PU"), QStringLiteral("A"), 9, at(50))); // back-dated
        movements::postCreditMemo(s.db(), count(QStringLiteral("A"), 3, at(150)), 1.5);
        movements::post(s.db(), movement(QStringLiteral("PU"), QStringLiteral("B"), 12, at(0)));
        movements::postCount(s.db(), count(QStringLiteral("B"), 10, at(10)));
        movements::postCount(s.db(), count(QStringLiteral("B"), 11, at(5))); // an earlier count only logs
        movements::post(s.db(), movement(QStringLiteral("RS"), QStringLiteral("C"), 2, at(0)));
        VERIFY_STOCK_INVARIANT(s.db());
        const double a = s.onHand(QStringLiteral("A")), b = s.onHand(QStringLiteral("B")), c = s.onHand(QStringLiteral("C"));

        s.db().exec(QStringLiteral("UPDATE tbInvent SET OnHand = 999"));
        stock::sp_Inv_RecomputeBalance(s.db(), Pharmacy);
        VERIFY_STOCK_INVARIANT(s.db());
        QCOMPARE(s.onHand(QStringLiteral("A")), a);
        QCOMPARE(s.onHand(QStringLiteral("B")), b);
        QCOMPARE(s.onHand(QStringLiteral("C")), c);
    }

    // A generated history is consistent by construction: nothing to mend.
    void aConsistentHistoryIsLeftAsItIs()
    {
        StockScene s;
        synth::Options o;
        o.items = 12;
        o.locations = 3;
        o.years = 1;
        synth::generate(s.db(), o);
        QCOMPARE(movements::rewriteBalances(s.db(), {}), 0);
        QCOMPARE(movements::recomputeOnHand(s.db(), {}), 0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // The per-location list: the location's items with rows there, by name.
    void thePairsOfALocation()
    {
        StockScene s;
        s.item(QStringLiteral("A"), Pharmacy, {}, {{QStringLiteral("ItemName"), QStringLiteral("ZINC")}});
        s.item(QStringLiteral("B"), Pharmacy, {}, {{QStringLiteral("ItemName"), QStringLiteral("ASPIRIN")}});
        s.item(QStringLiteral("C"), Pharmacy);
        s.item(QStringLiteral("A"), Emergency);
        s.card(QStringLiteral("A"), QStringLiteral("PU 1 @0"));
        s.card(QStringLiteral("B"), QStringLiteral("PU 1 @0"));
        s.card(QStringLiteral("C"), QStringLiteral("PU 1 @0"), Emergency); // C is not kept there
        const std::vector<db::Row> pairs = stock::sp_Inv_List_ItemsAndLocation_PerLocation(s.db(), Pharmacy);
        QCOMPARE(int(pairs.size()), 2);
        QCOMPARE(pairs[0].text(QStringLiteral("Code")), QStringLiteral("B"));
        QCOMPARE(pairs[0].text(QStringLiteral("Description")), QStringLiteral("ASPIRIN TAB"));
        QCOMPARE(pairs[0].text(QStringLiteral("Location")), QStringLiteral("MAIN PHARMACY"));
        QCOMPARE(pairs[0].text(QStringLiteral("LocationID")), Pharmacy);
        QCOMPARE(pairs[1].text(QStringLiteral("Code")), QStringLiteral("A"));
    }
};

QTEST_GUILESS_MAIN(TestBalances)
#include "tst_balances.moc"
