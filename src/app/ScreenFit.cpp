#include "app/ScreenFit.h"

#include "app/WindowSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace app {

QRect fitInside(const QRect& wanted, const QMargins& frame, const QRect& area, const QSize& smallest)
{
    const QSize room = area.size().shrunkBy(frame);
    const QSize size = wanted.size().boundedTo(room).expandedTo(smallest);
    QRect outer = QRect(wanted.topLeft(), size).marginsAdded(frame);
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    return outer.marginsRemoved(frame);
}

void settleLayouts(QWidget* window)
{
    const QList<QWidget*> inside = window->findChildren<QWidget*>();
    for (auto w = inside.rbegin(); w != inside.rend(); ++w)
        if (QLayout* l = (*w)->layout())
            l->activate();
    if (QLayout* l = window->layout())
        l->activate();
}

QSize smallestInside(const QWidget* window)
{
    const QSize laidOut = window->minimumSizeHint().expandedTo(QSize(0, 0));
    if (window->minimumSize() == window->maximumSize())
        return laidOut;
    return laidOut.expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
}

QRect placeForShowing(const std::optional<QPoint>& frameTopLeft, const QSize& inside, const QMargins& frame,
                      const QRect& area, const QSize& smallest, const QRect& centreOver)
{
    const QSize size = inside.boundedTo(area.size().shrunkBy(frame)).expandedTo(smallest);
    const QSize outer = size.grownBy(frame);
    const QPoint corner = frameTopLeft.value_or(
        centreOver.topLeft()
        + QPoint((centreOver.width() - outer.width()) / 2, (centreOver.height() - outer.height()) / 2));
    return fitInside(QRect(corner + QPoint(frame.left(), frame.top()), size), frame, area, smallest);
}

QRect placeAfterResize(const QRect& now, const QSize& before, bool centred, const QMargins& frame, const QRect& area,
                       const QSize& smallest)
{
    QPoint at = now.topLeft();
    if (centred) {
        const QPoint middle = placeForShowing(std::nullopt, now.size(), frame, area, smallest, area).topLeft();
        if (now.width() != before.width())
            at.setX(middle.x());
        if (now.height() != before.height())
            at.setY(middle.y());
    }
    return fitInside(QRect(at, now.size()), frame, area, smallest);
}

namespace {

// The frame place a window's load step gave it, for its next showing.
constexpr char WantedFrameTopLeft[] = "_inventory_frameTopLeft";
// The frame place the window opened at (none when it opened centred): it is
// placed again by the same rule when its code changes its size.
constexpr char GivenFrameTopLeft[] = "_inventory_givenFrameTopLeft";
// Whether the window manager has framed the window since it was placed as
// it showed (none before its first showing); until then, the size its code
// last gave it (Qt's record of its size follows the window manager's news of
// earlier requests meanwhile).
constexpr char Framed[] = "_inventory_framed";
constexpr char AskedSize[] = "_inventory_askedSize";
// The places the program put the window's inside at lately, the last one
// last: news of them may still be on its way from the window system, and a
// window found elsewhere was moved by the user.
constexpr char RecentPlaces[] = "_inventory_recentPlaces";
constexpr char MovedByUser[] = "_inventory_movedByUser";
// A window whose own rule centres it again whenever its code changes its
// size, wherever the user put it.
constexpr char CentredAsItResizes[] = "_inventory_centredAsItResizes";

// The program itself is moving or sizing a window of its own: what that
// changes is no size the window gave itself.
int placing = 0;
// What the window manager said it will put around the window, for the
// showing under way.
constexpr char ForeseenFrame[] = "_inventory_foreseenFrame";

bool fixedSize(const QWidget* window)
{
    return window->minimumSize() == window->maximumSize();
}

// What the window manager last put around a window of ours of each kind: a
// dialog or a window, of a fixed size or not (some add a grip below a
// window that can be resized).
std::optional<QMargins>& learntOf(bool normal, bool fixed)
{
    static std::optional<QMargins> kinds[2][2];
    return kinds[normal][fixed];
}

std::optional<QMargins>& learnt(const QWidget* window)
{
    return learntOf(window->windowType() == Qt::Window, fixedSize(window));
}

// The grip a window manager keeps below a maximised window of ours, that
// it puts below every window that can be resized (fluxbox); 0 for none.
int gripBelow()
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isMaximized() && w->windowHandle()
            && w->windowHandle()->frameMargins().top() > 0)
            return w->windowHandle()->frameMargins().bottom();
    return 0;
}

