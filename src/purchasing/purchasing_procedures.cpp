/*
 * Reads and small writes behind the purchase order screens. poListStatement builds every header
 * list, filtered by the user and by a POList kind and ordered by a POSort, and the
 * sp_Inv_ListPOHeader wrappers only pick those two. Other readers load an order's lines and free
 * goods, turn back orders into re-order lines, and look up a requisitioner, the cost history and
 * the procurement modes. kovaNumber formats the KOVA series, and kovaPreviewNumber reads it
 * without advancing it. deletePurchaseOrder and takePrintState each run in their own retried
 * transaction.
 */
#include "purchasing/purchasing_procedures.h"

#include "app/shared/order_line_sql.h"
#include "purchasing/po_line_math.h"

#include <QStringList>

namespace purchasing {

namespace {

std::vector<db::Row> run(db::Database& db, const POListStatement& s)
{
    return db.select(s.sql, s.params);
}

std::vector<db::Row> list(db::Database& db, POList kind, POSort sort, const QString& employeeId,
                          const QString& searchText = {})
{
    return run(db, poListStatement(kind, sort, employeeId, searchText));
}

// The lines of an order with the figures the entry shows; `where` narrows
// them (fixed text).
std::vector<db::Row> orderLines(db::Database& db, qint64 recordNumber, const QString& where)
{
    // `where` is appended verbatim, so callers pass fixed SQL only. The LEFT JOIN keeps a line
    // whose item is missing from the master, and its description is then a single blank. The
    // quoted aliases, such as ListCost and "Add Discount", are the names callers read.
    return db.select(
        QStringLiteral(
            "SELECT d.PONumber AS \"PO #\", d.RIVNumber, d.ItemID, "
            "TRIM(COALESCE(m.ItemName, '')) || ' ' || COALESCE(m.ItemDesc, '') AS Description, d.AvgCons, d.MinStock, "
            "d.OnHand, (SELECT u.UnitOfMeasure FROM tbInvUnitOfMeasure u WHERE u.UnitOfMeasureID = d.UnitOfMeasureID) "
            "AS UnitOfMeasure, d.Quantity, d.Packing, d.UnitCost AS ListCost, d.Discount, d.NetAmount, d.Free, "
            "d.DownTime, d.StartDate, d.EndDate, d.MinimumOrAverage, d.BackOrder, m.GLCode, d.UnitOfMeasureID, "
            "d.WithVAT, d.AddDiscount AS \"Add Discount\", d.RIVRecordNumber, d.OrigItemID "
            "FROM tbInvPODetails d LEFT JOIN tbInvMaster m ON m.ItemID = d.ItemID "
            "WHERE d.RecordNumber = ?%1 ORDER BY d.SequenceNumber")
            .arg(where),
        {recordNumber});
}

// The row with some columns given new values.
db::Row withValues(const db::Row& row, const QList<QPair<QString, QVariant>>& changes)
{
    // Rebuilds the row column by column. Each change sets every column whose name matches
    // regardless of case, and a name matching no column is ignored.
    QStringList names;
    QVariantList values;
    for (int i = 0; i < row.size(); ++i) {
        names << row.nameAt(i);
        values << row.at(i);
    }
    for (const auto& [column, value] : changes)
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(column, Qt::CaseInsensitive) == 0)
                values[i] = value;
    return db::Row(names, values);
}

} // namespace

