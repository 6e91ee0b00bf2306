// The order's free goods handed to the consumption graph and taken back
// from it: the graph edits them, the order's save stores them.
#include "purchasing/frmPODetails.h"

#include "app/shared/GridEntry.h"

namespace purchasing {

QVariantList frmPODetails::freeGoodsForGraph() const
{
    QVariantList rows;
    for (const FreeLine& f : free_)
        if (!f.description.isEmpty())
            rows << QVariantMap{{QStringLiteral("code"), f.code},
                                {QStringLiteral("description"), f.description},
                                {QStringLiteral("quantity"), f.quantity},
                                {QStringLiteral("unitCost"), QVariant::fromValue(f.unitCost)}};
    return rows;
}

void frmPODetails::takeFreeGoodsFromGraph(const QVariantList& rows)
{
    std::vector<FreeLine> taken;
    for (const QVariant& v : rows) {
        const QVariantMap m = v.toMap();
        FreeLine f;
        f.code = m.value(QStringLiteral("code")).toString();
        f.description = m.value(QStringLiteral("description")).toString();
        f.quantity = m.value(QStringLiteral("quantity")).toDouble();
        // A code the order already had keeps its unit cost; a new one has none yet.
        for (const FreeLine& before : free_)
            if (before.code == f.code && !before.description.isEmpty()) {
                f.unitCost = before.unitCost;
                break;
            }
        f.total = f.unitCost.times(f.quantity);
        f.shown.set();
        taken.push_back(f);
    }
    setFreeRows(std::max<int>(2, int(taken.size()) + 1));
    for (size_t i = 0; i < free_.size(); ++i) {
        free_[i] = i < taken.size() ? taken[i] : FreeLine();
        showFreeLine(int(i) + 1);
    }
    refreshFreeTotal();
}

} // namespace purchasing
