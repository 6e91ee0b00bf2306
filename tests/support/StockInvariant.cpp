#include "support/StockInvariant.h"

#include <cmath>

namespace testsupport {

QStringList stockInvariantBreaks(db::Database& db)
{
    const std::vector<db::Row> rows = db.select(QStringLiteral(
        "SELECT i.LocationID, i.ItemID, COALESCE(i.OnHand, 0) AS OnHand, "
        "CASE WHEN i.LastInventoryCount IS NULL THEN 0 ELSE COALESCE(i.ManualCount, 0) END "
        "+ COALESCE((SELECT SUM(CASE WHEN c.SummaryCode IN ('PU', 'RT', 'PC', 'CC') THEN c.Quantity "
        "                            WHEN c.SummaryCode IN ('WD', 'RS', 'PH', 'CS') THEN -c.Quantity "
        "                            ELSE 0 END) "
        "            FROM tbInvStockCard c "
        "            WHERE c.LocationID = i.LocationID AND c.ItemID = i.ItemID AND COALESCE(c.isADS, 0) = 0 "
        "              AND (i.LastInventoryCount IS NULL OR c.TransDate > i.LastInventoryCount)), 0) AS Expected "
        "FROM tbInvent i ORDER BY i.LocationID, i.ItemID"));
    QStringList breaks;
    for (const db::Row& r : rows) {
        const double onHand = r.number(QStringLiteral("OnHand"));
        const double expected = r.number(QStringLiteral("Expected"));
        if (std::abs(onHand - expected) > 1e-6)
            breaks << QStringLiteral("item %1 at %2: OnHand %3, last count and movements give %4")
                          .arg(r.text(QStringLiteral("ItemID")), r.text(QStringLiteral("LocationID")))
                          .arg(onHand)
                          .arg(expected);
    }
    return breaks;
}

} // namespace testsupport
