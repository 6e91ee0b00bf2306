// The location window: what it adds to the template, and its site rules.
#include "WindowDriver.h"

#include "reference/frmBuildLocation.h"
#include "reference/frmDivision.h"

#include <QCheckBox>
#include <QComboBox>

using namespace reftest;

namespace {

// Fixture for the location window: a Session for the given site, with one location type, one
// business type and three divisions.
struct Locations {
    Session s;
    reference::frmBuildLocation* w = nullptr;

    // The site is handed to the Session. Tests pass NOLTA, HOV or KOVA to reach each site's rules,
    // and pass none otherwise.
    explicit Locations(const QString& site = {}) : s(site)
    {
        s.insert("tbInvLocationType", {{"LocationTypeID", "1"}, {"LocationType", "WARD"}, {"Status", "A"}});
        s.insert("tbInvBusinessType", {{"BusinessTypeID", "2"}, {"BusinessType", "RETAIL"}, {"Status", "A"}});
        s.insert("tbInvDivision", {{"DivisionID", "3"}, {"DivisionName", "NORTH"}, {"Status", "A"}});
        s.insert("tbInvDivision", {{"DivisionID", "4"}, {"DivisionName", "SOUTH"}, {"Status", "A"}});
        // Division 40 is inactive, and its code begins with 4. This lets the tests tell an exact
        // code match from a prefix match, and show that inactive divisions are left out.
        s.insert("tbInvDivision", {{"DivisionID", "40"}, {"DivisionName", "SOUTH ANNEX"}, {"Status", "I"}});
    }
    void addMain()
    {
        // Location 1 has AllowOrder, isFentiqPrice and ExcludePriceUpdate set, IsWareHouse and
        // isDispensingArea clear, all three prefixes, both types and division 3. Tests that edit
        // it check that these come back and do not carry into a new location.
        s.insert("tbInvLocation",
                 {{"LocationID", "1"}, {"Location", "MAIN"}, {"Status", "A"}, {"IsWareHouse", 0},
                  {"isDispensingArea", 0}, {"AllowOrder", 1}, {"isFentiqPrice", 1}, {"ExcludePriceUpdate", 1},
                  {"MarkUp", 12.5}, {"RRPrefix", "RR"}, {"POPrefix", "PO"}, {"WDPrefix", "WD"},
                  {"LocationTypeID", "1"}, {"BusinessTypeID", "2"}, {"DivisionID", "3"}});
    }
    // Keeps the window in w for the steps and checks that follow.
    void open() { w = reftest::open<reference::frmBuildLocation>(s, QStringLiteral("frmBuildLocation")); }
    // One stored column of the location with the code given; the column is pasted into the SQL
    // text, and the code is bound.
    QVariant stored(const QString& column, const QString& code)
    {
        return s.value(QStringLiteral("SELECT %1 FROM tbInvLocation WHERE LocationID = ?").arg(column), {code});
    }
    // Selects the listed row by name, then cmdOptions(1) opens it for editing.
    void edit(const char* name)
    {
        selectRow(w, QLatin1String(name));
        click(w, QStringLiteral("cmdOptions(1)"));
    }
};

} // namespace

class TestLocation : public QObject {
    Q_OBJECT

private slots:
    // New shows no flag, prefix, type or division of the location shown
    // before, so none is saved with the new one.
    void newStartsFromEmptyFields()
    {
        Locations t;
        t.addMain();
        t.open();
        t.edit("MAIN");
        QCOMPARE(t.w->cboLocationType->currentText(), QStringLiteral("WARD"));
        QCOMPARE(t.w->cboBusinessType->currentText(), QStringLiteral("RETAIL"));
        // chkWarehouse is checked while the stored IsWareHouse is 0, so the box and the column are
        // inverted. A new location saved with the box clear gets 1 below.
        QVERIFY(t.w->chkPO->isChecked() && t.w->chkisFentiqPrice->isChecked() && t.w->chkWarehouse->isChecked());
        QCOMPARE(text(t.w, "txtPrefixPO"), QStringLiteral("PO"));
        QCOMPARE(text(t.w, "txtMarkup"), QStringLiteral("12.5"));
        CLICK(t.w, QStringLiteral("cmdCancel"));
        CLICK(t.w, QStringLiteral("cmdOptions(0)"));
        // New clears both type combos to no selection, not to their first entry.
        QCOMPARE(t.w->cboLocationType->currentIndex(), -1);
        QCOMPARE(t.w->cboBusinessType->currentIndex(), -1);
        for (QCheckBox* box : {t.w->chkWarehouse, t.w->chkDispensingArea, t.w->chkPO, t.w->chkisFentiqPrice,
                               t.w->chkExclude})
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        for (const char* name : {"txtMarkup", "txtPrefixPO", "txtPrefixRR", "txtPrefixWD", "txtDivision", "txtName"})
            QVERIFY2(text(t.w, name).isEmpty(), name);
        type(t.w, "txtDescription", "ANNEX");
        // No message appears: a description alone is enough to save.
        CLICK(t.w, QStringLiteral("cmdSave"));
        QCOMPARE(t.s.prompts.texts(), QStringList());
        // MAIN holds code 1, so the new location is saved as 2.
        QCOMPARE(t.stored("Location", "2").toString(), QStringLiteral("ANNEX"));
        for (const char* column : {"AllowOrder", "isFentiqPrice", "ExcludePriceUpdate"})
            QCOMPARE(t.stored(QLatin1String(column), "2").toInt(), 0);
        QCOMPARE(t.stored("IsWareHouse", "2").toInt(), 1);
        // Fields left empty are stored as null, not as empty text.
        for (const char* column : {"POPrefix", "RRPrefix", "WDPrefix", "LocationTypeID", "BusinessTypeID"})
            QVERIFY2(t.stored(QLatin1String(column), "2").isNull(), column);
    }

