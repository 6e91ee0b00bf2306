#pragma once

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace model { class clsItemMaster; }

namespace items {

// The boxes in which the product windows show a product's master data; a
// window without one of them leaves it null.
struct ProductView {
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* description = nullptr;
    QLineEdit* supplierCode = nullptr;
    QLineEdit* supplierName = nullptr;
    QLineEdit* packing = nullptr;
    QLineEdit* markupIn = nullptr;
    QLineEdit* markupOut = nullptr;
    QLineEdit* listCost = nullptr;
    QLineEdit* averageCost = nullptr;
    QLineEdit* unitCode = nullptr;
    QLineEdit* unitName = nullptr;
    QLineEdit* barcode = nullptr;
    QLineEdit* downTime = nullptr;
    QComboBox* itemClass = nullptr;
    QCheckBox* endorse = nullptr;
    QLineEdit* genericName = nullptr;
    QLineEdit* genericClass = nullptr;
    QLineEdit* manufacturerCode = nullptr;
    QLineEdit* manufacturerName = nullptr;
    QCheckBox* seniorDiscount = nullptr;
    QCheckBox* lotNumber = nullptr;
    QLineEdit* glCode = nullptr;
};

// The boxes of a product window, found by their names (txtCode,
// txtProductName, txtSupplierCode, cboClass, chkEndorse...).
ProductView productViewOf(const QWidget* window);

// Shows the product's master data in the boxes: numbers as their shortest
// text, codes of 0 as empty boxes, each text whole. Check boxes are set
// without their click rules.
void showProduct(const ProductView& view, model::clsItemMaster& product);

} // namespace items
