// A posting or a delete happens whole or not at all: two stations posting
// one report post it once, and a failure at any write leaves the database
// as it was, the document still pending.
#include "PostingScene.h"

#include "support/DatabaseFaults.h"
#include "support/TwoStations.h"

using namespace postingtest;
using receiving_docs::Outcome;

namespace {

// Tables a post or a delete may write. The test snapshots them before and after a failed run, so a
// row left behind by any write before the failing one shows up as a difference.
const QStringList Written{QStringLiteral("tbInvRRHeader"),      QStringLiteral("tbInvRRDetails"),
                          QStringLiteral("tbInvStockCard"),     QStringLiteral("tbInvent"),
                          QStringLiteral("tbInvMaster"),        QStringLiteral("tbInvCounter"),
                          QStringLiteral("tbInvPODetails"),     QStringLiteral("tbInvPriceChangeLog"),
                          QStringLiteral("tbinvItemTransfer"),  QStringLiteral("tbInvKitConvert")};

// Report 1 of A1 and B2, each line asking for every location's prices and
// serving an order line, with a conversion request.
void prepare(Scene& s)
{
    std::vector<fixtures::ReportLine> lines;
    // The counter is raised before use, so the order lines get sequences 1 and 2, and each report
    // line's poSequence names the order line it serves.
    int sequence = 0;
    for (const QString& item : {QStringLiteral("A1"), QStringLiteral("B2")}) {
        s.item(item, Pharmacy, 10, {{"AverageCost", 2.0}}, {{"AverageCost", 2.0}, {"Markup_In", 50.0}});
        fixtures::addOrderLine(s.db(), 7, QStringLiteral("PO-7"), ++sequence, item, QStringLiteral("X"));
        fixtures::ReportLine l = line(item, 2, 10, 30, 60, QStringLiteral("Y"));
        // Record 7 ties the report line to order PO-7, so posting must also write tbInvPODetails.
        l.poRecord = 7;
        l.poSequence = sequence;
        lines.push_back(l);
    }
    fixtures::addReport(s.db(), document(1, lines));
    // Report 1 gets a request to convert A1 into B2 at the pharmacy, so the post also reaches the
    // conversion tables in Written.
    fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("A1"), QStringLiteral("B2"), Pharmacy, 1);
}

} // namespace

class TestPostingReliability : public QObject {
    Q_OBJECT

private slots:
    void twoStationsPostOneReportOnce()
    {
        // Each trial is its own report, numbered trial + 1, and both stations try to post it.
        constexpr int Trials = 24;
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 0);
        for (int rn = 1; rn <= Trials; ++rn)
            fixtures::addReport(s.db(), document(rn, {line(QStringLiteral("A1"), 1, 10, 5, 5),
                                                    line(QStringLiteral("A1"), 2, 10, 5, 10)}));

        // Every slot starts as AlreadyPosted, so only a post that really returned Done counts
        // toward the exactly-once check.
        Outcome outcomes[2][Trials];
        for (auto& station : outcomes)
            std::fill(std::begin(station), std::end(station), Outcome::AlreadyPosted);
        // twoStations hands each call the station index, the trial index and that station's own
        // database, and collects failures as text.
        const QStringList failures =
            testsupport::twoStations(s.t.spec, Trials, [&](int station, int trial, db::Database& own) {
                // Each station writes only its own row of outcomes, so the stations never share a
                // slot.
                outcomes[station][trial] =
                    receiving_docs::postDocument(own, trial + 1, QStringLiteral("PU"), Scene::context());
            });

