/*
 * Fills a test database with two locations, two classifications and a numbered run of items, each
 * with stock at both locations, and opens report layouts from the source tree on a given
 * connection. load inserts the locations and classes one by one, then writes the items and their
 * stock inside a single transaction committed at the end. open finds a layout file through
 * layoutPath under INVENTORY_SOURCE_DIR and sets the connection before handing the report back.
 */
#include "StockFixture.h"

#include "db/Money.h"
#include "support/Fixtures.h"

#include <QDir>

namespace stockfixture {

void load(db::Database& db, int items)
{
    fixtures::insert(db, QStringLiteral("tbInvLocation"), {{QStringLiteral("LocationID"), QStringLiteral("18")},
                                                          {QStringLiteral("Location"), QStringLiteral("WAREHOUSE")}});
    fixtures::insert(db, QStringLiteral("tbInvLocation"), {{QStringLiteral("LocationID"), QStringLiteral("19")},
                                                          {QStringLiteral("Location"), QStringLiteral("PHARMACY")}});
    for (const auto& [id, name] : {std::pair{"01", "DRUGS"}, std::pair{"02", "SUPPLIES"}})
        fixtures::insert(db, QStringLiteral("tbInvClassification"),
                         {{QStringLiteral("ItemClassificationID"), QString::fromLatin1(id)},
                          {QStringLiteral("ItemClassificationName"), QString::fromLatin1(name)}});
    // Each item adds three rows: its master row and one stock row at each location. All of them
    // are committed together at the end, so with 30 items that is 90 rows.
    db::Transaction tx(db);
    for (int i = 1; i <= items; ++i) {
        // The width of 3 is a minimum, so i = 7 gives "ITM007" and i = 1000 gives "ITM1000".
        const QString id = QStringLiteral("ITM%1").arg(i, 3, 10, QLatin1Char('0'));
        fixtures::insert(db, QStringLiteral("tbInvMaster"),
                         {{QStringLiteral("ItemID"), id},
                          {QStringLiteral("ItemName"), QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0'))},
                          {QStringLiteral("ItemClassificationID"), i % 2 ? QStringLiteral("01") : QStringLiteral("02")}});
        for (const auto& [location, factor] : {std::pair{"18", 1}, std::pair{"19", 2}})
            fixtures::insert(db, QStringLiteral("tbInvent"),
                             {{QStringLiteral("LocationID"), QString::fromLatin1(location)},
                              {QStringLiteral("ItemID"), id},
                              {QStringLiteral("OnHand"), double(i * factor)},
                              {QStringLiteral("AverageCost"), QVariant::fromValue(Money::fromRaw(11000LL * i))},
                              {QStringLiteral("ExpiryDate"), QDateTime(QDate(2025, 1, i % 28 + 1), QTime(0, 0))}});
    }
    tx.commit();
}

QString layoutPath(const QString& file)
{
    return QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("tests/report_engine/layouts/") + file);
}

std::shared_ptr<report::Report> open(const QString& file, db::Database& db)
{
    // The result of Report::open is used without a null check, so the layout file must open.
    auto r = report::Report::open(layoutPath(file));
    r->setConnection(&db);
    return r;
}

} // namespace stockfixture
