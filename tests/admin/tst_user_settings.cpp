// The user rights window: users found and chosen, transaction rights with
// their cascades and "Check All", the purchase-order suffix, report rights
// and permitted locations, each change stored whole or not at all.
#include "AdminScene.h"

#include "admin/admin_procedures.h"
#include "admin/frmUserSettings.h"
#include "admin/user_rights.h"
#include "app/Startup.h"
#include "app/frmInvMain.h"
#include "support/DatabaseFaults.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

using admin::frmUserSettings;
using admintest::control;
using testsupport::failWrites;
using testsupport::snapshot;

namespace {

const QStringList kRightsTables{QStringLiteral("tbInvUserSettings"), QStringLiteral("tbInvUserSettingsReport"),
                                QStringLiteral("tbInvUserLocation")};

// Builds the window and runs loadWindow without showing it. The tests rely on that load alone to
// fill the user list and choose the first row, as the opening test checks.
std::unique_ptr<frmUserSettings> openRights()
{
    auto w = std::make_unique<frmUserSettings>();
    w->loadWindow();
    return w;
}

// Reads the code in column 0 of each row of flexMSH. A row without an item reads as an empty
// string, so a list holding only its blank row reads as {""}.
QStringList listedUsers(const frmUserSettings& w)
{
    QStringList codes;
    auto* list = control<QTableWidget>(&w, QStringLiteral("flexMSH"));
    for (int r = 0; r < list->rowCount(); ++r)
        codes << (list->item(r, 0) ? list->item(r, 0)->text() : QString());
    return codes;
}

// Chooses a user by moving flexMSH's current cell to that user's row. The window reacts to this
// change of current cell as if the user had been clicked.
void choose(frmUserSettings& w, const QString& code)
{
    const int row = int(listedUsers(w).indexOf(code));
    // A code that is not listed would give row -1. qFatal stops the whole run here instead of
    // choosing nothing and failing later with a misleading result.
    if (row < 0)
        qFatal("user %s is not listed", qPrintable(code));
    control<QTableWidget>(&w, QStringLiteral("flexMSH"))->setCurrentCell(row, 0);
}

// The user's row of tbInvUserSettings with the given rights granted.
void storeRights(db::Database& db, const QString& user, const QStringList& granted, const QVariant& suffix = {})
{
    // With the default suffix, the row is built from an invalid QVariant. The suffix test expects
    // such a row to show an empty box and to read back as null.
    QVariantMap row{{QStringLiteral("UserID"), user}, {QStringLiteral("POSuffix"), suffix}};
    // Every transaction-right column gets an explicit 1 or 0, so no right is left to a table
    // default. A name in granted that matches no column is ignored.
    for (const admin::TransactionRight& r : admin::transactionRights())
        row.insert(QLatin1String(r.column), granted.contains(QLatin1String(r.column)) ? 1 : 0);
    fixtures::insert(db, QStringLiteral("tbInvUserSettings"), row);
}

// Lists every transaction-right column in option order. This is what a user holds after Check All,
// and what the cascade rows compare against.
QStringList allRightColumns()
{
    QStringList columns;
    for (const admin::TransactionRight& r : admin::transactionRights())
        columns << QLatin1String(r.column);
    return columns;
}

// The rights stored for the user, in option order; "no row" without a row.
QStringList storedRights(db::Database& db, const QString& user)
{
    // Without a row the result is the one-item list "no row". An empty list then means a row that
    // grants nothing, so the two cases never compare equal.
    const auto row = admin::userProfile(db, user);
    if (!row)
        return {QStringLiteral("no row")};
    QStringList granted;
    for (const admin::TransactionRight& r : admin::transactionRights())
        if (row->flag(QLatin1String(r.column)))
            granted << QLatin1String(r.column);
    return granted;
}

// The rights the boxes show, in option order.
QStringList shownRights(const frmUserSettings& w)
{
    QStringList granted;
    // Reads each right's box by its own box name, in the same order as storedRights. Shown and
    // stored lists can therefore be compared directly.
    for (const admin::TransactionRight& r : admin::transactionRights())
        if (control<QCheckBox>(&w, QLatin1String(r.box))->isChecked())
            granted << QLatin1String(r.column);
    return granted;
}

// Runs the query with the user bound as its only parameter and takes the first column. It sorts
// the values so comparisons do not depend on the order the database returns them in.
QStringList stored(db::Database& db, const QString& sql, const QString& user)
{
    QStringList values;
    for (const db::Row& row : db.select(sql, {user}))
        values << row.at(0).toString();
    values.sort();
    return values;
}

QStringList items(const QListWidget* list)
{
    QStringList texts;
    // Appends " [x]" to a ticked item, so "Ward A [x]" is ticked and "Ward A" is not. This lets
    // one list comparison check texts and ticks together.
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? QStringLiteral(" [x]") : QString());
    return texts;
}