POListStatement poListStatement(POList kind, POSort sort, const QString& employeeId, const QString& searchText,
                                bool markerColumn)
{
    POListStatement s;
    // The user is always the first parameter, and the search text the second when there is one.
    s.params << employeeId;
    QString where = QStringLiteral("h.UserID = ?");
    switch (kind) {
    case POList::All:
        break;
    case POList::Unprocessed:
        where += QStringLiteral(" AND h.OrderStatus = 'U'");
        break;
    case POList::ForReOrder:
        where += QStringLiteral(" AND EXISTS (SELECT 1 FROM tbInvPODetails d WHERE d.RecordNumber = h.RecordNumber "
                                "AND d.OrderStatus = 'B' AND COALESCE(d.RePONumber, 0) = 0)");
        // The re-order list is newest first whatever sort is asked.
        sort = POSort::Newest;
        break;
    // Adds the status test, then falls into the search clause shared with POList::Search.
    case POList::SearchUnprocessed:
        where += QStringLiteral(" AND h.OrderStatus = 'U'");
        [[fallthrough]];
    case POList::Search:
        // Case is folded in SQL and in C++ alike; the user's % and _ are
        // plain characters.
        where += QStringLiteral(" AND inv_fold(h.PONumber) LIKE inv_fold(?) ESCAPE '\\'");
        // A prefix match: the escaped text gets a trailing %, so "12" finds "12", "120" and
        // "12-A".
        s.params << db::Dialect::escapeLike(searchText) + QLatin1Char('%');
        // Searches are always sorted by PO number.
        sort = POSort::ByPONumber;
        break;
    }
    QString order;
    switch (sort) {
    case POSort::Newest: order = QStringLiteral("h.OrderDate DESC, h.RecordNumber DESC"); break;
    case POSort::ByPONumber: order = QStringLiteral("h.PONumber, h.RecordNumber"); break;
    case POSort::BySupplier:
        // SupplierName is the alias of the select list's subquery.
        order = QStringLiteral("SupplierName, h.OrderDate DESC, h.RecordNumber DESC");
        break;
    }
    // The optional marker column comes first; its text ends in ", " so it joins the rest of the
    // list.
    s.sql = QStringLiteral("SELECT %1h.RecordNumber, "
                           "(SELECT l.Location FROM tbInvLocation l WHERE l.LocationID = h.LocationID) AS Location, "
                           "(SELECT p.SupplierName FROM tbInvSupplier p WHERE p.SupplierID = h.SupplierID) "
                           "AS SupplierName, h.PONumber, h.OrderDate, h.TotalCost, h.SupplierID, h.RIVNumber, "
                           "h.Remarks, h.OrderStatus, h.isEP "
                           "FROM tbInvPOHeader h WHERE %2 ORDER BY %3")
                .arg(markerColumn ? QStringLiteral("'' AS Marker, ") : QString(), where, order);
    return s;
}

std::vector<db::Row> sp_Inv_ListPOHeader(db::Database& db, const QString& employeeId)
{
    return list(db, POList::All, POSort::Newest, employeeId);
}

std::vector<db::Row> sp_Inv_ListPOHeader_ByPO(db::Database& db, const QString& employeeId)
{
    return list(db, POList::All, POSort::ByPONumber, employeeId);
}

std::vector<db::Row> sp_Inv_ListPOHeader_BySupplier(db::Database& db, const QString& employeeId)
{
    return list(db, POList::All, POSort::BySupplier, employeeId);
}

std::vector<db::Row> sp_Inv_ListPOHeaderUnProcessed(db::Database& db, const QString& employeeId)
{
    return list(db, POList::Unprocessed, POSort::Newest, employeeId);
}

std::vector<db::Row> sp_Inv_ListPOHeaderUnProcessed_ByPO(db::Database& db, const QString& employeeId)
{
    return list(db, POList::Unprocessed, POSort::ByPONumber, employeeId);
}

std::vector<db::Row> sp_Inv_ListPOHeaderUnProcessed_BySupplier(db::Database& db, const QString& employeeId)
{
    return list(db, POList::Unprocessed, POSort::BySupplier, employeeId);
}

std::vector<db::Row> sp_Inv_ListforRePO(db::Database& db, const QString& employeeId)
{
    return list(db, POList::ForReOrder, POSort::Newest, employeeId);
}

std::vector<db::Row> sp_Inv_ListPOHeader_Search(db::Database& db, const QString& employeeId,
                                                const QString& searchText)
{
    return list(db, POList::Search, POSort::ByPONumber, employeeId, searchText);
}

std::vector<db::Row> sp_Inv_SearchPOHeader_UnProcessedPO(db::Database& db, const QString& employeeId,
                                                         const QString& searchText)
{
    return list(db, POList::SearchUnprocessed, POSort::ByPONumber, employeeId, searchText);
}

