// The lines of the receiving entry: the item code entry and the item's
// facts, the box rules, the line cost, showing a line, "&Update List", Add,
// Delete, the item picker and the grid's events.
#include "receiving/frmPurchaseRecording.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/shared/number_text.h"
#include "db/Database.h"
#include "model/clsItem.h"
#include "receiving/ReceivingCosts.h"
#include "receiving/entry_session.h"
#include "receiving/ReceivingRules.h"
#include "receiving/receiving_procedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

namespace receiving {

namespace {

using entry::database;
using entry::isSite;

using app::Prompt;
using app::plainDecimal;
using app::textValue;

const QString Message = QStringLiteral("MESSAGE");
const QString AverageCostMask = QStringLiteral("########0.00000");

QString itemName(model::clsItemMaster& master)
{
    // The trimmed name, a space, then the description as stored.
    return master.ItemName.trimmed() + QLatin1Char(' ') + master.ItemDesc;
}

// An expiry handed back by the invoice picker: a date, or its text.
QDate pickedDate(const QVariant& value)
{
    // Date values convert directly. Text is tried against each format in turn, so a one-digit
    // month that fails "MM/dd/yyyy" is caught by "M/d/yyyy". If all fail, an ISO parse is tried,
    // and an invalid date comes back when nothing fits.
    if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime)
        return value.toDate();
    const QString text = value.toString().trimmed();
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(text, QLatin1String(format));
        if (d.isValid())
            return d.date();
    }
    return QDate::fromString(text, Qt::ISODate);
}

} // namespace

// ------------------------------------------------------------ current row

int frmPurchaseRecording::currentRow() const
{
    const QModelIndex i = grdDetails->currentIndex();
    // -1 means no current row, and callers treat it as showing an empty line.
    return i.isValid() ? i.row() : -1;
}

void frmPurchaseRecording::setCurrentRow(int row)
{
    // Rows out of range are ignored, so the current index stays as it was.
    if (row >= 0 && row < lines_->rowCount())
        grdDetails->setCurrentIndex(lines_->index(row, ColItemName));
}

void frmPurchaseRecording::scrollToRow(int row)
{
    // Scrolls only for row index 7 and beyond; rows 0 to 6 are left unscrolled.
    if (row + 1 > 7)
        grdDetails->scrollTo(lines_->index(row, ColItemName));
}

QString frmPurchaseRecording::orderNumberOfLine() const
{
    // A report over several orders asks each line's own order.
    const QString po = txtPONumber->text().trimmed();
    // Looks at the first eight characters, trimmed and compared case-insensitively. For example,
    // "Multiple 3" makes the line's own order number in txtPONumberMulti the answer.
    if (po.left(8).trimmed().compare(QLatin1String("MULTIPLE"), Qt::CaseInsensitive) == 0)
        return txtPONumberMulti->text().trimmed();
    return po;
}

// ------------------------------------------------------------ item code entry

bool frmPurchaseRecording::itemCodeEntry()
{
    app::Session& s = app::session();
    const QString code = txtProdCode->text().trimmed();
    // An empty box with no lookup clears the name, but the quantities, transfer and kit checks
    // still run for it.
    if (code.isEmpty() && !s.LookupRequested) {
        txtProdName->clear();
        entryTail();
        return true;
    }
    // A line of the report left with its own code keeps its figures: the
    // order line it serves, its costs, its packing.
    const int row = currentRow();
    // Reentering the current line's own code, when the line is not new and no lookup is asked,
    // keeps the stored figures instead of reloading them from the order or the master.
    if (!blnNewItem && !s.LookupRequested && row >= 0 && lines_->line(row).isLine()
        && lines_->line(row).itemId.trimmed() == code) {
        entryTail();
        return true;
    }
    // Manual entry drops both order routes, so unless this is a correction the code goes to the
    // item master.
    if (blnManual) {
        blnPO = false;
        blnAdd = false;
    }
    bool accepted = true;
    bool tail = true;
    try {
        // A line must come from the order, or from the corrected report, when in order, Add or
        // correction mode; otherwise it comes from the item master.
        if (blnPO || blnAdd || blnCorrection)
            accepted = orderLineRoad(code, tail);
        else
            accepted = itemMasterRoad(code);
    } catch (...) {
        // Any exception is reported and the code is refused; the tail steps are skipped.
        Prompt::message(app::describeException(std::current_exception()), {}, Prompt::Icon::None,
                        Prompt::Buttons::Ok, this);
        return false;
    }
    // orderLineRoad clears tail when it has already returned focus to the code box.
    if (tail)
        entryTail();
    return accepted;
}

