// The transfer entry window as the user drives it: the header checks, line
// entry with its unit cost and checks, corrections picked from an issued
// transfer, answers to inventory requests, and the save.
#include "TransferWindows.h"

#include "app/shared/frmDeletePassword.h"
#include "transfers/TransferLines.h"
#include "transfers/frmTransferInOut.h"
#include "support/EntryRows.h"
#include "support/LeavingKeys.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableWidget>

using namespace transfertest;
using transfers::frmTransferInOut;
namespace entryrows = testsupport::entryrows;

namespace {

// Item codes are numbers: the product search takes a number for a code.
const QString A1 = QStringLiteral("10001");
// Product names in the grid follow the code, as "ITEM 10002 TAB" in the request test shows for a
// line whose request gives no name.
const QString B1 = QStringLiteral("10002");

// A1: list cost 10, packing 4, master average 1234.5, kept at the warehouse
// (100), the pharmacy and the ward; B1: average 10, at the warehouse (50)
// and the pharmacy.
void prepare(Scene& s)
{
    // A1 has 100 on hand at the warehouse, and its unit cost for a stock target is this average,
    // shown as 1234.5000. The list cost of 10 and packing of 4 are what the markup and QNR cases
    // work from.
    s.item(A1, Warehouse, 100,
           {{"ListCost", 10.0}, {"Packing", 4}, {"AverageCost", 1234.5}}, {{"AverageCost", 1234.5}});
    // Zero-stock rows at the pharmacy and the ward give A1 a place at each target the tests
    // choose.
    s.item(A1, Pharmacy, 0);
    s.item(A1, Ward, 0);
    // B1 costs 10 a unit, so one B1 adds 10 to a total and two add 20.
    s.item(B1, Warehouse, 50, {{"AverageCost", 10.0}}, {{"AverageCost", 10.0}});
    s.item(B1, Pharmacy, 0);
}

// A record of 0 opens a new transfer. A stored record number opens that transfer, and a request
// number fills the window from that request.
frmTransferInOut* openNew(WindowScene& s, const QString& request = {}, qlonglong record = 0)
{
    // The window is opened through the scene by its form name, with the record and request passed
    // as named values.
    return s.open<frmTransferInOut>(QStringLiteral("frmTransferInOut"),
                                     {{"RecordNumber", record}, {"RequestNumber", request}});
}

// grdDetails is the line grid. Its last row is always the empty entry row, which the column checks
// show as "".
QTableView* lines(QWidget* w)
{
    return control<QTableView>(w, QStringLiteral("grdDetails"));
}

// The header of a new transfer from the warehouse to the target.
void enterHeader(QWidget* w, const QString& target, const QString& number = QStringLiteral("T-1"))
{
    // The target is chosen first. The last argument names the control the keys are expected in
    // afterwards.
    chooseLocation(w, "cboTargetLocation", target, "txtProdCode");
    // The document number goes in only after the target, because the number check may fill in or
    // change the target.
    enterBox(w, "txtDocNum", number, "txtTransDate");
}

// One line typed into the entry fields and written with "&Ok".
void enterLine(QWidget* w, const QString& code, const QString& quantity)
{
    // The code box is left for the quantity, so the code is looked up before the quantity is
    // typed.
    enterBox(w, "txtProdCode", code, "txtWithdraw");
    enterBox(w, "txtWithdraw", quantity, "cmdOK");
    // Clicking "&Ok" runs the line checks and writes the line to the grid row that is current.
    click(w, QStringLiteral("cmdOK"));
}

// Index 0 is the "Yes" choice for retail, the one theTargetDecidesRetailAndTheUnitCost checks for
// being enabled and checked.
QRadioButton* retail(QWidget* w, int index)
{
    return control<QRadioButton>(w, QStringLiteral("optConsumed(%1)").arg(index));
}

} // namespace

