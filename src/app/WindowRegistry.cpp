#include "app/WindowRegistry.h"

#include "app/Prompt.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace app {

namespace {

// The area places a new window where it overlaps least, which may leave
// its lower part, and the buttons there, below the main window's edge: the
// window is moved in, and shrunk where it can be, so it shows whole.
void keepInside(QMdiSubWindow* sub, const QRect& room)
{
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
            QMdiSubWindow* sub = nullptr;
            for (QMdiSubWindow* s : mdi_->subWindowList())
                if (s->widget() == w)
                    sub = s;
            if (!sub) {
                const QSize wanted = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
                sub = mdi_->addSubWindow(w);
                sub->setAttribute(Qt::WA_DeleteOnClose, false);
                // The sub-window ignores the size the window gave itself,
                // and never starts larger than the main window's inside;
                // the window's own layout says how far it may shrink.
                QSize size = sub->sizeHint().expandedTo(wanted + (sub->size() - w->size()).expandedTo(QSize(0, 0)));
                if (mdi_->isVisible())
                    size = size.boundedTo(mdi_->viewport()->size());
                sub->resize(size);
            }
            // A window of a fixed size is never maximised, not even because
            // the window active before it was.
            const bool fixedSize = w->minimumSize() == w->maximumSize();
            const bool keepMaximising = !mdi_->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
            if (fixedSize)
                mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
            sub->show();
            w->show();
            if (!sub->isMaximized() && mdi_->isVisible())
                keepInside(sub, mdi_->viewport()->rect());
            mdi_->setActiveSubWindow(sub);
            mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !keepMaximising);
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
    for (auto it = windows_.begin(); it != windows_.end(); ++it)
        delete it.value().data();
    windows_.clear();
}

void WindowRegistry::reset()
{
    clear();
    factories_.clear();
}

} // namespace app