std::vector<db::Row> frmPurchaseRecording::correctionLine(const QString& itemId)
{
    const QString location = app::comboCode(cboLocation);
    // With an order number, the correction lines are found by order; without one, by the report
    // number. Both are bound to the corrected report and the current record.
    if (!txtPONumber->text().isEmpty())
        return sp_Inv_ListPOItemOnlyCorrection_WithPO(database(), txtPONumber->text(), location, itemId,
                                                      oldRecordNumber_, mvarRecordNumber);
    return sp_Inv_ListPOItemOnlyCorrection(database(), txtRRNumber->text(), location, itemId, oldRecordNumber_,
                                           mvarRecordNumber);
}

double frmPurchaseRecording::correctionToTakeBack(const QString& itemId)
{
    const std::vector<db::Row> rows = correctionLine(itemId);
    if (rows.empty())
        return 0;
    const double packing = double(rows.front().integer(QStringLiteral("Packing")));
    const double remaining = rows.front().number(QStringLiteral("Quantity"));
    // The answer is in stock units. Without conversion it is quantity times packing: 3 left at
    // packing 12 gives 36. A packing of 0 or less counts as 1.
    return app::session().hospital.IsCanConvert ? remaining : remaining * (packing > 0 ? packing : 1);
}

bool frmPurchaseRecording::orderLineRoad(const QString& code, bool& tail)
{
    db::Database& db = database();
    const QString location = app::comboCode(cboLocation);
    std::vector<db::Row> rows;
    if (blnCorrection) {
        rows = correctionLine(code);
        // An item with nothing left to take back is refused with a message. The call still returns
        // true with tail cleared, so focus stays in the code box and no tail checks run.
        if (!rows.empty() && rows.front().number(QStringLiteral("Quantity")) <= 0) {
            Prompt::message(QStringLiteral("Item was already corrected."), {}, Prompt::Icon::None,
                            Prompt::Buttons::Ok, this);
            txtProdCode->setFocus();
            tail = false;
            return true;
        }
    } else if (isSite("WESK")) {
        rows = sp_Inv_ListPOItemOnly_MultipleEntry(db, orderNumberOfLine(), location, code,
                                                   app::wholeNumber(textValue(lblSequenceNumber->text())),
                                                   mvarRecordNumber);
    } else if (chkMultiple->isChecked()) {
        // With several orders, the order comes from column 0 of the order grid's current row, and
        // is empty when there is no current row.
        QTableWidgetItem* order = grdPO->currentRow() >= 0 ? grdPO->item(grdPO->currentRow(), 0) : nullptr;
        rows = sp_Inv_ListPOItemOnly(db, order ? order->text() : QString(), location, code, mvarRecordNumber);
    } else {
        rows = sp_Inv_ListPOItemOnly(db, orderNumberOfLine(), location, code, mvarRecordNumber);
    }
    if (rows.empty()) {
        // Never a line under the previous item's facts.
        clearItemFacts();
        Prompt::info(blnCorrection ? QStringLiteral("Item is not in the corrected receiving report...")
                                   : QStringLiteral("Item is not in the purchase order..."),
                     Message, this);
        return false;
    }
    // The order line picked, when the item stands on the order more than once.
    const qint64 picked = app::wholeNumber(textValue(lblSequenceNumber->text()));
    auto chosen = std::find_if(rows.begin(), rows.end(), [picked](const db::Row& row) {
        return row.integer(QStringLiteral("SequenceNumber")) == picked;
    });
    const db::Row& r = chosen != rows.end() ? *chosen : rows.front();
    model::clsItem item;
    item.ActiveConnection = &db;
    // When the item is not found, false comes back and the boxes keep their earlier values.
    if (!item.SearchItem(r.text(QStringLiteral("ItemID")), cboLocation->currentText(), location))
        return false;
    const double packing = double(r.integer(QStringLiteral("Packing")));
    const double listCost = r.number(QStringLiteral("ListCost"));
    const double bought = r.number(QStringLiteral("Quantity"));
    const double free = r.number(QStringLiteral("Free"));
    const double vat = r.number(QStringLiteral("VAT"));
    forms::showWhole(txtProdCode, r.text(QStringLiteral("ItemID")));
    txtProdName->setText(itemName(*item.ItemMaster()));
    txtPacking->setText(plainDecimal(packing));
    showItemFacts(item);
    dblOldListCost = listCost;
    txtListCost->setText(plainDecimal(listCost));
    // The quantity received is bought plus free: 10 bought and 2 free show 12.
    txtWithdraw->setText(plainDecimal(bought + free));
    qtyOrdered_ = r.number(QStringLiteral("QuantityOrdered"));
    lblQtyOrdered->setText(plainDecimal(qtyOrdered_));
    txtDiscount->setText(plainDecimal(r.number(QStringLiteral("Discount"))));
    txtVAT->setText(plainDecimal(vat));
    txtAddDiscount->setText(plainDecimal(r.number(QStringLiteral("addDiscount"))));
    txtPONumberMulti->setText(r.text(QStringLiteral("PONumber")));
    // Any non-zero VAT marks the line as VAT-inclusive.
    chkVatInclusive->setChecked(vat != 0);
    txtDeal1->setText(plainDecimal(bought));
    txtDeal2->setText(plainDecimal(free));
    txtTotalCost->setText(plainDecimal(r.number(QStringLiteral("Total"))));
    if (isSite("ZALVO"))
        txtTotalCost->setEnabled(true);
    txtUnitCost->setText(plainDecimal(listCost));
    // A new packing the user already entered is kept; only an empty box takes the order's packing.
    if (txtNewPacking->text().trimmed().isEmpty())
        txtNewPacking->setText(plainDecimal(packing));
    chkRegular->setChecked(true);
    // The line knows the order line it serves.
    txtPO->setText(QString::number(r.integer(QStringLiteral("PORecordNumber"))));
    lblSequenceNumber->setText(QString::number(r.integer(QStringLiteral("SequenceNumber"))));
    // The back order is worked out from the filled boxes before the cost is computed.
    backOrder();
    ComputeLineCost();
    return true;
}

