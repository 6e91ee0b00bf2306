#pragma once

#include <QtGlobal>

// The printed requisition ("Request Invoice Voucher").
namespace requisitions {

// Opens RIV.rpt, or RIV_Short.rpt when `brief`, with the hospital's name and
// address, the requisition's record number and the validating officer, and
// shows it modally. A missing layout or a failed query is thrown to the
// caller, which tells it.
void printRequisition(qint64 recordNumber, bool brief);

} // namespace requisitions
