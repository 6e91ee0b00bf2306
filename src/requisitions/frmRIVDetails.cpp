/*
 * Enters a requisition (RIV): a new one when Options is 1, a stored one read by RecordNumber when
 * Options is 2. load builds fresh controls, takes the site's LineRules, fills the locations and
 * the grid, and for a stored requisition reads the header and then the lines. lines_ mirrors the
 * grid: lines_[i] is shown at grid row i + 1, because row 0 is the heading. blnLoading is set
 * while controls are filled, and the handlers are connected only at the end of load. requisition()
 * gathers the controls and lines_ into the Requisition that saving uses.
 */
#include "requisitions/frmRIVDetails.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Lookup.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/shared/GridEntry.h"
#include "app/shared/clsEmployee.h"
#include "app/shared/code_lists.h"
#include "app/shared/frmDispenser.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/key_filters.h"
#include "app/shared/locations.h"
#include "app/shared/number_text.h"
#include "model/clsSupplier.h"
#include "requisitions/requisition_procedures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace requisitions {

namespace {

using app::Prompt;

constexpr int twips(int value) { return value / 15; }

QLabel* newLabel(const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

QGroupBox* newFrame(const QString& name, const QString& caption = {})
{
    auto* f = new QGroupBox(caption);
    f->setObjectName(name);
    return f;
}

} // namespace

frmRIVDetails::frmRIVDetails(QWidget* parent) : EntryDialog(QLatin1String(Caption), parent)
{
    setObjectName(QStringLiteral("frmRIVDetails"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(1280, 690);
}

// Compares the hospital's ClientName exactly with the given code.
bool frmRIVDetails::site(const char* code) const
{
    return app::session().hospital.ClientName == QLatin1String(code);
}

// The location is the code of the combo's current item.
QString frmRIVDetails::locationId() const
{
    return app::comboCode(cboLocation);
}

void frmRIVDetails::buildControls()
{
    QWidget* content = freshContent();
    using forms::newBox;
    using forms::newButton;

    // Header.
    auto* fraHeader = newFrame(QStringLiteral("fraHeader"), QStringLiteral("Transaction Information"));
    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumWidth(220);
    txtRIV = newBox(QStringLiteral("txtRIV"), 20, true);
    // The number box only displays "NEW" or the stored RIV number; it is never typed into.
    txtRIV->setEnabled(false);
    dpRIV = forms::newDateBox(QStringLiteral("dpRIV"));
    txtReq = newBox(QStringLiteral("txtReq"), 10);
    cmdReq = forms::newLookupButton(QStringLiteral("cmdReq"));
    lblReq = newLabel(QStringLiteral("lblReq"));
    txtRemarks = new QPlainTextEdit;
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setMaximumHeight(52);
    cmdReason = forms::newLookupButton(QStringLiteral("cmdReason"));
    fraSub = newFrame(QStringLiteral("fraSub"));
    fraSub->setFlat(true);
    // This borderless frame holds the emergency checkbox. loadHeader disables the whole frame when
    // a stored requisition is an emergency one.
    fraSub->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    chkEP = forms::newCheck(QStringLiteral("chkEP"), QStringLiteral("Emergency Purchase"));
    (new QHBoxLayout(fraSub))->addWidget(chkEP);

    fraSupplier = newFrame(QStringLiteral("fraSupplier"), QStringLiteral("Supplier"));
    txtSupplierCode = newBox(QStringLiteral("txtSupplierCode"), 10);
    cmdSearch = forms::newLookupButton(QStringLiteral("cmdSearch"));
    txtSupplierName = newBox(QStringLiteral("txtSupplierName"), 0, true);
    // The supplier's name is display only, and focus and Tab skip it.
    txtSupplierName->setFocusPolicy(Qt::NoFocus);
    auto* inSupplier = new QHBoxLayout(fraSupplier);
    inSupplier->addWidget(txtSupplierCode);
    inSupplier->addWidget(cmdSearch);
    inSupplier->addWidget(txtSupplierName, 1);
    // load shows the supplier frame only when the hospital has IsRIVSupplier set.
    fraSupplier->setVisible(false);

    Frame3 = newFrame(QStringLiteral("Frame3"));
    frmApprove = newFrame(QStringLiteral("frmApprove"), QStringLiteral("Approve RIV"));
    // The button group makes YES and NO exclusive.
    approveGroup = new QButtonGroup(frmApprove);
    forms::newOptions(QStringLiteral("optApprove"), {QStringLiteral("YES"), QStringLiteral("NO")}, optApprove,
                      approveGroup);
    auto* inApprove = new QHBoxLayout(frmApprove);
    inApprove->addWidget(optApprove[0]);
    inApprove->addWidget(optApprove[1]);
    txtStocksUsed = newBox(QStringLiteral("txtStocksUsed"), 0, true);
    txtInterval = newBox(QStringLiteral("txtInterval"), 0, true);
    txtConsumption = newBox(QStringLiteral("txtConsumption"), 0, true);
    txtReOrder = newBox(QStringLiteral("txtReOrder"), 0, true);
    auto* inFrame3 = new QGridLayout(Frame3);
    // The approval frame spans the four rows (0 to 3) that hold the four figure label and box
    // pairs to its right.
    inFrame3->addWidget(frmApprove, 0, 0, 4, 1);
    const QList<std::pair<const char*, QLineEdit*>> figures{{"Stock/s Used", txtStocksUsed},
                                                            {"Interval Week/s", txtInterval},
                                                            {"Rate of Consumption (per week) ", txtConsumption},
                                                            {"ReOrder Level", txtReOrder}};
    int row = 0;
    for (const auto& [caption, box] : figures) {
        inFrame3->addWidget(new QLabel(QLatin1String(caption)), row, 1);
        inFrame3->addWidget(box, row, 2);
        ++row;
    }
    // load shows this frame only on approval sites.
    Frame3->setVisible(false);

    auto* header = new QGridLayout(fraHeader);
    header->addWidget(new QLabel(QStringLiteral("Location")), 0, 0);
    header->addWidget(cboLocation, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("R.I.V. #")), 0, 2);
    header->addWidget(txtRIV, 0, 3);
    header->addWidget(dpRIV, 0, 4);
    header->addWidget(fraSub, 0, 5);
    auto* requisitioner = new QHBoxLayout;
    requisitioner->addWidget(txtReq);
    requisitioner->addWidget(cmdReq);
    requisitioner->addWidget(lblReq, 1);
    header->addWidget(new QLabel(QStringLiteral("Requisitioner")), 1, 0);
    header->addLayout(requisitioner, 1, 1, 1, 5);
    auto* justification = new QHBoxLayout;
    justification->addWidget(txtRemarks, 1);
    justification->addWidget(cmdReason, 0, Qt::AlignTop);
    header->addWidget(new QLabel(QStringLiteral("Justification\n/Reason")), 2, 0);
    header->addLayout(justification, 2, 1, 1, 5);
    header->addWidget(fraSupplier, 3, 0, 1, 6);
    header->setColumnStretch(5, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(fraHeader, 1);
    top->addWidget(Frame3);

    // Lines.
    auto* fraList = newFrame(QStringLiteral("fraList"), QStringLiteral("List of Items"));
    geList = new app::GridEntry;
    geList->setObjectName(QStringLiteral("geList"));
    cmdAddGeneric = newButton(QStringLiteral("cmdAddGeneric"), QStringLiteral("&Add from For Order Computation"));
    cmdDelete = newButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    lblTotal = newLabel(QStringLiteral("lblTotal"), QStringLiteral("0.00"));
    lblTotal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblTotal->setMinimumWidth(120);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(cmdAddGeneric);
    lineButtons->addWidget(cmdDelete);
    lineButtons->addStretch(1);
    lineButtons->addWidget(new QLabel(QStringLiteral("Total Cost:")));
    lineButtons->addWidget(lblTotal);
    auto* inList = new QVBoxLayout(fraList);
    inList->addWidget(geList, 1);
    inList->addLayout(lineButtons);

    // The window's buttons.
    lblMessage = newLabel(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    chkShort = forms::newCheck(QStringLiteral("chkShort"), QStringLiteral("Print Short"));
    cmdPrint = newButton(QStringLiteral("cmdPrint"), QStringLiteral("&Print / Save"));
    cmdSave = newButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdVerify = newButton(QStringLiteral("cmdVerify"), QStringLiteral("&Verify / Save"));
    // Verify starts hidden and disabled. load makes it visible only on approval sites.
    cmdVerify->setVisible(false);
    cmdVerify->setEnabled(false);
    cmdClose = newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblMessage, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{chkShort, cmdPrint, cmdSave, cmdVerify, cmdClose})
        buttons->addWidget(w);

    auto* all = new QVBoxLayout(content);
    all->setContentsMargins(0, 0, 0, 0);
    all->addLayout(top);
    all->addWidget(fraList, 1);
    all->addLayout(buttons);

    // Typing: capitals and no apostrophe everywhere; Enter moves on, but in
    // the justification (several lines) and the grid, which have their own.
    for (QWidget* w : std::initializer_list<QWidget*>{txtReq, txtRemarks, txtSupplierCode}) {
        app::UpperCaseKeys::installOn(w);
        app::DropApostrophe::installOn(w);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cboLocation, dpRIV, txtSupplierCode, chkEP, chkShort})
        app::EnterToTab::installOn(w);
    // txtReq's filter turns Enter into a requisitioner check. The grid viewport's filter refits
    // the description column whenever the viewport is resized.
    txtReq->installEventFilter(this);
    geList->view()->viewport()->installEventFilter(this);

    // Each widget tabs to the next one: these 16 widgets form 15 tab-order links.
    const QList<QWidget*> order{cboLocation, dpRIV,   txtReq,   txtRemarks, geList,        cmdAddGeneric,
                                cmdDelete,   cmdPrint, cmdSave,  cmdClose,   chkEP,         chkShort,
                                cmdVerify,   optApprove[0], optApprove[1], txtSupplierCode};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The grid's column widths are worked out from its own width.
    for (QWidget* w : std::initializer_list<QWidget*>{this, content, fraList})
        w->layout()->activate();
}

void frmRIVDetails::load()
{
    // Controls are rebuilt on every load, so no value from an earlier load remains.
    buildControls();
    const app::Session& s = app::session();
    // The rules come from the client name. They decide the approval site, the quantity edit type
    // and the grid heading format.
    rules_ = LineRules::forSite(s.hospital.ClientName);
    lines_.clear();
    strApprovedBy.clear();
    supplierChecked_.clear();
    lblMessage->clear();
    // 1.
    const QDate today = s.ServerDate.isValid() ? s.ServerDate.date() : QDate::currentDate();
    // No RIV date after the server's today can be picked for a new requisition. loadHeader may
    // raise this cap for a stored requisition.
    dpRIV->setMaximumDate(today);
    dpRIV->setDate(today);
    // 2., 3.
    blnLoading = true;
    app::LoadLocation(cboLocation, false, true, false, true, true);
    // 4.
    InitializeGrid();
    // 5.
    if (app::WindowRegistry::instance().exists(QLatin1String(ListWindow)))
        if (QWidget* list = app::WindowRegistry::instance().window(QLatin1String(ListWindow)))
            if (auto* search = list->findChild<QLineEdit*>(QStringLiteral("txtSearchRIV")))
                search->clear();
    // 6., 7.
    if (rules_.approvalSite) {
        cmdVerify->setVisible(true);
        Frame3->setVisible(true);
    }
    fraSupplier->setVisible(s.hospital.IsRIVSupplier);
    // The chart that feeds the lines may not be part of this program yet.
    cmdAddGeneric->setEnabled(app::WindowRegistry::instance().isRegistered(QLatin1String(ChartWindow)));
    // Options 1 starts a new requisition with the signed-in employee as requisitioner. Options 2
    // reads the stored one. Any other value opens with neither filled in.
    if (Options == 1) {
        // 8.
        txtRIV->setText(QStringLiteral("NEW"));
        forms::showWhole(txtReq, app::session().employeeCode());
        lblReq->setText(s.CurrentUser ? s.CurrentUser->Employeename().toUpper() : QString());
    } else if (Options == 2) {
        // 9.-11.
        loadHeader();
    }
    markProfiles();
    refreshTotal();
    ShowRowConsumptionFields();
    // Loading ends before connectHandlers, so none of the fills above runs a leave check or a grid
    // handler.
    blnLoading = false;
    connectHandlers();
}

void frmRIVDetails::loadHeader()
{
    // An empty optional means no header exists for RecordNumber.
    const std::optional<db::Row> found = sp_Inv_SearchRIVHeader(app::session().database(), RecordNumber);
    if (!found) {
        // Deleted meanwhile: nothing to edit, and nothing to save over.
        Prompt::info(QStringLiteral("This requisition is no longer in the record..."), QStringLiteral("MESSAGE"), this);
        // With no stored header, the commands that save, add or delete and the grid itself are
        // disabled. Close still works.
        for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdPrint, cmdVerify, cmdAddGeneric, cmdDelete})
            w->setEnabled(false);
        geList->setEnabled(false);
        return;
    }
    const db::Row& h = *found;
    const QString location = h.text(QStringLiteral("LocationID"));
    // selectComboCode returns false when the code is not among the combo's items.
    if (!app::selectComboCode(cboLocation, location)) {
        // A location no longer offered to the user is still the requisition's.
        cboLocation->addItem(h.text(QStringLiteral("Location")), location);
        cboLocation->setCurrentIndex(cboLocation->count() - 1);
    }
    txtRIV->setText(h.text(QStringLiteral("RIV #")));
    // The stored RowVersion is kept in version_ and handed back in requisition().
    version_ = h.integer(QStringLiteral("RowVersion"));
    const QDateTime date = h.dateTime(QStringLiteral("RIV Date"));
    if (date.isValid()) {
        // A stored date after today raises the cap to that date so it can be shown. An earlier
        // stored date leaves the cap at today.
        dpRIV->setMaximumDate(std::max(dpRIV->maximumDate(), date.date()));
        dpRIV->setDate(date.date());
    }
    txtRemarks->setPlainText(h.text(QStringLiteral("Purpose")));
    forms::showWhole(txtReq, h.text(QStringLiteral("RequisitionerID")));
    // The emergency flag of a stored requisition cannot change.
    if (h.flag(QStringLiteral("EP"))) {
        chkEP->setChecked(true);
        fraSub->setEnabled(false);
    } else {
        // A stored requisition that is not an emergency cannot become one: the checkbox stays
        // unchecked and disabled.
        chkEP->setEnabled(false);
    }
    // This runs while blnLoading is still set, and fillRequisitioner receives that flag.
    cmdReq_Click();
    // A stored Approved of 1 selects YES (option 0). Any other non-null value selects NO (option
    // 1). Null leaves both options unset.
    if (rules_.approvalSite && !h.isNull(QStringLiteral("Approved")))
        optApprove_Click(h.integer(QStringLiteral("Approved")) == 1 ? 0 : 1);
    if (app::session().hospital.IsRIVSupplier) {
        forms::showWhole(txtSupplierCode, h.text(QStringLiteral("SupplierID")));
        txtSupplierName->setText(h.text(QStringLiteral("Supplier")));
        // Recording the code as checked stops validateSupplier from looking it up again when focus
        // leaves the box.
        supplierChecked_ = txtSupplierCode->text();
    }
    loadLines();
}

