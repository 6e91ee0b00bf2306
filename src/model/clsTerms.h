#pragma once

#include "model/BusinessObject.h"

namespace model {

// One terms of payment (tbInvTerms). Read only: the terms window writes them.
class clsTerms : public BusinessObject {
public:
    clsTerms() : BusinessObject("clsTerms") {}

    int Code = 0; // TermsID; the held code; setting it loads nothing

    // Loads the terms with that code, or with that name when one is given.
    // The code held answers at once; 0 empties the object.
    bool LoadTerms(int TermsID, const QString& TermDesc = {});
    const QString& Description() const { return description_; }
    // Lets the user pick terms in the lookup dialog, then loads them.
    bool SearchTerms(const QString& TermsID);

private:
    QString description_;
};

} // namespace model
