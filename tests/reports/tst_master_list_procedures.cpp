// The master-list procedures of the report windows on both engines: the
// special areas summed into one list, the formulary master list with its
// classes, and a refill that fails keeping the session's earlier rows.
#include "../app/reports/ReportSession.h"

#include "app/reports/ReportLaunch.h"
#include "app/reports/report_fillers.h"
#include "db/Money.h"
#include "reports/reports_procedures.h"
#include "support/DatabaseFaults.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QTest>

namespace {

void row(db::Database& db, const char* table, const QVariantMap& columns)
{
    fixtures::insert(db, QString::fromLatin1(table), columns);
}

QVariant money(double value)
{
    return QVariant::fromValue(Money::fromDouble(value));
}

QDateTime at(int month, int day, int hour = 9)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, 0));
}

// The pharmacy (19) and its dispensing areas: the emergency room (20) and
// the operating room (22) are special areas; a closed satellite (23), the
// warehouse (18) and a store that both keeps and dispenses (24) are not.
// S1 at 20 with 10 on hand and no stock card, at 22 moving from 4 to 3 in
// February, and at 19 and 24 too; S2 at 22 with nothing; S3 inactive at 20.
void loadAreas(db::Database& db)
{
    const struct {
        const char *id, *name;
        QVariant warehouse;
        int dispensing;
        const char* status;
    } locations[] = {{"18", "WAREHOUSE", 0, 1, "A"},     {"19", "PHARMACY", 1, 0, "A"}, {"20", "EMERGENCY ROOM", 1, 0, "A"},
                     {"22", "OPERATING ROOM", QVariant(), 0, ""}, {"23", "SATELLITE", 1, 0, "I"}, {"24", "STORE", 0, 0, "A"}};
    for (const auto& l : locations)
        row(db, "tbInvLocation", {{"LocationID", l.id}, {"Location", l.name}, {"IsWareHouse", l.warehouse},
                                  {"isDispensingArea", l.dispensing}, {"Status", l.status}});
    row(db, "tbInvMaster", {{"ItemID", "S1"}, {"ItemName", "SALINE 1L"}, {"AverageCost", money(3)}, {"ListCost", 30.0}});
    row(db, "tbInvMaster", {{"ItemID", "S2"}, {"ItemName", "SUTURE"}, {"AverageCost", money(5.5)}});
    row(db, "tbInvMaster", {{"ItemID", "S3"}, {"ItemName", "OLD GAUZE"}, {"AverageCost", money(1)}});
    const struct {
        const char *location, *item;
        double onHand, cost;
        int status;
    } stock[] = {{"20", "S1", 10, 2, 0}, {"22", "S1", 3, 4, 0}, {"19", "S1", 70, 3, 0}, {"24", "S1", 9, 3, 0},
                 {"23", "S1", 6, 3, 0},  {"22", "S2", 0, 0, 0}, {"20", "S3", 8, 1, 1}};
    for (const auto& s : stock)
        row(db, "tbInvent", {{"LocationID", s.location}, {"ItemID", s.item}, {"OnHand", s.onHand},
                             {"AverageCost", money(s.cost)}, {"ItemStatus", s.status}});
    row(db, "tbInvStockCard", {{"LocationID", "22"}, {"ItemID", "S1"}, {"SummaryCode", "RT"}, {"Quantity", 4.0},
                               {"Balance", 4.0}, {"TransDate", at(1, 31)}});
    row(db, "tbInvStockCard", {{"LocationID", "22"}, {"ItemID", "S1"}, {"SummaryCode", "PH"}, {"Quantity", 1.0},
                               {"Balance", 3.0}, {"TransDate", at(2, 10)}});
}

