/*
 * Checks the purchase request alert of the main window. It covers the stored procedure that says
 * whether any requisition still waits, and Timer1, which polls with that check and starts or stops
 * Timer2 and the lblMsg caption. It also checks that Timer2's ticks swap the case of one letter of
 * AlertText at a time. Further tests show that a failing query or a lost server connection leaves
 * the alert as it was and shows no message. The helpers insert one-line requisitions and the order
 * lines made from them into the test database.
 */
#include "ShellFixture.h"

#include "app/Session.h"
#include "app/frmInvMain.h"
#include "app/shell/shell_procedures.h"
#include "support/DatabaseFaults.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace app;
using shelltest::LoadedMainWindow;

namespace {
const QString kAlert = QStringLiteral("Purchase Request detected...");

// A requisition of one line, item "I1".
void addRequisition(db::Database& db, qint64 record, const QVariant& approvedBy = {})
{
    // An empty approvedBy stores a null, which the data rows treat as not verified yet.
    fixtures::insert(db, QStringLiteral("tbInvRIVHeader"),
                     {{QStringLiteral("RecordNumber"), record},
                      {QStringLiteral("RIVNumber"), QStringLiteral("R-%1").arg(record)},
                      {QStringLiteral("Approvedby"), approvedBy}});
    fixtures::insert(db, QStringLiteral("tbInvRIVDetails"),
                     {{QStringLiteral("RecordNumber"), record},
                      {QStringLiteral("SequenceNumber"), 1},
                      {QStringLiteral("ItemID"), QStringLiteral("I1")}});
}

// An order line that came from the requisition's line, in that status.
void orderRequisition(db::Database& db, qint64 requisition, const QString& status = QStringLiteral("U"))
{
    // An order's record number is the requisition's plus 100, so requisition 7 gets order 107;
    // status "U" is the default.
    fixtures::insert(db, QStringLiteral("tbInvPODetails"),
                     {{QStringLiteral("RecordNumber"), 100 + requisition},
                      {QStringLiteral("SequenceNumber"), 1},
                      {QStringLiteral("ItemID"), QStringLiteral("I1")},
                      {QStringLiteral("RIVRecordNumber"), requisition},
                      {QStringLiteral("OrigItemID"), QStringLiteral("I1")},
                      {QStringLiteral("OrderStatus"), status}});
}

QTimer* timer(frmInvMain& w, const char* name)
{
    // Only direct children are searched, so a timer of the same name owned by a child widget is
    // not picked up.
    return w.findChild<QTimer*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}
} // namespace

