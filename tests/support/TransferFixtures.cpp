/*
 * Writes one request into tbInvWithDrawRequest and each of its lines into
 * tbInvWithDrawRequestDetails, all keyed by the request's document number.
 */
#include "support/TransferFixtures.h"

#include "support/Fixtures.h"

namespace fixtures {

void addRequest(db::Database& db, const Request& r)
{
    insert(db, QStringLiteral("tbInvWithDrawRequest"),
           {{QStringLiteral("DocumentNumber"), r.number},
            {QStringLiteral("Status"), r.status},
            {QStringLiteral("LocationID"), r.source},
            {QStringLiteral("TargetLocationID"), r.target},
            {QStringLiteral("TransNum"), r.transNum},
            {QStringLiteral("TransDate"), r.transDate},
            {QStringLiteral("CorrectionEntry"), r.correction ? 1 : 0}});
    // Total is worked out here as quantity times unit cost (2 at 12.50 gives 25). An empty name
    // and an invalid expiry go in as NULL, a valid expiry as the start of its day, and the flags
    // as 1 or 0.
    for (const RequestLine& l : r.lines)
        insert(db, QStringLiteral("tbInvWithDrawRequestDetails"),
               {{QStringLiteral("DocumentNumber"), r.number},
                {QStringLiteral("ItemID"), l.item},
                {QStringLiteral("ItemName"), l.name.isEmpty() ? QVariant() : QVariant(l.name)},
                {QStringLiteral("Quantity"), l.quantity},
                {QStringLiteral("UnitCost"), l.unitCost},
                {QStringLiteral("Total"), l.quantity * l.unitCost},
                {QStringLiteral("ForRetail"), l.forRetail},
                {QStringLiteral("isADS"), l.ads ? 1 : 0},
                {QStringLiteral("ExpiryDate"), l.expiry.isValid() ? QVariant(l.expiry.startOfDay()) : QVariant()},
                {QStringLiteral("isTrans"), l.transfer ? 1 : 0}});
}

} // namespace fixtures
