#include "model/ReceivingDocuments.h"

namespace model {

qint64 nextReceivingRecordNumber(db::Database& db)
{
    return db::nextRecordNumber(db, QStringLiteral("tbInvRRHeader"));
}

const DocumentTable ReceivingReportHeaders{QStringLiteral("tbInvRRHeader"), QStringLiteral("Status IS NULL"),
                                           QStringLiteral("The selected RR has already been posted.")};
const DocumentTable ReturnHeaders{QStringLiteral("tbInvRRHeader"), QStringLiteral("Status IS NULL"),
                                  QStringLiteral("This document has already been posted.")};

QString reportPointsToOrderLine(const QString& alias)
{
    // By order record and sequence, else by order number and item.
    return QStringLiteral(
               "EXISTS ("
               "SELECT 1 FROM tbInvRRDetails rd JOIN tbInvRRHeader rh ON rh.RecordNumber = rd.RecordNumber "
               "WHERE rd.RecordNumber = ? AND ("
               "  (COALESCE(rd.PORecordNumber, 0) > 0 AND COALESCE(rd.POSequenceNumber, 0) > 0 "
               "   AND %1.RecordNumber = rd.PORecordNumber AND %1.SequenceNumber = rd.POSequenceNumber) "
               "  OR ((COALESCE(rd.PORecordNumber, 0) = 0 OR COALESCE(rd.POSequenceNumber, 0) = 0) "
               "   AND %1.ItemID = rd.ItemID "
               "   AND %1.PONumber = CASE WHEN COALESCE(rd.PONumber, '') <> '' THEN rd.PONumber "
               "                          WHEN UPPER(TRIM(COALESCE(rh.PONumber, ''))) LIKE 'MULTIPLE%' THEN NULL "
               "                          ELSE rh.PONumber END)))")
        .arg(alias);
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
        from = QStringLiteral("COALESCE(tbInvPODetails.OrderStatus, 'U') = 'U'");
        break;
    case OrderLineStatus::Open:
        from = QStringLiteral("tbInvPODetails.OrderStatus = 'X'");
        break;
    case OrderLineStatus::Received:
        from = QStringLiteral("COALESCE(tbInvPODetails.OrderStatus, 'U') IN ('U', 'X')");
        break;
    }
    // A header that names several orders ("MULTIPLE ...") names none of them.
    const QString header = headerPONumber.trimmed();
    const QVariant headerOrder = header.isEmpty() || header.toUpper().startsWith(QLatin1String("MULTIPLE"))
                                     ? QVariant()
                                     : QVariant(headerPONumber);
    // One statement, driven by the report's own lines so that it reads the
    // order lines they point to and never the history of orders: by order
    // record and sequence, else by order number and item.
    const QString sql = QStringLiteral(
        "UPDATE tbInvPODetails SET OrderStatus = ? FROM ("
        " SELECT d.PORecordNumber AS r, d.POSequenceNumber AS s FROM tbInvRRDetails d "
        " WHERE d.RecordNumber = ? AND COALESCE(d.PORecordNumber, 0) > 0 AND COALESCE(d.POSequenceNumber, 0) > 0 "
        " UNION "
        " SELECT o.RecordNumber, o.SequenceNumber FROM tbInvRRDetails d "
        " JOIN tbInvPODetails o ON o.ItemID = d.ItemID "
        "  AND o.PONumber = CASE WHEN COALESCE(d.PONumber, '') <> '' THEN d.PONumber ELSE ? END "
        " WHERE d.RecordNumber = ? AND (COALESCE(d.PORecordNumber, 0) = 0 OR COALESCE(d.POSequenceNumber, 0) = 0)) p "
        "WHERE tbInvPODetails.RecordNumber = p.r AND tbInvPODetails.SequenceNumber = p.s AND %1")
                            .arg(from);
    return db.exec(sql, {QString(QChar::fromLatin1(char(status))), recordNumber, headerOrder, recordNumber});
}

} // namespace model