void frmRIVDetails::loadLines()
{
    const std::vector<db::Row> rows = sp_Inv_SearchRIVDetails(app::session().database(), RecordNumber);
    // With no stored lines, the grid keeps the single empty line that InitializeGrid made.
    if (rows.empty())
        return;
    geList->setRedraw(false);
    // The count includes the heading row: three stored lines give four grid rows, and lines_[0..2]
    // appear in rows 1 to 3. setLineRows must size lines_ before they are written below.
    setLineRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        lines_[i] = lineFromStored(rows[i], rules_);
        showLine(int(i) + 1);
    }
    geList->setRedraw(true);
}

void frmRIVDetails::InitializeGrid()
{
    geList->clear();
    geList->setCols(RIVColumnCount);
    geList->setFixedCols(0);
    // One empty line under the heading matches the two grid rows set next.
    lines_.assign(1, RequisitionLine());
    geList->setRows(2);
    geList->setFormatString(rules_.headerFormat());

    // Widths are in twips and scale with the grid. For a width of 20000, W3 is 1000 and C0 is
    // 1750. The description then gets 5100, UOM 1600, Price1 1700, Price2 to Price4 1450 each and
    // Total 3750.
    const int W3 = qRound(geList->widthTwips() / 20.0);
    const int C0 = qRound(W3 * 1.75);
    geList->setColWidth(ColQty, W3);
    geList->setColWidth(ColCode, C0);
    geList->setColWidth(ColDescription, 6 * W3 - 900);
    geList->setColWidth(ColPacking, 800);
    geList->setColWidth(ColUOM, W3 + 600);
    geList->setColWidth(ColPrice1, C0 - 50);
    for (int c : {ColPrice2, ColPrice3, ColPrice4})
        geList->setColWidth(c, C0 - 300);
    geList->setColWidth(ColTotal, 3 * C0 - 1500);
    geList->setColWidth(ColBOH, 600);
    geList->setColWidth(ColLastDelivery, C0);
    // A width of 0 hides the UOM id, and the loop below hides every column from ColDDate through
    // ColSSL.
    geList->setColWidth(ColUOMID, 0);
    geList->setColWidth(ColAMC, 900);
    for (int c = ColDDate; c <= ColSSL; ++c)
        geList->setColWidth(c, 0);
    geList->setColWidth(ColRemarks, 2500);
    geList->setColWidth(ColStockUsed, 800);
    // The interval, consumption and reorder columns are 800 wide on approval sites and hidden
    // elsewhere.
    for (int c : {ColInterval, ColConsumption, ColReOrder})
        geList->setColWidth(c, rules_.approvalSite ? 800 : 0);

    geList->setColMaxLength(ColCode, 20);
    geList->setColMaxLength(ColQty, 10);
    geList->setColMaxLength(ColPrice1, 12);
    geList->setColMaxLength(ColRemarks, 255);
    geList->setColEditType(ColCode, app::GridEntry::Text);
    // Zalvo rules allow decimal quantities. Other sites take whole numbers only.
    geList->setColEditType(ColQty, rules_.zalvo ? app::GridEntry::Decimal : app::GridEntry::WholeNumber);
    geList->setColEditType(ColPacking, app::GridEntry::WholeNumber);
    for (int c : {ColPrice1, ColPrice2, ColPrice3, ColPrice4, ColStockUsed, ColInterval, ColConsumption, ColReOrder})
        geList->setColEditType(c, app::GridEntry::Decimal);
    for (int c : {ColCode, ColPacking, ColUOM, ColAMC})
        geList->setColButtonStyle(c, app::GridEntry::LookupButton);
    // Locked columns cannot be typed into. Their values come from lookups or from the line itself.
    for (int c : {ColCode, ColDescription, ColPacking, ColUOM, ColTotal, ColBOH, ColLastDelivery, ColUOMID, ColAMC,
                  ColDDate, ColDQty, ColPeriodStart, ColPeriodEnd, ColGeneric, ColDT, ColSSL})
        geList->setColLocked(c, true);
    // Headings whole beside their buttons, and room for the figures a line holds.
    geList->fitColumns({{ColPacking, QStringLiteral("9999")},
                        {ColPrice1, QStringLiteral("99999.0000")},
                        {ColBOH, QStringLiteral("99999.00")},
                        {ColAMC, QStringLiteral("9999.00")}});
    // The description is fitted after fitColumns, so it takes whatever width the fitted columns
    // leave.
    fitCodeToTotal();
    showLine(1);
}

