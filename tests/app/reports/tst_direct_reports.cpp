/*
 * Drives the report launchers that open a viewer straight from the database, with no work table in
 * between, against one shared hospital data set. Each test calls a Run or Print function, finds
 * the single viewer that opened in a fresh MDI area by its caption, and reads named texts out of
 * the rendered document. The session and data are built once for the whole case. The MDI area and
 * the scripted prompts are recreated per test, and the session's site and report folder are reset,
 * so that windows and settings from one test do not leak into the next.
 */
#include "ReportSession.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/reports/DirectReports.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/frmReportViewer.h"
#include "db/Money.h"
#include "report_engine/ReportView.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace app;

namespace {

// Money built from cents: 400 cents is stored as a money value and printed later as "4.00".
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Money::fromCents(cents));
}

// Midnight of a day counted from today, so that the expiry checks give the same result whatever
// day the tests run.
QDateTime daysFromToday(int days)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(0, 0));
}

// Two active locations and a closed one; four items, I4 inactive; stock
// with prices, minimum levels and expiry dates; CLERK01 works at 19 only.
void loadHospital(db::Database& db)
{
    // The location with status "I" is the one the all-locations price list leaves out.
    const struct { const char *id, *name, *status; } locations[] = {
        {"18", "WAREHOUSE", "A"}, {"19", "PHARMACY", "A"}, {"21", "OLD ANNEX", "I"}};
    for (const auto& l : locations)
        fixtures::insert(db, QStringLiteral("tbInvLocation"), {{"LocationID", l.id}, {"Location", l.name}, {"Status", l.status}});
    fixtures::insert(db, QStringLiteral("tbInvUnitOfMeasure"), {{"UnitOfMeasureID", 1}, {"UnitOfMeasure", "TAB"}});
    fixtures::insert(db, QStringLiteral("tbInvClassification"), {{"ItemClassificationID", "01"}, {"ItemClassificationName", "DRUGS"}});
    fixtures::insert(db, QStringLiteral("tbInvClassification"), {{"ItemClassificationID", "02"}, {"ItemClassificationName", "SUPPLIES"}});
    // I4 has ItemStatus 1 and is dropped by the price list and the alerts. Only I1 has
    // IsSeniorDiscounted set, which gives the single "Yes" on the senior-citizen layout.
    const struct { const char *id, *name, *cls; int status, senior; } items[] = {
        {"I1", "AMOXICILLIN", "01", 0, 1}, {"I2", "BANDAGE", "02", 0, 0}, {"I3", "CETIRIZINE", "01", 0, 0},
        {"I4", "DEXTROSE", "01", 1, 0}};
    for (const auto& i : items)
        fixtures::insert(db, QStringLiteral("tbInvMaster"),
                         {{"ItemID", i.id}, {"ItemName", i.name}, {"ItemDesc", "500MG"}, {"ItemClassificationID", i.cls},
                          {"UnitOfMeasureID", 1}, {"Packing", 10}, {"ItemStatus", i.status}, {"IsSeniorDiscounted", i.senior}});
    // At 19, I1 holds 5 against a minimum of 20 (short 15) and I3 holds 8 against 10 (short 2). I2
    // is above its minimum and I4 is inactive. I2 expired 10 days ago and I1 expires in 30 days,
    // both within the 90-day window.
    const struct { const char *location, *item; double onHand, minimum; QDateTime expiry; } stock[] = {
        {"19", "I1", 5, 20, daysFromToday(30)},   {"19", "I2", 50, 20, daysFromToday(-10)},
        {"19", "I3", 8, 10, daysFromToday(200)},  {"19", "I4", 1, 10, daysFromToday(5)},
        {"18", "I1", 2, 10, daysFromToday(3)},    {"21", "I1", 1, 10, daysFromToday(3)},
        {"18", "I3", 9, 0, QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
    };
    for (const auto& s : stock)
        fixtures::insert(db, QStringLiteral("tbInvent"),
                         {{"LocationID", s.location}, {"ItemID", s.item}, {"OnHand", s.onHand}, {"MinStockLevel", s.minimum},
                          {"ExpiryDate", s.expiry}, {"ItemStatus", 0}, {"SellingPriceIn", money(400)},
                          {"SellingPriceOut", money(350)}});
    // Because the clerk is tied to 19 alone, location 18's I1 is not listed by either alert,
    // although it is short and expires in 3 days.
    fixtures::insert(db, QStringLiteral("tbInvUserLocation"), {{"UserID", "CLERK01"}, {"LocationID", "19"}});
    // For location 19, type "I" and March 2024, only two rows count: I1 goes from 3.50 to 4.00 (an
    // increase of 0.50) and I3 from 10.00 to 12.50 (2.50). The "O" row, the April row and the row
    // for location 18 fall outside.
    const struct { const char *item, *location, *type; qint64 oldPrice, newPrice; QDateTime when; } changes[] = {
        {"I1", "19", "I", 350, 400, QDateTime(QDate(2024, 3, 10), QTime(9, 0))},
        {"I3", "19", "I", 1000, 1250, QDateTime(QDate(2024, 3, 31), QTime(15, 0))},
        {"I1", "19", "O", 300, 350, QDateTime(QDate(2024, 3, 10), QTime(9, 0))},
        {"I2", "19", "I", 100, 120, QDateTime(QDate(2024, 4, 1), QTime(0, 0))},
        {"I2", "18", "I", 100, 120, QDateTime(QDate(2024, 3, 10), QTime(9, 0))},
    };
    for (const auto& c : changes)
        fixtures::insert(db, QStringLiteral("tbInvPriceChangeLog"),
                         {{"ItemID", c.item}, {"LocationID", c.location}, {"PriceType", c.type}, {"Markup", 15.0},
                          {"OldPrice", money(c.oldPrice)}, {"NewPrice", money(c.newPrice)}, {"ChangeDate", c.when}});
}

} // namespace

