// The system settings window: its controls, what it shows at opening, the
// checks on leaving a box, the officers' look-up and "&Save".
#include "admin/frmOptions.h"

#include "admin/admin_procedures.h"
#include "admin/controls.h"
#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/checks/InputChecks.h"
#include "app/forms/form_helpers.h"
#include "app/shared/clsEmployee.h"
#include "app/shared/code_lists.h"
#include "app/shared/frmDispenser.h"
#include "app/shared/key_filters.h"
#include "app/shared/locations.h"
#include "app/shared/number_text.h"
#include "model/clsLocation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace admin {

namespace {

using app::Prompt;

// A label made without a name is a fixed caption that no other code looks up again.
QLabel* newLabel(const QString& text, const QString& name = {})
{
    auto* label = new QLabel(text);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// Qt makes radio buttons exclusive among siblings with the same parent, so optAC/optMSL (in
// fraComputation) and optListCost/optAverage (in fraPriceUpdate) form two separate choices.
QRadioButton* newOption(const QString& name, const QString& caption)
{
    auto* option = new QRadioButton(caption);
    option->setObjectName(name);
    return option;
}

// The number a box holds: blanks only read as 0; anything but one whole
// number (no part of a text, no infinity) is none.
std::optional<double> boxNumber(const QLineEdit* box)
{
    // The text is trimmed, so a box holding only spaces counts as 0 and is saved as 0.
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return 0.0;
    if (!app::isNumeric(text))
        return std::nullopt;
    // A text that passes isNumeric can still give a non-finite value; that value is treated the
    // same as text that is not a number.
    const double value = app::textValue(text);
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Rounds by the "0.00" mask; save uses it for the delivery months and the two site markups, so
// each is stored with two decimals.
double twoDecimals(double value)
{
    return app::roundedByMask(value, QStringLiteral("0.00"));
}

// After the message, the box gets focus with its text selected, so the next keys typed replace the
// refused value.
void refuse(QLineEdit* box, const QString& text, Prompt::Icon icon, QWidget* window)
{
    Prompt::message(text, {}, icon, Prompt::Buttons::Ok, window);
    box->setFocus();
    box->selectAll();
}

// These texts are shared by the leave checks and checkNumbers, so a box gives the same message
// whichever one refuses it.
const QString InvalidEntry = QStringLiteral("Invalid entry...");
const QString InvalidDownTime = QStringLiteral("Invalid Down Time value");
const QString InvalidNumber = QStringLiteral("Invalid number");

} // namespace

// The flags leave only a title bar and a close button, with no minimize or maximize buttons; the
// size is then fixed by the layout's SetFixedSize in buildControls.
frmOptions::frmOptions(QWidget* parent) : EntryDialog(QLatin1String(Caption), parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
}

// The order matters: showSettings fills controls that buildControls makes, and installKeyRules
// searches the content for the line edits that buildControls put there.
void frmOptions::load()
{
    buildControls();
    showSettings();
    installKeyRules();
    txtLocalServer->setFocus();
}

// Builds every control and frame, lays them out in two columns above the buttons, and attaches the
// click handlers and the checks made on leaving a box.
void frmOptions::buildControls()
{
    QWidget* content = freshContent();
    txtLocalServer = forms::newBox(QStringLiteral("txtLocalServer"));
    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(24);
    lblServer = newLabel(QString(), QStringLiteral("lblServer"));
    txtMarkupIn = forms::newBox(QStringLiteral("txtMarkupIn"));
    txtMarkupOut = forms::newBox(QStringLiteral("txtMarkupOut"));
    txtRoundInPatient = forms::newBox(QStringLiteral("txtRoundInPatient"));
    txtRoundOutPatient = forms::newBox(QStringLiteral("txtRoundOutPatient"));
    chkInPatient = forms::newCheck(QStringLiteral("chkInPatient"), QStringLiteral("In-Patient"));
    chkOutPatient = forms::newCheck(QStringLiteral("chkOutPatient"), QStringLiteral("Out-Patient"));
    const QStringList days{QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                           QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
    // Index 0 is Monday and index 6 is Sunday; showSettings and save walk the same
    // Monday-to-Sunday order, so the three places must stay in step.
    for (int i = 0; i < 7; ++i)
        chkSched[std::size_t(i)] = forms::newCheck(QStringLiteral("chkSched(%1)").arg(i), days[i]);
    txtRO = forms::newBox(QStringLiteral("txtRO"), 10);
    lblRO = newLabel(QString(), QStringLiteral("lblRO"));
    cmdRO = forms::newLookupButton(QStringLiteral("cmdRO"));
    txtVO = forms::newBox(QStringLiteral("txtVO"), 10);
    lblVO = newLabel(QString(), QStringLiteral("lblVO"));
    cmdVO = forms::newLookupButton(QStringLiteral("cmdVO"));
    txtDelivery = forms::newBox(QStringLiteral("txtDelivery"), 10);
    optAC = newOption(QStringLiteral("optAC"), QStringLiteral("Min-Stock Computation"));
    optMSL = newOption(QStringLiteral("optMSL"), QStringLiteral("Floor-Ceiling Computation"));
    txtSSL = forms::newBox(QStringLiteral("txtSSL"), 10);
    optListCost = newOption(QStringLiteral("optListCost"), QStringLiteral("Based on List Cost"));
    optAverage = newOption(QStringLiteral("optAverage"), QStringLiteral("Based on Average Cost"));
    chkCanConvert = forms::newCheck(QStringLiteral("chkCanConvert"), QStringLiteral("Can Convert"));
    txtDOHUserName = forms::newBox(QStringLiteral("txtDOHUserName"));
    txtDOHPassword = forms::newBox(QStringLiteral("txtDOHPassword"));
    txtDOHPassword->setEchoMode(QLineEdit::Password);
    forms::limitToColumns(QStringLiteral("tbHospitalInfo"), {{txtDOHUserName, QStringLiteral("DOHUserName")},
                                                             {txtDOHPassword, QStringLiteral("DOHPassword")}});
    txtForOrderRounding = forms::newBox(QStringLiteral("txtForOrderRounding"));
    txtBELVORA = forms::newBox(QStringLiteral("txtBELVORA"), 10);
    txtHMO = forms::newBox(QStringLiteral("txtHMO"), 10);
    cmdSave = forms::newButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    // Narrow boxes for figures; the officer code boxes below are narrower still, which leaves room
    // for the sunken name panels beside them.
    for (QLineEdit* box : {txtMarkupIn, txtMarkupOut, txtRoundInPatient, txtRoundOutPatient, txtDelivery, txtSSL,
                           txtForOrderRounding, txtBELVORA, txtHMO})
        box->setMaximumWidth(90);
    for (QLineEdit* box : {txtRO, txtVO})
        box->setMaximumWidth(80);
    for (QLabel* name : {lblRO, lblVO}) {
        name->setMinimumWidth(200);
        name->setFrameShape(QFrame::Panel);
        name->setFrameShadow(QFrame::Sunken);
    }

    auto* top = new QGridLayout;
    top->addWidget(newLabel(QStringLiteral("Local Server")), 0, 0);
    top->addWidget(txtLocalServer, 0, 1);
    top->addWidget(newLabel(QStringLiteral("Default Location")), 1, 0);
    top->addWidget(cboLocation, 1, 1);

    auto* fraServer = newFrame(QStringLiteral("Current Server"), QStringLiteral("fraServer"));
    (new QHBoxLayout(fraServer))->addWidget(lblServer);

    // Row 0 holds the column headings, and columns 1 and 2 hold the in-patient and out-patient
    // boxes, which showSettings and save read as separate values.
    auto* fraPrice = newFrame(QStringLiteral("Selling Price "), QStringLiteral("fraSellingPrice"));
    {
        auto* g = new QGridLayout(fraPrice);
        g->addWidget(newLabel(QStringLiteral("In-Patient")), 0, 1);
        g->addWidget(newLabel(QStringLiteral("Out-Patient")), 0, 2);
        g->addWidget(newLabel(QStringLiteral("Default Markup")), 1, 0);
        g->addWidget(txtMarkupIn, 1, 1);
        g->addWidget(txtMarkupOut, 1, 2);
        g->addWidget(newLabel(QStringLiteral("Rounding Off")), 2, 0);
        g->addWidget(txtRoundInPatient, 2, 1);
        g->addWidget(txtRoundOutPatient, 2, 2);
        g->addWidget(newLabel(QStringLiteral("Auto Compute Selling Price")), 3, 0);
        g->addWidget(chkInPatient, 3, 1);
        g->addWidget(chkOutPatient, 3, 2);
    }
    auto* fraSchedule = newFrame(QStringLiteral("PR Schedule"), QStringLiteral("fraSchedule"));
    {
        auto* row = new QHBoxLayout(fraSchedule);
        for (QCheckBox* day : chkSched)
            row->addWidget(day);
    }
    auto* fraSignatories = newFrame(QStringLiteral("Signatories"), QStringLiteral("fraSignatories"));
    {
        auto* g = new QGridLayout(fraSignatories);
        g->addWidget(newLabel(QStringLiteral("Receiving Officer")), 0, 0);
        g->addWidget(txtRO, 0, 1);
        g->addWidget(cmdRO, 0, 2);
        g->addWidget(lblRO, 0, 3);
        g->addWidget(newLabel(QStringLiteral("Validating Officer")), 1, 0);
        g->addWidget(txtVO, 1, 1);
        g->addWidget(cmdVO, 1, 2);
        g->addWidget(lblVO, 1, 3);
        g->setColumnStretch(3, 1);
    }

    auto* fraComputation = newFrame(QStringLiteral("For Order Computation"), QStringLiteral("fraComputation"));
    {
        auto* g = new QGridLayout(fraComputation);
        g->addWidget(newLabel(QStringLiteral("Default Delivery time")), 0, 0);
        g->addWidget(txtDelivery, 0, 1);
        g->addWidget(newLabel(QStringLiteral("months")), 0, 2);
        // The two computation options span all three columns of the grid, under the delivery-time
        // row.
        g->addWidget(optAC, 1, 0, 1, 3);
        g->addWidget(optMSL, 2, 0, 1, 3);
        g->addWidget(newLabel(QStringLiteral("Ceiling Buffer")), 3, 0);
        g->addWidget(txtSSL, 3, 1);
        g->addWidget(newLabel(QStringLiteral("months")), 3, 2);
    }
    auto* fraPriceUpdate = newFrame(QStringLiteral("Price Update Option"), QStringLiteral("fraPriceUpdate"));
    {
        auto* column = new QVBoxLayout(fraPriceUpdate);
        column->addWidget(optListCost);
        column->addWidget(optAverage);
    }
    auto* fraConvert = newFrame(QString(), QStringLiteral("fraConvert"));
    {
        auto* g = new QGridLayout(fraConvert);
        g->addWidget(newLabel(QStringLiteral("Individual -> Bulk")), 0, 0);
        g->addWidget(newLabel(QStringLiteral("to")), 0, 1);
        g->addWidget(newLabel(QStringLiteral("Bulk -> Individual")), 0, 2);
        g->addWidget(chkCanConvert, 1, 0, 1, 3);
    }
    auto* fraDOH = newFrame(QStringLiteral("DOH Log-In"), QStringLiteral("fraDOH"));
    {
        auto* g = new QGridLayout(fraDOH);
        g->addWidget(newLabel(QStringLiteral("User Name:")), 0, 0);
        g->addWidget(txtDOHUserName, 0, 1);
        g->addWidget(newLabel(QStringLiteral("Password:")), 1, 0);
        g->addWidget(txtDOHPassword, 1, 1);
    }
    // Unlike the other frames, fraForOrder and fraOthers are members, because showSettings and
    // showSiteMarkups hide them depending on the client.
    fraForOrder = newFrame(QStringLiteral("For Order"), QStringLiteral("fraForOrder"));
    {
        auto* row = new QHBoxLayout(fraForOrder);
        row->addWidget(newLabel(QStringLiteral("Rounding Off")));
        row->addWidget(txtForOrderRounding);
        row->addStretch(1);
    }
    fraOthers = newFrame(QStringLiteral("Others"), QStringLiteral("fraOthers"));
    {
        // The caption labels are members so that showSiteMarkups can hide each markup's caption
        // together with its box.
        lblBELVORA = newLabel(QStringLiteral("BELVORA Markup"), QStringLiteral("lblBELVORA"));
        lblHMO = newLabel(QStringLiteral("HMO Markup"), QStringLiteral("lblHMO"));
        auto* g = new QGridLayout(fraOthers);
        g->addWidget(lblBELVORA, 0, 0);
        g->addWidget(txtBELVORA, 0, 1);
        g->addWidget(lblHMO, 1, 0);
        g->addWidget(txtHMO, 1, 1);
        g->setColumnStretch(2, 1);
    }

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(fraServer);
    left->addWidget(fraPrice);
    left->addWidget(fraSchedule);
    left->addWidget(fraSignatories);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    for (QWidget* frame : std::initializer_list<QWidget*>{fraComputation, fraPriceUpdate, fraConvert, fraDOH,
                                                          fraForOrder, fraOthers})
        right->addWidget(frame);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // A fixed size constraint makes the dialog follow its layout, so hiding fraForOrder or
    // fraOthers shrinks the window rather than leaving a gap.
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);

    onClicked(cmdSave, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    onClicked(cmdRO, [this] { chooseOfficer(txtRO, lblRO, txtVO); });
    onClicked(cmdVO, [this] { chooseOfficer(txtVO, lblVO, nullptr); });
    // Moving to Cancel never triggers a check, so the window can always be closed whatever a box
    // holds.
    const QList<QWidget*> exempt{cmdCancel};
    // An officer typed is one looked up, or Save stores nobody's code.
    checkOnLeave(txtRO, [this] { return app::checkEmployeeBox(app::sessionEmployee(), txtRO, lblRO, this); },
                 {cmdCancel, cmdRO});
    checkOnLeave(txtVO, [this] { return app::checkEmployeeBox(app::sessionEmployee(), txtVO, lblVO, this); },
                 {cmdCancel, cmdVO});
    // The markup boxes are redrawn as whole numbers ("####0"), and the rounding boxes as figures
    // with four decimals ("##0.0000").
    checkOnLeave(txtMarkupIn, [this] { return markupLeft(txtMarkupIn, QStringLiteral("####0")); }, exempt);
    checkOnLeave(txtMarkupOut, [this] { return markupLeft(txtMarkupOut, QStringLiteral("####0")); }, exempt);
    checkOnLeave(txtRoundInPatient, [this] { return markupLeft(txtRoundInPatient, QStringLiteral("##0.0000")); },
                 exempt);
    checkOnLeave(txtRoundOutPatient, [this] { return markupLeft(txtRoundOutPatient, QStringLiteral("##0.0000")); },
                 exempt);
    // A month box only tells and lets go; going to "&Save", which refuses
    // it with the same words, it does not tell twice.
    const QList<QWidget*> toSave{cmdCancel, cmdSave};
    // Cancel and Save are exempt here; checkNumbers at Save gives the InvalidDownTime message for
    // these boxes itself.
    checkOnLeave(txtDelivery, [this] { return deliveryLeft(txtDelivery); }, toSave);
    checkOnLeave(txtSSL, [this] { return deliveryLeft(txtSSL); }, toSave);
    // txtHMO has no leave check; only checkNumbers refuses a bad figure in it, and only when it is
    // shown.
    checkOnLeave(txtBELVORA, [this] { return belvoraLeft(); }, exempt);
    checkOnLeave(cboLocation, [this] { return locationLeft(); }, exempt);
}

// Called after showSettings, so the filters see the boxes as they are filled, and the key rules
// apply only to typing that follows.
void frmOptions::installKeyRules()
{
    // Enter moves on; typed letters come in capitals and the apostrophe
    // types nothing, except in the DOH log-in, whose text is the other
    // site's credentials and is kept exactly as typed.
    app::EnterToTab::installOn(content());
    // This finds txtRO and txtVO too, so they get the capitals and apostrophe filters before the
    // window's own filter is added below.
    for (QLineEdit* box : content()->findChildren<QLineEdit*>()) {
        if (box == txtDOHUserName || box == txtDOHPassword)
            continue;
        app::UpperCaseKeys::installOn(box);
        app::DropApostrophe::installOn(box);
    }
    // The officer boxes: Enter looks the employee up, and coming in selects
    // the whole code. Installed last, so they see the key first.
    for (QLineEdit* box : {txtRO, txtVO})
        box->installEventFilter(this);
}

// Filters only the two officer boxes; every other watched object and event goes straight to
// EntryDialog.
bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtRO || watched == txtVO) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn) {
            box->selectAll();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // guarded reports an error thrown by the look-up, so it does not leave the event
                // handler uncaught.
                app::guarded([&] {
                    if (box == txtRO)
                        chooseOfficer(txtRO, lblRO, txtVO);
                    else
                        chooseOfficer(txtVO, lblVO, nullptr);
                }, {}, this);
                // Returning true consumes Enter, so the box's other filters, including EnterToTab,
                // never see this key press.
                return true;
            }
        }
    }
    return EntryDialog::eventFilter(watched, event);
}

