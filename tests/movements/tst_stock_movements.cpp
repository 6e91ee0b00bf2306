// The stock movement model: which movements change on hand under the last
// count, ADS stock beside on hand, the count and credit-memo roll-forward,
// and the refusal of an item not kept at the location.
#include "movements/StockMovements.h"
#include "support/Fixtures.h"
#include "support/ReceivingFixtures.h"
#include "support/StockInvariant.h"
#include "support/TestDb.h"

#include <QTest>

using testsupport::TestDb;

namespace {

// Every case works on this one location and item, so all steps and checks touch a single tbInvent
// row.
const QString L = QStringLiteral("19");
const QString A = QStringLiteral("A1");
// The moment every case counts from; the opening count lies a day earlier.
const QDateTime Now(QDate(2026, 3, 10), QTime(12, 0, 0));

// Runs one step written "CODE quantities @seconds": PU, RS, WD, RT move
// stock (a quantity ending in "a" is an ADS line; several quantities make
// one document), AD counts, CM adjusts by a credit memo.
void run(db::Database& d, const QString& step)
{
    // Skipping empty parts lets extra spaces pass without turning into empty quantities.
    QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString code = words.takeFirst();
    // The last word is "@seconds": mid(1) drops the '@' and toInt keeps the sign, so "@-3600"
    // means one hour before Now.
    const QDateTime moment = Now.addSecs(words.takeLast().mid(1).toInt());
    // AD and CM read only the first quantity and leave the fifth field of the Count empty.
    if (code == QLatin1String("AD") || code == QLatin1String("CM")) {
        const movements::Count c{L, A, words.first().toDouble(), moment, {}, QStringLiteral("DOC-1"),
                                 QStringLiteral("CLERK01")};
        if (code == QLatin1String("AD"))
            movements::postCount(d, c);
        else
            movements::postCreditMemo(d, c, 2.5);
        // Returning here keeps a count or credit memo from falling through into a movement post.
        return;
    }
    // Every quantity in the step becomes a line of this one Movement, so "PU 4a 6" posts as a
    // single document under RefNum "DOC-1", which the balance query selects on.
    movements::Movement m;
    m.code = code;
    m.locationId = L;
    m.moment = moment;
    m.refNum = QStringLiteral("DOC-1");
    m.counterpart = QStringLiteral("S1");
    m.userId = QStringLiteral("CLERK01");
    for (QString q : words) {
        movements::Line line;
        line.itemId = A;
        // "4a" becomes an ADS line of 4, while "6" stays an ordinary line of 6.
        line.ads = q.endsWith(QLatin1Char('a'));
        if (line.ads)
            q.chop(1);
        line.quantity = q.toDouble();
        m.lines.push_back(line);
    }
    movements::post(d, m);
}

} // namespace

class TestStockMovements : public QObject {
    Q_OBJECT

private slots:
    // Item A1 starts with 10 counted a day before Now.
    void movementsFollowTheModel_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<double>("onHand");
        QTest::addColumn<double>("adsStock");
        QTest::addColumn<double>("manualCount");
        QTest::addColumn<QString>("balances"); // of the rows the steps wrote, in the order written

