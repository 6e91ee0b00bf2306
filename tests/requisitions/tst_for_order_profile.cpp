// The for-order figures of an item at a location and the item profile that
// shows them: one average consumption for every reader, the months of the
// chart adding up to the period's total, what is still in transit on the
// orders, the levels and delivery months, and the dialog's hand-back.
#include "RequisitionScene.h"

#include "app/shared/for_order.h"
#include "app/shared/for_order_chart.h"
#include "app/shared/for_order_figures.h"
#include "app/shared/for_order_list.h"
#include "app/shared/number_text.h"
#include "requisitions/frmForOrderInfo.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QTableWidget>

using namespace requisitions;
using rivtest::Scene;

namespace {

const QString Pharmacy = QStringLiteral("19");

void issued(Scene& s, const char* item, const QDateTime& when, double quantity, const char* code = "WD")
{
    s.insert("tbInvStockCard", {{"LocationID", Pharmacy}, {"ItemID", item}, {"TransDate", when},
                                {"SummaryCode", code}, {"Quantity", quantity}, {"Balance", 0.0}});
}

db::Row figuresOf(Scene& s, const char* item, const QDate& start = {}, const QDate& end = {})
{
    const auto rows = app::sp_Inv_Item_ForOrder(s.db(), QLatin1String(item), Pharmacy, start, end);
    if (rows.size() != 1)
        qFatal("no figures of %s", item);
    return rows.front();
}

QDate serverToday(Scene& s)
{
    return db::fromDb(s.value(QStringLiteral("SELECT %1").arg(s.db().dialect().today()))).date();
}

} // namespace

class TestForOrderProfile : public QObject {
    Q_OBJECT

private slots:
    // The requisition line's A.M.C., the profile's and the consumption
    // graph's are one figure over one period.
    void oneAverageConsumption()
    {
        Scene s;
        const app::ConsumptionPeriod p = app::consumptionPeriodEnding(serverToday(s));
        issued(s, "10002", p.start.startOfDay(), 7);                      // the first day counts
        issued(s, "10002", p.end.startOfDay().addSecs(23 * 3600), 5);     // and the last, whole
        issued(s, "10002", p.start.startOfDay().addSecs(-1), 100);         // before it
        issued(s, "10002", p.start.addDays(40).startOfDay(), 9, "PH");     // sold, not issued
        const double amc = app::sp_Inv_AMC(s.db(), QStringLiteral("10002"), Pharmacy, QStringLiteral("WD"))
                               .front()
                               .number(QStringLiteral("AMC"));
        QCOMPARE(amc, 12.0 / app::consumptionMonths(p.start, p.end));
        QCOMPARE(figuresOf(s, "10002").number(QStringLiteral("AMC")), amc);
        QCOMPARE(app::GetAverageConsumption(s.db(), QStringLiteral("10002"), Pharmacy, p.start, p.end,
                                            QStringLiteral("WD")),
                 amc);
        // An item the location does not keep has no figures and no A.M.C.
        QVERIFY(app::sp_Inv_AMC(s.db(), QStringLiteral("10002"), QStringLiteral("18"), QStringLiteral("WD")).empty());
        QVERIFY(app::sp_Inv_Item_ForOrder(s.db(), QStringLiteral("10002"), QStringLiteral("18"), {}, {}).empty());
    }

    // A row per month of the period, none left out, adding up to its total.
    void monthsAddUpToTheTotal()
    {
        Scene s;
        const QDate start(2025, 1, 10);
        const QDate end(2025, 4, 5);
        issued(s, "10001", QDateTime(QDate(2025, 1, 10), QTime(8, 0)), 4);
        issued(s, "10001", QDateTime(QDate(2025, 3, 31), QTime(23, 0)), 6);
        issued(s, "10001", QDateTime(QDate(2025, 4, 5), QTime(18, 0)), 1);
        issued(s, "10001", QDateTime(QDate(2025, 4, 6), QTime(0, 0)), 50);
        const auto months =
            app::sp_Inv_ConsumptionPerMonth_Two(s.db(), QStringLiteral("10001"), Pharmacy, QStringLiteral("WD"), start, end);
        QStringList shown;
        double sum = 0;
        for (const db::Row& m : months) {
            shown << m.text(QStringLiteral("Period")) + QLatin1Char('=') + m.text(QStringLiteral("Quantity"));
            sum += m.number(QStringLiteral("Quantity"));
        }
        QCOMPARE(shown, QStringList({"01/2025=4", "02/2025=0", "03/2025=6", "04/2025=1"}));
        QCOMPARE(app::Fn_Inventory_Item_Consumption(s.db(), QStringLiteral("10001"), Pharmacy, start, end)
                     .front()
                     .number(QStringLiteral("Qty")),
                 sum);
        QCOMPARE(app::Fn_Inventory_Item_Consumption(s.db(), QStringLiteral("10001"), Pharmacy, end.addDays(5),
                                                    end.addDays(6))
                     .front()
                     .number(QStringLiteral("Qty")),
                 0.0);
    }

