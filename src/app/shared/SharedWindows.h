#pragma once

#include "app/DesignState.h"
#include "app/WindowRegistry.h"

#include <QMdiArea> // the registry keeps a QPointer to it

namespace app {

// The one object of a shared dialog, kept by the window registry: created
// on first use and kept until the registry forgets its windows. Its caller
// takes it to open it: closed, its controls start again as it was made
// (what it handed back stays readable in its properties).
template <class T> T* sharedWindow(const QString& name)
{
    WindowRegistry& registry = WindowRegistry::instance();
    if (!registry.isRegistered(name))
        registry.registerWindow(name, [] { return new T; });
    T* w = registry.get<T>(name);
    if (w)
        restoreDesignState(w);
    return w;
}

} // namespace app
