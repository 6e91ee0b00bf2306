/*
 * Provides a product master window that changes only an item's supplier: every other product field
 * is shown read-only around one editable supplier code box with its lookup button. It sits on the
 * BuildFileWindow template, which calls onLoad to fill the class list, listing for the record
 * list, loadRecord to show a chosen product, and checkRecord then writeRecord on save. The save
 * writes the new supplier code for that one item and reports how it went. A new, unsaved record
 * gets default figures and no Save button, since there is no stored supplier to change. The
 * SupplierOnly flag decides, through DisableControl, whether the shown-only widgets are greyed.
 */
#include "items/frmBuildProductSupplierOnly.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/shared/code_lists.h"
#include "items/item_rules.h"
#include "items/items_procedures.h"
#include "items/product_view.h"
#include "items/window_helpers.h"
#include "model/clsItemMaster.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace items {

using forms::newBox;
using forms::newCaption;
using forms::plainNumber;

namespace {

// The window's caption, position in twips, and a visible Print button, handed to the template's
// constructor.
const forms::BuildFileWindow::Shape SupplierShape{.caption = QStringLiteral("Change Supplier for Items"),
                                                      .leftTwips = 15,
                                                      .topTwips = 15,
                                                      .print = forms::BuildFileWindow::PrintButton::Visible};

} // namespace

