#pragma once

#include "app/shared/for_order.h"

#include <QString>

namespace db {
class Row;
}

// The figures of the item for-order profile, worked out from one row of
// app::sp_Inv_Item_ForOrder apart from the dialog that shows them.
namespace requisitions {

// The eight rows of the profile's grid, as numbers shown with two decimals.
struct ProfileFigures {
    double packing = 0;
    double boh = 0;
    double amc = 0;
    double ceiling = 0;      // the manual ceiling when it is set by hand
    double floor = 0;        // likewise
    bool manualCeiling = false;
    bool manualFloor = false;
    double it = 0;
    double pieces = 0;       // "Actual Order by piece": may be 0 or negative
    double packs = 0;        // "For Order": the pieces as whole packs, rounded up
};

// The figures of the row by the site's rule in the for-order mode (1 up to
// the floor, 2 up to the ceiling; the reorder-point rule at KOVA): the
// order in pieces and packs is app::forOrderPieces and app::forOrderPacks,
// the packs from the unrounded pieces, so the profile's For Order is the
// chart's.
ProfileFigures profileFigures(const db::Row& figures, app::ForOrderSite site, int mode);

// A figure as the grid shows it.
QString profileText(double value);

// "ROP Scheme": the rule the figures follow, so at the reorder-point site
// the reorder point whatever the hospital's floor-or-ceiling switch says.
QString schemeCaption(app::ForOrderSite site, bool minimumOrAverage);

} // namespace requisitions
