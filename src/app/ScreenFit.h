#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Windows of their own (modal entry windows, pickers, the log-in, the
// viewers) open whole inside the screen's available area, what a desktop's
// panels leave, title bar included.
namespace app {

// Where a window goes so that its frame lies whole inside `area`. `wanted`
// is the window's inside as it would open (place and size), `frame` what
// the window manager adds around it (the title bar in `top`), `smallest`
// the smallest inside its layout allows. The inside shrinks to the area
// less the frame, down to `smallest`; then the window moves, by as little
// as it takes, until its frame is inside. One still larger than the area
// keeps its title bar in view: its top left corner wins.
QRect fitInside(const QRect& wanted, const QMargins& frame, const QRect& area, const QSize& smallest);

// Where a window of its own is put as it shows, at every showing: its frame
// at `frameTopLeft` (the place its load step gave it), or, given none,
// centred over `centreOver` (the window it belongs to, else the area);
// shrunk and moved as fitInside() has it. `inside` is its size as it would
// open, `frame` what the window manager puts around it. The answer is the
// inside the window manager is handed: the same at every showing for the
// same wanted place, frame and area, so the window opens where it opened
// before.
QRect placeForShowing(const std::optional<QPoint>& frameTopLeft, const QSize& inside, const QMargins& frame,
                      const QRect& area, const QSize& smallest, const QRect& centreOver);

// Where a window of its own goes when its own size changed after it showed:
// `now` is its inside where it lies, at its new size, `before` its size
// until then. One that opened centred is put in the middle of the area
// again along each side whose length changed, the other side keeping its
// place (a picker that shows more of itself stays in the middle of the
// screen); one that opened at a place of its own keeps its frame's corner.
// Then it is fitted whole, as fitInside() has it.
QRect placeAfterResize(const QRect& now, const QSize& before, bool centred, const QMargins& frame, const QRect& area,
                       const QSize& smallest);

// The layouts of a window that is not shown settle only as it shows: a load
// step that filled its controls leaves it at its old size, and it grows
// once shown, when a window manager may place it anew. Each layout takes
// its controls' sizes now, the innermost first, so the window's size hints
// are those of what it holds.
void settleLayouts(QWidget* window);

// The smallest inside the window's layout allows it: a window of a fixed
// size (a dialog as designed) shrinks that far too, its grids and lists
// taking the loss.
QSize smallestInside(const QWidget* window);

// Places every window of its own as it shows (placeForShowing()), and tells
// the window manager where its inside goes at every showing, so it never
// picks a place of its own. Once framed, a window moves only when its title
// bar came out of sight, or when it changes its own size (placeAfterResize(),
// once for each change its layout makes; a size the user gives it by its
// frame moves nothing): one the user moved keeps its frame's corner, as one
// given a place does. Installed as the program starts.
void keepWindowsOnScreen();

// A window whose own rule puts it in the middle of the screen again along
// each side its code changes, wherever the user moved it (the
// requisition-line picker).
void centreAsItResizes(QWidget* window);

// Puts the frame of a window of its own, title bar included, at `topLeft`:
// at once when it is on the screen, else as it next shows.
void moveFrame(QWidget* window, QPoint topLeft);

// What the window manager puts around the window: its own frame while it
// is on the screen; before it shows, what the window manager says it will
// put around it, else what it put around the program's last window of the
// same kind (a dialog, a window).
QMargins frameMarginsOf(const QWidget* window);

// The window's frame, title bar included, where the window system has it
// while it is framed (the program's own record may not hold the frame yet:
// some window managers say what they put around a window a little after
// it shows); else the program's record.
QRect frameOnScreen(const QWidget* window);

} // namespace app
