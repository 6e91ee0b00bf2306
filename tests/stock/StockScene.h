#pragma once

// A location whose stock card a test writes row by row: the main pharmacy
// "19", items kept there, and stock-card rows as the movement service or
// the sales programs write them, each at a moment counted in seconds from
// a fixed morning.
#include "movements/StockMovements.h"
#include "support/Fixtures.h"
#include "support/ReceivingFixtures.h"
#include "support/StockInvariant.h"
#include "support/TestDb.h"

#include <QDateTime>
#include <QTest>

namespace stocktest {

inline const QString Pharmacy = QStringLiteral("19");
inline const QString Emergency = QStringLiteral("20");
inline const QDateTime Morning(QDate(2026, 3, 10), QTime(8, 0, 0));

inline QDateTime at(int seconds)
{
    return Morning.addSecs(seconds);
}

// One line of a movement of the pharmacy, for the movement service.
inline movements::Movement movement(const QString& code, const QString& item, double quantity,
                                    const QDateTime& moment)
{
    movements::Movement m;
    m.code = code;
    m.locationId = Pharmacy;
    m.moment = moment;
    m.refNum = QStringLiteral("DOC");
    m.counterpart = QStringLiteral("S1");
    m.userId = QStringLiteral("CLERK01");
    movements::Line line;
    line.itemId = item;
    line.quantity = quantity;
    m.lines.push_back(line);
    return m;
}

struct StockScene {
    testsupport::TestDb t = testsupport::TestDb::fresh();

    StockScene()
    {
        fixtures::addLocation(db(), Pharmacy, QStringLiteral("MAIN PHARMACY"), QStringLiteral("PH"));
        fixtures::addLocation(db(), Emergency, QStringLiteral("EMERGENCY ROOM"), QStringLiteral("ER"));
    }

    db::Database& db() { return *t.db; }

    // An item of the master kept at the location, never counted.
    void item(const QString& code, const QString& location = Pharmacy, const QVariantMap& stock = {},
              const QVariantMap& master = {})
    {
        if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster WHERE ItemID = ?"), {code}).toInt() == 0)
            fixtures::addItem(db(), code, master);
        fixtures::keepAt(db(), location, code, stock);
    }

    // A stock-card row written straight into the table, as another program
    // or an older posting left it: "PU 5 @60", "PU 5a @10" (a row that moved
    // ADS stock), then optional words "=30" (the stored balance), "cost=2.5"
    // (NetCost), "amount=20", "rr=12" (RRecordNumber), "lot=L1".
    void card(const QString& item, const QString& step, const QString& location = Pharmacy)
    {
        QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString code = words.takeFirst();
        QString quantity = words.takeFirst();
        const bool ads = quantity.endsWith(QLatin1Char('a'));
        if (ads)
            quantity.chop(1);
        const int when = words.takeFirst().mid(1).toInt();
        QVariantMap row{{QStringLiteral("LocationID"), location},
                        {QStringLiteral("ItemID"), item},
                        {QStringLiteral("TransDate"), at(when)},
                        {QStringLiteral("SummaryCode"), code},
                        {QStringLiteral("ItemType"), QStringLiteral("P")},
                        {QStringLiteral("Quantity"), quantity.toDouble()},
                        {QStringLiteral("Balance"), -999.0}, // a stale snapshot the rule must replace
                        {QStringLiteral("RefNum"), QStringLiteral("DOC")},
                        {QStringLiteral("isADS"), ads ? QVariant(1) : QVariant()}};
        for (const QString& w : words) {
            if (w.startsWith(QLatin1Char('=')))
                row.insert(QStringLiteral("Balance"), w.mid(1).toDouble());
            else if (w.startsWith(QLatin1String("cost=")))
                row.insert(QStringLiteral("NetCost"), w.mid(5).toDouble());
            else if (w.startsWith(QLatin1String("amount=")))
                row.insert(QStringLiteral("Amount"), w.mid(7).toDouble());
            else if (w.startsWith(QLatin1String("rr=")))
                row.insert(QStringLiteral("RRecordNumber"), w.mid(3).toLongLong());
            else if (w.startsWith(QLatin1String("lot=")))
                row.insert(QStringLiteral("LotNumber"), w.mid(4));
            else
                qFatal("unknown word %s", qPrintable(w));
        }
        fixtures::insert(db(), QStringLiteral("tbInvStockCard"), row);
    }

    void insert(const QString& table, const QVariantMap& columns) { fixtures::insert(db(), table, columns); }
    // A column of the rows a query gives, as text joined by blanks.
    QString column(const QString& sql, const db::Params& params = {})
    {
        QStringList out;
        for (const db::Row& r : db().select(sql, params))
            out << r.text(r.nameAt(0));
        return out.join(QLatin1Char(' '));
    }
    QVariant value(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params); }
    double number(const QString& sql, const db::Params& params = {}) { return value(sql, params).toDouble(); }
    double onHand(const QString& item, const QString& location = Pharmacy)
    {
        return number(QStringLiteral("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
                      {location, item});
    }
    // The balances of the item's rows in the order they were written.
    QString balancesAsWritten(const QString& item, const QString& location = Pharmacy)
    {
        QStringList out;
        for (const db::Row& r : db().select(QStringLiteral("SELECT Balance FROM tbInvStockCard "
                                                           "WHERE LocationID = ? AND ItemID = ? ORDER BY RowID"),
                                            {location, item}))
            out << (r.isNull(QStringLiteral("Balance")) ? QStringLiteral("-")
                                                        : QString::number(r.number(QStringLiteral("Balance"))));
        return out.join(QLatin1Char(' '));
    }
    int rows(const QString& table)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
};

} // namespace stocktest
