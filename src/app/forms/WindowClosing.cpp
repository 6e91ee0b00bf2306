#include "app/forms/WindowClosing.h"

#include "app/ErrorHandling.h"
#include "app/InnerWindows.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace forms {

namespace {

const QString GuardName = QStringLiteral("closeBoxRunsExit");

// Answers a close of its window by running the window's Exit first.
class CloseBoxAsExit : public QObject {
public:
    CloseBoxAsExit(QWidget* window, std::function<void()> exit) : QObject(window), exit_(std::move(exit))
    {
        setObjectName(GuardName);
        window->installEventFilter(this);
    }

    // Called by closeWindow while the Exit runs: the close under way goes on.
    bool confirm()
    {
        if (!running_)
            return false;
        confirmed_ = true;
        return true;
    }

    // The Exit's own close, outside a close of the title bar: it passes.
    bool pass(const std::function<bool()>& close)
    {
        running_ = true;
        const bool closed = close();
        running_ = false;
        return closed;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        // Minimised inside the main window, it is open all the same.
        if (event->type() != QEvent::Close || running_ || !app::isOpen(window))
            return false;
        running_ = true;
        confirmed_ = false;
        app::guarded(exit_, {}, window);
        running_ = false;
        // A close inside a close does nothing, so the Exit's own close is
        // this one going on; an Exit that hid its dialog has closed it.
        if (confirmed_ || !app::isOpen(window))
            return false;
        event->ignore();
        return true;
    }

private:
    std::function<void()> exit_;
    bool running_ = false;
    bool confirmed_ = false;
};

} // namespace

bool closeWindow(QWidget* window)
{
    const auto close = [window] {
        if (QMdiSubWindow* frame = app::frameOf(window))
            return frame->close();
        return window->close();
    };
    // Found by its name: the class has no meta-object of its own to cast by.
    auto* guard = static_cast<CloseBoxAsExit*>(window->findChild<QObject*>(GuardName, Qt::FindDirectChildrenOnly));
    if (!guard)
        return close();
    return guard->confirm() || guard->pass(close);
}

void closeBoxRunsExit(QWidget* window, std::function<void()> exit)
{
    new CloseBoxAsExit(window, std::move(exit));
}

} // namespace forms
