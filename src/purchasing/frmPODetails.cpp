/*
 * Builds and loads the purchase order details window: a header of order fields, a grid of order
 * lines, a free-goods grid, a footer and the window's buttons. loadWindow is the entry point; it
 * rebuilds every control through buildControls, resets the per-order state, fills the lookup
 * combos and sets up both grids. For a saved order it then reads the header and the lines; a new
 * order only gets its number mode. Enabling depends on open() and mvarRePO, which this file reads
 * but never sets. connectHandlers runs last, so the loading steps fire no handler, and it runs it
 * through guard so a failure in any handler is shown rather than escaping.
 */
#include "purchasing/frmPODetails.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/GridEntry.h"
#include "app/shared/clsEmployee.h"
#include "app/shared/frmDispenser.h"
#include "app/shared/code_lists.h"
#include "app/shared/locations.h"
#include "app/shared/number_text.h"
#include "model/purchase_order_procedures.h"
#include "purchasing/purchasing_procedures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace purchasing {

namespace {

// Turns twips into pixels by integer division by 15, e.g. 15300 becomes 1020 and 10800 becomes
// 720.
constexpr int twips(int value) { return value / 15; }

// The mask app::formatMask gets for every total label; the four places after the point match the
// "Gross: 0.0000" a fresh window shows.
const QString TotalMask = QStringLiteral("#,###,###,##0.0000");

// Headings are split by '|', 33 in all. The two placeholders swap with rePO: a re-PO shows "B.O."
// where an ordinary order shows "Units", and "Qty" where it shows "B.O.".
QString lineFormat(bool rePO)
{
    return QStringLiteral("<  |<RIV |<Code |<Name of Item & Description |>Avg. Cons. |>Min. Stock |>On Hand |>UOM "
                          "|>For Order |>Packing |>%1|>Cost |>Total|>Disc(%)|>Net Total |<Free |<Mark |<Delivery Time "
                          "|<StartDate |<EndDate |<MinOrAvg |<New |<%2|<Percent |< POQty |< PO # |< GLCODE |< UOM ID "
                          "|< RIV # |< ORIGItemID |<VAT |<|<Add Discount")
        .arg(rePO ? QStringLiteral("B.O. ") : QStringLiteral("Units "),
             rePO ? QStringLiteral("Qty ") : QStringLiteral("B.O. "));
}

// Made without a parent; the widget is reparented when a layout in buildControls takes it, and the
// object name lets findChild reach it.
QComboBox* newCombo(const QString& name)
{
    auto* c = new QComboBox;
    c->setObjectName(name);
    return c;
}

QLabel* newLabel(const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

} // namespace

// Only the fixed frame is made here; the controls are built by loadWindow, which swaps content_
// into this empty, marginless layout.
frmPODetails::frmPODetails(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPODetails"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 15300 and 10800 twips give a fixed window of 1020 by 720 pixels.
    setFixedSize(twips(15300), twips(10800));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

// True when the session's hospital client name equals the given code; the site-specific branches
// below (KOVA, FENTIQ, ZALVO) all go through it.
bool frmPODetails::site(const char* code) const
{
    return app::session().hospital.ClientName == QLatin1String(code);
}

QString frmPODetails::locationId() const
{
    return app::comboCode(cboLocation);
}

QString frmPODetails::locationName() const
{
    return cboLocation->currentText();
}

// Each call throws away the previous widget tree and builds a fresh one, so the member pointers
// assigned here always point at the current controls.
void frmPODetails::buildControls()
{
    // On the first load content_ is null, and deleting a null pointer does nothing; on later loads
    // this also destroys the old controls and their connections.
    delete content_;
    content_ = new QWidget;
    layout()->addWidget(content_);

    // Header.
    fraHeader = new QGroupBox;
    fraHeader->setObjectName(QStringLiteral("fraHeader"));
    txtPONumber = forms::newBox(QStringLiteral("txtPONumber"), 20);
    txtPONumber->setReadOnly(true);
    fraManual = new QGroupBox;
    fraManual->setObjectName(QStringLiteral("fraManual"));
    // The group, owned by fraManual, makes the Manual and Automatic options exclusive.
    auto* modes = new QButtonGroup(fraManual);
    forms::newOptions(QStringLiteral("optManualPO"), {QStringLiteral("Manual"), QStringLiteral("Automatic")},
                      optManualPO, modes);
    // A new order starts in Manual mode; loadHeader re-checks the option from the stored RIV
    // number.
    optManualPO[0]->setChecked(true);
    auto* inModes = new QHBoxLayout(fraManual);
    inModes->addWidget(optManualPO[0]);
    inModes->addWidget(optManualPO[1]);
    txtRIV = forms::newBox(QStringLiteral("txtRIV"), 20);
    dpRIV = forms::newDateBox(QStringLiteral("dpRIV"));
    txtReq = forms::newBox(QStringLiteral("txtReq"), 10);
    txtReq->setReadOnly(true);
    lblReq = newLabel(QStringLiteral("lblReq"));
    cmdReq = forms::newButton(QStringLiteral("cmdReq"), QStringLiteral("..."));
    cmdReq->setEnabled(false);
    txtSupplierCode = forms::newBox(QStringLiteral("txtSupplierCode"), 10);
    cmdSearch = forms::newButton(QStringLiteral("cmdSearch"), QStringLiteral("..."));
    lblSupplierName = newLabel(QStringLiteral("lblSupplierName"));
    cboLocation = newCombo(QStringLiteral("cboLocation"));
    dpPO = forms::newDateBox(QStringLiteral("dpPO"));
    dpCancel = forms::newDateBox(QStringLiteral("dpCancel"));
    cboTerms = newCombo(QStringLiteral("cboTerms"));
    cboCurrency = newCombo(QStringLiteral("cboCurrency"));
    cboPOType = newCombo(QStringLiteral("cboPOType"));
    txtRemarks = forms::newBox(QStringLiteral("txtRemarks"), 50);
    txtInvoice = forms::newBox(QStringLiteral("txtInvoice"), 20);
    txtInvoice->setVisible(false);
    fraProcurement = new QGroupBox(QStringLiteral("Mode of Procurement"));
    fraProcurement->setObjectName(QStringLiteral("fraProcurement"));
    cmbProcurement = newCombo(QStringLiteral("cmbProcurement"));
    (new QHBoxLayout(fraProcurement))->addWidget(cmbProcurement);
    fraProcurement->setVisible(false);
    cmdGenerate = forms::newButton(QStringLiteral("cmdGenerate"), QStringLiteral("&List For Orders"));
    cmdGenerate->setVisible(false);

    auto* header = new QGridLayout(fraHeader);
    // Puts the caption in column col and the widget in col + 1, spanning span columns.
    const auto field = [&](int row, int col, const QString& caption, QWidget* w, int span = 1) {
        header->addWidget(new QLabel(caption), row, col);
        header->addWidget(w, row, col + 1, 1, span);
    };
    field(0, 0, QStringLiteral("P.O. #"), txtPONumber);
    header->addWidget(fraManual, 0, 2, 1, 2);
    field(0, 4, QStringLiteral("PO Type"), cboPOType);
    field(1, 0, QStringLiteral("R.I.V. #"), txtRIV);
    header->addWidget(dpRIV, 1, 2);
    auto* requisitioner = new QHBoxLayout;
    requisitioner->addWidget(txtReq);
    requisitioner->addWidget(cmdReq);
    requisitioner->addWidget(lblReq, 1);
    header->addWidget(new QLabel(QStringLiteral("Requisitioner")), 1, 3);
    header->addLayout(requisitioner, 1, 4, 1, 2);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(txtSupplierCode);
    supplier->addWidget(cmdSearch);
    supplier->addWidget(lblSupplierName, 1);
    header->addWidget(new QLabel(QStringLiteral("Supplier")), 2, 0);
    header->addLayout(supplier, 2, 1, 1, 5);
    field(3, 0, QStringLiteral("Location"), cboLocation);
    field(3, 2, QStringLiteral("PO Date"), dpPO);
    field(3, 4, QStringLiteral("Cancellation Date"), dpCancel);
    field(4, 0, QStringLiteral("Terms"), cboTerms);
    field(4, 2, QStringLiteral("Currency"), cboCurrency);
    field(4, 4, QStringLiteral("Remarks"), txtRemarks);
    auto* invoiceLabel = new QLabel(QStringLiteral("INV. #"));
    invoiceLabel->setVisible(false);
    header->addWidget(invoiceLabel, 5, 0);
    header->addWidget(txtInvoice, 5, 1);
    header->addWidget(fraProcurement, 5, 2, 1, 2);
    header->addWidget(cmdGenerate, 5, 4);

    // Lines.
    fraList = new QGroupBox(QStringLiteral("&List of Items for Order"));
    fraList->setObjectName(QStringLiteral("fraList"));
    geList = new app::GridEntry;
    geList->setObjectName(QStringLiteral("geList"));
    cmdAdd = forms::newButton(QStringLiteral("cmdAdd"), QStringLiteral("&Add Item"));
    cmdDelete = forms::newButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete Item"));
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdChange = forms::newButton(QStringLiteral("cmdChange"), QStringLiteral("&Change Supplier"));
    txtAddDiscount = forms::newBox(QStringLiteral("txtAddDiscount"), 15);
    auto* lblFixedDiscount = newLabel(QStringLiteral("lblFixedDiscount"), QStringLiteral("Fixed Discount"));
    cmdProrate = forms::newButton(QStringLiteral("cmdProrate"), QStringLiteral("Prorate"));
    meDiscount = forms::newBox(QStringLiteral("meDiscount"), 5);
    auto* label4 = newLabel(QStringLiteral("Label4"), QStringLiteral("Discount %"));
    meDiscount->setVisible(false);
    label4->setVisible(false);
    lblOrderTotal = newLabel(QStringLiteral("lblOrderTotal"));
    lblNet = newLabel(QStringLiteral("lblNet"));
    for (QLabel* l : {lblOrderTotal, lblNet})
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* label2 = newLabel(QStringLiteral("Label2"), QStringLiteral("TOTAL COST:"));
    lblTotal = newLabel(QStringLiteral("lblTotal"));
    label2->setVisible(false);
    lblTotal->setVisible(false);
    auto* note = newLabel(QStringLiteral("Label3(2)"),
                          QStringLiteral("NOTE: If the item is VAT Inclusive, enter 'Y' in the rightmost column (VAT) "
                                         "of the grid."));
    chkHide = forms::newCheck(QStringLiteral("chkHide"), QStringLiteral("&Hide unselected items"));
    chkHide->setVisible(false);
    lblLoading = new QGroupBox(QStringLiteral("Loading List..."));
    lblLoading->setObjectName(QStringLiteral("lblLoading"));
    pbLoading = new QProgressBar;
    pbLoading->setObjectName(QStringLiteral("pbLoading"));
    (new QHBoxLayout(lblLoading))->addWidget(pbLoading);
    lblLoading->setVisible(false);

    auto* lineButtons = new QHBoxLayout;
    // The list type is spelled out because buttons and labels mixed in one braced list would not
    // deduce a single element type.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdd, cmdDelete, cmdChange})
        lineButtons->addWidget(w);
    lineButtons->addSpacing(20);
    for (QWidget* w : std::initializer_list<QWidget*>{lblFixedDiscount, txtAddDiscount, cmdProrate, label4,
                                                       meDiscount})
        lineButtons->addWidget(w);
    lineButtons->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{label2, lblTotal, lblOrderTotal, lblNet})
        lineButtons->addWidget(w);
    auto* inList = new QVBoxLayout(fraList);
    inList->addWidget(geList, 1);
    inList->addWidget(lblLoading);
    inList->addLayout(lineButtons);
    inList->addWidget(note);
    inList->addWidget(chkHide);

    // Free goods, footer and the window's buttons.
    auto* fraFree = new QGroupBox(QStringLiteral("Free Goods ( Other Items )"));
    fraFree->setObjectName(QStringLiteral("fraFree"));
    geFree = new app::GridEntry;
    geFree->setObjectName(QStringLiteral("geFree"));
    cmdAddFree = forms::newButton(QStringLiteral("cmdAddFree"), QStringLiteral("Add &Item"));
    cmdDeleteFree = forms::newButton(QStringLiteral("cmdDeleteFree"), QStringLiteral("&Delete Item"));
    lblFreeTotal = newLabel(QStringLiteral("lblFreeTotal"));
    auto* freeButtons = new QHBoxLayout;
    freeButtons->addWidget(cmdAddFree);
    freeButtons->addWidget(cmdDeleteFree);
    freeButtons->addStretch(1);
    freeButtons->addWidget(lblFreeTotal);
    auto* inFree = new QVBoxLayout(fraFree);
    inFree->addWidget(geFree, 1);
    inFree->addLayout(freeButtons);

    fraFooter = new QGroupBox(QStringLiteral("Footer"));
    fraFooter->setObjectName(QStringLiteral("fraFooter"));
    txtFooter = forms::newBox(QStringLiteral("txtFooter"), 254);
    (new QHBoxLayout(fraFooter))->addWidget(txtFooter);
    chkDelivered = forms::newCheck(QStringLiteral("chkDelivered"), QStringLiteral("&Delivered?"));
    chkAccredited = forms::newCheck(QStringLiteral("chkAccredited"), QStringLiteral("&Accredited Supplier?"));
    chkShort = forms::newCheck(QStringLiteral("chkShort"), QStringLiteral("Print Short"));
    chkVAT = forms::newCheck(QStringLiteral("chkVAT"), QStringLiteral("&with VAT?"));
    chkVAT->setVisible(false);
    cmdProcess = forms::newButton(QStringLiteral("cmdProcess"), QStringLiteral("&Save Entries"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel PO"));
    cmdClose = forms::newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    auto* right = new QVBoxLayout;
    right->addWidget(fraFooter);
    for (QWidget* w : std::initializer_list<QWidget*>{chkDelivered, chkAccredited, chkShort, chkVAT})
        right->addWidget(w);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdProcess);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdClose);
    right->addLayout(buttons);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fraFree, 3);
    bottom->addLayout(right, 2);

