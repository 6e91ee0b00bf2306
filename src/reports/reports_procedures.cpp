/*
 * Database work behind several report windows: fillers that write rows tagged with a session key
 * into the report work tables, small lookups for the windows' lists, and the builder of the DOH
 * daily stock rows. The shared fragments kStockLocation and kDohItem keep the location and item
 * filters the same in every query that uses them, and db.dialect() supplies the engine's
 * current-moment expression for FilledAt. sp_Inv_ReportDOH_New reads the items, the period's
 * stock-card movements and each item's closing at each location, then combines them in memory into
 * per-day on-hand totals and returns one row per day per item.
 */
#include "reports/reports_procedures.h"

#include "app/reports/report_fillers_procedures.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace reports {

// One row per item at the location whose ItemStatus is 0 or NULL; the left joins keep items
// missing from the master or classification, with COALESCE giving '' or 0, while ListCost, the
// markups and Packing may stay NULL.
void insertPriceList(db::Database& db, const QString& sessionKey, const QString& locationId)
{
    db.exec(QStringLiteral(
                "INSERT INTO tbInvRptPriceList (SessionKey, ItemID, ItemName, ItemDesc, OnHand, PriceOut, PriceIn, "
                "  ItemClassification, Listcost, MarkupIn, MarkupOut, Packing, FilledAt) "
                "SELECT CAST(? AS VARCHAR(64)), A.ItemID, COALESCE(B.ItemName, ''), COALESCE(B.ItemDesc, ''), "
                "  COALESCE(A.OnHand, 0), COALESCE(A.SellingPriceOut, 0), COALESCE(A.SellingPriceIn, 0), "
                "  COALESCE(C.ItemClassificationName, ''), B.ListCost, A.Markup_In, A.Markup_Out, B.Packing, %1 "
                "FROM tbInvent A "
                "LEFT OUTER JOIN tbInvMaster B ON A.ItemID = B.ItemID "
                "LEFT OUTER JOIN tbInvClassification C ON B.ItemClassificationID = C.ItemClassificationID "
                "WHERE A.LocationID = ? AND (A.ItemStatus = 0 OR A.ItemStatus IS NULL)")
                .arg(db.dialect().now()),
            {sessionKey, locationId});
}

// The locations this location's stock card names as a target, ordered by name, skipping blank
// names; EXISTS lists each location once however many card rows match.
std::vector<db::Row> targetLocations(db::Database& db, const QString& locationId)
{
    // One probe of the stock card's (LocationID, TargetLocationID) index per
    // location, however long the location's history.
    return db.select(QStringLiteral("SELECT L.LocationID, L.Location FROM tbInvLocation L "
                                    "WHERE L.Location <> '' AND EXISTS (SELECT 1 FROM tbInvStockCard A "
                                    "  WHERE A.LocationID = ? AND A.TargetLocationID = L.LocationID) "
                                    "ORDER BY L.Location"),
                     {locationId});
}

} // namespace reports