// Location 30: F1 of a generic whose node is 3.12, F2 of one whose node is
// 31, F4 of one that has only a node of another type, F6 of none; F1
// received 6 on February 1 and 2 on March 1.
void loadFormularyWard(db::Database& db)
{
    row(db, "tbInvLocation", {{"LocationID", "30"}, {"Location", "FORMULARY WARD"}, {"IsWareHouse", 1}, {"isDispensingArea", 1}});
    const struct { const char *id, *name, *key; } classes[] = {
        {"K3", "3 ANTI-INFECTIVES", "3"}, {"K31", "31 DERMATOLOGICALS", "31"}, {"K9", "9 NOT A GENERIC NODE", "9"}};
    for (const auto& c : classes)
        row(db, "tbforClassification", {{"ClassificationID", c.id}, {"ClassificationName", c.name}, {"Node_Key", c.key}});
    const struct { const char *id, *name, *key; int type; } generics[] = {
        {"GF1", "CEFALEXIN", "3.12", 2}, {"GF2", "COTRIMOXAZOLE", "31", 2}, {"GF4", "SALINE", "9", 1}};
    for (const auto& g : generics) {
        row(db, "tbforGeneric", {{"GenericID", g.id}, {"GenericName", g.name}});
        row(db, "tbForNodes", {{"Node_ID", g.id}, {"Node_Type", g.type}, {"Node_Key", g.key}});
    }
    row(db, "tbInvClassification", {{"ItemClassificationID", "01"}, {"ItemClassificationName", "DRUGS"}});
    const struct { const char *id, *generic; } items[] = {{"F1", "GF1"}, {"F2", "GF2"}, {"F4", "GF4"}, {"F6", ""}};
    for (const auto& i : items) {
        row(db, "tbInvMaster", {{"ItemID", i.id}, {"ItemName", i.id}, {"GenericID", i.generic}, {"ItemClassificationID", "01"}});
        row(db, "tbInvent", {{"LocationID", "30"}, {"ItemID", i.id}, {"ItemStatus", 0}});
    }
    row(db, "tbInvStockCard", {{"LocationID", "30"}, {"ItemID", "F1"}, {"SummaryCode", "PU"}, {"Quantity", 6.0},
                               {"Balance", 6.0}, {"TransDate", at(2, 1, 0)}});
    row(db, "tbInvStockCard", {{"LocationID", "30"}, {"ItemID", "F1"}, {"SummaryCode", "PU"}, {"Quantity", 2.0},
                               {"Balance", 8.0}, {"TransDate", at(3, 1, 0)}});
}

