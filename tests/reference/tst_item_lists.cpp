// The kit items and card discounted items windows: the item code check, the
// entries' field rules, and nothing of one entry carried into another.
#include "WindowDriver.h"

#include "reference/frmBuildKitItems.h"
#include "reference/frmCardDiscountedItems.h"
#include "support/LeavingKeys.h"
#include "support/SystemMouse.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTableView>
#include <QTimer>

using namespace reftest;
using app::Prompt;

namespace {

// Text of the question both windows ask when the code entered already has an entry for the kit or
// card type shown; the tests compare the recorded prompts against it word for word.
const QString Question =
    QStringLiteral("This item is already available in this Card location. Do you want to update this item ?");

// Fixture that fills a fresh Session with the reference rows the windows look up. Each test builds
// its own, so no entry saved in one test is seen by another.
struct Items {
    Session s;

    Items()
    {
        // Item 1001's supplier, unit and classification IDs point at these three rows, which is
        // how its lookup fills in ACME, BOX and DRUGS.
        s.insert("tbInvSupplier", {{"SupplierID", "1"}, {"SupplierName", "ACME"}});
        s.insert("tbInvUnitOfMeasure", {{"UnitOfMeasureID", 1}, {"UnitOfMeasure", "BOX"}, {"Status", "A"}});
        s.insert("tbInvClassification", {{"ItemClassificationID", "C1"}, {"ItemClassificationName", "DRUGS"}});
        // Packing 10 with ListCost 10.5 gives the piece cost 1.05 when stock units are off: 10.5 /
        // 10 = 1.05.
        s.insert("tbInvMaster", {{"ItemID", "1001"}, {"ItemName", "AMOXICILLIN"}, {"ItemStatus", 0}, {"Packing", 10},
                                 {"ListCost", 10.5}, {"AverageCost", 9}, {"SupplierID", "1"},
                                 {"UnitOfMeasureID", 1}, {"ItemClassificationID", "C1"}});
        // Item 1002 has no supplier, unit or classification; it serves only as an entry already
        // listed, shown by its name.
        s.insert("tbInvMaster", {{"ItemID", "1002"}, {"ItemName", "PARACETAMOL"}, {"ItemStatus", 0}, {"ListCost", 2}});
        // This is the only kit, and the next row is the only card type, so each window's combo
        // opens on them and kitEntry and cardEntry can fix KitID '1' and CardTypeID 1.
        s.insert("tbInvKit", {{"KitID", "1"}, {"Kit", "FIRST AID"}, {"Active", "A"}});
        s.insert("tbPharmaCardType", {{"CardTypeID", 1}, {"CardTypeName", "SENIOR"}, {"Status", "A"}});
    }
    // Reads one column of kit 1's entry for the item. The column name is pasted into the SQL text,
    // while the item code is bound as a parameter.
    QVariant kitEntry(const QString& column, const char* item)
    {
        return s.value(QStringLiteral("SELECT %1 FROM tbInvKitItems WHERE KitID = '1' AND ItemID = ?").arg(column),
                       {QLatin1String(item)});
    }
    // Same as kitEntry, for card type 1's discount entry.
    QVariant cardEntry(const QString& column, const char* item)
    {
        return s.value(
            QStringLiteral("SELECT %1 FROM tbPharmaCardDiscount WHERE CardTypeID = 1 AND ItemID = ?").arg(column),
            {QLatin1String(item)});
    }
};

// Whether the radio button with that object name is checked, found through control<>.
bool selected(QWidget* w, const char* name)
{
    return control<QRadioButton>(w, QLatin1String(name))->isChecked();
}

} // namespace