namespace reports {

namespace {

// Active warehouses and dispensing areas (a flag 0 means yes), location L.
const QString kStockLocation = QStringLiteral(
    "(L.isWarehouse = 0 OR L.isDispensingArea = 0) AND (L.Status <> 'I' OR L.Status IS NULL)");
// Items active in the master with a DOH code, master M.
const QString kDohItem = QStringLiteral(
    "(M.ItemStatus = 0 OR M.ItemStatus IS NULL) AND M.DOHCode IS NOT NULL AND TRIM(M.DOHCode) <> ''");

// Quantities are kept to four places, so sums over locations print as
// entered (0.1 + 0.2 gives 0.3, never -0).
double quantity(double value)
{
    // Example: 0.1 + 0.2 is 0.30000000000000004, which times 10000 rounds to 3000, giving 0.3;
    // -0.00001 rounds to -0, and adding 0.0 turns that into +0.
    return std::round(value * 10000.0) / 10000.0 + 0.0;
}

// The ends of the days of a period (each the next day at midnight), to
// compare stored moments with as the engine gives them: SQLite the text
// "yyyy-MM-dd HH:mm:ss", which orders as the moments do, PostgreSQL a date
// and time.
class DayEnds {
public:
    // Index i holds midnight at start + i + 1, the end of day i; three days give start + 1, start
    // + 2 and start + 3.
    DayEnds(const QDate& start, int days)
    {
        for (int d = 1; d <= days; ++d) {
            const QDateTime end(start.addDays(d), QTime(0, 0));
            moments_.push_back(end);
            texts_.push_back(end.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        }
    }
    // Whether the moment comes after the end of the day: the day is over.
    bool after(const QVariant& moment, int day) const
    {
        // Text is compared as text, which orders like the moments only while the stored text keeps
        // the "yyyy-MM-dd HH:mm:ss" form; a moment exactly at midnight counts as after, so it
        // falls on the following day.
        if (moment.typeId() == QMetaType::QString)
            return moment.toString() >= texts_[size_t(day)];
        // day must be below the count given to the constructor, because the vectors are indexed
        // without a check.
        return moment.toDateTime() >= moments_[size_t(day)];
    }

private:
    std::vector<QDateTime> moments_;
    std::vector<QString> texts_;
};

} // namespace

std::vector<db::Row> stockLocationsByName(db::Database& db)
{
    // Ordering by ID after the name keeps locations with equal names in a fixed order.
    return db.select(QStringLiteral("SELECT L.Location, L.LocationID FROM tbInvLocation L WHERE %1 "
                                    "ORDER BY L.Location, L.LocationID")
                         .arg(kStockLocation));
}

std::vector<db::Row> activeClassificationsByName(db::Database& db)
{
    return db.select(QStringLiteral("SELECT ItemClassificationName, ItemClassificationID FROM tbInvClassification "
                                    "WHERE Status = 'A' ORDER BY ItemClassificationName, ItemClassificationID"));
}

QString locationNameOf(db::Database& db, const QString& locationId)
{
    return db.scalar(QStringLiteral("SELECT Location FROM tbInvLocation WHERE LocationID = ?"), {locationId}).toString();
}

bool postedMasterList(db::Database& db, const QString& locationId, const QDate& first, const QDate& next)
{
    // Only a posting lying wholly in [first, next) counts; LIMIT 1 stops at the first such row,
    // and the result is only whether one exists.
    return db.selectOne(QStringLiteral("SELECT 1 AS Posted FROM tbInvPostedMasterInventoryList "
                                       "WHERE LocationID = ? AND StartDate >= ? AND EndDate < ? LIMIT 1"),
                        {locationId, first, next})
        .has_value();
}

QStringList specialAreas(db::Database& db)
{
    QStringList ids;
    // Active dispensing areas that are not warehouses (a flag 0 meaning yes), excluding LocationID
    // '19', in ID order.
    for (const db::Row& r : db.select(QStringLiteral(
             "SELECT L.LocationID FROM tbInvLocation L "
             "WHERE L.isDispensingArea = 0 AND (L.isWarehouse <> 0 OR L.isWarehouse IS NULL) "
             "  AND (L.Status <> 'I' OR L.Status IS NULL) AND L.LocationID <> '19' "
             "ORDER BY L.LocationID")))
        ids << r.text(QStringLiteral("LocationID"));
    return ids;
}

void sp_Inv_ConsolidateSpecialAreas(db::Database& db, const QString& sessionKey, const QDate& first,
                                    const QDate& last)
{
    // Each area's rows are worked out under a key of their own, summed under
    // the session's and removed again, all within the caller's transaction.
    const QString areasKey = sessionKey + QStringLiteral("/areas");
    // Clearing the key first keeps rows left under it by an earlier run out of the sum.
    db.exec(QStringLiteral("DELETE FROM tbInvRptMasterInvList WHERE SessionKey = ?"), {areasKey});
    for (const QString& area : specialAreas(db))
        app::sp_Inv_InsertMasterInventoryList(db, areasKey, area, first, last);
    // One row per item under the session key with LocationID '', with quantities and total cost
    // summed over the areas. AverageCost is TotalCost over OnHand: on-hands 3 and 1 with costs 30
    // and 14 give 44 / 4 = 11. A zero on-hand sum takes the master's AverageCost (0 when NULL)
    // instead of dividing. The inner join drops rows whose item is not in the master.
    db.exec(QStringLiteral(
                "INSERT INTO tbInvRptMasterInvList (SessionKey, LocationID, ItemID, ItemName, ItemDesc, SupplierID, "
                "  SupplierName, ItemClassificationID, ClassificationName, GenericName, UnitOfMeasure, Packing, "
                "  BeginningBalance, QuantityIn, Sales, CreditMemo, Withdrawal, Adjustment, QuantityOut, OnHand, "
                "  ListCost, AverageCost, TotalCost, FilledAt) "
                "SELECT CAST(? AS VARCHAR(64)), '', R.ItemID, MAX(R.ItemName), MAX(R.ItemDesc), MAX(R.SupplierID), "
                "  MAX(R.SupplierName), MAX(R.ItemClassificationID), MAX(R.ClassificationName), MAX(R.GenericName), "
                "  MAX(R.UnitOfMeasure), MAX(R.Packing), SUM(R.BeginningBalance), SUM(R.QuantityIn), SUM(R.Sales), "
                "  SUM(R.CreditMemo), SUM(R.Withdrawal), SUM(R.Adjustment), SUM(R.QuantityOut), SUM(R.OnHand), "
                "  MAX(R.ListCost), "
                "  CASE WHEN SUM(R.OnHand) = 0 THEN MAX(COALESCE(M.AverageCost, 0)) "
                "       ELSE SUM(R.TotalCost) / SUM(R.OnHand) END, "
                "  SUM(R.TotalCost), %1 "
                "FROM tbInvRptMasterInvList R JOIN tbInvMaster M ON M.ItemID = R.ItemID "
                "WHERE R.SessionKey = ? GROUP BY R.ItemID")
                .arg(db.dialect().now()),
            {sessionKey, areasKey});
    // Afterwards only the summed session rows remain.
    db.exec(QStringLiteral("DELETE FROM tbInvRptMasterInvList WHERE SessionKey = ?"), {areasKey});
}

void sp_Inv_MasterInventoryListFormulary(db::Database& db, const QString& sessionKey, const QDate& start,
                                         const QDate& endExclusive, const QString& locationId)
{
    // The filler takes an inclusive last day, so the exclusive end steps back one: a month given
    // as its first and the next month's first ends on the month's last day.
    app::sp_Inv_InsertMasterInventoryList(db, sessionKey, locationId, start, endExclusive.addDays(-1));
    // All of this location's session rows are blanked first, so items without a formulary class
    // end with '' rather than what the filler put there.
    db.exec(QStringLiteral("UPDATE tbInvRptMasterInvList SET ClassificationName = '' "
                           "WHERE SessionKey = ? AND LocationID = ?"),
            {sessionKey, locationId});
    // Joins the item's master GenericID to the formulary classes of generics and takes that class
    // name.
    db.exec(QStringLiteral("UPDATE tbInvRptMasterInvList SET ClassificationName = K.ClassificationName "
                           "FROM tbInvMaster M JOIN %1 K ON K.Node_ID = M.GenericID "
                           "WHERE tbInvRptMasterInvList.SessionKey = ? AND tbInvRptMasterInvList.LocationID = ? "
                           "  AND M.ItemID = tbInvRptMasterInvList.ItemID")
                .arg(app::formularyClassesOfGenerics()),
            {sessionKey, locationId});
}

std::vector<DohRow> sp_Inv_ReportDOH_New(db::Database& db, const QDate& start, const QDate& end)
{
    std::vector<DohRow> out;
    // An invalid or reversed period returns no rows.
    if (!start.isValid() || !end.isValid() || start > end)
        return out;
    // The count is inclusive: a start equal to the end gives one day.
    const int days = int(start.daysTo(end)) + 1;
    const QDate afterEnd = end.addDays(1);

    DohRow site;
    site.ct = QStringLiteral("\"");
    // Only the first hospital row is read; with none, the site's company and DOH fields stay at
    // their defaults.
    if (const auto h = db.selectOne(
            QStringLiteral("SELECT ClientName, DOHUserName, DOHPassword FROM tbHospitalInfo LIMIT 1"))) {
        site.CompanyCode = h->value(QStringLiteral("ClientName"));
        site.DOHUserName = h->value(QStringLiteral("DOHUserName"));
        site.DOHPassword = h->value(QStringLiteral("DOHPassword"));
    }

    struct Item {
        QString id;
        QString name;
        QVariant code;
        QString selling;
        QString purchase;
        std::vector<double> onHand;
    };
    std::vector<Item> items;
    QHash<QString, qsizetype> itemAt;
    // Active items with a DOH code, where SellingPrice is the highest SellingPriceOut among the
    // item's stock locations.
    for (const db::Row& r : db.select(
             QStringLiteral("SELECT M.ItemID, M.ItemName, M.DOHCode, M.AverageCost, "
                            "  (SELECT MAX(I.SellingPriceOut) FROM tbInvent I "
                            "     JOIN tbInvLocation L ON L.LocationID = I.LocationID "
                            "    WHERE I.ItemID = M.ItemID AND %1) AS SellingPrice "
                            "FROM tbInvMaster M WHERE %2")
                 .arg(kStockLocation, kDohItem))) {
        Item item;
        item.id = r.text(QStringLiteral("ItemID"));
        item.name = r.text(QStringLiteral("ItemName"));
        item.code = r.value(QStringLiteral("DOHCode"));
        item.selling = r.money(QStringLiteral("SellingPrice")).toString(2);
        item.purchase = r.money(QStringLiteral("AverageCost")).toString(2);
        // Every day starts at zero because each location's balance is added into it below.
        item.onHand.assign(size_t(days), 0.0);
        // The index is taken before push_back, so it is the new item's position; it stays valid
        // only until the sort.
        itemAt.insert(item.id, qsizetype(items.size()));
        items.push_back(std::move(item));
    }
    // With no items, neither stock query runs.
    if (items.empty())
        return out;

    // Each item at each of its stock locations: its closing as the period
    // begins, then, day by day, the balance of its last stock-card row of
    // the day (the closing stays when the day has none). The month's rows
    // come in runs of one item at one location, each run in the balance
    // order.
    const QString itemsAtStockLocations =
        QStringLiteral("FROM tbInvent I JOIN tbInvLocation L ON L.LocationID = I.LocationID "
                       "JOIN tbInvMaster M ON M.ItemID = I.ItemID %1"
                       "WHERE %2 AND %3 AND (I.ItemStatus = 0 OR I.ItemStatus IS NULL) ");
    // Columns by position: 0 LocationID, 1 ItemID, then 2 the closing, or
    // 2 TransDate and 3 Balance.
    auto key = [](const db::Row& r) { return r.at(0).toString() + QLatin1Char('\n') + r.at(1).toString(); };
    // The two parameters are start and the day after end; ordering by RowID after TransDate
    // settles rows with the same moment, so each day's last row is well defined.
    const std::vector<db::Row> moves =
        db.select(QStringLiteral("SELECT I.LocationID, I.ItemID, K.TransDate, K.Balance ")
                      + itemsAtStockLocations.arg(app::periodMovements(db.dialect(), QStringLiteral("I")) + QLatin1Char(' '),
                                                  kStockLocation, kDohItem)
                      + QStringLiteral("ORDER BY I.LocationID, I.ItemID, K.TransDate, K.RowID"),
                  {start, afterEnd});
    const DayEnds dayEnds(start, days);
    QHash<QString, std::pair<size_t, size_t>> runs;
    // Splits the sorted movements into runs that share location and item: rows (A, x), (A, x), (A,
    // y) give key "A\nx" the range [0, 2) and "A\ny" the range [2, 3).
    for (size_t first = 0, next = 0; first < moves.size(); first = next) {
        const QString location = moves[first].at(0).toString(), item = moves[first].at(1).toString();
        for (next = first + 1; next < moves.size() && moves[next].at(1).toString() == item
                               && moves[next].at(0).toString() == location;
             ++next) {
        }
        runs.insert(key(moves[first]), {first, next});
    }
    // One closing per item per stock location, read with start as the parameter; it seeds the walk
    // through that pair's run.
    for (const db::Row& r :
         db.select(QStringLiteral("SELECT I.LocationID, I.ItemID, %1 AS Closing ").arg(app::masterListClosing())
                       + itemsAtStockLocations.arg(QString(), kStockLocation, kDohItem),
                   {start})) {
        // An item given its code between the two reads is left to the next
        // file.
        const auto at = itemAt.constFind(r.at(1).toString());
        if (at == itemAt.cend())
            continue;
        std::vector<double>& onHand = items[size_t(*at)].onHand;
        double closing = r.at(2).toDouble();
        int day = 0;
        const auto run = runs.constFind(key(r));
        if (run != runs.cend()) {
            // Trace with three days, closing 10, and movements that set the balance to 8 on day 0
            // and to 5 on day 2: the day-0 row fills nothing and sets 8, the day-2 row fills days
            // 0 and 1 with 8 and sets 5, and the tail below gives day 2 the 5.
            for (size_t m = run->first; m < run->second; ++m) {
                // The days that ended before this row keep the closing so far.
                for (const QVariant& when = moves[m].at(2); day < days && dayEnds.after(when, day); ++day)
                    onHand[size_t(day)] += closing;
                closing = moves[m].at(3).toDouble();
            }
        }
        // Days after the last movement, or every day for a pair with no run, take the last
        // balance.
        for (; day < days; ++day)
            onHand[size_t(day)] += closing;
    }

    // Sorting by DOH code text, then ItemID, comes after the fill because itemAt holds positions
    // in the unsorted vector.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const int byCode = QString::compare(a.code.toString(), b.code.toString());
        return byCode != 0 ? byCode < 0 : a.id < b.id;
    });
    out.reserve(items.size() * size_t(days));
    qint64 row = 0;
    // Rows go day by day: every item for the first day, then every item for the next, with Row
    // counting from 1 across all days.
    for (int d = 0; d < days; ++d) {
        const QString day = start.addDays(d).toString(QStringLiteral("yyyy-MM-dd"));
        for (const Item& item : items) {
            // Each row starts as a copy of site, so it carries the company and DOH fields.
            DohRow r = site;
            r.Row = ++row;
            r.DrugCode = item.code;
            r.ItemID = item.id;
            r.ItemName = item.name;
            r.SellingPrice = item.selling;
            r.PurchasePrice = item.purchase;
            r.TransDate = day;
            // The day's total over all locations is rounded to four places before dohText formats
            // it.
            r.OnHand = dohText(quantity(item.onHand[size_t(d)]));
            out.push_back(std::move(r));
        }
    }
    return out;
}

} // namespace reports
