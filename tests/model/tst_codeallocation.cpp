/*
 * Checks how master classes choose the code of a new record when Update runs. saveNew drives any
 * class through its Subject: it marks the record new, saves it and reads the code back. One case
 * runs two connections on two threads to show that a second allocation waits until the first
 * transaction commits. Other cases seed the highest code a column can take, item IDs with a P or
 * with text, and item-class codes as typed, then check the code the object holds and the row count
 * afterwards.
 */
#include "ModelFixture.h"
#include "Subjects.h"

#include "app/ErrorHandling.h"
#include "model/clsItemClass.h"
#include "model/clsItemMaster.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

using namespace model;
using modeltest::Session;

// New master codes: the next number, taken and used in one transaction,
// never a duplicate, and refused once it no longer fits.
class TestCodeAllocation : public QObject {
    Q_OBJECT

    // Saves a new record of the class named; returns the code it then holds.
    static QString saveNew(const QString& cls, db::Database* connection)
    {
        // The result of update is not checked; a refused save shows up as the AppError that
        // aCodeThatNoLongerFitsIsRefused catches.
        modeltest::Subject x = modeltest::subject(cls, connection);
        x.markNew();
        x.update();
        return x.code();
    }

private slots:
    void twoWorkstationsGetDistinctCodes()
    {
        Session s;
        std::atomic<bool> started{false};
        std::atomic<bool> finished{false};
        QString first, second, secondError;
        {
            // The first workstation's save is still open (its transaction
            // joins this one) when the second one asks for a code.
            db::Transaction open(s.db());
            // The save runs inside the outer transaction, so its row stays uncommitted until
            // open.commit.
            first = saveNew(QStringLiteral("clsSupplier"), &s.db());
            std::thread other([&] {
                try {
                    auto connection = s.t.openAnother();
                    // started is set only once the second connection is open, so the wait below
                    // times the save and not the connect.
                    started = true;
                    second = saveNew(QStringLiteral("clsSupplier"), connection.get());
                } catch (const std::exception& e) {
                    secondError = QString::fromLocal8Bit(e.what());
                }
                finished = true;
            });
            while (!started)
                QThread::msleep(5);
            // If the second save has not finished after 300 ms, it is taken as blocked by the open
            // transaction.
            QThread::msleep(300);
            // This is read before the commit, because after the commit the second save may go
            // ahead.
            const bool waited = !finished;
            open.commit();
            // The join comes before any QVERIFY. A failed QVERIFY returns at once, and destroying
            // a joinable std::thread calls std::terminate.
            other.join();
            QVERIFY2(waited, "the second allocation did not wait for the first");
        }
        // The thread's exception was kept as text so that it is reported here instead of escaping
        // the thread.
        QVERIFY2(secondError.isEmpty(), qPrintable(secondError));
        QCOMPARE(first, QStringLiteral("1"));
        // "2" shows that the second save saw the committed first row.
        QCOMPARE(second, QStringLiteral("2"));
        QCOMPARE(s.count(QStringLiteral("tbInvSupplier")), 2);
    }

