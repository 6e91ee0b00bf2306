// Receiving documents: one numbering for reports and returns, and the
// purchase-order lines a report serves moving only the allowed ways.
#include "model/ReceivingDocuments.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include <QTest>

using model::OrderLineStatus;
using testsupport::TestDb;

// Registers OrderLineStatus with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry it as a column of the data-driven test.
Q_DECLARE_METATYPE(OrderLineStatus)

namespace {

// Order 7 ("PO-7") with lines 1..5 for items A..E, in the given statuses
// (an empty status stands for NULL), and order 8 ("PO-8") with item A too.
void orders(db::Database& d, const QStringList& statuses)
{
    // Each status becomes one line of order 7: index i gets sequence i + 1 and item letter 'A' +
    // i. For example, {"U", "", "U"} gives A/1 "U", B/2 NULL and C/3 "U". An empty status is bound
    // as a default QVariant, which stores NULL.
    for (int i = 0; i < statuses.size(); ++i)
        fixtures::insert(d, QStringLiteral("tbInvPODetails"),
                         {{QStringLiteral("RecordNumber"), 7},
                          {QStringLiteral("PONumber"), QStringLiteral("PO-7")},
                          {QStringLiteral("SequenceNumber"), i + 1},
                          {QStringLiteral("ItemID"), QString(QChar(u'A' + i))},
                          {QStringLiteral("OrderStatus"), statuses[i].isEmpty() ? QVariant() : QVariant(statuses[i])}});
    // Order 8 also holds item A, with status "U". The test can then check that a report line
    // naming item A moves only order 7's line, never another order's line for the same item.
    fixtures::insert(d, QStringLiteral("tbInvPODetails"),
                     {{QStringLiteral("RecordNumber"), 8},
                      {QStringLiteral("PONumber"), QStringLiteral("PO-8")},
                      {QStringLiteral("SequenceNumber"), 1},
                      {QStringLiteral("ItemID"), QStringLiteral("A")},
                      {QStringLiteral("OrderStatus"), QStringLiteral("U")}});
}

// Stores a receiving report header with summary code "PU" that is not a correction entry. headerPO
// is stored as given, so a test can make it name an order or something that names none.
void report(db::Database& d, qint64 number, const QString& headerPO)
{
    fixtures::insert(d, QStringLiteral("tbInvRRHeader"),
                     {{QStringLiteral("RecordNumber"), number},
                      {QStringLiteral("SummaryCode"), QStringLiteral("PU")},
                      {QStringLiteral("PONumber"), headerPO},
                      {QStringLiteral("CorrectionEntry"), 0}});
}

// A report line can point to an order line by poRecord and sequence, or by its own order number.
// The test passes 0, 0 where a line is meant to point only through an order number.
void line(db::Database& d, qint64 number, const QString& item, qint64 poRecord, qint64 sequence, const QString& po)
{
    fixtures::insert(d, QStringLiteral("tbInvRRDetails"),
                     {{QStringLiteral("RecordNumber"), number},
                      {QStringLiteral("ItemID"), item},
                      {QStringLiteral("PORecordNumber"), poRecord},
                      {QStringLiteral("POSequenceNumber"), sequence},
                      {QStringLiteral("PONumber"), po}});
}

// Joins the order's statuses in sequence order, writing "-" for NULL. The result reads in the same
// notation as the data rows' before and after strings, so "U-UUU" round-trips.
QString statuses(db::Database& d, qint64 order)
{
    QString s;
    for (const db::Row& r : d.select(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails WHERE RecordNumber = ? "
                                                    "ORDER BY SequenceNumber"),
                                     {order}))
        s += r.isNull(QStringLiteral("OrderStatus")) ? QStringLiteral("-") : r.text(QStringLiteral("OrderStatus"));
    return s;
}

} // namespace

class TestReceivingDocuments : public QObject {
    Q_OBJECT

private slots:
    // Report 41 is the highest stored number. Two calls inside one transaction give 42 and then
    // 43, so each call advances the series instead of rereading the stored maximum.
    void numbersAreOneSeriesAboveTheStoredOnes()
    {
        TestDb t = TestDb::fresh();
        report(*t.db, 41, QString());
        // Both calls run inside one open transaction, which the test commits only after both
        // numbers are taken.
        db::Transaction tx(*t.db);
        QCOMPARE(model::nextReceivingRecordNumber(*t.db), qint64(42));
        QCOMPARE(model::nextReceivingRecordNumber(*t.db), qint64(43));
        tx.commit();
    }