std::vector<db::Row> sp_Inv_ListFree(db::Database& db, qint64 recordNumber)
{
    // The unit cost is derived: a total of 150 over 3 gives 50. A quantity of NULL or 0 gives 0
    // instead of dividing.
    return db.select(
        QStringLiteral("SELECT f.ItemID AS Code, "
                       "TRIM(COALESCE(m.ItemName, '')) || ' ' || COALESCE(m.ItemDesc, '') AS Description, f.Qty, "
                       "CASE WHEN COALESCE(f.Qty, 0) = 0 THEN 0 ELSE f.TotalCost / f.Qty END AS \"Unit Cost\", "
                       "f.TotalCost AS \"Total Cost\" "
                       "FROM tbInvPOFree f LEFT JOIN tbInvMaster m ON m.ItemID = f.ItemID "
                       "WHERE f.PORecordNumber = ? ORDER BY f.RowID"),
        {recordNumber});
}

std::vector<db::Row> sp_Inv_SearchPODetails(db::Database& db, qint64 recordNumber)
{
    return orderLines(db, recordNumber, {});
}

std::vector<db::Row> sp_Inv_SearchREPODetails(db::Database& db, qint64 recordNumber)
{
    // Only back-ordered lines no re-order has taken, under the same condition stampBackOrders and
    // the re-order list use.
    std::vector<db::Row> rows =
        orderLines(db, recordNumber, QStringLiteral(" AND d.OrderStatus = 'B' AND COALESCE(d.RePONumber, 0) = 0"));
    for (db::Row& row : rows) {
        const double ordered = row.number(QStringLiteral("Quantity"));
        const double backOrder = row.number(QStringLiteral("BackOrder"));
        POLine l;
        l.units = backOrder;
        l.cost = row.money(QStringLiteral("ListCost"));
        l.discount = row.number(QStringLiteral("Discount"));
        // The additional discount is prorated to the back order: 25 over 10 ordered with 4
        // back-ordered gives 25 × 0.4 = 10.
        l.addDiscount = ordered == 0 ? Money()
                                     : row.money(QStringLiteral("Add Discount")).times(backOrder / ordered);
        // The net is then computed by applyLineRule over the back-ordered units.
        applyLineRule(l);
        // Quantity and BackOrder swap, so the re-order asks for the remainder while the row keeps
        // the original quantity. Money goes in as text.
        row = withValues(row, {{QStringLiteral("Quantity"), backOrder},
                               {QStringLiteral("BackOrder"), ordered},
                               {QStringLiteral("Add Discount"), l.addDiscount.toString()},
                               {QStringLiteral("NetAmount"), l.net.toString()}});
    }
    return rows;
}

std::vector<db::Row> sp_Inv_GetRIVUser(db::Database& db, const QString& rivNumber)
{
    // The latest R.I.V. header with that number gives the requisitioner; the name is empty when no
    // employee matches.
    return db.select(QStringLiteral("SELECT h.Requisitioner AS UserID, COALESCE(e.EmployeeName, '') AS \"RIv User\" "
                                    "FROM tbInvRIVHeader h LEFT JOIN tbInvEmployee e ON e.EmployeeID = h.Requisitioner "
                                    "WHERE h.RIVNumber = ? ORDER BY h.RecordNumber DESC LIMIT 1"),
                     {rivNumber});
}

std::vector<db::Row> sp_Inv_ListCost(db::Database& db, const QString& itemId)
{
    // Only receiving reports with SummaryCode 'PU' and Status 'P' count, correction entries are
    // left out, and the newest come first.
    return db.select(QStringLiteral("SELECT h.RRNumber AS \"RR #\", h.TransDate AS \"Date\", "
                                    "(SELECT s.SupplierName FROM tbInvSupplier s WHERE s.SupplierID = h.SupplierID) "
                                    "AS Supplier, d.ListCost AS Cost "
                                    "FROM tbInvRRDetails d JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
                                    "WHERE d.ItemID = ? AND h.SummaryCode = 'PU' AND h.Status = 'P' "
                                    "AND COALESCE(h.CorrectionEntry, 0) = 0 "
                                    "ORDER BY h.TransDate DESC, h.RecordNumber DESC"),
                     {itemId});
}