    void aCodeThatNoLongerFitsIsRefused_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("highest");
        // Each row seeds the highest code that still fits, so the next one (10000, P100000,
        // 10000000000, or 2147483648 in an int) does not fit.
        QTest::newRow("supplier: four digits") << "clsSupplier" << "tbInvSupplier" << "SupplierID" << QVariant("9999");
        QTest::newRow("location: four digits") << "clsLocation" << "tbInvLocation" << "LocationID" << QVariant("9999");
        QTest::newRow("item: five digits") << "clsItemMaster" << "tbInvMaster" << "ItemID" << QVariant("P99999");
        QTest::newRow("item class: ten digits")
            << "clsItemClass" << "tbInvClassification" << "ItemClassificationID" << QVariant("9999999999");
        QTest::newRow("unit: the integer column")
            << "clsUnitOfMeasure" << "tbInvUnitOfMeasure" << "UnitOfMeasureID" << QVariant(2147483647);
    }
    void aCodeThatNoLongerFitsIsRefused()
    {
        QFETCH(QString, cls);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, highest);
        Session s;
        fixtures::insert(s.db(), table, {{column, highest}});
        try {
            saveNew(cls, nullptr);
            QFAIL("the save was not refused");
        } catch (const app::AppError& e) {
            QCOMPARE(e.number(), app::ClassErrorNumber);
            QCOMPARE(e.source(), cls + QStringLiteral(":Update Method"));
            QVERIFY2(e.description().startsWith(QLatin1String("Cannot add the ")), qPrintable(e.description()));
        }
        // One row, the seeded one, shows that the refused save inserted nothing.
        QCOMPARE(s.count(table), 1);
    }

    void itemNumbersIgnoreTheLetterP_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        // The next code is the highest numeric ItemID plus one, after a leading P is dropped. For
        // example, 17 and P0021 give 21 + 1 = 22, "X-RAY" is skipped so 5 gives 6, and an empty
        // table gives 1.
        QTest::newRow("empty master file") << QStringList{} << "1";
        QTest::newRow("17 and P0021") << QStringList{"17", "P0021"} << "22";
        QTest::newRow("a code that is not a number is passed over") << QStringList{"5", "X-RAY"} << "6";
    }
    void itemNumbersIgnoreTheLetterP()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        Session s;
        for (const QString& code : stored)
            fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", code}});
        clsItemMaster item;
        // No row holds P777, so it is not kept: the save replaces it with the allocated number.
        item.ItemID = QStringLiteral("P777"); // a typed code that has no row
        item.ItemName = QStringLiteral("GAUZE");
        QVERIFY(item.Update());
        QCOMPARE(item.ItemID, next);
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT ItemName FROM tbInvMaster WHERE ItemID = ?"), {next}).toString(),
                 QStringLiteral("GAUZE"));
    }

    // A class is saved under the code its row holds: one loaded as "007" is
    // updated there, never inserted again as the class 7. Only a code no row
    // holds is taken as its number.
    void itemClassCodeAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // a row beside the classes 1 to 12
        QTest::addColumn<QString>("held");   // "" when refused
        QTest::addColumn<int>("rows");       // afterwards
        // Twelve classes are seeded. A new record becomes 13 and gives 13 rows. An existing code
        // is updated and leaves 12. "007" with no "007" row updates class 7. Letters and "newer"
        // are refused.
        QTest::newRow("blank") << "  " << "" << "13" << 13;
        QTest::newRow("New") << "New" << "" << "13" << 13;
        QTest::newRow("new in lower case") << "new" << "" << "13" << 13;
        QTest::newRow("NEW with blanks") << " NEW " << "" << "13" << 13;
        QTest::newRow("a number without a row") << "20" << "" << "20" << 13;
        QTest::newRow("leading zeros") << "021" << "" << "21" << 13;
        QTest::newRow("an existing code") << "12" << "" << "12" << 12;
        QTest::newRow("leading zeros of an existing number") << "007" << "" << "7" << 12;
        QTest::newRow("leading zeros as stored") << "007" << "007" << "007" << 13;
        QTest::newRow("stored code with blanks around") << " 007 " << "007" << "007" << 13;
        QTest::newRow("letters") << "A1" << "" << "" << 12;
        QTest::newRow("newer") << "newer" << "" << "" << 12;
    }
    void itemClassCodeAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, held);
        QFETCH(int, rows);
        Session s;
        for (int code = 1; code <= 12; ++code)
            fixtures::insert(s.db(), QStringLiteral("tbInvClassification"), {{"ItemClassificationID", QString::number(code)}});
        // The extra stored row makes 13 before saving, so the rows stay at 13 when the save
        // updates it.
        if (!stored.isEmpty())
            fixtures::insert(s.db(), QStringLiteral("tbInvClassification"), {{"ItemClassificationID", stored}});
        clsItemClass cls;
        cls.Code = typed;
        cls.Description = QStringLiteral("VACCINES");
        if (held.isEmpty()) {
            // A refused code throws, and the unchanged count shows that no row was written.
            QVERIFY_THROWS_EXCEPTION(app::AppError, cls.Update());
            QCOMPARE(s.count(QStringLiteral("tbInvClassification")), rows);
            return;
        }
        QVERIFY(cls.Update());
        QCOMPARE(cls.Code, held);
        QCOMPARE(s.count(QStringLiteral("tbInvClassification")), rows);
        QCOMPARE(s.db()
                     .scalar(QStringLiteral("SELECT ItemClassificationName FROM tbInvClassification "
                                            "WHERE ItemClassificationID = ?"),
                             {held})
                     .toString(),
                 QStringLiteral("VACCINES"));
    }
};

QTEST_MAIN(TestCodeAllocation)
#include "tst_codeallocation.moc"
