// The entry rules of the item-at-location window: the code of a new item,
// the number boxes, the selling prices proposed from the markups, and the
// floor, ceiling, VAT and ADS boxes. They change the boxes only; Save writes
// what the boxes show.
#include "items/frmBuildProductDept.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/shared/checks.h"
#include "app/shared/locations.h"
#include "items/window_helpers.h"
#include "model/clsItem.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace items {

using forms::plainNumber;

// Every line-edit rule below runs when focus leaves its box, and gets the same exempt list, so
// moving to Cancel or the tab bar is treated apart from leaving to any other widget.
void frmBuildProductDept::connectRules()
{
    // Cancel and the window's tab bar; both are handed to every rule registered here.
    const QList<QWidget*> exempt{cmdCancel, tabBuildFile->tabBar()};
    // A box's rule runs when the user typed in it: passing through a box
    // that shows the stored value changes nothing.
    const auto onLeave = [&](QLineEdit* box, std::function<bool()> check) {
        // The lambda adds only the exempt list, so each box below differs just in the check it
        // runs; a check returning false marks the box's entry as refused.
        checkWhenEdited(box, std::move(check), exempt);
    };
    onLeave(txtCode, [this] { return checkCode(); });
    onLeave(txtItemID, [this] { return checkConversionCode(); });
    // A new item's markups came from the master without typing: leaving
    // their boxes proposes the prices all the same.
    const auto newItem = [this] { return !txtCode->isReadOnly(); };
    // The extra predicate reports a new item by the code box still being editable; for an existing
    // item only typing in the markup box triggers this.
    checkWhenEdited(txtMarkupIn, [this] { return checkMarkup(true); }, exempt, newItem);
    checkWhenEdited(txtMarkupOut, [this] { return checkMarkup(false); }, exempt, newItem);
    // Selling prices typed by hand get only the number check; unlike the markups, they propose
    // nothing further.
    onLeave(txtSellingPriceIn,
            [this] { return checkNumberBox(this, txtSellingPriceIn, QStringLiteral("Invalid In-patient selling price..."), 5); });
    onLeave(txtSellingPriceOut, [this] {
        return checkNumberBox(this, txtSellingPriceOut, QStringLiteral("Invalid out-patient selling price..."), 5);
    });
    onLeave(txtMinimumStockLevel, [this] {
        return checkNumberBox(this, txtMinimumStockLevel, QStringLiteral("Invalid Minimum Stock Level..."), 0);
    });
    onLeave(txtAverageConsumption, [this] {
        return checkNumberBox(this, txtAverageConsumption, QStringLiteral("Invalid Average Consumption..."), 0);
    });
    onLeave(txtLC, [this] { return checkCompanyListCost(); });
    // These two checks always return true: a non-number in the floor or ceiling box gets a message
    // but is not refused, unlike the price and stock boxes.
    onLeave(txtFloor, [this] {
        checkLevelBox(txtFloor, QStringLiteral("Floor entry is not a valid number."));
        return true;
    });
    onLeave(txtCeiling, [this] {
        checkLevelBox(txtCeiling, QStringLiteral("Ceiling entry is not a valid number."));
        return true;
    });
    // Only the user's clicks run the box rules; showing an item sets the
    // boxes without them.
    connect(chkVAT, &QCheckBox::clicked, this, [this] { onVatClicked(); });
    // Unchecking Floor also unchecks Ceiling; checking Ceiling alone does not check Floor.
    connect(chkFloor, &QCheckBox::clicked, this, [this] { onFloorClicked(); });
    connect(chkCeiling, &QCheckBox::clicked, this, [this] { onCeilingClicked(); });
    // The ADS box enables its frame directly, with no other check behind it.
    connect(chkADSStock, &QCheckBox::clicked, this, [this] { fraADS->setEnabled(chkADSStock->isChecked()); });
}

// ---- Code of a new item ---------------------------------------------------------

bool frmBuildProductDept::checkCode()
{
    // A read-only code box means an item already loaded at this location, whose code is not open
    // to change.
    if (txtCode->isReadOnly())
        return true;
    const QString typed = txtCode->text().trimmed();
    // An emptied code passes and only clears the name, so the user can leave a blank code box.
    if (typed.isEmpty()) {
        txtProductName->clear();
        return true;
    }
    try {
        db::Database& db = connection();
        // The typed text may be a barcode; it is replaced by the item ID it maps to before the
        // master is searched.
        forms::showWhole(txtCode, app::BarcodeToItemID(db, typed));
        model::clsItemMaster master;
        master.ActiveConnection = &db;
        if (!master.SearchItem(txtCode->text()))
            return false;
        model::clsItem item;
        item.ActiveConnection = &db;
        // The item already has a row at the chosen location: that row is shown in place of a fresh
        // entry, and the user chooses between updating it and typing another code.
        if (item.LoadItem(master.ItemID, locationId())) {
            clearRecord();
            showItem(item);
            const app::Prompt::Answer answer = app::Prompt::message(
                QStringLiteral("This item is already available in this location. Do you want to update this item ?"),
                {}, app::Prompt::Icon::Question, app::Prompt::Buttons::YesNo, this);
            if (answer == app::Prompt::Answer::Yes)
                return true;
            // Dropping the row and unlocking the code returns the window to a new entry; returning
            // false refuses the code that led here.
            loaded_.reset(); // another code is to be typed: a new item here
            lockBox(txtCode, false);
            return false;
        }
        // No row here yet: any earlier row's version and prices are forgotten, so they do not go
        // with this save.
        loaded_.reset();
        showMasterItem(master);
        return true;
    } catch (...) {
        return false; // the code stays to be corrected
    }
}

