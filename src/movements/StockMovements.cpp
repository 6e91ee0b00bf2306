#include "movements/StockMovements.h"

#include "movements/Balances.h"
#include "movements/StockLocks.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace movements {

namespace {

const QStringList InCodes{QStringLiteral("PU"), QStringLiteral("RT"), QStringLiteral("PC"), QStringLiteral("CC")};
const QStringList OutCodes{QStringLiteral("WD"), QStringLiteral("RS"), QStringLiteral("PH"), QStringLiteral("CS")};

// IN lists are bound value by value; long documents go in chunks well below
// either engine's limit of bound values.
constexpr qsizetype ChunkSize = 500;

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode takes halves to even
}

// One prepared INSERT of stock-card rows, run once per row; each gives back
// the row's RowID, its place in the balance rule's order.
class StockCardWriter {
public:
    explicit StockCardWriter(db::Database& db)
        : db_(db),
          query_(db.prepare(QStringLiteral(
              "INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, SummaryCode, ItemType, Quantity, Balance, "
              "RefNum, TargetLocationID, RRecordNumber, NetCost, Amount, LotNumber, Consumption_Date, UserID, isADS) "
              "VALUES (?, ?, ?, ?, 'P', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING RowID")))
    {
    }

    struct Row {
        QString locationId, itemId;
        QDateTime moment;
        QString code;
        double quantity = 0;
        QVariant balance;
        QVariant refNum, counterpart, recordNumber, netCost, amount, lotNumber;
        QDateTime expiry;
        QString userId;
        bool ads = false;
    };

    qint64 write(const Row& r)
    {
        const QVariantList values{r.locationId, r.itemId,     r.moment,    r.code,     r.quantity,
                                  r.balance,    r.refNum,     r.counterpart, r.recordNumber, r.netCost,
                                  r.amount,     r.lotNumber,  db::toDb(r.expiry), r.userId,
                                  r.ads ? QVariant(1) : QVariant()};
        for (int i = 0; i < values.size(); ++i)
            query_.bindValue(i, db_.bindable(values[i]));
        db_.execPrepared(query_);
        const qint64 rowId = query_.next() ? query_.value(0).toLongLong() : 0;
        query_.finish();
        return rowId;
    }

private:
    db::Database& db_;
    QSqlQuery query_;
};

// The on hand of each item over every location, the base of its master's
// average. Read without locks: another location's rows may be held by a
// count or a transfer there, and waiting on them would join this posting to
// their lock order. Whatever such a writer commits, the average formed
// matches one order of the two postings run one after the other: the other
// location's on hand is either before it or after it, and a receipt never
// changes it.
QHash<QString, double> onHandEverywhere(db::Database& db, const QStringList& items)
{
    QHash<QString, double> out;
    for (qsizetype from = 0; from < items.size(); from += ChunkSize) {
        const QStringList chunk = items.mid(from, ChunkSize);
        for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID, SUM(COALESCE(OnHand, 0)) AS OnHand "
                                                         "FROM tbInvent WHERE ItemID IN (%1) GROUP BY ItemID")
                                              .arg(db::marks(chunk.size())),
                                          db::Params(chunk.begin(), chunk.end())))
            out.insert(r.text(QStringLiteral("ItemID")), r.number(QStringLiteral("OnHand")));
    }
    return out;
}

struct ItemTotals {
    double signedQuantity = 0;
    bool ads = false;
    double valuedQuantity = 0;
    Money value;
};

} // namespace

// ---------------------------------------------------------------- codes

Direction directionOf(const QString& code)
{
    if (InCodes.contains(code))
        return Direction::In;
    if (OutCodes.contains(code))
        return Direction::Out;
    if (code == QLatin1String("AD") || code == QLatin1String("CM"))
        return Direction::Sets;
    return Direction::None;
}

double signedQuantity(const QString& code, double quantity)
{
    switch (directionOf(code)) {
    case Direction::In: return quantity;
    case Direction::Out: return -quantity;
    default: return 0;
    }
}

