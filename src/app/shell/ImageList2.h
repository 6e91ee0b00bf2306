#pragma once

#include <QIcon>

namespace app::shell {

// The pictures of the main window's image list ImageList2, 32 x 32, drawn by
// the program: 1 an in-tray with papers, 2 two folders with exchange arrows,
// 3 a tray with an upward arrow, 4 a card file, 5 a checklist with a pencil,
// 6 a person with a chart, 7 a clipped note. Any other number gives no icon.
QIcon imageList2(int picture);

} // namespace app::shell
