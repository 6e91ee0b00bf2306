#include "app/shared/for_order_list.h"

#include "app/shared/for_order.h"
#include "app/shared/for_order_figures.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

// Items per statement of a batch: well under every engine's limit of
// bound values.
constexpr int BatchSize = 500;

// The stock card's kind of a receipt, whose last one is the last delivery.
const QString Receipts = QStringLiteral("PU");

// The rows in the list's order, as the chart groups them: by the generic's
// name (an item without generic by its own name), then the generic's code,
// the item's name and its code, every text compared by code point as both
// engines' binary orders compare. Sorted here rather than by the statement:
// either engine sorts rows this wide far slower, PostgreSQL on disk.
std::vector<db::Row> sortedAsTheChartGroups(std::vector<db::Row> rows)
{
    if (rows.empty())
        return rows;
    const db::Row& shape = rows.front();
    const int withGLCode = columnOf(shape, QStringLiteral("WithGLCode"));
    const int generic = columnOf(shape, QStringLiteral("Description"));
    const int glCode = columnOf(shape, QStringLiteral("GLCode"));
    const int itemName = columnOf(shape, QStringLiteral("ItemName"));
    const int itemId = columnOf(shape, QStringLiteral("ItemID"));
    struct Key {
        std::array<QByteArray, 4> texts;
        std::size_t row;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const db::Row& r = rows[k];
        const auto utf8 = [&r](int column) { return r.at(column).toString().toUtf8(); };
        keys.push_back({{numberAt(r, withGLCode) != 0 ? utf8(generic) : utf8(itemName), utf8(glCode), utf8(itemName),
                         utf8(itemId)},
                        k});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.texts < b.texts; });
    std::vector<db::Row> sorted;
    sorted.reserve(rows.size());
    for (const Key& k : keys)
        sorted.push_back(std::move(rows[k.row]));
    return sorted;
}

} // namespace

