/*
 * Builds months of movement history for the sample through the program's own modules. Receipts go
 * through receiving save and post, transfers through transfer save and post, sales through stock
 * movements, and the count through adjustments. Price-log and cabinet rows are written straight
 * into their tables. stocked() picks existing items by a fixed SQL condition, an offset and a
 * count, and each helper fills a module's header and lines and throws logic_error when a post does
 * not finish. loadHistory walks the months in order so each stock-card balance follows the one
 * before, and the correction of the April delivery is posted last.
 */
#include "SampleHistory.h"

#include "RowWriter.h"
#include "movements/StockMovements.h"
#include "receiving/ReceivingCosts.h"
#include "receiving/ReceivingSave.h"
#include "receiving_docs/ReceivingPosting.h"
#include "stock/Adjustments.h"
#include "transfers/TransferDocument.h"
#include "transfers/TransferPosting.h"

#include <cmath>
#include <stdexcept>

namespace sampledata {

namespace {

using dbtool::money;
using dbtool::RowWriter;

// Location codes, the clerk who saves and posts receipts, and the administrator who approves and
// posts the rest.
const QString Warehouse = QStringLiteral("18");
const QString Pharmacy = QStringLiteral("19");
const QString Ward3 = QStringLiteral("21");
const QString Ward4 = QStringLiteral("22");
const QString Clerk = QStringLiteral("CLERK01");
const QString Admin = QStringLiteral("ADMIN");

// Builds a moment in the sample's fixed year.
QDateTime on(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// A stock row's figures read when the item was picked; onHand is not refreshed as later movements
// change it.
struct Stocked {
    QString id;
    double listCost = 0; // a pack
    int packing = 1;
    Money average;       // a piece, at the location
    double onHand = 0;
    QDateTime expiry;    // the last count's
};

// Items kept at the location that meet `condition` (fixed text of this
// file over tbInvent i and tbInvMaster m), in code order from `skip` on;
// items that convert or are kits are left to the sample's own documents.
std::vector<Stocked> stocked(db::Database& db, const QString& location, const QString& condition, int skip, int count)
{
    std::vector<Stocked> out;
    // The condition is spliced into the SQL text, so it must be fixed text; items with a TransCode
    // or a KitID are skipped.
    for (const db::Row& r : db.select(QStringLiteral("SELECT i.ItemID, m.ListCost, m.Packing, i.AverageCost, i.OnHand, "
                                                     "i.ExpiryDate FROM tbInvent i JOIN tbInvMaster m ON m.ItemID = i.ItemID "
                                                     "WHERE i.LocationID = ? AND COALESCE(i.TransCode, '') = '' "
                                                     "AND COALESCE(m.KitID, '') = '' AND %1 "
                                                     "ORDER BY i.ItemID LIMIT ? OFFSET ?")
                                          .arg(condition),
                                      {location, count, skip}))
        out.push_back({r.text(QStringLiteral("ItemID")), r.number(QStringLiteral("ListCost")),
                       int(std::max<qint64>(1, r.integer(QStringLiteral("Packing")))),
                       r.money(QStringLiteral("AverageCost")), r.number(QStringLiteral("OnHand")),
                       r.dateTime(QStringLiteral("ExpiryDate"))});
    // Throws rather than returning fewer items, so callers index the result up to count - 1
    // freely.
    if (int(out.size()) < count)
        throw std::logic_error("the sample catalog has too few items for the sample history");
    return out;
}

// ---------------------------------------------------------------- receipts

enum class Kind { Regular, FreeGoods };

// Builds a receiving line costed by ComputeLineCost from the list cost, packs and packing. The old
// list cost equals the new one, and a line is either regular or free goods, never both.
receiving::ReceivingLine received(const Stocked& item, double packs, Kind kind, const QString& lot = {},
                                  const QDate& expiry = {})
{
    receiving::LineFigures f;
    f.listCost = item.listCost;
    f.quantity = packs;
    f.packing = item.packing;
    const receiving::LineCost cost = receiving::ComputeLineCost(f, false, false);
    receiving::ReceivingLine l;
    l.itemId = item.id;
    l.listCost = item.listCost;
    l.oldListCost = item.listCost;
    l.packing = item.packing;
    l.quantity = packs;
    l.totalCost = cost.total;
    l.netCost = cost.netCost;
    l.lotNumber = lot;
    l.expiry = expiry;
    l.freeGoods = kind == Kind::FreeGoods;
    l.regular = kind == Kind::Regular;
    l.averageCost = item.average;
    l.vatInclusive = QStringLiteral("N");
    l.updateAllLocations = QStringLiteral("N");
    return l;
}

receiving_docs::PostingContext postedBy(const QString& user, const QDateTime& moment)
{
    receiving_docs::PostingContext c;
    c.userId = user;
    c.moment = moment; // invalid: the database's clock
    return c;
}

// Any outcome other than Done aborts loading with a logic_error.
void post(db::Database& db, qint64 recordNumber, const receiving_docs::PostingContext& context)
{
    if (receiving_docs::postDocument(db, recordNumber, QStringLiteral("PU"), context) != receiving_docs::Outcome::Done)
        throw std::logic_error("a sample receiving report did not post");
}

// A receiving report saved and posted half an hour after it arrived.
qint64 receive(db::Database& db, const QString& location, const QString& supplier, int purchaseType,
               const QString& invoice, const QDateTime& when, const QString& remarks,
               const std::vector<receiving::ReceivingLine>& lines)
{
    // The invoice is dated the day before the goods arrive, and the report is checked before it is
    // saved.
    receiving::ReceivingHeader h;
    h.locationId = location;
    h.supplierId = supplier;
    h.purchaseType = purchaseType;
    h.transNum = invoice;
    h.transDate = when;
    h.invoiceDate = when.addDays(-1);
    h.remarks = remarks;
    h.employeeCode = Clerk;
    receiving::checkReceivingReport(h, lines);
    const qint64 n = receiving::saveReceivingReport(db, h, lines).recordNumber;
    post(db, n, postedBy(Clerk, when.addSecs(1800)));
    return n;
}

// Adds purchase types 5 and 6 only when missing, so a second run inserts no duplicates.
void addPurchaseTypes(db::Database& db)
{
    RowWriter types(db, QStringLiteral("tbInvPurchaseType"), {"PU_ID", "TransType", "NeedsPO", "isEP"});
    for (const auto& [id, name] : {std::pair{5, "Initial Stocks"}, std::pair{6, "Replacements"}})
        if (!db.selectOne(QStringLiteral("SELECT PU_ID FROM tbInvPurchaseType WHERE PU_ID = ?"), {id}))
            types.insert({id, QString::fromLatin1(name), 0, 0});
}

// The warehouse's April deliveries, one of each kind the ledgers tell
// apart; returns the regular one, which is corrected later.
qint64 warehouseDeliveries(db::Database& db)
{
    // Each kind draws on a different supplier and offset: regular packs of supplier 3, free goods
    // (type 3), initial stock (type 5) and replacements (type 6).
    const QString packs = QStringLiteral("m.Packing > 1");
    const std::vector<Stocked> drugs = stocked(db, Warehouse, QStringLiteral("m.SupplierID = '3' AND ") + packs, 0, 3);
    const std::vector<Stocked> free = stocked(db, Warehouse, QStringLiteral("m.SupplierID = '4'"), 2, 2);
    const std::vector<Stocked> initial = stocked(db, Warehouse, QStringLiteral("m.SupplierID = '2'"), 4, 3);
    const std::vector<Stocked> replaced = stocked(db, Warehouse, QStringLiteral("m.SupplierID = '6'"), 8, 2);
    const QDate expiry(2028, 4, 30);
    // Only this regular report's record number is kept, because correctDelivery reverses a box of
    // it after the months are written.
    const qint64 regular = receive(db, Warehouse, QStringLiteral("3"), 1, QStringLiteral("SI-20417"), on(4, 6, 9),
                                   QStringLiteral("QUARTERLY DELIVERY"),
                                   {received(drugs[0], 6, Kind::Regular, QStringLiteral("L26C1"), expiry),
                                    received(drugs[1], 4, Kind::Regular, QStringLiteral("L26C2"), expiry),
                                    received(drugs[2], 5, Kind::Regular, QStringLiteral("L26C3"), expiry)});
    receive(db, Warehouse, QStringLiteral("4"), 3, QStringLiteral("FG-0488"), on(4, 8, 10),
            QStringLiteral("FREE GOODS WITH THE MARCH ORDER"),
            {received(free[0], 2, Kind::FreeGoods), received(free[1], 1, Kind::FreeGoods)});
    receive(db, Warehouse, QStringLiteral("2"), 5, QStringLiteral("IS-0001"), on(4, 10, 14),
            QStringLiteral("INITIAL STOCK OF THE NEW FORMULARY ITEMS"),
            {received(initial[0], 3, Kind::Regular), received(initial[1], 2, Kind::Regular),
             received(initial[2], 2, Kind::Regular)});
    receive(db, Warehouse, QStringLiteral("6"), 6, QStringLiteral("RP-0107"), on(4, 14, 11),
            QStringLiteral("REPLACEMENT OF DAMAGED BOXES"),
            {received(replaced[0], 2, Kind::Regular), received(replaced[1], 1, Kind::Regular)});
    return regular;
}

// One box of the April delivery's first line goes back on its invoice:
// the correction entry a supervisor approved, posted when the sample is
// made (a correction takes the server's time).
void correctDelivery(db::Database& db, qint64 recordNumber)
{
    // The original report's header supplies the correction's RR number, location, supplier,
    // invoice and purchase type.
    const db::Row h = *db.selectOne(QStringLiteral("SELECT RRNumber, LocationID, SupplierID, TransNum, PU_ID "
                                                   "FROM tbInvRRHeader WHERE RecordNumber = ?"),
                                    {recordNumber});
    // Only the first detail row by RowID is corrected, and its lot and expiry are carried over so
    // the correction hits the same lot.
    const db::Row line = *db.selectOne(QStringLiteral("SELECT d.ItemID, d.ListCost, d.Packing, d.LotNumber, "
                                                      "d.ExpirationDate, i.AverageCost FROM tbInvRRDetails d "
                                                      "JOIN tbInvent i ON i.ItemID = d.ItemID AND i.LocationID = ? "
                                                      "WHERE d.RecordNumber = ? ORDER BY d.RowID LIMIT 1"),
                                       {h.text(QStringLiteral("LocationID")), recordNumber});
    const Stocked item{line.text(QStringLiteral("ItemID")), line.number(QStringLiteral("ListCost")),
                       int(line.integer(QStringLiteral("Packing"))), line.money(QStringLiteral("AverageCost")), 0, {}};
    // The correction points back to the original through rrNumber and oldRecordNumber and names
    // the approving user.
    receiving::ReceivingHeader c;
    c.correction = true;
    c.rrNumber = h.text(QStringLiteral("RRNumber"));
    c.oldRecordNumber = recordNumber;
    c.approvedBy = Admin;
    c.locationId = h.text(QStringLiteral("LocationID"));
    c.supplierId = h.text(QStringLiteral("SupplierID"));
    c.transNum = h.text(QStringLiteral("TransNum"));
    c.purchaseType = int(h.integer(QStringLiteral("PU_ID")));
    c.remarks = QStringLiteral("ONE BOX SHORT ON DELIVERY");
    c.employeeCode = Clerk;
    const std::vector<receiving::ReceivingLine> lines{
        received(item, 1, Kind::Regular, line.text(QStringLiteral("LotNumber")),
                 line.dateTime(QStringLiteral("ExpirationDate")).date())};
    receiving::checkReceivingReport(c, lines);
    // An invalid moment is passed, so the posting takes the database's clock.
    post(db, receiving::saveReceivingReport(db, c, lines).recordNumber, postedBy(Admin, {}));
}

// ---------------------------------------------------------------- transfers

transfers::TransferLine moved(const Stocked& item, double quantity, bool forRetail, const QDate& expiry = {})
{
    // Quantities are in pieces, valued at the item's average cost per piece.
    transfers::TransferLine l;
    l.itemId = item.id;
    l.quantity = quantity;
    l.unitCost = item.average.toDouble();
    l.forRetail = forRetail;
    l.expiry = expiry;
    return l;
}

// The source's next transfer number ("PH-000003"), after those of its
// stored transfers and of the inventory requests waiting to become one.
QString nextTransferNumber(db::Database& db, const QString& source)
{
    // The prefix is the location's trimmed WDPrefix plus a dash.
    const QString head = db.scalar(QStringLiteral("SELECT WDPrefix FROM tbInvLocation WHERE LocationID = ?"), {source})
                             .toString()
                             .trimmed()
        + QLatin1Char('-');
    qint64 highest = 0;
    // Numbers from both stored transfers and waiting requests count, so a new transfer never
    // reuses a number a request already holds.
    for (const db::Row& r : db.select(QStringLiteral("SELECT TransNum FROM tbInvWithdrawHeader WHERE LocationID = ? "
                                                     "UNION SELECT TransNum FROM tbInvWithDrawRequest "
                                                     "WHERE LocationID = ?"),
                                      {source, source})) {
        const QString number = r.text(QStringLiteral("TransNum"));
        // Numbers with another prefix are skipped; a suffix that is not a number parses as 0.
        if (number.startsWith(head))
            highest = std::max(highest, number.mid(head.size()).toLongLong());
    }
    // The highest suffix plus one, padded to six digits: a highest of PH-000002 gives PH-000003.
    return head + QStringLiteral("%1").arg(highest + 1, 6, 10, QLatin1Char('0'));
}

// A transfer posted ten minutes after it was saved, its rows dated at the
// document's date.
void transfer(db::Database& db, const QString& source, const QString& target, const QDateTime& when,
              const std::vector<transfers::TransferLine>& lines)
{
    transfers::TransferHeader h;
    h.transNum = nextTransferNumber(db, source);
    h.transDate = when;
    h.locationId = source;
    h.targetLocationId = target;
    transfers::SaveContext saved;
    saved.employeeCode = Clerk;
    // Checked before saving; the posting is stamped ten minutes after the document's date.
    transfers::checkTransfer(h, lines);
    const qint64 n = transfers::saveTransfer(db, h, lines, saved).recordNumber;
    transfers::PostingContext posting;
    posting.userId = Admin;
    posting.now = when.addSecs(600);
    if (transfers::postTransfer(db, n, {}, posting) != transfers::Outcome::Done)
        throw std::logic_error("a sample transfer did not post");
}

// Expiring lots from the warehouse into the pharmacy.
void expiringLotsIn(db::Database& db)
{
    // Warehouse pack items that also have a pharmacy stock row, from the ninth on.
    const std::vector<Stocked> lots = stocked(
        db, Warehouse,
        QStringLiteral("m.Packing > 1 AND EXISTS (SELECT 1 FROM tbInvent p WHERE p.LocationID = '19' "
                       "AND p.ItemID = i.ItemID)"),
        8, 3);
    // Two packs, one and one, moved as pieces (packs times packing), each with its own lot expiry.
    transfer(db, Warehouse, Pharmacy, on(5, 4, 9, 30),
             {moved(lots[0], 2.0 * lots[0].packing, true, QDate(2027, 1, 31)),
              moved(lots[1], 1.0 * lots[1].packing, false, QDate(2027, 2, 28)),
              moved(lots[2], 1.0 * lots[2].packing, true, QDate(2028, 6, 30))});
}

// An expired lot and a damaged one back from the pharmacy to the warehouse.
void expiredLotOut(db::Database& db)
{
    // Pharmacy items at least 10 above their minimum that also have a warehouse stock row, from
    // the twenty-first on.
    const std::vector<Stocked> back = stocked(
        db, Pharmacy,
        QStringLiteral("i.OnHand >= i.MinStockLevel + 10 AND EXISTS (SELECT 1 FROM tbInvent w "
                       "WHERE w.LocationID = '18' AND w.ItemID = i.ItemID)"),
        20, 2);
    // Three pieces of the expired lot and two of the damaged one, which has no expiry.
    transfer(db, Pharmacy, Warehouse, on(6, 1, 15),
             {moved(back[0], 3, false, QDate(2026, 5, 31)), moved(back[1], 2, false)});
}

// What the pharmacy issues to the two wards on the tenth of a month (the
// quantities grow month by month).
std::vector<Stocked> wardItems(db::Database& db)
{
    // Piece items at least 40 above their minimum, leaving room for the growing monthly issues.
    return stocked(db, Pharmacy, QStringLiteral("i.OnHand >= i.MinStockLevel + 40 AND m.Packing <= 1"), 4, 4);
}

void wardIssues(db::Database& db, const std::vector<Stocked>& items, int month)
{
    // The multiplier grows from 2 in June to 5 in September: June sends 4 and 2 to one ward and 5
    // and 2 to the other; September sends 10 and 5, and 8 and 2.
    const double n = month - 4;
    transfer(db, Pharmacy, Ward3, on(month, 10, 9), {moved(items[0], 2 * n, false), moved(items[1], n, true)});
    transfer(db, Pharmacy, Ward4, on(month, 10, 13, 30), {moved(items[2], 3 + n, false), moved(items[3], 2, true)});
}

// ---------------------------------------------------------------- sales

// The pharmacy's best-stocked items, which its sales program sells from.
std::vector<Stocked> soldItems(db::Database& db)
{
    // Items with at least 150 on hand and four times their minimum, taken from the first in code
    // order.
    return stocked(db, Pharmacy, QStringLiteral("i.OnHand >= 150 AND i.OnHand >= 4 * i.MinStockLevel"), 0, 5);
}

// Posts one stock movement of the given code at the pharmacy, one line per item and quantity.
void sale(db::Database& db, const QString& code, const QDateTime& when, const QString& refNum,
          const std::vector<std::pair<QString, double>>& lines)
{
    movements::Movement m;
    m.code = code;
    m.locationId = Pharmacy;
    m.moment = when;
    m.refNum = refNum;
    m.userId = Admin;
    for (const auto& [item, quantity] : lines) {
        movements::Line l;
        l.itemId = item;
        l.quantity = quantity;
        m.lines.push_back(l);
    }
    movements::post(db, m);
}

// A month's charge (PH) and cash (CS) sales, on its fifteenth.
void monthlySales(db::Database& db, const std::vector<Stocked>& items, int month)
{
    std::vector<std::pair<QString, double>> charged, cash;
    for (const Stocked& s : items) {
        // Charge sales take 2% and cash sales 1% of the on-hand read when the items were picked,
        // at least 1: 150 on hand gives 3 and 2 (1.5 rounds up). That figure is never refreshed,
        // so every month sells the same amounts.
        charged.emplace_back(s.id, std::max(1.0, std::round(s.onHand * 0.02)));
        cash.emplace_back(s.id, std::max(1.0, std::round(s.onHand * 0.01)));
    }
    // The slip number is 26 followed by the two-digit month: month 4 gives CH-2604 and OR-2604.
    const QString slip = QStringLiteral("26%1").arg(month, 2, 10, QLatin1Char('0'));
    sale(db, QStringLiteral("PH"), on(month, 15, 11), QStringLiteral("CH-") + slip, charged);
    sale(db, QStringLiteral("CS"), on(month, 15, 16), QStringLiteral("OR-") + slip, cash);
}

// ---------------------------------------------------------------- counts, prices, cabinets

// The pharmacy's October count of three lots with an expiry: two boxes
// missing from each.
void octoberCount(db::Database& db, const std::vector<Stocked>& sold)
{
    // Quotes the sold items' codes for the NOT IN list so the count touches none of the items
    // being sold.
    QStringList skip;
    for (const Stocked& s : sold)
        skip << QLatin1Char('\'') + s.id + QLatin1Char('\''); // item codes read from the database
    const std::vector<Stocked> lots = stocked(
        db, Pharmacy,
        QStringLiteral("i.ExpiryDate IS NOT NULL AND i.OnHand >= i.MinStockLevel + 5 AND i.ItemID NOT IN (%1)")
            .arg(skip.join(QLatin1Char(','))),
        0, 3);
    for (const Stocked& s : lots) {
        stock::Adjustment a;
        a.locationId = Pharmacy;
        a.itemId = s.id;
        a.document = QStringLiteral("CNT-2610");
        a.moment = on(10, 30, 17);
        // Each counted quantity is two below the on-hand read just now, just before the count.
        a.quantity = s.onHand - 2;
        a.expiry = s.expiry;
        a.userId = Admin;
        a.reason = QStringLiteral("QUARTERLY COUNT");
        stock::saveAdjustment(db, a);
    }
}

// The June price change of a few pharmacy items, as the log keeps it:
// both prices rose by a twentieth to what they are now.
void priceChanges(db::Database& db, const std::vector<Stocked>& items)
{
    // Two log rows per item, one for the inside price and one for the outside price.
    RowWriter log(db, QStringLiteral("tbInvPriceChangeLog"),
                  {"ItemID", "LocationID", "PriceType", "ListCost", "Packing", "AverageCost", "Markup", "OldPrice",
                   "NewPrice", "Source", "UserID", "ChangeDate"});
    for (const Stocked& s : items) {
        const db::Row r = *db.selectOne(QStringLiteral("SELECT Markup_In, Markup_Out, SellingPriceIn, SellingPriceOut "
                                                       "FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
                                        {Pharmacy, s.id});
        for (const auto& [type, markup, price] : {std::tuple{"I", "Markup_In", "SellingPriceIn"},
                                                  std::tuple{"O", "Markup_Out", "SellingPriceOut"}}) {
            const Money now = r.money(QLatin1String(price));
            // The old price is the current one divided by 1.05 and rounded to cents: a current
            // 21.00 logs 20.00 as the old price.
            log.insert({s.id, Pharmacy, QString::fromLatin1(type), s.listCost, s.packing, money(s.average),
                        r.number(QLatin1String(markup)), money(Money::fromDouble(now.toDouble() / 1.05).rounded(2)),
                        money(now), QStringLiteral("Item"), Admin, on(6, 15, 8)});
        }
    }
}

// The pharmacy's cabinets: tablets and capsules, liquids and injectables,
// supplies; every item there in the one its class belongs to.
void cabinets(db::Database& db)
{
    // Three active cabinets and one marked inactive, which no item is put in.
    RowWriter w(db, QStringLiteral("tbInvCabinet"), {"CabinetID", "CabinetName", "Status"});
    w.insert({QStringLiteral("CAB-A"), QStringLiteral("CABINET A - TABLETS AND CAPSULES"), QStringLiteral("A")});
    w.insert({QStringLiteral("CAB-B"), QStringLiteral("CABINET B - LIQUIDS AND INJECTABLES"), QStringLiteral("A")});
    w.insert({QStringLiteral("CAB-C"), QStringLiteral("CABINET C - MEDICAL SUPPLIES"), QStringLiteral("A")});
    w.insert({QStringLiteral("CAB-X"), QStringLiteral("OLD NARCOTICS CABINET"), QStringLiteral("I")});
    // Items whose classification type is 'N' go to CAB-C; of the rest, those packed more than one
    // to a pack go to CAB-A, and all others to CAB-B.
    db.exec(QStringLiteral(
                "UPDATE tbInvent SET CabinetID = CASE "
                "WHEN (SELECT c.ClassificationType FROM tbInvMaster m JOIN tbInvClassification c "
                "      ON c.ItemClassificationID = m.ItemClassificationID WHERE m.ItemID = tbInvent.ItemID) = 'N' "
                "THEN 'CAB-C' WHEN (SELECT m.Packing FROM tbInvMaster m WHERE m.ItemID = tbInvent.ItemID) > 1 "
                "THEN 'CAB-A' ELSE 'CAB-B' END WHERE LocationID = ?"),
            {Pharmacy});
}

} // namespace

void loadHistory(db::Database& db)
{
    // Month by month, so every item's movements are written in the order
    // of their dates and each stock-card balance follows the one before.
    addPurchaseTypes(db);
    cabinets(db);
    // Both groups are picked before any movement, so their on-hand figures are the opening ones.
    const std::vector<Stocked> sold = soldItems(db);
    const std::vector<Stocked> wards = wardItems(db);
    // The warehouse deliveries come before the months, since later transfers draw on that stock.
    const qint64 delivery = warehouseDeliveries(db);
    for (int month = 4; month <= 11; ++month) {
        if (month == 5)
            expiringLotsIn(db);
        if (month == 6)
            expiredLotOut(db);
        if (month >= 6 && month <= 9)
            wardIssues(db, wards, month);
        // Only the first and fourth sold items get logged price changes.
        if (month == 6)
            priceChanges(db, {sold[0], sold[3]});
        monthlySales(db, sold, month);
        // Extra single movements of two more codes, written after that month's regular sales.
        if (month == 6)
            sale(db, QStringLiteral("PC"), on(6, 20, 10), QStringLiteral("CM-26-0001"),
                 {{sold[0].id, 1}, {sold[1].id, 2}});
        if (month == 9)
            sale(db, QStringLiteral("CC"), on(9, 21, 14), QStringLiteral("CM-26-0002"), {{sold[2].id, 1}});
        // The count comes after October's sales, so it counts what those sales left.
        if (month == 10)
            octoberCount(db, sold);
    }
    // Posted last because it takes the database's clock rather than a date of the sample year.
    correctDelivery(db, delivery);
}

} // namespace sampledata
