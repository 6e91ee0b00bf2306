#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace forms {

// The check a box runs when the focus leaves it: a refused value keeps the
// focus in the box. Leaving for one of the exempt controls (Cancel, the tab
// strip, the box's own look-up button), to the menus or to another window
// runs no check,
// so an invalid entry can always be abandoned; neither does arranging,
// minimising, maximising or restoring the windows, which takes the focus
// along without the user leaving the box. What the user typed or chose
// there stays unchecked until a button that acts on it settles it.
class ValidateOnLeave : public QObject {
    Q_OBJECT
public:
    using Check = std::function<bool()>;

    // The filter belongs to the box.
    static ValidateOnLeave* installOn(QWidget* box, Check check, const QList<QWidget*>& exempt = {});

    // Runs the check now; a refusal puts the focus back in the box.
    bool validate();

    // A box of the window was refused as the focus left it, and the focus is
    // on its way back: the click that moved the focus away does not count.
    static bool refusalPending(const QWidget* window);

    // Runs the check of each box of the window, in the order they were
    // installed, that holds a value the user typed or chose and no check
    // has passed since, as leaving the box for `by` would have; boxes that
    // `by` is exempt for, hidden and disabled ones are left alone. False at
    // the first refusal, the focus then back in that box.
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

    QWidget* box_;
    Check check_;
    QList<QPointer<QWidget>> exempt_;
    bool running_ = false;
    bool pending_ = false;
    // The value as the user last typed or chose it, until a check passes.
    std::optional<QString> edited_;
};

} // namespace forms
