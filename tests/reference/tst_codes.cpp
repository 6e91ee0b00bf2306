// New codes: allocated and used in one transaction, so two workstations never
// share one; a code past the key's width is refused with a clear message and
// nothing is written.
#include "WindowDriver.h"

#include "reference/code_records.h"
#include "reference/frmBuildTerms.h"

#include <QThread>
#include <atomic>
#include <thread>

using namespace reftest;

namespace {

// Saves a new record of the kind on the connection and returns its code.
QString saveNew(const QString& kind, db::Database& db)
{
    // Terms are saved through saveTerms with code 0, 30 days and status A; the integer code it
    // returns is passed back as text.
    if (kind == QLatin1String("terms"))
        return QString::number(reference::saveTerms(db, 0, QStringLiteral("NET 30"), 30, QStringLiteral("A")));
    if (kind == QLatin1String("division")) {
        reference::clsDivision d;
        d.ActiveConnection = &db;
        // The code is set to "New" before Update and read back after it; the test expects the
        // allocated code there.
        d.Code = QStringLiteral("New");
        d.Description = QStringLiteral("NORTH");
        d.Update();
        return d.Code;
    }
    reference::clsLocationType t;
    t.ActiveConnection = &db;
    // A location type starts from code "0"; the test expects "1" back, as it does for the other
    // kinds.
    t.Code = QStringLiteral("0");
    t.Description = QStringLiteral("WARD");
    t.Status = QStringLiteral("A");
    t.Update();
    return t.Code;
}

} // namespace

class TestCodes : public QObject {
    Q_OBJECT

private slots:
    void twoWorkstationsGetDistinctCodes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::newRow("terms of payment") << "terms" << "tbInvTerms";
        QTest::newRow("division") << "division" << "tbInvDivision";
        QTest::newRow("location type") << "location type" << "tbInvLocationType";
    }
    // Holds the first save's transaction open while a thread on a second connection saves the same
    // kind, and checks that the second save blocked until the commit.
    void twoWorkstationsGetDistinctCodes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        Session s;
        std::atomic<bool> started{false};
        std::atomic<bool> finished{false};
        // Written by the thread and read only after join.
        QString first, second, secondError;
        {
            // The first save is still open (it joins this transaction) when
            // the second workstation asks for a code.
            db::Transaction pending(s.db());
            first = saveNew(kind, s.db());
            std::thread other([&] {
                try {
                    // A second connection stands for the other workstation.
                    auto connection = s.t.openAnother();
                    // Set only after connecting, so the wait below does not count connection time.
                    started = true;
                    second = saveNew(kind, *connection);
                } catch (const std::exception& e) {
                    // The error is kept and reported after join; an exception escaping a
                    // std::thread would end the program.
                    secondError = QString::fromLocal8Bit(e.what());
                }
                finished = true;
            });
            while (!started)
                QThread::msleep(5);
            // 300 ms gives the second save time to finish if it did not block; finished still
            // being false means it waited.
            QThread::msleep(300);
            const bool waited = !finished;
            pending.commit();
            // Joined before any QVERIFY can return, because a joinable std::thread destroyed on
            // that return calls std::terminate.
            other.join();
            QVERIFY2(waited, "the second allocation did not wait for the first");
        }
        QVERIFY2(secondError.isEmpty(), qPrintable(secondError));
        // Codes 1 and 2 and two rows, so the second save did not reuse the first one's code.
        QCOMPARE(first, QStringLiteral("1"));
        QCOMPARE(second, QStringLiteral("2"));
        QCOMPARE(s.count(table), 2);
    }

    void saveRefusedPastTheKeysWidth_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        // A row already at the largest code the key allows.
        QTest::addColumn<QVariantMap>("highest");
        QTest::addColumn<QString>("message");
        // 2147483647 is the largest 32-bit signed int, so 2147483648 cannot be stored.
        QTest::newRow("terms: integer code")
            << "frmBuildTerms" << "tbInvTerms" << QVariantMap{{"TermsID", 2147483647}, {"Terms", "LAST"}}
            << "Cannot add the terms of payment: its next code, 2147483648, is beyond the largest terms of payment "
               "code, 2147483647. Nothing was saved...";
        QTest::newRow("group type: integer code")
            << "frmGroupType" << "tbInvGroupType"
            << QVariantMap{{"GroupCode", 2147483647}, {"GroupDescription", "LAST"}}
            << "Cannot add the group type: its next code, 2147483648, is beyond the largest group type code, "
               "2147483647. Nothing was saved...";
        // Text keys are capped by their width: 99999 fills five digits, so 100000 is refused.
        QTest::newRow("location type: five digits")
            << "frmBuildLocationType" << "tbInvLocationType"
            << QVariantMap{{"LocationTypeID", "99999"}, {"LocationType", "LAST"}}
            << "Cannot add the location type: its next code, 100000, is beyond the largest location type code, "
               "99999. Nothing was saved...";
        // Four-digit keys: after 9999 comes 10000.
        QTest::newRow("division: four digits")
            << "frmBuildDivision" << "tbInvDivision" << QVariantMap{{"DivisionID", "9999"}, {"DivisionName", "LAST"}}
            << "Cannot add the division: its next code, 10000, is beyond the largest division code, 9999. Nothing "
               "was saved...";
        QTest::newRow("supplier: four digits")
            << "frmBuildSupplier" << "tbInvSupplier" << QVariantMap{{"SupplierID", "9999"}, {"SupplierName", "LAST"}}
            << "Cannot add the supplier: its next code, 10000, is beyond the largest supplier code, 9999. Nothing "
               "was saved...";
        QTest::newRow("location: four digits")
            << "frmBuildLocation" << "tbInvLocation" << QVariantMap{{"LocationID", "9999"}, {"Location", "LAST"}}
            << "Cannot add the location: its next code, 10000, is beyond the largest location code, 9999. Nothing "
               "was saved...";
    }
    void saveRefusedPastTheKeysWidth()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QVariantMap, highest);
        QFETCH(QString, message);
        Session s;
        fixtures::insert(s.db(), table, highest);
        // Opened through the registry with the session's connection.
        QWidget* w = open(s, window);
        CLICK(w, QStringLiteral("cmdOptions(0)"));
        type(w, QStringLiteral("txtDescription"), QStringLiteral("ONE TOO MANY"));
        CLICK(w, QStringLiteral("cmdSave"));
        // Only that one message is shown.
        QCOMPARE(s.prompts.texts(), QStringList{message});
        QCOMPARE(currentTab(w), 1);
        QCOMPARE(text(w, "txtDescription"), QStringLiteral("ONE TOO MANY"));
        // The tab and the typed text stay, and only the fixture row exists.
        QCOMPARE(s.count(table), 1);
    }
};

QTEST_MAIN(TestCodes)
#include "tst_codes.moc"
