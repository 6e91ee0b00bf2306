#include "app/forms/ValidateOnLeave.h"

#include "app/ErrorHandling.h"
#include "app/Gestures.h"
#include "app/InnerWindows.h"
#include "app/shared/key_filters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcutEvent>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace forms {

namespace {

const char* const AbandonsEntry = "abandonsEntry";

// Whether the event makes the button act: a click, its key while it has
// the focus, or its letter (a mnemonic or a shortcut).
bool makesAct(const QAbstractButton* button, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Space || key == Qt::Key_Select
               || ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<const QPushButton*>(button));
    }
    // An ambiguous letter only takes the focus to the button.
    case QEvent::Shortcut: return !static_cast<const QShortcutEvent*>(event)->isAmbiguous();
    default: return false;
    }
}

// Set while the program hands the keys back to a box: the box they come
// from is not being left by the user. Two refused boxes would otherwise
// hand the keys to and fro for ever, each refusing as the other takes them.
bool handingKeysBack = false;

void handKeysBack(QWidget* box)
{
    const QScopedValueRollback<bool> handing(handingKeysBack, true);
    box->setFocus(Qt::OtherFocusReason);
}

// The command button a check ran for as a press of the mouse took the
// focus to it from the box; the press itself reaches the button once the
// check is done.
struct CheckedOnTheWay {
    QPointer<QWidget> button;
    QPointer<QWidget> box;
};
CheckedOnTheWay checkedAsPressed;

// Every command button of every window settles the window's unchecked
// boxes before it acts, whichever way the user reached it: a click from
// another window (the box never lost the focus to it), a button that takes
// no focus, its letter pressed in the box. One rule for all windows, so no
// command of any window stores or prints what a check would refuse.
class CommandsSettleChecks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::KeyPress
            && type != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !app::isCommand(button) || !button->isEnabled() || !makesAct(button, event))
            return false;
        QWidget* window = app::windowOf(button);
        if (!window)
            return false;
        const auto* press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
                                ? static_cast<const QMouseEvent*>(event)
                                : nullptr;
        // Only the button's own press takes it: presses given to a look-up's
        // buttons while the check ran pass it by.
        const bool checkedOnTheWay = press && checkedAsPressed.button == button;
        const CheckedOnTheWay onTheWay = checkedOnTheWay ? std::exchange(checkedAsPressed, {}) : CheckedOnTheWay{};
        // The rest of a double click: the user made one gesture, acted on
        // or stopped at its first press, and sees what that press did, the
        // keys where it left them.
        if (press && app::restOfGesture(press)) {
            if (checkedOnTheWay && onTheWay.box)
                handKeysBack(onTheWay.box);
            return true;
        }
        // Acted on or stopped, the press begins a gesture.
        if (press)
            app::gestureBegins(press);
        // The press took the keys from a box whose check just refused, or
        // loaded what was typed there: the user sees that first, and the
        // keys are on their way back.
        if (ValidateOnLeave::refusalPending(window))
            return true;
        // The letter of a button pressed in a box is leaving the box for
        // the button, as its click would be.
        ValidateOnLeave* focused = nullptr;
        if (type == QEvent::Shortcut)
            if (QWidget* keys = QApplication::focusWidget(); keys && app::windowOf(keys) == window)
                focused = keys->findChild<ValidateOnLeave*>(QString(), Qt::FindDirectChildrenOnly);
        const bool leaves = focused && focused->leftFor(button, Qt::ShortcutFocusReason);
        // A check that ran on the press's way may have opened a look-up,
        // which took the release the button waits for: the press is acted
        // on here, so the button is never left drawn pressed.
        if (!leaves && !checkedOnTheWay && !ValidateOnLeave::unsettled(window, button))
            return false;
        const QPointer<QAbstractButton> act(button);
        if ((!leaves || focused->leave(button)) && ValidateOnLeave::settle(window, button) && act)
            act->click();
        return true;
    }
};

void settleEveryCommand()
{
    static QPointer<QObject> installed;
    if (!installed && qApp) {
        installed = new CommandsSettleChecks(qApp);
        qApp->installEventFilter(installed);
    }
}

} // namespace

QList<ValidateOnLeave*> ValidateOnLeave::checksOf(const QWidget* window)
{
    // A main window holds the windows inside it, and their boxes with them.
    QList<ValidateOnLeave*> own = window->findChildren<ValidateOnLeave*>();
    own.removeIf([window](const ValidateOnLeave* check) { return app::windowOf(check->box_) != window; });
    return own;
}

bool ValidateOnLeave::refusalPending(const QWidget* window)
{
    const QList<ValidateOnLeave*> checks = checksOf(window);
    return std::any_of(checks.begin(), checks.end(), [](const ValidateOnLeave* c) { return c->pending_; });
}