bool frmPurchaseRecording::itemMasterRoad(const QString& code)
{
    db::Database& db = database();
    // The typed code goes through BarcodeToItemID, so a barcode finds its item. A lookup searches
    // with an empty code instead.
    const QString search = app::session().LookupRequested ? QString() : app::BarcodeToItemID(db, code);
    model::clsItem item;
    item.ActiveConnection = &db;
    if (!item.SearchItem(search, cboLocation->currentText(), app::comboCode(cboLocation)))
        return false;
    model::clsItemMaster& master = *item.ItemMaster();
    forms::showWhole(txtProdCode, item.ItemID());
    txtProdName->setText(itemName(master));
    txtPacking->setText(plainDecimal(master.Packing));
    showItemFacts(item);
    dblOldListCost = master.ListCost;
    txtListCost->setText(plainDecimal(master.ListCost));
    txtUnitCost->setText(plainDecimal(master.ListCost));
    // Unlike the order route, the new packing is always reset to the master's packing.
    txtNewPacking->setText(plainDecimal(master.Packing));
    // The line is worked out for the item just taken.
    ComputeLineCost();
    return true;
}

void frmPurchaseRecording::showItemFacts(model::clsItem& item)
{
    txtOnhand->setText(plainDecimal(item.OnHand()));
    txtAverageCost->setText(app::formatMask(item.ItemMaster()->AverageCost.toDouble(), AverageCostMask));
    // Markups and selling prices are kept in members, because commitLine passes them to
    // checkLineCommit.
    intMarkupIn = item.MarkupIn();
    intMarkupOut = item.MarkupOut();
    dblSellingPriceIn = item.SellingPriceIn();
    dblSellingPriceOut = item.SellingPriceOut();
    chkAdS->setVisible(item.IsADSStock());
    lblADSStock->setVisible(item.IsADSStock());
    // Only ADS items show the box and the stock. The box is ticked here, and LoadItemInfo restores
    // the user's tick afterwards.
    if (item.IsADSStock()) {
        chkAdS->setChecked(true);
        lblADSStock->setText(plainDecimal(item.ADSStock()));
    }
}

void frmPurchaseRecording::clearItemFacts()
{
    for (QLineEdit* box : {txtProdName, txtListCost, txtPacking, txtOnhand, txtAverageCost, txtUnitCost})
        box->clear();
    // Markups go to 0 and prices to an empty Money, so nothing from the previous item reaches a
    // commit.
    intMarkupIn = intMarkupOut = 0;
    dblSellingPriceIn = dblSellingPriceOut = Money();
    chkAdS->setVisible(false);
    lblADSStock->setVisible(false);
}

void frmPurchaseRecording::entryTail()
{
    GetPOQuantities();
    CheckTranscode(txtProdCode->text(), app::comboCode(cboLocation));
    CheckKitConvert(txtProdCode->text());
    // Cleared last because GetPOQuantities reads LookupRequested.
    app::session().LookupRequested = false;
}

void frmPurchaseRecording::LoadItemInfo()
{
    model::clsItem item;
    item.ActiveConnection = &database();
    // An empty code, or one LoadItem cannot find, clears the code and the facts.
    const bool found = !txtProdCode->text().trimmed().isEmpty()
                       && item.LoadItem(txtProdCode->text(), app::comboCode(cboLocation));
    if (!found) {
        txtProdCode->clear();
        clearItemFacts();
        return;
    }
    model::clsItemMaster& master = *item.ItemMaster();
    forms::showWhole(txtProdCode, item.ItemID());
    txtProdName->setText(itemName(master));
    txtListCost->setText(plainDecimal(master.ListCost));
    txtPacking->setText(plainDecimal(master.Packing));
    // The ADS tick is saved and put back, because showItemFacts ticks it for any ADS item.
    const bool ticked = chkAdS->isChecked();
    showItemFacts(item);
    chkAdS->setChecked(ticked);
}

