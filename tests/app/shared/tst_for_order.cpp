/*
 * Checks the for-order arithmetic with data-driven Qt tests. It covers the quantity to order up to
 * a floor or a ceiling, the reorder-point quantity, rounding pieces up to whole packs, the order
 * quantity from average consumption or minimum stock, and moving a date back by months. Each
 * *_data slot declares its columns and rows, and the slot of the same name fetches one row and
 * compares the function's result with QCOMPARE, which compares doubles fuzzily.
 */
#include "app/shared/for_order.h"

#include <QTest>

using namespace app;

class TestForOrder : public QObject {
    Q_OBJECT

private slots:
    // With AMC 100, IT 20, LT 2 and SSLMonths 3, the floor is LT x AMC = 200 and the ceiling adds
    // SSLMonths x AMC for 500. Mode 1 expects 200 - (150 + 20) = 30, and mode 2 expects 500 - 170
    // = 330.
    void forOrderQuantity_data()
    {
        QTest::addColumn<double>("BOH");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("isFloor");
        QTest::addColumn<double>("manualFloor");
        QTest::addColumn<bool>("isCeiling");
        QTest::addColumn<double>("manualCeiling");
        QTest::addColumn<double>("result");
        // AMC 100, IT 20, LT 2, SSLMonths 3 throughout.
        QTest::newRow("mode 1 up to the floor") << 150.0 << 1 << false << 0.0 << false << 0.0 << 30.0;
        QTest::newRow("mode 2 up to the ceiling") << 150.0 << 2 << false << 0.0 << false << 0.0 << 330.0;
        QTest::newRow("other mode orders nothing") << 150.0 << 3 << false << 0.0 << false << 0.0 << 0.0;
        // BOH -40 is taken as 0: 200 - (0 + 20) = 180, where a signed -40 would give 220.
        QTest::newRow("negative stock counts as none") << -40.0 << 1 << false << 0.0 << false << 0.0 << 180.0;
        // A manual floor of 500 replaces LT x AMC, and the ceiling is built on it: 500 + 300 - 170
        // = 630.
        QTest::newRow("manual floor enters the ceiling") << 150.0 << 2 << true << 500.0 << false << 0.0 << 630.0;
        QTest::newRow("manual floor in mode 1") << 150.0 << 1 << true << 500.0 << false << 0.0 << 330.0;
        // A manual ceiling is used as given: 250 - 170 = 80.
        QTest::newRow("manual ceiling") << 150.0 << 2 << false << 0.0 << true << 250.0 << 80.0;
        // The result is not clamped at zero: 500 - (600 + 20) = -120.
        QTest::newRow("enough stock gives a negative quantity") << 600.0 << 2 << false << 0.0 << false << 0.0 << -120.0;
    }
    void forOrderQuantity()
    {
        QFETCH(double, BOH);
        QFETCH(int, mode);
        QFETCH(bool, isFloor);
        QFETCH(double, manualFloor);
        QFETCH(bool, isCeiling);
        QFETCH(double, manualCeiling);
        QFETCH(double, result);
        QCOMPARE(ComputeForOrderQuantity(100, BOH, 20, 999, 2, 3, mode, isFloor, isCeiling, manualFloor, manualCeiling),
                 result);
    }

    // The reorder point is LT + Buffer = 50. Below it the expected quantity is Ceiling - (BOH -
    // LT), for example 200 - (40 - 30) = 190; at exactly 50 nothing is ordered.
    void reorderPoint_data()
    {
        QTest::addColumn<double>("BOH");
        QTest::addColumn<double>("result");
        // LT 30, Buffer 20, Ceiling 200.
        QTest::newRow("below the reorder point") << 40.0 << 190.0;
        QTest::newRow("at the reorder point") << 50.0 << 0.0;
        // -10 keeps its sign: 200 - (-10 - 30) = 240.
        QTest::newRow("negative stock enters with its sign") << -10.0 << 240.0;
    }
    void reorderPoint()
    {
        QFETCH(double, BOH);
        QFETCH(double, result);
        QCOMPARE(ComputeReorderPointQuantity(30, 20, 200, BOH), result);
    }

