/*
 * Checks the behaviour the master record classes share across the class lists modeltest supplies:
 * loading by code, saving and searching. Each such test wraps a class in a Subject that gives
 * uniform load, update, search, code and name access, and seeds two rows, codes 1 and 2, named
 * ALPHA ONE and ALPHA TWO. The remaining tests cover what only one class does: terms found by
 * name, supplier terms read at the first get, site columns of locations, NULL meanings of item
 * classes, generics read every time and numeric keys of code tables.
 */
#include "ModelFixture.h"
#include "Subjects.h"

#include "app/ErrorHandling.h"
#include "model/CodeTables.h"
#include "model/clsGeneric.h"
#include "model/clsItemClass.h"
#include "model/clsLocation.h"
#include "model/clsSupplier.h"
#include "model/clsTerms.h"
#include "support/ScriptedPrompts.h"

#include <QTest>

using namespace model;
using modeltest::Session;

// The shape every master record shares: load by code, save, search.
class TestMasterRecords : public QObject {
    Q_OBJECT

private slots:
    // After code 1 is loaded, its row is renamed to CHANGED in the database. Loading 1 again
    // answers from memory and still shows ALPHA ONE, while going to 2 and back rereads and shows
    // CHANGED. A missing code answers false and clears the record, except that the item at a
    // location keeps ALPHA ONE.
    void loadAnswersTheHeldCodeFromMemory_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QStringList>("codes"); // loaded in turn after code 1 and its renaming
        QTest::addColumn<int>("result");        // 1 true, 0 false, -1 the class error
        QTest::addColumn<QString>("heldCode");
        QTest::addColumn<QString>("name");
        // Every loading class gets the same rows, named after the class.
        for (const QString& cls : modeltest::loadingClasses()) {
            const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", qPrintable(cls), what); };
            row("held code") << cls << QStringList{"1"} << 1 << "1" << "ALPHA ONE";
            row("present code") << cls << QStringList{"2"} << 1 << "2" << "ALPHA TWO";
            row("another, then back") << cls << QStringList{"2", "1"} << 1 << "1" << "CHANGED";
            // The item at a location keeps the fields its reset does not name.
            const QString kept = cls == QLatin1String("clsItem") ? QStringLiteral("ALPHA ONE") : QString();
            row("missing code") << cls << QStringList{"99"} << 0 << "" << kept;
            // The code tables listed here use numeric keys, so an empty code is an error for them
            // rather than an empty load.
            const bool codeTable = cls.startsWith(QLatin1String("clsCategory")) || cls == QLatin1String("clsSubClass")
                                   || cls == QLatin1String("clsKit") || cls == QLatin1String("clsAntibioticClass")
                                   || cls == QLatin1String("clsPrescription");
            // A code table takes "" for a code that is not a number.
            if (codeTable)
                row("empty code") << cls << QStringList{""} << -1 << "1" << "ALPHA ONE";
            else
                row("empty code") << cls << QStringList{""} << 1 << "" << kept;
        }
    }
    void loadAnswersTheHeldCodeFromMemory()
    {
        QFETCH(QString, cls);
        QFETCH(QStringList, codes);
        QFETCH(int, result);
        QFETCH(QString, heldCode);
        QFETCH(QString, name);
        Session s;
        modeltest::Subject x = modeltest::subject(cls);
        modeltest::seedTwoRows(s.db(), x);
        QVERIFY(x.load(QStringLiteral("1")));
        // The rename happens after the first load, so the name tells a fresh read (CHANGED) from
        // an answer out of memory.
        modeltest::renameRowOne(s.db(), x, QStringLiteral("CHANGED"));

        // A thrown class error sets -1 and stops the remaining codes.
        int got = 1;
        try {
            for (const QString& code : codes)
                got = x.load(code) ? 1 : 0;
        } catch (const app::AppError& e) {
            QCOMPARE(e.number(), app::ClassErrorNumber);
            // The error's source starts with the class name and a colon, whatever the method.
            QVERIFY2(e.source().startsWith(cls + QLatin1Char(':')), qPrintable(e.source()));
            got = -1;
        }
        QCOMPARE(got, result);
        QCOMPARE(x.code(), heldCode);
        QCOMPARE(x.name(), name);
    }

    void saveInsertsUnderTheNextCodeThenUpdates_data()
    {
        QTest::addColumn<QString>("cls");
        for (const QString& cls : modeltest::savingClasses())
            QTest::newRow(qPrintable(cls)) << cls;
    }
    void saveInsertsUnderTheNextCodeThenUpdates()
    {
        QFETCH(QString, cls);
        Session s;
        modeltest::Subject x = modeltest::subject(cls);
        modeltest::seedTwoRows(s.db(), x);

        // Marked new with rows 1 and 2 seeded, the first save inserts under the next code, 3.
        x.markNew();
        x.setName(QStringLiteral("GAMMA"));
        QVERIFY(x.update());
        QCOMPARE(x.code(), QStringLiteral("3"));
        QCOMPARE(modeltest::storedName(s.db(), x, QStringLiteral("3")), QStringLiteral("GAMMA"));

        // The second save of the new record updates it.
        x.setName(QStringLiteral("DELTA"));
        // Saving again updates row 3 in place: the row count stays 3.
        QVERIFY(x.update());
        QCOMPARE(x.code(), QStringLiteral("3"));
        QCOMPARE(s.count(x.table), 3);
        QCOMPARE(modeltest::storedName(s.db(), x, QStringLiteral("3")), QStringLiteral("DELTA"));

        // A loaded record is rewritten under its own code.
        QVERIFY(x.load(QStringLiteral("1")));
        x.setName(QStringLiteral("EPSILON"));
        QVERIFY(x.update());
        QCOMPARE(x.code(), QStringLiteral("1"));
        QCOMPARE(s.count(x.table), 3);
        QCOMPARE(modeltest::storedName(s.db(), x, QStringLiteral("1")), QStringLiteral("EPSILON"));
    }

    void searchLoadsOnlyAChosenRecord_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("heldCode");
        // One match loads it and answers true. Several matches or none answer false, and the held
        // record stays code 1.
        for (const QString& cls : modeltest::searchingClasses()) {
            // The user cancels whenever the dialog has to be shown.
            QTest::addRow("%s: one match", qPrintable(cls)) << cls << "2" << true << "2";
            QTest::addRow("%s: several", qPrintable(cls)) << cls << "ALPHA" << false << "1";
            QTest::addRow("%s: none", qPrintable(cls)) << cls << "99" << false << "1";
        }
    }
    void searchLoadsOnlyAChosenRecord()
    {
        QFETCH(QString, cls);
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(QString, heldCode);
        Session s;
        // prompts answers the search dialog, which the data rows expect to be cancelled whenever
        // it is shown.
        testsupport::ScriptedPrompts prompts;
        modeltest::Subject x = modeltest::subject(cls);
        modeltest::seedTwoRows(s.db(), x);
        QVERIFY(x.load(QStringLiteral("1")));

        QCOMPARE(x.search(text), found);
        QCOMPARE(x.code(), heldCode);
    }

    void termsWithoutANameAreFoundByCodeAlone()
    {
        Session s;
        // Terms 1 has an empty name, so its row is found by code alone.
        fixtures::insert(s.db(), QStringLiteral("tbInvTerms"), {{"TermsID", 1}, {"Terms", ""}});
        fixtures::insert(s.db(), QStringLiteral("tbInvTerms"), {{"TermsID", 5}, {"Terms", "NET 30"}});
        clsTerms terms;
        QVERIFY(terms.LoadTerms(5));
        QCOMPARE(terms.Description(), QStringLiteral("NET 30"));
        // A name finds its terms whatever the code.
        clsTerms byName;
        // The name is trimmed and matched, so code 9 is ignored and terms 5 is loaded.
        QVERIFY(byName.LoadTerms(9, QStringLiteral(" NET 30 ")));
        QCOMPARE(byName.Code, 5);
    }

    void supplierTermsLoadOnFirstGetAndFollowTheSupplier()
    {
        Session s;
        fixtures::insert(s.db(), QStringLiteral("tbInvTerms"), {{"TermsID", 5}, {"Terms", "NET 30"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvTerms"), {{"TermsID", 6}, {"Terms", "COD"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvSupplier"), {{"SupplierID", "1"}, {"TermsID", 5}});
        fixtures::insert(s.db(), QStringLiteral("tbInvSupplier"), {{"SupplierID", "2"}, {"TermsID", 6}});
        fixtures::insert(s.db(), QStringLiteral("tbInvSupplier"), {{"SupplierID", "3"}});
        clsSupplier supplier;
        QVERIFY(supplier.LoadSupplier(QStringLiteral("1")));
        // The rename happens after the supplier's load, so reading NET 45 shows the terms are read
        // at the first get.
        s.db().exec(QStringLiteral("UPDATE tbInvTerms SET Terms = 'NET 45' WHERE TermsID = 5"));
        const auto first = supplier.Terms(); // read now, not at the supplier's load
        QCOMPARE(first->Description(), QStringLiteral("NET 45"));
        // A second get returns the same object, compared by pointer.
        QCOMPARE(supplier.Terms(), first);
        QVERIFY(supplier.LoadSupplier(QStringLiteral("2")));
        QCOMPARE(supplier.Terms()->Description(), QStringLiteral("COD"));
        // Switching to supplier 2 gives new terms, and the object the caller holds keeps code 5.
        QCOMPARE(first->Code, 5); // a caller's object stays as it was

        // Changing the terms object changes the supplier's terms; none is NULL.
        supplier.Terms()->Code = 0;
        QVERIFY(supplier.Update());
        QVERIFY(s.db().scalar(QStringLiteral("SELECT TermsID FROM tbInvSupplier WHERE SupplierID = '2'")).isNull());
        QVERIFY(supplier.LoadSupplier(QStringLiteral("3")));
        QCOMPARE(supplier.Terms()->Code, 0);
    }

    void locationReadsEveryTimeWithItsSiteColumns_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("divisionAfterSave");
        QTest::addColumn<double>("ceilingDays");
        // Only the exact "NOLTA" reads the division name and rewrites DivisionID from the object.
        // Ceiling days read back as 7 only at KOVA; both spellings of NOLTA give 0.
        QTest::newRow("NOLTA loads and rewrites the division") << "NOLTA" << "" << 0.0;
        QTest::newRow("elsewhere the division stays") << "KOVA" << "D1" << 7.0;
        QTest::newRow("site code in other letter case") << "nolta" << "D1" << 0.0;
    }
    void locationReadsEveryTimeWithItsSiteColumns()
    {
        QFETCH(QString, site);
        QFETCH(QString, divisionAfterSave);
        QFETCH(double, ceilingDays);
        Session s(site);
        fixtures::insert(s.db(), QStringLiteral("tbInvDivision"), {{"DivisionID", "D1"}, {"DivisionName", "NURSING"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvLocation"),
                         {{"LocationID", "7"}, {"Location", "WARD"}, {"DivisionID", "D1"}, {"CeilingDays", 7}});
        clsLocation location;
        QVERIFY(location.LoadLocation(QStringLiteral("7")));
        // NULL status and stock flags read as active, not a warehouse, not dispensing.
        QCOMPARE(location.Status, QStringLiteral("A"));
        QCOMPARE(location.IsWareHouse, 1);
        QCOMPARE(location.isDispensingArea, 1);
        QCOMPARE(location.DivName(), site == QLatin1String("NOLTA") ? QStringLiteral("NURSING") : QString());
        QCOMPARE(location.CeilingDays, ceilingDays);

        // With DivID cleared, NOLTA writes it out, while elsewhere the stored D1 stays.
        location.DivID.clear(); // what a window without a division box holds
        QVERIFY(location.Update());
        // toString gives "" for NULL as well, so the NOLTA row accepts either NULL or an empty
        // string.
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT DivisionID FROM tbInvLocation WHERE LocationID = '7'")).toString(),
                 divisionAfterSave);
        // No cache: the same code is read again.
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET Location = 'ICU' WHERE LocationID = '7'"));
        QVERIFY(location.LoadLocation(QStringLiteral("7")));
        QCOMPARE(location.Description, QStringLiteral("ICU"));
        // A missing code answers false and clears the held code.
        QVERIFY(!location.LoadLocation(QStringLiteral("8")));
        QCOMPARE(location.Code, QString());
    }

    void itemClassNullsReadAsTheirMeaning()
    {
        Session s;
        // Row 4 has only its code, so every other column reads as its NULL meaning.
        fixtures::insert(s.db(), QStringLiteral("tbInvClassification"), {{"ItemClassificationID", "4"}});
        fixtures::insert(s.db(), QStringLiteral("tbInvClassification"),
                         {{"ItemClassificationID", "5"}, {"ClassificationType", "D"}, {"isFixedAsset", 0}});
        clsItemClass cls;
        QVERIFY(cls.LoadItemClass(QStringLiteral("4")));
        QCOMPARE(cls.Status, QStringLiteral("A"));
        QCOMPARE(cls.ClassType, QStringLiteral("N"));
        QVERIFY(cls.StockType);
        // isFixedAsset 0 is expected to read as StockType false.
        QVERIFY(cls.LoadItemClass(QStringLiteral("5")));
        QVERIFY(!cls.StockType);
        // A load with an empty code answers true and keeps the class type that row 5 left.
        QVERIFY(cls.LoadItemClass(QString()));
        QCOMPARE(cls.ClassType, QStringLiteral("D")); // the one field an empty load keeps
    }

    void genericReadsEveryTime()
    {
        Session s;
        fixtures::insert(s.db(), QStringLiteral("tbforClassification"), {{"ClassificationID", "C1"}, {"ClassificationName", "ANALGESIC"}});
        fixtures::insert(s.db(), QStringLiteral("tbforGeneric"),
                         {{"GenericID", "G1"}, {"GenericName", "PARACETAMOL"}, {"ClassificationID", "C1"}});
        // C9 has no classification row, so the classification reads empty rather than failing the
        // load.
        fixtures::insert(s.db(), QStringLiteral("tbforGeneric"), {{"GenericID", "G2"}, {"GenericName", "ZINC"}, {"ClassificationID", "C9"}});
        clsGeneric generic;
        QVERIFY(generic.LoadGeneric(QStringLiteral("G1")));
        QCOMPARE(generic.Classification(), QStringLiteral("ANALGESIC"));
        QVERIFY(generic.LoadGeneric(QStringLiteral("G2")));
        QCOMPARE(generic.Classification(), QString());
        // An empty code answers false and clears the name.
        QVERIFY(!generic.LoadGeneric(QString()));
        QCOMPARE(generic.GenericName(), QString());
    }

    void codeTableKeysAreNumbers()
    {
        Session s;
        fixtures::insert(s.db(), QStringLiteral("tbInvCategory"), {{"CategoryID", "7"}, {"Category", "TABLETS"}});
        clsCategory category;
        // "007" is taken as the number 7, so the save updates the existing row: the count stays 1
        // and its name becomes CAPSULES.
        category.Code = QStringLiteral("007");
        category.Description = QStringLiteral("CAPSULES");
        QVERIFY(category.Update());
        QCOMPARE(s.count(QStringLiteral("tbInvCategory")), 1);
        QCOMPARE(modeltest::storedName(s.db(), modeltest::subject(QStringLiteral("clsCategory")), QStringLiteral("7")),
                 QStringLiteral("CAPSULES"));
        category.Code = QStringLiteral("A1");
        // "A1" is not a number, and the save throws.
        QVERIFY_THROWS_EXCEPTION(app::AppError, category.Update());
        // "00" is the number 0, which empties the object, yet the load still answers true.
        QVERIFY(category.Load(QStringLiteral("00"))); // the value 0 empties the object
        QCOMPARE(category.Code, QString());
        QCOMPARE(category.Description, QString());
    }
};

QTEST_MAIN(TestMasterRecords)
#include "tst_masterrecords.moc"
