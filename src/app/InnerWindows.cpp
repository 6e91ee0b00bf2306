#include "app/InnerWindows.h"

#include <QAction>
#include <QChildEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace app {

namespace {

const QString AreaKeeperName = QStringLiteral("innerWindowsKeeper");

// How every frame inside the main window behaves, the registry's windows
// and the report viewers alike.
class AreaKeeper : public QObject {
public:
    explicit AreaKeeper(QMdiArea* area) : QObject(area), viewport_(area->viewport())
    {
        setObjectName(AreaKeeperName);
        // A closed window hands the front to the one the user was in
        // before it (a viewer to the window it was printed from), not to
        // the next one opened.
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
        area->viewport()->installEventFilter(this);
        for (QMdiSubWindow* sub : area->subWindowList())
            adopt(sub);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == viewport_) {
            if (event->type() == QEvent::ChildPolished)
                if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
                    adopt(sub);
        } else if (event->type() == QEvent::ZOrderChange) {
            keepBackgroundUnder();
        }
        return false;
    }

private:
    void adopt(QMdiSubWindow* sub)
    {
        if (sub->property("keptByArea").toBool())
            return;
        sub->setProperty("keptByArea", true);
        sub->installEventFilter(this);
        // The frame's Close takes the platform's close keys, Ctrl+W among
        // them here, and would make the menu's own Ctrl+W ambiguous: the
        // menu wins, the frame closes by Ctrl+F4.
        if (QMenu* menu = sub->systemMenu())
            for (QAction* a : menu->actions())
                if (!a->shortcuts().isEmpty() && a->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close))
                    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        // Restored from maximised or minimised, it goes back where it was
        // placed, which may lie past the area's edge.
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this, sub](Qt::WindowStates before, Qt::WindowStates now) {
                    const Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowMinimized;
                    if ((before & sized) && !(now & sized) && sub->isVisible())
                        keepInsideArea(sub);
                    // Once the minimising is done, the keys go back to the
                    // window the user was in before.
                    if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
                        QMetaObject::invokeMethod(
                            this, [this, sub = QPointer(sub)] { handFrontOn(sub); }, Qt::QueuedConnection);
                });
    }
    // A minimised window keeps its bar but not the front: as in any MDI
    // program, the window the user was in before it becomes active, with
    // the focus where it was. With every other window minimised or closed,
    // it stays active.
    void handFrontOn(QMdiSubWindow* minimised)
    {
        auto* area = qobject_cast<QMdiArea*>(parent());
        if (!minimised || !area || area->activeSubWindow() != minimised || !minimised->isMinimized())
            return;
        const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.crbegin(); it != history.crend(); ++it)
            if (*it != minimised && !(*it)->isHidden() && !(*it)->isMinimized()) {
                area->setActiveSubWindow(*it);
                return;
            }
    }
    // The area lowers a minimised frame to the bottom of its windows, under
    // the background drawn in the area (the saying of the day), where its
    // bar could not be seen or clicked: whatever is not a frame stays under
    // every frame.
    void keepBackgroundUnder()
    {
        for (QObject* child : viewport_->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !qobject_cast<QMdiSubWindow*>(w) && w->isVisible())
                w->lower();
    }

    QWidget* viewport_;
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
    g.setSize(g.size().boundedTo(room.size()).expandedTo(smallestSize(sub)));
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

QSize smallestSize(const QMdiSubWindow* frame)
{
    return frame->minimumSizeHint().expandedTo(frame->minimumSize());
}

QMdiSubWindow* frameOf(const QWidget* window)
{
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

bool isOpen(const QWidget* window)
{
    if (const QMdiSubWindow* frame = frameOf(window))
        return !frame->isHidden();
    return !window->isHidden();
}

void keepAreaRules(QMdiArea* area)
{
    if (!area->findChild<AreaKeeper*>(AreaKeeperName, Qt::FindDirectChildrenOnly))
        new AreaKeeper(area);
}

} // namespace app
