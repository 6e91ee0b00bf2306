// The for-order list of a location on both engines: the same figures as the
// item profile reads, its items and order, the last requisition and
// delivery, the recompute, the item information for ordering, and the
// for-order report's rows.
#include "RequisitionScene.h"

#include "app/reports/ReportLaunch.h"
#include "app/reports/report_fillers.h"
#include "app/reports/report_fillers_procedures.h"
#include "app/shared/for_order_chart.h"
#include "app/shared/for_order_figures.h"
#include "app/shared/for_order_list.h"
#include "requisitions/requisition_procedures.h"

using rivtest::Scene;

namespace {

// Location id that every test reads. The other id, "18", keeps none of the scene's items, so every
// list for it comes back empty.
const QString Pharmacy = QStringLiteral("19");

// The scene's items under generics: PARACETAMOL and GAUZE under "G1"
// ANALGESICS, AMOXICILLIN by brand; "10004" ASPIRIN of supplier 102 under
// G1 too, inactive at the pharmacy.
void generics(Scene& s)
{
    // Registers the generic so the list can show "ANALGESICS" as the Description of the rows under
    // G1.
    s.insert("tbforGeneric", {{"GenericID", "G1"}, {"GenericName", "ANALGESICS"}});
    // Puts 10001 and 10003 under G1. 10002 keeps no generic and is listed as a brand row by its
    // item name.
    s.db().exec(QStringLiteral("UPDATE tbInvMaster SET GenericID = 'G1' WHERE ItemID IN ('10001', '10003')"));
    // ASPIRIN joins G1, but the last map sets ItemStatus 1 at the location. The list is expected
    // to leave it out, so the expected codes below never include 10004.
    s.item("10004", "ASPIRIN", "102", 100, 1, {{"GenericID", "G1"}}, {{"ItemStatus", 1}});
}

// Keeps each row's ItemID in the list's own order, so a comparison checks order as well as
// membership.
QStringList codes(const std::vector<db::Row>& rows)
{
    QStringList out;
    for (const db::Row& r : rows)
        out << r.text(QStringLiteral("ItemID"));
    return out;
}

} // namespace

class TestForOrderList : public QObject {
    Q_OBJECT

private slots:
    // Every item of the location: the profile's figures, a generic's rows
    // together, brand rows by their name; inactive items left out.
    void listIsTheProfilesFigures()
    {
        // Each slot builds its own Scene, so no test sees another's rows.
        Scene s;
        generics(s);
        // Three packs of ten of 10001 on an order: 3 x 10 = 30 pieces in transit, read back as IT
        // below.
        fixtures::OrderLine l;
        l.itemId = QStringLiteral("10001");
        l.quantity = 3;
        l.unitCost = 50;
        l.packing = 10;
        s.order(1, QStringLiteral("2025-00001"), {l});
        // A manual floor of 70 on 10002, which LTSales must report ahead of any computed floor.
        s.db().exec(QStringLiteral("UPDATE tbInvent SET isFloor = 1, Floor = 70 WHERE ItemID = '10002'"));
        const std::vector<db::Row> list = app::sp_Inv_ListForOrder_By_GLCode(s.db(), Pharmacy);
        // By generic name, a brand row by its item name: AMOXICILLIN's brand
        // row before ANALGESICS, whose items follow by name.
        QCOMPARE(codes(list), QStringList({"10002", "10003", "10001"}));
        // Each listed row must carry the same figures as the single-item query. front() relies on
        // that query returning a row for every listed item.
        for (const db::Row& row : list) {
            const db::Row figures = app::sp_Inv_Item_ForOrder(s.db(), row.text(QStringLiteral("ItemID")), Pharmacy,
                                                              {}, {}).front();
            for (const char* column : {"Packing", "AMC", "BOH", "IT", "LT", "SSLMonths", "SSL", "IsFloor",
                                       "ManualFloor", "IsCeiling", "ManualCeiling", "Floor", "Ceiling"})
                QCOMPARE(row.number(QLatin1String(column)), figures.number(QLatin1String(column)));
        }
        // The list's order is checked above, so list[1] is GAUZE, one of G1's two items.
        const db::Row& gauze = list[1];
        QCOMPARE(gauze.integer(QStringLiteral("WithGLCode")), 1);
        QCOMPARE(gauze.text(QStringLiteral("GLCode")), QStringLiteral("G1"));
        QCOMPARE(gauze.text(QStringLiteral("Description")), QStringLiteral("ANALGESICS"));
        QCOMPARE(gauze.text(QStringLiteral("Item Name")), QStringLiteral("GAUZE TAB"));
        QCOMPARE(gauze.number(QStringLiteral("AMC")), 3.0);
        // The brand row 10002 carries no generic.
        QCOMPARE(list[0].integer(QStringLiteral("WithGLCode")), 0);
        // list[2] is 10001, with the 30 pieces due on the order.
        QCOMPARE(list[2].number(QStringLiteral("IT")), 30.0);
        QCOMPARE(list[0].number(QStringLiteral("LTSales")), 70.0); // the manual floor first
        QCOMPARE(gauze.number(QStringLiteral("ADU")), 0.1);

        // By supplier: the master's supplier, as typed, never as SQL.
        QCOMPARE(codes(app::sp_Inv_ListForOrder_By_GLCodePerSupplier(s.db(), Pharmacy, QStringLiteral("102"))),
                 QStringList({"10002"}));
        // Supplier 101 keeps the generic order of the full list: GAUZE before PARACETAMOL.
        QCOMPARE(codes(app::sp_Inv_ListForOrder_By_GLCodePerSupplier(s.db(), Pharmacy, QStringLiteral("101"))),
                 QStringList({"10003", "10001"}));
        // A quote-laden id matches nothing, so the supplier is compared as a value and never
        // spliced into the query.
        QVERIFY(app::sp_Inv_ListForOrder_By_GLCodePerSupplier(s.db(), Pharmacy, QStringLiteral("1' OR '1'='1")).empty());
        // An empty supplier lists nothing rather than every item.
        QVERIFY(app::sp_Inv_ListForOrder_By_GLCodePerSupplier(s.db(), Pharmacy, QString()).empty());
        QVERIFY(app::sp_Inv_ListForOrder_By_GLCode(s.db(), QStringLiteral("18")).empty());
    }

