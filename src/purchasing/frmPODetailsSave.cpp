// Saving the purchase-order entry: the checks, the save in one transaction,
// then the signatories and the print offer.
#include "purchasing/frmPODetails.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/GridEntry.h"
#include "app/shared/code_lists.h"
#include "app/shared/number_text.h"
#include "purchasing/modal_windows.h"
#include "purchasing/po_print.h"
#include "purchasing/typed_figures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>

namespace purchasing {

namespace {

using app::Prompt;

// Save failures are logged under this category with the exception's description.
Q_LOGGING_CATEGORY(lcSave, "inventory.purchasing.save")

const QString DataNotSaved = QStringLiteral("Data not saved. Please contact EDP Personell.");
// Shared by the save outcome and the check made when the P.O. number box loses focus, so both show
// the same message.
const QString NumberUsed = QStringLiteral("P.O. # is already used.");

// True when any header row already carries the number. It queries the database on every call.
bool numberStored(const QString& number)
{
    return app::session()
        .database()
        .selectOne(QStringLiteral("SELECT 1 FROM tbInvPOHeader WHERE PONumber = ?"), {number})
        .has_value();
}

} // namespace

// A snapshot of the form for savePurchaseOrder. Re-order wins over a record number, a positive
// record number means Edit, and anything else is New. Typed numbering applies only to a new order
// where numbers are entered and the box no longer reads "New". An edit at such a hospital
// therefore falls through to Server numbering.
POSaveRequest frmPODetails::saveRequest() const
{
    const app::Session& s = app::session();
    POSaveRequest r;
    r.recordNumber = mvarRecordNumber;
    r.rowVersion = rowVersion_;
    r.kind = mvarRePO ? SaveKind::ReOrder : mvarRecordNumber > 0 ? SaveKind::Edit : SaveKind::New;
    const QString shown = txtPONumber->text().trimmed();
    if (r.kind == SaveKind::New && s.hospital.isPOEntered && shown != QLatin1String("New"))
        r.numbering = Numbering::Typed;
    else if (s.hospital.ClientName == QLatin1String("KOVA") && !s.hospital.isPOEntered)
        r.numbering = Numbering::Kova;
    else
        r.numbering = Numbering::Server;

    POHeaderValues& h = r.header;
    h.poNumber = txtPONumber->text();
    h.supplierId = txtSupplierCode->text();
    h.orderDate = dpPO->date().startOfDay();
    h.locationId = locationId();
    h.requisitioner = txtReq->text();
    h.rivNumber = txtRIV->text();
    h.rivDate = dpRIV->date().startOfDay();
    // The gross of the lines as they stand now.
    h.totalCost = TotalForColumn();
    // Apostrophes in the remarks are stored as backquotes.
    h.remarks = txtRemarks->text().replace(QLatin1Char('\''), QLatin1Char('`')).trimmed();
    h.termsId = app::comboCode(cboTerms).toLongLong();
    h.cancelDate = dpCancel->date().startOfDay();
    h.footer = txtFooter->text();
    h.vat = chkVAT->isChecked();
    h.accredited = chkAccredited->isChecked();
    h.delivered = chkDelivered->isChecked();
    h.procurementId = app::comboCode(cmbProcurement).toLongLong();
    h.currencyId = app::comboCode(cboCurrency).toLongLong();
    // Underscores are stripped from the discount text before it is read as a number.
    h.discount = app::textValue(meDiscount->text().remove(QLatin1Char('_')));
    h.isEP = mvarIsEP;
    h.invoiceNumber = txtInvoice->text();
    h.fixedDiscount = Money::fromDouble(app::textValue(txtAddDiscount->text()));
    // The user id is empty when there is no current user.
    h.userId = s.CurrentUser ? s.CurrentUser->EmployeeCode().trimmed() : QString();
    r.lines = lines_;
    r.free = free_;
    return r;
}

// Checks run in this order: pending edits, fixed discount, a stale order, P.O. number and supplier
// (only where numbers are entered), confirmation, then CanSave. Only then is the request built and
// saved.
void frmPODetails::cmdProcess_Click()
{
    const app::Session& s = app::session();
    // What was typed and not yet checked is settled first: a code looked up
    // now shows before anything is asked or stored.
    if (!forms::ValidateOnLeave::settle(this, cmdProcess) || !geList->commitEdit() || !geFree->commitEdit())
        return;
    // The fixed discount is stored as typed or not at all.
    if (refusesFigure(this, txtAddDiscount->text())) {
        if (txtAddDiscount->isEnabled())
            txtAddDiscount->setFocus();
        return;
    }
    // An order processed, deleted or changed elsewhere since it was opened is
    // told so before anything else is asked.
    if (mvarRecordNumber > 0 && !mvarRePO
        && !app::guarded([&] {
               model::checkOpenedDocument(s.database(), POHeaders, {mvarRecordNumber, rowVersion_},
                                          QStringLiteral("frmPODetails:cmdProcess"));
           }, {}, this))
        return;
    if (s.hospital.isPOEntered) {
        if (txtPONumber->text().trimmed().isEmpty()) {
            Prompt::info(QStringLiteral("Please enter P.O. #"), QStringLiteral("MESSAGE"), this);
            txtPONumber->setFocus();
            return;
        }
        if (txtSupplierCode->text().trimmed().isEmpty() || lblSupplierName->text().isEmpty()) {
            Prompt::info(QStringLiteral("Please enter Supplier."), QStringLiteral("MESSAGE"), this);
            if (txtSupplierCode->isEnabled())
                txtSupplierCode->setFocus();
            return;
        }
    }
    if (Prompt::message(QStringLiteral("Are you sure the entries are correct?"), {}, Prompt::Icon::Question,
                        Prompt::Buttons::YesNo, this)
        != Prompt::Answer::Yes)
        return;
    if (!CanSave()) {
        Prompt::info(QStringLiteral("No item was selected or added."), QStringLiteral("MESSAGE"), this);
        return;
    }

    // Built only after every check has passed, so the request reflects the settled entries.
    const POSaveRequest request = saveRequest();
    SaveResult result;
    try {
        const app::WaitCursor wait; // it may wait on another workstation
        result = savePurchaseOrder(s.database(), request);
    } catch (const app::Refusal& refused) {
        // Nothing was written: told as it is (a field that cannot be stored,
        // an order saved or processed elsewhere meanwhile), the entries stay.
        Prompt::info(refused.description(), QStringLiteral("MESSAGE"), this);
        return;
    } catch (...) {
        // Rolled back by now: the user's entries stay for another try.
        qCWarning(lcSave) << "purchase order not saved:" << app::describeException(std::current_exception());
        app::quietly([&] { app::SaveUserLog(QStringLiteral("Save Edited PO# = ") + txtPONumber->text()); },
                     "save log");
        Prompt::info(DataNotSaved, QStringLiteral("MESSAGE"), this);
        return;
    }
    // Every outcome other than Saved returns with the window still open and the entries kept.
    switch (result.outcome) {
    case SaveOutcome::Saved:
        break;
    case SaveOutcome::NumberUsed:
        Prompt::info(NumberUsed, QStringLiteral("MESSAGE"), this);
        txtPONumber->setFocus();
        return;
    case SaveOutcome::NotOpen:
        Prompt::info(QStringLiteral("P.O. can not be saved because it has been processed."), QStringLiteral("MESSAGE"),
                     this);
        return;
    case SaveOutcome::ReOrderTaken:
        Prompt::info(QStringLiteral("The back order of this P.O. has already been re-ordered."),
                     QStringLiteral("MESSAGE"), this);
        return;
    }
    // Shows the number the save returned, which under server numbering replaces "New".
    forms::showWhole(txtPONumber, result.poNumber);
    // The order is saved: whatever fails from here on is told as itself.
    app::guarded([&] { afterSave(result.recordNumber); }, {}, this);
    accept();
}

// Signatories are asked for only for the NOLTA client at the listed location ids. The print offer
// follows for every saved order, using the Short box.
void frmPODetails::afterSave(qint64 recordNumber)
{
    const app::Session& s = app::session();
    static const QStringList signedAt{QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"),
                                      QStringLiteral("21")};
    if (s.hospital.ClientName == QLatin1String("NOLTA") && signedAt.contains(locationId())
        && prepareWindow(QLatin1String(SignatoriesWindow), {{"RecordNumber", recordNumber}}))
        showModal(QLatin1String(SignatoriesWindow));
    if (Prompt::message(QStringLiteral("Do you want to print Purchase Order?"), QStringLiteral("MESSAGE"),
                        Prompt::Icon::Question, Prompt::Buttons::YesNo, this)
        == Prompt::Answer::Yes)
        printPurchaseOrder(recordNumber, chkShort->isChecked(), true);
}

// Read-only, empty and "New" numbers are skipped. A number that is already used is only reported,
// and focus returns to the box; the text is kept.
void frmPODetails::txtPONumber_LostFocus()
{
    const QString number = txtPONumber->text().trimmed();
    if (txtPONumber->isReadOnly() || number.isEmpty() || number == QLatin1String("New"))
        return;
    if (numberStored(number)) {
        Prompt::info(NumberUsed, QStringLiteral("MESSAGE"), this);
        txtPONumber->setFocus();
    }
}

} // namespace purchasing