std::vector<db::Row> forOrderList(db::Database& db, const ForOrderListFilter& filter)
{
    ForOrderFilter figures;
    figures.locationId = filter.locationId;
    figures = settled(db, figures);

    // One statement over the location's items, the figures' own: each part
    // is read once, with the item and its master.
    ForOrderMore list;
    // The last delivery, from the location's receipts: one seek per item
    // along the stock card's (location, item, kind, ...) index on SQLite, a
    // hashed grouping of the location's receipts on PostgreSQL.
    QString delivered;
    if (db.dialect().isSQLite()) {
        delivered = QStringLiteral("(SELECT MAX(ld.TransDate) FROM tbInvStockCard ld WHERE ld.LocationID = i.LocationID "
                                   "AND ld.ItemID = i.ItemID AND ld.SummaryCode = ?)");
        list.columnParams << Receipts;
    } else {
        delivered = QStringLiteral("ld.LastDelivery");
        list.joins = QStringLiteral("LEFT JOIN (SELECT c.ItemID, MAX(c.TransDate) AS LastDelivery FROM tbInvStockCard c "
                                    "WHERE c.LocationID = ? AND c.SummaryCode = ? GROUP BY c.ItemID) ld "
                                    "ON ld.ItemID = i.ItemID ");
        list.joinParams << filter.locationId << Receipts;
    }
    // Dates come as the stored text: a driver's date-time of every row
    // costs more than the rest of the row.
    list.columns =
        QStringLiteral(", CASE WHEN g.GenericID IS NULL THEN 0 ELSE 1 END AS WithGLCode, "
                       "COALESCE(m.GenericID, '') AS GLCode, COALESCE(g.GenericName, '') AS Description, "
                       "TRIM(COALESCE(m.ItemName, '')) || ' ' || COALESCE(m.ItemDesc, '') AS \"Item Name\", "
                       "COALESCE(m.ItemName, '') AS ItemName, "
                       "COALESCE(m.ItemClassificationID, '') AS ItemClassificationID, COALESCE(m.ListCost, 0) AS ListCost, "
                       "COALESCE(i.AveConsumption, 0) AS AveConsumption, "
                       "CAST(prh.RIVDate AS VARCHAR(19)) AS \"PR Date\", COALESCE(prh.RIVNumber, '') AS \"PR #\", "
                       "COALESCE(prd.Qty, 0) AS \"PR Qty\", CAST(%1 AS VARCHAR(19)) AS LastDelivery")
            .arg(delivered);
    // The last requisition line is the item's line in the last requisition
    // saved at the location: on SQLite the item's lines newest first along
    // its (item, record) index, stopping at the first of the location; on
    // PostgreSQL the location's lines grouped by item once, joined by hash.
    list.joins += QStringLiteral("LEFT JOIN tbforGeneric g ON g.GenericID = m.GenericID ");
    if (db.dialect().isSQLite()) {
        list.joins += QStringLiteral(
            "LEFT JOIN tbInvRIVHeader prh ON prh.RecordNumber = (SELECT rd.RecordNumber FROM tbInvRIVDetails rd "
            "JOIN tbInvRIVHeader rh ON rh.RecordNumber = rd.RecordNumber WHERE rd.ItemID = i.ItemID "
            "AND rh.LocationID = i.LocationID ORDER BY rd.RecordNumber DESC LIMIT 1) ");
    } else {
        list.joins += QStringLiteral(
            "LEFT JOIN (SELECT rd.ItemID, MAX(rd.RecordNumber) AS RecordNumber FROM tbInvRIVDetails rd "
            "JOIN tbInvRIVHeader rh ON rh.RecordNumber = rd.RecordNumber WHERE rh.LocationID = ? GROUP BY rd.ItemID) lr "
            "ON lr.ItemID = i.ItemID LEFT JOIN tbInvRIVHeader prh ON prh.RecordNumber = lr.RecordNumber ");
        list.joinParams << filter.locationId;
    }
    list.joins += QStringLiteral("LEFT JOIN tbInvRIVDetails prd ON prd.RecordNumber = prh.RecordNumber AND prd.ItemID = i.ItemID");
    // Written as comparisons the planner can estimate from its statistics: an
    // expression would read as a few rows and turn every join into a loop.
    list.where = QStringLiteral(" AND m.ItemID IS NOT NULL AND (i.ItemStatus = 0 OR i.ItemStatus IS NULL) "
                                "AND (m.ItemStatus = 0 OR m.ItemStatus IS NULL)");
    if (filter.supplierId) {
        list.where += QStringLiteral(" AND m.SupplierID = ?");
        list.whereParams << *filter.supplierId;
    }
    if (!filter.classIds.isEmpty()) {
        list.where += QStringLiteral(" AND m.ItemClassificationID IN (%1)").arg(db::marks(int(filter.classIds.size())));
        for (const QString& c : filter.classIds)
            list.whereParams << c;
    }
    list.orderBy.clear(); // put in order here, sortedAsTheChartGroups
    const ForOrderStatement statement = forOrderStatement(db.dialect(), figures, list);

    const QDate today = serverToday(db);
    std::vector<db::Row> rows = sortedAsTheChartGroups(db.selectPlannedAnew(statement.sql, statement.params));
    if (rows.empty())
        return rows;
    // Every row takes the same added columns under one shared list of names,
    // its figures read by position.
    const ForOrderInputColumns inputs(rows.front());
    const int lastDelivery = columnOf(rows.front(), QStringLiteral("LastDelivery"));
    QStringList names = rows.front().names();
    names << QStringLiteral("Floor") << QStringLiteral("Ceiling") << QStringLiteral("StartDate")
          << QStringLiteral("EndDate") << QStringLiteral("Interval") << QStringLiteral("ADU") << QStringLiteral("LTSales")
          << QStringLiteral("Buffer");
    const QVariant start = figures.start;
    const QVariant end = figures.end;
    for (db::Row& r : rows) {
        const ForOrderInputs in = inputs.read(r);
        const ForOrderLevels levels =
            forOrderLevels(in.AMC, in.LT, in.SSLMonths, in.IsFloor, in.IsCeiling, in.ManualFloor, in.ManualCeiling);
        const ReorderPointFigures k = reorderPointFigures(in);
        const QDate last = db::dateFromDb(r.at(lastDelivery));
        r.extend(names, {levels.floor, levels.ceiling, start, end, double(last.isValid() ? last.daysTo(today) : 0),
                         in.AMC / DaysPerMonth, k.LTSales, k.Buffer});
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

int sp_InvRecomputeGLCode(db::Database& db, const QString& locationId, const ForOrderRowLocks& lockRows,
                          const ForOrderProgress& progress)
{
    ForOrderFilter f;
    f.locationId = locationId;
    const std::vector<db::Row> figures = forOrderFigures(db, f);
    const int total = int(figures.size());
    QStringList items;
    items.reserve(total);
    for (const db::Row& r : figures)
        items << r.text(QStringLiteral("ItemID"));
    return db::retrying(db, [&]() -> int {
        db::Transaction tx(db);
        lockRows(db, locationId, items);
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
            // The item-at-location window writes the figure back: a row whose
            // figure changes has its version raised, so a window opened
            // before is refused rather than putting the old figure back.
            db.exec(QStringLiteral("UPDATE tbInvent SET AveConsumption = CASE ItemID%1 END, "
                                   "RowVersion = RowVersion + CASE WHEN AveConsumption = CASE ItemID%1 END "
                                   "THEN 0 ELSE 1 END "
                                   "WHERE LocationID = ? AND ItemID IN (%2)")
                        .arg(cases, db::marks(to - from)),
                db::Params(params) << params << locationId << idParams);
            if (progress)
                progress(to, total);
        }
        tx.commit();
        return total;
    });
}

int sp_InvRecomputeGLCode_KOVA(db::Database& db, const QString& locationId, const ForOrderRowLocks& lockRows,
                               const ForOrderProgress& progress)
{
    return sp_InvRecomputeGLCode(db, locationId, lockRows, progress);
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