void frmRIVDetails::fitCodeToTotal()
{
    // From the code to the total the columns fill the grid's width, as
    // they were laid out to: what the fitted headings took comes off the
    // description, down to its heading's width, and a description longer
    // than its column is whole in its tool tip. The columns after the
    // total are reached by scrolling.
    constexpr int TwipsPerPixel = 15;
    // The viewport's pixels are turned into twips to match colWidth. For example, 1000 pixels give
    // 15000 twips; with 9000 taken by the other columns, the description gets 6000 unless its
    // heading needs more.
    const int room = geList->view()->viewport()->width() * TwipsPerPixel;
    int others = 0;
    for (int c = ColCode; c <= ColTotal; ++c)
        if (c != ColDescription)
            others += geList->colWidth(c);
    const int heading = app::FittedColumnWidth(geList->view(), ColDescription) * TwipsPerPixel;
    geList->setColWidth(ColDescription, std::max(heading, room - others));
}

void frmRIVDetails::cmdReq_Click()
{
    // A stored requisition without a requisitioner opens without one.
    if (app::fillRequisitioner(txtReq, lblReq, blnLoading, this))
        txtRemarks->setFocus();
}

void frmRIVDetails::cmdReason_Click()
{
    // Only leading whitespace is stripped from the search text; trailing text is kept as typed.
    QString search = txtRemarks->toPlainText();
    while (!search.isEmpty() && search.front().isSpace())
        search.remove(0, 1);
    // A lookup closed without a choice empties the justification.
    txtRemarks->setPlainText(app::runLookup(app::LookupRequisitionReason, search));
}

