/*
 * Edits stock locations and departments in a build-file window. The constructor creates and lays
 * out every box, hides the site-specific parts and puts leave-checks on the days and division
 * boxes. loadRecord fills the form from clsLocation and two type lookups, checkRecord checks the
 * typed values, and writeRecord saves the location and its type IDs inside one retried
 * transaction. Division entry goes through one frmDivision picker, created on first use and shared
 * by the ".." button, the Enter key in the box and the leave-check. The picker's divisionChosen
 * signal writes the code and name back. The session's client name decides which optional parts
 * show and which are saved.
 */
#include "reference/frmBuildLocation.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/shared/code_lists.h"
#include "model/clsLocation.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"
#include "reference/frmDivision.h"
#include "reference/reference_procedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reference {

namespace {

// Window shape given to BuildFileWindow: the caption, the height and position in twips, a visible
// Print button, and the table and column that hold the description.
const forms::BuildFileWindow::Shape LocationShape{.caption = QStringLiteral("Build File (Location/Department)"),
                                           .heightTwips = 7440,
                                           .leftTwips = 100,
                                           .topTwips = 100,
                                           .print = forms::BuildFileWindow::PrintButton::Visible,
                                           .descriptionTable = QStringLiteral("tbInvLocation"),
                                           .descriptionColumn = QStringLiteral("Location")};

// Compares the session's hospital ClientName with site exactly. It is read again on every call, so
// each onLoad, load, check and write uses the current session.
bool atSite(const char* site)
{
    return app::session().hospital.ClientName == QLatin1String(site);
}

// A minimum contents length of 20 keeps the combo wide enough for type names even while its list
// is empty.
QComboBox* newCombo(const QString& name)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setMinimumContentsLength(20);
    return combo;
}

// Shows the location's type; a type no longer offered (inactive) is added
// to the list so that a save writes it back unchanged.
void showType(QComboBox* combo, const std::optional<db::Row>& type, const QString& codeColumn,
              const QString& nameColumn)
{
    // With no type row the combo's current selection is left as it is.
    if (!type)
        return;
    const QString code = type->text(codeColumn);
    if (app::selectComboCode(combo, code))
        return;
    const QString name = type->text(nameColumn);
    // When the row has no name, the code itself becomes the visible text. For example, code "7"
    // with an empty name shows "7".
    combo->addItem(name.isEmpty() ? code : name, code);
    // Reselects after adding, so the added item becomes the current one.
    app::selectComboCode(combo, code);
}

// No selection gives a null QString variant rather than an empty string, so the bound parameter
// for that type column carries no value.
QVariant typeCode(const QComboBox* combo)
{
    const QString code = app::comboCode(combo);
    return code.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(code);
}

} // namespace