void frmPurchaseRecording::CheckTranscode(const QString& itemId, const QString& locationId)
{
    const std::vector<db::Row> rows = sp_Inv_GetTransCode(database(), itemId, locationId);
    const QString transCode = rows.empty() ? QString() : rows.front().text(QStringLiteral("TransCode"));
    // Without a transfer-into code the box is hidden.
    if (transCode.isEmpty()) {
        chkTransfer->setVisible(false);
        return;
    }
    // At a site without conversion, the box keeps whatever visibility and text it had.
    if (!app::session().hospital.IsCanConvert)
        return;
    chkTransfer->setText(QStringLiteral("Transfer into Code: (%1) %2").arg(transCode, rows.front().text(QStringLiteral("Item"))));
    chkTransfer->setVisible(true);
}

void frmPurchaseRecording::CheckKitConvert(const QString& itemId)
{
    const std::vector<db::Row> rows = sp_Inv_KitCode(database(), itemId);
    const QString kit = rows.empty() ? QString() : rows.front().text(QStringLiteral("Kit"));
    // The kit box is visible only when the item has a kit.
    chkKit->setVisible(!kit.isEmpty());
    if (!kit.isEmpty())
        chkKit->setText(QStringLiteral("Convert Kit: ") + kit);
}

void frmPurchaseRecording::GetPOQuantities()
{
    app::Session& s = app::session();
    db::Database& db = database();
    // During a lookup, the posted quantity is asked for an empty code, while the ordered quantity
    // still uses the box's text.
    const QString code = s.LookupRequested ? QString() : txtProdCode->text().trimmed();
    const QString po = orderNumberOfLine();
    const std::vector<db::Row> rows = sp_Inv_GetPOItem(db, mvarRecordNumber, po, txtProdCode->text().trimmed());
    // Without an order row, the ordered quantity is 0.
    qtyOrdered_ = rows.empty() ? 0 : rows.front().number(QStringLiteral("Quantity"));
    lblQtyOrdered->setText(plainDecimal(qtyOrdered_) + QLatin1Char(' '));
    // In stock units on every road: what a correction may still take back,
    // else what was posted against the order line.
    if (blnCorrection)
        posted_ = correctionToTakeBack(code);
    else
        posted_ = app::GetQtyFromStock(db, code, po, app::comboCode(cboLocation), QStringLiteral("PU"), 2,
                                       app::wholeNumber(textValue(lblSequenceNumber->text())));
    lblStockQty->setText(app::formatMask(posted_, QStringLiteral("####0")));
    // The pending quantity is worked out from ordered, posted and the new packing, with the site's
    // conversion setting.
    const double pending =
        pendingQuantity(qtyOrdered_, posted_, textValue(txtNewPacking->text()), s.hospital.IsCanConvert);
    lblQtyPending->setText(app::formatMask(pending, QStringLiteral("#####0")));
}

// ------------------------------------------------------------ box rules

void frmPurchaseRecording::lineChanged()
{
    cmdOK->setEnabled(true);
    // showing_ is nonzero while the program fills the boxes, so only user edits mark the entry
    // area dirty. The OK button turns on either way.
    if (!showing_)
        entryDirty_ = true;
}

void frmPurchaseRecording::backOrder()
{
    // When backOrderText gives no text, the box keeps its value.
    if (const auto text = backOrderText(lblQtyOrdered->text(), txtDeal1->text(), txtWithdraw->text()))
        txtBackOrder->setText(*text);
}

bool frmPurchaseRecording::quantityRule()
{
    const BoxOutcome out = receiving::quantityRule(txtWithdraw->text(), blnCorrection, posted_,
                                                   textValue(txtNewPacking->text()),
                                                   app::session().hospital.IsCanConvert);
    // The box is written back only when the rule changed its text, so an unchanged edit keeps its
    // cursor and raises no new change.
    if (out.text != txtWithdraw->text())
        txtWithdraw->setText(out.text);
    // The line cost is recomputed only when the rule asks for it.
    if (out.compute)
        ComputeLineCost();
    return out.accepted;
}

bool frmPurchaseRecording::listCostRule()
{
    // The rule sees the entered cost, the item's list cost and the site name.
    const BoxOutcome out =
        receiving::listCostRule(txtUnitCost->text(), txtListCost->text(), app::session().hospital.ClientName);
    if (out.text != txtUnitCost->text())
        txtUnitCost->setText(out.text);
    if (out.compute)
        ComputeLineCost();
    return out.accepted;
}

bool frmPurchaseRecording::packingRule()
{
    // The rule checks the new packing against the item's packing.
    const BoxOutcome out = receiving::packingRule(txtNewPacking->text(), txtPacking->text());
    if (out.text != txtNewPacking->text())
        txtNewPacking->setText(out.text);
    if (out.compute)
        ComputeLineCost();
    return out.accepted;
}

