// The header of the receiving entry: purchase type, location, supplier,
// invoice, requisitioner and purchaser, the confirmation of the type, the
// start of a correction and the loading of a saved report.
#include "receiving/frmPurchaseRecording.h"

#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/shared/checks.h"
#include "app/shared/clsEmployee.h"
#include "app/shared/code_lists.h"
#include "app/shared/frmDispenser.h"
#include "app/shared/locations.h"
#include "app/shared/number_text.h"
#include "db/Database.h"
#include "model/clsSupplier.h"
#include "receiving/ReceivingCosts.h"
#include "receiving/entry_session.h"
#include "receiving/receiving_procedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace receiving {

namespace {

using entry::database;
using entry::employee;

using app::Prompt;

const QString Message = QStringLiteral("MESSAGE");
const QString CorrectionSuffix = QStringLiteral(" ( CORRECTION ENTRY )");
const QString ManualSuffix = QStringLiteral(" (Manual Entry)");

// Appends the suffix only when the title does not already contain it, so a second confirm, tick or
// load never stacks the same suffix twice.
void addCaptionSuffix(QWidget* window, const QString& suffix)
{
    if (!window->windowTitle().contains(suffix))
        window->setWindowTitle(window->windowTitle() + suffix);
}

} // namespace

// Reads the chosen purchase type's flags from sp_Inv_Get_PUType and sets up the entry area to
// match. When the type has no row, blnNeedsPO stays false and mvarEP keeps whatever value it held
// before.
void frmPurchaseRecording::purchaseTypeStep()
{
    // The type code is the combo's code as an integer; text that is not a number gives 0.
    const int type = app::comboCode(cboTransType).toInt();
    // Cleared before the lookup so that a type with no row counts as one without an order.
    blnNeedsPO = false;
    const std::vector<db::Row> rows = sp_Inv_Get_PUType(database(), type);
    if (!rows.empty()) {
        blnNeedsPO = rows.front().flag(QStringLiteral("NeedsPO"));
        mvarEP = rows.front().flag(QStringLiteral("isEP"));
    }
    // Until the type is confirmed, the last type chosen decides whether items
    // are entered freely: a type with an order locks the code box again.
    blnOutsideSupplier = !blnNeedsPO;
    // With an order, codes come from the order: the code box is read-only, Add is hidden, the
    // order button is on and the order number box is off. Without one, each of these is reversed.
    txtProdCode->setReadOnly(blnNeedsPO);
    cmdAdd->setVisible(!blnNeedsPO);
    cmdPO->setEnabled(blnNeedsPO);
    txtPONumber->setEnabled(!blnNeedsPO);
}

bool frmPurchaseRecording::locationCheck()
{
    bool stockLocation = false;
    // The stock-location flag that ValidateLocation fills in is not used here; only the pass or
    // fail answer is returned.
    return app::ValidateLocation(cboLocation, stockLocation, true);
}

bool frmPurchaseRecording::supplierCheck()
{
    // LookupRequested is set by supplierLookup. When it is set, the search runs with an empty code
    // instead of the typed one.
    app::Session& s = app::session();
    // Only a supplier found, or an empty box, passes: a search that fails
    // refuses the code typed rather than let it stand unchecked.
    bool accepted = false;
    app::guarded(
        [&] {
            if (!txtSupplierCode->text().trimmed().isEmpty() || s.LookupRequested) {
                model::clsSupplier supplier;
                supplier.ActiveConnection = &database();
                if (supplier.SearchSupplier(s.LookupRequested ? QString() : txtSupplierCode->text())) {
                    forms::showWhole(txtSupplierCode, supplier.SupplierID);
                    // The name comes from the supplier found, and the code box shows the
                    // supplier's own ID in place of what was typed.
                    txtSupplierName->setText(supplier.SupplierName);
                    // The supplier is fixed for the report, except at ZALVO.
                    if (s.hospital.ClientName != QLatin1String("ZALVO")) {
                        txtSupplierCode->setEnabled(false);
                        cmdSearch->setEnabled(false);
                    }
                    // Only this path and the empty-box path below set accepted; a search that
                    // finds nothing leaves it false.
                    accepted = true;
                }
            } else {
                txtSupplierName->clear();
                accepted = true;
            }
        },
        {}, this);
    // Cleared on every way out, so the next check searches by the typed code again.
    s.LookupRequested = false;
    return accepted;
}

void frmPurchaseRecording::supplierLookup()
{
    // The search button's route: the same check, asked as a lookup.
    app::session().LookupRequested = true;
    supplierCheck();
}

