/*
 * Writes transfers between locations: a "WD" movement at the source and an "RT" movement at the
 * target, each posted through post(). The three transferIn variants each open a transaction and
 * take the StockLocks locks for both ends in one step. They read the source's average cost from
 * those locks and value every arriving line at it before anything is posted. They then check that
 * the target keeps every arriving item and commit. transferOut takes no locks of its own and posts
 * the leaving lines unvalued, so average costs at the source stay unchanged.
 */
#include "movements/Transfers.h"

#include "movements/Conversions.h"
#include "movements/StockLocks.h"

#include <QHash>

namespace movements {

namespace {

// Locks what leaves at the source and what arrives at the target together
// (the one lock order), and gives the source's average cost of each item
// leaving; an item not kept there has none.
QHash<QString, Money> lockBothEnds(db::Database& db, const Transfer& t, const QStringList& leaving,
                                   const QStringList& arriving)
{
    // Both ends go into one take() so the locks follow the single lock order whatever the source
    // and target are; locking them in separate calls could interleave with another transfer
    // running the other way.
    const StockLocks::Taken taken = StockLocks().at(t.source, leaving).at(t.target, arriving).take(db);
    QHash<QString, Money> averages;
    const QHash<QString, LockedStock> atSource = taken.stock.value(t.source);
    for (auto it = atSource.begin(); it != atSource.end(); ++it)
        averages.insert(it.key(), it->average);
    return averages;
}

// Each item appears once, in order of first appearance, however many lines carry it.
QStringList itemsOf(const std::vector<TransferLine>& lines)
{
    QStringList items;
    for (const TransferLine& l : lines)
        if (!items.contains(l.itemId))
            items << l.itemId;
    return items;
}

// Only the header fields are filled; callers add the lines, and recordNumber stays NULL so it is
// not written.
Movement movementOf(const QString& code, const QString& here, const QString& there, const Transfer& t)
{
    Movement m;
    m.code = code;
    m.locationId = here;
    m.counterpart = there;
    m.moment = t.moment;
    m.refNum = t.refNum;
    m.userId = t.userId;
    return m;
}

// Every arriving item must be kept at the target before anything moves.
void requireAtTarget(db::Database& db, const Transfer& t, const std::vector<Line>& lines)
{
    QStringList items;
    for (const Line& l : lines)
        items << l.itemId;
    // Items may repeat in the list; itemsNotAt reports each missing one once. The throw comes
    // before post(), so the refusal names the target.
    const QStringList missing = itemsNotAt(db, t.target, items);
    if (!missing.isEmpty())
        throw NotStocked(t.target, missing);
}

// The value the line brings: its quantity at the source's average.
Money valueOf(const TransferLine& line, const QHash<QString, Money>& averages)
{
    // An item with no average at the source gets a default-constructed Money. Example: 10 leaving
    // at an average of 2.50 is valued at 25.
    return averages.value(line.itemId).times(line.quantity);
}

void arrive(db::Database& db, const Transfer& t, std::vector<Line> lines)
{
    requireAtTarget(db, t, lines);
    Movement in = movementOf(QStringLiteral("RT"), t.target, t.source, t);
    in.lines = std::move(lines);
    post(db, in);
}

} // namespace

void transferOut(db::Database& db, const Transfer& t, const std::vector<TransferLine>& lines)
{
    // No lines are valued, so the "WD" rows leave the source's averages as they are.
    Movement out = movementOf(QStringLiteral("WD"), t.source, t.target, t);
    for (const TransferLine& l : lines) {
        Line line;
        line.itemId = l.itemId;
        line.quantity = l.quantity;
        line.ads = l.ads;
        line.netCost = l.netCost;
        line.expiry = l.expiry;
        out.lines.push_back(line);
    }
    post(db, out);
}

void transferIn(db::Database& db, const Transfer& t, const std::vector<TransferLine>& lines)
{
    // An empty transfer returns before opening a transaction or taking any lock.
    if (lines.empty())
        return;
    db::Transaction tx(db);
    // The same item list is passed for both ends because each line arrives as itself.
    const QHash<QString, Money> averages = lockBothEnds(db, t, itemsOf(lines), itemsOf(lines));
    std::vector<Line> in;
    for (const TransferLine& l : lines) {
        Line line = valuedLine(l.itemId, l.quantity, valueOf(l, averages));
        line.ads = l.ads;
        line.netCost = l.netCost;
        line.expiry = l.expiry;
        in.push_back(line);
    }
    arrive(db, t, std::move(in));
    tx.commit();
}

void transferInAs(db::Database& db, const Transfer& t, const TransferLine& l, const QString& receivingItem,
                  double quantityReceived)
{
    db::Transaction tx(db);
    const QHash<QString, Money> averages = lockBothEnds(db, t, {l.itemId}, {receivingItem});
    // The whole line's value at the source (its quantity times the source average of the item that
    // left) goes to `quantityReceived` of the receiving item. No netCost is set here, so none is
    // written.
    Line line = valuedLine(receivingItem, quantityReceived, valueOf(l, averages));
    line.ads = l.ads;
    line.expiry = l.expiry;
    arrive(db, t, {line});
    tx.commit();
}

void transferInAsKitItems(db::Database& db, const Transfer& t, const TransferLine& l)
{
    db::Transaction tx(db);
    // The kit is locked at the source and its component items at the target.
    const QHash<QString, Money> averages = lockBothEnds(db, t, {l.itemId}, kitItemsOf(db, l.itemId));
    std::vector<Line> parts = kitItemsComingIn(db, l.itemId, l.quantity, valueOf(l, averages));
    for (Line& p : parts)
        p.ads = l.ads;
    arrive(db, t, std::move(parts));
    tx.commit();
}

} // namespace movements
