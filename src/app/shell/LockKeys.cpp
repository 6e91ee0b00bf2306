/*
 * Reads the Caps Lock and Num Lock indicators from the X server only when built with X11 and
 * running on xcb; otherwise every state stays unknown.
 */
#include "app/shell/LockKeys.h"

#include "app/shell/LockKeysX11.h"

#include <QGuiApplication>

namespace app::shell {

LockKeyStates readLockKeys()
{
    LockKeyStates states;
#if INVENTORY_HAVE_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            if (void* display = x11->display()) {
                states.capsLock = x11Indicator(display, "Caps Lock");
                states.numLock = x11Indicator(display, "Num Lock");
            }
#endif
    return states;
}

QString lockPanelText(const QString& label, std::optional<bool> on)
{
    // Unknown counts as off.
    return on.value_or(false) ? label : QString();
}

} // namespace app::shell
