// The lines of the return entry: the three picks of the invoice picker,
// the item code, quantity and unit cost boxes, "&Ok", showing a line, the
// grid's keys and buttons, the totals and the counter.
#include "transfers/frmReturnToSupplier.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/number_text.h"
#include "model/clsItem.h"
#include "transfers/frmReturnToSupplierLines.h"
#include "transfers/frmReturnToSupplierRules.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

namespace transfers {

namespace {

using app::Prompt;
using app::plainDecimal;

// Title of every message box raised from this file.
const QString Message = QStringLiteral("MESSAGE");
// Added to the caption once a correction entry is picked, marking the whole document as one.
const QString CorrectionSuffix = QStringLiteral(" ( CORRECTION ENTRY )");
// Summary codes handed to the picker as SummaryCode. strSummaryCode keeps the one last picked, and
// a Return pick switches the item pick to the document number and drops the received-quantity cap.
const QString Receipt = QStringLiteral("PU");
const QString Return = QStringLiteral("RS");
// Registry name of the one picker window that all three picks share.
const QString Picker = QStringLiteral("frmInvoiceList");
const QString CostMask = QStringLiteral("########0.0000");

db::Database& database()
{
    return app::session().database();
}

// The trimmed item name, one space, then the description as stored.
QString itemName(model::clsItemMaster& master)
{
    return master.ItemName.trimmed() + QLatin1Char(' ') + master.ItemDesc;
}

// An expiry handed back by the invoice picker: "MM/dd/yyyy" text.
QDate pickedDate(const QString& text)
{
    // Formats are tried in order and the first that parses wins; text matching none gives an
    // invalid date, which pickItem takes as no expiry recorded.
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

// Wait cursor for one scope: set on construction and restored on destruction, so each return path
// of LoadItemInfo puts the cursor back.
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// ------------------------------------------------------------ the grid's rows

int frmReturnToSupplier::currentRow() const
{
    const QModelIndex i = grdDetails->currentIndex();
    // -1 when the grid has no current cell, which acceptLine and ShowLineInFields treat as no row.
    return i.isValid() ? i.row() : -1;
}

// A row outside the model leaves the current cell as it is.
void frmReturnToSupplier::setCurrentRow(int row)
{
    if (row >= 0 && row < lines_->rowCount())
        grdDetails->setCurrentIndex(lines_->index(row, ReturnColCode));
}

double frmReturnToSupplier::returnedNow() const
{
    return app::textValue(lblStockQty->text());
}

// ------------------------------------------------------------ the picks

QWidget* frmReturnToSupplier::invoicePicker(const QString& kind, const QString& invoiceNumber)
{
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    QWidget* picker = registry.window(Picker);
    // Without a registered picker the caller gets null and does nothing.
    if (!picker)
        return nullptr;
    // Every input, every time: nothing of the picker's previous use counts.
    picker->setProperty("SupplierID", txtSupplierCode->text());
    picker->setProperty("LocationID", app::comboCode(cboLocation));
    // InvoiceNum is both input and output. pickInvoice and pickCorrection pass it empty, so a
    // value still empty after the picker closes means nothing was chosen.
    picker->setProperty("InvoiceNum", invoiceNumber);
    picker->setProperty("SummaryCode", kind);
    picker->setProperty("PU_Type", QString());
    picker->setProperty("StartDate", QString());
    picker->setProperty("EndDate", QString());
    // The picker's load step runs with these properties before it is shown modally; callers read
    // its result properties as soon as this returns.
    app::WindowRegistry::runLoadStep(picker);
    registry.show(Picker, app::WindowRegistry::OpenMode::Modal);
    return picker;
}

bool frmReturnToSupplier::supplierChosen()
{
    // Only a non-blank supplier code counts; otherwise the user is told and sent back to the
    // supplier box.
    if (!txtSupplierCode->text().trimmed().isEmpty())
        return true;
    Prompt::info(QStringLiteral("Please select for a supplier."), Message, this);
    txtSupplierCode->setFocus();
    return false;
}

void frmReturnToSupplier::pickInvoice()
{
    if (!supplierChosen())
        return;
    QWidget* picker = invoicePicker(Receipt, {});
    if (!picker || picker->property("InvoiceNum").toString().isEmpty())
        return;
    txtInvNum->setText(picker->property("InvoiceNum").toString());
    // A new invoice clears the item, cost and lot boxes and the returned quantity, which belonged
    // to the previous pick.
    strSummaryCode = Receipt;
    for (QLineEdit* box : {txtProdCode, txtUnitCost, txtLotNumber})
        box->clear();
    txtExpiration->setDate(QDate::currentDate());
    lblStockQty->clear();
    txtProdCode->setFocus();
}

void frmReturnToSupplier::pickCorrection()
{
    if (!supplierChosen())
        return;
    QWidget* picker = invoicePicker(Return, {});
    if (!picker || picker->property("InvoiceNum").toString().isEmpty())
        return;
    forms::showWhole(txtDocNum, picker->property("DocNum").toString());
    txtInvNum->setText(picker->property("InvoiceNum").toString());
    strSummaryCode = Return;
    // Correction mode: the caption marks it, the invoice button is disabled and the code box is
    // read-only, so items can come only from this return's lines. blnCorrection makes
    // checkReturnLine cap each quantity by what was returned.
    appendCaption(CorrectionSuffix);
    cmdInvoice->setEnabled(false);
    txtProdCode->setReadOnly(true);
    blnCorrection = true;
    txtProdCode->setFocus();
}

void frmReturnToSupplier::pickItem()
{
    // A correction looks up items by the return's document number, a receipt by its invoice
    // number.
    const bool fromReturn = strSummaryCode == Return;
    QWidget* picker = invoicePicker(strSummaryCode, fromReturn ? txtDocNum->text() : txtInvNum->text());
    if (!picker || picker->property("ItemID").toString().isEmpty())
        return;
    forms::showWhole(txtProdCode, picker->property("ItemID").toString());
    // Fills the name, packing, on-hand, costs and returned quantity from the picked code; its
    // result does not stop the pick.
    itemCodeCheck();
    // Picker costs and quantities are per package unless they come from a return or the hospital's
    // IsCanConvert is set. Otherwise, for example, net cost 24 for 2 packs of 12 gives unit cost 2
    // and 24 received units.
    const PickedUnits units = unitsOfPick({picker->property("NetCost").toDouble(),
                                           picker->property("Quantity").toDouble(),
                                           picker->property("Packing").toInt()},
                                          fromReturn, app::session().hospital.IsCanConvert);
    txtUnitCost->setText(plainDecimal(roundedToCostDecimals(units.unitCost).toDouble()));
    txtLotNumber->setText(picker->property("LotNumber").toString());
    const QDate expiry = pickedDate(picker->property("ExpirationDate").toString());
    // A recorded expiry is kept and locks the date box. Without one the user is warned, the label
    // turns red and the box opens on today's date to be corrected.
    if (expiry.isValid()) {
        lblExpiration->setStyleSheet(QString());
        txtExpiration->setDate(expiry);
        txtExpiration->setEnabled(false);
    } else {
        Prompt::info(QStringLiteral("No expiration date was recorded.  Please supply the correct expiration date."),
                     Message, this);
        lblExpiration->setStyleSheet(QStringLiteral("color: red;"));
        txtExpiration->setEnabled(true);
        txtExpiration->setDate(QDate::currentDate());
    }
    // lblStockQty holds the quantity already returned for this item and document. quantityCheck
    // subtracts it from what was received, and checkReturnLine uses it as a correction's limit.
    lblStockQty->setText(plainDecimal(app::GetQtyFromStock(database(), txtProdCode->text().trimmed(),
                                                           txtDocNum->text().trimmed(), app::comboCode(cboLocation),
                                                           Return, 1, 1)));
    // Received quantity in stock units, the cap that quantityCheck applies to a receipt pick.
    lblReceived->setText(plainDecimal(units.received));
    // Recomputed because the unit cost changed while the quantity box may already hold a value.
    ComputeRoundedLineTotal();
    txtWithdraw->setFocus();
}

// ------------------------------------------------------------ the boxes

bool frmReturnToSupplier::itemCodeCheck()
{
    app::Session& s = app::session();
    // LookupRequested is cleared here, so a lookup request affects only this one check.
    const bool lookup = s.LookupRequested;
    s.LookupRequested = false;
    // A blank code with no lookup request passes and only empties the name.
    if (txtProdCode->text().trimmed().isEmpty() && !lookup) {
        txtProdName->clear();
        return true;
    }
    // A failing check keeps the focus in the box, without a message.
    try {
        db::Database& db = database();
        // A scanned barcode is first turned into an item id and shown in place of the typed text.
        forms::showWhole(txtProdCode, app::BarcodeToItemID(db, txtProdCode->text().trimmed()));
        model::clsItem item;
        item.ActiveConnection = &db;
        // With a lookup request SearchItem gets an empty code; a failed search returns false, so
        // the focus stays in the box.
        if (!item.SearchItem(lookup ? QString() : txtProdCode->text(), cboLocation->currentText(),
                             app::comboCode(cboLocation)))
            return false;
        model::clsItemMaster& master = *item.ItemMaster();
        forms::showWhole(txtProdCode, item.ItemID());
        txtProdName->setText(itemName(master));
        txtPacking->setText(plainDecimal(master.Packing));
        txtOnhand->setText(plainDecimal(item.OnHand()));
        txtAverageCost->setText(app::formatMask(master.AverageCost.toDouble(), CostMask));
        txtListCost->setText(plainDecimal(master.ListCost));
        // The already-returned quantity is refreshed for the new code, since the quantity rule
        // reads it.
        lblStockQty->setText(plainDecimal(app::GetQtyFromStock(db, txtProdCode->text().trimmed(),
                                                               txtDocNum->text().trimmed(),
                                                               app::comboCode(cboLocation), Return, 1, 1)));
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

// Shows a box rule's message: with its title the information icon, without
// one none.
void tell(const BoxVerdict& v, QWidget* parent)
{
    if (!v.message.isEmpty())
        Prompt::message(v.message, v.title, v.title.isEmpty() ? Prompt::Icon::None : Prompt::Icon::Information,
                        Prompt::Buttons::Ok, parent);
}

} // namespace

bool frmReturnToSupplier::quantityCheck()
{
    // The received-minus-returned cap applies only when the lines come from a receipt, not from a
    // return being corrected.
    const BoxVerdict v =
        quantityOnLeave(txtWithdraw->text(), lblReceived->text(), lblStockQty->text(), strSummaryCode != Return);
    tell(v, this);
    if (!v.accepted)
        return false;
    // Text is written back only when the rule reformatted it. Empty text comes back accepted
    // without compute, so the total keeps its old value.
    if (v.text != txtWithdraw->text())
        txtWithdraw->setText(v.text);
    if (v.compute)
        ComputeRoundedLineTotal();
    return true;
}

bool frmReturnToSupplier::unitCostCheck()
{
    const BoxVerdict v = unitCostOnLeave(txtUnitCost->text());
    tell(v, this);
    if (!v.accepted)
        return false;
    // For a number, the average cost box takes the value as typed, before a value at or below zero
    // is turned into 0.0000 just below.
    if (v.compute)
        txtAverageCost->setText(app::formatMask(app::textValue(txtUnitCost->text()), CostMask));
    if (v.text != txtUnitCost->text())
        txtUnitCost->setText(v.text);
    if (v.compute)
        ComputeRoundedLineTotal();
    return true;
}

void frmReturnToSupplier::ComputeRoundedLineTotal()
{
    // Text that is not a number counts as zero, so a half-typed box gives a zero total rather than
    // an error.
    const double unitCost = app::isNumeric(txtUnitCost->text()) ? app::textValue(txtUnitCost->text()) : 0;
    const double quantity = app::isNumeric(txtWithdraw->text()) ? app::textValue(txtWithdraw->text()) : 0;
    txtTotalCost->setText(totalText(transfers::ComputeRoundedLineTotal(unitCost, quantity)));
}

// ------------------------------------------------------------ "&Ok"

void frmReturnToSupplier::acceptLine()
{
    int row = currentRow();
    if (row < 0) {
        // The entry row, made current without showing it, which would
        // empty the fields.
        row = lines_->rowCount() - 1;
        const QSignalBlocker quiet(grdDetails->selectionModel());
        setCurrentRow(row);
    }
    LineInput in;
    in.newItem = blnNewItem;
    // A row with the same code and lot, as FindGridRow reports it. checkReturnLine refuses it only
    // for a new line, so a line edited in place is not refused as its own duplicate.
    in.duplicate = app::FindGridRow(grdDetails, txtProdCode->text().trimmed(), 0, ReturnColCode,
                                    txtLotNumber->text().trimmed(), ReturnColLot);
    in.quantity = txtWithdraw->text();
    in.code = txtProdCode->text();
    in.unitCost = txtUnitCost->text();
    in.lot = txtLotNumber->text();
    in.correction = blnCorrection;
    in.returned = lblStockQty->text();
    // Only the first broken rule is shown. The focus goes to the box named in the refusal, found
    // by object name, so the boxes' object names must match the names that checkReturnLine uses.
    if (const std::optional<Refusal> refused = checkReturnLine(in)) {
        Prompt::info(refused->message, refused->title, this);
        if (auto* box = content()->findChild<QWidget*>(refused->focus))
            box->setFocus();
        return;
    }
    ReturnLine l;
    l.itemId = txtProdCode->text().trimmed();
    l.itemName = txtProdName->text();
    // The stored unit cost is rounded to four decimals, and the total is recomputed from that
    // rounded cost rather than copied from the total box.
    l.unitCost = roundedToCostDecimals(app::textValue(txtUnitCost->text())).toDouble();
    l.quantity = app::textValue(txtWithdraw->text());
    l.total = transfers::ComputeRoundedLineTotal(l.unitCost, l.quantity);
    l.expiry = txtExpiration->date();
    l.lot = txtLotNumber->text();
    // Read before setLine, since once the row holds a code it no longer counts as the entry row.
    const bool entryRow = lines_->isEntryRow(row);
    lines_->setLine(row, l);
    // Filling the entry row adds a fresh empty one below it, keeping one entry row last, and sets
    // blnNewItem so the next line is checked for duplicates. Editing a stored line sends the focus
    // back to the grid.
    if (entryRow) {
        const int next = lines_->appendEntryRow();
        setCurrentRow(next);
        ShowLineInFields();
        if (txtProdCode->isEnabled() && txtProdCode->isVisible())
            txtProdCode->setFocus();
        blnNewItem = true;
    } else {
        grdDetails->setFocus();
    }
    cmdOK->setEnabled(false);
    showTotals();
    ShowLineCounter();
}

// ------------------------------------------------------------ showing a line

void frmReturnToSupplier::ShowLineInFields()
{
    const int row = currentRow();
    // Only a stored line supplies its expiry; the entry row, and no row at all, fall back to
    // today.
    const bool isLine = row >= 0 && !lines_->isEntryRow(row);
    // With no current row every field is cleared; the entry row fills only its blank code.
    auto cell = [&](int column) { return row >= 0 ? lines_->cellText(row, column) : QString(); };
    forms::showWhole(txtProdCode, cell(ReturnColCode));
    txtProdName->setText(cell(ReturnColName));
    txtWithdraw->setText(cell(ReturnColQuantity));
    txtUnitCost->setText(cell(ReturnColUnitCost));
    txtTotalCost->setText(cell(ReturnColTotal));
    txtExpiration->setDate(isLine && lines_->line(row).expiry.isValid() ? lines_->line(row).expiry
                                                                        : QDate::currentDate());
    txtLotNumber->setText(cell(ReturnColLot));
    // Reloads the item's facts from the database. A blank or unknown code clears them, including
    // the code, unit cost and lot boxes just filled.
    LoadItemInfo();
}

void frmReturnToSupplier::clearItemFacts()
{
    for (QLineEdit* box : {txtProdCode, txtProdName, txtListCost, txtPacking, txtOnhand, txtAverageCost, txtUnitCost,
                           txtLotNumber})
        box->clear();
}

void frmReturnToSupplier::LoadItemInfo()
{
    Hourglass busy;
    if (txtProdCode->text().trimmed().isEmpty()) {
        clearItemFacts();
        return;
    }
    model::clsItem item;
    item.ActiveConnection = &database();
    if (!item.LoadItem(txtProdCode->text().trimmed(), app::comboCode(cboLocation))) {
        clearItemFacts();
        return;
    }
    model::clsItemMaster& master = *item.ItemMaster();
    forms::showWhole(txtProdCode, item.ItemID());
    txtProdName->setText(itemName(master));
    txtListCost->setText(plainDecimal(master.ListCost));
    txtPacking->setText(plainDecimal(master.Packing));
    txtOnhand->setText(plainDecimal(item.OnHand()));
    txtAverageCost->setText(app::formatMask(master.AverageCost.toDouble(), CostMask));
}

void frmReturnToSupplier::showTotals()
{
    // Sum of the stored lines only; the entry row adds nothing.
    txtTotalCounter->setText(app::formatMask(lines_->grandTotal().toDouble(), QStringLiteral("###,###,##0.0000")));
}

void frmReturnToSupplier::ShowLineCounter()
{
    // The current row is counted from one, so no current row shows 0.
    txtLineCounter->setText(app::lineCounterText(currentRow() + 1, lines_->rowCount()));
}

// ------------------------------------------------------------ the grid

void frmReturnToSupplier::gridEntered()
{
    // Only the entry row marks the line as new, so acceptLine's duplicate check skips lines being
    // edited.
    blnNewItem = lines_->isEntryRow(currentRow());
    ShowLineInFields();
    ShowLineCounter();
}

void frmReturnToSupplier::gridDoubleClick()
{
    ShowLineInFields();
    txtProdCode->setFocus();
    ShowLineCounter();
}

void frmReturnToSupplier::addLine()
{
    // The entry row is always last, so this starts a new line.
    setCurrentRow(lines_->rowCount() - 1);
    gridDoubleClick();
    if (txtProdCode->isEnabled() && txtProdCode->isVisible())
        txtProdCode->setFocus();
}

void frmReturnToSupplier::deleteLine()
{
    const int row = currentRow();
    // The entry row cannot be deleted. After a removal the same index, now the next row, becomes
    // current: deleting row 1 of two lines plus the entry row leaves the entry row current at
    // index 1.
    if (row >= 0 && !lines_->isEntryRow(row)) {
        lines_->removeLine(row);
        setCurrentRow(std::min(row, lines_->rowCount() - 1));
    }
    grdDetails->setFocus();
    ShowLineInFields();
    showTotals();
    ShowLineCounter();
}

bool frmReturnToSupplier::gridKey(int key)
{
    // Key code 13 shows the current row in the fields and 46 deletes it, each run through
    // app::guarded; other keys return false and are left to the caller.
    if (key == 13)
        app::guarded([&] { gridDoubleClick(); }, {}, this);
    else if (key == 46)
        app::guarded([&] { deleteLine(); }, {}, this);
    else
        return false;
    return true;
}

} // namespace transfers
