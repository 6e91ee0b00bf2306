/*
 * Prints a supplier's received document. The user gives a supplier and an invoice or document
 * number, either chosen through frmInvoiceList or looked up, and OK prepares one of several report
 * files with its parameters and then shows the viewer. strRecordNumber holds the chosen document's
 * record number. The picker, the number lookup or Proceed set it, and it returns to 0 whenever the
 * supplier or number text changes or the window loads, so OK looks the number up again instead of
 * printing an earlier choice. The opener sets WhatReport (1 invoice printing, 2 receiving-report
 * printing) and SummaryCode (receiving report or return), then runs loadWindow before each
 * showing.
 */
#include "receiving_docs/frmPrintInvoice.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportLaunch.h"
#include "app/shared/key_filters.h"
#include "db/Database.h"
#include "receiving_docs/frmInvoiceList.h"
#include "receiving_docs/frmReqPaymentSupplier.h"
#include "receiving_docs/text_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace receiving_docs {

namespace {

using app::Prompt;

QLabel* newLabel(const QString& name, const QString& caption)
{
    auto* l = new QLabel(caption);
    l->setObjectName(name);
    return l;
}

void refuse(QWidget* field, const QString& message, QWidget* parent)
{
    // Shows an information prompt and then puts the focus on the field at fault. The caller
    // decides whether to go on.
    Prompt::message(message, {}, Prompt::Icon::Information, Prompt::Buttons::Ok, parent);
    field->setFocus();
}

} // namespace

