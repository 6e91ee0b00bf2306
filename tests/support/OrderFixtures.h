#pragma once

#include "db/Database.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// Purchase orders and posted receiving reports, written the way their own
// windows will write them, for the tests of receiving.
namespace fixtures {

struct OrderLine {
    QString itemId;
    double quantity = 0; // packs bought
    double unitCost = 0;
    int packing = 1;
    double free = 0;
    double discount = 0;
    double addDiscount = 0;
    bool withVAT = false; // the unit cost includes VAT
    QString status = QStringLiteral("U");
    // The requisition line it came from: the requisition's record number and
    // the item code requested there (none when 0).
    qint64 rivRecordNumber = 0;
    QString origItemId = {};
    // Receipt so far: packs received, the back order, the re-order that took it.
    double quantityRecv = 0;
    double backOrder = 0;
    qint64 rePONumber = 0;
};

// An open purchase order of the supplier at the location; its lines are
// numbered 1, 2, ... in the order given. `header` sets further columns of
// tbInvPOHeader, or replaces these (OrderStatus 'C' cancels the order).
void purchaseOrder(db::Database& db, qint64 recordNumber, const QString& poNumber, const QString& supplierId,
                   const QString& locationId, const QList<OrderLine>& lines, bool emergency = false,
                   const QVariantMap& header = {});

struct ReceivedLine {
    QString itemId;
    double quantity = 0; // packs
    int packing = 1;
    double listCost = 0; // of a pack, paid in full: the net cost and total follow
    qint64 poRecordNumber = 0;
    qint64 poSequence = 0;
    QString lotNumber;
};

// A receiving report, posted under its RR number, with its lines.
void postedReport(db::Database& db, qint64 recordNumber, const QString& rrNumber, const QString& invoice,
                  const QString& supplierId, const QString& locationId, const QString& poNumber,
                  const QList<ReceivedLine>& lines);

} // namespace fixtures