frmBuildLocation::frmBuildLocation(QWidget* parent) : forms::BuildFileWindow(LocationShape, parent)
{
    setObjectName(QStringLiteral("frmBuildLocation"));
    txtMarkup = forms::newBox(QStringLiteral("txtMarkup"), 50);
    txtMarkup->setAlignment(Qt::AlignCenter);
    txtMarkup->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    cboLocationType = newCombo(QStringLiteral("cboLocationType"));
    cboBusinessType = newCombo(QStringLiteral("cboBusinessType"));
    txtDivision = forms::newBox(QStringLiteral("txtDivision"));
    cmdDiv = forms::newButton(QStringLiteral("cmdDiv"), QStringLiteral(".."));
    txtName = forms::newBox(QStringLiteral("txtName"), 0, true);
    txtCeilingDays = forms::newBox(QStringLiteral("txtCeilingDays"));
    txtFloorDays = forms::newBox(QStringLiteral("txtFloorDays"));
    txtLTDays = forms::newBox(QStringLiteral("txtLTDays"));
    // Groups the three inventory-days boxes and their captions, so onLoad can show or hide them
    // all with one call.
    frmBuffer = new QWidget;
    frmBuffer->setObjectName(QStringLiteral("frmBuffer"));
    {
        auto* days = new QHBoxLayout(frmBuffer);
        days->setContentsMargins(0, 0, 0, 0);
        days->addWidget(forms::newCaption(QStringLiteral("Inventory Days"), {}, true));
        const QList<QPair<QString, QLineEdit*>> boxes{{QStringLiteral("Ceiling"), txtCeilingDays},
                                                      {QStringLiteral("Buffer"), txtFloorDays},
                                                      {QStringLiteral("Lead Time"), txtLTDays}};
        // Each box gets a blue caption before it and "Day/s" after it.
        for (const auto& [caption, box] : boxes) {
            days->addWidget(forms::newCaption(caption, QStringLiteral("blue")));
            days->addWidget(box);
            days->addWidget(forms::newCaption(QStringLiteral("Day/s")));
        }
    }
    chkWarehouse = forms::newCheck(QStringLiteral("chkWarehouse"), QStringLiteral("Warehouse "));
    chkDispensingArea = forms::newCheck(QStringLiteral("chkDispensingArea"), QStringLiteral("Dispensing Area"));
    chkPO = forms::newCheck(QStringLiteral("chkPO"), QStringLiteral("Allowed for P.O."));
    chkisFentiqPrice = forms::newCheck(QStringLiteral("chkisFentiqPrice"), QStringLiteral("Supply Price Formula (ListCost  * 1.6)"));
    chkExclude = forms::newCheck(QStringLiteral("chkExclude"), QStringLiteral("Exclude in Price Update"));
    lblPrefix = forms::newCaption(QStringLiteral("Prefix PO"), QStringLiteral("red"));
    lblPrefix->setObjectName(QStringLiteral("lblPrefix"));
    txtPrefixPO = forms::newBox(QStringLiteral("txtPrefixPO"));
    txtPrefixRR = forms::newBox(QStringLiteral("txtPrefixRR"));
    txtPrefixWD = forms::newBox(QStringLiteral("txtPrefixWD"));
    // Ties each box to the tbInvLocation column it is saved to.
    forms::limitToColumns(QStringLiteral("tbInvLocation"),
                          {{txtPrefixPO, QStringLiteral("POPrefix")}, {txtPrefixRR, QStringLiteral("RRPrefix")},
                           {txtPrefixWD, QStringLiteral("WDPrefix")}, {txtDivision, QStringLiteral("DivisionID")}});

    // Each row is a caption and its widgets; a nullptr caption gives a row with no label.
    layOutEdit({codeRow(QStringLiteral("Location Code")),
                {forms::newCaption(QStringLiteral("Mark-Up Rate"), QStringLiteral("blue"), true), {txtMarkup}},
                descriptionRow(),
                statusRow(),
                {forms::newCaption(QStringLiteral("Location Type")), {cboLocationType}},
                {forms::newCaption(QStringLiteral("Business Type")), {cboBusinessType}},
                {forms::newCaption(QStringLiteral("Division Code")), {txtDivision, cmdDiv, txtName}},
                {nullptr, {frmBuffer}},
                {nullptr, {chkWarehouse, chkDispensingArea, chkPO}},
                {nullptr, {chkisFentiqPrice, chkExclude}},
                {lblPrefix, {txtPrefixPO}},
                {forms::newCaption(QStringLiteral("Prefix RR"), QStringLiteral("red")), {txtPrefixRR}},
                {forms::newCaption(QStringLiteral("Prefix WD"), QStringLiteral("red")), {txtPrefixWD}}});
    // The days frame is shown again in onLoad at one site only. The PO prefix label and box stay
    // hidden, although loadRecord and writeRecord still read and write txtPrefixPO.
    frmBuffer->hide();
    lblPrefix->hide();
    txtPrefixPO->hide();

    // The button opens the picker with the box's current text as its search.
    connect(cmdDiv, &QPushButton::clicked, this, &frmBuildLocation::openDivisionPicker);
    // Runs before the Edit/Add tab's Enter-as-Tab, which then still moves on.
    txtDivision->installEventFilter(this);
    // Moving focus to Cancel or to the tab bar skips these leave-checks, so a bad value can still
    // be abandoned.
    const QList<QWidget*> exempt{cmdCancel, tabBuildFile->tabBar()};
    forms::ValidateOnLeave::installOn(
        txtCeilingDays, [this] { return checkDays(txtCeilingDays, QStringLiteral("Invalid Ceiling Buffer...")); },
        exempt);
    // The division check also exempts cmdDiv, so clicking the button opens the picker instead of
    // first refusing the typed text.
    forms::ValidateOnLeave::installOn(
        txtFloorDays, [this] { return checkDays(txtFloorDays, QStringLiteral("Invalid Buffer...")); }, exempt);
    // A division typed is one looked up, or Save stores it beside another's name.
    forms::ValidateOnLeave::installOn(txtDivision, [this] { return checkDivision(); },
                                      exempt + QList<QWidget*>{cmdDiv});
}

