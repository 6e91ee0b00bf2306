// The return entry: its controls, the keys, the header checks, the loading
// of a stored return, Save and Exit.
#include "transfers/frmReturnToSupplier.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/WindowClosing.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/code_lists.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/key_filters.h"
#include "app/shared/locations.h"
#include "app/shell/WindowOpener.h"
#include "model/ReceivingDocuments.h"
#include "model/clsSupplier.h"
#include "transfers/frmReturnToSupplierLines.h"
#include "transfers/return_procedures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace transfers {

namespace {

using app::Prompt;
using app::shell::twips;
using forms::newBox;
using forms::newButton;

// Added to the caption when the stored return is a correction entry.
const QString CorrectionSuffix = QStringLiteral(" ( CORRECTION ENTRY )");

// The object name is set only when one is given; caption-only labels stay unnamed.
QLabel* newLabel(const QString& text, const QString& name = {})
{
    auto* label = new QLabel(text);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// The server's time when the session has a valid one, else the local clock, with milliseconds
// dropped: 10:15:30.750 becomes 10:15:30, matching the seconds the date box shows.
QDateTime serverMoment()
{
    const QDateTime d = app::session().ServerDate.isValid() ? app::session().ServerDate : QDateTime::currentDateTime();
    return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
}

} // namespace

frmReturnToSupplier::frmReturnToSupplier(QWidget* parent) : EntryDialog(QLatin1String(Caption), parent)
{
    setObjectName(QStringLiteral("frmReturnToSupplier"));
    // A fixed dialog without minimise and maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Controls are built here and built again by load at each opening.
    buildControls();
    // The close box asks as Exit does: what was typed is never dropped unasked.
    forms::closeBoxRunsExit(this, [this] { cmdExit->click(); });
}

void frmReturnToSupplier::keyPressEvent(QKeyEvent* event)
{
    // Escape presses "E&xit".
    if (event->key() == Qt::Key_Escape) {
        // Escape takes the same path as Exit, so unsaved changes are asked about first.
        exitWindow();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmReturnToSupplier::exitWindow()
{
    // The dialog closes only when mayLeave, given the unsaved-change watcher, allows it.
    if (forms::mayLeave(unsaved_, this))
        reject();
}

void frmReturnToSupplier::buildControls()
{
    // A new opening gets new controls: nothing of the previous return, no
    // state of a box or button, survives.
    QWidget* content = freshContent();
    // The line model is parented to the fresh content, so it is replaced along with the controls.
    lines_ = new ReturnLineModel(content);

    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(24);
    txtSupplierCode = newBox(QStringLiteral("txtSupplierCode"));
    cmdSearch = forms::newLookupButton(QStringLiteral("cmdSearch"));
    txtSupplierName = newBox(QStringLiteral("txtSupplierName"), 0, true);
    txtSupplierName->setMinimumWidth(twips(3600));
    // The transaction date shows seconds and AM/PM, the precision serverMoment keeps.
    txtTransDate = forms::newDateTimeBox(QStringLiteral("txtTransDate"), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    txtDocNum = newBox(QStringLiteral("txtDocNum"));
    cmdCM = forms::newLookupButton(QStringLiteral("cmdCM"));
    txtInvNum = newBox(QStringLiteral("txtInvNum"), 0, true);
    cmdInvoice = forms::newLookupButton(QStringLiteral("cmdInvoice"));
    txtProdCode = newBox(QStringLiteral("txtProdCode"));
    cmdItem = forms::newLookupButton(QStringLiteral("cmdItem"));
    txtProdName = newBox(QStringLiteral("txtProdName"), 0, true);
    txtProdName->setMinimumWidth(twips(4800));
    txtWithdraw = newBox(QStringLiteral("txtWithdraw"));
    txtUnitCost = newBox(QStringLiteral("txtUnitCost"), 0, true);
    txtTotalCost = newBox(QStringLiteral("txtTotalCost"), 0, true);
    txtExpiration = forms::newDateBox(QStringLiteral("txtExpiration"));
    lblExpiration = newLabel(QStringLiteral("Expiry Date"), QStringLiteral("lblExpiration"));
    txtLotNumber = newBox(QStringLiteral("txtLotNumber"), 0, true);
    lblReceived = newLabel(QString(), QStringLiteral("lblReceived"));
    lblStockQty = newLabel(QString(), QStringLiteral("lblStockQty"));
    cmdOK = newButton(QStringLiteral("cmdOK"), QStringLiteral("&Ok"));
    // Ok stays off until a line field changes; see connectHandlers and the end of load.
    cmdOK->setEnabled(false);
    txtOnhand = newBox(QStringLiteral("txtOnhand"), 0, true);
    txtPacking = newBox(QStringLiteral("txtPacking"), 0, true);
    txtListCost = newBox(QStringLiteral("txtListCost"), 0, true);
    txtAverageCost = newBox(QStringLiteral("txtAverageCost"), 0, true);
    grdDetails = new QTableView;
    grdDetails->setObjectName(QStringLiteral("grdDetails"));
    grdDetails->setModel(lines_);
    grdDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDetails->verticalHeader()->setDefaultSectionSize(20);
    // Each column takes its width in twips from ReturnLineModel.
    for (int c = 0; c < ReturnColumnCount; ++c)
        grdDetails->setColumnWidth(c, twips(ReturnLineModel::widthTwips(c)));
    app::KeepGridColumnsFitted(grdDetails);
    cmdAdd = newButton(QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    cmdDelete = newButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    txtLineCounter = newBox(QStringLiteral("txtLineCounter"), 0, true);
    txtTotalCounter = newBox(QStringLiteral("txtTotalCounter"), 0, true);
    txtRemarks = new QPlainTextEdit;
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setMaximumHeight(60);
    cmdSave = newButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdExit = newButton(QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    // Supplier code and document number are bounded by their tbInvRRHeader columns, and the
    // product code by tbInvRRDetails.ItemID.
    forms::limitToColumns(QStringLiteral("tbInvRRHeader"),
                          {{txtSupplierCode, QStringLiteral("SupplierID")}, {txtDocNum, QStringLiteral("TransNum")}});
    forms::limitToColumn(txtProdCode, QStringLiteral("tbInvRRDetails"), QStringLiteral("ItemID"));

    // The boxes that only show values are clicked, not tabbed to.
    for (QWidget* w : std::initializer_list<QWidget*>{txtSupplierName, txtProdName,
                                                      txtTotalCost, txtOnhand, txtPacking, txtListCost, txtAverageCost,
                                                      txtLineCounter, txtTotalCounter})
        w->setFocusPolicy(Qt::ClickFocus);

    auto* header = new QGroupBox;
    header->setObjectName(QStringLiteral("fraHeader"));
    {
        auto* g = new QGridLayout(header);
        // Puts a caption in column c and the given fields side by side in column c + 1.
        auto row = [g](int r, int c, const QString& caption, const QList<QWidget*>& fields) {
            g->addWidget(newLabel(caption), r, c);
            auto* line = new QHBoxLayout;
            for (QWidget* f : fields)
                line->addWidget(f);
            g->addLayout(line, r, c + 1);
        };
        row(0, 0, QStringLiteral("Location"), {cboLocation});
        row(1, 0, QStringLiteral("Supplier"), {txtSupplierCode, cmdSearch, txtSupplierName});
        row(0, 2, QStringLiteral("Trans.Date"), {txtTransDate});
        row(1, 2, QStringLiteral("CM No."), {txtDocNum, cmdCM});
        row(2, 2, QStringLiteral("Inv.No."), {txtInvNum, cmdInvoice});
    }
    auto* item = new QGroupBox;
    item->setObjectName(QStringLiteral("fraItem"));
    {
        auto* g = new QGridLayout(item);
        auto pair = [g](int r, int c, QWidget* label, QWidget* field) {
            g->addWidget(label, r, c);
            g->addWidget(field, r, c + 1);
        };
        auto* code = new QHBoxLayout;
        code->addWidget(txtProdCode);
        code->addWidget(cmdItem);
        g->addWidget(newLabel(QStringLiteral("Code")), 0, 0);
        g->addLayout(code, 0, 1);
        pair(0, 2, newLabel(QStringLiteral("Product Name")), txtProdName);
        pair(1, 0, newLabel(QStringLiteral("Quantity")), txtWithdraw);
        pair(1, 2, newLabel(QStringLiteral("Unit Cost")), txtUnitCost);
        pair(1, 4, newLabel(QStringLiteral("Total Cost")), txtTotalCost);
        pair(2, 0, newLabel(QStringLiteral("LOT No.")), txtLotNumber);
        pair(2, 2, lblExpiration, txtExpiration);
        auto* counts = new QHBoxLayout;
        counts->addWidget(newLabel(QStringLiteral("Received")));
        counts->addWidget(lblReceived);
        counts->addWidget(newLabel(QStringLiteral("Returned")));
        counts->addWidget(lblStockQty);
        counts->addStretch(1);
        counts->addWidget(cmdOK);
        g->addLayout(counts, 2, 4, 1, 2);
        auto* facts = new QHBoxLayout;
        // Four caption and box pairs share row 3 across all six grid columns.
        for (const auto& [caption, box] : {std::pair{"Current Stock", txtOnhand}, {"Packing", txtPacking},
                                           {"List Cost", txtListCost}, {"Average Cost", txtAverageCost}}) {
            facts->addWidget(newLabel(QLatin1String(caption)));
            facts->addWidget(box);
        }
        g->addLayout(facts, 3, 0, 1, 6);
    }
    auto* counters = new QHBoxLayout;
    counters->addWidget(cmdAdd);
    counters->addWidget(cmdDelete);
    counters->addStretch(1);
    counters->addWidget(newLabel(QStringLiteral("Line:")));
    counters->addWidget(txtLineCounter);
    counters->addWidget(newLabel(QStringLiteral("Total Cost:")));
    counters->addWidget(txtTotalCounter);
    auto* remarks = new QGroupBox(QStringLiteral("&Remarks"));
    remarks->setObjectName(QStringLiteral("fraRemarks"));
    (new QVBoxLayout(remarks))->addWidget(txtRemarks);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(header);
    v->addWidget(item);
    v->addWidget(grdDetails, 1);
    v->addLayout(counters);
    v->addWidget(remarks);
    v->addLayout(buttons);

    // Tab goes through the header, the grid and its buttons, then the line.
    const QList<QWidget*> order{cboLocation, txtSupplierCode, txtDocNum, txtInvNum,   txtTransDate, txtRemarks,
                                grdDetails,  cmdAdd,          cmdDelete, cmdSave,     cmdExit,      txtProdCode,
                                txtWithdraw, cmdOK,           txtUnitCost, txtLotNumber, txtExpiration};
    // Each call links one widget to the next, so Tab follows the list exactly; from the Exit
    // button it goes on to the product code.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Handlers and key filters are attached anew each time, since the widgets they act on are new.
    connectHandlers();
    installKeyHabits();
}

void frmReturnToSupplier::installKeyHabits()
{
    // Enter moves on as Tab does, except in the grid, which has keys of its
    // own, and in the remarks, which take what is typed as it is.
    app::EnterToTab* enter = app::EnterToTab::installOn(content());
    // The filter is taken off the remarks box and its viewport alike, as well as the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{grdDetails, txtRemarks, txtRemarks->viewport()})
        w->removeEventFilter(enter);
    // Grid keys and focus are handled by this dialog's eventFilter.
    grdDetails->installEventFilter(this);
    for (QLineEdit* box : content()->findChildren<QLineEdit*>()) {
        app::UpperCaseKeys::installOn(box);
        box->installEventFilter(this); // the apostrophe is dropped
    }
}

bool frmReturnToSupplier::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdDetails) {
        // On entering the grid, blnNewItem records whether the current row is the entry row.
        if (event->type() == QEvent::FocusIn)
            app::guarded([this] { blnNewItem = lines_->isEntryRow(currentRow()); }, {}, this);
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            int code = 0;
            // Only Enter (13) and a typed period (46) go to gridKey; the key is swallowed only
            // when gridKey returns true, and any other key, such as an arrow, reaches the grid as
            // usual.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                code = 13;
            else if (key->text() == QLatin1String("."))
                code = 46;
            return code != 0 && gridKey(code);
        }
        return QDialog::eventFilter(watched, event);
    }
    // In any line edit, a typed apostrophe is consumed and never reaches the box.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)
        && static_cast<QKeyEvent*>(event)->text() == QLatin1String("'"))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmReturnToSupplier::connectHandlers()
{
    // Wraps a member handler for the dialog's onClicked.
    auto on = [this](QAbstractButton* button, void (frmReturnToSupplier::*handler)()) {
        onClicked(button, [this, handler] { (this->*handler)(); });
    };
    // Moving to "E&xit" checks nothing.
    auto check = [this](QWidget* box, bool (frmReturnToSupplier::*rule)(), QList<QWidget*> exempt = {}) {
        // cmdExit is appended to every exemption list, and the leave-check object is returned so a
        // caller can configure it further, as the product code check does.
        return checkOnLeave(box, [this, rule] { return (this->*rule)(); }, exempt << cmdExit);
    };

    // Moving to the search button skips the supplier check, so the lookup can be reached with a
    // blank or wrong code.
    check(txtSupplierCode, &frmReturnToSupplier::supplierCheck, {cmdSearch});
    check(cboLocation, &frmReturnToSupplier::locationCheck);
    check(txtProdCode, &frmReturnToSupplier::itemCodeCheck, {cmdItem})->loadsWhatItNames();
    check(txtWithdraw, &frmReturnToSupplier::quantityCheck);
    check(txtUnitCost, &frmReturnToSupplier::unitCostCheck);
    on(cmdSearch, &frmReturnToSupplier::supplierLookup);
    on(cmdInvoice, &frmReturnToSupplier::pickInvoice);
    on(cmdCM, &frmReturnToSupplier::pickCorrection);
    on(cmdItem, &frmReturnToSupplier::pickItem);
    on(cmdOK, &frmReturnToSupplier::acceptLine);
    on(cmdAdd, &frmReturnToSupplier::addLine);
    on(cmdDelete, &frmReturnToSupplier::deleteLine);
    on(cmdSave, &frmReturnToSupplier::saveClicked);
    // Exit is connected directly rather than through onClicked.
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitWindow(); });
    // Any change of the line enables "&Ok", also one the program makes.
    for (QLineEdit* box : {txtProdCode, txtWithdraw, txtUnitCost})
        connect(box, &QLineEdit::textChanged, this, [this] { cmdOK->setEnabled(true); });
    // A changed expiry date enables Ok too.
    connect(txtExpiration, &QDateEdit::dateChanged, this, [this] { cmdOK->setEnabled(true); });
    connect(grdDetails, &QTableView::doubleClicked, this,
            [this] { app::guarded([&] { gridDoubleClick(); }, {}, this); });
    // Moving the current cell runs gridEntered, with errors handled by guarded.
    connect(grdDetails->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { app::guarded([&] { gridEntered(); }, {}, this); });
}

void frmReturnToSupplier::load()
{
    // Rebuilding first means the loaders below fill new, empty controls.
    buildControls();
    blnCorrection = false;
    blnNewItem = false;
    app::LoadLocation(cboLocation, false, true, false, false, true);
    const QDateTime now = serverMoment();
    // The date can't be set past the server's present; a stored return dated later lifts this
    // limit in LoadReturnDocument.
    txtTransDate->setMaximumDateTime(now);
    txtTransDate->setDateTime(now);
    txtExpiration->setDate(now.date());
    lines_->setLines({});
    // If loading fails, guarded handles the error and the window opens with whatever was filled
    // before the failure.
    app::guarded([this] { LoadReturnDocument(); }, {}, this);
    // Filling the boxes fires textChanged, which enables Ok, so it is switched off again and Ok
    // starts off after the loading.
    cmdOK->setEnabled(false);
    // The unsaved-change watch is set up only after all loading, over the state documentState
    // reports.
    unsaved_.watch([this] { return documentState(); });
}

QStringList frmReturnToSupplier::documentState() const
{
    // The state is the six header widgets plus every line of the model.
    return forms::widgetState({cboLocation, txtSupplierCode, txtDocNum, txtTransDate, txtInvNum, txtRemarks})
           + forms::modelState(*lines_);
}

void frmReturnToSupplier::LoadReturnDocument()
{
    db::Database& db = app::session().database();
    // Without a stored header for mvarRecordNumber, the window stays a new return with row version
    // 0.
    const std::optional<db::Row> h = returnHeader(db, mvarRecordNumber);
    rowVersion_ = h ? h->integer(QStringLiteral("RowVersion")) : 0;
    if (h) {
        const QString location = h->text(QStringLiteral("LocationID"));
        // A stored location missing from the list is added with its stored name and then selected,
        // so the return still shows where it was made.
        if (!app::selectComboCode(cboLocation, location)) {
            cboLocation->addItem(h->text(QStringLiteral("Location")), location);
            app::selectComboCode(cboLocation, location);
        }
        forms::showWhole(txtSupplierCode, h->text(QStringLiteral("SupplierID")));
        txtSupplierName->setText(h->text(QStringLiteral("SupplierName")));
        forms::showWhole(txtDocNum, h->text(QStringLiteral("TransNum")));
        const QDateTime when = h->dateTime(QStringLiteral("TransDate"));
        if (when.isValid()) {
            // A stored date later than the current maximum raises the maximum, so the date can be
            // shown as stored.
            if (when > txtTransDate->maximumDateTime())
                txtTransDate->setMaximumDateTime(when);
            txtTransDate->setDateTime(when);
        }
        txtInvNum->setText(h->text(QStringLiteral("InvNum")));
        txtRemarks->setPlainText(h->text(QStringLiteral("Remarks")));
        // A stored return's product code can't be typed.
        txtProdCode->setReadOnly(true);
        blnCorrection = h->flag(QStringLiteral("CorrectionEntry"));
        if (blnCorrection)
            appendCaption(CorrectionSuffix);
        // Lines are picked again from the document they came from.
        strSummaryCode = blnCorrection ? QStringLiteral("RS") : QStringLiteral("PU");
        // The invoice and correction pickers are off for a stored return.
        cmdInvoice->setEnabled(false);
        cmdCM->setEnabled(false);
        lines_->setLines(returnLines(db, mvarRecordNumber));
    }
    // The first row is made current; its fields are shown only when the grid has more than one
    // row.
    setCurrentRow(0);
    if (lines_->rowCount() > 1)
        ShowLineInFields();
    showTotals();
    ShowLineCounter();
}

bool frmReturnToSupplier::supplierCheck()
{
    app::Session& s = app::session();
    // LookupRequested is a one-shot flag: it is read and cleared first, so the next leave check is
    // a plain one.
    const bool lookup = s.LookupRequested;
    s.LookupRequested = false;
    // A blank code without a lookup passes and clears the shown name.
    if (txtSupplierCode->text().trimmed().isEmpty() && !lookup) {
        txtSupplierName->clear();
        return true;
    }
    bool found = false;
    // A failing search is told and refuses: a code no search found is
    // never stored beside the name shown before.
    if (!app::guarded(
            [&] {
                model::clsSupplier supplier;
                // For a lookup, the search gets an empty text instead of the typed code.
                found = supplier.SearchSupplier(lookup ? QString() : txtSupplierCode->text());
                // Only a found supplier replaces both code and name.
                if (found) {
                    forms::showWhole(txtSupplierCode, supplier.SupplierID);
                    txtSupplierName->setText(supplier.SupplierName);
                }
            },
            {}, this))
        return false;
    return found;
}

void frmReturnToSupplier::supplierLookup()
{
    // Sets the flag supplierCheck reads, then moves on to the document number when a supplier was
    // chosen, else back to the code.
    app::session().LookupRequested = true;
    if (supplierCheck())
        txtDocNum->setFocus();
    else
        txtSupplierCode->setFocus();
}

bool frmReturnToSupplier::locationCheck()
{
    bool stockLocation = false;
    return app::ValidateLocation(cboLocation, stockLocation, true);
}

void frmReturnToSupplier::saveClicked()
{
    // A return posted, deleted or changed elsewhere since it was opened is
    // told so before anything else is checked.
    if (!app::guarded([this] {
            // The check is given the record number and the row version read at loading; when it
            // fails, guarded reports it and Save stops.
            model::checkOpenedDocument(app::session().database(), model::ReturnHeaders,
                                       {mvarRecordNumber, rowVersion_}, QStringLiteral("frmReturnToSupplier:cmdSave"));
        }, {}, this))
        return;
    // Only from a location the user may change stock at.
    if (!app::StockLocationAllowedAtSave(cboLocation))
        return;
    // Document number and supplier are required and checked in that order; the first missing one
    // gets the message and the focus.
    if (txtDocNum->text().trimmed().isEmpty()) {
        Prompt::message(QStringLiteral("Invalid document number..."), {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
        txtDocNum->setFocus();
        return;
    }
    if (txtSupplierCode->text().trimmed().isEmpty()) {
        Prompt::message(QStringLiteral("Invalid supplier..."), {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
        txtSupplierCode->setFocus();
        return;
    }
    // The document carries the row version read at loading alongside the record number.
    ReturnDocument d;
    d.recordNumber = mvarRecordNumber;
    d.rowVersion = rowVersion_;
    d.locationId = app::comboCode(cboLocation);
    d.supplierId = txtSupplierCode->text();
    d.transDate = txtTransDate->dateTime();
    d.documentNumber = txtDocNum->text();
    // Whether the number is automatic comes from the session's hospital setting IsRSAutomatic.
    d.automaticNumber = app::session().hospital.IsRSAutomatic;
    d.invoiceNumber = txtInvNum->text();
    d.correction = blnCorrection;
    d.remarks = txtRemarks->toPlainText();
    try {
        const app::WaitCursor wait; // it may wait on another workstation
        SaveReturn(app::session().database(), d, lines_->lines());
    } catch (...) {
        // Nothing was written; the window keeps everything as typed.
        Prompt::message(app::describeException(std::current_exception()), {}, Prompt::Icon::None,
                        Prompt::Buttons::Ok, this);
        return;
    }
    // The refresh flag is set and the dialog accepted only after a save that did not throw.
    app::session().RefreshDocumentList = true;
    accept();
}

} // namespace transfers
