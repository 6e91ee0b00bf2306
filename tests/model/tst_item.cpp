/*
 * Checks clsItem, which loads one item at one location. seedItem writes the hospital setting, a
 * mark-up, a unit, a supplier, a master row, location rows at 19 and 20, and stock-card lines: an
 * old receipt, a recent receipt of lastQty and a WD line dated today. The first test checks the
 * fields read from those rows and that ItemMaster returns the same record until the next load. The
 * second varies the site, set through the Session's ClientName, and the HMO switch, and checks the
 * figures that only some sites fill in.
 */
#include "ModelFixture.h"

#include "model/clsItem.h"

#include <QTest>

using namespace model;
using modeltest::Session;

// The item at a location, read through sp_Inv_SearchItem_In_Invent.
class TestItem : public QObject {
    Q_OBJECT

    static void seedItem(Session& s, double onHandAt19, double lastQty, int daysSinceDelivery)
    {
        // MinimumOrAverage 1 is what makes MinimumOrAverageConsumption() true.
        fixtures::hospital(s.db(), {{"MinimumOrAverage", 1}});
        fixtures::insert(s.db(), QStringLiteral("tbInvHMOMarkUp"), {{"HMOMarkUp", 15}});
        fixtures::insert(s.db(), QStringLiteral("tbInvUnitOfMeasure"), {{"UnitOfMeasureID", 3}, {"UnitOfMeasure", "BOX"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvSupplier"), {{"SupplierID", "8"}, {"POMonthsToDeliver", 2}});
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"),
                         {{"ItemID", "100"}, {"ItemName", "GAUZE"}, {"ListCost", 12.5}, {"UnitOfMeasureID", 3},
                          {"SupplierID", "8"}, {"AverageCost", 11}});
        fixtures::insert(s.db(), QStringLiteral("tbInvent"),
                         {{"LocationID", "19"}, {"ItemID", "100"}, {"OnHand", onHandAt19}, {"GLCode", "GL-1"},
                          {"ListCost", 13}, {"SellingPriceIn", 20.5}});
        fixtures::insert(s.db(), QStringLiteral("tbInvent"), {{"LocationID", "20"}, {"ItemID", "100"}, {"OnHand", 50}});
        const QDateTime today(QDate::currentDate(), QTime(9, 0));
        // This receipt of 99, forty days back, is older than the next one, so it must not be taken
        // as the last delivery.
        fixtures::insert(s.db(), QStringLiteral("tbInvStockCard"),
                         {{"LocationID", "19"}, {"ItemID", "100"}, {"SummaryCode", "PU"}, {"Quantity", 99},
                          {"TransDate", today.addDays(-40)}});
        fixtures::insert(s.db(), QStringLiteral("tbInvStockCard"),
                         {{"LocationID", "19"}, {"ItemID", "100"}, {"SummaryCode", "PU"}, {"Quantity", lastQty},
                          {"TransDate", today.addDays(-daysSinceDelivery)}});
        fixtures::insert(s.db(), QStringLiteral("tbInvStockCard"),
                         {{"LocationID", "19"}, {"ItemID", "100"}, {"SummaryCode", "WD"}, {"Quantity", 1},
                          {"TransDate", today}});
    }

private slots:
    void readsTheItemAtTheLocationWithItsFigures()
    {
        Session s;
        seedItem(s, 10, 4, 3);
        clsItem item;
        QVERIFY(item.LoadItem(QStringLiteral("100"), QStringLiteral("19")));
        QCOMPARE(item.ItemID(), QStringLiteral("100"));
        QCOMPARE(item.OnHand(), 10.0);
        QCOMPARE(item.SellingPriceIn(), Money::fromCents(2050));
        // tbInvent holds 13 for this item; that value appears only as LocationListCost at KOVA.
        QCOMPARE(item.ListCost(), 12.5); // the master's
        QCOMPARE(item.UOM(), 3);
        QCOMPARE(item.UOMDescription(), QStringLiteral("BOX"));
        QCOMPARE(item.GLCode(), QStringLiteral("GL-1"));
        QCOMPARE(item.LastDeliveryQty(), 4.0); // the latest receipt, not the transfer
        QCOMPARE(item.LastDeliveryDate().date(), QDate::currentDate().addDays(-3));
        QCOMPARE(item.POMonthsToDeliver(), 2.0);
        QVERIFY(item.MinimumOrAverageConsumption());
        QCOMPARE(item.EndDate(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        QVERIFY(!item.LastInventoryCount().isValid());
        QCOMPARE(item.LocationListCost(), 0.0); // site KOVA only

        const auto master = item.ItemMaster();
        QCOMPARE(master->ItemName, QStringLiteral("GAUZE"));
        // The second call gives the same pointer, so the master record is kept until another
        // LoadItem.
        QCOMPARE(item.ItemMaster(), master);
        // The same item at another location is another row and another master record.
        QVERIFY(item.LoadItem(QStringLiteral("100"), QStringLiteral("20")));
        QCOMPARE(item.OnHand(), 50.0);
        QVERIFY(item.ItemMaster() != master);
        // Location 21 has no row: the load fails and OnHand is reset to 0 instead of staying at
        // 50.
        QVERIFY(!item.LoadItem(QStringLiteral("100"), QStringLiteral("21")));
        QCOMPARE(item.OnHand(), 0.0);
    }

    void siteFigures_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("hmoSwitch");
        QTest::addColumn<double>("onHand");
        QTest::addColumn<double>("lastQty");
        QTest::addColumn<double>("stockUsed");
        QTest::addColumn<double>("consumption");
        QTest::addColumn<double>("reOrder");
        QTest::addColumn<double>("locationListCost");
        QTest::addColumn<double>("hmoMarkUp");
        // At TRVN, 10 on hand and a last delivery of 4 give 6 used, and 6 over the three-day
        // interval gives a consumption of 2. With 4 and 4 nothing is used and every figure is 0.
        // The other sites report 0 for these three figures.
        QTest::newRow("TRVN consumption") << "TRVN" << false << 10.0 << 4.0 << 6.0 << 2.0 << 5.0 << 0.0 << 0.0;
        QTest::newRow("TRVN nothing used") << "TRVN" << false << 4.0 << 4.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("KOVA company figures") << "KOVA" << false << 10.0 << 4.0 << 0.0 << 0.0 << 0.0 << 13.0 << 0.0;
        QTest::newRow("BRAQ with the HMO switch") << "BRAQ" << true << 10.0 << 4.0 << 0.0 << 0.0 << 0.0 << 0.0 << 15.0;
        QTest::newRow("BRAQ without it") << "BRAQ" << false << 10.0 << 4.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void siteFigures()
    {
        QFETCH(QString, site);
        QFETCH(bool, hmoSwitch);
        QFETCH(double, onHand);
        QFETCH(double, lastQty);
        QFETCH(double, stockUsed);
        QFETCH(double, consumption);
        QFETCH(double, reOrder);
        QFETCH(double, locationListCost);
        QFETCH(double, hmoMarkUp);
        Session s(site);
        // This is set after the Session is built, because its constructor resets the session
        // state.
        app::session().hospital.isHMOMarkUp = hmoSwitch;
        seedItem(s, onHand, lastQty, 3); // an interval of three days
        clsItem item;
        QVERIFY(item.LoadItem(QStringLiteral("100"), QStringLiteral("19")));
        QCOMPARE(item.StockUsed(), stockUsed);
        QCOMPARE(item.Consumption(), consumption);
        QCOMPARE(item.ReOrder(), reOrder);
        QCOMPARE(item.LocationListCost(), locationListCost);
        // 11 is the value seeded as the master's AverageCost; at every other site the price is an
        // empty Money.
        QCOMPARE(item.CompanyPrice(), site == QLatin1String("KOVA") ? Money::fromUnits(11) : Money());
        // The mark-up of 15 from tbInvHMOMarkUp shows only at BRAQ with the switch on.
        QCOMPARE(item.HMOMarkUp(), hmoMarkUp);
    }
};

QTEST_MAIN(TestItem)
#include "tst_item.moc"