    // The last requisition line of the item at the location, and the days
    // since its last delivery there.
    void lastRequisitionAndDelivery()
    {
        Scene s;
        // Dates come from the server's today, so the days counted on the server match the dates
        // written here.
        const QDate today = app::serverToday(s.db());
        QCOMPARE(s.requisition(Pharmacy, today.addDays(-20), {Scene::line("10002", 4)}).outcome,
                 requisitions::SaveOutcome::Saved);
        // The later of the two requisitions at the pharmacy, so its number, quantity and date are
        // the ones expected.
        const auto last = s.requisition(Pharmacy, today.addDays(-5), {Scene::line("10002", 6)});
        // Location 18's requisition is more recent, but it must not count for the pharmacy.
        s.requisition(QStringLiteral("18"), today.addDays(-1), {Scene::line("10002", 9)});
        // A "PU" delivery twelve days back, so Interval reads 12 and the info's delivery below
        // reads 24 on that date.
        s.insert("tbInvStockCard", {{"LocationID", Pharmacy}, {"ItemID", "10002"}, {"SummaryCode", "PU"},
                                    {"TransDate", today.addDays(-12).startOfDay()}, {"Quantity", 24.0},
                                    {"Balance", 24.0}});
        const auto list = app::sp_Inv_ListForOrder_By_GLCode(s.db(), Pharmacy);
        const db::Row& amox = list[0];
        QCOMPARE(amox.text(QStringLiteral("ItemID")), QStringLiteral("10002"));
        QCOMPARE(amox.text(QStringLiteral("PR #")), last.rivNumber);
        QCOMPARE(amox.number(QStringLiteral("PR Qty")), 6.0);
        QCOMPARE(amox.dateTime(QStringLiteral("PR Date")).date(), today.addDays(-5));
        QCOMPARE(amox.number(QStringLiteral("Interval")), 12.0);
        const db::Row& gauze = list[1];
        // GAUZE has no requisition, so it reads an empty number, a null date and an Interval of 0.
        QCOMPARE(gauze.text(QStringLiteral("PR #")), QString());
        QVERIFY(gauze.isNull(QStringLiteral("PR Date")));
        QCOMPARE(gauze.number(QStringLiteral("Interval")), 0.0);

        // NOSUCH gets no entry, hence two entries. 10003 has an entry, though it has no delivery,
        // with zero quantity and an invalid date.
        const auto info = app::sp_Inv_GLCode_Info(s.db(), Pharmacy, {"10002", "10003", "NOSUCH"});
        QCOMPARE(info.size(), 2);
        QCOMPARE(info["10002"].DQty, 24.0);
        QCOMPARE(info["10002"].DDate.date(), today.addDays(-12));
        QCOMPARE(info["10002"].UOM, QStringLiteral("BOX"));
        QCOMPARE(info["10002"].UOM_ID, QStringLiteral("1"));
        QCOMPARE(info["10002"].ListCost, 2.5);
        QCOMPARE(info["10003"].DQty, 0.0);
        QVERIFY(!info["10003"].DDate.isValid());
    }

