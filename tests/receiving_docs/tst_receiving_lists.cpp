// The receiving and return lists: what they list, which options the user
// may use, how New and Edit reach the entry window, and Post, Delete and
// Print as the user runs them.
#include "WindowScene.h"

#include "app/forms/DocumentListWindow.h"
#include "receiving_docs/frmRRHeader.h"
#include "report_engine/Report.h"

#include <QCheckBox>
#include <QDialog>

using namespace postingtest;
using app::Prompt;
using receiving_docs::frmRRHeader;

// The receiving entry as the list sees it: the values it was opened with,
// and a save that asks the list to reload.
class EntryStandIn : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qint64 RecordNumber MEMBER RecordNumber)
    Q_PROPERTY(bool ForPosting MEMBER ForPosting)
    Q_PROPERTY(QString PONumber MEMBER PONumber)
public:
    // The list sets these fields by property name, which is why each one is a MEMBER property.
    qint64 RecordNumber = -1;
    bool ForPosting = false;
    QString PONumber;
    // This holds the three properties as they stood when loadWindow ran, so a test can check what
    // the list passed before it showed the dialog.
    QString seenAtLoad;
    Q_INVOKABLE void loadWindow()
    {
        // The text joins RecordNumber, ForPosting as 0 or 1, and PONumber with spaces. New gives
        // "0 0 ", and an empty PONumber leaves the trailing space.
        seenAtLoad = QStringLiteral("%1 %2 %3").arg(RecordNumber).arg(ForPosting).arg(PONumber);
    }
};

namespace {

// Any kind other than "PU" opens the returns list.
frmRRHeader* list(WindowScene& s, const QString& kind = QStringLiteral("PU"))
{
    return s.open<frmRRHeader>(kind == QLatin1String("PU") ? QStringLiteral("frmRRHeader")
                                                           : QStringLiteral("ReturnHeaderWindow"));
}

QTableView* gridOf(frmRRHeader* w)
{
    // grdHeader is the document grid that the checks read and that Return is pressed on.
    return control<QTableView>(w, QStringLiteral("grdHeader"));
}

// A pending report of A1 at the pharmacy.
void pending(WindowScene& s, qint64 n, const QVariantMap& header = {})
{
    // The line's total is 200, which the print test later reads back as the grand total.
    fixtures::Report r = document(n, {line(QStringLiteral("A1"), 2, 10, 100, 200)});
    fixtures::addReport(s.db(), r);
    // Each header key is put into the SQL as a column name and its value is bound. The update runs
    // after the insert, so it overrides what document() set.
    for (auto it = header.begin(); it != header.end(); ++it)
        s.db().exec(QStringLiteral("UPDATE tbInvRRHeader SET %1 = ? WHERE RecordNumber = ?").arg(it.key()),
                    {it.value(), n});
}

// Answers the next dialog the list opens as the entry window, optionally
// saving.
void answerEntry(WindowScene& s, bool save, QString* seen)
{
    // The handler answers the next queued dialog only. It reads the dialog as an EntryStandIn,
    // which holds only because initTestCase registered that type as the entry window.
    s.prompts.dialogs.enqueue([save, seen](QDialog* d) {
        *seen = static_cast<EntryStandIn*>(d)->seenAtLoad;
        // Setting RefreshDocumentList is what makes the list reload after the dialog closes.
        if (save)
            app::session().RefreshDocumentList = true;
        return int(save ? QDialog::Accepted : QDialog::Rejected);
    });
}

} // namespace

class TestReceivingLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        app::WindowRegistry::instance().registerWindow(QLatin1String(frmRRHeader::ReceivingEntry),
                                                       [] { return new EntryStandIn; });
    }

    void theListHoldsThePendingDocumentsOfTheUsersLocations()
    {
        WindowScene s;
        s.item(QStringLiteral("A1"), Pharmacy, 0);
        fixtures::addLocation(s.db(), QStringLiteral("21"), QStringLiteral("WARD 3"));
        // Only report 1 gets PU_ID 2 and the remark, which sets it apart from report 2 in the
        // colour checks below.
        pending(s, 1, {{"PU_ID", 2}, {"Remarks", "URGENT"}});
        // The line costs 0.333333 and 1 add up to 1.333333, which the grid shows to five decimals
        // as 1.33333.
        fixtures::addReport(s.db(), document(2, {line(QStringLiteral("A1"), 1, 1, 0.333333, 0.333333),
                                               line(QStringLiteral("A1"), 1, 1, 1, 1)}));
        pending(s, 3, {{"Status", "P"}});                  // posted
        pending(s, 4, {{"LocationID", "21"}});             // not the user's location
        pending(s, 5, {{"SummaryCode", "RS"}});            // the other kind
        fixtures::addReport(s.db(), document(6, {}));        // no lines
        frmRRHeader* w = list(s);

        QTableView* g = gridOf(w);
        // Only reports 1 and 2 are listed. Report 3 is posted, 4 is at another location, 5 is a
        // return, and 6 has no lines.
        QCOMPARE(column(g, frmRRHeader::colRecordNumber), (QStringList{"1", "2"}));
        QCOMPARE(column(g, frmRRHeader::colTotalCost), (QStringList{"200.00000", "1.33333"}));
        QCOMPARE(column(g, frmRRHeader::colLocation).first(), QStringLiteral("MAIN PHARMACY"));
        QVERIFY(g->isColumnHidden(frmRRHeader::colRecordNumber));
        // Only report 1's row is coloured, and only in column 1. Column 0 and report 2's row have
        // no background.
        QCOMPARE(g->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 192, 192));
        QVERIFY(!g->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(!g->model()->index(1, 1).data(Qt::BackgroundRole).isValid());
        QCOMPARE(w->windowTitle(), QStringLiteral("Purchase Recording"));
        QCOMPARE(s.logLines(QStringLiteral("Open Purchase Recording")), 1);

        // Another access code keeps only its own locations.
        app::session().LocationAccess = QStringLiteral("B");
        // Giving the emergency location access code B and moving report 2 there makes report 2 the
        // only document the B user may see.
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET InventoryType = 'B' WHERE LocationID = ?"), {Emergency});
        s.db().exec(QStringLiteral("UPDATE tbInvRRHeader SET LocationID = ? WHERE RecordNumber = 2"), {Emergency});
        // Changing the session does not alter the grid until Refresh reloads it.
        w->clickOption(forms::DocumentListWindow::Refresh);
        QCOMPARE(column(g, frmRRHeader::colRecordNumber), QStringList{"2"});
    }

    // The receiving list (its entry window there to open) and the returns
    // list (none registered here) with or without documents.
    void optionsFollowRowsRightsAndTheEntryWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("rightsSwitch");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QString>("states"); // New Edit Print Post Delete, "1" or "0"

        // Without the rights switch the user's rights are ignored, and everything is enabled while
        // there are documents.
        QTest::newRow("no switch, documents") << "PU" << false << false << true << "11111";
        // An empty list leaves only New enabled.
        QTest::newRow("no switch, empty") << "PU" << false << false << false << "10000";
        QTest::newRow("switch, rights granted") << "PU" << true << true << true << "11111";
        // With the switch on and no rights, New, Edit and Delete are off, but Print and Post stay
        // on.
        QTest::newRow("switch, no rights") << "PU" << true << false << true << "00110";
        QTest::newRow("switch, no rights, empty: Edit and Delete as they were") << "PU" << true << false << false
                                                                                << "01001";
        // The returns list has no registered entry window, so New and Edit stay off even without
        // the switch.
        QTest::newRow("no entry window to open") << "RS" << false << false << true << "00111";
    }
    void optionsFollowRowsRightsAndTheEntryWindow()
    {
        QFETCH(QString, kind);
        QFETCH(bool, rightsSwitch);
        QFETCH(bool, granted);
        QFETCH(bool, rows);
        QFETCH(QString, states);

        WindowScene s;
        app::Session& a = app::session();
        a.hospital.IsRRAllRights = rightsSwitch;
        // All three rights are set together, so a row tests either all of them or none.
        a.rights.isRRCreate = a.rights.isRREdit = a.rights.isRRDelete = granted;
        s.item(QStringLiteral("A1"), Pharmacy, 0);
        if (rows)
            pending(s, 1, {{"SummaryCode", kind}});
        frmRRHeader* w = list(s, kind);
        QString got;
        // The string follows the buttons in order (New, Edit, Print, Post, Delete), one character
        // each.
        for (const char* name : {"cmdOptions(0)", "cmdOptions(1)", "cmdOptions(2)", "cmdOptions(3)", "cmdOptions(4)"})
            got += enabled(w, QLatin1String(name)) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, states);
        // Options 5 and 6 are enabled in every case, whatever the rows, rights or kind.
        QVERIFY(enabled(w, QStringLiteral("cmdOptions(5)")) && enabled(w, QStringLiteral("cmdOptions(6)")));
        QCOMPARE(gridOf(w)->isEnabled(), rows);
        // The row count is 1 even when nothing is pending, because an empty list keeps one blank
        // row. The grid is disabled instead.
        QCOMPARE(gridOf(w)->model()->rowCount(), 1); // an empty list shows one blank row
    }

    void anEmptyListRunsNoOptionOnItsRow()
    {
        WindowScene s;
        // As the data row "switch, no rights, empty" shows, the switch with no rights keeps Edit
        // and Delete enabled on an empty list, so this test can click them.
        app::session().hospital.IsRRAllRights = true; // leaves Edit and Delete enabled
        frmRRHeader* w = list(s);
        // Return on the grid acts like Edit, so it too must do nothing on the blank row.
        QTest::keyClick(gridOf(w), Qt::Key_Return);
        for (int option : {forms::DocumentListWindow::Edit, forms::DocumentListWindow::Post,
                           forms::DocumentListWindow::Delete, forms::DocumentListWindow::Print})
            w->clickOption(option);
        // No question and no dialog means no option ran against the blank row.
        QVERIFY(s.prompts.seen.isEmpty());
        QVERIFY(s.prompts.dialogsSeen.isEmpty());
    }

    void newAndEditOpenTheEntryWithItsValuesAndASaveReloads()
    {
        WindowScene s;
        s.item(QStringLiteral("A1"), Pharmacy, 0);
        pending(s, 7, {{"PONumber", "2024 PO"}});
        frmRRHeader* w = list(s);
        QString seen;

        answerEntry(s, false, &seen);
        click(w, QStringLiteral("cmdOptions(0)"));
        // New opens the entry with record 0, not for posting, and no PO number.
        QCOMPARE(seen, QStringLiteral("0 0 "));
        pending(s, 8); // saved meanwhile by someone else: not listed until a reload
        // Cancelling the entry does not reload the list, so report 8 stays unlisted.
        QCOMPARE(gridOf(w)->model()->rowCount(), 1);

        answerEntry(s, true, &seen);
        // Return opens the selected report 7 for editing. The save then sets the refresh flag, and
        // the list reloads with reports 7 and 8.
        QTest::keyClick(gridOf(w), Qt::Key_Return);
        QCOMPARE(seen, QStringLiteral("7 1 2024"));
        QCOMPARE(gridOf(w)->model()->rowCount(), 2);
        QCOMPARE(s.logLines(QStringLiteral("Click New Purchase Recording")), 1);
        QCOMPARE(s.logLines(QStringLiteral("Click Edit Purchase Recording.. RR# INV-7")), 1);
    }

    void postConvertsAsAskedAndOffersThePrint()
    {
        WindowScene s;
        app::session().hospital.IsCanConvert = true;
        s.item(QStringLiteral("P1"), Pharmacy, 0, {{"Packing", 10}}, {{"AverageCost", 5.0}});
        s.item(QStringLiteral("C1"), Pharmacy, 0);
        s.item(QStringLiteral("K1"), Pharmacy, 0, {}, {{"AverageCost", 6.0}});
        s.item(QStringLiteral("X1"), Pharmacy, 0);
        fixtures::addKit(s.db(), QStringLiteral("3"), QStringLiteral("K1"), {{QStringLiteral("X1"), 2, 1}});
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("P1"), 2, 10, 50, 100),
                                               line(QStringLiteral("K1"), 1, 1, 6, 6)}));
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, 2);
        fixtures::addKitTag(s.db(), 1, QStringLiteral("K1"), Pharmacy, 1);
        frmRRHeader* w = list(s);

        // Post? Yes. Convert? Yes. Break the kit? Yes. Print? No.
        s.prompts.answers << Prompt::Answer::Yes << Prompt::Answer::Yes << Prompt::Answer::Ok << Prompt::Answer::Yes
                          << Prompt::Answer::No;
        // No question waits inside a transaction: its locks would wait with it.
        struct NotInsideATransaction : Prompt::Handler {
            WindowScene& s;
            QStringList inside;
            explicit NotInsideATransaction(WindowScene& scene) : s(scene) { Prompt::setHandler(this); }
            // Putting the scene's handler back keeps later prompts in this scene going to the
            // usual queue.
            ~NotInsideATransaction() override { Prompt::setHandler(&s.prompts); }
            Prompt::Answer ask(const Prompt::Request& r, QWidget* p) override
            {
                if (app::session().database().inTransaction())
                    inside << r.text;
                return s.prompts.ask(r, p);
            }
            int exec(QDialog* d) override { return s.prompts.exec(d); }
        } watch(s);
        // cmdOptions(3) is Post.
        click(w, QStringLiteral("cmdOptions(3)"));
        QVERIFY2(watch.inside.isEmpty(), qPrintable(watch.inside.join(QLatin1Char('\n'))));
        QCOMPARE(s.prompts.texts(),
                 (QStringList{"Please make sure that all information in this transaction are correct before posting. "
                              "You can no longer edit this transaction after it has been posted. Proceed ?",
                              "Do you want to directly convert the delivery into pieces?",
                              "Items transferred successfully!", "Do you want to breakdown Kit into items?",
                              "Do you want to print Receiving Report?"}));
        QCOMPARE(s.value(QStringLiteral("SELECT Status FROM tbInvRRHeader")).toString(), QStringLiteral("P"));
        QCOMPARE(s.onHand(QStringLiteral("C1")), 20.0);
        QCOMPARE(s.onHand(QStringLiteral("X1")), 2.0);
        QCOMPARE(s.logLines(QStringLiteral("Click Post Purchase Recording.. RR# INV-1")), 1);
        // A disabled grid after the reload means report 1 was the only pending document.
        QVERIFY(!gridOf(w)->isEnabled()); // reloaded: nothing pending
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void declinedConversionsStayRequested()
    {
        WindowScene s;
        app::session().hospital.IsCanConvert = true;
        s.item(QStringLiteral("P1"), Pharmacy, 0, {{"Packing", 10}});
        s.item(QStringLiteral("C1"), Pharmacy, 0);
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("P1"), 2, 1, 50, 100)}));
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, 2);
        frmRRHeader* w = list(s);
        // The answers are Post yes, convert no, print no. Declining the conversion leaves it
        // requested.
        s.prompts.answers << Prompt::Answer::Yes << Prompt::Answer::No << Prompt::Answer::No;
        click(w, QStringLiteral("cmdOptions(3)"));
        // P1 keeps its delivery and C1 gets nothing, so the conversion is still pending.
        QCOMPARE(s.onHand(QStringLiteral("P1")), 2.0);
        QCOMPARE(s.onHand(QStringLiteral("C1")), 0.0);
        QVERIFY(receiving_docs::hasPendingItemConversions(s.db(), 1));
    }

    // A conversion that fails is named with its cause and waits with the
    // declined ones; opening the list or its Refresh names the posted
    // reports that still have them and offers them again, each once.
    void failedOrDeclinedConversionsAreOfferedAgain()
    {
        WindowScene s;
        app::session().hospital.IsCanConvert = true;
        s.item(QStringLiteral("P1"), Pharmacy, 0, {{"Packing", 10}});
        s.item(QStringLiteral("C1"), Pharmacy, 0);
        fixtures::addItem(s.db(), QStringLiteral("Z9")); // not kept at the pharmacy yet
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("P1"), 2, 10, 50, 100)}));
        // Two requests each turn one P1 into 10. Z9 is not kept at the pharmacy, so its conversion
        // fails while C1's goes through.
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("C1"), Pharmacy, 1, {}, 10);
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("P1"), QStringLiteral("Z9"), Pharmacy, 1, {}, 10);
        frmRRHeader* w = list(s);
        // Nothing is posted yet, so opening the list offers no conversion.
        QCOMPARE(s.prompts.texts(), QStringList()); // nothing posted waits

        // Post? Yes. Convert? Yes. Print? No.
        s.prompts.answers << Prompt::Answer::Yes << Prompt::Answer::Yes << Prompt::Answer::Ok << Prompt::Answer::No;
        click(w, QStringLiteral("cmdOptions(3)"));
        QCOMPARE(s.prompts.texts().value(2),
                 QStringLiteral("The conversion of item P1 into item Z9 failed: Z9 is not kept at location 19.\n\n"
                                "What failed was not converted. It is offered again when Purchase Recording is "
                                "opened or refreshed."));
        // Only the C1 request went through: one P1 was used and 10 went to C1.
        QCOMPARE(s.onHand(QStringLiteral("P1")), 1.0);
        QCOMPARE(s.onHand(QStringLiteral("C1")), 10.0);

        const QString offer = QStringLiteral("These posted receiving reports have deliveries not converted yet:\n"
                                             "RR# PH0000001, Doc. # INV-1 (MAIN PHARMACY)\n\n"
                                             "Do you want to directly convert the delivery into pieces?");
        // Once Z9 is kept at the pharmacy, the waiting conversion can succeed when it is offered
        // again.
        fixtures::keepAt(s.db(), Pharmacy, QStringLiteral("Z9"));
        s.prompts.seen.clear();
        s.prompts.answers << Prompt::Answer::No;
        // cmdOptions(5) is Refresh. It offers the waiting conversion, and the No declines it, so
        // Z9 stays at 0.
        click(w, QStringLiteral("cmdOptions(5)"));
        QCOMPARE(s.prompts.texts(), QStringList{offer});
        QCOMPARE(s.onHand(QStringLiteral("Z9")), 0.0);

        // Declined, it is offered when the list opens again.
        s.prompts.seen.clear();
        s.prompts.answers << Prompt::Answer::Yes << Prompt::Answer::Ok;
        w->close();
        // Opening the list again offers the declined conversion. Yes converts the last P1 into 10
        // of Z9, and Ok answers the success message.
        w = list(s);
        QCOMPARE(s.prompts.texts(), (QStringList{offer, QStringLiteral("Items transferred successfully!")}));
        QCOMPARE(s.onHand(QStringLiteral("P1")), 0.0);
        QCOMPARE(s.onHand(QStringLiteral("Z9")), 10.0);
        QVERIFY(!receiving_docs::hasPendingItemConversions(s.db(), 1));

        s.prompts.seen.clear();
        // Nothing waits any more, so Refresh asks nothing.
        click(w, QStringLiteral("cmdOptions(5)"));
        QCOMPARE(s.prompts.texts(), QStringList());
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void postRefusesWhatCannotBePosted_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("message");
        // The flag records whether the posting confirmation was asked before the refusal.
        QTest::addColumn<bool>("confirmed"); // the posting question was asked

        QTest::newRow("posted by another station") << "posted"
                                                   << "The selected RR has already been posted." << false;
        QTest::newRow("its number has a voucher")
            << "voucher" << "You can no longer correct the posted RR. RR has already have voucher." << false;
        QTest::newRow("an item not kept at the location")
            << "not kept" << "These items are not kept at MAIN PHARMACY: Z9. Nothing was posted." << true;
        QTest::newRow("posted between the question and the posting")
            << "claimed" << "The selected RR has already been posted." << true;
    }
    void postRefusesWhatCannotBePosted()
    {
        QFETCH(QString, why);
        QFETCH(QString, message);
        QFETCH(bool, confirmed);

        WindowScene s;
        // isZeroVoucher is switched on here for every row. Only the "voucher" row adds a report
        // that holds a voucher.
        app::session().hospital.isZeroVoucher = true;
        s.item(QStringLiteral("A1"), Pharmacy, 0);
        fixtures::addItem(s.db(), QStringLiteral("Z9"));
        fixtures::Report r = document(1, {line(QStringLiteral("A1"), 1, 1, 1, 1)});
        if (why == QLatin1String("not kept"))
            r.lines.push_back(line(QStringLiteral("Z9"), 1, 1, 1, 1));
        fixtures::addReport(s.db(), r);
        // A posted report 2 that shares report 1's transNum and holds voucher CV-1 is what makes
        // report 1 refused.
        if (why == QLatin1String("voucher")) {
            fixtures::Report paid = document(2, {line(QStringLiteral("A1"), 1, 1, 1, 1)});
            paid.transNum = r.transNum;
            paid.supplier = QStringLiteral("S9"); // any supplier
            paid.status = QStringLiteral("P");
            paid.voucher = QStringLiteral("CV-1");
            fixtures::addReport(s.db(), paid);
        }
        frmRRHeader* w = list(s);
        // The post runs after the list has loaded, so the grid still shows report 1 as pending
        // when Post is clicked.
        if (why == QLatin1String("posted"))
            s.post(1);
        if (why == QLatin1String("claimed")) {
            // The other station posts while this one is asked to confirm.
            struct PostingMeanwhile : app::Prompt::Handler {
                WindowScene& s;
                explicit PostingMeanwhile(WindowScene& scene) : s(scene) { app::Prompt::setHandler(this); }
                ~PostingMeanwhile() override { app::Prompt::setHandler(&s.prompts); }
                Prompt::Answer ask(const Prompt::Request& r, QWidget* p) override
                {
                    // Posting when the confirmation is asked puts the other station's post between
                    // the question and this station's own posting.
                    if (r.text.startsWith(QLatin1String("Please make sure")))
                        s.post(1);
                    return s.prompts.ask(r, p);
                }
                int exec(QDialog* d) override { return s.prompts.exec(d); }
            } meanwhile(s);
            click(w, QStringLiteral("cmdOptions(3)"));
        } else {
            click(w, QStringLiteral("cmdOptions(3)"));
        }
        QStringList expected;
        // When the confirmation was asked, it is the first text, taken as shown.
        if (confirmed)
            expected << s.prompts.texts().first();
        expected << message;
        QCOMPARE(s.prompts.texts(), expected);
        // A refusal because the report is already posted reloads the list, which leaves it empty.
        // The other two refusals keep the list as it was.
        if (why != QLatin1String("not kept") && why != QLatin1String("voucher"))
            QVERIFY(!gridOf(w)->isEnabled()); // reloaded without the posted one
        // One PU stock card row means only the other station's post happened. Otherwise a null
        // Status shows nothing was posted.
        if (why == QLatin1String("posted") || why == QLatin1String("claimed"))
            QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'PU'")), 1.0);
        else
            QVERIFY(s.value(QStringLiteral("SELECT Status FROM tbInvRRHeader WHERE RecordNumber = 1")).isNull());
    }

    void deleteOfADocumentPostedMeanwhileIsRefused()
    {
        WindowScene s;
        s.item(QStringLiteral("A1"), Pharmacy, 0);
        pending(s, 1);
        pending(s, 2);
        frmRRHeader* w = list(s);
        // Report 1 is posted after the list loaded, so the list still shows it, and it is the row
        // Delete acts on.
        s.post(1); // another station
        s.prompts.answers << Prompt::Answer::Yes;
        click(w, QStringLiteral("cmdOptions(4)"));
        QCOMPARE(s.prompts.texts(), (QStringList{"Are you sure you want to delete this record?",
                                                 "The selected RR has already been posted."}));
        // The refusal reloads the list without report 1 and leaves its lines in place.
        QCOMPARE(column(gridOf(w), frmRRHeader::colRecordNumber), QStringList{"2"});
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 1")), 1.0);

        s.prompts.seen.clear();
        s.prompts.answers << Prompt::Answer::Yes;
        click(w, QStringLiteral("cmdOptions(4)"));
        // With report 2 selected after the reload, the second Delete removes it and leaves the
        // list empty.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader WHERE RecordNumber = 2")), 0.0);
        QVERIFY(!gridOf(w)->isEnabled());
        QCOMPARE(s.logLines(QStringLiteral("Click Delete Purchase Recording.. RR# INV-2")), 1);
    }

    void printShowsTheLayoutOfTheCase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shortForm");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QVariantList>("values");

        QTest::newRow("receiving report") << "PU" << false << "RRFormNew"
                                          << QVariantList{"Test Hospital", "1 Test Street", 1};
        QTest::newRow("short form") << "PU" << true << "RRFormNew_Short"
                                    << QVariantList{"Test Hospital", "1 Test Street", 1};
        // The return layout is used even though shortForm is true.
        QTest::newRow("return") << "RS" << true << "rptReturnByDocument" << QVariantList{"INV-1", "S1"};
    }
    void printShowsTheLayoutOfTheCase()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shortForm);
        QFETCH(QString, layout);
        QFETCH(QVariantList, values);

        WindowScene s;
        s.item(QStringLiteral("A1"), Pharmacy, 0);
        pending(s, 1, {{"SummaryCode", kind}});
        frmRRHeader* w = list(s, kind);
        control<QCheckBox>(w, QStringLiteral("chkShort"))->setChecked(shortForm);
        click(w, QStringLiteral("cmdOptions(2)"));
        const std::shared_ptr<report::Report> r = app::CurrentReport();
        QVERIFY(r);
        QCOMPARE(r->name(), layout);
        // Each expected value is compared with the report's current value at that index, trimmed.
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(r->currentValue(i).toString().trimmed(), values[i].toString());
        // The grand total is the 200 of the single line added by pending().
        QCOMPARE(r->render()->textsNamed(QStringLiteral("grandTotal")).value(0), QStringLiteral("200.00"));
    }

    void thePrintAfterPostingIsTheFullReport()
    {
        WindowScene s;
        s.item(QStringLiteral("A1"), Pharmacy, 0);
        pending(s, 1);
        frmRRHeader* w = list(s);
        // The short form is checked, yet the print offered after posting still uses the full
        // layout.
        control<QCheckBox>(w, QStringLiteral("chkShort"))->setChecked(true);
        // The answers are Post yes and print yes.
        s.prompts.answers << Prompt::Answer::Yes << Prompt::Answer::Yes;
        click(w, QStringLiteral("cmdOptions(3)"));
        QVERIFY(app::CurrentReport());
        QCOMPARE(app::CurrentReport()->name(), QStringLiteral("RRFormNew"));
        // PH0000001 is the RR number that posting gives report 1.
        QCOMPARE(app::CurrentReport()->render()->textsNamed(QStringLiteral("rrNumber")).value(0),
                 QStringLiteral("PH0000001"));
    }
};

// The list windows are widgets, so a full application is needed, not the GUI-less main.
QTEST_MAIN(TestReceivingLists)
#include "tst_receiving_lists.moc"