        // Every row starts from 10 counted a day before Now. For example, in "count one second
        // earlier lets it count", AD 20 at -1s gives 20, and PU 5 at 0 falls after it, giving 25.
        QTest::newRow("receipt after the count") << QStringList{"PU 5 @0"} << 15.0 << 0.0 << 10.0 << "15";
        QTest::newRow("count one second later holds the receipt")
            << QStringList{"AD 20 @1", "PU 5 @0"} << 20.0 << 0.0 << 20.0 << "20 15";
        QTest::newRow("count one second earlier lets it count")
            << QStringList{"AD 20 @-1", "PU 5 @0"} << 25.0 << 0.0 << 20.0 << "20 25";
        // A movement in the count's own second belongs to the count, whichever
        // is written first: it runs before the count on the card.
        QTest::newRow("count and receipt in the same second: the count holds it")
            << QStringList{"AD 20 @0", "PU 5 @0"} << 20.0 << 0.0 << 20.0 << "20 15";
        QTest::newRow("receipt, then a count dated in its second")
            << QStringList{"PU 5 @0", "AD 20 @0"} << 20.0 << 0.0 << 20.0 << "15 20";
        QTest::newRow("transfer out, then a count dated in its second")
            << QStringList{"WD 3 @0", "AD 20 @0"} << 20.0 << 0.0 << 20.0 << "7 20";
        QTest::newRow("count, then a transfer in dated in its second")
            << QStringList{"AD 20 @0", "RT 4 @0"} << 20.0 << 0.0 << 20.0 << "20 14";
        // Traced in written order: RS 2 at -1h gives 8. The count of 50 at 0 then rolls forward
        // the later PU 10 (60) and WD 3 (57), so the stored balances read "8 60 57 50" and on hand
        // is 57.
        QTest::newRow("count carries later PU 10 and WD 3, not an earlier RS 2")
            << QStringList{"RS 2 @-3600", "PU 10 @3600", "WD 3 @7200", "AD 50 @0"} << 57.0 << 0.0 << 50.0
            << "8 60 57 50";
        // Two days back is before the opening count a day back, so this count writes its card row
        // of 20 but leaves on hand and the manual count at 10.
        QTest::newRow("a count before the last count only logs itself")
            << QStringList{"AD 20 @-172800"} << 10.0 << 0.0 << 10.0 << "20";
        // One ADS line among the item's lines sends all 4+6 to ADS stock, so ADS stock becomes 10
        // while on hand stays 10.
        QTest::newRow("ADS mix: the whole item goes to ADS stock")
            << QStringList{"PU 4a 6 @0"} << 10.0 << 10.0 << 10.0 << "10 10";
        QTest::newRow("a return before a later count runs before it")
            << QStringList{"AD 20 @3600", "RS 3 @0"} << 20.0 << 0.0 << 20.0 << "20 7";
        QTest::newRow("credit memo 4 on 10") << QStringList{"CM 4 @0"} << 14.0 << 0.0 << 14.0 << "14";
        // The credit memo at -1h makes the count 10+4=14. The later PU 5 is then carried once, to
        // 19, not added again.
        QTest::newRow("back-dated credit memo counts later movements once")
            << QStringList{"PU 5 @0", "CM 4 @-3600"} << 19.0 << 0.0 << 14.0 << "19 14";
        QTest::newRow("ADS receipt, then a back-dated count")
            << QStringList{"PU 6a @0", "AD 12 @-3600"} << 12.0 << 6.0 << 12.0 << "12 12";
    }
    // Each row gets a fresh database and the opening count, then runs its steps in order. It then
    // checks the tbInvent figures, the card balances and the stock invariant.
    void movementsFollowTheModel()
    {
        QFETCH(QStringList, steps);
        QFETCH(double, onHand);
        QFETCH(double, adsStock);
        QFETCH(double, manualCount);
        QFETCH(QString, balances);

        TestDb t = TestDb::fresh();
        fixtures::countedAt(*t.db, L, A, 10, Now.addDays(-1));
        for (const QString& step : steps)
            run(*t.db, step);

        const db::Row stock = *t.db->selectOne(
            QStringLiteral("SELECT OnHand, ADSStock, ManualCount FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
            {L, A});
        QCOMPARE(stock.number(QStringLiteral("OnHand")), onHand);
        QCOMPARE(stock.number(QStringLiteral("ADSStock")), adsStock);
        QCOMPARE(stock.number(QStringLiteral("ManualCount")), manualCount);
        QStringList written;
        // Ordering by RowID gives the order the rows were written, which is the order the balances
        // column lists.
        for (const db::Row& r : t.db->select(QStringLiteral("SELECT Balance FROM tbInvStockCard "
                                                            "WHERE RefNum = 'DOC-1' ORDER BY RowID")))
            written << QString::number(r.number(QStringLiteral("Balance")));
        QCOMPARE(written.join(QLatin1Char(' ')), balances);
        VERIFY_STOCK_INVARIANT(*t.db);
    }

    // The back-dated count at Now-1 day must leave LastInventoryCount at Now, while the expiry it
    // carries is still written.
    void theLastCountOnlyMovesForward()
    {
        TestDb t = TestDb::fresh();
        fixtures::countedAt(*t.db, L, A, 10, Now);
        movements::postCount(*t.db, {L, A, 3, Now.addDays(-1), QDateTime(QDate(2027, 1, 31), QTime()),
                                     QStringLiteral("OLD"), QStringLiteral("CLERK01")});
        const db::Row r = *t.db->selectOne(QStringLiteral("SELECT LastInventoryCount, ExpiryDate FROM tbInvent"));
        QCOMPARE(r.dateTime(QStringLiteral("LastInventoryCount")), Now);
        // The expiry entered follows whatever the count's date.
        QCOMPARE(r.dateTime(QStringLiteral("ExpiryDate")).date(), QDate(2027, 1, 31));
    }

    // Only A1 is kept at "19". The three-line PU must throw NotStocked listing B2 and C3 in line
    // order, and write nothing.
    void anItemNotKeptAtTheLocationIsRefusedWithNothingWritten()
    {
        TestDb t = TestDb::fresh();
        fixtures::countedAt(*t.db, L, A, 10, Now.addDays(-1));
        movements::Movement m;
        m.code = QStringLiteral("PU");
        m.locationId = L;
        m.moment = Now;
        for (const QString& item : {A, QStringLiteral("B2"), QStringLiteral("C3")}) {
            movements::Line line;
            line.itemId = item;
            line.quantity = 1;
            m.lines.push_back(line);
        }
        try {
            movements::post(*t.db, m);
            QFAIL("posted an item that is not kept at the location");
        } catch (const movements::NotStocked& e) {
            QCOMPARE(e.items(), (QStringList{QStringLiteral("B2"), QStringLiteral("C3")}));
        }
        // The single card row left is the one the opening count wrote, and on hand is still 10.
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")).toInt(), 1);
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT OnHand FROM tbInvent")).toDouble(), 10.0);
        // A count of an item that is not kept at the location is refused the same way.
        QVERIFY_THROWS_EXCEPTION(movements::NotStocked,
                                 movements::postCount(*t.db, {L, QStringLiteral("B2"), 1, Now, {}, {}, {}}));
    }

    // Weighted average (onHand*average+value)/(onHand+quantity): 10*2+40 over 20 gives 3, and
    // 10*2+0 over 20 gives 1. With on hand at or below zero the new cost alone counts: 10/4 gives
    // 2.5. In "four decimals", (3*1+1)/3 gives 1.3333.
    void averagesMoveOnlyWithValuedStockComingIn_data()
    {
        QTest::addColumn<double>("onHand");
        QTest::addColumn<double>("average");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected"); // -1: unchanged

        QTest::newRow("into stock") << 10.0 << 2.0 << 10.0 << 40.0 << 3.0;
        QTest::newRow("into nothing") << 0.0 << 9.0 << 4.0 << 10.0 << 2.5;
        QTest::newRow("into negative stock takes the new cost") << -5.0 << 9.0 << 4.0 << 10.0 << 2.5;
        QTest::newRow("free goods lower it") << 10.0 << 2.0 << 10.0 << 0.0 << 1.0;
        QTest::newRow("four decimals") << 3.0 << 1.0 << 0.0 << 1.0 << 1.3333;
        QTest::newRow("nothing over nothing changes nothing") << 0.0 << 9.0 << 0.0 << 0.0 << -1.0;
    }
    void averagesMoveOnlyWithValuedStockComingIn()
    {
        QFETCH(double, onHand);
        QFETCH(double, average);
        QFETCH(double, quantity);
        QFETCH(double, value);
        QFETCH(double, expected);
        // An empty result means the average stays as it was, which the -1 rows expect. Otherwise
        // both sides are compared as four-decimal strings.
        const auto a = movements::averageAfterReceipt(onHand, Money::fromDouble(average), quantity,
                                                      Money::fromDouble(value));
        if (expected < 0)
            QVERIFY(!a);
        else
            QCOMPARE(a->toString(4), Money::fromDouble(expected).toString(4));
    }
};

// QTEST_GUILESS_MAIN builds main on a QCoreApplication, with no GUI objects.
QTEST_GUILESS_MAIN(TestStockMovements)
#include "tst_stock_movements.moc"