QString signedQuantitySql(const QString& alias)
{
    return QStringLiteral("CASE WHEN COALESCE(%1.isADS, 0) <> 0 THEN 0 "
                          "WHEN %1.SummaryCode IN ('PU', 'RT', 'PC', 'CC') THEN %1.Quantity "
                          "WHEN %1.SummaryCode IN ('WD', 'RS', 'PH', 'CS') THEN -%1.Quantity ELSE 0 END")
        .arg(alias);
}

// ---------------------------------------------------------------- moments

QDateTime databaseNow(db::Database& db)
{
    const QDateTime now = db::fromDb(db.scalar(QStringLiteral("SELECT %1").arg(db.dialect().now())));
    if (!now.isValid())
        throw db::Error(QStringLiteral("The database gave no current date and time."));
    return now;
}

bool movesOnHand(const QDateTime& lastCount, const QDateTime& moment)
{
    return !lastCount.isValid() || lastCount < moment;
}

MovedAfter movementAfter(db::Database& db, const QString& locationId, const QString& itemId, const QDateTime& after)
{
    QString sql = QStringLiteral("SELECT COALESCE(SUM(CASE WHEN m.q > 0 THEN m.q ELSE 0 END), 0) AS MovedIn, "
                                 "COALESCE(SUM(CASE WHEN m.q < 0 THEN -m.q ELSE 0 END), 0) AS MovedOut "
                                 "FROM (SELECT %1 AS q FROM tbInvStockCard c WHERE c.LocationID = ? AND c.ItemID = ?")
                      .arg(signedQuantitySql(QStringLiteral("c")));
    db::Params params{locationId, itemId};
    if (after.isValid()) {
        sql += QStringLiteral(" AND c.TransDate > ?");
        params << after;
    }
    const std::optional<db::Row> r = db.selectOne(sql + QStringLiteral(") m"), params);
    return r ? MovedAfter{r->number(QStringLiteral("MovedIn")), r->number(QStringLiteral("MovedOut"))} : MovedAfter{};
}

double netMovementAfter(db::Database& db, const QString& locationId, const QString& itemId, const QDateTime& after)
{
    return movementAfter(db, locationId, itemId, after).net();
}

// ---------------------------------------------------------------- refusals

NotStocked::NotStocked(QString locationId, QStringList items)
    : std::runtime_error(QStringLiteral("These items are not kept at location %1: %2.")
                             .arg(locationId, items.join(QStringLiteral(", ")))
                             .toStdString()),
      locationId_(std::move(locationId)), items_(std::move(items))
{
}

QStringList itemsNotAt(db::Database& db, const QString& locationId, const QStringList& items)
{
    QStringList unique;
    for (const QString& item : items)
        if (!unique.contains(item))
            unique << item;
    QStringList found;
    for (qsizetype from = 0; from < unique.size(); from += ChunkSize) {
        const QStringList chunk = unique.mid(from, ChunkSize);
        db::Params params{locationId};
        for (const QString& item : chunk)
            params << item;
        for (const db::Row& r : db.select(QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = ? "
                                                         "AND ItemID IN (%1)")
                                              .arg(db::marks(chunk.size())),
                                          params))
            found << r.text(QStringLiteral("ItemID"));
    }
    QStringList missing;
    for (const QString& item : unique)
        if (!found.contains(item))
            missing << item;
    return missing;
}

// ---------------------------------------------------------------- movements

std::optional<Money> averageAfterReceipt(double onHandBefore, Money oldAverage, double quantity, Money value)
{
    const double base = std::max(onHandBefore, 0.0);
    const double denominator = base + quantity;
    if (std::abs(denominator) < 1e-9)
        return std::nullopt;
    return Money::fromDouble((base * oldAverage.toDouble() + value.toDouble()) / denominator);
}

