#pragma once

#include "app/forms/BuildFileWindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace items {

class LookupCodeBox;

// "Change Supplier for Items": the purchase-order entry's way to give an item
// another supplier without the whole product master. The Edit/Add tab shows
// the product; only its supplier can be changed and saved.
class frmBuildProductSupplierOnly : public forms::BuildFileWindow {
    Q_OBJECT
    Q_PROPERTY(bool SupplierOnly MEMBER SupplierOnly)
public:
    explicit frmBuildProductSupplierOnly(QWidget* parent = nullptr);

    // When set, every entry to the Edit/Add tab greys the master data.
    bool SupplierOnly = false;
    void DisableControl(bool blnDisable);

    QLineEdit* txtProductName; // the template's description box
    QLineEdit* txtProductDesc;
    QLineEdit* txtSupplierCode;
    QLineEdit* txtSupplierName;
    QPushButton* cmdSearch0;
    QLineEdit* txtMarkupIn;
    QLineEdit* txtMarkupOut;
    QLineEdit* txtListCost;
    QLineEdit* txtPacking;
    QLineEdit* txtAverageCost;
    QLineEdit* txtDownTime;
    QLineEdit* txtBarCode;
    QLineEdit* txtUOMCode;
    QLineEdit* txtUOMDesc;
    QLineEdit* txtManufacturer;
    QLineEdit* txtManufacturerName;
    QLineEdit* txtGenericName;
    QLineEdit* txtGenericClass;
    QLineEdit* txtGLCode;
    QComboBox* cboClass;
    QCheckBox* chkEndorse;
    QCheckBox* chkLOT;
    QCheckBox* chkSD;

protected:
    forms::Listing listing(const db::Dialect& dialect, const forms::ListFilter& filter) const override;
    void clearRecord() override;
    void showNewRecord() override;
    bool loadRecord(const QString& key) override;
    bool checkRecord() override;
    void writeRecord() override;
    void onLoad() override;
    void onPrint() override;
    QString blankDescriptionMessage() const override;

private:
    LookupCodeBox* supplierBox_ = nullptr;
};

} // namespace items
