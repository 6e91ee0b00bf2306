// The Build File template, once, through the category window.
#include "ReferenceFixture.h"

#include "reference/CodeTableWindow.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace reftest;
using app::Prompt;

namespace {

// Holds a Session and the category window over its database; the window is declared after the
// session, so it is destroyed first, before the session clears the window registry and the global
// session.
struct Window {
    Session s;
    // Kept in a unique_ptr so open() can be called again after more rows are inserted, replacing
    // and destroying the earlier window.
    std::unique_ptr<QWidget> w;

    // Active categories coded 1, 2, ... in the order given.
    explicit Window(const QStringList& categories = {})
    {
        // The code is the row count plus one, read before each insert: for {"A", "B"} on an empty
        // table, A gets "1" and B gets "2".
        for (const QString& name : categories)
            addCategory(QString::number(s.count(QStringLiteral("tbInvCategory")) + 1), name);
        open();
    }
    // Status defaults to active "A"; a test passes an empty QVariant when it wants a NULL status.
    void addCategory(const QString& code, const QString& name, const QVariant& status = QStringLiteral("A"))
    {
        s.insert("tbInvCategory", {{"CategoryID", code}, {"Category", name}, {"Active", status}});
    }
    void open()
    {
        w = std::make_unique<reference::CodeTableWindow>(*reference::codeTableSetup(QStringLiteral("frmBuildCategory")));
        // The connection is handed over before loadWindow is invoked by name, the same order
        // open() in WindowDriver.h follows.
        w->setProperty("ActiveConnection", QVariant::fromValue(&s.db()));
        QMetaObject::invokeMethod(w.get(), "loadWindow");
        // Shown and active so focus and key events reach the controls as they would from a user.
        showActive(w.get());
    }
    QStringList names() { return column(w.get(), 1); }
    QVariant stored(const QString& column, const QString& code)
    {
        return s.value(QStringLiteral("SELECT %1 FROM tbInvCategory WHERE CategoryID = ?").arg(column), {code});
    }
    void search(const QString& prefix)
    {
        // type() clears the box first, so each search replaces the previous prefix; Return then
        // runs it.
        type(w.get(), QStringLiteral("txtSearch"), prefix);
        enter(box(w.get(), QStringLiteral("txtSearch")));
    }
};

} // namespace

