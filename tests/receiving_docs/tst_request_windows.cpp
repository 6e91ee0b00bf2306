// The request-for-payment windows, headless: the list's views and options,
// Post and Delete as claims, a new request from its supplier to its
// printed form, Edit and New each a fresh window, a posted request only
// shown.
#include "WindowScene.h"
#include "../reference/WindowDriver.h"

#include "app/shared/GridEntry.h"
#include "app/shared/frmDispenser.h"
#include "receiving_docs/frmReqPaymentDetails.h"
#include "receiving_docs/frmReqPaymentHeader.h"
#include "receiving_docs/req_payment_procedures.h"
#include "support/DatabaseFaults.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>

using namespace postingtest;
using receiving_docs::frmReqPaymentDetails;
using receiving_docs::frmReqPaymentHeader;
using reftest::box;
using reftest::leave;
using reftest::showActive;
using reftest::text;
using reftest::type;

namespace {

using Option = forms::DocumentListWindow::Option;

// The clerk's signatory E1 and two posted receiving reports of S1, the
// invoices a request can take.
void invoices(WindowScene& s)
{
    // Employee E1 is the signatory the look-up tests expect: typing "e1" or "E1" must end with
    // "JUAN DELA CRUZ" in the name box.
    fixtures::insert(s.db(), QStringLiteral("tbInvEmployee"),
                     {{QStringLiteral("EmployeeID"), QStringLiteral("E1")},
                      {QStringLiteral("EmployeeName"), QStringLiteral("JUAN DELA CRUZ")}});
    // Pairs the same EmployeeId with a DepartmentID in tbPasswordMain, next to the employee row.
    fixtures::insert(s.db(), QStringLiteral("tbPasswordMain"),
                     {{QStringLiteral("EmployeeId"), QStringLiteral("E1")}, {QStringLiteral("DepartmentID"), QStringLiteral("4")}});
    // Item A1 has to exist before the report lines below refer to it.
    fixtures::addItem(s.db(), QStringLiteral("A1"));
    // Builds reports 1 and 2, which the invoice picker lists in that order, so the new-request
    // test's row 1 is report 2.
    for (qint64 n : {1, 2}) {
        // The last argument gives 1000 * n + 234.5, so report 1 carries 1234.5 and report 2
        // carries 2234.5; the new-request test expects the latter as "2,234.50".
        fixtures::Report r = document(n, {line(QStringLiteral("A1"), 2, 1, 500, 1000 * n + 234.5)});
        // Only status "P" reports are meant to be offered as invoices for a request.
        r.status = QStringLiteral("P");
        // "PH000000%1" with n = 2 gives "PH0000002", which comes back in the grid as "PH0000002 /
        // 03/02/2026" together with the report's date.
        r.rrNumber = QStringLiteral("PH000000%1").arg(n);
        // Report n is dated March n at 09:00, so report 2 shows as 03/02/2026.
        r.transDate = QDateTime(QDate(2026, 3, int(n)), QTime(9, 0));
        fixtures::addReport(s.db(), r);
    }
}

// A stored request of S1 for `amount`, with its one line.
qint64 request(WindowScene& s, const QString& payee, const QString& amount, bool posted = false)
{
    // The header is filled directly and saved through the procedures, not through a window, so the
    // list has rows before it opens.
    receiving_docs::RequestHeader h;
    h.payee = payee;
    // Derived from the payee, e.g. "TIN-FIRST", so each request's TIN differs.
    h.tinNumber = QStringLiteral("TIN-") + payee;
    // The amount due stays text here; the same string is parsed below for the line amount, so
    // header and lines agree.
    h.amountDue = amount;
    h.datePrepared = QDate(2026, 3, 1);
    h.dueDate = QDate(2026, 3, 31);
    h.requestedBy = QStringLiteral("E1");
    h.supplierId = Supplier;
    receiving_docs::RequestLine l;
    // Invoice "SI-FIRST" for payee FIRST, distinct per request.
    l.invoice = QStringLiteral("SI-") + payee;
    l.rrNumber = payee + QStringLiteral(" / 03/02/2026");
    l.poNumber = QStringLiteral("N/A");
    l.cbpNumber = QStringLiteral("N/A");
    // The same amount string as the header, parsed into money; "1234" becomes the 1,234.00 that
    // the edit test reads back.
    l.amount = *Money::parse(amount);
    // Two copies of one line are saved, so a request of "1234" totals 2,468.00, and each request
    // has two detail rows, as the delete and nine-line tests count.
    const qint64 n = receiving_docs::saveRequestPayment(s.db(), h, {l, l}, QStringLiteral("CLERK01"));
    // Posting uses the same procedure the other-station steps use, so a posted fixture matches
    // what Post leaves behind.
    if (posted)
        receiving_docs::postRequestPayment(s.db(), n);
    // Record numbers follow save order: the first request saved in a scene is 1.
    return n;
}

// Opens the list by its object name through the scene, which routes the window's prompts into
// s.prompts.
frmReqPaymentHeader* requestList(WindowScene& s)
{
    return s.open<frmReqPaymentHeader>(QStringLiteral("frmReqPaymentHeader"));
}

// The list grid is found by the name flexMSHHeader.
QTableView* listGrid(QWidget* w)
{
    return control<QTableView>(w, QStringLiteral("flexMSHHeader"));
}

// Reads the five cmdOptions buttons in the order New, Edit, Print, Post, Delete, one character
// each; "11110", for example, means all but Delete are enabled.
QString options(QWidget* w)
{
    QString got;
    for (int i = 0; i < 5; ++i)
        got += enabled(w, QStringLiteral("cmdOptions(%1)").arg(i)) ? QLatin1Char('1') : QLatin1Char('0');
    return got;
}

// The next modal window the program opens, driven by `user`.
template <class W = QWidget>
void answer(WindowScene& s, const std::function<void(W*)>& user)
{
    // The handler must be queued before the click that opens the dialog; handlers queued inside
    // another handler serve windows opened later, so the queue order follows the order in which
    // windows open.
    s.prompts.dialogs.enqueue([user](QDialog* d) {
        showActive(d);
        // The caller's W must match the dialog that actually opens; the handler returns whatever
        // result the user code left on the dialog.
        user(static_cast<W*>(d));
        return d->result();
    });
}

// Reads a cell of the details grid grdList by row and column.
QString cell(frmReqPaymentDetails* w, int row, int col)
{
    return control<app::GridEntry>(w, QStringLiteral("grdList"))->cellText(row, col);
}

// In the supplier prompt: the supplier named, then OK.
void chooseSupplier(QDialog* prompt)
{
    // Focus goes to the code box first, so the typing lands where a user would put it.
    box(prompt, QStringLiteral("txtSupplierCode"))->setFocus();
    // The code MEDSUPPLY resolves to the supplier name "MEDSUPPLY INC.", which later becomes the
    // payee.
    type(prompt, QStringLiteral("txtSupplierCode"), QStringLiteral("MEDSUPPLY"));
    // cmdOptions(0) is the prompt's OK button.
    CLICK(prompt, QStringLiteral("cmdOptions(0)"));
}

// The payee is a QPlainTextEdit, so it is read with toPlainText.
QString plainText(QWidget* w, const char* name)
{
    return control<QPlainTextEdit>(w, QLatin1String(name))->toPlainText();
}

} // namespace

