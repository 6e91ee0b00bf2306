#pragma once

#include "model/BusinessObject.h"

namespace model {

// The generic name of an item with the name of its formulary classification
// (tbforGeneric joined to tbforClassification). Read only; every load reads.
class clsGeneric : public BusinessObject {
public:
    clsGeneric() : BusinessObject("clsGeneric") {}

    // True when the generic exists; otherwise both names are empty.
    bool LoadGeneric(const QString& GenericID);
    const QString& Classification() const { return classification_; }
    const QString& GenericName() const { return genericName_; }

private:
    QString genericName_;
    QString classification_;
};

} // namespace model
