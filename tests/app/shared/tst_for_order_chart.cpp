// The for-order chart as data, without a window or a database: how list
// rows become folders, item rows and brand rows, each item's packs to order
// by the site's rule, the colours and folder totals, ticking and the search.
#include "app/shared/for_order_chart.h"

#include <QtTest>

using namespace app;

namespace {

// A list row as the for-order list gives it; `values` adds or replaces.
db::Row listRow(const QString& item, const QString& glCode, int withGLCode, const QVariantMap& values = {})
{
    QVariantMap m{{"WithGLCode", withGLCode}, {"GLCode", glCode}, {"Description", "GENERIC " + glCode},
                  {"Item Name", "ITEM " + item}, {"ItemID", item}, {"Packing", 1.0}, {"AMC", 0.0},
                  {"BOH", 0.0}, {"IT", 0.0}, {"SSL", 0.0}, {"LT", 0.0}, {"SSLMonths", 0.0}, {"IsFloor", 0},
                  {"ManualFloor", 0.0}, {"IsCeiling", 0}, {"ManualCeiling", 0.0}, {"ADU", 0.0}, {"LTSales", 0.0},
                  {"Buffer", 0.0}, {"Ceiling", 0.0}, {"StartDate", QDate(2025, 1, 1)}, {"EndDate", QDate(2025, 6, 30)},
                  {"PR Date", QVariant()}, {"PR #", QString()}, {"PR Qty", 0.0}, {"Interval", 0.0}};
    for (auto it = values.begin(); it != values.end(); ++it)
        m.insert(it.key(), it.value());
    return db::Row(m.keys(), m.values());
}

// The chart's rows as letters: F folder, I item in a folder, B brand row,
// each with its code ("F:G1 I:1 B:3").
QString shape(const std::vector<ForOrderChartRow>& rows)
{
    QStringList out;
    for (const ForOrderChartRow& r : rows) {
        const char* kind = r.isFolder() ? "F" : r.kind == ChartRowKind::Item ? "I" : "B";
        out << QLatin1String(kind) + QLatin1Char(':') + (r.isFolder() ? r.glCode : r.itemId);
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestForOrderChart : public QObject {
    Q_OBJECT

private slots:
    // Folders open a run of one generic's rows; brand rows stand alone.
    void grouping_data()
    {
        QTest::addColumn<QStringList>("list"); // item:glCode:withGLCode
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QList<int>>("folderOfRows");
        QTest::newRow("a generic with one item") << QStringList{"1:G1:1"} << "F:G1 I:1" << QList<int>{-1, 0};
        QTest::newRow("a generic in one run") << QStringList{"1:G1:1", "2:G1:1", "3::0"} << "F:G1 I:1 I:2 B:3"
                                              << QList<int>{-1, 0, 0, -1};
        QTest::newRow("interrupted by another generic: two folders")
            << QStringList{"1:G1:1", "2:G2:1", "3:G1:1"} << "F:G1 I:1 F:G2 I:2 F:G1 I:3"
            << QList<int>{-1, 0, -1, 2, -1, 4};
        QTest::newRow("interrupted by brand rows: one folder")
            << QStringList{"1:G1:1", "2::0", "3:G1:1"} << "F:G1 I:1 B:2 I:3" << QList<int>{-1, 0, -1, -1};
        QTest::newRow("a brand whose generic is gone") << QStringList{"1:G9:0", "2:G9:0"} << "B:1 B:2"
                                                       << QList<int>{-1, -1};
        QTest::newRow("an empty list") << QStringList{} << "" << QList<int>{};
    }
    void grouping()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, expected);
        QFETCH(QList<int>, folderOfRows);
        std::vector<db::Row> rows;
        for (const QString& spec : list) {
            const QStringList p = spec.split(QLatin1Char(':'));
            rows.push_back(listRow(p[0], p[1], p[2].toInt()));
        }
        const std::vector<ForOrderChartRow> chart = buildForOrderChart(rows, ForOrderSite::General, 1);
        QCOMPARE(shape(chart), expected);
        for (int r = 0; r < int(chart.size()); ++r) {
            QCOMPARE(folderOf(chart, r), folderOfRows.at(r));
            // Built closed: only folders and rows in no folder are shown;
            // nothing ticked, every folder disabled.
            QCOMPARE(rowShown(chart, r), folderOfRows.at(r) < 0);
            QVERIFY(!chart[r].ticked);
            QCOMPARE(chart[r].disabled, chart[r].isFolder());
        }
        // Item rows in a folder are indented under it; brand rows are not.
        for (const ForOrderChartRow& r : chart)
            if (r.isItem())
                QCOMPARE(r.description,
                         (r.kind == ChartRowKind::Item ? QStringLiteral("    ITEM ") : QStringLiteral("ITEM ")) + r.itemId);
    }

    // The packs to order of a row, by each site's rule.
    void packsToOrder_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVariantMap>("figures");
        QTest::addColumn<QString>("forOrder");
        const int general = int(ForOrderSite::General);
        const int kova = int(ForOrderSite::KOVA);
        // Floor LT x AMC = 60, ceiling + SSLMonths x AMC = 90.
        const QVariantMap base{{"AMC", 30.0}, {"LT", 2.0}, {"SSLMonths", 1.0}, {"BOH", 20.0}, {"IT", 5.0},
                               {"Packing", 10.0}};
        auto with = [&](const QVariantMap& more) {
            QVariantMap m = base;
            for (auto it = more.begin(); it != more.end(); ++it)
                m.insert(it.key(), it.value());
            return m;
        };
        QTest::newRow("mode 1: up to the floor") << general << 1 << base << "4";          // 35 pieces
        QTest::newRow("mode 2: up to the ceiling") << general << 2 << base << "7";        // 65
        QTest::newRow("another mode orders nothing") << general << 0 << base << "";
        QTest::newRow("manual floor") << general << 1 << with({{"IsFloor", 1}, {"ManualFloor", 100.0}}) << "8";
        QTest::newRow("manual ceiling") << general << 2 << with({{"IsCeiling", 1}, {"ManualCeiling", 45.0}}) << "2";
        QTest::newRow("negative stock counts as 0") << general << 1 << with({{"BOH", -50.0}}) << "6";
        QTest::newRow("packing 0 counts as 1") << general << 1 << with({{"Packing", 0.0}}) << "35";
        QTest::newRow("negative packing counts as 1") << general << 1 << with({{"Packing", -4.0}}) << "35";
        QTest::newRow("a large packing") << general << 1 << with({{"AMC", 100000.0}, {"Packing", 40000.0}}) << "5";
        QTest::newRow("enough stock: nothing") << general << 1 << with({{"BOH", 60.0}}) << "";
        QTest::newRow("NULL figures read 0") << general << 1 << QVariantMap{{"AMC", QVariant()}, {"Packing", QVariant()}}
                                             << "";
        // KOVA: LTSales 20 (LT x AMC), Buffer 10 (SSLMonths x AMC), a
        // ceiling of 40 set by hand; Ceiling - (stock - LTSales) when LTSales
        // + Buffer exceeds the stock, which is on hand and in transit.
        auto kovaWith = [&](double boh, double it) {
            return QVariantMap{{"AMC", 10.0}, {"LT", 2.0}, {"SSLMonths", 1.0}, {"IsCeiling", 1},
                               {"ManualCeiling", 40.0}, {"Packing", 1.0}, {"BOH", boh}, {"IT", it}};
        };
        QTest::newRow("KOVA: LT + Buffer above BOH") << kova << 1 << kovaWith(25, 0) << "35.";
        QTest::newRow("KOVA: LT + Buffer equal to BOH") << kova << 1 << kovaWith(30, 0) << "";
        QTest::newRow("KOVA: negative stock keeps its sign") << kova << 1 << kovaWith(-5, 0) << "65.";
        QTest::newRow("KOVA: in transit is stock to come") << kova << 1 << kovaWith(10, 5) << "45.";
        QTest::newRow("KOVA: enough due on orders, nothing") << kova << 2 << kovaWith(20, 10) << "";
        QTest::newRow("KOVA: a manual floor is the lead time's sales")
            << kova << 1
            << QVariantMap{{"AMC", 10.0}, {"LT", 2.0}, {"IsFloor", 1}, {"ManualFloor", 50.0}, {"BOH", 40.0},
                           {"IT", 5.0}, {"Packing", 10.0}}
            << "6."; // ceiling 50: 50 - (45 - 50) = 55 pieces
    }
    void packsToOrder()
    {
        QFETCH(int, site);
        QFETCH(int, mode);
        QFETCH(QVariantMap, figures);
        QFETCH(QString, forOrder);
        const std::vector<ForOrderChartRow> chart =
            buildForOrderChart({listRow("1", {}, 0, figures)}, ForOrderSite(site), mode);
        QCOMPARE(chart.size(), std::size_t(1));
        QCOMPARE(chart[0].forOrder, forOrder);
        QCOMPARE(chart[0].computedForOrder, forOrder);
        QCOMPARE(chart[0].rowColour, forOrder.isEmpty() ? ChartColour::None : ChartColour::ItemByBrand);
    }

