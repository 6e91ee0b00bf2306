// What the product master's Edit/Add tab shows: a product of the master
// file, or the defaults of a new one, and the code lists of its combos.
// Showing sets the boxes and options without running the user's click
// rules, so nothing the row holds is changed or recomputed.
#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/shared/code_lists.h"
#include "items/BarcodeView.h"
#include "items/frmBuildProduct.h"
#include "items/item_rules.h"
#include "items/product_view.h"
#include "items/window_helpers.h"
#include "model/clsItemMaster.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace items {

using model::atSite;
using forms::plainNumber;

namespace {

// Template whose %1 takes a column name: a row counts as active unless that column holds 'I', and
// NULL counts as active. For example, kActive.arg("Status") gives "(Status IS NULL OR Status <>
// 'I')".
const QString kActive = QStringLiteral("(%1 IS NULL OR %1 <> 'I')");

// Signals of the box are blocked only while `quiet` lives, so toggled handlers never see this
// change and the user's click rules don't run.
void setChecked(QCheckBox* box, bool ticked)
{
    const QSignalBlocker quiet(box);
    box->setChecked(ticked);
}

} // namespace

// Each combo is cleared and then refilled, so calling this again replaces the entries rather than
// adding to them. Each fill runs in its own app::guarded call, one list after another.
void frmBuildProduct::loadCodeLists()
{
    // Each list shows names and carries the codes, so a save needs no
    // look-up by name. The kit list offers only the kits no product has.
    const QList<std::tuple<QComboBox*, QString>> lists{
        {cboClass, QStringLiteral("SELECT ItemClassificationName AS Name, ItemClassificationID AS Code "
                                  "FROM tbInvClassification WHERE %1 ORDER BY ItemClassificationName")
                       .arg(kActive.arg(QStringLiteral("Status")))},
        {cboCategory, QStringLiteral("SELECT Category AS Name, CategoryID AS Code FROM tbInvCategory WHERE %1 "
                                     "ORDER BY Category")
                          .arg(kActive.arg(QStringLiteral("Active")))},
        {cboSubClass, QStringLiteral("SELECT SubClassDesc AS Name, SubClassID AS Code FROM tbInvSubClass WHERE %1 "
                                     "ORDER BY SubClassDesc")
                          .arg(kActive.arg(QStringLiteral("Status")))},
        {cboAntibioticClass, QStringLiteral("SELECT AntibioticClass AS Name, AntibioticClassID AS Code "
                                            "FROM tbInvAntibioticClass WHERE %1 ORDER BY AntibioticClass")
                                 .arg(kActive.arg(QStringLiteral("Status")))},
        {cboKitType, QStringLiteral("SELECT K.Kit AS Name, K.KitID AS Code FROM tbInvKit K WHERE %1 AND NOT EXISTS "
                                    "(SELECT 1 FROM tbInvMaster M WHERE M.KitID = K.KitID) ORDER BY K.Kit")
                         .arg(kActive.arg(QStringLiteral("K.Active")))},
        {cboPrescription, QStringLiteral("SELECT Prescription AS Name, PrescriptionID AS Code "
                                         "FROM tbInvPrescriptionInMaster WHERE %1 ORDER BY Prescription")
                              .arg(kActive.arg(QStringLiteral("Status")))}};
    for (const auto& [combo, sql] : lists) {
        combo->clear();
        // The combos show the Name column and carry the Code column, matching the aliases every
        // query above gives its two columns.
        app::guarded([&] { app::fillCombo(combo, connection().select(sql), QStringLiteral("Name"), QStringLiteral("Code")); },
                     {}, this);
    }
}

