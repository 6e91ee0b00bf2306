/*
 * Builds the tbInvMaster columns for one item and saves them through saveRecord. An ItemID that
 * already has a row is rewritten by writeUpdate; a missing one is inserted under a code drawn by
 * Codes. savedColumns turns the fields and the related-record codes into columns, adding the
 * insert-only costs and discounts, the site-ZEB columns and the ItemClass tag. writeUpdate adds
 * AverageCost and ListCost only when the user changed them, holds the right, and the stored values
 * still match the loaded ones. Update then sets the loaded costs to what was written, so the next
 * save compares against the stored row.
 */
#include "model/clsItemMaster.h"

#include "app/Session.h"

namespace model {

namespace {
const QString Table = QStringLiteral("tbInvMaster");
const QString Key = QStringLiteral("ItemID");

// Picks the code to save for a related record: the Code of the related object when it was got,
// since a caller may have changed it there, else the code held since the load. A held group or
// unit code of 0 passes through, and nullIfZero then stores NULL.
template <class T, class Code>
Code codeOf(const Related<T>& slot, const Code& held)
{
    return slot.held() ? slot.held()->Code : held;
}

// Makes the same choice for supplier and manufacturer, whose code field is SupplierID rather than
// Code.
QString supplierOf(const Related<clsSupplier>& slot, const QString& held)
{
    return slot.held() ? slot.held()->SupplierID : held;
}
} // namespace

// Serves both paths; inserting adds the costs, the discount columns and IncludeInStatement, which
// a rewrite leaves alone.
Columns clsItemMaster::savedColumns(bool inserting)
{
    // A new item's names and codes are stored without the blanks around them.
    const auto typed = [inserting](const QString& text) { return nullIfEmpty(inserting ? text.trimmed() : text); };
    // With typed, " Aspirin " is stored as "Aspirin" for a new item but keeps its blanks on a
    // rewrite. Markups keep five decimals, so 0.123456 becomes 0.12346; DownTime keeps two.
    Columns columns{
        {QStringLiteral("ItemName"), typed(ItemName)},
        {QStringLiteral("ItemDesc"), typed(ItemDesc)},
        {QStringLiteral("SupplierID"), typed(supplierOf(supplier_, supplierCode_))},
        {QStringLiteral("MarkupIn"), roundTo(MarkupIn, 5)},
        {QStringLiteral("MarkupOut"), roundTo(MarkupOut, 5)},
        {QStringLiteral("DownTime"), roundTo(DownTime, 2)},
        {QStringLiteral("ItemClassificationID"), nullIfEmpty(codeOf(itemClass_, itemClassCode_))},
        {QStringLiteral("ItemStatus"), ItemStatus},
        {QStringLiteral("UnitOfMeasureID"), nullIfZero(codeOf(unit_, unitCode_))},
        {QStringLiteral("Packing"), Packing},
        {QStringLiteral("BarCode"), nullIfEmpty(barcode.trimmed())},
        {QStringLiteral("OralInject"), nullIfEmpty(EndorseMedicine)},
        {QStringLiteral("ManufacturerID"), nullIfEmpty(supplierOf(manufacturer_, manufacturerCode_).trimmed())},
        {QStringLiteral("IsSeniorDiscounted"), SeniorCitizenDiscount ? 1 : 0},
        {QStringLiteral("WithLOTNumber"), WithLotNumber ? 1 : 0},
        {QStringLiteral("MedicareType"), nullIfEmpty(MedicareType)},
        {QStringLiteral("MedicareCategory"), nullIfEmpty(MedicareCategory)},
        {QStringLiteral("GLCode"), nullIfEmpty(GLCode)},
        {QStringLiteral("SubClass"), nullIfEmpty(codeOf(subClass_, subClassCode_))},
        {QStringLiteral("ItemCategory"), nullIfEmpty(codeOf(category_, categoryCode_))},
        {QStringLiteral("BrandName"), nullIfEmpty(BrandName)},
        {QStringLiteral("WithByProduct"), WithByProduct ? 1 : 0},
        {QStringLiteral("GroupCode"), nullIfZero(codeOf(groupType_, groupCode_))},
        {QStringLiteral("FixedPrice"), QVariant::fromValue(FixedPrice)},
        {QStringLiteral("FixedCharge"), QVariant::fromValue(FixedCharge)},
        {QStringLiteral("FixedEmp"), QVariant::fromValue(FixedEmp)},
        {QStringLiteral("OldItemID"), nullIfEmpty(OldItemID)},
        {QStringLiteral("MacQuantity"), Quantity},
        {QStringLiteral("IsBelvora"), Belvora ? 1 : 0},
        {QStringLiteral("IsHMO"), HMO ? 1 : 0},
        {QStringLiteral("DOHCode"), typed(DOHCode)},
        {QStringLiteral("NM_MedicareType"), nullIfEmpty(NonMedicareType)},
        {QStringLiteral("NM_MedicareCategory"), nullIfEmpty(NonMedicareCategory)},
        {QStringLiteral("AntibioticClassID"), nullIfEmpty(codeOf(antibiotic_, antibioticCode_))},
        {QStringLiteral("KitID"), nullIfEmpty(codeOf(kit_, kitCode_))},
        {QStringLiteral("WithContract"), WithContract ? 1 : 0},
        {QStringLiteral("ContractDate"), db::toDb(ContractDate)},
        {QStringLiteral("Indication"), nullIfEmpty(Indication)},
        {QStringLiteral("Dosage"), nullIfEmpty(Dosage)},
        {QStringLiteral("SpecPrec"), nullIfEmpty(SpecPrec)},
        {QStringLiteral("AdvReac"), nullIfEmpty(AdvReac)},
        {QStringLiteral("Interaction"), nullIfEmpty(Interaction)},
        {QStringLiteral("Preg"), nullIfEmpty(Preg)},
        {QStringLiteral("PrePostAdv"), nullIfEmpty(PrePostAdv)},
        {QStringLiteral("Reconstitution"), nullIfEmpty(Reconstitution)},
        {QStringLiteral("Stability"), nullIfEmpty(Stability)},
        {QStringLiteral("Storage"), nullIfEmpty(Storage)},
        {QStringLiteral("PrescriptionID"), nullIfEmpty(codeOf(prescription_, prescriptionCode_))},
        {QStringLiteral("isHighAlert"), HighAlert ? 1 : 0},
        {QStringLiteral("isRefrigerated"), Refrigerated ? 1 : 0},
        {QStringLiteral("PharmaForm"), nullIfEmpty(PharmaForm)},
    };
    // A new item always gets IncludeInStatement 1. ListCost and AverageCost enter a rewrite only
    // through writeUpdate's checks.
    if (inserting) {
        // The discount columns of an existing item are the product window's own.
        columns.insert(columns.end(), {{QStringLiteral("ListCost"), roundTo(ListCost, 5)},
                                       {QStringLiteral("AverageCost"), QVariant::fromValue(AverageCost)},
                                       {QStringLiteral("IncludeInStatement"), 1},
                                       {QStringLiteral("MacDiscAmount"), QVariant::fromValue(MacDiscAmount)},
                                       {QStringLiteral("MacDiscPercent"), MacDiscPercent},
                                       {QStringLiteral("ExpiryDate"), db::toDb(ExpiryDate)}});
    }
    if (atSite("ZEB")) {
        // Written for a new product too: the flag and price the user set are
        // not lost on the insert.
        columns.emplace_back(QStringLiteral("IncludeInMasterRpt"), IncludeInMasterRpt ? 1 : 0);
        // An absent price becomes a null double QVariant, so the column is written NULL rather
        // than 0.
        const QVariant drugPrice =
            MDRPDrugPrice ? QVariant(roundTo(*MDRPDrugPrice, 5)) : QVariant(QMetaType::fromType<double>());
        columns.emplace_back(QStringLiteral("MDRPDrugPrice"), drugPrice);
    }
    // The tag the user chose is kept for a new product too, not only when an
    // existing one is saved again.
    columns.emplace_back(QStringLiteral("ItemClass"), nullIfEmpty(ItemClassTag));
    return columns;
}

void clsItemMaster::writeUpdate(db::Database& db)
{
    // The rewrite starts without AverageCost and ListCost; each is appended below only after
    // passing every check.
    Columns columns = savedColumns(false);
    // Posting keeps the costs: they are written only when the user changed
    // them in this record, holds the right, and no one changed them since.
    const bool averageChanged = loadedAverageCost_ && AverageCost != *loadedAverageCost_;
    const bool listChanged = loadedListCost_ && roundTo(ListCost, 5) != *loadedListCost_;
    if (averageChanged || listChanged) {
        const app::TransactionRights& rights = app::session().rights;
        // Each changed cost needs its own right; when both fail, the message names the average
        // cost.
        if ((averageChanged && !rights.isMasterAC) || (listChanged && !rights.isMasterLC))
            refuse("Update", QStringLiteral("You have no right to change the %1 of an item. Nothing was saved...")
                                 .arg(averageChanged && !rights.isMasterAC ? QStringLiteral("average cost")
                                                                           : QStringLiteral("list cost")));
        // Reads the stored costs with the dialect's for-update clause inside the save's
        // transaction, so the comparison and the rewrite work on the same row.
        const std::optional<db::Row> stored = db.selectOne(
            QStringLiteral("SELECT AverageCost, ListCost FROM tbInvMaster WHERE ItemID = ?") + db.dialect().forUpdate(),
            {ItemID});
        // A row no longer found counts as not moved. Only a cost the user changed is checked; the
        // other is not written, so whatever posting stored for it stays.
        const bool averageMoved = stored && stored->money(QStringLiteral("AverageCost")) != *loadedAverageCost_;
        const bool listMoved = stored && roundTo(stored->number(QStringLiteral("ListCost")), 5) != *loadedListCost_;
        if ((averageChanged && averageMoved) || (listChanged && listMoved))
            refuse("Update", QStringLiteral("The %1 of this item was changed (by a posting or another user) after you "
                                            "opened it. Reload the item and enter your change again. Nothing was "
                                            "saved...")
                                 .arg(averageChanged && averageMoved ? QStringLiteral("average cost")
                                                                     : QStringLiteral("list cost")));
        if (averageChanged)
            columns.emplace_back(QStringLiteral("AverageCost"), QVariant::fromValue(AverageCost));
        if (listChanged)
            columns.emplace_back(QStringLiteral("ListCost"), roundTo(ListCost, 5));
    }
    rewriteRow(db, Table, columns, {{Key, ItemID}});
}

bool clsItemMaster::Update()
{
    trappedWithCause(
        "Update",
        [this] {
            // The first lambda tells saveRecord whether ItemID has a row; saveRecord then runs
            // writeUpdate or inserts under a new code from Codes. It returns that code only when
            // it inserted.
            const auto added = saveRecord(
                [this](db::Database& db) {
                    return db.selectOne(QStringLiteral("SELECT ItemID FROM tbInvMaster WHERE ItemID = ?"), {ItemID})
                        .has_value();
                },
                [this](db::Database& db) { writeUpdate(db); },
                Codes,
                [this](db::Database& db, qint64 code) {
                    // The new code becomes the ItemID key column, and savedColumns(true) supplies
                    // the rest, including the insert-only columns.
                    insertRow(db, Table, keyed(Key, QString::number(code), savedColumns(true)));
                });
            // Only an insert changes ItemID; for example, a drawn code 1520 becomes "1520".
            if (added)
                ItemID = QString::number(*added);
            // What is stored now is what the next save compares with.
            if (added || loadedAverageCost_) {
                // A record filled from scratch that rewrote an existing row gets no baseline here,
                // so its costs stay posting's on the next save as well.
                loadedAverageCost_ = AverageCost;
                loadedListCost_ = roundTo(ListCost, 5);
            }
        },
        true);
    // Returns true whenever it returns; a failure leaves through the raised error instead.
    return true;
}

} // namespace model
