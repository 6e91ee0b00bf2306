#include "model/ReceivingDocuments.h"

namespace model {

qint64 nextReceivingRecordNumber(db::Database& db)
{
    return db::nextRecordNumber(db, QStringLiteral("tbInvRRHeader"));
}

int setOrderLinesOfReport(db::Database& db, qint64 recordNumber, OrderLineStatus status)
{
    QString from;
    switch (status) {
    case OrderLineStatus::Served:
        from = QStringLiteral("COALESCE(o.OrderStatus, 'U') = 'U'");
        break;
    case OrderLineStatus::Open:
        from = QStringLiteral("o.OrderStatus = 'X'");
        break;
    case OrderLineStatus::Received:
        from = QStringLiteral("COALESCE(o.OrderStatus, 'U') IN ('U', 'X')");
        break;
    }
    // One statement: the order lines that some stored line of the report
    // points to, by order record and sequence, else by order number and item.
    const QString sql = QStringLiteral(
        "UPDATE tbInvPODetails SET OrderStatus = ? "
        "WHERE (RecordNumber, SequenceNumber) IN ("
        " SELECT o.RecordNumber, o.SequenceNumber FROM tbInvPODetails o WHERE %1 AND EXISTS ("
        "  SELECT 1 FROM tbInvRRDetails d JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
        "  WHERE d.RecordNumber = ? AND ("
        "    (COALESCE(d.PORecordNumber, 0) > 0 AND COALESCE(d.POSequenceNumber, 0) > 0 "
        "     AND o.RecordNumber = d.PORecordNumber AND o.SequenceNumber = d.POSequenceNumber) "
        "    OR ((COALESCE(d.PORecordNumber, 0) = 0 OR COALESCE(d.POSequenceNumber, 0) = 0) "
        "     AND o.ItemID = d.ItemID "
        "     AND o.PONumber = CASE WHEN COALESCE(d.PONumber, '') <> '' THEN d.PONumber "
        "                           WHEN UPPER(TRIM(COALESCE(h.PONumber, ''))) LIKE 'MULTIPLE%' THEN NULL "
        "                           ELSE h.PONumber END))))")
                            .arg(from);
    return db.exec(sql, {QString(QChar::fromLatin1(char(status))), recordNumber});
}

} // namespace model
