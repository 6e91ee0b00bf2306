#pragma once

#include "app/WindowRegistry.h"

#include <QMdiArea> // the registry keeps a QPointer to it

namespace app {

// The one object of a shared dialog, kept by the window registry: created
// on first use and kept until the registry forgets its windows.
template <class T> T* sharedWindow(const QString& name)
{
    WindowRegistry& registry = WindowRegistry::instance();
    if (!registry.isRegistered(name))
        registry.registerWindow(name, [] { return new T; });
    return registry.get<T>(name);
}

} // namespace app