// Both type lists are reloaded each time the window loads, so types activated since the last load
// appear. The division box and button are enabled only at the division site.
void frmBuildLocation::onLoad()
{
    LoadLocationTypeCombo();
    LoadBusinessTypeCombo();
    frmBuffer->setVisible(atSite("KOVA"));
    // Only a site with divisions keeps them with its locations.
    const bool divisions = atSite("NOLTA");
    txtDivision->setEnabled(divisions);
    cmdDiv->setEnabled(divisions);
}

// Clears the list first, so a query that fails inside app::guarded leaves it empty rather than
// stale. Only types with Status 'A' are listed, sorted by name, with LocationType shown and
// LocationTypeID kept as the code.
void frmBuildLocation::LoadLocationTypeCombo()
{
    cboLocationType->clear();
    app::guarded(
        [this] {
            app::fillCombo(cboLocationType,
                           connection().select(QStringLiteral("SELECT LocationType, LocationTypeID FROM tbInvLocationType "
                                                              "WHERE Status = 'A' ORDER BY LocationType")),
                           QStringLiteral("LocationType"), QStringLiteral("LocationTypeID"));
        },
        {}, this);
}

// Same as the location-type list, built from the active rows of tbInvBusinessType.
void frmBuildLocation::LoadBusinessTypeCombo()
{
    cboBusinessType->clear();
    app::guarded(
        [this] {
            app::fillCombo(cboBusinessType,
                           connection().select(QStringLiteral("SELECT BusinessType, BusinessTypeID FROM tbInvBusinessType "
                                                              "WHERE Status = 'A' ORDER BY BusinessType")),
                           QStringLiteral("BusinessType"), QStringLiteral("BusinessTypeID"));
        },
        {}, this);
}

// The warehouse and dispensing flags show "Yes" when they are 0, matching the inverted checkboxes
// in loadRecord and writeRecord. Status 'I' shows as "Inactive" and any other value as "Active".
forms::Listing frmBuildLocation::listing(const db::Dialect& dialect, const forms::ListFilter& filter) const
{
    return forms::listingOf(dialect,
                     QStringLiteral("SELECT LocationID AS Code, Location, "
                                    "CASE WHEN isWareHouse = 0 THEN 'Yes' ELSE 'No' END AS WareHouse, "
                                    "CASE WHEN isDispensingArea = 0 THEN 'Yes' ELSE 'No' END AS DispensingArea, "
                                    "CASE WHEN Status = 'I' THEN 'Inactive' ELSE 'Active' END AS Status, "
                                    "CASE WHEN isFentiqPrice = 1 THEN 'Yes' ELSE 'No' END AS SupplyPriceFormula "
                                    "FROM tbInvLocation"),
                     QStringLiteral("Location"), QStringLiteral("LocationID"), QStringLiteral("Status"), filter,
                     {QStringLiteral("Code"), QStringLiteral("Location/Department"), QStringLiteral("WareHouse"),
                      QStringLiteral("Dispensing Area"), QStringLiteral("Status"),
                      QStringLiteral("Supply Price Formula")});
}

// The base class clears the shared fields. Index -1 leaves both combos with no selection, which
// typeCode turns into a null value.
void frmBuildLocation::clearRecord()
{
    forms::BuildFileWindow::clearRecord();
    for (QLineEdit* box : {txtMarkup, txtDivision, txtName, txtCeilingDays, txtFloorDays, txtLTDays, txtPrefixPO,
                           txtPrefixRR, txtPrefixWD})
        box->clear();
    for (QCheckBox* box : {chkWarehouse, chkDispensingArea, chkPO, chkisFentiqPrice, chkExclude})
        box->setChecked(false);
    cboLocationType->setCurrentIndex(-1);
    cboBusinessType->setCurrentIndex(-1);
}

// New records start with "0" in each days box, so they pass checkDays and checkRecord unchanged.
void frmBuildLocation::showNewRecord()
{
    forms::BuildFileWindow::showNewRecord();
    for (QLineEdit* box : {txtCeilingDays, txtFloorDays, txtLTDays})
        box->setText(QStringLiteral("0"));
}

