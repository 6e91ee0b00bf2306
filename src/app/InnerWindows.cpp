#include "app/InnerWindows.h"

#include "app/ScreenFit.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QWindowStateChangeEvent>
#include <QHash>
#include <QSet>
#include <QKeySequence>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <utility>
#include <vector>

namespace app {

namespace {

const QString AreaKeeperName = QStringLiteral("innerWindowsKeeper");
// Where a window placed itself while its frame was maximised or minimised:
// the frame goes there when it is restored.
const char* const RestoreTopLeftProperty = "placeWhenRestoredAt";
const char* const RestoreSizeProperty = "sizeWhenRestored";

int arranging = 0;
std::vector<std::pair<QPointer<QObject>, std::function<void()>>>& workAfterArranging()
{
    static std::vector<std::pair<QPointer<QObject>, std::function<void()>>> work;
    return work;
}

void endArranging()
{
    if (--arranging > 0)
        return;
    // What the windows put off until the arrangement was done, in order.
    auto work = std::move(workAfterArranging());
    workAfterArranging().clear();
    for (auto& [context, run] : work)
        if (context)
            run();
}

// A change of a frame's state arranges until the program is idle again:
// the area finishes it (activations, the focus) after the change itself.
void arrangeUntilIdle()
{
    ++arranging;
    QMetaObject::invokeMethod(qApp, [] { endArranging(); }, Qt::QueuedConnection);
}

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
        } else if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            // A maximised frame fills the area whatever its window does to
            // its size meanwhile: once that is done, it fills it again.
            auto* sub = static_cast<QMdiSubWindow*>(watched);
            if (sub->isMaximized() && !fillsArea(sub))
                QMetaObject::invokeMethod(
                    this, [sub = QPointer(sub)] { fillArea(sub); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::WindowStateChange && changesSize(watched, event)) {
            // Seen before the frame changes: the control the user is in
            // gets the keys back once it has changed.
            // The area sends several as it goes, the focus moving
            // meanwhile: the first one tells where the user was.
            auto* sub = static_cast<QMdiSubWindow*>(watched);
            if (!changing_.contains(sub)) {
                changing_.insert(sub);
                QMetaObject::invokeMethod(
                    this, [this, sub] { changing_.remove(sub); }, Qt::QueuedConnection);
                // Not in it (it comes back from its bar): where the user
                // was when it last changed.
                QWidget* focus = QApplication::focusWidget();
                if (focus && sub->isAncestorOf(focus))
                    keys_.insert(sub, focus);
            }
            // A window that cannot grow as large as the frame lies at the
            // frame's top left corner, as a form does in a maximised frame.
            if (QWidget* window = sub->widget(); window && sub->layout()) {
                const QSize most = window->maximumSize();
                const bool bounded = most.width() < QWIDGETSIZE_MAX || most.height() < QWIDGETSIZE_MAX;
                sub->layout()->setAlignment(window, bounded ? Qt::AlignLeft | Qt::AlignTop : Qt::Alignment());
            }
            arrangeUntilIdle();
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
        connect(sub, &QObject::destroyed, this, [this, sub] {
            keys_.remove(sub);
            changing_.remove(sub);
        });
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
                    if ((before & sized) && !(now & sized) && sub->isVisible()) {
                        placeWhereItWasPlaced(sub);
                        keepInsideArea(sub);
                    }
                    // Maximised or restored, the window in front keeps the
                    // keys where the user had them, as the area settles.
                    if (((before ^ now) & sized) && !(now & Qt::WindowMinimized)) {
                        handKeysBack(sub);
                        QMetaObject::invokeMethod(
                            this, [this, sub = QPointer(sub)] { handKeysBack(sub); }, Qt::QueuedConnection);
                    }
                    // Once the minimising is done, the keys go back to the
                    // window the user was in before.
                    if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
                        QMetaObject::invokeMethod(
                            this, [this, sub = QPointer(sub)] { handFrontOn(sub); }, Qt::QueuedConnection);
                });
    }
    // Whether the frame is being maximised, minimised or restored (not
    // merely activated).
    static bool changesSize(QObject* frame, QEvent* event)
    {
        const Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowMinimized;
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        return (before ^ static_cast<QWidget*>(frame)->windowState()) & sized;
    }
    static bool fillsArea(const QMdiSubWindow* sub)
    {
        return sub->parentWidget() && sub->geometry() == sub->parentWidget()->contentsRect();
    }
    static void fillArea(QMdiSubWindow* sub)
    {
        if (!sub || !sub->isMaximized() || fillsArea(sub))
            return;
        // The window's new limits first reach the frame's own.
        if (sub->layout())
            sub->layout()->activate();
        sub->setGeometry(sub->parentWidget()->contentsRect());
    }
    void placeWhereItWasPlaced(QMdiSubWindow* sub)
    {
        const QVariant size = sub->property(RestoreSizeProperty);
        const QVariant topLeft = sub->property(RestoreTopLeftProperty);
        sub->setProperty(RestoreSizeProperty, QVariant());
        sub->setProperty(RestoreTopLeftProperty, QVariant());
        if (size.isValid())
            sub->resize(size.toSize());
        if (topLeft.isValid())
            sub->move(topLeft.toPoint());
    }
    void handKeysBack(QMdiSubWindow* sub)
    {
        if (!sub || sub->isMinimized() || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() != sub)
            return;
        giveKeysBack(sub, keys_.value(sub));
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
    // The control each frame had the keys in as its state began to change.
    QHash<QMdiSubWindow*, QPointer<QWidget>> keys_;
    QSet<QMdiSubWindow*> changing_;
};