bool frmRIVDetails::validateLocation()
{
    bool stock = false;
    // markProfiles runs whatever the check's result, so the lines always follow the combo's
    // current location.
    const bool ok = app::ValidateLocation(cboLocation, stock, true);
    // The lines' profiles are those of the location chosen.
    markProfiles();
    return ok;
}

bool frmRIVDetails::validateSupplier()
{
    app::Session& s = app::session();
    const QString typed = txtSupplierCode->text().trimmed();
    // An empty box with no lookup requested is accepted, and it clears both the name and the
    // remembered code.
    if (typed.isEmpty() && !s.LookupRequested) {
        txtSupplierName->clear();
        supplierChecked_.clear();
        return true;
    }
    // A supplier already checked is not looked up again as the focus leaves.
    if (!s.LookupRequested && txtSupplierCode->text() == supplierChecked_ && !typed.isEmpty())
        return true;
    model::clsSupplier supplier;
    // When a lookup was requested, the search gets empty text instead of the typed code. The flag
    // is cleared afterwards whether or not a supplier was found.
    const bool found = supplier.SearchSupplier(s.LookupRequested ? QString() : txtSupplierCode->text());
    s.LookupRequested = false;
    if (!found)
        return false;
    forms::showWhole(txtSupplierCode, supplier.SupplierID);
    txtSupplierName->setText(supplier.SupplierName);
    supplierChecked_ = supplier.SupplierID;
    // Everywhere except the ZALVO client, a found supplier locks the code box and the search
    // button.
    if (!site("ZALVO")) {
        txtSupplierCode->setEnabled(false);
        cmdSearch->setEnabled(false);
    }
    return true;
}

