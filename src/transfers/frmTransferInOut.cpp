/*
 * A dialog for entering a stock transfer from a source location to a target: it builds its
 * widgets, attaches a rule to each header box and to the code, quantity and unit-cost boxes, and
 * loads either a stored transfer (by recordNumber_) or a request (by requestNumber_) into a
 * TransferLineModel shown in the grid. exec loads the window only when loaded_ is false, and done
 * clears it, so each opening reads the document afresh. The showing_ counter is raised while lines
 * are put in by code, so that the current-row handler does not refresh the entry fields line by
 * line. blnCorrection and the locks set with it follow the document through loading, picking and
 * saving. Save runs its checks in a fixed order and hands the header, the lines and a SaveContext
 * to saveTransfer.
 */
#include "transfers/frmTransferInOut.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/reports/ReportProgress.h"
#include "app/Startup.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/WindowClosing.h"
#include "app/forms/form_helpers.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/shared/frmDeletePassword.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/locations.h"
#include "app/shared/number_text.h"
#include "app/shell/WindowOpener.h"
#include "model/clsLocation.h"
#include "transfers/TransferLines.h"
#include "transfers/transfers_procedures.h"
#include "transfers/window_helpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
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
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace transfers {

namespace {

using app::Prompt;
using app::shell::twips;
using forms::newBox;
using forms::newButton;
using forms::newCheck;

// Appended to the title by setCorrectionLocks: this one when a correction is started from a picked
// issuance, the upper-case one when the loaded document is already a correction.
const QString CorrectionCaption = QStringLiteral(" ( Correction Entry )");
const QString StoredCorrectionCaption = QStringLiteral(" ( CORRECTION ENTRY )");
// Both date-time pickers use a 12-hour clock with AM/PM, shown to the second.
const QString DateTimeFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");

// The object name is set only when one is given; plain captions stay unnamed.
QLabel* newLabel(const QString& text, const QString& name = {})
{
    auto* label = new QLabel(text);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QDateTimeEdit* newDateTimePicker(const QString& name)
{
    return forms::newDateTimeBox(name, DateTimeFormat);
}

// The moment to the second.
QDateTime toSecond(const QDateTime& moment)
{
    // Rebuilds the time from hour, minute and second, so 10:15:30.250 becomes 10:15:30. Saved
    // dates and the pickers' upper limit are then compared at whole seconds.
    return QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
}

} // namespace

// The close box clicks Exit, so it runs the same unsaved-changes question as the button and the
// Escape key. The event filters give the grid its Enter and "." keys, send Enter in the expiry
// date to Ok, and select the text as a box is entered.
frmTransferInOut::frmTransferInOut(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTransferInOut"));
    setWindowTitle(QLatin1String(Caption));
    buildControls();
    connectHandlers();
    forms::closeBoxRunsExit(this, [this] { cmdExit->click(); });
    installEntryKeys(this, {grdDetails});
    grdDetails->installEventFilter(this);
    dtExpDate->installEventFilter(this);
    for (QLineEdit* box : {txtDocNum, txtProdCode, txtWithdraw})
        box->installEventFilter(this);
}

// Loading happens here and not in the constructor, so recordNumber_ and requestNumber_ can be set
// between construction and opening.
int frmTransferInOut::exec()
{
    if (!loaded_)
        loadWindow();
    return QDialog::exec();
}

void frmTransferInOut::done(int result)
{
    // Cleared on every close, whether accepted or rejected.
    loaded_ = false; // the next opening loads again
    QDialog::done(result);
}

void frmTransferInOut::buildControls()
{
    // The dialog owns the model, which the grid shows and Save reads through lines().
    lines_ = new TransferLineModel(this);

    txtDocNum = newBox(QStringLiteral("txtDocNum"));
    forms::limitToColumn(txtDocNum, QStringLiteral("tbInvWithdrawHeader"), QStringLiteral("TransNum"));
    cmdDoc = newButton(QStringLiteral("cmdDoc"), QStringLiteral("..."));
    // ClickFocus keeps the picker button out of the Tab path; only a mouse click gives it focus.
    cmdDoc->setFocusPolicy(Qt::ClickFocus);
    txtTransDate = newDateTimePicker(QStringLiteral("txtTransDate"));
    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(22);
    cboTargetLocation = new QComboBox;
    cboTargetLocation->setObjectName(QStringLiteral("cboTargetLocation"));
    cboTargetLocation->setMinimumContentsLength(22);
    chkPostingDate = newCheck(QStringLiteral("chkPostingDate"), QStringLiteral("Update PostingDate"));
    txtPostingDate = newDateTimePicker(QStringLiteral("txtPostingDate"));
    lblPostingDate = newLabel(QStringLiteral("Posting Date"), QStringLiteral("lblPostingDate"));

    fraItem = new QGroupBox(QStringLiteral("Item Entry"));
    fraItem->setObjectName(QStringLiteral("fraItem"));
    txtProdCode = newBox(QStringLiteral("txtProdCode"));
    forms::limitToColumn(txtProdCode, QStringLiteral("tbInvWithdrawDetails"), QStringLiteral("ItemID"));
    cmdCode = newButton(QStringLiteral("cmdCode"), QStringLiteral("..."));
    cmdCode->setFocusPolicy(Qt::ClickFocus);
    txtProdName = newBox(QStringLiteral("txtProdName"), 0, true);
    txtWithdraw = newBox(QStringLiteral("txtWithdraw"), 15);
    optConsumed[0] = new QRadioButton(QStringLiteral("Yes"));
    optConsumed[0]->setObjectName(QStringLiteral("optConsumed(0)"));
    optConsumed[1] = new QRadioButton(QStringLiteral("No"));
    optConsumed[1]->setObjectName(QStringLiteral("optConsumed(1)"));
    // The group keeps "Yes" and "No" exclusive of each other. targetCheck later picks one of them
    // and may disable "Yes".
    auto* retail = new QButtonGroup(this);
    retail->addButton(optConsumed[0]);
    retail->addButton(optConsumed[1]);
    txtUnitCost = newBox(QStringLiteral("txtUnitCost"), 0, true);
    txtTotalCost = newBox(QStringLiteral("txtTotalCost"), 0, true);
    dtExpDate = forms::newDateBox(QStringLiteral("dtExpDate"));
    // An explicit "no expiry", so that no date ever stands for none.
    chkNoExpiry = newCheck(QStringLiteral("chkNoExpiry"), QStringLiteral("No expiry"));
    chkAdS = newCheck(QStringLiteral("chkAdS"), QStringLiteral("ADS Stock"));
    lblADSStock = newLabel(QString(), QStringLiteral("lblADSStock"));
    lblADSStock->setToolTip(QStringLiteral("Quantity in Stock Card"));
    lblStockQty = newLabel(QString(), QStringLiteral("lblStockQty"));
    lblStockQty->setToolTip(QStringLiteral("Quantity in Stock Card"));
    lblMarkupCaption = newLabel(QStringLiteral("Mark-Up Rate:"), QStringLiteral("lblMarkupCaption"));
    lblMarkup = newLabel(QString(), QStringLiteral("lblMarkup"));
    chkTransfer = newCheck(QStringLiteral("chkTransfer"), QStringLiteral("Transfer into Code"));
    chkConvertKit = newCheck(QStringLiteral("chkConvertKit"), QStringLiteral("Convert Kit to Items"));
    lblQty = newLabel(QString(), QStringLiteral("lblQty"));
    cmdOK = newButton(QStringLiteral("cmdOK"), QStringLiteral("&Ok"));
    txtOnhand = newBox(QStringLiteral("txtOnhand"), 0, true);
    txtListCost = newBox(QStringLiteral("txtListCost"), 0, true);
    txtPacking = newBox(QStringLiteral("txtPacking"), 0, true);
    txtAverageCost = newBox(QStringLiteral("txtAverageCost"), 0, true);
    auto* facts = new QGroupBox;
    facts->setObjectName(QStringLiteral("fraFacts"));
    // Disabled as a whole, so its four boxes show figures but take neither input nor focus.
    facts->setEnabled(false);
    {
        auto* g = new QGridLayout(facts);
        int c = 0;
        // Each caption sits in row 0 and its box in row 1 beneath it, one column per pair.
        for (const auto& [caption, box] : {std::pair{"Current Stock", txtOnhand}, {"List Cost", txtListCost},
                                           {"Packing", txtPacking}, {"Average Cost", txtAverageCost}}) {
            g->addWidget(newLabel(QLatin1String(caption)), 0, c);
            g->addWidget(box, 1, c++);
        }
    }
    {
        auto* g = new QGridLayout(fraItem);
        auto* code = new QHBoxLayout;
        code->addWidget(txtProdCode);
        code->addWidget(cmdCode);
        g->addWidget(newLabel(QStringLiteral("Code")), 0, 0);
        g->addLayout(code, 0, 1);
        g->addWidget(newLabel(QStringLiteral("Name/Desc")), 0, 2);
        g->addWidget(txtProdName, 0, 3, 1, 3);
        g->addWidget(newLabel(QStringLiteral("Quantity")), 1, 0);
        g->addWidget(txtWithdraw, 1, 1);
        auto* retailBox = new QHBoxLayout;
        retailBox->addWidget(newLabel(QStringLiteral("For Retail?")));
        retailBox->addWidget(optConsumed[0]);
        retailBox->addWidget(optConsumed[1]);
        g->addLayout(retailBox, 1, 2, 1, 2);
        g->addWidget(newLabel(QStringLiteral("Unit Cost")), 2, 0);
        g->addWidget(txtUnitCost, 2, 1);
        g->addWidget(newLabel(QStringLiteral("Total Cost")), 2, 2);
        g->addWidget(txtTotalCost, 2, 3);
        auto* expiry = new QHBoxLayout;
        expiry->addWidget(dtExpDate);
        expiry->addWidget(chkNoExpiry);
        g->addWidget(newLabel(QStringLiteral("Exp. Date")), 3, 0);
        g->addLayout(expiry, 3, 1);
        auto* ads = new QHBoxLayout;
        ads->addWidget(chkAdS);
        ads->addWidget(lblADSStock);
        ads->addWidget(newLabel(QStringLiteral("Stock Card")));
        ads->addWidget(lblStockQty);
        ads->addWidget(lblMarkupCaption);
        ads->addWidget(lblMarkup);
        g->addLayout(ads, 3, 2, 1, 4);
        auto* conversions = new QHBoxLayout;
        conversions->addWidget(chkTransfer);
        conversions->addWidget(chkConvertKit);
        conversions->addWidget(lblQty);
        conversions->addStretch(1);
        conversions->addWidget(cmdOK);
        g->addLayout(conversions, 4, 0, 1, 6);
        g->addWidget(facts, 5, 0, 1, 6);
    }

    grdDetails = new QTableView;
    grdDetails->setObjectName(QStringLiteral("grdDetails"));
    grdDetails->setModel(lines_);
    // The grid is never edited in place; lines change only through the entry fields and the Ok,
    // Add and Delete buttons.
    grdDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDetails->verticalHeader()->setDefaultSectionSize(20);
    grdDetails->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A column whose model width is 0 is hidden; every other column starts at its model width.
    for (int c = 0; c < LineColumnCount; ++c) {
        const int w = TransferLineModel::width(c);
        grdDetails->setColumnHidden(c, w == 0);
        if (w > 0)
            grdDetails->setColumnWidth(c, w);
    }
    // Headings and what the lines hold show whole.
    app::KeepGridColumnsFitted(grdDetails);
    fraButton1 = new QGroupBox;
    fraButton1->setObjectName(QStringLiteral("fraButton1"));
    cmdAdd = newButton(QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    cmdDelete = newButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    {
        auto* h = new QHBoxLayout(fraButton1);
        h->addWidget(cmdAdd);
        h->addWidget(cmdDelete);
    }
    cmdSave = newButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdExit = newButton(QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    txtLineCounter = newBox(QStringLiteral("txtLineCounter"), 0, true);
    txtTotalCounter = newBox(QStringLiteral("txtTotalCounter"), 0, true);

    auto* header = new QGridLayout;
    auto* number = new QHBoxLayout;
    number->addWidget(txtDocNum);
    number->addWidget(cmdDoc);
    header->addWidget(newLabel(QStringLiteral("Document No.")), 0, 0);
    header->addLayout(number, 0, 1);
    header->addWidget(newLabel(QStringLiteral("Transaction Date")), 0, 2);
    header->addWidget(txtTransDate, 0, 3);
    header->addWidget(newLabel(QStringLiteral("Source Location")), 1, 0);
    header->addWidget(cboLocation, 1, 1);
    header->addWidget(newLabel(QStringLiteral("Target Location")), 1, 2);
    header->addWidget(cboTargetLocation, 1, 3);
    header->addWidget(chkPostingDate, 2, 0);
    header->addWidget(lblPostingDate, 2, 2);
    header->addWidget(txtPostingDate, 2, 3);
    auto* counters = new QHBoxLayout;
    counters->addWidget(fraButton1);
    counters->addWidget(newLabel(QStringLiteral("Line:")));
    counters->addWidget(txtLineCounter);
    counters->addStretch(1);
    counters->addWidget(newLabel(QStringLiteral("Grand Total:")));
    counters->addWidget(txtTotalCounter);
    counters->addWidget(cmdSave);
    counters->addWidget(cmdExit);
    auto* v = new QVBoxLayout(this);
    v->addLayout(header);
    v->addWidget(fraItem);
    v->addWidget(grdDetails, 1);
    v->addLayout(counters);
    // Twips are converted to pixels by app::shell::twips.
    resize(twips(12500), twips(9000));

    // The entry path, in the order Tab takes it.
    QWidget* path[] = {txtDocNum,    txtTransDate, cboLocation, cboTargetLocation, txtProdCode, txtWithdraw,
                       optConsumed[0], optConsumed[1], cmdOK,     grdDetails,        cmdAdd,      cmdDelete,
                       cmdSave,      cmdExit};
    // Chains each widget to the next in the array, so Tab follows the array order.
    for (size_t i = 1; i < std::size(path); ++i)
        setTabOrder(path[i - 1], path[i]);
}

void frmTransferInOut::connectHandlers()
{
    using forms::ValidateOnLeave;
    // Each button handler is passed as a member pointer and wrapped by ValidateOnLeave::onClicked.
    auto on = [this](QAbstractButton* button, void (frmTransferInOut::*handler)()) {
        ValidateOnLeave::onClicked(this, button, [this, handler] { (this->*handler)(); });
    };
    // cmdExit is appended to every box's exempt list, next to any picker button passed in.
    auto check = [this](QWidget* box, bool (frmTransferInOut::*rule)(), QList<QWidget*> exempt = {}) {
        return ValidateOnLeave::installGuarded(this, box, [this, rule] { return (this->*rule)(); }, exempt << cmdExit);
    };
    // The target's rule also sets the mark-up label, the supply-price flag and the retail choice,
    // so it must run after a target is chosen.
    check(cboLocation, &frmTransferInOut::sourceCheck);
    check(cboTargetLocation, &frmTransferInOut::targetCheck);
    // A free number loads nothing: Save goes on at the same press.
    check(txtDocNum, &frmTransferInOut::numberCheck, {cmdDoc})->loadsWhatItNames([this] { return numberLoaded_; });
    check(txtProdCode, &frmTransferInOut::codeCheck, {cmdCode})->loadsWhatItNames();
    check(txtWithdraw, &frmTransferInOut::quantityCheck);
    check(txtUnitCost, &frmTransferInOut::unitCostCheck);

    on(cmdDoc, &frmTransferInOut::startCorrection);
    on(cmdCode, &frmTransferInOut::pickCorrectedLine);
    on(cmdOK, &frmTransferInOut::commitLine);
    on(cmdAdd, &frmTransferInOut::addLine);
    on(cmdDelete, &frmTransferInOut::deleteLine);
    on(cmdSave, &frmTransferInOut::saveClicked);
    // Exit is connected directly, not through ValidateOnLeave::onClicked like the other buttons.
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitWindow(); });

    // Any change to the code, quantity or unit cost calls entryChanged; a quantity change first
    // refreshes the converted-quantity label.
    for (QLineEdit* box : {txtProdCode, txtUnitCost})
        connect(box, &QLineEdit::textChanged, this, [this] { entryChanged(); });
    connect(txtWithdraw, &QLineEdit::textChanged, this, [this] {
        showConvertedQuantity();
        entryChanged();
    });
    // The converted-quantity label shows only while "Transfer into Code" is ticked.
    connect(chkTransfer, &QCheckBox::clicked, this, [this] {
        showConvertedQuantity();
        lblQty->setVisible(chkTransfer->isChecked());
    });
    // The posting date can be edited only while its box is ticked. The expiry date can be edited
    // only while "No expiry" is unticked, so resetControls, which ticks "No expiry", leaves it
    // disabled.
    connect(chkPostingDate, &QCheckBox::toggled, this, [this](bool on) { txtPostingDate->setEnabled(on); });
    connect(chkNoExpiry, &QCheckBox::toggled, this, [this](bool none) { dtExpDate->setEnabled(!none); });
    // A double-click on a line runs gridDoubleClick inside app::guarded, with this dialog passed
    // in.
    connect(grdDetails, &QTableView::doubleClicked, this, [this] { app::guarded([&] { gridDoubleClick(); }, {}, this); });
    // followCurrentRow runs on every change of row. The field refresh is skipped while showing_ is
    // above 0, and showLines shows the fields once itself after it sets row 0.
    connect(grdDetails->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // However the row became current (a click, a key, the program), the
        // entry fields hold a new line exactly while it is the entry row.
        followCurrentRow();
        if (showing_ > 0)
            return;
        app::guarded(
            [&] {
                ShowLineInFields();
                ShowLineCounter();
            },
            {}, this);
    });
}

// Escape would otherwise reach QDialog and reject the dialog at once, without the unsaved-changes
// question.
void frmTransferInOut::keyPressEvent(QKeyEvent* event)
{
    // Escape is the Exit button.
    if (event->key() == Qt::Key_Escape) {
        exitWindow();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Grid events go to gridKey or followCurrentRow and never reach QDialog's filter; other watched
// objects fall through to it at the end.
bool frmTransferInOut::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdDetails) {
        if (event->type() == QEvent::FocusIn) {
            followCurrentRow();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            int code = 0;
            // Return and Enter become 13 and a typed "." becomes 46, the character codes of
            // carriage return and full stop. The key is consumed only when gridKey returns true,
            // so every other key, or one gridKey declines, reaches the grid.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                code = 13;
            else if (key->text() == QLatin1String("."))
                code = 46;
            return code != 0 && gridKey(code);
        }
        return false;
    }
    if (watched == dtExpDate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the expiry date moves straight to Ok and is consumed; other keys reach the date
        // box.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOK->setFocus();
            return true;
        }
        return false;
    }
    // The selection is made a turn of the event loop later, so it lands after the box's own focus
    // and click handling. The QPointer skips the call if the box is gone by then, and hasFocus
    // skips it if the focus has already moved on. The event itself is not consumed.
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && event->type() == QEvent::FocusIn) {
        // The whole text selected as the box is entered.
        QPointer<QLineEdit> guard(box);
        QTimer::singleShot(0, box, [guard] {
            if (guard && guard->hasFocus())
                guard->selectAll();
        });
    }
    return QDialog::eventFilter(watched, event);
}

