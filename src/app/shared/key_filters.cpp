#include "app/shared/key_filters.h"

#include "app/Prompt.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace app {

namespace {
QKeyEvent* keyPress(QEvent* event)
{
    return event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
}

// A filter of the control, owned by it.
template <class Filter> Filter* installOnControl(QWidget* control)
{
    auto* filter = new Filter(control);
    control->installEventFilter(filter);
    return filter;
}
} // namespace

EnterToTab* EnterToTab::installOn(QWidget* root)
{
    auto* filter = installOnControl<EnterToTab>(root);
    for (QWidget* child : root->findChildren<QWidget*>())
        child->installEventFilter(filter);
    return filter;
}

bool EnterToTab::eventFilter(QObject* watched, QEvent* event)
{
    QKeyEvent* key = keyPress(event);
    auto* control = qobject_cast<QWidget*>(watched);
    // Only the control that has the focus: a key a button ignored travels
    // on to its parents and must not move the focus from there.
    if (!key || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)).toInt() != 0 || !control
        || control->window()->focusWidget() != control || qobject_cast<QAbstractButton*>(control))
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(watched, &tab);
    return true;
}

UpperCaseKeys* UpperCaseKeys::installOn(QWidget* control)
{
    return installOnControl<UpperCaseKeys>(control);
}

bool UpperCaseKeys::eventFilter(QObject* watched, QEvent* event)
{
    QKeyEvent* key = keyPress(event);
    if (!key)
        return false;
    const QString upper = key->text().toUpper();
    if (upper == key->text())
        return false;
    QKeyEvent capital(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(watched, &capital);
    return true;
}

DropApostrophe* DropApostrophe::installOn(QWidget* control)
{
    return installOnControl<DropApostrophe>(control);
}

bool DropApostrophe::eventFilter(QObject*, QEvent* event)
{
    const QKeyEvent* key = keyPress(event);
    return key && key->text() == QLatin1String("'");
}

Shown shownBy(const std::function<void()>& step)
{
    const quint64 shown = Prompt::shownCount();
    const quint64 windows = Prompt::windowsShownCount();
    step();
    const bool window = Prompt::windowsShownCount() != windows;
    return {window, Prompt::shownCount() - shown > Prompt::windowsShownCount() - windows};
}

bool showedSomething(const std::function<void()>& step)
{
    return shownBy(step).any();
}

bool enterThenMoveOn(QWidget* box, QKeyEvent* enter)
{
    // The copy handed to the box passes the window's filter untouched.
    static const QEvent* handedOn = nullptr;
    if (enter == handedOn)
        return false;
    QKeyEvent copy(enter->type(), enter->key(), enter->modifiers(), enter->text(), enter->isAutoRepeat(),
                   enter->count());
    const QPointer<QWidget> guard(box);
    const bool showed = showedSomething([&] {
        const QEvent* outer = std::exchange(handedOn, &copy);
        QCoreApplication::sendEvent(box, &copy);
        handedOn = outer;
    });
    if (showed || !guard)
        return true;
    if (QWidget* keys = guard->window()->focusWidget()) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(keys, &tab);
    }
    return true;
}

int NumericKeyOnly(int keyAscii, const QString& currentText)
{
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8)
        return keyAscii;
    if (keyAscii == '.' && !currentText.contains(QLatin1Char('.')))
        return keyAscii;
    return 0;
}

NumericKeys* NumericKeys::installOn(QWidget* control)
{
    return installOnControl<NumericKeys>(control);
}

bool NumericKeys::eventFilter(QObject* watched, QEvent* event)
{
    QKeyEvent* key = keyPress(event);
    if (!key || key->text().isEmpty() || !key->text().at(0).isPrint())
        return false;
    QString current;
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        // What stays of the text once the typed character replaces the selection.
        current = edit->text();
        if (edit->hasSelectedText())
            current.remove(edit->selectionStart(), edit->selectedText().size());
    }
    for (QChar c : key->text())
        if (NumericKeyOnly(c.unicode(), current) == 0)
            return true;
    return false;
}

namespace {
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}
} // namespace

DateTyping* DateTyping::installOn(QDateTimeEdit* box)
{
    // The box's own text line: a click lands there, not on the box.
    auto* text = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return new DateTyping(box, text);
}

DateTyping::DateTyping(QDateTimeEdit* box, QLineEdit* text) : QObject(box), box_(box), text_(text)
{
    box->installEventFilter(this);
    if (text)
        text->installEventFilter(this);
}