    auto* all = new QVBoxLayout(content_);
    all->addWidget(fraHeader);
    all->addWidget(fraList, 3);
    all->addLayout(bottom, 2);
    // The grids' column widths are worked out from their own widths before
    // the window is shown: lay out every level now.
    for (QWidget* w : std::initializer_list<QWidget*>{this, content_, fraList, fraFree})
        w->layout()->activate();
}

// Steps run in a fixed order. The grids must exist before lines or free goods are shown, header
// and lines come before the column fit, and handlers are connected only at the end.
void frmPODetails::loadWindow()
{
    buildControls();
    setWindowTitle(QString());
    // Per-order state is cleared so a reload keeps nothing of the order shown before; rowVersion_
    // stays 0 unless loadHeader reads one.
    lines_.clear();
    free_.clear();
    loadedPONumber_.clear();
    rowVersion_ = 0;
    app::Session& s = app::session();

    // 1.
    lblOrderTotal->setText(QStringLiteral("Gross: 0.0000"));
    lblNet->clear();
    mvarIsEP = false;
    manualEntry_ = false;
    // While true, cmdReq_Click drops an unknown requisitioner silently; it is cleared once loading
    // ends.
    blnFirstLoad = true;
    // 2.
    app::LoadLocation(cboLocation, false, true, false, true, false);
    app::LoadTerms(cboTerms);
    app::LoadCurrency(cboCurrency);
    LoadProcurement();
    // 3.
    InitializeGrid();
    // 4.
    cboPOType->addItems({QStringLiteral("Regular Stock"), QStringLiteral("Emergency Purchase")});
    cboPOType->setCurrentIndex(0);
    // 5.
    const QDate today = s.ServerDate.date();
    for (QDateEdit* d : {dpRIV, dpPO}) {
        d->setMaximumDate(today);
        d->setDate(today);
    }
    dpCancel->setDate(today);
    // 6.
    fraList->setEnabled(false);
    cmdAdd->setEnabled(mvarRecordNumber >= 1 && open());
    cmdProcess->setEnabled(false);
    // If the order list window is open, its PO search box is cleared.
    if (QWidget* list = app::WindowRegistry::instance().exists(QStringLiteral("frmPOHeader"))
                            ? app::WindowRegistry::instance().window(QStringLiteral("frmPOHeader"))
                            : nullptr)
        if (auto* search = list->findChild<QLineEdit*>(QStringLiteral("txtSearchPO")))
            search->clear();

    // A new order has no record number. Its PO number is typed when the hospital enters numbers
    // itself, otherwise it shows "New".
    if (mvarRecordNumber < 1) {
        // 7.
        if (s.hospital.isPOEntered) {
            txtPONumber->setReadOnly(false);
            txtPONumber->clear();
        } else {
            txtPONumber->setText(QStringLiteral("New"));
            // For KOVA the number the order would get is previewed; a failure is shown and loading
            // goes on, and an empty preview leaves "New".
            if (site("KOVA"))
                app::guarded(
                    [&] {
                        if (const auto preview = kovaPreviewNumber(s.database()))
                            forms::showWhole(txtPONumber, *preview);
                    },
                    {}, this);
        }
        dpPO->setDate(today);
    } else {
        // 8.
        for (QWidget* w : std::initializer_list<QWidget*>{cboLocation, txtRIV, txtReq, txtPONumber})
            w->setEnabled(false);
        // A saved order's location, RIV, requisitioner and number are fixed. The header and its
        // lines are then read, the header first, though lines load even when no header row is
        // found.
        cmdAdd->setEnabled(open());
        fraFooter->setEnabled(open() || mvarRePO);
        loadHeader();
        cmdGenerate_Click();
    }
    // 9, 10.
    initializeFreeGrid();
    loadFreeGoods();
    // What a saved order holds shows whole.
    geList->fitColumns();
    geFree->fitColumns();
    // 11.
    blnFirstLoad = false;
    fraList->setEnabled(true);
    cmdAdd->setEnabled(open() || mvarRePO);
    cmdProcess->setEnabled(open() || mvarRePO);
    cmdAddFree->setEnabled(open());
    cmdDeleteFree->setEnabled(open());
    refreshFreeTotal();
    // 12.
    cmdChange->setVisible(s.rights.isMaster);
    cmdChange->setEnabled(s.rights.isMaster);
    // 13.
    optManualPO_Click(optManualPO[1]->isChecked() ? 1 : 0);
    // 14.
    cmdCancel->setVisible(site("KOVA"));
    connectHandlers();
}