// Both location codes are read from the combos through app::comboCode, not from their visible
// text.
QString frmTransferInOut::sourceCode() const
{
    return app::comboCode(cboLocation);
}

QString frmTransferInOut::targetCode() const
{
    return app::comboCode(cboTargetLocation);
}

// Brings the window back to a new, non-correction document: version 0, the entry row current, the
// plain title, empty boxes, the optional widgets hidden and unticked, "Yes" for retail, and "No
// expiry" ticked.
void frmTransferInOut::resetControls()
{
    rowVersion_ = 0;
    blnCorrection = false;
    blnNewItem = true;
    targetSupplyPrice_ = false;
    // The title is rebuilt from Caption, so a correction suffix added earlier does not carry over
    // to the next opening.
    setWindowTitle(QLatin1String(Caption));
    cmdCode->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(cboLocation), static_cast<QWidget*>(cboTargetLocation),
                       static_cast<QWidget*>(txtDocNum), static_cast<QWidget*>(fraItem),
                       static_cast<QWidget*>(fraButton1), static_cast<QWidget*>(cmdSave),
                       static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdDoc)})
        w->setEnabled(true);
    txtDocNum->setReadOnly(false);
    txtProdCode->setReadOnly(false);
    for (QLineEdit* box : {txtDocNum, txtProdCode, txtProdName, txtWithdraw, txtUnitCost, txtTotalCost, txtOnhand,
                           txtListCost, txtPacking, txtAverageCost})
        box->clear();
    for (QWidget* w : {static_cast<QWidget*>(chkAdS), static_cast<QWidget*>(lblADSStock),
                       static_cast<QWidget*>(lblMarkupCaption), static_cast<QWidget*>(chkTransfer),
                       static_cast<QWidget*>(chkConvertKit), static_cast<QWidget*>(lblQty)})
        w->setVisible(false);
    for (QCheckBox* box : {chkAdS, chkTransfer, chkConvertKit, chkPostingDate})
        box->setChecked(false);
    lblStockQty->clear();
    lblMarkup->clear();
    optConsumed[0]->setEnabled(true);
    optConsumed[0]->setChecked(true);
    chkNoExpiry->setChecked(true);
    dtExpDate->setEnabled(false);
}