// Fills the local boxes from the session's user settings, then the officers, site markups and
// hospital row from the database; each database part runs under its own guard, so a failure leaves
// only that part empty.
void frmOptions::showSettings()
{
    app::Session& s = app::session();
    const app::UserSettings& u = s.settings;
    txtLocalServer->setText(u.LocalServer);
    showDefaultLocation();
    txtRoundInPatient->setText(app::plainDecimal(u.InPatientRounding));
    txtRoundOutPatient->setText(app::plainDecimal(u.OutPatientRounding));
    txtMarkupIn->setText(app::plainDecimal(u.DefaultMarkupIn));
    txtMarkupOut->setText(app::plainDecimal(u.DefaultMarkupOut));
    chkInPatient->setChecked(u.AutoComputePriceIn);
    chkOutPatient->setChecked(u.AutoComputePriceOut);
    const bool days[] = {u.Monday, u.Tuesday, u.Wednesday, u.Thursday, u.Friday, u.Saturday, u.Sunday};
    for (int i = 0; i < 7; ++i)
        chkSched[std::size_t(i)]->setChecked(days[i]);
    // A session without an employee object gets one here, so the default officers can be read even
    // before any employee was loaded.
    app::guarded([&] {
        if (!s.Employee)
            s.Employee = std::make_shared<app::clsEmployee>();
        s.Employee->GetDefaultEmployee();
        forms::showWhole(txtRO, s.Employee->ReceivingOfficerID);
        lblRO->setText(s.Employee->ReceivingOfficer);
        forms::showWhole(txtVO, s.Employee->ValidatingOfficerID);
        lblVO->setText(s.Employee->ValidatingOfficer);
    }, {}, this);
    showSiteMarkups();
    showHospitalRow();
    lblServer->setText(s.CurrentUser ? s.CurrentUser->ServerName() : QString());
    // The For Order frame is shown for one client name only; checkNumbers and save read
    // forOrderShown_ to decide whether to check and store txtForOrderRounding.
    forOrderShown_ = s.hospital.ClientName == QLatin1String("ZEB");
    fraForOrder->setVisible(forOrderShown_);
}

