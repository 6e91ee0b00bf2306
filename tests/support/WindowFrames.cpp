#include "support/WindowFrames.h"

#include <QGuiApplication>

#if INVENTORY_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace testsupport {

#if INVENTORY_HAVE_X11
namespace {

Display* display()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

void moveByTheWindowManager(QWidget* w, QPoint frameTopLeft)
{
    Display* d = display();
    if (!d)
        return;
    // The request a pager or a drag makes: the frame's corner (north-west
    // gravity) at x, y, from a source that stands for the user.
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = w->winId();
    ask.xclient.message_type = XInternAtom(d, "_NET_MOVERESIZE_WINDOW", False);
    ask.xclient.format = 32;
    // Its size given too, as it is: some window managers take a size left
    // out for one to work out anew.
    ask.xclient.data.l[0] = NorthWestGravity | (1 << 8) | (1 << 9) | (1 << 10) | (1 << 11) | (2 << 12);
    ask.xclient.data.l[1] = frameTopLeft.x();
    ask.xclient.data.l[2] = frameTopLeft.y();
    ask.xclient.data.l[3] = w->width();
    ask.xclient.data.l[4] = w->height();
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XFlush(d);
}

void resizeByTheFrame(QWidget* w, const QSize& inside)
{
    if (Display* d = display()) {
        XResizeWindow(d, w->winId(), unsigned(inside.width()), unsigned(inside.height()));
        XFlush(d);
    }
}

#else

void moveByTheWindowManager(QWidget*, QPoint) {}
void resizeByTheFrame(QWidget*, const QSize&) {}

#endif

} // namespace testsupport
