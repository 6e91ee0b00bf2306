/*
 * Tests the report engine against a fresh test database. The cases cover a grouped stock layout
 * with page headers, group totals, running and page sums, and bookmarks; the binding of parameter
 * values; errors for bad values, unknown indexes and subreports, and a missing connection;
 * subreports with their own values; and SQL over location id lists and date parts. Each test
 * builds a TestDb, loads rows through stockfixture or fixtures::insert, opens a layout by file
 * name and sets current values by index. It then renders the report and reads texts by element
 * name from the resulting Document.
 */
#include "StockFixture.h"
#include "report_engine/ReportError.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include <QTest>

using report::Document;
using testsupport::TestDb;

class TestReportEngine : public QObject {
    Q_OBJECT

    static QStringList named(const Document& doc, const char* name, int page = -1)
    {
        return doc.textsNamed(QString::fromLatin1(name), page);
    }

private slots:
    void groupsSumsAndPages()
    {
        TestDb t = TestDb::fresh();
        // 30 items give 60 detail lines, 30 at each location.
        stockfixture::load(*t.db, 30);
        auto r = stockfixture::open(QStringLiteral("grouped.rpt"), *t.db);
        r->setCompanyName(QStringLiteral("NORTHGATE VALLEY MEDICAL CENTER"));
        r->setCompanyAddress(QStringLiteral("1200 Meridian Avenue"));
        r->addCurrentValue(1, QStringLiteral("Ward's stock"));
        const auto doc = r->render();
        const int pages = doc->pageCount();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));

        // Report header once; page header and "Page N of M" on every page.
        QCOMPARE(named(*doc, "company"), QStringList{QStringLiteral("NORTHGATE VALLEY MEDICAL CENTER")});
        for (int p = 0; p < pages; ++p) {
            QCOMPARE(named(*doc, "title", p), QStringList{QStringLiteral("STOCK BY LOCATION")});
            QCOMPARE(named(*doc, "pageNofM", p), QStringList{QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)});
            QCOMPARE(named(*doc, "printDate", p), QStringList{r->printDate().toString(QStringLiteral("MM/dd/yyyy"))});
        }
        QCOMPARE(named(*doc, "selection", 0),
                 QStringList{QStringLiteral("Minimum on hand: 0     Heading: Ward's stock")});

        // Group headers in data order, totals per class, location and report.
        QCOMPARE(named(*doc, "classHeader"), (QStringList{QStringLiteral("DRUGS"), QStringLiteral("SUPPLIES"),
                                                           QStringLiteral("DRUGS"), QStringLiteral("SUPPLIES")}));
        // Each location has 15 odd and 15 even items. Class sums at 18 are 1+3+…+29 = 225 and
        // 2+4+…+30 = 240, doubled at 19.
        QCOMPARE(named(*doc, "classCount"), QStringList(4, QStringLiteral("15")));
        QCOMPARE(named(*doc, "classOnHand"), (QStringList{QStringLiteral("225"), QStringLiteral("240"),
                                                           QStringLiteral("450"), QStringLiteral("480")}));
        QCOMPARE(named(*doc, "locationOnHand"), (QStringList{QStringLiteral("465"), QStringLiteral("930")}));
        // Costs are summed per line, not multiplied by on hand. That gives 1.10 × 465 = 511.50 at
        // each location and 1,023.00 overall.
        QCOMPARE(named(*doc, "locationCost"), (QStringList{QStringLiteral("511.50"), QStringLiteral("511.50")}));
        QCOMPARE(named(*doc, "grandOnHand"), QStringList{QStringLiteral("1,395")});
        QCOMPARE(named(*doc, "grandCost"), QStringList{QStringLiteral("1,023.00")});

        // Every line once; the running sum starts again with each location.
        const QStringList running = named(*doc, "running");
        QCOMPARE(named(*doc, "itemId").size(), 60);
        // Index 29 is the last line at 18, whose running sum is 1+…+30 = 465. Index 30 is item 1
        // at 19, so the sum restarts at 2.
        QCOMPARE(running.at(29), QStringLiteral("465"));
        QCOMPARE(running.at(30), QStringLiteral("2"));

        // Page sums add up to the grand total; a page that goes on with a
        // location repeats its header above its first line.
        int pageTotal = 0;
        for (int p = 0; p < pages; ++p) {
            // Commas are removed so "1,395" parses, and a page with no page sum adds 0.
            pageTotal += named(*doc, "pageOnHand", p).value(0).remove(QLatin1Char(',')).toInt();
            const QStringList texts = doc->texts(p);
            const QStringList items = named(*doc, "itemId", p);
            if (items.isEmpty())
                continue;
            const qsizetype firstItem = texts.indexOf(items.first());
            const QStringList headers = named(*doc, "locationHeader", p);
            // On every page with item lines, a location header must come before the first item in
            // the page's text order.
            QVERIFY2(!headers.isEmpty() && texts.indexOf(headers.first()) < firstItem, qPrintable(QString::number(p)));
        }
        QCOMPARE(pageTotal, 1395);

        // The group tree: two locations, each with its two classes.
        QCOMPARE(int(doc->bookmarks.size()), 6);
        QCOMPARE(doc->bookmarks[0].text, QStringLiteral("WAREHOUSE"));
        QCOMPARE(doc->bookmarks[0].level, 0);
        QCOMPARE(doc->bookmarks[1].level, 1);
        QCOMPARE(doc->bookmarks[3].text, QStringLiteral("PHARMACY"));
        QVERIFY(doc->bookmarks[3].page > 0);
    }

    void parametersAreBound_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("until");
        QTest::addColumn<QStringList>("items");
        // A1 expires in 2025 and A2 at 15:00 on 03/31/2024, so the 03/31/2024 limit takes A2 but
        // not A3 on April 1. Both "12/31/2030" and "2030/12/31" are accepted as dates, and the
        // injected quote text matches no item name.
        QTest::newRow("a name with apostrophes") << "O'Brien's Balm" << "" << "12/31/2030" << QStringList{"A1"};
        QTest::newRow("a code passed with its trailing blank") << "" << "S01 " << "2030/12/31" << QStringList{"A1", "A2"};
        QTest::newRow("a date reaches the end of its day") << "" << "" << "03/31/2024" << QStringList{"A2"};
        QTest::newRow("SQL in a value is only a value") << "' OR '1'='1" << "" << "12/31/2030" << QStringList{};
    }
    void parametersAreBound()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, supplier);
        QFETCH(QString, until);
        QFETCH(QStringList, items);
        TestDb t = TestDb::fresh();
        const struct { const char *id, *name, *supplier; QDateTime expiry; } rows[] = {
            {"A1", "O'Brien's Balm", "S01", QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
            {"A2", "Zinc Oxide", "S01", QDateTime(QDate(2024, 3, 31), QTime(15, 0))},
            {"A3", "Gauze", "S02", QDateTime(QDate(2024, 4, 1), QTime(0, 0))},
        };
        for (const auto& row : rows)
            fixtures::insert(*t.db, QStringLiteral("tbInvMaster"),
                             {{QStringLiteral("ItemID"), QString::fromLatin1(row.id)},
                              {QStringLiteral("ItemName"), QString::fromLatin1(row.name)},
                              {QStringLiteral("SupplierID"), QString::fromLatin1(row.supplier)},
                              {QStringLiteral("ExpiryDate"), row.expiry}});
        auto r = stockfixture::open(QStringLiteral("params.rpt"), *t.db);
        r->addCurrentValue(0, itemName);
        r->addCurrentValue(1, supplier);
        r->addCurrentValue(2, until);
        // The supplier value keeps its trailing blank when read back, yet it still matches S01 in
        // the query.
        QCOMPARE(r->currentValue(1).toString(), supplier); // kept as given
        QCOMPARE(r->render()->textsNamed(QStringLiteral("itemId")), items);
    }

    void badValuesAndMissingColumnsAreErrors()
    {
        TestDb t = TestDb::fresh();
        auto r = stockfixture::open(QStringLiteral("params.rpt"), *t.db);
        // An impossible date, a value index with no parameter and an unknown subreport name each
        // throw ReportError when set.
        QVERIFY_THROWS_EXCEPTION(report::ReportError, r->addCurrentValue(2, QStringLiteral("31/31/2024")));
        QVERIFY_THROWS_EXCEPTION(report::ReportError, r->addCurrentValue(3, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(report::ReportError, r->subreport(QStringLiteral("Nothing")));

        auto grouped = stockfixture::open(QStringLiteral("grouped.rpt"), *t.db);
        // The connection is removed after opening. Rendering must then throw a ReportError whose
        // text mentions the missing connection, and QFAIL catches a render that returns instead.
        grouped->setConnection(nullptr);
        try {
            grouped->render();
            QFAIL("rendered without a connection");
        } catch (const report::ReportError& e) {
            QVERIFY2(e.text().contains(QStringLiteral("no database connection")), qPrintable(e.text()));
        }
    }

    void subreportsTakeTheirOwnValues()
    {
        TestDb t = TestDb::fresh();
        stockfixture::load(*t.db, 4);
        auto r = stockfixture::open(QStringLiteral("withsub.rpt"), *t.db);
        // The expected lists match lines with at least 3 on hand. At WAREHOUSE, items 3 and 4 hold
        // 3 and 4. At PHARMACY, items 2 to 4 hold 4, 6 and 8.
        r->subreport(QStringLiteral("ItemsAt")).addCurrentValue(1, 3);
        // Among 4 items, only items 1 and 3 are in class "01", hence the summary count of 2.
        r->subreport(QStringLiteral("SUMMARY")).addCurrentValue(0, QStringLiteral("01"));
        const auto doc = r->render();

        QStringList flow;
        // -1 stays if no subItem is drawn. Otherwise it holds the left edge of the last one.
        double indent = -1;
        for (const report::Primitive& p : doc->pages[0].items) {
            if (p.name == QLatin1String("loc") || p.name == QLatin1String("subItem"))
                flow << p.text;
            if (p.name == QLatin1String("subItem"))
                indent = p.rect.left();
        }
        QCOMPARE(flow, (QStringList{"WAREHOUSE", "ITM003", "ITM004", "PHARMACY", "ITM002", "ITM003", "ITM004"}));
        QCOMPARE(indent, 10.0 + 5.0); // left margin and the subreport's x
        QCOMPARE(named(*doc, "subCount"), (QStringList{"2", "3"}));
        QCOMPARE(named(*doc, "summaryCount"), QStringList{"2"});
    }

    // A location id list "*19*,*20*" matches whole ids only, and the year
    // and month of a date come out the same on both engines.
    void idListsAndDatePartsInSql_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("rows");
        // Rows read as location, item and month/year. 19 A2 at 23:59:59 on December 31 still
        // counts as 12/2025, and the 2026 row appears only when that year is asked for.
        QTest::newRow("19 and 20, not 119") << "*19*,*20*" << 2025 << QStringList{"19 A1 1/2025", "19 A2 12/2025", "20 A1 6/2025"};
        QTest::newRow("119 alone") << "*119*" << 2025 << QStringList{"119 A1 3/2025"};
        QTest::newRow("another year") << "*19*,*20*,*119*" << 2026 << QStringList{"20 A2 2/2026"};
        QTest::newRow("an empty list matches nothing") << "" << 2025 << QStringList{};
    }
    void idListsAndDatePartsInSql()
    {
        QFETCH(QString, ids);
        QFETCH(int, year);
        QFETCH(QStringList, rows);
        TestDb t = TestDb::fresh();
        const struct { const char *location, *item; QDateTime expiry; } stock[] = {
            {"19", "A1", QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
            {"19", "A2", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))},
            {"119", "A1", QDateTime(QDate(2025, 3, 15), QTime(8, 0))},
            {"20", "A1", QDateTime(QDate(2025, 6, 30), QTime(12, 0))},
            {"20", "A2", QDateTime(QDate(2026, 2, 1), QTime(0, 0))},
        };
        for (const auto& s : stock)
            fixtures::insert(*t.db, QStringLiteral("tbInvent"),
                             {{QStringLiteral("LocationID"), QString::fromLatin1(s.location)},
                              {QStringLiteral("ItemID"), QString::fromLatin1(s.item)},
                              {QStringLiteral("ExpiryDate"), s.expiry}});
        auto r = stockfixture::open(QStringLiteral("macros.rpt"), *t.db);
        r->addCurrentValue(0, ids);
        r->addCurrentValue(1, year);
        QCOMPARE(r->render()->textsNamed(QStringLiteral("row")), rows);
    }
};

QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
