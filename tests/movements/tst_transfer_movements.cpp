// Stock moved between two locations: what leaves the source arrives at the
// target as itself, as another item or as a kit's items, valued at the
// source's average; what a correction takes back moves no average.
#include "movements/Transfers.h"
#include "support/Fixtures.h"
#include "support/ReceivingFixtures.h"
#include "support/StockInvariant.h"
#include "support/TestDb.h"

#include <QTest>

using testsupport::TestDb;

namespace {

// The source location id; Place registers it as a warehouse, and the stock-card check in the main
// test looks for it as the target location of each arrival.
const QString From = QStringLiteral("18");
const QString To = QStringLiteral("19");
// A fixed clock for every transfer. The counts in Place are dated a day earlier, so each transfer
// comes after the stock it moves.
const QDateTime Now(QDate(2026, 3, 10), QTime(12, 0, 0));

// A1 at the source: 50 at an average of 8. At the target: A1 10 at 5, its
// pieces P1 and the items X1, X2 of kit K1 (5 at the source at 30).
struct Place {
    // Each Place builds a fresh database, so every data row and test starts from the same stock.
    TestDb t = TestDb::fresh();
    db::Database& db() { return *t.db; }

    Place()
    {
        fixtures::addLocation(db(), From, QStringLiteral("WAREHOUSE"));
        fixtures::addLocation(db(), To, QStringLiteral("PHARMACY"));
        for (const auto& [item, location, onHand, average] :
             {std::tuple{"A1", From, 50.0, 8.0}, {"A1", To, 10.0, 5.0}, {"P1", To, 0.0, 0.0}, {"K1", From, 5.0, 30.0},
              {"X1", To, 0.0, 0.0}, {"X2", To, 0.0, 0.0}}) {
            // A1 is listed at both locations, so its master row is added only the first time it
            // appears; the second tuple only counts it at the target.
            if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster WHERE ItemID = ?"), {item}).toInt() == 0)
                fixtures::addItem(db(), QLatin1String(item));
            fixtures::countedAt(db(), location, QLatin1String(item), onHand, Now.addDays(-1),
                                {{QStringLiteral("AverageCost"), average}});
        }
        // The data rows show the second number is the quantity per kit: two kits give X1 4 (2
        // each) and X2 2 (1 each).
        fixtures::addKit(db(), QStringLiteral("7"), QStringLiteral("K1"),
                         {{QStringLiteral("X1"), 2, 1}, {QStringLiteral("X2"), 1, 2}});
        // Links K1's master row to kit 7; transferInAsKitItems then finds the kit's items through
        // this link.
        db().exec(QStringLiteral("UPDATE tbInvMaster SET KitID = '7' WHERE ItemID = 'K1'"));
    }

    // Returns "OnHand @ AverageCost" as the data rows write it. For example, an on-hand of 40 at
    // an average of 8 gives "40 @ 8".
    QString at(const QString& item, const QString& location)
    {
        const auto r = db().selectOne(QStringLiteral("SELECT OnHand, AverageCost FROM tbInvent WHERE ItemID = ? "
                                                     "AND LocationID = ?"),
                                      {item, location});
        return QStringLiteral("%1 @ %2").arg(r->number(QStringLiteral("OnHand"))).arg(r->money(QStringLiteral("AverageCost")).toDouble());
    }
};

// RefNum T-1 is what the stock-card counts in both tests filter on.
movements::Transfer transfer()
{
    return {From, To, Now, QStringLiteral("T-1"), QStringLiteral("CLERK01")};
}

movements::TransferLine line(const char* item, double quantity)
{
    movements::TransferLine l;
    l.itemId = QLatin1String(item);
    l.quantity = quantity;
    return l;
}

} // namespace

