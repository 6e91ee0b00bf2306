// The field rules of the product master's Edit/Add tab: number boxes, the
// supplier, unit, manufacturer and group code boxes, the DOH code lock, the
// quantity key filter, the check boxes, the discount, and the barcode with
// its bin card. The click rules run on the user's clicks only.
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/checks/InputChecks.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/checks.h"
#include "items/BarcodeView.h"
#include "items/frmBuildProduct.h"
#include "items/item_rules.h"
#include "items/items_procedures.h"
#include "items/window_helpers.h"
#include "model/CodeTables.h"
#include "model/clsSupplier.h"
#include "model/clsUnitOfMeasure.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>

namespace items {

namespace {

using Found = LookupCodeBox::Found;

// Looks up the typed text through a fresh clsSupplier on the given connection. No match gives
// nullopt; a match gives the supplier's ID and name for the code box to show. The supplier and
// manufacturer boxes both search with it, so a manufacturer code is a supplier ID.
std::optional<Found> searchSupplier(db::Database& db, const QString& text)
{
    model::clsSupplier supplier;
    supplier.ActiveConnection = &db;
    if (!supplier.SearchSupplier(text))
        return std::nullopt;
    return Found{supplier.SupplierID, supplier.SupplierName};
}

} // namespace

void frmBuildProduct::connectRules()
{
    // Cancel and the tab bar are passed as exempt to every leave rule and code box below.
    const QList<QWidget*> exempt{cmdCancel, tabBuildFile->tabBar()};
    // A box's rule runs when the user typed in it: passing through a box
    // that shows the stored value changes nothing.
    const auto onLeave = [&](QLineEdit* box, std::function<bool()> check) {
        checkWhenEdited(box, std::move(check), exempt);
    };
    // The list cost and both markup boxes share one precision and default argument pair (5, "0");
    // down time takes (2, "0.00").
    onLeave(txtListCost, [this] { return checkNumberBox(this, txtListCost, QStringLiteral("Invalid entry..."), 5, QStringLiteral("0")); });
    onLeave(txtMarkupIn, [this] {
        return checkNumberBox(this, txtMarkupIn, QStringLiteral("Invalid In-patient Markup..."), 5, QStringLiteral("0"));
    });
    onLeave(txtMarkupOut, [this] {
        return checkNumberBox(this, txtMarkupOut, QStringLiteral("Invalid Out-patient Markup..."), 5, QStringLiteral("0"));
    });
    onLeave(txtDownTime,
            [this] { return checkNumberBox(this, txtDownTime, QStringLiteral("Invalid entry..."), 2, QStringLiteral("0.00")); });
    onLeave(txtPacking, [this] { return checkPacking(); });
    onLeave(txtValue, [this] { return checkDiscountValue(); });
    onLeave(txtBarCode, [this] { return checkBarcode(); });
    // The expiry date is a QDateEdit, not a QLineEdit, so it goes to ValidateOnLeave directly
    // rather than through checkWhenEdited.
    forms::ValidateOnLeave::installOn(
        dtpExpiry,
        [this] {
            checkDiscountExpiry();
            return true; // a warning only
        },
        exempt);

    // The index ties each code box to the "..." button at the same index of cmdSearch and to its
    // slot in codeBoxes_. That button joins the exempt list, so moving to it from its own box runs
    // no lookup.
    const auto codeBox = [&](int index, QLineEdit* code, QLineEdit* name, LookupCodeBox::Search search) {
        codeBoxes_[index] = new LookupCodeBox(code, name, cmdSearch[index], std::move(search), exempt + QList<QWidget*>{cmdSearch[index]});
    };
    codeBox(0, txtSupplierCode, txtSupplierName, [this](const QString& text) { return searchSupplier(connection(), text); });
    // Unit codes are numeric, so the code box receives QString::number of the stored code.
    codeBox(1, txtUOMCode, txtUOMDesc, [this](const QString& text) -> std::optional<Found> {
        model::clsUnitOfMeasure unit;
        unit.ActiveConnection = &connection();
        if (!unit.SearchUOM(text))
            return std::nullopt;
        return Found{QString::number(unit.Code), unit.Description};
    });
    codeBox(2, txtManufacturer, txtManufacturerName,
            [this](const QString& text) { return searchSupplier(connection(), text); });
    // Searches clsGroupType through its SearchUOM method, in the same shape as the unit box.
    codeBox(3, txtGroupCode, txtGroupDescription, [this](const QString& text) -> std::optional<Found> {
        model::clsGroupType groupType;
        groupType.ActiveConnection = &connection();
        if (!groupType.SearchUOM(text))
            return std::nullopt;
        return Found{QString::number(groupType.Code), groupType.Description};
    });

    // With this window as the filter, the key events of both boxes pass through this window's
    // eventFilter first.
    txtDOHCode->installEventFilter(this);
    txtQty->installEventFilter(this);
    // QComboBox::activated fires on a user's choice only, so filling or setting the class from
    // code does not relock the DOH box.
    connect(cboClass, &QComboBox::activated, this, [this] { lockDOHCode(); });
    // QCheckBox::clicked does not fire on setChecked, so showing a stored record runs none of
    // these check-box rules.
    connect(chkHMO, &QCheckBox::clicked, this, [this] { showSiteMarkup(chkHMO, lblHMOMarkUp); });
    connect(chkBelvora, &QCheckBox::clicked, this, [this] { onBelvoraClicked(); });
    connect(chkMedicare, &QCheckBox::clicked, this, [this] { onMedicareClicked(); });
    connect(chkNonMedicare, &QCheckBox::clicked, this, [this] { onNonMedicareClicked(); });
    // Each Medicare-type option reapplies the type rule on its click.
    for (QRadioButton* option : optMT)
        connect(option, &QRadioButton::clicked, this, [this] { applyMedicareType(); });
    connect(chkWithContract, &QCheckBox::clicked, this, [this] { onContractClicked(); });
    for (QRadioButton* option : {optAmount, optPercent})
        connect(option, &QRadioButton::clicked, this, [this] { txtValue->setEnabled(true); });
    // The picture follows the typing.
    connect(txtBarCode, &QLineEdit::textChanged, barcode, &BarcodeView::setCode);
    connect(cmdPrintBar, &QPushButton::clicked, this, [this] { printBinCard(); });
}

// ---- Number boxes ----------------------------------------------------------------

bool frmBuildProduct::checkPacking()
{
    // Whole pieces, halves to the even number; a packing of 0 is kept as 0.
    // Typed, the box holds too few digits for a packing past the column's
    // whole number; pasted over a wider stored one it can, and is refused.
    const std::optional<double> value = forms::typedNumber(txtPacking->text());
    // Rounds to a whole number with std::llrint and turns any negative result into "1". For
    // example, 2.5 gives "2", 3.5 gives "4", 0 gives "0" and -2 gives "1".
    const auto pieces = [](double v) {
        const qint64 whole = std::llrint(v);
        return whole < 0 ? QStringLiteral("1") : QString::number(whole);
    };
    // When value is empty, fits is false and the || on the next line short-circuits, so *value is
    // never read.
    const bool fits = value && std::fabs(*value) <= app::PackingLimit;
    // A putFigure that fails is refused with the same message as a number out of range.
    if (!fits || !forms::putFigure(txtPacking, pieces(*value))) {
        app::Prompt::message(QStringLiteral("Invalid Packing..."), {}, app::Prompt::Icon::None,
                             app::Prompt::Buttons::Ok, this);
        return false;
    }
    return true;
}

bool frmBuildProduct::checkDiscountValue()
{
    // An empty box means no discount and is always accepted.
    if (txtValue->text().trimmed().isEmpty())
        return true;
    const QString invalid = QStringLiteral("Invalid Discount Rate/Amount.");
    // The general number check runs first. The percent bound is added only when Percent is chosen,
    // so an amount gets no upper bound here.
    if (!checkNumberBox(this, txtValue, invalid, 2, QStringLiteral("0")))
        return false;
    // A percentage takes at most the whole price off.
    if (optPercent->isChecked() && !forms::checkedNumber(txtValue->text(), forms::NumberRule::Percent)) {
        app::Prompt::message(invalid, {}, app::Prompt::Icon::None, app::Prompt::Buttons::Ok, this);
        return false;
    }
    return true;
}

void frmBuildProduct::checkDiscountExpiry()
{
    // The warning needs a typed discount, and the date counts as too early when it is today or
    // earlier. The date itself is left as chosen.
    if (!txtValue->text().trimmed().isEmpty() && dtpExpiry->date() <= QDate::currentDate())
        app::Prompt::message(QStringLiteral("Discount Expiry Date must be later than today."), {},
                             app::Prompt::Icon::None, app::Prompt::Buttons::Ok, this);
}

// ---- Code locks and check boxes ---------------------------------------------------

void frmBuildProduct::lockDOHCode()
{
    QString kind;
    // If the lookup fails, kind stays empty, which is not "D", so the DOH box ends up read-only.
    app::guarded([&] { kind = classificationType(connection(), cboClass->currentText()); }, {}, this);
    // Only a drug class carries a DOH item code.
    txtDOHCode->setReadOnly(kind != QLatin1String("D"));
}

void frmBuildProduct::showSiteMarkup(QCheckBox* box, QLabel* label)
{
    // The label is cleared first, so an unchecked box, or a failed or empty markup lookup, leaves
    // it blank.
    label->clear();
    if (!box->isChecked())
        return;
    std::optional<double> markup;
    // Only chkHMO reads the HMO markup; any other box passed here reads the Belvora one.
    app::guarded([&] { markup = box == chkHMO ? hmoMarkup(connection()) : belvoraMarkup(connection()); }, {}, this);
    if (markup)
        label->setText(forms::plainNumber(*markup) + QLatin1Char('%'));
}

void frmBuildProduct::onBelvoraClicked()
{
    showSiteMarkup(chkBelvora, lblBelvoraMarkup);
    // Checking Belvora leaves the markup boxes as they are; only unchecking clears and unlocks
    // them.
    if (chkBelvora->isChecked())
        return;
    // An item leaving the site's markup gets its markups typed anew.
    for (QLineEdit* box : {txtMarkupIn, txtMarkupOut}) {
        box->clear();
        box->setReadOnly(false);
    }
}

void frmBuildProduct::onMedicareClicked()
{
    // Checking Medicare greys and unchecks Non-Medicare; unchecking it re-enables Non-Medicare,
    // still unchecked. setChecked emits no clicked, so the other handler does not run.
    chkNonMedicare->setEnabled(!chkMedicare->isChecked());
    chkNonMedicare->setChecked(false);
}

void frmBuildProduct::onNonMedicareClicked()
{
    // The mirror of onMedicareClicked: Medicare is unchecked first, then greyed for as long as
    // Non-Medicare is checked.
    chkMedicare->setChecked(false);
    chkMedicare->setEnabled(!chkNonMedicare->isChecked());
}

void frmBuildProduct::applyMedicareType()
{
    // Only the fourth Medicare-type option opens the other-type frame and its options; any other
    // choice greys them and clears categoryGroup_.
    const bool other = optMT[3]->isChecked();
    fraOT->setEnabled(other);
    for (QRadioButton* option : optOT)
        option->setEnabled(other);
    if (!other)
        forms::clearOptions(categoryGroup_);
    // For a Non-Medicare item, the other-type choice is forced to its third option, with the first
    // two greyed.
    if (other && chkNonMedicare->isChecked()) {
        optOT[0]->setEnabled(false);
        optOT[1]->setEnabled(false);
        optOT[2]->setChecked(true);
    }
}

void frmBuildProduct::onContractClicked()
{
    // Unchecking clears the due date. The save reads that box as MM/dd/yyyy, so an empty box
    // becomes an invalid QDate.
    if (chkWithContract->isChecked())
        txtDueDate->setFocus();
    else
        txtDueDate->clear();
}

// ---- Barcode ------------------------------------------------------------------

bool frmBuildProduct::checkBarcode()
{
    bool taken = false;
    // The product's own code goes along with the barcode. If the lookup fails, taken stays false
    // and the barcode is accepted.
    app::guarded([&] { taken = app::IsBarcodeTaken(connection(), txtBarCode->text().trimmed(), txtCode->text().trimmed()); },
                 {}, this);
    if (!taken)
        return true;
    // A taken barcode is cleared without a message here. Through the textChanged connection, the
    // barcode picture is also reset to the empty code.
    txtBarCode->clear();
    return false;
}

void frmBuildProduct::printBinCard()
{
    // The wait cursor lasts for the whole function, including the report launch.
    const app::WaitCursor wait;
    const BarcodeChoice choice = barcode->choice();
    // The symbology comes from the picture's current choice, converted to a drawable one and then
    // to the report layout's name.
    const QString symbology = layoutSymbology(drawableSymbology(choice));
    app::guarded(
        [&] {
            // The report takes four parameters in order: name and description joined by a space,
            // generic name, trimmed barcode and symbology.
            app::PrepareReport(QStringLiteral("rptBinCard.rpt"),
                               {txtProductName->text() + QLatin1Char(' ') + txtProductDesc->text(),
                                txtGenericName->text(), txtBarCode->text().trimmed(), symbology});
            app::ShowReport(false, QStringLiteral("Item List - Classification"));
        },
        {}, this);
}

} // namespace items
