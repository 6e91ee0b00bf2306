// The code-table windows and the unit-of-measure window, one table of cases:
// each lists its table, shows a record, adds one under the next code and
// retires one, in its own columns.
#include "ReferenceFixture.h"

#include "reference/CodeTableWindow.h"

#include <QPushButton>

using namespace reftest;

// Each case builds the window from its registered setup and drives it through the same control
// names, so one body covers each window in the table.
class TestCodeTables : public QObject {
    Q_OBJECT

private slots:
    void listShowAddRetire_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        // Whether the key column stores integers; the fixture rows and lookups are then keyed with
        // int rather than text.
        QTest::addColumn<bool>("integerKey");
        QTest::addColumn<int>("print"); // 0 none, 1 hidden, 2 shown
        QTest::newRow("category") << "frmBuildCategory" << "Build File (Category)" << "tbInvCategory"
                                  << "CategoryID" << "Category" << "Active" << false << 1;
        QTest::newRow("sub classification") << "frmBuildSubClass" << "Build File (Sub Classification)"
                                            << "tbInvSubClass" << "SubClassID" << "SubClassDesc" << "Status" << false
                                            << 1;
        QTest::newRow("group type") << "frmGroupType" << "BUILD FILE (Group Type)" << "tbInvGroupType"
                                    << "GroupCode" << "GroupDescription" << "Status" << true << 0;
        QTest::newRow("card type") << "frmCardType" << "BUILD FILE (Card Type)" << "tbPharmaCardType"
                                   << "CardTypeID" << "CardTypeName" << "Status" << true << 0;
        QTest::newRow("location type") << "frmBuildLocationType" << "Build File (Location Type)"
                                       << "tbInvLocationType" << "LocationTypeID" << "LocationType" << "Status"
                                       << false << 1;
        QTest::newRow("business type") << "frmBuildBusinessType" << "Build File (Business Type)"
                                       << "tbInvBusinessType" << "BusinessTypeID" << "BusinessType" << "Status"
                                       << false << 1;
        QTest::newRow("antibiotic class") << "frmBuildAntibioticClassification"
                                          << "Build File (Antibiotic Classification)" << "tbInvAntibioticClass"
                                          << "AntibioticClassID" << "AntibioticClass" << "Status" << false << 1;
        QTest::newRow("prescription") << "frmBuildPrescription" << "Type Of Prescription"
                                      << "tbInvPrescriptionInMaster" << "PrescriptionID" << "Prescription"
                                      << "Status" << false << 1;
        QTest::newRow("kit") << "frmBuildKit" << "Build File (Package)" << "tbInvKit" << "KitID" << "Kit"
                             << "Active" << false << 1;
        // The only row whose print button is visible.
        QTest::newRow("unit of measure") << "frmBuildUnitOfMeasure" << "Build File (Unit of Measure)"
                                         << "tbInvUnitOfMeasure" << "UnitOfMeasureID" << "UnitOfMeasure" << "Status"
                                         << true << 2;
    }
    void listShowAddRetire()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(bool, integerKey);
        QFETCH(int, print);
        Session s;
        // For 7 this gives QVariant(7) on integer keys and "7" on text keys, matching the column's
        // type.
        const auto code = [&](int n) { return integerKey ? QVariant(n) : QVariant(QString::number(n)); };
        const auto add = [&](int n, const char* text, const QVariant& st) {
            fixtures::insert(s.db(), table, {{key, code(n)}, {name, text}, {status, st}});
        };
        // Codes 7, 3 and 9 are active, NULL status and inactive, so the highest code belongs to
        // the retired row.
        add(7, "SEVEN", QStringLiteral("A"));
        add(3, "THREE", QVariant());
        add(9, "RETIRED", QStringLiteral("I"));
        // Column, table and key are spliced into the SQL; only the code is bound.
        const auto stored = [&](const QString& column, int n) {
            return s.value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key), {code(n)});
        };

        const reference::CodeTableSetup* setup = reference::codeTableSetup(window);
        // Fails the row if the window name has no setup.
        QVERIFY(setup);
        reference::CodeTableWindow w(*setup);
        // The window's object name is the name it was set up under.
        QCOMPARE(w.objectName(), window);
        QCOMPARE(w.windowTitle(), caption);
        auto* printButton = w.findChild<QPushButton*>(QStringLiteral("cmdOptions(3)"));
        // 0 when the print button does not exist, 1 when it exists but is hidden inside the
        // window, 2 when shown; isVisibleTo works before the window is shown.
        QCOMPARE(printButton ? (printButton->isVisibleTo(&w) ? 2 : 1) : 0, print);
        // The connection goes in before loadWindow, which is invoked by name.
        w.setProperty("ActiveConnection", QVariant::fromValue(&s.db()));
        QMetaObject::invokeMethod(&w, "loadWindow");
        showActive(&w);
        // RETIRED is left out and THREE, with a NULL status, is listed; the order is by name.
        QCOMPARE(column(&w, 1), (QStringList{"SEVEN", "THREE"}));

        selectRow(&w, "SEVEN");
        CLICK(&w, QStringLiteral("cmdOptions(1)"));
        // Shown as "7" whether the key is an integer or text.
        QCOMPARE(text(&w, "txtCode"), QStringLiteral("7"));
        QCOMPARE(text(&w, "txtDescription"), QStringLiteral("SEVEN"));
        CLICK(&w, QStringLiteral("optStatus(1)"));
        CLICK(&w, QStringLiteral("cmdSave"));
        QCOMPARE(stored(status, 7).toString(), QStringLiteral("I"));
        QCOMPARE(column(&w, 1), QStringList{"THREE"});

        // The new code is 10, one past 9, although that row is inactive and unlisted.
        CLICK(&w, QStringLiteral("cmdOptions(0)"));
        type(&w, "txtDescription", "TEN");
        CLICK(&w, QStringLiteral("cmdSave"));
        QCOMPARE(stored(name, 10).toString(), QStringLiteral("TEN"));
        QCOMPARE(stored(status, 10).toString(), QStringLiteral("A"));
        // Three fixture rows plus the new one.
        QCOMPARE(s.count(table), 4);
        // None of the steps above raised a prompt.
        QVERIFY(s.prompts.seen.isEmpty());
    }

    // The description takes what its column stores; a save the database
    // fails tells the database's own words before the class error, and the
    // Edit/Add tab keeps what was typed.
    void failedSaveTellsTheDatabaseCause_data()
    {
        QTest::addColumn<QString>("window");
        // One row per registered setup, named by its window.
        for (const reference::CodeTableSetup& setup : reference::codeTableSetups())
            QTest::newRow(qPrintable(setup.window)) << setup.window;
    }
    void failedSaveTellsTheDatabaseCause()
    {
        QFETCH(QString, window);
        Session s;
        const reference::CodeTableSetup& setup = *reference::codeTableSetup(window);
        reference::CodeTableWindow w(setup);
        w.setProperty("ActiveConnection", QVariant::fromValue(&s.db()));
        QMetaObject::invokeMethod(&w, "loadWindow");
        showActive(&w);
        CLICK(&w, QStringLiteral("cmdOptions(0)"));
        // insert() puts the text in without key events, yet the box still keeps only 30 of the 40
        // characters.
        box(&w, QStringLiteral("txtDescription"))->insert(QString(40, QLatin1Char('D')));
        QCOMPARE(text(&w, "txtDescription"), QString(30, QLatin1Char('D')));

        // Dropping the table makes the database itself refuse the save.
        s.db().exec(QStringLiteral("DROP TABLE %1").arg(setup.table));
        CLICK(&w, QStringLiteral("cmdSave"));
        const QStringList told = s.prompts.texts();
        // Exactly two prompts: the database's message, which names the table, then the generic
        // one.
        QCOMPARE(told.size(), 2);
        QVERIFY2(told[0].contains(setup.table, Qt::CaseInsensitive), qPrintable(told[0]));
        QCOMPARE(told[1], QStringLiteral("An unknown error has occurred!"));
        // Still on the Edit/Add tab, with the 30 characters kept.
        QCOMPARE(currentTab(&w), 1);
        QCOMPARE(text(&w, "txtDescription"), QString(30, QLatin1Char('D')));
    }

    // A code kept with leading zeros is shown and saved under that very code.
    void textCodeIsUsedAsStored()
    {
        Session s;
        // Stored as the text "007", a value that reads as 7 when taken as a number.
        s.insert("tbInvCategory", {{"CategoryID", "007"}, {"Category", "BOND"}, {"Active", "A"}});
        reference::CodeTableWindow w(*reference::codeTableSetup(QStringLiteral("frmBuildCategory")));
        QMetaObject::invokeMethod(&w, "loadWindow");
        showActive(&w);
        // Edit on the only row.
        CLICK(&w, QStringLiteral("cmdOptions(1)"));
        QCOMPARE(text(&w, "txtCode"), QStringLiteral("007"));
        type(&w, "txtDescription", "BONDS");
        CLICK(&w, QStringLiteral("cmdSave"));
        // There is still one row, and it is the one under "007", so the save updated it rather
        // than inserting under another code.
        QCOMPARE(s.count(QStringLiteral("tbInvCategory")), 1);
        QCOMPARE(s.value(QStringLiteral("SELECT Category FROM tbInvCategory WHERE CategoryID = '007'")).toString(),
                 QStringLiteral("BONDS"));
    }
};

QTEST_MAIN(TestCodeTables)
#include "tst_code_tables.moc"
