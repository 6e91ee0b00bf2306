// The product master save. When the list cost and both markups are as shown
// the product is saved directly, with its discount and the fixed prices of
// its locations; otherwise the price-increase confirmation shows the new
// prices first and the answer decides whether the locations' prices follow.
// Everything a save writes is one transaction; its user-log line follows
// the commit.
#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "items/frmBuildProduct.h"
#include "items/frmPriceIncrease.h"
#include "items/item_rules.h"
#include "items/items_procedures.h"
#include "items/window_helpers.h"
#include "model/clsItem.h"
#include "model/clsItemMaster.h"
#include "app/forms/entry_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

namespace items {

namespace {

// The location whose prices the confirmation shows as the old ones.
const QString kPriceReferenceLocation = QStringLiteral("19");

QString employeeCode()
{
    const app::Session& s = app::session();
    return s.CurrentUser ? s.CurrentUser->EmployeeCode().trimmed() : QString();
}

// The user-log line of a save, written after the commit (or for a save the
// user cancelled): a log that cannot be written never fails the save.
void logSave(const QString& name, const QString& description)
{
    const QString line = QStringLiteral("Save Item : %1/%2").arg(name, description);
    app::quietly([&] { app::SaveUserLog(line); }, "user log");
}

frmPriceIncrease* confirmation()
{
    if (auto* w = app::WindowRegistry::instance().get<frmPriceIncrease>(QStringLiteral("frmPriceIncrease")))
        return w;
    static frmPriceIncrease* own = new frmPriceIncrease; // when the registry does not hold it
    return own;
}

qint64 wholePacking(double packing)
{
    return std::llrint(packing); // halves to the even number
}

} // namespace

QString frmBuildProduct::tag() const
{
    const char* const tags[] = {"E", "N", "C"};
    for (int i = 0; i < 3; ++i)
        if (optTagging[i]->isChecked())
            return QLatin1String(tags[i]);
    return {};
}

bool frmBuildProduct::checkRecord()
{
    // Save runs the check of the box it was pressed from, then looks up
    // every code typed since it was last checked: leaving a code box for its
    // "..." button runs no check.
    if (!checkFocusedBox(this))
        return false;
    for (LookupCodeBox* codeBox : codeBoxes_)
        if (!codeBox->checkBeforeSave())
            return false;
    struct NumberBox {
        QLineEdit* box;
        QString message;
    };
    const QList<NumberBox> boxes{{txtListCost, QStringLiteral("Invalid entry...")},
                                 {txtMarkupIn, QStringLiteral("Invalid In-patient Markup...")},
                                 {txtMarkupOut, QStringLiteral("Invalid Out-patient Markup...")},
                                 {txtPacking, QStringLiteral("Invalid Packing...")},
                                 {txtDownTime, QStringLiteral("Invalid entry...")},
                                 {txtAverageCost, QStringLiteral("Invalid Average Cost...")}};
    for (const NumberBox& b : boxes)
        if (!forms::typedNumber(b.box->text()))
            return refuse(b.box, b.message);
    for (QLineEdit* box : {txtValue, txtFixedPrice, txtFixedCharge, txtFixedEmp, txtMDRP})
        if (!forms::checkedNumber(box->text(), forms::NumberRule::Any, true))
            return refuse(box, QStringLiteral("Invalid entry..."));
    // QTY ALLOWED lets letters through its keys and has no check as it is
    // left: read whole here, empty as 0.
    if (!forms::storableNumber(txtQty->text(), forms::NumberRule::NotNegative, true))
        return refuse(txtQty, QStringLiteral("Invalid entry..."));
    // The option may have turned a figure checked as an amount into a
    // percentage: at most the whole price.
    if (optPercent->isChecked() && !forms::checkedNumber(txtValue->text(), forms::NumberRule::Percent, true))
        return refuse(txtValue, QStringLiteral("Invalid Discount Rate/Amount."));

    const double listCost = boxNumber(txtListCost->text());
    const double markupIn = boxNumber(txtMarkupIn->text());
    const double markupOut = boxNumber(txtMarkupOut->text());
    const double packing = boxNumber(txtPacking->text());
    const bool listChanged = listCost != dblOldListCost;
    const bool inChanged = markupIn != dblOldMarkupIn;
    const bool outChanged = markupOut != dblOldMarkupOut;
    pricesChanged_ = listChanged || inChanged || outChanged;
    answer_ = 0;
    priceChange_.reset();
    repriced_.clear();
    if (!pricesChanged_)
        return true; // a new packing alone reprices nothing

    db::Database& db = connection();
    model::clsItem reference;
    reference.ActiveConnection = &db;
    const bool stocked = reference.LoadItem(txtCode->text(), kPriceReferenceLocation);
    // The prices shown are those "Update Locations" then stores: one
    // computation for both.
    const app::Session& s = app::session();
    const QString drugPrice = txtMDRP->text().trimmed();
    priceChange_ = MasterPriceChange{
        .itemId = txtCode->text().trimmed(),
        .oldMarkupIn = dblOldMarkupIn,
        .oldMarkupOut = dblOldMarkupOut,
        .markupIn = markupIn,
        .markupOut = markupOut,
        .averageCost = boxMoney(txtAverageCost->text()),
        .listCost = app::shownListCost(drugPrice.isEmpty() ? std::nullopt : std::optional<double>(boxNumber(drugPrice)),
                                       listCost),
        .packing = packing,
        .stepIn = Money::fromDouble(s.settings.InPatientRounding),
        .stepOut = Money::fromDouble(s.settings.OutPatientRounding),
        .vatPercent = s.hospital.VAT,
        .isListCost = s.hospital.isListCost,
        .isCanConvert = s.hospital.IsCanConvert,
        .fiveDecimalMarkups = model::atSite("KOVA")};
    repriced_ = repricedLocations(db, *priceChange_);
    const PriceProposal prices =
        proposedPrices(repriced_, kPriceReferenceLocation, stocked ? reference.SellingPriceIn() : Money(),
                       stocked ? reference.SellingPriceOut() : Money());

    frmPriceIncrease* dialog = confirmation();
    dialog->prepare();
    dialog->DrugCode = txtCode->text().trimmed();
    using forms::plainNumber;
    dialog->setFigure(frmPriceIncrease::OldListCost, plainNumber(dblOldListCost));
    dialog->setFigure(frmPriceIncrease::OldMarkupIn, plainNumber(dblOldMarkupIn));
    dialog->setFigure(frmPriceIncrease::OldMarkupOut, plainNumber(dblOldMarkupOut));
    dialog->setFigure(frmPriceIncrease::NewListCost, plainNumber(listCost));
    dialog->setFigure(frmPriceIncrease::NewMarkupIn, plainNumber(markupIn));
    dialog->setFigure(frmPriceIncrease::NewMarkupOut, plainNumber(markupOut));
    dialog->setFigure(frmPriceIncrease::OldPacking, plainNumber(dblOldPacking));
    dialog->setFigure(frmPriceIncrease::NewPacking, plainNumber(packing));
    dialog->setFigure(frmPriceIncrease::OldPriceIn, plainMoney(prices.oldPriceIn));
    dialog->setFigure(frmPriceIncrease::OldPriceOut, plainMoney(prices.oldPriceOut));
    dialog->setFigure(frmPriceIncrease::NewPriceIn, plainMoney(prices.priceIn));
    dialog->setFigure(frmPriceIncrease::NewPriceOut, plainMoney(prices.priceOut));
    app::Prompt::execDialog(dialog);
    answer_ = dialog->OptionSave;
    if (answer_ == frmPriceIncrease::UpdateLocations || answer_ == frmPriceIncrease::DontUpdateLocations)
        return true;
    // Nothing is saved; the Edit/Add tab keeps what was typed.
    logSave(txtProductName->text(), txtProductDesc->text());
    if (txtCode->isVisible())
        txtCode->setFocus();
    return false;
}

void frmBuildProduct::fillProduct(model::clsItemMaster& p)
{
    p.WithMedicare = fraMedicare->isVisible();
    p.ItemID = txtCode->text();
    p.ItemName = txtProductName->text();
    p.ItemDesc = txtProductDesc->text();
    p.Supplier()->SupplierID = txtSupplierCode->text().trimmed();
    p.Packing = int(wholePacking(boxNumber(txtPacking->text())));
    p.MarkupIn = boxNumber(txtMarkupIn->text());
    p.MarkupOut = boxNumber(txtMarkupOut->text());
    p.ListCost = boxNumber(txtListCost->text());
    p.UnitOfMeasure()->Code = txtUOMCode->text().trimmed().isEmpty() ? 0 : int(boxNumber(txtUOMCode->text()));
    p.barcode = txtBarCode->text();
    p.ItemClass()->Code = app::comboCode(cboClass);
    p.DownTime = boxNumber(txtDownTime->text());
    p.ItemStatus = optStatus[0]->isChecked() ? 0 : 1;
    p.EndorseMedicine = chkEndorse->isChecked() ? QStringLiteral("O") : QStringLiteral("X");
    p.AverageCost = boxMoney(txtAverageCost->text());
    p.Manufacturer()->SupplierID = txtManufacturer->text().trimmed();
    p.SeniorCitizenDiscount = chkSD->isChecked();
    p.WithLotNumber = chkLOT->isChecked();
    p.MedicareType.clear();
    p.MedicareCategory.clear();
    p.NonMedicareType.clear();
    p.NonMedicareCategory.clear();
    if (chkMedicare->isChecked()) {
        p.MedicareType = GetMedicareType();
        p.MedicareCategory = GetMedicareCategory();
    } else if (chkNonMedicare->isChecked()) {
        p.MedicareType = QStringLiteral("N");
        p.NonMedicareType = GetMedicareType();
        p.NonMedicareCategory = GetMedicareCategory();
    }
    p.GLCode = txtGLCode->text().trimmed();
    p.ItemClassTag = tag();
    p.ClassSub()->Code = app::comboCode(cboSubClass);
    p.ClassCategory()->Code = app::comboCode(cboCategory);
    p.BrandName = txtBrandName->text();
    p.WithByProduct = chkBP->isChecked();
    p.GroupDescription()->Code = txtGroupCode->text().trimmed().isEmpty() ? 0 : int(boxNumber(txtGroupCode->text()));
    p.FixedPrice = boxMoney(txtFixedPrice->text());
    p.FixedCharge = boxMoney(txtFixedCharge->text());
    p.FixedEmp = boxMoney(txtFixedEmp->text());
    p.OldItemID = txtOldItemID->text().trimmed();
    p.Quantity = boxNumber(txtQty->text());
    p.Belvora = chkBelvora->isChecked();
    p.HMO = chkHMO->isChecked();
    p.DOHCode = txtDOHCode->text();
    p.IncludeInMasterRpt = chkIncludeInMaster->isChecked();
    p.AntibioticClass()->Code = app::comboCode(cboAntibioticClass);
    p.KitType()->Code = app::comboCode(cboKitType);
    p.Prescription()->Code = app::comboCode(cboPrescription);
    p.WithContract = chkWithContract->isChecked();
    p.ContractDate = QDate::fromString(txtDueDate->text(), QStringLiteral("MM/dd/yyyy"));
    p.Indication = txtIndication->text();
    p.Dosage = txtDosage->text();
    p.SpecPrec = txtSpecPrec->text();
    p.AdvReac = txtAdvReac->text();
    p.Interaction = txtInteraction->text();
    p.Preg = txtPreg->text();
    p.PrePostAdv = txtPrePostAdv->text();
    p.Reconstitution = txtReconstitution->text();
    p.Stability = txtStability->text();
    p.Storage = txtStorage->text();
    p.HighAlert = chkHighAlert->isChecked();
    p.Refrigerated = chkRefrigerated->isChecked();
    // An empty box is no price: the stored NULL stays NULL.
    p.MDRPDrugPrice = txtMDRP->text().trimmed().isEmpty() ? std::nullopt
                                                          : std::optional<double>(boxNumber(txtMDRP->text()));
    p.PharmaForm = txtPharmaForm->text();
}

void frmBuildProduct::writeRecord()
{
    const double value = boxNumber(txtValue->text());
    Money discountAmount;
    double discountPercent = 0;
    if (optPercent->isChecked())
        discountPercent = value;
    else if (optAmount->isChecked() || pricesChanged_)
        discountAmount = Money::fromDouble(value);
    const QDate expiry = dtpExpiry->date();
    const Money fixedPrice = boxMoney(txtFixedPrice->text());
    const Money fixedCharge = boxMoney(txtFixedCharge->text());
    const Money fixedEmp = boxMoney(txtFixedEmp->text());
    if (pricesChanged_ && answer_ == frmPriceIncrease::UpdateLocations)
        app::GetServerDate();

    db::Database& db = connection();
    // A copy of the product shown, as loaded: its costs are written only when
    // the user changed them, and refused when they changed underneath. A
    // save that fails leaves the shown product as it was for the next try,
    // and a run again after a collision starts from a fresh copy.
    db::retrying(db, [&] {
        auto product = shown_ ? std::make_shared<model::clsItemMaster>(*shown_)
                              : std::make_shared<model::clsItemMaster>();
        product->ActiveConnection = &db;
        fillProduct(*product); // reads its related records, before the transaction
        if (!pricesChanged_) {
            product->MacDiscAmount = discountAmount;
            product->MacDiscPercent = discountPercent;
            product->ExpiryDate = expiry;
        }
        db::Transaction tx(db);
        // The rows the save writes, in the one lock order; a new product's
        // once it has its code.
        const bool stored = app::IsItemCode(db, product->ItemID);
        QStringList locations;
        if (stored)
            locations = lockProduct(db, product->ItemID);
        product->Update();
        // The follow-ups are keyed by the code the save gave the product.
        const QString code = product->ItemID;
        if (!stored)
            locations = lockProduct(db, code);
        if (!pricesChanged_) {
            saveProductDiscount(db, code, discountAmount, discountPercent, expiry);
            copyFixedPricesToLocations(db, code, locations, fixedPrice, fixedCharge, fixedEmp);
        } else {
            if (value != 0)
                saveProductDiscount(db, code, discountAmount, discountPercent, expiry);
            if (answer_ == frmPriceIncrease::UpdateLocations && priceChange_) {
                // The locations get what the confirmation showed; one changed
                // meanwhile refuses the whole save.
                Inv_PriceChangeFromMaster_SaveChange(db, *priceChange_, repriced_, app::session().ServerDate,
                                                     employeeCode());
                Inv_PriceChangeFromMaster(db, code, repriced_);
            }
        }
        tx.commit();
    });
    logSave(txtProductName->text(), txtProductDesc->text());
}

} // namespace items
