/*
 * Kit (package) item window on ItemEntryWindow. kitShape supplies the caption, the kit combo and
 * the four-column grid. The constructor adds a quantity box and the For Retail options, makes the
 * list cost editable, and hides the average cost. The overrides fill the combo with kits, then
 * list, search and save entries through the kit stored procedures. Each display runs clearEntry
 * first, then showNewEntry, showEntry or showMasterItem adds its fields. checkEntry must pass
 * before writeEntry sends quantity, list cost and the retail flag.
 */
#include "reference/frmBuildKitItems.h"

#include "app/Session.h"
#include "app/shared/code_lists.h"
#include "app/shared/number_text.h"
#include "app/shared/pricing.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"
#include "model/clsItemMaster.h"
#include "reference/reference_procedures.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace reference {

namespace {
ItemEntryWindow::Shape kitShape()
{
    // The fields are positional: a 11460 by 5520 twip window, then headers Code, Product Name,
    // Status and Quantity with widths 1000, 3000, 2000 and 3000.
    return {QStringLiteral("Build File (Package Items)"),
            QStringLiteral("cboKit"),
            QStringLiteral("Package"),
            11460,
            5520,
            {QStringLiteral("Code"), QStringLiteral("Product Name"), QStringLiteral("Status"),
             QStringLiteral("Quantity")},
            {1000, 3000, 2000, 3000}};
}
} // namespace

frmBuildKitItems::frmBuildKitItems(QWidget* parent) : ItemEntryWindow(kitShape(), parent)
{
    setObjectName(QStringLiteral("frmBuildKitItems"));
    txtQuantity = forms::newBox(QStringLiteral("txtQuantity"), 6);
    // Unlike the base window, the list cost can be typed here, up to 11 characters.
    txtListCost->setReadOnly(false);
    txtListCost->setMaxLength(11);
    retailGroup_ = new QButtonGroup(this);
    forms::newOptions(QStringLiteral("optConsumed"), {QStringLiteral("Yes"), QStringLiteral("No")}, optConsumed,
               retailGroup_);
    QLabel* averageCaption = entryLabel(9, QStringLiteral("Average Cost"));
    layOutEntry({{entryLabel(0, QStringLiteral("Code")),
                  {txtCode, forms::newCaption(QStringLiteral("Quantity"), QStringLiteral("blue")), txtQuantity}},
                 {entryLabel(1, QStringLiteral("Name")), {txtProductName}},
                 {entryLabel(2, QStringLiteral("Description")), {txtProductDesc}},
                 {entryLabel(3, QStringLiteral("Supplier")), {txtSupplierName}},
                 {entryLabel(4, QStringLiteral("Manufacturer")), {txtManufacturer}},
                 {entryLabel(5, QStringLiteral("Packing")),
                  {txtPacking, entryLabel(6, QStringLiteral("UOM")), txtUOMDesc}},
                 {listCostCaption_ = entryLabel(7, QStringLiteral("List Cost")),
                  {txtListCost, averageCaption, txtAverageCost}},
                 {entryLabel(8, QStringLiteral("Product Class")), {txtProductClass}},
                 {entryLabel(10, QStringLiteral("Status")), {optStatus[0], optStatus[1]}},
                 {entryLabel(11, QStringLiteral("For Retail?")), {optConsumed[0], optConsumed[1]}}});
    // The average cost caption and box keep their place in the layout but are never shown.
    averageCaption->hide();
    txtAverageCost->hide();
}

void frmBuildKitItems::fillCombo()
{
    app::LoadKit(combo());
}

std::vector<db::Row> frmBuildKitItems::listRows(db::Database& db, const QString& code, bool inactive)
{
    return sp_Inv_LoadKitItems(db, code, inactive);
}

std::optional<db::Row> frmBuildKitItems::searchEntry(db::Database& db, const QString& itemId, const QString& code)
{
    return sp_Inv_SearchKitItem(db, itemId, code);
}

void frmBuildKitItems::clearEntry()
{
    ItemEntryWindow::clearEntry();
    forms::clearOptions(retailGroup_);
    // Kit quantities count stock units; the list cost is one's.
    listCostCaption_->setText(app::session().hospital.IsCanConvert ? QStringLiteral("List Cost per Unit")
                                                                   : QStringLiteral("List Cost per Piece"));
}

void frmBuildKitItems::showMasterItem(model::clsItemMaster& item)
{
    ItemEntryWindow::showMasterItem(item);
    // The master's list cost is a pack's; the kit's quantities count stock units.
    // One the box cannot show whole is not proposed cut: the box stays empty
    // and the save asks for a list cost.
    const double perUnit = app::stockUnitCost(item.ListCost, item.Packing, app::session().hospital.IsCanConvert);
    // The cost is rounded to four decimals, so 3.14159 proposes "3.1416". If putFigure refuses the
    // text, the box is cleared rather than filled with a cut figure.
    if (!forms::putFigure(txtListCost, forms::plainNumber(app::roundedByMask(perUnit, QStringLiteral("0.0000")))))
        txtListCost->clear();
}

void frmBuildKitItems::showNewEntry()
{
    ItemEntryWindow::showNewEntry();
    // A new entry starts at quantity 0, which checkEntry rejects as not positive, so a quantity
    // must be typed before saving.
    txtQuantity->setText(QStringLiteral("0"));
    optConsumed[0]->setChecked(true);
}

void frmBuildKitItems::showEntry(const db::Row& row)
{
    ItemEntryWindow::showEntry(row);
    forms::showWhole(txtQuantity, forms::plainNumber(row.number(QStringLiteral("Quantity"))));
    // Saved "Y" for Yes, so Yes shows again for "Y".
    optConsumed[row.text(QStringLiteral("ForRetail")) == QLatin1String("Y") ? 0 : 1]->setChecked(true);
}

bool frmBuildKitItems::checkEntry()
{
    // Checks run in order and stop at the first refusal, so a bad quantity is reported before the
    // list cost is looked at.
    if (!forms::checkedNumber(txtQuantity->text(), forms::NumberRule::Positive))
        return refuse(txtQuantity, QStringLiteral("Invalid quantity..."));
    if (!forms::checkedNumber(txtListCost->text(), forms::NumberRule::NotNegative))
        return refuse(txtListCost, QStringLiteral("Invalid list cost..."));
    return true;
}

void frmBuildKitItems::writeEntry(db::Database& db, const QString& code, const QString& itemId, int itemStatus)
{
    // Both figures are dereferenced directly, which relies on checkEntry having already accepted
    // the two boxes. Yes is written as "Y" and No as "N", which showEntry reads back.
    sp_Inv_SaveKit(db, code, itemId, itemStatus, *forms::typedNumber(txtQuantity->text()),
                   *forms::typedNumber(txtListCost->text()),
                   optConsumed[0]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
}

} // namespace reference