// The combo shows the Procurement column and keys on ProcurementID; a failing read is shown and
// the window still loads.
void frmPODetails::LoadProcurement()
{
    app::guarded([&] { app::fillCombo(cmbProcurement, procurementModes(app::session().database()),
                                      QStringLiteral("Procurement"), QStringLiteral("ProcurementID")); },
                 {}, this);
}

// Reads the header of mvarRecordNumber. With no row it returns and leaves every header field as
// loadWindow set it.
void frmPODetails::loadHeader()
{
    const std::optional<db::Row> found =
        model::sp_Inv_SearchPOHeader(app::session().database(), mvarRecordNumber, {}, {});
    if (!found)
        return;
    const db::Row& h = *found;
    // Kept from the stored row for use when the order is saved.
    rowVersion_ = h.integer(QStringLiteral("RowVersion"));
    // 1.
    fraManual->setEnabled(false);
    mvarIsEP = h.flag(QStringLiteral("EP"));
    cboPOType->setCurrentIndex(mvarIsEP ? 1 : 0);
    cboPOType->setEnabled(false);
    // 2. An ordering location no longer offered is still the order's.
    const QString location = h.text(QStringLiteral("LocationID"));
    if (!app::selectComboCode(cboLocation, location)) {
        cboLocation->addItem(h.text(QStringLiteral("Location")), location);
        cboLocation->setCurrentIndex(cboLocation->count() - 1);
    }
    // 3.
    forms::showWhole(txtPONumber, mvarRePO ? QStringLiteral("New") : h.text(QStringLiteral("PO #")));
    forms::showWhole(txtRIV, h.text(QStringLiteral("RIV #")));
    // 4.
    manualEntry_ = txtRIV->text().isEmpty();
    optManualPO[manualEntry_ ? 0 : 1]->setChecked(true);
    // 5.
    forms::showWhole(txtSupplierCode, h.text(QStringLiteral("SupplierID")));
    lblSupplierName->setText(h.text(QStringLiteral("SupplierName")));
    // A NULL fixed discount leaves the box empty instead of showing zero.
    forms::showWhole(txtAddDiscount, h.isNull(QStringLiteral("FixedDiscount"))
                                         ? QString()
                                         : app::plainDecimal(h.money(QStringLiteral("FixedDiscount")).toDouble()));
    forms::showWhole(txtReq, h.text(QStringLiteral("Requisitioner")));
    // Runs while blnFirstLoad is still true, so the requisitioner's name fills lblReq and an
    // unknown one is dropped without a prompt.
    cmdReq_Click();
    // 6.
    forms::showWhole(txtRemarks, h.text(QStringLiteral("Remarks")));
    // Without a stored TermsID the terms combo keeps what LoadTerms selected.
    if (!h.isNull(QStringLiteral("TermsID")))
        app::selectComboCode(cboTerms, QString::number(h.integer(QStringLiteral("TermsID"))));
    // An invalid or NULL date leaves the picker as is. A stored date later than today, e.g. three
    // days ahead, first raises the maximum to that day, since QDateEdit would otherwise clamp it
    // to today.
    const auto date = [&](QDateEdit* picker, const char* column) {
        const QDateTime d = h.dateTime(QLatin1String(column));
        if (d.isValid()) {
            picker->setMaximumDate(std::max(picker->maximumDate(), d.date()));
            picker->setDate(d.date());
        }
    };
    date(dpCancel, "CancelDate");
    date(dpRIV, "RIV Date");
    date(dpPO, "PO Date");
    forms::showWhole(txtFooter, h.text(QStringLiteral("Footer")));
    forms::showWhole(txtInvoice, h.text(QStringLiteral("InvoiceNumber")));
    // 7. An id the list does not hold leaves the list as it was loaded.
    const auto select = [](QComboBox* combo, qint64 id) {
        if (id <= 0)
            return;
        const int before = combo->currentIndex();
        if (!app::selectComboCode(combo, QString::number(id)))
            combo->setCurrentIndex(before);
    };
    select(cmbProcurement, h.integer(QStringLiteral("ProcurementID")));
    select(cboCurrency, h.integer(QStringLiteral("CurrencyID")));
}

