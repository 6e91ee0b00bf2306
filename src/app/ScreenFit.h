#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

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

// Fits every window of its own as it shows, and again once the window
// manager has framed it when its frame came out other than foreseen.
// Installed as the program starts.
void keepWindowsOnScreen();

// Puts the frame of a window of its own, title bar included, at `topLeft`.
// QWidget::move() reckons the frame from what the window manager is known
// to add, which is nothing until it has framed the window (after it first
// shows): the move would put the window's inside at the place and its title
// bar above it, off the screen for a place at the screen's top. Until then
// the platform is asked to put the frame itself there (on X11 the window's
// gravity tells the window manager so).
void moveFrame(QWidget* window, QPoint topLeft);

// What the window manager adds around the window: its own frame once it has
// been framed, until then what it adds around the program's other windows.
QMargins frameMarginsOf(const QWidget* window);

} // namespace app
