// The line entry of the transfer entry window: the item's facts and unit
// cost, the line checks of "&Ok", the grid, its totals and counter.
#include "transfers/frmTransferInOut.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/shared/number_text.h"
#include "model/clsItem.h"
#include "transfers/TransferLines.h"
#include "transfers/transfers_procedures.h"
#include "transfers/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <cmath>

namespace transfers {

namespace {

using app::Prompt;

// Masks for app::formatMask: unit costs with four decimals and no grouping, totals with a grouped
// integer part as well.
const QString CostMask = QStringLiteral("########0.0000");
const QString TotalMask = QStringLiteral("###,###,##0.0000");

// Text that app::isNumeric rejects reads as 0, so a half-typed box gives a zero total instead of a
// failed conversion.
double numberIn(const QLineEdit* box)
{
    return app::isNumeric(box->text()) ? box->text().trimmed().toDouble() : 0.0;
}

// Name and description are joined by one space, the name trimmed and the description as stored; a
// missing master gives an empty name.
QString nameOf(const std::shared_ptr<model::clsItemMaster>& master)
{
    return master ? master->ItemName.trimmed() + QLatin1Char(' ') + master->ItemDesc : QString();
}

void say(const QString& text, const QString& title, QWidget* parent)
{
    Prompt::message(text, title, Prompt::Icon::Information, Prompt::Buttons::Ok, parent);
}

} // namespace

// -1 means there is no current cell; setCurrentRow, followCurrentRow and the line handlers treat
// it as no row selected.
int frmTransferInOut::currentRow() const
{
    return grdDetails->currentIndex().isValid() ? grdDetails->currentIndex().row() : -1;
}

// Rows outside the model are ignored, so asking for rowCount() - 1 on an empty model leaves the
// selection unchanged.
void frmTransferInOut::setCurrentRow(int row)
{
    if (row >= 0 && row < lines_->rowCount())
        grdDetails->setCurrentIndex(lines_->index(row, 0));
}

// No row, or a row that is not a stored line such as the entry row, makes the next Ok a new item,
// and that switches on the duplicate-item check in commitLine.
void frmTransferInOut::followCurrentRow()
{
    const int row = currentRow();
    blnNewItem = row < 0 || !lines_->line(row).isLine();
}

// Any edit re-arms Ok; commitLine disables it again once the line is stored.
void frmTransferInOut::entryChanged()
{
    cmdOK->setEnabled(true);
}

// The supply-price fact is the one cached when the target list was last left, not a fresh query;
// perPiece holds only for the client named QNR.
UnitCostFacts frmTransferInOut::unitCostFacts() const
{
    const app::Session& s = app::session();
    UnitCostFacts f;
    f.listCost = app::textValue(txtListCost->text());
    f.packing = app::textValue(txtPacking->text());
    f.averageCost = app::textValue(txtAverageCost->text());
    f.markup = app::textValue(lblMarkup->text());
    f.supplyPrice = targetSupplyPrice_;
    f.canConvert = s.hospital.IsCanConvert;
    f.perPiece = s.hospital.ClientName == QLatin1String("QNR");
    return f;
}

// Runs when the product code is left. An empty box with no lookup request means no item; otherwise
// the barcode becomes an item ID, the item is searched at the source location, and its master
// fills the name, packing, stock, average cost and starting unit cost.
bool frmTransferInOut::codeCheck()
{
    app::Session& s = app::session();
    // Accepting exits and search failures pass through here: the transfer and kit options are
    // refreshed for the code now in the box and LookupRequested is cleared, so a lookup request
    // serves one check only.
    const auto finish = [&](bool accepted) {
        CheckTranscode(txtProdCode->text(), sourceCode(), targetCode());
        CheckTranscodeKit(txtProdCode->text());
        s.LookupRequested = false;
        return accepted;
    };
    const QString typed = txtProdCode->text().trimmed();
    if (typed.isEmpty() && !s.LookupRequested) {
        txtProdName->clear();
        return finish(true);
    }
    db::Database& db = s.database();
    // With LookupRequested set, the search gets an empty code instead of the typed one.
    forms::showWhole(txtProdCode, app::BarcodeToItemID(db, typed));
    model::clsItem item;
    if (!item.SearchItem(s.LookupRequested ? QString() : txtProdCode->text(), cboLocation->currentText(), sourceCode()))
        return finish(false);
    forms::showWhole(txtProdCode, item.ItemID());
    // For the client KOVA the item must already have a tbInvent row at the target location; this
    // refusal returns without going through finish.
    if (s.hospital.ClientName == QLatin1String("KOVA")
        && db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvent WHERE ItemID = ? AND LocationID = ?"),
                     {item.ItemID(), targetCode()})
                   .toLongLong()
               == 0) {
        Prompt::message(QStringLiteral("Item is not located in the target location."), {}, Prompt::Icon::None,
                        Prompt::Buttons::Ok, this);
        txtProdCode->setFocus();
        return false;
    }
    const std::shared_ptr<model::clsItemMaster> master = item.ItemMaster();
    txtProdName->setText(nameOf(master));
    // A correction keeps the cost of the corrected line as its list cost.
    if (!blnCorrection)
        txtListCost->setText(app::plainDecimal(master ? master->ListCost : 0));
    txtPacking->setText(QString::number(master ? master->Packing : 0));
    txtOnhand->setText(app::plainDecimal(item.OnHand()));
    txtAverageCost->setText(app::formatMask(master ? master->AverageCost.toDouble() : 0, CostMask));
    UnitCostFacts f = unitCostFacts();
    f.listCost = master ? master->ListCost : 0; // the box holds the corrected line's cost in a correction
    txtUnitCost->setText(app::formatMask(unitCostOnEntry(f), CostMask));
    // The ADS checkbox and stock label show only for ADS stock items, and such an item starts with
    // ADS checked; for other items the checkbox keeps its previous state while hidden.
    chkAdS->setVisible(item.IsADSStock());
    lblADSStock->setVisible(item.IsADSStock());
    if (item.IsADSStock()) {
        chkAdS->setChecked(true);
        lblADSStock->setText(app::plainDecimal(item.ADSStock()));
    }
    return finish(true);
}