class TestRequestAlert : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() { shelltest::isolate(dir.path()); }

    void waitingRequestsAreThoseNotYetOrdered_data()
    {
        QTest::addColumn<QVariant>("approvedBy");
        QTest::addColumn<QString>("ordered"); // the status of the order line that came from it; "" none
        QTest::addColumn<bool>("waiting");
        // A requisition waits unless its Approvedby is "D" or an order line made from it has
        // status U or P; an order line with status C leaves it waiting.
        QTest::newRow("not verified") << QVariant() << "" << true;
        QTest::newRow("approved") << QVariant(QStringLiteral("SUP01")) << "" << true;
        QTest::newRow("disapproved") << QVariant(QStringLiteral("D")) << "" << false;
        QTest::newRow("carried into an order") << QVariant() << "U" << false;
        QTest::newRow("received on the order") << QVariant() << "P" << false;
        QTest::newRow("its only order line cancelled") << QVariant() << "C" << true;
    }
    void waitingRequestsAreThoseNotYetOrdered()
    {
        QFETCH(QVariant, approvedBy);
        QFETCH(QString, ordered);
        QFETCH(bool, waiting);
        auto t = testsupport::TestDb::fresh();
        // An empty database has nothing waiting.
        QVERIFY(!sp_Inv_CheckRIVRequests(*t.db));
        addRequisition(*t.db, 7, approvedBy);
        if (!ordered.isEmpty())
            orderRequisition(*t.db, 7, ordered);
        QCOMPARE(sp_Inv_CheckRIVRequests(*t.db), waiting);
        // Among many, one waiting requisition is enough, wherever it is.
        for (qint64 r = 8; r < 40; ++r) {
            // Records 8 to 39 are disapproved and records 108 to 139 are ordered under numbers 208
            // to 239, clear of 107, so none of them waits and the result rests on record 7 alone.
            addRequisition(*t.db, r, QStringLiteral("D"));
            addRequisition(*t.db, r + 100);
            orderRequisition(*t.db, r + 100);
        }
        QCOMPARE(sp_Inv_CheckRIVRequests(*t.db), waiting);
    }

    void alertRunsOnlyWithThePurchaseOrderRight_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::newRow("isPOTransaction") << true;
        QTest::newRow("without it") << false;
    }
    void alertRunsOnlyWithThePurchaseOrderRight()
    {
        QFETCH(bool, granted);
        LoadedMainWindow m(QString(), false, QStringLiteral("4"),
                       granted ? QStringList{QStringLiteral("isPOTransaction")} : QStringList{});
        auto& [login, prompts, w] = m;
        // With the right, Timer1 polls every 20000 ms; the interval is set in both rows, and
        // Timer2 stays off until a request is found.
        QCOMPARE(timer(w, "Timer1")->isActive(), granted);
        QCOMPARE(timer(w, "Timer1")->interval(), 20000);
        QVERIFY(!timer(w, "Timer2")->isActive());
    }

    void alertShowsWhileRequestsWaitAndStopsWhenNoneIs()
    {
        LoadedMainWindow m(QString(), false, QStringLiteral("4"), {QStringLiteral("isPOTransaction")});
        auto& [login, prompts, w] = m;
        auto* label = w.findChild<QLabel*>(QStringLiteral("lblMsg"));
        QTimer* letters = timer(w, "Timer2");

        // Firing the timeout directly runs one check at once; with no requisitions the caption
        // stays hidden and Timer2 idle.
        QMetaObject::invokeMethod(timer(w, "Timer1"), "timeout", Qt::DirectConnection);
        QVERIFY(!letters->isActive());
        QVERIFY(label->isHidden());

        addRequisition(*login.t.db, 1);
        // One waiting requisition starts Timer2 at 100 ms and shows the caption.
        w.checkRequests();
        QVERIFY(letters->isActive());
        QCOMPARE(letters->interval(), 100);
        QVERIFY(!label->isHidden());

        // A failing check changes nothing and tells no one.
        login.t.db->exec(QStringLiteral("ALTER TABLE tbInvRIVHeader RENAME TO tbInvRIVHeaderAway"));
        w.checkRequests();
        QVERIFY(letters->isActive());
        // The table is renamed back so the following checks see the rows again.
        login.t.db->exec(QStringLiteral("ALTER TABLE tbInvRIVHeaderAway RENAME TO tbInvRIVHeader"));

        // Ordering the only requisition leaves none waiting, so the next check stops Timer2 and
        // hides the caption.
        orderRequisition(*login.t.db, 1);
        w.checkRequests();
        QVERIFY(!letters->isActive());
        QVERIFY(label->isHidden());
        QVERIFY(prompts.seen.isEmpty());
    }

    // After the connection to the server broke, the check in the background
    // leaves it broken: what the user does next connects again (a check that
    // connected would hold the window at each try while the server cannot
    // be reached).
    void theCheckLeavesALostConnectionToTheUsersNextAction()
    {
        LoadedMainWindow m(QString(), false, QStringLiteral("4"), {QStringLiteral("isPOTransaction")});
        auto& [login, prompts, w] = m;
        // The session's own connection is the one cut off; the test database handle adds the
        // requisition and is passed to endSession with it.
        db::Database& mine = app::session().database();
        // Only a PostgreSQL connection has a server session to end, so other engines skip.
        if (mine.engine() != db::Engine::PostgreSQL)
            QSKIP("an SQLite connection has no server to lose");
        addRequisition(*login.t.db, 1);
        testsupport::endSession(mine, *login.t.db);
        // The first query after the cut throws ConnectionLost and marks the connection lost.
        QVERIFY_THROWS_EXCEPTION(db::ConnectionLost, mine.scalar(QStringLiteral("SELECT 1")));
        QVERIFY(mine.connectionLost());
        // A Timer1 tick while the connection is lost must keep it lost, start no alert and show
        // nothing, although a requisition waits.
        QMetaObject::invokeMethod(timer(w, "Timer1"), "timeout", Qt::DirectConnection);
        QVERIFY(mine.connectionLost());
        QVERIFY(!timer(w, "Timer2")->isActive());
        QVERIFY(prompts.seen.isEmpty());
        // The user's next action connects again, and the check then works.
        QCOMPARE(mine.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        QVERIFY(!mine.connectionLost());
        // Once connected again, the waiting requisition is found and the alert starts.
        w.checkRequests();
        QVERIFY(timer(w, "Timer2")->isActive());
    }

    void movingLetterGoesRoundTheText()
    {
        LoadedMainWindow m(QString(), false, QStringLiteral("4"), {QStringLiteral("isPOTransaction")});
        auto& [login, prompts, w] = m;
        auto* label = w.findChild<QLabel*>(QStringLiteral("lblMsg"));
        // AlertText has 28 characters, counted 1 to 28 by AlertPosition.
        QCOMPARE(w.AlertText, kAlert);
        QCOMPARE(w.AlertText.size(), 28);
        // Starting at 25, six ticks swap the case of characters 25, 26, 27, 28, 1 and 2, and each
        // caption changes only that one character. The "d" at 25 becomes "D", the three dots have
        // no case so those captions equal the text, "P" becomes "p" and "u" becomes "U". The
        // position ends at 3, the next character.
        w.AlertPosition = 25;
        QStringList captions;
        for (int tick = 0; tick < 6; ++tick) {
            QMetaObject::invokeMethod(timer(w, "Timer2"), "timeout", Qt::DirectConnection);
            captions << label->text();
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("Purchase Request detecteD..."), kAlert, kAlert, kAlert,
                                        QStringLiteral("purchase Request detected..."),
                                        QStringLiteral("PUrchase Request detected...")}));
        QCOMPARE(w.AlertPosition, 3);
    }
};

QTEST_MAIN(TestRequestAlert)
#include "tst_request_alert.moc"
