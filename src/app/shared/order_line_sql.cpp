/*
 * Builds SQL fragments and runs small queries about purchase-order lines and the requisitions they
 * take. The taken conditions nest: takesRequisitionLine is the join test, requisitionLineTaken
 * wraps it in EXISTS, requisitionTaken wraps that over a requisition's lines, and
 * requisitionLinesToOrder negates the line test. requisitionLinesTakenBy snapshots an order's
 * taken lines. Read before and after a save in one transaction, these snapshots let
 * raiseRequisitionsTakenOrGivenBack bump the version of each requisition whose lines changed.
 */
#include "app/shared/order_line_sql.h"

namespace app {

QString takesRequisitionLine(const QString& orderLine, const QString& line)
{
    // A NULL OrderStatus reads as 'U', so only an explicit 'C' stops the order line from taking
    // the requisition line.
    return QStringLiteral("%1.RIVRecordNumber = %2.RecordNumber AND %1.OrigItemID = %2.ItemID "
                          "AND COALESCE(%1.OrderStatus, 'U') <> 'C'")
        .arg(orderLine, line);
}

QString requisitionLineTaken(const QString& line)
{
    // The subquery uses the alias taking, so the caller's line alias must be a different name.
    return QStringLiteral("EXISTS (SELECT 1 FROM tbInvPODetails taking WHERE %1)")
        .arg(takesRequisitionLine(QStringLiteral("taking"), line));
}

QString requisitionTaken(const QString& header)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM tbInvRIVDetails takenline WHERE takenline.RecordNumber = "
                          "%1.RecordNumber AND %2)")
        .arg(header, requisitionLineTaken(QStringLiteral("takenline")));
}

TakenLines requisitionLinesTakenBy(db::Database& db, qint64 orderRecordNumber)
{
    TakenLines taken;
    // Lines without a requisition (RIVRecordNumber 0 or NULL) and cancelled lines are left out,
    // and the set drops repeats.
    for (const db::Row& r : db.select(QStringLiteral("SELECT DISTINCT RIVRecordNumber, OrigItemID FROM tbInvPODetails "
                                                     "WHERE RecordNumber = ? AND COALESCE(RIVRecordNumber, 0) <> 0 "
                                                     "AND COALESCE(OrderStatus, 'U') <> 'C'"),
                                      {orderRecordNumber}))
        taken.insert({r.integer(QStringLiteral("RIVRecordNumber")), r.text(QStringLiteral("OrigItemID"))});
    return taken;
}

void raiseRequisitionsTakenOrGivenBack(db::Database& db, const TakenLines& before, const TakenLines& after)
{
    // Compares whole (requisition, item) pairs both ways. For example, before {(7,A)} and after
    // {(7,B),(9,C)} give changed {7, 9}. Requisition 7 counts even though it still has a taken
    // line.
    std::set<qint64> changed;
    for (const auto& line : before)
        if (!after.count(line))
            changed.insert(line.first);
    for (const auto& line : after)
        if (!before.count(line))
            changed.insert(line.first);
    if (changed.empty())
        return;
    db::Params numbers;
    for (qint64 n : changed)
        numbers << n;
    db.exec(QStringLiteral("UPDATE tbInvRIVHeader SET RowVersion = RowVersion + 1 WHERE RecordNumber IN (%1)")
                .arg(db::marks(numbers.size())),
            numbers);
}

QString requisitionLineSupplier(bool byHeaderSupplier)
{
    return byHeaderSupplier ? QStringLiteral("h.SupplierID") : QStringLiteral("m.SupplierID");
}

bool requisitionsBySupplier(db::Database& db)
{
    // COALESCE around MAX makes an empty tbHospitalInfo, or a NULL flag, read as 0.
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(IsRIVSupplier), 0) FROM tbHospitalInfo")).toInt() != 0;
}

SqlCondition requisitionLinesToOrder(const RequisitionLineFilter& f)
{
    // Only the year and month of f.month count. Any day gives the half-open range from that
    // month's first day up to the next month's first day.
    const QDate first(f.month.year(), f.month.month(), 1);
    SqlCondition c;
    c.sql = QStringLiteral("h.LocationID = ? AND h.RIVDate >= ? AND h.RIVDate < ? AND %1 "
                           "AND COALESCE(h.Approvedby, '') <> 'D' AND NOT %2")
                .arg(f.emergency ? QStringLiteral("COALESCE(h.isEP, 0) <> 0") : QStringLiteral("COALESCE(h.isEP, 0) = 0"),
                     requisitionLineTaken(QStringLiteral("l")));
    // Bound in placeholder order: location, range start, range end, then the trimmed supplier when
    // one is given.
    c.params = {f.locationId, db::toDb(first), db::toDb(first.addMonths(1))};
    if (!f.supplierId.trimmed().isEmpty()) {
        c.sql += QStringLiteral(" AND %1 = ?").arg(requisitionLineSupplier(f.byHeaderSupplier));
        c.params << f.supplierId.trimmed();
    }
    return c;
}

QString packsDueOnOrderLine(const QString& o)
{
    // A line with Quantity 10 and QuantityRecv 4 in status 'U' gives 6. With QuantityRecv 12 the
    // difference is not above 0, so it gives 0.
    return QStringLiteral(
               "CASE WHEN COALESCE(%1.OrderStatus, 'U') IN ('U', 'X') "
               "AND COALESCE(%1.Quantity, 0) - COALESCE(%1.QuantityRecv, 0) > 0 "
               "THEN COALESCE(%1.Quantity, 0) - COALESCE(%1.QuantityRecv, 0) "
               "WHEN %1.OrderStatus = 'B' AND COALESCE(%1.RePONumber, 0) = 0 AND COALESCE(%1.BackOrder, 0) > 0 "
               "THEN %1.BackOrder ELSE 0 END")
        .arg(o);
}

QString stockUnits(const QString& quantity, const QString& packing)
{
    // The IsCanConvert setting is read by a subquery inside the expression. Quantity 3 with
    // packing 12 gives 36, and with packing 0 or NULL gives 3.
    return QStringLiteral("CASE WHEN (SELECT COALESCE(MAX(IsCanConvert), 0) FROM tbHospitalInfo) <> 0 THEN %1 "
                          "ELSE %1 * CASE WHEN COALESCE(%2, 0) <= 0 THEN 1 ELSE %2 END END")
        .arg(quantity, packing);
}

} // namespace app