void frmTransferInOut::loadWindow()
{
    // Set first, so a failure later in the load does not cause a second load on the same opening.
    loaded_ = true;
    // Raised for the whole load, including resetControls and the location lists, and lowered just
    // before the totals and line counter are shown.
    ++showing_;
    resetControls();
    app::Session& s = app::session();

    // 2-4: the dates open on the server's and may not go later.
    app::GetServerDate();
    // The local clock is used only when the server date is invalid. Made the upper limit of both
    // pickers, so neither can be set later than this moment when the window opens.
    const QDateTime now = toSecond(s.ServerDate.isValid() ? s.ServerDate : QDateTime::currentDateTime());
    dtExpDate->setDate(QDate::currentDate());
    // The two lists are filled with different flags; only the source list is loaded with its third
    // and sixth flags set.
    app::LoadLocation(cboLocation, false, true, false, false, true);
    app::LoadLocation(cboTargetLocation, false, false, false, false, false);
    for (QDateTimeEdit* picker : {txtTransDate, txtPostingDate}) {
        picker->setMaximumDateTime(now);
        picker->setDateTime(now);
    }
    txtPostingDate->setEnabled(false);

    // 6-7: numbers the save draws; the posting date where the site uses it.
    if (s.hospital.isWDNumberEntered || s.hospital.IsWDEntered) {
        txtDocNum->setEnabled(false);
        // "NewNumber" is shown when there is no stored record, or always when the site numbers
        // documents at entry.
        if (recordNumber_ == 0 || s.hospital.IsWDEntered)
            forms::showWhole(txtDocNum, NewNumber);
    }
    for (QWidget* w : {static_cast<QWidget*>(txtPostingDate), static_cast<QWidget*>(chkPostingDate),
                       static_cast<QWidget*>(lblPostingDate)})
        w->setVisible(s.hospital.IsUpdateWDPostingDate);

    // 8-9.
    app::guarded(
        [&] {
            // No request number means the stored transfer, or an empty grid when recordNumber_ is
            // 0.
            if (requestNumber_.trimmed().isEmpty())
                LoadTransferDocument();
            else
                LoadRequest();
        },
        {}, this);
    --showing_;
    ComputeGrandTotal();
    ShowLineCounter();
    // Starts only after loading and the totals, so what it first sees is the document as loaded.
    unsaved_.watch([this] { return documentState(); });
}