bool frmPurchaseRecording::figureRule(QLineEdit* box, const QString& mask)
{
    const BoxOutcome out = receiving::figureRule(box->text(), mask);
    if (out.text != box->text())
        box->setText(out.text);
    if (out.compute)
        ComputeLineCost();
    return out.accepted;
}

bool frmPurchaseRecording::discountRule(QLineEdit* box)
{
    const BoxOutcome out = receiving::figureRule(box->text(), QStringLiteral("##0.00"));
    // A figure the mask refuses returns false and leaves the box as typed.
    if (!out.accepted)
        return false;
    // Each box answers for its own figure: a fixed discount is settled in
    // its box, so the discount box never holds the user for it. A refused
    // figure stays as typed, still waiting for its check.
    LineBoxes boxes = lineBoxes();
    (box == txtDiscount ? boxes.discount : boxes.fixedDiscount) = out.text;
    LineFigures f = figuresOf(boxes);
    // For the discount box, the fixed discount is zeroed, so only the discount's own figure is
    // checked here.
    if (box == txtDiscount)
        f.fixedDiscount = 0;
    checkLineDiscounts(f);
    if (out.text != box->text())
        box->setText(out.text);
    if (out.compute)
        ComputeLineCost();
    return true;
}

LineBoxes frmPurchaseRecording::lineBoxes() const
{
    // The order must follow LineBoxes' fields: unit cost, quantity, new packing, discount, added
    // discount, VAT, the two deals and the VAT-inclusive tick.
    return {txtUnitCost->text(), txtWithdraw->text(), txtNewPacking->text(), txtDiscount->text(),
            txtAddDiscount->text(), txtVAT->text(),      txtDeal1->text(),      txtDeal2->text(),
            chkVatInclusive->isChecked()};
}

void frmPurchaseRecording::ComputeLineCost()
{
    const app::Session& s = app::session();
    // The cost is worked out from the boxes as they stand, with the site's conversion setting and
    // a flag for one named site.
    const LineCost cost = receiving::ComputeLineCost(figuresOf(lineBoxes()), s.hospital.IsCanConvert, isSite("GRUX"));
    txtTotalCost->setText(cost.totalText);
    txtNetCost->setText(cost.netText);
}

void frmPurchaseRecording::ComputeGrandTotal()
{
    // The grand total comes from every line held in the model.
    txtTotalCounter->setText(grandTotalText(receiving::ComputeGrandTotal(lines_->lines())));
}

void frmPurchaseRecording::ShowLineCounter()
{
    // The current row is shown counting from 1; with no current row it shows 0.
    txtLineCounter->setText(app::lineCounterText(currentRow() + 1, lines_->rowCount()));
}

// ------------------------------------------------------------ showing a line

void frmPurchaseRecording::ShowLineInFields()
{
    // A counter rather than a flag, so that fills inside fills stay quiet. It is taken back at the
    // end, and only then is entryDirty_ cleared.
    ++showing_;
    const int row = currentRow();
    // With no current row, an empty line is shown.
    const ReceivingLine line = row >= 0 ? lines_->line(row) : ReceivingLine();
    const bool isLine = line.isLine();
    // An empty line shows blanks instead of zeros.
    auto number = [isLine](double value) { return isLine ? plainDecimal(value) : QString(); };
    const QString location = app::comboCode(cboLocation);
    forms::showWhole(txtProdCode, line.itemId);
    txtProdName->setText(line.itemName);
    txtWithdraw->setText(number(line.quantity));
    txtNewPacking->setText(number(line.packing));
    txtUnitCost->setText(number(line.listCost));
    txtTotalCost->setText(isLine ? lines_->cellText(row, ColTotalCost) : QString());
    txtDiscount->setText(number(line.discount));
    txtAddDiscount->setText(number(line.addDiscount));
    txtVAT->setText(number(line.vat));
    txtDeal1->setText(number(line.deal1));
    txtDeal2->setText(number(line.deal2));
    forms::showWhole(txtLotNumber, line.lotNumber);
    qtyOrdered_ = line.qtyOrdered;
    lblQtyOrdered->setText(number(line.qtyOrdered));
    txtExpiration->setText(expiryText(line.expiry));
    txtBackOrder->setText(number(line.backOrder));
    txtNetCost->setText(isLine ? lines_->cellText(row, ColNetCost) : QString());
    intMarkupIn = line.markupIn;
    intMarkupOut = line.markupOut;
    dblSellingPriceIn = line.sellPriceIn;
    dblSellingPriceOut = line.sellPriceOut;
    dblOldListCost = line.oldListCost;
    txtPO->setText(isLine ? QString::number(line.poRecordNumber) : QString());
    lblSequenceNumber->setText(isLine ? QString::number(line.poSequence) : QString());
    chkFree->setChecked(line.freeGoods);
    chkDonation->setChecked(line.donation);
    // A regular line locks Free and Donation; other lines leave them as they were.
    if (line.regular) {
        chkFree->setEnabled(false);
        chkDonation->setEnabled(false);
    }
    chkRegular->setChecked(line.regular);
    chkAdS->setChecked(line.ads);
    // The transfer check runs first because it sets the box's visibility and text; the line's tick
    // is restored after it.
    CheckTranscode(line.itemId, location);
    chkTransfer->setChecked(line.transfer);
    txtAverageCost->setText(isLine ? lines_->cellText(row, ColAverageCost) : QString());
    chkVatInclusive->setChecked(line.vatInclusive == QLatin1String("Y"));
    txtPONumberMulti->setText(line.poNumber);
    if (app::session().hospital.IsCanCovertKit)
        CheckKitConvert(line.itemId);
    chkKit->setChecked(line.convertKit);
    lblUpdateAllLocations->setText(line.updateAllLocations == QLatin1String("Y") ? QStringLiteral("Y")
                                                                                   : QStringLiteral("N"));
    // Item facts are reloaded from the master, and then the cost and the order quantities are
    // worked out for the shown line.
    LoadItemInfo();
    ComputeLineCost();
    GetPOQuantities();
    --showing_;
    entryDirty_ = false;
}

