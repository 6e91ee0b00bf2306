#include "model/ReceivingDocuments.h"

namespace model {

qint64 nextReceivingRecordNumber(db::Database& db)
{
    return db::nextRecordNumber(db, QStringLiteral("tbInvRRHeader"));
}

int setOrderLinesOfReport(db::Database& db, qint64 recordNumber, OrderLineStatus status)
{
    const QVariant headerPO =
        db.scalar(QStringLiteral("SELECT PONumber FROM tbInvRRHeader WHERE RecordNumber = ?"), {recordNumber});
    return setOrderLinesOfReport(db, recordNumber, headerPO.toString(), status);
}

int setOrderLinesOfReport(db::Database& db, qint64 recordNumber, const QString& headerPONumber,
                          OrderLineStatus status)
{
    QString from;
    switch (status) {
    case OrderLineStatus::Served:
        from = QStringLiteral("COALESCE(OrderStatus, 'U') = 'U'");
        break;
    case OrderLineStatus::Open:
        from = QStringLiteral("OrderStatus = 'X'");
        break;
    case OrderLineStatus::Received:
        from = QStringLiteral("COALESCE(OrderStatus, 'U') IN ('U', 'X')");
        break;
    }
    const QString newStatus(QChar::fromLatin1(char(status)));
    // Each statement starts from the report's few lines and finds their
    // order lines along an index: by order record and sequence, else by
    // order number and item. A line that moved in the first no longer has
    // the status the second looks for, so none is counted twice.
    int changed = db.exec(
        QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = ? WHERE %1 AND (RecordNumber, SequenceNumber) IN ("
                       "SELECT d.PORecordNumber, d.POSequenceNumber FROM tbInvRRDetails d WHERE d.RecordNumber = ? "
                       "AND COALESCE(d.PORecordNumber, 0) > 0 AND COALESCE(d.POSequenceNumber, 0) > 0)")
            .arg(from),
        {newStatus, recordNumber});
    // A header that names several orders ("MULTIPLE ...") names none of them.
    const QString header = headerPONumber.trimmed();
    const QVariant headerOrder = header.isEmpty() || header.toUpper().startsWith(QLatin1String("MULTIPLE"))
                                     ? QVariant()
                                     : QVariant(headerPONumber);
    changed += db.exec(
        QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = ? WHERE %1 AND (PONumber, ItemID) IN ("
                       "SELECT CASE WHEN COALESCE(d.PONumber, '') <> '' THEN d.PONumber ELSE ? END, d.ItemID "
                       "FROM tbInvRRDetails d WHERE d.RecordNumber = ? "
                       "AND (COALESCE(d.PORecordNumber, 0) = 0 OR COALESCE(d.POSequenceNumber, 0) = 0))")
            .arg(from),
        {newStatus, headerOrder, recordNumber});
    return changed;
}

} // namespace model
