// The Save button of the receiving entry: its checks, the supervisor's
// approval of a correction, and the report handed to the save in one
// transaction.
#include "receiving/frmPurchaseRecording.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/shared/frmDeletePassword.h"
#include "app/shared/locations.h"
#include "app/shared/number_text.h"
#include "model/ReceivingDocuments.h"
#include "receiving/ReceivingSave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableView>

namespace receiving {

namespace {

using app::Prompt;

// Title shown on every information prompt raised by the Save checks in this file.
const QString Message = QStringLiteral("MESSAGE");

// The hourglass while the save runs, whichever way it ends.
class Hourglass {
public:
    // Created inside the try block of SaveReceivingReport, so it is destroyed before the catch
    // handler runs. The normal cursor is therefore back before an error message is shown.
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

// The checks run in a fixed order, and the first one that fails returns with the window still open
// and the entry untouched. The report is saved only after every check passes. The window is closed
// as accepted only after the save succeeds.
void frmPurchaseRecording::saveClicked()
{
    // A report posted, deleted or changed elsewhere since it was opened is
    // told so before any of its lines is checked.
    if (!app::guarded([this] {
            // The stale-report check runs before anything else so that no line is checked against
            // a report that has already changed. Any failure reported by the guard ends the save.
            model::checkOpenedDocument(app::session().database(), model::ReceivingReportHeaders,
                                       {mvarRecordNumber, rowVersion_}, QStringLiteral("frmPurchaseRecording:cmdSave"));
        }, {}, this))
        return;
    if (!TheresEntry()) {
        Prompt::info(QStringLiteral("You have not entered any items yet."), Message, this);
        grdDetails->setFocus();
        return;
    }
    // A line changed in the entry area but not written into the grid.
    if (entryDirty_ && app::textValue(txtWithdraw->text()) != 0 && !txtProdCode->text().trimmed().isEmpty()) {
        Prompt::info(QStringLiteral("You have a pending entry. Please click UPDATE LIST button first to add the item "
                                    "in the list."),
                     Message, this);
        return;
    }
    // Only at a location the user may change stock at.
    if (!app::StockLocationAllowedAtSave(cboLocation))
        return;
    if (txtDocNum->text().trimmed().isEmpty()) {
        Prompt::info(QStringLiteral("Invalid document number..."), Message, this);
        txtDocNum->setFocus();
        return;
    }
    if (txtSupplierCode->text().trimmed().isEmpty()) {
        Prompt::info(QStringLiteral("Invalid supplier..."), Message, this);
        txtSupplierCode->setFocus();
        return;
    }
    // CheckLotAndExpiry returns a one-based line number, or 0 when every line passes. Subtracting
    // 1 turns it back into the model's row, so the grid lands on the failing line.
    if (const int row = CheckLotAndExpiry()) {
        grdDetails->setCurrentIndex(lines_->index(row - 1, ColItemName));
        grdDetails->setFocus();
        return;
    }
    app::Session& s = app::session();
    // A correction must name the report it corrects by its RR number. Whether a supervisor must
    // approve it depends on the hospital setting.
    if (blnCorrection) {
        if (txtRRNumber->text().isEmpty()) {
            Prompt::info(QStringLiteral("Please enter value for the RRNumber."), Message, this);
            txtRRNumber->setFocus();
            return;
        }
        if (s.hospital.IsApproveCorrection) {
            if (!app::frmDeletePassword::verify(app::frmDeletePassword::Approval::ReceivingCorrection))
                return;
            // The approving user's ID is saved with the report. The success message appears only
            // after the save has gone through.
            if (!SaveReceivingReport(app::frmDeletePassword::instance()->VerifyID()))
                return;
            Prompt::message(QStringLiteral("Request successfully Verified!"), {}, Prompt::Icon::None,
                            Prompt::Buttons::Ok, this);
        } else if (!SaveReceivingReport({})) {
            return;
        }
    } else if (!SaveReceivingReport({})) {
        return;
    }
    // The flag is set only on a successful save, so the list of documents is reloaded only when
    // something was written.
    s.RefreshDocumentList = true;
    closeWindow(QDialog::Accepted);
}

// Walks the lines in grid order and stops at the first lot-tracked line that fails. Expiry is
// checked before the lot number. For example, if the third line lacks a lot number, the message
// names item # 3 and the method returns 3.
int frmPurchaseRecording::CheckLotAndExpiry()
{
    db::Database& db = app::session().database();
    const std::vector<ReceivingLine>& lines = lines_->lines();
    for (int r = 0; r < int(lines.size()); ++r) {
        // A removed line is not saved: it needs neither lot nor expiry.
        const ReceivingLine& l = lines[size_t(r)];
        if (!l.isKept() || !app::IsItemWithLot(db, l.itemId))
            continue;
        if (!l.expiry.isValid()) {
            Prompt::info(QStringLiteral("No expiration date for item # %1.").arg(r + 1), Message, this);
            return r + 1;
        }
        if (l.lotNumber.isEmpty()) {
            Prompt::info(QStringLiteral("No LOT # for item # %1.").arg(r + 1), Message, this);
            return r + 1;
        }
    }
    return 0;
}

QDateTime frmPurchaseRecording::pickerValue(const QDateTimeEdit* picker) const
{
    // The earliest date of a picker stands for a date the report never had.
    if (picker->dateTime() <= picker->minimumDateTime())
        return {};
    const QDateTime v = picker->dateTime();
    // Drops the milliseconds, so 10:15:30.500 is stored as 10:15:30.
    return QDateTime(v.date(), QTime(v.time().hour(), v.time().minute(), v.time().second()));
}

// Copies the form into a header. The supplier code, document number and PO number are trimmed. The
// RR number, RIV number, requisitioner and remarks are taken as typed.
ReceivingHeader frmPurchaseRecording::reportHeader() const
{
    const app::Session& s = app::session();
    ReceivingHeader h;
    h.recordNumber = mvarRecordNumber;
    h.rowVersion = rowVersion_;
    h.correction = blnCorrection;
    h.rrNumber = txtRRNumber->text();
    h.oldRecordNumber = oldRecordNumber_;
    h.locationId = app::comboCode(cboLocation);
    h.supplierId = txtSupplierCode->text().trimmed();
    h.transDate = pickerValue(txtTransDate);
    h.transNum = txtDocNum->text().trimmed();
    h.poNumber = txtPONumber->text().trimmed();
    h.invoiceDate = pickerValue(dpInvoice);
    h.poDate = pickerValue(dpPO);
    h.rivDate = pickerValue(dpRIV);
    h.rivNumber = txtRIV->text();
    h.requisitioner = txtReq->text();
    h.remarks = txtRemarks->text();
    h.poRecordNumber = intPORecordNumber;
    h.purchaseType = app::comboCode(cboTransType).toInt();
    h.deliveryNum = txtDeliveryNum->text();
    // Read straight from the edit, not through pickerValue, so a delivery date left at the minimum
    // is kept as a date.
    h.deliveryDate = dtpDeliveryDate->date();
    h.termsId = app::comboCode(cboTerms).toInt();
    h.purchaser = txtPurchaserCode->text();
    h.multiplePO = chkMultiple->isChecked();
    h.employeeCode = s.employeeCode();
    h.site = s.hospital.ClientName;
    return h;
}

// approvedBy is empty unless a supervisor approved a correction. strSavedRecordNumber changes only
// when the save returns.
bool frmPurchaseRecording::SaveReceivingReport(const QString& approvedBy)
{
    try {
        Hourglass busy;
        ReceivingHeader header = reportHeader();
        header.approvedBy = approvedBy;
        const SavedReport saved = saveReceivingReport(app::session().database(), header, lines_->lines());
        // The new record number is formatted as text through numberText for whoever reads it after
        // the window closes.
        strSavedRecordNumber = app::numberText(double(saved.recordNumber));
        return true;
    } catch (...) {
        // Everything was rolled back; the window keeps what was entered.
        Prompt::message(app::describeException(std::current_exception()), {}, Prompt::Icon::None,
                        Prompt::Buttons::Ok, this);
        return false;
    }
}

} // namespace receiving
