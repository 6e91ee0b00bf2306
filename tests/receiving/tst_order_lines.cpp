// The lines chosen in "List of PO" on their way to the receiving entry,
// without a window: the shared collection that carries them and the line
// each ticked row of the picker hands back.
#include "app/ErrorHandling.h"
#include "receiving/ForPO.h"
#include "receiving/OrderLines.h"

#include <QTest>
#include <cmath>

using namespace receiving;

class TestOrderLines : public QObject {
    Q_OBJECT

    // Lines "L1", "L2", ... of one item, added under the keys given ("" for
    // none); a key already taken adds nothing.
    static clsForPOCollection filled(const QStringList& keys)
    {
        clsForPOCollection lines;
        int n = 0;
        for (const QString& key : keys) {
            ++n;
            try {
                lines.Add(QStringLiteral("L%1").arg(n), QStringLiteral("10001"), 10, 5, QStringLiteral("PO-1"), 2, 0,
                          0, 0, 0, 0, n, key, 0, 0);
            } catch (const app::AppError&) {
            }
        }
        return lines;
    }

private slots:
    void collection_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QVariant>("removed"); // a position or a key; invalid: nothing removed
        QTest::addColumn<QVariant>("read");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("found"); // the line's name, or the error's number

        QTest::newRow("one item twice, no keys: both kept") << QStringList{"", ""} << QVariant() << QVariant(2) << 2 << "L2";
        QTest::newRow("the first of three removed: the rest move up")
            << QStringList{"", "", ""} << QVariant(1) << QVariant(1) << 2 << "L2";
        QTest::newRow("by key") << QStringList{"a", "b"} << QVariant() << QVariant("b") << 2 << "L2";
        QTest::newRow("removed by key") << QStringList{"a", "b", "c"} << QVariant("b") << QVariant(2) << 2 << "L3";
        QTest::newRow("a key none carries") << QStringList{"a"} << QVariant() << QVariant("z") << 1 << "5";
        QTest::newRow("past the last position") << QStringList{"", ""} << QVariant() << QVariant(3) << 2 << "9";
        QTest::newRow("position 0") << QStringList{""} << QVariant() << QVariant(0) << 1 << "9";
        QTest::newRow("a key taken: not added") << QStringList{"a", "a"} << QVariant() << QVariant("a") << 1 << "L1";
        QTest::newRow("removing a key none carries")
            << QStringList{"a"} << QVariant("z") << QVariant(1) << 1 << "5";
    }
    void collection()
    {
        QFETCH(QStringList, keys);
        QFETCH(QVariant, removed);
        QFETCH(QVariant, read);
        clsForPOCollection lines = filled(keys);
        QString found;
        try {
            if (removed.typeId() == QMetaType::QString)
                lines.Remove(removed.toString());
            else if (removed.isValid())
                lines.Remove(removed.toInt());
            found = (read.typeId() == QMetaType::QString ? lines.Item(read.toString()) : lines.Item(read.toInt()))->ItemName;
        } catch (const app::AppError& e) {
            QCOMPARE(e.source(), QStringLiteral("clsForPOCollection"));
            found = QString::number(e.number());
        }
        QTEST(lines.Count(), "count");
        QTEST(found, "found");
    }

    void collectionKeepsWhatWasAddedInOrder()
    {
        clsForPOCollection lines;
        const auto first = lines.Add(QStringLiteral("PARACETAMOL TAB"), QStringLiteral("10001"), 10, 12,
                                     QStringLiteral("PO-1"), 2.5, 10, 2, 10, 2.5, 12, 3, {}, 27, 30);
        lines.Add(QStringLiteral("B"), QStringLiteral("10002"), 1, 1, QStringLiteral("PO-1"), 1, 0, 0, 0, 0, 0, 4, {}, 1, 1);
        QCOMPARE(lines.Item(1), first);
        QCOMPARE(first->Discount, 10.0);
        QCOMPARE(first->addDiscount, 2.5);
        QCOMPARE(first->POQty, 12.0);
        QCOMPARE(first->VatInclusive, 12.0);
        QCOMPARE(first->TotalNetCost, 27.0);
        QCOMPARE(first->TotalCost, 30.0);
        QStringList walked;
        for (const auto& line : lines)
            walked << line->ItemID;
        QCOMPARE(walked, (QStringList{"10001", "10002"}));
        QCOMPARE(&ForPOItems(), &ForPOItems()); // one for the run
    }

    // What a ticked row of the picker hands back, whatever its texts hold.
    void chosenLine_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("cost"); // the unit cost's cell
        QTest::addColumn<QString>("packing");
        QTest::addColumn<double>("unitCost");
        QTest::addColumn<double>("poQty");
        QTest::addColumn<double>("handedPacking");
        // The amount (9.5: 4 at 2.5, less 5 %) gives neither the unit cost
        // nor the quantity.
        QTest::newRow("the line's unit cost") << "4" << "2.5" << "12" << 2.5 << 4.0 << 12.0;
        QTest::newRow("quantity 0") << "0" << "2.5" << "12" << 2.5 << 0.0 << 12.0;
        QTest::newRow("quantity not a number") << "4 PCS" << "2.5" << "12" << 2.5 << 4.0 << 12.0;
        QTest::newRow("empty quantity and cost") << "" << "" << "12" << 0.0 << 0.0 << 12.0;
        QTest::newRow("packing not a number") << "4" << "2.5" << "BOX" << 2.5 << 4.0 << 1.0;
        QTest::newRow("empty packing") << "4" << "2.5" << "" << 2.5 << 4.0 << 1.0;
    }
    void chosenLine()
    {
        QFETCH(QString, qty);
        QFETCH(QString, cost);
        QFETCH(QString, packing);
        QStringList cells(17);
        cells[1] = QStringLiteral("PARACETAMOL TAB");
        cells[2] = qty;
        cells[3] = QStringLiteral("9.5");
        cells[9] = QStringLiteral("5");
        cells[14] = cost;
        cells[4] = QStringLiteral("10001");
        cells[5] = packing;
        cells[6] = QStringLiteral("3");
        cells[7] = QStringLiteral("10");
        cells[8] = QStringLiteral("2");
        cells[10] = QStringLiteral("1.5");
        const ForPO p = chosenLineOf(cells, QStringLiteral("PO-7"));
        QTEST(p.UnitCost, "unitCost");
        QTEST(p.POQty, "poQty");
        QTEST(p.Packing, "handedPacking");
        QCOMPARE(p.ItemID, QStringLiteral("10001"));
        QCOMPARE(p.PONumber, QStringLiteral("PO-7"));
        QCOMPARE(p.SequenceNumber, 3.0);
        QCOMPARE(p.Discount, 5.0);
        QCOMPARE(p.VatInclusive, 0.0); // an empty text reads 0
        QCOMPARE(p.TotalCost, 9.5);
        QCOMPARE(p.addDiscount, 1.5);
        // The line it makes never divides by zero.
        const ReceivingLine l = lineOfChosen(p, 7, false, false);
        QVERIFY(std::isfinite(l.totalCost) && std::isfinite(l.netCost));
    }

    // Taken from several orders, the fixed discount comes off each unit
    // paid: at most what a unit is worth, never a cost below nothing.
    void chosenFixedDiscountStaysWithinTheUnit_data()
    {
        QTest::addColumn<double>("perUnit");
        QTest::addColumn<QString>("refusal"); // "" taken
        // 4 at 2.5 less 5 %: 2.375 a unit, 9.5 the line.
        QTest::newRow("all of each unit") << 2.375 << "";
        QTest::newRow("more than a unit is worth") << 2.38 << "Fixed Discount of item 10001 must be from 0 to 9.50...";
    }
    void chosenFixedDiscountStaysWithinTheUnit()
    {
        QFETCH(double, perUnit);
        QFETCH(QString, refusal);
        ForPO p;
        p.ItemID = QStringLiteral("10001");
        p.UnitCost = 2.5;
        p.POQty = 4;
        p.Packing = 1;
        p.Discount = 5;
        p.addDiscount = perUnit;
        QString refused;
        try {
            const ReceivingLine l = lineOfChosen(p, 7, false, false);
            QCOMPARE(l.totalCost, 0.0);
            QCOMPARE(l.netCost, 0.0);
        } catch (const app::Refusal& e) {
            refused = e.description();
        }
        QCOMPARE(refused, refusal);
    }
};

QTEST_GUILESS_MAIN(TestOrderLines)
#include "tst_order_lines.moc"