class TestItemLists : public QObject {
    Q_OBJECT

private slots:
    // Kit quantities count stock units, so the list cost proposed is one's:
    // a piece's where every item counts pieces (AMOXICILLIN: 10.5 a pack of
    // 10), the master's where each counts its own unit.
    void kitItemByCodeWithItsRules_data()
    {
        QTest::addColumn<double>("masterListCost");
        QTest::addColumn<bool>("stockUnits"); // IsCanConvert
        QTest::addColumn<QString>("listCost");
        QTest::addColumn<QString>("caption");
        // The first row divides by Packing as traced above. The second shows the master's value as
        // stored. The caption names the unit either way.
        QTest::newRow("pieces: a piece's list cost") << 10.5 << false << "1.05" << "List Cost per Piece";
        QTest::newRow("own units: the master's") << 10.5 << true << "10.5" << "List Cost per Unit";
        // Once cut to the box's eleven characters, 1234567.123.
        QTest::newRow("one the box cannot show whole: none") << 1234567.1234 << true << "" << "List Cost per Unit";
    }
    void kitItemByCodeWithItsRules()
    {
        QFETCH(double, masterListCost);
        QFETCH(bool, stockUnits);
        QFETCH(QString, listCost);
        QFETCH(QString, caption);
        Items t;
        // Set before the window opens, so the lookup on the code reads this row's cost.
        t.s.db().exec(QStringLiteral("UPDATE tbInvMaster SET ListCost = ? WHERE ItemID = '1001'"), {masterListCost});
        // This is a process-wide setting, not part of the Items session. It is set before the
        // window opens, and the caption is already checked right after opening.
        app::session().hospital.IsCanConvert = stockUnits;
        auto* w = open<reference::frmBuildKitItems>(t.s, QStringLiteral("frmBuildKitItems"));
        QCOMPARE(control<QLabel>(w, "Label2(7)")->text(), caption);
        QCOMPARE(control<QComboBox>(w, "cboKit")->currentText(), QStringLiteral("FIRST AID"));
        // cmdOptions(0) starts a new entry; the checks below are its defaults: packing 1, quantity
        // 0 and the first choice in both radio groups.
        CLICK(w, QStringLiteral("cmdOptions(0)"));
        QCOMPARE(text(w, "txtPacking"), QStringLiteral("1"));
        QCOMPARE(text(w, "txtQuantity"), QStringLiteral("0"));
        QVERIFY(selected(w, "optConsumed(0)") && selected(w, "optStatus(0)"));
        type(w, "txtCode", "1001");
        // Enter on the code runs the lookup that fills name, supplier, unit, class and list cost
        // from the master.
        enter(w->txtCode);
        QCOMPARE(text(w, "txtProductName"), QStringLiteral("AMOXICILLIN"));
        QCOMPARE(text(w, "txtSupplierName"), QStringLiteral("ACME"));
        QCOMPARE(text(w, "txtUOMDesc"), QStringLiteral("BOX"));
        QCOMPARE(text(w, "txtProductClass"), QStringLiteral("DRUGS"));
        QCOMPARE(text(w, "txtListCost"), listCost);
        // The first save still has quantity 0 and fails on it. In the third row the list cost is
        // empty too, yet the quantity message comes, so quantity is checked before list cost.
        CLICK(w, QStringLiteral("cmdSave"));
        type(w, "txtQuantity", "2");
        // With quantity now 2, the negative cost is what refuses the second save; 11 then lets the
        // third one through.
        type(w, "txtListCost", "-1");
        CLICK(w, QStringLiteral("cmdSave"));
        type(w, "txtListCost", "11");
        CLICK(w, QStringLiteral("cmdSave"));
        QCOMPARE(t.s.prompts.texts(), (QStringList{"Invalid quantity...", "Invalid list cost...",
                                                   "Item has been successfully added."}));
        // Only the first recorded message's title is checked.
        QCOMPARE(t.s.prompts.seen.first().title, QStringLiteral("MESSAGE"));
        QCOMPARE(t.kitEntry("Quantity", "1001").toDouble(), 2.0);
        QCOMPARE(t.kitEntry("ListCost", "1001").toDouble(), 11.0);
        // Y and status 0 come from the untouched defaults optConsumed(0) and optStatus(0).
        QCOMPARE(t.kitEntry("ForRetail", "1001").toString(), QStringLiteral("Y"));
        QCOMPARE(t.kitEntry("ItemStatus", "1001").toInt(), 0);
        // A successful save goes back to the list tab, which is reloaded with the new entry.
        QCOMPARE(currentTab(w), 0);
        QCOMPARE(column(w, 1), QStringList{"AMOXICILLIN"});
    }