    // In transit: what the item's order lines for the location still have
    // due, in stock units.
    void inTransit_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("backOrder");
        QTest::addColumn<qint64>("reOrder");
        QTest::addColumn<int>("packing");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("canConvert");
        QTest::addColumn<double>("inTransit");
        QTest::newRow("open, part received") << "U" << 4.0 << 0.0 << qint64(0) << 12 << "19" << false << 72.0;
        QTest::newRow("no status reads open") << "" << 0.0 << 0.0 << qint64(0) << 12 << "19" << false << 120.0;
        QTest::newRow("on a pending receiving report") << "X" << 0.0 << 0.0 << qint64(0) << 12 << "19" << false << 120.0;
        QTest::newRow("back order") << "B" << 7.0 << 3.0 << qint64(0) << 12 << "19" << false << 36.0;
        QTest::newRow("back order re-ordered") << "B" << 7.0 << 3.0 << qint64(9) << 12 << "19" << false << 0.0;
        QTest::newRow("received in full") << "P" << 10.0 << 0.0 << qint64(0) << 12 << "19" << false << 0.0;
        QTest::newRow("cancelled") << "C" << 0.0 << 0.0 << qint64(0) << 12 << "19" << false << 0.0;
        QTest::newRow("more received than ordered") << "U" << 12.0 << 0.0 << qint64(0) << 12 << "19" << false << 0.0;
        QTest::newRow("packing 0 counts as 1") << "U" << 0.0 << 0.0 << qint64(0) << 0 << "19" << false << 10.0;
        QTest::newRow("an order of another location") << "U" << 0.0 << 0.0 << qint64(0) << 12 << "18" << false << 0.0;
        QTest::newRow("stock kept as received: packs") << "U" << 4.0 << 0.0 << qint64(0) << 12 << "19" << true << 6.0;
    }
    void inTransit()
    {
        QFETCH(QString, status);
        QFETCH(double, received);
        QFETCH(double, backOrder);
        QFETCH(qint64, reOrder);
        QFETCH(int, packing);
        QFETCH(QString, location);
        QFETCH(bool, canConvert);
        Scene s;
        fixtures::OrderLine l;
        l.itemId = QStringLiteral("10002");
        l.quantity = 10;
        l.unitCost = 2.5;
        l.packing = packing;
        l.status = status;
        l.quantityRecv = received;
        l.backOrder = backOrder;
        l.rePONumber = reOrder;
        fixtures::purchaseOrder(s.db(), 1, QStringLiteral("PO-1"), QStringLiteral("102"), location, {l});
        if (status.isEmpty())
            s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = NULL"));
        s.db().exec(QStringLiteral("UPDATE tbHospitalInfo SET IsCanConvert = ?"), {canConvert ? 1 : 0});
        QTEST(figuresOf(s, "10002").number(QStringLiteral("IT")), "inTransit");
    }

    // Delivery months and the SSL come from the item's supplier when it has
    // them, else from the hospital; the levels as set at the location.
    void levelsAndMonths()
    {
        Scene s;
        s.db().exec(QStringLiteral("UPDATE tbHospitalInfo SET POMonthsToDeliver = 1.5, SSL = 3"));
        s.db().exec(QStringLiteral("UPDATE tbInvSupplier SET SSL = 4 WHERE SupplierID = '102'"));
        s.db().exec(QStringLiteral("UPDATE tbInvent SET isFloor = 1, Floor = 40, isCeiling = 0, Ceiling = 90 "
                                   "WHERE ItemID = '10002'"));
        const db::Row own = figuresOf(s, "10002"); // supplier 102: 2 months, SSL 4
        QCOMPARE(own.number(QStringLiteral("LT")), 2.0);
        QCOMPARE(own.number(QStringLiteral("SSLMonths")), 4.0);
        QCOMPARE(own.number(QStringLiteral("SSL")), 4.0);
        QVERIFY(own.flag(QStringLiteral("IsFloor")));
        QCOMPARE(own.number(QStringLiteral("ManualFloor")), 40.0);
        QVERIFY(!own.flag(QStringLiteral("IsCeiling")));
        QCOMPARE(own.number(QStringLiteral("ManualCeiling")), 90.0);
        QCOMPARE(own.number(QStringLiteral("Floor")), 40.0);
        QCOMPARE(own.number(QStringLiteral("Ceiling")), 40.0); // no consumption: the floor alone
        QCOMPARE(own.number(QStringLiteral("Packing")), 12.0);
        QCOMPARE(own.number(QStringLiteral("BOH")), 25.0);
        const db::Row hospital = figuresOf(s, "10001"); // supplier 101 has neither
        QCOMPARE(hospital.number(QStringLiteral("LT")), 1.5);
        QCOMPARE(hospital.number(QStringLiteral("SSLMonths")), 3.0);
        const auto info = app::sp_Inv_ForOrder_Item_Info(s.db(), QStringLiteral("10002"));
        QCOMPARE(info.front().text(QStringLiteral("Item Name")), QStringLiteral("AMOXICILLIN TAB"));
    }

    // The dialog: who the item is, its figures and chart for the period, and
    // the packs it hands back with "&Use For Order"; each opening starts
    // clean, and either date reloads.
    void profileHandsBackPacks()
    {
        Scene s;
        s.db().exec(QStringLiteral("UPDATE tbHospitalInfo SET POMonthsToDeliver = 3"));
        s.db().exec(QStringLiteral("UPDATE tbInvent SET isFloor = 0, isCeiling = 0"));
        app::session().hospital.ForOrderMode = 1;
        const QDate start(2025, 1, 1);
        const QDate end(2025, 3, 31);
        for (int m = 0; m < 3; ++m)
            issued(s, "10002", QDateTime(start.addMonths(m).addDays(4), QTime(9, 0)), 30);
        auto* w = s.open<frmForOrderInfo>(QStringLiteral("frmForOrderInfo"),
                                          {{"ItemID", QStringLiteral("10002")},
                                           {"Location", QStringLiteral("PHARMACY")},
                                           {"LocationID", Pharmacy},
                                           {"StartDate", start},
                                           {"EndDate", end}});
        QCOMPARE(w->lblItemName->text(), QStringLiteral("AMOXICILLIN TAB"));
        QCOMPARE(w->lblLocation->text(), QStringLiteral("( PHARMACY )"));
        QCOMPARE(w->lblScheme->text(), QStringLiteral("Min-Stock Computation"));
        // AMC 30, floor 2 x 30 = 60 (the supplier's months before the
        // hospital's), less 25 on hand: 35 pieces, 3 packs of 12.
        QStringList shown;
        for (int row = 0; row < 8; ++row)
            shown << w->figure(row);
        QCOMPARE(shown, QStringList({"12.00", "25.00", "30.00", "60.00", "60.00", "0.00", "35.00", "3.00"}));
        QCOMPARE(w->footnote(), QStringLiteral("Total Consumption: 90"));
        auto* months = qobject_cast<QBarCategoryAxis*>(w->MSChart->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(months);
        QCOMPARE(months->categories(), QStringList({"01/2025", "02/2025", "03/2025"}));

        // The end moved back a month: the figures follow at once.
        w->dpEnd->setDate(QDate(2025, 2, 28));
        QCOMPARE(w->figure(2), QStringLiteral("30.00"));
        QCOMPARE(w->footnote(), QStringLiteral("Total Consumption: 60"));

        reftest::click(w, QStringLiteral("cmdUse"));
        QVERIFY(w->TheresEntry);
        QCOMPARE(w->QuantityForOrder, 3.0); // packs, not pieces
        QCOMPARE(w->AMC, 30.0);
        QCOMPARE(w->EndDate, QDate(2025, 2, 28));

        // The next opening, for an item the master does not know, keeps
        // nothing of this one; Close hands nothing back.
        w = s.open<frmForOrderInfo>(QStringLiteral("frmForOrderInfo"), {{"ItemID", QStringLiteral("99999")},
                                                                         {"StartDate", start},
                                                                         {"EndDate", end}});
        QVERIFY(!w->TheresEntry);
        QCOMPARE(w->QuantityForOrder, 0.0);
        QCOMPARE(w->lblItemName->text(), QString());
        QCOMPARE(w->figure(7), QString());
        QCOMPARE(w->caption(3), QStringLiteral("Ceiling"));
        reftest::click(w, QStringLiteral("cmdClose"));
        QVERIFY(!w->TheresEntry);
        QCOMPARE(w->QuantityForOrder, 0.0);
    }

    // One For Order per item: what the profile shows is what the chart (and
    // so the reports and "&Order Items") shows, by each site's rule, on the
    // same rows; at KOVA what is due on orders counts as stock. "ROP
    // Scheme" names the rule the figures follow.
    void profileIsTheChartsForOrder_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected"); // the chart's For Order by item
        QTest::addColumn<QString>("scheme");
        QTest::newRow("up to the floor") << QString() << 1 << "10001=3 10002=2 10003= 10004=2" << "Min-Stock Computation";
        QTest::newRow("up to the ceiling") << QString() << 2 << "10001=7 10002=3 10003= 10004=2"
                                           << "Floor-Ceiling Computation";
        QTest::newRow("KOVA's reorder point") << "KOVA" << 1 << "10001=15 10002=5 10003= 10004=3" << "Reorder Point";
        QTest::newRow("KOVA with the ceiling switch") << "KOVA" << 2 << "10001=15 10002=5 10003= 10004=3"
                                                      << "Reorder Point";
        QTest::newRow("TRVN") << "TRVN" << 2 << "10001=7 10002=3 10003= 10004=2" << "Floor-Ceiling Computation";
    }
    void profileIsTheChartsForOrder()
    {
        QFETCH(QString, site);
        QFETCH(int, mode);
        Scene s(site);
        app::session().hospital.ForOrderMode = mode;
        app::session().hospital.MinimumOrAverage = mode == 2;
        s.db().exec(QStringLiteral("UPDATE tbHospitalInfo SET POMonthsToDeliver = 2, SSL = 1"));
        // PARACETAMOL: 40 a month issued, 25 on hand, 3 packs of 10 due on
        // an order; AMOXICILLIN: 12 a month, none on hand; GAUZE: plenty on
        // hand; SALINE: 100.004 pieces up to its levels set by hand, two
        // packs of 100 however the pieces are shown.
        const app::ConsumptionPeriod p = app::consumptionPeriodEnding(serverToday(s));
        const int months = app::consumptionMonths(p.start, p.end);
        issued(s, "10001", p.start.addDays(10).startOfDay(), 40.0 * months);
        issued(s, "10002", p.start.addDays(10).startOfDay(), 12.0 * months);
        s.db().exec(QStringLiteral("UPDATE tbInvent SET OnHand = 0 WHERE ItemID = ?"), {QStringLiteral("10002")});
        fixtures::OrderLine l;
        l.itemId = QStringLiteral("10001");
        l.quantity = 3;
        l.unitCost = 50;
        l.packing = 10;
        s.order(1, QStringLiteral("2025-00001"), {l});
        s.item("10004", "SALINE", "101", 100, 1, {},
               {{"OnHand", 0.0}, {"isFloor", 1}, {"Floor", 100.004}, {"isCeiling", 1}, {"Ceiling", 100.004}});

        const auto chart = app::buildForOrderChart(app::sp_Inv_ListForOrder_By_GLCode(s.db(), Pharmacy),
                                                   app::forOrderSite(site), mode);
        QStringList charted, profiled;
        for (const app::ForOrderChartRow& r : chart) {
            if (!r.isItem())
                continue;
            auto* w = s.open<frmForOrderInfo>(QStringLiteral("frmForOrderInfo"), {{"ItemID", r.itemId},
                                                                                   {"Location", QStringLiteral("PHARMACY")},
                                                                                   {"LocationID", Pharmacy},
                                                                                   {"StartDate", r.startDate},
                                                                                   {"EndDate", r.endDate}});
            const double packs = app::textValue(w->figure(7));
            charted << r.itemId + QLatin1Char('=') + QString(r.forOrder).remove(QLatin1Char('.'));
            profiled << r.itemId + QLatin1Char('=') + (packs > 0 ? app::generalNumber(packs) : QString());
            QTEST(w->lblScheme->text(), "scheme");
            reftest::click(w, QStringLiteral("cmdClose"));
        }
        std::sort(charted.begin(), charted.end());
        std::sort(profiled.begin(), profiled.end());
        QTEST(charted.join(QLatin1Char(' ')), "expected");
        QCOMPARE(profiled, charted);
    }

    void manualLevelsAreCaptioned()
    {
        Scene s;
        s.db().exec(QStringLiteral("UPDATE tbInvent SET isFloor = 1, Floor = 40, isCeiling = 1, Ceiling = 90"));
        app::session().hospital.ForOrderMode = 2;
        app::session().hospital.MinimumOrAverage = true;
        auto* w = s.open<frmForOrderInfo>(QStringLiteral("frmForOrderInfo"),
                                          {{"ItemID", QStringLiteral("10001")},
                                           {"LocationID", Pharmacy},
                                           {"StartDate", QDate(2025, 1, 1)},
                                           {"EndDate", QDate(2025, 3, 31)}});
        QCOMPARE(w->caption(3), QStringLiteral("Ceiling (Manual)"));
        QCOMPARE(w->caption(4), QStringLiteral("Floor (Manual)"));
        QCOMPARE(w->figure(3), QStringLiteral("90.00"));
        QCOMPARE(w->figure(6), QStringLiteral("65.00")); // up to the ceiling, less 25 on hand
        QCOMPARE(w->figure(7), QStringLiteral("7.00"));  // packs of 10
        QCOMPARE(w->lblScheme->text(), QStringLiteral("Floor-Ceiling Computation"));
    }
};

QTEST_MAIN(TestForOrderProfile)
#include "tst_for_order_profile.moc"
