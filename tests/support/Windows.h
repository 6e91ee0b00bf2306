#pragma once

#include <QMdiArea>
#include <QString>
#include <QWidget>

// Windows for the tests of how windows open and close.
namespace testsupport {

// Registers "frmInside" and "frmOwn", plain windows of which the one named
// `refusing` (if any) refuses to close, as one holding unsaved work does,
// and opens the first inside the main window and the second on its own.
void openTwoWindows(const QString& refusing);

// An MDI area on the screen, standing in for the main window's inside: the
// registry's windows open in it. close() forgets every window.
class ShownMdiArea {
public:
    // False when the area did not come on the screen.
    bool open(const QSize& size);
    void close();
    QMdiArea area;
};

} // namespace testsupport
