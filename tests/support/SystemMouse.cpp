/*
 * Sends mouse presses and releases through qt_handleMouseEvent, the path that window-system input
 * takes, rather than straight to a widget, and keeps QTest::lastMouseTimestamp rising between
 * them. Every public call ends in deliver. click and clickAt go through deliverAt, which falls
 * back to the window under the point once the target has closed. onNextMessageBox polls for the
 * next modal box from inside that box's own event loop.
 */
#include "support/SystemMouse.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport {

namespace {

// Where the last event left the user's clock, in step with QTest's own
// events so that neither runs backwards.
void advance(int ms)
{
    if (ms > 0)
        QTest::qWait(ms);
    // The stamp moves at least 1 ms even with no wait, so no two events share a time stamp.
    QTest::lastMouseTimestamp += qMax(1, ms);
}

void deliver(QWindow* window, const QPoint& global, QEvent::Type type, int afterMs)
{
    advance(afterMs);
    // The buttons held after the event: the left one after a press, none after a release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    qt_handleMouseEvent(window, window->mapFromGlobal(global), global, held, Qt::LeftButton, type, Qt::NoModifier,
                        QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
}

void deliver(QWidget* widget, QEvent::Type type, int afterMs)
{
    QVERIFY2(widget && widget->window()->windowHandle(), "a widget on the screen");
    deliver(widget->window()->windowHandle(), widget->mapToGlobal(widget->rect().center()), type, afterMs);
}

// Over `widget` while it is on the screen; once something closed it (or
// with none), over whatever lies under the pointer there now.
void deliverAt(const QPointer<QWidget>& widget, const QPoint& global, QEvent::Type type, int afterMs)
{
    if (widget && widget->isVisible())
        return deliver(widget, type, afterMs);
    QWindow* under = QGuiApplication::topLevelAt(global);
    if (!under)
        under = QGuiApplication::focusWindow();
    if (under)
        deliver(under, global, type, afterMs);
}

} // namespace

void SystemMouse::press(QWidget* widget, int afterMs)
{
    deliver(widget, QEvent::MouseButtonPress, afterMs);
}

void SystemMouse::release(QWidget* widget, int afterMs)
{
    deliver(widget, QEvent::MouseButtonRelease, afterMs);
}

void SystemMouse::click(QWidget* widget, int afterMs)
{
    const QPointer<QWidget> target(widget);
    const QPoint global = widget->mapToGlobal(widget->rect().center());
    press(widget, afterMs);
    deliverAt(target, global, QEvent::MouseButtonRelease, 50);
}

void SystemMouse::clickAt(const QPoint& global, int afterMs)
{
    deliverAt(nullptr, global, QEvent::MouseButtonPress, afterMs);
    deliverAt(nullptr, global, QEvent::MouseButtonRelease, 50);
}

void SystemMouse::doubleClick(QWidget* widget, int gapMs)
{
    click(widget);
    // The click's release came 50 ms after its press, so waiting gapMs - 50 puts the second press
    // gapMs after the first: 70 ms with the default of 120.
    press(widget, gapMs - 50);
    release(widget, 50);
}

void onNextMessageBox(std::function<void(QMessageBox*)> act, const QPointer<QWidget>& after)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    // Parented to qApp and polled every 5 ms, the timer fires inside the box's exec loop. It stops
    // and deletes itself before calling act, so act runs once.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act), after] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == after || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(box);
    });
    poll->start();
}

} // namespace testsupport
