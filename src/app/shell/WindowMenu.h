#pragma once

#include <QString>

class QMdiArea;
class QMenu;

namespace app::shell {

// Keeps the list of the open child windows at the bottom of the Window menu,
// the active one checked; choosing one brings it to the front.
void attachWindowList(QMenu* windowMenu, QMdiArea* area);

// "&Cascade", "Tile &Horizontal" (one window above the other) and
// "Tile &Vertical" (side by side) for the items of the Window menu; false
// for any other item.
bool arrangeWindows(QMdiArea* area, const QString& item);

} // namespace app::shell
