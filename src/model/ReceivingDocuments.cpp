/*
 * Keeps purchase-order lines in step with receiving reports. Order lines are marked served or
 * given back as a report is saved or deleted; on posting, the received quantities are added to the
 * order lines and their statuses rolled up to the order headers. One pointing rule appears three
 * times: in the SQL condition, in the status UPDATE and in the posting's SELECT. It matches order
 * record and sequence when both are above 0, and otherwise matches item plus order number. The
 * pure helpers orderLineAfterReceipt and orderStatusOf hold the arithmetic that the posting
 * applies row by row.
 */
#include "model/ReceivingDocuments.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace model {

qint64 nextReceivingRecordNumber(db::Database& db)
{
    // Reports and returns share tbInvRRHeader, so they draw from one numbering series.
    return db::nextRecordNumber(db, QStringLiteral("tbInvRRHeader"));
}

// Both kinds use the same table and pending condition; only the posted message differs.
const DocumentTable ReceivingReportHeaders{QStringLiteral("tbInvRRHeader"), QStringLiteral("Status IS NULL"),
                                           QStringLiteral("The selected RR has already been posted.")};
const DocumentTable ReturnHeaders{QStringLiteral("tbInvRRHeader"), QStringLiteral("Status IS NULL"),
                                  QStringLiteral("This document has already been posted.")};

// The header's "MULTIPLE" test here matches headerOrderOf: both trim, upper-case and test the
// prefix. When the header names several orders, the CASE yields NULL, so such a line matches no
// order line by item.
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

namespace {

// The order a report's header names for its lines without one of their
// own: none when it names several ("MULTIPLE ...").
QVariant headerOrderOf(const QString& headerPONumber)
{
    const QString header = headerPONumber.trimmed();
    // " multiple POs" and a blank header both give a null value, which matches no PONumber; any
    // other text is passed on untrimmed.
    return header.isEmpty() || header.toUpper().startsWith(QLatin1String("MULTIPLE")) ? QVariant()
                                                                                       : QVariant(headerPONumber);
}

double packingOrOne(double packing)
{
    // A packing of 0 or less counts as 1, so a missing packing neither zeroes a quantity nor flips
    // its sign.
    return packing > 0 ? packing : 1.0;
}

// Two quantities a sum of doubles apart by less than this are the same.
constexpr double SameQuantity = 1e-7;

} // namespace

int setOrderLinesOfReport(db::Database& db, qint64 recordNumber, const QString& headerPONumber,
                          OrderLineStatus status)
{
    // Only 'U' or NULL lines move to 'X', and only 'X' lines move back to 'U', so 'P', 'B' and 'C'
    // lines are never matched.
    const QString from = status == OrderLineStatus::Served
                             ? QStringLiteral("COALESCE(tbInvPODetails.OrderStatus, 'U') = 'U'")
                             : QStringLiteral("tbInvPODetails.OrderStatus = 'X'");
    const QVariant headerOrder = headerOrderOf(headerPONumber);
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
    // Parameters follow the four marks in order: the status letter from the enum value, the record
    // number, the header's order (null when none) and the record number again.
    return db.exec(sql, {QString(QChar::fromLatin1(char(status))), recordNumber, headerOrder, recordNumber});
}

double receivedStockQuantity(double quantity, double packing, bool stockUnits)
{
    // Example: 2 packs with packing 12 give 24 when packs are counted, and 2 as is when stock
    // units are counted.
    return stockUnits ? quantity : quantity * packingOrOne(packing);
}

OrderLineAfterReceipt orderLineAfterReceipt(double quantity, double quantityRecv, double backOrder, QChar status,
                                            double received)
{
    OrderLineAfterReceipt after;
    // A negative receipt, as from a correction, lowers QuantityRecv.
    after.quantityRecv = quantityRecv + received;
    // A cancelled line still adds the receipt to QuantityRecv but keeps its status and BackOrder.
    if (status == u'C') {
        after.status = status;
        after.backOrder = backOrder;
    } else if (after.quantityRecv >= quantity - SameQuantity) {
        after.status = u'P';
    } else {
        after.status = u'B';
        after.backOrder = quantity - after.quantityRecv;
    }
    return after;
}

QChar orderStatusOf(const QList<QChar>& lineStatuses, QChar current)
{
    if (current == u'C')
        return current;
    bool received = false;
    bool open = false;
    // The first 'B' decides at once. Any status other than 'P' or 'C', such as 'U' or 'X', keeps
    // the order open: [P, C] gives 'P', [P, U] gives 'U', and [C] or no lines give 'U'.
    for (const QChar s : lineStatuses) {
        if (s == u'B')
            return u'B';
        if (s == u'P')
            received = true;
        else if (s != u'C')
            open = true;
    }
    return received && !open ? u'P' : u'U';
}