// The header widgets' state plus the model's lines; forms::mayLeave compares this against what it
// first saw.
QStringList frmTransferInOut::documentState() const
{
    return forms::widgetState({cboLocation, cboTargetLocation, txtDocNum, txtTransDate, chkPostingDate,
                               txtPostingDate})
           + forms::modelState(*lines_);
}

// Row 0 is made current while showing_ is raised, so the row handler only runs followCurrentRow,
// and the fields are then shown once.
void frmTransferInOut::showLines(std::vector<TransferLine> lines)
{
    ++showing_;
    lines_->setLines(std::move(lines));
    setCurrentRow(0);
    --showing_;
    ShowLineInFields();
}

// For example, a code not in the list with the name "Ward B" adds an item whose text is "Ward B"
// and whose data is the code, and selects it. An empty code leaves the combo as selectComboCode
// left it.
void frmTransferInOut::selectLocation(QComboBox* combo, const QString& code, const QString& name)
{
    // A location the list does not hold (not granted, no longer active) is
    // shown all the same: the document names it.
    if (!app::selectComboCode(combo, code) && !code.isEmpty()) {
        combo->addItem(name, code);
        combo->setCurrentIndex(combo->count() - 1);
    }
}

// The product code becomes read-only in both cases. A stored correction also locks both locations,
// the number and the line picker; an unstored one enables the line picker so lines can be taken
// from the picked issuance.
void frmTransferInOut::setCorrectionLocks(bool stored)
{
    blnCorrection = true;
    txtProdCode->setReadOnly(true);
    if (stored) {
        cmdCode->setEnabled(false);
        cboLocation->setEnabled(false);
        cboTargetLocation->setEnabled(false);
        txtDocNum->setReadOnly(true);
        setWindowTitle(windowTitle() + StoredCorrectionCaption);
    } else {
        cmdCode->setEnabled(true);
        setWindowTitle(windowTitle() + CorrectionCaption);
    }
}

