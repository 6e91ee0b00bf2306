#include "app/WindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

#if INVENTORY_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>
#include <vector>
#endif

namespace app {

#if INVENTORY_HAVE_X11
namespace {

Display* display()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// A property of 32-bit items, as many as it has up to `most`.
std::vector<long> property(Display* d, Window w, Atom name, Atom type, long most)
{
    Atom gotType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(d, w, name, 0, most, False, type, &gotType, &format, &count, &after, &data) == Success
        && data && format == 32) {
        const auto* v = reinterpret_cast<const long*>(data);
        items.assign(v, v + count);
    }
    if (data)
        XFree(data);
    return items;
}

bool supported(Display* d, Atom wanted)
{
    const Atom list = XInternAtom(d, "_NET_SUPPORTED", True);
    if (list == None)
        return false;
    for (long atom : property(d, DefaultRootWindow(d), list, XA_ATOM, 4096))
        if (Atom(atom) == wanted)
            return true;
    return false;
}

} // namespace

std::optional<QMargins> frameToCome(const QWindow* window)
{
    static bool answers = true;
    Display* d = display();
    if (!d || !window || !answers)
        return std::nullopt;
    const Window w = window->winId();
    const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", True);
    const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", True);
    if (request == None || extents == None || !supported(d, request))
        return std::nullopt;
    // What an earlier framing left would answer before the window manager
    // has: only its answer to this request counts.
    XDeleteProperty(d, w, extents);
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = w;
    ask.xclient.message_type = request;
    ask.xclient.format = 32;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XSync(d, False);
    // The events belong to Qt: the answer is looked for in the property.
    // Nothing around the window is no answer: what a window manager leaves
    // on a window it has just stopped framing (one closed and opened again
    // at once).
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + milliseconds(150);
    bool saidSomething = false;
    for (;;) {
        const std::optional<QMargins> answer = frameNow(window);
        if (answer && !answer->isNull())
            return answer;
        saidSomething = saidSomething || answer;
        if (steady_clock::now() > giveUp)
            break;
        std::this_thread::sleep_for(milliseconds(2));
    }
    answers = saidSomething;
    return std::nullopt;
}

std::optional<QMargins> frameNow(const QWindow* window)
{
    Display* d = display();
    const Atom extents = d ? XInternAtom(d, "_NET_FRAME_EXTENTS", True) : None;
    if (window && extents != None)
        if (const std::vector<long> e = property(d, window->winId(), extents, XA_CARDINAL, 4); e.size() == 4)
            return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
    return std::nullopt;
}

std::optional<QPoint> placeOnScreen(const QWindow* window)
{
    Display* d = display();
    int x = 0, y = 0;
    Window child = None;
    if (d && window && XTranslateCoordinates(d, window->winId(), DefaultRootWindow(d), 0, 0, &x, &y, &child))
        return QPoint(x, y);
    return std::nullopt;
}

void announcePlace(const QWindow* window, QPoint place)
{
    Display* d = display();
    if (!d || !window)
        return;
    const Window w = window->winId();
    Window root = None;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(d, w, &root, &x, &y, &width, &height, &border, &depth))
        return;
    // A synthetic ConfigureNotify: its place is taken as the window's on
    // the screen.
    XEvent told{};
    told.xconfigure.type = ConfigureNotify;
    told.xconfigure.event = w;
    told.xconfigure.window = w;
    told.xconfigure.x = place.x();
    told.xconfigure.y = place.y();
    told.xconfigure.width = int(width);
    told.xconfigure.height = int(height);
    told.xconfigure.border_width = int(border);
    told.xconfigure.above = None;
    XSendEvent(d, w, False, StructureNotifyMask, &told);
    XFlush(d);
}

#else

std::optional<QMargins> frameToCome(const QWindow*)
{
    return std::nullopt;
}

std::optional<QMargins> frameNow(const QWindow*)
{
    return std::nullopt;
}

std::optional<QPoint> placeOnScreen(const QWindow*)
{
    return std::nullopt;
}

void announcePlace(const QWindow*, QPoint) {}

#endif

} // namespace app
