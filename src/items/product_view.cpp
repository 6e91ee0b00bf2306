/*
 * Finds a product window's boxes by their object names and fills them from an item master record.
 * productViewOf looks each box up once, leaving a null pointer for any name the window lacks, and
 * showProduct then writes each product field into its box, skipping the null ones. Text boxes show
 * their whole text, codes of 0 show as empty boxes, and check boxes are set with their signals
 * blocked so that their click handlers do not run while a product loads.
 */
#include "items/product_view.h"

#include "items/item_rules.h"
#include "items/window_helpers.h"
#include "model/clsItemMaster.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

namespace items {

namespace {

// A window without this box leaves it null, so the value is dropped rather than dereferenced.
void show(QLineEdit* box, const QString& text)
{
    if (box)
        forms::showWhole(box, text);
}

void tick(QCheckBox* box, bool ticked)
{
    if (!box)
        return;
    // Blocks the box's signals only until this scope ends, so setting the tick fires no toggled or
    // clicked handler.
    const QSignalBlocker quiet(box);
    box->setChecked(ticked);
}

QString codeText(int code)
{
    // A code of 0 means no code and shows as an empty box: 5 gives "5", 0 gives "".
    return code ? QString::number(code) : QString();
}

template <class T>
T* named(const QWidget* window, const char* name)
{
    // findChild searches every descendant and returns null when no child has the name, which the
    // view keeps as an absent box.
    return window->findChild<T*>(QLatin1String(name));
}

} // namespace

ProductView productViewOf(const QWidget* w)
{
    return {.code = named<QLineEdit>(w, "txtCode"),
            .name = named<QLineEdit>(w, "txtProductName"),
            .description = named<QLineEdit>(w, "txtProductDesc"),
            .supplierCode = named<QLineEdit>(w, "txtSupplierCode"),
            .supplierName = named<QLineEdit>(w, "txtSupplierName"),
            .packing = named<QLineEdit>(w, "txtPacking"),
            .markupIn = named<QLineEdit>(w, "txtMarkupIn"),
            .markupOut = named<QLineEdit>(w, "txtMarkupOut"),
            .listCost = named<QLineEdit>(w, "txtListCost"),
            .averageCost = named<QLineEdit>(w, "txtAverageCost"),
            .unitCode = named<QLineEdit>(w, "txtUOMCode"),
            .unitName = named<QLineEdit>(w, "txtUOMDesc"),
            .barcode = named<QLineEdit>(w, "txtBarCode"),
            .downTime = named<QLineEdit>(w, "txtDownTime"),
            .itemClass = named<QComboBox>(w, "cboClass"),
            .endorse = named<QCheckBox>(w, "chkEndorse"),
            .genericName = named<QLineEdit>(w, "txtGenericName"),
            .genericClass = named<QLineEdit>(w, "txtGenericClass"),
            .manufacturerCode = named<QLineEdit>(w, "txtManufacturer"),
            .manufacturerName = named<QLineEdit>(w, "txtManufacturerName"),
            .seniorDiscount = named<QCheckBox>(w, "chkSD"),
            .lotNumber = named<QCheckBox>(w, "chkLOT"),
            .glCode = named<QLineEdit>(w, "txtGLCode")};
}

void showProduct(const ProductView& v, model::clsItemMaster& p)
{
    using forms::plainNumber;
    show(v.code, p.ItemID);
    show(v.name, p.ItemName);
    show(v.description, p.ItemDesc);
    show(v.supplierCode, p.Supplier()->SupplierID);
    show(v.supplierName, p.Supplier()->SupplierName);
    show(v.packing, QString::number(p.Packing));
    show(v.markupIn, plainNumber(p.MarkupIn));
    show(v.markupOut, plainNumber(p.MarkupOut));
    show(v.listCost, plainNumber(p.ListCost));
    show(v.averageCost, plainMoney(p.AverageCost));
    show(v.unitCode, codeText(p.UnitOfMeasure()->Code));
    show(v.unitName, p.UnitOfMeasure()->Description);
    show(v.barcode, p.barcode);
    show(v.downTime, plainNumber(p.DownTime));
    // Checked here rather than inside showComboCode, which uses the combo without a null check.
    if (v.itemClass)
        showComboCode(v.itemClass, p.ItemClass()->Code, p.ItemClass()->Description);
    // Only the value "O" ticks the box; any other value, empty included, leaves it unticked.
    tick(v.endorse, p.EndorseMedicine == QLatin1String("O"));
    show(v.genericName, p.Generic()->GenericName());
    show(v.genericClass, p.Generic()->Classification());
    show(v.manufacturerCode, p.Manufacturer()->SupplierID);
    show(v.manufacturerName, p.Manufacturer()->SupplierName);
    tick(v.seniorDiscount, p.SeniorCitizenDiscount);
    tick(v.lotNumber, p.WithLotNumber);
    show(v.glCode, p.GLCode);
}

} // namespace items