bool ValidateOnLeave::settles(const QWidget* window, const QWidget* by) const
{
    return unchecked() && !(by && exempted(by)) && box_->isEnabled() && box_->isVisibleTo(window);
}

bool ValidateOnLeave::unsettled(const QWidget* window, const QWidget* by)
{
    const QList<ValidateOnLeave*> checks = checksOf(window);
    return std::any_of(checks.begin(), checks.end(), [&](const ValidateOnLeave* c) { return c->settles(window, by); });
}

bool ValidateOnLeave::settle(QWidget* window, const QWidget* by)
{
    for (ValidateOnLeave* check : checksOf(window)) {
        if (!check->settles(window, by))
            continue;
        // Refused, or what it loaded shows: the user goes on from the box.
        if (!check->validate() || check->showedWhatItLoaded()) {
            handKeysBack(check->box_);
            return false;
        }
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
    if (typed_)
        return typed_();
    return edited_ && *edited_ == shownValue();
}

ValidateOnLeave* ValidateOnLeave::installOn(QWidget* box, Check check, const QList<QWidget*>& exempt)
{
    settleEveryCommand();
    auto* filter = new ValidateOnLeave(box, std::move(check), exempt);
    box->installEventFilter(filter);
    // A box made of several controls (a grid and its cell editor) is left
    // when the focus leaves any of them.
    for (QWidget* inside : box->findChildren<QWidget*>())
        if (inside->focusPolicy() != Qt::NoFocus)
            inside->installEventFilter(filter);
    return filter;
}

ValidateOnLeave* ValidateOnLeave::loadsWhatItNames(std::function<bool()> loaded)
{
    loads_ = true;
    loaded_ = std::move(loaded);
    return this;
}

ValidateOnLeave* ValidateOnLeave::awaitsCheckWhile(std::function<bool()> typed)
{
    typed_ = std::move(typed);
    return this;
}

bool ValidateOnLeave::showedWhatItLoaded() const
{
    return loads_ && (!loaded_ || loaded_());
}

void ValidateOnLeave::abandonsEntry(QAbstractButton* button)
{
    button->setProperty(AbandonsEntry, true);
}

bool ValidateOnLeave::abandonsEntry(const QWidget* target)
{
    return target && target->property(AbandonsEntry).toBool();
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
        returnKeysSoon();
    return accepted;
}

bool ValidateOnLeave::leave(const QWidget* target, int reason)
{
    const bool typed = unchecked();
    bool accepted = false;
    const bool choseThere = app::shownBy([&] { accepted = validate(); }).window;
    if (!accepted) {
        pending_ = true;
        return false;
    }
    // A key that moved on (Tab, or Enter as Tab) whose check opened a search
    // or a picker, where the user chose, does nothing more: the keys come
    // back to the box, unless the check itself sent them somewhere. A
    // question answered so that the value stands, or a message that only
    // informs, lets the key go on: asked again as the box is left again, it
    // would hold the keys there for ever.
    const bool byKey = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    const bool keyChoseThere = byKey && choseThere && box_->window()->focusWidget() == target;
    if (!keyChoseThere && (!typed || !app::isCommand(target) || !showedWhatItLoaded()))
        return true;
    pending_ = true;
    returnKeysSoon();
    return false;
}

void ValidateOnLeave::returnKeysSoon()
{
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        handKeysBack(box_);
    });
}

bool ValidateOnLeave::exempted(const QWidget* target) const
{
    if (abandonsEntry(target))
        return true;
    for (const QPointer<QWidget>& w : exempt_)
        if (w && target && (target == w || w->isAncestorOf(target)))
            return true;
    return false;
}

bool ValidateOnLeave::leftFor(const QWidget* target, int reason) const
{
    // Going to the menus (Alt, or a menu's letter) or to another window is
    // not leaving the box; neither is the window's own frame taking the
    // focus as its title bar or one of its buttons is clicked.
    if (handingKeysBack || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
        || reason == Qt::MenuBarFocusReason || !target || target->isAncestorOf(box_) || target == box_
        || box_->isAncestorOf(target) || app::windowOf(target) != app::windowOf(box_))
        return false;
    // Windows being arranged take the focus along without the user leaving
    // the box, and a window closing takes its boxes out of sight with the
    // focus: the entry is abandoned, never checked.
    return !app::arrangingWindows() && box_->isVisible() && box_->isEnabled() && !exempted(target);
}

bool ValidateOnLeave::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == box_ || box_->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
        QWidget* target = QApplication::focusWidget();
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (leftFor(target, reason)) {
            if (reason == Qt::MouseFocusReason && app::isCommand(target))
                checkedAsPressed = {target, box_};
            leave(target, reason);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
