#include "app/forms/ValidateOnLeave.h"

#include "app/ErrorHandling.h"
#include "app/InnerWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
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

bool ValidateOnLeave::settle(QWidget* window, const QWidget* by)
{
    for (ValidateOnLeave* check : window->findChildren<ValidateOnLeave*>()) {
        QWidget* box = check->box_;
        if (box->window() != window->window() || !check->unchecked() || (by && check->exempted(by))
            || !box->isEnabled() || !box->isVisibleTo(window))
            continue;
        if (!check->validate())
            return false;
    }
    return true;
}

void ValidateOnLeave::onClicked(QWidget* window, QAbstractButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, window, [window, button, handler = std::move(handler)] {
        if (!refusalPending(window) && settle(window, button))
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
    // Only the user's own typing or choice waits for a check: a value the
    // program puts in the box is not checked again.
    const auto edited = [this] { edited_ = shownValue(); };
    if (auto* line = qobject_cast<QLineEdit*>(box))
        connect(line, &QLineEdit::textEdited, this, edited);
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        connect(combo, &QComboBox::activated, this, edited);
        if (combo->lineEdit())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, edited);
    }
}

QString ValidateOnLeave::shownValue() const
{
    if (auto* line = qobject_cast<QLineEdit*>(box_))
        return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(box_))
        return combo->currentText();
    return {};
}

bool ValidateOnLeave::unchecked() const
{
    return edited_ && *edited_ == shownValue();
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
    if (accepted)
        edited_.reset();
    else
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
    // Windows being arranged take the focus along without the user
    // leaving the box: its check runs when the user does.
    if (watched == box_ && event->type() == QEvent::FocusOut && !app::arrangingWindows()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* target = QApplication::focusWidget();
        // Nor is going to the menus (Alt, or a menu's letter).
        const bool leavesWindow = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
                                  || reason == Qt::MenuBarFocusReason || !target
                                  || target->window() != box_->window();
        if (!leavesWindow && !exempted(target) && box_->isEnabled() && !validate())
            pending_ = true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
