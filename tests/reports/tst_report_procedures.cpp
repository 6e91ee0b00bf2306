// The price list's work table: which items of the location it holds and
// what stands for a missing value, each session its own rows, on both
// engines; and the targets of a location's stock card.
#include "../app/reports/ReportSession.h"

#include "app/reports/ReportLaunch.h"
#include "app/reports/report_fillers_procedures.h"
#include "db/Money.h"
#include "reports/reports_procedures.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TwoStations.h"

#include <QTest>

namespace {

// Inserts one fixture row into the named table, with the columns given as a map from column name
// to value.
void row(db::Database& db, const char* table, const QVariantMap& columns)
{
    fixtures::insert(db, QString::fromLatin1(table), columns);
}

// Wraps a raw Money amount as a QVariant. The expected rows read raw 250000 as 25 and raw 215000
// as 21.5, so 10000 raw make one unit.
QVariant money(qint64 raw)
{
    return QVariant::fromValue(Money::fromRaw(raw));
}

// Location 19: P1 with everything, P2 with nothing but its code at the
// location and a master without a class, P3 without a master row, P4
// inactive; location 18: P5, inactive only.
void loadPrices(db::Database& db)
{
    row(db, "tbInvLocation", {{"LocationID", "18"}, {"Location", "WAREHOUSE"}});
    row(db, "tbInvLocation", {{"LocationID", "19"}, {"Location", "PHARMACY"}});
    row(db, "tbInvClassification", {{"ItemClassificationID", "01"}, {"ItemClassificationName", "DRUGS"}});
    row(db, "tbInvMaster", {{"ItemID", "P1"}, {"ItemName", "AMOXICILLIN"}, {"ItemDesc", "500MG CAP"},
                            {"ItemClassificationID", "01"}, {"ListCost", 120.5}, {"Packing", 100}});
    row(db, "tbInvMaster", {{"ItemID", "P2"}, {"ItemName", "GAUZE"}});
    row(db, "tbInvMaster", {{"ItemID", "P4"}, {"ItemName", "OLD SYRUP"}});
    row(db, "tbInvMaster", {{"ItemID", "P5"}, {"ItemName", "RETIRED"}});
    row(db, "tbInvent", {{"LocationID", "19"}, {"ItemID", "P1"}, {"OnHand", 40.0}, {"ItemStatus", 0},
                         {"SellingPriceIn", money(250000)}, {"SellingPriceOut", money(215000)}, {"Markup_In", 60.0},
                         {"Markup_Out", 5.0}});
    // P2 gets only its key columns, so OnHand, the prices and ItemStatus stay unset. The expected
    // rows still list it, with 0 on hand and 0 prices.
    row(db, "tbInvent", {{"LocationID", "19"}, {"ItemID", "P2"}});
    // P3 has no tbInvMaster row, so its name, description and class come out empty in the expected
    // row.
    row(db, "tbInvent", {{"LocationID", "19"}, {"ItemID", "P3"}, {"OnHand", 2.0}, {"ItemStatus", 0}});
    // ItemStatus 1 keeps an item off the price list, as the expectations for P4 and P5 show.
    row(db, "tbInvent", {{"LocationID", "19"}, {"ItemID", "P4"}, {"OnHand", 9.0}, {"ItemStatus", 1}});
    row(db, "tbInvent", {{"LocationID", "18"}, {"ItemID", "P5"}, {"OnHand", 1.0}, {"ItemStatus", 1}});
}

// The price list columns are read back in this order, and each expected row lists its cells in the
// same order, joined by '|'.
const QStringList Columns{"ItemID",  "ItemName",    "ItemDesc",   "OnHand",   "PriceOut", "PriceIn",
                          "ItemClassification", "Listcost", "MarkupIn", "MarkupOut", "Packing"};

// Reads one session's rows, ordered by ItemID so the comparison does not depend on insertion
// order. Each row is rendered as its cells joined by '|', and a SQL null is written as "null" so
// that it stays distinct from an empty text or 0.
QStringList priceRows(db::Database& db, const QString& key)
{
    QStringList out;
    for (const db::Row& r : db.select(QStringLiteral("SELECT %1 FROM tbInvRptPriceList WHERE SessionKey = ? ORDER BY ItemID")
                                          .arg(Columns.join(QStringLiteral(", "))),
                                      {key})) {
        QStringList cells;
        for (const QString& c : Columns)
            cells << (r.isNull(c) ? QStringLiteral("null") : r.value(c).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Refills one session's price list for a location inside one transaction. The clear comes first so
// that a refill under a reused key drops the earlier rows. The "18" row runs after the "19" row
// under the same key "mine" and expects nothing, which holds only because of that clear.
void fill(db::Database& db, const QString& key, const QString& location)
{
    db::Transaction tx(db);
    app::clearReportWorkTable(db, QStringLiteral("tbInvRptPriceList"), key);
    reports::insertPriceList(db, key, location);
    tx.commit();
}

} // namespace

class TestReportProcedures : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportSession> s;

private slots:
    // One session and one data load serve every row and test below. targetsOfAStockCard adds
    // locations and stock card rows to this same database.
    void initTestCase()
    {
        s = std::make_unique<ReportSession>(QString(), programReportsRoot());
        loadPrices(s->db());
    }
    void cleanupTestCase() { s.reset(); }

    void priceListOfALocation_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("expected");
        // P1 shows its list cost and markups as stored and its prices converted from raw money. P2
        // and P3 show that missing texts come out empty, missing on-hand and prices come out 0,
        // and a missing list cost, markup or packing comes out null.
        QTest::newRow("active items; missing texts and numbers as empty and 0, missing costs and markups none")
            << "19"
            << QStringList{"P1|AMOXICILLIN|500MG CAP|40|21.5|25|DRUGS|120.5|60|5|100",
                           "P2|GAUZE||0|0|0||null|null|null|null", "P3|||2|0|0||null|null|null|null"};
        QTest::newRow("every item inactive: nothing") << "18" << QStringList{};
        // The whole text is compared as one location value, so it matches no LocationID and no
        // rows come back.
        QTest::newRow("a location text that is SQL: nothing, safely") << "19' OR '1'='1" << QStringList{};
    }
    void priceListOfALocation()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, expected);
        fill(s->db(), QStringLiteral("mine"), location);
        QCOMPARE(priceRows(s->db(), QStringLiteral("mine")), expected);
    }

    // Two stations refilling at once, each its own session and location:
    // each keeps exactly its own rows.
    void twoSessionsRefillAtOnce()
    {
        // Each station fills under its own key and location through its own database, and every
        // failure a station reports is collected in the list.
        const QStringList failures = testsupport::twoStations(s->t.spec, 5, [](int station, int, db::Database& own) {
            fill(own, QStringLiteral("station-%1").arg(station), station == 0 ? QStringLiteral("19") : QStringLiteral("18"));
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // Checked afterwards from the shared database. Station 0, at location 19, keeps the three
        // active items. Station 1, at location 18 where every item is inactive, keeps none.
        QCOMPARE(priceRows(s->db(), QStringLiteral("station-0")).size(), 3);
        QCOMPARE(priceRows(s->db(), QStringLiteral("station-1")), QStringList{});
    }

    void targetsOfAStockCard()
    {
        db::Database& db = s->db();
        row(db, "tbInvLocation", {{"LocationID", "20"}, {"Location", "EMERGENCY ROOM"}});
        // Location 21 has an empty name and 99 has no location row, while 20 appears twice among
        // the targets below.
        row(db, "tbInvLocation", {{"LocationID", "21"}, {"Location", ""}});
        for (const char* target : {"20", "18", "20", "21", "99"})
            row(db, "tbInvStockCard", {{"LocationID", "19"}, {"ItemID", "P1"}, {"SummaryCode", "WD"},
                                       {"TargetLocationID", target}, {"Quantity", 1.0}});
        QStringList names;
        for (const db::Row& r : reports::targetLocations(db, QStringLiteral("19")))
            names << r.text(QStringLiteral("LocationID")) + QLatin1Char(' ') + r.text(QStringLiteral("Location"));
        // Only 20 and 18 come back, each once. The repeat of 20, the unnamed 21 and the unknown 99
        // are all left out.
        QCOMPARE(names, (QStringList{"20 EMERGENCY ROOM", "18 WAREHOUSE"}));
        // Location 18 has no stock card rows of its own, so it has no targets.
        QVERIFY(reports::targetLocations(db, QStringLiteral("18")).empty());
        // A location text shaped like SQL matches no location and yields no targets.
        QVERIFY(reports::targetLocations(db, QStringLiteral("19 OR 1=1")).empty());
    }
};

QTEST_MAIN(TestReportProcedures)
#include "tst_report_procedures.moc"