bool frmPurchaseRecording::pendingReportCheck()
{
    // An existing report being edited is not checked against pending documents.
    if (mvarRecordNumber != 0)
        return true;
    // Looks up the document number, supplier and type; a true answer lets entry go on.
    const bool free = app::IsRRPosted(database(), txtDocNum->text().trimmed(), txtSupplierCode->text().trimmed(),
                                      app::comboCode(cboTransType).toInt());
    if (free) {
        // In manual entry the entry area and buttons are left as they are.
        if (!blnManual) {
            fraItem->setEnabled(true);
            cmdAdd->setEnabled(false);
            cmdDelete->setEnabled(false);
            cmdSave->setEnabled(true);
        }
        return true;
    }
    Prompt::info(QStringLiteral("Document number is still a pending record.  Please use the Edit button in "
                                "Purchase Recording Area."),
                 QStringLiteral("MESSAGE'"), this);
    // Entry and save are shut off, so this window cannot save a second document under a number
    // that is still pending.
    fraItem->setEnabled(false);
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(false);
    return false;
}

// Tries the typed code first. On the first load a failed search only empties the box and never
// opens the picker. Otherwise the picker opens, and an empty pick clears both the code and the
// name.
void frmPurchaseRecording::requisitionerStep()
{
    app::clsEmployee& e = employee();
    if (e.Search(txtReq->text().trimmed())) {
        forms::showWhole(txtReq, e.EmployeeID);
        lblReq->setText(e.CompleteName);
        return;
    }
    if (blnFirstLoad) {
        txtReq->clear();
        return;
    }
    const QString code = app::frmDispenser::pick(txtReq->text());
    if (code.isEmpty()) {
        txtReq->clear();
        lblReq->clear();
        return;
    }
    if (e.Search(code)) {
        forms::showWhole(txtReq, e.EmployeeID);
        lblReq->setText(e.CompleteName);
        // After a pick succeeds, focus moves on to the remarks.
        txtRemarks->setFocus();
    } else {
        Prompt::info(QStringLiteral("Employee not found!"), Message, this);
    }
}

bool frmPurchaseRecording::requisitionerCheck()
{
    return app::checkEmployeeBox(employee(), txtReq, lblReq, this);
}

void frmPurchaseRecording::purchaserStep()
{
    // While the form first loads, the purchaser box is emptied instead of opening the picker.
    if (blnFirstLoad) {
        txtPurchaserCode->clear();
        return;
    }
    const QString code = app::frmDispenser::pick(txtPurchaserCode->text());
    if (code.isEmpty()) {
        txtPurchaserCode->clear();
        txtPurchaserName->clear();
        return;
    }
    app::clsEmployee& e = employee();
    // chkAll chooses Search2 over Search. The employee's fields are then shown without checking
    // the search's answer.
    if (chkAll->isChecked())
        e.Search2(code);
    else
        e.Search(code);
    forms::showWhole(txtPurchaserCode, e.EmployeeID);
    txtPurchaserName->setText(e.CompleteName);
}

bool frmPurchaseRecording::purchaserCheck()
{
    // An empty box passes and also clears the name.
    if (txtPurchaserCode->text().trimmed().isEmpty()) {
        txtPurchaserCode->clear();
        txtPurchaserName->clear();
        return true;
    }
    // Text the user has not edited, such as a loaded or picked code, passes without another
    // search.
    if (!txtPurchaserCode->isModified())
        return true;
    // An employee's exact code is taken as it is; any other text opens the
    // picker, as Enter does.
    app::clsEmployee& e = employee();
    const QString code = txtPurchaserCode->text().trimmed();
    if (chkAll->isChecked() ? e.Search2(code) : e.Search(code)) {
        forms::showWhole(txtPurchaserCode, e.EmployeeID);
        txtPurchaserName->setText(e.CompleteName);
        return true;
    }
    purchaserStep();
    // After the picker, the check passes only when a code is left in the box and the box no longer
    // counts as edited by the user.
    return !txtPurchaserCode->text().isEmpty() && !txtPurchaserCode->isModified();
}