// When a requisitioner is taken, focus moves on to Remarks.
void frmPODetails::cmdReq_Click()
{
    // A requisitioner no longer known is dropped silently as the order opens.
    if (app::fillRequisitioner(txtReq, lblReq, blnFirstLoad, this))
        txtRemarks->setFocus();
}

// Reads the order's lines, or the re-PO lines when mvarRePO is set. Grid row 0 holds the headings,
// so lines_[i] shows in row i + 1: two stored lines give a grid of three rows.
void frmPODetails::cmdGenerate_Click()
{
    std::vector<db::Row> rows;
    {
        // The wait cursor lasts only for the read and the grid fill, and is gone before the totals
        // are worked out.
        app::WaitCursor wait;
        db::Database& db = app::session().database();
        rows = mvarRePO ? sp_Inv_SearchREPODetails(db, mvarRecordNumber) : sp_Inv_SearchPODetails(db, mvarRecordNumber);
        // An order with no lines cannot be saved from here.
        if (rows.empty()) {
            cmdProcess->setEnabled(false);
        } else {
            loadedPONumber_ = rows.front().text(QStringLiteral("PO #"));
            fraList->setEnabled(true);
            // Redraw is off while rows are filled and back on once all are shown.
            geList->setRedraw(false);
            setLineRows(int(rows.size()) + 1);
            for (size_t i = 0; i < rows.size(); ++i) {
                const int row = int(i) + 1;
                lines_[i] = lineFromStored(rows[i]);
                showLine(row);
                // Every stored line starts ticked in the marker column.
                geList->setCellPicture(row, ColMarker, app::GridEntry::tickPicture(true));
            }
            geList->setRedraw(true);
            cmdProcess->setEnabled(open());
        }
    }
    lblLoading->setVisible(false);
    // With "Gross: " the net label is not refreshed; refreshTotals does that only for the "Total:
    // " caption.
    refreshTotals(QStringLiteral("Gross: "));
    refreshFreeTotal();
    cmdAdd->setEnabled(open());
}

