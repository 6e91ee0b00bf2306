// The physical count and credit-memo windows, driven by their controls'
// names.
#include "StockWindows.h"

#include "app/forms/ValidateOnLeave.h"
#include "app/shared/code_lists.h"
#include "stock/AdjustmentWindow.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace stocktest;

namespace {

const QString A = QStringLiteral("00101"); // codes are numbers: the product picker finds them by code

// Every test uses this one item, and its code appears word for word in the log text checked after
// a count is saved, so a change here must be made there too.
bool validate(QLineEdit* box)
{
    return box->findChild<forms::ValidateOnLeave*>()->validate();
}

// Item A at the pharmacy, 50 counted at the morning's first second.
void counted(WindowScene& s)
{
    // The average cost of 2.5 is what a credit memo's CM row carries as NetCost, and the name is
    // what the product-name box must show once the item is found.
    fixtures::addItem(s.db(), A, {{QStringLiteral("AverageCost"), 2.5}, {QStringLiteral("ItemName"), QStringLiteral("ZINC")}});
    // The count sits at at(0), 08:00:00 of the fixed morning; its 50 is the on-hand that every
    // refused save must leave untouched, and its moment is what the last-count box shows.
    fixtures::countedAt(s.db(), Pharmacy, A, 50, at(0));
}

// Opens the window and fills it as a clerk would, dated at(seconds), 08:00:20 by default, with the
// item looked up, but saves nothing; the caller presses Save, so each test chooses how the save is
// triggered.
template <class Window>
Window* entered(WindowScene& s, const char* name, const QString& quantity, int seconds = 20)
{
    auto* w = s.open<Window>(QLatin1String(name));
    w->txtTransDate->setDateTime(at(seconds));
    w->txtDocNum->setText(QStringLiteral("CNT-7"));
    w->txtProdCode->setText(A);
    // A failed lookup would make every later check meaningless, so the whole run stops here.
    if (!validate(w->txtProdCode))
        qFatal("the item was not found");
    // The quantity is set only after the lookup and its box's own check is not run, so Save sees
    // the text exactly as typed.
    w->txtManualCount->setText(quantity);
    return w;
}

} // namespace

