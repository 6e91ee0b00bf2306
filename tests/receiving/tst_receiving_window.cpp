// The receiving entry window, headless: opened by name as the receiving
// list opens it, driven by its controls, its prompts answered from a script.
#include "ReceivingWindow.h"

#include "app/ScreenFit.h"
#include "app/WindowRegistry.h"
#include "app/shared/frmDeletePassword.h"
#include "receiving/ReceivingSave.h"
#include "support/EntryRows.h"
#include "support/LeavingKeys.h"
#include "support/OrderFixtures.h"

#include <QDialog>

using namespace rectest;
namespace entryrows = testsupport::entryrows;

namespace {

// The invoice picker of the receiving documents, as the entry relies on it:
// its opening clears the line it handed back; the test, as the user, picks a
// report or one of its lines.
class InvoicePicker : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString SupplierID MEMBER SupplierID)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
    Q_PROPERTY(QString InvoiceNum MEMBER InvoiceNum)
    Q_PROPERTY(QString SummaryCode MEMBER SummaryCode)
    Q_PROPERTY(QString PU_Type MEMBER PU_Type)
    Q_PROPERTY(qlonglong RecordNumber MEMBER RecordNumber)
    Q_PROPERTY(QString ItemID MEMBER ItemID)
    Q_PROPERTY(double NetCost MEMBER NetCost)
    Q_PROPERTY(QString ExpirationDate MEMBER ExpirationDate)
    Q_PROPERTY(QString LotNumber MEMBER LotNumber)
    Q_PROPERTY(double Quantity MEMBER Quantity)
    Q_PROPERTY(int Packing MEMBER Packing)
public:
    QString SupplierID, LocationID, InvoiceNum, SummaryCode, PU_Type, ItemID, ExpirationDate, LotNumber;
    qlonglong RecordNumber = 0;
    double NetCost = 0, Quantity = 0;
    int Packing = 0;

    Q_INVOKABLE void loadWindow()
    {
        ItemID.clear();
        NetCost = 0;
        ExpirationDate.clear();
        LotNumber.clear();
    }
};

InvoicePicker* standInPicker()
{
    app::WindowRegistry& r = app::WindowRegistry::instance();
    r.registerWindow(QStringLiteral("frmInvoiceList"), [] { return new InvoicePicker; });
    return r.get<InvoicePicker>(QStringLiteral("frmInvoiceList"));
}

QString caption(QWidget* w)
{
    return w->windowTitle();
}

bool shown(QWidget* w, const char* name)
{
    return !control(w, QLatin1String(name))->isHidden();
}

// A pending report of supplier 101 at location 19 over order PO-7, saved as
// the window saves: lines of 10001 (order line 1) unless told otherwise.
qint64 savedReport(Store& s, int lines, const QString& lastItem = QStringLiteral("10001"))
{
    receiving::ReceivingHeader h;
    h.locationId = QStringLiteral("19");
    h.supplierId = QStringLiteral("101");
    h.transDate = QDateTime(QDate(2025, 3, 4), QTime(14, 5, 6));
    h.transNum = QStringLiteral("SI-77");
    h.poNumber = QStringLiteral("PO-7");
    h.invoiceDate = h.poDate = h.rivDate = QDateTime(QDate(2025, 3, 1), QTime(8, 0));
    h.poRecordNumber = 7;
    h.purchaseType = 1;
    h.deliveryNum = QStringLiteral("DR-9");
    h.deliveryDate = QDate(2025, 3, 4);
    h.termsId = 3;
    std::vector<receiving::ReceivingLine> rows;
    for (int i = 0; i < lines; ++i) {
        receiving::ReceivingLine l;
        l.itemId = i == lines - 1 ? lastItem : QStringLiteral("10001");
        l.listCost = 50;
        l.packing = 10;
        l.quantity = 10;
        l.totalCost = 500;
        l.netCost = 5;
        l.regular = true;
        l.poRecordNumber = 7;
        l.poSequence = 1;
        l.poNumber = QStringLiteral("PO-7");
        l.averageCost = Money::fromUnits(5);
        l.vatInclusive = QStringLiteral("N");
        rows.push_back(l);
    }
    return receiving::saveReceivingReport(s.db(), h, rows).recordNumber;
}

} // namespace

