#pragma once

#include "receiving/ForPO.h"
#include "receiving/ReceivingLines.h"

#include <QStringList>

namespace db {
class Row;
}

// Receiving lines taken from purchase orders without being typed: all the
// lines of one order at once, or the lines chosen in "List of PO". Each
// carries its own costs, worked out as the line's own road works them out,
// so a line saved as taken stores its net total and net unit cost.
namespace receiving {

// A line of sp_Inv_ListPOItems: received all that is delivered (bought and
// free) under the order's deal, its total and net cost by ComputeLineCost.
ReceivingLine lineOfOrder(const db::Row& row, bool isCanConvert, bool grux);

// The 17 cells of a line of "List of PO" for a row of sp_Inv_ListPODetails:
// 1 name, 2 quantity, 3 amount (what the line costs), 4 code, 5 packing, 6
// sequence, 7 units bought, 8 free, 9 discount, 10 fixed discount of one
// unit, 11 VAT, 14 unit cost (not shown; the amount, without the free
// units and less the discounts, cannot give it), 16 net amount, each
// as plain text (a NULL as empty text); 12 and 15 "*" (a ticked line,
// loaded from the order); 0 and 13 empty.
QStringList chosenLineCells(const db::Row& row);

// The line handed back for the cells of a ticked line of "List of PO", of
// the order `poNumber`. Every figure is the number its text begins with,
// except the packing, which counts only when the whole text is a number (1
// otherwise).
ForPO chosenLineOf(const QStringList& cells, const QString& poNumber);

// A line chosen in "List of PO", of the order `poRecordNumber`: its total
// and net cost by ComputeMultiPOLineCost, the fixed discount of one unit
// taken off each unit paid. The line keeps its fixed discount as a line
// amount (per unit times the units paid), as typed lines keep it, so that
// working the line out again gives the same total. A line whose discounts
// would take it below nothing is refused (app::Refusal, naming the item).
ReceivingLine lineOfChosen(const ForPO& chosen, qint64 poRecordNumber, bool isCanConvert, bool grux);

} // namespace receiving