void frmPurchaseRecording::confirmType()
{
    // Confirming the type opens the transaction, item and button frames and the grid.
    for (QWidget* w : {static_cast<QWidget*>(fraTrans), static_cast<QWidget*>(fraItem),
                       static_cast<QWidget*>(fraButton1), static_cast<QWidget*>(fraButton2),
                       static_cast<QWidget*>(grdDetails)})
        w->setEnabled(true);
    // The caption frame and the manual box are hidden and disabled, so the manual choice is fixed
    // once the type is confirmed.
    fraCaption->setVisible(false);
    chkManual->setEnabled(false);
    chkManual->setVisible(false);
    blnManual = false;
    // blnManual is worked out again from the tick at this moment, whatever manualClicked set
    // before.
    if (chkManual->isChecked()) {
        addCaptionSuffix(this, ManualSuffix);
        blnManual = true;
        txtPONumber->setEnabled(true);
    }
    // The type cannot change after confirmation, because purchaseTypeStep's settings now hold for
    // the report.
    cboTransType->setEnabled(false);
    cmdConfirm->setEnabled(false);
    // mvarEP comes from the type's isEP flag. Only such types show the purchaser fields.
    if (mvarEP)
        for (QWidget* w : {static_cast<QWidget*>(lblPurchaser), static_cast<QWidget*>(txtPurchaserCode),
                           static_cast<QWidget*>(cmdPur), static_cast<QWidget*>(txtPurchaserName),
                           static_cast<QWidget*>(chkAll)})
            w->setVisible(true);
    // Net cost becomes editable only for the one client named in this check.
    if (app::session().hospital.ClientName == QLatin1String("ZALVO"))
        txtNetCost->setEnabled(true);
}

void frmPurchaseRecording::manualClicked()
{
    blnManual = false;
    // Manual entry allows the order number to be typed and turns off the several-orders option.
    if (chkManual->isChecked()) {
        addCaptionSuffix(this, ManualSuffix);
        blnManual = true;
        txtPONumber->setEnabled(true);
        chkMultiple->setEnabled(false);
    } else {
        // The caption says what the report is.
        setWindowTitle(windowTitle().remove(ManualSuffix));
    }
}

void frmPurchaseRecording::setCorrectionCaption()
{
    addCaptionSuffix(this, CorrectionSuffix);
    lblRRNumber->setVisible(true);
    txtRRNumber->setVisible(true);
}

void frmPurchaseRecording::fillDate(QDateTimeEdit* picker, const QDateTime& value, const QDateTime& whenNull)
{
    // A null stored date shows the given fallback instead.
    const QDateTime shown = value.isValid() ? value : whenNull;
    // A stored moment is shown as it is, even one after the server's clock.
    if (shown > picker->maximumDateTime())
        picker->setMaximumDateTime(shown);
    picker->setDateTime(shown);
}

void frmPurchaseRecording::startCorrection()
{
    // A correction is looked up by supplier, so it needs a supplier code first.
    if (txtSupplierCode->text().isEmpty()) {
        Prompt::info(QStringLiteral("Please enter the suppliercode."), Message, this);
        txtSupplierCode->setFocus();
        return;
    }
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    QWidget* picker = registry.window(QStringLiteral("frmInvoiceList"));
    if (!picker)
        return;
    // InvoiceNum is emptied before the list opens, so a value left from an earlier opening is
    // never taken as a pick.
    picker->setProperty("InvoiceNum", QString());
    picker->setProperty("SupplierID", txtSupplierCode->text());
    picker->setProperty("LocationID", app::comboCode(cboLocation));
    picker->setProperty("SummaryCode", QStringLiteral("PU"));
    picker->setProperty("PU_Type", app::comboCode(cboTransType));
    app::WindowRegistry::runLoadStep(picker);
    registry.show(QStringLiteral("frmInvoiceList"), app::WindowRegistry::OpenMode::Modal);
    // An empty invoice number after the modal list means nothing was picked, and the window is
    // left unchanged.
    const QString invoice = picker->property("InvoiceNum").toString();
    if (invoice.isEmpty())
        return;
    forms::showWhole(txtDocNum, invoice);
    // The report picked is the one corrected, whatever other reports share
    // its invoice number.
    const qint64 picked = picker->property("RecordNumber").toLongLong();
    const std::vector<db::Row> rows = sp_Inv_GetRRHeader(database(), picked);
    // When the picked report has no header row, only the document number has changed.
    if (rows.empty())
        return;
    const db::Row& h = rows.front();
    // This fixed fallback stands in for null dates in a correction, where showHeaderRow uses today
    // instead.
    const QDateTime noDate(QDate(1899, 12, 30), QTime(0, 0));
    fillDate(txtTransDate, h.dateTime(QStringLiteral("TransDate")), noDate);
    forms::showWhole(txtPONumber, h.text(QStringLiteral("POHeader")));
    // The order number box stays editable only for types that need an order.
    txtPONumber->setReadOnly(!blnNeedsPO);
    // The stored order record number is restored before takeOrderRecordNumber runs.
    intPORecordNumber = h.integer(QStringLiteral("PORecordNumber"));
    takeOrderRecordNumber();
    fillDate(dpInvoice, h.dateTime(QStringLiteral("InvoiceDate")), noDate);
    // The header is frozen: a correction changes lines only, so the invoice date, RIV,
    // requisitioner, remarks and transaction date are all locked.
    dpInvoice->setEnabled(false);
    fillDate(dpPO, h.dateTime(QStringLiteral("PODate")), noDate);
    fillDate(dpRIV, h.dateTime(QStringLiteral("RIVDate")), noDate);
    forms::showWhole(txtRIV, h.text(QStringLiteral("RIVNumber")));
    txtRIV->setReadOnly(true);
    forms::showWhole(txtReq, h.text(QStringLiteral("Requisitioner")));
    txtReq->setReadOnly(true);
    if (employee().Search(txtReq->text()))
        lblReq->setText(employee().CompleteName);
    forms::showWhole(txtRemarks, h.text(QStringLiteral("Remarks")));
    txtRemarks->setReadOnly(true);
    cmdReq->setEnabled(false);
    txtTransDate->setEnabled(false);
    cmdPO->setEnabled(blnNeedsPO);
    cmdAdd->setVisible(true);
    // Add and the code picker are opened so that lines of the corrected report can be taken.
    cmdCode->setEnabled(true);
    txtProdCode->clear();
    txtProdCode->setFocus();
    // With blnCorrection set, item codes go through orderLineRoad and correctionLine, which are
    // bound to oldRecordNumber_.
    blnCorrection = true;
    setCorrectionCaption();
    txtRRNumber->setText(h.text(QStringLiteral("RRNumber")));
    // pickInvoiceLine and correctionLine use this number to reach the lines of the corrected
    // report itself.
    oldRecordNumber_ = picked;
}

