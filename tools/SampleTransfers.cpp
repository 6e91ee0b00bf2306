/*
 * Builds the sample hospital's stock transfers. It first picks items kept at both ends of each
 * route: four items sold in packs kept at the warehouse and the pharmacy, and two single pieces
 * kept at the pharmacy and the emergency room. It then gives the warehouse the same box-to-piece
 * conversion the pharmacy has, by copying the box's TransCode, the piece's inventory row and its
 * count rows. After that it saves and posts documents through transfers::saveTransfer and
 * transfers::postTransfer, saves two more without posting, and writes two requests straight into
 * their tables. The conversion must be in place before CW-000003 asks for boxes to arrive as
 * pieces.
 */
#include "SampleTransfers.h"

#include "RowWriter.h"
#include "transfers/TransferDocument.h"
#include "transfers/TransferPosting.h"

#include <stdexcept>

namespace sampledata {

namespace {

using dbtool::RowWriter;

// Location codes and the default saving user for every document written here; each transfer and
// request starts at the warehouse or the pharmacy.
const QString Warehouse = QStringLiteral("18");
const QString Pharmacy = QStringLiteral("19");
const QString Emergency = QStringLiteral("20");
const QString Ward = QStringLiteral("21");
const QString Clerk = QStringLiteral("CLERK01");

// An item code with its average cost at the source location, which becomes the unit cost of any
// line or request built from it.
struct Stock {
    QString id;
    double average = 0;
};

// Items kept at both locations, packs (packing above 1) or pieces, in code order.
std::vector<Stock> keptAtBoth(db::Database& db, const QString& source, const QString& target, bool packs, int count)
{
    // The join on the target location keeps only items that have a row there too. Items with a
    // TransCode at the source and kit items are left out. %1 picks packs or pieces, and the
    // placeholders are bound target first, then source, as they appear in the text.
    std::vector<Stock> out;
    for (const db::Row& r : db.select(QStringLiteral("SELECT s.ItemID, s.AverageCost FROM tbInvent s "
                                                     "JOIN tbInvent t ON t.ItemID = s.ItemID AND t.LocationID = ? "
                                                     "JOIN tbInvMaster m ON m.ItemID = s.ItemID "
                                                     "WHERE s.LocationID = ? AND COALESCE(s.TransCode, '') = '' "
                                                     "AND COALESCE(m.KitID, '') = '' AND %1 "
                                                     "ORDER BY s.ItemID LIMIT ?")
                                          .arg(packs ? QStringLiteral("m.Packing > 1") : QStringLiteral("m.Packing <= 1")),
                                      {target, source, count}))
        out.push_back({r.text(QStringLiteral("ItemID")), r.money(QStringLiteral("AverageCost")).toDouble()});
    // Callers index the result by position (tablets[0] to tablets[3], pieces[0] and pieces[1]), so
    // a short result throws here instead of overrunning later.
    if (int(out.size()) < count)
        throw std::logic_error("the sample catalog has too few items for the sample transfers");
    return out;
}

// Only item, quantity and unit cost are set; every other line field keeps its default, so the
// transfer flag is off unless the caller sets it.
transfers::TransferLine lineOf(const Stock& item, double quantity)
{
    transfers::TransferLine l;
    l.itemId = item.id;
    l.quantity = quantity;
    l.unitCost = item.average;
    return l;
}

// With correction set, the header reuses the number of an earlier transfer, as the CW-000002
// correction does.
transfers::TransferHeader headerOf(const QString& source, const QString& target, const QString& number,
                                   const QDateTime& when, bool correction = false)
{
    transfers::TransferHeader h;
    h.transNum = number;
    h.transDate = when;
    h.locationId = source;
    h.targetLocationId = target;
    h.correction = correction;
    return h;
}

// Only the employee code is filled in; it is the user the saved transfer is recorded under.
transfers::SaveContext savedBy(const QString& user)
{
    transfers::SaveContext c;
    c.employeeCode = user;
    return c;
}

// Saves through the transfer entry's own save and returns the new record number, which post()
// needs. PH-000001 is the only document saved under the default Clerk.
qint64 save(db::Database& db, const transfers::TransferHeader& h, const std::vector<transfers::TransferLine>& lines,
            const QString& user = Clerk)
{
    return transfers::saveTransfer(db, h, lines, savedBy(user)).recordNumber;
}

// Posts as ADMIN at the given moment. Both options in the braced argument come from convert, and
// every call here leaves it false.
void post(db::Database& db, qint64 recordNumber, const QDateTime& when, bool convert = false)
{
    transfers::PostingContext c;
    c.userId = QStringLiteral("ADMIN");
    c.now = when;
    transfers::postTransfer(db, recordNumber, {convert, convert}, c);
}

// One requested item and amount; the unit cost comes from the Stock's average.
struct RequestLine {
    Stock item;
    double quantity;
};

// Writes the request header and its lines straight through RowWriter instead of an entry's save.
// Total is quantity times average cost: 120 units at an average of 2.50 give 300. Each line is
// marked for retail with both flags at 0, and the header is not a correction.
void request(db::Database& db, const QString& number, const QString& source, const QString& target,
             const QString& transNum, const QDateTime& when, const std::vector<RequestLine>& lines)
{
    RowWriter(db, QStringLiteral("tbInvWithDrawRequest"),
              {"DocumentNumber", "LocationID", "TargetLocationID", "TransNum", "TransDate", "CorrectionEntry"})
        .insert({number, source, target, transNum, when, 0});
    RowWriter details(db, QStringLiteral("tbInvWithDrawRequestDetails"),
                      {"DocumentNumber", "ItemID", "Quantity", "UnitCost", "Total", "ForRetail", "isADS", "isTrans"});
    for (const RequestLine& l : lines)
        details.insert({number, l.item.id, l.quantity, l.item.average, l.quantity * l.item.average,
                        QStringLiteral("Y"), 0, 0});
}

} // namespace

// The order of steps matters. Items are picked while only the opening data exist. The warehouse
// conversion comes before any document names the box. Each correction is saved after the transfer
// it corrects has been posted.
void loadTransfers(db::Database& db)
{
    // Packs going from the warehouse to the pharmacy; each of the four appears on at least one
    // transfer or request.
    const std::vector<Stock> tablets = keptAtBoth(db, Warehouse, Pharmacy, true, 4);
    // Pieces kept at the pharmacy and the emergency room, used by PH-000001 and RQ-0002.
    const std::vector<Stock> pieces = keptAtBoth(db, Pharmacy, Emergency, false, 2);
    const QDate march(2026, 3, 2);

    // Boxes of syringes arrive at the pharmacy as pieces, and convert into
    // them at the warehouse too.
    const std::optional<db::Row> pair = db.selectOne(
        QStringLiteral("SELECT b.ItemID, b.TransCode, w.AverageCost FROM tbInvent b "
                       "JOIN tbInvent w ON w.ItemID = b.ItemID AND w.LocationID = ? "
                       "WHERE b.LocationID = ? AND COALESCE(b.TransCode, '') <> '' ORDER BY b.ItemID LIMIT 1"),
        {Warehouse, Pharmacy});
    // The pharmacy needs at least one item with a TransCode that also has a warehouse row, or
    // there is nothing to convert.
    if (!pair)
        throw std::logic_error("the sample has no item converting into its pieces at the pharmacy");
    // The cost is the warehouse's average, since the box is transferred from there.
    const Stock box{pair->text(QStringLiteral("ItemID")), pair->money(QStringLiteral("AverageCost")).toDouble()};
    // The piece item the box converts into at the pharmacy.
    const QString piece = pair->text(QStringLiteral("TransCode"));
    // Gives the warehouse row of the box the same piece code, so a transfer from the warehouse can
    // convert it too.
    db.exec(QStringLiteral("UPDATE tbInvent SET TransCode = ? WHERE LocationID = ? AND ItemID = ?"),
            {piece, Warehouse, box.id});
    // The pieces kept at the warehouse as at the pharmacy, found by the
    // same opening count.
    const QString kept = QStringLiteral("ItemID, OnHand, ADSStock, isADSStock, LastInventoryCount, ManualCount, ItemStatus, "
                                        "Markup_In, Markup_Out, SellingPriceIn, SellingPriceOut, AverageCost, "
                                        "MinStockLevel, AveConsumption, isFloor, isCeiling, Floor, Ceiling, "
                                        "isConvenience, WithVAT, ListCost");
    // Copies the pharmacy's inventory row of the piece to the warehouse, keeping every listed
    // column's value: stock, prices, levels and count figures.
    db.exec(QStringLiteral("INSERT INTO tbInvent (LocationID, %1) SELECT ?, %1 FROM tbInvent "
                           "WHERE LocationID = ? AND ItemID = ?")
                .arg(kept),
            {Warehouse, Pharmacy, piece});
    // Copies only the piece's AD rows of the pharmacy stock card, so the warehouse card starts
    // from the same count as the copied row.
    db.exec(QStringLiteral("INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, SummaryCode, ItemType, Quantity, "
                           "Balance, RefNum, UserID) SELECT ?, ItemID, TransDate, SummaryCode, ItemType, Quantity, "
                           "Balance, RefNum, UserID FROM tbInvStockCard WHERE LocationID = ? AND ItemID = ? "
                           "AND SummaryCode = 'AD'"),
            {Warehouse, Pharmacy, piece});

    // Posted: to a ward, which keeps no stock, and to the pharmacy, with a
    // correction taking part of a line back.
    const QDateTime first(march, QTime(9, 0));
    // Saved and posted by ADMIN, with posting ten minutes (600 seconds) after the transfer's own
    // time.
    post(db, save(db, headerOf(Warehouse, Ward, QStringLiteral("CW-000001"), first),
                  {lineOf(tablets[0], 200), lineOf(tablets[1], 100)}, QStringLiteral("ADMIN")),
         first.addSecs(600));
    const QDateTime second(march.addDays(1), QTime(10, 30));
    // tablets[1] also went to the ward the day before, so the warehouse stock of that item falls
    // twice.
    post(db, save(db, headerOf(Warehouse, Pharmacy, QStringLiteral("CW-000002"), second),
                  {lineOf(tablets[1], 300), lineOf(tablets[2], 150), lineOf(tablets[3], 100)},
                  QStringLiteral("ADMIN")),
         second.addSecs(900));
    const QDateTime corrected(march.addDays(2), QTime(8, 15));
    // Same number as the transfer it corrects, one day later, with 50 of tablets[2]'s 150. It is
    // posted five minutes (300 seconds) after its own time.
    post(db, save(db, headerOf(Warehouse, Pharmacy, QStringLiteral("CW-000002"), corrected, true),
                  {lineOf(tablets[2], 50)}, QStringLiteral("ADMIN")),
         corrected.addSecs(300));

    // Waiting to be posted: boxes that arrive as pieces, and the pharmacy's
    // own transfer to the emergency room.
    transfers::TransferLine boxes = lineOf(box, 2);
    // Asks that the boxes arrive at the pharmacy as pieces; this depends on the conversion set up
    // above.
    boxes.transfer = true;
    save(db, headerOf(Warehouse, Pharmacy, QStringLiteral("CW-000003"), QDateTime(march.addDays(3), QTime(9, 45))),
         {boxes, lineOf(tablets[0], 100)}, QStringLiteral("ADMIN"));
    // The only document saved under the default Clerk, not ADMIN.
    save(db, headerOf(Pharmacy, Emergency, QStringLiteral("PH-000001"), QDateTime(march.addDays(3), QTime(14, 0))),
         {lineOf(pieces[0], 5), lineOf(pieces[1], 10)});

    // Open requests: for the warehouse and for the pharmacy.
    request(db, QStringLiteral("RQ-0001"), Warehouse, Pharmacy, QStringLiteral("CW-000004"),
            QDateTime(march.addDays(4), QTime(8, 0)), {{tablets[2], 120}, {tablets[3], 60}});
    // Asks for 4 of pieces[0], the same item PH-000001 sends 5 of.
    request(db, QStringLiteral("RQ-0002"), Pharmacy, Emergency, QStringLiteral("PH-000002"),
            QDateTime(march.addDays(4), QTime(8, 30)), {{pieces[0], 4}});
}

} // namespace sampledata
