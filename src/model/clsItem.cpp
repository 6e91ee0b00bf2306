/*
 * Loads one item at one location through sp_Inv_SearchItem_In_Invent and copies the row's columns
 * into fields. fill reads extra columns only at the sites it names, and at site TRVN it works out
 * consumption and re-order figures. The item's master record comes through master_, which is
 * loaded on the first ItemMaster call and dropped by every load. SearchItem runs the shared item
 * lookup and loads the chosen code at the given location.
 */
#include "model/clsItem.h"

#include "app/Lookup.h"
#include "app/Session.h"
#include "model/model_procedures.h"

namespace model {

void clsItem::reset()
{
    // Only these fields are cleared. The others, such as transCode_, floor_ and the flags, keep
    // whatever the last load left.
    itemId_.clear();
    locationId_.clear();
    markupIn_ = 0;
    markupOut_ = 0;
    onHand_ = 0;
    sellingPriceIn_ = {};
    sellingPriceOut_ = {};
    itemStatus_ = 0;
    averageCost_ = {};
    minimumStockLevel_ = 0;
    aveConsumption_ = 0;
    locationListCost_ = 0;
    lastInventoryCount_ = {};
    expiryDate_ = {};
}

bool clsItem::LoadItem(const QString& strItemID, const QString& strLocationID)
{
    // The held item and location count as a match only when both equal the request. A code that is
    // empty after trimming is passed as the empty case. The last callback drops master_, so the
    // next ItemMaster call loads the master of the new item.
    return loadRecord(
        "LoadItem", strItemID == itemId_ && strLocationID == locationId_, strItemID.trimmed().isEmpty(),
        {[&](db::Database& db) { return sp_Inv_SearchItem_In_Invent(db, strItemID, strLocationID); },
         [this](const db::Row& row) { fill(row); }, [this] { reset(); }, [this] { makeFresh(*this); },
         [this] { master_.drop(); }});
}

void clsItem::fill(const db::Row& row)
{
    const auto number = [&](const char* column) { return row.number(QLatin1String(column)); };
    transCode_ = row.text(QStringLiteral("TransCode"));
    floor_ = number("Floor");
    ceiling_ = number("Ceiling");
    lastDeliveryQty_ = number("Last Qty");
    // Column names with spaces ("Last Qty", "Last DDate") are the ones the procedure's result set
    // uses.
    lastDeliveryDate_ = row.dateTime(QStringLiteral("Last DDate"));
    uomDescription_ = row.text(QStringLiteral("UnitOfMeasure"));
    uom_ = int(row.integer(QStringLiteral("UnitOfMeasureID")));
    listCost_ = number("ListCost");
    endDate_ = row.text(QStringLiteral("EndDate"));
    startDate_ = row.text(QStringLiteral("StartDate"));
    minimumOrAverage_ = row.flag(QStringLiteral("MinimumOrAverage"));
    poMonthsToDeliver_ = number("POMonthsToDeliver");
    glCode_ = row.text(QStringLiteral("NewGLCode"));
    expiryDate_ = row.dateTime(QStringLiteral("ExpiryDate"));
    lastInventoryCount_ = row.dateTime(QStringLiteral("LastInventoryCount"));
    aveConsumption_ = number("AveConsumption");
    minimumStockLevel_ = number("MinStockLevel");
    averageCost_ = row.money(QStringLiteral("AverageCost"));
    itemStatus_ = int(row.integer(QStringLiteral("ItemStatus")));
    sellingPriceOut_ = row.money(QStringLiteral("SellingPriceOut"));
    sellingPriceIn_ = row.money(QStringLiteral("SellingPriceIn"));
    onHand_ = number("OnHand");
    markupOut_ = number("Markup_Out");
    markupIn_ = number("Markup_In");
    itemId_ = row.text(QStringLiteral("ItemID"));
    isFloor_ = row.flag(QStringLiteral("IsFloor"));
    isCeiling_ = row.flag(QStringLiteral("IsCeiling"));
    isADSStock_ = row.flag(QStringLiteral("IsADSStock"));
    adsStock_ = number("ADSStock");
    withVAT_ = row.flag(QStringLiteral("WithVAT"));
    locationId_ = row.text(QStringLiteral("LocationID"));

    // These columns are read only at the named sites. Elsewhere the fields keep their defaults or
    // the values an earlier load left.
    if (atSite("KOVA")) {
        locationListCost_ = number("Co. ListCost");
        companyPrice_ = row.money(QStringLiteral("Comp. Price"));
    }
    if (atSite("BRAQ") && app::session().hospital.isHMOMarkUp)
        hmoMarkUp_ = number("HMO MarkUp");
    if (atSite("TRVN")) {
        // With 120 on hand, a last delivery of 20 and an interval of 25, use is 100, consumption
        // is 100 / 25 = 4 and re-order is 120 / 4 = 30. With 10 on hand and a last delivery of 20,
        // use is -10, so consumption and re-order are both 0. The guards also prevent a division
        // by zero.
        stockUsed_ = onHand_ - lastDeliveryQty_;
        interval_ = number("Interval");
        consumption_ = stockUsed_ > 0 && interval_ > 0 ? stockUsed_ / interval_ : 0;
        reOrder_ = consumption_ > 0 ? onHand_ / consumption_ : 0;
    }
}

std::shared_ptr<clsItemMaster> clsItem::ItemMaster()
{
    // The loader runs only when the slot is empty, and it reads itemId_ at that moment.
    return master_.get(ActiveConnection, [this](clsItemMaster& master) { master.LoadItem(itemId_); });
}

bool clsItem::SearchItem(const QString& lstrItemCode, const QString& lstrLocationName, const QString& lstrLocationID)
{
    Q_UNUSED(lstrLocationName); // the shared lookup finds the location by its code
    // The picked code is loaded at lstrLocationID, not at a location found from the name.
    return loadPicked(app::runItemLookup(lstrItemCode, lstrLocationID),
                      [&](const QString& code) { return LoadItem(code, lstrLocationID); });
}

} // namespace model
