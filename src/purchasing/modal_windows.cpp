/*
 * Thin forwarders to the application's window registry singleton, preparing a named window with
 * values or showing it modally.
 */
#include "purchasing/modal_windows.h"

#include "app/WindowRegistry.h"

#include <QWidget>

namespace purchasing {

QWidget* prepareWindow(const QString& name, const QList<QPair<const char*, QVariant>>& values)
{
    return app::WindowRegistry::instance().prepare(name, values);
}

int showModal(const QString& name)
{
    return app::WindowRegistry::instance().show(name, app::WindowRegistry::OpenMode::Modal);
}

} // namespace purchasing
