#pragma once

#include "model/BusinessObject.h"

namespace model {

// One unit of measure (tbInvUnitOfMeasure): piece, box, bottle.
class clsUnitOfMeasure : public BusinessObject {
public:
    clsUnitOfMeasure() : BusinessObject("clsUnitOfMeasure") {}

    QString Status; // "A" active, "I" inactive
    // Inserts a unit whose code has no row under the next code, which the
    // object then holds, or rewrites the unit of the code held.
    bool Update();
    // Loads the unit with that code; the code held answers at once, 0 empties
    // the object. A failure is shown and answers false; inside a
    // transaction it is raised, with its source as the cause to tell.
    bool LoadUOM(int UnitOfMeasureID);
    QString Description;
    int Code = 0; // UnitOfMeasureID; setting it loads nothing
    bool SearchUOM(const QString& UOMID);

    static const CodeRule Codes;
};

} // namespace model
