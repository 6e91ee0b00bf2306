/*
 * Exercises the item master record against a seeded database. Each test opens a Session,
 * optionally for a named site, seeds rows with fixtures::insert and drives clsItemMaster through
 * LoadItem and Update. It then checks both the object's fields and the columns read back through
 * stored(), so what was written is seen directly rather than through the model. Data-driven rows
 * vary the site, the user's rights and what changed between load and save. Failure paths drop a
 * column with ALTER TABLE so that a load or save throws, then check the error's number, source and
 * description. They use ScriptedPrompts and PromptWatch to see which texts reached the user and
 * that none was shown while a transaction was open; the last two tests apply the same failure
 * reporting to clsLocation and clsUnitOfMeasure.
 */
#include "ModelFixture.h"
#include "PromptWatch.h"

#include "app/ErrorHandling.h"
#include "model/clsItemMaster.h"
#include "model/clsLocation.h"
#include "model/clsUnitOfMeasure.h"
#include "support/ScriptedPrompts.h"

#include <QTest>

using namespace model;
using modeltest::Session;

class TestItemMaster : public QObject {
    Q_OBJECT

    static QVariant stored(Session& s, const QString& column, const QString& itemId = QStringLiteral("1"))
    {
        // Reads one column of one tbInvMaster row straight from the database, bypassing the model.
        // The column name is spliced into the SQL text because it is an identifier, while the item
        // code is bound as a parameter; the default code "1" is the row most tests seed.
        return s.db().scalar(QStringLiteral("SELECT %1 FROM tbInvMaster WHERE ItemID = ?").arg(column), {itemId});
    }

private slots:
    // Both flag columns are stored as 1 in every row, so the expected flags depend only on the
    // site. Belvora comes out true only at ZOKELVAR and HMO only at BRAQ, and the site match is
    // case-sensitive, so "braq" sets neither.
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
        // The session's site is the row's, and it decides how the flags are read.
        Session s(site);
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"),
                         {{"ItemID", "1"}, {"IsBelvora", 1}, {"IsHMO", 1}, {"MarkupIn", 12.3456789},
                          {"ListCost", 2.000004}, {"MDRPDrugPrice", 12.5}, {"AverageCost", 3.25},
                          {"ItemClass", "C"}, {"IncludeInMasterRpt", 1}});
        clsItemMaster item;
        QVERIFY(item.LoadItem(QStringLiteral("1")));
        QCOMPARE(item.Belvora, belvora);
        QCOMPARE(item.HMO, hmo);
        // Worked rounding to five decimals: 12.3456789 becomes 12.34568, and 2.000004 becomes
        // 2.00000, which compares equal to 2.0.
        QCOMPARE(item.MarkupIn, 12.34568);
        QCOMPARE(item.ListCost, 2.0);
        // MDRPDrugPrice is optional, and value_or(-1) makes a missing price fail here instead of
        // passing as some default.
        QCOMPARE(item.MDRPDrugPrice.value_or(-1), 12.5);
        // The stored 3.25 is expected to compare equal to the raw Money value 32500.
        QCOMPARE(item.AverageCost, Money::fromRaw(32500));
        // The tag and the report flag are the record's own, at every site.
        QCOMPARE(item.ItemClassTag, QStringLiteral("C"));
        QVERIFY(item.IncludeInMasterRpt);
        // NULL columns are their empty values.
        QCOMPARE(item.barcode, QString());
        QCOMPARE(item.OldItemID, QString());
        // Empty does not always mean blank: a NULL EndorseMedicine reads as "X", a NULL expiry as
        // today's date and a NULL contract date as an invalid date.
        QCOMPARE(item.EndorseMedicine, QStringLiteral("X"));
        QCOMPARE(item.ExpiryDate, QDate::currentDate());
        QVERIFY(!item.ContractDate.isValid());
        // With no related codes stored, the getters still return objects, whose codes are empty or
        // zero; dereferencing them is therefore expected to be valid.
        QCOMPARE(item.KitType()->Code, QString());
        QCOMPARE(item.UnitOfMeasure()->Code, 0);
    }

    // A copy of a record (what a save fills, so that a failed save leaves
    // the record shown as it was) has related records of its own.
    void aCopyHasItsOwnRelatedRecords()
    {
        Session s;
        fixtures::insert(s.db(), QStringLiteral("tbInvSupplier"), {{"SupplierID", "1"}, {"SupplierName", "ACME"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "1"}, {"SupplierID", "1"}});
        clsItemMaster shown;
        QVERIFY(shown.LoadItem(QStringLiteral("1")));
        // Fetching the supplier before the copy means the copy starts from a related record that
        // is already loaded.
        QCOMPARE(shown.Supplier()->SupplierName, QStringLiteral("ACME"));
        QCOMPARE(shown.UnitOfMeasure()->Code, 0);
        // Changing the copy's supplier and unit must leave the original's untouched, so the copy
        // cannot share those objects. The supplier name loaded before the copy still carries
        // across to it.
        clsItemMaster saved(shown);
        saved.Supplier()->SupplierID = QStringLiteral("9");
        saved.UnitOfMeasure()->Code = 4;
        QCOMPARE(shown.Supplier()->SupplierID, QStringLiteral("1"));
        QCOMPARE(shown.UnitOfMeasure()->Code, 0);
        QCOMPARE(saved.Supplier()->SupplierName, QStringLiteral("ACME"));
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
            // The failure surfaces as the class error, with the method named in the source and a
            // generic description.
            QCOMPARE(e.number(), app::ClassErrorNumber);
            QCOMPARE(e.source(), QStringLiteral("clsItemMaster:LoadItem Method"));
            QCOMPARE(e.description(), QStringLiteral("An unknown error has occurred!"));
        }
        // Neither item 2's partial values nor item 1's GAUZE, SOFTWRAP and AS NEEDED may survive
        // the failed load.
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
        // The description changes after LoadItem but before the first get, so reading TABLETS
        // shows the group is read at the get, not at the load.
        s.db().exec(QStringLiteral("UPDATE tbInvGroupType SET GroupDescription = 'TABLETS' WHERE GroupCode = 1"));
        const auto first = item.GroupDescription(); // read at the first get
        QCOMPARE(first->Description, QStringLiteral("TABLETS"));
        // The comparison is on the returned pointer: a second get hands back the same object
        // instead of reading again.
        QCOMPARE(item.GroupDescription(), first);
        // Loading another item gives a new group object, and the one the caller still holds keeps
        // its TABLETS.
        QVERIFY(item.LoadItem(QStringLiteral("2")));
        QCOMPARE(item.GroupDescription()->Description, QStringLiteral("CAPS"));
        QCOMPARE(first->Description, QStringLiteral("TABLETS"));

        // A related code changed on its object is saved; untouched ones stay.
        QVERIFY(item.LoadItem(QStringLiteral("1")));
        // Only the group object is fetched and changed. The supplier and category objects are
        // never fetched, and their stored codes survive, even S1, which has no tbInvSupplier row.
        item.GroupDescription()->Code = 2;
        QVERIFY(item.Update());
        QCOMPARE(stored(s, QStringLiteral("GroupCode")).toInt(), 2);
        QCOMPARE(stored(s, QStringLiteral("SupplierID")).toString(), QStringLiteral("S1"));
        QCOMPARE(stored(s, QStringLiteral("ItemCategory")).toString(), QStringLiteral("3"));
    }

    // Every row runs once for AverageCost and once for ListCost. The column starts at 5, posting
    // moves it to 7 and the user types 9. An untouched cost keeps the posted 7; a right holder's 9
    // is written; a change over a posted value or without the right is refused and leaves 7 or 5;
    // and a record that was never loaded writes no cost at all, so 5 stays.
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
            // Row names combine the column and the case, for example "ListCost: changed without
            // the right".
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
        // Both rights are set together, so each row tests the right that matches its column.
        app::session().rights.isMasterAC = right;
        app::session().rights.isMasterLC = right;
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"),
                         {{"ItemID", "1"}, {"ItemName", "GAUZE"}, {"AverageCost", 5}, {"ListCost", 5}});
        clsItemMaster item;
        // An unloaded record holds only its code, so Update has no loaded cost to compare against.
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

        // Update must either return or throw the Update class error, as the row's refused flag
        // says.
        try {
            item.Update();
            QVERIFY(!refused);
        } catch (const app::AppError& e) {
            QVERIFY2(refused, qPrintable(e.description()));
            QCOMPARE(e.source(), QStringLiteral("clsItemMaster:Update Method"));
        }
        QCOMPARE(stored(s, column).toDouble(), storedAfter);
        // A refused save writes nothing: the name change made alongside the cost must not be
        // stored either.
        QCOMPARE(stored(s, QStringLiteral("ItemName")).toString(),
                 refused ? QStringLiteral("GAUZE") : QStringLiteral("GAUZE PAD"));
    }

    void emptyValuesRoundTripAsNull()
    {
        Session s;
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "1"}, {"ItemName", "GAUZE"}});
        clsItemMaster item;
        QVERIFY(item.LoadItem(QStringLiteral("1")));
        // Packing is changed so that the save has something to write; the listed columns are NULL
        // in the seeded row and must stay NULL, and OralInject alone is written as "X".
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
            // ItemID "New" makes Update insert, and afterwards ItemID holds the new code used to
            // read the row back.
            clsItemMaster fresh;
            fresh.ItemID = QStringLiteral("New");
            // A barcode of one space is stored as NULL, so each of the two inserts ends with no
            // barcode instead of a blank one.
            fresh.barcode = QStringLiteral(" ");
            QVERIFY(fresh.Update());
            QVERIFY(stored(s, QStringLiteral("BarCode"), fresh.ItemID).isNull());
        }
    }

    // Only the exact site code "ZEB" writes the report columns; "Zeb" does not.
    void insertAndUpdateWriteTheirOwnColumns_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("zebColumnsWritten");
        QTest::newRow("ZEB writes its report columns on insert and update") << "ZEB" << true;
        QTest::newRow("elsewhere they are not written") << "Zeb" << false;
    }
    void insertAndUpdateWriteTheirOwnColumns()
    {
        QFETCH(QString, site);
        QFETCH(bool, zebColumnsWritten);
        Session s(site);
        // Item 4 already exists, so the inserted item is expected to take the next code, 5.
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "4"}});
        clsItemMaster item;
        item.ItemID = QStringLiteral("New");
        // The name is expected to be stored trimmed: " GAUZE " becomes "GAUZE".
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
        // IncludeInStatement is never set on the object, yet the insert stores 1.
        QCOMPARE(stored(s, QStringLiteral("IncludeInStatement"), item.ItemID).toInt(), 1);
        // A new product keeps what the user set for the report at ZEB.
        QCOMPARE(stored(s, QStringLiteral("IncludeInMasterRpt"), item.ItemID).isNull(), !zebColumnsWritten);
        QCOMPARE(stored(s, QStringLiteral("MDRPDrugPrice"), item.ItemID).toDouble(), zebColumnsWritten ? 12.5 : 0.0);
        // ItemClass is written at every site.
        QCOMPARE(stored(s, QStringLiteral("ItemClass"), item.ItemID).toString(), QStringLiteral("E"));

        // The discount columns of an existing item belong to the product window.
        item.MacDiscAmount = Money::fromUnits(9);
        item.MDRPDrugPrice = 7.5;
        QVERIFY(item.Update());
        clsItemMaster reread;
        QVERIFY(reread.LoadItem(item.ItemID));
        QCOMPARE(reread.MacDiscAmount, Money::fromUnits(5));
        QCOMPARE(reread.ExpiryDate, QDate(2030, 1, 31));
        QCOMPARE(reread.ContractDate, QDate(2029, 6, 1));
        QCOMPARE(stored(s, QStringLiteral("ItemClass"), item.ItemID).toString(), QStringLiteral("E"));
        QCOMPARE(stored(s, QStringLiteral("IncludeInMasterRpt"), item.ItemID).isNull(), !zebColumnsWritten);
        QCOMPARE(stored(s, QStringLiteral("MDRPDrugPrice"), item.ItemID).toDouble(), zebColumnsWritten ? 7.5 : 0.0);
    }

    // The report columns of site ZEB and the tag go through the record: what
    // was loaded is saved back, an empty drug price stays NULL (never 0).
    void reportColumnsRoundTripThroughTheRecord_data()
    {
        // The price columns use three states: an invalid QVariant, a null one and a valued one.
        QTest::addColumn<QVariant>("storedPrice"); // null: NULL
        QTest::addColumn<QVariant>("newPrice");    // invalid: left as loaded; null: none
        QTest::addColumn<QVariant>("savedPrice");
        // A default QVariant() is invalid, while none is valid but null. That lets newPrice tell
        // "leave as loaded" from "remove the price".
        const QVariant none(QMetaType::fromType<double>());
        QTest::newRow("no price stays NULL") << none << QVariant() << none;
        QTest::newRow("a price stays") << QVariant(12.5) << QVariant() << QVariant(12.5);
        QTest::newRow("a price taken away") << QVariant(12.5) << none << none;
        // A new price of 7.123456 is stored rounded to five decimals, 7.12346.
        QTest::newRow("a price given, five decimals") << none << QVariant(7.123456) << QVariant(7.12346);
    }
    void reportColumnsRoundTripThroughTheRecord()
    {
        QFETCH(QVariant, storedPrice);
        QFETCH(QVariant, newPrice);
        QFETCH(QVariant, savedPrice);
        // The report columns are read and written only at ZEB.
        Session s(QStringLiteral("ZEB"));
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"),
                         {{"ItemID", "1"}, {"ItemClass", "N"}, {"IncludeInMasterRpt", 1},
                          {"MDRPDrugPrice", storedPrice}});
        clsItemMaster item;
        QVERIFY(item.LoadItem(QStringLiteral("1")));
        // A NULL price loads as an empty optional, not as 0.
        QCOMPARE(item.MDRPDrugPrice.has_value(), !storedPrice.isNull());
        if (newPrice.isValid())
            item.MDRPDrugPrice = newPrice.isNull() ? std::nullopt : std::optional<double>(newPrice.toDouble());
        QVERIFY(item.Update());
        const QVariant saved = stored(s, QStringLiteral("MDRPDrugPrice"));
        QCOMPARE(saved.isNull(), savedPrice.isNull());
        if (!savedPrice.isNull())
            QCOMPARE(saved.toDouble(), savedPrice.toDouble());
        QCOMPARE(stored(s, QStringLiteral("ItemClass")).toString(), QStringLiteral("N"));
        QCOMPARE(stored(s, QStringLiteral("IncludeInMasterRpt")).toInt(), 1);
    }

    // A failed save shows nothing itself, not even inside the caller's
    // transaction: it raises its class error with the failure's own text as
    // the cause, which the window's handler tells once everything rolled back.
    void aFailedSaveRaisesItsCauseForTheWindowToTell_data()
    {
        // causeInSource: the item master appends the cause's text to its error source, while the
        // location does not.
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<bool>("causeInSource");
        QTest::newRow("item master") << "clsItemMaster" << "ALTER TABLE tbInvMaster DROP COLUMN PharmaForm" << true;
        QTest::newRow("location") << "clsLocation" << "ALTER TABLE tbInvLocation DROP COLUMN WDPrefix" << false;
    }
    void aFailedSaveRaisesItsCauseForTheWindowToTell()
    {
        QFETCH(QString, cls);
        QFETCH(QString, sabotage);
        QFETCH(bool, causeInSource);
        Session s;
        testsupport::ScriptedPrompts script;
        db::Database& db = app::session().database();
        // watch lists any text shown while a transaction on db is open; it must end empty.
        modeltest::PromptWatch watch(db, script);
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "1"}, {"ItemName", "GAUZE"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvLocation"), {{"LocationID", "7"}, {"Location", "WARD"}});
        clsItemMaster item;
        clsLocation location;
        // Both records use the same connection that the transaction opens on, so their save runs
        // inside it.
        item.ActiveConnection = location.ActiveConnection = &db;
        QVERIFY(item.LoadItem(QStringLiteral("1")));
        location.Code = QStringLiteral("7");
        // The column is dropped only after the load, so the load succeeds and only the save fails.
        db.exec(sabotage);
        // If Update throws, commit is skipped and the transaction ends without it as the exception
        // leaves the lambda.
        const auto save = [&] {
            db::Transaction tx(db); // the window's own, around the record's save
            if (cls == QLatin1String("clsItemMaster"))
                item.Update();
            else
                location.Update();
            tx.commit();
        };
        QString cause;
        try {
            save();
            QFAIL("the save did not fail");
        } catch (const ClassErrorWithCause& e) {
            cause = e.cause();
            QCOMPARE(e.number(), app::ClassErrorNumber);
            QCOMPARE(e.description(), QStringLiteral("An unknown error has occurred!"));
            // For example, the source is "clsItemMaster:Update Method" followed by the cause's
            // text, but just "clsLocation:Update Method".
            QCOMPARE(e.source(), QStringLiteral("%1:Update Method%2").arg(cls, causeInSource ? cause : QString()));
        }
        QVERIFY(!cause.isEmpty());
        // The record itself has told the user nothing.
        QCOMPARE(script.texts(), QStringList());

        // The window's handler: the cause first, then the class error.
        QVERIFY(!app::guarded([&] { tellCauseFirst(save); }));
        QCOMPARE(script.texts(), (QStringList{cause, QStringLiteral("An unknown error has occurred!")}));
        QCOMPARE(watch.insideTransaction, QStringList());
    }

    void aFailedSaveWritesNothing()
    {
        Session s;
        testsupport::ScriptedPrompts prompts;
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "1"}, {"BarCode", "4800001"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), {{"ItemID", "2"}, {"ItemName", "GAUZE"}});
        clsItemMaster item;
        QVERIFY(item.LoadItem(QStringLiteral("2")));
        item.ItemName = QStringLiteral("GAUZE PAD");
        // Item 1 already holds this barcode, so the save is expected to fail.
        item.barcode = QStringLiteral("4800001"); // already item 1's
        QVERIFY_THROWS_EXCEPTION(ClassErrorWithCause, item.Update());
        QCOMPARE(prompts.texts(), QStringList());
        // The name change in the same save is not stored either.
        QCOMPARE(stored(s, QStringLiteral("ItemName"), QStringLiteral("2")).toString(), QStringLiteral("GAUZE"));
    }

    // A unit of measure that cannot be read tells the user and answers false;
    // inside a transaction it raises instead, for the handler to tell later.
    void aUnitLoadFailureIsToldOutsideTransactionsOnly_data()
    {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("no transaction: told at once") << false;
        QTest::newRow("inside a transaction: raised") << true;
    }
    void aUnitLoadFailureIsToldOutsideTransactionsOnly()
    {
        QFETCH(bool, inTransaction);
        Session s;
        testsupport::ScriptedPrompts script;
        db::Database& db = app::session().database();
        modeltest::PromptWatch watch(db, script);
        // Without the Status column, LoadUOM(3) fails when it reads.
        db.exec(QStringLiteral("ALTER TABLE tbInvUnitOfMeasure DROP COLUMN Status"));
        clsUnitOfMeasure unit;
        unit.ActiveConnection = &db;
        const QString source = QStringLiteral("clsUnitOfMeasure:LoadUOM Method");
        // Inside a transaction the failure is raised, and the handler later tells the method's
        // source text as the cause, then the generic description. Outside, LoadUOM answers false
        // and only the source text is shown.
        if (inTransaction) {
            QVERIFY(!app::guarded([&] {
                tellCauseFirst([&] {
                    db::Transaction tx(db);
                    unit.LoadUOM(3);
                    tx.commit();
                });
            }));
            QCOMPARE(script.texts(), (QStringList{source, QStringLiteral("An unknown error has occurred!")}));
        } else {
            QVERIFY(!unit.LoadUOM(3));
            QCOMPARE(script.texts(), QStringList{source});
        }
        // In both cases nothing was shown while the transaction was open.
        QCOMPARE(watch.insideTransaction, QStringList());
    }
};

QTEST_MAIN(TestItemMaster)
#include "tst_itemmaster.moc"