class TestReceivingWindow : public QObject {
    Q_OBJECT

private slots:
    void newReportIsClosedUntilTheTypeIsConfirmed()
    {
        Store s;
        frmPurchaseRecording* w = open(s);
        QCOMPARE(caption(w), QStringLiteral("Receiving Stock Entry"));
        for (const char* closed : {"fraTrans", "fraItem", "fraButton1", "fraButton2", "grdDetails"})
            QVERIFY2(!control(w, QLatin1String(closed))->isEnabled(), closed);
        for (const char* open : {"cboTransType", "chkManual", "cmdConfirm", "cmdExit"})
            QVERIFY2(control(w, QLatin1String(open))->isEnabled(), open);
        QVERIFY(shown(w, "fraCaption"));
        // The pickers open on the server's moment and go no later.
        auto* received = control<QDateTimeEdit>(w, QStringLiteral("txtTransDate"));
        QCOMPARE(received->dateTime(), app::session().ServerDate);
        QCOMPARE(received->maximumDateTime(), app::session().ServerDate);
        // No invoice picker is registered yet: no correction can start.
        QVERIFY(!enabled(w, QStringLiteral("cmdInvoice")));

        confirmType(w, 3);
        for (const char* opened : {"fraTrans", "fraItem", "fraButton1", "fraButton2", "grdDetails"})
            QVERIFY2(control(w, QLatin1String(opened))->isEnabled(), opened);
        QVERIFY(!shown(w, "fraCaption"));
        QVERIFY(!shown(w, "chkManual"));
        QVERIFY(!enabled(w, QStringLiteral("cboTransType")));
        QVERIFY(!enabled(w, QStringLiteral("cmdConfirm")));
    }

    // At its tallest, an emergency purchase with its purchaser shown, the
    // window fits what a taskbar leaves of a 1280x720 screen, framed as
    // icewm frames it: its title bar and its Save in sight.
    void anEmergencyPurchaseFitsA720PixelScreen()
    {
        Store s;
        frmPurchaseRecording* w = open(s);
        confirmType(w, 2);
        QVERIFY(shown(w, "txtPurchaserCode"));
        app::settleLayouts(w);
        const QSize framed = app::smallestInside(w) + QSize(5 + 5, 24 + 5);
        QVERIFY2(framed.width() <= 1280 && framed.height() <= 720 - 26,
                 qPrintable(QStringLiteral("%1x%2").arg(framed.width()).arg(framed.height())));
    }