class TestBuildFile : public QObject {
    Q_OBJECT

private slots:
    // The prefix is bound as text: % and _ are letters like any other, letter
    // case (accented letters included) and outer blanks do not count.
    void searchListsNamesBeginningWithThePrefix_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("listed");
        // Each row has a decoy in the list: "100X PURE" would also match if % were a wildcard, and
        // "AXB" would match "a_" if _ were one.
        QTest::newRow("percent is a letter") << "100%" << QStringList{"100% PURE"};
        QTest::newRow("underscore is a letter") << "a_" << QStringList{"A_B"};
        // Trimmed and case-folded, "  ax " becomes "AX", which matches AXB but not A_B.
        QTest::newRow("any case, blanks around") << "  ax " << QStringList{"AXB"};
        QTest::newRow("apostrophe") << "o'" << QStringList{"O'BRIEN"};
        QTest::newRow("n with tilde, any case") << "niñ" << QStringList{"NIÑO"};
        // "STRASSE" stays out of the result, so ß is not folded to SS.
        QTest::newRow("sharp s is not double s") << "straße" << QStringList{"STRAßE"};
        QTest::newRow("accented e") << "ÉC" << QStringList{"école"};
    }
    void searchListsNamesBeginningWithThePrefix()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, listed);
        const QStringList all{"100X PURE", "100% PURE", "A_B",     "AXB",  "O'BRIEN",
                              "NIÑO",      "STRAßE",    "STRASSE", "école"};
        Window t(all);
        t.search(prefix);
        QCOMPARE(t.names(), listed);
        QVERIFY(t.s.prompts.seen.isEmpty());
        // The prefix is used once: a refresh lists everything again.
        CLICK(t.w.get(), QStringLiteral("cmdOptions(2)"));
        QCOMPARE(t.names().size(), all.size());
    }

    void inactiveFilterAndSorting()
    {
        Window t;
        // Codes run against name order: BETA is 2, GAMMA is 1, and ALPHA is inactive.
        t.addCategory("2", "BETA", "A");
        t.addCategory("1", "GAMMA", QVariant());
        t.addCategory("3", "ALPHA", "I");
        t.open();
        // Name order by default; a NULL status is active.
        QCOMPARE(t.names(), (QStringList{"BETA", "GAMMA"}));
        QCOMPARE(column(t.w.get(), 2), (QStringList{"Active", "Active"}));
        // optSorting(0) sorts by code, so GAMMA ("1") now comes before BETA ("2").
        CLICK(t.w.get(), QStringLiteral("optSorting(0)"));
        QCOMPARE(column(t.w.get(), 0), (QStringList{"1", "2"}));
        // Checking chkActive swaps the list to inactive records only.
        CLICK(t.w.get(), QStringLiteral("chkActive"));
        QCOMPARE(t.names(), QStringList{"ALPHA"});
        QCOMPARE(column(t.w.get(), 2), QStringList{"Inactive"});
    }

    void newSaveInsertsUnderTheNextCode()
    {
        // One category is coded 1, so the new one should take 2.
        Window t({"ANTIBIOTICS"});
        // New moves to the Edit/Add tab, with the code shown as "New" and the active status
        // preselected.
        CLICK(t.w.get(), QStringLiteral("cmdOptions(0)"));
        QCOMPARE(currentTab(t.w.get()), 1);
        QCOMPARE(text(t.w.get(), "txtCode"), QStringLiteral("New"));
        QVERIFY(control<QRadioButton>(t.w.get(), "optStatus(0)")->isChecked());
        // Typed keys: capitals, no apostrophe.
        QTest::keyClicks(box(t.w.get(), "txtDescription"), QStringLiteral(" vitamin's "));
        QCOMPARE(text(t.w.get(), "txtDescription"), QStringLiteral(" VITAMINS "));
        CLICK(t.w.get(), QStringLiteral("cmdSave"));
        QCOMPARE(currentTab(t.w.get()), 0);
        // Stored with its outer blanks kept, under code 2 with status A.
        QCOMPARE(t.stored("Category", "2").toString(), QStringLiteral(" VITAMINS "));
        QCOMPARE(t.stored("Active", "2").toString(), QStringLiteral("A"));
        QVERIFY(t.names().contains(QStringLiteral(" VITAMINS ")));
    }

    void editSaveUpdatesAndDeactivates()
    {
        // Return on the grid opens the current row for editing.
        Window t({"ANTIBIOTICS", "VITAMINS"});
        selectRow(t.w.get(), "VITAMINS");
        enter(grid(t.w.get()));
        QCOMPARE(text(t.w.get(), "txtCode"), QStringLiteral("2"));
        type(t.w.get(), "txtDescription", "MULTIVITAMINS");
        CLICK(t.w.get(), QStringLiteral("optStatus(1)"));
        CLICK(t.w.get(), QStringLiteral("cmdSave"));
        QCOMPARE(t.stored("Category", "2").toString(), QStringLiteral("MULTIVITAMINS"));
        // optStatus(1) stores I; the count of 2 shows an update, not an insert, and the
        // now-inactive row leaves the list.
        QCOMPARE(t.stored("Active", "2").toString(), QStringLiteral("I"));
        QCOMPARE(t.s.count(QStringLiteral("tbInvCategory")), 2);
        QCOMPARE(t.names(), QStringList{"ANTIBIOTICS"});
    }

    void cancelAndBlankDescriptionWriteNothing()
    {
        Window t({"ANTIBIOTICS"});
        CLICK(t.w.get(), QStringLiteral("cmdOptions(1)"));
        // A description of blanks only is refused with a critical prompt, and the Edit/Add tab
        // stays open.
        type(t.w.get(), "txtDescription", "   ");
        CLICK(t.w.get(), QStringLiteral("cmdSave"));
        QCOMPARE(t.s.prompts.texts(), QStringList{"Invalid Description..."});
        QCOMPARE(t.s.prompts.seen.last().icon, Prompt::Icon::Critical);
        QCOMPARE(currentTab(t.w.get()), 1);
        type(t.w.get(), "txtDescription", "CHANGED");
        CLICK(t.w.get(), QStringLiteral("cmdCancel"));
        QCOMPARE(currentTab(t.w.get()), 0);
        QCOMPARE(t.stored("Category", "1").toString(), QStringLiteral("ANTIBIOTICS"));
    }

    // A record gone since the list was read: the message, then the list;
    // nothing of the record shown before can be saved over another.
    void failedLoadReturnsToTheList()
    {
        Window t({"ANTIBIOTICS", "VITAMINS"});
        selectRow(t.w.get(), "ANTIBIOTICS");
        // Editing and then cancelling leaves ANTIBIOTICS in the edit boxes, so the later failure
        // can show that they are cleared.
        CLICK(t.w.get(), QStringLiteral("cmdOptions(1)"));
        QCOMPARE(text(t.w.get(), "txtDescription"), QStringLiteral("ANTIBIOTICS"));
        CLICK(t.w.get(), QStringLiteral("cmdCancel"));
        // Row 2 is removed behind the window's back; the list still shows VITAMINS.
        t.s.db().exec(QStringLiteral("DELETE FROM tbInvCategory WHERE CategoryID = '2'"));
        selectRow(t.w.get(), "VITAMINS");
        CLICK(t.w.get(), QStringLiteral("cmdOptions(1)"));
        QCOMPARE(t.s.prompts.texts(), QStringList{"Error Loading Record..."});
        QCOMPARE(t.s.prompts.seen.last().icon, Prompt::Icon::Critical);
        QCOMPARE(currentTab(t.w.get()), 0);
        QVERIFY(text(t.w.get(), "txtDescription").isEmpty());
        QVERIFY(text(t.w.get(), "txtCode").isEmpty());
        // The boxes are emptied and Save is disabled, so nothing can be written over code 1.
        QVERIFY(!enabled(t.w.get(), "cmdSave"));
        QCOMPARE(t.stored("Category", "1").toString(), QStringLiteral("ANTIBIOTICS"));
    }

    void emptyListStillOffersNew()
    {
        Window t;
        // With no rows, the grid, Edit, Refresh and the Edit/Add tab are disabled, but New is not.
        QVERIFY(!grid(t.w.get())->isEnabled());
        for (const char* name : {"cmdOptions(1)", "cmdOptions(2)"})
            QVERIFY(!enabled(t.w.get(), name));
        QVERIFY(!control<QTabWidget>(t.w.get(), "tabBuildFile")->isTabEnabled(1));
        CLICK(t.w.get(), QStringLiteral("cmdOptions(0)"));
        type(t.w.get(), "txtDescription", "FIRST");
        CLICK(t.w.get(), QStringLiteral("cmdSave"));
        // The first code on an empty table is 1, and Edit comes on once a row exists.
        QCOMPARE(t.stored("Category", "1").toString(), QStringLiteral("FIRST"));
        QVERIFY(enabled(t.w.get(), "cmdOptions(1)"));
    }

    // A letter typed on the grid starts a new prefix in the search box.
    void letterOnTheGridGoesToTheSearchBox()
    {
        Window t({"ANTIBIOTICS"});
        grid(t.w.get())->setFocus();
        QTest::keyClick(grid(t.w.get()), Qt::Key_V);
        // The letter lands in the search box, which takes the focus, but the list is not filtered
        // until Return.
        QCOMPARE(text(t.w.get(), "txtSearch"), QStringLiteral("V"));
        QVERIFY(box(t.w.get(), "txtSearch")->hasFocus());
        QCOMPARE(t.names(), QStringList{"ANTIBIOTICS"});
    }
};

// Runs each private slot as a test function, with its _data rows, inside a QApplication.
QTEST_MAIN(TestBuildFile)
#include "tst_buildfile.moc"
