#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <set>

// The one lock order of stock.
//
// Every writer of stock (receipts, returns, transfers out and in, counts,
// credit memos, conversions, kit breakdowns, corrections, balance runs)
// takes the rows it will write up front, before it writes any of them, in
// one global order:
//   1. the tbInvMaster rows whose costs it writes, by ItemID;
//   2. the tbInvent rows it writes, at every location it touches, by
//      LocationID, then ItemID.
// Codes are ordered by code point on both engines. Two postings then never
// wait on each other in a circle: a transfer takes its source's and its
// target's rows in one go, a receipt its masters, then its location's rows
// and those of every location whose prices it sets. (The product master's
// save takes its master row before the item's rows too.)
//
// Every call of the movement service that writes stock locks through here
// as well. Rows its transaction holds already cost nothing; a row not yet
// held may only come after every row held, else the call refuses
// (std::logic_error) before it waits on anything: a posting that did not
// declare a row up front is a fault of the program, which its tests find,
// not a deadlock between two users.
namespace movements {

// What a writer reads of a stock row it locks.
struct LockedStock {
    double onHand = 0;
    QDateTime lastCount;
    Money average;
};

class StockLocks {
public:
    // The master rows of the items.
    StockLocks& masters(const QStringList& items);
    // Every master row: with wholeLocation(""), the whole of the stock, for
    // a transaction that posts many documents alone (loading a database).
    StockLocks& allMasters();
    // The rows of the items at the location.
    StockLocks& at(const QString& locationId, const QStringList& items);
    // The rows of the items at every location that keeps them.
    StockLocks& everywhere(const QStringList& items);
    // Every row of the location; of every location when it is empty.
    StockLocks& wholeLocation(const QString& locationId);

    // What the locks found: the stock rows by location and item (an item
    // not kept at a location is not there; whole locations are locked, not
    // read) and the masters' average costs by item.
    struct Taken {
        QHash<QString, QHash<QString, LockedStock>> stock;
        QHash<QString, Money> masterAverage;
        const LockedStock* find(const QString& locationId, const QString& itemId) const;
    };
    // Takes them, in the order above, until the caller's transaction ends:
    // call it inside one.
    Taken take(db::Database& db) const;

    // Whether the connection's open transaction took the row through here
    // (a writer skips a row added since; a test asks it of every row a
    // writer changed).
    static bool holdsMaster(const db::Database& db, const QString& itemId);
    static bool holdsStock(const db::Database& db, const QString& locationId, const QString& itemId);

private:
    std::set<QString> masters_;
    bool allMasters_ = false;
    std::map<QString, std::set<QString>> stock_;
    std::set<QString> everywhere_;
    std::set<QString> wholeLocations_;
    bool allLocations_ = false;
};

} // namespace movements
