#pragma once

#include "model/BusinessObject.h"

namespace model {

// One item classification (tbInvClassification), the class of every item.
class clsItemClass : public BusinessObject {
public:
    clsItemClass() : BusinessObject("clsItemClass") {}

    QString Status;         // "A" active, "I" inactive
    bool StockType = false; // true for a fixed-asset (non-stock) class
    // Saves the class. The row of the code as held (trimmed) is updated; a
    // code that is empty or "New" (any letter case) asks for the next code;
    // another number that no row holds is saved under its number ("007" as
    // 7); anything else is refused. The object then holds the code.
    bool Update();
    QString Code; // ItemClassificationID; setting it loads nothing
    // The code held answers at once; an empty code empties the object.
    bool LoadItemClass(const QString& ItemClassificationID);
    QString Description;
    QString ClassType; // "D" drug, "N" non-drug; kept by an empty load

    static const CodeRule Codes;
};

} // namespace model
