#pragma once

#include <QPoint>
#include <QSize>
#include <functional>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QObject;
class QWidget;

// The windows inside the main window: the registry's windows and the
// report viewers alike.
namespace app {

// Every frame in the area keeps the classic rules: while the window in
// front is maximised, a window activated or opened is maximised too; a
// close hands the front back to the window the user was in before it; none
// is restored past the area's edge; and the main window's menu shortcuts
// win over a frame's own keys (its Close answers Ctrl+F4 only). Once per
// area; later calls do nothing.
void keepAreaRules(QMdiArea* area);

// The smallest size a frame can take: what its layout and its own limits
// allow.
QSize smallestSize(const QMdiSubWindow* frame);

// The frame the window shows in inside the main window; null when it has
// none (closed, or a window of its own).
QMdiSubWindow* frameOf(const QWidget* window);

// The window a control belongs to: the window inside the main window it
// lies in, else the window of its own it lies in. The main window's own
// controls (menus, toolbar) belong to the main window, not to any window
// inside it.
QWidget* windowOf(const QWidget* control);

// Whether the window is open: shown, or minimised inside the main window
// (a minimised frame hides its window's inside, which closes nothing).
bool isOpen(const QWidget* window);

// Moves the frame, and shrinks it where it can, so it lies inside the
// visible part of its area; one larger than the area keeps its top left
// corner in view. Nothing for a maximised or minimised frame.
void keepInsideArea(QMdiSubWindow* frame);

// Gives the keys back to `keys` when it is still a control of `frame` that
// can take them (shown and enabled).
void giveKeysBack(const QWidget* frame, QWidget* keys);

// How a window places itself: its frame moves to the top left corner and
// takes the size given. Inside the main window that is the frame it shows
// in; for a window of its own, the window manager's frame, title bar
// included, so the title bar lies at the place and not above it. A
// maximised frame keeps filling the area and a minimised one its bar: the
// place is where it goes when it is restored.
void placeFrame(QWidget* window, std::optional<QPoint> topLeft, std::optional<QSize> size = std::nullopt);

// A load step places its window before the window shows, when the frame it
// places is not there yet: the frame goes to the top left corner given as
// the window next shows (at once when it is shown already). Placed again
// before it shows, the later place stands.
void placeFrameWhenShown(QWidget* window, QPoint topLeft);
// For a window that works out its place from the room it has as it shows:
// `place` runs the next time the window shows, once, and replaces any
// place still waiting.
void placeWhenShown(QWidget* window, std::function<void()> place);

// Cascade, Tile, and minimising, maximising or restoring a window move the
// focus through the windows' controls without the user leaving any: while
// such an arrangement runs, no box checks what was typed into it (it does
// when the user really leaves it) and no window starts work of its own.
class ArrangingWindows {
public:
    ArrangingWindows();
    ~ArrangingWindows();
    ArrangingWindows(const ArrangingWindows&) = delete;
    ArrangingWindows& operator=(const ArrangingWindows&) = delete;
};
bool arrangingWindows();
// Runs the work now, or once the arrangement is done (unless the context
// is gone by then): a window's own reload on activation, say, which may
// have something to say.
void afterArranging(QObject* context, std::function<void()> work);

} // namespace app
