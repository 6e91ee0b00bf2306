// Physical counts and credit-memo adjustments: the log row, the roll-forward
// and the stock-card row, in one transaction, as other stations post.
#include "StockScene.h"

#include "app/ErrorHandling.h"
#include "movements/StockMovements.h"
#include "stock/Adjustments.h"
#include "support/DatabaseFaults.h"
#include "support/TwoStations.h"

using namespace stocktest;
using stock::Adjustment;

namespace {

const QString A = QStringLiteral("A");
// The last count of the scenes lies here; T is the moment a case saves at.
const QDateTime LastCount = at(0);

// Builds a count or credit memo for item A at the pharmacy with fixed document, user and reason;
// cases then overwrite single fields such as locationId, document, reason or expiry before saving.
Adjustment adjustment(Adjustment::Kind kind, double quantity, const QDateTime& moment)
{
    Adjustment a;
    a.kind = kind;
    a.locationId = Pharmacy;
    a.itemId = A;
    a.document = QStringLiteral("DOC-1");
    a.moment = moment;
    a.quantity = quantity;
    a.userId = QStringLiteral("CLERK01");
    a.reason = QStringLiteral("YEAR-END COUNT");
    return a;
}


// Runs a step "PU 10 @30", "WD 4 @40", "AD 7 @50", "CM 2 @60" through the
// movement service.
void post(db::Database& db, const QString& step)
{
    // A step must be exactly three space-separated words: code, quantity, "@seconds". For example,
    // "WD 4 @40" gives w = {"WD", "4", "@40"}, and mid(1) drops the '@' so the moment is at(40). A
    // step with fewer words indexes past the end of w.
    const QStringList w = step.split(QLatin1Char(' '));
    const QDateTime moment = at(w[2].mid(1).toInt());
    // Counts and credit memos go through their own service calls so that they set the stock as
    // those calls do. Every other code is posted as an ordinary movement.
    if (w[0] == QLatin1String("AD"))
        movements::postCount(db, {Pharmacy, A, w[1].toDouble(), moment, {}, QStringLiteral("X"), QStringLiteral("U")});
    else if (w[0] == QLatin1String("CM"))
        movements::postCreditMemo(db, {Pharmacy, A, w[1].toDouble(), moment, {}, QStringLiteral("X"), QStringLiteral("U")},
                                  1.0);
    else
        movements::post(db, movement(w[0], A, w[1].toDouble(), moment));
}

// Each Scene is a fresh StockScene holding only item A, kept at Pharmacy alone, so any other
// location is one where A is not stocked.
struct Scene : StockScene {
    // Item A at the pharmacy: 50 counted at LastCount, master average 2.5.
    Scene(bool counted = true)
    {
        fixtures::addItem(db(), A, {{QStringLiteral("AverageCost"), 2.5}});
        // With counted false the location holds 50 but has no count on record, which is the
        // starting point anItemNeverCountedTakesTheCountsMoment relies on.
        if (counted)
            fixtures::countedAt(db(), Pharmacy, A, 50, LastCount);
        else
            fixtures::keepAt(db(), Pharmacy, A, {{QStringLiteral("OnHand"), 50.0}});
    }
    db::Row stockRow()
    {
        // The result is dereferenced without a check, so the scene's tbInvent row for A at the
        // pharmacy must exist.
        return *db().selectOne(QStringLiteral("SELECT OnHand, ManualCount, LastInventoryCount, ExpiryDate FROM tbInvent "
                                              "WHERE LocationID = ? AND ItemID = ?"),
                               {Pharmacy, A});
    }
    db::Row lastCard()
    {
        // Takes the highest RowID over the whole table, with no item or location filter, so it is
        // the most recently written stock-card row of any kind.
        return *db().selectOne(QStringLiteral("SELECT SummaryCode, Quantity, Balance, NetCost, RefNum, TransDate, "
                                              "Consumption_Date FROM tbInvStockCard ORDER BY RowID DESC LIMIT 1"));
    }
    std::optional<db::Row> log()
    {
        // Has no WHERE or ORDER BY, so it only reads a definite row while a case has written at
        // most one adjustment log row.
        return db().selectOne(QStringLiteral("SELECT TransNum, TransDate, OldBalance, NewBalance, AverageCost, "
                                             "UserID, ExpiryDate, Purpose, CorrectionDate FROM tbInvAdjustment"));
    }
};

} // namespace

