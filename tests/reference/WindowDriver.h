#pragma once

#include "ReferenceFixture.h"

namespace reftest {

// Opens a registered window as the Maintenance menu does: the session's
// connection handed over, the load step run, shown.
template <class T = QWidget>
T* open(Session& s, const QString& name)
{
    QWidget* w = app::WindowRegistry::instance().window(name);
    if (!w)
        qFatal("%s is not registered", qPrintable(name));
    w->setProperty("ActiveConnection", QVariant::fromValue(&s.db()));
    app::WindowRegistry::runLoadStep(w);
    showActive(w);
    return qobject_cast<T*>(w);
}

// Moves the focus from one control to another as the user does, so that the
// check of the box left runs.
inline void leave(QWidget* from, QWidget* to)
{
    from->setFocus();
    QApplication::processEvents();
    to->setFocus();
    QApplication::processEvents();
}

} // namespace reftest
