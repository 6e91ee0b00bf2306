#include "ModelFixture.h"

#include "app/ErrorHandling.h"
#include "model/clsItemMaster.h"
#include "support/ScriptedPrompts.h"

#include <QTest>

using namespace model;
using modeltest::Session;

class TestItemMaster : public QObject {
    Q_OBJECT

    static QVariant stored(Session& s, const QString& column, const QString& itemId = QStringLiteral("1"))
    {
        return s.db().scalar(QStringLiteral("SELECT %1 FROM tbInvMaster WHERE ItemID = ?").arg(column), {itemId});
    }

private slots:
    void loadReadsNullsAsEmptyAndSiteFlagsAtTheirSite_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("belvora");
        QTest::addColumn<bool>("hmo");
        QTest::newRow("ZOKELVAR") << "ZOKELVAR" << true << false;
        QTest::newRow("BRAQ") << "BRAQ" << false << true;
        QTest::newRow("another site") << "KOVA" << false << false;
        QTest::newRow("site in other letter case") << "braq" << false << false;
    }
    void loadReadsNullsAsEmptyAndSiteFlagsAtTheirSite()
    {
        QFETCH(QString, site);
        QFETCH(bool, belvora);
        QFETCH(bool, hmo);
        Session s(site);
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"),
                         {{"ItemID", "1"}, {"IsBelvora", 1}, {"IsHMO", 1}, {"MarkupIn", 12.3456789},
                          {"ListCost", 2.000004}, {"MDRPDrugPrice", 12.5}, {"AverageCost", 3.25}});
        clsItemMaster item;
        QVERIFY(item.LoadItem(QStringLiteral("1")));
        QCOMPARE(item.Belvora, belvora);
        QCOMPARE(item.HMO, hmo);
        QCOMPARE(item.MarkupIn, 12.34568);
        QCOMPARE(item.ListCost, 2.0);
        QCOMPARE(item.MDRPDrugPrice, 12.5);
        QCOMPARE(item.AverageCost, Money::fromRaw(32500));
        // NULL columns are their empty values.
        QCOMPARE(item.barcode, QString());
        QCOMPARE(item.OldItemID, QString());
        QCOMPARE(item.EndorseMedicine, QStringLiteral("X"));
        QCOMPARE(item.ExpiryDate, QDate::currentDate());
        QVERIFY(!item.ContractDate.isValid());
        QCOMPARE(item.KitType()->Code, QString());
        QCOMPARE(item.UnitOfMeasure()->Code, 0);
    }

    void aLoadThatFailsHalfWayLeavesTheRecordEmpty()
    {
        Session s;
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"),
                         {{"ItemID", "1"}, {"ItemName", "GAUZE"}, {"BrandName", "SOFTWRAP"}, {"Dosage", "AS NEEDED"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "2"}, {"ItemName", "SYRINGE"}});
        clsItemMaster item;
        QVERIFY(item.LoadItem(QStringLiteral("1")));
        // The last column the load reads is gone: item 2 fails after its code and name.
        app::session().database().exec(QStringLiteral("ALTER TABLE tbInvMaster DROP COLUMN PharmaForm"));
        try {
            item.LoadItem(QStringLiteral("2"));
            QFAIL("the load did not fail");
        } catch (const app::AppError& e) {
            QCOMPARE(e.number(), app::ClassErrorNumber);
            QCOMPARE(e.source(), QStringLiteral("clsItemMaster:LoadItem Method"));
            QCOMPARE(e.description(), QStringLiteral("An unknown error has occurred!"));
        }
        QCOMPARE(item.ItemID, QString());
        QCOMPARE(item.ItemName, QString());
        QCOMPARE(item.BrandName, QString());
        QCOMPARE(item.Dosage, QString());
        // Nothing is held, so the same code is read (and fails) again.
        QVERIFY_THROWS_EXCEPTION(app::AppError, item.LoadItem(QStringLiteral("2")));
    }

    void relatedRecordsLoadOnFirstGetAndAreSavedFromThere()
    {
        Session s;
        fixtures::insert(s.db(), QStringLiteral("tbInvGroupType"), {{"GroupCode", 1}, {"GroupDescription", "TABS"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvGroupType"), {{"GroupCode", 2}, {"GroupDescription", "CAPS"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvCategory"), {{"CategoryID", "3"}, {"Category", "ORAL"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"),
                         {{"ItemID", "1"}, {"GroupCode", 1}, {"SupplierID", "S1"}, {"ItemCategory", "3"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "2"}, {"GroupCode", 2}});
        clsItemMaster item;
        QVERIFY(item.LoadItem(QStringLiteral("1")));
        s.db().exec(QStringLiteral("UPDATE tbInvGroupType SET GroupDescription = 'TABLETS' WHERE GroupCode = 1"));
        const auto first = item.GroupDescription(); // read at the first get
        QCOMPARE(first->Description, QStringLiteral("TABLETS"));
        QCOMPARE(item.GroupDescription(), first);
        QVERIFY(item.LoadItem(QStringLiteral("2")));
        QCOMPARE(item.GroupDescription()->Description, QStringLiteral("CAPS"));
        QCOMPARE(first->Description, QStringLiteral("TABLETS"));

        // A related code changed on its object is saved; untouched ones stay.
        QVERIFY(item.LoadItem(QStringLiteral("1")));
        item.GroupDescription()->Code = 2;
        QVERIFY(item.Update());
        QCOMPARE(stored(s, QStringLiteral("GroupCode")).toInt(), 2);
        QCOMPARE(stored(s, QStringLiteral("SupplierID")).toString(), QStringLiteral("S1"));
        QCOMPARE(stored(s, QStringLiteral("ItemCategory")).toString(), QStringLiteral("3"));
    }

    void costsAreWrittenOnlyWhenTheUserChangedThem_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("loaded"); // false: a record filled from scratch
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("postedMeanwhile");
        QTest::addColumn<double>("storedAfter");
        QTest::addColumn<bool>("refused");
        for (const char* column : {"AverageCost", "ListCost"}) {
            const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", column, what); };
            row("unchanged while posting moved it") << column << true << true << false << true << 7.0 << false;
            row("changed by a right holder") << column << true << true << true << false << 9.0 << false;
            row("changed after posting moved it") << column << true << true << true << true << 7.0 << true;
            row("changed without the right") << column << true << false << true << false << 5.0 << true;
            row("a record filled from scratch") << column << false << true << true << false << 5.0 << false;
        }
    }
    void costsAreWrittenOnlyWhenTheUserChangedThem()
    {
        QFETCH(QString, column);
        QFETCH(bool, loaded);
        QFETCH(bool, right);
        QFETCH(bool, changed);
        QFETCH(bool, postedMeanwhile);
        QFETCH(double, storedAfter);
        QFETCH(bool, refused);
        Session s;
        app::session().rights.isMasterAC = right;
        app::session().rights.isMasterLC = right;
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"),
                         {{"ItemID", "1"}, {"ItemName", "GAUZE"}, {"AverageCost", 5}, {"ListCost", 5}});
        clsItemMaster item;
        if (loaded)
            QVERIFY(item.LoadItem(QStringLiteral("1")));
        else
            item.ItemID = QStringLiteral("1");
        if (postedMeanwhile)
            s.db().exec(QStringLiteral("UPDATE tbInvMaster SET %1 = 7").arg(column));
        if (changed) {
            if (column == QLatin1String("AverageCost"))
                item.AverageCost = Money::fromUnits(9);
            else
                item.ListCost = 9;
        }
        item.ItemName = QStringLiteral("GAUZE PAD");

        try {
            item.Update();
            QVERIFY(!refused);
        } catch (const app::AppError& e) {
            QVERIFY2(refused, qPrintable(e.description()));
            QCOMPARE(e.source(), QStringLiteral("clsItemMaster:Update Method"));
        }
        QCOMPARE(stored(s, column).toDouble(), storedAfter);
        QCOMPARE(stored(s, QStringLiteral("ItemName")).toString(),
                 refused ? QStringLiteral("GAUZE") : QStringLiteral("GAUZE PAD"));
    }

    void emptyValuesRoundTripAsNull()
    {
        Session s;
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "1"}, {"ItemName", "GAUZE"}});
        clsItemMaster item;
        QVERIFY(item.LoadItem(QStringLiteral("1")));
        item.Packing = 10;
        QVERIFY(item.Update());
        for (const char* column : {"BarCode", "OldItemID", "KitID", "PrescriptionID", "ContractDate", "ItemCategory",
                                   "GroupCode", "UnitOfMeasureID", "ManufacturerID", "ItemClass", "OralInject"}) {
            if (QLatin1String(column) == QLatin1String("OralInject"))
                QCOMPARE(stored(s, QLatin1String(column)).toString(), QStringLiteral("X"));
            else
                QVERIFY2(stored(s, QLatin1String(column)).isNull(), column);
        }
        // Two new items without a barcode are two items with no barcode.
        for (int i = 0; i < 2; ++i) {
            clsItemMaster fresh;
            fresh.ItemID = QStringLiteral("New");
            fresh.barcode = QStringLiteral(" ");
            QVERIFY(fresh.Update());
            QVERIFY(stored(s, QStringLiteral("BarCode"), fresh.ItemID).isNull());
        }
    }

    void insertAndUpdateWriteTheirOwnColumns_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("zebColumnsWritten");
        QTest::newRow("ZEB writes its report columns on update") << "ZEB" << true;
        QTest::newRow("elsewhere they are not written") << "Zeb" << false;
    }
    void insertAndUpdateWriteTheirOwnColumns()
    {
        QFETCH(QString, site);
        QFETCH(bool, zebColumnsWritten);
        Session s(site);
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "4"}});
        clsItemMaster item;
        item.ItemID = QStringLiteral("New");
        item.ItemName = QStringLiteral(" GAUZE ");
        item.MacDiscAmount = Money::fromUnits(5);
        item.ExpiryDate = QDate(2030, 1, 31);
        item.ContractDate = QDate(2029, 6, 1);
        item.IncludeInMasterRpt = true;
        item.MDRPDrugPrice = 12.5;
        item.ItemClassTag = QStringLiteral("E");
        QVERIFY(item.Update());
        QCOMPARE(item.ItemID, QStringLiteral("5"));
        QCOMPARE(stored(s, QStringLiteral("ItemName"), item.ItemID).toString(), QStringLiteral("GAUZE"));
        QCOMPARE(stored(s, QStringLiteral("IncludeInStatement"), item.ItemID).toInt(), 1);
        QVERIFY(stored(s, QStringLiteral("IncludeInMasterRpt"), item.ItemID).isNull());
        QVERIFY(stored(s, QStringLiteral("MDRPDrugPrice"), item.ItemID).isNull());
        QVERIFY(stored(s, QStringLiteral("ItemClass"), item.ItemID).isNull());

        // The discount columns of an existing item belong to the product window.
        item.MacDiscAmount = Money::fromUnits(9);
        QVERIFY(item.Update());
        clsItemMaster reread;
        QVERIFY(reread.LoadItem(item.ItemID));
        QCOMPARE(reread.MacDiscAmount, Money::fromUnits(5));
        QCOMPARE(reread.ExpiryDate, QDate(2030, 1, 31));
        QCOMPARE(reread.ContractDate, QDate(2029, 6, 1));
        QCOMPARE(stored(s, QStringLiteral("ItemClass"), item.ItemID).toString(), QStringLiteral("E"));
        QCOMPARE(stored(s, QStringLiteral("IncludeInMasterRpt"), item.ItemID).isNull(), !zebColumnsWritten);
        QCOMPARE(stored(s, QStringLiteral("MDRPDrugPrice"), item.ItemID).toDouble(), zebColumnsWritten ? 12.5 : 0.0);
    }

    void aFailedSaveTellsTheUserAndWritesNothing()
    {
        Session s;
        testsupport::ScriptedPrompts prompts;
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "1"}, {"BarCode", "4800001"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "2"}, {"ItemName", "GAUZE"}});
        clsItemMaster item;
        QVERIFY(item.LoadItem(QStringLiteral("2")));
        item.ItemName = QStringLiteral("GAUZE PAD");
        item.barcode = QStringLiteral("4800001"); // already item 1's
        try {
            item.Update();
            QFAIL("the save did not fail");
        } catch (const app::AppError& e) {
            QVERIFY(e.source().startsWith(QLatin1String("clsItemMaster:Update Method")));
            QCOMPARE(e.source().mid(27), prompts.texts().value(0)); // the database's own text follows
        }
        QCOMPARE(prompts.seen.size(), 1);
        QCOMPARE(stored(s, QStringLiteral("ItemName"), QStringLiteral("2")).toString(), QStringLiteral("GAUZE"));
    }
};

QTEST_MAIN(TestItemMaster)
#include "tst_itemmaster.moc"
