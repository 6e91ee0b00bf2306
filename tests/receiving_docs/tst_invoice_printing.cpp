// The invoice picker (documents of a supplier, then the lines of one) and
// the printing window that uses it: which documents each opener sees, what
// a choice hands back, and which layout prints with which values.
#include "WindowScene.h"

#include "app/shell/CommandTable.h"
#include "app/shell/WindowOpener.h"
#include "receiving_docs/frmInvoiceList.h"
#include "receiving_docs/frmPrintInvoice.h"
#include "report_engine/Report.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace postingtest;
using receiving_docs::frmInvoiceList;
using receiving_docs::frmPrintInvoice;

namespace {

// Supplier S1's documents, each of two lines worth 10 (4 of A1 in lot
// LOT-9, none of B2): 1 INV-1 received at the pharmacy and posted, 2 INV-2
// pending, 3 a posted correction taking INV-1 back, 4 INV-4
// posted at the emergency room, 5 return RS-1 of INV-1; and two reports of
// another supplier, S2: 6 INV-6 and 7 an INV-4 of its own. Dates one day
// apart from March 1.
void documents(Scene& s)
{
    fixtures::addSupplier(s.db(), QStringLiteral("S2"), QStringLiteral("OTHER"));
    fixtures::ReportLine a = line(QStringLiteral("A1"), 4, 10, 2.5, 10);
    a.lotNumber = QStringLiteral("LOT-9");
    a.expiry = QDateTime(QDate(2027, 5, 31), QTime());
    const struct {
        qint64 n;
        QString kind, number, po, location;
        bool posted, correction;
        QString supplier;
    } docs[] = {
        {1, "PU", "INV-1", "PO-7", Pharmacy, true, false, Supplier},
        {2, "PU", "INV-2", "PO-8", Pharmacy, false, false, Supplier},
        {3, "PU", "INV-1", "PO-7", Pharmacy, true, true, Supplier},
        {4, "PU", "INV-4", "PO-9", Emergency, true, false, Supplier},
        {5, "RS", "RS-1", "INV-1", Pharmacy, true, false, Supplier},
        {6, "PU", "INV-6", "PO-1", Pharmacy, true, false, QStringLiteral("S2")},
        {7, "PU", "INV-4", "PO-2", Pharmacy, true, false, QStringLiteral("S2")},
    };
    for (const auto& d : docs) {
        const double sign = d.correction ? -1 : 1;
        fixtures::ReportLine first = a;
        first.quantity *= sign;
        first.totalNetCost *= sign;
        fixtures::Report r = document(d.n, {first, line(QStringLiteral("B2"), 0, 1, 0, 10 * sign)}, d.po);
        r.kind = d.kind;
        r.transNum = d.number;
        r.location = d.location;
        r.supplier = d.supplier;
        r.correction = d.correction;
        r.status = d.posted ? QVariant(QStringLiteral("P")) : QVariant();
        r.rrNumber = d.kind == QLatin1String("PU") ? QStringLiteral("PH%1").arg(d.n, 7, 10, QLatin1Char('0')) : QString();
        r.transDate = QDateTime(QDate(2026, 3, int(d.n)), QTime(9, 0));
        fixtures::addReport(s.db(), r);
    }
}

frmInvoiceList* picker()
{
    return app::WindowRegistry::instance().get<frmInvoiceList>(QStringLiteral("frmInvoiceList"));
}

// Opens the picker as an opener does: every input set, then shown.
frmInvoiceList* openPicker(const QString& kind, const QString& location, const QString& invoice = {})
{
    frmInvoiceList* p = picker();
    p->SupplierID = Supplier;
    p->LocationID = location;
    p->InvoiceNum = invoice;
    p->SummaryCode = kind;
    p->PU_Type = QStringLiteral("0");
    p->loadWindow();
    return p;
}

QStringList documentsListed(frmInvoiceList* p)
{
    return column(p->flexMSHInvoice, 0);
}

// Runs a menu item's window command; `drive` works the modal window.
void runMenu(WindowScene& s, const QString& item, std::function<void(frmPrintInvoice*)> drive)
{
    s.prompts.dialogs.enqueue([drive](QDialog* d) {
        drive(static_cast<frmPrintInvoice*>(d));
        return d->result();
    });
    const app::shell::WindowCommand* command = app::shell::windowCommandFor(item, app::session().hospital.ClientName);
    QVERIFY(command);
    QVERIFY(app::shell::openWindow(*command));
}

// The picker, opened from the printing window, chooses the first document
// listed under `number`, or the first listed when no number is given.
void chooseDocument(WindowScene& s, const QString& number = {}, QStringList* listed = nullptr)
{
    s.prompts.dialogs.enqueue([number, listed](QDialog* d) {
        auto* p = static_cast<frmInvoiceList*>(d);
        const QStringList documents = documentsListed(p);
        if (listed)
            *listed = documents;
        if (!number.isEmpty())
            p->flexMSHInvoice->setCurrentIndex(p->flexMSHInvoice->model()->index(int(documents.indexOf(number)), 0));
        p->cmdSelect->click();
        return d->result();
    });
}

// What OK printed, the layout and its record ("nothing" when it printed
// nothing), and what it told the user.
QString printOutcome(const WindowScene& s)
{
    const std::shared_ptr<report::Report> r = app::CurrentReport();
    const QString printed = r ? QStringLiteral("%1 of record %2").arg(r->name()).arg(r->currentValue(2).toLongLong())
                              : QStringLiteral("nothing");
    const QStringList told = s.prompts.texts();
    return told.isEmpty() ? printed : printed + QStringLiteral(", told ") + told.join(QStringLiteral(" / "));
}

// The outcome a plain receiving report's record stands for; 0 a refusal.
QString receivingReportOf(qint64 record)
{
    return record == 0 ? QStringLiteral("nothing, told Invoice number does not exist...")
                       : QStringLiteral("RRFormNew of record %1").arg(record);
}

} // namespace

