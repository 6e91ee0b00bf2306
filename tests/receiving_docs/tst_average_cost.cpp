// Average costs as receipts move them: per item at the receiving location
// and of the master over every location, only by what comes in at a value.
#include "PostingScene.h"

#include "app/ErrorHandling.h"
#include "movements/StockMovements.h"

using namespace postingtest;

namespace {

// One receipt line of item A1: its quantity in pieces (the test stores it with packing 1) and its
// total net cost, from which line() derives the net cost per piece.
struct Receipt {
    double quantity;
    double total;
};

} // namespace

// Lets the data table below carry a list of receipts in one QTest column.
Q_DECLARE_METATYPE(QList<Receipt>)

class TestAverageCost : public QObject {
    Q_OBJECT

private slots:
    // A1 at the pharmacy (average 2) and at the emergency room (10 on hand,
    // average 2, master average 2) receives lines in pieces.
    void averagesAfterAReceipt_data()
    {
        // Expected averages are compared as text rounded to four decimals, so each row states them
        // as strings.
        QTest::addColumn<double>("onHand");        // at the pharmacy before
        QTest::addColumn<QList<Receipt>>("lines");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("correction");
        QTest::addColumn<bool>("ads");
        QTest::addColumn<QString>("location");     // its average after
        QTest::addColumn<QString>("master");

        const QString PU = QStringLiteral("PU");
        // Pharmacy holds 10 at 2 (20) and takes 10 for 40: 60 / 20 = 3.0000; the master adds the
        // emergency room's 10 at 2: 80 / 30 = 2.6667.
        QTest::newRow("into stock") << 10.0 << QList<Receipt>{{10, 40}} << PU << false << false << "3.0000"
                                    << "2.6667";
        // Nothing on hand, so the pharmacy takes the receipt's own 10 / 4 = 2.5; the master
        // spreads 20 + 10 over 14 pieces = 2.1429.
        QTest::newRow("into nothing: the new cost") << 0.0 << QList<Receipt>{{4, 10}} << PU << false << false
                                                    << "2.5000" << "2.1429";
        // The location again takes 2.5, but the master counts the negative stock at its average:
        // (-6 + 20 + 10) / (-3 + 10 + 4) = 24 / 11 = 2.1818.
        QTest::newRow("into negative stock: the new cost") << -3.0 << QList<Receipt>{{4, 10}} << PU << false << false
                                                           << "2.5000" << "2.1818";
        // Both lines add in: (20 + 20 + 30) / 20 = 3.5; master (70 + 20) / 30 = 3.0.
        QTest::newRow("two lines of one item") << 10.0 << QList<Receipt>{{5, 20}, {5, 30}} << PU << false << false
                                               << "3.5000" << "3.0000";
        // The free line brings 10 pieces at no value: (20 + 40 + 0) / 30 = 2.0, and the master's
        // 80 / 40 is 2.0 too.
        QTest::newRow("a free line lowers it") << 10.0 << QList<Receipt>{{10, 40}, {10, 0}} << PU << false << false
                                               << "2.0000" << "2.0000";
        // The last three rows move quantity but expect both averages to stay at 2.
        QTest::newRow("a correction leaves it") << 10.0 << QList<Receipt>{{-2, -10}} << PU << true << false
                                                << "2.0000" << "2.0000";
        QTest::newRow("a return leaves it") << 10.0 << QList<Receipt>{{2, 10}} << QStringLiteral("RS") << false
                                            << false << "2.0000" << "2.0000";
        QTest::newRow("an ADS line leaves it") << 10.0 << QList<Receipt>{{10, 40}} << PU << false << true
                                               << "2.0000" << "2.0000";
    }
    void averagesAfterAReceipt()
    {
        QFETCH(double, onHand);
        QFETCH(QList<Receipt>, lines);
        QFETCH(QString, kind);
        QFETCH(bool, correction);
        QFETCH(bool, ads);
        QFETCH(QString, location);
        QFETCH(QString, master);

        Scene s;
        // A1 starts with average 2 in the master and at the pharmacy, so any change comes from the
        // posting alone.
        s.item(QStringLiteral("A1"), Pharmacy, onHand, {{"AverageCost", 2.0}}, {{"AverageCost", 2.0}});
        s.item(QStringLiteral("A1"), Emergency, 10, {}, {{"AverageCost", 2.0}});
        std::vector<fixtures::ReportLine> stored;
        for (const Receipt& r : lines) {
            // Packing 1 and list cost 0, so each receipt's quantity is pieces and its net cost is
            // total / quantity.
            fixtures::ReportLine l = line(QStringLiteral("A1"), r.quantity, 1, 0, r.total);
            l.ads = ads;
            stored.push_back(l);
        }
        fixtures::Report r = document(1, stored);
        r.kind = kind;
        r.correction = correction;
        fixtures::addReport(s.db(), r);
        s.post(1, Scene::context(), kind);

        // Reads through Money and four-place text so that double noise in the stored average does
        // not break the comparison.
        const auto average = [&](const QString& sql, const db::Params& params = {}) {
            return Money::fromDouble(s.number(sql, params)).toString(4);
        };
        QCOMPARE(average(QStringLiteral("SELECT AverageCost FROM tbInvent WHERE LocationID = ?"), {Pharmacy}), location);
        QCOMPARE(average(QStringLiteral("SELECT AverageCost FROM tbInvMaster")), master);
        // The emergency room receives nothing, so its average must stay exactly 2.
        QCOMPARE(s.number(QStringLiteral("SELECT AverageCost FROM tbInvent WHERE LocationID = ?"), {Emergency}), 2.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // A1 at the pharmacy: 10 on hand at an average of 2. Discounts at their
    // edge bring stock in at nothing; a line an old save stored below
    // nothing (a discount larger than its value) refuses the whole posting.
    void discountsNeverTakeACostBelowNothing_data()
    {
        QTest::addColumn<bool>("correction");
        QTest::addColumn<double>("quantity"); // as stored: a correction's negative
        QTest::addColumn<int>("packing");
        QTest::addColumn<double>("netCost");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("average"); // after; "" refused
        // 10 free pieces into 10 at 2: 20 / 20 = 1.0000.
        QTest::newRow("100 % off: in at nothing") << false << 10.0 << 1 << 0.0 << 0.0 << "1.0000";
        // One pack of 100 at total 0 into 10 at 2: 20 / 110 = 0.1818.
        QTest::newRow("fixed discount of the whole line") << false << 1.0 << 100 << 6.5 << 0.0 << "0.1818";
        // The correction takes 2 back at 5 each; the average stays 2.
        QTest::newRow("a correction takes back at a cost") << true << -2.0 << 1 << 5.0 << -10.0 << "2.0000";
        // The last three rows store a total below nothing (or, for a correction, a positive one)
        // and expect a refusal.
        QTest::newRow("old: discount over 100 %") << false << 10.0 << 1 << -19.25 << -192.5 << "";
        QTest::newRow("old: fixed discount above the line") << false << 1.0 << 100 << 6.5 << -99349.0 << "";
        QTest::newRow("old: a correction giving value back") << true << -2.0 << 1 << 5.0 << 10.0 << "";
    }
    void discountsNeverTakeACostBelowNothing()
    {
        QFETCH(bool, correction);
        QFETCH(double, quantity);
        QFETCH(int, packing);
        QFETCH(double, netCost);
        QFETCH(double, total);
        QFETCH(QString, average);

        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 10, {{"AverageCost", 2.0}, {"ItemName", "GAUZE"}},
               {{"AverageCost", 2.0}});
        s.item(QStringLiteral("B2"), Pharmacy, 10, {{"AverageCost", 3.0}}, {{"AverageCost", 3.0}});
        fixtures::ReportLine l = line(QStringLiteral("A1"), quantity, packing, 0, total);
        // Overrides the net cost line() derived, so the stored value can disagree with the total.
        l.netCost = netCost;
        // A line of another item first: nothing of it may stay either.
        fixtures::Report r = document(1, {line(QStringLiteral("B2"), 5, 1, 0, 20), l});
        r.correction = correction;
        fixtures::addReport(s.db(), r);

        const auto averageOf = [&](const QString& item) {
            return Money::fromDouble(s.number(QStringLiteral("SELECT AverageCost FROM tbInvent WHERE ItemID = ?"), {item}))
                .toString(4);
        };
        // Stays empty when posting does not throw, which the successful rows check.
        QString refused;
        try {
            s.post(1);
        } catch (const app::Refusal& e) {
            refused = e.description();
        }
        if (average.isEmpty()) {
            QCOMPARE(refused, QStringLiteral("The line of item A1 (GAUZE) costs less than nothing: its discount is larger "
                                             "than its value. Edit the report, correct the discount and save it before "
                                             "posting. Nothing was posted."));
            // A refused posting leaves the header unposted, only the two opening stock cards, 20
            // on hand and both averages as counted.
            QVERIFY(s.value(QStringLiteral("SELECT Status FROM tbInvRRHeader")).isNull());
            QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")), 2.0); // the opening counts
            QCOMPARE(s.onHand(QStringLiteral("A1")) + s.onHand(QStringLiteral("B2")), 20.0);
            QCOMPARE(averageOf(QStringLiteral("A1")), QStringLiteral("2.0000"));
            QCOMPARE(averageOf(QStringLiteral("B2")), QStringLiteral("3.0000"));
        } else {
            QCOMPARE(refused, QString());
            // The PU stock card's amount is the line's total as stored, e.g. 0 for the free rows.
            QCOMPARE(s.number(QStringLiteral("SELECT Amount FROM tbInvStockCard WHERE SummaryCode = 'PU' AND ItemID = 'A1'")),
                     total);
            QCOMPARE(averageOf(QStringLiteral("A1")), average);
            // On hand grows by quantity times packing: 10 + 1 × 100 = 110, or 10 − 2 = 8 for the
            // correction.
            QCOMPARE(s.onHand(QStringLiteral("A1")), 10 + quantity * packing);
        }
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // Stock worth a third each, all issued: nothing is left and nothing is
    // worth anything, and the next receipt is valued at its own cost alone.
    void soldToNothingThenReceivedLeavesNoResidue()
    {
        Scene s;
        // Three pieces at a third each, worth 1 in all.
        s.item(QStringLiteral("A1"), Pharmacy, 3, {{"AverageCost", 1.0 / 3}}, {{"AverageCost", 1.0 / 3}});
        // A WD movement issues every piece at the pharmacy.
        movements::Movement issue;
        issue.code = QStringLiteral("WD");
        issue.locationId = Pharmacy;
        issue.moment = Now;
        movements::Line all;
        all.itemId = QStringLiteral("A1");
        all.quantity = 3;
        issue.lines.push_back(all);
        movements::post(s.db(), issue);
        // Whatever average remains, zero on hand must hold zero value.
        QCOMPARE(s.onHand(QStringLiteral("A1")) * Money::fromDouble(s.number(QStringLiteral(
                                                      "SELECT AverageCost FROM tbInvent"))).toDouble(),
                 0.0);

        // 7 pieces for 14 must give 2.0000 with no trace of the old third.
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 7, 1, 0, 14)}));
        s.post(1);
        QCOMPARE(Money::fromDouble(s.number(QStringLiteral("SELECT AverageCost FROM tbInvent"))).toString(4),
                 QStringLiteral("2.0000"));
        QCOMPARE(Money::fromDouble(s.number(QStringLiteral("SELECT AverageCost FROM tbInvMaster"))).toString(4),
                 QStringLiteral("2.0000"));
        VERIFY_STOCK_INVARIANT(s.db());
    }
};

// Builds a test runner without a GUI application, since this test opens no windows.
QTEST_GUILESS_MAIN(TestAverageCost)
#include "tst_average_cost.moc"
