/*
 * Carries out the stock lock order that StockLocks.h describes. The builder calls only collect
 * names, and take() does all the work inside the caller's transaction. It first expands the
 * everywhere items into location rows. It then checks every row not yet held against a per-thread,
 * per-connection ledger of what the transaction already holds, and throws std::logic_error before
 * any lock is waited on. Only then does it lock: masters by ItemID first, then locations by
 * LocationID and items by ItemID. Last, it records the new rows in the ledger, which holdsMaster
 * and holdsStock read and which resets when the connection's transaction serial changes.
 */
#include "movements/StockLocks.h"

#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace movements {

namespace {

// IN lists are bound value by value; long lists go in chunks well below
// either engine's limit of bound values.
constexpr qsizetype ChunkSize = 500;

// Splits an ordered range into lists of at most ChunkSize codes, keeping the order so that
// successive chunks still lock in ascending order; 1201 codes give chunks of 500, 500 and 201, and
// an empty range gives none, so no query runs.
template <class Range>
std::vector<QStringList> chunks(const Range& sorted)
{
    std::vector<QStringList> out;
    for (const QString& s : sorted) {
        if (out.empty() || out.back().size() == ChunkSize)
            out.emplace_back();
        out.back() << s;
    }
    return out;
}

// A place in the lock order: a location and an item of it, or the whole
// location (every item of it).
struct Place {
    QString location;
    QString item;
    bool wholeLocation = false;

    // Whether the place comes after `other`: a whole location ends it.
    bool after(const Place& other) const
    {
        // Locations compare first. Within one location a whole-location place is neither before
        // nor after an item place, so an item at a location already held whole is never refused.
        // The empty location (all locations) sorts before every named one.
        if (location != other.location)
            return location > other.location;
        return !other.wholeLocation && !wholeLocation && item > other.item;
    }
    QString describe() const
    {
        return wholeLocation ? QStringLiteral("location %1").arg(location)
                             : QStringLiteral("item %1 at location %2").arg(item, location);
    }
};

// What the open transaction of a connection holds. Kept per thread (a
// connection is used by one thread at a time) and per connection, and
// dropped when the transaction it was kept for has ended.
struct Ledger {
    // The transaction serial this ledger was filled under; ledgerOf compares it with the
    // connection's current one.
    quint64 serial = 0;
    std::set<QString> masters;
    bool allMasters = false;
    std::set<std::pair<QString, QString>> stock;
    std::set<QString> wholeLocations;
    bool allLocations = false;
    // The greatest place locked so far in the transaction; any stock place not yet held must come
    // strictly after it.
    std::optional<Place> highest;

    bool holds(const QString& location, const QString& item) const
    {
        return allLocations || wholeLocations.count(location) || stock.count({location, item});
    }
};

Ledger& ledgerOf(const db::Database& db)
{
    // Entries are keyed by the connection's address and are never erased, only reset.
    thread_local std::unordered_map<const db::Database*, Ledger> ledgers;
    Ledger& l = ledgers[&db];
    // A changed serial means a new transaction, so everything recorded for the old one is dropped.
    if (l.serial != db.transactionSerial()) {
        l = Ledger();
        l.serial = db.transactionSerial();
    }
    return l;
}

[[noreturn]] void outOfOrder(const QString& what)
{
    throw std::logic_error(("Stock rows locked out of the lock order: " + what).toStdString());
}

} // namespace

StockLocks& StockLocks::masters(const QStringList& items)
{
    masters_.insert(items.begin(), items.end());
    return *this;
}

StockLocks& StockLocks::allMasters()
{
    allMasters_ = true;
    return *this;
}

StockLocks& StockLocks::at(const QString& locationId, const QStringList& items)
{
    // An empty list adds no entry for the location, so take() notes and locks nothing there.
    if (!items.isEmpty())
        stock_[locationId].insert(items.begin(), items.end());
    return *this;
}

StockLocks& StockLocks::everywhere(const QStringList& items)
{
    everywhere_.insert(items.begin(), items.end());
    return *this;
}

