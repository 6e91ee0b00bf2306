#include "receiving_docs/ReceivingPosting.h"

#include "app/CurrentUser.h"
#include "app/Session.h"
#include "model/ReceivingDocuments.h"
#include "movements/Conversions.h"
#include "receiving_docs/receiving_docs_procedures.h"

#include <QHash>

namespace receiving_docs {

namespace {

const QString Receipt = QStringLiteral("PU");

struct Header {
    QString locationId;
    QString supplierId;
    QString transNum;
    QString poNumber;
    bool correction = false;
};

Header readHeader(db::Database& db, qint64 recordNumber)
{
    const db::Row r = *db.selectOne(QStringLiteral("SELECT LocationID, SupplierID, TransNum, PONumber, CorrectionEntry "
                                                   "FROM tbInvRRHeader WHERE RecordNumber = ?"),
                                    {recordNumber});
    return {r.text(QStringLiteral("LocationID")), r.text(QStringLiteral("SupplierID")),
            r.text(QStringLiteral("TransNum")), r.text(QStringLiteral("PONumber")),
            r.flag(QStringLiteral("CorrectionEntry"))};
}

// The movement of the document's lines. A receipt moves packs x packing
// unless receiving is in stock units; a return moves its quantity as
// stored. Only what a receipt that is not a correction brings in, outside
// ADS stock, is valued into the averages.
movements::Movement movementOf(db::Database& db, qint64 recordNumber, bool receipt, const Header& h,
                               const PostingContext& context, const QDateTime& moment)
{
    movements::Movement m;
    m.code = receipt ? Receipt : QStringLiteral("RS");
    m.locationId = h.locationId;
    m.moment = moment;
    m.refNum = h.transNum;
    m.counterpart = h.supplierId.trimmed();
    m.recordNumber = recordNumber;
    m.userId = context.userId;
    m.masterAverage = receipt && !h.correction;
    const std::vector<db::Row> lines = db.select(
        QStringLiteral("SELECT ItemID, Quantity, Packing, NetCost, TotalNetCost, ExpirationDate, LotNumber, isADS "
                       "FROM tbInvRRDetails WHERE RecordNumber = ? ORDER BY RowID"),
        {recordNumber});
    for (const db::Row& r : lines) {
        movements::Line l;
        l.itemId = r.text(QStringLiteral("ItemID"));
        l.quantity = r.number(QStringLiteral("Quantity"));
        l.netCost = r.value(QStringLiteral("NetCost"));
        l.expiry = r.dateTime(QStringLiteral("ExpirationDate"));
        if (receipt) {
            if (!context.stockUnits)
                l.quantity *= r.isNull(QStringLiteral("Packing")) ? 1.0 : r.number(QStringLiteral("Packing"));
            l.ads = r.flag(QStringLiteral("isADS"));
            l.amount = r.value(QStringLiteral("TotalNetCost"));
            l.lotNumber = r.value(QStringLiteral("LotNumber"));
            if (!h.correction && !l.ads)
                l.value = Money::fromDouble(r.number(QStringLiteral("TotalNetCost")));
        }
        m.lines.push_back(l);
    }
    return m;
}

struct PricedItem {
    QString itemId;
    double unitCost = 0;
    double packing = 1;
    double averageCost = 0;
};

// The items whose lines ask for the prices of every location, with the
// figures the prices are made of: the largest line list cost, packing and
// stored average cost.
std::vector<PricedItem> itemsForAllLocations(db::Database& db, qint64 recordNumber)
{
    std::vector<PricedItem> out;
    for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID, MAX(ListCost) AS UnitCost, MAX(Packing) AS Packing, "
                                                     "MAX(AverageCost) AS AverageCost, MAX(isUpdateAllLoc) AS Marked "
                                                     "FROM tbInvRRDetails WHERE RecordNumber = ? GROUP BY ItemID "
                                                     "ORDER BY ItemID"),
                                      {recordNumber})) {
        if (r.text(QStringLiteral("Marked")) != QLatin1String("Y"))
            continue;
        const double packing = r.number(QStringLiteral("Packing"));
        out.push_back({r.text(QStringLiteral("ItemID")), r.number(QStringLiteral("UnitCost")),
                       packing > 0 ? packing : 1.0, r.number(QStringLiteral("AverageCost"))});
    }
    return out;
}

// The cost the prices of every location are made of: the list cost, per
// piece when prices follow the list cost and receiving counts packs.
double priceCost(const PricedItem& item, const PostingContext& context)
{
    return context.listCostPrices && !context.stockUnits ? item.unitCost / item.packing : item.unitCost;
}

