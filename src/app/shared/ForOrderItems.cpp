/*
 * Holds requisition lines in one keyed collection shared for the run. Add copies each argument
 * into a new ForOrder: ForOrder goes into ForOrderQuantity, POQuantity into POQty, and the RIV
 * record number and original item id into their fields. It converts the unit cost to text with
 * generalNumber and stores the entry through KeyedCollection::Add under the given key.
 * ForOrderItems returns a function-local static, so every caller shares the same collection from
 * the first call on.
 */
#include "app/shared/ForOrderItems.h"

#include "app/shared/number_text.h"

namespace app {

std::shared_ptr<ForOrder> clsForOrderCollection::Add(const QString& ItemName, const QString& Generic,
                                                     const QString& AccountCode, const QString& ItemID,
                                                     const QDateTime& StartDate, const QDateTime& EndDate,
                                                     double Packing, double BOH, double AMC, double SSL, double IT,
                                                     double ForOrderByPiece, double ForOrder, int Percent,
                                                     double POQuantity, const QString& PONumber,
                                                     qint64 intRIVRecordNumber, const QString& strOrigItemID,
                                                     const QString& sKey, double UnitCost, double SequenceNumber)
{
    auto line = std::make_shared<app::ForOrder>();
    line->ItemName = ItemName;
    line->Generic = Generic;
    line->AccountCode = AccountCode;
    line->ItemID = ItemID;
    line->StartDate = StartDate;
    line->EndDate = EndDate;
    line->Packing = Packing;
    line->BOH = BOH;
    line->AMC = AMC;
    line->SSL = SSL;
    line->IT = IT;
    line->ForOrderByPiece = ForOrderByPiece;
    line->ForOrderQuantity = ForOrder;
    line->Percent = Percent;
    line->POQty = POQuantity;
    line->PONumber = PONumber;
    line->RIVRecordNumber = intRIVRecordNumber;
    line->OrigItemID = strOrigItemID;
    line->UnitCost = generalNumber(UnitCost);
    line->SequenceNumber = SequenceNumber;
    // The result is whatever KeyedCollection::Add returns for the new entry.
    return KeyedCollection::Add(line, sKey);
}

clsForOrderCollection& ForOrderItems()
{
    static clsForOrderCollection items;
    return items;
}

} // namespace app