// Ticks every item whose text matches exactly. A text that matches nothing, such as "none", ticks
// nothing and leaves the list unchanged.
void tick(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            list->item(i)->setCheckState(Qt::Checked);
}

// Records what the window stores, as "option:value".
struct Recorder {
    QStringList calls;
    // Formats each profileUpdated signal as option and flag and ignores the user. Option 5
    // revoked, for example, reads "5:0".
    explicit Recorder(frmUserSettings& w)
    {
        // The window is the connection's context, so the connection goes when the window does. The
        // lambda captures this Recorder to append to its calls.
        QObject::connect(&w, &frmUserSettings::profileUpdated, &w, [this](const QString&, int option, bool granted) {
            calls << QStringLiteral("%1:%2").arg(option).arg(granted ? 1 : 0);
        });
    }
};

// Builds the expected calls for options 1 to TransactionRightCount in ascending order, skipping
// the excepted ones, all with the same flag. For example, except {3, 7, 10, 31} with true gives
// "1:1", "2:1", "4:1", and so on.
QStringList everyOption(const QList<int>& except, bool granted)
{
    QStringList calls;
    for (int option = 1; option <= admin::TransactionRightCount; ++option)
        if (!except.contains(option))
            calls << QStringLiteral("%1:%2").arg(option).arg(granted ? 1 : 0);
    return calls;
}

} // namespace

// Each slot builds its own AdminScene, so every test starts from fresh data. settings_ lives as
// long as the test object, keeping the isolated settings path valid for every slot.
class TestUserSettings : public QObject {
    Q_OBJECT
    QTemporaryDir settings_;

private slots:
    // Runs once before any slot, pointing settings at the temporary directory.
    void initTestCase() { admintest::isolate(settings_.path()); }

    void opensOnTheFirstUserWithTheLocationTabInFront()
    {
        AdminScene s;
        // Granting ADMIN one right makes the opening choice visible in the boxes.
        storeRights(s.db(), QStringLiteral("ADMIN"), {QStringLiteral("isSystemSettings")});
        auto w = openRights();
        QCOMPARE(w->windowTitle(), QStringLiteral("User Settings"));
        // The window must fit a 1366 by 768 screen.
        QVERIFY(w->width() <= 1366 && w->height() <= 768);
        // By name: Ana Santos, Jose Rizal, Maria Marquez.
        QCOMPARE(listedUsers(*w), (QStringList{"ADMIN", "CLERK02", "CLERK01"}));
        auto* list = control<QTableWidget>(w.get(), QStringLiteral("flexMSH"));
        QCOMPARE(list->horizontalHeaderItem(0)->text(), QStringLiteral("Employee # "));
        // Column 1 holds the full name; row 2 is the last user once the list is sorted by name.
        QCOMPARE(list->item(2, 1)->text(), QStringLiteral("Maria Marquez"));
        QCOMPARE(w->selectedUser(), QStringLiteral("ADMIN"));
        // Only ADMIN's single right is shown, which proves the first listed user's row was loaded
        // on opening.
        QCOMPARE(shownRights(*w), QStringList{QStringLiteral("isSystemSettings")});
        auto* tabs = control<QTabWidget>(w.get(), QStringLiteral("sstab"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), QStringLiteral("&Location"));
        // The label is compared exactly, two spaces included.
        QCOMPARE(control<QCheckBox>(w.get(), QStringLiteral("chkReports(14)"))->text(), QStringLiteral("Print  MRIS"));
        QVERIFY(s.prompts.seen.isEmpty());
    }

    void searchFindsByLastNameOrCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        // The rows cover these rules: the last name matches from its start in any letter case, and
        // codes match too. Surrounding blanks are trimmed. Quote, percent and underscore count as
        // plain characters, not patterns, so "_a" finds nobody.
        QTest::newRow("last name, any letter case") << "mar" << QStringList{"CLERK01"};
        QTest::newRow("code") << "clerk" << QStringList{"CLERK02", "CLERK01"};
        QTest::newRow("blanks around") << "  riz " << QStringList{"CLERK02"};
        QTest::newRow("empty: everyone") << "" << QStringList{"ADMIN", "CLERK02", "CLERK01"};
        // Nobody found leaves the list as its single blank row, which listedUsers reads as {""}.
        QTest::newRow("not a name start") << "quez" << QStringList{""};
        QTest::newRow("apostrophe") << "o'b" << QStringList{"X1"};
        QTest::newRow("percent is a letter") << "%" << QStringList{"X2"};
        QTest::newRow("underscore is a letter") << "_a" << QStringList{""};
        // The typed lower-case accented letters find the upper-case accented last name.
        QTest::newRow("non-ASCII folded") << "núñ" << QStringList{"X3"};
        // A very long search finds nobody and raises no prompt.
        QTest::newRow("ten thousand letters") << QString(10000, QLatin1Char('M')) << QStringList{""};
    }
    void searchFindsByLastNameOrCode()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        AdminScene s;
        // These three people have last names holding an apostrophe, a leading percent sign and
        // non-ASCII letters, the cases the data rows search for.
        s.person(QStringLiteral("X1"), QStringLiteral("O'Brien"), QStringLiteral("Zed O'Brien"));
        s.person(QStringLiteral("X2"), QStringLiteral("%Percent"), QStringLiteral("Zed Percent"));
        s.person(QStringLiteral("X3"), QStringLiteral("NÚÑEZ"), QStringLiteral("Zed Núñez"));
        auto w = openRights();
        auto* search = control<QLineEdit>(w.get(), QStringLiteral("txtSearch"));
        search->setText(typed);
        // Return runs the search on the typed text.
        QTest::keyClick(search, Qt::Key_Return);
        // An empty search lists everyone. The three added people sort after the base users by full
        // name: "Zed Núñez", "Zed O'Brien", "Zed Percent".
        if (typed.isEmpty())
            listed << QStringLiteral("X3") << QStringLiteral("X1") << QStringLiteral("X2");
        QCOMPARE(listedUsers(*w), listed);
        // The first listed user is chosen. When nobody is found, that first entry is "" and nobody
        // is chosen.
        QCOMPARE(w->selectedUser(), listed.first());
        // On failure the message shows every prompt text, joined by '|'.
        QVERIFY2(s.prompts.seen.isEmpty(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
    }

    // Each user action stores its rights in order, in one transaction, and
    // the boxes show the row as committed.
    void userActionsStoreTheirRights_data()
    {
        // hasRow says whether CLERK01 has a settings row beforehand and granted is what that row
        // holds. clicks are clicked in order; calls are the profileUpdated signals expected in
        // order. after is the stored and shown result, and disabled lists boxes that must end
        // disabled.
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("Return to Supplier alone")
            << true << QStringList{} << QStringList{"chkRT"} << QStringList{"5:1"} << QStringList{"isRT"}
            << QStringList{"chkPODelete"};
        // Clicking a granted box revokes only that option; its parent stays granted.
        QTest::newRow("Return to Supplier under Purchase Order")
            << true << QStringList{"isPOTransaction", "isRT"} << QStringList{"chkRT"} << QStringList{"5:0"}
            << QStringList{"isPOTransaction"} << QStringList{};
        // Unchecking Master File sends its own revocation first, then its sub-rights (12 before
        // 11), and disables every Master File sub-box.
        QTest::newRow("Master File unchecked with Packing and Average Cost")
            << true << QStringList{"isMaster", "isMasterAC", "isMasterPacking"} << QStringList{"chkMaster"}
            << QStringList{"7:0", "12:0", "11:0"} << QStringList{}
            << QStringList{"chkMasterIPM", "chkMasterOPM", "chkMasterLC", "chkMasterPacking", "chkAC"};
        QTest::newRow("Update Product Table unchecked with Company Price")
            << true << QStringList{"isUpdateLocationTable", "isViewCompanyPrice"} << QStringList{"chkUpdateProductTable"}
            << QStringList{"31:0", "30:0"} << QStringList{} << QStringList{"chkCompanyPrice"};
        // Checking the parent sends only its own grant; the sub-right already stored survives.
        QTest::newRow("a location box granted under an unchecked parent shows and stays")
            << true << QStringList{"isLocationIPP"} << QStringList{"chkLocation"} << QStringList{"13:1"}
            << QStringList{"isLocation", "isLocationIPP"} << QStringList{};
        // Check All sends only the options the user lacks. The four granted rights match the four
        // skipped options, and hidden boxes are granted as well.
        QTest::newRow("Check All on a mixed user, hidden boxes too")
            << true << QStringList{"isPU", "isMaster", "isMasterLC", "isViewCompanyPrice"} << QStringList{"chkCheckAll"}
            << everyOption({3, 7, 10, 31}, true) << allRightColumns() << QStringList{};
        // The first click sends nothing, because everything is granted. The second sends 43
        // revocations in option order, except that 12 precedes 11 and 31 precedes 30, each parent
        // ahead of its sub-box.
        QTest::newRow("Check All and clear again: parents before their sub-boxes")
            << true << allRightColumns() << QStringList{"chkCheckAll", "chkCheckAll"}
            << QStringList{"1:0",  "2:0",  "3:0",  "4:0",  "5:0",  "6:0",  "7:0",  "8:0",  "9:0",  "10:0", "12:0",
                           "11:0", "13:0", "14:0", "15:0", "16:0", "17:0", "18:0", "19:0", "20:0", "21:0", "22:0",
                           "23:0", "24:0", "25:0", "26:0", "27:0", "28:0", "29:0", "31:0", "30:0", "32:0", "33:0",
                           "34:0", "35:0", "36:0", "37:0", "38:0", "39:0", "40:0", "41:0", "42:0", "43:0"}
            << QStringList{} << QStringList{"chkAC", "chkLocationOPP", "chkRIVDelete"};
        // The first click on a user without a row creates a row holding just that grant.
        QTest::newRow("a user without a row gets one at the first change")
            << false << QStringList{} << QStringList{"chkWD"} << QStringList{"4:1"} << QStringList{"isWD"}
            << QStringList{"chkMasterIPM"};
    }
    void userActionsStoreTheirRights()
    {
        QFETCH(bool, hasRow);
        QFETCH(QStringList, granted);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, after);
        QFETCH(QStringList, disabled);
        AdminScene s; // a plain site: no site box shown, no switch on
        // Without this the user has no settings row at all.
        if (hasRow)
            storeRights(s.db(), QStringLiteral("CLERK01"), granted);
        auto w = openRights();
        // The recorder is connected before the user is chosen, so it also proves that choosing
        // sends nothing.
        Recorder recorded(*w);
        choose(*w, QStringLiteral("CLERK01"));
        // Before any click, the boxes mirror the stored row.
        QCOMPARE(shownRights(*w), granted);
        for (const QString& box : clicks)
            control<QCheckBox>(w.get(), box)->click();
        // The signals must match in content and in order.
        QCOMPARE(recorded.calls, calls);
        // Database and boxes must agree after the clicks.
        QCOMPARE(storedRights(s.db(), QStringLiteral("CLERK01")), after);
        QCOMPARE(shownRights(*w), after);
        // The box name is the failure message, so a failure names the box still enabled.
        for (const QString& box : disabled)
            QVERIFY2(!control<QCheckBox>(w.get(), box)->isEnabled(), qPrintable(box));
        // Nothing else was written: no other user's row.
        QCOMPARE(storedRights(s.db(), QStringLiteral("CLERK02")), QStringList{QStringLiteral("no row")});
        QVERIFY(s.prompts.seen.isEmpty());
    }

    void siteBoxesFollowTheSiteAndItsSwitches()
    {
        // The site name and the IsRRAllRights switch given to the scene decide which site boxes
        // appear. Under these settings the first five are shown and the last four hidden.
        AdminScene s({{QStringLiteral("ClientName"), QStringLiteral("KOVA")}, {QStringLiteral("IsRRAllRights"), 1}});
        auto w = openRights();
        for (const char* box : {"chkCompanyPrice", "chkRRCreate", "chkRREdit", "chkRRDelete", "chkRT"})
            QVERIFY2(!control<QCheckBox>(w.get(), QLatin1String(box))->isHidden(), box);
        for (const char* box : {"chkApproveRIV", "chkPOCreate", "chkRIVEdit", "chkApproveWDCorrection"})
            QVERIFY2(control<QCheckBox>(w.get(), QLatin1String(box))->isHidden(), box);
    }

    void choosingAUserSendsNothingAndClearsCheckAll()
    {
        AdminScene s;
        storeRights(s.db(), QStringLiteral("CLERK02"), {QStringLiteral("isRIV"), QStringLiteral("isRIVDelete")});
        auto w = openRights();
        choose(*w, QStringLiteral("CLERK01"));
        auto* checkAll = control<QCheckBox>(w.get(), QStringLiteral("chkCheckAll"));
        // Check All grants CLERK01 everything, leaving Check All ticked before the user is
        // switched.
        checkAll->click();
        QCOMPARE(storedRights(s.db(), QStringLiteral("CLERK01")), allRightColumns());
        // The snapshot is taken after the setup click, so only the choosing below is measured.
        const QStringList before = snapshot(s.db(), kRightsTables);
        // The recorder connects after the setup click, so only signals sent while choosing are
        // recorded.
        Recorder recorded(*w);
        // Switching back and forth, ending on a user with a partial row, must neither send nor
        // write anything.
        choose(*w, QStringLiteral("CLERK02"));
        choose(*w, QStringLiteral("ADMIN"));
        choose(*w, QStringLiteral("CLERK02"));
        QVERIFY(recorded.calls.isEmpty());
        QCOMPARE(snapshot(s.db(), kRightsTables), before);
        // Choosing a user clears the Check All tick left from the previous user.
        QVERIFY(!checkAll->isChecked());
        QCOMPARE(shownRights(*w), (QStringList{"isRIV", "isRIVDelete"}));
        // The next click grants CLERK02 everything; it revokes nothing.
        checkAll->click();
        QCOMPARE(storedRights(s.db(), QStringLiteral("CLERK02")), allRightColumns());
    }

    void withoutAUserTheTabsAreShut_data()
    {
        // The list is emptied either by a search that finds nobody or by having no users at all.
        QTest::addColumn<bool>("emptyList");
        QTest::newRow("a search that finds nobody") << false;
        QTest::newRow("no user at all") << true;
    }
    void withoutAUserTheTabsAreShut()
    {
        QFETCH(bool, emptyList);
        AdminScene s;
        storeRights(s.db(), QStringLiteral("ADMIN"), {QStringLiteral("isPU")});
        if (emptyList)
            s.db().exec(QStringLiteral("DELETE FROM tbPasswordMain"));
        auto w = openRights();
        if (!emptyList) {
            auto* search = control<QLineEdit>(w.get(), QStringLiteral("txtSearch"));
            search->setText(QStringLiteral("nobody"));
            QTest::keyClick(search, Qt::Key_Return);
        }
        // Both cases leave a single blank row and no chosen user.
        QCOMPARE(listedUsers(*w), QStringList{QString()});
        QCOMPARE(w->selectedUser(), QString());
        // Every listed control, on either tab, is disabled while nobody is chosen.
        for (const char* name : {"chkRT", "chkCheckAll", "txtPrefixPO", "cmdSaveRepSet", "cmdSelectAll", "cmdAdd",
                                 "cmdRemove", "lvLocations", "chkReports(0)"})
            QVERIFY2(!control(w.get(), QLatin1String(name))->isEnabled(), name);
        // Choosing the empty row chooses nobody.
        control<QTableWidget>(w.get(), QStringLiteral("flexMSH"))->setCurrentCell(0, 1);
        QVERIFY(!control(w.get(), QStringLiteral("chkRT"))->isEnabled());
        // Choosing the blank row must not create a settings row with an empty code.
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserSettings WHERE UserID = ''")).toInt(), 0);
        QVERIFY(s.prompts.seen.isEmpty());
    }

    void suffixIsStoredWhenItsEditingEnds_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QVariant>("suffix");
        QTest::addColumn<QString>("typed");
        // The leave values name how editing ends: Return, moving focus to the search box, or Esc.
        QTest::addColumn<QString>("leave"); // "enter", "click elsewhere", "close"
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("letter and Enter") << true << QVariant() << "x" << "enter" << QVariant("x");
        QTest::newRow("letter and a click elsewhere") << true << QVariant() << "Y" << "click elsewhere" << QVariant("Y");
        // Esc closes the window, yet the edited suffix is still stored.
        QTest::newRow("letter and Esc") << true << QVariant("A") << "B" << "close" << QVariant("B");
        // Deleting the only character stores a null suffix, not an empty string.
        QTest::newRow("Backspace to empty") << true << QVariant("Z") << "\b" << "click elsewhere" << QVariant();
        QTest::newRow("user without a row") << false << QVariant() << "Q" << "enter" << QVariant("Q");
        QTest::newRow("apostrophe") << true << QVariant() << "'" << "enter" << QVariant("'");
        // Only the first of the typed characters is stored.
        QTest::newRow("ten thousand characters: the first") << true << QVariant() << QString(10000, QLatin1Char('%'))
                                                            << "enter" << QVariant("%");
    }
    void suffixIsStoredWhenItsEditingEnds()
    {
        QFETCH(bool, hasRow);
        QFETCH(QVariant, suffix);
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(QVariant, expected);
        AdminScene s;
        if (hasRow)
            storeRights(s.db(), QStringLiteral("CLERK01"), {QStringLiteral("isPU")}, suffix);
        auto w = openRights();
        // Focus and key events need a shown, active window.
        admintest::showActive(w.get());
        choose(*w, QStringLiteral("CLERK01"));
        // Tab 1 is brought to the front before its suffix box is used.
        control<QTabWidget>(w.get(), QStringLiteral("sstab"))->setCurrentIndex(1);
        auto* box = control<QLineEdit>(w.get(), QStringLiteral("txtPrefixPO"));
        // A null suffix shows as an empty box.
        QCOMPARE(box->text(), suffix.toString());
        box->setFocus();
        // "\b" marks the Backspace case: the cursor goes to the end and deletes the single
        // existing character.
        if (typed == QLatin1String("\b")) {
            box->end(false);
            QTest::keyClick(box, Qt::Key_Backspace);
        } else {
            // Selecting all first makes the typing replace the old suffix.
            box->selectAll();
            QTest::keyClicks(box, typed);
        }
        if (leave == QLatin1String("enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (leave == QLatin1String("click elsewhere"))
            QTest::mouseClick(control(w.get(), QStringLiteral("txtSearch")), Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Escape);
        // Only Esc closes the window.
        QCOMPARE(w->isVisible(), leave != QLatin1String("close"));
        const auto row = admin::userProfile(s.db(), QStringLiteral("CLERK01"));
        QVERIFY(row);
        // Nullness and text are both checked, so an empty string and null are told apart.
        QCOMPARE(row->isNull(QStringLiteral("POSuffix")), expected.isNull());
        QCOMPARE(row->text(QStringLiteral("POSuffix")), expected.toString());
        // Storing the suffix leaves the rights untouched. A user without a row gets one that
        // grants nothing.
        QCOMPARE(storedRights(s.db(), QStringLiteral("CLERK01")),
                 hasRow ? QStringList{QStringLiteral("isPU")} : QStringList{});
        QVERIFY(s.prompts.seen.isEmpty());
    }

    void escClosesFromAnyControl_data()
    {
        // The controls cover both tabs and the user list, to show Esc is handled whichever control
        // has focus.
        QTest::addColumn<QString>("focus");
        QTest::newRow("search box") << "txtSearch";
        QTest::newRow("user list") << "flexMSH";
        QTest::newRow("a right box") << "chkRT";
        QTest::newRow("locations") << "lvLocations";
    }
    void escClosesFromAnyControl()
    {
        QFETCH(QString, focus);
        AdminScene s;
        auto w = openRights();
        admintest::showActive(w.get());
        QWidget* target = control(w.get(), focus);
        // chkRT lies on tabRestrictions and the other controls on tabLocation. A control's tab
        // must be in front before it can take focus.
        control<QTabWidget>(w.get(), QStringLiteral("sstab"))->setCurrentWidget(
            focus == QLatin1String("chkRT") ? control(w.get(), QStringLiteral("tabRestrictions"))
                                            : control(w.get(), QStringLiteral("tabLocation")));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // A change that fails is rolled back whole and shown, and the screen
    // shows the database again.
    void aFailedChangeLeavesNothing_data()
    {
        // The failWrites arguments are table, event, column and condition. Each row makes one
        // write in the middle of an action fail, after earlier writes of the same action have run.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("action");
        // The isMasterAC update fails after isMaster's own update inside the Master File cascade.
        QTest::newRow("mid-cascade") << "tbInvUserSettings" << "UPDATE" << "isMasterAC" << "" << "chkMaster";
        QTest::newRow("mid-Check All") << "tbInvUserSettings" << "UPDATE" << "isRIV" << "" << "chkCheckAll";
        // The insert of L2 fails while several locations are being added.
        QTest::newRow("mid-Add") << "tbInvUserLocation" << "INSERT" << "" << "NEW.LocationID = 'L2'" << "cmdAdd";
        QTest::newRow("mid-Remove") << "tbInvUserLocation" << "DELETE" << "" << "OLD.LocationID = 'L1'" << "cmdRemove";
        QTest::newRow("the suffix") << "tbInvUserSettings" << "UPDATE" << "POSuffix" << "" << "txtPrefixPO";
    }
    void aFailedChangeLeavesNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, column);
        QFETCH(QString, condition);
        QFETCH(QString, action);
        AdminScene s;
        // A fourth location widens the available list so Add has more than one row to insert.
        s.location(QStringLiteral("L4"), QStringLiteral("Annex Store"));
        // The Master File sub-rights give the cascade something to revoke, and suffix "S" is
        // checked afterwards.
        storeRights(s.db(), QStringLiteral("CLERK01"),
                    {QStringLiteral("isMaster"), QStringLiteral("isMasterPacking"), QStringLiteral("isMasterAC")},
                    QStringLiteral("S"));
        // L1 and L3 appear in the lists as Main Pharmacy and Central Warehouse.
        admin::grantUserLocation(s.db(), QStringLiteral("CLERK01"), QStringLiteral("L1"));
        admin::grantUserLocation(s.db(), QStringLiteral("CLERK01"), QStringLiteral("L3"));
        auto w = openRights();
        choose(*w, QStringLiteral("CLERK01"));
        // The snapshot is taken after loading and before the fault is installed, so the window's
        // reads are unaffected.
        const QStringList before = snapshot(s.db(), kRightsTables);
        failWrites(s.db(), table, event, column, condition);
        auto* available = control<QListWidget>(w.get(), QStringLiteral("lvLocations"));
        auto* added = control<QListWidget>(w.get(), QStringLiteral("lvAdded"));
        // Ticking everything available gives Add several inserts, one of them the failing one.
        if (action == QLatin1String("cmdAdd"))
            control<QCheckBox>(w.get(), QStringLiteral("chkAll"))->click();
        // Both granted locations are ticked so the failing delete of L1 is among those removed.
        if (action == QLatin1String("cmdRemove")) {
            tick(added, QStringLiteral("Main Pharmacy"));
            tick(added, QStringLiteral("Central Warehouse"));
        }
        if (action == QLatin1String("txtPrefixPO")) {
            auto* suffix = control<QLineEdit>(w.get(), QStringLiteral("txtPrefixPO"));
            suffix->setText(QStringLiteral("T"));
            // Emitting editingFinished directly ends editing without focus or keys, since this
            // window is never shown.
            emit suffix->editingFinished();
        } else {
            control<QAbstractButton>(w.get(), action)->click();
        }
        // Exactly one prompt is expected, and it carries the injected error text.
        QCOMPARE(s.prompts.seen.size(), 1);
        QVERIFY2(s.prompts.seen[0].text.contains(QLatin1String("injected failure")), qPrintable(s.prompts.seen[0].text));
        // All three tables are unchanged: the writes that succeeded before the failure were undone
        // as well.
        QCOMPARE(snapshot(s.db(), kRightsTables), before);
        // The boxes are reread from the database, not left as clicked.
        QCOMPARE(shownRights(*w), storedRights(s.db(), QStringLiteral("CLERK01")));
        QVERIFY(!control<QCheckBox>(w.get(), QStringLiteral("chkCheckAll"))->isChecked());
        QCOMPARE(control<QLineEdit>(w.get(), QStringLiteral("txtPrefixPO"))->text(), QStringLiteral("S"));
        // Both lists match the database again, with no ticks left.
        QCOMPARE(items(available), (QStringList{"Annex Store", "Ward A"}));
        QCOMPARE(items(added), (QStringList{"Central Warehouse", "Main Pharmacy"}));
    }

    void reportRightsAreSavedWhole_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("granted");
        // granted is the number of report flags stored after Save. The refused save leaves the two
        // flags stored beforehand.
        QTest::newRow("Select All and Save") << true << "cmdSelectAll" << false << 25;
        QTest::newRow("a user without a row") << false << "cmdSelectAll" << false << 25;
        QTest::newRow("Clear All and Save") << true << "cmdClearAll" << false << 0;
        QTest::newRow("a refused save") << true << "cmdSelectAll" << true << 2;
    }
    void reportRightsAreSavedWhole()
    {
        QFETCH(bool, hasRow);
        QFETCH(QString, button);
        QFETCH(bool, fails);
        QFETCH(int, granted);
        AdminScene s;
        // The existing row sets two report flags.
        if (hasRow)
            fixtures::insert(s.db(), QStringLiteral("tbInvUserSettingsReport"),
                             {{QStringLiteral("UserID"), QStringLiteral("CLERK01")}, {QStringLiteral("isStockCard"), 1},
                              {QStringLiteral("isDOHRep"), 1}});
        auto w = openRights();
        choose(*w, QStringLiteral("CLERK01"));
        // This box is one of the two stored flags, so it is ticked only when the row exists.
        QCOMPARE(control<QCheckBox>(w.get(), QStringLiteral("chkReports(24)"))->isChecked(), hasRow);
        control<QPushButton>(w.get(), button)->click();
        // Ticking stores nothing by itself.
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserSettingsReport")).toInt(), hasRow ? 1 : 0);
        if (fails)
            failWrites(s.db(), QStringLiteral("tbInvUserSettingsReport"), QStringLiteral("UPDATE"));
        control<QPushButton>(w.get(), QStringLiteral("cmdSaveRepSet"))->click();
        // One prompt appears whether the save succeeds or fails.
        QCOMPARE(s.prompts.seen.size(), 1);
        QCOMPARE(s.prompts.seen[0].icon, app::Prompt::Icon::Information);
        // The title differs by letter case between failure and success.
        QCOMPARE(s.prompts.seen[0].title, fails ? QStringLiteral("Message") : QStringLiteral("MESSAGE"));
        if (!fails)
            QCOMPARE(s.prompts.seen[0].text, QStringLiteral("Rights successfully saved!"));
        const auto row = admin::userReportRights(s.db(), QStringLiteral("CLERK01"));
        // A row exists after every case, including for a user who had none before Save.
        QVERIFY(row);
        int count = 0;
        // Counts the report flags set in the stored row.
        for (const admin::ReportRight& r : admin::reportRights())
            count += row->flag(QLatin1String(r.column)) ? 1 : 0;
        QCOMPARE(count, granted);
        // The boxes stay as ticked, saved or not.
        QCOMPARE(control<QCheckBox>(w.get(), QStringLiteral("chkReports(5)"))->isChecked(),
                 button == QLatin1String("cmdSelectAll"));
    }

    void locationsAreGrantedAndRevoked()
    {
        AdminScene s;
        auto w = openRights();
        choose(*w, QStringLiteral("CLERK01"));
        auto* available = control<QListWidget>(w.get(), QStringLiteral("lvLocations"));
        auto* added = control<QListWidget>(w.get(), QStringLiteral("lvAdded"));
        auto* all = control<QCheckBox>(w.get(), QStringLiteral("chkAll"));
        // The user is bound as this query's only parameter.
        const QString grantedSql = QStringLiteral("SELECT LocationID FROM tbInvUserLocation WHERE UserID = ?");
        // Active locations by name; the closed store is not offered.
        QCOMPARE(items(available), (QStringList{"Central Warehouse", "Main Pharmacy", "Ward A"}));

        // Nothing ticked: only the message, the lists untouched.
        tick(added, QStringLiteral("none"));
        control<QPushButton>(w.get(), QStringLiteral("cmdAdd"))->click();
        control<QPushButton>(w.get(), QStringLiteral("cmdRemove"))->click();
        QCOMPARE(s.prompts.texts(), (QStringList{"Please select at least one item to add.",
                                                 "Please select at least one item to remove."}));
        // The first prompt's title and icon match the other message prompts.
        QCOMPARE(s.prompts.seen[0].title, QStringLiteral("MESSAGE"));
        QCOMPARE(s.prompts.seen[0].icon, app::Prompt::Icon::Information);

        // "Check/Unchecked All" and "&Add >>": the whole left list, granted
        // meanwhile by another station or not.
        admin::grantUserLocation(s.db(), QStringLiteral("CLERK01"), QStringLiteral("L2"));
        // chkAll ticks every available item.
        all->click();
        QCOMPARE(items(available), (QStringList{"Central Warehouse [x]", "Main Pharmacy [x]", "Ward A [x]"}));
        control<QPushButton>(w.get(), QStringLiteral("cmdAdd"))->click();
        // After Add, the three locations are stored for CLERK01, each once.
        QCOMPARE(stored(s.db(), grantedSql, QStringLiteral("CLERK01")), (QStringList{"L1", "L2", "L3"}));
        // Added locations leave the left list and appear on the right in name order.
        QCOMPARE(items(available), QStringList{});
        QCOMPARE(items(added), (QStringList{"Central Warehouse", "Main Pharmacy", "Ward A"}));
        // chkAll stays ticked after Add.
        QVERIFY(all->isChecked());
        // Still only the two earlier prompts: a successful Add shows none.
        QCOMPARE(s.prompts.seen.size(), 2);

        // "<< &Remove" the ticked ones.
        tick(added, QStringLiteral("Ward A"));
        tick(added, QStringLiteral("Central Warehouse"));
        control<QPushButton>(w.get(), QStringLiteral("cmdRemove"))->click();
        // Only L1, shown as Main Pharmacy, stays granted.
        QCOMPARE(stored(s.db(), grantedSql, QStringLiteral("CLERK01")), QStringList{QStringLiteral("L1")});
        // Removed locations return to the left list in name order, unticked.
        QCOMPARE(items(available), (QStringList{"Central Warehouse", "Ward A"}));
        QCOMPARE(items(added), QStringList{QStringLiteral("Main Pharmacy")});
        // A successful Remove shows no prompt either.
        QCOMPARE(s.prompts.seen.size(), 2);
        // The grants went to the chosen user only.
        QCOMPARE(stored(s.db(), grantedSql, QStringLiteral("ADMIN")), QStringList{});
    }

    // The administrator's own rights reach the menus and the toolbar once
    // the window, opened from the main window, closes.
    void ownRightsReachTheMenusOnClosing()
    {
        AdminScene s;
        // ADMIN holds only the purchase-order right.
        storeRights(s.db(), QStringLiteral("ADMIN"), {QStringLiteral("isPOTransaction")});
        // Loading ADMIN's rights into the session makes the main window's menus follow them.
        app::LoadUserRights(s.db(), app::session(), QStringLiteral("ADMIN"));
        // The purchase orders are another subsystem's: a stand-in opens them.
        app::WindowRegistry::instance().registerWindow(QStringLiteral("frmPOHeader"), [] { return new QWidget; });
        app::frmInvMain main;
        // The main window must load before its menus and toolbar can be checked.
        QVERIFY(main.load());
        // The menus reflect the loaded rights: purchase orders on, settings off.
        QVERIFY(main.menuItem(QStringLiteral("mnuPO"))->isEnabled());
        QVERIFY(!main.menuItem(QStringLiteral("mnuSetting"))->isEnabled());
        // The rights window runs as a dialog. This handler revokes the purchase-order right,
        // grants system settings and returns Rejected to close it.
        s.prompts.dialogs.enqueue([](QDialog* rights) {
            control<QCheckBox>(rights, QStringLiteral("chkPOTransaction"))->click();
            control<QCheckBox>(rights, QStringLiteral("chkSystemSettings"))->click();
            return int(QDialog::Rejected);
        });
        // Running the menu command opens the rights window through the dialog queue.
        main.runCommand(QStringLiteral("mnuUserSettings"));
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        QCOMPARE(s.prompts.dialogsSeen[0]->objectName(), QStringLiteral("frmUserSettings"));
        // After the dialog closes, both the menu and the toolbar button drop the revoked right,
        // and settings become available.
        QVERIFY(!main.menuItem(QStringLiteral("mnuPO"))->isEnabled());
        QVERIFY(!main.toolButton(QStringLiteral("PurchaseOrder"))->isEnabled());
        QVERIFY(main.menuItem(QStringLiteral("mnuSetting"))->isEnabled());
        // The clicks were stored as they happened, even though the dialog returned Rejected.
        QCOMPARE(storedRights(s.db(), QStringLiteral("ADMIN")), QStringList{QStringLiteral("isSystemSettings")});
        QVERIFY(s.prompts.seen.isEmpty());
    }
};

// QTEST_MAIN supplies main for this test object. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestUserSettings)
#include "tst_user_settings.moc"