// Stored free goods land in free_[i] and grid row i + 1, the same heading-row offset as the order
// lines.
void frmPODetails::loadFreeGoods()
{
    // Free goods belong to a saved order; a new one starts without any.
    if (mvarRecordNumber < 1)
        return;
    const std::vector<db::Row> rows = sp_Inv_ListFree(app::session().database(), mvarRecordNumber);
    if (rows.empty())
        return;
    setFreeRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const db::Row& r = rows[i];
        FreeLine& f = free_[i];
        f.code = r.text(QStringLiteral("Code"));
        f.description = r.text(QStringLiteral("Description"));
        f.quantity = r.number(QStringLiteral("Qty"));
        f.unitCost = r.money(QStringLiteral("Unit Cost"));
        f.total = r.money(QStringLiteral("Total Cost"));
        f.shown.set();
        showFreeLine(int(i) + 1);
    }
}

// Resets the lines grid to headings plus one blank line, then sets widths, lengths, edit types,
// buttons and locks.
void frmPODetails::InitializeGrid()
{
    geList->clear();
    geList->refresh();
    geList->setCols(POColumnCount);
    geList->setFixedCols(0);
    setLineRows(2);
    lines_.assign(1, POLine());
    showLine(1);
    geList->setFormatString(lineFormat(mvarRePO));

    // A width unit from the grid's width in twips: 14000 twips gives 14000 / 13 - 100 = 977, so
    // Name gets 4 * 977 - 500 = 3408, RIV 1177 and the back-order column 877.
    const int U = qRound(geList->widthTwips() / 13.0 - 100);
    geList->setColWidth(ColMarker, 250);
    geList->setColWidth(ColUnits, U);
    geList->setColWidth(ColName, 4 * U - 500);
    geList->setColWidth(ColCode, U);
    geList->setColWidth(ColRIV, U + 200);
    geList->setColWidth(ColTotal, U);
    // Cost is half again the Discount column's current width, e.g. 800 gives 1200.
    geList->setColWidth(ColCost, qRound(1.5 * geList->colWidth(ColDiscount)));
    geList->setColWidth(ColTotal, 1300);
    geList->setColWidth(ColUOM, 800);
    geList->setColWidth(ColNet, 1500);
    // A width of 0 hides these columns; they still hold values for the line.
    for (int c : {ColOnHand, ColForOrder, ColMark, ColDeliveryTime, ColStartDate, ColEndDate, ColMinOrAvg, ColNew,
                  ColAvgCons, ColMinStock, ColFree})
        geList->setColWidth(c, 0);
    geList->setColWidth(ColBackOrder, U - 100);
    for (int c = ColPercent; c <= ColOrigItemID; ++c)
        geList->setColWidth(c, 0);
    geList->setColWidth(ColVAT, 500);
    geList->setColWidth(ColSequence, 500);
    if (site("KOVA"))
        geList->setColWidth(ColPacking, 0);

    geList->setColMaxLength(ColCode, 20);
    geList->setColMaxLength(ColRIV, 15);
    for (int c : {ColUnits, ColFree, ColPacking})
        geList->setColMaxLength(c, 5);
    geList->setColMaxLength(ColVAT, 1);

    // These three sites allow fractional units and packing; other sites take whole numbers.
    const bool decimalUnits = site("FENTIQ") || site("ZALVO") || site("KOVA");
    for (int c : {ColUnits, ColPacking})
        geList->setColEditType(c, decimalUnits ? app::GridEntry::Decimal : app::GridEntry::WholeNumber);
    for (int c : {ColFree, ColDiscount, ColAddDiscount})
        geList->setColEditType(c, app::GridEntry::WholeNumber);
    geList->setColEditType(ColNet, app::GridEntry::Decimal);
    geList->setColEditType(ColVAT, app::GridEntry::Text);

    // Step and lookup buttons appear only while the order is open.
    if (open()) {
        for (int c : {ColCode, ColUnits, ColFree})
            geList->setColButtonStyle(c, app::GridEntry::StepButtons);
        for (int c : {ColCost, ColUOM})
            geList->setColButtonStyle(c, app::GridEntry::LookupButton);
    }
    const bool editable = open() || mvarRePO;
    // Every column is locked first; only the six entry columns are then opened, and only when the
    // order is open or a re-PO.
    for (int c = 0; c < POColumnCount; ++c)
        geList->setColLocked(c, true);
    for (int c : {ColCode, ColUnits, ColCost, ColDiscount, ColVAT, ColAddDiscount})
        geList->setColLocked(c, !editable);
    // Headings whole, and room beside the buttons for the costs and totals an order holds.
    geList->fitColumns({{ColCost, QStringLiteral("99999.0000")},
                        {ColTotal, QStringLiteral("9,999,999.0000")},
                        {ColNet, QStringLiteral("9,999,999.0000")}});
}