    // The reorder-point site shows its own figures in the chart's columns,
    // the daily use among them, and keeps that unit when the profile hands
    // a monthly AMC back.
    void kovaColumns()
    {
        auto chart = buildForOrderChart(
            {listRow("1", "G1", 1, {{"AMC", 45.0}, {"LT", 2.0}, {"SSLMonths", 1.0}, {"LTSales", 90.0},
                                    {"Buffer", 45.0}, {"Ceiling", 135.0}, {"BOH", 25.0}, {"IT", 5.0},
                                    {"Packing", 4.0}})},
            ForOrderSite::KOVA, 1);
        QCOMPARE(chart[1].amc, QStringLiteral("1.5"));
        QCOMPARE(chart[1].amcMonthly, 45.0);
        QCOMPARE(chart[1].inTransit, 180.0); // R.O.P = Buffer + Ceiling
        QCOMPARE(chart[1].ssl, 135.0);
        QCOMPARE(chart[1].lt, 90.0);
        QCOMPARE(chart[1].forOrder, QStringLiteral("49.")); // 195 pieces in packs of 4, the site shows decimals
        QVERIFY(applyProfileForOrder(chart, 1, 50, {}, {}, 60, ForOrderSite::KOVA));
        QCOMPARE(chart[1].amc, QStringLiteral("2"));
        QCOMPARE(chart[1].amcMonthly, 60.0);
    }