// The base class clears first, then every line edit, check box, combo and option group inside
// fraEdit. The enable states are then put back to the new-record defaults, because showMedicare
// and loadRecord may have changed them.
void frmBuildProduct::clearRecord()
{
    BuildFileWindow::clearRecord();
    for (QLineEdit* box : fraEdit->findChildren<QLineEdit*>())
        box->clear();
    markShown(fraEdit);
    for (QCheckBox* box : fraEdit->findChildren<QCheckBox*>())
        setChecked(box, false);
    // An index of -1 leaves each combo with no entry selected, rather than the first code of its
    // list.
    for (QComboBox* combo : fraEdit->findChildren<QComboBox*>())
        combo->setCurrentIndex(-1);
    for (QButtonGroup* g : {tagGroup_, typeGroup_, categoryGroup_, discountGroup_})
        forms::clearOptions(g);
    lblHMOMarkUp->clear();
    lblBelvoraMarkup->clear();
    // Only loadRecord enables the discount value again; a new record leaves it disabled.
    txtValue->setEnabled(false);
    // showMedicare disables whichever box is not ticked, so both are enabled again here.
    chkMedicare->setEnabled(true);
    chkNonMedicare->setEnabled(true);
    fraOT->setEnabled(false);
    lockBox(txtDOHCode, false);
    barcode->setCode({});
    // Dropped last, so nothing still refers to a product while the boxes are emptied.
    shown_.reset();
}

// The base class runs first, then the defaults are set. The dblOld* values are set to match the
// boxes: packing 1, and 0 for list cost and both markups.
void frmBuildProduct::showNewRecord()
{
    BuildFileWindow::showNewRecord();
    txtPacking->setText(QStringLiteral("1"));
    for (QLineEdit* box : {txtMarkupIn, txtMarkupOut, txtListCost, txtAverageCost, txtDownTime, txtValue, txtQty})
        box->setText(QStringLiteral("0"));
    dblOldListCost = dblOldMarkupIn = dblOldMarkupOut = 0;
    dblOldPacking = 1;
    dtpExpiry->setDate(QDate::currentDate());
    // A fresh, empty product becomes the shown one, so shown_ is never null after a new record is
    // shown.
    shown_ = std::make_shared<model::clsItemMaster>();
    afterDisplay();
}

