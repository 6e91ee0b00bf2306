#include "purchasing/modal_windows.h"

#include "app/WindowRegistry.h"

#include <QMetaObject>
#include <QWidget>

namespace purchasing {

QWidget* prepareWindow(const QString& name, const QList<QPair<const char*, QVariant>>& values)
{
    QWidget* w = app::WindowRegistry::instance().window(name);
    if (!w)
        return nullptr;
    for (const auto& [property, value] : values)
        w->setProperty(property, value);
    if (w->metaObject()->indexOfMethod("loadWindow()") >= 0)
        QMetaObject::invokeMethod(w, "loadWindow", Qt::DirectConnection);
    return w;
}

int showModal(const QString& name)
{
    return app::WindowRegistry::instance().show(name, app::WindowRegistry::OpenMode::Modal);
}

} // namespace purchasing
