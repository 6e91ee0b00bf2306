/*
 * Builds the controls the report windows share: captions, date pickers, the two-date period row,
 * the OK and Cancel pair, and a code box paired with a read-only name box. installCodeLookup
 * connects a code box to a search callback in three ways. A focus filter selects the box's text, a
 * ValidateOnLeave hook runs the search when the box is left, and "..." runs the same lambda, so
 * each path fills both boxes alike. The boxes come from newCodeBoxes, so that call comes before
 * the look-up is installed.
 */
#include "reports/window_parts.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/ValidateOnLeave.h"

#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace reports {

namespace {

// Selects the box's whole text each time it gets the focus.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The selection is posted on a zero-delay timer so it runs after the focus event has been
        // handled. Because the box is the timer's context, the call is dropped if the box is
        // destroyed first.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        // Returning false lets the event still reach the box; the filter only adds the selection.
        return false;
    }
};

} // namespace

QLabel* newLabel(const QString& caption, const QString& name)
{
    auto* label = new QLabel(caption);
    // With an empty name the label keeps Qt's default object name.
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QDateEdit* newDatePicker(const QString& name, const QDate& date, const QString& format)
{
    QDateEdit* picker = forms::newDateBox(name);
    picker->setDisplayFormat(format);
    picker->setDate(date);
    return picker;
}

forms::FormRow newPeriodRow(QDateEdit** dtpPeriod, const QString& caption)
{
    // The caller's array must hold two pointers; both pickers start at the local date, not the
    // server's.
    for (int i : {0, 1})
        dtpPeriod[i] = newDatePicker(QStringLiteral("dtpPeriod(%1)").arg(i), QDate::currentDate());
    return {newLabel(caption), {dtpPeriod[0], newLabel(QStringLiteral("to")), dtpPeriod[1]}};
}

void newOptionButtons(QPushButton** cmdOptions, const QString& ok)
{
    cmdOptions[0] = forms::newButton(QStringLiteral("cmdOptions(0)"), ok);
    cmdOptions[1] = forms::newButton(QStringLiteral("cmdOptions(1)"), QStringLiteral("&Cancel"));
}

QDate serverDate()
{
    const QDateTime server = app::session().ServerDate;
    // ServerDate is invalid when none was read, and then the local date is used.
    return server.isValid() ? server.date() : QDate::currentDate();
}

CodeBoxes newCodeBoxes(const QString& codeName, const QString& nameName)
{
    CodeBoxes boxes{forms::newBox(codeName, 20), forms::newLookupButton(QStringLiteral("cmdSearch")),
                    forms::newBox(nameName, 0, true)};
    // NoFocus keeps tabbing out of the code box from landing on the read-only name.
    boxes.name->setFocusPolicy(Qt::NoFocus);
    boxes.name->setMinimumWidth(240);
    return boxes;
}

void installCodeLookup(QWidget* window, const CodeBoxes& boxes, QPushButton* cancel, CodeSearch find)
{
    QLineEdit* codeBox = boxes.code;
    QLineEdit* nameBox = boxes.name;
    QPushButton* search = boxes.search;
    // The filter is parented to the code box, so it is deleted with it.
    codeBox->installEventFilter(new SelectOnFocus(codeBox));
    // Searches the box's text: false only when the user chose nothing.
    auto lookUp = [window, codeBox, nameBox, find] {
        if (codeBox->text().trimmed().isEmpty()) {
            nameBox->clear();
            return true;
        }
        std::optional<Found> found;
        // When the search fails, app::guarded shows the failure and the lambda reports acceptance,
        // so the focus is free to move.
        if (!app::guarded([&] { found = find(codeBox->text()); }, {}, window))
            return true;
        // Returning false makes ValidateOnLeave keep the focus in the box; both texts stay as
        // typed.
        if (!found)
            return false;
        codeBox->setText(found->code);
        nameBox->setText(found->name);
        return true;
    };
    // Leaving for cancel or search runs no look-up: Cancel closes without searching, and "..."
    // runs its own below.
    forms::ValidateOnLeave::installOn(codeBox, lookUp, {cancel, search});
    // The lambda's result is ignored here, so "..." never holds the focus. An empty box does
    // nothing here, whereas leaving it empties the name.
    QObject::connect(search, &QPushButton::clicked, window, [lookUp, codeBox] {
        if (!codeBox->text().trimmed().isEmpty())
            lookUp();
    });
}

} // namespace reports
