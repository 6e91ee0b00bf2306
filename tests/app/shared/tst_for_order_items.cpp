// The lines carried between windows: every argument of Add lands in its own
// field; positions from 1, keys, and the collection's errors.
#include "app/ErrorHandling.h"
#include "app/shared/ForOrderItems.h"
#include "app/shared/GenericItems.h"

#include <QTest>

using namespace app;

// Each test gives every argument of Add a value that no other argument has, so two arguments
// landing in each other's fields would fail a comparison.
class TestForOrderItems : public QObject {
    Q_OBJECT

private slots:
    void addKeepsEachArgumentInItsField()
    {
        clsForOrderCollection lines;
        const QDateTime start(QDate(2026, 3, 1), QTime(8, 0));
        const QDateTime end(QDate(2026, 3, 2), QTime(9, 0));
        // A first entry with plain values puts the entry under test at position 2, so Item(2)
        // checks that positions start at 1 rather than 0.
        lines.Add(QStringLiteral("FIRST"), {}, {}, QStringLiteral("10001"), start, start, 0, 0, 0, 0, 0, 0, 1, 0, 0,
                  {}, 0, {}, {}, 0, 0);
        // Start and end differ by a day and an hour, so swapping them would show.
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
        // UnitCost is read back as text: the 12.5 passed to Add comes out as the string 12.5.
        QCOMPARE(l->UnitCost, QStringLiteral("12.5"));
        QCOMPARE(l->SequenceNumber, 3.0);
    }

    void chartLinesKeepEachArgumentInItsField()
    {
        colGeneric lines;
        const QDateTime delivered(QDate(2011, 3, 15), QTime(0, 0));
        // A plain first entry again puts the checked one at position 2.
        lines.Add(QStringLiteral("FIRST"), QStringLiteral("1"), {}, 0, 0, 0, 0, 0, {}, {}, 0, false, 0, 0, 1, 0, 0, 0, 0,
                  {});
        // A delivery of 32767.5 and a packing of 70,000 fit: no 16-bit field.
        const auto l = lines.Add(QStringLiteral("PARACETAMOL 500MG"), QStringLiteral("GL-7"), delivered, 32767.5, 3, 4,
                                 5, 12.5, QStringLiteral("BOX"), QStringLiteral("2"), 6.25, true, 1.5, 2.5, 70000, 7,
                                 8, 9, 10, {});
        QCOMPARE(lines.Count(), 2);
        QCOMPARE(lines.Item(2), l);
        QCOMPARE(l->GenericName, QStringLiteral("PARACETAMOL 500MG"));
        QCOMPARE(l->GLCode, QStringLiteral("GL-7"));
        QCOMPARE(l->LastDeliveryDate, delivered);
        QCOMPARE(l->LastDeliveryQuantity, 32767.5);
        QCOMPARE(l->BOH, 3.0);
        QCOMPARE(l->AMC, 4.0);
        QCOMPARE(l->IT, 5.0);
        QCOMPARE(l->ForOrderQuantity, 12.5);
        QCOMPARE(l->UOM, QStringLiteral("BOX"));
        QCOMPARE(l->UOM_ID, QStringLiteral("2"));
        QCOMPARE(l->ListCost, 6.25);
        // GenericOrBrand is the only bool argument and is passed true, so the default false would
        // fail here.
        QVERIFY(l->GenericOrBrand);
        QCOMPARE(l->DT, 1.5);
        QCOMPARE(l->SSL, 2.5);
        QCOMPARE(l->Packing, 70000);
        QCOMPARE(l->StockUsed, 7.0);
        QCOMPARE(l->Interval, 8.0);
        QCOMPARE(l->Consumption, 9.0);
        QCOMPARE(l->ReOrder, 10.0);
    }

    // Positions run from 1; a removal moves the later entries up; a key
    // reaches its entry as its position does; a record removed stays valid
    // for whoever holds it.
    void positionsKeysAndErrors()
    {
        colGeneric lines;
        // The helper leaves every figure at zero, packing at 1 and the key empty unless given, so
        // only the name and key tell entries apart.
        const auto add = [&](const char* name, const QString& key = {}) {
            return lines.Add(QLatin1String(name), {}, {}, 0, 0, 0, 0, 0, {}, {}, 0, false, 0, 0, 1, 0, 0, 0, 0, key);
        };
        add("A");
        const auto b = add("B", QStringLiteral("kb"));
        add("C");
        QCOMPARE(lines.Item(QStringLiteral("kb")), b);
        // errorOf runs f and returns the number of the AppError it throws, or 0 if nothing is
        // thrown, so a missing throw fails the comparison.
        const auto errorOf = [](const std::function<void()>& f) {
            try {
                f();
            } catch (const app::AppError& e) {
                return e.number();
            }
            return 0;
        };
        // Positions 0 and 4 both lie outside 1..3.
        QCOMPARE(errorOf([&] { lines.Item(0); }), app::CollectionPositionError);
        QCOMPARE(errorOf([&] { lines.Item(4); }), app::CollectionPositionError);
        QCOMPARE(errorOf([&] { lines.Item(QStringLiteral("none")); }), app::CollectionKeyError);
        // Adding under key kb a second time must throw, and the count below shows the refused
        // entry is not kept.
        QCOMPARE(errorOf([&] { add("D", QStringLiteral("kb")); }), app::CollectionDuplicateKeyError);
        QCOMPARE(lines.Count(), 3); // the refused entry is not added
        lines.Remove(2);
        QCOMPARE(lines.Count(), 2);
        // With B removed from position 2, C moves up into it.
        QCOMPARE(lines.Item(2)->GenericName, QStringLiteral("C"));
        QCOMPARE(b->GenericName, QStringLiteral("B"));
        // Removing the last position each time empties the collection without shifting any entry.
        while (lines.Count() > 0)
            lines.Remove(lines.Count());
        QCOMPARE(lines.Count(), 0);
        // The one collection of the run is made on first use and kept.
        QCOMPARE(&GenericItems(), &GenericItems());
    }
};

QTEST_GUILESS_MAIN(TestForOrderItems)
#include "tst_for_order_items.moc"