    // The location and its two types are saved together, the types under
    // the code the new location got.
    void typesAreSavedWithTheNewLocation()
    {
        Locations t;
        t.addMain();
        t.open();
        CLICK(t.w, QStringLiteral("cmdOptions(0)"));
        // The surrounding spaces are trimmed from the stored name.
        type(t.w, "txtDescription", "  ER  ");
        t.w->cboLocationType->setCurrentIndex(t.w->cboLocationType->findText(QStringLiteral("WARD")));
        t.w->cboBusinessType->setCurrentIndex(t.w->cboBusinessType->findText(QStringLiteral("RETAIL")));
        // Checking the warehouse box stores IsWareHouse 0, the reverse of the box's state.
        CLICK(t.w, QStringLiteral("chkWarehouse"));
        type(t.w, "txtPrefixRR", "ER");
        CLICK(t.w, QStringLiteral("cmdSave"));
        QCOMPARE(t.stored("Location", "2").toString(), QStringLiteral("ER"));
        // Both type IDs land on row 2, the code the location just got.
        QCOMPARE(t.stored("LocationTypeID", "2").toString(), QStringLiteral("1"));
        QCOMPARE(t.stored("BusinessTypeID", "2").toString(), QStringLiteral("2"));
        QCOMPARE(t.stored("IsWareHouse", "2").toInt(), 0);
        QCOMPARE(t.stored("RRPrefix", "2").toString(), QStringLiteral("ER"));
        // One "Yes" per listed location: MAIN and ER.
        QCOMPARE(column(t.w, 2), (QStringList{"Yes", "Yes"}));
    }