frmBuildProductSupplierOnly::frmBuildProductSupplierOnly(QWidget* parent) : BuildFileWindow(SupplierShape, parent)
{
    setObjectName(QStringLiteral("frmBuildProductSupplierOnly"));
    // The product name is the template's description box under a second name, so both pointers
    // reach one widget.
    txtProductName = txtDescription;
    txtProductName->setObjectName(QStringLiteral("txtProductName"));
    // Boxes that only show values get no length limit: setText would cut them.
    txtProductDesc = newBox(QStringLiteral("txtProductDesc"));
    txtSupplierCode = newBox(QStringLiteral("txtSupplierCode"));
    // Only the supplier code is typed and saved, so it alone is limited to its column's length.
    forms::limitToColumn(txtSupplierCode, QStringLiteral("tbInvMaster"), QStringLiteral("SupplierID"));
    txtSupplierName = newBox(QStringLiteral("txtSupplierName"), 0, true);
    cmdSearch0 = forms::newButton(QStringLiteral("cmdSearch(0)"), QStringLiteral("..."));
    txtMarkupIn = newBox(QStringLiteral("txtMarkupIn"));
    txtMarkupOut = newBox(QStringLiteral("txtMarkupOut"));
    txtListCost = newBox(QStringLiteral("txtListCost"));
    txtPacking = newBox(QStringLiteral("txtPacking"));
    txtAverageCost = newBox(QStringLiteral("txtAverageCost"));
    txtDownTime = newBox(QStringLiteral("txtDownTime"));
    txtBarCode = newBox(QStringLiteral("txtBarCode"));
    txtUOMCode = newBox(QStringLiteral("txtUOMCode"));
    txtUOMDesc = newBox(QStringLiteral("txtUOMDesc"));
    txtManufacturer = newBox(QStringLiteral("txtManufacturer"));
    txtManufacturerName = newBox(QStringLiteral("txtManufacturerName"));
    txtGenericName = newBox(QStringLiteral("txtGenericName"));
    txtGenericClass = newBox(QStringLiteral("txtGenericClass"));
    txtGLCode = newBox(QStringLiteral("txtGLCode"));
    cboClass = new QComboBox;
    cboClass->setObjectName(QStringLiteral("cboClass"));
    cboClass->setMinimumContentsLength(20);
    chkEndorse = forms::newCheck(QStringLiteral("chkEndorse"), QStringLiteral("Endorsement Medicine?"));
    chkLOT = forms::newCheck(QStringLiteral("chkLOT"), QStringLiteral("&With LOT Number"));
    chkSD = forms::newCheck(QStringLiteral("chkSD"), QStringLiteral("&Senior Citizen Discount"));
    // Everything but the supplier is shown only: the save writes the
    // supplier and nothing else.
    for (QLineEdit* box : {txtProductName, txtProductDesc, txtSupplierName, txtMarkupIn, txtMarkupOut, txtListCost,
                           txtPacking, txtAverageCost, txtDownTime, txtBarCode, txtUOMCode, txtUOMDesc, txtManufacturer,
                           txtManufacturerName, txtGenericName, txtGenericClass, txtGLCode})
        lockBox(box, true);
    // The class combo and the three check boxes ignore mouse clicks and never take focus. Code can
    // still set their values, but the user cannot change them.
    for (QWidget* w : {static_cast<QWidget*>(cboClass), static_cast<QWidget*>(chkEndorse),
                       static_cast<QWidget*>(chkLOT), static_cast<QWidget*>(chkSD)}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setFocusPolicy(Qt::NoFocus);
    }

    auto* panel = new QWidget;
    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* left = new QFormLayout;
    // The left column holds the identity and code fields; the right column holds the figures,
    // status and flags.
    left->addRow(newCaption(QStringLiteral("Product Code")), txtCode);
    left->addRow(newCaption(QStringLiteral("Product Name")), txtProductName);
    left->addRow(newCaption(QStringLiteral("Description")), txtProductDesc);
    // The code, the "..." button and the looked-up name share one row.
    left->addRow(newCaption(QStringLiteral("Supplier")), inRow({txtSupplierCode, cmdSearch0, txtSupplierName}));
    left->addRow(newCaption(QStringLiteral("Unit of Measure")), inRow({txtUOMCode, txtUOMDesc}));
    left->addRow(newCaption(QStringLiteral("Manufacturer")), inRow({txtManufacturer, txtManufacturerName}));
    left->addRow(newCaption(QStringLiteral("Generic Name")), txtGenericName);
    left->addRow(newCaption(QStringLiteral("Therapeutic Class")), txtGenericClass);
    left->addRow(newCaption(QStringLiteral("Account Code")), txtGLCode);
    left->addRow(newCaption(QStringLiteral("Product Class")), cboClass);
    auto* right = new QFormLayout;
    right->addRow(newCaption(QStringLiteral("Markup: In-patient")), inRow({txtMarkupIn, newCaption(QStringLiteral("%"))}));
    right->addRow(newCaption(QStringLiteral("Out-patient")), inRow({txtMarkupOut, newCaption(QStringLiteral("%"))}));
    right->addRow(newCaption(QStringLiteral("List Cost")), txtListCost);
    right->addRow(newCaption(QStringLiteral("Packing")), txtPacking);
    right->addRow(newCaption(QStringLiteral("Average Cost")), txtAverageCost);
    right->addRow(newCaption(QStringLiteral("Down Time")), txtDownTime);
    right->addRow(newCaption(QStringLiteral("Bar Code")), txtBarCode);
    right->addRow(newCaption(QStringLiteral("Status")), inRow({optStatus[0], optStatus[1]}));
    // A null caption leaves the check-box row without a label.
    right->addRow(nullptr, inRow({chkEndorse, chkLOT, chkSD}));
    columns->addLayout(left);
    columns->addLayout(right);
    layOutEdit({{nullptr, {panel}}});

    // The supplier search is the same clsSupplier lookup as on the product master. Cancel, the tab
    // bar and its own button are the widgets whose focus runs no check.
    supplierBox_ = new LookupCodeBox(
        txtSupplierCode, txtSupplierName, cmdSearch0,
        [this](const QString& text) -> std::optional<LookupCodeBox::Found> {
            model::clsSupplier supplier;
            supplier.ActiveConnection = &connection();
            if (!supplier.SearchSupplier(text))
                return std::nullopt;
            return LookupCodeBox::Found{supplier.SupplierID, supplier.SupplierName};
        },
        {cmdCancel, tabBuildFile->tabBar(), cmdSearch0});
    // After the template's own handler: the supplier is what this window changes.
    connect(tabBuildFile, &QTabWidget::currentChanged, this, [this] {
        // Qt calls slots in connection order, so this runs after the template's handler. It moves
        // focus only in edit mode and only when the supplier box can take it.
        if (editing() && txtSupplierCode->isEnabled() && txtSupplierCode->isVisible())
            txtSupplierCode->setFocus();
    });
}

QString frmBuildProductSupplierOnly::blankDescriptionMessage() const
{
    return QStringLiteral("Invalid Product Name...");
}

