// The arithmetic of purchase-order lines, without a window: what a typed
// cell reads as, the line's figures, the order's totals, the proration of a
// fixed discount and the change of packing.
#include "app/shared/number_text.h"
#include "db/Database.h"
#include "purchasing/po_line_math.h"

#include <QTest>

using namespace purchasing;

namespace {

// A line as the user types it into the grid.
POLine typed(const QString& packing, const QString& units, const QString& cost, const QString& discount = {},
             const QString& addDiscount = {})
{
    // Each cell goes through the same reading as typing would. A fixed item code lets the line
    // count as having an item.
    POLine l;
    l.itemId = QStringLiteral("10001");
    takeTyped(l, ColPacking, packing);
    takeTyped(l, ColUnits, units);
    takeTyped(l, ColCost, cost);
    takeTyped(l, ColDiscount, discount);
    takeTyped(l, ColAddDiscount, addDiscount);
    // Only after every cell is taken are ForOrder, Total and Net worked out from them.
    applyLineRule(l);
    return l;
}

// Builds a line with only its marks, item, total and a net of half the total. The totals tests
// below then read both columns from one number.
POLine counted(const QString& marker, const QString& mark, double total, const QString& code = QStringLiteral("X"))
{
    POLine l;
    l.marker = marker;
    l.mark = mark;
    l.itemId = code;
    l.setMoney(ColTotal, Money::fromDouble(total));
    l.setMoney(ColNet, Money::fromDouble(total / 2));
    return l;
}

} // namespace

class TestPOLineMath : public QObject {
    Q_OBJECT

private slots:
    void lineFigures_data()
    {
        QTest::addColumn<QStringList>("typedCells"); // packing, units, cost, discount, add discount
        QTest::addColumn<QString>("forOrder");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("net");
        // Total is units × cost, not ForOrder × cost: 4 × 2.5 = 10, while ForOrder is 4 × 12 = 48.
        QTest::newRow("4 units of 12 at 2.5") << QStringList{"12", "4", "2.5", "", ""} << "48" << "2.5000"
                                              << "10.0000" << "10.0000";
        QTest::newRow("a cost of 3.3333 thrice") << QStringList{"1", "3", "3.3333", "", ""} << "3" << "3.3333"
                                                 << "9.9999" << "9.9999";
        // The cost is rounded to 12.3457 before multiplying, so the total is 3 × 12.3457 = 37.0371
        // and not 37.03701.
        QTest::newRow("a cost to four decimals first") << QStringList{"1", "3", "12.34567", "", ""} << "3"
                                                       << "12.3457" << "37.0371" << "37.0371";
        // The percent and the added discount together, at once.
        QTest::newRow("10 % and 5 off 200") << QStringList{"1", "1", "200", "10", "5"} << "1" << "200.0000"
                                            << "200.0000" << "175.0000";
        QTest::newRow("only the added discount") << QStringList{"1", "1", "200", "", "5"} << "1" << "200.0000"
                                                 << "200.0000" << "195.0000";
        QTest::newRow("a percent typed with blanks around") << QStringList{"1", "1", "200", " 10 ", ""} << "1"
                                                            << "200.0000" << "200.0000" << "180.0000";
        // Reading stops at the comma, so units are 1 and the total is 1 × 2.
        QTest::newRow("a comma ends the number") << QStringList{"1", "1,234.50", "2", "", ""} << "1" << "2.0000"
                                                 << "2.0000" << "2.0000";
        // Text with no number reads as 0 units, giving ForOrder 0 and totals of 0.
        QTest::newRow("no number is 0") << QStringList{"6", "abc", "2", "", ""} << "0" << "2.0000" << "0.0000"
                                        << "0.0000";
    }
    void lineFigures()
    {
        QFETCH(QStringList, typedCells);
        const POLine l = typed(typedCells[0], typedCells[1], typedCells[2], typedCells[3], typedCells[4]);
        QTEST(cellText(l, ColForOrder), "forOrder");
        QTEST(cellText(l, ColCost), "cost");
        QTEST(cellText(l, ColTotal), "total");
        QTEST(cellText(l, ColNet), "net");
    }

    void blankCellsStayBlank()
    {
        POLine l;
        for (int c = 0; c < POColumnCount; ++c)
            QVERIFY2(cellText(l, c).isEmpty(), qPrintable(QString::number(c)));
        takeTyped(l, ColUnits, QStringLiteral("4"));
        // Blank text typed over a value clears the cell and sets the figure back to 0.
        takeTyped(l, ColUnits, QStringLiteral("  "));
        QCOMPARE(cellText(l, ColUnits), QString());
        QCOMPARE(l.units, 0.0);
    }