class TestInvoicePrinting : public QObject {
    Q_OBJECT

private slots:
    void eachOpenerSeesItsDocuments_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("a location: its posted documents, no corrections") << "PU" << Pharmacy << QStringList{"INV-1"};
        QTest::newRow("printing: every location, pending and corrections too")
            << "PU" << QString() << QStringList{"INV-1", "INV-2", "INV-1", "INV-4"};
        QTest::newRow("returns") << "RS" << QString() << QStringList{"RS-1"};
    }
    void eachOpenerSeesItsDocuments()
    {
        QFETCH(QString, kind);
        QFETCH(QString, location);
        QFETCH(QStringList, listed);
        WindowScene s;
        documents(s);
        frmInvoiceList* p = openPicker(kind, location);
        QCOMPARE(documentsListed(p), listed);
        QCOMPARE(p->cmdSelect->text(), QStringLiteral("&Select Invoice #"));
        QVERIFY(p->cmdSelect->isEnabled());
    }

    void aDocumentChoiceHandsBackItsNumbers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("docNum");
        QTest::addColumn<qint64>("record");
        QTest::newRow("receiving report: the invoice, DocNum untouched") << "PU" << "INV-1" << "EARLIER" << qint64(1);
        QTest::newRow("return: its own number and the invoice") << "RS" << "INV-1" << "RS-1" << qint64(5);
    }
    void aDocumentChoiceHandsBackItsNumbers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, invoice);
        QFETCH(QString, docNum);
        QFETCH(qint64, record);
        WindowScene s;
        documents(s);
        picker()->DocNum = QStringLiteral("EARLIER");
        frmInvoiceList* p = openPicker(kind, Pharmacy);
        p->cmdSelect->click();
        QCOMPARE(p->InvoiceNum, invoice);
        QCOMPARE(p->DocNum, docNum);
        QCOMPARE(p->RecordNumber, record);
    }

    // Line mode on INV-1, of which two documents exist: the lines are those
    // of the document under the cursor, quantities as stored.
    void aLineChoiceHandsBackTheLine_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("netCost");
        QTest::addColumn<QString>("expiry");
        QTest::newRow("4 at a total of 10") << 0 << "A1" << 2.5 << "05/31/2027";
        QTest::newRow("no quantity gives the total") << 1 << "B2" << 10.0 << "";
    }
    void aLineChoiceHandsBackTheLine()
    {
        QFETCH(int, row);
        QFETCH(QString, item);
        QFETCH(double, netCost);
        QFETCH(QString, expiry);
        WindowScene s;
        documents(s);
        frmInvoiceList* p = openPicker(QStringLiteral("PU"), QString(), QStringLiteral("INV-1"));
        QCOMPARE(documentsListed(p), (QStringList{"INV-1", "INV-1"}));
        QCOMPARE(p->cmdSelect->text(), QStringLiteral("&Select Item"));
        QVERIFY(!p->findChild<QWidget*>(QStringLiteral("fraInvoice"))->isEnabled());
        p->flexInvDetails->setCurrentIndex(p->flexInvDetails->model()->index(row, 0));
        p->cmdSelect->click();
        QCOMPARE(p->ItemID, item);
        QCOMPARE(p->NetCost, netCost);
        QCOMPARE(p->ExpirationDate, expiry);
        QCOMPARE(p->Packing, row == 0 ? 10 : 1);
        QCOMPARE(p->Quantity, row == 0 ? 4.0 : 0.0);
        QCOMPARE(p->LotNumber, row == 0 ? QStringLiteral("LOT-9") : QString());
    }

    // Two documents carry INV-1: the record number the opener gives (a
    // correction's report) is the one whose lines are offered; a number of
    // no document of INV-1 (a value left by another opener) restricts nothing.
    void aLineChoiceOffersTheGivenDocumentsLines_data()
    {
        QTest::addColumn<qlonglong>("given");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("quantities");
        QTest::newRow("none given") << 0LL << QStringList{"1", "3"} << "4 0";
        QTest::newRow("the later one") << 3LL << QStringList{"3"} << "-4 0";
        QTest::newRow("another document's") << 4LL << QStringList{"1", "3"} << "4 0";
    }
    void aLineChoiceOffersTheGivenDocumentsLines()
    {
        QFETCH(qlonglong, given);
        QFETCH(QStringList, records);
        QFETCH(QString, quantities);
        WindowScene s;
        documents(s);
        picker()->RecordNumber = given;
        frmInvoiceList* p = openPicker(QStringLiteral("PU"), QString(), QStringLiteral("INV-1"));
        QCOMPARE(column(p->flexMSHInvoice, 5), records);
        QCOMPARE(column(p->flexInvDetails, 1).join(QLatin1Char(' ')), quantities);
    }

    void closeClearsTheChoiceButKeepsTheRest()
    {
        WindowScene s;
        documents(s);
        frmInvoiceList* p = openPicker(QStringLiteral("PU"), QString(), QStringLiteral("INV-1"));
        p->cmdSelect->click();
        p = openPicker(QStringLiteral("PU"), QString(), QStringLiteral("INV-1"));
        p->cmdCancel->click();
        QVERIFY(p->InvoiceNum.isEmpty());
        QVERIFY(p->ItemID.isEmpty());
        QCOMPARE(p->NetCost, 0.0);
        QCOMPARE(p->RecordNumber, qint64(1));
        QCOMPARE(p->Quantity, 4.0);
        QCOMPARE(p->Packing, 10);
    }

    void printingAsksForADocumentEveryTime()
    {
        WindowScene s;
        documents(s);
        // First opening: a report chosen and printed.
        runMenu(s, QStringLiteral("mnuPRR"), [&](frmPrintInvoice* w) {
            w->txtSupplierCode->setText(Supplier);
            chooseDocument(s);
            w->cmdInvoice->click();
            QCOMPARE(w->txtDocNum->text(), QStringLiteral("INV-1"));
            w->cmdOptions[0]->click();
        });
        QCOMPARE(app::CurrentReport()->name(), QStringLiteral("RRFormNew"));
        app::CurrentReport().reset();
        // Next opening: OK alone prints nothing of the last choice.
        runMenu(s, QStringLiteral("mnuPRR"), [&](frmPrintInvoice* w) {
            QCOMPARE(w->strRecordNumber, qint64(0));
            w->cmdOptions[0]->click();
            w->reject();
        });
        QCOMPARE(s.prompts.texts(), QStringList{"Please insert value for the invoice number"});
        QVERIFY(!app::CurrentReport());
    }

    void eachCasePrintsItsLayout_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("how"); // "", "lot", "corrections"
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("total");

        QTest::newRow("invoice") << "mnuPrintInvoice" << "" << "rptInvoice" << QStringList{"INV-1", "S1"} << "20.00";
        QTest::newRow("return by document") << "mnuPrintReturnsByDoc" << "" << "rptReturnByDocument"
                                            << QStringList{"RS-1", "S1"} << "20.00";
        QTest::newRow("receiving report") << "mnuPRR" << "" << "RRFormNew"
                                          << QStringList{"Test Hospital", "1 Test Street", "1"} << "20.00";
        QTest::newRow("with its corrections") << "mnuPRR" << "corrections" << "RRFormNew_withCorrection"
                                              << QStringList{"Test Hospital", "1 Test Street", "INV-1"} << "0.00";
        QTest::newRow("by lot number") << "mnuPRR" << "lot" << "RRFormNew_SearchByLotNumber"
                                       << QStringList{"Test Hospital", "1 Test Street", "LOT-9"} << QString();
    }
    void eachCasePrintsItsLayout()
    {
        QFETCH(QString, menu);
        QFETCH(QString, how);
        QFETCH(QString, layout);
        QFETCH(QStringList, values);
        QFETCH(QString, total);
        WindowScene s;
        documents(s);
        app::session().hospital.IsPrintRRWithCorrection = how == QLatin1String("corrections");
        runMenu(s, menu, [&](frmPrintInvoice* w) {
            w->txtSupplierCode->setText(Supplier);
            if (how == QLatin1String("lot")) {
                w->chkPrintLotNumber->click();
                w->txtLot->setText(QStringLiteral("LOT-9"));
            } else {
                chooseDocument(s);
                w->cmdInvoice->click();
            }
            w->cmdOptions[0]->click();
        });
        const std::shared_ptr<report::Report> r = app::CurrentReport();
        QVERIFY(r);
        QCOMPARE(r->name(), layout);
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(r->currentValue(i).toString().trimmed(), values[i]);
        const auto doc = r->render();
        if (!total.isEmpty())
            QCOMPARE(doc->textsNamed(QStringLiteral("grandTotal")).value(0), total);
        else
            QCOMPARE(doc->textsNamed(QStringLiteral("summaryQuantity")).value(0), QStringLiteral("16"));
    }

    // At KOVA the picker lists the period's documents for that call; the
    // next opener without a period sees all again.
    void thePeriodGoesWithOneCallOnly()
    {
        WindowScene s(QStringLiteral("KOVA"));
        documents(s);
        QStringList listed;
        runMenu(s, QStringLiteral("mnuPrintInvoice"), [&](frmPrintInvoice* w) {
            QVERIFY(!w->dtpReportDate->isHidden());
            w->dtpReportDate->setDate(QDate(2026, 3, 2));
            w->dtEndDate->setDate(QDate(2026, 3, 3));
            w->txtSupplierCode->setText(Supplier);
            chooseDocument(s, {}, &listed);
            w->cmdInvoice->click();
            w->reject();
        });
        QCOMPARE(listed, (QStringList{"INV-2", "INV-1"}));
        QCOMPARE(documentsListed(openPicker(QStringLiteral("PU"), QString())).size(), 4);
    }

    void aTypedNumberMustBeTheSuppliers()
    {
        WindowScene s;
        documents(s);
        auto* w = s.open<frmPrintInvoice>(QStringLiteral("frmPrintInvoice"));
        w->SummaryCode = QStringLiteral("PU");
        w->loadWindow();
        reftest::showActive(w);
        w->txtSupplierCode->setText(Supplier);
        w->txtDocNum->setFocus();
        QTest::keyClicks(w->txtDocNum, QStringLiteral("INV-6"));
        w->cmdOptions[0]->setFocus();
        QApplication::processEvents();
        QCOMPARE(s.prompts.texts(), QStringList{"Invoice number does not exist..."});
        w->txtDocNum->setText(QStringLiteral("INV-4"));
        w->txtDocNum->setFocus();
        w->cmdOptions[0]->setFocus();
        QApplication::processEvents();
        QCOMPARE(w->strRecordNumber, qint64(4));
    }

    // Supplier and invoice typed, each box left by Tab for its "..." button
    // (which checks nothing on the way) or by the mouse for the next box
    // and OK: either way OK prints the typed document of the supplier, or
    // refuses and prints nothing.
    void okPrintsTheTypedDocumentHoweverTheBoxesWereLeft_data()
    {
        QTest::addColumn<bool>("byTab");
        QTest::addColumn<QString>("document");
        QTest::addColumn<qint64>("record"); // 0: refused
        QTest::newRow("Tab, the supplier's invoice") << true << "INV-4" << qint64(4);
        QTest::newRow("mouse, the supplier's invoice") << false << "INV-4" << qint64(4);
        QTest::newRow("Tab, another supplier's invoice") << true << "INV-6" << qint64(0);
        QTest::newRow("mouse, another supplier's invoice") << false << "INV-6" << qint64(0);
    }
    void okPrintsTheTypedDocumentHoweverTheBoxesWereLeft()
    {
        QFETCH(bool, byTab);
        QFETCH(QString, document);
        QFETCH(qint64, record);
        WindowScene s;
        documents(s);
        app::CurrentReport().reset();
        QString supplierName;
        runMenu(s, QStringLiteral("mnuPRR"), [&](frmPrintInvoice* w) {
            reftest::showActive(w);
            const auto type = [&](QLineEdit* box, const QString& text, QPushButton* lookup) {
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::keyClicks(box, text);
                if (byTab) {
                    QTest::keyClick(box, Qt::Key_Tab);
                    QCOMPARE(QApplication::focusWidget(), lookup);
                }
            };
            // The start of its name, which the check turns into the code.
            type(w->txtSupplierCode, QStringLiteral("med"), w->cmdSearch);
            type(w->txtDocNum, document, w->cmdInvoice);
            QTest::mouseClick(w->cmdOptions[0], Qt::LeftButton);
            QApplication::processEvents();
            supplierName = w->txtSupplierName->text();
            if (w->isVisible())
                w->reject();
        });
        QCOMPARE(supplierName, QStringLiteral("MEDSUPPLY INC."));
        QCOMPARE(printOutcome(s), receivingReportOf(record));
        if (record != 0)
            QCOMPARE(app::CurrentReport()->render()->textsNamed(QStringLiteral("grandTotal")).value(0),
                     QStringLiteral("20.00"));
    }

    // A document of S2 picked, then the supplier retyped and left by Tab for
    // its "..." button (which checks nothing): the pick does not outlive the
    // change, and OK prints the number shown of the supplier shown, or says
    // it does not exist and prints nothing.
    void aPickDoesNotOutliveARetypedSupplier_data()
    {
        QTest::addColumn<QString>("picked");   // of S2
        QTest::addColumn<QString>("typed");    // over S2: the start of a supplier's name
        QTest::addColumn<QString>("supplier"); // the code the check turns it into
        QTest::addColumn<qint64>("record");    // 0: refused
        QTest::newRow("the supplier typed holds the number too") << "INV-4" << "med" << "S1" << qint64(4);
        QTest::newRow("the supplier typed has no such number") << "INV-6" << "med" << "S1" << qint64(0);
        QTest::newRow("the same supplier typed again") << "INV-4" << "oth" << "S2" << qint64(7);
    }
    void aPickDoesNotOutliveARetypedSupplier()
    {
        QFETCH(QString, picked);
        QFETCH(QString, typed);
        QFETCH(QString, supplier);
        QFETCH(qint64, record);
        WindowScene s;
        documents(s);
        app::CurrentReport().reset();
        QString shown;
        runMenu(s, QStringLiteral("mnuPRR"), [&](frmPrintInvoice* w) {
            reftest::showActive(w);
            // S2 by the start of its name, checked as the invoice box is clicked.
            QTest::mouseClick(w->txtSupplierCode, Qt::LeftButton);
            QTest::keyClicks(w->txtSupplierCode, QStringLiteral("oth"));
            QTest::mouseClick(w->txtDocNum, Qt::LeftButton);
            QCOMPARE(w->txtSupplierCode->text(), QStringLiteral("S2"));
            chooseDocument(s, picked);
            w->cmdInvoice->click();
            QCOMPARE(w->txtDocNum->text(), picked);
            QTest::mouseClick(w->txtSupplierCode, Qt::LeftButton);
            QTest::keyClick(w->txtSupplierCode, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->txtSupplierCode, typed);
            QTest::keyClick(w->txtSupplierCode, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->cmdSearch);
            QTest::mouseClick(w->cmdOptions[0], Qt::LeftButton);
            QApplication::processEvents();
            shown = w->txtSupplierCode->text() + QLatin1Char(' ') + w->txtDocNum->text();
            if (w->isVisible())
                w->reject();
        });
        QCOMPARE(shown, supplier + QLatin1Char(' ') + picked);
        QCOMPARE(printOutcome(s), receivingReportOf(record));
    }

    void theReportNumberFindsExactlyOneDocument()
    {
        WindowScene s;
        documents(s);
        auto* w = s.open<frmPrintInvoice>(QStringLiteral("frmPrintInvoice"));
        w->chkPrintRRNumber->click();
        QVERIFY(!w->cmdOptions[0]->isEnabled() && !w->cmdOptions[1]->isEnabled());
        w->txtDocNum->setText(QStringLiteral("INV-1"));
        w->txtRRNo->setText(QStringLiteral("PH0000009"));
        w->cmdProceed->click();
        QCOMPARE(s.prompts.texts(), QStringList{"RR # not found"});
        w->txtRRNo->setText(QStringLiteral("PH0000003"));
        w->cmdProceed->click();
        QCOMPARE(w->strRecordNumber, qint64(3));
        QVERIFY(w->cmdOptions[0]->isEnabled() && w->cmdOptions[1]->isEnabled());
    }
};

QTEST_MAIN(TestInvoicePrinting)
#include "tst_invoice_printing.moc"