// Every location's prices of the item from its own markups, unrounded. On
// the average-cost basis a NULL markup counts as 100; on the list-cost
// basis it leaves the price NULL.
void updatePricesEverywhere(db::Database& db, const std::vector<PricedItem>& items, const PostingContext& context)
{
    const QString in = context.listCostPrices ? QStringLiteral("Markup_In") : QStringLiteral("COALESCE(Markup_In, 100)");
    const QString out =
        context.listCostPrices ? QStringLiteral("Markup_Out") : QStringLiteral("COALESCE(Markup_Out, 100)");
    for (const PricedItem& item : items) {
        const double cost = priceCost(item, context);
        // Prices an item-at-location window may have open: their versions rise.
        db.exec(QStringLiteral("UPDATE tbInvent SET SellingPriceIn = ? * (%1 / 100.0 + 1), "
                               "SellingPriceOut = ? * (%2 / 100.0 + 1), RowVersion = RowVersion + 1 WHERE ItemID = ?")
                    .arg(in, out),
                {cost, cost, item.itemId});
    }
}

struct Prices {
    QVariant markupIn, markupOut, in, out;
};

QHash<QString, Prices> pricesAt(db::Database& db, const QString& locationId, const std::vector<PricedItem>& items)
{
    QHash<QString, Prices> out;
    for (const PricedItem& item : items)
        if (const auto r = db.selectOne(QStringLiteral("SELECT Markup_In, Markup_Out, SellingPriceIn, SellingPriceOut "
                                                       "FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
                                        {locationId, item.itemId}))
            out.insert(item.itemId, {r->value(QStringLiteral("Markup_In")), r->value(QStringLiteral("Markup_Out")),
                                     r->value(QStringLiteral("SellingPriceIn")),
                                     r->value(QStringLiteral("SellingPriceOut"))});
    return out;
}

// Site ZEB logs the price change of every marked item at the report's
// location, in-patient and out-patient, with the prices written.
void logPriceChanges(db::Database& db, const std::vector<PricedItem>& items, const QString& locationId,
                     const QHash<QString, Prices>& before, const QHash<QString, Prices>& after,
                     const PostingContext& context, const QDateTime& moment)
{
    for (const PricedItem& item : items) {
        if (!before.contains(item.itemId))
            continue;
        const Prices& was = before[item.itemId];
        const Prices& now = after[item.itemId];
        const QVariant cost = priceCost(item, context);
        sp_Inv_InsertPriceChange_New_SavingUserLogs(db, item.itemId, cost, item.packing, item.averageCost,
                                                    was.markupIn, was.in, now.in, QStringLiteral("I"),
                                                    context.userId, locationId, moment);
        sp_Inv_InsertPriceChange_New_SavingUserLogs(db, item.itemId, cost, item.packing, item.averageCost,
                                                    was.markupOut, was.out, now.out, QStringLiteral("O"),
                                                    context.userId, locationId, moment);
    }
}

void postReceiptExtras(db::Database& db, qint64 recordNumber, const Header& h, const PostingContext& context,
                       const QDateTime& moment)
{
    if (!h.correction) {
        sp_Update_tbinvMaster_RR(db, recordNumber);
        sp_Inv_UpdateRRNumber(db, recordNumber, h.locationId);
    }
    db.exec(QStringLiteral("UPDATE tbInvent SET PriceStatusIn = 'N', PriceStatusOut = 'N' WHERE LocationID = ? "
                           "AND ItemID IN (SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = ?)"),
            {h.locationId, recordNumber});
    const std::vector<PricedItem> priced = itemsForAllLocations(db, recordNumber);
    if (!priced.empty()) {
        const bool log = context.site == QLatin1String("ZEB");
        const QHash<QString, Prices> before = log ? pricesAt(db, h.locationId, priced) : QHash<QString, Prices>{};
        updatePricesEverywhere(db, priced, context);
        if (log)
            logPriceChanges(db, priced, h.locationId, before, pricesAt(db, h.locationId, priced), context, moment);
    }
    model::setOrderLinesOfReport(db, recordNumber, h.poNumber, model::OrderLineStatus::Received);
    if (context.site == QLatin1String("KOVA"))
        sp_Inv_UpdateCompanyPriceRR(db, recordNumber);
}

// Claims one pending conversion request: its mark is set inside the
// conversion's transaction, so a request is applied once or not at all.
bool claimRequest(db::Database& db, const QString& table, qint64 rowId)
{
    return db.exec(QStringLiteral("UPDATE %1 SET Status = 'P' WHERE RowID = ? AND COALESCE(Status, '') <> 'P'")
                       .arg(table),
                   {rowId})
           == 1;
}

bool hasPendingRequests(db::Database& db, const QString& table, qint64 recordNumber)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RecordNumber = ? AND COALESCE(Status, '') <> 'P'")
                         .arg(table),
                     {recordNumber})
               .toLongLong()
           > 0;
}

QDateTime momentOf(db::Database& db, const PostingContext& context)
{
    return context.moment.isValid() ? context.moment : movements::databaseNow(db);
}

} // namespace

PostingContext PostingContext::fromSession()
{
    const app::Session& s = app::session();
    PostingContext c;
    c.site = s.hospital.ClientName;
    c.stockUnits = s.hospital.IsCanConvert;
    c.listCostPrices = s.hospital.isListCost;
    if (s.CurrentUser)
        c.userId = s.CurrentUser->EmployeeCode();
    return c;
}

