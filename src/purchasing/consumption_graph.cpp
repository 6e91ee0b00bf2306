/*
 * Computes the consumption graph's period, its footnote text and the order figures, all without
 * touching the database.
 */
#include "purchasing/consumption_graph.h"

#include "app/shared/for_order.h"
#include "app/shared/number_text.h"


namespace purchasing {

GraphPeriod graphPeriod(const QDate& startPassed, const QDate& today)
{
    GraphPeriod p;
    // The first of today's month less one day, so the end always falls in the month before
    // `today`.
    p.end = QDate(today.year(), today.month(), 1).addDays(-1);
    // A start passed after the end is pulled back to the end.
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
    // Pieces for order come from the unrounded packing: a packing of 12 and 3 packs give 36, and
    // the cost is listCost × 3.
    f.forOrder = packing * f.packs;
    f.totalCost = listCost * f.packs;
    return f;
}

} // namespace purchasing
