#pragma once

#include <QtGlobal>

// Printing a saved purchase order with its layout: the VAT or plain one,
// short or full (the full one with its free goods).
namespace purchasing {

// With isPORePrint the order is marked printed and a print after the first
// carries "REPRINTED". `modal`: the viewer is shown modally.
void printPurchaseOrder(qint64 recordNumber, bool brief, bool modal);

} // namespace purchasing
