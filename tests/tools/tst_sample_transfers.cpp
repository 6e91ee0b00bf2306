// The sample hospital's transfers: posted ones moved their stock through
// the posting, the waiting ones post (boxes arriving as pieces), each user
// sees the requests of the locations granted to him, and the boxes convert
// into their pieces at the warehouse as well.
#include "support/StockInvariant.h"
#include "support/TestDb.h"
#include "tools/SampleData.h"
#include "transfers/TransferPosting.h"
#include "transfers/transfers_procedures.h"

#include <QTest>

using testsupport::TestDb;

class TestSampleTransfers : public QObject {
    Q_OBJECT

private slots:
    void theSampleTransfersPostAndItsRequestsWait()
    {
        TestDb t = TestDb::fresh();
        sampledata::load(*t.db);
        db::Database& db = *t.db;
        const auto column = [&](const QString& sql) {
            QStringList out;
            for (const db::Row& r : db.select(sql))
                out << r.text(r.nameAt(0));
            return out.join(QLatin1Char(' '));
        };
        // The documents and the history first; the pharmacy's monthly
        // issues to a ward behind the requisitions' consumption follow them.
        QCOMPARE(column(QStringLiteral("SELECT TransNum || ':' || COALESCE(Status, '-') || CorrectionEntry "
                                       "FROM tbInvWithdrawHeader ORDER BY RecordNumber LIMIT 15")),
                 QStringLiteral("CW-000001:P0 CW-000002:P0 CW-000002:P1 CW-000003:-0 PH-000001:-0 CW-000005:P0 "
                                "PH-000003:P0 PH-000004:P0 PH-000005:P0 PH-000006:P0 PH-000007:P0 PH-000008:P0 "
                                "PH-000009:P0 PH-000010:P0 PH-000011:P0"));
        VERIFY_STOCK_INVARIANT(db);

        // The tagged line's item at the warehouse and what it converts into at
        // the pharmacy, before the posting.
        const db::Row tag = *db.selectOne(QStringLiteral(
            "SELECT t.QtyTransferred, s.AverageCost AS Source, r.OnHand, r.AverageCost AS Average "
            "FROM tbinvWDItemTransfer t JOIN tbInvent s ON s.LocationID = t.SourceLocation AND s.ItemID = t.SourceItem "
            "JOIN tbInvent r ON r.LocationID = t.TargetLocation AND r.ItemID = t.ReceivingItem"));
        transfers::PostingContext context;
        context.userId = QStringLiteral("CLERK01");
        for (const db::Row& r : db.select(QStringLiteral("SELECT RecordNumber FROM tbInvWithdrawHeader "
                                                         "WHERE Status IS NULL ORDER BY RecordNumber"))) {
            const qint64 n = r.integer(QStringLiteral("RecordNumber"));
            const transfers::PostingQuestions q = transfers::postingQuestions(db, n);
            QCOMPARE(transfers::postTransfer(db, n, {q.itemTags, q.kitTags}, context), transfers::Outcome::Done);
        }
        // The hospital counts pieces: the two pieces of the boxed item that left
        // the warehouse arrived at the pharmacy as two loose pieces, worth what
        // they were worth at the warehouse.
        QCOMPARE(column(QStringLiteral("SELECT t.Status || ' ' || CAST(c.Quantity AS INTEGER) FROM tbinvWDItemTransfer t "
                                       "JOIN tbInvStockCard c ON c.ItemID = t.ReceivingItem AND c.SummaryCode = 'RT' "
                                       "AND c.LocationID = t.TargetLocation")),
                 QStringLiteral("P 2"));
        const double moved = tag.number(QStringLiteral("QtyTransferred"));
        const double before = tag.number(QStringLiteral("OnHand"));
        const Money expected = Money::fromDouble(
            (before * tag.money(QStringLiteral("Average")).toDouble() + moved * tag.money(QStringLiteral("Source")).toDouble())
            / (before + moved));
        QCOMPARE(db.select(QStringLiteral("SELECT r.AverageCost FROM tbinvWDItemTransfer t JOIN tbInvent r "
                                          "ON r.LocationID = t.TargetLocation AND r.ItemID = t.ReceivingItem"))
                     .front()
                     .money(QStringLiteral("AverageCost"))
                     .toString(),
                 expected.toString());
        VERIFY_STOCK_INVARIANT(db);

        QCOMPARE(transfers::sp_Inv_ListofWithdrawalRequest(db, {}, QStringLiteral("ADMIN")).size(), size_t(2));
        const std::vector<db::Row> clerk = transfers::sp_Inv_ListofWithdrawalRequest(db, {}, QStringLiteral("CLERK01"));
        QCOMPARE(clerk.size(), size_t(1));
        QCOMPARE(clerk.front().text(QStringLiteral("DocumentNumber")), QStringLiteral("RQ-0002"));

        // The boxes convert into their pieces at the warehouse.
        const db::Row pair = *db.selectOne(QStringLiteral("SELECT ItemID, TransCode FROM tbInvent WHERE LocationID = '18' "
                                                          "AND COALESCE(TransCode, '') <> ''"));
        transfers::sp_Inv_Update_ItemToItemWithdrawal(db, pair.text(QStringLiteral("ItemID")),
                                                      pair.text(QStringLiteral("TransCode")), QStringLiteral("18"),
                                                      QStringLiteral("C-1"), QDateTime(QDate(2026, 3, 9), QTime(9, 0)), 1,
                                                      100, QStringLiteral("ADMIN"));
        VERIFY_STOCK_INVARIANT(db);
    }
};

QTEST_GUILESS_MAIN(TestSampleTransfers)
#include "tst_sample_transfers.moc"
