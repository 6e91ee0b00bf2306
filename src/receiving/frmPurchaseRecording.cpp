/*
 * Builds and runs the purchase recording window. Its parts are a type-of-purchase choice, the
 * transaction header, a grid of several purchase orders, the boxes for entering one line, and a
 * grid of lines backed by ReceivingLineModel. exec loads the window when it is not yet loaded.
 * Loading rebuilds every control, resets the report's state and fills the lists. It then either
 * loads a saved report, when mvarRecordNumber is above 0, or starts a new one with one empty line
 * and the header and entry disabled. Boxes are checked as focus leaves them through
 * ValidateOnLeave rules, with Exit always exempt, and line boxes mark the entry as changed.
 * unsaved_ watches documentState so Exit can ask before discarding; Escape closes without asking,
 * and done clears loaded_ so the next exec loads again.
 */
#include "receiving/frmPurchaseRecording.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/checks/InputChecks.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/WindowClosing.h"
#include "app/forms/form_helpers.h"
#include "app/shared/code_lists.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/key_filters.h"
#include "app/shared/locations.h"
#include "receiving/ReceivingCosts.h"
#include "receiving/ReceivingRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace receiving {

namespace {

using forms::newBox;
using forms::newButton;
using forms::newCheck;

// Twips to pixels at 15 twips a pixel, by integer division: 2000 gives 133 and 500 gives 33.
constexpr int twips(int value) { return value / 15; }

QLabel* newLabel(const QString& text, const QString& name = {})
{
    // The object name is set only when one is given; caption labels made without a name keep an
    // empty one.
    auto* label = new QLabel(text);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QDateTimeEdit* newDateTimePicker(const QString& name)
{
    // The picker shows month, day, year and a 12-hour time to the second.
    QDateTimeEdit* picker = forms::newDateTimeBox(name, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // The earliest date stands for "none": a stored NULL is kept as it, shown
    // as an empty box, and saved back as NULL.
    picker->setMinimumDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    picker->setSpecialValueText(QStringLiteral(" "));
    return picker;
}

// Typed letters in capitals and no apostrophe, as in every entry window.
class NoApostrophe : public QObject {
public:
    using QObject::QObject;

protected:
    // Swallows any key press whose text is an apostrophe. Every other key and every other event
    // passes through to the box.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        return static_cast<QKeyEvent*>(event)->text() == QLatin1String("'");
    }
};

} // namespace

// Controls are built once here, so the window is complete before its first opening; loadWindow
// builds them again for each opening. The title bar's close box clicks cmdExit, so it asks about
// unsaved work just as Exit does.
frmPurchaseRecording::frmPurchaseRecording(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPurchaseRecording"));
    baseCaption_ = QLatin1String(Caption);
    setWindowTitle(baseCaption_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    buildControls();
    forms::closeBoxRunsExit(this, [this] { cmdExit->click(); });
}

// Loads only when the window is not already loaded. done clears loaded_, so every exec after a
// close starts from a fresh load.
int frmPurchaseRecording::exec()
{
    if (!loaded_)
        loadWindow();
    // As tall as the screen allows (it is fitted to the screen as it shows):
    // what the header and the entry leave is the lines' room.
    resize(sizeHint().expandedTo(minimumSizeHint()));
    return QDialog::exec();
}

void frmPurchaseRecording::done(int result)
{
    loaded_ = false; // the next opening loads again
    QDialog::done(result);
}

void frmPurchaseRecording::closeWindow(int result)
{
    // The one path by which the window closes, used by Escape and by Exit.
    done(result);
}

void frmPurchaseRecording::keyPressEvent(QKeyEvent* event)
{
    // Escape closes at once, unasked and unsaved.
    if (event->key() == Qt::Key_Escape) {
        closeWindow(QDialog::Rejected);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPurchaseRecording::exitWindow()
{
    // Closes only when mayLeave allows it for what unsaved_ watches; otherwise the window stays
    // open with everything as it was.
    if (forms::mayLeave(unsaved_, this))
        closeWindow(QDialog::Rejected);
}

// Returns every flag, counter and price of the report to its starting value. loadWindow calls it
// right after building new controls. mvarRecordNumber and mvarForPosting are left as the opener
// set them, since loading reads them.
void frmPurchaseRecording::resetState()
{
    blnNewItem = false;
    blnPO = false;
    intPORecordNumber = 0;
    blnOutsideSupplier = false;
    blnCorrection = false;
    blnFirstLoad = false;
    blnAdd = false;
    blnNeedsPO = false;
    intMarkupIn = intMarkupOut = 0;
    dblSellingPriceIn = dblSellingPriceOut = Money();
    dblOldListCost = 0;
    blnManual = false;
    strSavedRecordNumber.clear();
    oldRecordNumber_ = 0;
    rowVersion_ = 0;
    qtyOrdered_ = posted_ = 0;
    entryDirty_ = false;
    showing_ = 0;
}

void frmPurchaseRecording::buildControls()
{
    // A new opening gets new controls: nothing of the previous report, no
    // state of a box, check or button, survives.
    if (content_) {
        content_->hide();
        // deleteLater frees the old content once control returns to the event loop.
        // setParent(nullptr) takes it out of the dialog's children at once, so the new controls do
        // not meet the old ones.
        content_->deleteLater();
        content_->setParent(nullptr);
    }
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    setWindowTitle(baseCaption_);
    // The model is a child of the new content, so it goes with that content on the next rebuild.
    lines_ = new ReceivingLineModel(content_);

    // Type of purchase, confirmed before anything else.
    cboTransType = new QComboBox;
    cboTransType->setObjectName(QStringLiteral("cboTransType"));
    cboTransType->setMinimumContentsLength(20);
    cmdConfirm = new QToolButton;
    cmdConfirm->setObjectName(QStringLiteral("cmdConfirm"));
    cmdConfirm->setAutoRaise(true);
    cmdConfirm->setText(QStringLiteral("Confirm"));
    fraCaption = new QGroupBox;
    fraCaption->setObjectName(QStringLiteral("fraCaption"));
    auto* hint = newLabel(QStringLiteral("Please click the button to confirm the type of transaction you want to make."),
                          QStringLiteral("Label2"));
    auto* inCaption = new QHBoxLayout(fraCaption);
    inCaption->setContentsMargins(6, 2, 6, 2);
    inCaption->addWidget(hint);
    chkManual = newCheck(QStringLiteral("chkManual"), QStringLiteral("<&Manual Receiving>"));

    // Header.
    fraTrans = new QGroupBox(QStringLiteral("Transaction Information"));
    fraTrans->setObjectName(QStringLiteral("fraTrans"));
    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    txtSupplierCode = newBox(QStringLiteral("txtSupplierCode"));
    txtSupplierName = newBox(QStringLiteral("txtSupplierName"), 0, true);
    cmdSearch = newButton(QStringLiteral("cmdSearch"), QStringLiteral("..."));
    cmdSearch->setFocusPolicy(Qt::ClickFocus);
    txtDocNum = newBox(QStringLiteral("txtDocNum"));
    cmdInvoice = newButton(QStringLiteral("cmdInvoice"), QStringLiteral("..."));
    dpInvoice = newDateTimePicker(QStringLiteral("dpInvoice"));
    txtPONumber = newBox(QStringLiteral("txtPONumber"));
    cmdPO = newButton(QStringLiteral("cmdPO"), QStringLiteral("..."));
    dpPO = newDateTimePicker(QStringLiteral("dpPO"));
    txtRIV = newBox(QStringLiteral("txtRIV"));
    dpRIV = newDateTimePicker(QStringLiteral("dpRIV"));
    txtReq = newBox(QStringLiteral("txtReq"));
    cmdReq = newButton(QStringLiteral("cmdReq"), QStringLiteral("..."));
    lblReq = newLabel(QString(), QStringLiteral("lblReq"));
    txtRemarks = newBox(QStringLiteral("txtRemarks"));
    // A report is always received at a moment: its date never stands blank.
    txtTransDate = forms::newDateTimeBox(QStringLiteral("txtTransDate"), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    txtDeliveryNum = newBox(QStringLiteral("txtDeliveryNum"));
    dtpDeliveryDate = forms::newDateBox(QStringLiteral("dtpDeliveryDate"));
    cboTerms = new QComboBox;
    cboTerms->setObjectName(QStringLiteral("cboTerms"));
    lblRRNumber = newLabel(QStringLiteral("RR #"), QStringLiteral("lblRRNumber"));
    txtRRNumber = newBox(QStringLiteral("txtRRNumber"), 0, true);
    lblPurchaser = newLabel(QStringLiteral("Purchaser"), QStringLiteral("lblPurchaser"));
    txtPurchaserCode = newBox(QStringLiteral("txtPurchaserCode"));
    txtPurchaserName = newBox(QStringLiteral("txtPurchaserName"), 0, true);
    cmdPur = newButton(QStringLiteral("cmdPur"), QStringLiteral("..."));
    chkAll = newCheck(QStringLiteral("chkAll"), QStringLiteral("All"));
    // Each header box is held to the length of its column in the receiving-report header table.
    const QString rr = QStringLiteral("tbInvRRHeader");
    forms::limitToColumn(txtSupplierCode, rr, QStringLiteral("SupplierID"));
    forms::limitToColumn(txtDocNum, rr, QStringLiteral("TransNum"));
    forms::limitToColumn(txtPONumber, rr, QStringLiteral("PONumber"));
    forms::limitToColumn(txtRIV, rr, QStringLiteral("RIVNumber"));
    forms::limitToColumn(txtReq, rr, QStringLiteral("RequisitionerUserID"));
    forms::limitToColumn(txtRemarks, rr, QStringLiteral("Remarks"));
    forms::limitToColumn(txtDeliveryNum, rr, QStringLiteral("DeliveryNum"));
    forms::limitToColumn(txtPurchaserCode, rr, QStringLiteral("Purchaser"));
    // These start hidden but keep their places in the header grid, so showing one needs no change
    // of layout.
    for (QWidget* w : {static_cast<QWidget*>(lblRRNumber), static_cast<QWidget*>(txtRRNumber),
                       static_cast<QWidget*>(lblPurchaser), static_cast<QWidget*>(txtPurchaserCode),
                       static_cast<QWidget*>(txtPurchaserName), static_cast<QWidget*>(cmdPur),
                       static_cast<QWidget*>(chkAll)})
        w->setVisible(false);
    {
        auto* g = new QGridLayout(fraTrans);
        // Puts a caption in column c and the fields side by side in column c+1; the right half of
        // the header uses c = 2.
        auto row = [g](int r, int c, const QString& caption, const QList<QWidget*>& fields) {
            g->addWidget(newLabel(caption), r, c);
            auto* line = new QHBoxLayout;
            for (QWidget* f : fields)
                line->addWidget(f);
            g->addLayout(line, r, c + 1);
        };
        row(0, 0, QStringLiteral("Location"), {cboLocation});
        row(1, 0, QStringLiteral("Supplier"), {txtSupplierCode, txtSupplierName, cmdSearch});
        row(2, 0, QStringLiteral("Invoice #"), {txtDocNum, cmdInvoice, dpInvoice});
        row(3, 0, QStringLiteral("P.O. # (F3)"), {txtPONumber, cmdPO, dpPO});
        row(4, 0, QStringLiteral("R.I.V. #"), {txtRIV, dpRIV});
        row(5, 0, QStringLiteral("Requisitioner"), {txtReq, cmdReq, lblReq});
        row(0, 2, QStringLiteral("Remarks"), {txtRemarks});
        row(1, 2, QStringLiteral("Date Received"), {txtTransDate});
        row(2, 2, QStringLiteral("Delivery # (if any)"), {txtDeliveryNum});
        row(3, 2, QStringLiteral("Delivery Date"), {dtpDeliveryDate});
        row(4, 2, QStringLiteral("Terms"), {cboTerms});
        g->addWidget(lblRRNumber, 5, 2);
        g->addWidget(txtRRNumber, 5, 3);
        g->addWidget(lblPurchaser, 6, 0);
        auto* purchaser = new QHBoxLayout;
        for (QWidget* w : {static_cast<QWidget*>(txtPurchaserCode), static_cast<QWidget*>(txtPurchaserName),
                           static_cast<QWidget*>(cmdPur), static_cast<QWidget*>(chkAll)})
            purchaser->addWidget(w);
        g->addLayout(purchaser, 6, 1);
        g->setVerticalSpacing(3);
        g->setContentsMargins(6, 3, 6, 3);
    }

    // Several purchase orders.
    chkMultiple = newCheck(QStringLiteral("chkMultiple"), QStringLiteral("Multiple PO"));
    cmdSearchPO = newButton(QStringLiteral("cmdSearchPO"), QStringLiteral("Add PO "));
    cmdDeletePO = newButton(QStringLiteral("cmdDeletePO"), QStringLiteral("Remove PO"));
    // Orders are added and removed once "Multiple PO" is ticked.
    cmdSearchPO->setEnabled(false);
    cmdDeletePO->setEnabled(false);
    grdPO = new QTableWidget(0, 6);
    grdPO->setObjectName(QStringLiteral("grdPO"));
    grdPO->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPO->setMaximumHeight(120);
    // At least one order in view, as little as that takes where room is short.
    grdPO->setMinimumHeight(grdPO->horizontalHeader()->sizeHint().height()
                            + grdPO->verticalHeader()->defaultSectionSize()
                            + grdPO->horizontalScrollBar()->sizeHint().height() + 2 * grdPO->frameWidth());

    // The line being entered.
    fraItem = new QGroupBox(QStringLiteral("Purchased Item Entry"));
    fraItem->setObjectName(QStringLiteral("fraItem"));
    txtProdCode = newBox(QStringLiteral("txtProdCode"));
    forms::limitToColumn(txtProdCode, QStringLiteral("tbInvRRDetails"), QStringLiteral("ItemID"));
    // Read-only: the code is not typed here, and cmdCode is the way to choose an item.
    txtProdCode->setReadOnly(true);
    cmdCode = newButton(QStringLiteral("cmdCode"), QStringLiteral("..."));
    // The lookup buttons beside a code box are clicked, not tabbed to, so
    // Tab out of the box always checks the code.
    cmdCode->setFocusPolicy(Qt::ClickFocus);
    txtProdName = newBox(QStringLiteral("txtProdName"), 0, true);
    txtWithdraw = newBox(QStringLiteral("txtWithdraw"));
    txtUnitCost = newBox(QStringLiteral("txtUnitCost"));
    txtNewPacking = newBox(QStringLiteral("txtNewPacking"));
    txtDeal1 = newBox(QStringLiteral("txtDeal1"));
    txtDeal2 = newBox(QStringLiteral("txtDeal2"));
    txtDiscount = newBox(QStringLiteral("txtDiscount"));
    txtAddDiscount = newBox(QStringLiteral("txtAddDiscount"));
    lblFixedDiscount = newLabel(QStringLiteral("Fixed Discount"), QStringLiteral("lblFixedDiscount"));
    txtVAT = newBox(QStringLiteral("txtVAT"));
    chkVatInclusive = newCheck(QStringLiteral("chkVatInclusive"), QStringLiteral("Vat Inclusive"));
    txtTotalCost = newBox(QStringLiteral("txtTotalCost"));
    txtNetCost = newBox(QStringLiteral("txtNetCost"));
    // Net cost is shown, not typed.
    txtNetCost->setEnabled(false);
    txtBackOrder = newBox(QStringLiteral("txtBackOrder"));
    txtLotNumber = newBox(QStringLiteral("txtLotNumber"));
    forms::limitToColumn(txtLotNumber, QStringLiteral("tbInvRRDetails"), QStringLiteral("LotNumber"));
    txtExpiration = newBox(QStringLiteral("txtExpiration"));
    // The mask takes two digits, two digits and four digits separated by slashes.
    txtExpiration->setInputMask(QStringLiteral("99/99/9999"));
    lblExpiry = newLabel(QStringLiteral("Expiry Date"), QStringLiteral("Label1(19)"));
    chkFree = newCheck(QStringLiteral("chkFree"), QStringLiteral("Free Goods"));
    chkDonation = newCheck(QStringLiteral("chkDonation"), QStringLiteral("Donation"));
    chkRegular = newCheck(QStringLiteral("chkRegular"), QStringLiteral("Regular"));
    chkAdS = newCheck(QStringLiteral("chkAdS"), QStringLiteral("ADS Stock"));
    chkTransfer = newCheck(QStringLiteral("chkTransfer"), QStringLiteral("Transfer into Code"));
    chkKit = newCheck(QStringLiteral("chkKit"), QStringLiteral("Breakdown Package into Items"));
    txtPO = newBox(QStringLiteral("txtPO"), 0, true);
    txtPONumberMulti = newBox(QStringLiteral("txtPONumberMulti"), 0, true);
    lblSequenceNumber = newLabel(QString(), QStringLiteral("lblSequenceNumber"));
    // Holds "N" from the start.
    lblUpdateAllLocations = newLabel(QStringLiteral("N"), QStringLiteral("lblUpdateAllLocations"));
    lblQtyOrdered = newLabel(QString(), QStringLiteral("lblQtyOrdered"));
    lblQtyPending = newLabel(QString(), QStringLiteral("lblQtyPending"));
    lblStockQty = newLabel(QString(), QStringLiteral("lblStockQty"));
    lblADSStock = newLabel(QString(), QStringLiteral("lblADSStock"));
    cmdOK = newButton(QStringLiteral("cmdOK"), QStringLiteral("&Update List"));
    // Update List starts disabled.
    cmdOK->setEnabled(false);
    txtAverageCost = newBox(QStringLiteral("txtAverageCost"), 0, true);
    txtPacking = newBox(QStringLiteral("txtPacking"), 0, true);
    txtListCost = newBox(QStringLiteral("txtListCost"), 0, true);
    txtOnhand = newBox(QStringLiteral("txtOnhand"), 0, true);
    // Hidden from the start, though laid out below with the line's marks.
    for (QWidget* w : {static_cast<QWidget*>(chkAdS), static_cast<QWidget*>(lblADSStock),
                       static_cast<QWidget*>(chkTransfer), static_cast<QWidget*>(chkKit),
                       static_cast<QWidget*>(txtPO), static_cast<QWidget*>(txtPONumberMulti),
                       static_cast<QWidget*>(lblSequenceNumber), static_cast<QWidget*>(lblUpdateAllLocations)})
        w->setVisible(false);
    {
        auto* g = new QGridLayout(fraItem);
        // Puts a label in column c and its field in column c+1.
        auto pair = [g](int r, int c, QWidget* label, QWidget* field) {
            g->addWidget(label, r, c);
            g->addWidget(field, r, c + 1);
        };
        auto* code = new QHBoxLayout;
        code->addWidget(txtProdCode);
        code->addWidget(cmdCode);
        code->addWidget(txtProdName, 1);
        g->addWidget(newLabel(QStringLiteral("Code")), 0, 0);
        g->addLayout(code, 0, 1, 1, 5);
        pair(1, 0, newLabel(QStringLiteral("Quantity")), txtWithdraw);
        pair(1, 2, newLabel(QStringLiteral("List Cost")), txtUnitCost);
        pair(1, 4, newLabel(QStringLiteral("Packing")), txtNewPacking);
        auto* deal = new QHBoxLayout;
        deal->addWidget(txtDeal1);
        deal->addWidget(newLabel(QStringLiteral("/")));
        deal->addWidget(txtDeal2);
        g->addWidget(newLabel(QStringLiteral("Deal")), 2, 0);
        g->addLayout(deal, 2, 1);
        pair(2, 2, newLabel(QStringLiteral("Discount")), txtDiscount);
        pair(2, 4, lblFixedDiscount, txtAddDiscount);
        pair(3, 0, newLabel(QStringLiteral("VAT")), txtVAT);
        g->addWidget(chkVatInclusive, 3, 2, 1, 2);
        pair(3, 4, newLabel(QStringLiteral("Back Order")), txtBackOrder);
        pair(4, 0, newLabel(QStringLiteral("Total Cost")), txtTotalCost);
        pair(4, 2, newLabel(QStringLiteral("Net Cost")), txtNetCost);
        pair(5, 0, newLabel(QStringLiteral("LOT No.")), txtLotNumber);
        pair(5, 2, lblExpiry, txtExpiration);
        // The marks of the line and the order's quantities share a row, so
        // the window fits a screen of 768 pixels with room for the lines.
        auto* marks = new QHBoxLayout;
        for (QWidget* w : {static_cast<QWidget*>(chkFree), static_cast<QWidget*>(chkDonation),
                           static_cast<QWidget*>(chkRegular), static_cast<QWidget*>(chkAdS),
                           static_cast<QWidget*>(lblADSStock), static_cast<QWidget*>(chkTransfer),
                           static_cast<QWidget*>(chkKit)})
            marks->addWidget(w);
        marks->addStretch(1);
        // Each caption is followed by the label that shows its figure.
        for (const auto& [caption, label] : {std::pair{"Qty. Ordered", lblQtyOrdered}, {"Pending", lblQtyPending},
                                             {"Posted", lblStockQty}}) {
            marks->addWidget(newLabel(QLatin1String(caption)));
            marks->addSpacing(4);
            marks->addWidget(label);
            marks->addSpacing(12);
        }
        for (QWidget* w : {static_cast<QWidget*>(txtPO), static_cast<QWidget*>(txtPONumberMulti),
                           static_cast<QWidget*>(lblSequenceNumber), static_cast<QWidget*>(lblUpdateAllLocations)})
            marks->addWidget(w);
        // The marks row spans all six columns of the entry grid.
        g->addLayout(marks, 6, 0, 1, 6);
        auto* facts = new QHBoxLayout;
        for (const auto& [caption, box] : {std::pair{"Average Cost", txtAverageCost}, {"Packing", txtPacking},
                                           {"List Cost", txtListCost}, {"Current Stock", txtOnhand}}) {
            facts->addWidget(newLabel(QLatin1String(caption)));
            facts->addWidget(box);
        }
        facts->addStretch(1);
        facts->addWidget(cmdOK);
        // Cost facts and Update List share the last row of the entry.
        g->addLayout(facts, 7, 0, 1, 6);
        g->setVerticalSpacing(3);
        g->setContentsMargins(6, 3, 6, 3);
    }

    // The lines.
    grdDetails = new QTableView;
    grdDetails->setObjectName(QStringLiteral("grdDetails"));
    // The grid only views lines_; every line lives in the model.
    grdDetails->setModel(lines_);
    grdDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are 20 pixels high; the minimum height below is two of them plus 50.
    grdDetails->verticalHeader()->setDefaultSectionSize(20);
    // Never less than two lines in view: where a desktop's panel leaves the
    // window less room than the screen, the lines take the loss.
    grdDetails->setMinimumHeight(20 * 2 + 50);
    // What the lines hold shows whole as they are written.
    app::KeepGridColumnsFitted(grdDetails);
    txtLineCounter = newBox(QStringLiteral("txtLineCounter"), 0, true);
    txtTotalCounter = newBox(QStringLiteral("txtTotalCounter"), 0, true);

    fraButton1 = new QGroupBox;
    fraButton1->setObjectName(QStringLiteral("fraButton1"));
    cmdDelete = newButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdAdd = newButton(QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    // Hidden from the start.
    cmdAdd->setVisible(false);
    {
        auto* h = new QHBoxLayout(fraButton1);
        h->setContentsMargins(2, 2, 2, 2);
        h->addWidget(cmdDelete);
        h->addWidget(cmdAdd);
    }
    fraButton2 = new QGroupBox;
    fraButton2->setObjectName(QStringLiteral("fraButton2"));
    cmdSave = newButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    {
        auto* h = new QHBoxLayout(fraButton2);
        h->setContentsMargins(2, 2, 2, 2);
        h->addWidget(cmdSave);
    }
    cmdExit = newButton(QStringLiteral("cmdExit"), QStringLiteral("E&xit"));

    auto* top = new QHBoxLayout;
    top->addWidget(cboTransType);
    top->addWidget(cmdConfirm);
    top->addWidget(fraCaption, 1);
    top->addWidget(chkManual);
    // The order buttons side by side under their check, and the counters in
    // the row of the commands: the window fits a screen of 720 pixels, a
    // taskbar's room left, with room for the lines.
    auto* orders = new QHBoxLayout;
    auto* orderButtons = new QGridLayout;
    orderButtons->addWidget(chkMultiple, 0, 0, 1, 2);
    orderButtons->addWidget(cmdSearchPO, 1, 0);
    orderButtons->addWidget(cmdDeletePO, 1, 1);
    orderButtons->setRowStretch(2, 1);
    orders->addLayout(orderButtons);
    orders->addWidget(grdPO, 1);
    auto* v = new QVBoxLayout(content_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    v->addLayout(top);
    v->addWidget(fraTrans);
    v->addLayout(orders);
    v->addWidget(fraItem);
    v->addWidget(grdDetails, 1);
    // Laid out once in its place, the last row's widgets take the keys in
    // the order added: the counters before the commands, as above them.
    auto* last = new QHBoxLayout;
    v->addLayout(last);
    last->addWidget(newLabel(QStringLiteral("Line:")));
    last->addWidget(txtLineCounter);
    last->addStretch(1);
    last->addWidget(newLabel(QStringLiteral("Grand Total:")));
    last->addWidget(txtTotalCounter);
    // Inserted at the front after the counters were added, so the Delete frame sits leftmost on
    // screen yet follows the counters in key order.
    last->insertWidget(0, fraButton1);
    last->addWidget(fraButton2);
    last->addWidget(cmdExit);

    // Grid widths and headings are set once both grids exist. Handlers and key filters come last
    // because they reach across all the controls.
    layOutGrids();
    connectHandlers();
    installKeyHabits();
}

// A column whose ReceivingLineModel width is 0 is hidden; any other is sized to that width.
void frmPurchaseRecording::layOutGrids()
{
    QHeaderView* h = grdDetails->horizontalHeader();
    for (int c = 0; c < LineColumnCount; ++c) {
        const int w = ReceivingLineModel::width(c);
        grdDetails->setColumnHidden(c, w == 0);
        if (w > 0)
            h->resizeSection(c, w);
    }
    for (int r = 0; r < lines_->rowCount(); ++r)
        grdDetails->setRowHidden(r, lines_->line(r).removed);
    grdPO->setHorizontalHeaderLabels({QStringLiteral("P.O. #"), QStringLiteral("P.O. Date"), QStringLiteral("Total"),
                                      QStringLiteral("R.I.V #"), QStringLiteral("R.I.V Date"), QString()});
    // The first five order columns get 133 pixels each; the sixth, unheaded column keeps its
    // default width.
    for (int c = 0; c < 5; ++c)
        grdPO->setColumnWidth(c, twips(2000));
    app::FitGridColumns(grdDetails);
}

void frmPurchaseRecording::installKeyHabits()
{
    // Enter moves on as Tab does, except in the two grids, which take Enter
    // themselves.
    app::EnterToTab* enter = app::EnterToTab::installOn(content_);
    for (QWidget* grid : {static_cast<QWidget*>(grdDetails), static_cast<QWidget*>(grdPO)}) {
        // The grids lose EnterToTab and report their keys to this window's eventFilter, which
        // turns Enter and "." into gridKey calls.
        grid->removeEventFilter(enter);
        grid->installEventFilter(this);
    }
    auto* noApostrophe = new NoApostrophe(content_);
    // Every line edit that exists at this point gets upper-casing and the apostrophe block; a box
    // created later would get neither.
    for (QLineEdit* box : content_->findChildren<QLineEdit*>()) {
        app::UpperCaseKeys::installOn(box);
        box->installEventFilter(noApostrophe);
    }
    // The whole text selected as a box is entered.
    for (QLineEdit* box : {txtSupplierCode, txtDocNum, txtRIV, txtReq, txtPurchaserCode, txtPONumber, txtProdCode,
                           txtWithdraw, txtUnitCost, txtNewPacking, txtDeal1, txtDeal2, txtDiscount, txtAddDiscount,
                           txtVAT, txtBackOrder})
        box->installEventFilter(this);
    // Remarks gets the same filter, but on focus its cursor goes to the end instead of its text
    // being selected.
    txtRemarks->installEventFilter(this);
    // VAT and fixed discount take a second step with Enter.
    txtExpiration->installEventFilter(this);
}

// Handles focus entering the lines, Enter or "." in either grid, focus entering a box, and Enter
// in the boxes that take a second step. Anything else goes on to QDialog.
bool frmPurchaseRecording::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdDetails && event->type() == QEvent::FocusIn) {
        // Returns false so the grid still takes focus after gridGotFocus runs.
        gridGotFocus();
        return false;
    }
    if ((watched == grdDetails || watched == grdPO) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter is passed as 13 and "." as 46. Any other key, or a key gridKey refuses, is not
        // consumed and reaches the grid.
        int code = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            code = 13;
        else if (key->text() == QLatin1String("."))
            code = 46;
        return code != 0 && gridKey(code);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the next pass of the event loop, after the box's own focus
        // handling. The box is its context, so the step is dropped if the box is gone by then.
        QPointer<QLineEdit> guard(box);
        if (box == txtRemarks)
            QTimer::singleShot(0, box, [guard] {
                if (guard) {
                    guard->deselect();
                    guard->end(false);
                }
            });
        else
            QTimer::singleShot(0, box, [guard] {
                // Selects only if the box still has focus, so a box left at once keeps its text
                // unselected.
                if (guard && guard->hasFocus())
                    guard->selectAll();
            });
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // A look-up that showed something takes the key: it does not move on.
        if (enter && box == txtReq && !box->text().isEmpty()
            && app::showedSomething([&] { app::guarded([&] { requisitionerStep(); }, {}, this); }))
            return true;
        if (enter && box == txtPurchaserCode && !box->text().isEmpty()
            && app::showedSomething([&] { app::guarded([&] { purchaserStep(); }, {}, this); }))
            return true;
        if (enter && box == txtExpiration)
            expiryOnEnter(txtExpiration->text(), app::session().ServerDate.date());
        if (enter && (box == txtVAT || box == txtAddDiscount)) {
            // The window's Tab and one more of the box's own.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &tab);
            // The second Tab goes to whichever widget took focus, so one more field is passed
            // over. If focus stayed on the box, only one Tab is sent; the key is consumed either
            // way.
            if (QWidget* next = QApplication::focusWidget(); next && next != box) {
                QKeyEvent again(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(next, &again);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPurchaseRecording::loadWindow()
{
    buildControls();
    resetState();
    loaded_ = true;
    app::Session& s = app::session();
    // The local clock stands in when the session has no valid server date.
    const QDateTime serverDate = s.ServerDate.isValid() ? s.ServerDate : QDateTime::currentDateTime();

    // 1-2: the lists; the purchase type step runs for the type chosen first.
    blnFirstLoad = true;
    app::LoadTerms(cboTerms);
    app::LoadLocation(cboLocation, false, true, true, false, true);
    app::guarded([&] { app::LoadPUType(cboTransType); }, {}, this);
    // Run once by hand for the first type. The connection is made only afterwards, so filling the
    // list does not run the step.
    purchaseTypeStep();
    connect(cboTransType, &QComboBox::currentIndexChanged, this, [this] { purchaseTypeStep(); });

    // 3-4: dates open on the server's date and may not go later.
    const QDateTime now(serverDate.date(), QTime(serverDate.time().hour(), serverDate.time().minute(),
                                                 serverDate.time().second()));
    for (QDateTimeEdit* picker : {txtTransDate, dpInvoice, dpPO, dpRIV}) {
        // Every picker shows now and cannot be moved later than now.
        picker->setMaximumDateTime(now);
        picker->setDateTime(now);
    }
    dtpDeliveryDate->setDate(now.date());
    txtDeliveryNum->clear();

    // 5: an edited report keeps its location, and its supplier unless ZALVO.
    const bool zalvo = s.hospital.ClientName == QLatin1String("ZALVO");
    if (mvarForPosting) {
        cboLocation->setEnabled(false);
        if (!zalvo)
            cmdSearch->setEnabled(false);
    }

    // 7: a saved report, or a new one closed until the type is confirmed.
    if (mvarRecordNumber > 0) {
        app::guarded(
            [&] {
                // The report comes first, then the header of its several orders. A failure in
                // either is reported, and the rest of loadWindow still runs.
                LoadRRDocument();
                LoadMultiPOHeader();
            },
            {}, this);
        // A saved report's kind of purchase and its set of orders are fixed.
        for (QWidget* w : {static_cast<QWidget*>(chkMultiple), static_cast<QWidget*>(grdPO),
                           static_cast<QWidget*>(cboTransType), static_cast<QWidget*>(cmdConfirm)})
            w->setEnabled(false);
        fraCaption->setVisible(false);
    } else {
        // A new report starts with one empty line in the model.
        lines_->appendEmptyRow();
        for (QWidget* w : {static_cast<QWidget*>(fraTrans), static_cast<QWidget*>(fraItem),
                           static_cast<QWidget*>(fraButton1), static_cast<QWidget*>(fraButton2),
                           static_cast<QWidget*>(grdDetails)})
            w->setEnabled(false);
    }
    blnPO = false;
    blnFirstLoad = false;

    // 9-13.
    layOutGrids();
    if (mvarRecordNumber > 0)
        grdDetails->horizontalHeader()->resizeSection(ColAddDiscount, twips(500));
    txtTotalCost->setEnabled(false);
    txtSupplierCode->setEnabled(true);
    const bool kova = s.hospital.ClientName == QLatin1String("KOVA");
    // For the one site named here, the fixed discount box and its label are hidden.
    txtAddDiscount->setVisible(!kova);
    lblFixedDiscount->setVisible(!kova);
    // Multiple PO is offered only where the site allows several orders.
    if (!s.hospital.IsAllowMultiPO)
        chkMultiple->setEnabled(false);
    // The invoice picker belongs to the receiving documents: corrections wait for it.
    if (!app::WindowRegistry::instance().isRegistered(QStringLiteral("frmInvoiceList")))
        cmdInvoice->setEnabled(false);
    // The line counter shows the lines as loaded.
    ShowLineCounter();
    // Watching starts once loading is done, when every box holds its loaded value.
    unsaved_.watch([this] { return documentState(); });
}

QStringList frmPurchaseRecording::documentState() const
{
    // Texts of the header widgets and the model's contents. A line typed into the entry boxes but
    // not yet committed adds a text of its own, so that line alone makes the report differ.
    return forms::widgetState({cboTransType, cboLocation, txtSupplierCode, txtDocNum, dpInvoice, txtPONumber, dpPO,
                               txtRIV, dpRIV, txtReq, txtRemarks, txtTransDate, txtDeliveryNum, dtpDeliveryDate,
                               cboTerms, txtRRNumber, txtPurchaserCode, chkMultiple})
           + forms::modelState(*lines_) << (entryDirty_ ? QStringLiteral("line in the entry boxes") : QString());
}

void frmPurchaseRecording::connectHandlers()
{
    using forms::ValidateOnLeave;
    // Buttons run their handler through ValidateOnLeave::onClicked.
    auto on = [this](QAbstractButton* button, void (frmPurchaseRecording::*handler)()) {
        ValidateOnLeave::onClicked(this, button, [this, handler] { (this->*handler)(); });
    };
    // Boxes get a rule checked as focus leaves, with cmdExit always exempt so Exit can be reached
    // past a box that fails. The extra exempt widgets are the box's own lookup buttons.
    auto check = [this](QWidget* box, bool (frmPurchaseRecording::*rule)(), QList<QWidget*> exempt = {}) {
        return ValidateOnLeave::installGuarded(this, box, [this, rule] { return (this->*rule)(); }, exempt << cmdExit);
    };

    on(cmdConfirm, &frmPurchaseRecording::confirmType);
    connect(chkManual, &QCheckBox::toggled, this, [this] { manualClicked(); });
    check(cboLocation, &frmPurchaseRecording::locationCheck);
    connect(cboLocation, &QComboBox::activated, this, [this] { app::guarded([&] { locationCheck(); }, {}, this); });
    check(txtSupplierCode, &frmPurchaseRecording::supplierCheck, {cmdSearch});
    on(cmdSearch, &frmPurchaseRecording::supplierLookup);
    check(txtDocNum, &frmPurchaseRecording::pendingReportCheck);
    check(txtReq, &frmPurchaseRecording::requisitionerCheck, {cmdReq});
    on(cmdReq, &frmPurchaseRecording::requisitionerStep);
    check(txtPurchaserCode, &frmPurchaseRecording::purchaserCheck, {cmdPur, chkAll});
    on(cmdPur, &frmPurchaseRecording::purchaserStep);
    on(cmdInvoice, &frmPurchaseRecording::startCorrection);
    check(txtPONumber, &frmPurchaseRecording::purchaseOrderBoxCheck, {cmdPO})->loadsWhatItNames();
    on(cmdPO, &frmPurchaseRecording::purchaseOrderStep);
    on(chkMultiple, &frmPurchaseRecording::multipleClicked);
    on(cmdSearchPO, &frmPurchaseRecording::addPurchaseOrder);
    on(cmdDeletePO, &frmPurchaseRecording::removePurchaseOrder);

    check(txtProdCode, &frmPurchaseRecording::itemCodeEntry, {cmdCode})->loadsWhatItNames();
    check(txtWithdraw, &frmPurchaseRecording::quantityRule);
    check(txtUnitCost, &frmPurchaseRecording::listCostRule);
    check(txtNewPacking, &frmPurchaseRecording::packingRule);
    // The deal boxes and VAT are checked against figure masks without the guard used for the
    // discount boxes.
    for (QLineEdit* box : {txtDeal1, txtDeal2})
        ValidateOnLeave::installOn(
            box, [this, box] { return figureRule(box, QStringLiteral("#####0")); }, {cmdExit});
    for (QLineEdit* box : {txtDiscount, txtAddDiscount})
        ValidateOnLeave::installGuarded(this, box, [this, box] { return discountRule(box); }, {cmdExit});
    ValidateOnLeave::installOn(
        txtVAT, [this] { return figureRule(txtVAT, QStringLiteral("##0.00")); }, {cmdExit});
    // A change of quantity works out the back order again before marking the line changed.
    connect(txtWithdraw, &QLineEdit::textChanged, this, [this] {
        backOrder();
        lineChanged();
    });
    for (QLineEdit* box : {txtProdCode, txtUnitCost, txtNewPacking, txtDeal1, txtDeal2, txtDiscount, txtAddDiscount,
                           txtVAT, txtLotNumber, txtExpiration})
        connect(box, &QLineEdit::textChanged, this, [this] { lineChanged(); });
    // Free Goods and Donation exclude each other: ticking one unticks the other.
    connect(chkDonation, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkFree->setChecked(false);
        lineChanged();
    });
    connect(chkFree, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkDonation->setChecked(false);
        lineChanged();
    });
    // Ticking Regular clears and locks both Free Goods and Donation; unticking it only unlocks
    // them.
    connect(chkRegular, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            chkFree->setChecked(false);
            chkDonation->setChecked(false);
        }
        chkFree->setEnabled(!on);
        chkDonation->setEnabled(!on);
    });
    // Ticking or unticking VAT Inclusive works the line's cost out again.
    connect(chkVatInclusive, &QCheckBox::toggled, this, [this] { ComputeLineCost(); });

    on(cmdOK, &frmPurchaseRecording::commitLine);
    on(cmdAdd, &frmPurchaseRecording::addLine);
    on(cmdDelete, &frmPurchaseRecording::deleteLine);
    on(cmdCode, &frmPurchaseRecording::pickItem);
    on(cmdSave, &frmPurchaseRecording::saveClicked);
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitWindow(); });
    // Errors in the grid's handlers are reported through app::guarded instead of leaving the
    // window.
    connect(grdDetails, &QTableView::doubleClicked, this, [this] { app::guarded([&] { gridDoubleClick(); }, {}, this); });
    connect(grdDetails->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { app::guarded([&] { gridEnterCell(); }, {}, this); });
}

// True as soon as one row of the model passes isLine; false for an empty model.
bool frmPurchaseRecording::TheresEntry() const
{
    for (const ReceivingLine& l : lines_->lines())
        if (l.isLine())
            return true;
    return false;
}

} // namespace receiving
