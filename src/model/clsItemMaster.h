#pragma once

#include "db/Money.h"
#include "model/BusinessObject.h"
#include "model/CodeTables.h"
#include "model/clsGeneric.h"
#include "model/clsItemClass.h"
#include "model/clsSupplier.h"
#include "model/clsUnitOfMeasure.h"

#include <QDate>

namespace model {

// One item of the master file (tbInvMaster) with its eleven related records,
// held by code and loaded on their first get.
class clsItemMaster : public BusinessObject {
public:
    clsItemMaster() : BusinessObject("clsItemMaster") {}

    bool Refrigerated = false;
    bool HighAlert = false;
    // The drug monograph.
    QString Storage;
    QString Stability;
    QString Reconstitution;
    QString PrePostAdv;
    QString Preg;
    QString Interaction;
    QString AdvReac;
    QString SpecPrec;
    QString Dosage;
    QString Indication;
    QString NonMedicareType;     // NM_MedicareType
    QString NonMedicareCategory; // NM_MedicareCategory
    QString DOHCode;
    QString GLCode;
    bool WithMedicare = false; // set by the caller; amounts keep four decimals either way
    QString MedicareType;
    QString MedicareCategory;
    bool WithLotNumber = false;
    bool SeniorCitizenDiscount = false; // IsSeniorDiscounted
    std::shared_ptr<clsSupplier> Manufacturer();
    std::shared_ptr<clsGeneric> Generic();
    // Kept by receiving posting: a save writes it only when the user changed
    // it and holds the right (isMasterAC), and refuses when the stored value
    // changed since the load.
    Money AverageCost;
    Money FixedPrice;
    QString EndorseMedicine = QStringLiteral("X"); // OralInject: "O" endorsement medicine, "X" not
    std::shared_ptr<clsGroupType> GroupDescription();
    std::shared_ptr<clsUnitOfMeasure> UnitOfMeasure();
    QString barcode; // "" = no barcode
    QString OldItemID;
    double Quantity = 0; // MacQuantity
    bool Belvora = false; // isbelvora; read at site ZOKELVAR only
    bool HMO = false;     // isHMO; read at site BRAQ only
    int Packing = 0;
    int ItemStatus = 0; // 0 active, 1 inactive
    std::shared_ptr<clsItemClass> ItemClass();
    double ListCost = 0; // five decimals; saved like AverageCost, under isMasterLC
    double DownTime = 0;
    double MarkupOut = 0; // five decimals
    double MarkupIn = 0;  // five decimals
    std::shared_ptr<clsSupplier> Supplier();
    QString ItemDesc;
    QString ItemName;
    QString ItemID; // the held code of LoadItem
    QString ItemClassTag; // ItemClass: "E", "N", "C", "" none; written when an item is updated
    QString BrandName;
    std::shared_ptr<clsCategory> ClassCategory();
    std::shared_ptr<clsSubClass> ClassSub();
    std::shared_ptr<clsAntibioticClass> AntibioticClass();
    std::shared_ptr<clsKit> KitType();
    std::shared_ptr<clsPrescription> Prescription();
    bool WithByProduct = false;
    double MacDiscPercent = 0;
    Money MacDiscAmount;
    QDate ExpiryDate = QDate::currentDate(); // of the manufacturer's-corner discount
    Money FixedCharge;
    Money FixedEmp;
    bool IncludeInMasterRpt = false; // loaded at every site; written at site ZEB
    bool WithContract = false;
    QDate ContractDate; // invalid = none
    // Five decimals; none when the item has no such price (NULL, kept NULL).
    // Written at site ZEB.
    std::optional<double> MDRPDrugPrice;
    QString PharmaForm;

    // The code held answers at once, keeping every field and related record;
    // another code drops the related records; an empty code resets.
    bool LoadItem(const QString& code);
    // Lets the user pick an item of the whole master file, then loads it.
    bool SearchItem(const QString& lstrItemCode);
    // Inserts an item whose code has no row under the next item number,
    // which the record then holds, or rewrites the item; one transaction.
    // The codes of the related records are taken from the related objects
    // that were got (and perhaps changed), else from the codes loaded.
    // AverageCost and ListCost of an existing item are written only from a
    // record loaded from its row (LoadItem, SearchItem or an earlier save),
    // and only when changed since: a record filled from scratch leaves them
    // to posting. A failure raises a ClassErrorWithCause whose source ends
    // with the database's text; it shows nothing itself.
    bool Update();

    static const CodeRule Codes;

private:
    void reset();
    void fill(const db::Row& row);
    void ReleaseRelatedObjects();
    template <class T>
    std::shared_ptr<T> related(Related<T>& slot, const char* member, const std::function<void(T&)>& load);
    Columns savedColumns(bool inserting);
    void writeUpdate(db::Database& db);

    // Held codes of the related records.
    QString supplierCode_, manufacturerCode_, genericCode_, itemClassCode_;
    QString categoryCode_, subClassCode_, antibioticCode_, kitCode_, prescriptionCode_;
    int groupCode_ = 0;
    int unitCode_ = 0;

    Related<clsSupplier> supplier_, manufacturer_;
    Related<clsGeneric> generic_;
    Related<clsGroupType> groupType_;
    Related<clsUnitOfMeasure> unit_;
    Related<clsItemClass> itemClass_;
    Related<clsCategory> category_;
    Related<clsSubClass> subClass_;
    Related<clsAntibioticClass> antibiotic_;
    Related<clsKit> kit_;
    Related<clsPrescription> prescription_;

    // The costs as the load found them, to tell the user's change from
    // posting's; none for a record that was not loaded from its row.
    std::optional<Money> loadedAverageCost_;
    std::optional<double> loadedListCost_;
};

} // namespace model