void post(db::Database& db, const Movement& m)
{
    const Direction direction = directionOf(m.code);
    if (direction != Direction::In && direction != Direction::Out)
        throw std::logic_error("movements::post takes movements in or out only");
    if (m.lines.empty())
        return;
    const bool isReturn = m.code == QLatin1String("RS");

    QStringList items;
    QHash<QString, ItemTotals> totals;
    for (const Line& line : m.lines) {
        if (!totals.contains(line.itemId))
            items << line.itemId;
        ItemTotals& t = totals[line.itemId];
        t.signedQuantity += signedQuantity(m.code, line.quantity);
        t.ads = t.ads || (line.ads && !isReturn);
        if (line.value && line.quantity > 0) {
            t.valuedQuantity += line.quantity;
            t.value += *line.value;
        }
    }

    QStringList valued;
    for (const QString& item : items)
        if (!totals[item].ads && totals[item].valuedQuantity > 0)
            valued << item;
    const QStringList masterItems = m.masterAverage ? valued : QStringList{};

    db::Transaction tx(db);
    const StockLocks::Taken locked = StockLocks().masters(masterItems).at(m.locationId, items).take(db);
    QStringList missing;
    for (const QString& item : items)
        if (!locked.find(m.locationId, item))
            missing << item;
    if (!missing.isEmpty())
        throw NotStocked(m.locationId, missing);
    const QHash<QString, LockedStock>& stock = locked.stock[m.locationId];
    const QHash<QString, double> everywhere = masterItems.isEmpty() ? QHash<QString, double>{}
                                                                    : onHandEverywhere(db, masterItems);

    // Each row is written with the running balance it has when its item's
    // rows end the card here (the usual present-dated posting, which the
    // rule then finds right); the rule below settles every other case.
    StockCardWriter card(db);
    QHash<QString, double> running;
    qint64 firstRow = 0;
    for (const Line& line : m.lines) {
        const ItemTotals& t = totals[line.itemId];
        auto at = running.find(line.itemId);
        if (at == running.end())
            at = running.insert(line.itemId, stock[line.itemId].onHand);
        double& balance = *at;
        if (!t.ads)
            balance += signedQuantity(m.code, line.quantity);
        const qint64 row = card.write({m.locationId, line.itemId, m.moment, m.code, line.quantity, balance, m.refNum,
                                       m.counterpart, m.recordNumber, line.netCost, line.amount, line.lotNumber,
                                       line.expiry, m.userId, t.ads});
        if (firstRow == 0)
            firstRow = row;
    }

    // The item-at-location window writes the ADS stock back (not on hand
    // nor the average): a movement of ADS stock raises the row's version, so
    // that a window opened before is refused rather than undoing it.
    QSqlQuery stockUpdate = db.prepare(QStringLiteral(
        "UPDATE tbInvent SET OnHand = COALESCE(OnHand, 0) + ?, ADSStock = COALESCE(ADSStock, 0) + ?, "
        "AverageCost = COALESCE(?, AverageCost), RowVersion = RowVersion + ? WHERE LocationID = ? AND ItemID = ?"));
    for (const QString& item : items) {
        const LockedStock& s = stock[item];
        const ItemTotals& t = totals[item];
        const double onHand = !t.ads && movesOnHand(s.lastCount, m.moment) ? t.signedQuantity : 0.0;
        const double ads = t.ads ? t.signedQuantity : 0.0;
        QVariant average; // NULL keeps the stored average
        if (valued.contains(item))
            if (const auto a = averageAfterReceipt(s.onHand, s.average, t.valuedQuantity, t.value))
                average = QVariant::fromValue(*a);
        const QVariantList values{onHand, ads, average, ads != 0.0 ? 1 : 0, m.locationId, item};
        for (int i = 0; i < values.size(); ++i)
            stockUpdate.bindValue(i, db.bindable(values[i]));
        db.execPrepared(stockUpdate);
    }

    if (!masterItems.isEmpty()) {
        QSqlQuery masterUpdate = db.prepare(QStringLiteral("UPDATE tbInvMaster SET AverageCost = ? WHERE ItemID = ?"));
        for (const QString& item : masterItems) {
            const auto it = locked.masterAverage.constFind(item);
            if (it == locked.masterAverage.constEnd())
                continue;
            const ItemTotals& t = totals[item];
            const auto a = averageAfterReceipt(everywhere.value(item), *it, t.valuedQuantity, t.value);
            if (!a)
                continue;
            masterUpdate.bindValue(0, db.bindable(QVariant::fromValue(*a)));
            masterUpdate.bindValue(1, item);
            db.execPrepared(masterUpdate);
        }
    }
    rewriteBalancesFrom(db, m.locationId, items, {m.moment, false, firstRow});
    tx.commit();
}