// Copies the master's fields into the read-only part of the form; the caller must have found the
// item with SearchItem first.
void frmBuildProductDept::showMasterItem(model::clsItemMaster& master)
{
    forms::showWhole(txtCode, master.ItemID);
    txtProductName->setText(master.ItemName);
    txtProductDesc->setText(master.ItemDesc);
    txtSupplierName->setText(master.Supplier()->SupplierName);
    txtPacking->setText(QString::number(master.Packing));
    txtUOMDesc->setText(master.UnitOfMeasure()->Description);
    // The list cost shown is derived from both the MDRP drug price and the list cost by
    // shownListCost.
    txtListCost->setText(plainNumber(app::shownListCost(master.MDRPDrugPrice, master.ListCost)));
    forms::showWhole(txtAverageCost, plainMoney(master.AverageCost));
    txtProductClass->setText(master.ItemClass()->Description);
    txtManufacturer->setText(master.Manufacturer()->SupplierName);
    // A markup already typed stays.
    if (txtMarkupIn->text().trimmed() == QLatin1String("0"))
        forms::showWhole(txtMarkupIn, plainNumber(master.MarkupIn));
    if (txtMarkupOut->text().trimmed() == QLatin1String("0"))
        forms::showWhole(txtMarkupOut, plainNumber(master.MarkupOut));
}

bool frmBuildProductDept::checkConversionCode()
{
    app::Session& s = app::session();
    const QString typed = txtItemID->text().trimmed();
    // With a lookup requested in the session, even an empty box is searched; otherwise empty means
    // no conversion code.
    if (typed.isEmpty() && !s.LookupRequested) {
        txtItemName->clear();
        return true;
    }
    bool found = false;
    try {
        db::Database& db = connection();
        model::clsItemMaster target;
        target.ActiveConnection = &db;
        // As with the item code, a barcode is turned into its item ID first.
        found = target.SearchItem(app::BarcodeToItemID(db, typed));
        if (found) {
            forms::showWhole(txtItemID, target.ItemID);
            // The name is shown as ItemName(ItemDesc), e.g. "Paracetamol(500mg tab)".
            txtItemName->setText(QStringLiteral("%1(%2)").arg(target.ItemName, target.ItemDesc));
        }
    } catch (...) {
        found = false;
    }
    // The lookup request is cleared whether or not the search found anything, so it applies to one
    // check only.
    s.LookupRequested = false;
    return found;
}

// ---- Number boxes and prices ------------------------------------------------------

bool frmBuildProductDept::checkMarkup(bool inPatient)
{
    QLineEdit* box = inPatient ? txtMarkupIn : txtMarkupOut;
    const QString message =
        inPatient ? QStringLiteral("Invalid In-patient Markup...") : QStringLiteral("Invalid Out-patient Markup...");
    // The && means no price is proposed from a markup that fails its number check.
    return checkNumberBox(this, box, message, 5) && recomputePrice(inPatient);
}

// Gathers everything the location price needs from what the boxes show now, not from the stored
// row, so an unsaved edit to cost or VAT counts.
app::LocationPriceInputs frmBuildProductDept::priceInputs(bool inPatient) const
{
    const app::Session& s = app::session();
    const bool supply = app::IsSupplyPriceLocation(connection(), locationId());
    // An unparsable list cost is passed as no list cost rather than as zero.
    const std::optional<double> list = forms::typedNumber(txtListCost->text());
    const app::CostBasis basis = app::costBasis({.averageCost = boxMoney(txtAverageCost->text()),
                                            .listCost = list ? std::optional(Money::fromDouble(*list)) : std::nullopt,
                                            .packing = boxNumber(txtPacking->text()),
                                            .supplyPriceLocation = supply,
                                            .isListCost = s.hospital.isListCost,
                                            .isCanConvert = s.hospital.IsCanConvert});
    // Each patient kind has its own rounding step from the session settings.
    const double step = inPatient ? s.settings.InPatientRounding : s.settings.OutPatientRounding;
    return {.basis = basis,
            .markupPercent = boxNumber((inPatient ? txtMarkupIn : txtMarkupOut)->text()),
            .step = Money::fromDouble(step),
            .withVAT = chkVAT->isChecked(),
            .supplyPriceLocation = supply,
            .vatPercent = s.hospital.VAT};
}

