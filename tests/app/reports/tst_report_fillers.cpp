/*
 * Tests the fill functions that write this session's rows into the report work tables, and the
 * reports that read those rows back. Each fill clears the session's rows under ReportSessionKey
 * and inserts new ones; PrepareReport and render then build the document from them, and
 * CurrentReport is reset after each use. One session and one data set serve every test. The data
 * comes from loadStock and loadFormularyWard, while the prompts are recreated per test so that
 * each test sees only its own messages. Because the database is shared, tests that add rows under
 * other session keys delete those rows before they end.
 */
#include "ReportSession.h"
#include "app/Session.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/report_fillers.h"
#include "app/reports/report_fillers_procedures.h"
#include "db/Money.h"
#include "support/DatabaseFaults.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TwoStations.h"

#include <QTest>

using namespace app;

namespace {

// A time in 2024 at a given hour, 09:00 unless another hour is given.
QDateTime at(int month, int day, int hour = 9)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, 0));
}

void row(db::Database& db, const char* table, const QVariantMap& columns)
{
    // The table name is given as Latin-1 text to keep the fixture lists short.
    fixtures::insert(db, QString::fromLatin1(table), columns);
}

// Three locations; items I1 and I2 active at 19, I3 inactive there, I4 only
// at 18; March 2024 movements of I1 at 19; two posted transfers out of 19,
// one pending; a formulary of two generics.
void loadStock(db::Database& db)
{
    const struct { const char *id, *name; } locations[] = {{"18", "WAREHOUSE"}, {"19", "PHARMACY"}, {"20", "ER"}};
    for (const auto& l : locations)
        row(db, "tbInvLocation", {{"LocationID", l.id}, {"Location", l.name}});
    row(db, "tbInvClassification", {{"ItemClassificationID", "01"}, {"ItemClassificationName", "DRUGS"}});
    row(db, "tbforClassification", {{"ClassificationID", "C1"}, {"ClassificationName", "ANTI-INFECTIVES"}, {"Node_Key", "12"}});
    row(db, "tbforClassification", {{"ClassificationID", "C2"}, {"ClassificationName", "VITAMINS"}, {"Node_Key", "5"}});
    row(db, "tbforGeneric", {{"GenericID", "G1"}, {"GenericName", "AMOXICILLIN"}});
    row(db, "tbforGeneric", {{"GenericID", "G2"}, {"GenericName", "ASCORBIC ACID"}});
    row(db, "tbForNodes", {{"Node_ID", "G1"}, {"Node_Type", 2}, {"Node_Key", "12.3.1"}});
    row(db, "tbForNodes", {{"Node_ID", "G2"}, {"Node_Type", 2}, {"Node_Key", "5.7"}});
    const struct { const char *id, *name, *generic; } items[] = {
        {"I1", "AMOXICILLIN 500MG", "G1"}, {"I2", "ASCORBIC ACID 500MG", "G2"}, {"I3", "OLD SYRUP", "G2"}, {"I4", "GAUZE", ""}};
    for (const auto& i : items)
        row(db, "tbInvMaster", {{"ItemID", i.id}, {"ItemName", i.name}, {"GenericID", i.generic}, {"ItemClassificationID", "01"},
                                {"AverageCost", QVariant::fromValue(Money::fromRaw(25000))}});
    // Prices are raw money values: the expected rows read raw 40000 as 4 and raw 35000 as 3.5.
    row(db, "tbInvent", {{"LocationID", "19"}, {"ItemID", "I1"}, {"OnHand", 50.0}, {"ItemStatus", 0},
                         {"SellingPriceIn", QVariant::fromValue(Money::fromRaw(40000))},
                         {"SellingPriceOut", QVariant::fromValue(Money::fromRaw(35000))}});
    // I2 has no amount on hand or prices, so it shows 0 or null in the fills.
    row(db, "tbInvent", {{"LocationID", "19"}, {"ItemID", "I2"}});
    row(db, "tbInvent", {{"LocationID", "19"}, {"ItemID", "I3"}, {"OnHand", 9.0}, {"ItemStatus", 1}});
    row(db, "tbInvent", {{"LocationID", "18"}, {"ItemID", "I4"}, {"OnHand", 7.0}});
    // The stock card for I1 at 19 balances March as follows. The beginning balance is 60, from the
    // February row. Quantity in is 10 (PU), sales are 6 + 4 = 10 (PH, CS), withdrawal is 5 (WD)
    // and credit memo is 2 (PC). Quantity out is 10 + 5 − 2 = 13, and the card ends at 57. The
    // April row and the row for location 18 fall outside.
    const struct { const char* code; double qty; double balance; QDateTime when; const char* location; } card[] = {
        {"AD", 60, 60, at(2, 1), "19"},  {"PU", 10, 70, at(3, 2), "19"},  {"PH", 6, 64, at(3, 3), "19"},
        {"CS", 4, 60, at(3, 4), "19"},   {"WD", 5, 55, at(3, 5), "19"},   {"PC", 2, 57, at(3, 6), "19"},
        {"PH", 100, -43, at(4, 1, 0), "19"}, {"PH", 7, 0, at(3, 7), "18"},
    };
    for (const auto& c : card)
        row(db, "tbInvStockCard", {{"LocationID", c.location}, {"ItemID", "I1"}, {"SummaryCode", c.code},
                                   {"Quantity", c.qty}, {"Balance", c.balance}, {"TransDate", c.when}});
    // WD-1 and WD-3 are posted transfers out of 19. WD-2 has a null status and WD-4 leaves 18, so
    // neither is an issuance of 19. WD-3 is stamped 10:00 on the last day of March.
    const struct { int record; const char* number; const char* from; QVariant status; QDateTime when; } transfers[] = {
        {1, "WD-1", "19", "P", at(3, 5)}, {2, "WD-2", "19", QVariant(), at(3, 6)},
        {3, "WD-3", "19", "P", at(3, 31, 10)}, {4, "WD-4", "18", "P", at(3, 6)},
    };
    for (const auto& w : transfers) {
        row(db, "tbInvWithdrawHeader", {{"RecordNumber", w.record}, {"TransNum", w.number}, {"LocationID", w.from},
                                        {"TargetLocationID", "20"}, {"Status", w.status}, {"TransDate", w.when}});
        // Each line is 3 units at a unit cost that reads as 2.5, so each transfer amounts to 7.5.
        row(db, "tbInvWithdrawDetails", {{"RecordNumber", w.record}, {"ItemID", "I1"}, {"Quantity", 3.0},
                                         {"UnitCost", QVariant::fromValue(Money::fromRaw(25000))}});
    }
}

