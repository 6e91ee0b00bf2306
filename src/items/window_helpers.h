#pragma once

#include "db/Database.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace forms { class ValidateOnLeave; }

// Small pieces the item master windows share.
namespace items {

// A number with exactly `decimals` decimals, for a box.
QString fixedText(double value, int decimals);

// The check of a number box as the user leaves it: the number typed goes
// back with exactly `decimals` decimals, or `negativeText` for one below
// zero (items::formattedBox), when the box shows it whole. Text that is no
// number, or a figure the box cannot show whole, shows the box's message
// over the window and answers false: the focus stays in the box.
bool checkNumberBox(QWidget* window, QLineEdit* box, const QString& message, int decimals,
                    const QString& negativeText = QStringLiteral("0"));

// The widgets side by side, as one row of a form.
QWidget* inRow(const QList<QWidget*>& widgets);

// Enter in a listing's search box first turns a scanned barcode into the
// code of the item that bears it; any other text stays as typed.
void searchBarcodeOnEnter(QLineEdit* search, QEvent* event, const std::function<db::Database&()>& connection);

// A text box the user may not type in (and Tab passes by), or one he may.
void lockBox(QLineEdit* box, bool locked);

// A name shown beside its code: room for `letters` capitals, the name read
// from its start, and whole in the box's tool tip.
void showNameWhole(QLineEdit* box, int letters);

// Chooses the entry of the combo with the code; a code the list does not
// offer (an inactive entry, or the one the list leaves out) is added with its
// name so that the record shows it and a save writes it back unchanged.
void showComboCode(QComboBox* combo, const QString& code, const QString& name);

// Runs `check` when the focus leaves the box, but only when the user typed
// in it since it was shown or last accepted: passing through a box that
// shows a stored value changes nothing. While `always` answers true (a new
// record, say) the check runs on every leave.
forms::ValidateOnLeave* checkWhenEdited(QLineEdit* box, std::function<bool()> check,
                                            const QList<QWidget*>& exempt, std::function<bool()> always = {});
// Runs the check of the box that has the focus, as leaving it would: a key
// that presses Save moves no focus. True when there is none to run.
bool checkFocusedBox(QWidget* window);
// Whether the user typed in the box since it was shown or last accepted.
bool editedByUser(const QLineEdit* box);
// The boxes under root count as shown: nothing in them was typed.
void markShown(QWidget* root);

// A code box with its name box and its "..." button: leaving the box looks
// the code up (one exact match is taken at once, otherwise the lookup dialog
// opens); the button asks for the lookup with every row listed. An empty box
// clears the name.
class LookupCodeBox : public QObject {
    Q_OBJECT
public:
    struct Found {
        QString code;
        QString name;
    };
    // The lookup of a typed text ("" lists every row); none when nothing was
    // picked. A failure is thrown.
    using Search = std::function<std::optional<Found>(const QString& text)>;

    LookupCodeBox(QLineEdit* codeBox, QLineEdit* nameBox, QPushButton* button, Search search,
                  const QList<QWidget*>& exempt);

    // The check of the box; false keeps the focus in it.
    bool check();
    // The check at a save: a code typed since it was last checked is looked
    // up now, and a refusal puts the focus in the box. A code shown as
    // stored is not searched again (its record may have become inactive
    // since, which must not block an unrelated change).
    bool checkBeforeSave();
    // The "..." button: the box's check runs now and opens the lookup.
    void requestLookup();

private:
    QLineEdit* codeBox_;
    QLineEdit* nameBox_;
    Search search_;
    forms::ValidateOnLeave* validation_;
    bool requested_ = false;
};

} // namespace items
