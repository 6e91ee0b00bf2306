/*
 * Thin helpers the stock windows share: key filters on every entry box, a location check against
 * the user's rights, item lookup from a typed code, and date text for hand-off.
 */
#include "stock/window_support.h"

#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/shared/key_filters.h"
#include "app/shared/locations.h"
#include "model/clsItem.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace stock {

void entryKeys(QWidget* window)
{
    app::EnterToTab::installOn(window);
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        app::UpperCaseKeys::installOn(box);
        app::DropApostrophe::installOn(box);
    }
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>()) {
        app::UpperCaseKeys::installOn(box);
        app::DropApostrophe::installOn(box);
    }
}

QString checkedLocation(QComboBox* combo)
{
    // Returning before the rights check means an empty choice shows no refusal message.
    if (app::comboCode(combo).isEmpty())
        return {};
    // The stock-location result is filled by the check but not used here.
    bool stockLocation = false;
    if (!app::ValidateLocation(combo, stockLocation, true))
        return {};
    return app::comboCode(combo);
}

bool findItem(model::clsItem& item, QLineEdit* codeBox, QComboBox* location)
{
    app::Session& s = app::session();
    // The flag is read and reset before the search, so one lookup request widens only this search.
    const bool everything = s.LookupRequested;
    s.LookupRequested = false;
    // A barcode is turned into its item code first, so the box and the search both see the code.
    // When everything is listed, the search gets empty text.
    forms::showWhole(codeBox, app::BarcodeToItemID(s.database(), codeBox->text().trimmed()));
    if (!item.SearchItem(everything ? QString() : codeBox->text(), location->currentText(),
                         app::comboCode(location)))
        return false;
    forms::showWhole(codeBox, item.ItemID());
    return true;
}

QString monthFirst(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace stock
