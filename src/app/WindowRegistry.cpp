#include "app/WindowRegistry.h"

#include "app/InnerWindows.h"
#include "app/Prompt.h"

#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace app {

namespace {

const QString FrameKeeperName = QStringLiteral("closedFrameKeeper");

// A closed window's frame leaves the area, which would otherwise show it
// again, empty, when a maximised window is restored; the frame keeps the
// window, its place and its size until the next opening puts it back.
class FrameKeeper : public QObject {
public:
    explicit FrameKeeper(QMdiSubWindow* frame) : QObject(frame), frame_(frame)
    {
        setObjectName(FrameKeeperName);
        frame->installEventFilter(this);
        frame->widget()->installEventFilter(this);
    }

    // Back into the area, where the user left it.
    void putBack(QMdiArea* area)
    {
        const QRect left = frame_->geometry();
        if (QMdiArea* before = frame_->mdiArea())
            before->removeSubWindow(frame_);
        area->addSubWindow(frame_);
        frame_->setGeometry(frame_->isMaximized() ? area->viewport()->rect() : left);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Settled once the close has run its course.
        if (event->type() == QEvent::Hide && static_cast<QWidget*>(watched)->isHidden() && !pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(this, [this] { settle(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void settle()
    {
        pending_ = false;
        // A window that hid itself takes its frame with it.
        if (QWidget* w = frame_->widget(); w && w->isHidden() && !frame_->isHidden())
            frame_->hide();
        if (frame_->isHidden())
            if (QMdiArea* area = frame_->mdiArea())
                area->removeSubWindow(frame_);
    }

    QMdiSubWindow* frame_;
    bool pending_ = false;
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
    windows_.insert(name, w);
    return w;
}

int WindowRegistry::show(const QString& name, OpenMode mode)
{
    QWidget* w = window(name);
    if (!w)
        return 0;
    switch (mode) {
    case OpenMode::Modal:
        if (auto* dialog = qobject_cast<QDialog*>(w))
            return Prompt::execDialog(dialog);
        // The caller reads what the window leaves once it has closed.
        Prompt::execWindow(w);
        return 0;
    case OpenMode::Child:
        if (mdi_) {
            auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            if (sub && sub->mdiArea() != mdi_) {
                if (auto* keeper = sub->findChild<FrameKeeper*>(FrameKeeperName, Qt::FindDirectChildrenOnly))
                    keeper->putBack(mdi_);
            } else if (!sub) {
                const QSize wanted = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
                sub = mdi_->addSubWindow(w);
                sub->setAttribute(Qt::WA_DeleteOnClose, false);
                new FrameKeeper(sub);
                // The sub-window ignores the size the window gave itself,
                // and never starts larger than the main window's inside;
                // the window's own layout says how far it may shrink.
                QSize size = sub->sizeHint().expandedTo(wanted + (sub->size() - w->size()).expandedTo(QSize(0, 0)));
                if (mdi_->isVisible())
                    size = size.boundedTo(mdi_->viewport()->size());
                sub->resize(size);
            }
            sub->show();
            w->show();
            keepInsideArea(sub);
            mdi_->setActiveSubWindow(sub);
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
    if (mdi_)
        for (QMdiSubWindow* sub : mdi_->subWindowList())
            if (!sub->isHidden() && !sub->close())
                return false;
    for (const QPointer<QWidget>& w : std::as_const(windows_))
        if (w && w->isWindow() && !w->isHidden() && !w->close())
            return false;
    return true;
}

void WindowRegistry::clear()
{
    // A closed window's frame is out of the area and goes with it.
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
        QWidget* w = it.value().data();
        auto* frame = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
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
