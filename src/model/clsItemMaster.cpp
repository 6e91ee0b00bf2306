/*
 * Holds one item master row (tbInvMaster) and the code records it refers to. LoadItem reads the
 * row with SELECT *. fill copies its columns, rounds the markups and costs, and keeps a copy of
 * the average cost and list cost as loaded. Each referenced record sits in its own Related slot
 * and is fetched on first use through related(). ReleaseRelatedObjects empties the slots, and
 * LoadItem passes it in so a newly loaded item never reuses the previous item's records.
 */
#include "model/clsItemMaster.h"

#include "app/Lookup.h"

namespace model {

const CodeRule clsItemMaster::Codes{"tbInvMaster", "ItemID", false, true, 99999, "item"};

void clsItemMaster::reset()
{
    // These defaults match what fill gives missing data: "X" for a null OralInject, and today for
    // a missing expiry date. Emptying the two loaded-cost copies marks that no row is held.
    ItemID.clear();
    ItemName.clear();
    ItemDesc.clear();
    supplierCode_.clear();
    itemClassCode_.clear();
    genericCode_.clear();
    manufacturerCode_.clear();
    categoryCode_.clear();
    subClassCode_.clear();
    antibioticCode_.clear();
    kitCode_.clear();
    prescriptionCode_.clear();
    MarkupIn = 0;
    MarkupOut = 0;
    DownTime = 0;
    ListCost = 0;
    ItemStatus = 0;
    Packing = 0;
    unitCode_ = 0;
    AverageCost = {};
    FixedPrice = {};
    FixedCharge = {};
    FixedEmp = {};
    barcode.clear();
    EndorseMedicine = QStringLiteral("X");
    MacDiscAmount = {};
    MacDiscPercent = 0;
    ExpiryDate = QDate::currentDate();
    loadedAverageCost_.reset();
    loadedListCost_.reset();
}

void clsItemMaster::ReleaseRelatedObjects()
{
    // Drops the eleven slots listed here, groupType_ included. Each one reloads from the current
    // codes on its next get.
    supplier_.drop();
    itemClass_.drop();
    unit_.drop();
    generic_.drop();
    manufacturer_.drop();
    subClass_.drop();
    category_.drop();
    antibiotic_.drop();
    kit_.drop();
    prescription_.drop();
    groupType_.drop();
}

bool clsItemMaster::LoadItem(const QString& code)
{
    // A code equal to ItemID answers from what is held, and a code that is blank after trimming is
    // the empty case. The last callback drops every related record before the new row's codes are
    // used.
    return loadRecord(
        "LoadItem", code == ItemID, code.trimmed().isEmpty(),
        {[&](db::Database& db) {
             return db.selectOne(QStringLiteral("SELECT * FROM tbInvMaster WHERE ItemID = ?"), {code});
         },
         [this](const db::Row& row) { fill(row); }, [this] { reset(); }, [this] { makeFresh(*this); },
         [this] { ReleaseRelatedObjects(); }});
}

void clsItemMaster::fill(const db::Row& row)
{
    const auto text = [&](const char* column) { return row.text(QLatin1String(column)); };
    const auto flag = [&](const char* column) { return row.flag(QLatin1String(column)); };
    const auto number = [&](const char* column) { return row.number(QLatin1String(column)); };
    const auto money = [&](const char* column) { return row.money(QLatin1String(column)); };

    ItemID = text("ItemID");
    ItemName = text("ItemName");
    ItemDesc = text("ItemDesc");
    // The markups, ListCost and MDRPDrugPrice all pass through roundTo with 5, so the copy kept in
    // loadedListCost_ holds the rounded figure.
    MarkupIn = roundTo(number("MarkupIn"), 5);
    MarkupOut = roundTo(number("MarkupOut"), 5);
    DownTime = number("DownTime");
    ListCost = roundTo(number("ListCost"), 5);
    ItemStatus = int(row.integer(QStringLiteral("ItemStatus")));
    Packing = int(row.integer(QStringLiteral("Packing")));
    barcode = text("BarCode");
    supplierCode_ = text("SupplierID");
    itemClassCode_ = text("ItemClassificationID");
    unitCode_ = int(row.integer(QStringLiteral("UnitOfMeasureID")));
    // A null OralInject becomes "X", the same value reset sets.
    EndorseMedicine = row.isNull(QStringLiteral("OralInject")) ? QStringLiteral("X") : text("OralInject");
    AverageCost = money("AverageCost");
    genericCode_ = text("GenericID");
    manufacturerCode_ = text("ManufacturerID");
    SeniorCitizenDiscount = flag("IsSeniorDiscounted");
    WithLotNumber = flag("WithLOTNumber");
    MedicareType = text("MedicareType");
    MedicareCategory = text("MedicareCategory");
    GLCode = text("GLCode");
    subClassCode_ = text("SubClass");
    categoryCode_ = text("ItemCategory");
    BrandName = text("BrandName");
    WithByProduct = flag("WithByProduct");
    groupCode_ = int(row.integer(QStringLiteral("GroupCode")));
    MacDiscAmount = money("MacDiscAmount");
    MacDiscPercent = number("MacDiscPercent");
    const QDateTime expiry = row.dateTime(QStringLiteral("ExpiryDate"));
    // A null or invalid expiry becomes today's date, so ExpiryDate always holds a valid date after
    // a load.
    ExpiryDate = expiry.isValid() ? expiry.date() : QDate::currentDate();
    FixedPrice = money("FixedPrice");
    FixedCharge = money("FixedCharge");
    FixedEmp = money("FixedEmp");
    OldItemID = text("OldItemID");
    Quantity = number("MacQuantity");
    // Belvora and HMO are read only at their sites. Neither fill elsewhere nor reset changes them,
    // so they keep earlier values.
    if (atSite("ZOKELVAR"))
        Belvora = flag("IsBelvora");
    if (atSite("BRAQ"))
        HMO = flag("IsHMO");
    DOHCode = text("DOHCode");
    NonMedicareType = text("NM_MedicareType");
    NonMedicareCategory = text("NM_MedicareCategory");
    antibioticCode_ = text("AntibioticClassID");
    kitCode_ = text("KitID");
    WithContract = flag("WithContract");
    // A null ContractDate gives an invalid QDate here, unlike ExpiryDate, which falls back to
    // today.
    ContractDate = row.dateTime(QStringLiteral("ContractDate")).date();
    Indication = text("Indication");
    Dosage = text("Dosage");
    SpecPrec = text("SpecPrec");
    AdvReac = text("AdvReac");
    Interaction = text("Interaction");
    Preg = text("Preg");
    PrePostAdv = text("PrePostAdv");
    Reconstitution = text("Reconstitution");
    Stability = text("Stability");
    Storage = text("Storage");
    prescriptionCode_ = text("PrescriptionID");
    HighAlert = flag("isHighAlert");
    Refrigerated = flag("isRefrigerated");
    // A null price stays std::nullopt, so "no MDRP price" is kept apart from a price of 0.
    MDRPDrugPrice = row.isNull(QStringLiteral("MDRPDrugPrice"))
                        ? std::nullopt
                        : std::optional<double>(roundTo(number("MDRPDrugPrice"), 5));
    PharmaForm = text("PharmaForm");
    ItemClassTag = text("ItemClass");
    IncludeInMasterRpt = flag("IncludeInMasterRpt");
    // Taken last, after the rounding, these copies keep the costs as loaded even if the public
    // fields are later changed.
    loadedAverageCost_ = AverageCost;
    loadedListCost_ = ListCost;
}

template <class T>
std::shared_ptr<T> clsItemMaster::related(Related<T>& slot, const char* member, const std::function<void(T&)>& load)
{
    // With a member name, the get runs inside trapped under that name and "Property Get". With
    // nullptr it runs bare. Manufacturer, Generic, GroupDescription and UnitOfMeasure take the
    // bare path.
    if (!member)
        return slot.get(ActiveConnection, load);
    return trapped(member, [&] { return slot.get(ActiveConnection, load); }, "Property Get");
}

std::shared_ptr<clsSupplier> clsItemMaster::Supplier()
{
    return related<clsSupplier>(supplier_, "Supplier", [this](clsSupplier& s) { s.LoadSupplier(supplierCode_); });
}

std::shared_ptr<clsSupplier> clsItemMaster::Manufacturer()
{
    // The manufacturer is also a clsSupplier, but it has its own slot and code, so it is loaded
    // apart from Supplier.
    return related<clsSupplier>(manufacturer_, nullptr, [this](clsSupplier& s) { s.LoadSupplier(manufacturerCode_); });
}

std::shared_ptr<clsGeneric> clsItemMaster::Generic()
{
    return related<clsGeneric>(generic_, nullptr, [this](clsGeneric& g) { g.LoadGeneric(genericCode_); });
}

std::shared_ptr<clsGroupType> clsItemMaster::GroupDescription()
{
    return related<clsGroupType>(groupType_, nullptr, [this](clsGroupType& g) { g.LoadUOM(groupCode_); });
}

std::shared_ptr<clsUnitOfMeasure> clsItemMaster::UnitOfMeasure()
{
    return related<clsUnitOfMeasure>(unit_, nullptr, [this](clsUnitOfMeasure& u) { u.LoadUOM(unitCode_); });
}

std::shared_ptr<clsItemClass> clsItemMaster::ItemClass()
{
    return related<clsItemClass>(itemClass_, "ItemClass",
                                 [this](clsItemClass& c) { c.LoadItemClass(itemClassCode_); });
}

std::shared_ptr<clsCategory> clsItemMaster::ClassCategory()
{
    return related<clsCategory>(category_, "ClassCategory", [this](clsCategory& c) { c.Load(categoryCode_); });
}

std::shared_ptr<clsSubClass> clsItemMaster::ClassSub()
{
    return related<clsSubClass>(subClass_, "ClassSub", [this](clsSubClass& c) { c.Load(subClassCode_); });
}

std::shared_ptr<clsAntibioticClass> clsItemMaster::AntibioticClass()
{
    return related<clsAntibioticClass>(antibiotic_, "AntibioticClass",
                                       [this](clsAntibioticClass& c) { c.Load(antibioticCode_); });
}

std::shared_ptr<clsKit> clsItemMaster::KitType()
{
    return related<clsKit>(kit_, "KitType", [this](clsKit& k) { k.Load(kitCode_); });
}

std::shared_ptr<clsPrescription> clsItemMaster::Prescription()
{
    return related<clsPrescription>(prescription_, "Prescription",
                                    [this](clsPrescription& p) { p.Load(prescriptionCode_); });
}

bool clsItemMaster::SearchItem(const QString& lstrItemCode)
{
    // Unlike clsItem::SearchItem, the lookup here gets no location, and the chosen code is loaded
    // as a master record alone.
    return loadPicked(app::runItemLookup(lstrItemCode), [this](const QString& code) { return LoadItem(code); });
}

} // namespace model