// Sets up the free-goods grid, whose description and total are always read-only; code, quantity
// and unit cost can be edited only while the order is open.
void frmPODetails::initializeFreeGrid()
{
    geFree->setFormatString(QStringLiteral("<Code |<Description |>Quantity |>Unit Cost |>Total Cost"));
    geFree->setFixedCols(0);
    geFree->setCols(FreeColumnCount);
    setFreeRows(2);
    for (int c : {FreeDescription, FreeTotal})
        geFree->setColLocked(c, true);
    if (!open())
        for (int c : {FreeCode, FreeQuantity, FreeUnitCost})
            geFree->setColLocked(c, true);
    // F is an eighth of the grid's width, e.g. 8000 twips gives 1000; the columns then take 8 * F
    // - 250 = 7750, leaving 250 spare.
    const int F = qRound(geFree->widthTwips() / 8.0);
    geFree->setColWidth(FreeCode, F);
    geFree->setColWidth(FreeDescription, 4 * F - 250);
    for (int c : {FreeQuantity, FreeUnitCost, FreeTotal})
        geFree->setColWidth(c, F);
    if (open()) {
        geFree->setColButtonStyle(FreeQuantity, app::GridEntry::StepButtons);
        geFree->setColButtonStyle(FreeUnitCost, app::GridEntry::LookupButton);
    }
    geFree->setColEditType(FreeCode, app::GridEntry::Text);
    geFree->setColEditType(FreeQuantity,
                           site("FENTIQ") || site("ZALVO") ? app::GridEntry::Decimal : app::GridEntry::WholeNumber);
    geFree->setColEditType(FreeUnitCost, app::GridEntry::Decimal);
    geFree->setColMaxLength(FreeCode, 20);
    geFree->setColMaxLength(FreeUnitCost, 12);
}

