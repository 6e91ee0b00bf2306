#pragma once

#include "model/BusinessObject.h"
#include "model/clsTerms.h"

namespace model {

// One supplier (tbInvSupplier); manufacturers are suppliers too. Its terms
// of payment are a related clsTerms, loaded on the first get.
class clsSupplier : public BusinessObject {
public:
    clsSupplier() : BusinessObject("clsSupplier") {}

    double DTDay = 0; // delivery time in days; read and written at site KOVA only
    QString DOHSupplierCode;
    QString ContactPerson;
    bool VATSupplier = false; // isVAT
    bool FreeGoods = false;
    QString TelNum;
    // Lets the user pick a supplier in the lookup dialog, then loads it.
    bool SearchSupplier(const QString& SupplierID);
    // The supplier's terms; a caller changes them by setting the Code of
    // this object before Update.
    std::shared_ptr<clsTerms> Terms();
    QString Status; // "A" active, "I" inactive
    // Inserts a supplier whose code has no row under the next code, which
    // the object then holds, or rewrites the supplier of the code held.
    bool Update();
    // The code held answers at once; an empty code empties the object.
    bool LoadSupplier(const QString& SupplierID);
    QString Address3;
    QString Address2;
    QString Address1;
    QString SupplierType; // "R" regular, "O" outside, "M" miscellaneous
    QString SupplierName;
    QString SupplierID; // the held code; setting it loads nothing
    double SSL = 0;     // ceiling buffer in months
    double DT = 0;      // delivery time in months (POMonthsToDeliver)

    static const CodeRule Codes;

private:
    void reset();
    void fill(const db::Row& row);

    int termsCode_ = 0;
    Related<clsTerms> terms_;
};

} // namespace model
