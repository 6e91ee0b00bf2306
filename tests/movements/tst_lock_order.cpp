// The one lock order of stock: within a transaction, rows are taken masters
// first (by item), then stock rows by location and item; rows already held
// cost nothing, and a row out of that order is refused before anything
// waits on it. The writers of stock rows outside the postings take every
// row they write through it.
#include "items/items_procedures.h"
#include "movements/StockLocks.h"
#include "receiving_docs/ReceivingPosting.h"
#include "requisitions/requisition_picker.h"
#include "requisitions/requisition_procedures.h"
#include "stock/stock_procedures.h"
#include "support/DeclaredLocks.h"
#include "support/Fixtures.h"
#include "support/ReceivingFixtures.h"
#include "support/TestDb.h"

#include <QTest>
#include <functional>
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

using Writer = std::function<void(db::Database&)>;

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestLockOrder : public QObject {
    Q_OBJECT

    TestDb t = TestDb::fresh();

private slots:
    // Each item's rows are stored from the highest location down: a writer
    // that takes them as stored takes them out of the order.
    void initTestCase()
    {
        fixtures::hospital(*t.db);
        fixtures::addSupplier(*t.db, QStringLiteral("S1"), QStringLiteral("ACME PHARMA"));
        for (const char* location : {"18", "19", "20"})
            fixtures::addLocation(*t.db, QLatin1String(location), QStringLiteral("PLACE ") + QLatin1String(location));
        for (const char* item : {"A", "B", "C"}) {
            fixtures::addItem(*t.db, QLatin1String(item),
                              {{QStringLiteral("AverageCost"), 10.0}, {QStringLiteral("ListCost"), 10.0}});
            for (const char* location : {"20", "19", "18"})
                fixtures::countedAt(*t.db, QLatin1String(location), QLatin1String(item), 10,
                                    QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                                    {{QStringLiteral("Markup_In"), 25.0}, {QStringLiteral("AveConsumption"), 7.0}});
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

    // Every writer of stock rows outside the postings takes each row it
    // writes, masters and stock, through the lock service before writing it
    // and in the one order (a row out of order throws out of the check).
    void writersTakeEveryRowTheyWrite_data()
    {
        QTest::addColumn<Writer>("write");
        QTest::addColumn<QStringList>("written"); // rows it must have changed, among others
        QTest::newRow("item-at-location save") << Writer([](db::Database& db) {
            items::ItemAtLocation item;
            item.locationId = QStringLiteral("19");
            item.itemId = QStringLiteral("B");
            item.priceIn = Money::fromDouble(14);
            items::saveItemAtLocation(db, item, QStringLiteral("CLERK01"));
        }) << QStringList{QStringLiteral("stock 19/B")};
        QTest::newRow("supplier of several items, in no order") << Writer([](db::Database& db) {
            items::changeItemsSupplier(db, {QStringLiteral("C"), QStringLiteral("A")}, QStringLiteral("S1"));
        }) << QStringList{QStringLiteral("master A"), QStringLiteral("master C")};
        QTest::newRow("supplier from the requisition picker") << Writer([](db::Database& db) {
            requisitions::changeItemSupplier(db, QStringLiteral("B"), QStringLiteral("S1"));
        }) << QStringList{QStringLiteral("master B")};
        QTest::newRow("batch price update, marks in no order") << Writer([](db::Database& db) {
            stock::PriceRun run;
            run.sessionKey = QStringLiteral("LOCKS");
            run.priceType = QStringLiteral("I");
            run.locationId = QStringLiteral("19");
            run.step = Money::fromDouble(0.01);
            stock::sp_Inv_ComputeSellingPrice(db, run);
            stock::applyPriceUpdate(db, run, QStringLiteral("CLERK01"),
                                    {{QStringLiteral("19"), QStringLiteral("C"), QStringLiteral("Y")},
                                     {QStringLiteral("19"), QStringLiteral("A"), QStringLiteral("Y")}});
        }) << QStringList{QStringLiteral("stock 19/A"), QStringLiteral("stock 19/C")};
        QTest::newRow("for-order recompute") << Writer([](db::Database& db) {
            requisitions::recomputeForOrder(db, QStringLiteral("19"), false);
        }) << QStringList{QStringLiteral("stock 19/A"), QStringLiteral("stock 19/C")};
        QTest::newRow("receipt pricing every location") << Writer([](db::Database& db) {
            fixtures::Report r;
            r.recordNumber = 900;
            r.location = QStringLiteral("19");
            r.supplier = QStringLiteral("S1");
            r.transNum = QStringLiteral("INV-LOCKS");
            for (const char* item : {"C", "A"}) {
                fixtures::ReportLine l;
                l.item = QLatin1String(item);
                l.quantity = 2;
                l.listCost = 20;
                l.netCost = 20;
                l.totalNetCost = 40;
                l.averageCost = 10;
                l.updateAllLocations = QStringLiteral("Y");
                r.lines.push_back(l);
            }
            fixtures::addReport(db, r);
            receiving_docs::PostingContext c;
            c.userId = QStringLiteral("CLERK01");
            QCOMPARE(receiving_docs::postDocument(db, r.recordNumber, QStringLiteral("PU"), c),
                     receiving_docs::Outcome::Done);
        }) << QStringList{QStringLiteral("master A"), QStringLiteral("stock 18/A"), QStringLiteral("stock 20/C")};
    }

    void writersTakeEveryRowTheyWrite()
    {
        QFETCH(Writer, write);
        QFETCH(QStringList, written);
        const testsupport::StockWrites writes = testsupport::stockWritesOf(*t.db, [&] { write(*t.db); });
        for (const QString& row : written)
            QVERIFY2(writes.changed.contains(row), qPrintable(row));
        QCOMPARE(writes.undeclared, QStringList());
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
