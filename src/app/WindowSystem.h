#pragma once

#include <QMargins>
#include <QPoint>
#include <optional>

class QWindow;

// What the program asks of the window system about its windows of their
// own, beyond what Qt asks itself. On X11 only; elsewhere each answers
// nothing and does nothing.
namespace app {

// What the window manager will put around a window that is created but not
// shown, as it answers the request for the window's frame extents; nothing
// when it does not answer at once (some window managers answer only for
// windows they already frame, so it is asked no more once it has not).
std::optional<QMargins> frameToCome(const QWindow* window);

// What the window manager says it put around the window (its frame
// extents); nothing until it has said, which some window managers do a
// little after the window first shows.
std::optional<QMargins> frameNow(const QWindow* window);

// Where the window's inside lies on the screen, as the X server has it.
std::optional<QPoint> placeOnScreen(const QWindow* window);

// Tells the program itself where its window lies, as a window manager must
// after it has put a window in its frame: some (icewm) tell a window they
// frame for the first time a place other than the one they gave it.
void announcePlace(const QWindow* window, QPoint place);

} // namespace app
