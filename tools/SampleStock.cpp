#include "SampleStock.h"

#include <QStringList>

namespace sampledata {

void loadStockControl(db::Database& db)
{
    // Every 25th item of the pharmacy: its master average cost, which the
    // prices start from, up by a twelfth, while the locations' prices are
    // still those set at the opening count.
    const std::vector<db::Row> items =
        db.select(QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = '19' ORDER BY ItemID"));
    QStringList risen;
    for (size_t i = 3; i < items.size() && risen.size() < 6; i += 25)
        risen << items[i].text(QStringLiteral("ItemID"));
    for (const QString& item : risen) {
        const Money cost = db.selectOne(QStringLiteral("SELECT AverageCost FROM tbInvMaster WHERE ItemID = ?"), {item})
                               ->money(QStringLiteral("AverageCost"));
        const QVariant newCost = QVariant::fromValue(cost.times(13.0 / 12.0));
        db.exec(QStringLiteral("UPDATE tbInvMaster SET AverageCost = ? WHERE ItemID = ?"), {newCost, item});
    }
}

} // namespace sampledata