    // Lines of order 7 start as given (A..E); the report points to A by
    // order record and sequence, to B by the line's order number, to C by
    // the header's order number, and to D of another order record.
    void movesOnlyTheAllowedWays_data()
    {
        // before and after hold one character per line of order 7, items A to E in order, with '-'
        // for NULL. changed is the count that setOrderLinesOfReport returns.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("headerPO");
        QTest::addColumn<OrderLineStatus>("status");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changed");

        // Trace: A is reached by record and sequence, B by the line's PO-7, and C by the header's
        // PO-7, so all three become X. The NULL on B is moved like U. D points to record 99, so
        // order 7's fourth line stays U. E belongs to report 2, so it stays U. Result "XXXUU",
        // with 3 changed.
        QTest::newRow("served marks open lines, NULL counts as open") << "U-UUU" << "PO-7" << OrderLineStatus::Served << "XXXUU" << 3;
        // Served moves none of P, B or C, and D and E are out of reach anyway, so the count is 0.
        QTest::newRow("served leaves received, back-ordered, cancelled") << "PBCUU" << "PO-7" << OrderLineStatus::Served << "PBCUU" << 0;
        // Trace: A goes X to U. B is already U, so it is not counted. C goes X to U. D and E stay
        // X because report 1 does not reach them. Result "UUUXX", with 2 changed.
        QTest::newRow("open gives back served lines only") << "XUXXX" << "PO-7" << OrderLineStatus::Open << "UUUXX" << 2;
        // A is P and stays, B goes X to U, and C is C and stays, so only 1 line is changed.
        QTest::newRow("open leaves received lines") << "PXCXX" << "PO-7" << OrderLineStatus::Open << "PUCXX" << 1;
        // C is linked only through the header's order number, and "MULTIPLE 3" names no order, so
        // only A and B become X, giving 2.
        QTest::newRow("a MULTIPLE header names no order") << "UUUUU" << "MULTIPLE 3" << OrderLineStatus::Served << "XXUUU" << 2;
    }
    void movesOnlyTheAllowedWays()
    {
        QFETCH(QString, before);
        QFETCH(QString, headerPO);
        QFETCH(OrderLineStatus, status);
        QFETCH(QString, after);
        QFETCH(int, changed);

        // Each data row starts from a fresh database, so the rows cannot see each other's lines.
        TestDb t = TestDb::fresh();
        QStringList start;
        // Turns '-' into an empty string, which orders() stores as NULL.
        for (QChar c : before)
            start << (c == u'-' ? QString() : QString(c));
        orders(*t.db, start);
        report(*t.db, 1, headerPO);
        // Line A of report 1 points by order record 7 and sequence 1, the way a line received
        // against an order does.
        line(*t.db, 1, QStringLiteral("A"), 7, 1, QStringLiteral("PO-7"));
        line(*t.db, 1, QStringLiteral("B"), 0, 0, QStringLiteral("PO-7"));
        line(*t.db, 1, QStringLiteral("C"), 0, 0, QString());
        // D points to record 99, sequence 4. Order 7's line at sequence 4 must not move just
        // because the sequence matches.
        line(*t.db, 1, QStringLiteral("D"), 99, 4, QStringLiteral("PO-99"));
        // Another report's line points to E: never touched.
        report(*t.db, 2, QStringLiteral("PO-7"));
        line(*t.db, 2, QStringLiteral("E"), 7, 5, QStringLiteral("PO-7"));

        // The return value is the number of order lines whose status changed; lines already in the
        // target status are not counted.
        QCOMPARE(model::setOrderLinesOfReport(*t.db, 1, status), changed);
        QCOMPARE(statuses(*t.db, 7), after);
        // Order 8's line for item A stays "U" in every row, so matching by item never crosses into
        // another order.
        QCOMPARE(statuses(*t.db, 8), QStringLiteral("U")); // item A of another order
    }
};

// Runs the test object under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestReceivingDocuments)
#include "tst_receiving_documents.moc"
