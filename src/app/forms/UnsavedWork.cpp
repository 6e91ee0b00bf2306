/*
 * Detects unsaved work by comparing texts. watch takes a snapshot from the state function at once,
 * markSaved takes it again, and pending compares a fresh call with the snapshot. widgetState and
 * modelState build such texts from controls and models, and mayLeave asks the user only while work
 * is pending.
 */
#include "app/forms/UnsavedWork.h"

#include "app/Prompt.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace forms {

void UnsavedWork::watch(State state)
{
    state_ = std::move(state);
    markSaved();
}

void UnsavedWork::markSaved()
{
    // Without a state function the snapshot is empty, and pending stays false.
    saved_ = state_ ? state_() : QStringList();
}

bool UnsavedWork::pending() const
{
    return state_ && state_() != saved_;
}

QStringList widgetState(const QList<const QWidget*>& widgets)
{
    QStringList out;
    for (const QWidget* w : widgets) {
        // The widget order fixes the string order, so each call needs the same list; a widget of
        // none of these kinds adds nothing.
        if (const auto* box = qobject_cast<const QLineEdit*>(w))
            out << box->text();
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            out << combo->currentText() + QLatin1Char('|') + combo->currentData().toString();
        else if (const auto* picker = qobject_cast<const QDateTimeEdit*>(w))
            out << picker->dateTime().toString(Qt::ISODate);
        else if (const auto* check = qobject_cast<const QAbstractButton*>(w))
            out << (check->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (const auto* area = qobject_cast<const QPlainTextEdit*>(w))
            out << area->toPlainText();
    }
    return out;
}

QStringList modelState(const QAbstractItemModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            out << model.index(r, c).data().toString();
    return out;
}

bool mayLeave(const UnsavedWork& work, QWidget* parent)
{
    return !work.pending()
           || app::Prompt::message(QStringLiteral("Are you sure you want to exit without saving?"), {},
                                   app::Prompt::Icon::Question, app::Prompt::Buttons::YesNo, parent)
                  == app::Prompt::Answer::Yes;
}

} // namespace forms