// Learnt for its own kind, else read from the nearest other: one that can
// be resized or not differs by the grip below it.
std::optional<QMargins> learntNearest(const QWidget* window)
{
    const bool normal = window->windowType() == Qt::Window, fixed = fixedSize(window);
    for (const bool n : {normal, !normal}) {
        if (const auto& own = learntOf(n, fixed))
            return own;
        if (auto other = learntOf(n, !fixed)) {
            other->setBottom(qMax(other->left(), other->bottom() + (fixed ? -gripBelow() : gripBelow())));
            return other;
        }
    }
    return std::nullopt;
}

// Shown and framed: its native window may tell it is exposed a while after
// it was hidden.
bool onScreen(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return window->isVisible() && handle && handle->isExposed() && handle->frameMargins().top() > 0;
}

bool fitsOnScreen(const QWidget* w)
{
    if (!w->isWindow() || w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool: return true;
    default: return false; // menus, pop-ups, tool tips, the splash
    }
}

// The window a window of its own belongs to, when it is on the screen.
const QWidget* ownerOf(const QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    const QWidget* owner = parent ? parent->window() : nullptr;
    return owner && owner->isVisible() && !owner->isMinimized() ? owner : nullptr;
}

// Records that the program put the window's inside at `place`.
void placedAt(QWidget* window, QPoint place, bool afresh = false)
{
    QVariantList recent = afresh ? QVariantList() : window->property(RecentPlaces).toList();
    recent.append(place);
    while (recent.size() > 4)
        recent.removeFirst();
    window->setProperty(RecentPlaces, recent);
}

// Where the program last put the window's inside; none before it showed.
std::optional<QPoint> lastPlaced(const QWidget* window)
{
    const QVariantList recent = window->property(RecentPlaces).toList();
    return recent.isEmpty() ? std::nullopt : std::optional<QPoint>(recent.last().toPoint());
}

// The window system says the window moved: where the program did not put
// it, the user did.
void moved(QWidget* window)
{
    const QVariantList recent = window->property(RecentPlaces).toList();
    const std::optional<QPoint> real = placeOnScreen(window->windowHandle());
    if (!recent.isEmpty() && real && !recent.contains(QVariant(*real)))
        window->setProperty(MovedByUser, true);
}

void keepFixedAt(QWidget* window, const QSize& size)
{
    if (size != window->size() && fixedSize(window))
        window->setFixedSize(size);
}

// Where the window's inside goes as it shows at `size`, the window manager
// putting `frame` around it.
QRect showingPlace(QWidget* window, const QSize& size, const QMargins& frame)
{
    const QVariant given = window->property(GivenFrameTopLeft);
    const QRect area = window->screen()->availableGeometry();
    const QWidget* owner = ownerOf(window);
    return placeForShowing(given.isValid() ? std::optional<QPoint>(given.toPoint()) : std::nullopt, size, frame, area,
                           smallestInside(window), owner ? frameOnScreen(owner) : area);
}

// Hands the window manager the window's inside as it is about to appear.
void place(QWidget* window)
{
    const QScreen* screen = window->screen();
    QWindow* handle = window->windowHandle();
    if (!screen || !handle)
        return;
    // The place and size are the program's rule, neither the window's own
    // nor the user's: Qt still sizes a window to what it holds at its next
    // opening as it did at the first.
    const auto ownSize = qScopeGuard(
        [window, moved = window->testAttribute(Qt::WA_Moved), resized = window->testAttribute(Qt::WA_Resized)] {
            window->setAttribute(Qt::WA_Moved, moved);
            window->setAttribute(Qt::WA_Resized, resized);
        });
    window->setProperty(GivenFrameTopLeft, window->property(WantedFrameTopLeft));
    window->setProperty(WantedFrameTopLeft, QVariant());
    window->setProperty(Framed, false);
    window->setProperty(AskedSize, QVariant());
    window->setProperty(MovedByUser, false);
    const QRect inside = showingPlace(window, window->size(), frameMarginsOf(window));
    placedAt(window, inside.topLeft(), true);
    const QScopedValueRollback<int> busy(placing, placing + 1);
    keepFixedAt(window, inside.size());
    window->setGeometry(inside);
    // The place goes to the window manager as the inside's (static gravity)
    // at every showing: every window manager puts an inside where it is
    // told, where some put a frame's place at the inside. Qt keeps the
    // frame's policy of an earlier move while the place stays the same.
    if (handle->geometry() == inside)
        handle->setGeometry(inside.adjusted(0, 0, 0, 1));
    handle->setGeometry(inside);
}