class TestAdjustments : public QObject {
    Q_OBJECT

private slots:
    // 50 counted at LastCount; the steps run through the movement service,
    // then the count is saved at T (seconds from the morning).
    void aCountRollsForward_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("t");
        QTest::addColumn<double>("counted");
        QTest::addColumn<double>("onHand");
        QTest::addColumn<double>("manualCount");
        QTest::addColumn<int>("lastCount"); // seconds from the morning
        // Counted 50 at 0, then +10 at 30 and −4 at 40 gives 56. A count of 50 at 20 carries the
        // two later movements forward, so on hand is 50 + 10 − 4 = 56.
        QTest::newRow("movements after the count carry forward")
            << QStringList{"PU 10 @30", "WD 4 @40"} << 20 << 50.0 << 56.0 << 50.0 << 20;
        // Both movements (10 and 15) fall before the count at 20, so the count alone sets on hand
        // to 50.
        QTest::newRow("movements before the count are in it")
            << QStringList{"PU 10 @10", "WD 4 @15"} << 20 << 50.0 << 50.0 << 50.0 << 20;
        // The receipt at 20 shares the count's moment, so it is taken as part of the count and on
        // hand stays at 50, not 60.
        QTest::newRow("a movement at the count's moment is in it")
            << QStringList{"PU 10 @20"} << 20 << 50.0 << 50.0 << 50.0 << 20;
        // Re-counting 40 at the last count's own moment rebases it. The receipt at 30 then carries
        // forward: 40 + 10 = 50, and LastInventoryCount stays at 0.
        QTest::newRow("a count at the last count's moment re-bases")
            << QStringList{"PU 10 @30"} << 0 << 40.0 << 50.0 << 40.0 << 0;
        // The AD at 60 counts 30, and PU at 70 brings on hand to 40. A count of 45 dated 20,
        // before that count, leaves on hand 40, manual count 30 and last count at 60. Its card row
        // and log are still written, as the checks below show.
        QTest::newRow("a count before the last count only logs itself")
            << QStringList{"AD 30 @60", "PU 10 @70"} << 20 << 45.0 << 40.0 << 30.0 << 60;
    }
    void aCountRollsForward()
    {
        QFETCH(QStringList, before);
        QFETCH(int, t);
        QFETCH(double, counted);
        QFETCH(double, onHand);
        QFETCH(double, manualCount);
        QFETCH(int, lastCount);
        Scene s;
        for (const QString& step : before)
            post(s.db(), step);
        // Read after the steps and before the save. The log's OldBalance and the outcome both
        // report this current on hand, for example 56 in the first row, not the stock at the
        // count's moment.
        const double onHandBefore = s.onHand(A);
        Adjustment a = adjustment(Adjustment::Kind::Count, counted, at(t));
        // The expiry is checked on the stock row in every row, including the count that only logs
        // itself.
        a.expiry = QDateTime(QDate(2027, 5, 31), QTime(0, 0));
        const stock::AdjustmentOutcome out = stock::saveAdjustment(s.db(), a);

        const db::Row row = s.stockRow();
        QCOMPARE(row.number(QStringLiteral("OnHand")), onHand);
        QCOMPARE(row.number(QStringLiteral("ManualCount")), manualCount);
        QCOMPARE(row.dateTime(QStringLiteral("LastInventoryCount")), at(lastCount));
        QCOMPARE(row.dateTime(QStringLiteral("ExpiryDate")), a.expiry); // whatever the count's date
        const db::Row card = s.lastCard();
        QCOMPARE(card.text(QStringLiteral("SummaryCode")), QStringLiteral("AD"));
        // The card row carries the counted figure as both quantity and balance, even when on hand
        // ends elsewhere, such as 56 in the first row.
        QCOMPARE(card.number(QStringLiteral("Quantity")), counted);
        QCOMPARE(card.number(QStringLiteral("Balance")), counted);
        QCOMPARE(card.dateTime(QStringLiteral("TransDate")), at(t));
        const db::Row log = *s.log();
        QCOMPARE(log.number(QStringLiteral("OldBalance")), onHandBefore);
        QCOMPARE(log.number(QStringLiteral("NewBalance")), counted);
        // 2.50 is the item master's AverageCost of 2.5 set up by Scene.
        QCOMPARE(log.money(QStringLiteral("AverageCost")).toString(2), QStringLiteral("2.50"));
        QCOMPARE(log.text(QStringLiteral("Purpose")), QStringLiteral("YEAR-END COUNT"));
        QCOMPARE(log.text(QStringLiteral("UserID")), QStringLiteral("CLERK01"));
        // Only validity is checked here; the value itself is not compared.
        QVERIFY(log.dateTime(QStringLiteral("CorrectionDate")).isValid());
        QCOMPARE(out.oldBalance, onHandBefore);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // Rows that set the stock, written after the count's moment by other
    // means, carry nothing forward.
    void countsAndCreditMemosAfterTheCountAddNothing()
    {
        Scene s;
        // These card rows are written directly with their balances after "=". The count of 50 at
        // 20 rolls forward only the receipt: 50 + 10 = 60. Adding the AD and CM quantities as well
        // would give 69.
        s.card(A, QStringLiteral("PU 10 @30 =60"));
        s.card(A, QStringLiteral("AD 7 @40 =7"));
        s.card(A, QStringLiteral("CM 2 @50 =9"));
        stock::saveAdjustment(s.db(), adjustment(Adjustment::Kind::Count, 50, at(20)));
        QCOMPARE(s.onHand(A), 60.0);
    }

    void anItemNeverCountedTakesTheCountsMoment()
    {
        // The location holds 50 with no count on record; the count of 12 at 30 replaces it and
        // becomes the first count.
        Scene s(false);
        stock::saveAdjustment(s.db(), adjustment(Adjustment::Kind::Count, 12, at(30)));
        const db::Row row = s.stockRow();
        QCOMPARE(row.number(QStringLiteral("OnHand")), 12.0);
        QCOMPARE(row.dateTime(QStringLiteral("LastInventoryCount")), at(30));
        // No expiry was set on the adjustment, so the stock row, the card's Consumption_Date and
        // the log all stay null.
        QVERIFY(row.isNull(QStringLiteral("ExpiryDate")));
        QVERIFY(s.lastCard().isNull(QStringLiteral("Consumption_Date")));
        QVERIFY(s.log()->isNull(QStringLiteral("ExpiryDate")));
    }

    // The credit memo's new balance is the stock at its moment plus the
    // quantity returned, whatever moved after it.
    void aCreditMemoAddsItsQuantityAtItsMoment_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("t");
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("onHand");
        // 50 − 30 = 20 at time 20; returning 5 gives 25, both as the memo's balance and as on
        // hand.
        QTest::newRow("20 and 5 returned") << QStringList{"WD 30 @10"} << 20 << 25.0 << 25.0;
        // 50 − 40 = 10 at the memo's moment, so its balance is 15. The receipt at 30 is added once
        // to on hand: 20 + 5 = 25.
        QTest::newRow("a receipt after the memo is counted once")
            << QStringList{"WD 40 @10", "PU 10 @30"} << 20 << 15.0 << 25.0;
        // The memo's balance is 20 + 5 = 25, but the count of 20 at 40 sets the stock afterwards,
        // so on hand stays 20.
        QTest::newRow("a later count holds the stock") << QStringList{"WD 30 @10", "AD 20 @40"} << 20 << 25.0 << 20.0;
    }
    void aCreditMemoAddsItsQuantityAtItsMoment()
    {
        QFETCH(QStringList, before);
        QFETCH(int, t);
        QFETCH(double, balance);
        QFETCH(double, onHand);
        Scene s;
        for (const QString& step : before)
            post(s.db(), step);
        // Every row is built so that on hand is 20 before the memo, so only the memo's moment and
        // the later steps differ.
        QCOMPARE(s.onHand(A), 20.0);
        const stock::AdjustmentOutcome out =
            stock::saveAdjustment(s.db(), adjustment(Adjustment::Kind::CreditMemo, 5, at(t)));
        QCOMPARE(out.newBalance, balance);
        QCOMPARE(s.onHand(A), onHand);
        const db::Row card = s.lastCard();
        QCOMPARE(card.text(QStringLiteral("SummaryCode")), QStringLiteral("CM"));
        QCOMPARE(card.number(QStringLiteral("Quantity")), 5.0);
        QCOMPARE(card.number(QStringLiteral("Balance")), balance);
        // The memo's net cost equals the item master's average of 2.5.
        QCOMPARE(card.number(QStringLiteral("NetCost")), 2.5);
        const db::Row log = *s.log();
        QCOMPARE(log.number(QStringLiteral("NewBalance")), balance);
        // Unlike a count, the memo stores no Purpose, even though the helper sets a reason.
        QVERIFY(log.isNull(QStringLiteral("Purpose")));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // An item not kept at the location writes nothing at all.
    void anItemNotKeptThereWritesNothing()
    {
        Scene s;
        const QStringList tables{QStringLiteral("tbInvent"), QStringLiteral("tbInvStockCard"),
                                 QStringLiteral("tbInvAdjustment")};
        const QStringList before = testsupport::snapshot(s.db(), tables);
        for (const Adjustment::Kind kind : {Adjustment::Kind::Count, Adjustment::Kind::CreditMemo}) {
            Adjustment a = adjustment(kind, 5, at(10));
            // Scene keeps A only at the pharmacy, so both kinds must throw NotStocked and leave
            // the snapshot unchanged.
            a.locationId = Emergency;
            QVERIFY_THROWS_EXCEPTION(movements::NotStocked, stock::saveAdjustment(s.db(), a));
        }
        QCOMPARE(testsupport::snapshot(s.db(), tables), before);
    }

    // A failure at any of the three writes leaves all three tables as they were.
    void aFailureBeforeTheCommitLeavesNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        // Each row names the table and statement kind handed to failWrites; the save is expected
        // to throw for both adjustment kinds.
        QTest::newRow("log row") << "tbInvAdjustment" << "INSERT";
        QTest::newRow("stock") << "tbInvent" << "UPDATE";
        QTest::newRow("stock-card row") << "tbInvStockCard" << "INSERT";
    }
    void aFailureBeforeTheCommitLeavesNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        Scene s;
        // The receipt at 30 comes after the moment 20 used below, so the save has a later movement
        // to roll forward before it fails.
        post(s.db(), QStringLiteral("PU 10 @30"));
        const QStringList tables{QStringLiteral("tbInvent"), QStringLiteral("tbInvStockCard"),
                                 QStringLiteral("tbInvAdjustment")};
        const QStringList before = testsupport::snapshot(s.db(), tables);
        testsupport::failWrites(s.db(), table, event);
        for (const Adjustment::Kind kind : {Adjustment::Kind::Count, Adjustment::Kind::CreditMemo})
            QVERIFY_THROWS_EXCEPTION(std::exception, stock::saveAdjustment(s.db(), adjustment(kind, 5, at(20))));
        testsupport::stopFailing(s.db(), table);
        QCOMPARE(testsupport::snapshot(s.db(), tables), before);
    }

    // What the user types is stored exactly, or refused naming the field
    // with nothing written.
    void typedTextIsStoredAsTypedOrRefused_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("refused");
        // Quotes, SQL text, wildcards, backslashes and non-ASCII text must come back exactly as
        // typed in TransNum, Purpose and RefNum.
        QTest::newRow("quotes") << "O'NEIL\"1" << "it's \"damaged\"; DROP TABLE tbInvent; --" << false;
        QTest::newRow("wildcards") << "100%_A" << "50% off_on promo \\ slash" << false;
        QTest::newRow("unicode") << QStringLiteral("Ñ-ÜÉ-ß✓") << QStringLiteral("Überprüft – ½ Schachtel ✓ 点检") << false;
        // A 10000-character reason or document is refused with app::Refusal before anything is
        // written.
        QTest::newRow("long reason") << "DOC-2" << QString(10000, QLatin1Char('x')) << true;
        QTest::newRow("long document") << QString(10000, QLatin1Char('9')) << "OK" << true;
    }
    void typedTextIsStoredAsTypedOrRefused()
    {
        QFETCH(QString, document);
        QFETCH(QString, reason);
        QFETCH(bool, refused);
        Scene s;
        Adjustment a = adjustment(Adjustment::Kind::Count, 40, at(20));
        a.document = document;
        a.reason = reason;
        if (refused) {
            QVERIFY_THROWS_EXCEPTION(app::Refusal, stock::saveAdjustment(s.db(), a));
            // No log row is written and on hand stays at the scene's 50, so the refusal comes
            // before any of the three writes.
            QCOMPARE(s.rows(QStringLiteral("tbInvAdjustment")), 0);
            QCOMPARE(s.onHand(A), 50.0);
            return;
        }
        stock::saveAdjustment(s.db(), a);
        QCOMPARE(s.log()->text(QStringLiteral("TransNum")), document);
        QCOMPARE(s.log()->text(QStringLiteral("Purpose")), reason);
        QCOMPARE(s.lastCard().text(QStringLiteral("RefNum")), document);
    }

    // A count saved on one station while another posts receipts dated after
    // it and issues dated in its own second: whichever commits first, every
    // receipt is counted once and every issue of the count's second belongs
    // to the count.
    void aCountRollsForwardWhileStockMoves()
    {
        // The interleaving of the two stations differs from run to run, so the case repeats four
        // times on fresh scenes.
        for (int trial = 0; trial < 4; ++trial) {
            Scene s;
            const QStringList failed = testsupport::twoStations(s.t.spec, 25, [](int station, int round, db::Database& db) {
                if (station == 0) {
                    // Each round counts 100 + round at the same moment, at(10). The last count
                    // saved, 100 + 24 = 124, is the one expected to hold.
                    stock::saveAdjustment(db, adjustment(Adjustment::Kind::Count, 100 + round, at(10)));
                } else {
                    movements::post(db, movement(QStringLiteral("PU"), A, 1, at(1000 + round)));
                    // The issue is dated in the count's own second, so it is taken as part of the
                    // count and leaves the final on hand unchanged.
                    movements::post(db, movement(QStringLiteral("WD"), A, 1, at(10)));
                }
            });
            QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
            VERIFY_STOCK_INVARIANT(s.db());
            // 124 is the final round's count, and each of the 25 receipts of 1, dated after
            // at(10), adds once: 124 + 25 = 149.
            QCOMPARE(s.onHand(A), 124.0 + 25);
        }
    }
};

QTEST_GUILESS_MAIN(TestAdjustments)
#include "tst_adjustments.moc"
