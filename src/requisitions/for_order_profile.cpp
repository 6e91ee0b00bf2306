#include "requisitions/for_order_profile.h"

#include "app/shared/for_order.h"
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

ProfileFigures profileFigures(const db::Row& r, int mode)
{
    const auto shown = [](double v) { return app::roundedByMask(v, Mask); };
    ProfileFigures f;
    f.packing = shown(r.number(QStringLiteral("Packing")));
    f.boh = shown(r.number(QStringLiteral("BOH")));
    f.amc = shown(r.number(QStringLiteral("AMC")));
    f.manualCeiling = r.flag(QStringLiteral("IsCeiling"));
    f.manualFloor = r.flag(QStringLiteral("IsFloor"));
    f.ceiling = shown(r.number(f.manualCeiling ? QStringLiteral("ManualCeiling") : QStringLiteral("Ceiling")));
    f.floor = shown(r.number(f.manualFloor ? QStringLiteral("ManualFloor") : QStringLiteral("Floor")));
    f.it = shown(r.number(QStringLiteral("IT")));
    f.pieces = shown(app::ComputeForOrderQuantity(
        r.number(QStringLiteral("AMC")), r.number(QStringLiteral("BOH")), r.number(QStringLiteral("IT")),
        r.number(QStringLiteral("SSL")), r.number(QStringLiteral("LT")), r.number(QStringLiteral("SSLMonths")), mode,
        f.manualFloor, f.manualCeiling, r.number(QStringLiteral("ManualFloor")),
        r.number(QStringLiteral("ManualCeiling"))));
    f.packs = app::RoundUpToPacks(f.pieces, int(app::wholeNumber(f.packing)));
    return f;
}

} // namespace requisitions
