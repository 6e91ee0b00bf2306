#include "receiving_docs/ReceivingPosting.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/shared/pricing.h"
#include "model/ReceivingDocuments.h"
#include "movements/Conversions.h"
#include "movements/StockLocks.h"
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

// A receipt line whose cost is below nothing: a negative net cost, or an
// amount against its quantity's sign (less than nothing coming in, more
// than nothing taken back). A discount larger than the line's value did
// that, in a report saved before discounts had their limits. Free goods
// and lines discounted to nothing (amount 0) are no such line.
bool costBelowNothing(double quantity, double netCost, double amount)
{
    return netCost < 0 || (amount < 0 && quantity >= 0) || (amount > 0 && quantity < 0);
}

[[noreturn]] void refuseCostBelowNothing(db::Database& db, const QString& itemId)
{
    const QVariant name = db.scalar(QStringLiteral("SELECT ItemName FROM tbInvMaster WHERE ItemID = ?"), {itemId});
    const QString item = name.isNull() || name.toString().trimmed().isEmpty()
                             ? itemId
                             : QStringLiteral("%1 (%2)").arg(itemId, name.toString().trimmed());
    throw app::Refusal(QStringLiteral("postDocument"),
                       QStringLiteral("The line of item %1 costs less than nothing: its discount is larger than "
                                      "its value. Edit the report, correct the discount and save it before posting. "
                                      "Nothing was posted.")
                           .arg(item));
}

// The movement of the document's lines. A receipt moves packs x packing
// unless receiving is in stock units; a return moves its quantity as
// stored. Only what a receipt that is not a correction brings in, outside
// ADS stock, is valued into the averages. A receipt line whose cost is
// below nothing refuses the posting.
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
            // Checked on the line as stored, before it moves anything.
            if (costBelowNothing(l.quantity, r.number(QStringLiteral("NetCost")),
                                 r.number(QStringLiteral("TotalNetCost"))))
                refuseCostBelowNothing(db, l.itemId);
            l.quantity = model::receivedStockQuantity(l.quantity, r.number(QStringLiteral("Packing")), context.stockUnits);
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

// The cost the prices of every location are made of, on either basis: the
// line's list cost (a pack's) per stock unit, as the prices are.
double priceCost(const PricedItem& item, const PostingContext& context)
{
    return app::stockUnitCost(item.unitCost, item.packing, context.stockUnits);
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
        // The rows the posting took up front: one a station added since is
        // not written out of the lock order.
        QStringList locations;
        for (const db::Row& r : db.select(QStringLiteral("SELECT LocationID FROM tbInvent WHERE ItemID = ?"), {item.itemId}))
            if (movements::StockLocks::holdsStock(db, r.text(QStringLiteral("LocationID")), item.itemId))
                locations << r.text(QStringLiteral("LocationID"));
        if (locations.isEmpty())
            continue;
        db::Params params{cost, cost, item.itemId};
        params.append(db::Params(locations.begin(), locations.end()));
        // Prices an item-at-location window may have open: their versions rise.
        db.exec(QStringLiteral("UPDATE tbInvent SET SellingPriceIn = ? * (%1 / 100.0 + 1), "
                               "SellingPriceOut = ? * (%2 / 100.0 + 1), RowVersion = RowVersion + 1 "
                               "WHERE ItemID = ? AND LocationID IN (%3)")
                    .arg(in, out, db::marks(locations.size())),
                params);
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
                       const QDateTime& moment, const std::vector<PricedItem>& priced)
{
    if (!h.correction) {
        sp_Update_tbinvMaster_RR(db, recordNumber);
        sp_Inv_UpdateRRNumber(db, recordNumber, h.locationId);
    }
    db.exec(QStringLiteral("UPDATE tbInvent SET PriceStatusIn = 'N', PriceStatusOut = 'N' WHERE LocationID = ? "
                           "AND ItemID IN (SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = ?)"),
            {h.locationId, recordNumber});
    if (!priced.empty()) {
        const bool log = context.site == QLatin1String("ZEB");
        const QHash<QString, Prices> before = log ? pricesAt(db, h.locationId, priced) : QHash<QString, Prices>{};
        updatePricesEverywhere(db, priced, context);
        if (log)
            logPriceChanges(db, priced, h.locationId, before, pricesAt(db, h.locationId, priced), context, moment);
    }
    model::receiveOrderLinesOfReport(db, recordNumber, context.stockUnits);
    if (context.site == QLatin1String("KOVA"))
        sp_Inv_UpdateCompanyPriceRR(db, recordNumber);
}

