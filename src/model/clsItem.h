#pragma once

#include "db/Money.h"
#include "model/BusinessObject.h"
#include "model/clsItemMaster.h"

#include <QDateTime>

namespace model {

// One item at one location: its row of tbInvent with the figures the
// database adds (master list cost and unit, last delivery, consumption
// period, site values). Read only.
class clsItem : public BusinessObject {
public:
    clsItem() : BusinessObject("clsItem") {}

    double LocationListCost() const { return locationListCost_; } // site KOVA only
    const QString& TransCode() const { return transCode_; }
    double Floor() const { return floor_; }
    double Ceiling() const { return ceiling_; }
    double LastDeliveryQty() const { return lastDeliveryQty_; }
    const QDateTime& LastDeliveryDate() const { return lastDeliveryDate_; } // invalid = none
    const QString& UOMDescription() const { return uomDescription_; }
    int UOM() const { return uom_; }
    double ListCost() const { return listCost_; }
    const QString& EndDate() const { return endDate_; }
    const QString& StartDate() const { return startDate_; }
    bool MinimumOrAverageConsumption() const { return minimumOrAverage_; }
    double POMonthsToDeliver() const { return poMonthsToDeliver_; }
    const QString& GLCode() const { return glCode_; }
    const QDateTime& ExpiryDate() const { return expiryDate_; }                 // invalid = none
    const QDateTime& LastInventoryCount() const { return lastInventoryCount_; } // invalid = never counted
    double AveConsumption() const { return aveConsumption_; }
    // Site TRVN only, worked out at every load.
    double StockUsed() const { return stockUsed_; }
    double Interval() const { return interval_; }
    double Consumption() const { return consumption_; }
    double ReOrder() const { return reOrder_; }

    // The item's master record, loaded on the first get.
    std::shared_ptr<clsItemMaster> ItemMaster();
    // The item and location held answer at once; an empty item code resets.
    bool LoadItem(const QString& strItemID, const QString& strLocationID);

    double MinimumStockLevel() const { return minimumStockLevel_; }
    Money AverageCost() const { return averageCost_; }
    int ItemStatus() const { return itemStatus_; } // 0 active, 1 inactive here
    Money SellingPriceOut() const { return sellingPriceOut_; }
    Money SellingPriceIn() const { return sellingPriceIn_; }
    double OnHand() const { return onHand_; }
    double MarkupOut() const { return markupOut_; }
    double MarkupIn() const { return markupIn_; }
    const QString& ItemID() const { return itemId_; }
    Money CompanyPrice() const { return companyPrice_; } // site KOVA only
    double HMOMarkUp() const { return hmoMarkUp_; }      // site BRAQ with the HMO markup switch only

    // Lets the user pick an item of the location, then loads it there.
    bool SearchItem(const QString& lstrItemCode, const QString& lstrLocationName, const QString& lstrLocationID);

    bool IsFloor() const { return isFloor_; }
    bool IsCeiling() const { return isCeiling_; }
    bool IsADSStock() const { return isADSStock_; }
    double ADSStock() const { return adsStock_; }
    bool WithVAT() const { return withVAT_; }

private:
    void reset();
    void fill(const db::Row& row);

    double locationListCost_ = 0;
    QString transCode_;
    double floor_ = 0;
    double ceiling_ = 0;
    double lastDeliveryQty_ = 0;
    QDateTime lastDeliveryDate_;
    QString uomDescription_;
    int uom_ = 0;
    double listCost_ = 0;
    QString endDate_;
    QString startDate_;
    bool minimumOrAverage_ = false;
    double poMonthsToDeliver_ = 0;
    QString glCode_;
    QDateTime expiryDate_;
    QDateTime lastInventoryCount_;
    double aveConsumption_ = 0;
    double stockUsed_ = 0;
    double interval_ = 0;
    double consumption_ = 0;
    double reOrder_ = 0;
    double minimumStockLevel_ = 0;
    Money averageCost_;
    int itemStatus_ = 0;
    Money sellingPriceOut_;
    Money sellingPriceIn_;
    double onHand_ = 0;
    double markupOut_ = 0;
    double markupIn_ = 0;
    QString itemId_;
    Money companyPrice_;
    double hmoMarkUp_ = 0;
    bool isFloor_ = false;
    bool isCeiling_ = false;
    bool isADSStock_ = false;
    double adsStock_ = 0;
    bool withVAT_ = false;

    QString locationId_; // held with the item code
    Related<clsItemMaster> master_;
};

} // namespace model