// Each slot builds its own WindowScene, so no test sees another's rows, session rights or queued
// prompts.
class TestRequestWindows : public QObject {
    Q_OBJECT

private slots:
    // Pending requests newest first; "Show Posted" lists the posted ones.
    void pendingAndPostedViews()
    {
        WindowScene s;
        invoices(s);
        // Saved as records 1, 2 and 3; only record 2 is posted.
        request(s, QStringLiteral("FIRST"), QStringLiteral("10"));
        request(s, QStringLiteral("PAID"), QStringLiteral("20"), true);
        request(s, QStringLiteral("THIRD"), QStringLiteral("30"));
        frmReqPaymentHeader* w = requestList(s);
        QCOMPARE(w->windowTitle(), QStringLiteral("Request For Payment"));
        QTableView* g = listGrid(w);
        // The pending view leaves out posted record 2 and puts 3 before 1, newest first.
        QCOMPARE(column(g, frmReqPaymentHeader::colRecordNumber), (QStringList{"3", "1"}));
        QCOMPARE(column(g, frmReqPaymentHeader::colPayee), (QStringList{"THIRD", "FIRST"}));
        // Dates show as MM/dd/yyyy: 1 March 2026 gives "03/01/2026".
        QCOMPARE(column(g, frmReqPaymentHeader::colDatePrepared).first(), QStringLiteral("03/01/2026"));
        QCOMPARE(g->model()->headerData(frmReqPaymentHeader::colDatePrepared, Qt::Horizontal).toString(),
                 QStringLiteral("Date Prepared"));
        // The supplier id column is kept in the model but hidden.
        QVERIFY(g->isColumnHidden(frmReqPaymentHeader::colSupplierID));
        // Date cells align right and vertically centred.
        QCOMPARE(g->model()->index(0, frmReqPaymentHeader::colDatePrepared).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        // The checkbox switches the list to posted requests only.
        w->chkPosted->click();
        QCOMPARE(column(g, frmReqPaymentHeader::colPayee), QStringList{"PAID"});
        QCOMPARE(column(g, frmReqPaymentHeader::colStatus), QStringList{"P"});
        // A second click returns to the pending view with its order intact.
        w->chkPosted->click();
        QCOMPARE(column(g, frmReqPaymentHeader::colPayee), (QStringList{"THIRD", "FIRST"}));
        // Switching views raises no prompts.
        QVERIFY(s.prompts.seen.isEmpty());
    }

    // New, Edit, Print, Post, Delete: Delete by the right to delete
    // purchase orders, and never on an empty list.
    void optionStates_data()
    {
        QTest::addColumn<bool>("mayDelete");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QString>("states");
        // With rows, the first four options are on and Delete follows the right.
        QTest::newRow("requests, the right to delete") << true << true << "11111";
        QTest::newRow("requests, no right to delete") << false << true << "11110";
        // With no rows, only New is on, whatever the right.
        QTest::newRow("none, the right to delete") << true << false << "10000";
        QTest::newRow("none") << false << false << "10000";
    }
    void optionStates()
    {
        QFETCH(bool, mayDelete);
        QFETCH(bool, rows);
        QFETCH(QString, states);
        WindowScene s;
        // The right is set before the list is built, so the window reads it when it opens.
        app::session().rights.isPODelete = mayDelete;
        invoices(s);
        if (rows)
            request(s, QStringLiteral("FIRST"), QStringLiteral("10"));
        frmReqPaymentHeader* w = requestList(s);
        QCOMPARE(options(w), states);
        // The grid is disabled exactly when the list is empty.
        QCOMPARE(listGrid(w)->isEnabled(), rows);
        // An empty list runs nothing on its blank row.
        w->clickOption(Option::Delete);
        // Both actions are called directly even if their buttons are disabled.
        w->clickOption(Option::Post);
        // Only the empty case is checked for silence; with rows, the Delete and Post calls here
        // are not examined.
        if (!rows)
            QVERIFY(s.prompts.seen.isEmpty());
    }

    // Post asks, then claims the request: posted once, also when another
    // station posted it since the list was read; No changes nothing.
    void postClaimsTheRequestOnce()
    {
        WindowScene s;
        invoices(s);
        const qint64 first = request(s, QStringLiteral("FIRST"), QStringLiteral("10"));
        request(s, QStringLiteral("SECOND"), QStringLiteral("20"));
        frmReqPaymentHeader* w = requestList(s);
        // The first confirmation is answered No, so the request stays pending and the list is
        // unchanged.
        s.prompts.answers.enqueue(app::Prompt::Answer::No);
        w->clickOption(Option::Post);
        QCOMPARE(column(listGrid(w), frmReqPaymentHeader::colPayee), (QStringList{"SECOND", "FIRST"}));
        // No answer is queued this time; the current row, SECOND, gets posted and leaves the
        // pending list.
        w->clickOption(Option::Post);
        QCOMPARE(column(listGrid(w), frmReqPaymentHeader::colPayee), QStringList{"FIRST"});
        QCOMPARE(s.prompts.seen.last().text,
                 QStringLiteral("Please make sure that all information in this transaction is correct before posting. "
                                "You can no longer edit this transaction after it has been posted. Proceed ?"));
        // Posted meanwhile by another station.
        receiving_docs::postRequestPayment(*s.t.openAnother(), first);
        // The list still shows FIRST, posted meanwhile through a second connection; Post must
        // detect that rather than post it again.
        w->clickOption(Option::Post);
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("This document has already been posted."));
        // After the refusal the list is read again and is empty, so the grid is disabled.
        QVERIFY(!listGrid(w)->isEnabled());
        // Exactly two posted rows show that FIRST was posted once, not twice.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvReqPaymentHeader WHERE Status = 'P'")), 2.0);
    }

