// The consumption graph: its period, footnote and order figures, the
// monthly rows against the average, and the window's reactions and Apply.
#include "PurchasingScene.h"

#include "app/shared/for_order.h"
#include "purchasing/consumption_graph.h"
#include "purchasing/frmGraphCons.h"
#include "support/SystemMouse.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGuiApplication>
#include <QPushButton>
#include <QStyleHints>

using namespace potest;
using purchasing::frmGraphCons;

namespace {

// Registers the window factory on every call and then opens it with fixed inputs: location 19
// (PHARMACY), no start or end date, minimum stock 0, Free 2, a new order. Only the item, the free
// goods and NoUpdate vary, so each test's expected figures rest on these values.
frmGraphCons* graph(Scene& s, const QString& item, const QVariantList& free = {}, bool noUpdate = false)
{
    app::WindowRegistry::instance().registerWindow(QStringLiteral("frmGraphCons"),
                                                   [] { return new frmGraphCons; });
    return s.open<frmGraphCons>(QStringLiteral("frmGraphCons"),
                                {{"ItemCode", item}, {"LocationID", "19"}, {"Location", "PHARMACY"},
                                 {"StartDate", ""}, {"EndDate", ""}, {"MinStock", 0.0}, {"Free", 2},
                                 {"MinStockOrAvg", false}, {"NoUpdate", noUpdate}, {"FreeGoods", free},
                                 {"PORecordNumber", 0}, {"PONumber", "New"}});
}

// Records an issue at location 19 under summary code WD. The consumption queries below ask for
// that same code, so these rows are what they count.
void issued(Scene& s, const char* item, const QDateTime& when, double quantity)
{
    s.insert("tbInvStockCard", {{"LocationID", "19"}, {"ItemID", item}, {"TransDate", db::toDb(when)},
                                {"SummaryCode", "WD"}, {"Quantity", quantity}, {"Balance", 0.0}});
}

} // namespace

