/*
 * Records which tbInvMaster and tbInvent rows a writer touches, and which of them it did not take
 * through the lock service. Both tables are read in full as text, the writer runs, and both are
 * read again inside the same transaction. The two readings are compared by row key. Each changed
 * key is then passed to movements::StockLocks on the same connection: holdsMaster for a master
 * row, holdsStock for a stock row. The helpers rowsOf and changedKeys exist only for this
 * comparison.
 */
#include "support/DeclaredLocks.h"

#include "movements/StockLocks.h"

#include <QHash>

namespace testsupport {

namespace {

// Every row of the table by its key, as text.
QHash<QString, QString> rowsOf(db::Database& db, const QString& table, const QStringList& key)
{
    // The key is the key columns joined by '/', e.g. "18/A" for LocationID 18 and ItemID A. The
    // value is every column joined by '|', with a null written as NULL. A later row with the same
    // key replaces the earlier one.
    QHash<QString, QString> rows;
    for (const db::Row& r : db.select(QStringLiteral("SELECT * FROM %1").arg(table))) {
        QStringList keyText, values;
        for (const QString& k : key)
            keyText << r.text(k);
        for (int i = 0; i < r.size(); ++i)
            values << (r.at(i).isNull() ? QStringLiteral("NULL") : r.at(i).toString());
        rows.insert(keyText.join(QLatin1Char('/')), values.join(QLatin1Char('|')));
    }
    return rows;
}

// A key of `after` whose text differs from `before` counts as changed, or as added when `before`
// lacks it, since value() then gives an empty text. A key only in `before` counts as removed. The
// two loops never report the same key twice.
QStringList changedKeys(const QHash<QString, QString>& before, const QHash<QString, QString>& after)
{
    QStringList keys;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        if (before.value(it.key()) != it.value())
            keys << it.key();
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        if (!after.contains(it.key()))
            keys << it.key();
    return keys;
}

} // namespace

StockWrites stockWritesOf(db::Database& db, const std::function<void()>& write)
{
    const QStringList masterKey{QStringLiteral("ItemID")};
    const QStringList stockKey{QStringLiteral("LocationID"), QStringLiteral("ItemID")};
    // Taken before the first reading, so the readings, the write and the lock checks all run in
    // this one transaction.
    db::Transaction tx(db);
    const QHash<QString, QString> masters = rowsOf(db, QStringLiteral("tbInvMaster"), masterKey);
    const QHash<QString, QString> stock = rowsOf(db, QStringLiteral("tbInvent"), stockKey);
    write();
    StockWrites out;
    for (const QString& item : changedKeys(masters, rowsOf(db, QStringLiteral("tbInvMaster"), masterKey))) {
        out.changed << QStringLiteral("master ") + item;
        if (!movements::StockLocks::holdsMaster(db, item))
            out.undeclared << out.changed.last();
    }
    for (const QString& row : changedKeys(stock, rowsOf(db, QStringLiteral("tbInvent"), stockKey))) {
        out.changed << QStringLiteral("stock ") + row;
        // parts[0] is the LocationID and parts[1] the ItemID, in the order of stockKey.
        const QStringList parts = row.split(QLatin1Char('/'));
        if (!movements::StockLocks::holdsStock(db, parts[0], parts[1]))
            out.undeclared << out.changed.last();
    }
    // Sorted, because hash order is arbitrary and the tests compare against fixed lists.
    out.changed.sort();
    out.undeclared.sort();
    return out;
}

} // namespace testsupport