// Once framed: what the window manager put around the window is learnt for
// the next window of its kind, and the program's record of where the window
// lies and of its frame is made the window system's, so that its pop-ups (a
// calendar, a combo's list) open at their control and a window centred over
// it is centred. A window whose code changed its size as it showed is placed
// as if it had opened at that size, and one whose title bar came out of
// sight (put elsewhere than it was told) is brought in.
void framed(const QPointer<QWidget>& window, int waited = 0)
{
    if (!window || !window->isVisible() || !fitsOnScreen(window))
        return;
    QWindow* handle = window->windowHandle();
    // Some window managers say what they put around a window a little after
    // it first shows: until then Qt reckons a frame of its own.
    const std::optional<QMargins> said = frameNow(handle);
    if (!said && QGuiApplication::platformName() == QLatin1String("xcb") && waited < 20) {
        QTimer::singleShot(25, window, [window, waited] { framed(window, waited + 1); });
        return;
    }
    const QMargins frame = said.value_or(handle->frameMargins());
    learnt(window) = frame;
    const QVariant asked = window->property(AskedSize);
    window->setProperty(AskedSize, QVariant());
    window->setProperty(Framed, true);
    QRect inside = window->geometry();
    const std::optional<QPoint> real = placeOnScreen(handle);
    if (real)
        inside.moveTopLeft(*real);
    const QRect area = window->screen() ? window->screen()->availableGeometry() : QRect();
    const QRect outer = inside.marginsAdded(frame);
    const QRect titleBar(outer.topLeft(), QSize(qMin(outer.width(), area.width()), frame.top()));
    // Resized by its code as it showed, before the window manager framed
    // it: placed as if it had opened at that size.
    const bool resizedAsShown = asked.isValid();
    if (!area.isEmpty() && (resizedAsShown || !area.contains(titleBar))) {
        const QRect fitted = resizedAsShown ? showingPlace(window, asked.toSize(), frame)
                                            : fitInside(inside, frame, area, smallestInside(window));
        const QScopedValueRollback<int> busy(placing, placing + 1);
        keepFixedAt(window, fitted.size());
        window->setGeometry(fitted);
        placedAt(window, fitted.topLeft());
        return;
    }
    // Where the window manager framed it is where the program has it.
    placedAt(window, inside.topLeft());
    if (real && (*real != window->geometry().topLeft() || frame != handle->frameMargins()))
        announcePlace(handle, *real);
}

// A window of its own on the screen changed its own size (its code resized
// it, or its layout grew it): it is placed again by its rule, whole, from
// where the program last put it, or where the user moved it. Nothing is
// asked of the window system first, so the new size and the new place reach
// the window manager together.
void resized(QWidget* window, const QSize& before)
{
    QWindow* handle = window->windowHandle();
    if (!window->screen())
        return;
    const bool byUser = window->property(MovedByUser).toBool();
    QRect now = window->geometry();
    if (const std::optional<QPoint> at = lastPlaced(window); at && !byUser)
        now.moveTopLeft(*at);
    else if (const std::optional<QPoint> real = placeOnScreen(handle))
        now.moveTopLeft(*real);
    const bool centred = window->property(CentredAsItResizes).toBool()
                         || (!byUser && !window->property(GivenFrameTopLeft).isValid());
    // The frame the window manager put around it as it framed it (Qt's
    // record may not hold it yet).
    const QRect inside =
        placeAfterResize(now, before, centred, learnt(window).value_or(handle->frameMargins()),
                         window->screen()->availableGeometry(), smallestInside(window));
    if (inside == now)
        return;
    const QScopedValueRollback<int> busy(placing, placing + 1);
    keepFixedAt(window, inside.size());
    window->setGeometry(inside);
    placedAt(window, inside.topLeft());
}

