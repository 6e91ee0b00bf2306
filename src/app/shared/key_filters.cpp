#include "app/shared/key_filters.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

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

} // namespace app