// Each slot builds a fresh WindowScene with the items from prepare, drives frmTransferInOut
// through the helpers above, then checks the prompts shown and the rows written.
class TestTransferEntry : public QObject {
    Q_OBJECT

private slots:
    // A new transfer of one A1 and two B1 from the warehouse to the pharmacy, entered line by
    // line, shows its costs and counters, loses a line to the period key, and saves as a pending
    // transfer.
    void aTransferIsEnteredLineByLineAndSaved()
    {
        WindowScene s;
        prepare(s);
        frmTransferInOut* w = openNew(s);
        // The source starts at the warehouse and no target is chosen (index -1) until the user
        // picks one.
        QCOMPARE(combo(w, "cboLocation")->currentText(), QStringLiteral("CENTRAL WAREHOUSE"));
        QCOMPARE(combo(w, "cboTargetLocation")->currentIndex(), -1);
        enterHeader(w, Pharmacy);

        enterBox(w, "txtProdCode", A1, "txtWithdraw");
        QCOMPARE(reftest::text(w, QStringLiteral("txtProdName")), QStringLiteral("ITEM 10001 TAB"));
        // The cost is shown with four decimals and on-hand is the warehouse's 100.
        QCOMPARE(reftest::text(w, QStringLiteral("txtUnitCost")), QStringLiteral("1234.5000"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtOnhand")), QStringLiteral("100"));
        enterBox(w, "txtWithdraw", QStringLiteral("0.6"), "cmdOK"); // a whole quantity
        // Leaving the box turns 0.6 into 1, and the line cost is worked from that whole quantity.
        QCOMPARE(reftest::text(w, QStringLiteral("txtWithdraw")), QStringLiteral("1"));
        // The line cost is 1 × 1234.5, shown with a thousands separator.
        QCOMPARE(reftest::text(w, QStringLiteral("txtTotalCost")), QStringLiteral("1,234.5000"));
        click(w, QStringLiteral("cmdOK"));
        enterLine(w, B1, QStringLiteral("1"));

        QCOMPARE(column(lines(w), transfers::ColCode), (QStringList{A1, B1, ""}));
        QCOMPARE(column(lines(w), transfers::ColRetail), (QStringList{"Y", "Y", ""}));
        // The running total is 1234.5 for A1 plus 10 for one B1, which gives 1,244.5000.
        QCOMPARE(reftest::text(w, QStringLiteral("txtTotalCounter")), QStringLiteral("1,244.5000"));
        // The counter reads current row over all rows, the entry row included, so three rows with
        // the entry row current read " 3/ 3".
        QCOMPARE(reftest::text(w, QStringLiteral("txtLineCounter")), QStringLiteral(" 3/ 3"));
        // Choosing row 1 loads B1 back into the entry fields and moves the counter to " 2/ 3".
        lines(w)->setCurrentIndex(lines(w)->model()->index(1, 0));
        QCOMPARE(reftest::text(w, QStringLiteral("txtLineCounter")), QStringLiteral(" 2/ 3"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtProdCode")), B1);
        // The period deletes the line in the grid; the entry row stays.
        QTest::keyClick(lines(w), '.');
        QCOMPARE(column(lines(w), transfers::ColCode), (QStringList{A1, ""}));
        // A second period finds only A1 and the entry row, and the grid stays as it was.
        QTest::keyClick(lines(w), '.');
        QCOMPARE(column(lines(w), transfers::ColCode), (QStringList{A1, ""}));
        // The entry row is made current again so that B1 goes in as a new line, now with quantity
        // 2.
        lines(w)->setCurrentIndex(lines(w)->model()->index(1, 0));
        enterLine(w, B1, QStringLiteral("2"));

        click(w, QStringLiteral("cmdSave"));
        // A save that raises no prompt closes the window and marks the document list for
        // refreshing.
        QVERIFY2(s.prompts.seen.isEmpty(), qPrintable(s.prompts.texts().join(QLatin1Char('\n'))));
        QVERIFY(!w->isVisible());
        QVERIFY(app::session().RefreshDocumentList);
        // The header stores the source and target location ids (18 and 19), status "-" for not yet
        // posted, and 0 for a plain transfer.
        QCOMPARE(s.rows(QStringLiteral("SELECT TransNum, LocationID, TargetLocationID, Status, CorrectionEntry "
                                       "FROM tbInvWithdrawHeader")),
                 QStringLiteral("T-1 18 19 - 0"));
        // Each detail keeps the unit cost the window showed: 1234.5 for A1 and 10 for B1.
        QCOMPARE(s.rows(QStringLiteral("SELECT ItemID, Quantity, UnitCost, ForRetail FROM tbInvWithdrawDetails "
                                       "ORDER BY RowID")),
                 QStringLiteral("10001 1 1234.5 Y, 10002 2 10 Y"));
    }

    // site is the ClientName setting. An empty title means the program's own title is expected.
    void aLineIsCheckedBeforeItIsWritten_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message"); // "" when the line is written
        QTest::addColumn<QString>("title");
        // For this row A1 is first written once with quantity 1, then typed again.
        QTest::newRow("a code already entered") << QString() << "1"
                                                << "Item is already entered.  Please select another item!" << "MESSAGE";
        QTest::newRow("quantity 0") << QString() << "0" << "Please enter a value for Quantity." << "MESSAGE";
        // Unlike the other quantity checks, a negative quantity is titled "MESSAGE!".
        QTest::newRow("a negative quantity") << QString() << "-2" << "Quantity must not be lesser than zero."
                                             << "MESSAGE!";
        // At HOV the quantity is held to the warehouse's on-hand: 101 is one more than the 100
        // there.
        QTest::newRow("above the stock at HOV")
            << "HOV" << "101" << "Quantity must be lesser than or equal to the current stock. Please check the quantity."
            << QString();
        // Once cut to the box's first 15 digits, 100000000000000.
        QTest::newRow("a quantity the box cannot show whole") << QString() << "1e308" << "Invalid entry..." << QString();
        // Without the HOV setting the same 101 is written, and no stock limit is applied.
        QTest::newRow("above the stock elsewhere") << QString() << "101" << QString() << QString();
        // At HOV a quantity equal to on-hand, 100, passes.
        QTest::newRow("the stock at HOV") << "HOV" << "100" << QString() << QString();
    }
    void aLineIsCheckedBeforeItIsWritten()
    {
        QFETCH(QString, site);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(QString, title);
        WindowScene s({{QStringLiteral("ClientName"), site}});
        prepare(s);
        frmTransferInOut* w = openNew(s);
        enterHeader(w, Pharmacy);
        // The duplicate case is picked out by its message, so it needs the extra first line.
        const bool duplicate = message.startsWith(QLatin1String("Item is already"));
        if (duplicate)
            enterLine(w, A1, QStringLiteral("1"));
        enterLine(w, A1, quantity);

        // A box refused on leaving says so again when "&Ok" takes the focus
        // from it once more.
        QStringList said = s.prompts.texts();
        // Repeats of one message are merged, because a refused box may say the same thing twice.
        said.removeDuplicates();
        QCOMPARE(said, message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(s.prompts.seen.first().title, title.isEmpty() ? app::Prompt::programTitle() : title);
        // A1 stays in the grid once when the line passes or when the first copy was already
        // written. A refused single line leaves none.
        QCOMPARE(column(lines(w), transfers::ColCode).count(A1), duplicate || message.isEmpty() ? 1 : 0);
    }

    // The duplicate check runs exactly while the entry row is current,
    // however it became current: a click or a key in the grid after a line
    // was chosen, or "&Ok" moving on to it. A line chosen in the grid is
    // changed in place.
    void aLineIsTakenOnceHoweverItsRowIsChosen_data()
    {
        // Each list is the grid expected afterwards, as code x quantity, with "x" for the empty
        // entry row.
        entryrows::addCases({"10001x1", "10002x2", "x"}, {"10001x1", "10002x1", "x"}, {"10001x3", "10002x2", "x"});
    }
    // B1 is first changed to 2 in place. Then A1 with 3 is entered on the row reached, and only
    // the entry row, row 2, raises the duplicate message. A chosen line takes the change in place.
    void aLineIsTakenOnceHoweverItsRowIsChosen()
    {
        QFETCH(QString, reached);
        QFETCH(int, row);
        QFETCH(QStringList, lines);
        WindowScene s;
        prepare(s);
        frmTransferInOut* w = openNew(s);
        enterHeader(w, Pharmacy);
        enterLine(w, A1, QStringLiteral("1"));
        enterLine(w, B1, QStringLiteral("1"));
        QTableView* grid = transfertest::control<QTableView>(w, QStringLiteral("grdDetails"));
        // With "commit", no grid row is chosen, and A1 is typed straight on the entry row that
        // "&Ok" moved to.
        if (reached != QLatin1String("commit")) {
            // A line chosen and changed: "&Ok" gives the grid the keys back
            // on it.
            entryrows::clickRow(grid, 1);
            QCOMPARE(reftest::text(w, QStringLiteral("txtProdCode")), B1);
            enterBox(w, "txtWithdraw", QStringLiteral("2"), "cmdOK");
            click(w, QStringLiteral("cmdOK"));
            QVERIFY(grid->hasFocus());
            // The named way of reaching the row (click or key) is applied with the code box as the
            // place the keys come from.
            entryrows::reachRow(grid, reached, row, box(w, QStringLiteral("txtProdCode")));
            QCOMPARE(grid->currentIndex().row(), row);
        }
        // Whatever row is current now takes the A1 entry.
        enterBox(w, "txtProdCode", A1, "txtWithdraw");
        enterBox(w, "txtWithdraw", QStringLiteral("3"), "cmdOK");
        click(w, QStringLiteral("cmdOK"));

        // The duplicate check fires only on the entry row. Typing A1 over a chosen line changes
        // that line instead.
        QCOMPARE(s.prompts.texts(), row == 2 ? QStringList{QStringLiteral("Item is already entered.  Please select "
                                                                         "another item!")}
                                             : QStringList());
        // The grid is compared as code x quantity pairs, the entry row included.
        QCOMPARE(entryrows::rows(grid, transfers::ColCode, transfers::ColQuantity), lines);
    }

    // A code left by Tab or Enter (which moves on as Tab does) is looked up
    // then. When the look-up puts the product search before the user, the
    // key does nothing more, whether the search was closed or an item was
    // chosen there: once the window has its activation back (late, as a
    // window manager gives it) the keys are in the code box. A code found
    // at once moves on to the quantity.
    void aKeyWhoseLookUpShowedTheSearchStaysInTheBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("chosen"); // in the search; "" when closed
        QTest::addColumn<QString>("keys");   // where they are afterwards
        QTest::addColumn<QString>("code");   // what the code box shows
        // Tab and Enter are given the same three cases, since Enter moves on as Tab does.
        for (const auto& [name, key] : {std::pair{"Tab", int(Qt::Key_Tab)}, std::pair{"Enter", int(Qt::Key_Return)}}) {
            const QString k = QLatin1String(name);
            QTest::newRow(qPrintable(k + QStringLiteral(", search closed")))
                << "ITEM" << key << "" << "txtProdCode" << "ITEM";
            QTest::newRow(qPrintable(k + QStringLiteral(", item chosen in the search")))
                << "ITEM" << key << B1 << "txtProdCode" << B1;
            // A1 is found at once, so no search is shown and the keys move on to the quantity.
            QTest::newRow(qPrintable(k + QStringLiteral(", found at once"))) << A1 << key << "" << "txtWithdraw" << A1;
        }
    }
    void aKeyWhoseLookUpShowedTheSearchStaysInTheBox()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, chosen);
        QFETCH(QString, keys);
        QFETCH(QString, code);
        WindowScene s;
        prepare(s);
        frmTransferInOut* w = openNew(s);
        enterHeader(w, Pharmacy);
        QLineEdit* codeBox = box(w, QStringLiteral("txtProdCode"));
        codeBox->setFocus();
        QTest::keyClicks(codeBox, typed);
        // The queued handler runs when the product search opens. A double-click on the chosen
        // code's row closes it with the result that click leaves, and with nothing chosen it
        // reports the search as closed.
        s.prompts.dialogs.enqueue([&](QDialog* search) {
            // The search takes the activation from the window.
            QApplication::setActiveWindow(search);
            auto* list = search->findChild<QTableWidget*>(QStringLiteral("grdList"));
            for (int r = 0; r < list->rowCount(); ++r)
                if (!chosen.isEmpty() && list->item(r, 0)->text() == chosen) {
                    list->setCurrentCell(r, 0);
                    emit list->cellDoubleClicked(r, 0);
                    return search->result();
                }
            return int(QDialog::Rejected);
        });
        // The leaving key triggers the look-up, and with it any search.
        QTest::keyClick(codeBox, Qt::Key(key));
        // The search appears only for text that is not found at once.
        QCOMPARE(s.prompts.dialogsSeen.size(), typed == A1 ? 0 : 1);
        // Activation is handed back to the window after the search and events are processed, as a
        // window manager does late, before the keys are checked.
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget()->objectName(), keys);
        QCOMPARE(codeBox->text(), code);
        // Getting the activation back opens no second search.
        QCOMPARE(s.prompts.dialogsSeen.size(), typed == A1 ? 0 : 1);
    }