// Nothing is read unless recordNumber_ is above 0; otherwise the grid is emptied and the header
// keeps its reset values.
void frmTransferInOut::LoadTransferDocument()
{
    const std::optional<LoadedTransfer> loaded =
        recordNumber_ > 0 ? loadTransfer(app::session().database(), recordNumber_) : std::nullopt;
    if (!loaded) {
        showLines({});
        return;
    }
    const TransferHeader& h = loaded->header;
    // Kept for Save, which passes it with the record number to checkOpenedDocument and
    // saveTransfer.
    rowVersion_ = h.rowVersion;
    selectLocation(cboLocation, h.locationId, h.location);
    selectLocation(cboTargetLocation, h.targetLocationId, h.targetLocation);
    forms::showWhole(txtDocNum, h.transNum);
    // The limit is raised only when the stored date is later than it; otherwise setDateTime would
    // clamp the stored date to the limit.
    txtTransDate->setMaximumDateTime(std::max(txtTransDate->maximumDateTime(), h.transDate));
    txtTransDate->setDateTime(h.transDate);
    if (h.correction)
        setCorrectionLocks(true);
    // The stored posting date, or the server's present moment where none is.
    if (h.postingDate.isValid()) {
        txtPostingDate->setMaximumDateTime(std::max(txtPostingDate->maximumDateTime(), h.postingDate));
        txtPostingDate->setDateTime(h.postingDate);
        chkPostingDate->setChecked(true);
    }
    showLines(loaded->lines);
}

