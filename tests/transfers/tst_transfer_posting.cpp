// Posting a transfer: "WD" rows at the source and "RT" rows at a target
// that keeps stock, valued at the source's average; corrections, ADS lines
// and the last count; conversions where the stock arrives, all or nothing;
// two stations posting one document post it once; delete of what is posted
// is refused.
#include "TransferScene.h"

#include "movements/StockMovements.h"
#include "support/DatabaseFaults.h"
#include "support/TwoStations.h"

using namespace transfertest;
using transfers::Outcome;
using transfers::TransferLine;

namespace {

// Written lists every table a post may change; a failed post must leave a snapshot of all six
// equal to the one taken before.
const QStringList Written{QStringLiteral("tbInvWithdrawHeader"), QStringLiteral("tbInvWithdrawDetails"),
                          QStringLiteral("tbinvWDItemTransfer"), QStringLiteral("tbInvWDKitItemTransfer"),
                          QStringLiteral("tbInvStockCard"),      QStringLiteral("tbInvent")};

// A1 (boxes of 10) at the warehouse, 100 on hand at an average of 50, and at
// the pharmacy 10 at 40, where it converts into its pieces C1; kit K1
// (average 30) holds two X1 (list cost 10) and one X2 (list cost 10).
void prepare(Scene& s)
{
    // A1 has a packing of 10 at the warehouse; at the pharmacy its TransCode names C1, the item it
    // converts into there.
    s.item(QStringLiteral("A1"), Warehouse, 100, {{"Packing", 10}}, {{"AverageCost", 50.0}});
    s.item(QStringLiteral("A1"), Pharmacy, 10, {}, {{"AverageCost", 40.0}, {"TransCode", QStringLiteral("C1")}});
    s.item(QStringLiteral("C1"), Pharmacy, 0);
    s.item(QStringLiteral("K1"), Warehouse, 10, {{"KitID", QStringLiteral("7")}}, {{"AverageCost", 30.0}});
    s.item(QStringLiteral("K1"), Pharmacy, 0);
    s.item(QStringLiteral("X1"), Pharmacy, 0);
    s.item(QStringLiteral("X2"), Pharmacy, 0);
    // Kit 7 makes K1 hold two X1 and one X2, each at a list cost of 10, so one kit's list cost is
    // 2 × 10 + 1 × 10 = 30, equal to K1's average.
    fixtures::addKit(s.db(), QStringLiteral("7"), QStringLiteral("K1"),
                     {{QStringLiteral("X1"), 2, 10}, {QStringLiteral("X2"), 1, 10}});
}

// The cost 50 equals A1's warehouse average. The flag set here is what makes postingQuestions
// report an item or kit conversion for the line.
TransferLine tagged(const QString& item, double quantity, bool kit = false)
{
    TransferLine l = line(item, quantity, 50);
    (kit ? l.transferKit : l.transfer) = true;
    return l;
}

// Saves a document without posting it and returns its record number for post, postingQuestions or
// deleteTransfer.
qint64 pending(Scene& s, const std::vector<TransferLine>& lines, const QString& target = Pharmacy,
               bool correction = false, const QString& number = QStringLiteral("T-1"))
{
    return s.save(header(Warehouse, target, number, correction), lines).recordNumber;
}

} // namespace

