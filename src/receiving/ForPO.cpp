/*
 * Builds the order lines chosen for a receiving report and keeps them in one collection for the
 * whole run. The picker that fills it and the entry that reads it share the collection without
 * holding a link to each other.
 */
#include "receiving/ForPO.h"

namespace receiving {

std::shared_ptr<ForPO> clsForPOCollection::Add(const QString& ItemName, const QString& ItemID, double Packing,
                                               double POQuantity, const QString& PONumber, double UnitCost,
                                               double Deal1, double Deal2, double Discount, double addDiscount,
                                               double VatInclusive, double SequenceNumber, const QString& sKey,
                                               double TotalNetCost, double TotalCost)
{
    auto line = std::make_shared<ForPO>();
    line->ItemName = ItemName;
    line->ItemID = ItemID;
    line->Packing = Packing;
    line->POQty = POQuantity;
    line->PONumber = PONumber;
    line->UnitCost = UnitCost;
    line->Deal1 = Deal1;
    line->Deal2 = Deal2;
    line->Discount = Discount;
    line->addDiscount = addDiscount;
    line->VatInclusive = VatInclusive;
    line->SequenceNumber = SequenceNumber;
    line->TotalNetCost = TotalNetCost;
    line->TotalCost = TotalCost;
    // Every field is set before the line is stored, so the line is complete when the collection
    // takes it; the result is what KeyedCollection::Add returns.
    return KeyedCollection::Add(line, sKey);
}

clsForPOCollection& ForPOItems()
{
    // This function-local static is built on the first call, and every later call returns the same
    // object, so lines added stay between calls.
    static clsForPOCollection items;
    return items;
}

} // namespace receiving