// Location 30: F1 of generic GF1 (node 3.12), F2 of GF2 (node 12, no
// point: the class keyed 12, ANTI-INFECTIVES, not the one keyed 1), F3
// without a master row, F4 of GF4 whose only node is not a generic node, F5
// inactive; classes keyed 3, 1 and 9 besides those of loadStock.
void loadFormularyWard(db::Database& db)
{
    row(db, "tbInvLocation", {{"LocationID", "30"}, {"Location", "FORMULARY WARD"}});
    const struct { const char *id, *name, *key; } classes[] = {
        {"K3", "3 CARDIOVASCULAR", "3"}, {"K1", "1 WRONG PREFIX", "1"}, {"K9", "9 NOT A GENERIC NODE", "9"}};
    for (const auto& c : classes)
        row(db, "tbforClassification", {{"ClassificationID", c.id}, {"ClassificationName", c.name}, {"Node_Key", c.key}});
    const struct { const char *id, *name, *key; int type; } generics[] = {
        {"GF1", "CEFALEXIN 500MG", "3.12", 2}, {"GF2", "COTRIMOXAZOLE", "12", 2}, {"GF4", "SALINE", "9", 1}};
    for (const auto& g : generics) {
        row(db, "tbforGeneric", {{"GenericID", g.id}, {"GenericName", g.name}});
        row(db, "tbForNodes", {{"Node_ID", g.id}, {"Node_Type", g.type}, {"Node_Key", g.key}});
    }
    row(db, "tbInvMaster", {{"ItemID", "F1"}, {"ItemName", "CEFALEXIN CAP"}, {"GenericID", "GF1"},
                            {"AverageCost", QVariant::fromValue(Money::fromRaw(23456))}, {"ListCost", 30.0}, {"Packing", 100}});
    row(db, "tbInvMaster", {{"ItemID", "F2"}, {"ItemName", "COTRI TAB"}, {"GenericID", "GF2"}});
    row(db, "tbInvMaster", {{"ItemID", "F4"}, {"ItemName", "SALINE 1L"}, {"GenericID", "GF4"}});
    row(db, "tbInvMaster", {{"ItemID", "F5"}, {"ItemName", "RETIRED"}, {"GenericID", "GF1"}});
    row(db, "tbInvent", {{"LocationID", "30"}, {"ItemID", "F1"}, {"OnHand", 12.0}, {"ItemStatus", 0},
                         {"SellingPriceIn", QVariant::fromValue(Money::fromRaw(85000))},
                         {"SellingPriceOut", QVariant::fromValue(Money::fromRaw(72500))}});
    row(db, "tbInvent", {{"LocationID", "30"}, {"ItemID", "F2"}});
    // F3 has no master row, so its generic and class come out empty. Its amount on hand of 5 shows
    // in the stock form only.
    row(db, "tbInvent", {{"LocationID", "30"}, {"ItemID", "F3"}, {"OnHand", 5.0}});
    row(db, "tbInvent", {{"LocationID", "30"}, {"ItemID", "F4"}});
    // F5 is inactive and is left out of both forms.
    row(db, "tbInvent", {{"LocationID", "30"}, {"ItemID", "F5"}, {"OnHand", 3.0}, {"ItemStatus", 1}});
}