    // What is saved as "Yes" shows as "Yes" again, and "No" as "No".
    // "Item has been successfully added." answered by a double click on OK
    // whose first press closes it: the second press lands on the reloaded
    // list beneath, where a click opens a kit item for editing, and does
    // nothing there. One gesture, one answer: no item opened that the user
    // never chose. A press of its own after the interval opens one.
    void aDoubleClickedOkAnswersOnlyItsMessage_data()
    {
        // Delay of the second press after the first, in milliseconds; the second column is whether
        // the entry tab ends up opened.
        QTest::addColumn<int>("secondPressAfterMs");
        QTest::addColumn<bool>("opens");
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // 120 ms is meant to fall within the platform's double-click interval. The other row falls
        // 150 ms past it, as read from the style hints when the data is built.
        QTest::newRow("the rest of the double click") << 120 << false;
        QTest::newRow("a press of its own, later") << interval + 150 << true;
    }
    void aDoubleClickedOkAnswersOnlyItsMessage()
    {
        QFETCH(int, secondPressAfterMs);
        QFETCH(bool, opens);
        Items t;
        // An entry present before the save gives the list a first row that the message box can be
        // moved over.
        t.s.insert("tbInvKitItems", {{"KitID", "1"}, {"ItemID", "1002"}, {"Quantity", 1}, {"ItemStatus", 0}});
        auto* w = open<reference::frmBuildKitItems>(t.s, QStringLiteral("frmBuildKitItems"));
        auto* list = control<QTableView>(w, "grdListing");
        QCOMPARE(column(w, 1), QStringList{"PARACETAMOL"});
        CLICK(w, QStringLiteral("cmdOptions(0)"));
        type(w, "txtCode", "1001");
        enter(w->txtCode);
        type(w, "txtQuantity", "1");

        // The real message box, under the pointer where the list's first
        // row will stand once reloaded.
        app::Prompt::setHandler(nullptr);
        const auto scripted = qScopeGuard([&] { app::Prompt::setHandler(&t.s.prompts); });
        QString said;
        // Runs on the next message box shown, before it is answered: it records the text and
        // places the box.
        testsupport::onNextMessageBox([&](QMessageBox* box) {
            said = box->text();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            const QPoint row = list->viewport()->mapToGlobal(list->visualRect(list->model()->index(0, 1)).center());
            // Shifts the box by the distance from OK's centre to the row's centre, so OK lies
            // exactly over that cell.
            box->move(box->pos() + row - ok->mapToGlobal(ok->rect().center()));
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100); // read first
            // Taken before the click, while OK is still on screen, since the second press must
            // land where OK was.
            const QPoint pointer = ok->mapToGlobal(ok->rect().center());
            testsupport::SystemMouse::click(ok);
            // The second press comes once the window has gone on from the
            // message, on what stands under the pointer then.
            QTimer::singleShot(0, [pointer, secondPressAfterMs] {
                testsupport::SystemMouse::clickAt(pointer, secondPressAfterMs - 50);
            });
        });
        // Save is pressed with the real mouse as well, so the whole gesture goes through the
        // system's input.
        testsupport::SystemMouse::click(control<QAbstractButton>(w, "cmdSave"));
        // Waits past the second press so the checks below see its effect.
        QTest::qWait(secondPressAfterMs + 200);
        QCOMPARE(said, QStringLiteral("Item has been successfully added."));
        // The entry is saved once, with the quantity typed.
        QCOMPARE(t.kitEntry("Quantity", "1001").toDouble(), 1.0);
        // Tab 1 is the entry tab. A press of its own on the row opens the entry; the rest of the
        // double click leaves the list shown.
        QCOMPARE(currentTab(w), opens ? 1 : 0);
    }

    void kitRetailFlagRoundTrips_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("stored");
        QTest::newRow("for retail") << 0 << "Y";
        QTest::newRow("not for retail") << 1 << "N";
    }
    void kitRetailFlagRoundTrips()
    {
        QFETCH(int, option);
        QFETCH(QString, stored);
        Items t;
        // The stored flag is the opposite of the one the row chooses, so the check below passes
        // only if the save wrote the choice: option 0 stores Y, option 1 stores N.
        t.s.insert("tbInvKitItems", {{"KitID", "1"}, {"ItemID", "1001"}, {"ItemStatus", 0}, {"Quantity", 1},
                                     {"ListCost", 5}, {"ForRetail", option == 0 ? "N" : "Y"}});
        auto* w = open<reference::frmBuildKitItems>(t.s, QStringLiteral("frmBuildKitItems"));
        // cmdOptions(1) edits the kit's only entry, and an entry under edit keeps its code fixed.
        CLICK(w, QStringLiteral("cmdOptions(1)"));
        QVERIFY(w->txtCode->isReadOnly());
        CLICK(w, QStringLiteral("optConsumed(%1)").arg(option));
        CLICK(w, QStringLiteral("cmdSave"));
        QCOMPARE(t.kitEntry("ForRetail", "1001").toString(), stored);
        // Editing again reloads from the stored row, so the checked radio shows what was written.
        CLICK(w, QStringLiteral("cmdOptions(1)"));
        QVERIFY(selected(w, qPrintable(QStringLiteral("optConsumed(%1)").arg(option))));
    }

    // An item already in the kit asks first; No starts a new entry for the
    // code, keeping nothing of the entry shown.
    void itemAlreadyInTheKit()
    {
        Items t;
        // Quantity 5, cost 7 and ForRetail N are what the second Enter must bring back.
        t.s.insert("tbInvKitItems", {{"KitID", "1"}, {"ItemID", "1001"}, {"ItemStatus", 0}, {"Quantity", 5},
                                     {"ListCost", 7}, {"ForRetail", "N"}});
        auto* w = open<reference::frmBuildKitItems>(t.s, QStringLiteral("frmBuildKitItems"));
        CLICK(w, QStringLiteral("cmdOptions(1)"));
        QCOMPARE(text(w, "txtListCost"), QStringLiteral("7"));
        // Cancel, then New, must clear the 7 shown by the edit.
        CLICK(w, QStringLiteral("cmdCancel"));
        CLICK(w, QStringLiteral("cmdOptions(0)"));
        QVERIFY(text(w, "txtListCost").isEmpty());
        // Two answers are queued: the first Enter takes No, the second takes Yes.
        t.s.prompts.answers << Prompt::Answer::No << Prompt::Answer::Yes;
        type(w, "txtCode", "1001");
        enter(w->txtCode);
        // Exactly one question so far, with the question icon. After No, the code stays editable
        // and every field keeps the new-entry defaults.
        QCOMPARE(t.s.prompts.texts(), QStringList{Question});
        QCOMPARE(t.s.prompts.seen.last().icon, Prompt::Icon::Question);
        QVERIFY(!w->txtCode->isReadOnly());
        QCOMPARE(text(w, "txtQuantity"), QStringLiteral("0"));
        QVERIFY(text(w, "txtListCost").isEmpty());
        QVERIFY(selected(w, "optConsumed(0)") && selected(w, "optStatus(0)"));
        // The second Enter asks again and takes Yes: the existing entry loads, its code is locked,
        // and N shows as optConsumed(1).
        enter(w->txtCode);
        QVERIFY(w->txtCode->isReadOnly());
        QCOMPARE(text(w, "txtQuantity"), QStringLiteral("5"));
        QVERIFY(selected(w, "optConsumed(1)"));
    }

    // Yes to updating an item already in the package or on the card lets
    // the key that left the code go on, and the next key asks nothing; No
    // keeps the keys in the code for another one.
    void anAnswerThatKeepsTheItemLetsTheKeyGoOn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("keysInBox");
        // Each row stores the index k into leavingKeys, not the key itself, and the test hands
        // that index back to pressToLeave.
        for (int k = 0; k < testsupport::leavingKeys().size(); ++k) {
            // Enter looks the code up where it is, and Shift+Tab reaches the
            // tabs, which abandon the code unchecked.
            if (testsupport::leavingKeys().at(k).key != Qt::Key_Tab)
                continue;
            const QString key = QLatin1String(testsupport::leavingKeys().at(k).name);
            for (const QString& window : {QStringLiteral("frmBuildKitItems"), QStringLiteral("frmCardDiscountedItems")}) {
                QTest::newRow(qPrintable(window + QStringLiteral(", Yes, ") + key))
                    << window << k << int(Prompt::Answer::Yes) << false;
                QTest::newRow(qPrintable(window + QStringLiteral(", No, ") + key))
                    << window << k << int(Prompt::Answer::No) << true;
            }
        }
    }
    void anAnswerThatKeepsTheItemLetsTheKeyGoOn()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(int, answer);
        QFETCH(bool, keysInBox);
        Items t;
        // Both windows have an entry for 1001, so the code hits an existing one in whichever
        // window the row opens.
        t.s.insert("tbInvKitItems", {{"KitID", "1"}, {"ItemID", "1001"}, {"ItemStatus", 0}, {"Quantity", 5}});
        t.s.insert("tbPharmaCardDiscount", {{"CardTypeID", 1}, {"ItemID", "1001"}, {"TimePeriod", 3}, {"FDiscount", 20},
                                            {"SDiscount", 10}, {"ItemStatus", 0}, {"Quantity", 4},
                                            {"FixedPrice", 99.5}});
        // Opened through the common ItemEntryWindow type by object name, so one test body drives
        // either window.
        auto* w = open<reference::ItemEntryWindow>(t.s, window);
        CLICK(w, QStringLiteral("cmdOptions(0)"));
        QLineEdit* code = box(w, QStringLiteral("txtCode"));
        // The key press must start from the code box.
        code->setFocus();
        type(w, "txtCode", "1001");
        // Only one answer is queued; the size check below then shows that no second question was
        // asked.
        t.s.prompts.answers.enqueue(Prompt::Answer(answer));
        QWidget* keys = testsupport::pressToLeave(code, key);
        QCOMPARE(t.s.prompts.texts(), QStringList{Question});
        // As used here, pressToLeave returns the widget the keys went to; on No it is still the
        // code box.
        QCOMPARE(keys == code, keysInBox);
        // Yes loads the existing entry, which locks the code.
        QCOMPARE(code->isReadOnly(), !keysInBox);
        if (!keysInBox) {
            // A second press of the same key must ask nothing and move on to a third widget.
            QWidget* next = testsupport::pressToLeave(keys, key);
            QCOMPARE(t.s.prompts.seen.size(), 1);
            QVERIFY(next != keys && next != code);
        }
    }

    // An item that is not in the master is refused; a save checks a code the
    // user never left.
    void unknownItemIsRefused()
    {
        Items t;
        auto* w = open<reference::frmBuildKitItems>(t.s, QStringLiteral("frmBuildKitItems"));
        CLICK(w, QStringLiteral("cmdOptions(0)"));
        // NOPE has no row in tbInvMaster.
        type(w, "txtCode", "NOPE");
        type(w, "txtQuantity", "1");
        type(w, "txtListCost", "1");
        // The save looks up a code that was never left by Enter or a key, and the lookup opens the
        // product search instead of a message.
        CLICK(w, QStringLiteral("cmdSave"));
        QCOMPARE(t.s.prompts.dialogsSeen.size(), 1); // the product search, cancelled
        QCOMPARE(t.s.count(QStringLiteral("tbInvKitItems")), 0);
        // Nothing is written, and the window stays on the entry tab.
        QCOMPARE(currentTab(w), 1);
    }

    void cardEntryRules_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("firstDiscount");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("message");
        // Each row changes one field from the saved row, except "price before quantity", which
        // changes two.
        QTest::newRow("saved") << "150" << "1" << "10" << "6" << "Item has been successfully added.";
        QTest::newRow("price 0") << "0" << "1" << "10" << "6" << "Invalid price...";
        QTest::newRow("price empty") << "" << "1" << "10" << "6" << "Invalid price...";
        QTest::newRow("price negative") << "-5" << "1" << "10" << "6" << "Invalid price...";
        // Both price and quantity are wrong, yet the price message comes, so price is checked
        // before quantity.
        QTest::newRow("price before quantity") << "x" << "0" << "10" << "6" << "Invalid price...";
        QTest::newRow("quantity 0") << "150" << "0" << "10" << "6" << "Invalid quantity...";
        QTest::newRow("quantity negative") << "150" << "-1" << "10" << "6" << "Invalid quantity...";
        QTest::newRow("discount above 100") << "150" << "1" << "101" << "6" << "Invalid discount...";
        QTest::newRow("discount negative") << "150" << "1" << "-1" << "6" << "Invalid discount...";
        QTest::newRow("months not a number") << "150" << "1" << "10" << "6x" << "Invalid time period...";
        // 120 months is the upper bound and is accepted; the next row's 121 is refused.
        QTest::newRow("ten years") << "150" << "1" << "10" << "120" << "Item has been successfully added.";
        QTest::newRow("beyond ten years") << "150" << "1" << "10" << "121"
                                          << "Time Period (# of Months) must be from 0 to 120 months...";
        // 1,000,000,000,000 has thirteen digits and is refused with its own message.
        QTest::newRow("price of 13 digits") << "1000000000000" << "1" << "10" << "6"
                                            << "Fixed Price must be less than 1,000,000,000,000...";
    }
    void cardEntryRules()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, firstDiscount);
        QFETCH(QString, months);
        QFETCH(QString, message);
        Items t;
        auto* w = open<reference::frmCardDiscountedItems>(t.s, QStringLiteral("frmCardDiscountedItems"));
        QCOMPARE(control<QComboBox>(w, "cboCardType")->currentText(), QStringLiteral("SENIOR"));
        CLICK(w, QStringLiteral("cmdOptions(0)"));
        type(w, "txtCode", "1001");
        enter(w->txtCode);
        // The average cost of 9 comes from item 1001's master row.
        QCOMPARE(text(w, "txtAverageCost"), QStringLiteral("9"));
        type(w, "txtFixedPrice", price);
        type(w, "txtQuantity", quantity);
        type(w, "txtFDiscount", firstDiscount);
        // Five is a valid second discount in every row, so it never causes the refusal.
        type(w, "txtSDiscount", "5");
        type(w, "txtMonths", months);
        CLICK(w, QStringLiteral("cmdSave"));
        QCOMPARE(t.s.prompts.texts(), QStringList{message});
        // Only the success message counts as saved. Every refusal must leave the table empty and
        // the entry tab shown.
        const bool saved = message == QLatin1String("Item has been successfully added.");
        QCOMPARE(t.s.count(QStringLiteral("tbPharmaCardDiscount")), saved ? 1 : 0);
        QCOMPARE(currentTab(w), saved ? 0 : 1);
        if (saved) {
            QCOMPARE(t.cardEntry("FixedPrice", "1001").toDouble(), 150.0);
            QCOMPARE(t.cardEntry("FDiscount", "1001").toDouble(), 10.0);
            QCOMPARE(t.cardEntry("SDiscount", "1001").toDouble(), 5.0);
            // Compared as numbers, so "6" and "120" both match the stored period.
            QCOMPARE(t.cardEntry("TimePeriod", "1001").toDouble(), months.toDouble());
            // The reloaded list shows the entry's code in its first column.
            QCOMPARE(column(w, 0), QStringList{"1001"});
        }
    }

    void cardEntryEditedAndClosed()
    {
        Items t;
        // 1002's active entry, priced 99.5, is the only row in the list.
        t.s.insert("tbPharmaCardDiscount", {{"CardTypeID", 1}, {"ItemID", "1002"}, {"TimePeriod", 3}, {"FDiscount", 20},
                                            {"SDiscount", 10}, {"ItemStatus", 0}, {"Quantity", 4},
                                            {"FixedPrice", 99.5}});
        auto* w = open<reference::frmCardDiscountedItems>(t.s, QStringLiteral("frmCardDiscountedItems"));
        // A click on the list's first row opens that entry for editing, shown on tab 1.
        QTest::mouseClick(grid(w)->viewport(), Qt::LeftButton, {},
                          grid(w)->visualRect(grid(w)->model()->index(0, 1)).center());
        QCOMPARE(currentTab(w), 1);
        QCOMPARE(text(w, "txtFixedPrice"), QStringLiteral("99.5"));
        QCOMPARE(text(w, "txtProductName"), QStringLiteral("PARACETAMOL"));
        // optStatus(1) is stored as ItemStatus 1.
        CLICK(w, QStringLiteral("optStatus(1)"));
        CLICK(w, QStringLiteral("cmdSave"));
        QCOMPARE(t.cardEntry("ItemStatus", "1002").toInt(), 1);
        QVERIFY(column(w, 0).isEmpty()); // inactive entries are listed only on request
        // chkActive makes the list show inactive entries too.
        CLICK(w, QStringLiteral("chkActive"));
        QCOMPARE(column(w, 0), QStringList{"1002"});
        // cmdOptions(4) closes the window, and the close writes the log line checked below.
        CLICK(w, QStringLiteral("cmdOptions(4)"));
        QVERIFY(!w->isVisible());
        QCOMPARE(t.s.value(QStringLiteral("SELECT LogText FROM tbInvUserLog")).toString(),
                 QStringLiteral("Close Master Location Entry"));
    }
};

QTEST_MAIN(TestItemLists)
#include "tst_item_lists.moc"
