#pragma once

class QMouseEvent;
class QWidget;

// One gesture, one act. A press that acted (it answered a message, or
// pressed a command button) begins a gesture; the press that follows within
// the double-click interval, near the same place, is the rest of it: that
// press and its release do nothing to whatever lies under them by then (the
// same button, a window beneath, a window that opened there). Later presses,
// and keys, act as ever.
namespace app {

// Whether the widget is a command button: one that acts once on its window
// (Save, OK, a look-up), not a choice the user makes in it (a check box, an
// option button), nor a step button, whose every press is a step of its
// own (an up or down arrow, a page turner), as a spin box's arrows are.
bool isCommand(const QWidget* widget);

// The dynamic property that marks a step button without an arrow of its own
// (the report viewer's page turners, which live below this layer and set it
// by this name).
inline constexpr char StepButtonProperty[] = "stepButton";

// The press acted: the press that may follow is the rest of its gesture.
void gestureBegins(const QMouseEvent* press);

// Whether the press is the rest of a gesture already begun: it must do
// nothing, and neither will its release.
bool restOfGesture(const QMouseEvent* press);

} // namespace app
