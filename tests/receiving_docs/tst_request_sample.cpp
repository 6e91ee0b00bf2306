// Requests for payment on the sample hospital, as the administrator uses
// them: the sample's pending and posted requests listed and printed; a new
// request takes the one delivery no request holds, is saved and posted.
#include "../reference/ReferenceFixture.h"

#include "app/CurrentUser.h"
#include "app/Startup.h"
#include "app/reports/ReportLaunch.h"
#include "receiving_docs/frmReqPaymentHeader.h"
#include "support/Fixtures.h"
#include "tools/SampleData.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

using receiving_docs::frmReqPaymentHeader;
using reftest::control;

namespace {

// The text of column c in each row of the list window's grid, top down; no rows gives an empty
// list.
QStringList column(QWidget* list, int c)
{
    auto* grid = control<QTableView>(list, QStringLiteral("flexMSHHeader"));
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

} // namespace

// Drives the request list window over the sample data: list, print, switch to posted, then a new
// request through its dialogs, then post.
class TestRequestSample : public QObject {
    Q_OBJECT

    QTemporaryDir settings_;

private slots:
    void initTestCase()
    {
        // The settings go to settings_, a temporary directory that lives as long as the test
        // object.
        fixtures::isolateSettings(settings_.path());
        // The reports folder is taken from under INVENTORY_SOURCE_DIR and is set before anything
        // below renders a report.
        qputenv("INVENTORY_REPORTS",
                QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("reports")).toUtf8());
    }

    void theSampleRequestsFromListToPrintedForm()
    {
        // A fresh database filled with the sample data; the record numbers and the invoice checked
        // below come from it.
        testsupport::TestDb t = testsupport::TestDb::fresh();
        sampledata::load(*t.db);
        app::clsCurrentUser user;
        QVERIFY(user.logIn(t.spec, QStringLiteral("ADMIN"), QStringLiteral("admin")));
        app::Session& s = app::session();
        // The shared session is cleared, then given this user and whatever is loaded through the
        // user's own connection, before any window opens.
        s.reset();
        s.CurrentUser = &user;
        db::Database& db = *user.SQLConnection();
        app::LoadHospitalInfo(db, s);
        app::LoadUserRights(db, s, QStringLiteral("ADMIN"));
        s.LocationAccess = app::LoadLocationAccess(db, QStringLiteral("ADMIN"));
        // Dialogs and questions raised from here on are answered from the queues in prompts, in
        // the order they were enqueued.
        testsupport::ScriptedPrompts prompts;
        // The sample's one pending request is expected to name this supplier as payee.
        const QString supplier =
            db.scalar(QStringLiteral("SELECT SupplierName FROM tbInvSupplier WHERE SupplierID = '1'")).toString();

        // The window comes from the registry by name, and loadWindow is called through the
        // meta-object system, so it must stay invokable under that name.
        auto* list = qobject_cast<frmReqPaymentHeader*>(
            app::WindowRegistry::instance().window(QStringLiteral("frmReqPaymentHeader")));
        QMetaObject::invokeMethod(list, "loadWindow");
        list->show();
        QCOMPARE(column(list, frmReqPaymentHeader::colPayee), QStringList{supplier});
        // The listed amount due of the first row ("" if the list were empty), which the printed
        // total must match.
        const QString pendingAmount = column(list, frmReqPaymentHeader::colAmountDue).value(0);

        // Print leaves the report in app::CurrentReport(), which is checked and then rendered to
        // compare its texts.
        list->clickOption(forms::DocumentListWindow::Print);
        QVERIFY(app::CurrentReport());
        const auto form = app::CurrentReport()->render();
        QCOMPARE(form->textsNamed(QStringLiteral("payee")).value(0), supplier);
        QCOMPARE(form->textsNamed(QStringLiteral("total")).value(0), pendingAmount);
        QCOMPARE(form->textsNamed(QStringLiteral("rfp")).value(0), QStringLiteral("RFP-2026-0002"));
        // The first click shows only posted requests, one with status "P"; the second click goes
        // back to the pending list before New.
        list->chkPosted->click();
        QCOMPARE(column(list, frmReqPaymentHeader::colStatus), QStringList{"P"});
        list->chkPosted->click();

        // New: supplier 1, its one delivery on no request, saved unprinted.
        QStringList offered;
        // Each handler queues the handler for the next dialog before the click that opens it, so
        // it is waiting when that dialog appears: supplier prompt, entry, then invoice picker.
        prompts.dialogs.enqueue([&](QDialog* prompt) {
            reftest::showActive(prompt);
            // Focus is set on the box before typing supplier code 1.
            reftest::box(prompt, QStringLiteral("txtSupplierCode"))->setFocus();
            reftest::type(prompt, QStringLiteral("txtSupplierCode"), QStringLiteral("1"));
            prompts.dialogs.enqueue([&](QDialog* entry) {
                reftest::showActive(entry);
                prompts.dialogs.enqueue([&](QDialog* picker) {
                    // Records the invoice number in column 0 of every offered row, then closes the
                    // picker with Select.
                    auto* g = control<QTableView>(picker, QStringLiteral("flexMSHInvoice"));
                    for (int r = 0; r < g->model()->rowCount(); ++r)
                        offered << g->model()->index(r, 0).data().toString();
                    control<QPushButton>(picker, QStringLiteral("cmdSelect"))->click();
                    return picker->result();
                });
                reftest::click(entry, QStringLiteral("cmdInvoice"));
                // The question asked during processing is answered No, so the request is saved
                // without printing.
                prompts.answers.enqueue(app::Prompt::Answer::No); // no print now
                reftest::click(entry, QStringLiteral("cmdProcess"));
                return entry->result();
            });
            // The first option closes the prompt and opens the entry dialog handled above.
            reftest::click(prompt, QStringLiteral("cmdOptions(0)"));
            return prompt->result();
        });
        list->clickOption(forms::DocumentListWindow::New);
        // Supplier 1 has exactly one delivery on no request, SI-10415.
        QCOMPARE(offered, QStringList{"SI-10415"});
        // The new request takes number 3 and is listed above 2.
        QCOMPARE(column(list, frmReqPaymentHeader::colRecordNumber), (QStringList{"3", "2"}));
        // After Post, 3 leaves the pending list and its stored status becomes "P".
        list->clickOption(forms::DocumentListWindow::Post);
        QCOMPARE(column(list, frmReqPaymentHeader::colRecordNumber), QStringList{"2"});
        QCOMPARE(db.scalar(QStringLiteral("SELECT Status FROM tbInvReqPaymentHeader WHERE RecordNumber = 3")).toString(),
                 QStringLiteral("P"));
        // The window, the current report, the registry and the session are all cleared, so nothing
        // is left for later tests in the process.
        list->close();
        app::CurrentReport().reset();
        app::WindowRegistry::instance().clear();
        s.reset();
    }
};

// A full application, since the windows and dialogs are shown.
QTEST_MAIN(TestRequestSample)
#include "tst_request_sample.moc"
