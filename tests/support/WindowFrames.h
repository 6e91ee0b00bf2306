#pragma once

#include "app/WindowSystem.h"

#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// Windows of their own on a real desktop, under the window manager a test
// runs under (tests/support/under-window-manager.sh), measured where the X
// server and the window manager have them.
namespace testsupport {

// Shown, framed, and looked at by the program once framed.
inline bool framed(QWidget* w)
{
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    QElapsedTimer waited;
    waited.start();
    const auto said = [w] { return app::frameNow(w->windowHandle()).value_or(QMargins()).top() > 0; };
    while (!said() && waited.elapsed() < 3000)
        QTest::qWait(20);
    QTest::qWait(200);
    return said();
}

// Hidden, and the window manager given the time a user takes before
// opening it again.
inline void closeAsTheUserDoes(QWidget* w)
{
    w->hide();
    QTRY_VERIFY(!w->windowHandle()->isExposed());
    QTest::qWait(100);
}

// The frame, title bar included, where the X server and the window manager
// have it.
inline QRect realFrame(const QWidget* w)
{
    const std::optional<QPoint> at = app::placeOnScreen(w->windowHandle());
    const std::optional<QMargins> frame = app::frameNow(w->windowHandle());
    return at && frame ? QRect(*at, w->size()).marginsAdded(*frame) : QRect();
}

// The window's frame once the window manager has done with what it was
// asked: the same at three looks running.
inline QRect settledFrame(const QWidget* w)
{
    QRect last;
    int same = 0;
    QElapsedTimer waited;
    waited.start();
    while (same < 2 && waited.elapsed() < 3000) {
        QTest::qWait(100);
        const QRect now = realFrame(w);
        same = now == last && now.isValid() ? same + 1 : 0;
        last = now;
    }
    return last;
}

// The window moved as a user drags it by its title bar: the window manager
// puts its frame's corner at `frameTopLeft`, and the program hears of it
// from the window system. Does nothing without X11.
void moveByTheWindowManager(QWidget* w, QPoint frameTopLeft);

// The window resized as a user does by its frame: the window manager sizes
// its inside, and the program hears of it from the window system.
void resizeByTheFrame(QWidget* w, const QSize& inside);

// "x,y wxh", for a message.
inline QString shown(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace testsupport