// Fills the location list, then makes the box show the stored default even when that default is
// not in the list.
void frmOptions::showDefaultLocation()
{
    const QString stored = app::session().settings.DefaultLocation;
    app::LoadLocation(cboLocation, false, true, true, false, false);
    // The list holds the warehouses; a default elsewhere (a pharmacy, say)
    // is shown beside them, so that the window shows what Save keeps.
    if (!stored.isEmpty() && app::comboCode(cboLocation) != stored)
        app::guarded([&] {
            model::clsLocation location;
            location.ActiveConnection = &app::session().database();
            // When the stored location cannot be loaded, the box keeps whatever the list selected.
            if (!location.LoadLocation(stored))
                return;
            cboLocation->addItem(location.Description, stored);
            app::selectComboCode(cboLocation, stored);
        }, {}, this);
    // shownLocation_ records what the box showed at opening; save changes the default only when
    // the user picks a different code.
    shownLocation_ = app::comboCode(cboLocation);
}

// Each markup box shows only for its own client name, and only when the hospital info flags that
// markup; fraOthers hides when neither applies.
void frmOptions::showSiteMarkups()
{
    const app::HospitalInfo& h = app::session().hospital;
    belvoraShown_ = h.ClientName == QLatin1String("ZOKELVAR") && h.isBelvoraMarkUp;
    hmoShown_ = h.ClientName == QLatin1String("BRAQ") && h.isHMOMarkUp;
    fraOthers->setVisible(belvoraShown_ || hmoShown_);
    for (QWidget* w : {static_cast<QWidget*>(lblBELVORA), static_cast<QWidget*>(txtBELVORA)})
        w->setVisible(belvoraShown_);
    for (QWidget* w : {static_cast<QWidget*>(lblHMO), static_cast<QWidget*>(txtHMO)})
        w->setVisible(hmoShown_);
    // When a markup table has no row, its box stays empty, which checkNumbers reads as 0, so save
    // then stores a markup of 0.
    app::guarded([&] {
        db::Database& db = app::session().database();
        if (belvoraShown_)
            if (const auto markup = siteMarkup(db, BelvoraMarkup))
                forms::showWhole(txtBELVORA, app::plainDecimal(*markup));
        if (hmoShown_)
            if (const auto markup = siteMarkup(db, HmoMarkup))
                forms::showWhole(txtHMO, app::plainDecimal(*markup));
    }, {}, this);
}