Outcome postDocument(db::Database& db, qint64 recordNumber, const QString& kind, const PostingContext& context)
{
    db::Transaction tx(db);
    if (db.exec(QStringLiteral("UPDATE tbInvRRHeader SET Status = 'P', RowVersion = RowVersion + 1 "
                               "WHERE RecordNumber = ? AND Status IS NULL"),
                {recordNumber})
        != 1)
        return Outcome::AlreadyPosted;
    const Header h = readHeader(db, recordNumber);
    const bool receipt = kind == Receipt;
    const QDateTime moment = momentOf(db, context);
    movements::post(db, movementOf(db, recordNumber, receipt, h, context, moment));
    if (receipt)
        postReceiptExtras(db, recordNumber, h, context, moment);
    tx.commit();
    return Outcome::Done;
}

Outcome deleteDocument(db::Database& db, qint64 recordNumber)
{
    db::Transaction tx(db);
    const std::optional<db::Row> claimed = db.selectOne(
        QStringLiteral("DELETE FROM tbInvRRHeader WHERE RecordNumber = ? AND Status IS NULL RETURNING PONumber"),
        {recordNumber});
    if (!claimed)
        return Outcome::AlreadyPosted;
    model::setOrderLinesOfReport(db, recordNumber, claimed->text(QStringLiteral("PONumber")),
                                 model::OrderLineStatus::Open);
    for (const char* table : {"tbInvRRDetails", "tbinvItemTransfer", "tbInvKitConvert"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE RecordNumber = ?").arg(QLatin1String(table)), {recordNumber});
    tx.commit();
    return Outcome::Done;
}

bool hasPendingItemConversions(db::Database& db, qint64 recordNumber)
{
    return hasPendingRequests(db, QStringLiteral("tbinvItemTransfer"), recordNumber);
}

bool hasPendingKitBreakdowns(db::Database& db, qint64 recordNumber)
{
    return hasPendingRequests(db, QStringLiteral("tbInvKitConvert"), recordNumber);
}

int applyItemConversions(db::Database& db, qint64 recordNumber, const PostingContext& context)
{
    db::Transaction tx(db);
    const QDateTime moment = momentOf(db, context);
    int applied = 0;
    for (const db::Row& r : sp_Inv_GetTransDetails(db, recordNumber)) {
        const QString source = r.text(QStringLiteral("SourceItem"));
        const QString receiving = r.text(QStringLiteral("ReceivingItem"));
        try {
            if (!claimRequest(db, QStringLiteral("tbinvItemTransfer"), r.integer(QStringLiteral("RowID"))))
                continue;
            // A request counts the delivery's packs. Received in packs, the
            // delivery's stock is already in pieces: those pieces move.
            const double received = r.number(QStringLiteral("QtyReceived"));
            const double transferred = context.stockUnits ? r.number(QStringLiteral("QtyTransferred")) : received;
            sp_Inv_Update_ItemToItemWithdrawal_Auto(
                db, source, receiving, r.text(QStringLiteral("SourceLocation")), r.text(QStringLiteral("DocumentNo")),
                moment, transferred, received,
                r.number(QStringLiteral("AveCostSource")), recordNumber,
                context.userId.isEmpty() ? r.text(QStringLiteral("UserID")) : context.userId);
            ++applied;
        } catch (const std::exception& e) {
            throw ConversionFailed(QStringLiteral("The conversion of item %1 into item %2 failed: %3 "
                                                  "No conversion of this report was applied.")
                                       .arg(source, receiving, QString::fromLocal8Bit(e.what()))
                                       .toStdString());
        }
    }
    tx.commit();
    return applied;
}

int applyKitBreakdowns(db::Database& db, qint64 recordNumber, const PostingContext& context)
{
    db::Transaction tx(db);
    const QDateTime moment = momentOf(db, context);
    int applied = 0;
    for (const db::Row& r : pendingKitBreakdowns(db, recordNumber)) {
        const QString kit = r.text(QStringLiteral("ItemID"));
        try {
            if (!claimRequest(db, QStringLiteral("tbInvKitConvert"), r.integer(QStringLiteral("RowID"))))
                continue;
            movements::KitBreakdown k;
            k.kitItem = kit;
            k.locationId = r.text(QStringLiteral("LocationID"));
            k.quantity = r.number(QStringLiteral("Quantity"));
            k.moment = moment;
            k.refNum = r.text(QStringLiteral("DocNum"));
            k.recordNumber = recordNumber;
            k.userId = context.userId;
            movements::breakKit(db, k);
            ++applied;
        } catch (const std::exception& e) {
            throw ConversionFailed(QStringLiteral("The breakdown of kit %1 into its items failed: %2 "
                                                  "No kit of this report was broken down.")
                                       .arg(kit, QString::fromLocal8Bit(e.what()))
                                       .toStdString());
        }
    }
    tx.commit();
    return applied;
}

} // namespace receiving_docs