    void storedLineShowsItsStoredNet()
    {
        // A stored line as the order's lines come back, NULL where not said.
        const QStringList columns{"PO #", "RIVNumber", "ItemID", "Description", "AvgCons", "MinStock", "OnHand",
                                  "UnitOfMeasure", "Quantity", "Packing", "ListCost", "Discount", "NetAmount", "Free",
                                  "DownTime", "StartDate", "EndDate", "MinimumOrAverage", "BackOrder", "GLCode",
                                  "UnitOfMeasureID", "WithVAT", "Add Discount", "RIVRecordNumber", "OrigItemID"};
        const QVariantMap given{{"PO #", "PO-1"}, {"ItemID", "10001"}, {"Quantity", 3.0}, {"Packing", 12},
                                {"ListCost", 12.34567}, {"Discount", 10.0},
                                {"NetAmount", 30.0}, {"Add Discount", 2.5},
                                {"RIVRecordNumber", 40000}, {"OrigItemID", "G-1"}};
        QVariantList values;
        for (const QString& c : columns)
            values << given.value(c);
        // Names absent from the given map yield invalid QVariants, which stand as NULL columns in
        // the row.
        const db::Row row(columns, values);
        const POLine l = lineFromStored(row);
        // ForOrder is worked out as 3 × 12. Units show two decimals, and the cost is rounded to
        // four decimals before the total of 3 × 12.3457.
        QCOMPARE(cellText(l, ColForOrder), QStringLiteral("36"));
        QCOMPARE(cellText(l, ColUnits), QStringLiteral("3.00"));
        QCOMPARE(cellText(l, ColCost), QStringLiteral("12.3457"));
        QCOMPARE(cellText(l, ColTotal), QStringLiteral("37.0371"));
        QCOMPARE(cellText(l, ColDiscount), QStringLiteral("10.0000"));
        // Worked out again, the net would be 37.0371 − 10 % − 2.5 ≈ 30.83. The stored 30 shows
        // instead.
        QCOMPARE(cellText(l, ColNet), QStringLiteral("30.0000")); // as stored, not worked out again
        QCOMPARE(cellText(l, ColAddDiscount), QStringLiteral("2.5000"));
        // A line read back from storage comes marked chosen and flagged N. Its NULL columns show
        // blank.
        QCOMPARE(cellText(l, ColMark), QStringLiteral("*"));
        QCOMPARE(cellText(l, ColNew), QStringLiteral("N"));
        QCOMPARE(cellText(l, ColMinOrAvg), QString());
        QCOMPARE(cellText(l, ColRIVRecord), QStringLiteral("40000"));
        QCOMPARE(cellText(l, ColOrigItemID), QStringLiteral("G-1"));
        QCOMPARE(cellText(l, ColStartDate), QString());
        QCOMPARE(cellText(l, ColFree), QString());
    }

    void totalsCountAddedAndChosenLines()
    {
        const std::vector<POLine> lines{
            counted(QStringLiteral("+"), {}, 10.5),
            counted({}, QStringLiteral("*"), 0.3333),
            counted({}, {}, 1000),                   // neither
            counted(QStringLiteral(" +"), {}, 7),     // marks are exact for the totals
            counted({}, QStringLiteral("* "), 9),
        };
        // Only the exact "+" and "*" lines count: 10.5 + 0.3333 = 10.8333. The padded marks and
        // the unmarked 1000 are left out.
        QCOMPARE(TotalForColumn(lines), Money::fromDouble(10.8333));
        // Each net is half its total, so 10.5 gives 5.25 and 0.3333 is expected as 0.1667.
        QCOMPARE(TotalForColumnNet(lines), Money::fromDouble(5.25) + Money::fromDouble(0.1667));
        QVERIFY(TheresAdditional(lines));
        QVERIFY(CanSave(lines));

        // Trimmed for saving, and only lines with an item.
        std::vector<POLine> others{counted(QStringLiteral(" + "), {}, 1), counted({}, {}, 2)};
        // For saving, the marker " + " counts once trimmed. For TheresAdditional it does not.
        QVERIFY(CanSave(others));
        QVERIFY(!TheresAdditional(others));
        others = {counted({}, QStringLiteral("*"), 5, QString()), counted({}, {}, 2)};
        // The only chosen line has no item code, so there is nothing to save, though its total
        // still counts.
        QVERIFY(!CanSave(others));
        QCOMPARE(TotalForColumn(others), Money::fromDouble(5));

        // A chosen line without a total adds nothing.
        POLine blank;
        blank.mark = QStringLiteral("*");
        // A chosen line with no total set adds a zero Money.
        QCOMPARE(TotalForColumn({blank}), Money());
        QVERIFY(!CanSave({blank}));
    }