    // Packs are quantity / packing rounded up, so 30 / 12 = 2.5 gives 3.
    void packs_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("packing");
        QTest::addColumn<double>("packs");
        QTest::newRow("part of a pack is a pack") << 30.0 << 12 << 3.0;
        QTest::newRow("whole packs") << 24.0 << 12 << 2.0;
        QTest::newRow("packing 0 counts as 1") << 30.0 << 0 << 30.0;
        // -30 / 12 = -2.5 becomes -2, the ceiling of a negative quotient.
        QTest::newRow("negative rounds toward zero") << -30.0 << 12 << -2.0;
        // 0.1 * 3 * 120 lands a hair above 36 in binary floating point; the expected 3 means that
        // noise must not round up to a fourth pack.
        QTest::newRow("floating noise is no extra pack") << 0.1 * 3 * 120 << 12 << 3.0;
    }
    void packs()
    {
        QFETCH(double, quantity);
        QFETCH(int, packing);
        QFETCH(double, packs);
        QCOMPARE(RoundUpToPacks(quantity, packing), packs);
    }

    // Average consumption 50 over 3 months needs 150 less on hand; with useMinimum, the minimum
    // stock 60 x 3 = 180 less on hand.
    void orderQuantity_data()
    {
        QTest::addColumn<double>("onHand");
        QTest::addColumn<bool>("useMinimum");
        QTest::addColumn<double>("packs");
        QTest::addColumn<double>("pieces");
        // Average consumption 50, minimum stock 60, 3 months, packing 10.
        QTest::newRow("average consumption") << 40.0 << false << 11.0 << 110.0;
        // 150 - (-20) = 170: on this path a negative on hand adds to the quantity.
        QTest::newRow("negative on hand raises the quantity") << -20.0 << false << 17.0 << 170.0;
        QTest::newRow("minimum stock, negative on hand counts as none") << -20.0 << true << 18.0 << 180.0;
        // 180 - 35 = 145 pieces, which is 14.5 packs of 10, rounded up to 15.
        QTest::newRow("minimum stock less the stock") << 35.0 << true << 15.0 << 145.0;
    }
    void orderQuantity()
    {
        QFETCH(double, onHand);
        QFETCH(bool, useMinimum);
        QFETCH(double, packs);
        QFETCH(double, pieces);
        // The sixth argument chooses the unit: true gives packs, false gives pieces, for the same
        // figures.
        QCOMPARE(ComputeOrderQuantity(50, 60, 3, onHand, 10, true, useMinimum), packs);
        QCOMPARE(ComputeOrderQuantity(50, 60, 3, onHand, 10, false, useMinimum), pieces);
    }

    // Moving back by months keeps the day where the target month has it and otherwise takes that
    // month's last day: 31 March 2012 back one month is 29 February 2012, a leap year.
    void shiftDateBack_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("back over the year end") << "M" << 7 << QDate(2012, 3, 15) << QDate(2011, 8, 15);
        QTest::newRow("into a leap February") << "M" << 1 << QDate(2012, 3, 31) << QDate(2012, 2, 29);
        QTest::newRow("small m alike") << "m" << 1 << QDate(2012, 3, 31) << QDate(2012, 2, 29);
        QTest::newRow("into a common February") << "M" << 1 << QDate(2011, 3, 31) << QDate(2011, 2, 28);
        QTest::newRow("31st into a 30-day month") << "M" << 6 << QDate(2012, 12, 31) << QDate(2012, 6, 30);
        QTest::newRow("a whole year") << "M" << 12 << QDate(2012, 5, 10) << QDate(2011, 5, 10);
        // Only M or m shifts; any other unit returns the date unchanged.
        QTest::newRow("other unit moves nothing") << "D" << 3 << QDate(2012, 5, 10) << QDate(2012, 5, 10);
        QTest::newRow("count 0 moves nothing") << "M" << 0 << QDate(2012, 5, 10) << QDate(2012, 5, 10);
    }
    void shiftDateBack()
    {
        QFETCH(QString, unit);
        QFETCH(int, count);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QCOMPARE(ShiftDateBack(unit, count, from), to);
    }
};

QTEST_APPLESS_MAIN(TestForOrder)
#include "tst_for_order.moc"