void frmBuildProductSupplierOnly::onLoad()
{
    // The combo is cleared before the refill, so loading again does not duplicate classes. The
    // query keeps classes whose status is NULL or anything other than 'I'.
    cboClass->clear();
    app::guarded(
        [this] {
            app::fillCombo(cboClass,
                           connection().select(QStringLiteral(
                               "SELECT ItemClassificationName, ItemClassificationID FROM tbInvClassification "
                               "WHERE Status IS NULL OR Status <> 'I' ORDER BY ItemClassificationName")),
                           QStringLiteral("ItemClassificationName"), QStringLiteral("ItemClassificationID"));
        },
        {}, this);
}

forms::Listing frmBuildProductSupplierOnly::listing(const db::Dialect& dialect,
                                                        const forms::ListFilter& filter) const
{
    // The record list is the shared supplier-change listing for the given SQL dialect and filter.
    return supplierChangeListing(dialect, filter);
}

void frmBuildProductSupplierOnly::DisableControl(bool blnDisable)
{
    // Shown-only boxes are locked whatever happens; greying says so.
    for (QWidget* w : QList<QWidget*>{txtGLCode, txtProductName, txtProductDesc, txtManufacturer, txtPacking,
                                      txtMarkupIn, txtMarkupOut, txtListCost, txtAverageCost, txtUOMCode, txtDownTime,
                                      txtBarCode, cboClass, optStatus[1], optStatus[0], chkLOT, chkSD, chkEndorse})
        w->setEnabled(blnDisable);
}

void frmBuildProductSupplierOnly::clearRecord()
{
    // The template clears first; then every line edit inside fraEdit is emptied, including ones
    // not named here, before markShown runs on the frame.
    BuildFileWindow::clearRecord();
    for (QLineEdit* box : fraEdit->findChildren<QLineEdit*>())
        box->clear();
    markShown(fraEdit);
    for (QCheckBox* box : {chkEndorse, chkLOT, chkSD})
        box->setChecked(false);
    // An index of -1 leaves the class combo with no selection.
    cboClass->setCurrentIndex(-1);
}

void frmBuildProductSupplierOnly::showNewRecord()
{
    BuildFileWindow::showNewRecord();
    // A new record shows a packing of 1 and zero markups, costs and down time.
    txtPacking->setText(QStringLiteral("1"));
    for (QLineEdit* box : {txtMarkupIn, txtMarkupOut, txtListCost, txtAverageCost, txtDownTime})
        box->setText(QStringLiteral("0"));
    // A product that is not saved yet has no supplier to change.
    cmdSave->setEnabled(false);
    DisableControl(!SupplierOnly);
}

bool frmBuildProductSupplierOnly::loadRecord(const QString& key)
{
    model::clsItemMaster p;
    p.ActiveConnection = &connection();
    // A key that loads nothing returns false and leaves the form as it was.
    if (!p.LoadItem(key))
        return false;
    showProduct(productViewOf(this), p);
    // An ItemStatus of 1 shows as "I"; any other value shows as "A".
    showStatus(p.ItemStatus == 1 ? QStringLiteral("I") : QStringLiteral("A"));
    DisableControl(!SupplierOnly);
    return true;
}

bool frmBuildProductSupplierOnly::checkRecord()
{
    // The pending supplier lookup runs first. A code that is empty after trimming, such as one
    // made only of spaces, is then refused.
    if (!supplierBox_->checkBeforeSave())
        return false;
    if (txtSupplierCode->text().trimmed().isEmpty())
        return refuse(txtSupplierCode, QStringLiteral("Invalid Supplier: enter the code of the new supplier..."));
    return true;
}

void frmBuildProductSupplierOnly::writeRecord()
{
    // The change takes a list of item codes; here it holds only the shown item. A count of 0 means
    // no row was changed, and the throw skips the success message.
    const int changed = changeItemsSupplier(connection(), {txtCode->text()}, txtSupplierCode->text());
    if (changed == 0)
        throw app::AppError(0, QStringLiteral("frmBuildProductSupplierOnly:cmdSave"),
                            QStringLiteral("The item %1 is no longer in the master file. Nothing was changed...")
                                .arg(txtCode->text().trimmed()));
    app::Prompt::message(QStringLiteral("Supplier has been successfully updated."), QStringLiteral("MESSAGE"),
                         app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
}

void frmBuildProductSupplierOnly::onPrint()
{
    // Prints the inventory master report under the caption "Inventory Master File".
    printReport(QStringLiteral("rptInventMaster.rpt"), QStringLiteral("Inventory Master File"));
}

} // namespace items
