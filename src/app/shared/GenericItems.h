#pragma once

#include "app/shared/KeyedCollection.h"

#include <QDateTime>
#include <QString>

// The lines ordered in the for-order chart on their way to the requisition
// entry, through memory: the chart empties the collection as it opens and
// fills it when the user orders; the requisition entry reads it once the
// chart has closed.
namespace app {

struct GenericObject {
    QString GenericName;         // the generic's description, or the item's name
    QString GLCode;              // the code the requisition line takes: the generic's GL code or the item code
    QDateTime LastDeliveryDate;  // invalid: none
    double LastDeliveryQuantity = 0;
    double BOH = 0;
    double AMC = 0;
    double IT = 0;
    double ForOrderQuantity = 0; // packs, as the chart's For Order shows them
    QString UOM;
    QString UOM_ID;
    double ListCost = 0;
    bool GenericOrBrand = false; // true for a line ordered by generic name
    double DT = 0;
    double SSL = 0;
    int Packing = 0;
    double StockUsed = 0;
    double Interval = 0;
    double Consumption = 0;
    double ReOrder = 0;
};

class colGeneric : public KeyedCollection<GenericObject> {
public:
    colGeneric() : KeyedCollection(QStringLiteral("colGeneric")) {}

    // A new entry at the end holding the values given, under the key when
    // it is not empty.
    std::shared_ptr<GenericObject> Add(const QString& GenericName, const QString& GLCode,
                                       const QDateTime& LastDeliveryDate, double LastDeliveryQuantity, double BOH,
                                       double AMC, double IT, double ForOrderQuantity, const QString& strUOM,
                                       const QString& strUOM_ID, double dblListCost, bool blnGenericOrBrand,
                                       double dblDT, double dblSSL, int intPacking, double dblStockUsed,
                                       double dblInterval, double dblConsumption, double dblReOrder,
                                       const QString& sKey);
};

// The one collection of the run, created on first use.
colGeneric& GenericItems();

} // namespace app
