#pragma once

#include <QHash>
#include <QMdiArea>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace app {

// One object per window per run, created on first use and kept after it
// closes, so an opener can read a dialog's results and a window keeps the
// properties its opener set. Closing unloads its controls: each opening of
// a closed window starts them as the window was made (DesignState.h) before
// its load step runs. Later subsystems register their windows here; the
// main window's commands open them by name.
class WindowRegistry {
public:
    enum class OpenMode { Child, OwnWindow, Modal };
    using Factory = std::function<QWidget*()>;

    static WindowRegistry& instance();

    void registerWindow(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const;
    // Every name a window is registered under, sorted.
    QStringList names() const;
    // The window, created on first use; null when nothing is registered.
    QWidget* window(const QString& name);
    template <class T>
    T* get(const QString& name) { return qobject_cast<T*>(window(name)); }
    // Whether the window object exists already.
    bool exists(const QString& name) const;

    // The window with its opener's values set and its load step run, ready
    // to be shown; null when nothing is registered under the name.
    QWidget* prepare(const QString& name, const QList<QPair<const char*, QVariant>>& values = {});
    // A window's load step: its invokable loadWindow(), when it has one.
    // A closed window's controls are first put back as it was made, so
    // every opener runs the load step through here.
    static void runLoadStep(QWidget* w);

    // Shows the window: inside the main window, as a window of its own, or
    // modal through the prompt service, returning when it has closed (the
    // dialog's result code; 0 for the other modes and a window that is not
    // a dialog).
    int show(const QString& name, OpenMode mode);

    // Closes every open window, inside the main window (report viewers
    // too) and of its own; false as soon as one refuses to close.
    bool closeAll();

    void setMdiArea(QMdiArea* area) { mdi_ = area; }
    QMdiArea* mdiArea() const { return mdi_; }

    // Forgets every window (end of the run, and between tests).
    void clear();
    // Forgets the factories too.
    void reset();

private:
    QHash<QString, Factory> factories_;
    QHash<QString, QPointer<QWidget>> windows_;
    QPointer<QMdiArea> mdi_;
};

} // namespace app

// Registers a window of a subsystem when the program starts:
//   INVENTORY_REGISTER_WINDOW(frmSupplier, [] { return new frmSupplier; });
// Put the registrations of a subsystem in its register_windows.cpp; the
// program links every subsystem library whole, so they always run.
#define INVENTORY_REGISTER_WINDOW(name, factory)                                                        \
    static const bool inventory_registered_##name = [] {                                               \
        ::app::WindowRegistry::instance().registerWindow(QStringLiteral(#name), factory);               \
        return true;                                                                                   \
    }()