// ------------------------------------------------------------ Update List

void frmPurchaseRecording::commitLine()
{
    app::Session& s = app::session();
    db::Database& db = database();
    int row = currentRow();
    // With no current row, the entry area counts as the last row, or as a new empty row. The
    // selection signals are blocked so that the grid's events do not refill and empty the entry
    // area.
    if (row < 0) {
        // The entry area is the last row's: made current without showing it,
        // which would empty the entry area.
        row = lines_->rowCount() - 1;
        if (row < 0)
            row = lines_->appendEmptyRow();
        const QSignalBlocker quiet(grdDetails->selectionModel());
        setCurrentRow(row);
    }
    CommitInput in;
    // Duplicates are checked only for a new line, by code, lot and order sequence.
    in.duplicate = blnNewItem
                   && isDuplicateLine(lines_->lines(), row, txtProdCode->text(), txtLotNumber->text(),
                                      app::wholeNumber(textValue(lblSequenceNumber->text())));
    in.quantity = txtWithdraw->text();
    in.itemCode = txtProdCode->text();
    in.listCost = txtUnitCost->text();
    in.figures = figuresOf(lineBoxes());
    in.newPacking = txtNewPacking->text();
    in.factsPacking = txtPacking->text();
    in.lotNumber = txtLotNumber->text();
    in.expiry = txtExpiration->text();
    in.poNumber = txtPONumber->text();
    in.correction = blnCorrection;
    in.received = posted_;
    in.qtyOrdered = qtyOrdered_;
    in.site = s.hospital.ClientName;
    in.emergencyPurchase = mvarEP;
    const QString code = txtProdCode->text();
    // The lot check is a callable, so the database is asked only if checkLineCommit needs the
    // answer. The code is captured by value.
    in.itemWithLot = [&db, code] { return app::IsItemWithLot(db, code); };
    // The local clock stands in when the server date is not valid.
    in.serverDate = (s.ServerDate.isValid() ? s.ServerDate : QDateTime::currentDateTime()).date();
    in.isCanConvert = s.hospital.IsCanConvert;
    in.averageCost = txtAverageCost->text();
    in.markupIn = intMarkupIn;
    in.markupOut = intMarkupOut;
    in.priceIn = dblSellingPriceIn;
    in.priceOut = dblSellingPriceOut;
    in.roundingIn = Money::fromDouble(s.settings.InPatientRounding);
    in.roundingOut = Money::fromDouble(s.settings.OutPatientRounding);
    in.updateAllLocations = lblUpdateAllLocations->text();
    in.backOrder = txtBackOrder->text();
    in.netCost = txtNetCost->text();
    const CommitOutcome out = checkLineCommit(in);
    if (!out.ok) {
        // A refused line moves focus to the widget the outcome names, when one is found under the
        // content widget.
        if (!out.focus.isEmpty())
            if (QWidget* w = content_->findChild<QWidget*>(out.focus))
                w->setFocus();
        return;
    }
    lblUpdateAllLocations->setText(out.updateAllLocations);
    writeRow(row, out);
    entryDirty_ = false;

    // On to the next line.
    const bool last = row == lines_->rowCount() - 1;
    // After the last row, in order or free-entry mode, a fresh empty row is added and shown for
    // the next code.
    if (last && (blnPO || blnOutsideSupplier)) {
        const int next = lines_->appendEmptyRow();
        setCurrentRow(next);
        scrollToRow(next);
        ShowLineInFields();
        if (txtProdCode->isEnabled() && txtProdCode->isVisible())
            txtProdCode->setFocus();
        blnNewItem = true;
    } else if (!last) {
        if (blnPO)
            setCurrentRow(row + 1);
        grdDetails->setFocus();
    }
    cmdOK->setEnabled(false);
    ComputeGrandTotal();
    ShowLineCounter();
    // VAT is cleared before addLine, so it does not carry over to the next line.
    txtVAT->clear();
    addLine();
    if (cmdAdd->isEnabled())
        cmdAdd->setFocus();
}