// A request with no header row still has its lines loaded, under the default header. rowVersion_
// stays 0 from resetControls.
void frmTransferInOut::LoadRequest()
{
    db::Database& db = app::session().database();
    const std::vector<db::Row> header = sp_Inv_GetRequestHeader(db, requestNumber_);
    if (!header.empty()) {
        const db::Row& h = header.front();
        selectLocation(cboLocation, h.text(QStringLiteral("LocationID")), h.text(QStringLiteral("Location")));
        selectLocation(cboTargetLocation, h.text(QStringLiteral("TargetLocationID")), h.text(QStringLiteral("TLocation")));
        forms::showWhole(txtDocNum, h.text(QStringLiteral("TransNum")));
        const QDateTime dated = h.dateTime(QStringLiteral("TransDate"));
        // An invalid TransDate leaves the picker at the server's moment set by loadWindow.
        if (dated.isValid()) {
            txtTransDate->setMaximumDateTime(std::max(txtTransDate->maximumDateTime(), dated));
            txtTransDate->setDateTime(dated);
        }
        if (h.flag(QStringLiteral("CorrectionEntry")))
            setCorrectionLocks(true);
    }
    showLines(requestLines(db, requestNumber_));
}

bool frmTransferInOut::sourceCheck()
{
    // The stock-location answer is not used for the source; only the check's verdict is.
    bool stockLocation = false;
    return app::ValidateLocation(cboLocation, stockLocation, true);
}