bool frmBuildProductDept::recomputePrice(bool inPatient)
{
    // A price the box cannot show whole is not put in it cut: the markup
    // that gave it is refused, with the price box's message.
    bool shown = true;
    app::guarded(
        [&] {
            const Money price = app::locationPrice(priceInputs(inPatient));
            // putFigure reports false when the computed price cannot be shown in full in the box.
            shown = forms::putFigure(inPatient ? txtSellingPriceIn : txtSellingPriceOut,
                                     fixedText(price.toDouble(), inPatient ? 5 : 4));
        },
        {}, this);
    if (!shown)
        app::Prompt::message(inPatient ? QStringLiteral("Invalid In-patient selling price...")
                                       : QStringLiteral("Invalid out-patient selling price..."),
                             {}, app::Prompt::Icon::None, app::Prompt::Buttons::Ok, this);
    return shown;
}

bool frmBuildProductDept::checkNewItemPrices()
{
    if (txtCode->isReadOnly())
        return true; // a row already here keeps what it holds
    for (const bool inPatient : {true, false}) {
        QLineEdit* priceBox = inPatient ? txtSellingPriceIn : txtSellingPriceOut;
        QLineEdit* markupBox = inPatient ? txtMarkupIn : txtMarkupOut;
        // A non-zero price, typed or proposed, passes untouched.
        if (!boxMoney(priceBox->text()).isZero())
            continue;
        const app::LocationPriceInputs in = priceInputs(inPatient);
        // A zero price is accepted when it follows from the inputs: a cost of 0 or a markup of 0
        // or less can give a price of 0.
        if (!in.basis.isPositive() || in.markupPercent <= 0)
            continue;
        const QString kind = inPatient ? QStringLiteral("In-patient") : QStringLiteral("Out-patient");
        app::Prompt::message(QStringLiteral("The %1 Selling Price is 0 while the item's cost and its %1 Markup are "
                                            "above 0. Leave the %1 Markup box to compute the price, or type the "
                                            "price...")
                                 .arg(kind),
                             {}, app::Prompt::Icon::Critical, app::Prompt::Buttons::Ok, this);
        // Focus goes to the markup box if it can take it, else to the price box; if neither is
        // enabled and visible, focus stays where it was.
        for (QLineEdit* box : {markupBox, priceBox})
            if (box->isEnabled() && box->isVisible()) {
                box->setFocus();
                break;
            }
        // The first failing kind stops the check, so the out-patient price is not looked at while
        // the in-patient one is refused.
        return false;
    }
    return true;
}

bool frmBuildProductDept::checkCompanyListCost()
{
    if (!checkNumberBox(this, txtLC, QStringLiteral("Invalid list cost value..."), 4))
        return false;
    // The company price shown is the one stored for the item here.
    app::guarded(
        [this] {
            model::clsItem item;
            item.ActiveConnection = &connection();
            // The company price is refreshed only when the item already has a row at this
            // location; otherwise the box keeps its text.
            if (item.LoadItem(txtCode->text(), locationId()))
                txtCoPrice->setText(plainMoney(item.CompanyPrice()));
        },
        {}, this);
    return true;
}

void frmBuildProductDept::checkLevelBox(QLineEdit* box, const QString& message)
{
    if (!forms::typedNumber(box->text()))
        app::Prompt::message(message, {}, app::Prompt::Icon::None, app::Prompt::Buttons::Ok, this);
}

// ---- Check boxes ----------------------------------------------------------------

void frmBuildProductDept::onVatClicked()
{
    // Both prices follow the VAT box, each only for a user who may set it.
    if (app::session().rights.isLocationIPP)
        checkMarkup(true);
    // Each recompute goes through checkMarkup, so an invalid markup box shows its message here
    // too.
    if (app::session().rights.isLocationOPP)
        checkMarkup(false);
}

void frmBuildProductDept::onFloorClicked()
{
    if (!chkFloor->isChecked())
        chkCeiling->setChecked(false);
    showFloorCeiling();
}

void frmBuildProductDept::onCeilingClicked()
{
    showFloorCeiling();
}

// Called after every Floor or Ceiling click; setChecked on Ceiling emits no clicked signal, so
// this call is what disables its box when Floor is unchecked.
void frmBuildProductDept::showFloorCeiling()
{
    fraFloor->setEnabled(chkFloor->isChecked());
    txtFloor->setEnabled(chkFloor->isChecked());
    fraCeiling->setEnabled(chkCeiling->isChecked());
    txtCeiling->setEnabled(chkCeiling->isChecked());
}

} // namespace items
