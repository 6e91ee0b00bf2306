/*
 * Checks the stock invariant with one query that works out three figures for each tbInvent row:
 * the OnHand its last count and later non-ADS card rows call for, the Balance of its last card
 * row, and how many card rows it has. The loop then holds each figure against OnHand and writes
 * one line for each mismatch.
 */
#include "support/StockInvariant.h"

#include <cmath>

namespace testsupport {

QStringList stockInvariantBreaks(db::Database& db)
{
    // Expected starts at ManualCount only once LastInventoryCount is set. With no count, the date
    // test lets every row in. Codes outside the eight listed add 0. Example: ManualCount 10, then
    // PU 5 and WD 3 after the count, give 12.
    const std::vector<db::Row> rows = db.select(QStringLiteral(
        "SELECT i.LocationID, i.ItemID, COALESCE(i.OnHand, 0) AS OnHand, "
        "CASE WHEN i.LastInventoryCount IS NULL THEN 0 ELSE COALESCE(i.ManualCount, 0) END "
        "+ COALESCE((SELECT SUM(CASE WHEN c.SummaryCode IN ('PU', 'RT', 'PC', 'CC') THEN c.Quantity "
        "                            WHEN c.SummaryCode IN ('WD', 'RS', 'PH', 'CS') THEN -c.Quantity "
        "                            ELSE 0 END) "
        "            FROM tbInvStockCard c "
        "            WHERE c.LocationID = i.LocationID AND c.ItemID = i.ItemID AND COALESCE(c.isADS, 0) = 0 "
        "              AND (i.LastInventoryCount IS NULL OR c.TransDate > i.LastInventoryCount)), 0) AS Expected, "
        // The last row: the latest second, a count or credit memo after the
        // other rows of its second, then the last written.
        "(SELECT c.Balance FROM tbInvStockCard c WHERE c.LocationID = i.LocationID AND c.ItemID = i.ItemID "
        " ORDER BY c.TransDate DESC, CASE WHEN c.SummaryCode IN ('AD', 'CM') THEN 1 ELSE 0 END DESC, "
        " c.RowID DESC LIMIT 1) AS LastBalance, "
        "(SELECT COUNT(*) FROM tbInvStockCard c WHERE c.LocationID = i.LocationID AND c.ItemID = i.ItemID) AS CardRows "
        "FROM tbInvent i ORDER BY i.LocationID, i.ItemID"));
    QStringList breaks;
    for (const db::Row& r : rows) {
        const QString where = QStringLiteral("item %1 at %2").arg(r.text(QStringLiteral("ItemID")),
                                                                 r.text(QStringLiteral("LocationID")));
        const double onHand = r.number(QStringLiteral("OnHand"));
        const double expected = r.number(QStringLiteral("Expected"));
        // Compared within 1e-6, so rounding in the summed quantities does not count as a break.
        if (std::abs(onHand - expected) > 1e-6)
            breaks << QStringLiteral("%1: OnHand %2, last count and movements give %3").arg(where).arg(onHand).arg(expected);
        // Only items with card rows are held to their last Balance. A NULL Balance on that row is
        // a break, and it shows as NULL in the message.
        if (r.integer(QStringLiteral("CardRows")) > 0
            && (r.isNull(QStringLiteral("LastBalance"))
                || std::abs(r.number(QStringLiteral("LastBalance")) - onHand) > 1e-6))
            breaks << QStringLiteral("%1: OnHand %2, the last stock-card row's Balance %3")
                          .arg(where)
                          .arg(onHand)
                          .arg(r.isNull(QStringLiteral("LastBalance")) ? QStringLiteral("NULL")
                                                                        : r.text(QStringLiteral("LastBalance")));
    }
    return breaks;
}

} // namespace testsupport