void frmPurchaseRecording::writeRow(int row, const CommitOutcome& out)
{
    // Starts from the stored line, so any field not written here keeps its value.
    ReceivingLine l = lines_->line(row);
    l.itemId = txtProdCode->text();
    l.itemName = txtProdName->text();
    l.listCost = textValue(txtUnitCost->text());
    l.packing = textValue(txtNewPacking->text());
    l.quantity = textValue(txtWithdraw->text());
    l.totalCost = textValue(txtTotalCost->text());
    l.netCost = textValue(txtNetCost->text());
    l.backOrder = textValue(txtBackOrder->text());
    l.qtyOrdered = qtyOrdered_;
    l.expiry = expiryDate(txtExpiration->text());
    l.lotNumber = txtLotNumber->text();
    l.discount = textValue(txtDiscount->text());
    l.deal1 = textValue(txtDeal1->text());
    l.deal2 = textValue(txtDeal2->text());
    l.vat = textValue(txtVAT->text());
    l.markupIn = intMarkupIn;
    l.markupOut = intMarkupOut;
    // The selling prices come from checkLineCommit's outcome, not from the members.
    l.sellPriceIn = out.newPriceIn;
    l.sellPriceOut = out.newPriceOut;
    l.oldListCost = dblOldListCost;
    l.freeGoods = chkFree->isChecked();
    l.donation = chkDonation->isChecked();
    l.regular = chkRegular->isChecked();
    // An empty or non-numeric order record gives 0.
    l.poRecordNumber = txtPO->text().trimmed().toLongLong();
    l.ads = chkAdS->isChecked();
    l.transfer = chkTransfer->isChecked();
    l.averageCost = Money::fromDouble(textValue(txtAverageCost->text()));
    l.vatInclusive = chkVatInclusive->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    l.poSequence = app::wholeNumber(textValue(lblSequenceNumber->text()));
    l.addDiscount = textValue(txtAddDiscount->text());
    l.poNumber = txtPONumberMulti->text();
    l.convertKit = chkKit->isChecked();
    l.updateAllLocations = out.updateAllLocations;
    lines_->setLine(row, l);
}

// ------------------------------------------------------------ Add, Delete

void frmPurchaseRecording::addLine()
{
    int last = lines_->rowCount() - 1;
    // A trailing empty row is reused, so repeated Adds never pile up empty rows.
    if (last < 0 || lines_->line(last).isLine())
        last = lines_->appendEmptyRow();
    setCurrentRow(last);
    if (!cmdCode->isEnabled())
        cmdCode->setEnabled(true);
    scrollToRow(last);
    gridDoubleClick();
    if (txtProdCode->isEnabled() && txtProdCode->isVisible())
        txtProdCode->setFocus();
    // In free entry, blnAdd follows the type's need for an order, and the code picker is off when
    // no order is needed.
    if (!blnCorrection && !blnPO) {
        blnAdd = blnNeedsPO;
        if (!blnNeedsPO)
            cmdCode->setEnabled(false);
    }
    // Marks the line as new, so commitLine runs the duplicate check.
    blnNewItem = true;
    if (blnManual) {
        txtProdCode->setReadOnly(false);
        txtProdCode->setFocus();
    }
}

void frmPurchaseRecording::deleteLine()
{
    if (!Prompt::yesNo(QStringLiteral("Are you sure to delete this item?"), {}, this))
        return;
    const int row = currentRow();
    if (row >= 0) {
        // The line is marked removed and its row hidden rather than erased, so the row count and
        // the row numbers stay the same.
        lines_->markRemoved(row);
        grdDetails->setRowHidden(row, true);
    }
    grdDetails->setFocus();
    ShowLineInFields();
    ComputeGrandTotal();
    ShowLineCounter();
}

// ------------------------------------------------------------ item picker

void frmPurchaseRecording::pickItem()
{
    // Manual entry has no picker.
    if (blnManual)
        return;
    if (blnPO) {
        // The order of the report, or the one current in the order grid.
        pickOrderLine(chkMultiple->isChecked() && grdPO->currentRow() >= 0 && grdPO->item(grdPO->currentRow(), 0)
                          ? grdPO->item(grdPO->currentRow(), 0)->text()
                          : txtPONumber->text().trimmed());
        return;
    }
    if (blnAdd) {
        pickOrderLine(txtPONumber->text().trimmed());
        // Cleared after one pick, so the next pick goes to the invoice list unless Add sets it
        // again.
        blnAdd = false;
        return;
    }
    pickInvoiceLine();
}