// Only a new order reacts. Manual unlocks the code column and disables the RIV fields; Automatic
// locks the code column and enables them.
void frmPODetails::optManualPO_Click(int index)
{
    if (mvarRecordNumber > 0)
        return;
    manualEntry_ = index == 0;
    txtRIV->setEnabled(!manualEntry_);
    dpRIV->setEnabled(!manualEntry_);
    geList->setColButtonStyle(ColCode, app::GridEntry::LookupButton);
    geList->setColLocked(ColCode, !manualEntry_);
}

// Both the visible and the hidden total get the same figure; only the "Total: " caption also
// refreshes the net.
void frmPODetails::refreshTotals(const QString& caption)
{
    const QString total = app::formatMask(TotalForColumn().toDouble(), TotalMask);
    lblOrderTotal->setText(caption + total);
    lblTotal->setText(total);
    if (caption == QLatin1String("Total: "))
        refreshNet();
}

void frmPODetails::refreshNet()
{
    lblNet->setText(QStringLiteral("Net: ") + app::formatMask(TotalForColumnNet().toDouble(), TotalMask));
}

void frmPODetails::refreshFreeTotal()
{
    lblFreeTotal->setText(QStringLiteral("Total: ") + app::formatMask(TotalFree().toDouble(), TotalMask));
}

