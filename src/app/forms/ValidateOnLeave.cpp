#include "app/forms/ValidateOnLeave.h"

#include "app/ErrorHandling.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace forms {

bool ValidateOnLeave::refusalPending(const QWidget* window)
{
    for (const ValidateOnLeave* check : window->findChildren<ValidateOnLeave*>())
        if (check->pending_)
            return true;
    return false;
}

void ValidateOnLeave::onClicked(QWidget* window, QAbstractButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, window, [window, handler = std::move(handler)] {
        if (!refusalPending(window))
            app::guarded(handler, {}, window);
    });
}

ValidateOnLeave* ValidateOnLeave::installGuarded(QWidget* window, QWidget* box, Check check,
                                                 const QList<QWidget*>& exempt)
{
    return installOn(
        box,
        [window, check = std::move(check)] {
            bool accepted = false;
            app::guarded([&] { accepted = check(); }, {}, window);
            return accepted;
        },
        exempt);
}

ValidateOnLeave::ValidateOnLeave(QWidget* box, Check check, const QList<QWidget*>& exempt)
    : QObject(box), box_(box), check_(std::move(check))
{
    for (QWidget* w : exempt)
        exempt_ << w;
}

ValidateOnLeave* ValidateOnLeave::installOn(QWidget* box, Check check, const QList<QWidget*>& exempt)
{
    auto* filter = new ValidateOnLeave(box, std::move(check), exempt);
    box->installEventFilter(filter);
    return filter;
}

bool ValidateOnLeave::validate()
{
    if (running_)
        return true; // a message box of the check took the focus
    running_ = true;
    const bool accepted = check_();
    running_ = false;
    if (!accepted)
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            box_->setFocus(Qt::OtherFocusReason);
        });
    return accepted;
}

bool ValidateOnLeave::exempted(const QWidget* target) const
{
    for (const QPointer<QWidget>& w : exempt_)
        if (w && target && (target == w || w->isAncestorOf(target)))
            return true;
    return false;
}

bool ValidateOnLeave::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* target = QApplication::focusWidget();
        const bool leavesWindow = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
                                  || !target || target->window() != box_->window();
        if (!leavesWindow && !exempted(target) && box_->isEnabled() && !validate())
            pending_ = true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
