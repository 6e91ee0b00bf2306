#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;
class QWidget;

// Keyboard habits of the entry windows, as event filters a window installs
// on its controls once it has built them.
namespace app {

// Enter or Return in a control moves the focus on as Tab does. Buttons keep
// Enter for themselves.
class EnterToTab : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Filters every control under root (root included); the filter belongs
    // to root.
    static EnterToTab* installOn(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Typed letters arrive in capitals.
class UpperCaseKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static UpperCaseKeys* installOn(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The apostrophe key types nothing (pasted text reaches the database all the
// same: every value is bound).
class DropApostrophe : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static DropApostrophe* installOn(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// What a step that a key or a click started put before the user.
struct Shown {
    // A search, a picker or another window of its own: the user worked or
    // chose there.
    bool window = false;
    // A message or a question.
    bool message = false;
    bool any() const { return window || message; }
};
Shown shownBy(const std::function<void()>& step);

// Runs what a key does in a box (a look-up it starts, say); true when that
// put a search, a picker or a message before the user. The key must then do
// nothing more (no moving on): the keys stay where the look-up left them,
// the box unless it moved them on purpose, also under a window manager,
// which gives the window its activation back only after the modal one has
// gone. For a look-up whose every message refuses what the box holds; where
// a message can accept it, the step's own verdict decides (see
// forms::ValidateOnLeave::leave).
bool showedSomething(const std::function<void()>& step);

// Enter in a box of a window where Enter moves on as Tab does, for a box
// that acts on Enter itself: the box takes the key at once, then the focus
// moves on from where it is, unless what the box did showed something (see
// showedSomething). Called from the window's event filter with the Enter it
// sees; false for the Enter it hands the box (the filter lets that one
// through), true otherwise (the filter consumes it).
bool enterThenMoveOn(QWidget* box, QKeyEvent* enter);

// A typed character for a numeric box: the code itself for a digit, for
// Backspace (8) and for the first decimal point (when currentText holds
// none); 0 for anything else, which the box then drops.
int NumericKeyOnly(int keyAscii, const QString& currentText = {});

// Lets a line edit take only what NumericKeyOnly keeps. Keys that type no
// character (arrows, Page Up, Home, Delete...) are left alone.
class NumericKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static NumericKeys* installOn(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Whether a box whose earliest date stands for "no date" (shown as its
// special value text) shows it.
bool showsNoDate(const QDateTimeEdit* box);

// Typing into a date box, as into the date pickers users know: digits
// replace the section they land in (the one clicked, tabbed into, or the
// first one when the whole text is selected) and move on to the next
// section once it is full; a separator moves on, except right after a full
// section moved on by itself (Shift pressed on its own for ":" or a capital
// in between included); Tab and Enter leave the box with the typed
// date instead of walking its sections. Qt's own box inserts a digit at the
// cursor, so after a click every digit into a full section is refused, and
// its separator after a full section skips the next section. A box at
// its "no date" (its minimum, shown as its special value text) has no
// sections to type into: the first digit starts a date there, today at
// midnight (no later than the box allows), and goes into its first section.
class DateTyping : public QObject {
    Q_OBJECT
public:
    static DateTyping* installOn(QDateTimeEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DateTyping(QDateTimeEdit* box, QLineEdit* text);
    // Selects the section the digit goes into, unless it continues the
    // digits typed into the section just before (afterDigit, and the
    // section has not moved on).
    void prepareForDigit(bool afterDigit);
    // Gives a box at its "no date" one to type over.
    void startDate();
    // Shows the box's date whole again, the cursor in the same section.
    void showDateAgain();
    // The letters typed into the AM/PM section so far, the last one just
    // now: they set the half of the day once they fit only one of the
    // locale's two texts; always consumed.
    bool setHalfOfDay(const QString& typed);

    QDateTimeEdit* box_;
    QLineEdit* text_;
    // The last key was a digit, and nothing moved the cursor since.
    bool typing_ = false;
    // The letters just typed into the AM/PM section, while they fit a text.
    QString halfTyped_;
};

} // namespace app
