#include "app/InnerWindows.h"

#include <QAction>
#include <QChildEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace app {

namespace {

const QString AreaKeeperName = QStringLiteral("innerWindowsKeeper");

// How every frame inside the main window behaves, the registry's windows
// and the report viewers alike.
class AreaKeeper : public QObject {
public:
    explicit AreaKeeper(QMdiArea* area) : QObject(area)
    {
        setObjectName(AreaKeeperName);
        // A window maximises only when the user (or a viewer's opening)
        // asks: activating one never maximises it, so a click on a list
        // selects the row under the pointer, not one the growing list
        // moved there, and a maximised viewer closing leaves the windows
        // under it as they were.
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
        area->viewport()->installEventFilter(this);
        for (QMdiSubWindow* sub : area->subWindowList())
            adopt(sub);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
                adopt(sub);
        return false;
    }

private:
    void adopt(QMdiSubWindow* sub)
    {
        if (sub->property("keptByArea").toBool())
            return;
        sub->setProperty("keptByArea", true);
        // The frame's Close takes the platform's close keys, Ctrl+W among
        // them here, and would make the menu's own Ctrl+W ambiguous: the
        // menu wins, the frame closes by Ctrl+F4.
        if (QMenu* menu = sub->systemMenu())
            for (QAction* a : menu->actions())
                if (!a->shortcuts().isEmpty() && a->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close))
                    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        // Restored from maximised or minimised, it goes back where it was
        // placed, which may lie past the area's edge.
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [sub](Qt::WindowStates before, Qt::WindowStates now) {
            const Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowMinimized;
            if ((before & sized) && !(now & sized) && sub->isVisible())
                keepInsideArea(sub);
        });
    }
};

} // namespace

void keepInsideArea(QMdiSubWindow* sub)
{
    QMdiArea* area = sub->mdiArea();
    if (!area || !area->isVisible() || sub->isMaximized() || sub->isMinimized())
        return;
    // Moved in, and shrunk where it can be, so it shows whole; one larger
    // than the area keeps its top left corner in view.
    const QRect room = area->viewport()->rect();
    QRect g = sub->geometry();
    g.setSize(g.size().boundedTo(room.size()).expandedTo(sub->minimumSizeHint().expandedTo(sub->minimumSize())));
    if (g.right() > room.right())
        g.moveRight(room.right());
    if (g.bottom() > room.bottom())
        g.moveBottom(room.bottom());
    if (g.left() < room.left())
        g.moveLeft(room.left());
    if (g.top() < room.top())
        g.moveTop(room.top());
    if (g != sub->geometry())
        sub->setGeometry(g);
}

void keepAreaRules(QMdiArea* area)
{
    if (!area->findChild<AreaKeeper*>(AreaKeeperName, Qt::FindDirectChildrenOnly))
        new AreaKeeper(area);
}

} // namespace app