// When the load fails, it returns false before touching any box.
bool frmBuildLocation::loadRecord(const QString& key)
{
    model::clsLocation location;
    location.ActiveConnection = &connection();
    if (!location.LoadLocation(key))
        return false;
    // Kept so that writeRecord can hand the same RowVersion back to Update.
    ShownVersion = location.RowVersion;
    txtCode->setText(location.Code);
    forms::showWhole(txtDescription, location.Description);
    showStatus(location.Status);
    // Both flags are stored inverted: 0 means checked, and writeRecord stores a checked box as 0.
    chkWarehouse->setChecked(location.IsWareHouse == 0);
    chkDispensingArea->setChecked(location.isDispensingArea == 0);
    chkPO->setChecked(location.AllowedForPO);
    forms::showWhole(txtPrefixRR, location.RRPrefix);
    forms::showWhole(txtPrefixPO, location.POPrefix);
    forms::showWhole(txtPrefixWD, location.WDPrefix);
    chkisFentiqPrice->setChecked(location.IsFentiqPrice);
    forms::showWhole(txtMarkup, forms::plainNumber(location.MarkUp));
    chkExclude->setChecked(location.ExcludePriceUpdate);
    // The days are shown only at that site; elsewhere the boxes keep whatever they already held.
    if (atSite("KOVA")) {
        txtCeilingDays->setText(forms::plainNumber(location.CeilingDays));
        txtFloorDays->setText(forms::plainNumber(location.FloorDays));
        txtLTDays->setText(forms::plainNumber(location.LTDays));
    }
    // Both types are looked up by the location code. A missing type leaves its combo's selection
    // unchanged.
    showType(cboLocationType, Inventory_GetLocationType(connection(), location.Code),
             QStringLiteral("LocationTypeID"), QStringLiteral("LocationType"));
    showType(cboBusinessType, Inventory_GetBusinessType(connection(), location.Code),
             QStringLiteral("BusinessTypeID"), QStringLiteral("BusinessType"));
    // The division is shown at every site, even where its box is disabled.
    forms::showWhole(txtDivision, location.DivID);
    txtName->setText(location.DivName());
    return true;
}

// A number passes. A negative number is replaced by "0" and still passes, so "-3" becomes "0" and
// returns true. Text that is not a number shows the message and returns false.
bool frmBuildLocation::checkDays(QLineEdit* box, const QString& message)
{
    const std::optional<double> days = forms::typedNumber(box->text());
    if (!days) {
        app::Prompt::message(message, {}, app::Prompt::Icon::None, app::Prompt::Buttons::Ok, this);
        return false;
    }
    if (*days < 0)
        box->setText(QStringLiteral("0"));
    return true;
}

// An empty box is accepted and clears the division name beside it.
bool frmBuildLocation::checkDivision()
{
    if (txtDivision->text().trimmed().isEmpty()) {
        txtName->clear();
        return true;
    }
    // A division the window wrote there (the record's, or one chosen) stands.
    if (!txtDivision->isModified())
        return true;
    // Any text that is not a number is treated as a name.
    if (!forms::typedNumber(txtDivision->text())) {
        // A name: the picker opens on it, as Enter opens it.
        openDivisionPicker();
        return false;
    }
    // When the picker finds a division, its answer is written into the box, which clears the
    // modified flag. So a flag that is still set means no active division matched. For example,
    // "12" with no division 12 is refused.
    takeDivisionCode();
    if (!txtDivision->isModified())
        return true;
    app::Prompt::message(QStringLiteral("Invalid Division Code..."), {}, app::Prompt::Icon::Critical,
                         app::Prompt::Buttons::Ok, this);
    return false;
}

bool frmBuildLocation::checkRecord()
{
    // The mark-up must be a number and not negative. The third argument also lets an empty box
    // through.
    if (!forms::checkedNumber(txtMarkup->text(), forms::NumberRule::NotNegative, true))
        return refuse(txtMarkup, QStringLiteral("Invalid Mark-Up Rate..."));
    // The days are checked again when saving. A failure puts focus on the box that failed.
    if (atSite("KOVA")) {
        for (const auto& [box, message] : {std::pair{txtCeilingDays, QStringLiteral("Invalid Ceiling Buffer...")},
                                           std::pair{txtFloorDays, QStringLiteral("Invalid Buffer...")}}) {
            if (!checkDays(box, message)) {
                box->setFocus();
                return false;
            }
        }
        // Unlike the other two boxes, a negative lead time is refused rather than replaced by 0.
        if (!forms::checkedNumber(txtLTDays->text(), forms::NumberRule::NotNegative))
            return refuse(txtLTDays, QStringLiteral("Invalid Lead Time..."));
    }
    const QString division = txtDivision->text().trimmed();
    // At the division site, a non-empty code must be 1 to 4 digits. "0123" passes, while "12345"
    // and "12a" are refused. An empty code is allowed.
    if (atSite("NOLTA") && !division.isEmpty() && !QRegularExpression(QStringLiteral("^\\d{1,4}$")).match(division).hasMatch())
        return refuse(txtDivision, QStringLiteral("Invalid Division Code..."));
    return true;
}

