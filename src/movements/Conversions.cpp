/*
 * Moves stock between items at one location. An item conversion withdraws a source item and
 * receives another, and a kit breakdown withdraws a kit and receives its parts. Each runs in one
 * transaction and first takes the stock locks on every item involved. It values the incoming side
 * at the outgoing item's locked average cost and checks that every item is kept at the location.
 * It then posts a 'WD' movement and an 'RT' movement that share moment, reference, record number
 * and user. Helpers work out each side's quantity and split a kit's value over its parts.
 */
#include "movements/Conversions.h"

#include "movements/StockLocks.h"

#include <algorithm>
#include <cmath>

namespace movements {

namespace {

// Both sides of a conversion use this header, with the location as its own counterpart.
Movement movementOf(const QString& code, const QString& locationId, const QDateTime& moment, const QString& refNum,
                    const QVariant& recordNumber, const QString& userId)
{
    Movement m;
    m.code = code;
    m.locationId = locationId;
    m.moment = moment;
    m.refNum = refNum;
    m.counterpart = locationId; // the stock stays where it is
    m.recordNumber = recordNumber;
    m.userId = userId;
    return m;
}

} // namespace

ConversionQuantities conversionQuantities(ConversionSource source, bool stockUnits, double qtyTransferred,
                                          double packing)
{
    // A packing of 0 or below counts as 1.
    const double p = packing > 0 ? packing : 1.0;
    if (!stockUnits) {
        // Pieces everywhere: a receiving line's packs are its pieces already.
        const double pieces = source == ConversionSource::Receiving ? qtyTransferred * p : qtyTransferred;
        return {pieces, pieces};
    }
    // In stock units the source side stays as typed and the receiving side is multiplied by
    // packing: 2 boxes of 12 give {2, 24}.
    return {qtyTransferred, qtyTransferred * p};
}

ConversionQuantities conversionQuantities(const WindowConversion& r, bool stockUnits)
{
    const auto counted = [](double packing) { return packing > 0 ? packing : 1.0; };
    // The pieces that leave, over the pieces in one of the receiving item's
    // stock units; a change of measure going into bulk scales them. One
    // division, so a whole result stays whole.
    double pieces = stockUnits ? r.quantity * counted(r.sourcePacking) : r.quantity;
    double per = stockUnits ? counted(r.receivingPacking) : 1.0;
    // Going into bulk the pieces are multiplied by the typed packing, with a negative value taken
    // as 0, and the divisor is multiplied by receiving packing again. With typed packing 2 the
    // example gives 60 / 25 = 2.4.
    if (r.direction == ConversionDirection::IndividualToBulk) {
        pieces *= std::max(r.typedPacking, 0.0);
        per *= counted(r.receivingPacking);
    }
    // The leaving side is always the quantity as entered.
    return {r.quantity, pieces / per};
}

Line valuedLine(const QString& itemId, double quantity, Money value)
{
    Line l;
    l.itemId = itemId;
    l.quantity = quantity;
    // A line of 0 or negative quantity keeps Line's default value and net cost, which also avoids
    // dividing by zero.
    if (quantity > 0) {
        l.value = value;
        // Net cost is the value per unit: 50.00 over 4 units is 12.5.
        l.netCost = value.toDouble() / quantity;
    }
    return l;
}

void convertItem(db::Database& db, const ItemConversion& c)
{
    db::Transaction tx(db);
    // Both items are locked before the source average is read, so no posting can change it in
    // between.
    const StockLocks::Taken locked = StockLocks().at(c.locationId, {c.sourceItem, c.receivingItem}).take(db);
    const LockedStock* stock = locked.find(c.locationId, c.sourceItem);
    // Without a locked stock row the source is valued at a default Money.
    const Money sourceAverage = stock ? stock->average : Money();
    Movement out = movementOf(QStringLiteral("WD"), c.locationId, c.moment, c.refNum, c.recordNumber, c.userId);
    Line source;
    source.itemId = c.sourceItem;
    source.quantity = c.quantityTransferred;
    source.netCost = sourceAverage.toDouble();
    out.lines.push_back(source);
    Movement in = movementOf(QStringLiteral("RT"), c.locationId, c.moment, c.refNum, c.recordNumber, c.userId);
    // The receiving side carries the value that leaves: an average of 12.00 times 2 transferred is
    // 24.00, spread over the quantity received.
    in.lines.push_back(valuedLine(c.receivingItem, c.quantityReceived, sourceAverage.times(c.quantityTransferred)));
    // Both items are checked before either moves.
    const QStringList missing = itemsNotAt(db, c.locationId, {c.sourceItem, c.receivingItem});
    if (!missing.isEmpty())
        throw NotStocked(c.locationId, missing);
    // Withdrawal is posted before receipt, inside the same transaction.
    post(db, out);
    post(db, in);
    tx.commit();
}

namespace {

// The kit's active items with their quantity in the kit and list cost;
// none when the item is no kit.
std::vector<db::Row> kitParts(db::Database& db, const QString& kitItem)
{
    const std::optional<db::Row> master =
        db.selectOne(QStringLiteral("SELECT KitID FROM tbInvMaster WHERE ItemID = ?"), {kitItem});
    // A blank KitID or "0" means the item is not a kit.
    const QString kitId = master ? master->text(QStringLiteral("KitID")).trimmed() : QString();
    if (kitId.isEmpty() || kitId == QLatin1String("0"))
        return {};
    // Only parts whose ItemStatus is 0, or NULL, are listed; ordering by ItemID fixes which part
    // comes last and takes the rounding remainder.
    return db.select(
        QStringLiteral("SELECT ItemID, COALESCE(Quantity, 0) AS Quantity, COALESCE(ListCost, 0) AS ListCost "
                       "FROM tbInvKitItems WHERE KitID = ? AND COALESCE(ItemStatus, 0) = 0 ORDER BY ItemID"),
        {kitId});
}

} // namespace

QStringList kitItemsOf(db::Database& db, const QString& kitItem)
{
    QStringList items;
    for (const db::Row& p : kitParts(db, kitItem))
        items << p.text(QStringLiteral("ItemID"));
    return items;
}

std::vector<Line> kitItemsComingIn(db::Database& db, const QString& kitItem, double quantity, Money value)
{
    const std::optional<db::Row> master =
        db.selectOne(QStringLiteral("SELECT KitID FROM tbInvMaster WHERE ItemID = ?"), {kitItem});
    const QString kitId = master ? master->text(QStringLiteral("KitID")).trimmed() : QString();
    // Here, unlike kitParts, a non-kit or an empty kit is an error rather than an empty list.
    if (kitId.isEmpty() || kitId == QLatin1String("0"))
        throw std::runtime_error(QStringLiteral("Item %1 is not a kit.").arg(kitItem).toStdString());
    const std::vector<db::Row> parts = kitParts(db, kitItem);
    if (parts.empty())
        throw std::runtime_error(QStringLiteral("The kit of item %1 has no items.").arg(kitItem).toStdString());

    // Parts are weighted by list cost times quantity per kit; if that total is 0, the loop below
    // weights them by quantity alone.
    double totalWeight = 0;
    for (const db::Row& p : parts)
        totalWeight += p.number(QStringLiteral("ListCost")) * p.number(QStringLiteral("Quantity"));
    const bool byListCost = totalWeight > 0;
    if (!byListCost)
        for (const db::Row& p : parts)
            totalWeight += p.number(QStringLiteral("Quantity"));

    std::vector<Line> lines;
    Money given;
    for (size_t i = 0; i < parts.size(); ++i) {
        const db::Row& p = parts[i];
        const double perKit = p.number(QStringLiteral("Quantity"));
        const double weight = byListCost ? p.number(QStringLiteral("ListCost")) * perKit : perKit;
        // The last item takes what rounding left, so the parts add up to the kit.
        const Money share = i + 1 == parts.size() || totalWeight <= 0 ? value - given
                                                                      : value.times(weight / totalWeight);
        given += share;
        // The part's quantity is kits times its quantity per kit: 2 kits holding 3 each bring in
        // 6.
        lines.push_back(valuedLine(p.text(QStringLiteral("ItemID")), quantity * perKit, share));
    }
    return lines;
}

void breakKit(db::Database& db, const KitBreakdown& k)
{
    db::Transaction tx(db);
    const StockLocks::Taken locked =
        StockLocks().at(k.locationId, QStringList{k.kitItem} + kitItemsOf(db, k.kitItem)).take(db);
    const LockedStock* kitStock = locked.find(k.locationId, k.kitItem);
    const Money kitAverage = kitStock ? kitStock->average : Money();
    // The parts share the kit's locked average times the number of kits broken.
    const std::vector<Line> parts = kitItemsComingIn(db, k.kitItem, k.quantity, kitAverage.times(k.quantity));

    QStringList items{k.kitItem};
    for (const Line& p : parts)
        items << p.itemId;
    // The kit and every part must be kept at the location before anything is posted.
    const QStringList missing = itemsNotAt(db, k.locationId, items);
    if (!missing.isEmpty())
        throw NotStocked(k.locationId, missing);

    Movement out = movementOf(QStringLiteral("WD"), k.locationId, k.moment, k.refNum, k.recordNumber, k.userId);
    Line kit;
    kit.itemId = k.kitItem;
    kit.quantity = k.quantity;
    kit.netCost = kitAverage.toDouble();
    out.lines.push_back(kit);

    Movement in = movementOf(QStringLiteral("RT"), k.locationId, k.moment, k.refNum, k.recordNumber, k.userId);
    in.lines = parts;
    post(db, out);
    post(db, in);
    tx.commit();
}

} // namespace movements