    // Delete removes a pending request with its lines; one posted since the
    // list was read is refused and stays whole.
    void deleteOnlyWhatIsPending()
    {
        WindowScene s;
        // The delete right makes Delete available on the list.
        app::session().rights.isPODelete = true;
        invoices(s);
        const qint64 kept = request(s, QStringLiteral("FIRST"), QStringLiteral("10"));
        const qint64 gone = request(s, QStringLiteral("SECOND"), QStringLiteral("20"));
        frmReqPaymentHeader* w = requestList(s);
        w->clickOption(Option::Delete); // the current row: the newest
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Are you sure you want to delete this record?"));
        // Zero detail rows for the deleted record show that its lines went with the header.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvReqPaymentDetails WHERE RecordNumber = ?"), {gone}),
                 0.0);
        // Posts the remaining request through another connection while the list still shows it as
        // pending.
        receiving_docs::postRequestPayment(*s.t.openAnother(), kept);
        w->clickOption(Option::Delete);
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Record can not be cancelled because it has been posted."));
        // Both of kept's two lines are still there after the refusal.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvReqPaymentDetails WHERE RecordNumber = ?"), {kept}),
                 2.0);
        // The list was read again after the refusal and has no pending rows left.
        QVERIFY(!listGrid(w)->isEnabled());
    }

    // New: the supplier, then the entry with its payee; an invoice from
    // the picker; a signatory looked up; saved and its form printed.
    void aNewRequestFromItsSupplierToItsForm()
    {
        WindowScene s;
        invoices(s);
        // The server date fixes both date boxes of a new request to 15 March 2026.
        app::session().ServerDate = QDateTime(QDate(2026, 3, 15), QTime(8, 0));
        frmReqPaymentHeader* list = requestList(s);
        QStringList printed;
        // The supplier prompt's handler is queued before New is clicked at the end; everything up
        // to the closing brace runs inside that click.
        answer<QDialog>(s, [&](QDialog* prompt) {
            // OK with no supplier chosen is refused with a message, and the prompt stays open.
            CLICK(prompt, QStringLiteral("cmdOptions(0)"));
            QCOMPARE(s.prompts.texts().last(), QStringLiteral("Please choose a supplier"));
            // Queued from inside the prompt handler, so it serves the details window opened by the
            // supplier's OK.
            answer<frmReqPaymentDetails>(s, [&](frmReqPaymentDetails* w) {
                QCOMPARE(w->windowTitle(), QStringLiteral("Request For Payment"));
                QCOMPARE(text(w, QStringLiteral("txtRecordNumber")), QStringLiteral("New"));
                QCOMPARE(plainText(w, "txtPayee"), QStringLiteral("MEDSUPPLY INC."));
                QCOMPARE(control<QDateEdit>(w, QStringLiteral("dtPrepared"))->date(), QDate(2026, 3, 15));
                QCOMPARE(control<QDateEdit>(w, QStringLiteral("dtDueDate"))->date(), QDate(2026, 3, 15));
                // The invoice picker's handler must be queued before cmdInvoice opens it.
                s.prompts.dialogs.enqueue([](QDialog* picker) {
                    auto* g = control<QTableView>(picker, QStringLiteral("flexMSHInvoice"));
                    // Row 1 of the picker is the second report.
                    g->setCurrentIndex(g->model()->index(1, 0)); // the second report
                    control<QPushButton>(picker, QStringLiteral("cmdSelect"))->click();
                    return picker->result();
                });
                CLICK(w, QStringLiteral("cmdInvoice"));
                // Row 1 is the grid's first line row; the RR cell joins the RR number and the
                // report date.
                QCOMPARE(cell(w, 1, 0), QStringLiteral("INV-2 / "));
                QCOMPARE(cell(w, 1, 1), QStringLiteral("PH0000002 / 03/02/2026"));
                QCOMPARE(cell(w, 1, 4), QStringLiteral("2,234.50"));
                // The total and the amount due both follow the sum of the lines.
                QCOMPARE(text(w, QStringLiteral("txtTotal")), QStringLiteral("2,234.50"));
                QCOMPARE(text(w, QStringLiteral("txtAmountDue")), QStringLiteral("2,234.50"));
                // gFlexRow is the next free line row: 1 on an empty grid, 2 after one invoice, 3
                // in the two-line edit test.
                QCOMPARE(w->property("gFlexRow").toString(), QStringLiteral("2"));
                // Typed as it comes, "e1" is no employee: the picker offers E1.
                s.prompts.dialogs.enqueue([](QDialog* picker) {
                    // The handler accepts the dispenser with ok(), taking the entry it offers.
                    static_cast<app::frmDispenser*>(picker)->ok();
                    return picker->result();
                });
                // Lower-case "e1" plus Enter triggers the look-up; it comes back upper-cased with
                // the name.
                type(w, QStringLiteral("txtReqByID"), QStringLiteral("e1"));
                reftest::enter(box(w, QStringLiteral("txtReqByID")));
                QCOMPARE(text(w, QStringLiteral("txtReqByID")), QStringLiteral("E1"));
                QCOMPARE(text(w, QStringLiteral("txtReqBy")), QStringLiteral("JUAN DELA CRUZ"));
                // An apostrophe in the RFP number is stored exactly as typed, as checked after the
                // window closes.
                type(w, QStringLiteral("txtRFP"), QStringLiteral("rfp-9 o'clock"));
                // Saved; the form asked for and shown.
                s.prompts.dialogs.enqueue([&](QDialog* viewer) {
                    printed << viewer->windowTitle();
                    // Renders the current report and takes the first text with each name; value(0)
                    // yields an empty string if a name is missing.
                    const auto doc = app::CurrentReport()->render();
                    for (const char* name : {"payee", "total", "requestedBy"})
                        printed << doc->textsNamed(QLatin1String(name)).value(0);
                    // Rejecting closes the viewer without further action.
                    return int(QDialog::Rejected);
                });
                CLICK(w, QStringLiteral("cmdProcess"));
                QCOMPARE(s.prompts.seen.last().text,
                         QStringLiteral("Successfully saved. Do you want to print payment form?"));
                // The details window closes after a successful save.
                QVERIFY(!w->isVisible());
            });
            // Choosing the supplier is what opens the details window queued above, so the checks
            // inside that handler run before this returns.
            chooseSupplier(prompt);
            QCOMPARE(text(prompt, QStringLiteral("txtSupplierName")), QStringLiteral("MEDSUPPLY INC."));
            // The prompt closes once the details window is done.
            QVERIFY(!prompt->isVisible());
        });
        // New is cmdOptions(0) on the list.
        CLICK(list, QStringLiteral("cmdOptions(0)"));
        QCOMPARE(printed,
                 (QStringList{"Request For Payment", "MEDSUPPLY INC.", "2,234.50", "JUAN DELA CRUZ"}));
        // After the save the list is read again and shows the new record 1.
        QCOMPARE(column(listGrid(list), frmReqPaymentHeader::colRecordNumber), QStringList{"1"});
        QCOMPARE(column(listGrid(list), frmReqPaymentHeader::colAmountDue), QStringList{"2,234.50"});
        QCOMPARE(s.value(QStringLiteral("SELECT RFPNumber FROM tbInvReqPaymentHeader")).toString(),
                 QStringLiteral("rfp-9 o'clock"));
        // The line amount is stored as a number, 2234.5.
        QCOMPARE(s.value(QStringLiteral("SELECT Amount FROM tbInvReqPaymentDetails")).toDouble(), 2234.5);
    }

    // A signatory typed is stored only as its look-up found it: a code no
    // employee has opens the picker as Enter does, and the picker closed
    // empties the box and stops Save; nothing of the request changes.
    void aSignatoryIsStoredOnlyAsLookedUp_data()
    {
        // idBox and nameBox are the two boxes of one signatory; column is the header field that
        // stores its id.
        QTest::addColumn<QString>("idBox");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        // NOBODY matches no employee row, so these cases exercise the look-up failing.
        QTest::newRow("requested by nobody") << "txtReqByID" << "txtReqBy" << "RequestedBy" << "NOBODY" << false;
        QTest::newRow("recommended by nobody") << "txtRecomByID" << "txtRecomBy" << "RecommendedBy" << "NOBODY"
                                               << false;
        QTest::newRow("approved by nobody") << "txtApprovedByID" << "txtApproveBy" << "ApprovedBy" << "NOBODY"
                                            << false;
        QTest::newRow("received by nobody") << "txtReceivedByID" << "txtReceivedBy" << "RecievedBy" << "NOBODY"
                                            << false;
        // E1 exists, so this case saves and stores the id.
        QTest::newRow("recommended by an employee") << "txtRecomByID" << "txtRecomBy" << "RecommendedBy" << "E1"
                                                    << true;
    }
    void aSignatoryIsStoredOnlyAsLookedUp()
    {
        QFETCH(QString, idBox);
        QFETCH(QString, nameBox);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        WindowScene s;
        invoices(s);
        // "1234" only sets up a stored request to edit; the snapshot below captures both tables
        // before anything happens.
        request(s, QStringLiteral("FIRST"), QStringLiteral("1234"));
        const QStringList tables{QStringLiteral("tbInvReqPaymentHeader"), QStringLiteral("tbInvReqPaymentDetails")};
        const QStringList before = testsupport::snapshot(s.db(), tables);
        frmReqPaymentHeader* list = requestList(s);
        // Edit opens the current row, the only request.
        answer<frmReqPaymentDetails>(s, [&](frmReqPaymentDetails* w) {
            // The id is typed without Enter, so only Save triggers the look-up.
            type(w, idBox, typed);
            // Answers the print question that follows a successful save.
            s.prompts.answers.enqueue(app::Prompt::Answer::No); // no form printed
            CLICK(w, QStringLiteral("cmdProcess"));
            if (stored) {
                // The look-up filled the name and the save closed the window.
                QCOMPARE(text(w, nameBox), QStringLiteral("JUAN DELA CRUZ"));
                QVERIFY(!w->isVisible());
                return;
            }
            // No handler is queued for the picker, so it closes without a choice.
            QCOMPARE(s.prompts.dialogsSeen.last()->objectName(), QStringLiteral("frmDispenser"));
            // Both boxes are emptied, and the window stays open because Save stopped.
            QCOMPARE(text(w, idBox), QString());
            QCOMPARE(text(w, nameBox), QString());
            QVERIFY(w->isVisible());
            w->reject();
        });
        list->clickOption(Option::Edit);
        // The stored column holds the id exactly as typed, here "E1".
        if (stored)
            QCOMPARE(s.value(QStringLiteral("SELECT %1 FROM tbInvReqPaymentHeader").arg(column)).toString(), typed);
        else
            QCOMPARE(testsupport::snapshot(s.db(), tables), before);
    }

    // An amount due typed into an edited request: past the money limit it
    // is refused at the first save, nothing stored; otherwise it is saved,
    // comes back in money's form, and saves again untouched as it came.
    void anAmountDueComesBackAsSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // once reopened; "" when refused
        // Twenty 9s and 1E308 are both past the limit and are refused.
        QTest::newRow("twenty 9s") << QString(20, QLatin1Char('9')) << "";
        QTest::newRow("1E308") << "1E308" << "";
        // Just below the limit it is accepted and comes back with digit grouping.
        QTest::newRow("just below the limit") << "999999999999.99" << "999,999,999,999.99";
        // Text that is not a number is stored and shown as typed.
        QTest::newRow("words") << "ONE THOUSAND" << "ONE THOUSAND";
    }
    void anAmountDueComesBackAsSaved()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        WindowScene s;
        invoices(s);
        request(s, QStringLiteral("FIRST"), QStringLiteral("1234"));
        const QStringList tables{QStringLiteral("tbInvReqPaymentHeader"), QStringLiteral("tbInvReqPaymentDetails")};
        const QStringList before = testsupport::snapshot(s.db(), tables);
        frmReqPaymentHeader* list = requestList(s);
        answer<frmReqPaymentDetails>(s, [&](frmReqPaymentDetails* w) {
            // Typing replaces the amount due the edited request opened with.
            type(w, QStringLiteral("txtAmountDue"), typed);
            s.prompts.answers.enqueue(app::Prompt::Answer::No); // no form printed
            CLICK(w, QStringLiteral("cmdProcess"));
            if (shown.isEmpty()) {
                // Only the limit error appears; no save question follows, so nothing was written.
                QCOMPARE(s.prompts.texts(),
                         QStringList{QStringLiteral("error : AMOUNT DUE must be less than 1,000,000,000,000...")});
                w->reject();
            }
        });
        list->clickOption(Option::Edit);
        if (shown.isEmpty()) {
            QCOMPARE(testsupport::snapshot(s.db(), tables), before);
            return;
        }
        // The first save's question is the only prompt so far.
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Successfully saved. Do you want to print payment form?")});
        // Two more openings check that the value shows as saved and that saving it again changes
        // nothing; with the first save that makes three save questions.
        for (int opening = 0; opening < 2; ++opening) {
            answer<frmReqPaymentDetails>(s, [&](frmReqPaymentDetails* w) {
                QCOMPARE(text(w, QStringLiteral("txtAmountDue")), shown);
                s.prompts.answers.enqueue(app::Prompt::Answer::No);
                CLICK(w, QStringLiteral("cmdProcess"));
                QVERIFY(!w->isVisible());
            });
            list->clickOption(Option::Edit);
        }
        QCOMPARE(s.prompts.texts().count(QStringLiteral("Successfully saved. Do you want to print payment form?")), 3);
        // The stored text equals what is shown, e.g. "999,999,999,999.99" with its commas.
        QCOMPARE(s.value(QStringLiteral("SELECT AmountDue FROM tbInvReqPaymentHeader")).toString(), shown);
    }

    // Edit shows the stored request, its caption marked once however often
    // it opens; New after it shows nothing of it.
    void editAndNewEachAFreshWindow()
    {
        WindowScene s;
        invoices(s);
        request(s, QStringLiteral("FIRST"), QStringLiteral("1234"));
        frmReqPaymentHeader* list = requestList(s);
        // Opening twice checks that "(EDITING)" is added to the caption only once.
        for (int opening = 0; opening < 2; ++opening) {
            answer<frmReqPaymentDetails>(s, [&](frmReqPaymentDetails* w) {
                QCOMPARE(w->windowTitle(), QStringLiteral("Request For Payment (EDITING)"));
                QCOMPARE(text(w, QStringLiteral("txtRecordNumber")), QStringLiteral("1"));
                QCOMPARE(plainText(w, "txtPayee"), QStringLiteral("FIRST"));
                // Each of the two lines carries 1,234.00, so the total is 2,468.00.
                QCOMPARE(text(w, QStringLiteral("txtAmountDue")), QStringLiteral("1,234.00"));
                QCOMPARE(text(w, QStringLiteral("txtTotal")), QStringLiteral("2,468.00"));
                QCOMPARE(text(w, QStringLiteral("txtReqBy")), QStringLiteral("JUAN DELA CRUZ"));
                // Row 2 is the second line; column 4 holds its amount.
                QCOMPARE(cell(w, 2, 4), QStringLiteral("1,234.00"));
                QCOMPARE(w->property("gFlexRow").toString(), QStringLiteral("3"));
                // A typed amount due stands until the lines change.
                type(w, QStringLiteral("txtAmountDue"), QStringLiteral("1,000.00"));
                // Selects the first line before cmdDelete; the queued No answers the prompt that
                // cmdDelete raises.
                control<app::GridEntry>(w, QStringLiteral("grdList"))->setCurrentCell(1, 1);
                s.prompts.answers.enqueue(app::Prompt::Answer::No);
                CLICK(w, QStringLiteral("cmdDelete"));
                // After cmdDelete the amount due shows 2,468.00, the total of the two lines, not
                // the typed 1,000.00.
                QCOMPARE(text(w, QStringLiteral("txtAmountDue")), QStringLiteral("2,468.00"));
                // Rejecting saves nothing, so the second opening sees the stored values again.
                w->reject();
            });
            list->clickOption(Option::Edit);
        }
        // New comes after the two edits; the prompt handler queues the details window in turn.
        answer<QDialog>(s, [&](QDialog* prompt) {
            answer<frmReqPaymentDetails>(s, [&](frmReqPaymentDetails* w) {
                QCOMPARE(w->windowTitle(), QStringLiteral("Request For Payment"));
                QCOMPARE(text(w, QStringLiteral("txtRecordNumber")), QStringLiteral("New"));
                QCOMPARE(plainText(w, "txtPayee"), QStringLiteral("MEDSUPPLY INC."));
                // None of the edited request's values carry over into the new window.
                for (const char* name : {"txtTinNum", "txtAmountDue", "txtTotal", "txtReqByID", "txtReqBy", "txtRFP"})
                    QVERIFY2(text(w, QLatin1String(name)).isEmpty(), name);
                QVERIFY(cell(w, 1, 1).isEmpty());
                QCOMPARE(w->property("gFlexRow").toString(), QStringLiteral("1"));
                QVERIFY(enabled(w, QStringLiteral("cmdProcess")));
                w->reject();
            });
            chooseSupplier(prompt);
        });
        list->clickOption(Option::New);
        // Four dialogs: two edit windows, the supplier prompt and the new details window.
        QCOMPARE(s.prompts.dialogsSeen.size(), 4);
    }

    // A request stored with more lines than the grid holds shows nine,
    // says so, and cannot be saved, which would drop the others.
    void aRequestOfMoreThanNineLines()
    {
        WindowScene s;
        invoices(s);
        // The request helper already stores two lines, so the nine below make 11.
        const qint64 n = request(s, QStringLiteral("LONG"), QStringLiteral("1"));
        // Nine more detail rows for the same record, each with RRNumber R0 to R8 and amount 1.0.
        for (int i = 0; i < 9; ++i)
            fixtures::insert(s.db(), QStringLiteral("tbInvReqPaymentDetails"),
                             {{QStringLiteral("RecordNumber"), n}, {QStringLiteral("Invoice"), QStringLiteral("X")},
                              {QStringLiteral("RRNumber"), QStringLiteral("R%1").arg(i)},
                              {QStringLiteral("Amount"), 1.0}});
        frmReqPaymentHeader* list = requestList(s);
        answer<frmReqPaymentDetails>(s, [&](frmReqPaymentDetails* w) {
            // The message appears on opening, before the test acts.
            QCOMPARE(s.prompts.texts().last(),
                     QStringLiteral("This request holds 11 invoices; only the first 9 are shown, and it cannot be "
                                    "saved here."));
            // Only the nine lines the grid holds are loaded.
            QCOMPARE(int(w->lines().lines().size()), 9);
            // Save is disabled, so the lines past nine cannot be dropped by saving.
            QVERIFY(!enabled(w, QStringLiteral("cmdProcess")));
            w->reject();
        });
        list->clickOption(Option::Edit);
        // Only the details window opened.
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
    }

    // A posted request opens to be read: nothing can be saved or changed.
    void aPostedRequestIsOnlyShown()
    {
        WindowScene s;
        invoices(s);
        request(s, QStringLiteral("PAID"), QStringLiteral("20"), true);
        frmReqPaymentHeader* list = requestList(s);
        // A posted request is listed only in the posted view, so Edit opens it from there.
        list->chkPosted->click();
        answer<frmReqPaymentDetails>(s, [&](frmReqPaymentDetails* w) {
            QCOMPARE(plainText(w, "txtPayee"), QStringLiteral("PAID"));
            // Save, invoice pick and line delete are all disabled.
            for (const char* name : {"cmdProcess", "cmdInvoice", "cmdDelete"})
                QVERIFY2(!enabled(w, QLatin1String(name)), name);
            // Column 1 of the grid is locked against edits.
            QVERIFY(control<app::GridEntry>(w, QStringLiteral("grdList"))->colLocked(1));
            QVERIFY(w->readOnly());
            w->reject();
        });
        list->clickOption(Option::Edit);
        // Only the details window opened.
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
    }
};

// Runs every private slot of the class as a Qt test; the _data slots feed the rows of the test
// with the same name.
QTEST_MAIN(TestRequestWindows)
#include "tst_request_windows.moc"
