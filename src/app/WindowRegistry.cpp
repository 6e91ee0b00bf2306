#include "app/WindowRegistry.h"

#include "app/DesignState.h"
#include "app/InnerWindows.h"
#include "app/Prompt.h"
#include "app/ScreenFit.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace app {

namespace {

const QString FrameLifeName = QStringLiteral("innerFrameLife");
// Where and how the window was shown inside the main window when it last
// closed: its next frame opens so.
const char* const PlaceProperty = "innerWindowPlace";
const char* const MaximisedProperty = "innerWindowMaximised";
// Set while a closed window has been loaded for its next opening: showing it
// then keeps what its load step put in.
const char* const LoadedProperty = "loadedForOpening";

// A frame lives exactly as long as its window is open, as the area's own
// frames do: closed (by its title bar, Ctrl+F4, the menu bar's controls,
// the window's own Exit or the window closing itself) it leaves the area at
// once, the area hands the front back to the window the user was in, and
// the frame goes, handing the window back, hidden and with its values. So
// the area never holds a closed window, and minimising, restoring,
// activation, titles, Cascade and Tile are the area's own. A minimised
// frame keeps its window.
class FrameLife : public QObject {
public:
    explicit FrameLife(QMdiSubWindow* frame) : QObject(frame), frame_(frame), window_(frame->widget())
    {
        setObjectName(FrameLifeName);
        frame->setAttribute(Qt::WA_DeleteOnClose, true);
        frame->installEventFilter(this);
        window_->installEventFilter(this);
    }

    static FrameLife* of(QMdiSubWindow* frame)
    {
        return frame->findChild<FrameLife*>(FrameLifeName, Qt::FindDirectChildrenOnly);
    }

