// The one lock order of stock: within a transaction, rows are taken masters
// first (by item), then stock rows by location and item; rows already held
// cost nothing, and a row out of that order is refused before anything
// waits on it.
#include "movements/StockLocks.h"
#include "support/ReceivingFixtures.h"
#include "support/TestDb.h"

#include <QTest>
#include <stdexcept>

using testsupport::TestDb;

namespace {

// One step of a transaction: "M:A" the master of A, "S:18:A,B" the rows of
// A and B at 18, "E:A" the rows of A everywhere, "W:18" the whole of 18,
// "W:" every location, "AM" every master.
void take(db::Database& db, const QString& step)
{
    const QStringList parts = step.split(QLatin1Char(':'));
    movements::StockLocks locks;
    if (parts[0] == QLatin1String("M"))
        locks.masters(parts[1].split(QLatin1Char(',')));
    else if (parts[0] == QLatin1String("S"))
        locks.at(parts[1], parts[2].split(QLatin1Char(',')));
    else if (parts[0] == QLatin1String("E"))
        locks.everywhere(parts[1].split(QLatin1Char(',')));
    else if (parts[0] == QLatin1String("W"))
        locks.wholeLocation(parts[1]);
    else
        locks.allMasters();
    locks.take(db);
}

} // namespace

class TestLockOrder : public QObject {
    Q_OBJECT

    TestDb t = TestDb::fresh();

private slots:
    void initTestCase()
    {
        for (const char* location : {"18", "19", "20"})
            fixtures::addLocation(*t.db, QLatin1String(location), QStringLiteral("PLACE ") + QLatin1String(location));
        for (const char* item : {"A", "B", "C"}) {
            fixtures::addItem(*t.db, QLatin1String(item));
            for (const char* location : {"18", "19", "20"})
                fixtures::countedAt(*t.db, QLatin1String(location), QLatin1String(item), 10,
                                    QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
        }
    }

    void stepsFollowTheOrderOrAreRefused_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("lastRefused");
        const auto row = [](const char* name, QStringList steps, bool refused) {
            QTest::newRow(name) << steps << refused;
        };
        row("the other end of a transfer below the first", {"S:19:B,A", "S:18:C"}, true);
        row("rows held already, then later ones", {"S:18:A,B", "S:18:A", "S:18:C", "S:19:A"}, false);
        row("a lower location after a higher one", {"S:19:A", "S:18:B"}, true);
        row("a lower item of the same location", {"S:18:B", "S:18:A"}, true);
        row("masters, then stock", {"M:A,C", "M:C", "S:18:A", "E:C"}, false);
        row("a master after stock", {"S:18:A", "M:A"}, true);
        row("a master after a higher master", {"M:B", "M:A"}, true);
        row("a held master after stock", {"M:A", "S:18:A", "M:A"}, false);
        row("everywhere takes every location's row", {"E:B", "S:19:B"}, false);
        row("everywhere after a higher location", {"S:19:C", "E:A"}, true);
        row("rows of a whole location held", {"W:18", "S:18:A,C"}, false);
        row("a whole location after a higher one", {"S:19:A", "W:18"}, true);
        row("every master and every location hold all", {"AM", "W:", "S:20:C", "S:18:A", "M:B"}, false);
        row("every master after stock", {"S:18:A", "AM"}, true);
    }

    void stepsFollowTheOrderOrAreRefused()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, lastRefused);
        db::Transaction tx(*t.db);
        for (qsizetype i = 0; i + 1 < steps.size(); ++i)
            take(*t.db, steps[i]);
        bool refused = false;
        try {
            take(*t.db, steps.last());
        } catch (const std::logic_error&) {
            refused = true;
        }
        QCOMPARE(refused, lastRefused);
    }

    // What a transaction held is forgotten when it ends: the next starts
    // anew, and a lock outside a transaction is refused.
    void eachTransactionStartsAnew()
    {
        {
            db::Transaction tx(*t.db);
            take(*t.db, QStringLiteral("S:20:C"));
            tx.commit();
        }
        db::Transaction tx(*t.db);
        take(*t.db, QStringLiteral("M:A"));
        take(*t.db, QStringLiteral("S:18:A"));
        tx.commit();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, take(*t.db, QStringLiteral("S:18:A")));
    }

    // What the locks read is what the rows hold; an item not kept at a
    // location is not found there.
    void theLockedRowsAreRead()
    {
        fixtures::addItem(*t.db, QStringLiteral("D"));
        db::Transaction tx(*t.db);
        const movements::StockLocks::Taken taken = movements::StockLocks()
                                                       .masters({QStringLiteral("A")})
                                                       .at(QStringLiteral("19"), {QStringLiteral("B"), QStringLiteral("D")})
                                                       .take(*t.db);
        QVERIFY(taken.masterAverage.contains(QStringLiteral("A")));
        const movements::LockedStock* b = taken.find(QStringLiteral("19"), QStringLiteral("B"));
        QVERIFY(b);
        QCOMPARE(b->onHand, 10.0);
        QCOMPARE(b->lastCount, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
        QVERIFY(!taken.find(QStringLiteral("19"), QStringLiteral("D")));
        QVERIFY(!taken.find(QStringLiteral("18"), QStringLiteral("B")));
    }
};

QTEST_GUILESS_MAIN(TestLockOrder)
#include "tst_lock_order.moc"
