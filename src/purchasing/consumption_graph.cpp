#include "purchasing/consumption_graph.h"

#include "app/shared/for_order.h"
#include "app/shared/number_text.h"

#include <QLocale>
#include <map>

namespace purchasing {

GraphPeriod graphPeriod(const QDate& startPassed, const QDate& today)
{
    GraphPeriod p;
    p.end = QDate(today.year(), today.month(), 1).addDays(-1);
    p.start = startPassed.isValid() ? std::min(startPassed, p.end) : app::ShiftDateBack(QStringLiteral("m"), 6, p.end);
    return p;
}

QString consumptionFootnote(double total, int months)
{
    return QStringLiteral("A total of %1 for %2 %3.")
        .arg(app::plainDecimal(total))
        .arg(months)
        .arg(months == 1 ? QStringLiteral("month") : QStringLiteral("months"));
}

OrderFigures orderFigures(double a, double m, double t, double h, double packing, double listCost, bool minimumBasis)
{
    const int p = int(app::wholeNumber(packing));
    OrderFigures f;
    f.pieces = app::ComputeOrderQuantity(a, m, t, h, p, false, minimumBasis);
    f.packs = app::ComputeOrderQuantity(a, m, t, h, p, true, minimumBasis);
    f.forOrder = packing * f.packs;
    f.totalCost = listCost * f.packs;
    return f;
}

std::vector<db::Row> sp_Inv_ConsumptionPerMonth(db::Database& db, const QString& itemId, const QString& locationId,
                                                const QString& movementCode, const QDate& start, const QDate& end)
{
    // The same rows as the average consumption reads.
    const std::vector<db::Row> moves = db.select(
        QStringLiteral("SELECT TransDate, Quantity FROM tbInvStockCard WHERE ItemID = ? AND LocationID = ? "
                       "AND SummaryCode = ? AND TransDate >= ? AND TransDate < ?"),
        {itemId, locationId, movementCode, db::toDb(start.startOfDay()), db::toDb(end.addDays(1).startOfDay())});
    std::map<QDate, double> months;
    for (const db::Row& r : moves) {
        const QDate d = r.dateTime(QStringLiteral("TransDate")).date();
        months[QDate(d.year(), d.month(), 1)] += r.number(QStringLiteral("Quantity"));
    }
    std::vector<db::Row> rows;
    const QLocale c = QLocale::c();
    for (const auto& [month, quantity] : months)
        rows.emplace_back(QStringList{QStringLiteral("Quantity"), QStringLiteral("Period")},
                          QVariantList{quantity, c.toString(month, QStringLiteral("MMM yyyy"))});
    return rows;
}

} // namespace purchasing
