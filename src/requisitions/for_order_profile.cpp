/*
 * Works out the numbers shown in the item for-order profile dialog from one figures row. Each
 * figure is rounded as the two-decimal mask displays it, while the order in pieces and packs comes
 * from the shared for-order functions. The file also formats figures and picks the scheme caption.
 */
#include "requisitions/for_order_profile.h"

#include "app/shared/for_order.h"
#include "app/shared/for_order_figures.h"
#include "app/shared/number_text.h"
#include "db/Database.h"

namespace requisitions {

namespace {
const QString Mask = QStringLiteral("#########0.00");
}

QString profileText(double value)
{
    return app::formatMask(value, Mask);
}

QString schemeCaption(app::ForOrderSite site, bool minimumOrAverage)
{
    if (site == app::ForOrderSite::KOVA)
        return QStringLiteral("Reorder Point");
    return minimumOrAverage ? QStringLiteral("Floor-Ceiling Computation") : QStringLiteral("Min-Stock Computation");
}

ProfileFigures profileFigures(const db::Row& r, app::ForOrderSite site, int mode)
{
    const auto shown = [](double v) { return app::roundedByMask(v, Mask); };
    ProfileFigures f;
    f.packing = shown(r.number(QStringLiteral("Packing")));
    f.boh = shown(r.number(QStringLiteral("BOH")));
    f.amc = shown(r.number(QStringLiteral("AMC")));
    f.manualCeiling = r.flag(QStringLiteral("IsCeiling"));
    f.manualFloor = r.flag(QStringLiteral("IsFloor"));
    // IsCeiling and IsFloor pick the hand-set column over the computed one.
    f.ceiling = shown(r.number(f.manualCeiling ? QStringLiteral("ManualCeiling") : QStringLiteral("Ceiling")));
    f.floor = shown(r.number(f.manualFloor ? QStringLiteral("ManualFloor") : QStringLiteral("Floor")));
    f.it = shown(r.number(QStringLiteral("IT")));
    const double pieces = app::forOrderPieces(app::forOrderInputs(r), site, mode);
    f.pieces = shown(pieces);
    // The raw Packing, not the rounded f.packing, divides the pieces into packs.
    f.packs = app::forOrderPacks(pieces, r.number(QStringLiteral("Packing")));
    return f;
}

} // namespace requisitions
