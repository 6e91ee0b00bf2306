#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace forms {

// The check a box runs when the user leaves it for another control of the
// same window (Tab, a click): a refused value keeps the focus in the box.
// Leaving for one of the exempt controls (Cancel, the tab strip, the box's
// own look-up button), to the menus or to another window runs no check, so
// an invalid entry can always be abandoned; neither does the window's own
// frame (its title bar and its buttons), arranging, minimising, maximising
// or restoring the windows, which take the focus along without the user
// leaving the box, nor closing the window, which abandons its entry. What
// the user typed or chose there stays unchecked until a command acts on the
// window: every command button of the window, clicked, pressed by its key
// or by its letter, first settles the window's unchecked boxes (those it is
// not exempt for), and does nothing when one is refused. A check that loads
// what its box names, run by a command, shows what it loaded and the
// command waits for the next press; the second press of a double click is
// the same gesture as the first, not that next press. A press whose way to
// the button ran a check is acted on by the filter itself, once the check
// is done: a look-up the check opened took the press's release with it.
class ValidateOnLeave : public QObject {
    Q_OBJECT
public:
    using Check = std::function<bool()>;

    // The filter belongs to the box.
    static ValidateOnLeave* installOn(QWidget* box, Check check, const QList<QWidget*>& exempt = {});

    // The check loads what the box names (an item, a supplier, a record)
    // into the window: a command that had to run it stops there, so that
    // the user sees what the window now holds before anything acts on it.
    // `loaded`, when given, tells after an accepted check whether it loaded
    // anything this time (a free document number loads nothing): when not,
    // the command goes on.
    ValidateOnLeave* loadsWhatItNames(std::function<bool()> loaded = {});

    // For a box that is not one line of text (a grid whose cell is being
    // edited): what it holds waits for its check exactly while `typed`
    // says so. The focus leaving any control inside the box is the box
    // being left; moving between them is not.
    ValidateOnLeave* awaitsCheckWhile(std::function<bool()> typed);

    // The button leaves the window's entry behind without a question (a
    // Close that discards an edit): going to it, or pressing it, runs no
    // check of the window's boxes.
    static void abandonsEntry(QAbstractButton* button);
    static bool abandonsEntry(const QWidget* target);

    // Runs the check now; a refusal puts the focus back in the box.
    bool validate();

    // Whether the focus going from the box to `target` for `reason` (a
    // Qt::FocusReason) is the user leaving the box for another control of
    // its window, which runs the check.
    bool leftFor(const QWidget* target, int reason) const;

    // The user leaves the box for `target`, by `reason` (a Qt::FocusReason):
    // the check runs. False when what the target does must wait: the check
    // refused; for a button, it loaded what the user typed into the box,
    // which shows first; for Tab or Backtab, it opened a search or a picker,
    // where the user chose, which took the key. The keys come back to the
    // box in each case. A check that accepted after a question or a message
    // lets the key go on.
    bool leave(const QWidget* target, int reason = Qt::OtherFocusReason);

    // A box of the window was refused as the focus left it, or loaded what
    // was typed there as a button took the focus, and the focus is on its
    // way back: the click that moved the focus away does not count.
    static bool refusalPending(const QWidget* window);

    // Whether a box of the window holds a value the user typed or chose
    // that no check has passed since, and that a command by `by` would
    // settle.
    static bool unsettled(const QWidget* window, const QWidget* by);

    // Runs the check of each box of the window, in the order they were
    // installed, that holds a value the user typed or chose and no check
    // has passed since, as leaving the box for `by` would have; boxes that
    // `by` is exempt for, hidden and disabled ones are left alone. False at
    // the first refusal, the focus then back in that box, and false when a
    // check loaded what its box names: the command that settles goes on
    // only over what the window has shown.
    static bool settle(QWidget* window, const QWidget* by);

    // The entry windows' habits for their buttons and boxes: a click runs
    // the handler unless a box the click took the focus from was refused,
    // and a box's check runs as the focus leaves it. A failure of either is
    // shown over the window; a failed check refuses.
    // A click also settles the boxes the focus left unchecked on its way.
    static void onClicked(QWidget* window, QAbstractButton* button, std::function<void()> handler);
    static ValidateOnLeave* installGuarded(QWidget* window, QWidget* box, Check check,
                                           const QList<QWidget*>& exempt = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ValidateOnLeave(QWidget* box, Check check, const QList<QWidget*>& exempt);
    bool exempted(const QWidget* target) const;
    QString shownValue() const;
    bool unchecked() const;
    // After an accepted check: what the window shows changed with it.
    bool showedWhatItLoaded() const;
    // The checks of the window's own boxes, in the order they were installed.
    static QList<ValidateOnLeave*> checksOf(const QWidget* window);
    bool settles(const QWidget* window, const QWidget* by) const;
    // The keys come back to the box once the event under way is done.
    void returnKeysSoon();

    QWidget* box_;
    Check check_;
    QList<QPointer<QWidget>> exempt_;
    bool loads_ = false;
    std::function<bool()> loaded_;
    std::function<bool()> typed_;
    bool running_ = false;
    // The keys are on their way back to the box.
    bool pending_ = false;
    // The value as the user last typed or chose it, until a check passes.
    std::optional<QString> edited_;
};

} // namespace forms