// storedForOrderRounding_ is reset first, so when there is no row or the read fails, a save with
// the For Order frame hidden stores 0.
void frmOptions::showHospitalRow()
{
    storedForOrderRounding_ = 0;
    app::guarded([&] {
        const auto row = app::session().database().selectOne(QStringLiteral("SELECT * FROM tbHospitalInfo LIMIT 1"));
        if (!row)
            return; // the hospital boxes stay empty
        forms::showWhole(txtDelivery, app::plainDecimal(row->number(QStringLiteral("POMonthsToDeliver"))));
        forms::showWhole(txtSSL, app::plainDecimal(row->number(QStringLiteral("SSL"))));
        (row->flag(QStringLiteral("isListCost")) ? optListCost : optAverage)->setChecked(true);
        (row->flag(QStringLiteral("MinimumOrAverage")) ? optMSL : optAC)->setChecked(true);
        chkCanConvert->setChecked(row->flag(QStringLiteral("IsCanConvert")));
        forms::showWhole(txtDOHUserName, row->text(QStringLiteral("DOHUserName")));
        forms::showWhole(txtDOHPassword, row->text(QStringLiteral("DOHPassword")));
        // Kept apart from the box so that save can write it back unchanged when the For Order
        // frame is hidden.
        storedForOrderRounding_ = row->number(QStringLiteral("ForOrderRounding"));
        txtForOrderRounding->setText(app::plainDecimal(storedForOrderRounding_));
    }, {}, this);
}