// Wires every control of the current build; called once per loadWindow, after all loading.
void frmPODetails::connectHandlers()
{
    using app::GridEntry;
    // No failure escapes a handler: it is shown and the window goes on.
    const auto guard = [this](auto fn) {
        return [this, fn](auto&&... args) {
            app::guarded(
                [&] {
                    if constexpr (std::is_invocable_v<decltype(fn), decltype(args)...>)
                        fn(args...);
                    else
                        fn(); // a button's checked state is of no use here
                },
                {}, this);
        };
    };
    connect(optManualPO[0], &QRadioButton::clicked, this, guard([this] { optManualPO_Click(0); }));
    connect(optManualPO[1], &QRadioButton::clicked, this, guard([this] { optManualPO_Click(1); }));
    // Close is wired straight to reject, without the guard.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAdd, &QPushButton::clicked, this, guard([this] { cmdAdd_Click(); }));
    connect(cmdProrate, &QPushButton::clicked, this, guard([this] { cmdProrate_Click(); }));
    connect(cmdAddFree, &QPushButton::clicked, this, guard([this] { cmdAddFree_Click(); }));
    connect(cmdDeleteFree, &QPushButton::clicked, this, guard([this] { cmdDeleteFree_Click(); }));

    connect(geList, &GridEntry::clicked, this, guard([this](int, int) { markClick(); }));
    connect(geList, &GridEntry::keyDown, this, guard([this](int key, Qt::KeyboardModifiers) { gridKeyDown(key); }));
    // The key and the cancel flag come by reference so the handler can change what the grid does
    // next; these connections call app::guarded directly.
    connect(geList, &GridEntry::keyPress, this, [this](int& key) {
        app::guarded([&] { gridKeyPress(key); }, {}, this);
    });
    connect(geList, &GridEntry::cellEntered, this, guard([this](int r, int c) { gridEnterCell(r, c); }));
    connect(geList, &GridEntry::validateCell, this, [this](int r, int c, bool& cancel) {
        app::guarded([&] { gridValidateCell(r, c, cancel); }, {}, this);
    });
    connect(geList, &GridEntry::afterEdit, this, guard([this](int r, int c) { gridAfterEdit(r, c); }));
    connect(geList, &GridEntry::stepUp, this, guard([this](int r, int c) { gridStep(r, c, true); }));
    connect(geList, &GridEntry::stepDown, this, guard([this](int r, int c) { gridStep(r, c, false); }));
    connect(geList, &GridEntry::lookupRequested, this, guard([this](int r, int c) { gridLookup(r, c); }));
    connect(geList, &GridEntry::doubleClicked, this, guard([this](int r, int c) { gridDoubleClick(r, c); }));

    // Free-goods Delete follows open() whenever that grid takes focus.
    connect(geFree, &GridEntry::gotFocus, this, [this] { cmdDeleteFree->setEnabled(open()); });
    connect(geFree, &GridEntry::keyPress, this, [this](int& key) {
        app::guarded([&] { freeKeyPress(key); }, {}, this);
    });
    connect(geFree, &GridEntry::validateCell, this, [this](int r, int c, bool& cancel) {
        app::guarded([&] { freeValidateCell(r, c, cancel); }, {}, this);
    });
    connect(geFree, &GridEntry::afterEdit, this, guard([this](int r, int c) { freeAfterEdit(r, c); }));
    connect(geFree, &GridEntry::lookupRequested, this, guard([this](int r, int c) { freeLookup(r, c); }));
    connect(geFree, &GridEntry::stepDown, this, guard([this](int r, int c) { freeStepDown(r, c); }));
    // A code typed into a cell is looked up however the cell is left, so a
    // line never holds a code beside another item's name and figures.
    const auto lookUp = [this](auto find) {
        return [this, find](int row, const QString& typed) {
            bool taken = false;
            app::guarded([&] { taken = (this->*find)(row, typed); }, {}, this);
            return taken;
        };
    };
    geList->setColCodeLookup(ColCode, lookUp(&frmPODetails::codeLookup));
    geFree->setColCodeLookup(FreeCode, lookUp(&frmPODetails::freeCodeLookup));
    // Close leaves the order unsaved: nothing typed is looked up on the way.
    forms::ValidateOnLeave::abandonsEntry(cmdClose);
    // The remaining save and command connections are made last, once the grid handlers are in
    // place.
    connectSaveAndCommands();
}

} // namespace purchasing
