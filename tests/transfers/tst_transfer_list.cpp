// The transfer list as the user drives it: the pending transfers of the
// user's locations, Post with its questions before and the slip after,
// Delete, a document another station posted meanwhile, and the request
// button that blinks while requests wait and answers one with a transfer.
#include "TransferWindows.h"

#include "transfers/frmWithdrawHeader.h"
#include "transfers/transfer_rules.h"

#include <QTimer>

using namespace transfertest;
using transfers::frmWithdrawHeader;

namespace {

// A1 (boxes of 10) at the warehouse, 100 at an average of 50, converting
// into pieces C1 at the pharmacy; K1 a kit of X1.
void prepare(Scene& s)
{
    s.item(QStringLiteral("A1"), Warehouse, 100, {{"Packing", 10}}, {{"AverageCost", 50.0}});
    s.item(QStringLiteral("A1"), Pharmacy, 0, {}, {{"TransCode", QStringLiteral("C1")}});
    s.item(QStringLiteral("A1"), Emergency, 100);
    s.item(QStringLiteral("C1"), Pharmacy, 0);
    s.item(QStringLiteral("K1"), Warehouse, 10, {{"KitID", QStringLiteral("7")}});
    s.item(QStringLiteral("X1"), Pharmacy, 0);
    // Posting one K1 as a kit is expected to deliver X1 2 at the pharmacy in the post test, so
    // this kit row sets what each kit yields.
    fixtures::addKit(s.db(), QStringLiteral("7"), QStringLiteral("K1"), {{QStringLiteral("X1"), 2, 1}});
}

// Builds a line priced at 5 and sets either the transferKit or the transfer flag. The post test's
// conversion questions depend on these tags.
transfers::TransferLine tagged(const QString& item, double quantity, bool kit)
{
    transfers::TransferLine l = line(item, quantity, 5);
    (kit ? l.transferKit : l.transfer) = true;
    return l;
}

// Opens the list through the scene by its form name, so each test gets a window bound to the
// scene's database and prompt stubs.
frmWithdrawHeader* openList(WindowScene& s)
{
    return s.open<frmWithdrawHeader>(QStringLiteral("frmWithdrawHeader"));
}

QTableView* grid(frmWithdrawHeader* w)
{
    return w->grid();
}

} // namespace

class TestTransferList : public QObject {
    Q_OBJECT

private slots:
    // Only T-2 and T-1 are expected. T-0 is already posted, and T-ER leaves from Emergency, which
    // the list leaves out. Totals are quantity times price: T-2 gives 3 × 2.5 = 7.5, because the
    // GONE line of 1 × 100 is dropped. T-1 gives 1 × 1.25, and both show four decimals.
    void theListShowsThePendingTransfersOfTheUsersLocations()
    {
        WindowScene s;
        prepare(s);
        fixtures::addItem(s.db(), QStringLiteral("GONE")); // an item later removed from the master file
        s.save(header(Warehouse, Pharmacy, QStringLiteral("T-2")),
               {line(QStringLiteral("A1"), 3, 2.5), line(QStringLiteral("GONE"), 1, 100)});
        s.save(header(Warehouse, Ward, QStringLiteral("T-1")), {line(QStringLiteral("A1"), 1, 1.25)});
        s.posted(header(Warehouse, Pharmacy, QStringLiteral("T-0")), {line(QStringLiteral("A1"), 1)});
        s.save(header(Emergency, Pharmacy, QStringLiteral("T-ER")), {line(QStringLiteral("A1"), 1)});
        // The item is removed only after its line was saved, so the detail row still exists while
        // its master row does not.
        s.db().exec(QStringLiteral("DELETE FROM tbInvMaster WHERE ItemID = 'GONE'"));

        frmWithdrawHeader* w = openList(s);
        QCOMPARE(w->windowTitle(), QStringLiteral("Stock Transfer"));
        QCOMPARE(column(grid(w), frmWithdrawHeader::colDocument), (QStringList{"T-2", "T-1"}));
        QCOMPARE(column(grid(w), frmWithdrawHeader::colTarget), (QStringList{"MAIN PHARMACY", "WARD 3"}));
        // Lines of items not in the master file do not count.
        QCOMPARE(column(grid(w), frmWithdrawHeader::colTotal), (QStringList{"7.5000", "1.2500"}));
        // The record number and both location keys stay in the model for the window's own use but
        // are never shown.
        for (int c : {frmWithdrawHeader::colRecordNumber, frmWithdrawHeader::colLocationID,
                      frmWithdrawHeader::colTargetLocationID})
            QVERIFY(grid(w)->isColumnHidden(c));
        // With rows present, each of these four option controls is enabled; the names are used as
        // they stand.
        for (const char* name : {"cmdOptions(1)", "cmdOptions(2)", "cmdOptions(3)", "cmdOptions(4)"})
            QVERIFY(enabled(w, QLatin1String(name)));
        // From the top: New, Edit, Print, Post, Refresh, Delete, Exit.
        QVERIFY(w->option(forms::DocumentListWindow::Refresh)->y() < w->option(forms::DocumentListWindow::Delete)->y());
        // Opening the window is expected to write exactly one log line.
        QCOMPARE(s.logLines(QStringLiteral("Open Withdrawal Posting")), 1);
    }