StockLocks& StockLocks::wholeLocation(const QString& locationId)
{
    // The empty location id stands for all locations, as wholeLocation("") in the header.
    if (locationId.isEmpty())
        allLocations_ = true;
    else
        wholeLocations_.insert(locationId);
    return *this;
}

const LockedStock* StockLocks::Taken::find(const QString& locationId, const QString& itemId) const
{
    const auto at = stock.constFind(locationId);
    if (at == stock.constEnd())
        return nullptr;
    const auto it = at->constFind(itemId);
    return it == at->constEnd() ? nullptr : &*it;
}

bool StockLocks::holdsMaster(const db::Database& db, const QString& itemId)
{
    const Ledger& ledger = ledgerOf(db);
    // Outside a transaction nothing counts as held, whatever the ledger still records.
    return db.inTransaction() && (ledger.allMasters || ledger.masters.count(itemId));
}

bool StockLocks::holdsStock(const db::Database& db, const QString& locationId, const QString& itemId)
{
    return db.inTransaction() && ledgerOf(db).holds(locationId, itemId);
}

StockLocks::Taken StockLocks::take(db::Database& db) const
{
    if (!db.inTransaction())
        throw std::logic_error("Stock rows are locked inside a transaction only");
    Ledger& ledger = ledgerOf(db);
    const QString forUpdate = db.dialect().forUpdate();
    const QString collate = db.dialect().codePointCollation();

    // The items' rows at every location that keeps them, found as they are
    // now: a row added meanwhile by the item maintenance is not in the list.
    std::map<QString, std::set<QString>> stock = stock_;
    // These rows are found without locking, so a row inserted after this select is neither locked
    // nor listed in Taken.
    for (const QStringList& chunk : chunks(everywhere_))
        for (const db::Row& r : db.select(QStringLiteral("SELECT LocationID, ItemID FROM tbInvent WHERE ItemID IN (%1)")
                                              .arg(db::marks(chunk.size())),
                                          db::Params(chunk.begin(), chunk.end())))
            stock[r.text(QStringLiteral("LocationID"))].insert(r.text(QStringLiteral("ItemID")));

    // The order is checked before anything is waited on.
    std::vector<QString> newMasters;
    for (const QString& m : masters_)
        if (!ledger.allMasters && !ledger.masters.count(m))
            newMasters.push_back(m);
    // Every master may only be the first lock of a transaction: once any master or stock place is
    // held, asking for all of them is refused.
    if (allMasters_ && !ledger.allMasters && (ledger.highest || !ledger.masters.empty()))
        outOfOrder(QStringLiteral("every master after some rows"));
    if (!newMasters.empty()) {
        // Masters precede every stock row, so a new master after any stock place breaks the order.
        if (ledger.highest)
            outOfOrder(QStringLiteral("the master of item %1 after %2").arg(newMasters.front(), ledger.highest->describe()));
        // masters_ is a sorted set, so comparing the smallest new master with the largest held one
        // checks all of them; holding "M5" and asking for "M3" is refused.
        if (!ledger.masters.empty() && newMasters.front() < *ledger.masters.rbegin())
            outOfOrder(QStringLiteral("the master of item %1 after that of item %2")
                           .arg(newMasters.front(), *ledger.masters.rbegin()));
    }
    // firstNew ends as the smallest place not yet held, and last as the largest place requested,
    // held or not.
    std::optional<Place> firstNew, last;
    const auto note = [&](const Place& p, bool isNew) {
        if (isNew && (!firstNew || firstNew->after(p)))
            firstNew = p;
        if (!last || p.after(*last))
            last = p;
    };
    if (allLocations_)
        note({QString(), QString(), true}, !ledger.allLocations);
    for (const QString& l : wholeLocations_)
        note({l, QString(), true}, !ledger.allLocations && !ledger.wholeLocations.count(l));
    for (const auto& [location, items] : stock)
        for (const QString& item : items)
            note({location, item, false}, !ledger.holds(location, item));
    // Example: with highest ("B","m") held, a new ("A","z") or ("B","a") is refused, while a new
    // ("B","n") or ("C","a") goes ahead.
    if (firstNew && ledger.highest && !firstNew->after(*ledger.highest))
        outOfOrder(QStringLiteral("%1 after %2").arg(firstNew->describe(), ledger.highest->describe()));

    Taken taken;
    // Locks every master row by counting an ordered FOR UPDATE subquery, so no rows come back to
    // the client.
    if (allMasters_ && !ledger.allMasters)
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT ItemID FROM tbInvMaster ORDER BY ItemID%1%2) locked")
                      .arg(collate, forUpdate));
    // Reads the average costs while locking; an item with no tbInvMaster row is simply absent from
    // masterAverage.
    for (const QStringList& chunk : chunks(masters_))
        for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID, AverageCost FROM tbInvMaster WHERE ItemID IN (%1) "
                                                         "ORDER BY ItemID%2%3")
                                              .arg(db::marks(chunk.size()), collate, forUpdate),
                                          db::Params(chunk.begin(), chunk.end())))
            taken.masterAverage.insert(r.text(QStringLiteral("ItemID")), r.money(QStringLiteral("AverageCost")));

    // Whole locations are locked without reading them (a location may hold
    // tens of thousands of rows); SQLite's write transaction holds the whole
    // database already.
    const auto lockWhole = [&](const QString& location) {
        if (db.dialect().isSQLite())
            return;
        // With an empty location the subquery has no WHERE clause and locks every tbInvent row.
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT LocationID FROM tbInvent%1 "
                                 "ORDER BY LocationID%2, ItemID%2%3) locked")
                      .arg(location.isEmpty() ? QString() : QStringLiteral(" WHERE LocationID = ?"), collate, forUpdate),
                  location.isEmpty() ? db::Params{} : db::Params{location});
    };
    const auto lockItems = [&](const QString& location, const std::set<QString>& items, bool held) {
        for (const QStringList& chunk : chunks(items)) {
            db::Params params{location};
            params.append(db::Params(chunk.begin(), chunk.end()));
            for (const db::Row& r :
                 db.select(QStringLiteral("SELECT ItemID, OnHand, LastInventoryCount, AverageCost FROM tbInvent "
                                          "WHERE LocationID = ? AND ItemID IN (%1) ORDER BY ItemID%2%3")
                               .arg(db::marks(chunk.size()), collate, held ? QString() : forUpdate),
                           params))
                taken.stock[location].insert(r.text(QStringLiteral("ItemID")),
                                             {r.number(QStringLiteral("OnHand")),
                                              r.dateTime(QStringLiteral("LastInventoryCount")),
                                              r.money(QStringLiteral("AverageCost"))});
        }
    };
    // Locked before any named location because the empty location sorts first in the order.
    if (allLocations_)
        lockWhole(QString());
    std::set<QString> locations;
    for (const auto& [location, items] : stock)
        locations.insert(location);
    locations.insert(wholeLocations_.begin(), wholeLocations_.end());
    // Locations come in ascending order from the set, and a whole location is locked before its
    // items are read.
    for (const QString& location : locations) {
        const bool whole = allLocations_ || wholeLocations_.count(location);
        if (whole && !allLocations_)
            lockWhole(location);
        if (const auto it = stock.find(location); it != stock.end())
            lockItems(location, it->second, whole);
    }

    // The ledger is updated only after every lock query has returned; if one throws, the ledger
    // keeps its earlier state.
    ledger.masters.insert(masters_.begin(), masters_.end());
    ledger.allMasters = ledger.allMasters || allMasters_;
    for (const auto& [location, items] : stock)
        for (const QString& item : items)
            ledger.stock.insert({location, item});
    ledger.wholeLocations.insert(wholeLocations_.begin(), wholeLocations_.end());
    ledger.allLocations = ledger.allLocations || allLocations_;
    // highest only moves forward, so a take that adds only rows already held leaves it unchanged.
    if (last && (!ledger.highest || last->after(*ledger.highest)))
        ledger.highest = last;
    return taken;
}

} // namespace movements