class TestDirectReports : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportSession> s;
    // Recreated by init for each test, so the viewer lookup sees only the windows this test
    // opened.
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<testsupport::ScriptedPrompts> prompts;

    // The one viewer open, its caption checked.
    frmReportViewer* viewer(const QString& caption)
    {
        const auto subs = area->subWindowList();
        // Any count other than exactly one sub-window gives null, so a report that opened twice or
        // not at all fails the check.
        if (subs.size() != 1)
            return nullptr;
        auto* v = qobject_cast<frmReportViewer*>(subs.first()->widget());
        return v && v->windowTitle() == caption ? v : nullptr;
    }
    // With the default page the texts come from every page, as the location check across both
    // pages relies on.
    static QStringList named(const frmReportViewer* v, const char* name, int page = -1)
    {
        return v->CRViewer1()->document()->textsNamed(QString::fromLatin1(name), page);
    }

private slots:
    void initTestCase()
    {
        // An empty site gives the folder "REPORTS_", and reports are read from the program's own
        // reports folder.
        s = std::make_unique<ReportSession>(QString(), programReportsRoot());
        loadHospital(s->db());
    }
    void init()
    {
        prompts = std::make_unique<testsupport::ScriptedPrompts>();
        area = std::make_unique<QMdiArea>();
        WindowRegistry::instance().setMdiArea(area.get());
        // Clears what priceListOfAllLocations sets, so that the choice of layout by site does not
        // carry into later tests.
        session().hospital.ClientName.clear();
        session().ReportFolder = QStringLiteral("REPORTS_");
    }
    void cleanup()
    {
        area.reset();
        prompts.reset();
    }
    void cleanupTestCase() { s.reset(); }

    void priceListOfAllLocations_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("layout");
        // The expected layout follows the site: one site gets the layout with the senior-citizen
        // mark, and any other site gets the plain one.
        QTest::newRow("any site") << "GRUX" << "PriceListAll";
        QTest::newRow("FENTIQ, with the senior citizen mark") << "FENTIQ" << "PriceListAllWithSC";
    }
    void priceListOfAllLocations()
    {
        QFETCH(QString, site);
        QFETCH(QString, layout);
        session().hospital.ClientName = site;
        session().ReportFolder = QStringLiteral("REPORTS_") + site;
        QVERIFY(RunPriceListAllLocations());
        const frmReportViewer* v = viewer(QStringLiteral("PRICE LIST - ALL LOCATION"));
        QVERIFY(v);
        QCOMPARE(v->report()->name(), layout);
        QVERIFY(v->CRViewer1()->isGroupTreeVisible());
        // One location per page, by name; the closed location and the
        // inactive item left out.
        QCOMPARE(v->CRViewer1()->pageCount(), 2);
        QCOMPARE(named(v, "location"), (QStringList{"PHARMACY", "WAREHOUSE"}));
        // The first page is PHARMACY, listing I1 to I3. I4 is inactive and is not listed.
        QCOMPARE(named(v, "itemID", 0), (QStringList{"I1", "I2", "I3"}));
        QCOMPARE(named(v, "sellingPriceIn", 0), (QStringList{"4.00", "4.00", "4.00"}));
        // The second page, WAREHOUSE, holds I1 and I3, each with 350 cents printed as "3.50".
        QCOMPARE(named(v, "sellingPriceOut", 1), (QStringList{"3.50", "3.50"}));
        for (int page = 0; page < 2; ++page) {
            QCOMPARE(named(v, "company", page), QStringList{"NORTHGATE VALLEY MEDICAL CENTER"});
            QCOMPARE(named(v, "address", page), QStringList{"1200 Meridian Avenue"});
            QCOMPARE(named(v, "title", page), QStringList{"PRICE LIST - ALL LOCATION"});
            QCOMPARE(named(v, "pageNofM", page), QStringList{QStringLiteral("Page %1 of 2").arg(page + 1)});
        }
        // Only I1 is senior-discounted, so the marked layout shows one "Yes" on the PHARMACY page
        // and the plain layout shows none.
        QCOMPARE(named(v, "seniorDiscount", 0), layout.endsWith(QLatin1String("SC")) ? QStringList{"Yes"} : QStringList{});
    }

    void itemListByClassification()
    {
        QVERIFY(RunItemClassificationReport());
        const frmReportViewer* v = viewer(QStringLiteral("Item List - Classification"));
        QVERIFY(v);
        QCOMPARE(named(v, "classification"), (QStringList{"DRUGS", "SUPPLIES"}));
        // Items are grouped by class in class order, then by id. Unlike the price list, this
        // report keeps the inactive I4 and marks it "Inactive".
        QCOMPARE(named(v, "itemId"), (QStringList{"I1", "I3", "I4", "I2"}));
        QCOMPARE(named(v, "status"), (QStringList{"Active", "Active", "Inactive", "Active"}));
        // The class counts are 3 and 1, matching the groups above, and their sum is the total of
        // 4.
        QCOMPARE(named(v, "classCount"), (QStringList{"3", "1"}));
        QCOMPARE(named(v, "totalCount"), QStringList{"4"});
    }

    void forOrderAlertListsTheUsersLocations()
    {
        QVERIFY(RunForOrderAlert());
        const frmReportViewer* v = viewer(QStringLiteral("Minimum Stock Level Report"));
        QVERIFY(v);
        // This alert opens with its group tree hidden, unlike the price list.
        QVERIFY(!v->CRViewer1()->isGroupTreeVisible());
        QCOMPARE(named(v, "selection"), QStringList{"User: CLERK01"});
        QCOMPARE(named(v, "location"), QStringList{"PHARMACY"});
        QCOMPARE(named(v, "itemId"), (QStringList{"I1", "I3"}));
        // Each shortfall is the minimum less the amount on hand: 20 − 5 = 15 and 10 − 8 = 2.
        QCOMPARE(named(v, "short"), (QStringList{"15", "2"}));
    }

    void expiringAlertListsTheNextNinetyDays()
    {
        QVERIFY(RunExpiringDrugsAlert());
        // This caption is the same as the for-order alert's, so only the title text tells the two
        // reports apart.
        const frmReportViewer* v = viewer(QStringLiteral("Minimum Stock Level Report"));
        QVERIFY(v);
        QCOMPARE(named(v, "title"), QStringList{"EXPIRING DRUGS AND SUPPLIES"});
        // Ordered by expiry, the expired I2 comes before I1 at 30 days. I3 at 200 days is beyond
        // the window and I4 is inactive.
        QCOMPARE(named(v, "itemId"), (QStringList{"I2", "I1"}));
        // Only one item carries the EXPIRED mark: I2, whose date has passed.
        QCOMPARE(named(v, "expired"), QStringList{"EXPIRED"});
        QCOMPARE(named(v, "expiry").first(), daysFromToday(-10).toString(QStringLiteral("MM/dd/yyyy")));
        QCOMPARE(named(v, "selection"),
                 QStringList{QStringLiteral("User: CLERK01     Expiring on or before: ")
                             + daysFromToday(90).toString(QStringLiteral("MM/dd/yyyy"))});
    }

    void priceIncreaseProofList()
    {
        PrintPriceIncreaseProofList(QStringLiteral("19"), QStringLiteral("I"), QStringLiteral("03/01/2024"),
                                    QStringLiteral("03/31/2024 "), QStringLiteral("PHARMACY"));
        const frmReportViewer* v = viewer(QStringLiteral("Price Increase Prooflist"));
        QVERIFY(v);
        QVERIFY(!v->CRViewer1()->isGroupTreeVisible());
        QCOMPARE(named(v, "priceType"), QStringList{"IN-PATIENT PRICES"});
        QCOMPARE(named(v, "itemId"), (QStringList{"I1", "I3"}));
        // Each increase is new price less old: 4.00 − 3.50 and 12.50 − 10.00.
        QCOMPARE(named(v, "increase"), (QStringList{"0.50", "2.50"}));
        QCOMPARE(named(v, "selection"), QStringList{"From: 03/01/2024     To: 03/31/2024     Location: PHARMACY"});
    }

    void aMissingLayoutIsShown()
    {
        QTemporaryDir empty;
        // The reports root is pointed at an empty directory, so the layout cannot be found.
        qputenv("INVENTORY_REPORTS", empty.path().toUtf8());
        const bool opened = RunItemClassificationReport();
        // The root is restored before any check, so that a failing check does not leave it
        // pointing at a directory that is removed at the end of this scope.
        qputenv("INVENTORY_REPORTS", programReportsRoot().toUtf8());
        QVERIFY(!opened);
        // The message names the layout file and the session's folder, "REPORTS_" as set by init.
        QCOMPARE(prompts->texts(), QStringList{"The report file rptItemClass.rpt was not found in REPORTS_."});
        // When the layout is missing, no viewer window is left open.
        QVERIFY(area->subWindowList().isEmpty());
    }
};

QTEST_MAIN(TestDirectReports)
#include "tst_direct_reports.moc"
