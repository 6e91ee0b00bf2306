#include "app/shared/for_order_list.h"

#include "app/shared/for_order.h"
#include "app/shared/for_order_figures.h"

#include <algorithm>

namespace app {

namespace {

// Items per statement of a batch: well under every engine's limit of
// bound values.
constexpr int BatchSize = 500;

} // namespace

std::vector<db::Row> forOrderList(db::Database& db, const ForOrderListFilter& filter)
{
    ForOrderFilter figures;
    figures.locationId = filter.locationId;
    figures = settled(db, figures);
    ForOrderStatement inner = forOrderStatement(figures);
    inner.sql.remove(QStringLiteral(" ORDER BY i.ItemID"));

    // Written as comparisons the planner can estimate from its statistics: an
    // expression would read as a few rows and turn every join into a loop.
    QString where = QStringLiteral("(i.ItemStatus = 0 OR i.ItemStatus IS NULL) AND (m.ItemStatus = 0 OR m.ItemStatus IS NULL)");
    db::Params whereParams;
    if (filter.supplierId) {
        where += QStringLiteral(" AND m.SupplierID = ?");
        whereParams << *filter.supplierId;
    }
    if (!filter.classIds.isEmpty()) {
        where += QStringLiteral(" AND m.ItemClassificationID IN (%1)").arg(db::marks(int(filter.classIds.size())));
        for (const QString& c : filter.classIds)
            whereParams << c;
    }
    const QString collate = db.dialect().codePointCollation();
    // The last requisition line is the item's line in the last requisition
    // saved at the location, and the last delivery is read from the
    // location's receipts: grouped once over the location, then one index
    // probe per item.
    const QString sql =
        QStringLiteral(
            "SELECT CASE WHEN g.GenericID IS NULL THEN 0 ELSE 1 END AS WithGLCode, "
            "COALESCE(m.GenericID, '') AS GLCode, COALESCE(g.GenericName, '') AS Description, "
            "TRIM(COALESCE(m.ItemName, '')) || ' ' || COALESCE(m.ItemDesc, '') AS \"Item Name\", "
            "COALESCE(m.ItemClassificationID, '') AS ItemClassificationID, "
            "COALESCE(g.GenericName, '') AS GenericName, COALESCE(m.ListCost, 0) AS ListCost, "
            "COALESCE(i.AveConsumption, 0) AS AveConsumption, f.*, "
            "prh.RIVDate AS \"PR Date\", COALESCE(prh.RIVNumber, '') AS \"PR #\", COALESCE(prd.Qty, 0) AS \"PR Qty\", "
            "ld.LastDelivery "
            "FROM (%1) f "
            "JOIN tbInvent i ON i.LocationID = ? AND i.ItemID = f.ItemID "
            "JOIN tbInvMaster m ON m.ItemID = f.ItemID "
            "LEFT JOIN tbforGeneric g ON g.GenericID = m.GenericID "
            "LEFT JOIN (SELECT d.ItemID, MAX(d.RecordNumber) AS RecordNumber FROM tbInvRIVDetails d "
            "JOIN tbInvRIVHeader h ON h.RecordNumber = d.RecordNumber WHERE h.LocationID = ? GROUP BY d.ItemID) lr "
            "ON lr.ItemID = f.ItemID "
            "LEFT JOIN tbInvRIVHeader prh ON prh.RecordNumber = lr.RecordNumber "
            "LEFT JOIN tbInvRIVDetails prd ON prd.RecordNumber = lr.RecordNumber AND prd.ItemID = f.ItemID "
            "LEFT JOIN (SELECT c.ItemID, MAX(c.TransDate) AS LastDelivery FROM tbInvStockCard c "
            "WHERE c.LocationID = ? AND c.SummaryCode = 'PU' GROUP BY c.ItemID) ld ON ld.ItemID = f.ItemID "
            "WHERE %2 "
            "ORDER BY CASE WHEN g.GenericID IS NULL THEN COALESCE(m.ItemName, '') ELSE g.GenericName END%3, "
            "COALESCE(m.GenericID, '')%3, COALESCE(m.ItemName, '')%3, f.ItemID%3")
            .arg(inner.sql, where, collate);
    db::Params params = inner.params;
    params << filter.locationId << filter.locationId << filter.locationId << whereParams;

    const QDate today = serverToday(db);
    std::vector<db::Row> rows = db.select(sql, params);
    // Every row takes the same added columns under one shared list of names.
    QStringList names;
    for (db::Row& r : rows) {
        const ForOrderLevels levels = forOrderLevels(r.number(QStringLiteral("AMC")), r.number(QStringLiteral("LT")),
            r.number(QStringLiteral("SSLMonths")), r.flag(QStringLiteral("IsFloor")), r.flag(QStringLiteral("IsCeiling")),
            r.number(QStringLiteral("ManualFloor")), r.number(QStringLiteral("ManualCeiling")));
        const QDateTime last = r.dateTime(QStringLiteral("LastDelivery"));
        const double amc = r.number(QStringLiteral("AMC"));
        if (names.isEmpty()) {
            for (int i = 0; i < r.size(); ++i)
                names << r.nameAt(i);
            names << QStringLiteral("Floor") << QStringLiteral("Ceiling") << QStringLiteral("StartDate")
                  << QStringLiteral("EndDate") << QStringLiteral("Interval") << QStringLiteral("ADU")
                  << QStringLiteral("LTSales") << QStringLiteral("Buffer");
        }
        QVariantList values;
        values.reserve(names.size());
        for (int i = 0; i < r.size(); ++i)
            values << r.at(i);
        values << levels.floor << levels.ceiling << figures.start << figures.end
               << double(last.isValid() ? last.date().daysTo(today) : 0) << amc / DaysPerMonth << levels.floor
               << r.number(QStringLiteral("SSLMonths")) * amc;
        r = db::Row(names, values);
    }
    return rows;
}

std::vector<db::Row> sp_Inv_ListForOrder_By_GLCode(db::Database& db, const QString& locationId)
{
    return forOrderList(db, {locationId, std::nullopt, {}});
}

std::vector<db::Row> sp_Inv_ListForOrder_By_GLCodePerSupplier(db::Database& db, const QString& locationId,
    const QString& supplierId)
{
    return forOrderList(db, {locationId, supplierId, {}});
}

int sp_InvRecomputeGLCode(db::Database& db, const QString& locationId, const ForOrderProgress& progress)
{
    ForOrderFilter f;
    f.locationId = locationId;
    const std::vector<db::Row> figures = forOrderFigures(db, f);
    const int total = int(figures.size());
    return db::retrying(db, [&]() -> int {
        db::Transaction tx(db);
        for (int from = 0; from < total; from += BatchSize) {
            const int to = std::min(total, from + BatchSize);
            // One statement per batch: the new figure by item code.
            QString cases;
            db::Params params;
            for (int k = from; k < to; ++k) {
                cases += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
                params << figures[k].text(QStringLiteral("ItemID")) << figures[k].number(QStringLiteral("AMC"));
            }
            db::Params idParams;
            for (int k = from; k < to; ++k)
                idParams << figures[k].text(QStringLiteral("ItemID"));
            db.exec(QStringLiteral("UPDATE tbInvent SET AveConsumption = CASE ItemID%1 END "
                                   "WHERE LocationID = ? AND ItemID IN (%2)")
                        .arg(cases, db::marks(to - from)),
                params << locationId << idParams);
            if (progress)
                progress(to, total);
        }
        tx.commit();
        return total;
    });
}

int sp_InvRecomputeGLCode_KOVA(db::Database& db, const QString& locationId, const ForOrderProgress& progress)
{
    return sp_InvRecomputeGLCode(db, locationId, progress);
}

QHash<QString, ForOrderItemInfo> sp_Inv_GLCode_Info(db::Database& db, const QString& locationId,
    const QStringList& itemIds)
{
    QHash<QString, ForOrderItemInfo> found;
    for (qsizetype from = 0; from < itemIds.size(); from += BatchSize) {
        const QStringList batch = itemIds.mid(from, BatchSize);
        db::Params params{locationId};
        for (const QString& id : batch)
            params << id;
        // The last delivery is the newest receipt on the item's stock card
        // at the location: one seek along its (location, item, kind, date)
        // index per item.
        const std::vector<db::Row> rows = db.select(
            QStringLiteral(
                "SELECT m.ItemID, COALESCE(m.ListCost, 0) AS ListCost, m.UnitOfMeasureID AS UOM_ID, "
                "COALESCE(u.UnitOfMeasure, '') AS UOM, c.Quantity AS DQty, c.TransDate AS DDate "
                "FROM tbInvMaster m "
                "LEFT JOIN tbInvUnitOfMeasure u ON u.UnitOfMeasureID = m.UnitOfMeasureID "
                "LEFT JOIN tbInvStockCard c ON c.RowID = (SELECT d.RowID FROM tbInvStockCard d "
                "WHERE d.LocationID = ? AND d.ItemID = m.ItemID AND d.SummaryCode = 'PU' "
                "ORDER BY d.TransDate DESC, d.RowID DESC LIMIT 1) "
                "WHERE m.ItemID IN (%1)")
                .arg(db::marks(int(batch.size()))),
            params);
        for (const db::Row& r : rows) {
            ForOrderItemInfo info;
            info.DQty = r.number(QStringLiteral("DQty"));
            info.DDate = r.dateTime(QStringLiteral("DDate"));
            info.UOM = r.text(QStringLiteral("UOM"));
            info.UOM_ID = r.text(QStringLiteral("UOM_ID"));
            info.ListCost = r.number(QStringLiteral("ListCost"));
            found.insert(r.text(QStringLiteral("ItemID")), info);
        }
    }
    return found;
}

} // namespace app
