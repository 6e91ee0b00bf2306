#pragma once

class QWidget;

namespace app {

// What a window's controls hold as the window was made: the values of its
// boxes, option buttons, check boxes and lists, the captions, which
// controls are hidden, disabled or read-only, and the rows of its grids
// (grids made empty stay empty). A closed window keeps its object and its
// properties for the rest of the run, but its controls are unloaded: each
// opening starts them again from this state before its load step runs, so
// nothing typed into an abandoned entry comes back to be saved or printed.
//
// Taken once, when the window is made (the window registry does it for
// every window it makes); put back only while the window is closed. The
// window's own title, place and size are the opener's and are left alone;
// a window of its own made inside it (a dialog parented to it) is a window
// apart. Signals are held back while the controls change, as nothing the
// user did changed them.
void takeDesignState(QWidget* window);
// Puts the controls back as they were taken; nothing when the window is
// open (minimised too) or when no state was taken.
void restoreDesignState(QWidget* window);

} // namespace app
