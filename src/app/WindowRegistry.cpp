#include "app/WindowRegistry.h"

#include "app/Prompt.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace app {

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

bool WindowRegistry::exists(const QString& name) const
{
    return !windows_.value(name).isNull();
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
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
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
                // The sub-window ignores the size the window gave itself.
                sub->resize(sub->sizeHint().expandedTo(wanted + (sub->size() - w->size()).expandedTo(QSize(0, 0))));
            }
            sub->show();
            w->show();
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