    // The stock-used site: consumption = Interval / stock used.
    void stockUsed_data()
    {
        QTest::addColumn<double>("prQty");
        QTest::addColumn<double>("boh");
        QTest::addColumn<double>("interval");
        QTest::addColumn<double>("consumption");
        QTest::addColumn<QString>("reorder");
        QTest::newRow("interval over stock used") << 50.0 << 10.0 << 20.0 << 0.5 << "20.00";
        QTest::newRow("nothing used") << 10.0 << 10.0 << 20.0 << 0.0 << "0";
        QTest::newRow("no interval") << 50.0 << 10.0 << 0.0 << 0.0 << "0";
        QTest::newRow("no stock") << 50.0 << 0.0 << 20.0 << 0.4 << "0";
    }
    void stockUsed()
    {
        QFETCH(double, prQty);
        QFETCH(double, boh);
        QFETCH(double, interval);
        QFETCH(double, consumption);
        QFETCH(QString, reorder);
        const auto chart = buildForOrderChart(
            {listRow("1", {}, 0, {{"PR Qty", prQty}, {"BOH", boh}, {"Interval", interval}})}, ForOrderSite::TRVN, 1);
        QCOMPARE(chart[0].stockUsed, prQty - boh);
        QCOMPARE(chart[0].consumption, consumption);
        QCOMPARE(chart[0].reorder, reorder);
    }

    // A folder totals its members and is green when it has something to
    // order; a folder with nothing leaves its members plain.
    void folderTotalsAndColours()
    {
        const QVariantMap order{{"AMC", 30.0}, {"LT", 1.0}}; // 30 pieces
        auto chart = buildForOrderChart({listRow("1", "G1", 1, order), listRow("2", "G1", 1, order),
                                         listRow("3", "G1", 1), listRow("4", "G2", 1), listRow("5", {}, 0, order)},
                                        ForOrderSite::General, 1);
        QCOMPARE(shape(chart), QStringLiteral("F:G1 I:1 I:2 I:3 F:G2 I:4 B:5"));
        QCOMPARE(chart[0].forOrder, QStringLiteral("60"));
        QCOMPARE(chart[0].rowColour, ChartColour::Generic);
        QCOMPARE(chart[1].rowColour, ChartColour::ItemWithGeneric);
        QCOMPARE(chart[3].rowColour, ChartColour::None);
        QCOMPARE(chart[4].forOrder, QString());
        QCOMPARE(chart[5].rowColour, ChartColour::Plain);
        QCOMPARE(chart[6].rowColour, ChartColour::ItemByBrand);
        QCOMPARE(folderForOrder(chart, 0), 60.0);
        QCOMPARE(folderForOrder(chart, 1), 0.0);

        // The profile's figure: the computed one keeps blue and green,
        // another makes both red; the folder's total follows.
        QVERIFY(!applyProfileForOrder(chart, 1, 30, {}, {}, 0, ForOrderSite::General)); // as shown: nothing changes
        QVERIFY(!applyProfileForOrder(chart, 1, 0, {}, {}, 0, ForOrderSite::General));
        QVERIFY(applyProfileForOrder(chart, 1, 45, QDate(2025, 1, 1), QDate(2025, 5, 31), 44.6, ForOrderSite::General));
        QCOMPARE(chart[1].forOrder, QStringLiteral("45"));
        QCOMPARE(chart[1].amc, QStringLiteral("45"));
        QCOMPARE(chart[1].startDate, QDate(2025, 1, 1));
        QCOMPARE(chart[0].forOrder, QStringLiteral("75"));
        QCOMPARE(chart[1].forOrderColour, ChartColour::ItemByBrand);
        QCOMPARE(chart[0].forOrderColour, ChartColour::ItemByBrand);
        QVERIFY(applyProfileForOrder(chart, 1, 30, {}, {}, 30, ForOrderSite::General));
        QCOMPARE(chart[1].forOrderColour, ChartColour::ItemWithGeneric);
        QCOMPARE(chart[0].forOrderColour, ChartColour::Generic);
        QVERIFY(applyProfileForOrder(chart, 6, 2, {}, {}, 30, ForOrderSite::General)); // a brand row has no folder
        QCOMPARE(chart[6].forOrder, QStringLiteral("2"));
    }

