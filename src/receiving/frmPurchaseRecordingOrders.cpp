// The purchase orders of the receiving entry: one order typed or picked,
// with all its lines or line by line; several orders added one by one
// through "List of PO" and removed again; the picks of the item "..." from
// an order.
#include "receiving/frmPurchaseRecording.h"

#include "app/Prompt.h"
#include "app/WindowRegistry.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/shared/clsEmployee.h"
#include "app/shared/code_lists.h"
#include "app/shared/number_text.h"
#include "db/Database.h"
#include "receiving/ForPO.h"
#include "receiving/OrderLines.h"
#include "receiving/ReceivingSave.h"
#include "receiving/clsPurchaseOrder.h"
#include "receiving/entry_session.h"
#include "receiving/frmListMultiPO.h"
#include "receiving/order_lists.h"
#include "receiving/frmListPO.h"
#include "receiving/receiving_procedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace receiving {

namespace {

using entry::database;
using entry::employee;
using entry::isSite;

using app::Prompt;

const QString Message = QStringLiteral("MESSAGE");
constexpr int RemovedMark = 5; // the order grid's column of "X"

QString cell(const QTableWidget* grid, int row, int column)
{
    return row >= 0 ? cellText(grid, row, column) : QString();
}

} // namespace

// ------------------------------------------------------------ one order

void frmPurchaseRecording::showOrderPicker(OrderPicker* picker, const QString& poNumber)
{
    // Every input set at each opening: nothing of an earlier one is used.
    picker->EP = mvarEP;
    picker->PONumber = poNumber;
    if (poNumber.isEmpty())
        picker->AllItems = false;
    picker->LocationID = app::comboCode(cboLocation);
    picker->SupplierID = txtSupplierCode->text();
    app::WindowRegistry::runLoadStep(picker);
    Prompt::execDialog(picker);
    picker->hide();
}

bool frmPurchaseRecording::loadOrderOfReport(clsPurchaseOrder& order, const QString& number)
{
    // An order of another supplier, or of the other kind of purchase, is no
    // order of this report.
    return order.LoadPurchaseOrder(number, app::comboCode(cboLocation).trimmed())
           && order.SupplierCode().trimmed() == txtSupplierCode->text().trimmed() && order.IsEP() == mvarEP;
}

void frmPurchaseRecording::showOrderHeader(const clsPurchaseOrder& order, bool oneOrder)
{
    const QDateTime none(QDate(1899, 12, 30), QTime(0, 0));
    txtReq->setEnabled(false);
    cmdReq->setEnabled(false);
    forms::showWhole(txtRIV, order.RIVNumber);
    fillDate(dpRIV, order.RIVDate, none);
    if (oneOrder) {
        forms::showWhole(txtPONumber, order.PONumber);
        fillDate(dpPO, order.PODate, none);
    }
    intPORecordNumber = order.RecordNumber;
    forms::showWhole(txtReq, order.Requisitioner);
    if (oneOrder && employee().Search(txtReq->text()))
        lblReq->setText(employee().CompleteName);
    // The invoice typed for the report stays unless the order carries one.
    if (!order.Invoice.isEmpty())
        forms::showWhole(txtDocNum, order.Invoice);
}

void frmPurchaseRecording::purchaseOrderStep()
{
    if (txtSupplierCode->text().isEmpty()) {
        Prompt::info(QStringLiteral("Please enter the suppliercode."), Message, this);
        txtSupplierCode->setFocus();
        return;
    }
    chkMultiple->setEnabled(false);
    QString number = txtPONumber->text().trimmed();
    if (blnManual) {
        txtPONumber->setEnabled(true);
        return;
    }
    clsPurchaseOrder order;
    order.ActiveConnection = &database();
    bool pickerShown = false;
    frmListPO* picker = frmListPO::instance();
    if (!order.LoadPurchaseOrder(number, app::comboCode(cboLocation).trimmed())) {
        showOrderPicker(picker, {});
        pickerShown = true;
        txtPO->setText(QString::number(picker->RecordNumber));
        number = picker->InvoiceNumber.trimmed();
        if (number.isEmpty())
            return;
    }
    if (!loadOrderOfReport(order, number)) {
        Prompt::info(QStringLiteral("P.O. # is not in record."), Message, this);
        txtPONumber->clear();
        blnPO = false;
        return;
    }
    showOrderHeader(order, true);
    // Lines come only from the picker shown in this step with "Include
    // all items?" ticked, never from a tick left from an earlier opening.
    if (pickerShown && picker->AllItems)
        takeAllItems(order.RecordNumber);
    cmdInvoice->setEnabled(false);
    orderTaken();
}