// If LoadItem fails, this returns false before any box is touched and shown_ keeps its earlier
// product. The product is built fresh and bound to this window's connection before loading.
bool frmBuildProduct::loadRecord(const QString& key)
{
    db::Database& db = connection();
    auto product = std::make_shared<model::clsItemMaster>();
    product->ActiveConnection = &db;
    if (!product->LoadItem(key))
        return false;
    model::clsItemMaster& p = *product;
    // showProduct fills the common boxes first. The lines below then set the fields it leaves, and
    // record the costs and markups the user starts from.
    showProduct(productViewOf(this), p);
    dblOldMarkupIn = p.MarkupIn;
    dblOldMarkupOut = p.MarkupOut;
    dblOldListCost = p.ListCost;
    dblOldPacking = p.Packing;
    // An ItemStatus of 1 shows as "I"; any other value shows as "A".
    showStatus(p.ItemStatus == 1 ? QStringLiteral("I") : QStringLiteral("A"));
    showComboCode(cboSubClass, p.ClassSub()->Code, p.ClassSub()->Description);
    showComboCode(cboCategory, p.ClassCategory()->Code, p.ClassCategory()->Description);
    forms::showWhole(txtBrandName, p.BrandName);
    setChecked(chkBP, p.WithByProduct);
    const int groupCode = p.GroupDescription()->Code;
    // A group code of 0 shows an empty box rather than "0".
    forms::showWhole(txtGroupCode, groupCode ? QString::number(groupCode) : QString());
    txtGroupDescription->setText(p.GroupDescription()->Description);
    showMedicare(p);
    // A non-zero amount wins. Otherwise the percent is shown, even when it is zero too. For
    // example, amount 0 and percent 5 gives "5" with Percentage checked.
    if (!p.MacDiscAmount.isZero()) {
        forms::showWhole(txtValue, plainMoney(p.MacDiscAmount));
        optAmount->setChecked(true);
    } else {
        forms::showWhole(txtValue, plainNumber(p.MacDiscPercent));
        optPercent->setChecked(true);
    }
    txtValue->setEnabled(true);
    dtpExpiry->setDate(p.ExpiryDate);
    forms::showWhole(txtFixedPrice, plainMoney(p.FixedPrice));
    forms::showWhole(txtFixedCharge, plainMoney(p.FixedCharge));
    forms::showWhole(txtFixedEmp, plainMoney(p.FixedEmp));
    forms::showWhole(txtOldItemID, p.OldItemID.trimmed());
    forms::showWhole(txtQty, plainNumber(p.Quantity));
    // The Belvora and HMO boxes are set only at their own sites. showSiteMarkup then runs at every
    // site with whatever the boxes hold.
    if (atSite("ZOKELVAR"))
        setChecked(chkBelvora, p.Belvora);
    if (atSite("BRAQ"))
        setChecked(chkHMO, p.HMO);
    showSiteMarkup(chkBelvora, lblBelvoraMarkup);
    showSiteMarkup(chkHMO, lblHMOMarkUp);
    forms::showWhole(txtDOHCode, p.DOHCode);
    showComboCode(cboAntibioticClass, p.AntibioticClass()->Code, p.AntibioticClass()->Description);
    showComboCode(cboKitType, p.KitType()->Code, p.KitType()->Description);
    setChecked(chkWithContract, p.WithContract);
    // An invalid contract date gives an empty box. The MM/dd/yyyy text fits the 99/99/9999 mask of
    // txtDueDate.
    txtDueDate->setText(p.ContractDate.isValid() ? p.ContractDate.toString(QStringLiteral("MM/dd/yyyy")) : QString());
    forms::showWhole(txtIndication, p.Indication);
    forms::showWhole(txtDosage, p.Dosage);
    forms::showWhole(txtSpecPrec, p.SpecPrec);
    forms::showWhole(txtAdvReac, p.AdvReac);
    forms::showWhole(txtInteraction, p.Interaction);
    forms::showWhole(txtPreg, p.Preg);
    forms::showWhole(txtPrePostAdv, p.PrePostAdv);
    forms::showWhole(txtReconstitution, p.Reconstitution);
    forms::showWhole(txtStability, p.Stability);
    forms::showWhole(txtStorage, p.Storage);
    showComboCode(cboPrescription, p.Prescription()->Code, p.Prescription()->Description);
    setChecked(chkHighAlert, p.HighAlert);
    setChecked(chkRefrigerated, p.Refrigerated);
    forms::showWhole(txtPharmaForm, p.PharmaForm);
    barcode->setCode(p.barcode);
    if (atSite("ZEB")) {
        setChecked(chkIncludeInMaster, p.IncludeInMasterRpt);
        // MDRPDrugPrice is optional; when it holds no value, the box is emptied.
        forms::showWhole(txtMDRP, p.MDRPDrugPrice ? plainNumber(*p.MDRPDrugPrice) : QString());
    }
    // The tag is the product's own, never the one shown before.
    const int tagIndex =
        QStringList{QStringLiteral("E"), QStringLiteral("N"), QStringLiteral("C")}.indexOf(p.ItemClassTag);
    if (tagIndex >= 0)
        optTagging[tagIndex]->setChecked(true);
    // Set only after every box is filled, so shown_ always matches what the tab shows.
    shown_ = product;
    afterDisplay();
    return true;
}

// The product counts as Medicare when MedicareType is set and is not "N". Example: type "2" gives
// Medicare with type "2". Type "N" with NonMedicareType "1" gives Non Medicare with type "1". An
// empty type ticks neither box and uses the non-Medicare fields.
void frmBuildProduct::showMedicare(const model::clsItemMaster& product)
{
    const bool medicare = !product.MedicareType.isEmpty() && product.MedicareType != QLatin1String("N");
    const QString type = medicare ? product.MedicareType : product.NonMedicareType;
    const QString category = medicare ? product.MedicareCategory : product.NonMedicareCategory;
    optMT[medicareTypeOption(type)]->setChecked(true);
    // Runs after the type option is checked, so it sees the product's type. The category option is
    // checked only after it.
    applyMedicareType();
    // Only type "3" has a category option to show.
    if (type == QLatin1String("3"))
        optOT[medicareCategoryOption(category)]->setChecked(true);
    const bool nonMedicare = !medicare && product.MedicareType == QLatin1String("N") && !product.NonMedicareType.isEmpty();
    setChecked(chkMedicare, medicare);
    setChecked(chkNonMedicare, nonMedicare);
    // A ticked box disables the other one; when neither is ticked, both stay enabled.
    chkNonMedicare->setEnabled(!medicare);
    chkMedicare->setEnabled(!nonMedicare);
}

// Both showNewRecord and loadRecord end here, so the Medicare frame is enabled for every record
// shown.
void frmBuildProduct::afterDisplay()
{
    fraMedicare->setEnabled(true);
    DisableControl(!SupplierOnly);
}

} // namespace items