        // The collected failures are joined into the message, so a failure in either station shows
        // up here.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // The inequality is an exclusive or: both Done would mean a double post, and neither would
        // mean a lost one.
        for (int trial = 0; trial < Trials; ++trial)
            QVERIFY2((outcomes[0][trial] == Outcome::Done) != (outcomes[1][trial] == Outcome::Done),
                     qPrintable(QStringLiteral("report %1 was not posted exactly once").arg(trial + 1)));
        // Each report has two lines, so 24 reports posted once give 48 PU stock card rows. A
        // double post would give more.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'PU'")),
                 2.0 * Trials);
        // The checks expect each posted report to add 30 to A1, so 24 reports add 720.
        QCOMPARE(s.onHand(QStringLiteral("A1")), 30.0 * Trials);
        // Each posted report must get its own RRNumber, so there are 24 distinct numbers, one per
        // report.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(DISTINCT RRNumber) FROM tbInvRRHeader")), double(Trials));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // Each row names the operation and the one write made to fail: its table, its event, an
    // optional column, and a site passed to the posting context.
    void aFailureAtAnyWriteLeavesNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("site");

        const QString post = QStringLiteral("post");
        QTest::newRow("claim") << post << "tbInvRRHeader" << "UPDATE" << "Status" << QString();
        QTest::newRow("stock card") << post << "tbInvStockCard" << "INSERT" << QString() << QString();
        QTest::newRow("on hand") << post << "tbInvent" << "UPDATE" << "OnHand" << QString();
        QTest::newRow("master average") << post << "tbInvMaster" << "UPDATE" << "AverageCost" << QString();
        QTest::newRow("master list cost") << post << "tbInvMaster" << "UPDATE" << "ListCost" << QString();
        QTest::newRow("number counter") << post << "tbInvCounter" << "INSERT" << QString() << QString();
        QTest::newRow("report number") << post << "tbInvRRHeader" << "UPDATE" << "RRNumber" << QString();
        QTest::newRow("price status") << post << "tbInvent" << "UPDATE" << "PriceStatusIn" << QString();
        QTest::newRow("prices") << post << "tbInvent" << "UPDATE" << "SellingPriceIn" << QString();
        QTest::newRow("price log at ZEB") << post << "tbInvPriceChangeLog" << "INSERT" << QString() << "ZEB";
        QTest::newRow("order lines") << post << "tbInvPODetails" << "UPDATE" << "OrderStatus" << QString();
        QTest::newRow("company price at KOVA") << post << "tbInvent" << "UPDATE" << "ListCost" << "KOVA";
        const QString remove = QStringLiteral("delete");
        QTest::newRow("delete: claim") << remove << "tbInvRRHeader" << "DELETE" << QString() << QString();
        QTest::newRow("delete: order lines") << remove << "tbInvPODetails" << "UPDATE" << QString() << QString();
        QTest::newRow("delete: lines") << remove << "tbInvRRDetails" << "DELETE" << QString() << QString();
        QTest::newRow("delete: requests") << remove << "tbinvItemTransfer" << "DELETE" << QString() << QString();
    }
    void aFailureAtAnyWriteLeavesNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, column);
        QFETCH(QString, site);

        Scene s;
        prepare(s);
        // One lambda serves both the failing run and the retry, so the retry makes exactly the
        // same call.
        const auto run = [&] {
            return operation == QLatin1String("post") ? s.post(1, Scene::context(site))
                                                      : receiving_docs::deleteDocument(s.db(), 1);
        };
        // The snapshot is taken before the fault is armed, so it holds the state the failed run
        // must leave.
        const QStringList before = testsupport::snapshot(s.db(), Written);
        testsupport::failWrites(s.db(), table, event, column);
        // The failure must surface as a db::Error, not as an Outcome.
        QVERIFY_THROWS_EXCEPTION(db::Error, run());
        QCOMPARE(testsupport::snapshot(s.db(), Written), before);

        // The document is whole and pending: it goes through once the fault is gone.
        testsupport::stopFailing(s.db(), table);
        // Done on the retry shows that the failed run neither claimed the document nor left half
        // of it behind.
        QCOMPARE(run(), Outcome::Done);
        VERIFY_STOCK_INVARIANT(s.db());
    }
};

// The tests use no widgets, so no GUI application is built.
QTEST_GUILESS_MAIN(TestPostingReliability)
#include "tst_posting_reliability.moc"