    // What the type, manual receiving and the site switch on.
    void switches_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("multiAllowed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shownControls");
        QTest::addColumn<QStringList>("hiddenControls");
        QTest::addColumn<QStringList>("enabledControls");
        QTest::addColumn<QStringList>("disabledControls");
        QTest::newRow("emergency purchase shows the purchaser")
            << "" << 2 << false << true << "Receiving Stock Entry"
            << QStringList{"lblPurchaser", "txtPurchaserCode", "txtPurchaserName", "cmdPur", "chkAll", "cmdAdd"}
            << QStringList{"lblRRNumber", "txtRRNumber"} << QStringList{"chkMultiple", "txtPONumber"}
            << QStringList{"cmdPO"};
        QTest::newRow("regular purchase takes its lines from an order")
            << "" << 1 << false << true << "Receiving Stock Entry" << QStringList{"txtAddDiscount", "lblFixedDiscount"}
            << QStringList{"lblPurchaser", "cmdAdd"} << QStringList{"cmdPO", "chkMultiple"}
            << QStringList{"txtPONumber"};
        QTest::newRow("manual receiving") << "" << 1 << true << true << "Receiving Stock Entry (Manual Entry)"
                                          << QStringList{} << QStringList{"chkManual"} << QStringList{"txtPONumber"}
                                          << QStringList{"chkMultiple"};
        QTest::newRow("KOVA has no fixed discount") << "KOVA" << 3 << false << true << "Receiving Stock Entry"
                                                    << QStringList{"cmdAdd"} << QStringList{"txtAddDiscount", "lblFixedDiscount"}
                                                    << QStringList{} << QStringList{};
        QTest::newRow("several orders not allowed") << "" << 1 << false << false << "Receiving Stock Entry"
                                                    << QStringList{} << QStringList{} << QStringList{}
                                                    << QStringList{"chkMultiple"};
    }
    void switches()
    {
        QFETCH(QString, site);
        QFETCH(int, type);
        QFETCH(bool, manual);
        QFETCH(bool, multiAllowed);
        QFETCH(QString, title);
        QFETCH(QStringList, shownControls);
        QFETCH(QStringList, hiddenControls);
        QFETCH(QStringList, enabledControls);
        QFETCH(QStringList, disabledControls);
        Store s(site);
        app::session().hospital.IsAllowMultiPO = multiAllowed;
        frmPurchaseRecording* w = open(s);
        check(w, "chkManual")->setChecked(manual);
        confirmType(w, type);
        QCOMPARE(caption(w), title);
        for (const QString& c : shownControls)
            QVERIFY2(!control(w, c)->isHidden(), qPrintable(c));
        for (const QString& c : hiddenControls)
            QVERIFY2(control(w, c)->isHidden(), qPrintable(c));
        for (const QString& c : enabledControls)
            QVERIFY2(control(w, c)->isEnabled(), qPrintable(c));
        for (const QString& c : disabledControls)
            QVERIFY2(!control(w, c)->isEnabled(), qPrintable(c));
    }

    // Each type chosen before confirming decides alone whether items are
    // typed freely.
    void anotherTypeBeforeConfirming()
    {
        Store s;
        frmPurchaseRecording* w = open(s);
        auto* type = control<QComboBox>(w, QStringLiteral("cboTransType"));
        app::selectComboCode(type, QStringLiteral("3"));
        QVERIFY(!box(w, QStringLiteral("txtProdCode"))->isReadOnly());
        QVERIFY(shown(w, "cmdAdd"));
        app::selectComboCode(type, QStringLiteral("1"));
        QVERIFY(box(w, QStringLiteral("txtProdCode"))->isReadOnly());
        QVERIFY(!shown(w, "cmdAdd"));
        // (the header stays closed until the type is confirmed)
        QVERIFY(!control(w, QStringLiteral("cmdPO"))->testAttribute(Qt::WA_ForceDisabled));
        QVERIFY(control(w, QStringLiteral("txtPONumber"))->testAttribute(Qt::WA_ForceDisabled));
    }

    // An item is taken once however the entry row became current: a click
    // or a key in the grid after a line was changed, or "&Update List"
    // moving on to it; a line chosen in the grid is changed in place.
    void aLineIsTakenOnceHoweverItsRowIsChosen_data()
    {
        entryrows::addCases({"10001x1", "10002x2", "x"}, {"10001x1", "10002x1", "x"}, {"10001x3", "10002x2", "x"});
    }
    void aLineIsTakenOnceHoweverItsRowIsChosen()
    {
        QFETCH(QString, reached);
        QFETCH(int, row);
        QFETCH(QStringList, lines);
        Store s;
        frmPurchaseRecording* w = open(s);
        confirmType(w, 3);
        enterLine(w, QStringLiteral("10001"), QStringLiteral("1"));
        enterLine(w, QStringLiteral("10002"), QStringLiteral("1"), QStringLiteral("L1"), QStringLiteral("12/31/2027"));
        QTableView* grid = rectest::lines(w);
        if (reached != QLatin1String("commit")) {
            // A line chosen and changed; the commit stands on the entry row
            // again, and the line is chosen once more.
            entryrows::clickRow(grid, 1);
            QCOMPARE(text(w, QStringLiteral("txtProdCode")), QStringLiteral("10002"));
            enterBox(w, "txtWithdraw", QStringLiteral("2"), "txtLotNumber");
            click(w, QStringLiteral("cmdOK"));
            entryrows::clickRow(grid, 1);
            QVERIFY(grid->hasFocus());
            entryrows::reachRow(grid, reached, row, box(w, QStringLiteral("txtWithdraw")));
            QCOMPARE(grid->currentIndex().row(), row);
        }
        if (row == 2)
            enterBox(w, "txtProdCode", QStringLiteral("10001"), "txtProdName");
        enterBox(w, "txtWithdraw", QStringLiteral("3"), "txtLotNumber");
        click(w, QStringLiteral("cmdOK"));
        QCOMPARE(s.prompts.texts(), row == 2 ? QStringList{QStringLiteral("Item is already entered. ")} : QStringList());
        QCOMPARE(entryrows::rows(grid, receiving::ColItemID, receiving::ColQuantity), lines);
    }

    // Enter in the requisitioner's box looks the code up, then moves on as
    // Tab does, unless the look-up put the list of users before the user:
    // closed without a choice, the keys are in the box again once the window
    // has its activation back (late, as a window manager gives it).
    void enterInTheRequisitionerAfterItsLookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pickers");
        QTest::newRow("nobody of that code: the list of users") << "ZZZ" << 1;
        QTest::newRow("found at once") << "CLERK01" << 0;
    }
    void enterInTheRequisitionerAfterItsLookUp()
    {
        QFETCH(QString, typed);
        QFETCH(int, pickers);
        Store s;
        s.insert("tbInvEmployee", {{"EmployeeID", "CLERK01"}, {"EmployeeName", "ANA REYES"}});
        frmPurchaseRecording* w = open(s);
        confirmType(w, 3);
        QLineEdit* req = box(w, QStringLiteral("txtReq"));
        req->setFocus();
        QTest::keyClicks(req, typed);
        s.prompts.dialogs.enqueue([](QDialog* picker) {
            QApplication::setActiveWindow(picker);
            return int(QDialog::Rejected);
        });
        QTest::keyClick(req, Qt::Key_Return);
        QCOMPARE(s.prompts.dialogsSeen.size(), pickers);
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget() == req, pickers > 0);
    }

    // A box left by a key whose check accepts after a question answered so
    // the value stands, or after a message that only informs, lets the key
    // go on, and the key pressed again asks nothing more; a refusal keeps
    // the keys in the box. A check that sends the keys elsewhere has them
    // there.
    void aCheckThatAcceptsLetsTheKeyGoOn_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("keysEnd"); // empty: anywhere but the box
        using app::Prompt;
        const QString cost = QStringLiteral("Warning! The List Cost has been changed from the previous delivery. "
                                            "Are you certain that it is correct?");
        const QString packing = QStringLiteral("Warning! The packing has been changed from the previous delivery. "
                                               "Are you certain that it is correct?");
        const QString noOrder = QStringLiteral("P.O. # is not in record.");
        const QString noSupplier = QStringLiteral("Please enter the suppliercode.");
        for (int k = 0; k < testsupport::leavingKeys().size(); ++k) {
            const QString key = QLatin1String(testsupport::leavingKeys().at(k).name);
            const auto row = [&](const char* name) { return &QTest::newRow(qPrintable(name + (", " + key))); };
            *row("list cost changed, Yes") << "txtUnitCost" << "60" << "" << k << int(Prompt::Answer::Yes) << cost << "";
            *row("list cost changed, No") << "txtUnitCost" << "60" << "" << k << int(Prompt::Answer::No) << cost
                                          << "txtUnitCost";
            *row("packing changed, Yes") << "txtNewPacking" << "12" << "" << k << int(Prompt::Answer::Yes) << packing
                                         << "";
            *row("packing changed, No") << "txtNewPacking" << "12" << "" << k << int(Prompt::Answer::No) << packing
                                        << "txtNewPacking";
            // Tab and Enter take the keys from the order number to its
            // "...", which looks the order up itself: only Shift+Tab leaves
            // the box for elsewhere.
            if (testsupport::leavingKeys().at(k).key != Qt::Key_Backtab)
                continue;
            *row("another supplier's order, OK") << "txtPONumber" << "PO-9" << "101" << k << int(Prompt::Answer::Ok)
                                                 << noOrder << "";
            *row("no supplier, OK") << "txtPONumber" << "PO-9" << "" << k << int(Prompt::Answer::Ok) << noSupplier
                                    << "txtSupplierCode";
        }
    }
    void aCheckThatAcceptsLetsTheKeyGoOn()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, supplier);
        QFETCH(int, key);
        QFETCH(int, answer);
        QFETCH(QString, prompt);
        QFETCH(QString, keysEnd);
        Store s;
        // Another supplier's order at the store: found there, yet not an
        // order of supplier 101's report.
        fixtures::purchaseOrder(s.db(), 9, QStringLiteral("PO-9"), QStringLiteral("102"), QStringLiteral("19"),
                                {{QStringLiteral("10001"), 1, 50, 10}});
        frmPurchaseRecording* w = open(s);
        if (boxName == QLatin1String("txtPONumber")) {
            // A regular purchase whose Manual tick was taken back before
            // confirming: the number box is open and looks the order up.
            app::selectComboCode(control<QComboBox>(w, QStringLiteral("cboTransType")), QStringLiteral("1"));
            check(w, "chkManual")->click();
            check(w, "chkManual")->click();
            click(w, QStringLiteral("cmdConfirm"));
        } else {
            confirmType(w, 3);
            enterBox(w, "txtProdCode", QStringLiteral("10001"), "txtProdName");
        }
        if (!supplier.isEmpty())
            enterBox(w, "txtSupplierCode", supplier, "txtDocNum");
        QVERIFY(s.prompts.seen.isEmpty());
        QLineEdit* left = box(w, boxName);
        left->setFocus();
        left->selectAll();
        QTest::keyClicks(left, typed);
        s.prompts.answers.enqueue(app::Prompt::Answer(answer));
        QWidget* keys = testsupport::pressToLeave(left, key);
        QCOMPARE(s.prompts.texts(), QStringList{prompt});
        QVERIFY(s.prompts.dialogsSeen.isEmpty());
        if (keysEnd.isEmpty())
            QVERIFY(keys != left);
        else
            QCOMPARE(keys, control(w, keysEnd));
        if (keys != left) {
            // The key pressed again moves on from where the keys are.
            QWidget* next = testsupport::pressToLeave(keys, key);
            QCOMPARE(s.prompts.seen.size(), 1);
            QVERIFY(next != keys);
        }
    }

    void keys()
    {
        Store s;
        frmPurchaseRecording* w = open(s);
        confirmType(w, 3);
        QLineEdit* remarks = box(w, QStringLiteral("txtRemarks"));
        remarks->setFocus();
        QTest::keyClicks(remarks, QStringLiteral("o'brien"));
        QCOMPARE(remarks->text(), QStringLiteral("OBRIEN"));
        QLineEdit* delivery = box(w, QStringLiteral("txtDeliveryNum"));
        delivery->setFocus();
        QTest::keyClick(delivery, Qt::Key_Return);
        QVERIFY(!delivery->hasFocus());

        s.prompts.answers.enqueue(app::Prompt::Answer::No);
        CLICK(w, QStringLiteral("cmdExit"));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Are you sure you want to exit without saving?")});
        QVERIFY(w->isVisible());
        QCOMPARE(remarks->text(), QStringLiteral("OBRIEN"));
        QTest::keyClick(remarks, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(s.prompts.seen.size(), 1); // Escape asks nothing
        QVERIFY(!app::session().RefreshDocumentList);
    }

    // A correction of a posted report picked in the invoice picker, saved
    // with a supervisor's approval; a cancelled approval saves nothing.
    void correctionWithApproval()
    {
        Store s;
        s.supervisor();
        app::session().hospital.IsApproveCorrection = true;
        InvoicePicker* picker = standInPicker();
        fixtures::postedReport(s.db(), 40, QStringLiteral("RR-40"), QStringLiteral("SI-40"), QStringLiteral("101"),
                               QStringLiteral("19"), QStringLiteral("PO-7"),
                               {{QStringLiteral("10002"), 10, 12, 120, 7, 1, QStringLiteral("L9")}});
        // Its order had no requisition date.
        s.db().exec(QStringLiteral("UPDATE tbInvRRHeader SET RIVDate = NULL WHERE RecordNumber = 40"));
        // A later report of the same invoice is not the one picked.
        fixtures::postedReport(s.db(), 41, QStringLiteral("RR-41"), QStringLiteral("SI-40"), QStringLiteral("101"),
                               QStringLiteral("19"), QStringLiteral("PO-8"), {{QStringLiteral("10002"), 1, 12, 120, 0, 0, {}}});
        frmPurchaseRecording* w = open(s);
        confirmType(w, 1);
        enterBox(w, "txtSupplierCode", QStringLiteral("101"), "txtDocNum");
        QVERIFY(enabled(w, QStringLiteral("cmdInvoice")));
        s.prompts.dialogs.enqueue([](QDialog* d) {
            auto* p = static_cast<InvoicePicker*>(d);
            p->InvoiceNum = QStringLiteral("SI-40");
            p->RecordNumber = 40;
            return int(QDialog::Accepted);
        });
        CLICK(w, QStringLiteral("cmdInvoice"));
        QCOMPARE(picker->SupplierID, QStringLiteral("101"));
        QCOMPARE(picker->SummaryCode, QStringLiteral("PU"));
        QCOMPARE(caption(w), QStringLiteral("Receiving Stock Entry ( CORRECTION ENTRY )"));
        QCOMPARE(text(w, QStringLiteral("txtRRNumber")), QStringLiteral("RR-40"));
        QCOMPARE(text(w, QStringLiteral("txtPONumber")), QStringLiteral("PO-7"));
        // The order has no requisition date: its box shows none.
        QCOMPARE(control<QDateTimeEdit>(w, QStringLiteral("dpRIV"))->text().trimmed(), QString());

        s.prompts.dialogs.enqueue([](QDialog* d) {
            auto* p = static_cast<InvoicePicker*>(d);
            p->ItemID = QStringLiteral("10002");
            p->NetCost = 120;
            p->ExpirationDate = QStringLiteral("05/31/2027");
            p->LotNumber = QStringLiteral("L9");
            p->Quantity = 10;
            p->Packing = 12;
            return int(QDialog::Accepted);
        });
        picker->RecordNumber = 41; // as another opening left it
        CLICK(w, QStringLiteral("cmdCode"));
        QCOMPARE(picker->InvoiceNum, QStringLiteral("SI-40"));
        QCOMPARE(picker->RecordNumber, 40); // the lines of the report corrected
        QCOMPARE(text(w, QStringLiteral("txtUnitCost")), QStringLiteral("120"));
        QCOMPARE(text(w, QStringLiteral("txtExpiration")), QStringLiteral("05/31/2027"));
        QVERIFY(!enabled(w, QStringLiteral("txtExpiration")));
        // 120 pieces were received; 11 packs of 12 would take back more.
        QCOMPARE(control<QLabel>(w, QStringLiteral("lblStockQty"))->text(), QStringLiteral("120"));
        enterBox(w, "txtWithdraw", QStringLiteral("11"), "txtLotNumber");
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Correction entry is greater than quantity received."));
        enterBox(w, "txtWithdraw", QStringLiteral("2"), "txtLotNumber");
        QCOMPARE(text(w, QStringLiteral("txtWithdraw")), QStringLiteral("2.00"));
        CLICK(w, QStringLiteral("cmdOK"));
        QCOMPARE(lines(w)->model()->index(0, 4).data().toString(), QStringLiteral("2"));

        // The supervisor's dialog closed without approval: nothing saved.
        const int before = s.count(QStringLiteral("tbInvRRHeader"));
        s.prompts.dialogs.enqueue([](QDialog*) { return int(QDialog::Rejected); });
        CLICK(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.count(QStringLiteral("tbInvRRHeader")), before);
        QVERIFY(w->isVisible());

        s.prompts.dialogs.enqueue([](QDialog* d) {
            type(d, QStringLiteral("txtID"), QStringLiteral("SUP01"));
            type(d, QStringLiteral("txtPassword"), QStringLiteral("pw"));
            static_cast<app::frmDeletePassword*>(d)->enter();
            return d->result();
        });
        CLICK(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Request successfully Verified!"));
        QVERIFY(!w->isVisible());
        const auto h = s.db().selectOne(QStringLiteral("SELECT * FROM tbInvRRHeader WHERE CorrectionEntry = 1"));
        QVERIFY(h);
        QCOMPARE(h->text(QStringLiteral("RRNumber")), QStringLiteral("RR-40"));
        QCOMPARE(h->integer(QStringLiteral("OldRecordNumber")), qint64(40));
        QCOMPARE(h->text(QStringLiteral("Approvedby")), QStringLiteral("SUP01"));
        QVERIFY(h->isNull(QStringLiteral("RIVDate")));
        const qint64 n = h->integer(QStringLiteral("RecordNumber"));
        const auto line = s.db().selectOne(QStringLiteral("SELECT * FROM tbInvRRDetails WHERE RecordNumber = ?"), {n});
        QCOMPARE(line->number(QStringLiteral("Quantity")), -2.0);
        QCOMPARE(line->number(QStringLiteral("TotalNetCost")), -240.0);
        QCOMPARE(line->number(QStringLiteral("NetCost")), 10.0);
        QCOMPARE(line->text(QStringLiteral("LotNumber")), QStringLiteral("L9"));

        // Opened again, it is a correction once.
        w = open(s, n);
        QCOMPARE(caption(w), QStringLiteral("Receiving Stock Entry ( CORRECTION ENTRY )"));
        QVERIFY(shown(w, "txtRRNumber"));
        QCOMPARE(text(w, QStringLiteral("txtWithdraw")), QStringLiteral("2"));
    }

    // Editing a report saved against an order: a line shown and left
    // through its code box keeps its order line; a code the order does not
    // hold is refused; the received date and delivery number stay.
    void editOfAnOrderBasedReport()
    {
        Store s;
        fixtures::purchaseOrder(s.db(), 7, QStringLiteral("PO-7"), QStringLiteral("101"), QStringLiteral("19"),
                                {{QStringLiteral("10001"), 10, 50, 10}});
        const qint64 n = savedReport(s, 1);
        QCOMPARE(s.value(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails")).toString(), QStringLiteral("X"));
        frmPurchaseRecording* w = open(s, n);
        QCOMPARE(text(w, QStringLiteral("txtDeliveryNum")), QStringLiteral("DR-9"));
        QTableView* grid = lines(w);
        const QPoint first = grid->visualRect(grid->model()->index(0, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first);
        QVERIFY(box(w, QStringLiteral("txtProdCode"))->hasFocus());
        QTest::keyClick(box(w, QStringLiteral("txtProdCode")), Qt::Key_Return);
        QVERIFY(s.prompts.texts().isEmpty());
        QCOMPARE(text(w, QStringLiteral("txtProdCode")), QStringLiteral("10001"));
        enterBox(w, "txtWithdraw", QStringLiteral("8"), "txtLotNumber");
        QCOMPARE(text(w, QStringLiteral("txtTotalCost")), QStringLiteral("400.00000"));
        CLICK(w, QStringLiteral("cmdOK"));
        QVERIFY2(s.prompts.texts().isEmpty(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(grid->model()->index(0, 4).data().toString(), QStringLiteral("8"));

        // The commit left an empty line taking its item from the order.
        box(w, QStringLiteral("txtProdCode"))->setText(QStringLiteral("10002"));
        leave(box(w, QStringLiteral("txtProdCode")), box(w, QStringLiteral("txtLotNumber")));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Item is not in the purchase order...")});
        QCOMPARE(control<QLabel>(w, QStringLiteral("lblQtyOrdered"))->text(), QStringLiteral("0 "));
        QVERIFY(text(w, QStringLiteral("txtProdName")).isEmpty());
        QVERIFY(text(w, QStringLiteral("txtUnitCost")).isEmpty());
        box(w, QStringLiteral("txtProdCode"))->clear();
        leave(box(w, QStringLiteral("txtProdCode")), box(w, QStringLiteral("txtLotNumber")));

        CLICK(w, QStringLiteral("cmdSave"));
        QVERIFY(!w->isVisible());
        QCOMPARE(s.value(QStringLiteral("SELECT Quantity FROM tbInvRRDetails")).toDouble(), 8.0);
        QCOMPARE(s.value(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails")).toString(), QStringLiteral("X"));
        const auto h = s.db().selectOne(QStringLiteral("SELECT TransDate, DeliveryNum, PORecordNumber FROM tbInvRRHeader"));
        QCOMPARE(h->integer(QStringLiteral("PORecordNumber")), qint64(7));
        QCOMPARE(h->dateTime(QStringLiteral("TransDate")), QDateTime(QDate(2025, 3, 4), QTime(14, 5, 6)));
        QCOMPARE(h->text(QStringLiteral("DeliveryNum")), QStringLiteral("DR-9"));
    }

    // Every date box of the header at its "no date" (as an order or a
    // corrected report without that date leaves it) takes a date typed over
    // it: the box shows the date it holds, and the report is saved with it.
    void aNoDateBoxTakesATypedDate_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("column");
        QTest::newRow("invoice date") << "dpInvoice" << "InvoiceDate";
        QTest::newRow("order date") << "dpPO" << "PODate";
        QTest::newRow("requisition date") << "dpRIV" << "RIVDate";
    }
    void aNoDateBoxTakesATypedDate()
    {
        QFETCH(QString, picker);
        QFETCH(QString, column);
        Store s;
        app::session().ServerDate = QDateTime(QDate(2026, 6, 1), QTime(10, 0));
        const qint64 n = savedReport(s, 1);
        frmPurchaseRecording* w = open(s, n);
        auto* dateBox = control<QDateTimeEdit>(w, picker);
        QVERIFY(dateBox->isEnabled());
        dateBox->setDateTime(dateBox->minimumDateTime());
        QCOMPARE(dateBox->text().trimmed(), QString());
        auto* line = dateBox->findChild<QLineEdit*>();
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, line->height() / 2));
        QTest::keyClicks(dateBox, QStringLiteral("03/15/2026 10:30:00 AM"));
        QTest::keyClick(dateBox, Qt::Key_Tab);
        const QDateTime typed(QDate(2026, 3, 15), QTime(10, 30));
        QCOMPARE(dateBox->text(), QStringLiteral("03/15/2026 10:30:00 AM"));
        QCOMPARE(dateBox->dateTime(), typed);

        CLICK(w, QStringLiteral("cmdSave"));
        QVERIFY2(s.prompts.texts().isEmpty(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        QVERIFY(!w->isVisible());
        QCOMPARE(s.db()
                     .selectOne(QStringLiteral("SELECT %1 FROM tbInvRRHeader WHERE RecordNumber = ?").arg(column), {n})
                     ->dateTime(column),
                 typed);
    }

    // The store's grant taken away while a report of it is open: its save
    // is refused and writes nothing.
    void aStoreNoLongerGrantedIsRefusedAtSave()
    {
        Store s;
        const qint64 n = savedReport(s, 1);
        frmPurchaseRecording* w = open(s, n);
        type(w, QStringLiteral("txtRemarks"), QStringLiteral("CHANGED"));
        s.db().exec(QStringLiteral("DELETE FROM tbInvUserLocation"));
        CLICK(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Unauthorized Access...")});
        QVERIFY(w->isVisible());
        QVERIFY(s.value(QStringLiteral("SELECT Remarks FROM tbInvRRHeader")).toString().isEmpty());
    }

    // A save that fails on its 30th line writes nothing and leaves the
    // window as it was, open with what was entered.
    void failedSaveLeavesTheWindowAsItWas()
    {
        Store s;
        s.item("10003", "GAUZE", 1, 10, 1, false);
        const qint64 n = savedReport(s, 30, QStringLiteral("10003"));
        if (s.db().engine() == db::Engine::SQLite) {
            s.db().exec(QStringLiteral("CREATE TRIGGER refuse_line AFTER INSERT ON tbInvRRDetails "
                                       "WHEN NEW.ItemID = '10003' BEGIN SELECT RAISE(ABORT, 'line refused'); END"));
        } else {
            s.db().exec(QStringLiteral("CREATE FUNCTION refuse_line() RETURNS trigger AS $$ BEGIN "
                                       "IF NEW.ItemID = '10003' THEN RAISE EXCEPTION 'line refused'; END IF; "
                                       "RETURN NEW; END $$ LANGUAGE plpgsql"));
            s.db().exec(QStringLiteral("CREATE TRIGGER refuse_line AFTER INSERT ON tbInvRRDetails "
                                       "FOR EACH ROW EXECUTE FUNCTION refuse_line()"));
        }
        const QString stored = s.value(QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(MAX(Remarks), '') FROM "
                                                      "tbInvRRHeader h JOIN tbInvRRDetails d ON d.RecordNumber = "
                                                      "h.RecordNumber"))
                                   .toString();
        frmPurchaseRecording* w = open(s, n);
        type(w, QStringLiteral("txtRemarks"), QStringLiteral("CHANGED"));
        CLICK(w, QStringLiteral("cmdSave"));
        QVERIFY(s.prompts.texts().join(QLatin1Char('|')).contains(QStringLiteral("line refused")));
        QVERIFY(w->isVisible());
        QCOMPARE(text(w, QStringLiteral("txtRemarks")), QStringLiteral("CHANGED"));
        QCOMPARE(lines(w)->model()->rowCount(), 30);
        QVERIFY(!app::session().RefreshDocumentList);
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(MAX(Remarks), '') FROM tbInvRRHeader h "
                                        "JOIN tbInvRRDetails d ON d.RecordNumber = h.RecordNumber"))
                     .toString(),
                 stored);
    }
};

QTEST_MAIN(TestReceivingWindow)
#include "tst_receiving_window.moc"