// Watches the program's windows of their own: each is placed as its native
// window is about to appear, after everything the window itself does as it
// shows (its own place, its layouts), and looked at once framed.
class ScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A size the user gives a window by its frame comes from the window
        // system; one the program gives it does not.
        if (event->type() == QEvent::Resize && watched->isWidgetType() && !event->spontaneous() && placing == 0) {
            auto* w = static_cast<QWidget*>(watched);
            if (w != settling_ && w->isWindow() && w->isVisible() && fitsOnScreen(w) && w->property(Framed).isValid()) {
                if (w->property(Framed).toBool())
                    resized(w, static_cast<QResizeEvent*>(event)->oldSize());
                else
                    w->setProperty(AskedSize, w->size());
            }
            return false;
        }
        // A layout sizes its window in steps (its least size, then its
        // largest): the window is placed once, for the size it ends at.
        if (event->type() == QEvent::LayoutRequest && watched->isWidgetType() && placing == 0 && !settling_) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->layout() && w->isVisible() && fitsOnScreen(w) && w->property(Framed).toBool()) {
                const QSize before = w->size();
                {
                    const QScopedValueRollback<QWidget*> batch(settling_, w);
                    w->layout()->activate();
                }
                if (w->size() != before)
                    resized(w, before);
            }
            return false;
        }
        // The user moves a window through the window manager; the program's
        // own moves are not news from the window system.
        if (event->type() == QEvent::Move && watched->isWidgetType() && event->spontaneous() && placing == 0) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isVisible() && fitsOnScreen(w) && w->property(Framed).toBool())
                moved(w);
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            if (auto* handle = qobject_cast<QWindow*>(watched))
                if (QWidget* w = widgetOf(handle); w && fitsOnScreen(w)) {
                    place(w);
                    awaitingFrame_.removeAll(nullptr);
                    if (!awaitingFrame_.contains(w))
                        awaitingFrame_.append(w);
                }
            return false;
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
            for (const QPointer<QWidget>& w : std::as_const(awaitingFrame_))
                if (w && watched == w->windowHandle() && onScreen(w)) {
                    const QPointer<QWidget> shown = w;
                    awaitingFrame_.removeAll(shown);
                    // Once the window system's news of the framing is all in.
                    QTimer::singleShot(0, shown, [shown] { framed(shown); });
                    break;
                }
            return false;
        case QEvent::Hide:
            if (auto* handle = qobject_cast<QWindow*>(watched))
                handle->setProperty(ForeseenFrame, QVariant());
            awaitingFrame_.removeIf([watched](const QPointer<QWidget>& w) {
                return !w || w == watched || w->windowHandle() == watched;
            });
            return false;
        default: return false;
        }
    }

private:
    static QWidget* widgetOf(const QWindow* handle)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == handle)
                return w;
        return nullptr;
    }

    // Windows shown that the window manager has not framed yet.
    QList<QPointer<QWidget>> awaitingFrame_;
    // The window whose layout is settling its size, placed once it has.
    QWidget* settling_ = nullptr;
};

} // namespace

QMargins frameMarginsOf(const QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (onScreen(window))
        return handle->frameMargins();
    if (handle) {
        if (const QVariant foreseen = handle->property(ForeseenFrame); foreseen.isValid())
            return foreseen.value<QMargins>();
        if (const auto asked = frameToCome(handle)) {
            handle->setProperty(ForeseenFrame, QVariant::fromValue(*asked));
            return *asked;
        }
    }
    if (const auto known = learntNearest(window))
        return *known;
    // Nothing of ours framed yet but the main window: a maximised window
    // may have lost its borders, yet its title bar tells best.
    QMargins guess;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const QMargins theirs = other->windowHandle() ? other->windowHandle()->frameMargins() : QMargins();
        if (other != window && other->isVisible() && theirs.top() > 0)
            guess = theirs;
    }
    return guess;
}

QRect frameOnScreen(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (window->isVisible() && handle) {
        const std::optional<QMargins> frame = frameNow(handle);
        const std::optional<QPoint> at = frame && frame->top() > 0 ? placeOnScreen(handle) : std::nullopt;
        if (at)
            return QRect(*at, window->size()).marginsAdded(*frame);
    }
    return window->frameGeometry();
}

void moveFrame(QWidget* window, QPoint topLeft)
{
    if (onScreen(window)) {
        window->setProperty(GivenFrameTopLeft, topLeft);
        window->move(topLeft);
        placedAt(window, window->geometry().topLeft());
        return;
    }
    if (window->windowHandle() && window->windowHandle()->isVisible()) {
        // Shown, not framed yet: Qt knows no frame to put there, its inside
        // goes where the frame's will.
        const QMargins frame = frameMarginsOf(window);
        window->move(topLeft + QPoint(frame.left(), frame.top()));
        return;
    }
    // Placed as it shows, with the frame the window manager will put
    // around it.
    window->setProperty(WantedFrameTopLeft, topLeft);
    window->move(topLeft);
}

void centreAsItResizes(QWidget* window)
{
    window->setProperty(CentredAsItResizes, true);
}

void keepWindowsOnScreen()
{
    static QPointer<ScreenKeeper> keeper;
    if (!keeper && QCoreApplication::instance()) {
        keeper = new ScreenKeeper(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keeper);
    }
}

} // namespace app