class TestTransferMovements : public QObject {
    Q_OBJECT

private slots:
    void whatArrivesIsValuedAtTheSourcesAverage_data()
    {
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("source");  // what is left at the source, with its average
        QTest::addColumn<QStringList>("target");
        // 10 at 5 and 10 at the source's 8.
        QTest::newRow("as itself") << "itself" << 10.0 << "40 @ 8" << QStringList{"A1", "20 @ 6.5"};
        // A negative quantity returns stock to the source. The source goes to 50 + 4 = 54 and the
        // target to 10 − 4 = 6. Both keep their averages of 8 and 5.
        QTest::newRow("taken back") << "itself" << -4.0 << "54 @ 8" << QStringList{"A1", "6 @ 5"};
        // Ten boxes worth 80 arrive as 100 pieces.
        QTest::newRow("as another item") << "item" << 10.0 << "40 @ 8" << QStringList{"P1", "100 @ 0.8"};
        // Two kits worth 60: X1 4 worth 30, X2 2 worth 30 (their list costs weigh the same).
        QTest::newRow("as the kit's items") << "kit" << 2.0 << "3 @ 30" << QStringList{"X1", "4 @ 7.5", "X2", "2 @ 15"};
    }
    // transferOut and one of the three arrivals run in a single transaction, which is committed
    // before anything is read back.
    void whatArrivesIsValuedAtTheSourcesAverage()
    {
        QFETCH(QString, arrival);
        QFETCH(double, quantity);
        QFETCH(QString, source);
        QFETCH(QStringList, target);
        Place p;
        // Kit rows move K1 from the source; every other row moves A1.
        const char* item = arrival == QLatin1String("kit") ? "K1" : "A1";
        const movements::TransferLine l = line(item, quantity);
        db::Transaction tx(p.db());
        movements::transferOut(p.db(), transfer(), {l});
        // For the "item" row, quantity * 10 turns 10 boxes into 100 P1 pieces. Their value of 10 ×
        // 8 = 80 gives 0.8 each.
        if (arrival == QLatin1String("itself"))
            movements::transferIn(p.db(), transfer(), {l});
        else if (arrival == QLatin1String("item"))
            movements::transferInAs(p.db(), transfer(), l, QStringLiteral("P1"), quantity * 10);
        else
            movements::transferInAsKitItems(p.db(), transfer(), l);
        tx.commit();

        QCOMPARE(p.at(QLatin1String(item), From), source);
        // target holds pairs of item and expected text, so the loop steps by 2.
        for (int i = 0; i < target.size(); i += 2)
            QCOMPARE(p.at(target[i], To), target[i + 1]);
        // Each arriving item writes one RT stock card naming the source, so there is one card for
        // a plain arrival and two for the kit.
        QCOMPARE(p.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'RT' "
                                              "AND TargetLocationID = ? AND RefNum = 'T-1'"),
                               {From})
                     .toInt(),
                 target.size() / 2);
        VERIFY_STOCK_INVARIANT(p.db());
    }

    // X2's stock row at the target is deleted, so the kit's arrival throws NotStocked naming X2.
    void nothingMovesWhenAnArrivingItemIsNotKeptAtTheTarget()
    {
        Place p;
        p.db().exec(QStringLiteral("DELETE FROM tbInvent WHERE ItemID = 'X2'"));
        try {
            // The commit is never reached. The checks after the catch show that the outgoing K1
            // move is gone too: K1 keeps 5 @ 30 and no card with T-1 exists.
            db::Transaction tx(p.db());
            movements::transferOut(p.db(), transfer(), {line("K1", 1)});
            movements::transferInAsKitItems(p.db(), transfer(), line("K1", 1));
            tx.commit();
            QFAIL("the kit arrived without X2 kept at the target");
        } catch (const movements::NotStocked& e) {
            QCOMPARE(e.items(), QStringList{QStringLiteral("X2")});
        }
        QCOMPARE(p.at(QStringLiteral("K1"), From), QStringLiteral("5 @ 30"));
        QCOMPARE(p.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE RefNum = 'T-1'")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTransferMovements)
#include "tst_transfer_movements.moc"