void frmPurchaseRecording::pickInvoiceLine()
{
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    QWidget* picker = registry.window(QStringLiteral("frmInvoiceList"));
    if (!picker)
        return;
    picker->setProperty("SupplierID", txtSupplierCode->text());
    picker->setProperty("LocationID", app::comboCode(cboLocation));
    picker->setProperty("InvoiceNum", txtDocNum->text());
    // The lines of the report corrected, not of another sharing its number.
    picker->setProperty("RecordNumber", oldRecordNumber_);
    picker->setProperty("SummaryCode", QStringLiteral("PU"));
    picker->setProperty("PU_Type", app::comboCode(cboTransType));
    app::WindowRegistry::runLoadStep(picker);
    registry.show(QStringLiteral("frmInvoiceList"), app::WindowRegistry::OpenMode::Modal);
    const QString item = picker->property("ItemID").toString();
    // An empty ItemID means nothing was picked.
    if (item.isEmpty())
        return;
    forms::showWhole(txtProdCode, item);
    // The picked code goes through the same entry as a typed one; a refusal sends focus back to
    // the code box and skips the invoice figures.
    if (!itemCodeEntry()) {
        txtProdCode->setFocus();
        return;
    }
    txtUnitCost->setText(plainDecimal(picker->property("NetCost").toDouble()));
    forms::showWhole(txtLotNumber, picker->property("LotNumber").toString());
    const QDate expiry = pickedDate(picker->property("ExpirationDate"));
    // A picked expiry is fixed and shown as "MM/dd/yyyy". A missing one turns the label red and
    // leaves the box open for the user to type it.
    if (expiry.isValid()) {
        lblExpiry->setStyleSheet(QString());
        txtExpiration->setText(expiry.toString(QStringLiteral("MM/dd/yyyy")));
        txtExpiration->setEnabled(false);
    } else {
        Prompt::info(QStringLiteral("No expiration date was recorded.  Please supply the correct expiration date."),
                     Message, this);
        lblExpiry->setStyleSheet(QStringLiteral("color: red;"));
        txtExpiration->setEnabled(true);
    }
    // For a correction, posted_ keeps what correctionToTakeBack set during the code entry.
    if (!blnCorrection) {
        posted_ = app::GetQtyFromStock(database(), txtProdCode->text(), txtDocNum->text(),
                                       app::comboCode(cboLocation), QStringLiteral("PU"), 1, 1);
        lblStockQty->setText(plainDecimal(posted_));
    }
    // The packing is shown as a whole number.
    txtPacking->setText(app::formatMask(picker->property("Packing").toDouble(), QStringLiteral("#######")));
    ComputeLineCost();
    txtWithdraw->setFocus();
}

// ------------------------------------------------------------ grid events

void frmPurchaseRecording::gridDoubleClick()
{
    ShowLineInFields();
    txtProdCode->setFocus();
    ShowLineCounter();
}

void frmPurchaseRecording::gridEnterCell()
{
    const int row = currentRow();
    // A new item is one on a row that holds no line, or when there is no current row.
    blnNewItem = row < 0 || !lines_->line(row).isLine();
    ShowLineInFields();
    ShowLineCounter();
}

void frmPurchaseRecording::gridGotFocus()
{
    const int row = currentRow();
    blnNewItem = row < 0 || !lines_->line(row).isLine();
    // A regular line unticks and locks Free and Donation before the line is shown.
    if (row >= 0 && lines_->line(row).regular) {
        chkFree->setChecked(false);
        chkDonation->setChecked(false);
        chkFree->setEnabled(false);
        chkDonation->setEnabled(false);
    }
    ShowLineInFields();
    ShowLineCounter();
}

bool frmPurchaseRecording::gridKey(int key)
{
    const int row = currentRow();
    // This key adds a line when the current row is empty and otherwise shows that row. While the
    // order grid has focus, emptiness is judged by its total column instead.
    if (key == 13) {
        bool empty = row < 0 || !lines_->line(row).isLine();
        if (grdPO->hasFocus()) {
            const QTableWidgetItem* total = grdPO->currentRow() >= 0 ? grdPO->item(grdPO->currentRow(), 2) : nullptr;
            empty = !total || total->text().isEmpty();
        }
        app::guarded([&] { empty ? addLine() : gridDoubleClick(); }, {}, this);
        // A handled key returns true, so it goes no further.
        return true;
    }
    // This key asks to delete the current line.
    if (key == 46) {
        app::guarded([&] { deleteLine(); }, {}, this);
        return true;
    }
    return false;
}

} // namespace receiving