QStringList sessionRows(db::Database& db, const QStringList& columns)
{
    QStringList out;
    for (const db::Row& r : db.select(QStringLiteral("SELECT %1 FROM tbInvRptMasterInvList WHERE SessionKey = ? ORDER BY ItemID")
                                          .arg(columns.join(QStringLiteral(", "))),
                                      {app::ReportSessionKey()})) {
        QStringList cells;
        for (const QString& c : columns)
            cells << (r.isNull(c) ? QStringLiteral("null")
                      : c.endsWith(QLatin1String("Cost")) && c != QLatin1String("ListCost")
                          ? r.money(c).toString(4)
                          : r.value(c).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

bool refill(const std::function<void(db::Database&, const QString&)>& fill)
{
    return app::RefillWorkTable(QStringLiteral("tbInvRptMasterInvList"), fill);
}

} // namespace

class TestMasterListProcedures : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportSession> s;
    std::unique_ptr<testsupport::ScriptedPrompts> prompts;

private slots:
    void initTestCase()
    {
        s = std::make_unique<ReportSession>(QString(), programReportsRoot());
        loadAreas(s->db());
        loadFormularyWard(s->db());
    }
    void cleanupTestCase() { s.reset(); }
    void init() { prompts = std::make_unique<testsupport::ScriptedPrompts>(); }
    void cleanup() { prompts.reset(); }

    void theSpecialAreas()
    {
        QCOMPARE(reports::specialAreas(s->db()), (QStringList{"20", "22"}));
    }

    // One row per item of the special areas, no location: each area's
    // master list summed, the average cost the total over the on hand, or
    // the master's when nothing is on hand.
    void specialAreasSummed()
    {
        QVERIFY(refill([](db::Database& db, const QString& key) {
            reports::sp_Inv_ConsolidateSpecialAreas(db, key, QDate(2024, 2, 1), QDate(2024, 2, 29));
        }));
        QCOMPARE(sessionRows(s->db(), {"LocationID", "ItemID", "ItemName", "BeginningBalance", "Sales", "Adjustment",
                                       "QuantityOut", "OnHand", "ListCost", "TotalCost", "AverageCost"}),
                 (QStringList{"|S1|SALINE 1L|4|1|10|1|13|30|32.0000|2.4615", "|S2|SUTURE|0|0|0|0|0|null|0.0000|5.5000"}));
        QCOMPARE(s->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRptMasterInvList WHERE SessionKey <> ?"),
                                {app::ReportSessionKey()}).toInt(),
                 0);
        QVERIFY(prompts->seen.isEmpty());
    }

    // The location's master list for the days from the start up to, not
    // including, the end, each with its generic and the generic's
    // formulary class ("" when it has none).
    void theFormularyMasterList_data()
    {
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("received");
        QTest::newRow("February") << QDate(2024, 3, 1) << "6";
        QTest::newRow("February and March 1") << QDate(2024, 3, 2) << "8";
    }
    void theFormularyMasterList()
    {
        QFETCH(QDate, end);
        QFETCH(QString, received);
        QVERIFY(refill([&](db::Database& db, const QString& key) {
            reports::sp_Inv_MasterInventoryListFormulary(db, key, QDate(2024, 2, 1), end, QStringLiteral("30"));
        }));
        QCOMPARE(sessionRows(s->db(), {"LocationID", "ItemID", "GenericName", "ClassificationName", "QuantityIn"}),
                 (QStringList{"30|F1|CEFALEXIN|3 ANTI-INFECTIVES|" + received, "30|F2|COTRIMOXAZOLE|31 DERMATOLOGICALS|0",
                              "30|F4|SALINE||0", "30|F6|null||0"}));
    }

    // A refill that fails on the way leaves the session's earlier rows as
    // they were and says why.
    void aFailedRefillKeepsTheEarlierRows_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("event");
        QTest::newRow("special areas, at the sum") << "special areas" << "INSERT";
        QTest::newRow("formulary list, at its classes") << "formulary" << "UPDATE";
    }
    void aFailedRefillKeepsTheEarlierRows()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, event);
        QVERIFY(refill([](db::Database& db, const QString& key) {
            reports::sp_Inv_MasterInventoryListFormulary(db, key, QDate(2024, 2, 1), QDate(2024, 3, 1), QStringLiteral("30"));
        }));
        const QStringList before = testsupport::snapshot(s->db(), {QStringLiteral("tbInvRptMasterInvList")});
        testsupport::failWrites(s->db(), QStringLiteral("tbInvRptMasterInvList"), event);
        const bool filled = refill([&](db::Database& db, const QString& key) {
            if (procedure == QLatin1String("special areas"))
                reports::sp_Inv_ConsolidateSpecialAreas(db, key, QDate(2024, 2, 1), QDate(2024, 2, 29));
            else
                reports::sp_Inv_MasterInventoryListFormulary(db, key, QDate(2024, 2, 1), QDate(2024, 3, 1),
                                                             QStringLiteral("30"));
        });
        testsupport::stopFailing(s->db(), QStringLiteral("tbInvRptMasterInvList"));
        QVERIFY(!filled);
        QCOMPARE(prompts->texts().size(), 1);
        QVERIFY2(prompts->texts()[0].contains(QLatin1String("injected failure")), qPrintable(prompts->texts()[0]));
        QCOMPARE(testsupport::snapshot(s->db(), {QStringLiteral("tbInvRptMasterInvList")}), before);
    }
};

QTEST_MAIN(TestMasterListProcedures)
#include "tst_master_list_procedures.moc"
