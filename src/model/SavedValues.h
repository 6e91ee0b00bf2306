#pragma once

#include "model/BusinessObject.h"

#include <QString>

// What every record save checks before a value reaches the database, so a
// value is stored exactly or refused with the name of its field: text that
// fits its column and holds only storable characters, money below 10^12,
// markups from 0 to 100,000 %, months from 0 to 120, days from 0 to 3,650
// and any other figure below 10^12.
namespace model {

// The name the user knows a stored column by: the caption of the box it is
// typed in ("Supplier Name" for tbInvSupplier.SupplierName). A column the
// table of captions does not name goes by its own words ("Contact Person").
QString fieldName(const QString& table, const QString& column);

// Refuses (app::Refusal) the first value of the row that its column cannot
// hold, naming the field. insertRow and updateRow run it on every row they
// write; a save that writes through a statement of its own calls it first.
void checkColumns(const QString& table, const Columns& columns);

} // namespace model
