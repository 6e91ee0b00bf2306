/*
 * Generates the sample's consumption and requisitions through the program's own posting and
 * saving. Pharmacy items are first issued to a ward once a month, so they gain consumption
 * history. A requisition is then saved behind each sample order that still carries a placeholder
 * number, and the order is pointed at it. Finally requisitions are built from the for-order
 * figures, ranked by need. loadRequisitions fixes the order of these steps. The issues must come
 * before the figures, and the purchase orders must already exist.
 */
#include "SampleRequisitions.h"

#include "SampleHistory.h"

#include "app/shared/for_order.h"
#include "app/shared/for_order_figures.h"
#include "requisitions/requisition_save.h"
#include "transfers/TransferDocument.h"

#include <algorithm>
#include <cmath>

namespace sampledata {

namespace {

// Location codes as stored in LocationID.
const QString Warehouse = QStringLiteral("18");
const QString Pharmacy = QStringLiteral("19");
const QString Ward = QStringLiteral("21");
const QString Clerk = QStringLiteral("CLERK01");

// On the tenth of each month of the half year up to today a ward draws on
// the pharmacy: the items already below their minimum level most of what
// is left, so their consumption asks for more than they hold; the others
// part of what they hold above it, so the alerts of the main window stay as
// few as they were. An item is issued only after its latest movement, so
// every stock card stays in the order of its dates.
void issueToTheWard(db::Database& db)
{
    const QDate today = QDate::currentDate();
    std::vector<QDateTime> days;
    // The tenth of each of the last six months including this one, at 10:00. Only days before
    // today are kept, so if today is the 5th the current month drops out and five days remain,
    // oldest first.
    for (int m = 5; m >= 0; --m) {
        const QDateTime when(QDate(today.year(), today.month(), 1).addMonths(-m).addDays(9), QTime(10, 0));
        if (when.date() < today)
            days.push_back(when);
    }
    struct Issue {
        QString item;
        QDateTime lastMoved;
        double monthly;
        double cost;
    };
    std::vector<Issue> issues;
    // Pharmacy items with stock on hand that are neither kits nor carry a TransCode, each with the
    // latest stock-card date at the pharmacy.
    for (const db::Row& r : db.select(QStringLiteral("SELECT i.ItemID, i.OnHand, i.MinStockLevel, i.AverageCost, "
                                                     "(SELECT MAX(c.TransDate) FROM tbInvStockCard c "
                                                     "WHERE c.LocationID = i.LocationID AND c.ItemID = i.ItemID) AS LastMoved "
                                                     "FROM tbInvent i JOIN tbInvMaster m ON m.ItemID = i.ItemID "
                                                     "WHERE i.LocationID = ? AND COALESCE(i.TransCode, '') = '' "
                                                     "AND COALESCE(m.KitID, '') = '' AND i.OnHand > 0 ORDER BY i.ItemID"),
                                      {Pharmacy})) {
        const QDateTime lastMoved = r.dateTime(QStringLiteral("LastMoved"));
        // Number of issue days later than the item's last movement. Items with none are skipped.
        const auto months = std::count_if(days.begin(), days.end(), [&](const QDateTime& d) { return d > lastMoved; });
        if (months == 0)
            continue;
        const double onHand = r.number(QStringLiteral("OnHand"));
        const double minimum = r.number(QStringLiteral("MinStockLevel"));
        // Below the minimum, 90 percent of stock goes out. With 20 on hand and a minimum of 30,
        // that is 18. Otherwise 60 percent of the excess over minimum plus one goes out. With 50
        // on hand and a minimum of 10, that is floor(39 × 0.6) = 23.
        const double total = minimum > onHand ? std::floor(onHand * 0.9)
                                              : std::floor(std::max(0.0, onHand - minimum - 1) * 0.6);
        // The total is spread evenly over the months, rounded down: 23 over 3 months gives 7 a
        // month.
        const double monthly = std::floor(total / double(months));
        // Items whose monthly share rounds below one piece are not issued.
        if (monthly >= 1)
            issues.push_back({r.text(QStringLiteral("ItemID")), lastMoved, monthly,
                              r.money(QStringLiteral("AverageCost")).toDouble()});
    }
    // One transfer per issue day. It carries only the items last moved before that day, at their
    // average cost.
    for (const QDateTime& when : days) {
        std::vector<transfers::TransferLine> lines;
        for (const Issue& i : issues) {
            if (i.lastMoved >= when)
                continue;
            transfers::TransferLine l;
            l.itemId = i.item;
            l.quantity = i.monthly;
            l.unitCost = i.cost;
            lines.push_back(l);
        }
        if (!lines.empty())
            transfer(db, Pharmacy, Ward, when, lines);
    }
}

// A requisition header whose requisitioner and user are both the clerk.
requisitions::Requisition requisition(const QDateTime& date, const QString& location, const QString& purpose,
                                      bool emergency)
{
    requisitions::Requisition r;
    r.rivDate = date;
    r.locationId = location;
    r.purpose = purpose;
    r.requisitioner = Clerk;
    r.userId = Clerk;
    r.emergency = emergency;
    return r;
}

// The requisition each sample order names, its lines the order's.
void behindTheOrders(db::Database& db)
{
    const requisitions::LineRules rules;
    // Only orders with a RIV- number that is not yet some requisition's number, so an order
    // already linked is not given a second requisition.
    const std::vector<db::Row> orders = db.select(QStringLiteral(
        "SELECT h.RecordNumber, h.RIVDate, h.LocationID, h.isEP FROM tbInvPOHeader h "
        "WHERE h.RIVNumber LIKE 'RIV-%' AND NOT EXISTS (SELECT 1 FROM tbInvRIVHeader r WHERE r.RIVNumber = h.RIVNumber) "
        "ORDER BY h.RecordNumber"));
    for (const db::Row& o : orders) {
        const qint64 order = o.integer(QStringLiteral("RecordNumber"));
        const QString location = o.text(QStringLiteral("LocationID"));
        requisitions::Requisition r =
            requisition(o.dateTime(QStringLiteral("RIVDate")), location, QStringLiteral("REPLENISHMENT OF STOCK"),
                        o.flag(QStringLiteral("isEP")));
        // The order's lines in sequence. OnHand is the stock at the order's location and comes
        // back null when the item has no stock row there.
        for (const db::Row& d : db.select(
                 QStringLiteral("SELECT d.ItemID, d.Quantity, d.Packing, d.UnitOfMeasureID, d.UnitCost, "
                                "TRIM(COALESCE(m.ItemName, '')) || ' ' || COALESCE(m.ItemDesc, '') AS Description, "
                                "i.OnHand FROM tbInvPODetails d LEFT JOIN tbInvMaster m ON m.ItemID = d.ItemID "
                                "LEFT JOIN tbInvent i ON i.ItemID = d.ItemID AND i.LocationID = ? "
                                "WHERE d.RecordNumber = ? ORDER BY d.SequenceNumber"),
                 {location, order})) {
            requisitions::RequisitionLine l;
            l.itemId = d.text(QStringLiteral("ItemID"));
            l.description = d.text(QStringLiteral("Description"));
            l.uomId = int(d.integer(QStringLiteral("UnitOfMeasureID")));
            // A zero packing is raised to 1.
            requisitions::setPacking(l, std::max<qint64>(1, d.integer(QStringLiteral("Packing"))));
            requisitions::setQuantity(l, d.number(QStringLiteral("Quantity")), rules);
            // Priced at the order line's unit cost.
            requisitions::setPrice(l, 0, d.money(QStringLiteral("UnitCost")).toDouble(), rules);
            requisitions::setFigure(l, requisitions::ColBOH, d.number(QStringLiteral("OnHand")));
            r.lines.push_back(l);
        }
        // The order header takes the number the saved requisition got. Its lines point to the
        // requisition's record and keep their item as OrigItemID.
        const requisitions::SaveResult saved = requisitions::saveRequisition(db, r);
        db.exec(QStringLiteral("UPDATE tbInvPOHeader SET RIVNumber = ? WHERE RecordNumber = ?"), {saved.rivNumber, order});
        db.exec(QStringLiteral("UPDATE tbInvPODetails SET RIVRecordNumber = ?, OrigItemID = ItemID WHERE RecordNumber = ?"),
                {saved.recordNumber, order});
    }
}

// Lines of what the location's figures say to order, most needed first
// (at least a pack of each).
std::vector<requisitions::RequisitionLine> toOrder(db::Database& db, const QString& location, int mode, size_t count)
{
    // One item's for-order figures with the pieces they call for.
    struct Need {
        db::Row figures;
        double pieces;
    };
    std::vector<Need> needs;
    for (const db::Row& f : app::forOrderFigures(db, {location, {}, {}, QStringLiteral("WD"), {}, {}})) {
        const double pieces = app::ComputeForOrderQuantity(
            f.number(QStringLiteral("AMC")), f.number(QStringLiteral("BOH")), f.number(QStringLiteral("IT")),
            f.number(QStringLiteral("SSL")), f.number(QStringLiteral("LT")), f.number(QStringLiteral("SSLMonths")), mode,
            f.flag(QStringLiteral("IsFloor")), f.flag(QStringLiteral("IsCeiling")),
            f.number(QStringLiteral("ManualFloor")), f.number(QStringLiteral("ManualCeiling")));
        needs.push_back({f, pieces});
    }
    // Largest need first. stable_sort keeps the figures' own order among equal needs.
    std::stable_sort(needs.begin(), needs.end(), [](const Need& a, const Need& b) { return a.pieces > b.pieces; });
    const requisitions::LineRules rules;
    std::vector<requisitions::RequisitionLine> lines;
    // Stops once count lines are built or the needs run out.
    for (size_t i = 0; i < needs.size() && lines.size() < count; ++i) {
        const db::Row& f = needs[i].figures;
        const QString item = f.text(QStringLiteral("ItemID"));
        const std::optional<db::Row> m = db.selectOne(
            QStringLiteral("SELECT TRIM(COALESCE(ItemName, '')) || ' ' || COALESCE(ItemDesc, '') AS Description, "
                           "UnitOfMeasureID, ListCost FROM tbInvMaster WHERE ItemID = ?"),
            {item});
        // Packing from the figures, at least 1.
        const int packing = std::max(1, int(f.integer(QStringLiteral("Packing"))));
        requisitions::RequisitionLine l;
        l.itemId = item;
        l.description = m->text(QStringLiteral("Description"));
        l.uomId = int(m->integer(QStringLiteral("UnitOfMeasureID")));
        requisitions::setPacking(l, packing);
        // Pieces are rounded up to whole packs, and at least one piece is ordered even when the
        // need is zero or below.
        requisitions::setQuantity(l, std::max(1.0, app::RoundUpToPacks(needs[i].pieces, packing)), rules);
        requisitions::setPrice(l, 0, m->number(QStringLiteral("ListCost")), rules);
        requisitions::setFigure(l, requisitions::ColBOH, f.number(QStringLiteral("BOH")));
        requisitions::setFigure(l, requisitions::ColAMC, f.number(QStringLiteral("AMC")));
        requisitions::setFigure(l, requisitions::ColDT, f.number(QStringLiteral("LT")));
        requisitions::setFigure(l, requisitions::ColSSL, f.number(QStringLiteral("SSL")));
        lines.push_back(l);
    }
    return lines;
}

} // namespace

// The steps run in this order. Switching off the manual levels and issuing to the ward come first,
// so the for-order figures used afterwards reflect consumption.
void loadRequisitions(db::Database& db)
{
    // Most items order by their consumption; every tenth keeps the levels
    // set by hand.
    db.exec(QStringLiteral("UPDATE tbInvent SET isFloor = 0, isCeiling = 0 WHERE ItemID NOT LIKE '%0'"));
    issueToTheWard(db);
    behindTheOrders(db);

    // Mode 2 when the hospital setting MinimumOrAverage is non-zero, else 1. An empty
    // tbHospitalInfo gives 1.
    const int mode = db.scalar(QStringLiteral("SELECT COALESCE(MAX(MinimumOrAverage), 0) FROM tbHospitalInfo")).toInt() != 0
                         ? 2
                         : 1;
    const QDate today = QDate::currentDate();
    // Saves a requisition dated daysAgo days back at 09:30 with up to count lines. Nothing is
    // saved when no item has figures.
    const auto save = [&](int daysAgo, const QString& location, const char* purpose, bool emergency, size_t count) {
        requisitions::Requisition r =
            requisition(QDateTime(today.addDays(-daysAgo), QTime(9, 30)), location, QString::fromUtf8(purpose), emergency);
        r.lines = toOrder(db, location, mode, count);
        if (!r.lines.empty())
            requisitions::saveRequisition(db, r);
    };
    // Six pharmacy lines four days back, four warehouse lines two days back, and an emergency
    // pharmacy requisition of two lines yesterday.
    save(4, Pharmacy, "BELOW FLOOR: MONTHLY CONSUMPTION EXCEEDS STOCK", false, 6);
    save(2, Warehouse, "REPLENISHMENT OF THE CENTRAL SUPPLY", false, 4);
    save(1, Pharmacy, "OUT OF STOCK IN THE WARDS", true, 2);
}

} // namespace sampledata