frmPrintInvoice::frmPrintInvoice(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintInvoice"));
    setWindowTitle(QStringLiteral("Print Invoice"));
    setSizeGripEnabled(true);

    txtSupplierCode = forms::newBox(QStringLiteral("txtSupplierCode"), 10);
    txtSupplierName = forms::newBox(QStringLiteral("txtSupplierName"), 0, true);
    // The name box is read-only and outside the tab order.
    txtSupplierName->setFocusPolicy(Qt::NoFocus);
    cmdSearch = forms::newButton(QStringLiteral("cmdSearch"), QStringLiteral("..."));
    txtDocNum = forms::newBox(QStringLiteral("txtDocNum"), 50);
    cmdInvoice = forms::newButton(QStringLiteral("cmdInvoice"), QStringLiteral("..."));
    lblPeriod = newLabel(QStringLiteral("Label1(0)"), QStringLiteral("Report Period"));
    lblTo = newLabel(QStringLiteral("Label5"), QStringLiteral("to"));
    dtpReportDate = forms::newDateBox(QStringLiteral("dtpReportDate"));
    dtEndDate = forms::newDateBox(QStringLiteral("dtEndDate"));

    frmIncludes = new QGroupBox;
    frmIncludes->setObjectName(QStringLiteral("frmIncludes"));
    chkPrintLotNumber = forms::newCheck(QStringLiteral("chkPrintLotNumber"), QStringLiteral("Search Lot Number"));
    chkPrintRRNumber = forms::newCheck(QStringLiteral("chkPrintRRNumber"), QStringLiteral("Include RR Number"));
    lblLot = newLabel(QStringLiteral("lblLot"), QStringLiteral("Lot Number:"));
    txtLot = forms::newBox(QStringLiteral("txtLot"), 15);
    lblRRNo = newLabel(QStringLiteral("lblRRNo"), QStringLiteral("RR Number:"));
    txtRRNo = forms::newBox(QStringLiteral("txtRRNo"), 50);
    auto* includes = new QGridLayout(frmIncludes);
    includes->addWidget(chkPrintLotNumber, 0, 0);
    includes->addWidget(lblLot, 0, 1);
    includes->addWidget(txtLot, 0, 2);
    includes->addWidget(chkPrintRRNumber, 1, 0);
    includes->addWidget(lblRRNo, 1, 1);
    includes->addWidget(txtRRNo, 1, 2);

    cmdOptions[0] = forms::newButton(QStringLiteral("cmdOptions(0)"), QStringLiteral("&OK"));
    cmdOptions[1] = forms::newButton(QStringLiteral("cmdOptions(1)"), QStringLiteral("&Cancel"));
    cmdProceed = forms::newButton(QStringLiteral("cmdProceed"), QStringLiteral("Proceed"));

    // The lookup buttons are just wide enough for their three dots plus a margin.
    for (QPushButton* lookup : {cmdSearch, cmdInvoice})
        lookup->setFixedWidth(lookup->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    auto* invoice = new QGroupBox;
    invoice->setObjectName(QStringLiteral("fraInvoice"));
    auto* fields = new QGridLayout(invoice);
    fields->addWidget(new QLabel(QStringLiteral("Supplier")), 0, 0);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(txtSupplierCode);
    supplier->addWidget(cmdSearch);
    supplier->addWidget(txtSupplierName, 1);
    fields->addLayout(supplier, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Invoice Number")), 1, 0);
    auto* document = new QHBoxLayout;
    document->addWidget(txtDocNum);
    document->addWidget(cmdInvoice);
    document->addStretch(1);
    fields->addLayout(document, 1, 1);
    fields->addWidget(lblPeriod, 2, 0);
    auto* period = new QHBoxLayout;
    period->addWidget(dtpReportDate);
    period->addWidget(lblTo);
    period->addWidget(dtEndDate);
    period->addStretch(1);
    fields->addLayout(period, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdProceed);
    buttons->addStretch(1);
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(invoice);
    layout->addLayout(buttons);
    // The options frame sits below the buttons, and loadWindow hides it at each opening.
    layout->addWidget(frmIncludes);

    app::EnterToTab::installOn(this);
    for (QLineEdit* box : {txtSupplierCode, txtDocNum, txtLot, txtRRNo})
        app::UpperCaseKeys::installOn(box);
    // Leaving the code box runs the supplier check, except when the focus goes to Cancel or the
    // lookup button. The handle is kept so searchSupplier can run the check on demand.
    supplierCheck_ = forms::ValidateOnLeave::installOn(txtSupplierCode, [this] { return checkSupplier(); },
                                                       {cmdOptions[1], cmdSearch});
    forms::ValidateOnLeave::installOn(txtDocNum, [this] { return checkDocument(); }, {cmdOptions[1], cmdInvoice});
    // A document chosen or found belongs to the supplier and number shown
    // then: once either changes, OK looks the number up again.
    for (QLineEdit* box : {txtSupplierCode, txtDocNum})
        connect(box, &QLineEdit::textChanged, this, [this] { strRecordNumber = 0; });
    connect(cmdSearch, &QPushButton::clicked, this, &frmPrintInvoice::searchSupplier);
    connect(cmdInvoice, &QPushButton::clicked, this, &frmPrintInvoice::pickDocument);
    connect(chkPrintLotNumber, &QCheckBox::clicked, this, &frmPrintInvoice::lotSearchClicked);
    connect(chkPrintRRNumber, &QCheckBox::clicked, this, &frmPrintInvoice::withNumberClicked);
    // Proceed queries the database inside app::guarded, as the other database calls here do.
    connect(cmdProceed, &QPushButton::clicked, this, [this] { app::guarded([this] { proceed(); }, {}, this); });
    // OK prints what the boxes hold once they are checked: a box left for
    // its "..." button was not.
    forms::ValidateOnLeave::onClicked(this, cmdOptions[0], [this] { print(); });
    connect(cmdOptions[1], &QPushButton::clicked, this, &QDialog::reject);
}

void frmPrintInvoice::setPUType(const QString& type)
{
    // Keeps only the number leadingValue reads from the type text. pickDocument passes it to the
    // picker as PU_Type.
    strPUType = int(leadingValue(type));
}

bool frmPrintInvoice::atKova() const
{
    return app::session().hospital.ClientName == QLatin1String("KOVA");
}

void frmPrintInvoice::loadWindow()
{
    setWindowTitle(SummaryCode == QLatin1String("PU") ? QStringLiteral("Print Invoice")
                                                      : QStringLiteral("Print Returns to Supplier by Document #..."));
    // Each opening starts with the lot and RR-number options hidden and unticked, and the buttons
    // in their default states.
    for (QWidget* w : std::initializer_list<QWidget*>{lblLot, txtLot, lblRRNo, txtRRNo, frmIncludes, cmdProceed})
        w->hide();
    chkPrintLotNumber->setChecked(false);
    chkPrintRRNumber->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{chkPrintLotNumber, chkPrintRRNumber, cmdInvoice, cmdOptions[0],
                                                      cmdOptions[1]})
        w->setEnabled(true);
    cmdProceed->setEnabled(false);
    txtLot->clear();
    txtRRNo->clear();
    // Every opening chooses its own document: nothing of the last one is
    // printed by an OK without a choice.
    txtDocNum->clear();
    strRecordNumber = 0;
    const bool kova = atKova();
    // The date range is shown only at one site, where both ends start at today and are later
    // passed to the picker.
    for (QWidget* w : std::initializer_list<QWidget*>{lblPeriod, dtpReportDate, lblTo, dtEndDate})
        w->setVisible(kova);
    if (kova) {
        dtpReportDate->setDate(QDate::currentDate());
        dtEndDate->setDate(QDate::currentDate());
    }
}

bool frmPrintInvoice::checkSupplier()
{
    return supplierCodeCheck(txtSupplierCode, txtSupplierName, this);
}

bool frmPrintInvoice::checkDocument()
{
    const QString number = txtDocNum->text().trimmed();
    // An empty number passes the check, so the box can be left blank. print refuses it later
    // unless it searches by lot.
    if (number.isEmpty())
        return true;
    std::optional<db::Row> first;
    if (!app::guarded(
            [&] {
                // Takes the lowest record number among documents with this number, supplier and
                // kind, so of two documents sharing a number the first is used unless the picker
                // chose another.
                first = app::session().database().selectOne(
                    QStringLiteral("SELECT RecordNumber FROM tbInvRRHeader WHERE TransNum = ? AND SupplierID = ? "
                                   "AND SummaryCode = ? ORDER BY RecordNumber"),
                    {number, txtSupplierCode->text().trimmed(), SummaryCode});
            },
            {}, this))
        return false;
    if (!first) {
        Prompt::message(QStringLiteral("Invoice number does not exist..."), {}, Prompt::Icon::Information,
                        Prompt::Buttons::Ok, this);
        return false;
    }
    strRecordNumber = first->integer(QStringLiteral("RecordNumber"));
    return true;
}

void frmPrintInvoice::searchSupplier()
{
    app::session().LookupRequested = true;
    // At ZALVO the button does not send the focus to the code box first: the
    // lookup waits for the box to be left.
    if (app::session().hospital.ClientName != QLatin1String("ZALVO") && txtSupplierCode->isVisible()
        && txtSupplierCode->isEnabled())
        txtSupplierCode->setFocus();
    // The check runs directly only when the code box holds the focus. Then the focus moves to the
    // next field.
    if (txtSupplierCode->hasFocus())
        supplierCheck_->validate();
    focusNextChild();
}

void frmPrintInvoice::pickDocument()
{
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    auto* picker = registry.get<frmInvoiceList>(QStringLiteral("frmInvoiceList"));
    // Without a picker the call ends with nothing changed.
    if (!picker)
        return;
    // An empty InvoiceNum makes the picker offer documents rather than lines.
    picker->InvoiceNum.clear();
    picker->SupplierID = txtSupplierCode->text();
    picker->LocationID.clear();
    picker->SummaryCode = SummaryCode;
    picker->PU_Type = QString::number(strPUType);
    // The date range goes with this call only.
    picker->StartDate = atKova() ? dtpReportDate->date().toString(QStringLiteral("yyyy/MM/dd")) : QString();
    picker->EndDate = atKova() ? dtEndDate->date().toString(QStringLiteral("yyyy/MM/dd")) : QString();
    // If the picker fails to load, it is not shown.
    if (!app::guarded([picker] { app::WindowRegistry::runLoadStep(picker); }, {}, this))
        return;
    registry.show(QStringLiteral("frmInvoiceList"), app::WindowRegistry::OpenMode::Modal);
    // A closed picker chose nothing: the box keeps what it had.
    if (!picker->InvoiceNum.isEmpty()) {
        // A receiving report shows its invoice number and a return its document number. Changing
        // the text zeroes strRecordNumber through textChanged, so the picked record number is
        // stored after it.
        forms::showWhole(txtDocNum, SummaryCode == QLatin1String("PU") ? picker->InvoiceNum : picker->DocNum);
        strRecordNumber = picker->RecordNumber;
    }
    cmdOptions[0]->setFocus();
}

void frmPrintInvoice::lotSearchClicked(bool ticked)
{
    // Lot search replaces the document choice: the picker and the RR-number option are disabled
    // and the number box is cleared.
    cmdInvoice->setEnabled(!ticked);
    chkPrintRRNumber->setEnabled(!ticked);
    lblLot->setVisible(ticked);
    txtLot->setVisible(ticked);
    if (ticked) {
        txtLot->clear();
        txtDocNum->clear();
    }
}

void frmPrintInvoice::withNumberClicked(bool ticked)
{
    // While an RR number is required, OK and Cancel stay disabled until Proceed finds a matching
    // document.
    chkPrintLotNumber->setEnabled(!ticked);
    lblRRNo->setVisible(ticked);
    txtRRNo->setVisible(ticked);
    if (!ticked)
        txtRRNo->clear();
    cmdProceed->setEnabled(ticked);
    cmdOptions[0]->setEnabled(!ticked);
    cmdOptions[1]->setEnabled(!ticked);
}

void frmPrintInvoice::proceed()
{
    if (txtDocNum->text().isEmpty())
        refuse(txtDocNum, QStringLiteral("Please insert value for the invoice number"), this);
    else if (txtRRNo->text().isEmpty())
        refuse(txtRRNo, QStringLiteral("Please insert value of RR #"), this);
    // Matches invoice number and RR number together, with no supplier or kind.
    const std::vector<db::Row> rows = app::session().database().select(
        QStringLiteral("SELECT RecordNumber FROM tbInvRRHeader WHERE TransNum = ? AND RRNumber = ?"),
        {txtDocNum->text(), txtRRNo->text()});
    // Only a single match is accepted. None or several both end in the refusal below.
    if (rows.size() == 1) {
        strRecordNumber = rows.front().integer(QStringLiteral("RecordNumber"));
        cmdOptions[0]->setEnabled(true);
        cmdOptions[1]->setEnabled(true);
        return;
    }
    refuse(txtRRNo, QStringLiteral("RR # not found"), this);
}

void frmPrintInvoice::print()
{
    // For any other WhatReport value OK does nothing and the window stays open.
    if (WhatReport != 1 && WhatReport != 2)
        return;
    // Lot search applies only to receiving-report printing, and with it the number box may be
    // empty.
    const bool byLot = WhatReport == 2 && chkPrintLotNumber->isChecked();
    const QString number = txtDocNum->text().trimmed();
    if (!byLot && number.isEmpty()) {
        refuse(txtDocNum, QStringLiteral("Please insert value for the invoice number"), this);
        return;
    }
    // A typed number without a record number yet is looked up now. If the lookup fails, the window
    // stays open.
    if (!byLot && strRecordNumber == 0 && !checkDocument()) {
        txtDocNum->setFocus();
        return;
    }
    const app::Session& s = app::session();
    const QString supplier = txtSupplierCode->text().trimmed();
    QString caption = QStringLiteral("Receiving Report");
    // The wait cursor is restored when the scope ends, also if preparing a report throws.
    struct WaitCursor {
        WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    } wait;
    {
        // Invoice printing passes number and supplier. The receiving-report forms pass company
        // name and address, then the lot, the typed number for the correction form, or the record
        // number.
        if (WhatReport == 1) {
            caption = QStringLiteral("Print Invoice");
            app::PrepareReport(SummaryCode == QLatin1String("PU") ? QStringLiteral("rptInvoice.rpt")
                                                                  : QStringLiteral("rptReturnByDocument.rpt"),
                               {number, supplier});
        } else if (byLot) {
            const QVariantList values{s.hospital.CompanyName, s.hospital.CompanyAddress, txtLot->text().trimmed()};
            app::PrepareReport(QStringLiteral("RRFormNew_SearchByLotNumber.rpt"), values);
            // The summary subreport gets the same three values as the main report.
            app::PrepareSubreport(QStringLiteral("SummaryRRForm"), values);
        } else if (s.hospital.IsPrintRRWithCorrection) {
            app::PrepareReport(QStringLiteral("RRFormNew_withCorrection.rpt"),
                               {s.hospital.CompanyName, s.hospital.CompanyAddress, txtDocNum->text()});
        } else {
            app::PrepareReport(QStringLiteral("RRFormNew.rpt"),
                               {s.hospital.CompanyName, s.hospital.CompanyAddress, strRecordNumber});
        }
    }
    // Accepting first ends this dialog before the viewer opens.
    accept();
    // With no modal window active, the viewer is shown at once.
    if (!QApplication::activeModalWidget()) {
        app::ShowReport(false, caption);
        return;
    }
    // Shown once this window's modal loop is over, so the viewer becomes the
    // main window's active window rather than the one active before.
    QTimer::singleShot(0, qApp, [caption] { app::guarded([&] { app::ShowReport(false, caption); }); });
}

} // namespace receiving_docs