void frmPurchaseRecording::LoadRRDocument()
{
    db::Database& db = database();
    // rowVersion_ is taken only when the header row exists; otherwise it keeps its reset value.
    const std::vector<db::Row> rows = sp_Inv_GetRRHeader(db, mvarRecordNumber);
    if (!rows.empty()) {
        rowVersion_ = rows.front().integer(QStringLiteral("RowVersion"));
        showHeaderRow(rows.front());
    }
    std::vector<ReceivingLine> loaded;
    for (const db::Row& r : sp_Inv_RRDetails(db, mvarRecordNumber, app::comboCode(cboLocation)))
        loaded.push_back(lineFromStored(r));
    // A report with no stored lines still gets one empty line, so the grid has a row to make
    // current and to show.
    if (loaded.empty())
        loaded.emplace_back();
    lines_->setLines(std::move(loaded));
    // Row 0 is made current before the fields are filled, because ShowLineInFields reads the
    // current row.
    setCurrentRow(0);
    ShowLineInFields();
    ComputeGrandTotal();
    ShowLineCounter();
    if (app::session().hospital.ClientName == QLatin1String("ZALVO"))
        txtNetCost->setEnabled(true);
}

void frmPurchaseRecording::showHeaderRow(const db::Row& h)
{
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // The report's own location, listed even when the user's list lacks it.
    const QString location = h.text(QStringLiteral("LocationID"));
    if (!app::selectComboCode(cboLocation, location)) {
        cboLocation->addItem(h.text(QStringLiteral("Location")), location);
        app::selectComboCode(cboLocation, location);
    }
    app::selectComboCode(cboTerms, QString::number(h.integer(QStringLiteral("TermsID"))));
    {
        // The combo's signals are blocked so that selecting the stored type does not fire its
        // change handler. purchaseTypeStep then runs directly, so that the flags follow the stored
        // type.
        const QSignalBlocker quiet(cboTransType);
        app::selectComboCode(cboTransType, QString::number(h.integer(QStringLiteral("PU_ID"))));
    }
    purchaseTypeStep();
    forms::showWhole(txtSupplierCode, h.text(QStringLiteral("SupplierID")));
    txtSupplierName->setText(h.text(QStringLiteral("SupplierName")));
    forms::showWhole(txtDocNum, h.text(QStringLiteral("TransNum")));
    // Null dates here fall back to today, unlike the fixed fallback used in a correction.
    fillDate(txtTransDate, h.dateTime(QStringLiteral("TransDate")), today);
    const QDateTime delivery = h.dateTime(QStringLiteral("DeliveryDate"));
    dtpDeliveryDate->setDate(delivery.isValid() ? delivery.date() : QDate::currentDate());
    forms::showWhole(txtDeliveryNum, h.text(QStringLiteral("DeliveryNum")));
    forms::showWhole(txtPONumber, h.text(QStringLiteral("POHeader")));
    // The order the report was saved with; a report over several orders
    // keeps the one it stored.
    intPORecordNumber = h.integer(QStringLiteral("PORecordNumber"));
    takeOrderRecordNumber();
    fillDate(dpInvoice, h.dateTime(QStringLiteral("InvoiceDate")), today);
    fillDate(dpPO, h.dateTime(QStringLiteral("PODate")), today);
    fillDate(dpRIV, h.dateTime(QStringLiteral("RIVDate")), today);
    forms::showWhole(txtRIV, h.text(QStringLiteral("RIVNumber")));
    forms::showWhole(txtReq, h.text(QStringLiteral("Requisitioner")));
    if (employee().Search(txtReq->text()))
        lblReq->setText(employee().CompleteName);
    forms::showWhole(txtRemarks, h.text(QStringLiteral("Remarks")));
    cmdInvoice->setEnabled(false);
    cmdPO->setEnabled(blnNeedsPO);
    txtRRNumber->setText(h.text(QStringLiteral("RRNumber")));
    // mvarEP was just set by purchaseTypeStep from the stored type.
    if (mvarEP) {
        for (QWidget* w : {static_cast<QWidget*>(txtPurchaserCode), static_cast<QWidget*>(txtPurchaserName),
                           static_cast<QWidget*>(chkAll), static_cast<QWidget*>(lblPurchaser),
                           static_cast<QWidget*>(cmdPur)})
            w->setVisible(true);
        forms::showWhole(txtPurchaserCode, h.text(QStringLiteral("Purchaser")));
        txtPurchaserName->setText(h.text(QStringLiteral("PurName")));
    }
    // A null NeedsPO column changes nothing. An explicit false opens free code entry, as a type
    // without an order does.
    if (!h.isNull(QStringLiteral("NeedsPO")) && !h.flag(QStringLiteral("NeedsPO"))) {
        blnOutsideSupplier = true;
        txtProdCode->setReadOnly(false);
        cmdInvoice->setEnabled(false);
        cmdAdd->setVisible(true);
        cmdCode->setEnabled(false);
        blnAdd = false;
    }
    // A report saved as a correction entry gets the same locked header as startCorrection, and it
    // takes the corrected report's number from its stored OldRecordNumber.
    if (h.flag(QStringLiteral("CE"))) {
        txtPONumber->setReadOnly(!blnNeedsPO);
        dpInvoice->setEnabled(false);
        txtRIV->setReadOnly(true);
        txtReq->setReadOnly(true);
        txtRemarks->setReadOnly(true);
        cmdReq->setEnabled(false);
        txtTransDate->setEnabled(false);
        cmdAdd->setVisible(true);
        cmdCode->setEnabled(true);
        blnCorrection = true;
        oldRecordNumber_ = h.integer(QStringLiteral("OldRecordNumber"));
        setCorrectionCaption();
    }
}

