#pragma once

#include "items/item_rules.h"
#include "items/items_procedures.h"
#include "app/forms/BuildFileWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace model { class clsItem; class clsItemMaster; }

namespace items {

// "Update Product Table ( Location )": the items of one location at a time,
// with their markups, selling prices, stock levels, floor and ceiling, VAT
// switch and conversion code. Selling prices are proposed from the cost and
// the markup as the user leaves a markup box or clicks the VAT box; showing an
// item never changes what it shows from the row.
class frmBuildProductDept : public forms::BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildProductDept(QWidget* parent = nullptr);

    // The load step of the template, then the rights that outlast its modes.
    Q_INVOKABLE void loadWindow();

    // The chosen location ("" while none is accepted).
    QString locationId() const;
    bool locationValid() const { return LocationValid; }
    // The colour of a listed row.
    ListingRowColour rowColour(int row) const;

    // List tab.
    QLabel* Label3;
    QComboBox* cboLocation;
    QRadioButton* optSortingMore[2]; // optSorting(2) "Supplier", optSorting(3) "Class"

    // Edit/Add tab (txtCode, optStatus, Save and Cancel are the template's).
    QLineEdit* txtProductName; // the template's description box
    QLineEdit* txtProductDesc;
    QLineEdit* txtSupplierName;
    QLineEdit* txtManufacturer;
    QLineEdit* txtUOMDesc;
    QLineEdit* txtPacking;
    QLineEdit* txtListCost;
    QLineEdit* txtProductClass;
    QLineEdit* txtMarkupIn;
    QLineEdit* txtMarkupOut;
    QLineEdit* txtSellingPriceIn;
    QLineEdit* txtSellingPriceOut;
    QLineEdit* txtAverageCost;
    QLineEdit* txtMinimumStockLevel;
    QLineEdit* txtAverageConsumption;
    QLineEdit* txtOnHand;
    QLineEdit* txtGLCode;
    QCheckBox* chkFloor;
    QWidget* fraFloor;
    QLineEdit* txtFloor;
    QCheckBox* chkCeiling;
    QWidget* fraCeiling;
    QLineEdit* txtCeiling;
    QCheckBox* chkVAT;
    QCheckBox* chkADSStock;
    QWidget* fraADS;
    QLineEdit* txtAdsStock;
    QLabel* lblCanTransfer; // Label2(22)
    QLineEdit* txtItemID;
    QLineEdit* txtItemName;
    QCheckBox* chkConvenience;
    QGroupBox* frmHMOMarkup;
    QLineEdit* txtHMOMarkUp;
    QLabel* lblCoListCost;
    QLineEdit* txtLC;
    QGroupBox* frmCompanyPrice;
    QLineEdit* txtCoPrice;
    QLabel* Label5;
    QComboBox* cboCabinet;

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
    // Builders of the two tabs.
    void buildListTab();
    void buildEditTab();
    void connectRules();

    void onLocationChosen();
    void afterTabChange();
    void applyRights();
    bool leaveEditTabWithoutLocation();
    void showItem(model::clsItem& item);
    void showConversionName(const QString& code);

    // Entry rules.
    bool checkCode();
    bool checkConversionCode();
    void showMasterItem(model::clsItemMaster& master);
    bool checkMarkup(bool inPatient);
    // What the price of the markup box is computed from, as the boxes show it.
    app::LocationPriceInputs priceInputs(bool inPatient) const;
    // The selling price of the markup shown in its box; false, with the
    // price box's message, when the box cannot show it whole.
    bool recomputePrice(bool inPatient);
    // A new item is not saved with a price of 0 that its cost and markup
    // would make above 0.
    bool checkNewItemPrices();
    bool checkCompanyListCost();
    void checkLevelBox(QLineEdit* box, const QString& message);
    void onVatClicked();
    void onFloorClicked();
    void onCeilingClicked();
    void showFloorCeiling();

    bool LocationValid = false;
    bool choosingLocation_ = false;
    // The item's row at the location as shown: its version and prices, which
    // the save expects still stored and records its price changes from.
    std::optional<ItemAtLocation::Loaded> loaded_;
};

} // namespace items