    // Item and brand rows tick and untick; folder rows never.
    void ticking()
    {
        auto chart = buildForOrderChart({listRow("1", "G1", 1), listRow("2", {}, 0)}, ForOrderSite::General, 1);
        QVERIFY(!anyTicked(chart));
        QVERIFY(!toggleTick(chart, 0));
        QVERIFY(toggleTick(chart, 1));
        QVERIFY(chart[1].ticked && anyTicked(chart));
        QVERIFY(chart[0].disabled && !chart[0].ticked);
        QVERIFY(toggleTick(chart, 2));
        QVERIFY(toggleTick(chart, 1));
        QVERIFY(toggleTick(chart, 2));
        QVERIFY(!anyTicked(chart));
        setFolderOpen(chart, 0, true);
        QVERIFY(rowShown(chart, 1));
        setFolderOpen(chart, 0, false);
        QVERIFY(!rowShown(chart, 1));
    }

    // Descriptions by their start, codes when the text is a number; hidden
    // rows too; the text as typed, never as SQL.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("a generic and its items by name") << "GENERIC G1" << QList<int>{0};
        QTest::newRow("items by name, in closed folders too") << "ITEM" << QList<int>{1, 2, 3};
        QTest::newRow("blanks around the text") << "  ITEM 10  " << QList<int>{1, 2};
        QTest::newRow("a code's first digits") << "1002" << QList<int>{2};
        QTest::newRow("letters compare exactly") << "item" << QList<int>{};
        QTest::newRow("quotes are text") << "O'NEIL' --" << QList<int>{4};
        QTest::newRow("blanks list every row") << "   " << QList<int>{0, 1, 2, 3, 4};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, rows);
        const auto chart = buildForOrderChart({listRow("1001", "G1", 1), listRow("1002", "G1", 1),
                                               listRow("2001", {}, 0), listRow("3001", {}, 0, {{"Item Name", "O'NEIL' -- X"}})},
                                              ForOrderSite::General, 1);
        const std::vector<int> found = searchChart(chart, text);
        QCOMPARE(QList<int>(found.begin(), found.end()), rows);
    }

    // Where a code leads: the row with that code; while typing, only once
    // no other code goes on from it.
    void codeLeadsToItsRow_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<int>("row");
        QTest::newRow("typed, another code goes on from it") << "1000" << true << -1;
        QTest::newRow("entered, the code itself") << "1000" << false << 1;
        QTest::newRow("typed in full, no other goes on") << "10001" << true << 2;
        QTest::newRow("first digits only") << "100" << false << -1;
        QTest::newRow("blanks around it") << " 2001 " << true << 4;
        QTest::newRow("no such code") << "9" << false << -1;
        QTest::newRow("a folder's code is no item's") << "G1" << false << -1;
    }
    void codeLeadsToItsRow()
    {
        QFETCH(QString, code);
        QFETCH(bool, typing);
        QFETCH(int, row);
        const auto chart = buildForOrderChart({listRow("1000", "G1", 1), listRow("10001", "G1", 1),
                                               listRow("10002", "G1", 1), listRow("2001", {}, 0)},
                                              ForOrderSite::General, 1);
        QCOMPARE(rowOfCode(chart, code, typing), row);
    }
};

QTEST_GUILESS_MAIN(TestForOrderChart)
#include "tst_for_order_chart.moc"