// A correction pick opens frmIssuanceList for the source location and document number. The chosen
// line's ItemID, NetCost and Quantity become the product, its list cost and the issued ceiling in
// lblStockQty that commitLine checks the correction against. A missing document number only shows
// a message; the list still opens.
void frmTransferInOut::pickCorrectedLine()
{
    app::Session& s = app::session();
    if (txtDocNum->text().trimmed().isEmpty())
        say(QStringLiteral("No document #."), QStringLiteral("MESSAGE"), this);
    QWidget* picker = openModal(QStringLiteral("frmIssuanceList"), {{"LocationID", sourceCode()},
                                                                    {"DocNum", txtDocNum->text()},
                                                                    {"TargetLocationID", QString()}});
    // No window, or no chosen ItemID, leaves every box as it was.
    if (!picker || picker->property("ItemID").toString().isEmpty())
        return;
    forms::showWhole(txtProdCode, picker->property("ItemID").toString());
    model::clsItem item;
    if (!item.SearchItem(s.LookupRequested ? QString() : txtProdCode->text(), cboLocation->currentText(), sourceCode()))
        return;
    const std::shared_ptr<model::clsItemMaster> master = item.ItemMaster();
    forms::showWhole(txtProdCode, item.ItemID());
    txtProdName->setText(nameOf(master));
    txtListCost->setText(app::plainDecimal(picker->property("NetCost").toDouble()));
    txtPacking->setText(QString::number(master ? master->Packing : 0));
    txtOnhand->setText(app::plainDecimal(item.OnHand()));
    txtAverageCost->setText(app::formatMask(master ? master->AverageCost.toDouble() : 0, CostMask));
    UnitCostFacts f = unitCostFacts();
    f.listCost = master ? master->ListCost : 0;
    f.pickedCost = picker->property("NetCost").toDouble();
    // The unit cost held before the pick goes to the rule, with an empty box counting as 0.
    const QString held = txtUnitCost->text().trimmed();
    txtUnitCost->setText(
        app::formatMask(unitCostOnCorrectionPick(f, held.isEmpty() ? 0 : app::textValue(held)), CostMask));
    lblStockQty->setText(QString::number(picker->property("Quantity").toLongLong()));
    txtWithdraw->setFocus();
}

void frmTransferInOut::CheckTranscode(const QString& itemId, const QString& source, const QString& target)
{
    // The stored procedure gives the item's transfer code between source and target; no row, or a
    // row with an empty ItemID, hides both the transfer checkbox and the quantity label.
    const std::vector<db::Row> code =
        sp_Inv_GetTransCode_WPosting(app::session().database(), itemId.trimmed(), source, target);
    if (code.empty() || code.front().text(QStringLiteral("ItemID")).isEmpty()) {
        chkTransfer->setVisible(false);
        lblQty->setVisible(false);
        return;
    }
    // Offered only where receiving is in stock units.
    if (!app::session().hospital.IsCanConvert)
        return;
    chkTransfer->setText(QStringLiteral("Transfer into Code: (%1) %2")
                             .arg(code.front().text(QStringLiteral("ItemID")), code.front().text(QStringLiteral("Item"))));
    chkTransfer->setVisible(true);
}

