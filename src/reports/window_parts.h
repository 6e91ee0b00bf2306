#pragma once

#include "app/forms/form_helpers.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace reports {

// A caption beside a control; named where the windows' openers or tests
// know it ("Label1(1)").
QLabel* newLabel(const QString& caption, const QString& name = {});
// A date picker of the report windows, with its calendar, showing `format`.
QDateEdit* newDatePicker(const QString& name, const QDate& date, const QString& format = QStringLiteral("MM/dd/yyyy"));
// The control array dtpPeriod of a period, (0) "to" (1), both at today,
// and the form row that shows it under the caption.
forms::FormRow newPeriodRow(QDateEdit** dtpPeriod, const QString& caption = QStringLiteral("Report Period"));
// The control array cmdOptions of most windows: (0) runs the report under
// the caption `ok`, (1) is "&Cancel".
void newOptionButtons(QPushButton** cmdOptions, const QString& ok = QStringLiteral("&OK"));
// The server's date read at start-up (today when none was read).
QDate serverDate();

// A code found by a look-up, with its name.
struct Found {
    QString code;
    QString name;
};
// Searches the text as typed; nothing when the user chose nothing.
using CodeSearch = std::function<std::optional<Found>(const QString& text)>;

// A code box of a report window, its "..." and its read-only name box.
struct CodeBoxes {
    QLineEdit* code;
    QPushButton* search;
    QLineEdit* name;
};
CodeBoxes newCodeBoxes(const QString& codeName, const QString& nameName);

// The code box's look-up: the box selects its text when it gets the focus;
// leaving it, Enter in it (which leaves it) and "..." search the text.
// An empty code empties the name and is accepted; a found code fills both
// boxes; nothing chosen keeps both texts and, when the box was being left,
// the focus in the box ("..." does not hold it). A failure of the search is
// shown and the focus may move on. Leaving for `cancel` searches nothing.
void installCodeLookup(QWidget* window, const CodeBoxes& boxes, QPushButton* cancel, CodeSearch find);

} // namespace reports