    void prorate_data()
    {
        QTest::addColumn<double>("discount");
        QTest::addColumn<QList<double>>("units");
        QTest::addColumn<QStringList>("shares"); // empty: refused
        // Shares follow the units: 100 over 30 and 70 units gives 30 and 70.
        QTest::newRow("30 and 70 units") << 100.0 << QList<double>{30, 70} << QStringList{"30", "70"};
        QTest::newRow("thirds: the last takes what is left") << 100.0 << QList<double>{1, 1, 1}
                                                             << QStringList{"33.3333", "33.3333", "33.3334"};
        QTest::newRow("lines without units take nothing") << 10.0 << QList<double>{0, 1, 2, 0}
                                                          << QStringList{"0", "3.3333", "6.6667", "0"};
        // With no units anywhere there is nothing to spread by, so no shares come back at all.
        QTest::newRow("no units at all") << 100.0 << QList<double>{0, 0} << QStringList{};
    }
    void prorate()
    {
        QFETCH(double, discount);
        QFETCH(QList<double>, units);
        QFETCH(QStringList, shares);
        const auto got = prorateShares(Money::fromDouble(discount), std::vector<double>(units.begin(), units.end()));
        QCOMPARE(got.has_value(), !shares.isEmpty());
        if (!got)
            return;
        QStringList texts;
        Money sum;
        for (Money m : *got) {
            texts << app::plainDecimal(m.toDouble());
            sum += m;
        }
        QCOMPARE(texts, shares);
        // Whatever the rounding, the shares must add back to the fixed discount.
        QCOMPARE(sum, Money::fromDouble(discount));
    }

    // A second proration replaces the first share instead of taking it off
    // again.
    void prorateTwice()
    {
        // The first line is 30 × 10 = 300 with 10 % off, and the second is 70 × 10 = 700.
        std::vector<POLine> lines{typed(QStringLiteral("1"), QStringLiteral("30"), QStringLiteral("10"),
                                        QStringLiteral("10")),
                                  typed(QStringLiteral("1"), QStringLiteral("70"), QStringLiteral("10"))};
        // Each pass sets its shares as the added discount and reworks the net. The 50 pass gives
        // 15 and 35, which overwrite 30 and 70 rather than coming off again.
        for (double fixed : {100.0, 50.0}) {
            const auto shares = prorateShares(Money::fromDouble(fixed), {30, 70});
            for (size_t i = 0; i < lines.size(); ++i) {
                lines[i].setMoney(ColAddDiscount, (*shares)[i]);
                applyLineRule(lines[i]);
            }
        }
        QCOMPARE(cellText(lines[0], ColNet), QStringLiteral("255.0000")); // 300 - 10 % - 15
        QCOMPARE(cellText(lines[1], ColNet), QStringLiteral("665.0000")); // 700 - 35
    }

    void packing_data()
    {
        QTest::addColumn<double>("oldPacking");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("newPacking");
        QTest::addColumn<qint64>("newQuantity");
        QTest::addColumn<QString>("newCost");
        // 10 packs of 100 are 1000 pieces, which make 20 packs of 50. The cost scales with the
        // pack size: 250 × 50 / 100 = 125.
        QTest::newRow("10 of 100 at 250 to 50") << 100.0 << 10.0 << 250.0 << 50.0 << qint64(20) << "125";
        // 5 × 10 / 4 = 12.5 becomes 12, while 3 × 10 / 4 = 7.5 becomes 8. Halves go to the even
        // whole number.
        QTest::newRow("12.5 packs give 12") << 10.0 << 5.0 << 0.0 << 4.0 << qint64(12) << "0";
        QTest::newRow("7.5 packs give 8") << 10.0 << 3.0 << 0.0 << 4.0 << qint64(8) << "0";
        QTest::newRow("a third of 10") << 3.0 << 1.0 << 10.0 << 1.0 << qint64(3) << "3.33333333333333";
        // With the old packing taken as 1, 5 pieces make 0.5 packs of 10, which becomes 0. The
        // cost is 20 × 10 = 200.
        QTest::newRow("old packing 0 counts as 1") << 0.0 << 5.0 << 20.0 << 10.0 << qint64(0) << "200";
    }
    void packing()
    {
        QFETCH(double, oldPacking);
        QFETCH(double, quantity);
        QFETCH(double, cost);
        QFETCH(double, newPacking);
        const PackingChange c = convertPacking(oldPacking, quantity, cost, newPacking);
        QTEST(c.quantity, "newQuantity");
        // The unit cost is compared as general-number text, which shows a third as
        // 3.33333333333333.
        QTEST(app::generalNumber(c.unitCost), "newCost");
    }

    void freeGoodsTotal()
    {
        std::vector<FreeLine> free(3);
        free[0].code = QStringLiteral("10001");
        takeTyped(free[0], FreeQuantity, QStringLiteral("3"));
        takeTyped(free[0], FreeUnitCost, QStringLiteral("2.5"));
        // The free total is quantity × unit cost: 3 × 2.5 = 7.5.
        QCOMPARE(cellText(free[0], FreeTotal), QStringLiteral("7.5000"));
        free[1].code = QStringLiteral("10002");
        takeTyped(free[1], FreeQuantity, QStringLiteral("2"));
        takeTyped(free[1], FreeUnitCost, QStringLiteral("0.3333"));
        takeTyped(free[2], FreeQuantity, QStringLiteral("9")); // no code: not counted
        takeTyped(free[2], FreeUnitCost, QStringLiteral("9"));
        // The sum is 7.5 + 2 × 0.3333 = 8.1666. The third line has no code, so its 81 is left out.
        QCOMPARE(TotalFree(free), Money::fromDouble(8.1666));
    }
};

// No widgets are needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPOLineMath)
#include "tst_po_line_math.moc"
