// The lines of a requisition without a window: what each site shows, a line
// holding what it shows (so its total is the shown quantity times the shown
// price), a line handed over by the for-order chart, and the figures of the
// item for-order profile.
#include "app/shared/GenericItems.h"
#include "db/Database.h"
#include "requisitions/for_order_profile.h"
#include "requisitions/requisition_lines.h"

#include <QTest>

// Registering db::Row lets the profile rows travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(db::Row)

using namespace requisitions;

namespace {

// Builds the chart's hand-over with fixed name, code 10002, stock on hand 25 and unit BOX, so the
// test can check the Code and BOH cells no matter what quantity, cost, A.M.C. or packing a row
// gives.
app::GenericObject chartLine(double forOrder, double listCost, double amc, int packing)
{
    app::GenericObject g;
    g.GenericName = QStringLiteral("AMOXICILLIN 500MG CAP");
    g.GLCode = QStringLiteral("10002");
    g.ForOrderQuantity = forOrder;
    g.ListCost = listCost;
    g.AMC = amc;
    g.Packing = packing;
    g.BOH = 25;
    g.UOM = QStringLiteral("BOX");
    g.UOM_ID = QStringLiteral("1");
    return g;
}

// Joins the text of the given columns in the order listed, with '|' between them; a blank cell
// leaves two separators side by side, e.g. "||2.5000||1.00".
QString cells(const RequisitionLine& l, const LineRules& rules, std::initializer_list<int> columns)
{
    QStringList out;
    for (int c : columns)
        out << cellText(l, c, rules);
    return out.join(QLatin1Char('|'));
}

// Works out the levels the profile would read: floor is LT × AMC unless a manual floor is set, and
// ceiling is SSLMonths × AMC plus that floor unless a manual ceiling is set. For example, AMC 100,
// LT 2, SSLMonths 3 gives floor 200 and ceiling 500. The flags are stored as 1 or 0.
db::Row figures(double amc, double boh, double it, double lt, double sslMonths, int packing, bool isFloor = false,
                double manualFloor = 0, bool isCeiling = false, double manualCeiling = 0)
{
    const double floor = isFloor ? manualFloor : lt * amc;
    const double ceiling = isCeiling ? manualCeiling : sslMonths * amc + floor;
    return db::Row({"ItemID", "Packing", "AMC", "BOH", "IT", "LT", "SSLMonths", "SSL", "IsFloor", "ManualFloor",
                    "IsCeiling", "ManualCeiling", "Floor", "Ceiling"},
                   {"10002", packing, amc, boh, it, lt, sslMonths, sslMonths, isFloor ? 1 : 0, manualFloor,
                    isCeiling ? 1 : 0, manualCeiling, floor, ceiling});
}

} // namespace

