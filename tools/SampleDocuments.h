#pragma once

#include "db/Database.h"

#include <QDateTime>

namespace sampledata {

// The receiving documents of the sample hospital, written after its items
// and opening stock, inside the loading transaction: a receiving report and
// a return to supplier posted through the program's own posting, reports
// waiting to be posted (one asking for a delivery to be converted into
// pieces and a kit to be broken down, one receiving an open order short), a
// pending return, and the piece item and the kit those conversions need,
// counted with the opening stock.
void loadReceivingDocuments(db::Database& db, const QDateTime& openingCount);

} // namespace sampledata
