#pragma once

#include <QString>

class QComboBox;

namespace db {
class Database;
}

// Location lists and location rights. A location combo box lists the names
// and carries each location's code as the item's data: the chosen location's
// code is the current item's data, "" when nothing is chosen (comboCode()).
namespace app {

// Fills the combo box with locations, the first choice that holds winning:
// the user's own granted locations; warehouses and dispensing areas; only
// warehouses; only dispensing areas; locations that may order; every active
// location. A list that comes back empty leaves the earlier items; the
// selection is cleared either way. With selectDefault the user's
// DefaultLocation is chosen when the list just loaded holds it. A failure is
// shown as "Called from: Sub LoadLocation -" and the description.
void LoadLocation(QComboBox* combo, bool dispensingAreas, bool selectDefault, bool warehouses, bool orderLocations,
    bool ownLocations);

// Whether a location of that access code may be used: "A" grants every
// location, "" none; otherwise a location passes when its inventory type is
// empty or appears in the access code (case-sensitive).
bool LocationAccessGranted(const QString& locationAccess, const QString& inventoryType);

// Looks the location up by its code. False, code "" and stockLocation false
// when no such location exists (no message). Otherwise code is its code and
// stockLocation tells whether it is a warehouse or a dispensing area; with
// checkRights the session's location access applies, and a refused location
// gives "Unauthorized Access...", code "" and false.
bool ValidateLocation(const QString& locationId, QString& code, bool& stockLocation, bool checkRights);
// The same for the combo box's chosen location; a refused or unknown
// location clears the choice, so the combo's code reads "".
bool ValidateLocation(QComboBox* combo, bool& stockLocation, bool checkRights);

// Whether the logged-in user may change stock at the location: it passes
// ValidateLocation with the rights test and is one of the active locations
// User Settings granted the user (the list LoadLocation gives for the own
// locations). Refused: "Unauthorized Access..." unless quiet, and false; an
// unknown or empty location is refused without a message.
bool ValidateStockLocation(const QString& locationId, bool quiet = false);
// The same for the combo box's chosen location; a refused one clears the
// choice, so the combo's code reads "".
bool ValidateStockLocation(QComboBox* combo, bool quiet = false);

// At a save: false, after "Unauthorized Access..." with the focus put in
// the combo box, when the location chosen there is one the user may not
// change stock at; true when it may, and when none is chosen (the save's
// own checks deal with that). The choice stays shown: a stored document
// names its own location.
bool StockLocationAllowedAtSave(QComboBox* combo);

// Whether the location prices by the supply-price formula; false for "" and
// for an unknown location.
bool IsSupplyPriceLocation(db::Database& db, const QString& locationId);

} // namespace app
