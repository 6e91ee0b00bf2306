#pragma once

#include <QDate>
#include <QString>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace model {
class clsItem;
}

// What the stock windows share: their keys, their location check and the
// search of the item typed in a code box.
namespace stock {

// Enter moves on as Tab does (buttons keep it), letters come in capitals and
// the apostrophe is not typed, in every box of the window.
void entryKeys(QWidget* window);

// The location chosen in the combo, checked against the user's location
// rights ("Unauthorized Access..." when refused, which clears the choice).
// Returns its code, "" when refused or when nothing is chosen.
QString checkedLocation(QComboBox* combo);

// The item typed in the code box at the location: a barcode becomes its
// item code, then the product picker of the location opens unless exactly
// one item matches (it lists everything when LookupRequested is set, which
// this resets). True when the item was found at the location; the box
// then shows its code.
bool findItem(model::clsItem& item, QLineEdit* codeBox, QComboBox* location);

// "MM/dd/yyyy", the dates the stock windows hand on as text.
QString monthFirst(const QDate& date);

} // namespace stock