    // A frame hidden without a close goes without one.
    void retire()
    {
        if (!frame_->isHidden())
            return;
        takeWindowBack();
        if (QMdiArea* area = frame_->mdiArea(); area && area->subWindowList().contains(frame_))
            area->removeSubWindow(frame_);
        frame_->deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_) {
            // The window closed or hid itself: its frame closes with it
            // (a minimised frame hides its window, which closes nothing).
            if (event->type() == QEvent::HideToParent && !frame_->isHidden() && !frame_->isMinimized())
                frame_->close();
            return false;
        }
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (frame_->isVisible() && !(frame_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                window_->setProperty(PlaceProperty, frame_->geometry());
            break;
        case QEvent::Hide:
            if (frame_->isHidden()) {
                window_->setProperty(MaximisedProperty, frame_->isMaximized());
                // Hidden, not closed: still in the area, which would show it
                // again when it restores the windows around it.
                if (frame_->mdiArea() && frame_->mdiArea()->subWindowList().contains(frame_))
                    QMetaObject::invokeMethod(this, &FrameLife::retire, Qt::QueuedConnection);
            }
            break;
        case QEvent::DeferredDelete:
            takeWindowBack();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void takeWindowBack()
    {
        if (frame_->widget() != window_)
            return;
        window_->removeEventFilter(this);
        frame_->setWidget(nullptr); // the window, without a parent
        window_->hide();
    }

    QMdiSubWindow* frame_;
    QWidget* window_;
};

} // namespace

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry r;
    return r;
}

void WindowRegistry::registerWindow(const QString& name, Factory factory)
{
    factories_.insert(name, std::move(factory));
}

bool WindowRegistry::isRegistered(const QString& name) const
{
    return factories_.contains(name);
}

QStringList WindowRegistry::names() const
{
    QStringList out = factories_.keys();
    out.sort();
    return out;
}

bool WindowRegistry::exists(const QString& name) const
{
    return !windows_.value(name).isNull();
}

QWidget* WindowRegistry::prepare(const QString& name, const QList<QPair<const char*, QVariant>>& values)
{
    QWidget* w = window(name);
    if (!w)
        return nullptr;
    for (const auto& [property, value] : values)
        w->setProperty(property, value);
    runLoadStep(w);
    return w;
}

void WindowRegistry::runLoadStep(QWidget* w)
{
    // A closed window's controls were unloaded: its load step starts from
    // them as the window was made.
    if (!isOpen(w)) {
        restoreDesignState(w);
        w->setProperty(LoadedProperty, true);
    }
    if (w->metaObject()->indexOfMethod("loadWindow()") >= 0)
        QMetaObject::invokeMethod(w, "loadWindow", Qt::DirectConnection);
}

QWidget* WindowRegistry::window(const QString& name)
{
    if (QWidget* w = windows_.value(name))
        return w;
    const auto f = factories_.find(name);
    if (f == factories_.end())
        return nullptr;
    QWidget* w = (*f)();
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    takeDesignState(w);
    windows_.insert(name, w);
    return w;
}

int WindowRegistry::show(const QString& name, OpenMode mode)
{
    QWidget* w = window(name);
    if (!w)
        return 0;
    // Opened without a load step, a closed window still starts afresh.
    if (!isOpen(w) && !w->property(LoadedProperty).toBool())
        restoreDesignState(w);
    w->setProperty(LoadedProperty, QVariant());
    switch (mode) {
    case OpenMode::Modal:
        settleLayouts(w);
        if (auto* dialog = qobject_cast<QDialog*>(w))
            return Prompt::execDialog(dialog);
        // The caller reads what the window leaves once it has closed.
        Prompt::execWindow(w);
        return 0;
    case OpenMode::Child:
        if (mdi_) {
            QMdiSubWindow* sub = frameOf(w);
            // Closed a moment ago: its frame goes before the new one comes.
            if (sub && sub->isHidden())
                if (FrameLife* life = FrameLife::of(sub)) {
                    life->retire();
                    sub = nullptr;
                }
            if (sub && sub->mdiArea() == mdi_) {
                // Open already, perhaps minimised: back as it was left.
                if (sub->isMinimized())
                    sub->showNormal();
                mdi_->setActiveSubWindow(sub);
                return 0;
            }
            const QVariant place = w->property(PlaceProperty);
            const bool maximised = w->property(MaximisedProperty).toBool();
            const QSize wanted = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
            // The control its load step gave the keys gets them once the
            // window is in front. Held by the window while it is added,
            // they would activate the frame there, before it has its size:
            // over a maximised window it would be maximised, then shrunk.
            const QPointer<QWidget> keys = w->focusWidget();
            if (keys)
                keys->clearFocus();
            sub = mdi_->addSubWindow(w);
            new FrameLife(sub);
            if (place.isValid()) {
                sub->setGeometry(place.toRect());
            } else {
                // The sub-window ignores the size the window gave itself,
                // and never starts larger than the main window's inside;
                // the window's own layout says how far it may shrink.
                QSize size = sub->sizeHint().expandedTo(wanted + (sub->size() - w->size()).expandedTo(QSize(0, 0)));
                if (mdi_->isVisible())
                    size = size.boundedTo(mdi_->viewport()->size());
                sub->resize(size);
            }
            if (maximised)
                sub->showMaximized();
            else
                sub->show();
            w->show();
            keepInsideArea(sub);
            mdi_->setActiveSubWindow(sub);
            giveKeysBack(sub, keys);
            return 0;
        }
        [[fallthrough]];
    case OpenMode::OwnWindow:
        w->show();
        w->raise();
        w->activateWindow();
        return 0;
    }
    return 0;
}

bool WindowRegistry::closeAll()
{
    // A minimised window closes as its own Exit closes it, asking where
    // its Exit asks: each comes back and to the front first, so the user
    // sees the window that asks.
    if (mdi_)
        for (QMdiSubWindow* sub : mdi_->subWindowList()) {
            if (sub->isHidden())
                continue;
            if (sub->isMinimized())
                sub->showNormal();
            mdi_->setActiveSubWindow(sub);
            if (!sub->close())
                return false;
        }
    for (const QPointer<QWidget>& w : std::as_const(windows_))
        if (w && w->isWindow() && !w->isHidden() && !w->close())
            return false;
    return true;
}

void WindowRegistry::clear()
{
    // An open window goes with its frame; a closed one has none.
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
        QWidget* w = it.value().data();
        QMdiSubWindow* frame = w ? frameOf(w) : nullptr;
        delete (frame ? static_cast<QWidget*>(frame) : w);
    }
    windows_.clear();
}

void WindowRegistry::reset()
{
    clear();
    factories_.clear();
}

} // namespace app
