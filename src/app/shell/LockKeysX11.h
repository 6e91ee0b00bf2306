#pragma once

#include <optional>

// Kept apart so the X11 headers (their macros clash with Qt's names) are
// seen by one file only.
namespace app::shell {

// The state of a keyboard indicator of the X server by its name ("Caps
// Lock"); nothing when the server has no such indicator.
std::optional<bool> x11Indicator(void* display, const char* name);

} // namespace app::shell