// Takes every row the posting writes, up front and in the one lock order:
// the masters whose costs it sets, the stock at its location and the rows
// of every location whose prices it sets.
void lockWhatIsPosted(db::Database& db, const movements::Movement& movement, bool setsMasters,
                      const std::vector<PricedItem>& priced)
{
    QStringList items, pricedItems;
    for (const movements::Line& l : movement.lines)
        if (!items.contains(l.itemId))
            items << l.itemId;
    for (const PricedItem& p : priced)
        pricedItems << p.itemId;
    movements::StockLocks()
        .masters(setsMasters ? items : QStringList{})
        .at(movement.locationId, items)
        .everywhere(pricedItems)
        .take(db);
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

// Why a conversion failed, in the user's words where the movement service
// has them.
QString failureText(const std::exception& e)
{
    if (const auto* missing = dynamic_cast<const movements::NotStocked*>(&e))
        return QStringLiteral("%1 is not kept at location %2.")
            .arg(missing->items().join(QStringLiteral(", ")), missing->locationId());
    return QString::fromLocal8Bit(e.what());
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
    // A posting the server aborts for a collision runs again from its claim.
    return db::retrying(db, [&]() -> Outcome {
        db::Transaction tx(db);
        if (!model::claimForPosting(db, model::ReceivingReportHeaders, recordNumber))
            return Outcome::AlreadyPosted;
        const Header h = readHeader(db, recordNumber);
        const bool receipt = kind == Receipt;
        const QDateTime moment = momentOf(db, context);
        const movements::Movement movement = movementOf(db, recordNumber, receipt, h, context, moment);
        const std::vector<PricedItem> priced = receipt ? itemsForAllLocations(db, recordNumber) : std::vector<PricedItem>{};
        lockWhatIsPosted(db, movement, receipt && !h.correction, priced);
        movements::post(db, movement);
        if (receipt)
            postReceiptExtras(db, recordNumber, h, context, moment, priced);
        tx.commit();
        return Outcome::Done;
    });
}

Outcome deleteDocument(db::Database& db, qint64 recordNumber)
{
    return db::retrying(db, [&]() -> Outcome {
        db::Transaction tx(db);
        const std::optional<db::Row> claimed = db.selectOne(
            QStringLiteral("DELETE FROM tbInvRRHeader WHERE RecordNumber = ? AND Status IS NULL "
                           "RETURNING PONumber, SummaryCode"),
            {recordNumber});
        if (!claimed)
            return Outcome::AlreadyPosted;
        // A return's order text is the returned invoice's: it serves no order line.
        if (claimed->text(QStringLiteral("SummaryCode")) == Receipt)
            model::setOrderLinesOfReport(db, recordNumber, claimed->text(QStringLiteral("PONumber")),
                                         model::OrderLineStatus::Open);
        for (const char* table : {"tbInvRRDetails", "tbinvItemTransfer", "tbInvKitConvert"})
            db.exec(QStringLiteral("DELETE FROM %1 WHERE RecordNumber = ?").arg(QLatin1String(table)), {recordNumber});
        tx.commit();
        return Outcome::Done;
    });
}

bool hasPendingItemConversions(db::Database& db, qint64 recordNumber)
{
    return hasPendingRequests(db, QStringLiteral("tbinvItemTransfer"), recordNumber);
}

bool hasPendingKitBreakdowns(db::Database& db, qint64 recordNumber)
{
    return hasPendingRequests(db, QStringLiteral("tbInvKitConvert"), recordNumber);
}

ConversionRun applyItemConversions(db::Database& db, qint64 recordNumber, const PostingContext& context)
{
    ConversionRun run;
    for (const db::Row& r : sp_Inv_GetTransDetails(db, recordNumber)) {
        const QString source = r.text(QStringLiteral("SourceItem"));
        const QString receiving = r.text(QStringLiteral("ReceivingItem"));
        try {
            const bool applied = db::retrying(db, [&] {
                db::Transaction tx(db);
                if (!claimRequest(db, QStringLiteral("tbinvItemTransfer"), r.integer(QStringLiteral("RowID"))))
                    return false;
                if (receiving.trimmed().isEmpty())
                    throw std::runtime_error(QStringLiteral("Item %1 has no item to convert into at the location.")
                                                 .arg(source)
                                                 .toStdString());
                const movements::ConversionQuantities q = movements::conversionQuantities(
                    movements::ConversionSource::Receiving, context.stockUnits,
                    r.number(QStringLiteral("QtyTransferred")), r.number(QStringLiteral("Packing")));
                sp_Inv_Update_ItemToItemWithdrawal_Auto(
                    db, source, receiving, r.text(QStringLiteral("SourceLocation")),
                    r.text(QStringLiteral("DocumentNo")), momentOf(db, context), q.out, q.in, recordNumber,
                    context.userId.isEmpty() ? r.text(QStringLiteral("UserID")) : context.userId);
                tx.commit();
                return true;
            });
            run.applied += applied ? 1 : 0;
        } catch (const std::exception& e) {
            run.failures << QStringLiteral("The conversion of item %1 into item %2 failed: %3")
                                .arg(source, receiving, failureText(e));
        }
    }
    return run;
}

ConversionRun applyKitBreakdowns(db::Database& db, qint64 recordNumber, const PostingContext& context)
{
    ConversionRun run;
    for (const db::Row& r : pendingKitBreakdowns(db, recordNumber)) {
        const QString kit = r.text(QStringLiteral("ItemID"));
        try {
            movements::KitBreakdown k;
            k.kitItem = kit;
            k.locationId = r.text(QStringLiteral("LocationID"));
            // The kits the line brought in, in the kit item's stock unit.
            k.quantity = movements::conversionQuantities(movements::ConversionSource::Receiving, context.stockUnits,
                                                         r.number(QStringLiteral("Quantity")),
                                                         r.number(QStringLiteral("Packing")))
                             .out;
            k.refNum = r.text(QStringLiteral("DocNum"));
            k.recordNumber = recordNumber;
            k.userId = context.userId;
            const bool applied = db::retrying(db, [&] {
                db::Transaction tx(db);
                if (!claimRequest(db, QStringLiteral("tbInvKitConvert"), r.integer(QStringLiteral("RowID"))))
                    return false;
                k.moment = momentOf(db, context);
                movements::breakKit(db, k);
                tx.commit();
                return true;
            });
            run.applied += applied ? 1 : 0;
        } catch (const std::exception& e) {
            run.failures << QStringLiteral("The breakdown of kit %1 into its items failed: %2").arg(kit, failureText(e));
        }
    }
    return run;
}

std::vector<PendingConversions> postedReportsWithPendingConversions(db::Database& db, const QString& userId,
                                                                    const QString& locationAccess)
{
    db::Params params{userId};
    QString access;
    if (locationAccess != QLatin1String("A")) {
        access = QStringLiteral(" AND COALESCE(l.InventoryType, '') = ?");
        params << locationAccess;
    }
    // Requests are found first (their index), then their reports by key.
    const QString pending = QStringLiteral("SELECT RecordNumber FROM %1 WHERE COALESCE(Status, '') <> 'P'");
    std::vector<PendingConversions> out;
    for (const db::Row& r : db.select(
             QStringLiteral("SELECT h.RecordNumber, COALESCE(h.RRNumber, '') AS RRNumber, h.TransNum, "
                            "l.Location, "
                            "CASE WHEN h.RecordNumber IN (%1) THEN 1 ELSE 0 END AS Items, "
                            "CASE WHEN h.RecordNumber IN (%2) THEN 1 ELSE 0 END AS Kits "
                            "FROM tbInvRRHeader h "
                            "JOIN tbInvLocation l ON l.LocationID = h.LocationID "
                            "JOIN tbInvUserLocation u ON u.LocationID = h.LocationID AND u.UserID = ? "
                            "WHERE h.RecordNumber IN (%1 UNION %2) AND h.Status = 'P' AND h.SummaryCode = 'PU'%3 "
                            "ORDER BY h.RecordNumber")
                 .arg(pending.arg(QStringLiteral("tbinvItemTransfer")), pending.arg(QStringLiteral("tbInvKitConvert")),
                      access),
             params))
        out.push_back({r.integer(QStringLiteral("RecordNumber")), r.text(QStringLiteral("RRNumber")),
                       r.text(QStringLiteral("TransNum")), r.text(QStringLiteral("Location")),
                       r.flag(QStringLiteral("Items")), r.flag(QStringLiteral("Kits"))});
    return out;
}

} // namespace receiving_docs
