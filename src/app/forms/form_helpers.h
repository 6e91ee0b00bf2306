#pragma once

#include <QList>
#include <QString>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QColor;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QAbstractItemModel;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QWidget;

// Small builders of the controls the maintenance windows are made of, each
// named as the windows' code and tests know it.
namespace forms {

// A read-only listing grid over the model, one row selected at a time.
QTableView* newGrid(const QString& name, QAbstractItemModel* model);
// A box of at most maxLength characters (0: no limit of its own). A locked
// box only shows values and gets no limit, so setText never cuts a value.
QLineEdit* newBox(const QString& name, int maxLength = 0, bool locked = false);
// Limits a box the user types in to the width of the text column it is
// saved to, as the schema declares it, so whatever is typed fits; a tighter
// limit the box already has stays. Boxes that only show values are not
// limited. One call per window: limitToColumns("tbInvSupplier",
// {{txtContact, "ContactPerson"}, {txtTelNum, "TelNum"}}).
void limitToColumn(QLineEdit* box, const QString& table, const QString& column);
void limitToColumns(const QString& table, const QList<QPair<QLineEdit*, QString>>& boxes);
// Writes a figure back into the box it was typed in, in the box's format
// ("25000000000000", "12.50000", "1,000.00"): only when the box shows the
// text whole and the figure is one the database stores (app::checkFigure's
// limit). Otherwise the box keeps what it holds and the answer is false, for
// the box's check to refuse with its own message. QLineEdit::setText keeps
// only the first maxLength characters, so a longer text would put another
// figure in the box and a save would store it.
bool putFigure(QLineEdit* box, const QString& text);
// Reads the quantity typed into the box and writes it back by putFigure:
// through the mask when one is given ("#########0" rounds it whole, so
// "2.5E13" shows as "25000000000000"), else as its plain decimal ("1e3" as
// "1000"). The number read is one app::isNumeric takes: no thousands
// separators, so "1,000" is never read as 1. None when the text is no such
// number or when what would be written back cannot be shown whole in the
// box or stored: the box keeps its text, for its check to refuse.
std::optional<double> putQuantity(QLineEdit* box, const QString& mask = {});
// Shows a text the program holds (a stored value, a code looked up, a
// cell's text) in the box whole. The box's own limit is for what the user
// types: a longer text raises it to the text's length, and it comes back
// down as the text gets shorter, never below the box's own. So a stored
// 12345678.1234 shows whole in a box of 12 and a save without edits stores
// it unchanged, while typing never makes a text longer than the box's own
// limit or than the text it was shown.
void showWhole(QLineEdit* box, const QString& text);
// Sets the box's own limit (0: none) for a box that takes another one at
// each use; the text it holds stays whole.
void setTypingLimit(QLineEdit* box, int length);
QCheckBox* newCheck(const QString& name, const QString& caption);
// A date picker with its calendar, showing MM/dd/yyyy unless told; a date
// typed into it is taken as app::DateTyping tells.
QDateEdit* newDateBox(const QString& name, const QString& format = QStringLiteral("MM/dd/yyyy"));
// The same for a moment ("MM/dd/yyyy hh:mm:ss AP").
QDateTimeEdit* newDateTimeBox(const QString& name, const QString& format);
// A button that Enter elsewhere in the window does not press.
QPushButton* newButton(const QString& name, const QString& caption);
// The "..." button beside a box: as narrow as its caption, clicked and
// never tabbed to, so Tab out of the box always checks the box.
QPushButton* newLookupButton(const QString& name);
// A small box filled with a colour, for a list's legend; rounded corners
// when `radius` is above 0.
QLabel* newSwatch(const QColor& colour, int radius = 0);
// A caption in a colour of the layouts ("red", "blue"); none when empty.
QLabel* newCaption(const QString& text, const QString& color = {}, bool bold = false, bool italic = false);
// The frame "Options" with the option buttons of the control array
// cmdOptions, top to bottom in the order given; the array gets each button
// at its index.
QGroupBox* newOptionsFrame(const QList<QPair<int, QString>>& buttons, QPushButton** cmdOptions);
// The two tabs of a maintenance window, "&List" and "&Edit/Add".
QTabWidget* newTabs(QWidget* listPage, QWidget* editPage);
// The window's layout: the left column (frames from the top) and the tabs.
void layOutWindow(QWidget* window, const QList<QWidget*>& leftColumn, QTabWidget* tabs);
// The option buttons of a control array ("optStatus(0)", ...) in one group.
void newOptions(const QString& name, const QStringList& captions, QRadioButton** buttons, QButtonGroup* group);
// Leaves every button of the group unselected.
void clearOptions(QButtonGroup* group);

// One row of an edit page: a caption (or none) and the controls beside it.
struct FormRow {
    QWidget* label = nullptr;
    QList<QWidget*> fields;
};
// Lays the rows out in the frame, one below the other, with the buttons at
// the bottom right.
void layOutForm(QWidget* frame, const QList<FormRow>& rows, const QList<QWidget*>& buttons);

} // namespace forms
