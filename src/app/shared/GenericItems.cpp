/*
 * Keeps the lines ordered from the for-order chart in one keyed collection shared for the run. Add
 * copies each argument into a new GenericObject, mapping the str-, dbl-, int- and bln-prefixed
 * parameters onto the plain-named fields. It then stores the object with KeyedCollection::Add
 * under the given key. GenericItems returns a function-local static, built on the first call and
 * the same object for every later caller.
 */
#include "app/shared/GenericItems.h"

namespace app {

std::shared_ptr<GenericObject> colGeneric::Add(const QString& GenericName, const QString& GLCode,
                                               const QDateTime& LastDeliveryDate, double LastDeliveryQuantity,
                                               double BOH, double AMC, double IT, double ForOrderQuantity,
                                               const QString& strUOM, const QString& strUOM_ID, double dblListCost,
                                               bool blnGenericOrBrand, double dblDT, double dblSSL, int intPacking,
                                               double dblStockUsed, double dblInterval, double dblConsumption,
                                               double dblReOrder, const QString& sKey)
{
    auto line = std::make_shared<GenericObject>();
    line->GenericName = GenericName;
    line->GLCode = GLCode;
    line->LastDeliveryDate = LastDeliveryDate;
    line->LastDeliveryQuantity = LastDeliveryQuantity;
    line->BOH = BOH;
    line->AMC = AMC;
    line->IT = IT;
    line->ForOrderQuantity = ForOrderQuantity;
    line->UOM = strUOM;
    line->UOM_ID = strUOM_ID;
    line->ListCost = dblListCost;
    line->GenericOrBrand = blnGenericOrBrand;
    line->DT = dblDT;
    line->SSL = dblSSL;
    line->Packing = intPacking;
    line->StockUsed = dblStockUsed;
    line->Interval = dblInterval;
    line->Consumption = dblConsumption;
    line->ReOrder = dblReOrder;
    return KeyedCollection::Add(line, sKey);
}

colGeneric& GenericItems()
{
    static colGeneric items;
    return items;
}

} // namespace app