class TestRequisitionLines : public QObject {
    Q_OBJECT

private slots:
    // A line from the chart shows the packs to order as its column rounds
    // them and totals what it shows.
    void chartLinesHoldWhatTheyShow_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<double>("forOrder");
        QTest::addColumn<double>("amc");
        QTest::addColumn<int>("packing");
        QTest::addColumn<QString>("shown"); // Packing|Qty.|Price 1|Total|A.M.C.
        QTest::addColumn<QString>("totalCost");
        // The total comes from the shown quantity, not from what was for order: 13 × 2.5 = 32.50,
        // where KOVA's 12.50 gives 31.25.
        QTest::newRow("12.5 packs shown and counted as 13")
            << "" << 12.5 << 4.333 << 12 << "12|13|2.5000|32.50|4.33" << "32.50";
        QTest::newRow("KOVA keeps two decimals") << "KOVA" << 12.5 << 4.0 << 12 << "12|12.50|2.5000|31.25|4.00" << "31.25";
        QTest::newRow("QUARN prices with two decimals") << "QUARN" << 3.0 << 1.0 << 1 << "1|3|2.50|7.50|1.00" << "7.50";
        QTest::newRow("no consumption leaves A.M.C. blank") << "" << 2.0 << 0.0 << 10 << "10|2|2.5000|5.00|"
                                                          << "5.00";
        // With nothing to order and packing 0, the Packing, Qty and Total cells are blank, yet the
        // line's total still reads 0.00.
        QTest::newRow("nothing to order, packing 0") << "" << 0.0 << 1.0 << 0 << "||2.5000||1.00" << "0.00";
    }
    void chartLinesHoldWhatTheyShow()
    {
        QFETCH(QString, site);
        QFETCH(double, forOrder);
        QFETCH(double, amc);
        QFETCH(int, packing);
        const LineRules rules = LineRules::forSite(site);
        // Every row prices the chart line at a list cost of 2.5.
        const RequisitionLine l = lineFromChart(chartLine(forOrder, 2.5, amc, packing), rules);
        QTEST(cells(l, rules, {ColPacking, ColQty, ColPrice1, ColTotal, ColAMC}), "shown");
        QTEST(l.total().toString(2), "totalCost");
        QCOMPARE(cellText(l, ColCode, rules), QStringLiteral("10002"));
        QCOMPARE(cellText(l, ColBOH, rules), QStringLiteral("25"));
    }

    void chartLineMarksAndDeliveries_data()
    {
        QTest::addColumn<bool>("generic");
        QTest::addColumn<QDateTime>("delivered");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("shown"); // generic mark | Date/Qty LD | DDATE | DQTY
        // The last-delivery cell is the month-day-year date, then '/', then the quantity. A
        // 1900-01-01 date and a zero quantity leave their parts blank there, but DDATE still
        // prints 1900.
        QTest::newRow("a generic line") << true << QDateTime(QDate(2011, 3, 15), QTime()) << 40.0
                                        << "*|03-15-2011/40|03/15/2011|40";
        QTest::newRow("an item line, no delivery date") << false << QDateTime(QDate(1900, 1, 1), QTime()) << 0.0
                                                        << "|/|01/01/1900|";
        QTest::newRow("the zero date shows as it is") << false << QDateTime(QDate(1899, 12, 30), QTime()) << 3.0
                                                      << "|12-30-1899/3|12/30/1899|3";
        QTest::newRow("no date at all") << false << QDateTime() << 5.0 << "|/5||5";
    }
    void chartLineMarksAndDeliveries()
    {
        QFETCH(bool, generic);
        QFETCH(QDateTime, delivered);
        QFETCH(double, quantity);
        app::GenericObject g = chartLine(1, 1, 0, 1);
        g.GenericOrBrand = generic;
        g.LastDeliveryDate = delivered;
        g.LastDeliveryQuantity = quantity;
        const LineRules rules;
        QTEST(cells(lineFromChart(g, rules), rules, {ColGeneric, ColLastDelivery, ColDDate, ColDQty}), "shown");
    }

    // What is typed is taken as the column shows it; the total follows.
    void typedValuesAreTakenAsShown_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("total");
        // Each line starts at quantity 2 and price 2.5, and the total is the shown quantity times
        // the shown first price. "1,250.00" reads as 1, giving 2.50. A price of 2.3457 gives 2 ×
        // 2.3457 = 4.69, while QUARN's 2.35 gives 4.70.
        QTest::newRow("a whole quantity") << "" << int(ColQty) << "5" << "5" << "12.50";
        QTest::newRow("a quantity rounds half away") << "" << int(ColQty) << "2.5" << "3" << "7.50";
        QTest::newRow("ZALVO keeps a quantity's decimals") << "ZALVO" << int(ColQty) << "2.5" << "2.5" << "6.25";
        QTest::newRow("a thousands separator stops the number") << "" << int(ColQty) << "1,250.00" << "1" << "2.50";
        QTest::newRow("a price to four decimals") << "" << int(ColPrice1) << "2.345678" << "2.3457" << "4.69";
        QTest::newRow("QUARN: a price to two") << "QUARN" << int(ColPrice1) << "2.345678" << "2.35" << "4.70";
        QTest::newRow("another price leaves the total") << "" << int(ColPrice2) << "9" << "9.0000" << "5.00";
        QTest::newRow("nothing typed: no total") << "" << int(ColQty) << "" << "" << "";
    }
    void typedValuesAreTakenAsShown()
    {
        QFETCH(QString, site);
        QFETCH(int, column);
        QFETCH(QString, typed);
        const LineRules rules = LineRules::forSite(site);
        RequisitionLine l;
        l.itemId = QStringLiteral("10002");
        // The quantity and first price are set before the typed value, so one typed column changes
        // against a known line.
        setQuantity(l, 2, rules);
        setPrice(l, 0, 2.5, rules);
        takeTyped(l, column, typed, rules);
        QTEST(cellText(l, column, rules), "shown");
        QTEST(cellText(l, ColTotal, rules), "total");
        // A one-line totalCost agrees with the Total cell, and reads 0.00 when that cell is blank.
        QCOMPARE(totalCost({l}).toString(2), cellText(l, ColTotal, rules).isEmpty() ? QStringLiteral("0.00")
                                                                                    : cellText(l, ColTotal, rules));
    }

    void headingsFollowTheSite()
    {
        QVERIFY(LineRules::forSite(QStringLiteral("TRVN")).headerFormat().contains(QLatin1String(" StockUsed ")));
        QVERIFY(!LineRules().headerFormat().contains(QLatin1String("StockUsed")));
        // The default heading has 22 '|'-separated columns ending in DT, SSL and REMARKS; only the
        // TRVN rules add StockUsed.
        QCOMPARE(LineRules().headerFormat().split(QLatin1Char('|')).size(), 22);
        QVERIFY(LineRules().headerFormat().endsWith(QLatin1String("|DT|SSL|REMARKS")));
    }

    // The profile's eight figures and the packs it hands back, by the
    // site's rule.
    void profileFigures_data()
    {
        QTest::addColumn<db::Row>("row");
        QTest::addColumn<int>("site");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown"); // packing|BOH|AMC|ceiling|floor|IT|pieces|packs
        QTest::addColumn<bool>("manual");
        const int general = int(app::ForOrderSite::General);
        const int kova = int(app::ForOrderSite::KOVA);
        // The expected packs fit pieces over packing rounded up. Mode 1: 200 − 150 − 20 = 30
        // pieces, and 30 / 12 = 2.5 gives 3. Mode 2: 500 − 170 = 330, and 27.5 gives 28. Stock of
        // −40 counts as 0, so 180 / 10 = 18. Packing 0 divides by 1, giving 15. Too much stock
        // gives −35 / 10 = −3.5, which becomes −3. With manual levels, 250 − 170 = 80, and 6.67
        // gives 7.
        QTest::newRow("minimum stock: up to the floor")
            << figures(100, 150, 20, 2, 3, 12) << general << 1 << "12.00|150.00|100.00|500.00|200.00|20.00|30.00|3.00"
            << false;
        QTest::newRow("floor-ceiling: up to the ceiling")
            << figures(100, 150, 20, 2, 3, 12) << general << 2
            << "12.00|150.00|100.00|500.00|200.00|20.00|330.00|28.00" << false;
        QTest::newRow("negative stock counts as none")
            << figures(100, -40, 20, 2, 3, 10) << general << 1
            << "10.00|-40.00|100.00|500.00|200.00|20.00|180.00|18.00" << false;
        QTest::newRow("packing 0 divides by 1")
            << figures(10, 0, 0, 1.5, 3, 0) << general << 1 << "0.00|0.00|10.00|45.00|15.00|0.00|15.00|15.00" << false;
        QTest::newRow("too much stock: negative packs toward 0")
            << figures(10, 65, 0, 3, 0, 10) << general << 1 << "10.00|65.00|10.00|30.00|30.00|0.00|-35.00|-3.00"
            << false;
        QTest::newRow("manual levels, the manual floor in the ceiling")
            << figures(100, 150, 20, 2, 3, 12, true, 500, true, 250) << general << 2
            << "12.00|150.00|100.00|250.00|500.00|20.00|80.00|7.00" << true;
        // The packs come from the pieces as worked out, not as shown: the
        // chart's 2 packs.
        QTest::newRow("a fraction of a piece over a pack")
            << figures(0, 0, 0, 0, 0, 100, true, 100.004, true, 100.004) << general << 1
            << "100.00|0.00|0.00|100.00|100.00|0.00|100.00|2.00" << true;
        // The reorder point: LTSales 200 + Buffer 300 above 150 + 20, the
        // ceiling less the stock above LTSales. The mode plays no part.
        QTest::newRow("KOVA: stock on hand and in transit")
            << figures(100, 150, 20, 2, 3, 12) << kova << 1 << "12.00|150.00|100.00|500.00|200.00|20.00|530.00|45.00"
            << false;
        // With 150 on hand and 350 in transit, the stock reaches the 500 ceiling, so both pieces
        // and packs are 0.
        QTest::newRow("KOVA: enough on its way, nothing")
            << figures(100, 150, 350, 2, 3, 12) << kova << 2 << "12.00|150.00|100.00|500.00|200.00|350.00|0.00|0.00"
            << false;
    }
    void profileFigures()
    {
        QFETCH(db::Row, row);
        QFETCH(int, site);
        QFETCH(int, mode);
        QFETCH(bool, manual);
        // The site and mode come back from plain ints, because the data columns hold them as int.
        const ProfileFigures f = requisitions::profileFigures(row, app::ForOrderSite(site), mode);
        QStringList shown;
        // This order of figures matches the "shown" column: packing, BOH, AMC, ceiling, floor, IT,
        // pieces, packs.
        for (double v : {f.packing, f.boh, f.amc, f.ceiling, f.floor, f.it, f.pieces, f.packs})
            shown << profileText(v);
        QTEST(shown.join(QLatin1Char('|')), "shown");
        // One expected flag serves both checks because every row sets the manual floor and ceiling
        // together.
        QCOMPARE(f.manualCeiling, manual);
        QCOMPARE(f.manualFloor, manual);
    }
};

// A GUI-less main is enough here, since every check reads line values, cell texts and profile
// figures without a window.
QTEST_GUILESS_MAIN(TestRequisitionLines)
#include "tst_requisition_lines.moc"
