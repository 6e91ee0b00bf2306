#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace forms {

// The check a box runs when the focus leaves it: a refused value keeps the
// focus in the box. Leaving for one of the exempt controls (Cancel, the tab
// strip) or to another window runs no check, so an invalid entry can always
// be abandoned.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ValidateOnLeave(QWidget* box, Check check, const QList<QWidget*>& exempt);
    bool exempted(const QWidget* target) const;

    QWidget* box_;
    Check check_;
    QList<QPointer<QWidget>> exempt_;
    bool running_ = false;
    bool pending_ = false;
};

} // namespace forms