std::vector<db::Row> procurementModes(db::Database& db)
{
    return db.select(QStringLiteral("SELECT Procurement, ProcurementID FROM tbInvProcurement "
                                    "ORDER BY Procurement, ProcurementID"));
}

QString kovaNumber(qint64 year, qint64 number)
{
    // The last four characters of the year, then the number zero-padded to at least five digits:
    // (Y, 42) gives "Y-00042" for a four-digit Y, and a number above 99999 keeps all its digits.
    return QStringLiteral("%1-%2").arg(QString::number(year).right(4)).arg(number, 5, 10, QLatin1Char('0'));
}

std::optional<QString> kovaPreviewNumber(db::Database& db)
{
    // Read only, with no lock and no counter step. It applies neither the year restart nor the
    // skipping of taken numbers that nextKovaPONumber does, so the number saved can differ from
    // this one.
    const std::optional<db::Row> row = db.selectOne(QStringLiteral("SELECT POYear, PONumber FROM ponumnew LIMIT 1"));
    if (!row)
        return std::nullopt;
    return kovaNumber(row->integer(QStringLiteral("POYear")), row->integer(QStringLiteral("PONumber")) + 1);
}

DeleteOutcome deletePurchaseOrder(db::Database& db, qint64 recordNumber)
{
    return db::retrying(db, [&]() -> DeleteOutcome {
        db::Transaction tx(db);
        // The claim: the header goes only while it and all its lines are open.
        const int claimed = db.exec(QStringLiteral("DELETE FROM tbInvPOHeader WHERE RecordNumber = ? AND OrderStatus = 'U' "
                                                   "AND NOT EXISTS (SELECT 1 FROM tbInvPODetails d "
                                                   "WHERE d.RecordNumber = ? AND COALESCE(d.OrderStatus, 'U') <> 'U')"),
                                    {recordNumber, recordNumber});
        // Not open, holding a line that is not open, or already gone.
        if (claimed != 1)
            return DeleteOutcome::Processed;
        // Taken before the lines go, so every requisition line the order held is given back.
        const app::TakenLines taken = app::requisitionLinesTakenBy(db, recordNumber);
        // A line another station took meanwhile stays, and so does the order.
        db.exec(QStringLiteral("DELETE FROM tbInvPODetails WHERE RecordNumber = ? AND COALESCE(OrderStatus, 'U') = 'U'"),
                {recordNumber});
        // A surviving line returns without commit, so the header removed above is kept as well.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = ?"), {recordNumber})
                .toLongLong()
            > 0)
            return DeleteOutcome::Processed;
        db.exec(QStringLiteral("DELETE FROM tbInvPOFree WHERE PORecordNumber = ?"), {recordNumber});
        // The order holds nothing afterwards, hence the empty set.
        app::raiseRequisitionsTakenOrGivenBack(db, taken, {});
        tx.commit();
        return DeleteOutcome::Deleted;
    });
}

PrintState takePrintState(db::Database& db, qint64 recordNumber, bool recordPrint)
{
    return db::retrying(db, [&]() -> PrintState {
        db::Transaction tx(db);
        PrintState state;
        // The row is read with the dialect's locking clause, so two prints of one order take
        // turns. A missing order leaves both flags false.
        if (const auto row = db.selectOne(QStringLiteral("SELECT COALESCE(isVat, 0) AS Vat, COALESCE(isPrinted, 0) AS "
                                                         "isPrinted FROM tbInvPOHeader WHERE RecordNumber = ?%1")
                                              .arg(db.dialect().forUpdate()),
                                          {recordNumber})) {
            state.vat = row->flag(QStringLiteral("Vat"));
            state.printedBefore = row->flag(QStringLiteral("isPrinted"));
        }
        // The mark follows the read, so printedBefore describes the order before this print.
        if (recordPrint)
            db.exec(QStringLiteral("UPDATE tbInvPOHeader SET isPrinted = 1 WHERE RecordNumber = ?"), {recordNumber});
        tx.commit();
        return state;
    });
}

} // namespace purchasing