// Holds the place a window's load step gave it until the window shows; one
// per window, empty while no place waits.
const QString PlaceWhenShownName = QStringLiteral("placeWhenShown");
class PlaceWhenShown : public QObject {
public:
    explicit PlaceWhenShown(QWidget* window) : QObject(window)
    {
        setObjectName(PlaceWhenShownName);
        window->installEventFilter(this);
    }
    std::function<void()> place;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && place)
            std::exchange(place, nullptr)();
        return false;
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
    const QRect g = fitInside(sub->geometry(), QMargins(), area->viewport()->rect(), smallestSize(sub));
    if (g != sub->geometry())
        sub->setGeometry(g);
}

void giveKeysBack(const QWidget* frame, QWidget* keys)
{
    if (keys && keys != QApplication::focusWidget() && frame->isAncestorOf(keys) && keys->isVisible()
        && keys->isEnabled())
        keys->setFocus(Qt::OtherFocusReason);
}

void placeFrame(QWidget* window, std::optional<QPoint> topLeft, std::optional<QSize> size)
{
    QMdiSubWindow* sub = frameOf(window);
    if (sub && (sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
        if (topLeft)
            sub->setProperty(RestoreTopLeftProperty, *topLeft);
        if (size)
            sub->setProperty(RestoreSizeProperty, *size);
        return;
    }
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : window;
    if (size)
        frame->resize(*size);
    if (!topLeft)
        return;
    if (sub || !window->isWindow())
        frame->move(*topLeft);
    else
        moveFrame(window, *topLeft);
}

void placeWhenShown(QWidget* window, std::function<void()> place)
{
    auto* pending = window->findChild<PlaceWhenShown*>(PlaceWhenShownName, Qt::FindDirectChildrenOnly);
    if (!pending)
        pending = new PlaceWhenShown(window);
    pending->place = std::move(place);
}

void placeFrameWhenShown(QWidget* window, QPoint topLeft)
{
    if (window->isVisible())
        placeFrame(window, topLeft);
    else
        placeWhenShown(window, [window, topLeft] { placeFrame(window, topLeft); });
}

ArrangingWindows::ArrangingWindows()
{
    ++arranging;
}

ArrangingWindows::~ArrangingWindows()
{
    endArranging();
}

bool arrangingWindows()
{
    return arranging > 0;
}

void afterArranging(QObject* context, std::function<void()> work)
{
    if (arranging > 0)
        workAfterArranging().emplace_back(context, std::move(work));
    else
        work();
}

QSize smallestSize(const QMdiSubWindow* frame)
{
    return frame->minimumSizeHint().expandedTo(frame->minimumSize());
}

QMdiSubWindow* frameOf(const QWidget* window)
{
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

QWidget* windowOf(const QWidget* control)
{
    for (auto* w = const_cast<QWidget*>(control); w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
        if (w->isWindow())
            return w;
    }
    return nullptr;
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