class TestTransferPosting : public QObject {
    Q_OBJECT

private slots:
    void stockLeavesTheSourceAndArrivesWhereStockIsKept_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("card");
        // Each card entry reads code, location, item, quantity and the balance after: 100 - 5 = 95
        // at the warehouse (18) and 10 + 5 = 15 at the pharmacy (19). A ward gets no RT row.
        QTest::newRow("to the pharmacy") << Pharmacy << "WD 18 A1 5 95, RT 19 A1 5 15";
        QTest::newRow("to a ward, which keeps no stock") << Ward << "WD 18 A1 5 95";
    }
    void stockLeavesTheSourceAndArrivesWhereStockIsKept()
    {
        QFETCH(QString, target);
        QFETCH(QString, card);
        Scene s;
        prepare(s);
        // The line's cost of 45.5 differs from the source average of 50: the WD row keeps 45.5,
        // while the pharmacy's average takes 50.
        TransferLine l = line(QStringLiteral("A1"), 5, 45.5);
        // The expiry is stored as the WD row's Consumption_Date at the start of that day.
        l.expiry = QDate(2027, 1, 31);
        const qint64 n = pending(s, {l}, target);
        QCOMPARE(s.post(n), Outcome::Done);

        QCOMPARE(s.card(), card);
        QCOMPARE(s.onHand(QStringLiteral("A1"), Warehouse), 95.0);
        QCOMPARE(s.rows(QStringLiteral("SELECT RefNum, TargetLocationID, NetCost, UserID FROM tbInvStockCard "
                                       "WHERE SummaryCode = 'WD'")),
                 QStringLiteral("T-1 %1 45.5 CLERK01").arg(target));
        QCOMPARE(db::fromDb(s.value(QStringLiteral("SELECT TransDate FROM tbInvStockCard WHERE SummaryCode = 'WD'"))),
                 Dated);
        QCOMPARE(db::fromDb(s.value(QStringLiteral("SELECT Consumption_Date FROM tbInvStockCard WHERE SummaryCode = 'WD'"))),
                 QDate(2027, 1, 31).startOfDay());
        QCOMPARE(s.value(QStringLiteral("SELECT Status FROM tbInvWithdrawHeader")).toString(), QStringLiteral("P"));
        if (target == Pharmacy) {
            QCOMPARE(s.onHand(QStringLiteral("A1"), Pharmacy), 15.0);
            // 10 at 40 and 5 at the warehouse's 50.
            QCOMPARE(s.average(QStringLiteral("A1"), Pharmacy), 43.3333);
            // On the RT row the target column names the source, so the arrival points back to
            // where it came from.
            QCOMPARE(s.rows(QStringLiteral("SELECT TargetLocationID FROM tbInvStockCard WHERE SummaryCode = 'RT'")),
                     Warehouse);
        }
        // Stock leaving never moves the source's average.
        QCOMPARE(s.average(QStringLiteral("A1"), Warehouse), 50.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void aCorrectionGivesStockBackAndMovesNoAverage()
    {
        Scene s;
        prepare(s);
        // After the first post the pharmacy holds 20 at (10 × 40 + 10 × 50) / 20 = 45. The
        // correction is then recorded as -4 on both sides, giving 90 + 4 = 94 and 20 - 4 = 16 with
        // 45 unchanged.
        QCOMPARE(s.post(pending(s, {line(QStringLiteral("A1"), 10, 50)})), Outcome::Done);
        const double average = s.average(QStringLiteral("A1"), Pharmacy);
        QCOMPARE(s.post(pending(s, {line(QStringLiteral("A1"), 4, 50)}, Pharmacy, true)), Outcome::Done);

        QCOMPARE(s.card(), QStringLiteral("WD 18 A1 10 90, RT 19 A1 10 20, WD 18 A1 -4 94, RT 19 A1 -4 16"));
        QCOMPARE(s.onHand(QStringLiteral("A1"), Warehouse), 94.0);
        QCOMPARE(s.onHand(QStringLiteral("A1"), Pharmacy), 16.0);
        QCOMPARE(s.average(QStringLiteral("A1"), Pharmacy), average);
        QCOMPARE(s.average(QStringLiteral("A1"), Warehouse), 50.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void anADSLineMovesADSStock()
    {
        Scene s;
        prepare(s);
        // With 30 ADS units at the warehouse, an ADS line of 5 moves ADSStock (30 to 25 at the
        // source, 0 to 5 at the pharmacy) while OnHand stays 100 and 10. Both card rows carry
        // isADS 1.
        s.db().exec(QStringLiteral("UPDATE tbInvent SET ADSStock = 30 WHERE ItemID = 'A1' AND LocationID = ?"), {Warehouse});
        TransferLine l = line(QStringLiteral("A1"), 5, 50);
        l.ads = true;
        QCOMPARE(s.post(pending(s, {l})), Outcome::Done);

        QCOMPARE(s.rows(QStringLiteral("SELECT LocationID, OnHand, ADSStock FROM tbInvent WHERE ItemID = 'A1' "
                                       "ORDER BY LocationID")),
                 QStringLiteral("18 100 25, 19 10 5"));
        QCOMPARE(s.rows(QStringLiteral("SELECT SummaryCode, isADS FROM tbInvStockCard WHERE SummaryCode IN ('WD', 'RT') "
                                       "ORDER BY RowID")),
                 QStringLiteral("WD 1, RT 1"));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void theRowsAreDatedAsTheDocumentAndTheLastCountHoldsItsSecond_data()
    {
        QTest::addColumn<QDateTime>("dated");
        QTest::addColumn<QDateTime>("serverDate");
        QTest::addColumn<QDateTime>("rowsAt");
        QTest::addColumn<double>("left"); // at the warehouse
        // A document dated exactly at the last count (Counted) still writes its WD row at that
        // moment, but the count absorbs it and 100 remains. One second later it counts, leaving
        // 95. The last two rows follow postingMoment: the server date itself posts at Now, while
        // any other date posts at the document's date.
        QTest::newRow("dated at the last count") << Counted << QDateTime() << Counted << 100.0;
        QTest::newRow("a second after it") << Counted.addSecs(1) << QDateTime() << Counted.addSecs(1) << 95.0;
        QTest::newRow("dated at the server date: posted now") << Dated << Dated << Now << 95.0;
        QTest::newRow("another date: posted at it") << Dated << Dated.addSecs(1) << Dated << 95.0;
    }
    void theRowsAreDatedAsTheDocumentAndTheLastCountHoldsItsSecond()
    {
        QFETCH(QDateTime, dated);
        QFETCH(QDateTime, serverDate);
        QFETCH(QDateTime, rowsAt);
        QFETCH(double, left);
        Scene s;
        prepare(s);
        transfers::TransferHeader h = header(Warehouse, Pharmacy, QStringLiteral("T-1"));
        h.transDate = dated;
        const qint64 n = s.save(h, {line(QStringLiteral("A1"), 5)}).recordNumber;
        // Only the server date of the scene's posting context is changed; an invalid QDateTime
        // means no server date is known.
        transfers::PostingContext c = Scene::context();
        c.serverDate = serverDate;
        QCOMPARE(transfers::postTransfer(s.db(), n, {}, c), Outcome::Done);

        QCOMPARE(s.onHand(QStringLiteral("A1"), Warehouse), left);
        QCOMPARE(db::fromDb(s.value(QStringLiteral("SELECT MIN(TransDate) FROM tbInvStockCard WHERE SummaryCode = 'WD'"))),
                 rowsAt);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // The conversion rule on the transfer's side: what leaves the source
    // (QtyTransferred, in its stock unit) arrives as the same pieces, and
    // as much value as it took at the source's average (A1 50, K1 30).
    void taggedStockArrivesConvertedWhenAsked_data()
    {
        QTest::addColumn<bool>("kit");
        // The rows assume 2 A1 leave at 50 (worth 100) or 3 K1 leave at 30 (worth 90). In boxes, 2
        // boxes × 10 = 20 pieces at 100 / 20 = 5. Declined, A1 arrives itself: (10 × 40 + 2 × 50)
        // / 12 = 41.6667. A kit gives 3 × 2 = 6 X1 and 3 × 1 = 3 X2, the value split 60 / 30 by
        // list cost, 10 each whether or not IsCanConvert is set.
        QTest::addColumn<bool>("stockUnits"); // IsCanConvert
        QTest::addColumn<bool>("convert");
        QTest::addColumn<bool>("correction");
        QTest::addColumn<QString>("arrived");  // the RT rows: item and quantity
        QTest::addColumn<QString>("averages"); // of what arrived at the pharmacy
        // Off, every item counts pieces: two pieces worth 100 stay two.
        QTest::newRow("item, in pieces") << false << false << true << false << "C1 2" << "C1 50";
        // On, two boxes of the master's 10 worth 100 arrive as twenty pieces at 5.
        QTest::newRow("item, in boxes") << false << true << true << false << "C1 20" << "C1 5";
        QTest::newRow("item, declined") << false << false << false << false << "A1 2" << "A1 41.6667";
        // Three kits worth 90 split over their items by list cost: X1 6 worth 60, X2 3 worth 30.
        QTest::newRow("kit, in pieces") << true << false << true << false << "X1 6, X2 3" << "X1 10, X2 10";
        QTest::newRow("kit, in its own unit") << true << true << true << false << "X1 6, X2 3" << "X1 10, X2 10";
        QTest::newRow("kit, declined") << true << false << false << false << "K1 3" << "K1 30";
        QTest::newRow("a correction takes the pieces back") << false << true << true << true << "C1 20, C1 -20"
                                                            << "C1 5";
    }
    void taggedStockArrivesConvertedWhenAsked()
    {
        QFETCH(bool, kit);
        QFETCH(bool, stockUnits);
        QFETCH(bool, convert);
        QFETCH(bool, correction);
        QFETCH(QString, arrived);
        QFETCH(QString, averages);
        Scene s;
        prepare(s);
        if (correction) // what the correction takes back came converted
            QCOMPARE(s.post(pending(s, {tagged(QStringLiteral("A1"), 2)}), true, false, stockUnits), Outcome::Done);
        const QString source = kit ? QStringLiteral("K1") : QStringLiteral("A1");
        const double out = kit ? 3 : 2;
        const qint64 n = pending(s, {tagged(source, out, kit)}, Pharmacy, correction);
        // The question asked depends on the line: a tagged item raises only itemTags, a tagged kit
        // only kitTags.
        const transfers::PostingQuestions q = transfers::postingQuestions(s.db(), n);
        QVERIFY(q.hasLines);
        QCOMPARE(q.itemTags, !kit);
        QCOMPARE(q.kitTags, kit);
        // The answer convert is given only to the question that matches the line's kind; the other
        // answer is false.
        QCOMPARE(s.post(n, convert && !kit, convert && kit, stockUnits), Outcome::Done);

        QCOMPARE(s.rows(QStringLiteral("SELECT ItemID, Quantity FROM tbInvStockCard WHERE SummaryCode = 'RT' "
                                       "ORDER BY RowID")),
                 arrived);
        QStringList items;
        for (const QString& a : arrived.split(QStringLiteral(", ")))
            items << a.section(QLatin1Char(' '), 0, 0);
        items.removeDuplicates();
        QStringList got;
        double valueIn = 0;
        // valueIn skips A1 because the pharmacy already held 10 of it at 40. The other items start
        // at zero there, so their on-hand times average is exactly what arrived: for example 20 ×
        // 5 = 100 = 2 × 50, or 6 × 10 + 3 × 10 = 90 = 3 × 30.
        for (const QString& item : items) {
            got << item + QLatin1Char(' ') + QString::number(s.average(item, Pharmacy));
            if (item != QLatin1String("A1"))
                valueIn += s.onHand(item, Pharmacy) * s.average(item, Pharmacy);
        }
        QCOMPARE(got.join(QStringLiteral(", ")), averages);
        // What arrived converted is worth what left: out at the source's average.
        if (convert && !correction)
            QCOMPARE(valueIn, out * s.average(source, Warehouse));
        // For the correction row the first post took 2 and the correction returned 2, so the
        // source is back at its starting 100.
        QCOMPARE(s.onHand(source, Warehouse), (kit ? 10 : 100) - out * (correction ? 0 : 1));
        // A tag row is marked posted ('P') only when its conversion was made; a declined
        // conversion leaves the tag unposted.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RecordNumber = ? AND Status = 'P'")
                              .arg(kit ? QStringLiteral("tbInvWDKitItemTransfer") : QStringLiteral("tbinvWDItemTransfer")),
                          {n}),
                 convert ? 1.0 : 0.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void aTargetThatKeepsNoStockAsksNoConversion()
    {
        Scene s;
        prepare(s);
        // The line is tagged, yet a target that keeps no stock raises no question; even answering
        // yes to both writes only the WD row and marks no tag posted.
        const qint64 n = pending(s, {tagged(QStringLiteral("A1"), 2)}, Ward);
        const transfers::PostingQuestions q = transfers::postingQuestions(s.db(), n);
        QVERIFY(q.hasLines && !q.itemTags && !q.kitTags);
        QCOMPARE(s.post(n, true, true), Outcome::Done);
        QCOMPARE(s.card(), QStringLiteral("WD 18 A1 2 98"));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbinvWDItemTransfer WHERE Status = 'P'")), 0.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void aFailureLeavesTheDocumentPendingWithNothingWritten_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("the pieces are not kept at the target")
            << "no pieces" << "The transfer of item A1 into item C1 failed: These items are not kept at location 19: C1. "
                              "Nothing was posted.";
        QTest::newRow("an item is not kept at the source") << "not at source"
                                                           << "These items are not kept at location 18: Z9.";
        QTest::newRow("an item is not kept at the target") << "not at target"
                                                           << "These items are not kept at location 19: K1.";
        QTest::newRow("a stock-card row cannot be written") << "card" << "injected failure";
    }
    void aFailureLeavesTheDocumentPendingWithNothingWritten()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        Scene s;
        prepare(s);
        // The document pairs a tagged A1, to be converted into C1, with an untagged K1, and each
        // failure below breaks one of them. The post is asked to convert items.
        std::vector<TransferLine> lines{tagged(QStringLiteral("A1"), 2), line(QStringLiteral("K1"), 1)};
        if (failure == QLatin1String("no pieces"))
            s.db().exec(QStringLiteral("DELETE FROM tbInvent WHERE ItemID = 'C1'"));
        if (failure == QLatin1String("not at source")) {
            // Z9 becomes an item but is kept at no location, so the warehouse (18) cannot send it.
            fixtures::addItem(s.db(), QStringLiteral("Z9"));
            lines.push_back(line(QStringLiteral("Z9"), 1));
        }
        if (failure == QLatin1String("not at target"))
            s.db().exec(QStringLiteral("DELETE FROM tbInvent WHERE ItemID = 'K1' AND LocationID = ?"), {Pharmacy});
        const qint64 n = pending(s, lines);
        // Inserts into the stock card are made to fail only after the document is saved, so that
        // only the post's own writes hit the failure.
        if (failure == QLatin1String("card"))
            testsupport::failWrites(s.db(), QStringLiteral("tbInvStockCard"), QStringLiteral("INSERT"));
        const QStringList before = testsupport::snapshot(s.db(), Written);

        QString said;
        // A refused post surfaces as an exception whose text must contain the message. The equal
        // snapshot shows that the header, still unposted, and every other written table are
        // untouched.
        try {
            s.post(n, true);
        } catch (const std::exception& e) {
            said = QString::fromLocal8Bit(e.what());
        }
        QVERIFY2(said.contains(message), qPrintable(said));
        QCOMPARE(testsupport::snapshot(s.db(), Written), before);
        if (failure == QLatin1String("card"))
            testsupport::stopFailing(s.db(), QStringLiteral("tbInvStockCard"));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void twoStationsPostOneTransferOnce()
    {
        // Each station posts every document: trial + 1 is taken as the record number of the
        // document saved at index trial, so these saves must be the scene's first.
        constexpr int Trials = 16;
        Scene s;
        prepare(s);
        for (int i = 0; i < Trials; ++i)
            pending(s, {line(QStringLiteral("A1"), 1), line(QStringLiteral("K1"), 1)}, Pharmacy, false,
                    QStringLiteral("T-%1").arg(i));
        Outcome outcomes[2][Trials];
        const QStringList failures = testsupport::twoStations(s.t.spec, Trials, [&](int station, int trial, db::Database& own) {
            outcomes[station][trial] = transfers::postTransfer(own, trial + 1, {}, Scene::context());
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        for (int trial = 0; trial < Trials; ++trial)
            QVERIFY2((outcomes[0][trial] == Outcome::Done) != (outcomes[1][trial] == Outcome::Done),
                     qPrintable(QStringLiteral("transfer %1 was not posted exactly once").arg(trial + 1)));
        QCOMPARE(s.onHand(QStringLiteral("A1"), Warehouse), 100.0 - Trials);
        QCOMPARE(s.onHand(QStringLiteral("K1"), Pharmacy), double(Trials));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'RT'")), 2.0 * Trials);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void deleteRemovesAPendingTransferWithItsTagsAndRefusesAPostedOne()
    {
        Scene s;
        prepare(s);
        const qint64 kept = pending(s, {line(QStringLiteral("A1"), 1)}, Pharmacy, false, QStringLiteral("T-KEEP"));
        // The deleted document carries both an item tag and a kit tag, so deleting it must empty
        // both tag tables as well as its header and details.
        const qint64 gone = pending(s, {tagged(QStringLiteral("A1"), 2), tagged(QStringLiteral("K1"), 1, true)}, Pharmacy,
                                    false, QStringLiteral("T-GONE"));
        QCOMPARE(transfers::deleteTransfer(s.db(), gone), Outcome::Done);
        for (const char* table : {"tbInvWithdrawHeader", "tbInvWithdrawDetails", "tbinvWDItemTransfer",
                                  "tbInvWDKitItemTransfer"})
            QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RecordNumber = ?").arg(QLatin1String(table)),
                              {gone}),
                     0.0);

        QCOMPARE(s.post(kept), Outcome::Done);
        // Once posted, both deleting and posting again return AlreadyPosted, its one detail line
        // stays, and the card holds a single WD/RT pair: 100 - 1 = 99 and 10 + 1 = 11.
        QCOMPARE(transfers::deleteTransfer(s.db(), kept), Outcome::AlreadyPosted);
        QCOMPARE(s.post(kept), Outcome::AlreadyPosted);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawDetails WHERE RecordNumber = ?"), {kept}), 1.0);
        QCOMPARE(s.card(), QStringLiteral("WD 18 A1 1 99, RT 19 A1 1 11"));
        VERIFY_STOCK_INVARIANT(s.db());
    }
};

QTEST_GUILESS_MAIN(TestTransferPosting)
#include "tst_transfer_posting.moc"
