// Workstations posting over the same stock at once: transfers going
// opposite ways and a count never wait on each other in a circle; a
// collision the server still finds runs the posting again; a posting that
// keeps colliding, or that waits too long on another workstation, says so
// in plain words and writes nothing.
#include "TransferWindows.h"

#include "stock/Adjustments.h"
#include "support/DatabaseFaults.h"
#include "support/TwoStations.h"
#include "transfers/frmWithdrawHeader.h"

#include <thread>

using namespace transfertest;

namespace {

const QStringList Items{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
const QString PlainMessage = QStringLiteral("Another workstation is saving the same data. Nothing was saved; try again.");

// The three items with plenty at the warehouse and the pharmacy.
void stockBothEnds(Scene& s)
{
    for (const QString& item : Items)
        for (const QString& location : {Warehouse, Pharmacy})
            s.item(item, location, 1000);
}

// Both ends stocked and transfer CW-1 of 5 A1 from the warehouse to the
// pharmacy saved, not posted: its record number.
qint64 savedTransfer(Scene& s)
{
    stockBothEnds(s);
    return s.save(header(Warehouse, Pharmacy, QStringLiteral("CW-1")), {line(QStringLiteral("A1"), 5)}).recordNumber;
}

std::vector<transfers::TransferLine> oneOfEach(bool reversed)
{
    std::vector<transfers::TransferLine> lines;
    for (const QString& item : Items)
        lines.push_back(line(item, 1));
    if (reversed)
        std::reverse(lines.begin(), lines.end());
    return lines;
}

QString status(Scene& s, qint64 record)
{
    return s.rows(QStringLiteral("SELECT Status FROM tbInvWithdrawHeader WHERE RecordNumber = ?"), {record});
}

const QStringList Written{QStringLiteral("tbInvent"), QStringLiteral("tbInvStockCard"),
                          QStringLiteral("tbInvWithdrawHeader"), QStringLiteral("tbInvWithdrawDetails")};

} // namespace

class TestTransferCollisions : public QObject {
    Q_OBJECT

private slots:
    // One station posts transfers of three items from the warehouse to the
    // pharmacy, another posts the same items back, a third counts one of
    // them at the warehouse, round after round from threads that start
    // together: every posting ends posted, none fails or needs running
    // again, and the stock adds up.
    void oppositeTransfersAndACountNeverCollide()
    {
        Scene s;
        stockBothEnds(s);
        constexpr int Rounds = 15;
        std::vector<qint64> out, back;
        for (int r = 0; r < Rounds; ++r) {
            out.push_back(s.save(header(Warehouse, Pharmacy, QStringLiteral("CW-%1").arg(r)), oneOfEach(false)).recordNumber);
            back.push_back(s.save(header(Pharmacy, Warehouse, QStringLiteral("PH-%1").arg(r)), oneOfEach(true)).recordNumber);
        }
        std::vector<transfers::Outcome> outcomes(2 * Rounds, transfers::Outcome::AlreadyPosted);
        const qint64 retriesBefore = db::retriesTaken();
        const QStringList failures =
            testsupport::stations(s.t.spec, 3, Rounds, [&](int station, int round, db::Database& db) {
                if (station < 2) {
                    const qint64 record = (station == 0 ? out : back)[size_t(round)];
                    outcomes[size_t(2 * round + station)] = transfers::postTransfer(db, record, {}, Scene::context());
                    return;
                }
                stock::Adjustment count;
                count.locationId = Warehouse;
                count.itemId = QStringLiteral("A2");
                count.document = QStringLiteral("CNT-%1").arg(round);
                count.moment = Now.addSecs(-1800 + round);
                count.quantity = 990;
                count.userId = Clerk;
                count.reason = QStringLiteral("CYCLE COUNT");
                if (!stock::saveAdjustment(db, count).saved)
                    throw std::runtime_error("the count was not saved");
            });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        for (transfers::Outcome o : outcomes)
            QCOMPARE(o, transfers::Outcome::Done);
        QCOMPARE(db::retriesTaken() - retriesBefore, qint64(0));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE Status = ?"), {QStringLiteral("P")}), 2.0 * Rounds);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode IN (?, ?)"),
                          {QStringLiteral("WD"), QStringLiteral("RT")}),
                 4.0 * Rounds * Items.size());
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE RefNum LIKE ?"), {QStringLiteral("CNT-%")}), double(Rounds));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // Another workstation holds the pharmacy's row of A1, then waits on the
    // transfer this posting has claimed: the server ends the circle by
    // aborting the posting, which runs again once the other is done.
    void aDeadlockFoundByTheServerRunsThePostingAgain()
    {
        Scene s;
        if (s.db().engine() == db::Engine::SQLite)
            QSKIP("SQLite lets one writer in at a time: no two of its transactions wait on each other");
        const qint64 record = savedTransfer(s);
        const std::unique_ptr<db::Database> otherStation = s.t.openAnother();
        db::Database& other = *otherStation;
        const qint64 retriesBefore = db::retriesTaken();
        std::optional<db::Transaction> holding;
        holding.emplace(other);
        other.exec(QStringLiteral("UPDATE tbInvent SET Markup_In = 10 WHERE LocationID = ? AND ItemID = ?"),
                   {Pharmacy, QStringLiteral("A1")});
        transfers::Outcome outcome = transfers::Outcome::AlreadyPosted;
        QString failure;
        std::thread posting([&] {
            failure = testsupport::failureOf([&] {
                const std::unique_ptr<db::Database> here = s.t.openAnother();
                outcome = transfers::postTransfer(*here, record, {}, Scene::context());
            });
        });
        QThread::msleep(300); // the posting waits on the pharmacy's row
        other.exec(QStringLiteral("UPDATE tbInvWithdrawHeader SET TransNum = TransNum WHERE RecordNumber = ?"), {record});
        holding->commit();
        holding.reset();
        posting.join();
        QCOMPARE(failure, QString());
        QCOMPARE(outcome, transfers::Outcome::Done);
        QCOMPARE(db::retriesTaken() - retriesBefore, qint64(1));
        QCOMPARE(s.card(), QStringLiteral("WD 18 A1 5 995, RT 19 A1 5 1005"));
        QCOMPARE(s.number(QStringLiteral("SELECT Markup_In FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
                          {Pharmacy, QStringLiteral("A1")}),
                 10.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // The server aborts every run of the posting as a serialization
    // failure: after its runs the list tells the plain message, none of the
    // server's text, and nothing of the posting is written.
    void aPostingThatKeepsCollidingSaysSoAndWritesNothing()
    {
        WindowScene s;
        if (s.db().engine() == db::Engine::SQLite)
            QSKIP("the failure is raised by a PostgreSQL trigger");
        const qint64 record = savedTransfer(s);
        s.db().exec(QStringLiteral("CREATE FUNCTION test_collide() RETURNS trigger AS $$ BEGIN "
                                   "RAISE serialization_failure; END $$ LANGUAGE plpgsql"));
        s.db().exec(QStringLiteral("CREATE TRIGGER test_collide BEFORE INSERT ON tbInvStockCard FOR EACH ROW "
                                   "EXECUTE FUNCTION test_collide()"));
        const QStringList before = testsupport::snapshot(s.db(), Written);
        const qint64 retriesBefore = db::retriesTaken();
        auto* list = s.open<transfers::frmWithdrawHeader>(QStringLiteral("frmWithdrawHeader"));
        s.prompts.answers.enqueue(app::Prompt::Answer::Yes);
        list->clickOption(forms::DocumentListWindow::Post);
        QCOMPARE(db::retriesTaken() - retriesBefore, qint64(db::TransactionAttempts - 1));
        QVERIFY(s.prompts.texts().contains(PlainMessage));
        for (const QString& text : s.prompts.texts())
            QVERIFY2(!text.contains(QLatin1String("ERROR")) && !text.contains(QLatin1String("40001"))
                         && !text.contains(QLatin1String("serialize")),
                     qPrintable(text));
        QCOMPARE(testsupport::snapshot(s.db(), Written), before);
        QCOMPARE(status(s, record), QStringLiteral("-"));
    }

    // Another workstation is in the middle of saving the same transfer: a
    // posting, a save or a delete of it here gives up once its lock wait
    // has run out, with the plain message, and writes nothing; once the
    // other is done, the same call goes through.
    void aCallThatWaitsTooLongSaysSoAndWritesNothing_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("posting") << QStringLiteral("post");
        QTest::newRow("saving the opened transfer") << QStringLiteral("save");
        QTest::newRow("deleting") << QStringLiteral("delete");
    }
    void aCallThatWaitsTooLongSaysSoAndWritesNothing()
    {
        QFETCH(QString, call);
        Scene s;
        const qint64 record = savedTransfer(s);
        testsupport::StationPair stations(s.t.spec);
        db::Database& here = *stations.a;
        here.setLockWait(300);
        const std::optional<transfers::LoadedTransfer> opened = transfers::loadTransfer(here, record);
        QVERIFY(opened);
        const auto run = [&] {
            if (call == QLatin1String("post"))
                QCOMPARE(transfers::postTransfer(here, record, {}, Scene::context()), transfers::Outcome::Done);
            else if (call == QLatin1String("delete"))
                QCOMPARE(transfers::deleteTransfer(here, record), transfers::Outcome::Done);
            else
                transfers::saveTransfer(here, opened->header, {line(QStringLiteral("A1"), 7)}, Scene::saving());
        };
        const QStringList before = testsupport::snapshot(s.db(), Written);
        {
            // The other workstation's save has begun and holds the transfer
            // (on SQLite, the whole database).
            db::Transaction holding(*stations.b);
            stations.b->selectOne(QStringLiteral("SELECT TransNum FROM tbInvWithdrawHeader WHERE RecordNumber = ?%1")
                                      .arg(stations.b->dialect().forUpdate()),
                                  {record});
            QCOMPARE(testsupport::failureOf(run), PlainMessage);
            QVERIFY(!here.inTransaction());
        }
        QCOMPARE(testsupport::snapshot(s.db(), Written), before);
        QCOMPARE(testsupport::failureOf(run), QString());
        VERIFY_STOCK_INVARIANT(s.db());
    }
};

QTEST_MAIN(TestTransferCollisions)
#include "tst_transfer_collisions.moc"