void receiveOrderLinesOfReport(db::Database& db, qint64 recordNumber, bool stockUnits)
{
    const QVariant headerOrder = headerOrderOf(
        db.scalar(QStringLiteral("SELECT PONumber FROM tbInvRRHeader WHERE RecordNumber = ?"), {recordNumber}).toString());
    // Each report line with the order lines it points to, as the statuses
    // of a saved report point: by order record and sequence, else by order
    // number and item.
    const std::vector<db::Row> pointed = db.select(
        QStringLiteral(
            "SELECT d.RowID AS Line, d.Quantity, d.Packing, o.RecordNumber, o.SequenceNumber "
            "FROM tbInvRRDetails d JOIN tbInvPODetails o "
            " ON o.RecordNumber = d.PORecordNumber AND o.SequenceNumber = d.POSequenceNumber "
            "WHERE d.RecordNumber = ? AND COALESCE(d.PORecordNumber, 0) > 0 AND COALESCE(d.POSequenceNumber, 0) > 0 "
            "UNION ALL "
            "SELECT d.RowID, d.Quantity, d.Packing, o.RecordNumber, o.SequenceNumber "
            "FROM tbInvRRDetails d JOIN tbInvPODetails o ON o.ItemID = d.ItemID "
            " AND o.PONumber = CASE WHEN COALESCE(d.PONumber, '') <> '' THEN d.PONumber ELSE ? END "
            "WHERE d.RecordNumber = ? AND (COALESCE(d.PORecordNumber, 0) = 0 OR COALESCE(d.POSequenceNumber, 0) = 0) "
            "ORDER BY 1, 4, 5"),
        {recordNumber, headerOrder, recordNumber});
    // When nothing points to an order line, no rows are locked and nothing is written.
    if (pointed.empty())
        return;

    using LineKey = QPair<qint64, qint64>; // order record, sequence
    // Several report lines may serve one order line, so their stock quantities are summed per key.
    QHash<LineKey, double> stockIn;        // in the item's stock unit
    QList<LineKey> touched;
    QList<qint64> orders;
    qint64 lastLine = -1;
    for (const db::Row& r : pointed) {
        const LineKey key{r.integer(QStringLiteral("RecordNumber")), r.integer(QStringLiteral("SequenceNumber"))};
        if (!touched.contains(key))
            touched << key;
        if (!orders.contains(key.first))
            orders << key.first;
        const qint64 line = r.integer(QStringLiteral("Line"));
        const double q = line == lastLine ? 0.0
                                          : receivedStockQuantity(r.number(QStringLiteral("Quantity")),
                                                                  r.number(QStringLiteral("Packing")), stockUnits);
        stockIn[key] += q;
        lastLine = line;
    }
    // Sorting makes the header locks below follow ascending record numbers.
    std::sort(orders.begin(), orders.end());

    // The orders, then all their lines, under lock in key order, so the
    // roll-up reads what no other posting changes meanwhile (and a cancel,
    // which takes the header first, never waits on this in a circle).
    const QString in = db::marks(orders.size());
    db::Params keys;
    for (qint64 o : orders)
        keys << o;
    QHash<qint64, QChar> headerStatus;
    // Headers are locked before lines, each in key order, as the comment above requires.
    for (const db::Row& h : db.select(QStringLiteral("SELECT RecordNumber, OrderStatus FROM tbInvPOHeader "
                                                     "WHERE RecordNumber IN (%1) ORDER BY RecordNumber%2")
                                          .arg(in, db.dialect().forUpdate()),
                                      keys)) {
        const QString st = h.text(QStringLiteral("OrderStatus")).trimmed();
        // A blank status reads as 'U', both here and for the lines below.
        headerStatus.insert(h.integer(QStringLiteral("RecordNumber")), st.isEmpty() ? u'U' : st.at(0));
    }
    QHash<qint64, QList<QChar>> lineStatuses;
    // The statement is prepared once and bound again for each touched line.
    QSqlQuery updateLine = db.prepare(QStringLiteral(
        "UPDATE tbInvPODetails SET QuantityRecv = ?, BackOrder = ?, OrderStatus = ? "
        "WHERE RecordNumber = ? AND SequenceNumber = ?"));
    // Every line of each order is read, not only the touched ones, because the roll-up needs all
    // their statuses.
    for (const db::Row& l : db.select(QStringLiteral("SELECT RecordNumber, SequenceNumber, Quantity, Packing, "
                                                     "QuantityRecv, BackOrder, OrderStatus FROM tbInvPODetails "
                                                     "WHERE RecordNumber IN (%1) ORDER BY RecordNumber, SequenceNumber%2")
                                          .arg(in, db.dialect().forUpdate()),
                                      keys)) {
        const LineKey key{l.integer(QStringLiteral("RecordNumber")), l.integer(QStringLiteral("SequenceNumber"))};
        const QString stored = l.text(QStringLiteral("OrderStatus")).trimmed();
        QChar status = stored.isEmpty() ? u'U' : stored.at(0);
        if (touched.contains(key)) {
            // In the order line's packs where receiving counts pieces.
            const double received =
                stockUnits ? stockIn.value(key) : stockIn.value(key) / packingOrOne(l.number(QStringLiteral("Packing")));
            const OrderLineAfterReceipt after =
                orderLineAfterReceipt(l.number(QStringLiteral("Quantity")), l.number(QStringLiteral("QuantityRecv")),
                                      l.number(QStringLiteral("BackOrder")), status, received);
            // The order of these values matches the five marks of updateLine.
            const QVariantList values{after.quantityRecv, after.backOrder, QString(after.status), key.first,
                                      key.second};
            for (int i = 0; i < values.size(); ++i)
                updateLine.bindValue(i, db.bindable(values[i]));
            db.execPrepared(updateLine);
            status = after.status;
        }
        // The roll-up sees the new status of touched lines and the stored status of all the
        // others.
        lineStatuses[key.first] << status;
    }
    for (qint64 order : orders) {
        const QChar current = headerStatus.value(order, u'U');
        const QChar rolled = orderStatusOf(lineStatuses.value(order), current);
        // The header is written only when its status changes, and that write raises its version.
        if (rolled != current)
            db.exec(QStringLiteral("UPDATE tbInvPOHeader SET OrderStatus = ?, RowVersion = RowVersion + 1 "
                                   "WHERE RecordNumber = ?"),
                    {QString(rolled), order});
    }
}

} // namespace model