    // supplyPrice is the target's isFentiqPrice flag and markup is its MarkUp. These two settings
    // and the site's IsCanConvert and ClientName choose the cost.
    void theTargetDecidesRetailAndTheUnitCost_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("canConvert");
        QTest::addColumn<int>("supplyPrice"); // the target's
        QTest::addColumn<double>("markup");   // the target's
        QTest::addColumn<QString>("cost");
        QTest::addColumn<bool>("forRetail");  // "Yes" can be chosen
        QTest::newRow("a stock location: the average") << Pharmacy << "" << 0 << 0 << 25.0 << "1234.5000" << true;
        // A ward target disables the retail "Yes" and leaves it unchecked, and its lines are
        // written "N". The cost is still the average.
        QTest::newRow("a ward keeps no stock for retail") << Ward << "" << 0 << 0 << 0.0 << "1234.5000" << false;
        QTest::newRow("supply price, pieces: a piece's") << Pharmacy << "" << 0 << 1 << 0.0 << "4.8000" << true;
        // With IsCanConvert, the supply-price cost is four times a piece's cost of 4.8000:
        // 19.2000, with packing 4.
        QTest::newRow("supply price, IsCanConvert") << Pharmacy << "" << 1 << 1 << 0.0 << "19.2000" << true;
        QTest::newRow("supply price at QNR, packing 4") << Pharmacy << "QNR" << 0 << 1 << 0.0 << "4.8000" << true;
        // With IsCanConvert and markup 25, the expected cost is the list cost 10 × 1.25 = 12.5000.
        QTest::newRow("IsCanConvert, markup 25") << Pharmacy << "" << 1 << 0 << 25.0 << "12.5000" << true;
        // At QNR the same marked-up cost is a quarter of that, 12.5 / 4 = 3.1250, with packing 4.
        QTest::newRow("IsCanConvert, markup 25 at QNR") << Pharmacy << "QNR" << 1 << 0 << 25.0 << "3.1250" << true;
    }
    void theTargetDecidesRetailAndTheUnitCost()
    {
        QFETCH(QString, target);
        QFETCH(QString, site);
        QFETCH(int, canConvert);
        QFETCH(int, supplyPrice);
        QFETCH(double, markup);
        QFETCH(QString, cost);
        QFETCH(bool, forRetail);
        WindowScene s({{QStringLiteral("ClientName"), site}, {QStringLiteral("IsCanConvert"), canConvert}});
        prepare(s);
        // The flag and the markup are written on the target location before the window opens, so
        // the window reads them when the target is chosen.
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET isFentiqPrice = ?, MarkUp = ? WHERE LocationID = ?"),
                    {supplyPrice, markup, target});
        frmTransferInOut* w = openNew(s);
        enterHeader(w, target);
        // The markup label shows the plain number, "25" or "0".
        QCOMPARE(label(w, "lblMarkup"), QString::number(markup));
        QCOMPARE(retail(w, 0)->isEnabled(), forRetail);
        QCOMPARE(retail(w, 0)->isChecked(), forRetail);
        enterLine(w, A1, QStringLiteral("2"));
        // Row 0 holds the A1 line just written, with quantity 2.
        QCOMPARE(lines(w)->model()->index(0, transfers::ColUnitCost).data().toString(), cost);
        QCOMPARE(lines(w)->model()->index(0, transfers::ColRetail).data().toString(),
                 forRetail ? QStringLiteral("Y") : QStringLiteral("N"));
        QVERIFY(s.prompts.seen.isEmpty());
    }

    // Choosing the source itself as the target is refused with a critical message, and the keys
    // are kept in the target box.
    void theTargetMustDifferFromTheSource()
    {
        WindowScene s;
        prepare(s);
        frmTransferInOut* w = openNew(s);
        chooseLocation(w, "cboTargetLocation", Warehouse, "txtProdCode");
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Invalid Target Location...")});
        QCOMPARE(s.prompts.seen.first().icon, app::Prompt::Icon::Critical);
        QVERIFY(combo(w, "cboTargetLocation")->hasFocus());
    }

    // A pending number shuts off entry until the user goes to the list's Edit. A number already
    // posted asks, and takes over that transfer's date and target.
    void aPendingNumberStopsEntryAndAPostedOneOffersItsDate()
    {
        WindowScene s;
        prepare(s);
        s.save(header(Warehouse, Pharmacy, QStringLiteral("T-PENDING")), {line(A1, 1)});
        transfers::TransferHeader posted = header(Warehouse, Ward, QStringLiteral("T-POSTED"));
        s.posted(posted, {line(A1, 1)});
        frmTransferInOut* w = openNew(s);

        enterBox(w, "txtDocNum", QStringLiteral("T-PENDING"), "txtTransDate");
        QCOMPARE(s.prompts.texts().last(),
                 QStringLiteral("Document number is still a pending record.  Please use the Edit button in Stock "
                                "Transfer Entry."));
        // The title is compared exactly as the window shows it, trailing quote included.
        QCOMPARE(s.prompts.seen.last().title, QStringLiteral("MESSAGE'"));
        // The item frame, the line buttons and Save are all disabled while the number is a pending
        // one.
        for (const char* name : {"fraItem", "fraButton1", "cmdSave"})
            QVERIFY(!enabled(w, QLatin1String(name)));

        enterBox(w, "txtDocNum", QStringLiteral("T-POSTED"), "txtTransDate");
        QCOMPARE(s.prompts.texts().last(),
                 QStringLiteral("Document # T-POSTED is already been used, dated %1.\r\nDo you wish to continue?")
                     .arg(Dated.toString(QStringLiteral("MM/dd/yyyy"))));
        QCOMPARE(control<QDateTimeEdit>(w, QStringLiteral("txtTransDate"))->dateTime(), Dated);
        // The posted T-POSTED went to the ward, so the target follows it there, away from the
        // pharmacy default of none.
        QCOMPARE(app::comboCode(combo(w, "cboTargetLocation")), Ward);
        for (const char* name : {"fraItem", "fraButton1", "cmdSave"})
            QVERIFY(enabled(w, QLatin1String(name)));
    }

    // The number box left by a key: a question answered so that the number
    // stands (Yes) or a message that only informs lets the key go on, and
    // the next key asks nothing again; No sends the keys back to the box.
    void anAnswerThatKeepsTheNumberLetsTheKeyGoOn_data()
    {
        // key is an index into testsupport::leavingKeys(), and answer is the Prompt::Answer as an
        // int.
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("keysInBox");
        using app::Prompt;
        // Every leaving key gets the same three cases: used with Yes, used with No, and pending
        // with OK.
        for (int k = 0; k < testsupport::leavingKeys().size(); ++k) {
            const QString key = QLatin1String(testsupport::leavingKeys().at(k).name);
            QTest::newRow(qPrintable(QStringLiteral("used, Yes, ") + key))
                << "T-POSTED" << k << int(Prompt::Answer::Yes) << false;
            QTest::newRow(qPrintable(QStringLiteral("used, No, ") + key))
                << "T-POSTED" << k << int(Prompt::Answer::No) << true;
            QTest::newRow(qPrintable(QStringLiteral("pending, OK, ") + key))
                << "T-PENDING" << k << int(Prompt::Answer::Ok) << false;
        }
    }
    void anAnswerThatKeepsTheNumberLetsTheKeyGoOn()
    {
        QFETCH(QString, number);
        QFETCH(int, key);
        QFETCH(int, answer);
        QFETCH(bool, keysInBox);
        WindowScene s;
        prepare(s);
        // Both numbers exist before the window opens, so the number box raises one prompt or the
        // other.
        s.save(header(Warehouse, Pharmacy, QStringLiteral("T-PENDING")), {line(A1, 1)});
        s.posted(header(Warehouse, Ward, QStringLiteral("T-POSTED")), {line(A1, 1)});
        frmTransferInOut* w = openNew(s);
        QLineEdit* numberBox = box(w, QStringLiteral("txtDocNum"));
        numberBox->setFocus();
        QTest::keyClicks(numberBox, number);
        // One answer is queued for the single prompt that leaving the box raises.
        s.prompts.answers.enqueue(app::Prompt::Answer(answer));
        QWidget* keys = testsupport::pressToLeave(numberBox, key);
        // Exactly one prompt is shown for the first key.
        QCOMPARE(s.prompts.seen.size(), 1);
        QCOMPARE(keys == numberBox, keysInBox);
        // Only Yes takes over the posted transfer's date. No and the pending OK leave the date as
        // it was.
        QCOMPARE(control<QDateTimeEdit>(w, QStringLiteral("txtTransDate"))->dateTime() == Dated,
                 answer == int(app::Prompt::Answer::Yes));
        if (!keysInBox) {
            // The key pressed again moves on from where the keys are.
            QWidget* next = testsupport::pressToLeave(keys, key);
            // The second press raises no prompt again, and the keys move somewhere new.
            QCOMPARE(s.prompts.seen.size(), 1);
            QVERIFY(next != keys);
        }
    }

    // A correction is picked from the posted T-9, whose A1 line is quantity 5 at cost 2.5. It can
    // take back up to those 5, and it saves as a negative line.
    void aCorrectionTakesBackFromAnIssuedLine()
    {
        WindowScene s;
        prepare(s);
        transfers::TransferLine issued = line(A1, 5, 2.5);
        s.posted(header(Warehouse, Pharmacy, QStringLiteral("T-9")), {issued});
        frmTransferInOut* w = openNew(s);

        // The issued transfer, then its line, chosen in the picker.
        const auto choose = [](QDialog* d) {
            click(d, QStringLiteral("cmdSelect"));
            return int(QDialog::Accepted);
        };
        s.prompts.dialogs.enqueue(choose);
        click(w, QStringLiteral("cmdDoc"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtDocNum")), QStringLiteral("T-9"));
        QCOMPARE(app::comboCode(combo(w, "cboTargetLocation")), Pharmacy);
        QVERIFY(w->windowTitle().endsWith(QLatin1String(" ( Correction Entry )")));
        // In a correction the code is read-only, so an item can come only from the issued line's
        // picker.
        QVERIFY(box(w, QStringLiteral("txtProdCode"))->isReadOnly());
        s.prompts.dialogs.enqueue(choose);
        click(w, QStringLiteral("cmdCode"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtProdCode")), A1);
        // lblStockQty shows the quantity issued on the line, not the stock on hand.
        QCOMPARE(label(w, "lblStockQty"), QStringLiteral("5"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtUnitCost")), QStringLiteral("2.5000"));

        enterBox(w, "txtWithdraw", QStringLiteral("6"), "cmdOK");
        click(w, QStringLiteral("cmdOK"));
        // 6 is more than the 5 issued, so it is refused under the title "HEY!". The next try with
        // 5 passes.
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Correction exceeds actual issued quantity!")});
        QCOMPARE(s.prompts.seen.last().title, QStringLiteral("HEY!"));
        enterBox(w, "txtWithdraw", QStringLiteral("5"), "cmdOK");
        click(w, QStringLiteral("cmdOK"));
        click(w, QStringLiteral("cmdSave"));
        QVERIFY(!w->isVisible());
        // The correction is stored against the same number and target, with the quantity negated
        // to -5 at the issued cost.
        QCOMPARE(s.rows(QStringLiteral("SELECT h.TransNum, h.TargetLocationID, d.Quantity, d.UnitCost "
                                       "FROM tbInvWithdrawHeader h JOIN tbInvWithdrawDetails d "
                                       "ON d.RecordNumber = h.RecordNumber WHERE h.CorrectionEntry = 1")),
                 QStringLiteral("T-9 19 -5 2.5"));

        // Opened again it is a stored correction: locked.
        const qlonglong n =
            s.value(QStringLiteral("SELECT RecordNumber FROM tbInvWithdrawHeader WHERE CorrectionEntry = 1")).toLongLong();
        // Opened again by its record number, the correction shows the upper-case title and has its
        // locations and line picker disabled.
        w = openNew(s, {}, n);
        QVERIFY(w->windowTitle().endsWith(QLatin1String(" ( CORRECTION ENTRY )")));
        QVERIFY(!enabled(w, QStringLiteral("cboLocation")) && !enabled(w, QStringLiteral("cboTargetLocation")));
        QVERIFY(!enabled(w, QStringLiteral("cmdCode")));
        // The stored -5 line is followed by the empty entry row.
        QCOMPARE(column(lines(w), transfers::ColQuantity), (QStringList{"-5", ""}));
    }

    // With IsApproveCorrection set, a correction from a request is saved only after a supervisor's
    // ID and password are verified. That supervisor is stamped as approver.
    void aVerifiedCorrectionIsStampedAndAnUnverifiedOneNotSaved()
    {
        WindowScene s({{QStringLiteral("IsApproveCorrection"), 1}});
        prepare(s);
        fixtures::insert(s.db(), QStringLiteral("tbPasswordMain"),
                         {{QStringLiteral("EmployeeId"), QStringLiteral("SUP01")},
                          {QStringLiteral("Password"), passwords::hash(QStringLiteral("pw"))},
                          {QStringLiteral("DepartmentID"), QStringLiteral("4")},
                          {QStringLiteral("Right_Code1"), QStringLiteral("A")},
                          {QStringLiteral("Right_Code2"), QStringLiteral("S")}});
        // The session right is set by hand, alongside the SUP01 row added above.
        app::session().rights.isApproveWDCorrection = true;
        s.posted(header(Warehouse, Pharmacy, QStringLiteral("T-9")), {line(A1, 5, 2.5)});
        // The flag set true on this request is what opens the window as a correction, as
        // isCorrection() confirms.
        fixtures::addRequest(s.db(), {QStringLiteral("RQ-9"), Warehouse, Pharmacy, QStringLiteral("T-9"), Dated, true,
                                      {}, {{A1, {}, 2, 2.5, QStringLiteral("Y"), false, {}, false}}});
        frmTransferInOut* w = openNew(s, QStringLiteral("RQ-9"));
        QVERIFY(w->isCorrection());

        // A password dialog closed without entry leaves nothing saved, and the window stays open.
        s.prompts.dialogs.enqueue([](QDialog*) { return int(QDialog::Rejected); });
        click(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE CorrectionEntry = 1")), 0.0);
        QVERIFY(w->isVisible());

        s.prompts.dialogs.enqueue([](QDialog* d) {
            type(d, QStringLiteral("txtID"), QStringLiteral("SUP01"));
            type(d, QStringLiteral("txtPassword"), QStringLiteral("pw"));
            // enter() checks the ID and password typed; its result decides the save.
            static_cast<app::frmDeletePassword*>(d)->enter();
            return d->result();
        });
        click(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Request successfully Verified!"));
        QCOMPARE(s.rows(QStringLiteral("SELECT Approvedby, TransNum FROM tbInvWithdrawHeader WHERE CorrectionEntry = 1")),
                 QStringLiteral("SUP01 T-9"));
        // The request's quantity of 2 is stored negated, as -2.
        QCOMPARE(s.rows(QStringLiteral("SELECT d.Quantity FROM tbInvWithdrawDetails d JOIN tbInvWithdrawHeader h "
                                       "ON h.RecordNumber = d.RecordNumber WHERE h.CorrectionEntry = 1")),
                 QStringLiteral("-2"));
        // The verified save also marks the request "P".
        QCOMPARE(s.rows(QStringLiteral("SELECT Status FROM tbInvWithDrawRequest")), QStringLiteral("P"));
    }

    // A request fills in the number, target and lines. Leaving leaves the request open, and a save
    // marks it processed by the clerk.
    void aRequestFillsANewTransferAndItsSaveMarksIt()
    {
        WindowScene s;
        prepare(s);
        // The request line's own name and its forRetail "N" override the item's, as the grid shows
        // next.
        fixtures::RequestLine a{A1, QStringLiteral("PARACETAMOL 500 MG"), 4, 2.5, QStringLiteral("Y"), false, {}, false};
        a.forRetail = QStringLiteral("N");
        a.expiry = QDate(2027, 6, 30);
        fixtures::addRequest(s.db(), {QStringLiteral("RQ-1"), Warehouse, Pharmacy, QStringLiteral("T-20"), Dated, false,
                                      {}, {a, {B1, {}, 1, 10, QStringLiteral("Y"), false, {}, false}}});
        frmTransferInOut* w = openNew(s, QStringLiteral("RQ-1"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtDocNum")), QStringLiteral("T-20"));
        QCOMPARE(combo(w, "cboTargetLocation")->currentText(), QStringLiteral("MAIN PHARMACY"));
        // B1's request line gives no name, so the grid shows the item's.
        QCOMPARE(column(lines(w), transfers::ColName), (QStringList{"PARACETAMOL 500 MG", "ITEM 10002 TAB", ""}));
        // An expiry from the request shows as MM/dd/yyyy, and a line without one shows "".
        QCOMPARE(column(lines(w), transfers::ColExpiry), (QStringList{"06/30/2027", "", ""}));
        QCOMPARE(column(lines(w), transfers::ColRetail), (QStringList{"N", "Y", ""}));

        // Leaving without saving leaves the request open; nothing typed, so
        // nothing is asked.
        click(w, QStringLiteral("cmdExit"));
        QVERIFY(!w->isVisible());
        QCOMPARE(s.prompts.texts(), QStringList());
        QCOMPARE(s.rows(QStringLiteral("SELECT Status FROM tbInvWithDrawRequest")), QStringLiteral("-"));

        // The request is opened again after the exit, and its untouched lines are saved as they
        // came.
        w = openNew(s, QStringLiteral("RQ-1"));
        click(w, QStringLiteral("cmdSave"));
        QVERIFY(!w->isVisible());
        // The save stamps the request "P" and records the clerk in ProcessBy.
        QCOMPARE(s.rows(QStringLiteral("SELECT Status, ProcessBy FROM tbInvWithDrawRequest")),
                 QStringLiteral("P CLERK01"));
        QCOMPARE(s.rows(QStringLiteral("SELECT ItemID, Quantity, ForRetail FROM tbInvWithdrawDetails ORDER BY RowID")),
                 QStringLiteral("10001 4 N, 10002 1 Y"));
        // The expiry is stored as a date-time at the start of the request's day.
        QCOMPARE(db::fromDb(s.value(QStringLiteral("SELECT ExpiryDate FROM tbInvWithdrawDetails WHERE ItemID = '10001'"))),
                 QDate(2027, 6, 30).startOfDay());
    }

    // A request to issue from a store the clerk was not granted opens with
    // that store shown, but its save is refused and writes nothing.
    void aRequestFromAStoreNotGrantedIsNotSaved()
    {
        WindowScene s;
        prepare(s);
        fixtures::addRequest(s.db(), {QStringLiteral("RQ-1"), Ward, Pharmacy, QStringLiteral("T-20"), Dated, false, {},
                                      {{A1, {}, 1, 10, QStringLiteral("Y"), false, {}, false}}});
        frmTransferInOut* w = openNew(s, QStringLiteral("RQ-1"));
        // The window shows the ward as source even though the clerk may not issue from it. The
        // refusal comes only on save.
        QCOMPARE(app::comboCode(combo(w, "cboLocation")), Ward);
        click(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Unauthorized Access...")});
        QVERIFY(w->isVisible());
        // The refused save writes no header, and the request stays "-".
        QCOMPARE(s.rows(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader")), QStringLiteral("0"));
        QCOMPARE(s.rows(QStringLiteral("SELECT Status FROM tbInvWithDrawRequest")), QStringLiteral("-"));
    }

    // Exit asks before dropping work only when the entry holds some: not on
    // a form left as opened, nor for lines only looked at.
    void exitAsksOnlyWithUnsavedWork_data()
    {
        // stored chooses between a saved T-5 and a new form. asked is whether the exit question
        // appears.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("change"); // "" none, "header", "look", "line"
        QTest::addColumn<bool>("asked");
        QTest::newRow("new form untouched") << false << "" << false;
        QTest::newRow("new form with a target") << false << "header" << true;
        QTest::newRow("stored transfer, lines looked at") << true << "look" << false;
        QTest::newRow("stored transfer, a line changed") << true << "line" << true;
    }
    void exitAsksOnlyWithUnsavedWork()
    {
        QFETCH(bool, stored);
        QFETCH(QString, change);
        QFETCH(bool, asked);
        WindowScene s;
        prepare(s);
        // T-5 holds A1 at cost 3 and B1 at cost 4, so row 0 is A1 when it is looked at.
        const qint64 record =
            stored ? s.save(header(Warehouse, Pharmacy, QStringLiteral("T-5")), {line(A1, 2, 3), line(B1, 1, 4)})
                         .recordNumber
                   : 0;
        frmTransferInOut* w = openNew(s, {}, record);
        if (change == QLatin1String("header"))
            chooseLocation(w, "cboTargetLocation", Pharmacy, "txtProdCode");
        if (change == QLatin1String("look") || change == QLatin1String("line")) {
            // Moving between rows only loads them into the entry fields, and that alone counts as
            // no change.
            lines(w)->setCurrentIndex(lines(w)->model()->index(1, 0));
            lines(w)->setCurrentIndex(lines(w)->model()->index(0, 0));
        }
        if (change == QLatin1String("line")) {
            // Quantity 7 written over A1's line with "&Ok" is a change the exit asks about.
            enterBox(w, "txtWithdraw", QStringLiteral("7"), "cmdOK");
            click(w, QStringLiteral("cmdOK"));
        }
        // No is queued in any case. When no question is asked it goes unused and the window
        // closes.
        s.prompts.answers.enqueue(app::Prompt::Answer::No);
        click(w, QStringLiteral("cmdExit"));
        QCOMPARE(s.prompts.texts(), asked ? QStringList{QStringLiteral("Are you sure you want to exit without saving?")}
                                          : QStringList());
        // Answering No to the question keeps the window open, so visibility matches asked.
        QCOMPARE(w->isVisible(), asked); // No keeps the entry
    }

    void numbersTheSiteDrawsShowNew()
    {
        // With isWDNumberEntered set, the number box shows "New" and is disabled, and the number
        // is drawn when the transfer is saved.
        WindowScene s({{QStringLiteral("isWDNumberEntered"), 1}});
        prepare(s);
        frmTransferInOut* w = openNew(s);
        QCOMPARE(reftest::text(w, QStringLiteral("txtDocNum")), QStringLiteral("New"));
        QVERIFY(!enabled(w, QStringLiteral("txtDocNum")));
        chooseLocation(w, "cboTargetLocation", Pharmacy, "txtProdCode");
        enterLine(w, A1, QStringLiteral("1"));
        click(w, QStringLiteral("cmdSave"));
        // The first drawn number is CW-000001.
        QCOMPARE(s.rows(QStringLiteral("SELECT TransNum FROM tbInvWithdrawHeader")), QStringLiteral("CW-000001"));
    }
};

// QTEST_MAIN supplies the QApplication that the windows and focus checks need.
QTEST_MAIN(TestTransferEntry)
#include "tst_transfer_entry.moc"