    // One transaction writes every item's AMC, in batches with progress.
    void recompute()
    {
        Scene s;
        QList<int> progress;
        // The callback checks that the total is every item of the location, 3.
        const int written = requisitions::recomputeForOrder(s.db(), Pharmacy, false, [&](int done, int total) {
            QCOMPARE(total, 3);
            progress << done;
        });
        QCOMPARE(written, 3);
        // Only one progress call, at 3, so all three items went in a single batch.
        QCOMPARE(progress, QList<int>{3});
        QCOMPARE(s.value(QStringLiteral("SELECT AveConsumption FROM tbInvent WHERE ItemID = '10003'")).toDouble(), 3.0);
        QCOMPARE(s.value(QStringLiteral("SELECT AveConsumption FROM tbInvent WHERE ItemID = '10001'")).toDouble(), 0.0);
        // The list reads the AveConsumption stored by the recompute.
        const auto list = app::sp_Inv_ListForOrder_By_GLCode(s.db(), Pharmacy);
        QCOMPARE(list[1].text(QStringLiteral("ItemID")), QStringLiteral("10003"));
        QCOMPARE(list[1].number(QStringLiteral("AveConsumption")), 3.0);
    }

    // The report's rows are the chart's items with their For Order; each
    // session keeps its own.
    void reportRowsAreTheChart()
    {
        Scene s;
        generics(s);
        // 10003 loses its stock, giving the chart something to order for it.
        s.db().exec(QStringLiteral("UPDATE tbInvent SET OnHand = 0 WHERE ItemID = '10003'"));
        app::insertForOrderReport(s.db(), QStringLiteral("OTHER"), Pharmacy, {}, app::ForOrderSite::General, 1);
        QVERIFY(app::FillForOrderReport(Pharmacy));
        // A second fill must not double the session's rows; the comparison below would catch extra
        // rows.
        QVERIFY(app::FillForOrderReport(Pharmacy)); // a refill replaces, never adds
        const QString key = app::ReportSessionKey();
        // The chart is built from the same list, with the General rule and the session's mode, as
        // the fill's reference.
        const auto chart = app::buildForOrderChart(app::sp_Inv_ListForOrder_By_GLCode(s.db(), Pharmacy),
                                                   app::ForOrderSite::General, app::session().hospital.ForOrderMode);
        const auto rows = s.db().select(QStringLiteral("SELECT ItemID, GenericID, GenericName, ForOrder, Packing "
                                                       "FROM tbInvRptForOrder WHERE SessionKey = ? ORDER BY ItemID"),
                                        {key});
        QStringList got, expected;
        for (const db::Row& r : rows)
            got << r.text(QStringLiteral("ItemID")) + QLatin1Char('/') + r.text(QStringLiteral("GenericID")) +
                       QLatin1Char('/') + QString::number(r.number(QStringLiteral("ForOrder")));
        // Keeps only item rows (group rows have no report row) and sorts them by ItemID to match
        // the SELECT's ORDER BY.
        std::vector<const app::ForOrderChartRow*> items;
        for (const app::ForOrderChartRow& c : chart)
            if (c.isItem())
                items.push_back(&c);
        std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->itemId < b->itemId; });
        for (const app::ForOrderChartRow* c : items)
            expected << c->itemId + QLatin1Char('/') + c->glCode + QLatin1Char('/') +
                            QString::number(c->forOrderValue());
        QCOMPARE(got, expected);
        // The fills for this session did not touch OTHER's rows.
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvRptForOrder WHERE SessionKey = 'OTHER'")).toInt(), 3);
        // One classification only.
        s.insert("tbInvClassification", {{"ItemClassificationID", "C1"}, {"ItemClassificationName", "DRUGS"}});
        // Only 10002 is in C1, so a fill filtered to C1 must leave that item alone.
        s.db().exec(QStringLiteral("UPDATE tbInvMaster SET ItemClassificationID = 'C1' WHERE ItemID = '10002'"));
        QVERIFY(app::FillForOrderReport(Pharmacy, {QStringLiteral("C1")}));
        QCOMPARE(s.value(QStringLiteral("SELECT ItemID FROM tbInvRptForOrder WHERE SessionKey = ?"), {key}).toString(),
                 QStringLiteral("10002"));
    }
};

// Qt Test's main runs every private slot in declaration order.
QTEST_MAIN(TestForOrderList)
#include "tst_for_order_list.moc"
