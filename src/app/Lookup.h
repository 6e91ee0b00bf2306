#pragma once

#include <QString>

// The caller's side of the shared lookup dialogs: what the Search methods of
// the business objects and the "..." buttons of entry windows call.
namespace app {

// The code lists of frmLookup.
enum LookupType {
    LookupSupplier = 1,
    LookupTerms = 2,
    LookupUnitOfMeasure = 3,
    LookupGroupType = 4,
    LookupCardType = 5,
    LookupRequisitionReason = 6,
    LookupLotNumber = 7,
    LookupAdjustmentReason = 8,
};

// Searches the list with the typed text; one exact match returns its code at
// once without showing the dialog, otherwise the user picks a row in the
// modal dialog. Returns LookupResult: the chosen code, "" when cancelled.
QString runLookup(int lookupType, const QString& searchText);

// The same for products, in the whole master file (empty location) or among
// the items of one location.
QString runItemLookup(const QString& searchText, const QString& locationId = {});

} // namespace app
