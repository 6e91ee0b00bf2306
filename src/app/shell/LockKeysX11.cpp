/*
 * Looks up an X keyboard indicator by name: with only-if-exists set, an unknown name gives None
 * and so nullopt, as does a failed Xkb query.
 */
#include "app/shell/LockKeysX11.h"

#if INVENTORY_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace app::shell {

std::optional<bool> x11Indicator(void* display, const char* name)
{
    auto* d = static_cast<Display*>(display);
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None)
        return std::nullopt;
    Bool on = False;
    if (!XkbGetNamedIndicator(d, atom, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != False;
}

} // namespace app::shell
#endif
