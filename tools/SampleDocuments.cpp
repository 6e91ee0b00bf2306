/*
 * Writes the sample receiving documents. It reads catalog items already stocked at a location and
 * creates a piece item and a kit item with opening stock. It then writes receiving headers and
 * detail rows straight into the tables through RowWriter. Item and Line hold the figures each
 * detail row needs, and Document gathers a header with its lines for write(), which numbers the
 * record and adds a conversion or kit row for each flagged line. Only the first receipt and its
 * return are posted through receiving_docs::postDocument; the rest stay waiting. Order matters:
 * the box's TransCode must point at the piece item before write() reads it for a conversion line.
 */
#include "SampleDocuments.h"

#include "Pricing.h"
#include "RowWriter.h"
#include "SampleCatalog.h"
#include "model/ReceivingDocuments.h"
#include "receiving_docs/ReceivingPosting.h"

#include <cmath>
#include <stdexcept>

namespace sampledata {

namespace {

using dbtool::money;
using dbtool::RowWriter;
using dbtool::sellingPrice;

// Location codes used in every query and row of this file; Clerk is the user stamped on conversion
// and kit rows and on both postings.
const QString Pharmacy = QStringLiteral("19");
const QString Warehouse = QStringLiteral("18");
const QString Clerk = QStringLiteral("CLERK01");

// One item's figures as read from its master and stock rows; dividing listCost by packing gives
// the cost of a piece.
struct Item {
    QString id;
    QString name;
    int packing = 1;
    double listCost = 0; // a pack
    Money average;       // a piece
};

// Items of a supplier kept at a location, in code order, packs (packing
// above 1) or pieces.
std::vector<Item> itemsOf(db::Database& db, const QString& supplier, const QString& location, bool packs, int count)
{
    // Built from an inner join with tbInvent, so only items that have a stock row at the location
    // come back.
    std::vector<Item> out;
    // Only one of two fixed packing conditions is spliced into the text; location, supplier and
    // count are bound as parameters.
    for (const db::Row& r : db.select(QStringLiteral("SELECT m.ItemID, m.ItemName, m.Packing, m.ListCost, i.AverageCost "
                                                     "FROM tbInvMaster m JOIN tbInvent i ON i.ItemID = m.ItemID "
                                                     "AND i.LocationID = ? WHERE m.SupplierID = ? AND %1 "
                                                     "ORDER BY m.ItemID LIMIT ?")
                                          .arg(packs ? QStringLiteral("m.Packing > 1") : QStringLiteral("m.Packing <= 1")),
                                      {location, supplier, count}))
        out.push_back({r.text(QStringLiteral("ItemID")), r.text(QStringLiteral("ItemName")),
                       int(r.integer(QStringLiteral("Packing"))), r.number(QStringLiteral("ListCost")),
                       r.money(QStringLiteral("AverageCost"))});
    // Throws rather than returning fewer items, so callers may index up to count - 1 without
    // checking.
    if (int(out.size()) < count)
        throw std::logic_error("the sample catalog has too few items for the sample documents");
    return out;
}

// A line defaults to no lot, an invalid expiry, "N" for all locations, and neither conversion nor
// kit break.
struct Line {
    Line(Item i, double q, QString lotNumber = {}, QDate expiryDate = {}, QString all = QStringLiteral("N"))
        : item(std::move(i)), quantity(q), lot(std::move(lotNumber)), expiry(expiryDate), allLocations(std::move(all))
    {
    }
    Item item;
    double quantity = 0;       // packs of a receipt, pieces of a return
    QString lot;
    QDate expiry;
    QString allLocations;
    bool convert = false;
    bool breakKit = false;
    qint64 orderRecord = 0;    // the order line a receipt serves
    // The order line's sequence number; stays zero, like orderRecord, when the receipt serves no
    // order.
    qint64 orderSequence = 0;
};

// Built positionally with brace initialisation below, so the field order (kind, location,
// supplier, number, order, type, time, remarks, lines) must not change; orderRecord is set
// afterwards only for a receipt against an order.
struct Document {
    QString kind;              // "PU" or "RS"
    QString location;
    QString supplier;
    QString number;            // the invoice of a receipt, the credit memo of a return
    QString order;             // the order of a receipt, the returned invoice of a return
    // Returns in this file pass 0; write() marks a receipt Regular only when this is 1.
    int purchaseType = 1;
    QDateTime when;
    QString remarks;
    std::vector<Line> lines;
    qint64 orderRecord = 0;    // the one order a receipt serves
};

// Whether the receipt is of the purchase type (3 free goods, 4 donation).
int purchaseFlag(const Document& d, int type)
{
    // Any return gets 0 whatever its purchase type, because the kind is checked first.
    return d.kind == QLatin1String("PU") && d.purchaseType == type ? 1 : 0;
}

// Inserts one header row, one detail row per line, and a conversion or kit row for each line
// flagged so, and returns the record number so the caller can post it.
qint64 write(db::Database& db, const Document& d)
{
    // The same record number ties the header, details, conversions and kit rows together.
    const qint64 n = model::nextReceivingRecordNumber(db);
    const bool receipt = d.kind == QLatin1String("PU");
    // Receipts get "New" as RRNumber and their purchase type in PU_ID; returns get nulls there and
    // carry the returned invoice in DocNum. The invoice date equals the transaction time, and the
    // emergency, correction and old-record fields are zero.
    RowWriter(db, QStringLiteral("tbInvRRHeader"),
              {"RecordNumber", "SummaryCode", "RRNumber", "LocationID", "SupplierID", "TransDate", "TransNum",
               "PONumber", "DocNum", "PORecordNumber", "PU_ID", "InvoiceDate", "Remarks", "EmergencyPurchase",
               "CorrectionEntry", "OldRecordNumber"})
        .insert({n, d.kind, receipt ? QStringLiteral("New") : QString(), d.location, d.supplier, d.when, d.number,
                 d.order, receipt ? QVariant() : QVariant(d.order), d.orderRecord,
                 receipt ? QVariant(d.purchaseType) : QVariant(), d.when, d.remarks,
                 0, 0, 0});
    RowWriter lines(db, QStringLiteral("tbInvRRDetails"),
                    {"RecordNumber", "ItemID", "Quantity", "Packing", "ListCost", "NetCost", "TotalNetCost",
                     "AverageCost", "Discount", "Deal1", "Deal2", "VAT", "VatInclusive", "LotNumber", "ExpirationDate",
                     "FreeGoods", "Donation", "Regular", "PORecordNumber", "POSequenceNumber", "isADS", "isTrans",
                     "isConvertKit", "isUpdateAllLoc"});
    RowWriter conversions(db, QStringLiteral("tbinvItemTransfer"),
                          {"RecordNumber", "ReceivingItem", "SourceItem", "SourceLocation", "QtyTransferred",
                           "Packing", "ListCostSource", "CostPerUnit", "UserID"});
    RowWriter kits(db, QStringLiteral("tbInvKitConvert"),
                   {"RecordNumber", "ItemID", "LocationID", "Quantity", "Packing", "ListCost", "UserID", "DocNum"});
    for (const Line& l : d.lines) {
        const Item& it = l.item;
        // A receipt counts packs at the pack's list cost; a return counts
        // pieces at their average cost.
        const double unitCost = receipt ? it.listCost / it.packing : it.average.toDouble();
        // For a receipt of 2 packs of 10 at a pack cost of 120, unitCost is 12 and total 240; for
        // a return of 5 pieces averaging 3.50, unitCost is 3.50 and total 17.50.
        const double total = receipt ? it.listCost * l.quantity : unitCost * l.quantity;
        // The ListCost column holds the pack cost on a receipt but the piece cost on a return, and
        // Packing is null on a return; discount, deals and VAT are zero.
        lines.insert({n, it.id, l.quantity, receipt ? QVariant(it.packing) : QVariant(), receipt ? it.listCost : unitCost,
                      unitCost, total, money(it.average), 0.0, 0.0, 0.0, 0.0, QStringLiteral("N"), l.lot,
                      l.expiry.isValid() ? QVariant(l.expiry.startOfDay()) : QVariant(), purchaseFlag(d, 3),
                      purchaseFlag(d, 4), receipt && d.purchaseType == 1 ? 1 : 0, l.orderRecord, l.orderSequence, 0,
                      l.convert ? 1 : 0,
                      l.breakKit ? 1 : 0, receipt ? l.allLocations : QString()});
        // The item's TransCode at this location names the piece item the box converts into, so it
        // has to be set before the document is written.
        if (l.convert) {
            const QVariant pieceItem =
                db.scalar(QStringLiteral("SELECT TransCode FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
                          {d.location, it.id});
            // Records the box as the source and the piece item as the one received, with the cost
            // of one piece.
            conversions.insert({n, pieceItem, it.id, d.location, l.quantity, it.packing, it.listCost,
                                it.listCost / it.packing, Clerk});
        }
        // The kit row carries the document number in DocNum, linking the break-down to this
        // report.
        if (l.breakKit)
            kits.insert({n, it.id, d.location, l.quantity, it.packing, it.listCost, Clerk, d.number});
    }
    return n;
}

// Reads the highest code as text, adds one and pads to five digits: "00231" gives "00232". An
// empty table yields a null maximum, which converts to 0, so the first code is "00001".
QString nextItemCode(db::Database& db)
{
    const qint64 highest = db.scalar(QStringLiteral("SELECT MAX(ItemID) FROM tbInvMaster")).toString().toLongLong();
    return QStringLiteral("%1").arg(highest + 1, 5, 10, QLatin1Char('0'));
}

// A master item copied from another with its own code, name and packing,
// kept at the pharmacy with `onHand` found by the opening count.
Item addItemLike(db::Database& db, const Item& like, const QString& name, const QString& description, int packing,
                 double listCost, double onHand, const QDateTime& counted, const QString& kitId = {})
{
    // The new item's average is the cost of one piece: a list cost of 24 over a packing of 12
    // gives 2.
    const QString code = nextItemCode(db);
    const Money average = Money::fromDouble(listCost / packing);
    // The model item must already be in tbInvMaster; the row is dereferenced without a check.
    const db::Row m = *db.selectOne(
        QStringLiteral("SELECT SupplierID, GenericID, ItemClassificationID, UnitOfMeasureID, GroupCode, ItemCategory, "
                       "MarkupIn, MarkupOut, isHighAlert, isRefrigerated FROM tbInvMaster WHERE ItemID = ?"),
        {like.id});
    // The name is cut to 30 characters and the description to 50, and the returned Item carries
    // the same cut name; KitID stays null unless a kit is given.
    RowWriter(db, QStringLiteral("tbInvMaster"),
              {"ItemID", "ItemName", "ItemDesc", "ItemStatus", "SupplierID", "GenericID", "ItemClassificationID",
               "UnitOfMeasureID", "GroupCode", "ItemCategory", "Packing", "ListCost", "AverageCost", "MarkupIn",
               "MarkupOut", "OralInject", "IsSeniorDiscounted", "WithLOTNumber", "WithByProduct", "WithContract",
               "IncludeInStatement", "isHighAlert", "isRefrigerated", "KitID"})
        .insert({code, name.left(30), description.left(50), 0, m.value(QStringLiteral("SupplierID")),
                 m.value(QStringLiteral("GenericID")), m.value(QStringLiteral("ItemClassificationID")),
                 m.value(QStringLiteral("UnitOfMeasureID")), m.value(QStringLiteral("GroupCode")),
                 m.value(QStringLiteral("ItemCategory")), packing, listCost, money(average),
                 m.value(QStringLiteral("MarkupIn")), m.value(QStringLiteral("MarkupOut")), QStringLiteral("X"), 0, 0,
                 0, 0, 1, m.value(QStringLiteral("isHighAlert")), m.value(QStringLiteral("isRefrigerated")),
                 kitId.isEmpty() ? QVariant() : QVariant(kitId)});
    // The markups come from the model item's pharmacy stock row, so that item must be stocked at
    // the pharmacy.
    const db::Row stock = *db.selectOne(QStringLiteral("SELECT Markup_In, Markup_Out FROM tbInvent "
                                                       "WHERE LocationID = ? AND ItemID = ?"),
                                        {Pharmacy, like.id});
    // Both selling prices come from the piece average and each markup. The floor is a quarter of
    // the opening stock rounded up and the ceiling is double it: 40 on hand gives 10 and 80, and 6
    // gives 2 and 12.
    RowWriter(db, QStringLiteral("tbInvent"),
              {"LocationID", "ItemID", "OnHand", "ADSStock", "isADSStock", "LastInventoryCount", "ManualCount",
               "ItemStatus", "Markup_In", "Markup_Out", "SellingPriceIn", "SellingPriceOut", "AverageCost",
               "MinStockLevel", "AveConsumption", "isFloor", "isCeiling", "Floor", "Ceiling", "isConvenience", "WithVAT",
               "ListCost"})
        .insert({Pharmacy, code, onHand, 0.0, 0, counted, onHand, 0, stock.value(QStringLiteral("Markup_In")),
                 stock.value(QStringLiteral("Markup_Out")),
                 money(sellingPrice(average, stock.number(QStringLiteral("Markup_In")))),
                 money(sellingPrice(average, stock.number(QStringLiteral("Markup_Out")))), money(average), 0.0, 0.0, 1,
                 1, std::ceil(onHand / 4), onHand * 2, 0, 0, 0.0});
    // The new item starts from nothing, so the opening line's balance equals its quantity.
    RowWriter(db, QStringLiteral("tbInvStockCard"),
              {"LocationID", "ItemID", "TransDate", "SummaryCode", "ItemType", "Quantity", "Balance", "RefNum", "UserID"})
        .insert({Pharmacy, code, counted, QStringLiteral("AD"), QStringLiteral("P"), onHand, onHand,
                 QStringLiteral("OPENING"), QStringLiteral("ADMIN")});
    // The adjustment runs from 0 to the counted stock, matching the stock card line above.
    RowWriter(db, QStringLiteral("tbInvAdjustment"),
              {"LocationID", "ItemID", "TransNum", "TransDate", "OldBalance", "NewBalance", "AverageCost",
               "CorrectionDate", "UserID", "Purpose"})
        .insert({Pharmacy, code, QStringLiteral("OPENING"), counted, 0.0, onHand, money(average), counted,
                 QStringLiteral("ADMIN"), QStringLiteral("OPENING BALANCE")});
    return {code, name.left(30), packing, listCost, average};
}

// A delivery against an open order that brings its lines in full but the
// first, which comes half short: saved as the entry saves it, serving the
// order's lines. Posted, it leaves that line and the order back-ordered,
// to be re-ordered from the order list's "FOR RE-PO".
// Two days after the order was placed.
void receiveOrderShort(db::Database& db, const QString& poNumber, const QString& invoice)
{
    // The order must exist; its row is dereferenced without a check.
    const db::Row order = *db.selectOne(
        QStringLiteral("SELECT RecordNumber, SupplierID, LocationID, OrderDate FROM tbInvPOHeader WHERE PONumber = ?"),
        {poNumber});
    // Received two days after the order date, at a fixed time of day.
    const QDateTime when(order.dateTime(QStringLiteral("OrderDate")).date().addDays(2), QTime(9, 20));
    Document d{QStringLiteral("PU"), order.text(QStringLiteral("LocationID")), order.text(QStringLiteral("SupplierID")),
               invoice, poNumber, 1, when, QStringLiteral("PARTIAL DELIVERY, THE REST TO FOLLOW"), {}};
    d.orderRecord = order.integer(QStringLiteral("RecordNumber"));
    for (const db::Row& r : db.select(
             QStringLiteral("SELECT o.SequenceNumber, o.ItemID, o.Quantity, o.Packing, o.UnitCost, m.ItemName, "
                            "i.AverageCost FROM tbInvPODetails o JOIN tbInvMaster m ON m.ItemID = o.ItemID "
                            "JOIN tbInvent i ON i.ItemID = o.ItemID AND i.LocationID = ? "
                            "WHERE o.RecordNumber = ? ORDER BY o.SequenceNumber"),
             {d.location, d.orderRecord})) {
        // The order's unit cost is taken as the pack's list cost, so write() prices the line as
        // the order did.
        const Item it{r.text(QStringLiteral("ItemID")), r.text(QStringLiteral("ItemName")),
                      int(r.integer(QStringLiteral("Packing"))), r.number(QStringLiteral("UnitCost")),
                      r.money(QStringLiteral("AverageCost"))};
        const double ordered = r.number(QStringLiteral("Quantity"));
        // Only the first line, the one with no line before it, comes short at half the order
        // rounded down (7 ordered gives 3); each lot number is numbered by the line's position.
        Line l(it, d.lines.empty() ? std::floor(ordered / 2) : ordered,
               QStringLiteral("L26D%1").arg(d.lines.size() + 1), QDate(2028, 6, 30));
        l.orderRecord = d.orderRecord;
        l.orderSequence = r.integer(QStringLiteral("SequenceNumber"));
        d.lines.push_back(l);
    }
    const qint64 n = write(db, d);
    // Marks the order lines this report serves as served once its rows exist.
    model::setOrderLinesOfReport(db, n, model::OrderLineStatus::Served);
}

// Posting context that stamps the clerk and a given moment on a posting.
receiving_docs::PostingContext postedAt(const QDateTime& when)
{
    receiving_docs::PostingContext c;
    c.userId = Clerk;
    c.moment = when;
    return c;
}

} // namespace

// The item picks below are indexed directly: six drugs, four supplies, two piece items and two
// warehouse items, each group in code order.
void loadReceivingDocuments(db::Database& db, const QDateTime& openingCount)
{
    const std::vector<Item> drugs = itemsOf(db, QStringLiteral("1"), Pharmacy, true, 6);
    const std::vector<Item> supplies = itemsOf(db, QStringLiteral("6"), Pharmacy, true, 4);
    const std::vector<Item> pieces = itemsOf(db, QStringLiteral("2"), Pharmacy, false, 2);
    const std::vector<Item> warehouse = itemsOf(db, QStringLiteral("4"), Warehouse, true, 2);

    // A delivery of boxes the pharmacy breaks into pieces, and a kit it
    // breaks into its items.
    const Item box = supplies[0];
    // The piece item costs one box's list cost divided by its packing and opens with 40 at the
    // pharmacy.
    const Item piece =
        addItemLike(db, box, box.name + QStringLiteral(" PC"), catalog::packDescription(1, QStringLiteral("PIECE")), 1,
                    box.listCost / box.packing, 40, openingCount);
    // Links the box to its piece item at the pharmacy; write() reads this for the conversion line.
    db.exec(QStringLiteral("UPDATE tbInvent SET TransCode = ? WHERE LocationID = ? AND ItemID = ?"),
            {piece.id, Pharmacy, box.id});
    const QString kitId = QStringLiteral("1");
    double kitCost = 0;
    RowWriter parts(db, QStringLiteral("tbInvKitItems"), {"KitID", "ItemID", "ItemStatus", "Quantity", "ListCost", "ForRetail"});
    // The kit holds supplies 1 to 3 in quantities 1, 2 and 3, costed per piece: pieces at 2, 3 and
    // 5 add up to 2 + 6 + 15 = 23.
    for (int i = 1; i <= 3; ++i) {
        const Item& part = supplies[size_t(i)];
        const double each = part.listCost / part.packing;
        parts.insert({kitId, part.id, 0, double(i), each, QStringLiteral("Y")});
        kitCost += each * i;
    }
    RowWriter(db, QStringLiteral("tbInvKit"), {"KitID", "Kit", "Active"})
        .insert({kitId, QStringLiteral("IV START KIT"), QStringLiteral("A")});
    // The kit item's list cost is that sum rounded to cents, and it opens with 6 kits on hand.
    const Item kit = addItemLike(db, supplies[1], QStringLiteral("IV START KIT"), QStringLiteral("PER KIT"), 1,
                                 std::round(kitCost * 100) / 100, 6, openingCount, kitId);

    const QDate expiry(2027, 12, 31);
    const QString PU = QStringLiteral("PU");
    const QString RS = QStringLiteral("RS");
    std::vector<Line> delivery;
    // Four drugs in 2, 3, 4 and 5 packs, with lots L26A1 to L26A4 sharing one expiry.
    for (int i = 0; i < 4; ++i)
        delivery.emplace_back(drugs[size_t(i)], double(2 + i), QStringLiteral("L26A%1").arg(i + 1), expiry);
    const Document received{PU, Pharmacy, QStringLiteral("1"), QStringLiteral("SI-10231"), QStringLiteral("PH-2026-0004"),
                            1, QDateTime(QDate(2026, 1, 15), QTime(9, 30)), QStringLiteral("MONTHLY DELIVERY"), delivery};
    // Posted half an hour after the delivery arrived.
    receiving_docs::postDocument(db, write(db, received), PU, postedAt(received.when.addSecs(1800)));
    // Returns 5 pieces of the second drug's lot, naming the posted receipt's invoice as the
    // returned one.
    const Document returned{RS, Pharmacy, QStringLiteral("1"), QStringLiteral("CM-00001"), received.number, 0,
                            QDateTime(QDate(2026, 1, 20), QTime(14, 0)), QStringLiteral("DAMAGED IN TRANSIT"),
                            {Line(drugs[1], 5, QStringLiteral("L26A2"), expiry)}};
    receiving_docs::postDocument(db, write(db, returned), RS, postedAt(returned.when));

    // Waiting to be posted.
    Line boxes(box, 2);
    // This unposted receipt asks for the boxes to become pieces and the kits to be broken down,
    // beside one plain line.
    boxes.convert = true;
    Line kits(kit, 3);
    kits.breakKit = true;
    write(db, {PU, Pharmacy, QStringLiteral("6"), QStringLiteral("DR-55120"), QStringLiteral("PH-2026-0007"), 1,
               QDateTime(QDate(2026, 2, 3), QTime(10, 15)), QStringLiteral("BOXES TO PIECES, KITS TO ITEMS"),
               {boxes, kits, Line(supplies[3], 1)}});
    // Type 2 receipt of piece items with no order.
    write(db, {PU, Pharmacy, QStringLiteral("2"), QStringLiteral("OR-7781"), QString(), 2,
               QDateTime(QDate(2026, 2, 5), QTime(16, 40)), QStringLiteral("EMERGENCY PURCHASE FOR THE ER"),
               {Line(pieces[0], 10), Line(pieces[1], 4)}});
    // Free goods (type 3) received at the warehouse.
    write(db, {PU, Warehouse, QStringLiteral("4"), QStringLiteral("FG-0412"), QString(), 3,
               QDateTime(QDate(2026, 2, 6), QTime(8, 45)), QStringLiteral("FREE GOODS WITH THE DECEMBER ORDER"),
               {Line(warehouse[0], 1), Line(warehouse[1], 2)}});
    // A second return against the same invoice, left unposted.
    write(db, {RS, Pharmacy, QStringLiteral("1"), QStringLiteral("CM-00002"), received.number, 0,
               QDateTime(QDate(2026, 2, 10), QTime(11, 0)), QStringLiteral("NEAR EXPIRY"),
               {Line(drugs[2], 3, QStringLiteral("L26A3"), expiry)}});
    // Receives the order numbered "4" short and leaves the report unposted.
    receiveOrderShort(db, QStringLiteral("4"), QStringLiteral("SI-10388"));
}

} // namespace sampledata
