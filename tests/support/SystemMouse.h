#pragma once

#include <QPoint>
#include <QPointer>
#include <functional>

class QMessageBox;
class QWidget;

namespace testsupport {

// The mouse as the window system delivers it: each press and release goes
// through the platform's input queue with its own time stamp, so Qt moves
// the focus on the press, blocks what a modal window covers (while still
// taking note that the button went up), and tells a second press within the
// double-click interval as the rest of a double click. The time stamps run
// with the real clock: a pause of the test is a pause between the user's
// presses.
class SystemMouse {
public:
    // After `afterMs` of the user's time, over the middle of `widget`.
    static void press(QWidget* widget, int afterMs = 0);
    static void release(QWidget* widget, int afterMs = 0);
    static void click(QWidget* widget, int afterMs = 0);
    // Press, release, and the second press `gapMs` after the first, then
    // its release.
    static void doubleClick(QWidget* widget, int gapMs = 120);
    // A click at a place of the screen, on whatever lies there.
    static void clickAt(const QPoint& global, int afterMs = 0);
};

// Once a message box other than `after` is up and modal, `act` plays the
// user's part in it (the box's own event loop runs meanwhile).
void onNextMessageBox(std::function<void(QMessageBox*)> act, const QPointer<QWidget>& after = {});

} // namespace testsupport