void frmTransferInOut::CheckTranscodeKit(const QString& itemId)
{
    // An item counts as a kit when its tbInvMaster row has a non-empty KitID; a code with no
    // master row hides the option.
    const bool kit = app::session()
                         .database()
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster WHERE KitID <> '' AND ItemID = ?"),
                                 {itemId.trimmed()})
                         .toLongLong()
                     > 0;
    chkConvertKit->setVisible(kit);
}

void frmTransferInOut::showConvertedQuantity()
{
    // Quantity in the receiving unit: 3 withdrawn at packing 12 shows " Quantity:  36". An
    // unreadable box counts as 0.
    lblQty->setText(QStringLiteral(" Quantity:  ") + app::plainDecimal(numberIn(txtWithdraw) * numberIn(txtPacking)));
}

bool frmTransferInOut::quantityCheck()
{
    const QString typed = txtWithdraw->text().trimmed();
    // An empty quantity is accepted and written as "0"; commitLine then refuses it as a zero
    // quantity.
    if (typed.isEmpty()) {
        txtWithdraw->setText(QStringLiteral("0"));
        return true;
    }
    // Written back whole or refused: a figure the box cannot show whole is
    // never cut to its first digits.
    if (!forms::putQuantity(txtWithdraw, QStringLiteral("#########0"))) {
        Prompt::message(QStringLiteral("Invalid entry..."), {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
        return false;
    }
    ComputeSimpleTotal();
    return true;
}

bool frmTransferInOut::unitCostCheck()
{
    const QString held = txtUnitCost->text().trimmed();
    // An empty cost becomes 0.0000 and is accepted; any other text must be numeric.
    if (held.isEmpty()) {
        txtUnitCost->setText(QStringLiteral("0.0000"));
        return true;
    }
    if (!app::isNumeric(held)) {
        Prompt::message(QStringLiteral("Invalid entry..."), {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
        return false;
    }
    // The average-cost box takes the typed cost before a zero or negative one is reset, so typing
    // -2 leaves the unit cost at 0.0000 while the average shows the typed figure.
    txtAverageCost->setText(app::formatMask(held.toDouble(), QStringLiteral("#########0.0000")));
    if (held.toDouble() <= 0)
        txtUnitCost->setText(QStringLiteral("0.0000"));
    ComputeSimpleTotal();
    return true;
}

void frmTransferInOut::ComputeSimpleTotal()
{
    // Line total: 12 at 2.5 gives 30, shown as "30.0000".
    txtTotalCost->setText(app::formatMask(numberIn(txtWithdraw) * numberIn(txtUnitCost), TotalMask));
}

void frmTransferInOut::ComputeGrandTotal()
{
    double total = 0;
    // Only stored lines count, never the entry row, and each line total is rounded by the cost
    // mask before it is added, so the sum follows the line totals as displayed.
    for (int r = 0; r < lines_->rowCount(); ++r)
        if (lines_->line(r).isLine())
            total += app::roundedByMask(lines_->line(r).total(), CostMask);
    txtTotalCounter->setText(app::formatMask(total, TotalMask));
}

void frmTransferInOut::ShowLineCounter()
{
    // The one-based position of the current row against all rows, the entry row included; with no
    // current row the position is 0.
    txtLineCounter->setText(app::lineCounterText(currentRow() + 1, lines_->rowCount()));
}

void frmTransferInOut::ShowLineInFields()
{
    // With no current row the entry boxes keep their contents.
    const int row = currentRow();
    if (row < 0)
        return;
    // showing_ is a counter, not a flag, so fills that nest inside other program fills stay marked
    // until the outermost one ends.
    ++showing_;
    const TransferLine& l = lines_->line(row);
    forms::showWhole(txtProdCode, lines_->cellText(row, ColCode));
    txtProdName->setText(lines_->cellText(row, ColName));
    forms::showWhole(txtWithdraw, lines_->cellText(row, ColQuantity));
    txtUnitCost->setText(lines_->cellText(row, ColUnitCost));
    txtTotalCost->setText(lines_->cellText(row, ColTotal));
    chkNoExpiry->setChecked(!l.expiry.isValid());
    dtExpDate->setDate(l.expiry.isValid() ? l.expiry : QDate::currentDate());
    // The entry row, or a retail line while the retail option is enabled, selects option 0;
    // otherwise option 1 is selected, and the next line also forces option 1 whenever option 0 is
    // disabled.
    optConsumed[!l.isLine() || (l.forRetail && optConsumed[0]->isEnabled()) ? 0 : 1]->setChecked(true);
    if (!optConsumed[0]->isEnabled())
        optConsumed[1]->setChecked(true);
    chkAdS->setChecked(l.ads);
    CheckTranscode(l.itemId, sourceCode(), targetCode());
    CheckTranscodeKit(l.itemId);
    chkTransfer->setChecked(l.transfer);
    // A line stored with kit conversion keeps the option visible even when the kit query finds no
    // kit.
    if (l.transferKit)
        chkConvertKit->setVisible(true);
    chkConvertKit->setChecked(l.transferKit);
    // Reloads name, packing, stock and costs at the source location from the code just shown.
    LoadItemInfo();
    showConvertedQuantity();
    // The converted quantity shows only when the transfer code is both offered and chosen.
    lblQty->setVisible(chkTransfer->isChecked() && chkTransfer->isVisible());
    --showing_;
}

void frmTransferInOut::LoadItemInfo()
{
    app::WaitCursor wait;
    model::clsItem item;
    // An unknown code clears the product boxes and the unit cost; a found item with an empty
    // ItemID gets no master, so its fact boxes are emptied.
    const bool found = item.LoadItem(txtProdCode->text(), sourceCode());
    if (found) {
        const std::shared_ptr<model::clsItemMaster> master = item.ItemID().isEmpty() ? nullptr : item.ItemMaster();
        forms::showWhole(txtProdCode, item.ItemID());
        txtProdName->setText(nameOf(master).trimmed());
        txtListCost->setText(master ? app::plainDecimal(master->ListCost) : QString());
        txtPacking->setText(master ? QString::number(master->Packing) : QString());
        txtOnhand->setText(master ? app::plainDecimal(item.OnHand()) : QString());
        txtAverageCost->setText(master ? app::formatMask(master->AverageCost.toDouble(), CostMask) : QString());
        chkAdS->setVisible(item.IsADSStock());
        lblADSStock->setVisible(item.IsADSStock());
        if (item.IsADSStock())
            lblADSStock->setText(app::plainDecimal(item.ADSStock()));
    } else {
        for (QLineEdit* box : {txtProdCode, txtProdName, txtListCost, txtPacking, txtOnhand, txtAverageCost, txtUnitCost})
            box->clear();
    }
}

// The checks run in this order: duplicate item (new items only), numeric and non-zero quantity,
// product code, unit cost, the correction ceiling, negative quantity and, for the client HOV,
// stock on hand. The first failure shows its message and focuses the box at fault. A passing line
// overwrites the current row.
void frmTransferInOut::commitLine()
{
    const app::Session& s = app::session();
    const int row = currentRow();
    if (row < 0)
        return;
    const QString code = txtProdCode->text().trimmed();
    const auto refuse = [&](const QString& text, const QString& title, QWidget* focus, Prompt::Icon icon) {
        Prompt::message(text, title, icon, Prompt::Buttons::Ok, this);
        focus->setFocus();
    };
    const auto info = Prompt::Icon::Information;
    if (blnNewItem) {
        for (int r = 0; r < lines_->rowCount(); ++r)
            if (r != row && lines_->line(r).itemId.trimmed() == code) {
                refuse(QStringLiteral("Item is already entered.  Please select another item!"), QStringLiteral("MESSAGE"),
                       txtProdCode, info);
                return;
            }
    }
    if (!app::isNumeric(txtWithdraw->text()))
        return refuse(QStringLiteral("Invalid quantity..."), QStringLiteral("MESSAGE"), txtWithdraw, info);
    const double quantity = txtWithdraw->text().trimmed().toDouble();
    if (quantity == 0)
        return refuse(QStringLiteral("Please enter a value for Quantity."), QStringLiteral("MESSAGE"), txtWithdraw, info);
    if (code.isEmpty())
        return refuse(QStringLiteral("Invalid product code..."), QStringLiteral("MESSAGE"), txtProdCode, info);
    if (!app::isNumeric(txtUnitCost->text()) || txtUnitCost->text().trimmed().toDouble() < 0)
        return refuse(QStringLiteral("Invalid unit cost..."), QStringLiteral("MESSAGE"), txtUnitCost, info);
    if (blnCorrection) {
        // What the corrected line issued, less what corrections saved of it took back.
        const double issued = app::textValue(lblStockQty->text());
        // The document's own recordNumber_ is passed with the source, document and code to
        // correctedAlready.
        const double taken = correctedAlready(s.database(), sourceCode(), txtDocNum->text().trimmed(), code, recordNumber_);
        // Example: issued 10, already taken back 4, typed 7 or -7: 6 < 7, so the line is refused.
        // The absolute value lets a negative correction reach this check before the sign check
        // below.
        if (issued - taken < std::fabs(quantity))
            return refuse(QStringLiteral("Correction exceeds actual issued quantity!"), QStringLiteral("HEY!"),
                          txtWithdraw, info);
    }
    if (quantity < 0)
        return refuse(QStringLiteral("Quantity must not be lesser than zero."), QStringLiteral("MESSAGE!"), txtWithdraw,
                      info);
    if (s.hospital.ClientName == QLatin1String("HOV") && numberIn(txtOnhand) < quantity)
        return refuse(QStringLiteral("Quantity must be lesser than or equal to the current stock. Please check the "
                                     "quantity."),
                      {}, txtWithdraw, Prompt::Icon::None);

    TransferLine l;
    l.itemId = code;
    l.itemName = txtProdName->text();
    l.quantity = quantity;
    l.unitCost = txtUnitCost->text().trimmed().toDouble();
    l.forRetail = optConsumed[0]->isChecked();
    l.ads = chkAdS->isChecked();
    l.expiry = chkNoExpiry->isChecked() ? QDate() : dtExpDate->date();
    l.transfer = chkTransfer->isChecked();
    l.transferKit = chkConvertKit->isChecked();
    lines_->setLine(row, l);
    // Committing the entry row appends a fresh entry row and moves to it with showing_ raised; the
    // new empty row then fills the boxes and blnNewItem is set for the next item. Committing a
    // stored line only returns focus to the grid.
    if (lines_->isEntryRow(row)) {
        ++showing_;
        lines_->appendEntryRow();
        setCurrentRow(row + 1);
        --showing_;
        grdDetails->scrollTo(lines_->index(row + 1, 0));
        ShowLineInFields();
        if (txtProdCode->isEnabled() && txtProdCode->isVisible())
            txtProdCode->setFocus();
        blnNewItem = true;
    } else {
        grdDetails->setFocus();
    }
    // Ok stays off until the next edit.
    cmdOK->setEnabled(false);
    ComputeGrandTotal();
    ShowLineCounter();
}

void frmTransferInOut::addLine()
{
    // For the client KOVA a target location is needed before a line can be added; Add then moves
    // to the last row, the entry row, and shows it as a double-click would.
    if (app::session().hospital.ClientName == QLatin1String("KOVA") && cboTargetLocation->currentText().isEmpty()) {
        Prompt::message(QStringLiteral("Please Enter Value for Target Location"), {}, Prompt::Icon::None,
                        Prompt::Buttons::Ok, this);
        cboTargetLocation->setFocus();
        return;
    }
    ++showing_;
    setCurrentRow(lines_->rowCount() - 1);
    --showing_;
    grdDetails->scrollTo(lines_->index(lines_->rowCount() - 1, 0));
    gridDoubleClick();
    blnNewItem = true;
    if (txtProdCode->isEnabled())
        txtProdCode->setFocus();
}

void frmTransferInOut::deleteLine()
{
    const int row = currentRow();
    // The entry row cannot be deleted. After a removal the same index, or the new last row,
    // becomes current: deleting row 1 of three lines plus the entry row leaves the former row 2 at
    // row 1.
    if (row >= 0 && !lines_->isEntryRow(row)) {
        ++showing_;
        lines_->removeLine(row);
        setCurrentRow(std::min(row, lines_->rowCount() - 1));
        --showing_;
    }
    grdDetails->setFocus();
    ShowLineInFields();
    ComputeGrandTotal();
    ShowLineCounter();
}

void frmTransferInOut::gridDoubleClick()
{
    ShowLineInFields();
    if (txtProdCode->isEnabled() && txtProdCode->isVisible())
        txtProdCode->setFocus();
    ShowLineCounter();
}

bool frmTransferInOut::gridKey(int key)
{
    // Key 13 shows the row as a double-click does and key 46 deletes it, each through
    // app::guarded; every key, acted on or not, is reported as handled.
    if (key == 13)
        app::guarded([this] { gridDoubleClick(); }, {}, this);
    else if (key == 46)
        app::guarded([this] { deleteLine(); }, {}, this);
    return true;
}

} // namespace transfers
