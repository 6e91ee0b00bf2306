#pragma once

#include <functional>

class QWidget;

// How the windows close, the same way whichever way the user closes them.
namespace forms {

// Closes the window: inside the main window its frame, so no empty frame is
// left behind; elsewhere the window itself. False when it refused.
bool closeWindow(QWidget* window);

// The window's close box (and any other close of it from outside) does what
// its Exit or Close does: the close waits while `exit` runs (the window's
// own Exit, usually its button clicked), and the window goes only when
// that closes it. So a window whose Exit asks before dropping what was
// typed asks at its close box too, and one whose Exit asks nothing closes
// at once. A close that the Exit itself makes passes through.
void closeBoxRunsExit(QWidget* window, std::function<void()> exit);

} // namespace forms
