/*
 * Writes the master data and the documents that receiving tests start from: locations, suppliers,
 * items, stock and counts, receiving reports, conversion and kit tags, kits, and order lines.
 * Every row goes through fixtures::insert. `with` lays the caller's columns over each function's
 * defaults. `orNull` stores an empty text as NULL. addKit also updates the kit item's tbInvMaster
 * row, so it expects that item to be added first.
 */
#include "support/ReceivingFixtures.h"

#include "support/Fixtures.h"

namespace fixtures {

namespace {

// `defaults` is taken by value and returned with the caller's columns laid over it. For example,
// addItem(db, "A", {{"Packing", 10}}) gives Packing 10 and keeps ItemName "ITEM A".
QVariantMap with(QVariantMap defaults, const QVariantMap& columns)
{
    for (auto it = columns.begin(); it != columns.end(); ++it)
        defaults.insert(it.key(), it.value());
    return defaults;
}

// An empty text, null or not, is stored as NULL, so a query that tests for NULL finds it.
QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// An active warehouse location that is not a dispensing area.
void addLocation(db::Database& db, const QString& id, const QString& name, const QString& rrPrefix,
                 const QString& inventoryType)
{
    insert(db, QStringLiteral("tbInvLocation"),
           {{QStringLiteral("LocationID"), id},
            {QStringLiteral("Location"), name},
            {QStringLiteral("Status"), QStringLiteral("A")},
            {QStringLiteral("IsWareHouse"), 1},
            {QStringLiteral("isDispensingArea"), 0},
            {QStringLiteral("RRPrefix"), rrPrefix},
            {QStringLiteral("InventoryType"), inventoryType}});
}

void addSupplier(db::Database& db, const QString& id, const QString& name)
{
    insert(db, QStringLiteral("tbInvSupplier"),
           {{QStringLiteral("SupplierID"), id}, {QStringLiteral("SupplierName"), name},
            {QStringLiteral("Status"), QStringLiteral("A")}});
}

// The defaults are a name of "ITEM " plus the code, status 0, packing 1 and zero costs. `columns`
// may replace any of them, the ItemID too.
void addItem(db::Database& db, const QString& code, const QVariantMap& columns)
{
    insert(db, QStringLiteral("tbInvMaster"),
           with({{QStringLiteral("ItemID"), code},
                 {QStringLiteral("ItemName"), QStringLiteral("ITEM ") + code},
                 {QStringLiteral("ItemDesc"), QStringLiteral("TAB")},
                 {QStringLiteral("ItemStatus"), 0},
                 {QStringLiteral("Packing"), 1},
                 {QStringLiteral("ListCost"), 0.0},
                 {QStringLiteral("AverageCost"), 0.0}},
                columns));
}

// A stock row with nothing on hand and zero markups and average cost.
void keepAt(db::Database& db, const QString& location, const QString& item, const QVariantMap& columns)
{
    insert(db, QStringLiteral("tbInvent"),
           with({{QStringLiteral("LocationID"), location},
                 {QStringLiteral("ItemID"), item},
                 {QStringLiteral("OnHand"), 0.0},
                 {QStringLiteral("ItemStatus"), 0},
                 {QStringLiteral("Markup_In"), 0.0},
                 {QStringLiteral("Markup_Out"), 0.0},
                 {QStringLiteral("AverageCost"), 0.0}},
                columns));
}

// The inner `with` sets OnHand, ManualCount and LastInventoryCount, and `columns` may still
// replace them. The stock-card row below always takes `onHand` and `moment` as passed, even when
// `columns` changes OnHand.
void countedAt(db::Database& db, const QString& location, const QString& item, double onHand,
               const QDateTime& moment, const QVariantMap& columns)
{
    keepAt(db, location, item,
           with({{QStringLiteral("OnHand"), onHand},
                 {QStringLiteral("ManualCount"), onHand},
                 {QStringLiteral("LastInventoryCount"), moment}},
                columns));
    // An opening adjustment ("AD") whose quantity and balance both equal the count.
    insert(db, QStringLiteral("tbInvStockCard"),
           {{QStringLiteral("LocationID"), location},
            {QStringLiteral("ItemID"), item},
            {QStringLiteral("TransDate"), moment},
            {QStringLiteral("SummaryCode"), QStringLiteral("AD")},
            {QStringLiteral("ItemType"), QStringLiteral("P")},
            {QStringLiteral("Quantity"), onHand},
            {QStringLiteral("Balance"), onHand},
            {QStringLiteral("RefNum"), QStringLiteral("OPENING")}});
}

// Unlike postedReport, each line's costs are written as given, with nothing derived. DocNum
// carries the PO number only for kind "RS", and is NULL otherwise.
void addReport(db::Database& db, const Report& r)
{
    insert(db, QStringLiteral("tbInvRRHeader"),
           {{QStringLiteral("RecordNumber"), r.recordNumber},
            {QStringLiteral("SummaryCode"), r.kind},
            {QStringLiteral("RRNumber"), r.rrNumber},
            {QStringLiteral("Status"), r.status},
            {QStringLiteral("LocationID"), r.location},
            {QStringLiteral("SupplierID"), r.supplier},
            {QStringLiteral("TransDate"), r.transDate},
            {QStringLiteral("TransNum"), r.transNum},
            {QStringLiteral("PONumber"), r.poNumber},
            {QStringLiteral("DocNum"), r.kind == QLatin1String("RS") ? QVariant(r.poNumber) : QVariant()},
            {QStringLiteral("PORecordNumber"), 0},
            {QStringLiteral("PU_ID"), r.purchaseType},
            {QStringLiteral("Remarks"), r.remarks},
            {QStringLiteral("CorrectionEntry"), r.correction ? 1 : 0},
            {QStringLiteral("OldRecordNumber"), 0},
            {QStringLiteral("Voucher"), r.voucher}});
    // An empty line PO number is stored as NULL. isADS is stored as 1 or 0.
    for (const ReportLine& l : r.lines)
        insert(db, QStringLiteral("tbInvRRDetails"),
               {{QStringLiteral("RecordNumber"), r.recordNumber},
                {QStringLiteral("ItemID"), l.item},
                {QStringLiteral("Quantity"), l.quantity},
                {QStringLiteral("Packing"), l.packing},
                {QStringLiteral("ListCost"), l.listCost},
                {QStringLiteral("NetCost"), l.netCost},
                {QStringLiteral("TotalNetCost"), l.totalNetCost},
                {QStringLiteral("AverageCost"), l.averageCost},
                {QStringLiteral("isADS"), l.ads ? 1 : 0},
                {QStringLiteral("isUpdateAllLoc"), l.updateAllLocations},
                {QStringLiteral("LotNumber"), l.lotNumber},
                {QStringLiteral("ExpirationDate"), l.expiry},
                {QStringLiteral("PORecordNumber"), l.poRecord},
                {QStringLiteral("POSequenceNumber"), l.poSequence},
                {QStringLiteral("PONumber"), orNull(l.poNumber)}});
}

// An empty status and a packing of 0 or less are stored as NULL. Every tag is written under the
// user CLERK01.
void addItemConversionTag(db::Database& db, qint64 recordNumber, const QString& sourceItem,
                          const QString& receivingItem, const QString& location, double quantity,
                          const QString& status, int packing)
{
    insert(db, QStringLiteral("tbinvItemTransfer"),
           {{QStringLiteral("RecordNumber"), recordNumber},
            {QStringLiteral("ReceivingItem"), receivingItem},
            {QStringLiteral("Status"), orNull(status)},
            {QStringLiteral("SourceItem"), sourceItem},
            {QStringLiteral("SourceLocation"), location},
            {QStringLiteral("QtyTransferred"), quantity},
            {QStringLiteral("Packing"), packing > 0 ? QVariant(packing) : QVariant()},
            {QStringLiteral("UserID"), QStringLiteral("CLERK01")}});
}

// The same conventions as the conversion tag: an empty status and a non-positive packing become
// NULL.
void addKitTag(db::Database& db, qint64 recordNumber, const QString& kitItem, const QString& location,
               double quantity, const QString& status, int packing)
{
    insert(db, QStringLiteral("tbInvKitConvert"),
           {{QStringLiteral("RecordNumber"), recordNumber},
            {QStringLiteral("Status"), orNull(status)},
            {QStringLiteral("ItemID"), kitItem},
            {QStringLiteral("LocationID"), location},
            {QStringLiteral("Quantity"), quantity},
            {QStringLiteral("Packing"), packing > 0 ? QVariant(packing) : QVariant()},
            {QStringLiteral("UserID"), QStringLiteral("CLERK01")}});
}

void addKit(db::Database& db, const QString& kitId, const QString& kitItem, const std::vector<KitPart>& parts)
{
    insert(db, QStringLiteral("tbInvKit"),
           {{QStringLiteral("KitID"), kitId}, {QStringLiteral("Kit"), QStringLiteral("KIT ") + kitId},
            {QStringLiteral("Active"), QStringLiteral("A")}});
    // Links the master item to the kit. If no tbInvMaster row has that ItemID, this changes no
    // row.
    db.exec(QStringLiteral("UPDATE tbInvMaster SET KitID = ? WHERE ItemID = ?"), {kitId, kitItem});
    // One active row per part, in the order of `parts`, with its quantity and list cost.
    for (const KitPart& p : parts)
        insert(db, QStringLiteral("tbInvKitItems"),
               {{QStringLiteral("KitID"), kitId},
                {QStringLiteral("ItemID"), p.item},
                {QStringLiteral("ItemStatus"), 0},
                {QStringLiteral("Quantity"), p.quantity},
                {QStringLiteral("ListCost"), p.listCost}});
}

// A bare order line with just its keys, item and status, and no header row. An empty status is
// stored as NULL.
void addOrderLine(db::Database& db, qint64 orderRecord, const QString& poNumber, qint64 sequence,
                  const QString& item, const QString& status)
{
    insert(db, QStringLiteral("tbInvPODetails"),
           {{QStringLiteral("RecordNumber"), orderRecord},
            {QStringLiteral("PONumber"), poNumber},
            {QStringLiteral("SequenceNumber"), sequence},
            {QStringLiteral("ItemID"), item},
            {QStringLiteral("OrderStatus"), orNull(status)}});
}

} // namespace fixtures
