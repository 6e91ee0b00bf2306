#pragma once

class QMdiArea;
class QMdiSubWindow;

// The windows inside the main window: the registry's windows and the
// report viewers alike.
namespace app {

// Every frame in the area keeps to its rules: activating one never
// maximises it, none is restored past the area's edge, and the main
// window's menu shortcuts win over a frame's own keys (its Close answers
// Ctrl+F4 only). Once per area; later calls do nothing.
void keepAreaRules(QMdiArea* area);

// Moves the frame, and shrinks it where it can, so it lies inside the
// visible part of its area; one larger than the area keeps its top left
// corner in view. Nothing for a maximised or minimised frame.
void keepInsideArea(QMdiSubWindow* frame);

} // namespace app
