#pragma once

#include <QList>
#include <QStringList>
#include <functional>

class QAbstractItemModel;
class QWidget;

namespace forms {

// Whether an entry window holds work that its save has not stored: the text
// of what the save would write, taken when the window was filled (and again
// after a save) and compared when the user leaves. So Exit asks before
// dropping work only when there is work to drop: not on a form left as it
// was opened, not after a save.
class UnsavedWork {
public:
    using State = std::function<QStringList()>;

    // What the window holds, as its save would write it.
    void watch(State state);
    // What the window holds now is what is stored.
    void markSaved();
    bool pending() const;

private:
    State state_;
    QStringList saved_;
};

// The values of input widgets (boxes, combo boxes, date pickers, check
// boxes, text areas), and every cell of a model, as text: the parts of a
// window's state.
QStringList widgetState(const QList<const QWidget*>& widgets);
QStringList modelState(const QAbstractItemModel& model);

// The entry windows' Exit: with unsaved work it asks "Are you sure you want
// to exit without saving?"; true when the window may close.
bool mayLeave(const UnsavedWork& work, QWidget* parent);

} // namespace forms
