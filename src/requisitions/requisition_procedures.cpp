/*
 * Stores and reads requisitions, and lists them with the latest purchase order that took any of
 * their lines. A new header gets the table's next record number and a RIV number from its own
 * counter, asked to be above the highest stored RIV number. Editing a header is guarded by
 * RowVersion, so a save from a stale load updates nothing. Lines go in through one shared
 * statement and value list, either one at a time or as a prepared batch numbered from 1. The lists
 * filter by the user's locations, approval state and search text, and join the latest order in a
 * way chosen per dialect.
 */
#include "requisitions/requisition_procedures.h"

#include "app/shared/order_line_sql.h"
#include "app/shared/shared_procedures.h"
#include "movements/StockLocks.h"
#include "requisitions/requisition_save.h"

#include <QSqlQuery>

namespace requisitions {

namespace {

// An empty text is stored as NULL.
QVariant text(const QString& s)
{
    // A text of only spaces is not empty and is stored as it is; callers that want it gone trim it
    // before passing it.
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// A last delivery without a date is stored as the "no date" of 01/01/1900,
// and so is the zero date a chart line may carry.
QVariant deliveryDate(const QDateTime& d)
{
    const QDate noDate(1900, 1, 1);
    // An invalid date-time and any date up to 30 December 1899, such as a zero date, both become
    // 01/01/1900; 31 December 1899 passes through unchanged.
    if (!d.isValid() || d.date() <= QDate(1899, 12, 30))
        return db::toDb(noDate.startOfDay());
    return db::toDb(d);
}

const QString& detailsInsert()
{
    // Built once, on the first call, and shared by the single insert and the prepared batch, so
    // both bind the same 23 columns in this order.
    static const QString sql = QStringLiteral(
        "INSERT INTO tbInvRIVDetails (RecordNumber, SequenceNumber, ItemID, Description, Qty, UOM, Packing, BOH, AMC, "
        "DDate, DQty, UnitCost, UnitCost1, UnitCost2, UnitCost3, Generic, DT, SSL, Remarks, StockUsed, Interval, "
        "Consumption, ReOrder) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return sql;
}

// Gives the values in the column order of detailsInsert, one for each of its 23 placeholders;
// changing one means changing the other.
db::Params detailsValues(qint64 recordNumber, qint64 sequence, const RequisitionLine& l, bool approvalSite)
{
    // The four consumption figures are written only at an approval site; everywhere else they are
    // NULL.
    const auto figure = [&](double v) { return approvalSite ? QVariant(v) : QVariant(); };
    // A uomId of 0 is stored as NULL, packing is cut to a whole number (12.7 becomes 12), and the
    // generic flag becomes 1 or 0.
    return {recordNumber, sequence, l.itemId.trimmed(), text(l.description), l.quantity,
            l.uomId != 0 ? QVariant(l.uomId) : QVariant(), qint64(l.packing), l.boh, l.amc,
            deliveryDate(l.lastDelivery), l.lastDeliveryQuantity, QVariant::fromValue(l.price[0]),
            QVariant::fromValue(l.price[1]), QVariant::fromValue(l.price[2]), QVariant::fromValue(l.price[3]),
            l.generic ? 1 : 0, l.dt, l.ssl, text(l.remarks.trimmed()), figure(l.stockUsed), figure(l.interval),
            figure(l.consumption), figure(l.reOrder)};
}

// The record number of the latest order (by order date, then record
// number) that took a line of requisition `header`; NULL for none. Read per
// row, as few index seeks: the orders whose lines carry the requisition's
// record number, each read once however many of its lines came from the
// requisition (a warehouse's requisition puts dozens on one order), then
// the first of them with a line that takes one of the requisition's.
QString latestOrderOf(const QString& header)
{
    // %2 is the outer query's alias of the header, so the subquery is correlated and runs per
    // header row. %1 is the shared condition that an order line takes a requisition line, applied
    // between lo and ll. On equal order dates, the higher record number wins.
    return QStringLiteral("(SELECT lp.RecordNumber FROM tbInvPOHeader lp WHERE lp.RecordNumber IN "
                          "(SELECT lo.RecordNumber FROM tbInvPODetails lo WHERE lo.RIVRecordNumber = %2.RecordNumber) "
                          "AND EXISTS (SELECT 1 FROM tbInvPODetails lo JOIN tbInvRIVDetails ll ON %1 "
                          "WHERE lo.RecordNumber = lp.RecordNumber AND lo.RIVRecordNumber = %2.RecordNumber) "
                          "ORDER BY lp.OrderDate DESC, lp.RecordNumber DESC LIMIT 1)")
        .arg(app::takesRequisitionLine(QStringLiteral("lo"), QStringLiteral("ll")), header);
}

// The latest order of every requisition of a list "h", joined as "lt" (its
// RecordNumber, PONumber, OrderDate). SQLite looks each requisition's up
// (latestOrderOf), a few index seeks; PostgreSQL pays for every lookup as a
// plan of its own, so it ranks the orders of every requisition at once.
QString latestOrdersJoin(const db::Dialect& dialect)
{
    if (dialect.isSQLite())
        return QStringLiteral("LEFT JOIN tbInvPOHeader lt ON lt.RecordNumber = %1 ").arg(latestOrderOf(QStringLiteral("h")));
    // ROW_NUMBER ranks each requisition's orders newest first (order date, then record number),
    // and only rank 1 is kept. DISTINCT makes an order count once per requisition, however many of
    // its lines it took. A requisition with no order finds no row, so its lt columns are NULL.
    return QStringLiteral(
               "LEFT JOIN (SELECT r.RIVRecordNumber, r.RecordNumber, r.PONumber, r.OrderDate FROM "
               "(SELECT t.RIVRecordNumber, lp.RecordNumber, lp.PONumber, lp.OrderDate, ROW_NUMBER() OVER "
               "(PARTITION BY t.RIVRecordNumber ORDER BY lp.OrderDate DESC, lp.RecordNumber DESC) AS Rank "
               "FROM (SELECT DISTINCT lo.RIVRecordNumber, lo.RecordNumber FROM tbInvPODetails lo "
               "JOIN tbInvRIVDetails ll ON %1) t JOIN tbInvPOHeader lp ON lp.RecordNumber = t.RecordNumber) r "
               "WHERE r.Rank = 1) lt ON lt.RIVRecordNumber = h.RecordNumber ")
        .arg(app::takesRequisitionLine(QStringLiteral("lo"), QStringLiteral("ll")));
}

// Whether the hospital is a site of approved requisitions.
bool approvalSite(db::Database& db)
{
    // MAX yields a single value even with several rows, and NULL on an empty table; toString turns
    // that NULL into an empty text, which is not an approval site.
    const QString site = db.scalar(QStringLiteral("SELECT MAX(ClientName) FROM tbHospitalInfo")).toString();
    // The comparison is exact and case sensitive; any other name means the hospital is not an
    // approval site.
    return site == QLatin1String("QUARN") || site == QLatin1String("TRVN");
}

std::vector<db::Row> list(db::Database& db, RIVList kind, RIVApproval approval, const QString& employeeId,
                          const QString& search = {})
{
    // The search defaults to empty, which adds no RIV number filter.
    const RIVListStatement s = rivListStatement(db.dialect(), kind, approval, employeeId, search);
    return db.select(s.sql, s.params);
}

RIVApproval siteApproval(db::Database& db)
{
    // At an approval site the unfiltered lists show only approved requisitions; elsewhere they
    // show every approval state.
    return approvalSite(db) ? RIVApproval::Approved : RIVApproval::Any;
}

} // namespace

NewHeader sp_Inv_SaveRIVHeader_New(db::Database& db, const Requisition& r)
{
    NewHeader h;
    h.recordNumber = db::nextRecordNumber(db, QStringLiteral("tbInvRIVHeader"));
    const qint64 highest = db::highestDigitsNumber(db, QStringLiteral("tbInvRIVHeader"), QStringLiteral("RIVNumber"));
    h.rivNumber = QString::number(db::nextCounterAbove(db, QStringLiteral("tbInvRIVHeader.RIVNumber"), highest));
    // isEP stores the emergency flag as 1 or 0. SupplierID is written only when the requisition
    // keeps a supplier; otherwise it is NULL.
    db.exec(QStringLiteral("INSERT INTO tbInvRIVHeader (RecordNumber, RIVNumber, RIVDate, LocationID, Purpose, "
                           "Requisitioner, UserID, isEP, SupplierID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {h.recordNumber, h.rivNumber, db::toDb(r.rivDate), text(r.locationId), text(r.purpose),
             text(r.requisitioner.trimmed()), text(r.userId), r.emergency ? 1 : 0,
             r.keepsSupplier ? text(r.supplierId.trimmed()) : QVariant()});
    return h;
}

bool sp_Inv_SaveEditRIVHeader_New(db::Database& db, const Requisition& r)
{
    // The guard is the requisition being stored still, as it was loaded.
    QString sql = QStringLiteral("UPDATE tbInvRIVHeader SET RowVersion = RowVersion + 1, RIVDate = ?, "
                                 "LocationID = ?, Purpose = ?, Requisitioner = ?, UserID = ?");
    // The values follow the SET order. SupplierID is appended only when the supplier is kept, so
    // in both cases the record number and version come last, matching the WHERE.
    db::Params params{db::toDb(r.rivDate), text(r.locationId), text(r.purpose), text(r.requisitioner.trimmed()),
                      text(r.userId)};
    if (r.keepsSupplier) {
        sql += QStringLiteral(", SupplierID = ?");
        params << text(r.supplierId.trimmed());
    }
    sql += QStringLiteral(" WHERE RecordNumber = ? AND RowVersion = ?");
    params << r.recordNumber << r.version;
    // One changed row means the stored RowVersion matched the loaded one. If another save has
    // bumped it, or the record is gone, no row changes and the caller gets false.
    return db.exec(sql, params) == 1;
}

void sp_Inv_SaveRIVDetails(db::Database& db, qint64 recordNumber, qint64 sequence, const RequisitionLine& line,
                           bool approvalSite)
{
    // Inserts one line at the sequence it is given; writeLines inserts a whole list instead.
    db.exec(detailsInsert(), detailsValues(recordNumber, sequence, line, approvalSite));
}

void writeLines(db::Database& db, qint64 recordNumber, const std::vector<const RequisitionLine*>& lines,
                bool approvalSite)
{
    // With no lines, nothing is prepared or run.
    if (lines.empty())
        return;
    QSqlQuery insert = db.prepare(detailsInsert());
    // Sequence numbers run 1, 2, 3… in the order of `lines`, whatever sequence the lines carried
    // before.
    qint64 sequence = 0;
    for (const RequisitionLine* l : lines) {
        const db::Params values = detailsValues(recordNumber, ++sequence, *l, approvalSite);
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, db.bindable(values[i]));
        db.execPrepared(insert);
    }
}

void stampApproval(db::Database& db, qint64 recordNumber, const QString& approval)
{
    // The approval time comes from the dialect's expression for the database's current time, not
    // from the client's clock. An approver of 'D' is read as disapproved by the search and the
    // lists.
    db.exec(QStringLiteral("UPDATE tbInvRIVHeader SET Approvedby = ?, ApprovedDate = %1 WHERE RecordNumber = ?")
                .arg(db.dialect().now()),
            {approval.trimmed(), recordNumber});
}

std::optional<db::Row> sp_Inv_SearchRIVHeader(db::Database& db, qint64 recordNumber)
{
    // Approved is NULL when nobody has acted, 0 for 'D' (disapproved) and 1 for any other
    // approver. RowVersion is returned for the guarded edit.
    return db.selectOne(
        QStringLiteral("SELECT COALESCE(l.Location, '') AS Location, h.LocationID, h.RIVNumber AS \"RIV #\", "
                       "h.RIVDate AS \"RIV Date\", h.Purpose, h.Requisitioner AS RequisitionerID, h.isEP AS EP, "
                       "CASE WHEN COALESCE(h.Approvedby, '') = '' THEN NULL WHEN h.Approvedby = 'D' THEN 0 ELSE 1 END "
                       "AS Approved, h.SupplierID, s.SupplierName AS Supplier, h.RowVersion "
                       "FROM tbInvRIVHeader h LEFT JOIN tbInvLocation l ON l.LocationID = h.LocationID "
                       "LEFT JOIN tbInvSupplier s ON s.SupplierID = h.SupplierID WHERE h.RecordNumber = ?"),
        {recordNumber});
}

std::vector<db::Row> sp_Inv_SearchRIVDetails(db::Database& db, qint64 recordNumber)
{
    // Returns the lines in stored sequence order; UOMName is empty when the line's UOM has no
    // match.
    return db.select(QStringLiteral("SELECT d.ItemID, d.Description, d.Packing, d.Qty, "
                                    "COALESCE(u.UnitOfMeasure, '') AS UOMName, d.UnitCost, d.UnitCost1, d.UnitCost2, "
                                    "d.UnitCost3, d.BOH, d.UOM, d.AMC, d.DDate, d.DQty, d.Generic, d.DT, d.SSL, "
                                    "d.Remarks, d.StockUsed, d.Interval, d.Consumption, d.ReOrder "
                                    "FROM tbInvRIVDetails d LEFT JOIN tbInvUnitOfMeasure u ON u.UnitOfMeasureID = d.UOM "
                                    "WHERE d.RecordNumber = ? ORDER BY d.SequenceNumber"),
                     {recordNumber});
}

RIVListStatement rivListStatement(const db::Dialect& dialect, RIVList list, RIVApproval approval,
                                  const QString& employeeId, const QString& searchText, bool markerColumn)
{
    // Dates come as the stored text, which the list shows from: a driver's
    // date-time of every row of a long list costs more than its figures.
    RIVListStatement s;
    // The employee id is the first parameter, ahead of the search pattern, which is appended after
    // it.
    s.params << employeeId;
    QString narrowed;
    switch (approval) {
    case RIVApproval::Any: break;
    // Any non-empty Approvedby, 'D' included, passes this filter.
    case RIVApproval::Approved: narrowed += QStringLiteral(" AND COALESCE(h.Approvedby, '') <> ''"); break;
    case RIVApproval::Pending: narrowed += QStringLiteral(" AND COALESCE(h.Approvedby, '') = ''"); break;
    case RIVApproval::Cancelled: narrowed += QStringLiteral(" AND h.Approvedby = 'D'"); break;
    }
    if (!searchText.isEmpty()) {
        // Both sides are folded with inv_fold, and the text may match anywhere in the RIV number:
        // typing 12 gives the pattern %12%. Characters escaped by escapeLike match as themselves
        // under the backslash ESCAPE.
        narrowed += QStringLiteral(" AND inv_fold(h.RIVNumber) LIKE inv_fold(?) ESCAPE '\\'");
        s.params << QLatin1Char('%') + db::Dialect::escapeLike(searchText) + QLatin1Char('%');
    }
    // Total Cost sums Qty x UnitCost over the lines, with NULLs counted as 0. State is 'A' when no
    // order took a line of the requisition, else 'B'. For the Unprocessed list, %5 keeps only the
    // requisitions with no latest order. The newest requisitions come first.
    s.sql = QStringLiteral(
                "SELECT %1h.RecordNumber, COALESCE(loc.Location, h.LocationID) AS \"Requesting Dept.\", "
                "h.RIVNumber AS \"RIV #\", CAST(h.RIVDate AS VARCHAR(19)) AS \"RIV Date\", lt.PONumber AS \"PO #\", "
                "CAST(lt.OrderDate AS VARCHAR(19)) AS \"PO Date\", "
                "COALESCE((SELECT SUM(COALESCE(l.Qty, 0) * COALESCE(l.UnitCost, 0)) "
                "FROM tbInvRIVDetails l WHERE l.RecordNumber = h.RecordNumber), 0) AS \"Total Cost\", "
                "COALESCE(e.EmployeeName, h.Requisitioner) AS Requisitioner, h.LocationID, "
                "CASE WHEN h.Approvedby = 'D' THEN 'Disapproved' WHEN COALESCE(h.Approvedby, '') <> '' "
                "THEN 'Approved' ELSE '' END AS Status, "
                "CASE WHEN lt.RecordNumber IS NULL THEN 'A' ELSE 'B' END AS State "
                "FROM tbInvRIVHeader h "
                "LEFT JOIN tbInvLocation loc ON loc.LocationID = h.LocationID "
                "LEFT JOIN tbInvEmployee e ON e.EmployeeID = h.Requisitioner "
                "%2"
                "WHERE h.LocationID IN (SELECT ul.LocationID FROM (%3) ul)%4%5 "
                "ORDER BY h.RIVDate DESC, h.RecordNumber DESC")
                .arg(markerColumn ? QStringLiteral("'' AS Marker, ") : QString(), latestOrdersJoin(dialect),
                     app::userLocationsStatement(), narrowed,
                     list == RIVList::Unprocessed ? QStringLiteral(" AND lt.RecordNumber IS NULL") : QString());
    return s;
}

std::vector<db::Row> sp_Inv_ListRIVHeader(db::Database& db, const QString& employeeId)
{
    // The unfiltered list follows the site rule from siteApproval.
    return list(db, RIVList::All, siteApproval(db), employeeId);
}

std::vector<db::Row> sp_Inv_ListRIVHeader_Pending(db::Database& db, const QString& employeeId)
{
    // Pending means that no approver text is stored yet.
    return list(db, RIVList::All, RIVApproval::Pending, employeeId);
}

std::vector<db::Row> sp_Inv_ListRIVHeader_Cancel(db::Database& db, const QString& employeeId)
{
    // Cancelled means the approver text is exactly 'D'.
    return list(db, RIVList::All, RIVApproval::Cancelled, employeeId);
}

std::vector<db::Row> sp_Inv_ListRIVHeaderUnProcessed(db::Database& db, const QString& employeeId)
{
    return list(db, RIVList::Unprocessed, siteApproval(db), employeeId);
}

std::vector<db::Row> sp_InvListRIVHeaderUnProcessed_Pending(db::Database& db, const QString& employeeId)
{
    return list(db, RIVList::Unprocessed, RIVApproval::Pending, employeeId);
}

std::vector<db::Row> sp_Inv_ListRIVHeaderUnProcessed_Cancel(db::Database& db, const QString& employeeId)
{
    return list(db, RIVList::Unprocessed, RIVApproval::Cancelled, employeeId);
}

std::vector<db::Row> sp_Inv_ListRIVHeader_SearchRIV(db::Database& db, const QString& employeeId,
                                                    const QString& searchText, const QString&)
{
    // The trailing text parameter is not used. A search ignores the site rule and shows every
    // approval state.
    return list(db, RIVList::All, RIVApproval::Any, employeeId, searchText);
}

std::vector<db::Row> sp_Inv_ListRIVHeaderUnProcessed_SearchRIV(db::Database& db, const QString& employeeId,
                                                               const QString& searchText, const QString&)
{
    return list(db, RIVList::Unprocessed, RIVApproval::Any, employeeId, searchText);
}

std::vector<db::Row> sp_Inv_PRQuery(db::Database& db, const QString& locationId, const QDate& start,
                                    const QDate& end, const QString& searchText)
{
    // The end date is made exclusive by moving it to the next day's start, so every time on `end`
    // is included: 1 to 31 March becomes RIVDate >= 1 March 00:00 and < 1 April 00:00.
    db::Params params{locationId, db::toDb(start.startOfDay()), db::toDb(end.addDays(1).startOfDay())};
    QString search;
    if (!searchText.isEmpty()) {
        const db::Dialect& d = db.dialect();
        // The search matches the RIV number, the item code or the description. Each gets its own
        // copy of the pattern, appended after the date parameters in placeholder order.
        search = QStringLiteral(" WHERE (%1 OR %2 OR %3)")
                     .arg(d.likeInsensitive(QStringLiteral("h.RIVNumber")), d.likeInsensitive(QStringLiteral("l.ItemID")),
                          d.likeInsensitive(QStringLiteral("l.Description")));
        const QString pattern = QLatin1Char('%') + db::Dialect::escapeLike(searchText) + QLatin1Char('%');
        params << pattern << pattern << pattern;
    }
    // picked narrows the headers to the location and dates. ordered sums, for each line, the
    // quantities of the order lines that took it and the packs still due on them. complete keeps
    // the requisitions in which every line has an order and none has packs still due; a line
    // without any order makes its requisition incomplete. Such requisitions show Complete 'Y'. The
    // latest order's PO # and date repeat on each line of a requisition.
    return db.select(
        QStringLiteral(
            "WITH picked AS (SELECT h.RecordNumber FROM tbInvRIVHeader h "
            "WHERE h.LocationID = ? AND h.RIVDate >= ? AND h.RIVDate < ?), "
            "ordered AS (SELECT x.RecordNumber, x.SequenceNumber, SUM(COALESCE(o.Quantity, 0)) AS POQty, "
            "SUM(%1) AS Due FROM tbInvRIVDetails x JOIN picked pk ON pk.RecordNumber = x.RecordNumber "
            "JOIN tbInvPODetails o ON %2 GROUP BY x.RecordNumber, x.SequenceNumber), "
            "complete AS (SELECT x.RecordNumber FROM tbInvRIVDetails x JOIN picked pk ON pk.RecordNumber = x.RecordNumber "
            "LEFT JOIN ordered od ON od.RecordNumber = x.RecordNumber AND od.SequenceNumber = x.SequenceNumber "
            "GROUP BY x.RecordNumber HAVING SUM(CASE WHEN od.RecordNumber IS NULL OR od.Due > 0 THEN 1 ELSE 0 END) = 0) "
            "SELECT h.RIVNumber AS \"RIV #\", l.Description, h.RIVDate AS \"RIV Date\", l.ItemID AS \"Item Code\", "
            "l.Qty, lt.PONumber AS \"PO #\", lt.OrderDate AS \"PO Date\", od.POQty AS \"PO Qty\", "
            "CASE WHEN c.RecordNumber IS NOT NULL THEN 'Y' END AS Complete "
            "FROM picked pk JOIN tbInvRIVHeader h ON h.RecordNumber = pk.RecordNumber "
            "JOIN tbInvRIVDetails l ON l.RecordNumber = h.RecordNumber "
            "LEFT JOIN ordered od ON od.RecordNumber = l.RecordNumber AND od.SequenceNumber = l.SequenceNumber "
            "LEFT JOIN complete c ON c.RecordNumber = h.RecordNumber "
            "LEFT JOIN tbInvPOHeader lt ON lt.RecordNumber = %3%4 "
            "ORDER BY h.RIVDate, h.RIVNumber, h.RecordNumber, l.SequenceNumber")
            .arg(app::packsDueOnOrderLine(QStringLiteral("o")),
                 app::takesRequisitionLine(QStringLiteral("o"), QStringLiteral("x")),
                 latestOrderOf(QStringLiteral("h")), search),
        params);
}

int recomputeForOrder(db::Database& db, const QString& locationId, bool reorderPointSite,
                      const app::ForOrderProgress& progress)
{
    // The callback lets the recompute lock the given items at a location through whichever
    // connection it passes in.
    const auto lockRows = [](db::Database& on, const QString& location, const QStringList& items) {
        movements::StockLocks().at(location, items).take(on);
    };
    // Reorder-point sites use the KOVA recompute. Both variants get the same lock callback and
    // progress, and their count is returned as it is.
    return reorderPointSite ? app::sp_InvRecomputeGLCode_KOVA(db, locationId, lockRows, progress)
                            : app::sp_InvRecomputeGLCode(db, locationId, lockRows, progress);
}

} // namespace requisitions
