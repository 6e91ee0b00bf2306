// The requisition lines carried between the purchase-order entry and the
// requisition-line picker: every argument of Add lands in its own field.
#include "app/shared/ForOrderItems.h"

#include <QTest>

using namespace app;

class TestForOrderItems : public QObject {
    Q_OBJECT

private slots:
    void addKeepsEachArgumentInItsField()
    {
        clsForOrderCollection lines;
        const QDateTime start(QDate(2026, 3, 1), QTime(8, 0));
        const QDateTime end(QDate(2026, 3, 2), QTime(9, 0));
        lines.Add(QStringLiteral("FIRST"), {}, {}, QStringLiteral("10001"), start, start, 0, 0, 0, 0, 0, 0, 1, 0, 0,
                  {}, 0, {}, {}, 0, 0);
        const auto l = lines.Add(QStringLiteral("PARACETAMOL"), QStringLiteral("GEN"), QStringLiteral("GL-1"),
                                 QStringLiteral("10002"), start, end, 12, 3, 4, 5, 6, 7, 8.5, 60, 9, QStringLiteral("PO-9"),
                                 40000, QStringLiteral("G-10002"), {}, 12.5, 3);
        QCOMPARE(lines.Count(), 2);
        QCOMPARE(lines.Item(2), l);
        QCOMPARE(l->ItemName, QStringLiteral("PARACETAMOL"));
        QCOMPARE(l->Generic, QStringLiteral("GEN"));
        QCOMPARE(l->AccountCode, QStringLiteral("GL-1"));
        QCOMPARE(l->ItemID, QStringLiteral("10002"));
        QCOMPARE(l->StartDate, start);
        QCOMPARE(l->EndDate, end);
        QCOMPARE(l->Packing, 12.0);
        QCOMPARE(l->BOH, 3.0);
        QCOMPARE(l->AMC, 4.0);
        QCOMPARE(l->SSL, 5.0);
        QCOMPARE(l->IT, 6.0);
        QCOMPARE(l->ForOrderByPiece, 7.0);
        QCOMPARE(l->ForOrderQuantity, 8.5);
        QCOMPARE(l->Percent, 60);
        QCOMPARE(l->POQty, 9.0);
        QCOMPARE(l->PONumber, QStringLiteral("PO-9"));
        QCOMPARE(l->RIVRecordNumber, qint64(40000)); // beyond 16 bits
        QCOMPARE(l->OrigItemID, QStringLiteral("G-10002"));
        QCOMPARE(l->UnitCost, QStringLiteral("12.5"));
        QCOMPARE(l->SequenceNumber, 3.0);
    }
};

QTEST_GUILESS_MAIN(TestForOrderItems)
#include "tst_for_order_items.moc"