void frmPurchaseRecording::orderTaken()
{
    cmdCode->setEnabled(true);
    blnPO = true;
    // A code of the order typed into the box takes its line as "..." does.
    txtProdCode->setReadOnly(false);
}

bool frmPurchaseRecording::purchaseOrderBoxCheck()
{
    // Over several orders the box holds the report's "MULTIPLE" text, and
    // orders come through "Add PO " only, as while "..." is disabled.
    if (!mvarForPosting && !blnOutsideSupplier && !chkMultiple->isChecked())
        purchaseOrderStep();
    return true;
}

void frmPurchaseRecording::takeOrderRecordNumber()
{
    // The order of the report's PO number at its location, when it is
    // there; otherwise the record number the report holds stays.
    clsPurchaseOrder order;
    order.ActiveConnection = &database();
    if (order.LoadPurchaseOrder(txtPONumber->text().trimmed(), app::comboCode(cboLocation).trimmed()))
        intPORecordNumber = order.RecordNumber;
}

void frmPurchaseRecording::takeAllItems(qint64 orderRecordNumber)
{
    const app::Session& s = app::session();
    std::vector<ReceivingLine> taken;
    for (const db::Row& r : sp_Inv_ListPOItems(database(), orderRecordNumber, app::comboCode(cboLocation)))
        taken.push_back(lineOfOrder(r, s.hospital.IsCanConvert, isSite("GRUX")));
    if (taken.empty())
        return;
    lines_->setLines(std::move(taken));
    hideRemovedLines();
    setCurrentRow(0);
    ShowLineInFields();
    ComputeGrandTotal();
    ShowLineCounter();
}

void frmPurchaseRecording::hideRemovedLines()
{
    for (int r = 0; r < lines_->rowCount(); ++r)
        grdDetails->setRowHidden(r, lines_->line(r).removed);
}

// ------------------------------------------------------------ several orders

void frmPurchaseRecording::multipleClicked()
{
    if (txtSupplierCode->text().isEmpty()) {
        Prompt::info(QStringLiteral("Please enter the suppliercode."), Message, this);
        txtSupplierCode->setFocus();
        return;
    }
    if (chkMultiple->isChecked()) {
        // The number shown is the next one; the save takes its own.
        const qint64 n = nextMultiplePONumber(database());
        cmdPO->setEnabled(false);
        cmdSearchPO->setEnabled(true);
        chkMultiple->setEnabled(false);
        cmdDeletePO->setEnabled(true);
        forms::showWhole(txtPONumber, multiplePOText(n));
        txtRIV->setVisible(false);
        dpRIV->setVisible(false);
    } else {
        cmdDeletePO->setEnabled(false);
        cmdPO->setEnabled(true);
        cmdSearchPO->setEnabled(false);
        txtPONumber->clear();
    }
}

bool frmPurchaseRecording::pendingEntry() const
{
    // A code in the entry area that is not the line shown from the grid as
    // it stands.
    if (txtProdCode->text().isEmpty())
        return false;
    const int row = currentRow();
    return entryDirty_ || row < 0 || !lines_->line(row).isLine();
}

bool frmPurchaseRecording::IsDuplicatePO(const QString& number) const
{
    const QString wanted = number.trimmed();
    for (int r = 0; r < grdPO->rowCount(); ++r)
        if (cell(grdPO, r, 0).trimmed() == wanted && cell(grdPO, r, RemovedMark) != QLatin1String("X"))
            return true;
    return false;
}