    // Without rows, the grid and every option that needs a current document are disabled. New,
    // Refresh, Exit and the request button stay usable.
    void anEmptyListLeavesNewRefreshExitAndTheRequestButton()
    {
        WindowScene s;
        frmWithdrawHeader* w = openList(s);
        QVERIFY(!grid(w)->isEnabled());
        for (int option : {forms::DocumentListWindow::Edit, forms::DocumentListWindow::Print,
                           forms::DocumentListWindow::Post, forms::DocumentListWindow::Delete})
            QVERIFY(!w->option(option)->isEnabled());
        for (int option : {forms::DocumentListWindow::New, forms::DocumentListWindow::Refresh,
                           forms::DocumentListWindow::Exit})
            QVERIFY(w->option(option)->isEnabled());
        QVERIFY(w->cmdRequest->isEnabled());
    }

    // Answers are taken from the queue in the order the questions come, and a message that only
    // informs takes none. In the first row, 2 boxes of A1 with packing 10 arrive as C1 20, and the
    // kit K1 arrives as X1 2. In the second row the item question is declined, so A1 2 arrives
    // unconverted after X1 and no success message appears. Declining the first question leaves
    // nothing posted and offers no slip.
    void postAsksBeforeAndOffersTheSlipAfter_data()
    {
        QTest::addColumn<QList<int>>("answers"); // 1 Yes, 0 No, in the order asked
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("arrived");    // the RT rows at the pharmacy
        QTest::addColumn<bool>("printed");
        const QString confirm = QStringLiteral("Please make sure that all information in this transaction are correct "
                                               "before posting. You can no longer edit this transaction after it has "
                                               "been posted. Proceed ?");
        const QString items = QStringLiteral("Do you want to directly transfer the tagged item into pieces?");
        const QString kits = QStringLiteral("Do you want to directly transfer the tagged kit into pieces?");
        const QString slip = QStringLiteral("Do you want to print MRIS ? ");
        QTest::newRow("both converted, slip printed")
            << QList<int>{1, 1, 1, 1} << QStringList{confirm, items, kits, "Items transferred successfully!", slip}
            << "C1 20, X1 2" << true;
        QTest::newRow("only the kit") << QList<int>{1, 0, 1, 0} << QStringList{confirm, items, kits, slip}
                                      << "X1 2, A1 2" << false;
        QTest::newRow("declined") << QList<int>{0} << QStringList{confirm} << QString() << false;
    }
    void postAsksBeforeAndOffersTheSlipAfter()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, asked);
        QFETCH(QString, arrived);
        QFETCH(bool, printed);
        WindowScene s({{QStringLiteral("IsCanConvert"), 1}}); // boxes count boxes, pieces pieces
        prepare(s);
        s.save(header(Warehouse, Pharmacy, QStringLiteral("T-1")),
               {tagged(QStringLiteral("A1"), 2, false), tagged(QStringLiteral("K1"), 1, true)});
        frmWithdrawHeader* w = openList(s);
        // The answers must be queued before the click, because the questions are asked inside
        // clickOption.
        for (int a : answers)
            s.prompts.answers.enqueue(a ? app::Prompt::Answer::Yes : app::Prompt::Answer::No);
        w->clickOption(forms::DocumentListWindow::Post);

        QCOMPARE(s.prompts.texts(), asked);
        // The rows come back as "ItemID Quantity" pairs joined by commas in RowID order, so the
        // expected string also fixes the order in which lines arrive.
        QCOMPARE(s.rows(QStringLiteral("SELECT ItemID, Quantity FROM tbInvStockCard WHERE SummaryCode = 'RT' "
                                       "ORDER BY RowID")),
                 arrived);
        QCOMPARE(s.logLines(QStringLiteral("Click Post Withdrawal Posting.. Doc#T-1")), 1);
        // A current report exists only when the slip question was answered Yes.
        QCOMPARE(bool(app::CurrentReport()), printed);
        if (printed) {
            QCOMPARE(app::CurrentReport()->name(), QStringLiteral("rptMRISReport"));
            // The slip is opened with the target location as its first value and the document
            // number as its second.
            QCOMPARE(app::CurrentReport()->currentValue(0).toString(), Pharmacy);
            QCOMPARE(app::CurrentReport()->currentValue(1).toString(), QStringLiteral("T-1"));
            QCOMPARE(s.logLines(QStringLiteral("Click Print Withdrawal Posting.. Doc#T-1")), 1);
        }
        // A posted transfer leaves the list; a declined one stays.
        QCOMPARE(column(grid(w), frmWithdrawHeader::colDocument),
                 arrived.isEmpty() ? QStringList{QStringLiteral("T-1")} : QStringList{QString()});
        // Each post path, declined or not, must leave the stock tables consistent.
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // The details are deleted after the list was loaded, so the header is still listed. Post must
    // warn instead of posting and leave the status at "-".
    void aDocumentWithoutLinesIsNotPosted()
    {
        WindowScene s;
        prepare(s);
        s.save(header(Warehouse, Pharmacy, QStringLiteral("T-1")), {line(QStringLiteral("A1"), 1)});
        frmWithdrawHeader* w = openList(s);
        s.db().exec(QStringLiteral("DELETE FROM tbInvWithdrawDetails"));
        w->clickOption(forms::DocumentListWindow::Post);
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Please check the document to be posted. No Items have "
                                                               "been found to be transferred.")});
        QCOMPARE(s.prompts.seen.first().title, QStringLiteral("WARNING"));
        QCOMPARE(s.rows(QStringLiteral("SELECT Status FROM tbInvWithdrawHeader")), QStringLiteral("-"));
    }

    // Both actions are run against a document that changed under the open window.
    void whatAnotherStationPostedMeanwhileIsNeitherPostedNorDeleted_data()
    {
        QTest::addColumn<int>("option");
        QTest::newRow("post") << int(forms::DocumentListWindow::Post);
        QTest::newRow("delete") << int(forms::DocumentListWindow::Delete);
    }
    void whatAnotherStationPostedMeanwhileIsNeitherPostedNorDeleted()
    {
        QFETCH(int, option);
        WindowScene s;
        prepare(s);
        const qint64 n = s.save(header(Warehouse, Pharmacy, QStringLiteral("T-1")), {line(QStringLiteral("A1"), 4)})
                             .recordNumber;
        frmWithdrawHeader* w = openList(s);
        // A second connection posts the document behind the window's back, so the window still
        // lists it as pending.
        const std::unique_ptr<db::Database> other = s.t.openAnother();
        QCOMPARE(transfers::postTransfer(*other, n, {}, Scene::context()), transfers::Outcome::Done);
        // Yes then No are queued in case a confirmation comes first. Only the "already posted"
        // message is required.
        s.prompts.answers << app::Prompt::Answer::Yes << app::Prompt::Answer::No;
        w->clickOption(option);

        QVERIFY(s.prompts.texts().contains(QStringLiteral("This document has already been posted.")));
        // A single WD row shows the document was not posted a second time. The surviving detail
        // row shows Delete did not remove a posted document.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'WD'")), 1.0);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawDetails")), 1.0);
        // After the refusal the list is reloaded and is left with one empty row.
        QCOMPARE(column(grid(w), frmWithdrawHeader::colDocument), QStringList{QString()});
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void deleteRemovesThePendingTransfer()
    {
        WindowScene s;
        prepare(s);
        s.save(header(Warehouse, Pharmacy, QStringLiteral("T-1")), {tagged(QStringLiteral("A1"), 2, false)});
        frmWithdrawHeader* w = openList(s);
        // Only one No is queued. The second Delete then ends in deletion, as the counts below
        // expect.
        s.prompts.answers.enqueue(app::Prompt::Answer::No);
        w->clickOption(forms::DocumentListWindow::Delete);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader")), 1.0);
        w->clickOption(forms::DocumentListWindow::Delete);
        QCOMPARE(s.prompts.texts(), (QStringList(2, QStringLiteral("Are you sure you want to delete this record?"))));
        // The tagged line also wrote a row to tbinvWDItemTransfer, and deletion must clear all
        // three tables.
        for (const char* table : {"tbInvWithdrawHeader", "tbInvWithdrawDetails", "tbinvWDItemTransfer"})
            QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0.0);
        QVERIFY(!grid(w)->isEnabled());
        // Written before the question, declined or not.
        QCOMPARE(s.logLines(QStringLiteral("Click Delete Withdrawal Posting.. Doc#T-1")), 2);
    }

    // Timer2 polls for waiting requests every 20000 ms, and Timer1 drives the blinking. Both are
    // cut to 5 ms so that each wait below spans several polls.
    void theRequestButtonBlinksWhileRequestsWait()
    {
        WindowScene s;
        prepare(s);
        frmWithdrawHeader* w = openList(s);
        QCOMPARE(w->requestColour(), transfers::RequestIdleColour);
        QVERIFY(w->Timer2->isActive());
        QCOMPARE(w->Timer2->interval(), 20000);
        w->Timer2->setInterval(5);
        w->Timer1->setInterval(5);

        // Requests of another location do not count.
        fixtures::addRequest(s.db(), {QStringLiteral("RQ-ER"), Emergency, Pharmacy, QStringLiteral("T-9"), Dated,
                                      false, {}, {}});
        // The 50 ms wait covers many polls, so an inactive Timer1 means the Emergency request was
        // really ignored.
        QTest::qWait(50);
        QVERIFY(!w->Timer1->isActive());
        fixtures::addRequest(s.db(), {QStringLiteral("RQ-1"), Warehouse, Pharmacy, QStringLiteral("T-9"), Dated, false,
                                      {}, {}});
        QTRY_VERIFY(w->Timer1->isActive());
        QSet<int> colours;
        // Each retry adds the current colour to the set, so the check passes only once the blink
        // has shown four distinct colours.
        QTRY_VERIFY((colours << w->requestColour(), colours.size() == 4));

        // A poll that fails leaves the signal as it was.
        s.db().exec(QStringLiteral("ALTER TABLE tbInvWithDrawRequest RENAME TO tbInvWithDrawRequestAway"));
        QTest::qWait(50);
        QVERIFY(w->Timer1->isActive());
        s.db().exec(QStringLiteral("ALTER TABLE tbInvWithDrawRequestAway RENAME TO tbInvWithDrawRequest"));

        // Processed: back to steady light red.
        s.db().exec(QStringLiteral("UPDATE tbInvWithDrawRequest SET Status = 'P'"));
        QTRY_VERIFY(!w->Timer1->isActive());
        QCOMPARE(w->requestColour(), transfers::RequestIdleColour);
    }

    // RQ-2 is dated 60 seconds after RQ-1, so RQ-1 to the Ward with document T-21 is the oldest.
    // It is the only request that carries a line: 3 of A1.
    void theRequestButtonAnswersTheFirstRequestWithANewTransfer()
    {
        WindowScene s;
        prepare(s);
        fixtures::addRequest(s.db(), {QStringLiteral("RQ-2"), Warehouse, Pharmacy, QStringLiteral("T-22"),
                                      Dated.addSecs(60), false, {}, {}});
        fixtures::addRequest(s.db(), {QStringLiteral("RQ-1"), Warehouse, Ward, QStringLiteral("T-21"), Dated, false, {},
                                      {{QStringLiteral("A1"), {}, 3, 2, QStringLiteral("N"), false, {}, false}}});
        frmWithdrawHeader* w = openList(s);

        // Cancel opens nothing.
        s.prompts.dialogs.enqueue([](QDialog* d) {
            click(d, QStringLiteral("cmdCancel"));
            return int(QDialog::Rejected);
        });
        click(w, QStringLiteral("cmdRequest"));
        // Only the request dialog was seen, so Cancel opened no transfer window.
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);

        // Process without a click answers the first, the oldest.
        QString opened;
        // The first handler accepts the request dialog. The second receives the transfer window
        // opened from it and reads what it was filled with before rejecting it.
        s.prompts.dialogs.enqueue([](QDialog* d) {
            click(d, QStringLiteral("cmdProcess"));
            return int(QDialog::Accepted);
        });
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            opened = box(d, QStringLiteral("txtDocNum"))->text() + QLatin1Char(' ')
                     + d->findChild<QComboBox*>(QStringLiteral("cboTargetLocation"))->currentText();
            return int(QDialog::Rejected);
        });
        click(w, QStringLiteral("cmdRequest"));
        // The new transfer carries RQ-1's document number and target, which shows the oldest
        // request was chosen without selecting a row.
        QCOMPARE(opened, QStringLiteral("T-21 WARD 3"));
        QCOMPARE(s.logLines(QStringLiteral("Click New Withdrawal Posting")), 1);
    }

    void printShowsTheSlipOfTheCurrentTransfer_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("preparedBy");
        QTest::newRow("two values") << QString() << QString();
        QTest::newRow("NOLTA adds the user's name") << "NOLTA" << "ANA CLERK";
    }
    void printShowsTheSlipOfTheCurrentTransfer()
    {
        QFETCH(QString, site);
        QFETCH(QString, preparedBy);
        // ClientName is set per row. The empty value leaves the prepared-by text empty, and
        // value(0) also yields an empty string when no such text exists.
        WindowScene s({{QStringLiteral("ClientName"), site}});
        prepare(s);
        s.save(header(Warehouse, Pharmacy, QStringLiteral("T-1")), {line(QStringLiteral("A1"), 2, 5)});
        frmWithdrawHeader* w = openList(s);
        w->clickOption(forms::DocumentListWindow::Print);
        const std::shared_ptr<report::Report> r = app::CurrentReport();
        QVERIFY(r);
        QCOMPARE(r->name(), QStringLiteral("rptMRISReport"));
        const auto doc = r->render();
        QCOMPARE(doc->textsNamed(QStringLiteral("documentHeading")), QStringList{QStringLiteral("Document # T-1")});
        // The document is still pending, since it was saved but never posted.
        QCOMPARE(doc->textsNamed(QStringLiteral("documentStatus")), QStringList{QStringLiteral("PENDING")});
        QCOMPARE(doc->textsNamed(QStringLiteral("preparedBy")).value(0), preparedBy);
    }
};

// The test class is declared in this source, so the generated moc file must be included after
// QTEST_MAIN for Q_OBJECT to link.
QTEST_MAIN(TestTransferList)
#include "tst_transfer_list.moc"
