/*
 * Helpers shared by the item windows for formatting numbers, laying out rows, searching barcodes
 * on Enter, sizing and locking boxes, selecting combo entries by code, and checking boxes when the
 * user leaves them. A "userEdited" property ties the edit checks together: textEdited sets it,
 * markShown or a passing check clears it, and text set by code never sets it. As a result,
 * checkWhenEdited and LookupCodeBox only re-check what the user typed. LookupCodeBox installs a
 * leave check on its code box, and its button forces that check to run a search with empty text.
 */
#include "items/window_helpers.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/forms/form_helpers.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/forms/ValidateOnLeave.h"
#include "items/item_rules.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace items {

QString fixedText(double value, int decimals)
{
    // The C locale always writes '.' as the decimal point and no group separators, whatever the
    // user's locale: 1234.5 with 2 decimals gives "1234.50".
    return QLocale::c().toString(value, 'f', decimals);
}

bool checkNumberBox(QWidget* window, QLineEdit* box, const QString& message, int decimals,
                    const QString& negativeText)
{
    const std::optional<QString> text = formattedBox(box->text(), decimals, negativeText);
    // The box fails when formattedBox rejects the text or putFigure refuses the result; either way
    // the message is shown and false lets the caller keep the user in the box.
    if (text && forms::putFigure(box, *text))
        return true;
    app::Prompt::message(message, {}, app::Prompt::Icon::None, app::Prompt::Buttons::Ok, window);
    return false;
}

QWidget* inRow(const QList<QWidget*>& widgets)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    // Zero margins keep the grouped widgets aligned with the rest of the form.
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return row;
}

void searchBarcodeOnEnter(QLineEdit* search, QEvent* event, const std::function<db::Database&()>& connection)
{
    if (event->type() != QEvent::KeyPress)
        return;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // The lookup runs under guarded, so a failure is reported over the search box's window instead
    // of escaping the event handler.
    app::guarded([&] { search->setText(app::BarcodeToItemID(connection(), search->text())); }, {}, search->window());
}

void lockBox(QLineEdit* box, bool locked)
{
    box->setReadOnly(locked);
    // ClickFocus takes a locked box out of the tab order while still letting a click select and
    // copy its text.
    box->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
}

void showNameWhole(QLineEdit* box, int letters)
{
    // The frame and the box's own margins besides the text.
    constexpr int Margins = 12;
    // The minimum width fits `letters` wide 'N' characters plus the margins; for longer text, the
    // cursor reset shows its beginning and the tooltip shows all of it.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(letters, QLatin1Char('N'))) + Margins);
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        box->setCursorPosition(0);
        box->setToolTip(text);
    });
}

void showComboCode(QComboBox* combo, const QString& code, const QString& name)
{
    // An empty code clears the selection.
    if (code.isEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    if (app::selectComboCode(combo, code))
        return;
    // A code missing from the list is added with its name as the text (or the code when the name
    // is empty) and the code as the data, then selected.
    combo->addItem(name.isEmpty() ? code : name, code);
    app::selectComboCode(combo, code);
}

namespace {
const char* const kEdited = "userEdited";
} // namespace

forms::ValidateOnLeave* checkWhenEdited(QLineEdit* box, std::function<bool()> check, const QList<QWidget*>& exempt,
                                        std::function<bool()> always)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty(kEdited, true); });
    return forms::ValidateOnLeave::installOn(
        box,
        [box, check = std::move(check), always = std::move(always)] {
            // The check runs only for user-typed text or when `always` says so; a failing check
            // keeps the flag, so the next leave checks again.
            if (!editedByUser(box) && !(always && always()))
                return true;
            if (!check())
                return false;
            box->setProperty(kEdited, false);
            return true;
        },
        exempt);
}

bool checkFocusedBox(QWidget* window)
{
    QWidget* focused = window->focusWidget();
    // With no focused widget, or a disabled one, there is nothing to check and the save may go on.
    if (!focused || !focused->isEnabled())
        return true;
    auto* check = focused->findChild<forms::ValidateOnLeave*>(QString(), Qt::FindDirectChildrenOnly);
    return !check || check->validate();
}

bool editedByUser(const QLineEdit* box)
{
    return box->property(kEdited).toBool();
}

void markShown(QWidget* root)
{
    // Called after code fills the window, so text just shown does not count as typed.
    for (QLineEdit* box : root->findChildren<QLineEdit*>())
        box->setProperty(kEdited, false);
}

LookupCodeBox::LookupCodeBox(QLineEdit* codeBox, QLineEdit* nameBox, QPushButton* button, Search search,
                             const QList<QWidget*>& exempt)
    : QObject(codeBox), codeBox_(codeBox), nameBox_(nameBox), search_(std::move(search))
{
    validation_ = forms::ValidateOnLeave::installOn(codeBox, [this] { return check(); }, exempt);
    QObject::connect(codeBox, &QLineEdit::textEdited, codeBox, [codeBox] { codeBox->setProperty(kEdited, true); });
    if (button)
        connect(button, &QPushButton::clicked, this, &LookupCodeBox::requestLookup);
}

bool LookupCodeBox::check()
{
    // requested_ is set by the button and forces a search even for untouched text.
    if (!editedByUser(codeBox_) && !requested_)
        return true; // the code shown was not touched
    if (codeBox_->text().trimmed().isEmpty() && !requested_) {
        codeBox_->setProperty(kEdited, false);
        // An emptied code clears its name and passes; an empty code is not an error here.
        nameBox_->clear();
        return true;
    }
    // A button request passes empty text to the search, while a typed "A12" is searched as "A12".
    const QString text = requested_ ? QString() : codeBox_->text();
    std::optional<Found> found;
    const bool ran = app::guarded([&] { found = search_(text); }, {}, codeBox_->window());
    // The request is reset before any return, so a failed search does not repeat the forced lookup
    // on the next leave.
    requested_ = false;
    if (!ran)
        return false; // the failure was shown; the code stays to be corrected
    if (!found)
        return false;
    forms::showWhole(codeBox_, found->code);
    nameBox_->setText(found->name);
    codeBox_->setProperty(kEdited, false);
    return true;
}

bool LookupCodeBox::checkBeforeSave()
{
    if (check())
        return true;
    // Focus moves back only to a box the user can reach.
    if (codeBox_->isEnabled() && codeBox_->isVisible())
        codeBox_->setFocus();
    return false;
}

void LookupCodeBox::requestLookup()
{
    if (!codeBox_->isEnabled() || !codeBox_->isVisible())
        return;
    requested_ = true;
    codeBox_->setFocus();
    // Focusing first makes the box the one being validated, as if the user had left it.
    validation_->validate();
}

} // namespace items