// The session's rows of a work table, ordered, as "column=value" texts.
QStringList rows(db::Database& db, const QString& table, const QStringList& columns, const QString& key,
                 const QString& order)
{
    // Only the test's own table and column names are spliced into the query; the session key is
    // bound as a value.
    QStringList out;
    for (const db::Row& r : db.select(QStringLiteral("SELECT %1 FROM %2 WHERE SessionKey = ? ORDER BY %3")
                                          .arg(columns.join(QStringLiteral(", ")), table, order),
                                      {key})) {
        QStringList cells;
        for (const QString& c : columns)
            cells << (r.isNull(c) ? QStringLiteral("null") : r.value(c).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class TestReportFillers : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportSession> s;
    std::unique_ptr<testsupport::ScriptedPrompts> prompts;

private slots:
    void init() { prompts = std::make_unique<testsupport::ScriptedPrompts>(); }
    void cleanup() { prompts.reset(); }
    void initTestCase()
    {
        s = std::make_unique<ReportSession>(QString(), programReportsRoot());
        loadStock(s->db());
        loadFormularyWard(s->db());
    }
    void cleanupTestCase() { s.reset(); }

    void consolidatedListCountsSalesAndTransfersOut()
    {
        // Locations are passed as a quoted, comma-separated list.
        QVERIFY(FillConsolidatedMasterList(QStringLiteral("'19'"), QStringLiteral("03/01/2024"), QStringLiteral("04/01/2024")));
        QCOMPARE(rows(s->db(), QStringLiteral("tbInvRptMasterInvList"), {"LocationID", "ItemID", "QuantityOut", "OnHand"},
                      ReportSessionKey(), QStringLiteral("LocationID, ItemID")),
                 (QStringList{"19|I1|13|50", "19|I2|null|0"}));
        // The second fill replaces the first: 19 appears once and 18's I4 is added, not appended
        // beside the earlier rows.
        QVERIFY(FillConsolidatedMasterList(QStringLiteral("'18', '19'"), QStringLiteral("03/01/2024"), QStringLiteral("04/01/2024")));
        QCOMPARE(rows(s->db(), QStringLiteral("tbInvRptMasterInvList"), {"LocationID", "ItemID", "QuantityOut"},
                      ReportSessionKey(), QStringLiteral("LocationID, ItemID")),
                 (QStringList{"18|I4|null", "19|I1|13", "19|I2|null"}));
        QVERIFY(prompts->seen.isEmpty());

        PrepareReport(QStringLiteral("rptMasterInvConsolidated.rpt"),
                      {QStringLiteral("03/01/2024 to 03/31/2024"), QStringLiteral("WAREHOUSE, PHARMACY")});
        const auto doc = CurrentReport()->render();
        // Locations are grouped by name, so PHARMACY comes before WAREHOUSE although 18 sorts
        // first by id.
        QCOMPARE(doc->textsNamed(QStringLiteral("location")), (QStringList{"PHARMACY", "WAREHOUSE"}));
        // Only one quantity is printed: the null quantity out of I2 and I4 gives no text.
        QCOMPARE(doc->textsNamed(QStringLiteral("quantityOut")), QStringList{"13"});
        QCOMPARE(doc->textsNamed(QStringLiteral("locationOnHand")), (QStringList{"50", "7"}));
        CurrentReport().reset();
    }

    void issuancesArePostedTransfersOfThePeriod_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        // With 03/31/2024 as the end, WD-3 at 10:00 on that day is left out, so the end date acts
        // as its first instant. Ending at 04/01 takes it in, and the total doubles from 7.50 to
        // 15.00.
        QTest::newRow("up to the last day") << "03/31/2024" << QStringList{"WD-1|ER|7.5"} << "7.50";
        QTest::newRow("up to the day after") << "04/01/2024" << QStringList{"WD-1|ER|7.5", "WD-3|ER|7.5"} << "15.00";
    }
    void issuancesArePostedTransfersOfThePeriod()
    {
        QFETCH(QString, to);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        QVERIFY(FillIssuanceReport(QStringLiteral("19"), QStringLiteral("03/01/2024"), to));
        QStringList got = rows(s->db(), QStringLiteral("tbInvRptIssuance"), {"RefNum", "TargetLocation", "Amount"},
                               ReportSessionKey(), QStringLiteral("RefNum"));
        QCOMPARE(got, lines);

        PrepareReport(QStringLiteral("rptIssuance.rpt"), {QStringLiteral("03/01/2024 to ") + to, QStringLiteral("PHARMACY")});
        const auto doc = CurrentReport()->render();
        QStringList references;
        for (const QString& line : lines)
            references << line.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(doc->textsNamed(QStringLiteral("refNum")), references);
        QCOMPARE(doc->textsNamed(QStringLiteral("grandAmount")), QStringList{total});
        // All of I1 is in DRUGS, so the class summary repeats the grand amount.
        QCOMPARE(doc->textsNamed(QStringLiteral("summaryClass")), QStringList{"DRUGS"});
        QCOMPARE(doc->textsNamed(QStringLiteral("summaryAmount")), QStringList{total});
        CurrentReport().reset();
    }

    void masterListBalancesThePeriod()
    {
        // This fill takes its dates year first, unlike the consolidated and issuance fills.
        QVERIFY(FillMasterInvList(QStringLiteral("19"), QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")));
        QCOMPARE(rows(s->db(), QStringLiteral("tbInvRptMasterInvList"),
                      {"ItemID", "BeginningBalance", "QuantityIn", "Sales", "CreditMemo", "Withdrawal", "QuantityOut",
                       "Adjustment", "OnHand", "TotalCost"},
                      ReportSessionKey(), QStringLiteral("ItemID")),
                 (QStringList{"I1|60|10|10|2|5|13|0|57|142.5", "I2|0|0|0|0|0|0|0|0|0"}));
    }

    void formularyTakesTheClassOfTheGenericsNode()
    {
        // Mode 2 is the price form, so the OnHand and AverageCost columns carry the selling prices
        // in and out: 4 and 3.5 for I1.
        QVERIFY(FillFormularyReport(QStringLiteral("19"), 2));
        QCOMPARE(rows(s->db(), QStringLiteral("tbInvRptFormulary"),
                      {"ItemID", "GenericName", "ClassificationName", "OnHand", "AverageCost"}, ReportSessionKey(),
                      QStringLiteral("ItemID")),
                 (QStringList{"I1|AMOXICILLIN|ANTI-INFECTIVES|4|3.5", "I2|ASCORBIC ACID|VITAMINS|0|0"}));

        PrepareReport(QStringLiteral("rptPhysicalCount_Formulary.rpt"), {QStringLiteral("03/31/2024"), QStringLiteral("19"), 0});
        const auto doc = CurrentReport()->render();
        QCOMPARE(doc->textsNamed(QStringLiteral("selection")), QStringList{"Location: PHARMACY     Report date: 03/31/2024"});
        QCOMPARE(doc->textsNamed(QStringLiteral("classification")), (QStringList{"ANTI-INFECTIVES", "VITAMINS"}));
        QCOMPARE(doc->textsNamed(QStringLiteral("generic")), (QStringList{"AMOXICILLIN", "ASCORBIC ACID"}));
        // I2's missing price is printed as 0.00, not left blank.
        QCOMPARE(doc->textsNamed(QStringLiteral("priceIn")), (QStringList{"4.00", "0.00"}));
        CurrentReport().reset();
    }

    void eachSessionSeesOnlyItsOwnRows()
    {
        // A second connection to the same database stands in for another station.
        auto other = s->t.openAnother();
        const QDate from(2024, 3, 1), to(2024, 3, 31);
        const QString mine = ReportSessionKey(), theirs = QStringLiteral("another-session");
        QVERIFY(FillMasterInvList(QStringLiteral("19"), QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")));
        {
            // The other station clears and fills its own key inside one transaction, exactly as a
            // fill does, and commits.
            db::Transaction tx(*other);
            clearReportWorkTable(*other, QStringLiteral("tbInvRptMasterInvList"), theirs);
            sp_Inv_InsertMasterInventoryList(*other, theirs, QStringLiteral("18"), from, to);
            tx.commit();
        }
        // Refilling one session leaves the other's rows alone.
        QVERIFY(FillMasterInvList(QStringLiteral("19"), QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")));
        const QStringList columns{"LocationID", "ItemID"};
        // Refilling this session leaves only its own rows for 19. The rows for 18 under the other
        // key remain untouched beside them.
        QCOMPARE(rows(s->db(), QStringLiteral("tbInvRptMasterInvList"), columns, mine, QStringLiteral("ItemID")),
                 (QStringList{"19|I1", "19|I2"}));
        QCOMPARE(rows(*other, QStringLiteral("tbInvRptMasterInvList"), columns, theirs, QStringLiteral("ItemID")),
                 QStringList{"18|I4"});

        // The report reads this session's rows only.
        PrepareReport(QStringLiteral("rptMasterInvList.rpt"),
                      {QStringLiteral("03/01/2024 to 03/31/2024"), QStringLiteral("PHARMACY"), QString()});
        const auto doc = CurrentReport()->render();
        QCOMPARE(doc->textsNamed(QStringLiteral("itemId")), (QStringList{"I1", "I2"}));
        // The grand total is this session's 142.50 (57 × 2.5) alone; the other session's rows for
        // 18 add nothing.
        QCOMPARE(doc->textsNamed(QStringLiteral("grandTotal")), QStringList{"142.50"});
        CurrentReport().reset();
    }

    void aFailedRefillKeepsTheRowsAndSaysWhy()
    {
        // Fills the formulary rows whose survival this test checks.
        QVERIFY(FillFormularyReport(QStringLiteral("19"), 2));
        // Month 13 makes the fill fail. The user gets a single message naming the bad text, with
        // an Ok button only.
        QVERIFY(!FillMasterInvList(QStringLiteral("19"), QStringLiteral("2024/13/45"), QStringLiteral("2024/03/31")));
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("Invalid date \"2024/13/45\".")});
        QCOMPARE(prompts->seen[0].buttons, app::Prompt::Buttons::Ok);
        // A text that is not a date at all also fails. The prompts were already compared before
        // this call, so its message is not checked.
        QVERIFY(!FillConsolidatedMasterList(QStringLiteral("'19'"), QStringLiteral("03/01/2024"), QStringLiteral("no date")));
        QCOMPARE(rows(s->db(), QStringLiteral("tbInvRptFormulary"), {"ItemID"}, ReportSessionKey(), QStringLiteral("ItemID")),
                 (QStringList{"I1", "I2"}));
    }

    // Each fill stamps its rows with the time, and removes the rows of any
    // session filled more than a day ago (one that never logged out); the
    // rows of a session still at work stay.
    void aFillRemovesRowsOlderThanADay_data()
    {
        QTest::addColumn<QString>("filler");
        QTest::addColumn<QString>("table");
        QTest::newRow("master list") << "master list" << "tbInvRptMasterInvList";
        QTest::newRow("consolidated list") << "consolidated list" << "tbInvRptMasterInvList";
        QTest::newRow("issuances") << "issuances" << "tbInvRptIssuance";
        QTest::newRow("formulary") << "formulary" << "tbInvRptFormulary";
    }
    void aFillRemovesRowsOlderThanADay()
    {
        QFETCH(QString, filler);
        QFETCH(QString, table);
        const QMap<QString, std::function<bool()>> fills{
            {QStringLiteral("master list"), [] { return FillMasterInvList(QStringLiteral("19"), QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")); }},
            {QStringLiteral("consolidated list"), [] { return FillConsolidatedMasterList(QStringLiteral("'19'"), QStringLiteral("03/01/2024"), QStringLiteral("04/01/2024")); }},
            {QStringLiteral("issuances"), [] { return FillIssuanceReport(QStringLiteral("19"), QStringLiteral("03/01/2024"), QStringLiteral("04/01/2024")); }},
            {QStringLiteral("formulary"), [] { return FillFormularyReport(QStringLiteral("19"), 2); }},
        };
        // One row stamped two days ago and one stamped an hour ago, both under keys that no fill
        // uses, so only the cleanup by age can remove them.
        const QDateTime now = QDateTime::currentDateTime();
        fixtures::insert(s->db(), table, {{"SessionKey", "ended two days ago"}, {"FilledAt", now.addDays(-2)}});
        fixtures::insert(s->db(), table, {{"SessionKey", "at work"}, {"FilledAt", now.addSecs(-3600)}});

        QVERIFY(fills[filler]());
        auto rowsOf = [&](const QString& key) {
            return s->db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SessionKey = ?").arg(table), {key}).toInt();
        };
        QCOMPARE(rowsOf(QStringLiteral("ended two days ago")), 0);
        QCOMPARE(rowsOf(QStringLiteral("at work")), 1);
        // The fill wrote rows of its own, so the stamp checks below are not run over an empty set.
        QVERIFY(rowsOf(ReportSessionKey()) > 0);
        const auto stamps = s->db().selectOne(
            QStringLiteral("SELECT MIN(FilledAt) AS First, MAX(FilledAt) AS Last FROM %1 WHERE SessionKey = ?").arg(table),
            {ReportSessionKey()});
        // Both the earliest and latest stamps must lie within 600 seconds of now, so every row of
        // this fill carries the fill's time.
        QVERIFY(qAbs(stamps->dateTime(QStringLiteral("First")).secsTo(now)) < 600);
        QVERIFY(qAbs(stamps->dateTime(QStringLiteral("Last")).secsTo(now)) < 600);
        // The remaining "at work" row is removed because the next data row inserts another one and
        // expects to count exactly one.
        s->db().exec(QStringLiteral("DELETE FROM %1 WHERE SessionKey = ?").arg(table), {QStringLiteral("at work")});
    }

    // At log-out the session's rows go from every work table; other
    // sessions' rows stay.
    void logOutRemovesTheSessionsRows()
    {
        QVERIFY(FillMasterInvList(QStringLiteral("19"), QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")));
        QVERIFY(FillIssuanceReport(QStringLiteral("19"), QStringLiteral("03/01/2024"), QStringLiteral("04/01/2024")));
        QVERIFY(FillFormularyReport(QStringLiteral("19"), 2));
        // A price-list row is inserted directly, since no fill here writes that table; the
        // clearing must still reach it.
        fixtures::insert(s->db(), QStringLiteral("tbInvRptPriceList"), {{"SessionKey", ReportSessionKey()}, {"ItemID", "I1"}});
        // A row under another key, which the clearing must leave alone.
        fixtures::insert(s->db(), QStringLiteral("tbInvRptFormulary"), {{"SessionKey", "another session"}, {"ItemID", "I1"}});
        // Clears the session's rows from every work table at once, the step that log-out takes.
        ClearSessionReportRows();
        for (const char* table : {"tbInvRptMasterInvList", "tbInvRptIssuance", "tbInvRptFormulary", "tbInvRptPriceList"})
            QCOMPARE(s->db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SessionKey = ?").arg(QLatin1String(table)),
                                    {ReportSessionKey()}).toInt(), 0);
        QCOMPARE(s->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRptFormulary WHERE SessionKey = ?"),
                                {QStringLiteral("another session")}).toInt(), 1);
    }
    // The formulary table in both forms: the stock form for the formulary
    // report, the price form (with list cost and packing) for the price
    // list and the for-order reports. A generic's class is the one keyed by
    // its generic node's key up to the first point, or by the whole key
    // when it has none; other node types do not count.
    void formularyRowsOfBothForms_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        // Stock form for location 30: F1 has 12 on hand at 2.35. F2's node key has no point, so
        // the whole key 12 selects ANTI-INFECTIVES rather than the class keyed 1. F3 has no master
        // row, so its generic and class are empty while its 5 on hand remain. F4's only node is of
        // type 1, so it has no class. List cost and packing are null in this form.
        QTest::newRow("stock form: on hand and the average cost to two places")
            << 1
            << QStringList{"F1|CEFALEXIN 500MG|3 CARDIOVASCULAR|12|2.35|null|null",
                           "F2|COTRIMOXAZOLE|ANTI-INFECTIVES|0|0|null|null", "F3|||5|0|null|null",
                           "F4|SALINE||0|0|null|null"};
        // Price form: F1 carries prices 8.5 and 7.25, list cost 30 and packing 100. Every missing
        // price or list cost becomes 0 and every missing packing becomes 1, so no null is left.
        QTest::newRow("price form: selling prices, list cost, packing; none missing")
            << 2
            << QStringList{"F1|CEFALEXIN 500MG|3 CARDIOVASCULAR|8.5|7.25|30|100",
                           "F2|COTRIMOXAZOLE|ANTI-INFECTIVES|0|0|0|1", "F3|||0|0|0|1", "F4|SALINE||0|0|0|1"};
    }
    void formularyRowsOfBothForms()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        // The fill takes its mode as a short, so the int column is narrowed here.
        QVERIFY(FillFormularyReport(QStringLiteral("30"), short(mode)));
        QCOMPARE(rows(s->db(), QStringLiteral("tbInvRptFormulary"),
                      {"ItemID", "GenericName", "ClassificationName", "OnHand", "AverageCost", "ListCost", "Packing"},
                      ReportSessionKey(), QStringLiteral("ItemID")),
                 expected);
        QVERIFY(prompts->seen.isEmpty());
    }

    // Two stations refilling at once, each its own session and location,
    // each keeps exactly its own rows.
    void twoSessionsRefillAtOnce()
    {
        // Each call receives its station number, which becomes the session key, and its own
        // connection. Clearing and inserting run in one transaction per call.
        const QStringList failures = testsupport::twoStations(s->t.spec, 5, [](int station, int, db::Database& own) {
            const QString key = QStringLiteral("station-%1").arg(station);
            db::Transaction tx(own);
            clearReportWorkTable(own, QStringLiteral("tbInvRptFormulary"), key);
            // Station 0 fills location 19 (I1 and I2) and station 1 fills location 18 (I4 only).
            insertFormularyReport(own, key, station == 0 ? QStringLiteral("19") : QStringLiteral("18"), 2);
            tx.commit();
        });
        // Every failure that twoStations reports is printed, joined one per line, when the check
        // fails.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QCOMPARE(rows(s->db(), QStringLiteral("tbInvRptFormulary"), {"ItemID"}, QStringLiteral("station-0"), QStringLiteral("ItemID")),
                 (QStringList{"I1", "I2"}));
        QCOMPARE(rows(s->db(), QStringLiteral("tbInvRptFormulary"), {"ItemID"}, QStringLiteral("station-1"), QStringLiteral("ItemID")),
                 QStringList{"I4"});
        // The station rows are removed because they sit in the shared database under keys that no
        // other test clears.
        s->db().exec(QStringLiteral("DELETE FROM tbInvRptFormulary WHERE SessionKey LIKE 'station-%'"));
    }

    // A refill that fails at its insert leaves the session's earlier rows
    // as they were and says why.
    void aFailedInsertKeepsTheEarlierRows()
    {
        // Mode 1 rows are the state that the failed refill must leave in place.
        QVERIFY(FillFormularyReport(QStringLiteral("19"), 1));
        const QStringList before = testsupport::snapshot(s->db(), {QStringLiteral("tbInvRptFormulary")});
        // Every INSERT into the formulary table fails from here on, so the refill's clear step
        // runs but its insert does not.
        testsupport::failWrites(s->db(), QStringLiteral("tbInvRptFormulary"), QStringLiteral("INSERT"));
        const bool filled = FillFormularyReport(QStringLiteral("19"), 2);
        // The fault is lifted before any check, so a failing check cannot leave the table refusing
        // writes for later tests.
        testsupport::stopFailing(s->db(), QStringLiteral("tbInvRptFormulary"));
        QVERIFY(!filled);
        QCOMPARE(prompts->texts().size(), 1);
        // The single message passes on the database's own error text.
        QVERIFY2(prompts->texts()[0].contains(QLatin1String("injected failure")), qPrintable(prompts->texts()[0]));
        // The table matches the snapshot, so the clear was undone together with the failed insert.
        QCOMPARE(testsupport::snapshot(s->db(), {QStringLiteral("tbInvRptFormulary")}), before);
    }
};

QTEST_MAIN(TestReportFillers)
#include "tst_report_fillers.moc"