void DateTyping::prepareForDigit(bool afterDigit)
{
    if (!text_ || (afterDigit && !text_->hasSelectedText()))
        return;
    if (text_->hasSelectedText()) {
        if (text_->selectedText() == box_->sectionText(box_->currentSection()))
            return;
        // More than a section selected (all of it, say): start where the
        // selection starts.
        text_->setCursorPosition(text_->selectionStart());
    }
    box_->setSelectedSection(box_->currentSection());
}

bool showsNoDate(const QDateTimeEdit* box)
{
    return !box->specialValueText().isEmpty() && box->dateTime() == box->minimumDateTime();
}

void DateTyping::startDate()
{
    const QDate today = QDate::currentDate();
    box_->setDateTime(QDateTime(today < box_->maximumDate() ? today : box_->maximumDate(), QTime(0, 0)));
    if (text_)
        text_->setCursorPosition(0);
    box_->setCurrentSectionIndex(0);
}

void DateTyping::showDateAgain()
{
    // Emptied of every digit, the box is typed into from its start.
    const QString shown = text_ ? text_->text() : QString();
    const bool none = std::none_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); });
    const int section = none ? 0 : box_->currentSectionIndex();
    if (none && text_)
        text_->setCursorPosition(0);
    box_->setDateTime(box_->dateTime());
    box_->setCurrentSectionIndex(section);
}

bool DateTyping::setHalfOfDay(const QString& typed)
{
    // Qt's box takes a lone "P" over "AM" as half typed and, on leaving,
    // falls back to the half it showed; here the letters decide as soon as
    // they tell the two texts apart. Where both begin alike (Hungarian
    // "de."/"du.", Japanese, Korean) the first letter fits both and changes
    // nothing; a letter that fits neither after the others starts again.
    const QString am = box_->locale().amText(), pm = box_->locale().pmText();
    const auto fits = [](const QString& word, const QString& letters) {
        return !word.isEmpty() && word.startsWith(letters, Qt::CaseInsensitive);
    };
    QString letters = typed;
    if (!fits(am, letters) && !fits(pm, letters))
        letters = typed.right(1);
    const bool morning = fits(am, letters), afternoon = fits(pm, letters);
    halfTyped_ = morning || afternoon ? letters : QString();
    const QTime time = box_->time();
    if (afternoon && !morning && time.hour() < 12)
        box_->setTime(time.addSecs(12 * 3600));
    else if (morning && !afternoon && time.hour() >= 12)
        box_->setTime(time.addSecs(-12 * 3600));
    box_->setSelectedSection(QDateTimeEdit::AmPmSection);
    return true;
}

bool DateTyping::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        typing_ = false;
        halfTyped_.clear();
        return false;
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    if (watched != box_)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A keyboard sends Shift (or AltGr) on its own before ":" and capitals:
    // the typing goes on through it, so the separator after a section that
    // moved on by itself is still the one already done.
    if (isModifierKey(key->key()))
        return false;
    // Only letters typed one after another into the AM/PM section add up.
    const QString halfSoFar = std::exchange(halfTyped_, QString());
    const Qt::KeyboardModifiers held =
        key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool wasTyping = typing_;
    typing_ = false;
    if (held != Qt::NoModifier)
        return false;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        // From its last section (first, backwards) the box hands the focus on.
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        box_->setCurrentSectionIndex(back ? 0 : box_->sectionCount() - 1);
        return false;
    }
    const QString typed = key->text();
    if (typed.size() != 1)
        return false;
    const QChar c = typed.at(0);
    if (c.isDigit()) {
        if (showsNoDate(box_)) {
            startDate();
            prepareForDigit(false);
            typing_ = true;
            return false;
        }
        // Sections the keys emptied (BackSpace or Delete through them) take
        // no digit as Qt's box holds them: the box shows its date again and
        // the digit goes into the section the cursor is in, as in a box
        // untouched.
        if (!wasTyping && !box_->hasAcceptableInput())
            showDateAgain();
        prepareForDigit(wasTyping);
        typing_ = true;
        return false;
    }
    if (c.isLetter() && box_->currentSection() == QDateTimeEdit::AmPmSection)
        return setHalfOfDay(halfSoFar + c);
    // A full section has moved on by itself and selected the next one: the
    // separator typed after it is already done.
    return (c.isPunct() || c.isSpace()) && wasTyping && text_ && text_->hasSelectedText();
}

} // namespace app
