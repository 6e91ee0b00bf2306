#pragma once

#include "movements/StockMovements.h"

// Conversions of stock at one location, written as movements: what is
// converted goes out as "WD" and what it becomes comes in as "RT", both at
// the conversion's own moment. Receiving and transfer postings apply the
// conversions their entries requested through these.
//
// Units. With IsCanConvert off every item counts pieces; on, every item
// counts its own unit as received (a pack item packs, its piece item
// pieces). A conversion moves the same physical pieces out of one item and
// into the other, so what leaves and what arrives of a request is:
//
//   | request                              | IsCanConvert | out of the source | into the receiving item |
//   |--------------------------------------|--------------|-------------------|-------------------------|
//   | receiving (QtyTransferred = the      | off          | QtyTransferred x p| the same                |
//   |  line's packs, p = the line's        | on           | QtyTransferred    | QtyTransferred x p      |
//   |  Packing)                            |              |                   |                         |
//   | transfer (QtyTransferred in the      | off          | QtyTransferred    | the same                |
//   |  source's stock units, p = the       | on           | QtyTransferred    | QtyTransferred x p      |
//   |  source's master Packing)            |              |                   |                         |
//   | item-to-item window, Bulk ->         | off          | Q                 | the same                |
//   |  Individual (Q in the source's stock | on           | Q                 | Q x p1 / p2             |
//   |  units, p1 and p2 the master         |              |                   |                         |
//   |  Packings of source and receiving)   |              |                   |                         |
//   | item-to-item window, Individual ->   | off          | Q                 | Q x m                   |
//   |  Bulk (m = the receiving Packing the | on           | Q                 | Q x p1 / p2 x m         |
//   |  user typed over p2: a change of     |              |                   |                         |
//   |  measure, 1 vial into 5 CC; 1 as     |              |                   |                         |
//   |  the window fills it)                |              |                   |                         |
//
// A packing of 0 or less counts as 1. The value in is the value out: the
// out quantity at the source's average cost there. A kit breakdown takes
// out the stock units the tagged line brought in (the out column) and
// brings in that many times each item's quantity in the kit. The tags name
// a pack item's piece item (p2 = 1), so their rows are the window's with
// p1 = p.
namespace movements {

// Where a conversion request was made.
enum class ConversionSource {
    Receiving, // a receiving report's line, in its packs
    Transfer,  // a transfer's line, in the source item's stock unit
};

struct ConversionQuantities {
    double out = 0; // of the source item (or the kit)
    double in = 0;  // of the receiving item
};

// The quantities of one request by the table above; `stockUnits` is the
// hospital's IsCanConvert.
ConversionQuantities conversionQuantities(ConversionSource source, bool stockUnits, double qtyTransferred,
                                          double packing);

// Directions of the item-to-item window.
enum class ConversionDirection { IndividualToBulk, BulkToIndividual };

// What the item-to-item window asks to convert.
struct WindowConversion {
    ConversionDirection direction = ConversionDirection::IndividualToBulk;
    double quantity = 0;         // Q, in the source's stock units
    double sourcePacking = 1;    // p1, the source's master packing
    double receivingPacking = 1; // p2, the receiving item's master packing
    double typedPacking = 1;     // the receiving Packing box, p2 unless the user changed the measure
};

// The window's quantities by the table above.
ConversionQuantities conversionQuantities(const WindowConversion& request, bool stockUnits);

// A pack item converted into its piece item (its TransCode at the
// location). The received stock is valued at the source's average cost at
// the location, read under lock as it converts: quantityTransferred x that
// average.
struct ItemConversion {
    QString sourceItem;
    QString receivingItem;
    QString locationId;
    QDateTime moment;
    double quantityTransferred = 0; // in the source item's unit
    double quantityReceived = 0;    // in the receiving item's unit
    QString refNum;
    QVariant recordNumber;
    QString userId;
};

void convertItem(db::Database& db, const ItemConversion& conversion);

// A kit broken down into its items: the kit goes out by `quantity`, each
// active item of the kit (tbInvKitItems) comes in by quantity x its
// quantity in the kit. The kit's value at its average cost here is split
// over the items by their list cost (by quantity when none has one).
// Throws when the item is no kit or the kit has no active items.
struct KitBreakdown {
    QString kitItem;
    QString locationId;
    double quantity = 0;
    QDateTime moment;
    QString refNum;
    QVariant recordNumber;
    QString userId;
};

void breakKit(db::Database& db, const KitBreakdown& breakdown);

// The active items of the kit coming in for `quantity` kits worth `value`:
// each item quantity x its quantity in the kit, the value split over them
// by their list cost (by quantity when none has one), the last taking what
// rounding left. A negative quantity takes them back and carries no value.
// Throws when the item is no kit or the kit has no active items.
std::vector<Line> kitItemsComingIn(db::Database& db, const QString& kitItem, double quantity, Money value);

// The active items of the kit (tbInvKitItems), in item order; none when the
// item is no kit. A posting that breaks a kit down locks their rows first.
QStringList kitItemsOf(db::Database& db, const QString& kitItem);

// A line coming in at a value: only stock that arrives moves averages, so a
// negative quantity (stock taken back) carries none.
Line valuedLine(const QString& itemId, double quantity, Money value);

} // namespace movements