void frmPurchaseRecording::addPurchaseOrder()
{
    if (txtSupplierCode->text().isEmpty()) {
        Prompt::info(QStringLiteral("Please enter the suppliercode."), Message, this);
        txtSupplierCode->setFocus();
        return;
    }
    if (pendingEntry()) {
        Prompt::info(QStringLiteral("You have a pending entry. Please click UPDATE LIST button first to add the item "
                                    "in the list."),
                     Message, this);
        cmdOK->setFocus();
        return;
    }
    QString number = txtPONumber->text().trimmed();
    if (blnManual)
        return;
    clsPurchaseOrder order;
    order.ActiveConnection = &database();
    frmListMultiPO* picker = frmListMultiPO::instance();
    bool picked = false;
    if (!loadOrderOfReport(order, number)) {
        showOrderPicker(picker, {});
        picked = true;
        txtPO->setText(QString::number(picker->RecordNumber));
        number = picker->InvoiceNumber.trimmed();
        orderTaken();
    }
    if (number.isEmpty()) {
        txtPONumber->setEnabled(true);
        return;
    }
    if (loadOrderOfReport(order, number)) {
        // An order already on the report (and not removed) is refused
        // before anything is added for it.
        if (IsDuplicatePO(number)) {
            Prompt::info(QStringLiteral("Item is already entered. "), Message, this);
        } else {
            // The chosen lines are made first: a line whose discounts would
            // take it below nothing refuses the order before any of it is
            // added.
            std::vector<ReceivingLine> chosen;
            if (picked && picker->TheresEntry)
                chosen = chosenLines(order.RecordNumber);
            showOrderHeader(order, false);
            int row = 0;
            while (row < grdPO->rowCount() && !cell(grdPO, row, 0).trimmed().isEmpty())
                ++row;
            if (row == grdPO->rowCount())
                grdPO->setRowCount(row + 1);
            const QStringList cells{number,
                                    order.PODate.isValid() ? order.PODate.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
                                    app::plainDecimal(order.TotalAmount.toDouble()), order.RIVNumber,
                                    order.RIVDate.isValid() ? order.RIVDate.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
                                    QString()};
            for (int c = 0; c < cells.size(); ++c)
                grdPO->setItem(row, c, new QTableWidgetItem(cells[c]));
            grdPO->setCurrentCell(row, 0);
            if (picked && picker->TheresEntry)
                appendChosenLines(std::move(chosen));
        }
    }
    ShowLineInFields();
}

std::vector<ReceivingLine> frmPurchaseRecording::chosenLines(qint64 orderRecordNumber) const
{
    const app::Session& s = app::session();
    std::vector<ReceivingLine> out;
    for (const auto& chosen : ForPOItems())
        out.push_back(lineOfChosen(*chosen, orderRecordNumber, s.hospital.IsCanConvert, isSite("GRUX")));
    return out;
}

void frmPurchaseRecording::appendChosenLines(std::vector<ReceivingLine> chosen)
{
    for (ReceivingLine& line : chosen) {
        int last = lines_->rowCount() - 1;
        if (last < 0 || !lines_->line(last).itemName.isEmpty())
            last = lines_->appendEmptyRow();
        lines_->setLine(last, line);
    }
    hideRemovedLines();
    setCurrentRow(lines_->rowCount() - 1);
    cmdInvoice->setEnabled(false);
    orderTaken();
    ComputeGrandTotal();
    ShowLineCounter();
}

void frmPurchaseRecording::removePurchaseOrder()
{
    if (!Prompt::yesNo(QStringLiteral("Are you sure to delete this item?"), {}, this))
        return;
    const int row = grdPO->currentRow();
    const QString number = cell(grdPO, row, 0).trimmed();
    if (row >= 0) {
        grdPO->setItem(row, RemovedMark, new QTableWidgetItem(QStringLiteral("X")));
        for (int r = 0; r < grdPO->rowCount(); ++r)
            grdPO->setRowHidden(r, cell(grdPO, r, RemovedMark) == QLatin1String("X"));
    }
    grdPO->setFocus();
    // Every line of the order goes with it; the save gives their order
    // lines back.
    if (!number.isEmpty())
        for (int r = 0; r < lines_->rowCount(); ++r)
            if (lines_->line(r).isLine() && lines_->line(r).poNumber.trimmed() == number)
                lines_->markRemoved(r);
    hideRemovedLines();
    grdDetails->setFocus();
    ShowLineInFields();
    ComputeGrandTotal();
    ShowLineCounter();
}

// ------------------------------------------------------------ item "..."

void frmPurchaseRecording::pickOrderLine(const QString& poNumber)
{
    frmListPO* picker = frmListPO::instance();
    showOrderPicker(picker, poNumber);
    // Closed without a choice: the line stays as it was.
    if (picker->ItemID.isEmpty())
        return;
    forms::showWhole(txtProdCode, picker->ItemID);
    txtPO->setText(QString::number(picker->RecordNumber));
    lblSequenceNumber->setText(QString::number(app::wholeNumber(picker->SequenceNumber)));
    if (!itemCodeEntry()) {
        txtProdCode->setFocus();
        return;
    }
    txtWithdraw->setFocus();
}

} // namespace receiving