void frmPurchaseRecording::LoadMultiPOHeader()
{
    const std::vector<db::Row> rows = sp_Inv_MultiPOHeader(database(), mvarRecordNumber, app::comboCode(cboLocation));
    // Emptied first so that no rows from an earlier load remain. It then keeps at least one row,
    // so setCurrentCell(0, 0) always has a target.
    grdPO->setRowCount(0);
    grdPO->setRowCount(int(std::max<size_t>(rows.size(), 1)));
    for (int r = 0; r < int(rows.size()); ++r) {
        const db::Row& row = rows[size_t(r)];
        const auto date = [&](const char* column) {
            // An invalid date gives an empty cell, because an invalid QDate formats as an empty
            // string.
            return row.dateTime(QLatin1String(column)).date().toString(QStringLiteral("MM/dd/yyyy"));
        };
        // Five columns: order number, order date, total, RIV number and RIV date. gridKey reads
        // column 2, the total, to tell whether a row is empty.
        const QStringList cells{row.text(QStringLiteral("PONumber")), date("PODate"),
                                app::plainDecimal(row.number(QStringLiteral("Total"))),
                                row.text(QStringLiteral("RIVNumber")), date("RIVDate")};
        for (int c = 0; c < cells.size(); ++c)
            grdPO->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grdPO->setCurrentCell(0, 0);
}

} // namespace receiving