void frmRIVDetails::cmdSearch_Click()
{
    // The flag is cleared again after guarded, so it is reset even when validateSupplier throws
    // before clearing it itself.
    app::session().LookupRequested = true;
    app::guarded([this] { validateSupplier(); }, {}, this);
    app::session().LookupRequested = false;
}

void frmRIVDetails::ShowRowConsumptionFields()
{
    const int row = geList->currentRow();
    // Row 0 is the heading. Rows outside 1 to lastRow() leave the four figure boxes empty.
    const bool onLine = row >= 1 && row <= lastRow();
    const QList<std::pair<QLineEdit*, int>> boxes{{txtStocksUsed, ColStockUsed},
                                                  {txtInterval, ColInterval},
                                                  {txtConsumption, ColConsumption},
                                                  {txtReOrder, ColReOrder}};
    for (const auto& [box, column] : boxes)
        box->setText(onLine ? geList->cellText(row, column) : QString());
}

void frmRIVDetails::refreshTotal()
{
    // The total is worked out from lines_, not from the grid's cells.
    lblTotal->setText(app::formatMask(totalCost(lines_).toDouble(), QStringLiteral("#,###,###,##0.00")));
}

void frmRIVDetails::connectHandlers()
{
    using app::GridEntry;
    checkOnLeave(cboLocation, [this] { return validateLocation(); }, {cmdClose});
    checkOnLeave(txtSupplierCode, [this] { return validateSupplier(); }, {cmdClose, cmdSearch});
    // A requisitioner typed and not looked up is looked up as the box is
    // left, and every command settles it first: no requisition is saved as
    // asked by a code nobody has.
    checkOnLeave(txtReq, [this] { return app::checkEmployeeBox(app::sessionEmployee(), txtReq, lblReq, this); },
                 {cmdClose, cmdReq});
    onClicked(cmdReq, [this] { cmdReq_Click(); });
    onClicked(cmdReason, [this] { cmdReason_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    onClicked(cmdAddGeneric, [this] { cmdAddGeneric_Click(); });
    onClicked(cmdDelete, [this] { cmdDelete_Click(); });
    // All three buttons go through save and differ only in the SaveKind they pass.
    onClicked(cmdSave, [this] { save(SaveKind::Save); });
    onClicked(cmdPrint, [this] { save(SaveKind::PrintSave); });
    onClicked(cmdVerify, [this] { save(SaveKind::Verify); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(optApprove[0], &QRadioButton::clicked, this, [this] { optApprove_Click(0); });
    connect(optApprove[1], &QRadioButton::clicked, this, [this] { optApprove_Click(1); });

    // No failure escapes the grid's events: it is shown and the window goes on.
    connect(geList, &GridEntry::keyPress, this, [this](int& key) { app::guarded([&] { gridKeyPress(key); }, {}, this); });
    connect(geList, &GridEntry::afterEdit, this,
            [this](int r, int c) { app::guarded([&] { gridAfterEdit(r, c); }, {}, this); });
    connect(geList, &GridEntry::lookupRequested, this,
            [this](int r, int c) { app::guarded([&] { gridLookup(r, c); }, {}, this); });
    // A click can change the current line, so the total and the figure boxes are refreshed
    // together.
    connect(geList, &GridEntry::clicked, this, [this] {
        refreshTotal();
        ShowRowConsumptionFields();
    });
    connect(geList, &GridEntry::cellEntered, this, [this] { ShowRowConsumptionFields(); });
    connect(geList, &GridEntry::keyDown, this, [this](int key) {
        // Down on the last line, once it holds an item, opens another.
        if (key != Qt::Key_Down || geList->currentRow() != lastRow() || !line(lastRow()).hasCode())
            return;
        // One grid row is added, and the cursor goes to its code cell.
        setLineRows(geList->rows() + 1);
        geList->setCurrentCell(lastRow(), ColCode);
    });
}

bool frmRIVDetails::eventFilter(QObject* watched, QEvent* event)
{
    // Whenever the grid's viewport changes size, the description column is refitted.
    if (geList && watched == geList->view()->viewport() && event->type() == QEvent::Resize)
        fitCodeToTotal();
    // Enter in the requisitioner's box checks it, then moves on.
    if (watched == txtReq && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A look-up that showed something leaves the keys where it did.
            if (!app::showedSomething([this] { app::guarded([this] { cmdReq_Click(); }, {}, this); })
                && focusWidget() == txtReq)
                cmdReq->setFocus();
            // Enter is always consumed here, whether or not the lookup showed anything.
            return true;
        }
    }
    return EntryDialog::eventFilter(watched, event);
}

Requisition frmRIVDetails::requisition() const
{
    const app::Session& s = app::session();
    Requisition r;
    // A new requisition carries record number 0. Only an edit carries RecordNumber.
    r.recordNumber = Options == 2 ? RecordNumber : 0;
    r.version = version_;
    r.rivDate = dpRIV->date().startOfDay();
    r.locationId = locationId();
    r.purpose = txtRemarks->toPlainText();
    r.requisitioner = txtReq->text();
    // The user is the signed-in employee's code, trimmed. The requisitioner is the box's text as
    // it stands.
    r.userId = app::session().employeeCode().trimmed();
    r.emergency = chkEP->isChecked();
    r.approval = strApprovedBy;
    r.keepsSupplier = s.hospital.IsRIVSupplier;
    r.supplierId = txtSupplierCode->text();
    r.approvalSite = rules_.approvalSite;
    r.lines = lines_;
    return r;
}

} // namespace requisitions
