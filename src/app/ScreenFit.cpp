#include "app/ScreenFit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QPointer>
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

QMargins frameMarginsOf(const QWidget* window)
{
    const auto margins = [](const QWidget* w) {
        const QWindow* handle = w->windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    };
    if (const QMargins own = margins(window); own.top() > 0)
        return own;
    // A maximised window may have lost its borders: one that is not tells
    // best, a maximised one is better than none.
    QMargins guess;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const QMargins theirs = margins(other);
        if (other == window || !other->isVisible() || theirs.top() <= 0)
            continue;
        if (!other->isMaximized() && !other->isFullScreen())
            return theirs;
        guess = theirs;
    }
    return guess;
}

void moveFrame(QWidget* window, QPoint topLeft)
{
    QWindow* handle = window->windowHandle();
    if (!handle || window->frameGeometry() != window->geometry()) {
        window->move(topLeft);
        return;
    }
    handle->setFramePosition(topLeft);
    // The widget's own record of where its inside lies follows the
    // platform's: showing a window moves it back to that record where the
    // two differ.
    window->move(handle->geometry().topLeft());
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

namespace {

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

// Fits the window. `appearing`: its native window is about to be shown, its
// geometry not yet on the screen.
void fit(QWidget* window, bool appearing)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    // Fitting is neither the program's nor the user's own place or size: Qt
    // still centres a dialog and sizes a window to what it holds at its next
    // opening, and the fit follows that.
    const auto ownPlaceAndSize = qScopeGuard(
        [window, moved = window->testAttribute(Qt::WA_Moved), resized = window->testAttribute(Qt::WA_Resized)] {
            window->setAttribute(Qt::WA_Moved, moved);
            window->setAttribute(Qt::WA_Resized, resized);
        });
    const QMargins frame = frameMarginsOf(window);
    const QPoint inset(frame.left(), frame.top());
    const QRect area = screen->availableGeometry();
    QRect inside = window->geometry();
    const bool framed = window->frameGeometry() != inside;
    // Until the window is framed, Qt keeps the place its load step gave it,
    // or the dialog's centred place, as its frame's. A window given no place
    // is left to the window manager: only its size is fitted now.
    const bool placed = framed || window->testAttribute(Qt::WA_Moved) || qobject_cast<QDialog*>(window);
    if (!framed && placed)
        inside.translate(inset);
    const QRect fitted =
        fitInside(placed ? inside : QRect(area.topLeft() + inset, inside.size()), frame, area, smallestInside(window));
    // One of a fixed size stays fixed, at its new size.
    if (fitted.size() != inside.size() && window->minimumSize() == window->maximumSize())
        window->setFixedSize(fitted.size());
    if (!placed) {
        if (fitted.size() != inside.size())
            window->resize(fitted.size());
        return;
    }
    if (appearing && !framed) {
        // Placed by its inside, the frame foreseen around it: a place kept
        // as the frame's is put by some window managers at the inside, the
        // title bar above it.
        window->setGeometry(fitted);
        return;
    }
    if (fitted == inside)
        return;
    window->resize(fitted.size());
    moveFrame(window, fitted.topLeft() - inset);
}

// Watches the program's windows of their own: each is fitted as its native
// window is about to appear, after everything the window itself does as it
// shows (its own place, its layouts); once the window manager has framed
// it, the frame is checked once more, as the margins foreseen on a window's
// first opening may differ from the real ones.
class ScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (auto* handle = qobject_cast<QWindow*>(watched))
                if (QWidget* w = widgetOf(handle); w && fitsOnScreen(w)) {
                    fit(w, true);
                    awaitingFrame_.removeAll(nullptr);
                    if (!awaitingFrame_.contains(w))
                        awaitingFrame_.append(w);
                }
            return false;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            for (const QPointer<QWidget>& w : std::as_const(awaitingFrame_))
                if (w && (watched == w || watched == w->windowHandle()) && w->windowHandle()
                    && w->windowHandle()->frameMargins().top() > 0) {
                    const QPointer<QWidget> framed = w;
                    awaitingFrame_.removeAll(framed);
                    // Once the window system's news of the framing is all
                    // in: a move made in the middle of it is undone by it.
                    QTimer::singleShot(0, framed, [framed] {
                        if (framed && framed->isVisible() && fitsOnScreen(framed))
                            fit(framed, false);
                    });
                    break;
                }
            return false;
        case QEvent::Hide:
            awaitingFrame_.removeIf([watched](const QPointer<QWidget>& w) { return !w || w == watched; });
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

    // Windows shown whose real frame is not known yet.
    QList<QPointer<QWidget>> awaitingFrame_;
};

} // namespace

void keepWindowsOnScreen()
{
    static QPointer<ScreenKeeper> keeper;
    if (!keeper && QCoreApplication::instance()) {
        keeper = new ScreenKeeper(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keeper);
    }
}

} // namespace app