void frmBuildLocation::writeRecord()
{
    db::Database& db = connection();
    // The location and its two types are one change.
    db::retrying(db, [&] {
        db::Transaction tx(db);
        model::clsLocation location;
        location.ActiveConnection = &db;
        location.RowVersion = ShownVersion;
        location.Code = txtCode->text();
        location.Description = txtDescription->text().trimmed();
        // Inverted flags, as in loadRecord: a checked box is stored as 0.
        location.IsWareHouse = chkWarehouse->isChecked() ? 0 : 1;
        location.isDispensingArea = chkDispensingArea->isChecked() ? 0 : 1;
        location.AllowedForPO = chkPO->isChecked();
        location.Status = status();
        location.RRPrefix = txtPrefixRR->text();
        location.POPrefix = txtPrefixPO->text();
        location.IsFentiqPrice = chkisFentiqPrice->isChecked();
        // Dereferences without a check; this relies on checkRecord having accepted the same text.
        location.MarkUp = *forms::checkedNumber(txtMarkup->text(), forms::NumberRule::NotNegative, true);
        location.ExcludePriceUpdate = chkExclude->isChecked();
        // The days are set only at that site; other sites never set them here.
        if (atSite("KOVA")) {
            location.CeilingDays = *forms::typedNumber(txtCeilingDays->text());
            location.FloorDays = *forms::typedNumber(txtFloorDays->text());
            location.LTDays = *forms::typedNumber(txtLTDays->text());
        }
        // Elsewhere the record keeps the division it has.
        if (atSite("NOLTA"))
            location.DivID = txtDivision->text().trimmed();
        location.WDPrefix = txtPrefixWD->text();
        location.Update();
        // The type IDs are written by a separate UPDATE keyed on the location code, after Update
        // and before the commit. A combo with no selection writes a null value.
        db.exec(QStringLiteral("UPDATE tbInvLocation SET LocationTypeID = ?, BusinessTypeID = ? WHERE LocationID = ?"),
                {typeCode(cboLocationType), typeCode(cboBusinessType), location.Code});
        tx.commit();
    });
}

void frmBuildLocation::onPrint()
{
    printReport(QStringLiteral("rptLocationTable.rpt"), QStringLiteral("Location Table"));
}

// The picker is created once, with this window as its parent. The connection is made only then, so
// later calls do not add a second handler.
frmDivision* frmBuildLocation::divisionPicker()
{
    if (!picker_) {
        picker_ = new frmDivision(this);
        connect(picker_, &frmDivision::divisionChosen, this, [this](const QString& code, const QString& name) {
            // Writes the chosen code with showWhole and the name into the name box. checkDivision
            // relies on this to tell a found code from one that was not found.
            forms::showWhole(txtDivision, code);
            txtName->setText(name);
        });
    }
    return picker_;
}

// The picker is shown before its list is refreshed with the box's text as the search.
void frmBuildLocation::openDivisionPicker()
{
    frmDivision* picker = divisionPicker();
    picker->txtSearch->setText(txtDivision->text());
    picker->show();
    picker->RefreshList(1);
}

void frmBuildLocation::takeDivisionCode()
{
    // Taken at once, without showing the picker; a code no active division
    // has leaves both boxes as they are.
    frmDivision* picker = divisionPicker();
    picker->txtSearch->setText(txtDivision->text());
    picker->RefreshList(2);
    // Hidden again afterwards, so the picker is reused without being seen.
    picker->DivisionChoose();
    picker->hide();
}

// Closes the picker together with the window. The object is kept for the next use.
void frmBuildLocation::onClose()
{
    if (picker_)
        picker_->close();
}

// On Enter, numeric text is taken at once, and false is returned so the key still moves focus on.
// Text that is not a number opens the picker and consumes the key. Other keys on the division box
// pass through, and every other object goes to the base filter.
bool frmBuildLocation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDivision && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (forms::typedNumber(txtDivision->text())) {
                takeDivisionCode();
            } else {
                // The picker opened takes the key: the keys stay in the box.
                openDivisionPicker();
                return true;
            }
        }
        return false;
    }
    return forms::BuildFileWindow::eventFilter(watched, event);
}

} // namespace reference
