#pragma once

#include "model/BusinessObject.h"

namespace model {

// One stock location or department (tbInvLocation).
class clsLocation : public BusinessObject {
public:
    clsLocation() : BusinessObject("clsLocation") {}

    QString DivID; // DivisionID; loaded and rewritten at site NOLTA only
    bool AllowedForPO = false; // AllowOrder
    int isDispensingArea = 1;  // 0 = a dispensing area, 1 = not
    int IsWareHouse = 1;       // 0 = a warehouse, 1 = not
    bool IsFentiqPrice = false; // selling prices follow the supply-price formula
    QString Status = QStringLiteral("A");
    double MarkUp = 0;
    // Inserts a location whose code has no row ("New") under the next code,
    // which the object then holds, or rewrites the location of the code. A
    // failure raises a ClassErrorWithCause; it shows nothing itself.
    bool Update();
    QString Code; // LocationID
    // Reads the location every time; false when the code has no row.
    bool LoadLocation(const QString& LocationID);
    QString Description; // Location
    QString POPrefix;
    QString RRPrefix;
    bool ExcludePriceUpdate = false;
    double CeilingDays = 0; // site KOVA only
    double FloorDays = 0;   // site KOVA only
    double LTDays = 0;      // LTDay; site KOVA only
    const QString& DivName() const { return divName_; } // site NOLTA only
    QString WDPrefix;

    static const CodeRule Codes;

private:
    void fill(const db::Row& row, bool withDivision);

    QString divName_;
};

} // namespace model
