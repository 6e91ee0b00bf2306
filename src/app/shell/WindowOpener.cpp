/*
 * Opens registered windows for menu commands. openWindow sets the command's properties, reruns the
 * load step of a closed window, applies the tweaks, shows the window, then places and focuses it.
 * commandAvailable decides whether a menu item has anything to run. A table of direct reports maps
 * item names to callbacks that runDirectReport calls.
 */
#include "app/shell/WindowOpener.h"

#include "app/InnerWindows.h"
#include "app/Session.h"
#include "db/Database.h"
#include "app/shell/ImageList2.h"
#include "app/shell/StockCardBalance.h"

#include <QHash>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QWidget>

Q_LOGGING_CATEGORY(lcOpener, "inventory.shell")

namespace app::shell {

namespace {

// Filled only by setDirectReport; commandAvailable consults it for the items isDirectReport names.
QHash<QString, std::function<void()>>& directReports()
{
    static QHash<QString, std::function<void()>> reports;
    return reports;
}

// Caption and Icon change the window itself, and Place waits until after showing. Show, Hide and
// Disable act on the child named t.control; a missing child only logs a warning.
void applyTweak(QWidget* w, const Tweak& t)
{
    if (t.kind == Tweak::Caption) {
        w->setWindowTitle(t.value.toString());
        return;
    }
    if (t.kind == Tweak::Icon) {
        w->setWindowIcon(imageList2(t.value.toInt()));
        return;
    }
    if (t.kind == Tweak::Place)
        return; // after showing, once the window has its frame
    QWidget* control = w->findChild<QWidget*>(t.control);
    if (!control) {
        qCWarning(lcOpener) << w->objectName() << "has no control" << t.control;
        return;
    }
    switch (t.kind) {
    case Tweak::Show: control->setVisible(true); break;
    case Tweak::Hide: control->setVisible(false); break;
    case Tweak::Disable: control->setEnabled(false); break;
    default: break;
    }
}

// The tweak's position is in twips and is converted before the frame moves.
void place(QWidget* w, const QPoint& twipsPosition)
{
    placeFrame(w, QPoint(twips(twipsPosition.x()), twips(twipsPosition.y())));
}

} // namespace

QWidget* openWindow(const WindowCommand& c)
{
    WindowRegistry& registry = WindowRegistry::instance();
    QWidget* w = registry.window(c.object);
    if (!w)
        return nullptr;
    // These properties are set before the load step runs, so the load step can read them.
    for (const auto& [name, value] : c.before)
        w->setProperty(name.toLatin1().constData(), value);
    if (c.connection)
        w->setProperty("ActiveConnection", QVariant::fromValue(&session().database()));
    // A closed window keeps its object and its values, but its controls
    // start as made and its load step runs again; an open one, minimised
    // too, keeps what was typed.
    const bool open = isOpen(w);
    if (!open)
        WindowRegistry::runLoadStep(w);
    for (const Tweak& t : c.after)
        applyTweak(w, t);
    // A window shown already comes to the front as it is: a modal command
    // never runs it in a second modal loop.
    const WindowRegistry::OpenMode mode =
        open && c.mode == WindowRegistry::OpenMode::Modal ? WindowRegistry::OpenMode::OwnWindow : c.mode;
    registry.show(c.object, mode);
    // A modal opening returns here, skipping the Place tweaks and the focus step.
    if (mode == WindowRegistry::OpenMode::Modal)
        return w;
    for (const Tweak& t : c.after)
        if (t.kind == Tweak::Place)
            place(w, t.value.toPoint());
    // Inside an MDI area the frame becomes the active subwindow; otherwise the top-level window is
    // activated.
    if (c.focus) {
        if (QMdiSubWindow* sub = frameOf(w); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        else
            w->activateWindow();
    }
    return w;
}

bool commandAvailable(const QString& item, const QString& clientName)
{
    static const QStringList builtIn{QStringLiteral("mnuExit"), QStringLiteral("mnuPageSetup"),
                                     QStringLiteral("mnuUserSettings"), QStringLiteral("mnuWindowCascade"),
                                     QStringLiteral("mnuWindowTileHorizontal"),
                                     QStringLiteral("mnuWindowTileVertical")};
    // Built-in items count as available whatever windows are registered and whatever the site.
    if (builtIn.contains(item))
        return true;
    if (item == QLatin1String("mnuUpdateStockLocation"))
        return WindowRegistry::instance().isRegistered(QLatin1String(kBalanceUpdateWindow));
    // A direct report counts as available only once setDirectReport has given it a callback.
    if (isDirectReport(item))
        return directReports().contains(item);
    const WindowCommand* c = windowCommandFor(item, clientName);
    return c && WindowRegistry::instance().isRegistered(c->object);
}

// An empty callback removes the item, which makes it unavailable again.
void setDirectReport(const QString& item, std::function<void()> run)
{
    if (run)
        directReports().insert(item, std::move(run));
    else
        directReports().remove(item);
}

// Returns false, running nothing, when the item has no callback.
bool runDirectReport(const QString& item)
{
    const auto it = directReports().constFind(item);
    if (it == directReports().constEnd())
        return false;
    (*it)();
    return true;
}

} // namespace app::shell
