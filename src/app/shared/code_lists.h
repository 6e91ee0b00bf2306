#pragma once

#include "db/Database.h"

#include <QString>
#include <vector>

class QComboBox;

// Code lists for combo boxes. Each item shows its name and carries its code
// as the item's data, so the code never has to be cut out of the display
// text (the lists used to pad the name with blanks and put the code last).
namespace app {

// The code of the combo box's chosen item; "" when nothing is chosen.
QString comboCode(const QComboBox* combo);
// Chooses the item with that code; returns false (and clears the choice)
// when the list has no such item.
bool selectComboCode(QComboBox* combo, const QString& code);
// Replaces the items by the rows (display column, code column), nothing
// chosen, and returns true; with no rows the list stays as it was and the
// result is false.
bool fillCombo(
    QComboBox* combo, const std::vector<db::Row>& rows, const QString& textColumn, const QString& codeColumn);

// Active terms of payment; nothing chosen. A failure shows "Error loading
// Terms Table...".
void LoadTerms(QComboBox* combo);
// Purchase types, pharmacy card types and kits; the first entry is chosen.
// Failures go to the caller.
void LoadPUType(QComboBox* combo);
void LoadCardType(QComboBox* combo);
void LoadKit(QComboBox* combo);
// Active item classifications, the starter classification chosen when it is
// listed. A failure shows "Called from: Sub LoadItemClass -" and the
// description.
void LoadItemClass(QComboBox* combo);
// "Philippine Peso" (code 0) and the currencies with their value in pesos,
// by code; the first is chosen. A failure shows "Error loading Currency
// Table..." and keeps the items added before it.
void LoadCurrency(QComboBox* combo);

} // namespace app