class TestPOGraph : public QObject {
    Q_OBJECT

private slots:
    // With no start given, the rows expect the period to end on the last day of the month before
    // today. They expect it to start six calendar months before that end, clamped to the month's
    // length: 31 August gives 28 February, and 30 June gives 30 December. A given start is kept,
    // but one after the end is pulled back to the end.
    void period_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("expectedStart");
        QTest::addColumn<QDate>("expectedEnd");
        QTest::newRow("end 31 August: start on the last day of February")
            << QDate(2025, 9, 10) << QDate() << QDate(2025, 2, 28) << QDate(2025, 8, 31);
        QTest::newRow("an end in June starts the year before")
            << QDate(2025, 7, 1) << QDate() << QDate(2024, 12, 30) << QDate(2025, 6, 30);
        QTest::newRow("an end in January") << QDate(2025, 2, 14) << QDate() << QDate(2024, 7, 31)
                                           << QDate(2025, 1, 31);
        QTest::newRow("a start passed") << QDate(2025, 9, 10) << QDate(2025, 5, 3) << QDate(2025, 5, 3)
                                        << QDate(2025, 8, 31);
        QTest::newRow("a start past the end") << QDate(2025, 9, 10) << QDate(2025, 9, 5) << QDate(2025, 8, 31)
                                              << QDate(2025, 8, 31);
    }
    void period()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QFETCH(QDate, expectedStart);
        QFETCH(QDate, expectedEnd);
        // The order of the arguments is the chosen start first, then today.
        const purchasing::GraphPeriod p = purchasing::graphPeriod(start, today);
        QCOMPARE(p.start, expectedStart);
        QCOMPARE(p.end, expectedEnd);
    }

    void footnote()
    {
        // The word month is singular only for 1. The quantity drops needless decimals, so 18 is
        // shown, not 18.0.
        QCOMPARE(purchasing::consumptionFootnote(7.5, 1), QStringLiteral("A total of 7.5 for 1 month."));
        QCOMPARE(purchasing::consumptionFootnote(18, 6), QStringLiteral("A total of 18 for 6 months."));
    }

    void packs_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("packing");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<double>("packs");
        QTest::addColumn<double>("pieces");
        // Traced with 3 months: 50 × 3 − 40 = 110 pieces, which is 11 packs of 10. A negative on
        // hand adds (150 + 20 = 170), but on the minimum basis it counts as 0 (60 × 3 = 180). Part
        // packs go up: 25 pieces in packs of 10 make 3 packs, and −27 pieces make −2 packs. With
        // packing 0, 6 − 1 = 5 pieces give 5 packs.
        QTest::newRow("average basis") << 50.0 << 0.0 << 40.0 << 10.0 << false << 11.0 << 110.0;
        QTest::newRow("a negative on hand counts on the average") << 50.0 << 0.0 << -20.0 << 10.0 << false << 17.0
                                                                  << 170.0;
        QTest::newRow("minimum basis: a negative on hand is none") << 0.0 << 60.0 << -20.0 << 10.0 << true << 18.0
                                                                   << 180.0;
        QTest::newRow("packing 0 divides by 1") << 2.0 << 0.0 << 1.0 << 0.0 << false << 5.0 << 5.0;
        QTest::newRow("2.5 packs are 3") << 50.0 << 0.0 << 125.0 << 10.0 << false << 3.0 << 25.0;
        QTest::newRow("too much on hand") << 1.0 << 0.0 << 30.0 << 10.0 << false << -2.0 << -27.0;
    }
    void packs()
    {
        QFETCH(double, a);
        QFETCH(double, m);
        QFETCH(double, h);
        QFETCH(double, packing);
        QFETCH(bool, minimum);
        QFETCH(double, packs);
        QFETCH(double, pieces);
        // The third argument multiplies the average or minimum, as the rows trace. The sixth is
        // the cost per pack, since totalCost is checked as packs × 2.5. ForOrder is packs ×
        // packing, so the packing-0 row gives 0.
        const purchasing::OrderFigures f = purchasing::orderFigures(a, m, 3, h, packing, 2.5, minimum);
        QCOMPARE(f.packs, packs);
        QCOMPARE(f.pieces, pieces);
        QCOMPARE(f.forOrder, packs * packing);
        QCOMPARE(f.totalCost, packs * 2.5);
    }

    // The months charted add up to the total behind the average of the
    // same period; the last day counts whole.
    void chartAgreesWithAverage()
    {
        Scene s;
        const purchasing::GraphPeriod p = purchasing::graphPeriod({}, QDate::currentDate());
        // An issue at 23:00 on the end date must still fall inside the period.
        issued(s, "10002", p.end.startOfDay().addSecs(23 * 3600), 4);
        issued(s, "10002", p.start.startOfDay(), 1);
        issued(s, "10002", p.start.addMonths(1).startOfDay(), 2);
        issued(s, "10002", p.end.addDays(1).startOfDay(), 50);           // after the period
        issued(s, "10002", p.start.addDays(-1).startOfDay(), 50);        // before it
        const auto rows = app::sp_Inv_ConsumptionPerMonth(s.db(), QStringLiteral("10002"), QStringLiteral("19"),
                                                          QStringLiteral("WD"), p.start, p.end);
        // Only the three months with an issue give rows: the start's month, the next month and the
        // end's month. They hold 1 + 2 + 4 = 7.
        QCOMPARE(rows.size(), size_t(3));
        // The first row is labelled with the start month in the C locale, as in "Feb 2025".
        QCOMPARE(rows.front().text(QStringLiteral("Period")), QLocale::c().toString(p.start, QStringLiteral("MMM yyyy")));
        // The last row is the end's month, holding the late-evening issue of 4.
        QCOMPARE(rows.back().number(QStringLiteral("Quantity")), 4.0);
        double total = 0;
        for (const db::Row& r : rows)
            total += r.number(QStringLiteral("Quantity"));
        QCOMPARE(total, 7.0);
        // The average is the period's total spread over its months, so multiplying back by the
        // month count gives the charted total exactly.
        QCOMPARE(app::GetAverageConsumption(s.db(), QStringLiteral("10002"), QStringLiteral("19"), p.start, p.end,
                                            QStringLiteral("WD")) * app::consumptionMonths(p.start, p.end),
                 total);

        frmGraphCons* w = graph(s, QStringLiteral("10002"));
        QCOMPARE(w->footnote(), QStringLiteral("A total of 7 for 3 months."));
        // The chart's first series must be a bar series with a single set named Months. Its third
        // bar matches the last monthly row.
        auto* series = qobject_cast<QBarSeries*>(w->chart()->series().value(0));
        QVERIFY(series);
        QCOMPARE(series->barSets().size(), 1);
        QCOMPARE(series->barSets().first()->label(), QStringLiteral("Months"));
        QCOMPARE(series->barSets().first()->at(2), 4.0);
        QCOMPARE(label(w, "lblProdCode"), QStringLiteral("10002"));
    }

    // No rows: "No data.", the boxes closed; the figures still follow. The
    // figures and For Order follow the months, and Apply hands back
    // whether there is something to order.
    void reactions()
    {
        Scene s;
        frmGraphCons* w = graph(s, QStringLiteral("10001"));
        // Item 10001 has no issues in this scene, so the chart shows only its title and the month
        // box stays disabled.
        QCOMPARE(w->chart()->title(), QStringLiteral("No data."));
        QVERIFY(!enabled(w, QStringLiteral("txtMonths")));
        // 25 on hand, no consumption: nothing to order.
        QCOMPARE(label(w, "lblForOrder").trimmed(), QStringLiteral("-20"));
        CLICK(w, QStringLiteral("cmdOK"));
        // With nothing to order, Apply reports no entry and hands back the Free value it was
        // opened with.
        QCOMPARE(w->property("HaveEntry").toBool(), false);
        QCOMPARE(w->property("Free").toLongLong(), 2);

        // 3 a month over six months, packs of 1, delivery 1.5 months:
        // 4.5 - 25 on hand is nothing; 12 months make 36 - 25 = 11.
        s.item("10004", "SYRINGE", "101", 1, 2.0, {}, {});
        const purchasing::GraphPeriod p = purchasing::graphPeriod({}, QDate::currentDate());
        for (int k = 0; k < 6; ++k)
            issued(s, "10004", p.start.addMonths(k).startOfDay().addSecs(3600), 3);
        w = graph(s, QStringLiteral("10004"));
        QVERIFY(enabled(w, QStringLiteral("txtMonths")));
        QCOMPARE(w->property("HaveEntry").toBool(), false);
        // Typing the months recomputes the figures at once: 3 × 12 = 36, less 25 on hand, is 11
        // pieces, which is 11 packs of 1.
        reftest::type(w, QStringLiteral("txtMonths"), QStringLiteral("12"));
        QCOMPARE(label(w, "lblWithdraw"), QStringLiteral("11"));
        QCOMPARE(label(w, "lblForOrder").trimmed(), QStringLiteral("11"));
        // A blank free box is handed back as 0 on Apply.
        reftest::type(w, QStringLiteral("txtFree"), QString());
        CLICK(w, QStringLiteral("cmdOK"));
        QCOMPARE(w->property("HaveEntry").toBool(), true);
        QCOMPARE(w->property("ForOrder").toDouble(), 11.0);
        // DownTime carries the months typed, not the 1.5 months of delivery.
        QCOMPARE(w->property("DownTime").toDouble(), 12.0);
        QCOMPARE(w->property("Free").toLongLong(), 0);
    }

    // The line's own item by its exact code, though its code begins
    // another item's: no look-up dialog, and that item charted.
    void exactItem()
    {
        Scene s;
        s.item("1000", "COTTON", "101", 1, 1.0, {}, {});
        frmGraphCons* w = graph(s, QStringLiteral("1000"));
        // Code 1000 is the start of other items' codes. An exact match must still open no look-up
        // dialog.
        QVERIFY(s.prompts.dialogsSeen.isEmpty());
        QCOMPARE(label(w, "lblProdCode"), QStringLiteral("1000"));
        QCOMPARE(label(w, "lblProdName"), QStringLiteral("COTTON TAB"));
    }

    // The free goods are the order's: Apply gives back the rows with a
    // description; an order that is not open keeps them as they came.
    void freeGoods()
    {
        Scene s;
        const QVariantList free{QVariantMap{{"code", "10002"}, {"description", "AMOXICILLIN TAB"}, {"quantity", 3.0}}};
        // With NoUpdate set, Add is disabled and the quantity column is locked. The edit below
        // then does not reach what Apply hands back.
        frmGraphCons* w = graph(s, QStringLiteral("10003"), free, true);
        QVERIFY(!enabled(w, QStringLiteral("cmdAdd")));
        QVERIFY(grid(w, "geFree")->colLocked(2));
        grid(w, "geFree")->setCellText(1, 2, QStringLiteral("9"));
        CLICK(w, QStringLiteral("cmdOK"));
        QCOMPARE(w->property("FreeGoods").toList(), free);

        // The same list, now open to change. The grid's first data row is 1, so Add makes a third
        // row.
        w = graph(s, QStringLiteral("10003"), free, false);
        app::GridEntry* g = grid(w, "geFree");
        CLICK(w, QStringLiteral("cmdAdd"));
        QCOMPARE(g->rows(), 3);
        g->setCellText(2, 0, QStringLiteral("10001"));
        g->setCurrentCell(2, 0);
        // A look-up on the typed code fills the description from the item.
        emit g->lookupRequested(2, 0);
        QCOMPARE(g->cellText(2, 1), QStringLiteral("PARACETAMOL TAB"));
        // A blanked quantity comes back as 0.0, not as an empty value.
        g->setCellText(1, 2, QString());
        CLICK(w, QStringLiteral("cmdOK"));
        const QVariantList back = w->property("FreeGoods").toList();
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[0].toMap().value("quantity").toDouble(), 0.0);
        QCOMPARE(back[1].toMap().value("code").toString(), QStringLiteral("10001"));
        // Apply writes nothing to tbInvPOFree. The rows go back only through the FreeGoods
        // property.
        QCOMPARE(s.count(QStringLiteral("tbInvPOFree")), 0);
    }

    // A code typed over a free good and not left: OK looks it up first and
    // waits. Nothing found, the free good stays the item looked up, and the
    // next OK gives it back as it was.
    void aFreeGoodTypedOverIsLookedUpFirst()
    {
        Scene s;
        const QVariantList free{QVariantMap{{"code", "10002"}, {"description", "AMOXICILLIN TAB"}, {"quantity", 3.0}}};
        frmGraphCons* w = graph(s, QStringLiteral("10003"), free, false);
        app::GridEntry* g = grid(w, "geFree");
        g->setFocus();
        g->setCurrentCell(1, 0);
        // The keys go into the open editor, so XYZ is typed but not yet committed to the cell.
        QTest::keyClicks(g->view(), QStringLiteral("XYZ"));
        CLICK(w, QStringLiteral("cmdOK"));
        // OK first looks up the pending code. It shows one dialog, stays open, and puts the
        // earlier code back in the cell.
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        QVERIFY(w->isVisible());
        QCOMPARE(g->cellText(1, 0), QStringLiteral("10002"));
        // Pressed again after the double-click interval: a press of its own.
        testsupport::SystemMouse::click(control<QPushButton>(w, QStringLiteral("cmdOK")),
                                        QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QVERIFY(!w->isVisible());
        // The second press closes the window and returns the list unchanged.
        QCOMPARE(w->property("FreeGoods").toList(), free);
    }
};

// Uses the widget application main, since the test opens windows and sends clicks.
QTEST_MAIN(TestPOGraph)
#include "tst_po_graph.moc"
