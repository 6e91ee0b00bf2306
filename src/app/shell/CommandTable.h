#pragma once

#include <QMdiArea> // WindowRegistry.h holds a QPointer<QMdiArea>
#include "app/WindowRegistry.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <vector>

// What each menu item and toolbar button opens, as data: the window, the
// values set on it before its load step, the changes made after it, and how
// it is shown.
//
// Values before loading are applied with QObject::setProperty; the windows of
// the subsystems expose them as Q_PROPERTY (SummaryCode, ReportType,
// ActiveConnection as db::Database*, ...) and read them in their load step.
// The load step is the window's invokable `loadWindow()`, run by the opener
// when the window is not open (see WindowOpener.h).
namespace app::shell {

// A change made to the window after its load step. Controls are found by
// objectName; members of a control array are named like "Label1(3)".
struct Tweak {
    enum Kind { Caption, Show, Hide, Disable, Icon, Place };
    Kind kind;
    QString control;  // empty for the window itself (Caption, Icon, Place)
    QVariant value;   // Caption: text; Icon: picture of ImageList2; Place: QPoint(left, top) in twips
};

struct WindowCommand {
    QString item;           // the menu item that runs the command
    QString window;         // the window's class name
    QString object;         // registry name of the window object (a second object has its own)
    WindowRegistry::OpenMode mode = WindowRegistry::OpenMode::Child;
    QString onlyAt;         // site code the row applies to; empty for every site
    bool connection = false;// hands the session's connection over as ActiveConnection
    QList<QPair<QString, QVariant>> before;
    QList<Tweak> after;
    bool focus = false;     // activate the window once shown

    // A command that opens the window with nothing set on it.
    static WindowCommand of(const QString& item, const QString& window, WindowRegistry::OpenMode mode);

    // Builders, so the table reads like the list of commands it is.
    WindowCommand& set(const QString& property, const QVariant& value);
    WindowCommand& withConnection();
    WindowCommand& caption(const QString& text);
    WindowCommand& show(const QString& control);
    WindowCommand& hide(const QString& control);
    WindowCommand& disable(const QString& control);
    WindowCommand& icon(int picture);
    WindowCommand& place(int leftTwips, int topTwips);
    WindowCommand& withFocus();
    WindowCommand& at(const QString& site);
    WindowCommand& inObject(const QString& registryName);
};

// Every window command of the Transaction Entry, Maintenance and Reports menus.
const std::vector<WindowCommand>& windowCommands();
// The row of a menu item for the site: the first row of the item whose site
// matches or that applies everywhere; nullptr when the item opens no window
// there.
const WindowCommand* windowCommandFor(const QString& item, const QString& clientName);

// Items that run a report directly, without a parameter window; the report
// launching wires them with setDirectReport().
bool isDirectReport(const QString& item);

} // namespace app::shell