// ---------------------------------------------------------------- counts

namespace {

struct CountRow {
    double onHand = 0;
    QDateTime lastCount;
};

CountRow lockCountRow(db::Database& db, const Count& c)
{
    const StockLocks::Taken locked = StockLocks().at(c.locationId, {c.itemId}).take(db);
    const LockedStock* row = locked.find(c.locationId, c.itemId);
    if (!row)
        throw NotStocked(c.locationId, {c.itemId});
    return {row->onHand, row->lastCount};
}

// The on hand a count leaves: the count plus what moved after its moment,
// unless a later count holds the stock.
std::optional<double> onHandAfterCount(const QDateTime& lastCount, const QDateTime& moment, double counted,
                                       double movedAfter)
{
    if (lastCount.isValid() && lastCount > moment)
        return std::nullopt;
    return counted + movedAfter;
}

// Sets the item's stock to `counted` at the moment, unless a later count
// holds it: the count re-bases on hand and carries every movement after it.
void applyCount(db::Database& db, const Count& c, const CountRow& row, double counted)
{
    const std::optional<double> onHand =
        onHandAfterCount(row.lastCount, c.moment, counted, netMovementAfter(db, c.locationId, c.itemId, c.moment));
    if (!onHand) {
        db.exec(QStringLiteral("UPDATE tbInvent SET ExpiryDate = ? WHERE LocationID = ? AND ItemID = ?"),
                {db::toDb(c.expiry), c.locationId, c.itemId});
        return;
    }
    db.exec(QStringLiteral("UPDATE tbInvent SET OnHand = ?, ManualCount = ?, LastInventoryCount = ?, ExpiryDate = ? "
                           "WHERE LocationID = ? AND ItemID = ?"),
            {*onHand, counted, c.moment, db::toDb(c.expiry), c.locationId, c.itemId});
}

// Writes the row of a count or credit memo and runs the balance rule from
// it.
void writeSetting(db::Database& db, const Count& c, const QString& code, double quantity, double balance,
                  const QVariant& netCost)
{
    const qint64 row = StockCardWriter(db).write({c.locationId, c.itemId, c.moment, code, quantity, balance, c.refNum,
                                                  QVariant(), QVariant(), netCost, QVariant(), QVariant(), c.expiry,
                                                  c.userId, false});
    rewriteBalancesFrom(db, c.locationId, {c.itemId}, {c.moment, true, row});
}

} // namespace

CountEffect countEffect(db::Database& db, const Count& count)
{
    const std::optional<db::Row> row =
        db.selectOne(QStringLiteral("SELECT OnHand, LastInventoryCount FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
                     {count.locationId, count.itemId});
    if (!row)
        throw NotStocked(count.locationId, {count.itemId});
    CountEffect e;
    e.onHandBefore = row->number(QStringLiteral("OnHand"));
    e.lastCount = row->dateTime(QStringLiteral("LastInventoryCount"));
    e.movedAfter = movementAfter(db, count.locationId, count.itemId, count.moment);
    e.onHandAfter = onHandAfterCount(e.lastCount, count.moment, roundHalfEven(count.quantity), e.movedAfter.net());
    return e;
}

double postCount(db::Database& db, const Count& count)
{
    db::Transaction tx(db);
    const CountRow row = lockCountRow(db, count);
    applyCount(db, count, row, roundHalfEven(count.quantity));
    writeSetting(db, count, QStringLiteral("AD"), count.quantity, count.quantity, QVariant());
    tx.commit();
    return row.onHand;
}

double postCreditMemo(db::Database& db, const Count& memo, const QVariant& netCost)
{
    db::Transaction tx(db);
    const CountRow row = lockCountRow(db, memo);
    // The stock at the memo's moment: what came and went after it is taken
    // back out, so a back-dated memo does not count later movements twice.
    const double balance =
        roundHalfEven(row.onHand - netMovementAfter(db, memo.locationId, memo.itemId, memo.moment) + memo.quantity);
    applyCount(db, memo, row, balance);
    writeSetting(db, memo, QStringLiteral("CM"), memo.quantity, balance, netCost);
    tx.commit();
    return balance;
}

} // namespace movements