    void markUpIsANumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        QTest::newRow("decimal") << "12.5" << QVariant(12.5);
        // An empty mark-up is saved as 0.
        QTest::newRow("empty is none") << "" << QVariant(0.0);
        QTest::newRow("number and letters") << "12abc" << QVariant();
        QTest::newRow("negative") << "-1" << QVariant();
    }
    void markUpIsANumber()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        Locations t;
        // No location exists yet, so the one saved gets code 1.
        t.open();
        CLICK(t.w, QStringLiteral("cmdOptions(0)"));
        type(t.w, "txtDescription", "ER");
        type(t.w, "txtMarkup", typed);
        CLICK(t.w, QStringLiteral("cmdSave"));
        if (stored.isValid()) {
            QCOMPARE(t.stored("MarkUp", "1").toDouble(), stored.toDouble());
        } else {
            // A refusal leaves the table empty.
            QCOMPARE(t.s.prompts.texts(), QStringList{"Invalid Mark-Up Rate..."});
            QCOMPARE(t.s.count(QStringLiteral("tbInvLocation")), 0);
        }
    }

    // Only the site with divisions shows and changes a location's division;
    // elsewhere a save keeps the division stored.
    void divisionAtSites_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("saved");
        // At NOLTA the stored division 3 shows as NORTH and is changed to 4. At HOV the name stays
        // empty and the save keeps 3.
        QTest::newRow("site with divisions") << "NOLTA" << "NORTH" << "4";
        QTest::newRow("site without") << "HOV" << "" << "3";
    }
    void divisionAtSites()
    {
        QFETCH(QString, site);
        QFETCH(QString, shown);
        QFETCH(QString, saved);
        Locations t(site);
        t.addMain();
        t.open();
        t.edit("MAIN");
        QCOMPARE(text(t.w, "txtName"), shown);
        // The box is enabled only at the site with divisions, so HOV skips this step.
        if (t.w->txtDivision->isEnabled()) {
            // A division code and Enter take that active division at once.
            type(t.w, "txtDivision", "4");
            enter(t.w->txtDivision);
            QCOMPARE(text(t.w, "txtName"), QStringLiteral("SOUTH"));
            // A code followed by Enter resolves without opening the picker.
            QVERIFY(!t.w->divisionPicker()->isVisible());
        }
        CLICK(t.w, QStringLiteral("cmdSave"));
        QCOMPARE(t.stored("DivisionID", "1").toString(), saved);
        // AllowOrder still being 1 shows that the save kept the other stored fields too.
        QCOMPARE(t.stored("AllowOrder", "1").toInt(), 1);
    }

    // A division typed is looked up as the box is left: a code no active
    // division has is refused and nothing is saved beside the old name; a
    // name opens the picker on it.
    void aDivisionIsSavedOnlyAsLookedUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        const QString invalid = QStringLiteral("Invalid Division Code...");
        // Both refused codes leave NORTH and division 3 unchanged.
        QTest::newRow("a code no division has") << "77" << invalid << false << "NORTH" << "3";
        QTest::newRow("an inactive division's code") << "40" << invalid << false << "NORTH" << "3";
        // Text that is not a code opens the picker without a message and changes nothing yet.
        QTest::newRow("a name: the picker") << "SO" << "" << true << "NORTH" << "3";
        QTest::newRow("an active division's code") << "4" << "" << false << "SOUTH" << "4";
    }
    void aDivisionIsSavedOnlyAsLookedUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(bool, picker);
        QFETCH(QString, name);
        QFETCH(QString, saved);
        Locations t(QStringLiteral("NOLTA"));
        t.addMain();
        t.open();
        t.edit("MAIN");
        type(t.w, "txtDivision", typed);
        // The save leaves the division box, which is when the typed text is looked up.
        CLICK(t.w, QStringLiteral("cmdSave"));
        QCOMPARE(t.s.prompts.texts(), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
        QCOMPARE(t.w->divisionPicker()->isVisible(), picker);
        QCOMPARE(text(t.w, "txtName"), name);
        QCOMPARE(t.stored("DivisionID", "1").toString(), saved);
    }

    // The picker searches the active divisions on the session's connection,
    // hands the chosen one back and closes with its location window.
    void divisionPicker()
    {
        Locations t(QStringLiteral("NOLTA"));
        t.open();
        CLICK(t.w, QStringLiteral("cmdOptions(0)"));
        type(t.w, "txtDivision", "so");
        CLICK(t.w, QStringLiteral("cmdDiv"));
        reference::frmDivision* picker = t.w->divisionPicker();
        QVERIFY(picker->isVisible());
        // Lowercase "so" still finds SOUTH, and NORTH does not match.
        QCOMPARE(picker->rowCount(), 1); // SOUTH ANNEX is inactive
        picker->txtSearch->setText(QStringLiteral("4"));
        enter(picker->txtSearch);
        QCOMPARE(picker->rowCount(), 1); // the code 4 exactly, not 40
        // Enter on the grid hands the chosen row back: code 4 into txtDivision and SOUTH into
        // txtName. It then hides the picker.
        enter(picker->grdListing);
        QVERIFY(!picker->isVisible());
        QCOMPARE(text(t.w, "txtDivision"), QStringLiteral("4"));
        QCOMPARE(text(t.w, "txtName"), QStringLiteral("SOUTH"));
        // cmdDiv shows the same picker again, and closing the location window then hides it.
        CLICK(t.w, QStringLiteral("cmdDiv"));
        QVERIFY(picker->isVisible());
        CLICK(t.w, QStringLiteral("cmdOptions(4)"));
        QVERIFY(!picker->isVisible());
    }

    // At site KOVA the inventory days are kept; a negative buffer becomes 0
    // and one that is not a number keeps the focus.
    void inventoryDaysAtKova()
    {
        Locations t(QStringLiteral("KOVA"));
        t.open();
        CLICK(t.w, QStringLiteral("cmdOptions(0)"));
        // The buffer frame shows at this site, and ceiling days start at 0 on a new entry.
        QVERIFY(t.w->frmBuffer->isVisible());
        QCOMPARE(text(t.w, "txtCeilingDays"), QStringLiteral("0"));
        type(t.w, "txtDescription", "ER");
        type(t.w, "txtCeilingDays", "-5");
        // Leaving the box with -5 resets it to 0 without a message.
        leave(t.w->txtCeilingDays, t.w->txtFloorDays);
        QCOMPARE(text(t.w, "txtCeilingDays"), QStringLiteral("0"));
        type(t.w, "txtFloorDays", "X");
        leave(t.w->txtFloorDays, t.w->txtLTDays);
        // X is refused with a message, and focus is put back in the floor days box.
        QCOMPARE(t.s.prompts.texts(), QStringList{"Invalid Buffer..."});
        QVERIFY(t.w->txtFloorDays->hasFocus());
        type(t.w, "txtFloorDays", "7");
        type(t.w, "txtCeilingDays", "14");
        type(t.w, "txtLTDays", "3");
        CLICK(t.w, QStringLiteral("cmdSave"));
        QCOMPARE(t.stored("CeilingDays", "1").toDouble(), 14.0);
        QCOMPARE(t.stored("FloorDays", "1").toDouble(), 7.0);
        // The lead time days are stored in column LTDay.
        QCOMPARE(t.stored("LTDay", "1").toDouble(), 3.0);
    }
};

QTEST_MAIN(TestLocation)
#include "tst_location.moc"
