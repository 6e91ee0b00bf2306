#include "movements/Transfers.h"

#include "movements/Conversions.h"

#include <QHash>

namespace movements {

namespace {

constexpr qsizetype ChunkSize = 500;

// The source's average cost of each item, its rows locked until the end of
// the transaction; an item not kept there has none.
QHash<QString, Money> averagesAt(db::Database& db, const QString& locationId, const QStringList& items)
{
    QHash<QString, Money> out;
    for (qsizetype from = 0; from < items.size(); from += ChunkSize) {
        const QStringList chunk = items.mid(from, ChunkSize);
        db::Params params{locationId};
        QStringList marks;
        for (const QString& item : chunk) {
            params << item;
            marks << QStringLiteral("?");
        }
        for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID, AverageCost FROM tbInvent WHERE LocationID = ? "
                                                         "AND ItemID IN (%1) ORDER BY ItemID%2")
                                              .arg(marks.join(QStringLiteral(", ")), db.dialect().forUpdate()),
                                          params))
            out.insert(r.text(QStringLiteral("ItemID")), r.money(QStringLiteral("AverageCost")));
    }
    return out;
}

QStringList itemsOf(const std::vector<TransferLine>& lines)
{
    QStringList items;
    for (const TransferLine& l : lines)
        if (!items.contains(l.itemId))
            items << l.itemId;
    return items;
}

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
    const QStringList missing = itemsNotAt(db, t.target, items);
    if (!missing.isEmpty())
        throw NotStocked(t.target, missing);
}

// The value the line brings: its quantity at the source's average.
Money valueOf(const TransferLine& line, const QHash<QString, Money>& averages)
{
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
    if (lines.empty())
        return;
    db::Transaction tx(db);
    const QHash<QString, Money> averages = averagesAt(db, t.source, itemsOf(lines));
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
    const QHash<QString, Money> averages = averagesAt(db, t.source, {l.itemId});
    Line line = valuedLine(receivingItem, quantityReceived, valueOf(l, averages));
    line.ads = l.ads;
    line.expiry = l.expiry;
    arrive(db, t, {line});
    tx.commit();
}

void transferInAsKitItems(db::Database& db, const Transfer& t, const TransferLine& l)
{
    db::Transaction tx(db);
    const QHash<QString, Money> averages = averagesAt(db, t.source, {l.itemId});
    std::vector<Line> parts = kitItemsComingIn(db, l.itemId, l.quantity, valueOf(l, averages));
    for (Line& p : parts)
        p.ads = l.ads;
    arrive(db, t, std::move(parts));
    tx.commit();
}

} // namespace movements
