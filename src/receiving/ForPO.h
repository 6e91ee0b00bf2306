#pragma once

#include "app/shared/KeyedCollection.h"

#include <QString>

// The lines of purchase orders chosen in "List of PO" for a receiving
// report, carried to the receiving entry through memory.
namespace receiving {

// One chosen order line, as the picker read it from the order.
struct ForPO {
    double TotalNetCost = 0;  // net total of the order line
    double TotalCost = 0;     // its amount
    double VatInclusive = 0;  // VAT percent carried by a cost that includes VAT; 0 otherwise
    double addDiscount = 0;   // fixed discount of one unit
    double Discount = 0;      // percent
    double Deal1 = 0;         // units bought
    double Deal2 = 0;         // units free with them
    double UnitCost = 0;      // cost of one unit, as the order line has it
    QString PONumber;
    double POQty = 0;         // units to receive: bought and free
    double Packing = 0;
    QString ItemID;
    QString ItemName;
    double SequenceNumber = 0;
};

class clsForPOCollection : public app::KeyedCollection<ForPO> {
public:
    clsForPOCollection() : KeyedCollection(QStringLiteral("clsForPOCollection")) {}

    // A new line holding the values given; under the key when it is not
    // empty.
    std::shared_ptr<ForPO> Add(const QString& ItemName, const QString& ItemID, double Packing, double POQuantity,
                               const QString& PONumber, double UnitCost, double Deal1, double Deal2, double Discount,
                               double addDiscount, double VatInclusive, double SequenceNumber, const QString& sKey,
                               double TotalNetCost, double TotalCost);
};

// The one collection of the run: filled by "List of PO", read by the
// receiving entry.
clsForPOCollection& ForPOItems();

} // namespace receiving
