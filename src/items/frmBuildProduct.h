#pragma once

#include "db/Money.h"
#include "app/forms/BuildFileWindow.h"
#include "items/items_procedures.h"

#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace model { class clsItemMaster; }

namespace items {

class BarcodeView;
class LookupCodeBox;

// "Build File (Product File)": the item master file. The Edit/Add tab shows
// one product with its supplier, unit, manufacturer and group, costs and
// markups, classifications, flags, Medicare type, the manufacturer's-corner
// discount and fixed prices, drug information and barcode. A save that
// changes the list cost or a markup first asks, through the price-increase
// confirmation, whether the locations' prices follow.
class frmBuildProduct : public forms::BuildFileWindow {
    Q_OBJECT
    Q_PROPERTY(bool SupplierOnly MEMBER SupplierOnly)
public:
    explicit frmBuildProduct(QWidget* parent = nullptr);
    ~frmBuildProduct() override;

    // When set, every entry to the Edit/Add tab greys the master data.
    bool SupplierOnly = false;

    // Enables (true) or greys the master-data controls; the cost boxes are
    // enabled only for a user with their rights.
    void DisableControl(bool blnDisable);
    // The codes of the chosen Medicare type and category; "" when none.
    QString GetMedicareType() const;
    QString GetMedicareCategory() const;

    // The costs as the Edit/Add tab showed them, which the save compares with.
    double dblOldListCost = 0, dblOldMarkupIn = 0, dblOldMarkupOut = 0, dblOldPacking = 1;

    // List tab.
    QCheckBox* chkDisplayBelvora;

    // Edit/Add tab (txtCode, optStatus, Save and Cancel are the template's).
    QLineEdit* txtProductName; // the template's description box
    QLineEdit* txtProductDesc;
    QLineEdit* txtOldItemID;
    QLineEdit* txtBrandName;
    QLineEdit* txtGLCode;
    QLineEdit* txtDOHCode;
    QLineEdit* txtSupplierCode;
    QLineEdit* txtSupplierName;
    QLineEdit* txtUOMCode;
    QLineEdit* txtUOMDesc;
    QLineEdit* txtManufacturer;
    QLineEdit* txtManufacturerName;
    QLineEdit* txtGroupCode;
    QLineEdit* txtGroupDescription;
    QPushButton* cmdSearch[4];
    QLineEdit* txtMarkupIn;
    QLineEdit* txtMarkupOut;
    QLineEdit* txtListCost;
    QLineEdit* txtPacking;
    QLineEdit* txtAverageCost;
    QLineEdit* txtDownTime;
    QComboBox* cboClass;
    QComboBox* cboCategory;
    QComboBox* cboSubClass;
    QComboBox* cboAntibioticClass;
    QComboBox* cboKitType;
    QComboBox* cboPrescription;
    QLineEdit* txtGenericName;
    QLineEdit* txtGenericClass;
    QRadioButton* optTagging[3];
    QCheckBox* chkEndorse;
    QCheckBox* chkBP;
    QCheckBox* chkLOT;
    QCheckBox* chkSD;
    QCheckBox* chkRefrigerated;
    QCheckBox* chkHighAlert;
    QCheckBox* chkWithContract;
    QLineEdit* txtDueDate;
    QCheckBox* chkIncludeInMaster;
    QGroupBox* frmHMO;
    QCheckBox* chkHMO;
    QLabel* lblHMOMarkUp;
    QGroupBox* frmBelvora;
    QCheckBox* chkBelvora;
    QLabel* lblBelvoraMarkup;
    QGroupBox* fraMedicare;
    QCheckBox* chkMedicare;
    QCheckBox* chkNonMedicare;
    QRadioButton* optMT[4];
    QGroupBox* fraOT;
    QRadioButton* optOT[3];
    QRadioButton* optAmount;
    QRadioButton* optPercent;
    QLineEdit* txtValue;
    QDateEdit* dtpExpiry;
    QLineEdit* txtFixedPrice;
    QLineEdit* txtFixedCharge;
    QLineEdit* txtFixedEmp;
    QLineEdit* txtQty;
    QLineEdit* txtIndication;
    QLineEdit* txtDosage;
    QLineEdit* txtAdvReac;
    QLineEdit* txtSpecPrec;
    QLineEdit* txtPreg;
    QLineEdit* txtInteraction;
    QLineEdit* txtReconstitution;
    QLineEdit* txtPrePostAdv;
    QLineEdit* txtStability;
    QLineEdit* txtStorage;
    QGroupBox* fraPharmaForm;
    QLineEdit* txtPharmaForm;
    QGroupBox* fraMDRP;
    QLineEdit* txtMDRP;
    QLineEdit* txtBarCode;
    QGroupBox* fraBarcode;
    BarcodeView* barcode;
    QPushButton* cmdPrintBar;

protected:
    forms::Listing listing(const db::Dialect& dialect, const forms::ListFilter& filter) const override;
    void clearRecord() override;
    void showNewRecord() override;
    bool loadRecord(const QString& key) override;
    bool checkRecord() override;
    void writeRecord() override;
    void onLoad() override;
    void onPrint() override;
    void onClose() override;
    QString blankDescriptionMessage() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building (frmBuildProductForm.cpp).
    void buildControls();
    void layOutControls();
    // Display (frmBuildProductDisplay.cpp).
    void loadCodeLists();
    void afterDisplay();
    void showMedicare(const model::clsItemMaster& product);
    // Field rules (frmBuildProductRules.cpp).
    void connectRules();
    bool checkPacking();
    bool checkDiscountValue();
    void checkDiscountExpiry();
    bool checkBarcode();
    void lockDOHCode();
    void showSiteMarkup(QCheckBox* box, QLabel* label);
    void onBelvoraClicked();
    void onMedicareClicked();
    void onNonMedicareClicked();
    void applyMedicareType();
    void onContractClicked();
    void printBinCard();
    // Save (frmBuildProductSave.cpp).
    void fillProduct(model::clsItemMaster& product);
    QString tag() const;

    LookupCodeBox* codeBoxes_[4] = {}; // owned by their code boxes
    QButtonGroup* tagGroup_;
    QButtonGroup* typeGroup_;
    QButtonGroup* categoryGroup_;
    QButtonGroup* discountGroup_;
    // The product the Edit/Add tab shows, as loaded; a new one for New.
    std::shared_ptr<model::clsItemMaster> shown_;
    // The save's path, decided by its check: whether the list cost or a
    // markup changed, and the user's answer to the confirmation.
    bool pricesChanged_ = false;
    int answer_ = 0;
    // The change of prices the confirmation showed, and the locations as it
    // repriced them: "Update Locations" stores exactly these.
    std::optional<MasterPriceChange> priceChange_;
    std::vector<LocationReprice> repriced_;
};

} // namespace items