// Focus moves on only after a successful look-up; the receiving officer's box leads to the
// validating officer's, and the validating officer's box leads nowhere.
bool frmOptions::chooseOfficer(QLineEdit* id, QLabel* name, QWidget* next)
{
    if (!app::lookUpEmployee(app::sessionEmployee(), id, name, this))
        return false;
    if (next)
        next->setFocus();
    return true;
}

// A figure that is not numeric or cannot be stored gives a critical message and refuses the leave;
// otherwise the box is redrawn with its mask, and a negative figure such as -5 shows as 0.
bool frmOptions::markupLeft(QLineEdit* box, const QString& mask)
{
    if (!app::isNumeric(box->text()) || !app::isStorableFigure(app::textValue(box->text()))) {
        Prompt::message(InvalidEntry, {}, Prompt::Icon::Critical, Prompt::Buttons::Ok, this);
        return false;
    }
    const double value = app::textValue(box->text());
    box->setText(app::formatMask(value > 0 ? value : 0, mask));
    return true;
}

// This check never refuses the leave; the box can still hold bad text, which checkNumbers refuses
// at Save with the same words.
bool frmOptions::deliveryLeft(QLineEdit* box)
{
    // Told, and let go: "&Save" refuses it until it is mended.
    if (!app::isNumeric(box->text()))
        Prompt::message(InvalidDownTime, {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
    return true;
}

// Returning false keeps the user in the BELVORA box until it holds a number.
bool frmOptions::belvoraLeft()
{
    if (app::isNumeric(txtBELVORA->text()))
        return true;
    Prompt::message(InvalidNumber, {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
    return false;
}

// ValidateLocation also sets stockLocation, but that result is not used here.
bool frmOptions::locationLeft()
{
    // No location chosen is no location refused: saving then keeps the
    // stored one.
    if (cboLocation->currentIndex() < 0)
        return true;
    bool stockLocation = false;
    return app::ValidateLocation(cboLocation, stockLocation, true);
}

// Walks the boxes in array order and refuses only the first bad one, so the user mends one box at
// a time; a hidden box is skipped whatever it holds.
bool frmOptions::checkNumbers()
{
    struct NumberBox {
        QLineEdit* box;
        bool shown;
        // A reference is enough here, since it points at the namespace constants above, which
        // outlive the array.
        const QString& message;
        Prompt::Icon icon;
        // Kept on this computer, where no column's check refuses a figure
        // past what can be stored.
        bool local = false;
    };
    const NumberBox boxes[] = {
        {txtMarkupIn, true, InvalidEntry, Prompt::Icon::Critical, true},
        {txtMarkupOut, true, InvalidEntry, Prompt::Icon::Critical, true},
        {txtRoundInPatient, true, InvalidEntry, Prompt::Icon::Critical, true},
        {txtRoundOutPatient, true, InvalidEntry, Prompt::Icon::Critical, true},
        {txtDelivery, true, InvalidDownTime, Prompt::Icon::None},
        {txtSSL, true, InvalidDownTime, Prompt::Icon::None},
        {txtForOrderRounding, forOrderShown_, InvalidNumber, Prompt::Icon::None},
        {txtBELVORA, belvoraShown_, InvalidNumber, Prompt::Icon::None},
        {txtHMO, hmoShown_, InvalidNumber, Prompt::Icon::None},
    };
    for (const NumberBox& b : boxes) {
        const std::optional<double> value = boxNumber(b.box);
        // Every box must hold a number or be blank, and only the local boxes must also hold a
        // figure that can be stored; for example, a blank txtSSL reads 0 and passes.
        if (b.shown && (!value || (b.local && !app::isStorableFigure(*value)))) {
            refuse(b.box, b.message, b.icon, this);
            return false;
        }
    }
    return true;
}

// Refuses before any write, so a bad box leaves the database, the session and the local settings
// as they were.
void frmOptions::save()
{
    if (!checkNumbers())
        return;
    // After checkNumbers passes, value_or(0) only matters for blank or hidden boxes, and every
    // hidden box is either not stored or replaced by a stored value.
    const auto number = [](const QLineEdit* box) { return boxNumber(box).value_or(0); };
    const bool floorCeiling = optMSL->isChecked();
    app::guarded([&] {
        db::Database& db = app::session().database();
        // Each run of the lambda opens its own transaction, so the hospital row, the signatories
        // and the markups are committed together at tx.commit().
        db::retrying(db, [&] {
            db::Transaction tx(db);
            // Only the delivery months are rounded to two decimals; the ceiling buffer and the
            // for-order rounding are stored as typed.
            sp_Inv_UpdateHospitalInfo(db, twoDecimals(number(txtDelivery)), floorCeiling, number(txtSSL),
                                      optListCost->isChecked(), chkCanConvert->isChecked(), txtDOHUserName->text(),
                                      txtDOHPassword->text(),
                                      forOrderShown_ ? number(txtForOrderRounding) : storedForOrderRounding_);
            // A blank code leaves that officer unnamed; a typed code has already passed
            // checkEmployeeBox when its box was left.
            sp_Inv_TagSignatories(db, txtRO->text(), txtVO->text());
            if (belvoraShown_)
                storeSiteMarkup(db, BelvoraMarkup, twoDecimals(number(txtBELVORA)));
            if (hmoShown_)
                storeSiteMarkup(db, HmoMarkup, twoDecimals(number(txtHMO)));
            tx.commit();
        });
        // What the session and this computer keep follows the database.
        app::Session& s = app::session();
        // ForOrderMode follows the option button: 2 for floor-ceiling and 1 for min-stock, kept in
        // step with MinimumOrAverage.
        s.hospital.MinimumOrAverage = floorCeiling;
        s.hospital.ForOrderMode = floorCeiling ? 2 : 1;
        app::UserSettings& u = s.settings;
        // Only another location chosen changes the default: one the box
        // could not show (since removed) or a choice refused stays.
        if (const QString chosen = app::comboCode(cboLocation); !chosen.isEmpty() && chosen != shownLocation_)
            u.DefaultLocation = chosen;
        u.LocalServer = txtLocalServer->text();
        u.InPatientRounding = number(txtRoundInPatient);
        u.OutPatientRounding = number(txtRoundOutPatient);
        // Negative markups are saved as 0, matching what markupLeft shows in the box.
        u.DefaultMarkupIn = std::max(number(txtMarkupIn), 0.0);
        u.DefaultMarkupOut = std::max(number(txtMarkupOut), 0.0);
        u.AutoComputePriceIn = chkInPatient->isChecked();
        u.AutoComputePriceOut = chkOutPatient->isChecked();
        bool* days[] = {&u.Monday, &u.Tuesday, &u.Wednesday, &u.Thursday, &u.Friday, &u.Saturday, &u.Sunday};
        for (int i = 0; i < 7; ++i)
            *days[i] = chkSched[std::size_t(i)]->isChecked();
        // This runs only after the database writes succeed; if they throw, guarded reports the
        // error, and the session, the local settings and the open dialog are left as they were.
        app::SaveUserSettings(u);
        accept();
    }, {}, this);
}

} // namespace admin
