/*
 * Writes a purchase order, or a posted receiving report, as a header row and its line rows. All
 * rows go through fixtures::insert. Totals, net amounts and net costs are computed from the line
 * fields given, and fixed moments stand in for the document dates, so every run writes the same
 * rows.
 */
#include "support/OrderFixtures.h"

#include "support/Fixtures.h"

#include <QDateTime>

namespace fixtures {

void purchaseOrder(db::Database& db, qint64 recordNumber, const QString& poNumber, const QString& supplierId,
                   const QString& locationId, const QList<OrderLine>& lines, bool emergency, const QVariantMap& header)
{
    // The header total is the sum of quantity times unit cost, before any discount: lines of 2×5
    // and 3×1.5 give 14.5.
    double total = 0;
    for (const OrderLine& l : lines)
        total += l.quantity * l.unitCost;
    // A fixed order moment and the open status "U". `header` may replace either.
    QVariantMap columns{{QStringLiteral("RecordNumber"), recordNumber},
                        {QStringLiteral("PONumber"), poNumber},
                        {QStringLiteral("OrderDate"), db::toDb(QDateTime(QDate(2025, 1, 10), QTime(9, 0)))},
                        {QStringLiteral("OrderStatus"), QStringLiteral("U")},
                        {QStringLiteral("SupplierID"), supplierId},
                        {QStringLiteral("LocationID"), locationId},
                        {QStringLiteral("TotalCost"), QVariant::fromValue(Money::fromDouble(total))},
                        {QStringLiteral("isEP"), emergency ? 1 : 0}};
    // Each header entry replaces the column of the same name, or adds a new one.
    for (auto it = header.begin(); it != header.end(); ++it)
        columns.insert(it.key(), it.value());
    insert(db, QStringLiteral("tbInvPOHeader"), columns);
    // The line numbers start at 1 and follow the order of `lines`.
    qint64 sequence = 0;
    for (const OrderLine& l : lines) {
        // The net amount is gross × (1 − discount/100) − addDiscount. For quantity 10, unit cost
        // 2, discount 10 and addDiscount 1: gross 20, net 20 × 0.9 − 1 = 17.
        const double gross = l.quantity * l.unitCost;
        // Zero record numbers, and an empty original item code, are written as NULL rather than 0
        // or ''. WithVAT is stored as "Y" or "N".
        insert(db, QStringLiteral("tbInvPODetails"),
               {{QStringLiteral("RecordNumber"), recordNumber},
                {QStringLiteral("PONumber"), poNumber},
                {QStringLiteral("SequenceNumber"), ++sequence},
                {QStringLiteral("ItemID"), l.itemId},
                {QStringLiteral("Quantity"), l.quantity},
                {QStringLiteral("Packing"), l.packing},
                {QStringLiteral("UnitCost"), QVariant::fromValue(Money::fromDouble(l.unitCost))},
                {QStringLiteral("Total"), QVariant::fromValue(Money::fromDouble(gross))},
                {QStringLiteral("Discount"), l.discount},
                {QStringLiteral("AddDiscount"), QVariant::fromValue(Money::fromDouble(l.addDiscount))},
                {QStringLiteral("NetAmount"),
                 QVariant::fromValue(Money::fromDouble(gross * (1 - l.discount / 100) - l.addDiscount))},
                {QStringLiteral("WithVAT"), l.withVAT ? QStringLiteral("Y") : QStringLiteral("N")},
                {QStringLiteral("Free"), l.free},
                {QStringLiteral("LocationID"), locationId},
                {QStringLiteral("OrderStatus"), l.status},
                {QStringLiteral("RIVRecordNumber"), l.rivRecordNumber != 0 ? QVariant(l.rivRecordNumber) : QVariant()},
                {QStringLiteral("OrigItemID"), l.origItemId.isEmpty() ? QVariant() : QVariant(l.origItemId)},
                {QStringLiteral("QuantityRecv"), l.quantityRecv},
                {QStringLiteral("BackOrder"), l.backOrder},
                {QStringLiteral("RePONumber"), l.rePONumber != 0 ? QVariant(l.rePONumber) : QVariant()}});
    }
}

// All four dates take the same fixed moment. The report is written as posted (Status "P"), a
// purchase (SummaryCode "PU"), with PU_ID 1.
void postedReport(db::Database& db, qint64 recordNumber, const QString& rrNumber, const QString& invoice,
                  const QString& supplierId, const QString& locationId, const QString& poNumber,
                  const QList<ReceivedLine>& lines)
{
    const QVariant when = db::toDb(QDateTime(QDate(2025, 2, 3), QTime(10, 30, 15)));
    insert(db, QStringLiteral("tbInvRRHeader"),
           {{QStringLiteral("RecordNumber"), recordNumber},
            {QStringLiteral("SummaryCode"), QStringLiteral("PU")},
            {QStringLiteral("RRNumber"), rrNumber},
            {QStringLiteral("Status"), QStringLiteral("P")},
            {QStringLiteral("LocationID"), locationId},
            {QStringLiteral("SupplierID"), supplierId},
            {QStringLiteral("TransDate"), when},
            {QStringLiteral("TransNum"), invoice},
            {QStringLiteral("PONumber"), poNumber},
            {QStringLiteral("PU_ID"), 1},
            {QStringLiteral("InvoiceDate"), when},
            {QStringLiteral("PODate"), when},
            {QStringLiteral("RIVDate"), when},
            {QStringLiteral("EmergencyPurchase"), 0},
            {QStringLiteral("CorrectionEntry"), 0},
            {QStringLiteral("OldRecordNumber"), 0}});
    // NetCost is the list cost of a pack divided by the packing, with a packing of 0 or less taken
    // as 1: 120 over 12 gives 10. TotalNetCost is the list cost times the packs: 3 packs at 120
    // give 360.
    for (const ReceivedLine& l : lines)
        insert(db, QStringLiteral("tbInvRRDetails"),
               {{QStringLiteral("RecordNumber"), recordNumber},
                {QStringLiteral("ItemID"), l.itemId},
                {QStringLiteral("Quantity"), l.quantity},
                {QStringLiteral("Packing"), l.packing},
                {QStringLiteral("ListCost"), l.listCost},
                {QStringLiteral("NetCost"), l.listCost / (l.packing > 0 ? l.packing : 1)},
                {QStringLiteral("TotalNetCost"), l.listCost * l.quantity},
                {QStringLiteral("LotNumber"), l.lotNumber},
                {QStringLiteral("Regular"), 1},
                {QStringLiteral("PORecordNumber"), l.poRecordNumber},
                {QStringLiteral("POSequenceNumber"), l.poSequence},
                {QStringLiteral("PONumber"), poNumber}});
}

} // namespace fixtures
