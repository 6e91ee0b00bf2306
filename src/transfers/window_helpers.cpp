/*
 * Gives the transfer entry windows three shared helpers: opening a registered window modally
 * through the window registry, giving every line edit under a root the entry keyboard, and putting
 * off a report viewer until the modal window now closing has gone. The helpers keep no state
 * between calls. The one apostrophe filter is parented to root and shared by all of that root's
 * line edits, so it lives as long as root does.
 */
#include "transfers/window_helpers.h"

#include "app/ErrorHandling.h"
#include "app/WindowRegistry.h"
#include "app/reports/ReportLaunch.h"
#include "app/shared/key_filters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

namespace transfers {

namespace {

// Returning true for a key press whose text is a single apostrophe stops the event, so the
// character never reaches the edit; every other event passes on.
class NoApostrophe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String("'");
    }
};

} // namespace

QWidget* openModal(const QString& name, const QList<QPair<const char*, QVariant>>& values)
{
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    QWidget* w = registry.prepare(name, values);
    if (!w)
        return nullptr;
    registry.show(name, app::WindowRegistry::OpenMode::Modal);
    return w;
}

void installEntryKeys(QWidget* root, const QList<QWidget*>& ownEnter)
{
    app::EnterToTab* enter = app::EnterToTab::installOn(root);
    // Taking the Enter filter off these controls lets them handle Enter themselves instead of
    // moving the focus.
    for (QWidget* w : ownEnter)
        w->removeEventFilter(enter);
    auto* noApostrophe = new NoApostrophe(root);
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
        app::UpperCaseKeys::installOn(box);
        box->installEventFilter(noApostrophe);
    }
}

void showReportAfterClose(const QString& caption)
{
    if (!QApplication::activeModalWidget()) {
        app::ShowReport(false, caption);
        return;
    }
    // A zero-delay timer runs once the event loop resumes, after the closing modal window has
    // gone; app::guarded handles any exception from the viewer, so it does not reach the event
    // loop.
    QTimer::singleShot(0, qApp, [caption] { app::guarded([&] { app::ShowReport(false, caption); }); });
}

} // namespace transfers