bool frmTransferInOut::targetCheck()
{
    // Cleared before any check, so a refused target leaves no mark-up or supply-price flag behind
    // from an earlier one.
    lblMarkupCaption->setVisible(false);
    lblMarkup->clear();
    targetSupplyPrice_ = false;
    bool stockLocation = false;
    if (!app::ValidateLocation(cboTargetLocation, stockLocation, false))
        return false;
    // A target equal to the source is refused even if it passes ValidateLocation.
    if (targetCode() == sourceCode()) {
        Prompt::message(QStringLiteral("Invalid Target Location..."), {}, Prompt::Icon::Critical, Prompt::Buttons::Ok,
                        this);
        return false;
    }
    model::clsLocation target;
    // The mark-up shows only when the location record loads. In that case targetSupplyPrice_ takes
    // its IsFentiqPrice.
    if (target.LoadLocation(targetCode())) {
        lblMarkupCaption->setVisible(true);
        lblMarkup->setText(app::plainDecimal(target.MarkUp));
        targetSupplyPrice_ = target.IsFentiqPrice;
    }
    // Stock for retail goes only where stock is kept.
    optConsumed[0]->setEnabled(stockLocation);
    // A stock location selects "Yes", and any other location selects "No" and disables "Yes".
    optConsumed[stockLocation ? 0 : 1]->setChecked(true);
    return true;
}