// Each slot builds its own WindowScene, so every test starts from a fresh database and login, and
// the scene's destructor closes the windows and logs out again.
class TestAdjustmentWindows : public QObject {
    Q_OBJECT

private slots:
    void aCountIsSavedLoggedAndCleared()
    {
        WindowScene s;
        counted(s);
        auto* w = entered<stock::frmAdjustCount>(s, "frmAdjustCount", QStringLiteral("40"));
        // 50 is the on-hand of the count at at(0), and the last-count box shows that moment in the
        // month/day/year, 12-hour form.
        QCOMPARE(w->txtOnHand->text(), QStringLiteral("50"));
        QCOMPARE(w->txtProdName->text(), QStringLiteral("ZINC"));
        QCOMPARE(w->txtLastInventoryCount->text(), at(0).toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        w->txtExpiration->setText(QStringLiteral("05/31/2027"));
        w->txtRemarks->setPlainText(QStringLiteral("SHELF COUNT"));
        // cmdOption[0] is Save and cmdOption[1] is Exit throughout these tests.
        w->cmdOption[0]->click();
        // On failure the message lists every prompt seen, joined by '|', so the unexpected one is
        // visible.
        QVERIFY2(s.prompts.seen.isEmpty(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(s.onHand(A), 40.0);
        QCOMPARE(s.value(QStringLiteral("SELECT Purpose FROM tbInvAdjustment")).toString(), QStringLiteral("SHELF COUNT"));
        // The expiry typed as text becomes midnight of that date on the newest AD row of the stock
        // card.
        QCOMPARE(db::fromDb(s.value(QStringLiteral("SELECT Consumption_Date FROM tbInvStockCard WHERE SummaryCode = 'AD' "
                                                   "ORDER BY RowID DESC LIMIT 1"))),
                 QDateTime(QDate(2027, 5, 31), QTime(0, 0)));
        QCOMPARE(s.logLines(QStringLiteral("Open Adjust Physical Count")), 1);
        QCOMPARE(s.logLines(QStringLiteral("Update Physical Count From 50 to 40 Product Code:00101")), 1);
        QCOMPARE(w->txtProdCode->text(), QString());
        QCOMPARE(w->txtManualCount->text(), QStringLiteral("0"));
        QCOMPARE(w->txtDocNum->text(), QStringLiteral("CNT-7")); // carries over to the next item
        VERIFY_STOCK_INVARIANT(s.db());

        // Exit asks for confirmation, so the answer is queued before the click; the scripted
        // prompts hand out queued answers in order.
        s.prompts.answers << app::Prompt::Answer::Yes;
        w->cmdOption[1]->click();
        QCOMPARE(s.logLines(QStringLiteral("Close Adjust Physical Count")), 1);
    }

    // Closed without saving and opened again, the window starts afresh:
    // nothing of the abandoned entry (its document number, the item's
    // dates) is shown or saved with the next item. The count saves without
    // a document number; the credit memo, which needs one, asks for it.
    void aReopenedWindowSavesNothingOfTheAbandonedEntry_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::newRow("physical count") << "frmAdjustCount" << "";
        // The reopened window has no document number, and the credit memo refuses to save without
        // one, so for that row nothing is saved.
        QTest::newRow("credit memo") << "frmAdjustCreditMemo" << "Pls supply Credit Memo #...";
    }
    void aReopenedWindowSavesNothingOfTheAbandonedEntry()
    {
        QFETCH(QString, window);
        QFETCH(QString, refusal);
        WindowScene s;
        counted(s);
        // Both windows are opened through their common AdjustmentWindow type, so one body serves
        // both data rows.
        auto* w = s.open<stock::AdjustmentWindow>(window);
        // The fresh window's fields are recorded before any lookup, so after reopening they can be
        // compared with a known empty state.
        const QString lastCount = w->txtLastInventoryCount->text();
        const QString expiry = w->txtExpiration->text();
        w->txtDocNum->setText(QStringLiteral("DOCW1AK"));
        w->txtProdCode->setText(A);
        QVERIFY(validate(w->txtProdCode));
        // The lookup must change the last-count box, otherwise the later check that it returned to
        // its fresh text would prove nothing.
        QVERIFY(w->txtLastInventoryCount->text() != lastCount);
        w->txtExpiration->setText(QStringLiteral("05/31/2027"));
        s.prompts.answers << app::Prompt::Answer::Yes; // exit without saving
        w->cmdOption[1]->click();
        QVERIFY(w->isHidden());

        // Opening again hands back the same hidden object, so the reset must come from the load
        // step run on each opening, not from building a new window.
        QCOMPARE(s.open<stock::AdjustmentWindow>(window), w);
        QCOMPARE(w->txtDocNum->text(), QString());
        QCOMPARE(w->txtLastInventoryCount->text(), lastCount);
        QCOMPARE(w->txtExpiration->text(), expiry);
        w->txtProdCode->setText(A);
        QVERIFY(validate(w->txtProdCode));
        w->txtManualCount->setText(QStringLiteral("40"));
        // Drops the Exit confirmation so that only the prompts of this Save are compared.
        s.prompts.seen.clear();
        w->cmdOption[0]->click();
        QCOMPARE(s.prompts.texts(), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvAdjustment WHERE TransNum = 'DOCW1AK'")).toInt(), 0);
        // The count saves one adjustment row under no document number; the refused credit memo
        // saves none.
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvAdjustment")).toInt(), refusal.isEmpty() ? 1 : 0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void anEmptyOrPartialExpiryIsStoredAsNone_data()
    {
        QTest::addColumn<QString>("expiry");
        QTest::newRow("empty") << "";
        QTest::newRow("partial") << "12/  /2027";
        // February has no 30th day, so this text has the right form but names no date.
        QTest::newRow("not a date") << "02/30/2027";
    }
    void anEmptyOrPartialExpiryIsStoredAsNone()
    {
        QFETCH(QString, expiry);
        WindowScene s;
        counted(s);
        // Every row is given an expiry first, so a null after the save proves the save wrote its
        // empty expiry rather than leaving the old one.
        s.db().exec(QStringLiteral("UPDATE tbInvent SET ExpiryDate = ?"), {QDateTime(QDate(2027, 1, 1), QTime(0, 0))});
        auto* w = entered<stock::frmAdjustCount>(s, "frmAdjustCount", QStringLiteral("40"));
        w->txtExpiration->setText(expiry);
        w->cmdOption[0]->click();
        QVERIFY(s.value(QStringLiteral("SELECT ExpiryDate FROM tbInvent")).isNull());
        QVERIFY(s.value(QStringLiteral("SELECT ExpiryDate FROM tbInvAdjustment")).isNull());
        QVERIFY(s.value(QStringLiteral("SELECT Consumption_Date FROM tbInvStockCard ORDER BY RowID DESC LIMIT 1")).isNull());
    }

    void theCountBoxTakesWholeNumbersOfZeroOrMore_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "12" << true << "12";
        // The box keeps whole numbers of zero or more: 2.4 is shown as 2 and -3 as 0, each
        // accepted.
        QTest::newRow("decimal") << "2.4" << true << "2";
        QTest::newRow("negative") << "-3" << true << "0";
        QTest::newRow("letters") << "abc" << false << "abc";
        // The whole number would be longer than the box: refused as typed,
        // never cut to its first twelve digits.
        QTest::newRow("exponent beyond the box") << "2.5E13" << false << "2.5E13";
        // 1e308 is close to the largest double; it is refused and left as typed, like the other
        // figures too long for the box.
        QTest::newRow("largest double") << "1e308" << false << "1e308";
        // 2.4E1 is 24, two digits, so it fits and is shown in its whole form.
        QTest::newRow("exponent that fits") << "2.4E1" << true << "24";
        QTest::newRow("twelve nines") << "999999999999" << true << "999999999999";
    }
    void theCountBoxTakesWholeNumbersOfZeroOrMore()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);
        WindowScene s;
        auto* w = s.open<stock::frmAdjustCount>(QStringLiteral("frmAdjustCount"));
        w->txtManualCount->setText(typed);
        QCOMPARE(validate(w->txtManualCount), accepted);
        QCOMPARE(w->txtManualCount->text(), shown);
        // A refused figure brings the single "Invalid entry..." prompt; an accepted one brings
        // none.
        QCOMPARE(s.prompts.texts(), accepted ? QStringList{} : QStringList{"Invalid entry..."});
    }

    // What Save stores for a figure typed into the count box, the box's
    // leave-check not run (Save pressed by its key, the focus still in the
    // box): the figure the box shows whole, or nothing and the box's own
    // message. The credit memo's new balance obeys the same limit.
    void aFigureIsSavedAsTheBoxShowsItOrRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored"); // the AD or CM row's balance; < 0: nothing saved
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("byMouse"); // Save clicked, the focus leaving the box for it
        const QString count = QStringLiteral("frmAdjustCount");
        const QString memo = QStringLiteral("frmAdjustCreditMemo");
        const QString invalid = QStringLiteral("Invalid entry...");
        QTest::newRow("count that fits") << count << "40" << 40.0 << "" << false;
        QTest::newRow("count in exponent form that fits") << count << "2.4E1" << 24.0 << "" << false;
        QTest::newRow("largest count the box shows") << count << "999999999999" << 999999999999.0 << "" << false;
        // Saved by key, -3 is stored as the 0 the box would show, giving a balance of 0.
        QTest::newRow("negative count becomes 0") << count << "-3" << 0.0 << "" << false;
        QTest::newRow("exponent beyond the box") << count << "2.5E13" << -1.0 << invalid << false;
        QTest::newRow("largest double") << count << "1e308" << -1.0 << invalid << false;
        // 1.5e12 is 1500000000000, thirteen digits, one more than the twelve nines the box can
        // show.
        QTest::newRow("whole number longer than the box") << count << "1.5e12" << -1.0 << invalid << false;
        QTest::newRow("credit memo beyond the box") << memo << "2.5E13" << -1.0 << invalid << false;
        // The credit memo adds its figure to the on-hand rather than replacing it: 50 + 7 gives
        // the stored balance 57.
        QTest::newRow("credit memo that fits") << memo << "7" << 57.0 << "" << false;
        // 999999999999 fits the box, but 50 + 999999999999 = 1000000000049 has thirteen digits, so
        // the new balance is refused with its own message.
        QTest::newRow("credit memo whose balance is beyond storing")
            << memo << "999999999999" << -1.0 << "The new balance is not a number that can be stored..." << false;
        // The box's check refuses as the focus leaves it; that click saves nothing.
        QTest::newRow("exponent beyond the box, by mouse") << count << "2.5E13" << -1.0 << invalid << true;
        QTest::newRow("count that fits, by mouse") << count << "40" << 40.0 << "" << true;
    }
    void aFigureIsSavedAsTheBoxShowsItOrRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, message);
        QFETCH(bool, byMouse);
        WindowScene s;
        counted(s);
        auto* w = s.open<stock::AdjustmentWindow>(window);
        w->txtTransDate->setDateTime(at(20));
        w->txtDocNum->setText(QStringLiteral("CNT-7"));
        w->txtProdCode->setText(A);
        QVERIFY(validate(w->txtProdCode));
        // Only an active window hands focus to a clicked widget, and the focus must be in the box
        // for the later click on Save to move it out and run the box's check.
        if (byMouse) {
            QApplication::setActiveWindow(w->window());
            QVERIFY(QTest::qWaitForWindowActive(w->window()));
            QTest::mouseClick(w->txtManualCount, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), w->txtManualCount);
        }
        // Selecting everything first makes the typed keys replace the box's present text instead
        // of adding to it.
        w->txtManualCount->selectAll();
        QTest::keyClicks(w->txtManualCount, typed);
        // Checks that every key reached the box unchanged, letters compared without regard to
        // case.
        QCOMPARE(w->txtManualCount->text().toUpper(), typed.toUpper());
        if (byMouse) {
            QTest::mouseClick(w->cmdOption[0], Qt::LeftButton);
            // Lets the focus change and the click be handled before the results are read.
            QApplication::processEvents();
        } else {
            // click() leaves the focus where it is, so the box's check never runs and Save's own
            // check must refuse the figure.
            w->cmdOption[0]->click();
        }
        QCOMPARE(s.prompts.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // The AD or CM row of the save, at its moment.
        const QString written = QStringLiteral("SELECT %1 FROM tbInvStockCard WHERE TransDate = ?");
        // A negative stored value marks a data row where the save must be refused.
        if (stored < 0) {
            QCOMPARE(s.onHand(A), 50.0);
            QCOMPARE(s.value(written.arg(QStringLiteral("COUNT(*)")), {at(20)}).toInt(), 0);
            QCOMPARE(s.rows(QStringLiteral("tbInvAdjustment")), 0);
            QCOMPARE(w->txtManualCount->text().toUpper(), typed.toUpper()); // kept for mending
        } else {
            QCOMPARE(s.onHand(A), stored);
            // Only this save's row is dated at(20); the count's row is at at(0), so the query
            // finds nothing else.
            QCOMPARE(s.number(written.arg(QStringLiteral("Balance")), {at(20)}), stored);
            QCOMPARE(s.number(QStringLiteral("SELECT NewBalance FROM tbInvAdjustment")), stored);
            // The old balance is the 50 of the count, in both windows.
            QCOMPARE(s.number(QStringLiteral("SELECT OldBalance FROM tbInvAdjustment")), 50.0);
        }
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // The item was found at one location, then the location changed: the
    // save finds no row there and writes nothing.
    void anItemNotKeptAtTheChosenLocationWritesNothing()
    {
        WindowScene s;
        counted(s);
        auto* w = entered<stock::frmAdjustCount>(s, "frmAdjustCount", QStringLiteral("40"));
        // The item was found at the pharmacy; the location is changed only afterwards, so the save
        // looks for the item at the emergency room.
        choose(w->cboLocation, Emergency);
        w->cmdOption[0]->click();
        QCOMPARE(s.prompts.texts(), QStringList{"Invalid Product code..."});
        QCOMPARE(s.prompts.seen.first().icon, app::Prompt::Icon::Critical);
        QCOMPARE(s.rows(QStringLiteral("tbInvAdjustment")), 0);
        // The single stock-card row is the count written by counted(); the refused save added
        // none.
        QCOMPARE(s.rows(QStringLiteral("tbInvStockCard")), 1);
        QCOMPARE(s.onHand(A), 50.0);
    }

    void aDateAfterTodayIsRefused()
    {
        WindowScene s;
        counted(s);
        auto* w = entered<stock::frmAdjustCount>(s, "frmAdjustCount", QStringLiteral("40"));
        const QDate tomorrow = QDate::currentDate().addDays(1);
        // The date box clamps to its maximum, so the maximum is raised first or the date of
        // tomorrow could not be set and Save would see a date that is allowed.
        w->txtTransDate->setMaximumDateTime(QDateTime(tomorrow, QTime(23, 59, 59)));
        w->txtTransDate->setDateTime(QDateTime(tomorrow, QTime(0, 0, 1)));
        w->cmdOption[0]->click();
        QCOMPARE(s.prompts.texts(), QStringList{"Invalid Transaction Date..."});
        QCOMPARE(s.rows(QStringLiteral("tbInvAdjustment")), 0);
    }

    // At GRUX every option first wants a reason, Exit included.
    void atGruxEveryOptionWantsAReason()
    {
        // The site code is passed to the clerk's login, and every option's behaviour below follows
        // from it.
        WindowScene s(QStringLiteral("GRUX"));
        counted(s);
        auto* w = entered<stock::frmAdjustCount>(s, "frmAdjustCount", QStringLiteral("40"));
        for (QPushButton* b : w->cmdOption)
            b->click();
        // Four copies of the prompt, one for each button clicked, and none of the clicks saved or
        // closed anything.
        QCOMPARE(s.prompts.texts(),
                 QStringList(4, QStringLiteral("Please indicate the reason/justification of your request(s).")));
        QCOMPARE(s.rows(QStringLiteral("tbInvAdjustment")), 0);
        QVERIFY(w->isVisible());
    }

    void cancellingTheReasonPickerEmptiesTheReason()
    {
        WindowScene s;
        counted(s);
        // Two earlier reasons feed the reason picker: DAMAGED and DAMP.
        s.insert(QStringLiteral("tbInvAdjustment"), {{QStringLiteral("Purpose"), QStringLiteral("DAMAGED")}});
        s.insert(QStringLiteral("tbInvAdjustment"), {{QStringLiteral("Purpose"), QStringLiteral("DAMP")}});
        auto* w = s.open<stock::frmAdjustCount>(QStringLiteral("frmAdjustCount"));
        // Leading blanks are ignored; DAMAGE begins only DAMAGED, so that one match is taken
        // without a dialog.
        w->txtRemarks->setPlainText(QStringLiteral("  DAMAGE"));
        w->cmdReason->click();
        QCOMPARE(w->txtRemarks->toPlainText(), QStringLiteral("DAMAGED")); // one match: taken unseen
        // DAM begins both earlier reasons, so the picker dialog opens; the test expects it to end
        // cancelled and the reason to be emptied.
        w->txtRemarks->setPlainText(QStringLiteral("DAM"));
        w->cmdReason->click();
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        QCOMPARE(w->txtRemarks->toPlainText(), QString());
    }

    // The credit memo lists every stock location but takes only the
    // clerk's own: a default he was not granted is not preselected, another
    // is refused when chosen, and his own one takes the credit memo.
    void aCreditMemoGoesOnlyToAGrantedLocation()
    {
        WindowScene s;
        counted(s);
        // The emergency room gets its own count of 30, so the credit memo there has a balance to
        // add to.
        fixtures::countedAt(s.db(), Emergency, A, 30, at(0));
        // The pharmacy stays the session's default location but is no longer granted to the clerk.
        s.db().exec(QStringLiteral("DELETE FROM tbInvUserLocation WHERE LocationID = ?"), {Pharmacy});
        auto* w = s.open<stock::frmAdjustCreditMemo>(QStringLiteral("frmAdjustCreditMemo"));
        QCOMPARE(w->cboLocation->findData(Pharmacy) >= 0, true);
        QCOMPARE(app::comboCode(w->cboLocation), QString());
        QVERIFY(s.prompts.seen.isEmpty());
        choose(w->cboLocation, Pharmacy);
        QCOMPARE(s.prompts.texts(), QStringList{"Unauthorized Access..."});
        QCOMPARE(app::comboCode(w->cboLocation), QString());
        choose(w->cboLocation, Emergency);
        // The granted emergency room is taken without any further prompt.
        QCOMPARE(s.prompts.seen.size(), 1);
        w->txtTransDate->setDateTime(at(20));
        w->txtDocNum->setText(QStringLiteral("CM-1"));
        w->txtProdCode->setText(A);
        QVERIFY(validate(w->txtProdCode));
        w->txtManualCount->setText(QStringLiteral("7"));
        w->cmdOption[0]->click();
        QCOMPARE(s.prompts.seen.size(), 1);
        // The credit memo adds its 7 to the emergency room's 30, giving 37, and the pharmacy's 50
        // stays as it was.
        QCOMPARE(s.onHand(A, Emergency), 37.0);
        QCOMPARE(s.onHand(A), 50.0);
        QCOMPARE(s.value(QStringLiteral("SELECT LocationID FROM tbInvStockCard WHERE SummaryCode = 'CM'")).toString(),
                 Emergency);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // A location whose grant was taken away after it was chosen is refused
    // at Save, and nothing is written.
    void aLocationNoLongerGrantedIsRefusedAtSave_data()
    {
        QTest::addColumn<bool>("count");
        QTest::newRow("count") << true;
        QTest::newRow("credit memo") << false;
    }
    void aLocationNoLongerGrantedIsRefusedAtSave()
    {
        QFETCH(bool, count);
        WindowScene s;
        counted(s);
        // The two calls return different window types, so one side is cast to the common type for
        // the conditional to compile.
        stock::AdjustmentWindow* w =
            count ? static_cast<stock::AdjustmentWindow*>(entered<stock::frmAdjustCount>(s, "frmAdjustCount", QStringLiteral("40")))
                  : entered<stock::frmAdjustCreditMemo>(s, "frmAdjustCreditMemo", QStringLiteral("5"));
        QCOMPARE(app::comboCode(w->cboLocation), Pharmacy);
        // The grant is taken away only after the window has the pharmacy chosen, so only the check
        // made at Save can refuse it.
        s.db().exec(QStringLiteral("DELETE FROM tbInvUserLocation WHERE LocationID = ?"), {Pharmacy});
        w->cmdOption[0]->click();
        QCOMPARE(s.prompts.texts(), QStringList{"Unauthorized Access..."});
        QCOMPARE(s.rows(QStringLiteral("tbInvAdjustment")), 0);
        QCOMPARE(s.rows(QStringLiteral("tbInvStockCard")), 1);
        QCOMPARE(s.onHand(A), 50.0);
    }

    void aCreditMemoWantsItsNumberAndAQuantity()
    {
        WindowScene s;
        counted(s);
        // "X" is no quantity, so the first Save is refused for it.
        auto* w = entered<stock::frmAdjustCreditMemo>(s, "frmAdjustCreditMemo", QStringLiteral("X"));
        // The credit memo hides the on-hand and remarks boxes that the count shows.
        QVERIFY(w->txtOnHand->isHidden());
        QVERIFY(w->txtRemarks->isHidden());
        w->cmdOption[0]->click();
        w->txtManualCount->setText(QStringLiteral("5"));
        // The quantity is now mended but the document number is removed, so the second Save is
        // refused for that instead.
        w->txtDocNum->clear();
        w->cmdOption[0]->click();
        QCOMPARE(s.prompts.texts(), (QStringList{"Invalid Quantity...", "Pls supply Credit Memo #..."}));
        w->txtDocNum->setText(QStringLiteral("CM-1"));
        w->cmdOption[0]->click();
        // The third Save brings no new prompt and writes the credit memo.
        QCOMPARE(s.prompts.seen.size(), 2);
        // 50 on hand plus the 5 of the credit memo gives 55, the new on-hand and the CM row's
        // balance.
        QCOMPARE(s.onHand(A), 55.0);
        QCOMPARE(s.value(QStringLiteral("SELECT Balance FROM tbInvStockCard WHERE SummaryCode = 'CM'")).toDouble(), 55.0);
        // The CM row's NetCost is the item's average cost of 2.5.
        QCOMPARE(s.value(QStringLiteral("SELECT NetCost FROM tbInvStockCard WHERE SummaryCode = 'CM'")).toDouble(), 2.5);
        w->close();
        QCOMPARE(s.rows(QStringLiteral("tbInvUserLog")), 0); // the credit memo logs nothing
        VERIFY_STOCK_INVARIANT(s.db());
    }
};

// Builds the application and runs each private slot as a test, each _data slot feeding its rows to
// the test of the same name; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestAdjustmentWindows)
#include "tst_adjustment_windows.moc"