bool frmTransferInOut::numberCheck()
{
    // Reset on every check; only the pending and the accepted-used cases set it, telling
    // loadsWhatItNames that the check filled the window.
    numberLoaded_ = false;
    // An opened stored document keeps its number unchecked.
    if (recordNumber_ != 0)
        return true;
    db::Database& db = app::session().database();
    const QString number = txtDocNum->text().trimmed();
    // A number not yet posted belongs to a pending document: the entry frame, Add/Delete and Save
    // are disabled, yet the box is accepted so the focus can move on.
    if (!app::IsWithdrawalPosted(db, number)) {
        numberLoaded_ = true;
        Prompt::message(QStringLiteral("Document number is still a pending record.  Please use the Edit button in Stock "
                                       "Transfer Entry."),
                        QStringLiteral("MESSAGE'"), Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        for (QWidget* w : {static_cast<QWidget*>(fraItem), static_cast<QWidget*>(fraButton1),
                           static_cast<QWidget*>(cmdSave)})
            w->setEnabled(false);
        return true;
    }
    bool accepted = true;
    if (!number.isEmpty()) {
        const std::vector<db::Row> used = sp_Inv_GetWithdrawHeader(db, number);
        if (!used.empty()) {
            const db::Row& r = used.front();
            const QDateTime dated = r.dateTime(QStringLiteral("TransDate"));
            // Only the date part of the earlier document's TransDate is shown in the question.
            if (Prompt::message(QStringLiteral("Document # %1 is already been used, dated %2.\r\nDo you wish to continue?")
                                    .arg(number, dated.toString(QStringLiteral("MM/dd/yyyy"))),
                                QStringLiteral("Message"), Prompt::Icon::Question, Prompt::Buttons::YesNo, this)
                == Prompt::Answer::Yes) {
                numberLoaded_ = true;
                // Copied as they stand: the target's facts stay those last taken.
                txtTransDate->setMaximumDateTime(std::max(txtTransDate->maximumDateTime(), dated));
                txtTransDate->setDateTime(dated);
                selectLocation(cboLocation, r.text(QStringLiteral("LocationID")), r.text(QStringLiteral("Location")));
                selectLocation(cboTargetLocation, r.text(QStringLiteral("TargetLocationID")),
                               r.text(QStringLiteral("TargetLocation")));
            } else {
                // "No" refuses the number, so the focus stays in the box.
                accepted = false;
            }
        }
    }
    // Reached for an empty, unused or accepted number; it undoes the disabling left by an earlier
    // pending number.
    for (QWidget* w : {static_cast<QWidget*>(fraItem), static_cast<QWidget*>(fraButton1), static_cast<QWidget*>(cmdSave)})
        w->setEnabled(true);
    return accepted;
}

void frmTransferInOut::startCorrection()
{
    // The issuance list is filtered by the current source location. Nothing changes if openModal
    // returns no window.
    QWidget* picker = openModal(QStringLiteral("frmIssuanceList"),
                                {{"LocationID", sourceCode()}, {"DocNum", QString()}, {"TargetLocationID", QString()}});
    if (!picker)
        return;
    forms::showWhole(txtDocNum, picker->property("DocNum").toString());
    model::clsLocation target;
    // The target is set and correction mode entered only when a number came back and its target
    // location loads; setCorrectionLocks runs once, so the title suffix is not added twice.
    if (!txtDocNum->text().isEmpty() && target.LoadLocation(picker->property("TargetLocationID").toString())) {
        // The target list is set, not checked: its facts stay those last taken.
        selectLocation(cboTargetLocation, target.Code, target.Description);
        if (!blnCorrection)
            setCorrectionLocks(false);
    }
    txtProdCode->setFocus();
}

// The checks run in this order, and the first failure stops the save: document state, source
// grant, target, number, supervisor approval.
void frmTransferInOut::saveClicked()
{
    app::Session& s = app::session();
    // A document posted, deleted or changed elsewhere since it was opened is
    // told so before anything else is asked.
    if (!app::guarded([&] {
            model::checkOpenedDocument(s.database(), TransferHeaders, {recordNumber_, rowVersion_},
                                       QStringLiteral("frmTransferInOut:cmdSave"));
        }, {}, this))
        return;
    // Only from a location the user may change stock at; the target needs no
    // grant.
    if (!app::StockLocationAllowedAtSave(cboLocation))
        return;
    // The target is tested here only for empty text; its fuller rule runs as the focus leaves the
    // combo.
    if (cboTargetLocation->currentText().trimmed().isEmpty()) {
        Prompt::message(QStringLiteral("Invalid target location..."), {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
        cboTargetLocation->setFocus();
        return;
    }
    if (txtDocNum->text().trimmed().isEmpty()) {
        Prompt::message(QStringLiteral("Invalid document number..."), {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
        txtDocNum->setFocus();
        return;
    }
    QString approvedBy;
    if (blnCorrection && s.hospital.IsApproveCorrection) {
        // A supervisor verifies the correction before anything is saved.
        if (!app::frmDeletePassword::verify(app::frmDeletePassword::Approval::TransferCorrection))
            return;
        // The approver's ID goes into the save, and a non-empty one brings the "Verified" message
        // after it.
        approvedBy = app::frmDeletePassword::instance()->VerifyID();
    }
    if (!SaveTransfer(approvedBy))
        return;
    if (!approvedBy.isEmpty())
        Prompt::message(QStringLiteral("Request successfully Verified!"), {}, Prompt::Icon::None, Prompt::Buttons::Ok,
                        this);
    // Set only after a successful save, just before the dialog closes as accepted.
    s.RefreshDocumentList = true;
    done(QDialog::Accepted);
}

bool frmTransferInOut::SaveTransfer(const QString& approvedBy)
{
    const app::Session& s = app::session();
    // Both dates are cut to whole seconds. The posting date stays a default, invalid QDateTime
    // unless its box is ticked.
    TransferHeader h;
    h.recordNumber = recordNumber_;
    h.rowVersion = rowVersion_;
    h.transNum = txtDocNum->text().trimmed();
    h.transDate = toSecond(txtTransDate->dateTime());
    h.locationId = sourceCode();
    h.targetLocationId = targetCode();
    h.correction = blnCorrection;
    if (chkPostingDate->isChecked())
        h.postingDate = toSecond(txtPostingDate->dateTime());
    SaveContext c;
    c.employeeCode = s.employeeCode();
    c.perLocation = s.hospital.isWDPerLocation;
    c.numberLast = s.hospital.IsWDEntered;
    c.approvedBy = approvedBy;
    c.requestNumber = requestNumber_.trimmed();
    try {
        // The wait cursor lives only inside the try block, so it is gone before the catch block
        // shows a message.
        app::WaitCursor wait;
        saveTransfer(s.database(), h, lines_->lines(), c);
    } catch (...) {
        Prompt::message(app::describeException(std::current_exception()), {}, Prompt::Icon::None, Prompt::Buttons::Ok,
                        this);
        return false;
    }
    return true;
}

// Closes as rejected only when forms::mayLeave agrees, given the watched state.
void frmTransferInOut::exitWindow()
{
    if (forms::mayLeave(unsaved_, this))
        done(QDialog::Rejected);
}

} // namespace transfers
