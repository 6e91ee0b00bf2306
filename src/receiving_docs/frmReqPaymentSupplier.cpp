/*
 * Runs the supplier prompt that starts a new payment request. The code box is checked by
 * supplierCodeCheck when the focus leaves it, or directly when the lookup button is pressed. The
 * check reads a one-shot lookup flag from the session and fills the code and name from a supplier
 * search. OK passes the supplier and a new-record marker to the registered entry window as dynamic
 * properties, runs its load step, shows it modally and then accepts this dialog.
 */
#include "receiving_docs/frmReqPaymentSupplier.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/form_helpers.h"
#include "app/shared/key_filters.h"
#include "model/clsSupplier.h"
#include "receiving_docs/frmReqPaymentHeader.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace receiving_docs {

bool supplierCodeCheck(QLineEdit* code, QLineEdit* name, QWidget* parent)
{
    // The flag is read and cleared at once, so a lookup asked for by the button applies to this
    // one check only. Later leaves go back to the typed code.
    app::Session& s = app::session();
    const bool lookup = s.LookupRequested;
    s.LookupRequested = false;
    // An empty box with no lookup pending passes the check: the name is cleared and the focus may
    // leave.
    if (code->text().trimmed().isEmpty() && !lookup) {
        name->clear();
        return true;
    }
    bool found = false;
    const bool searched = app::guarded(
        [&] {
            model::clsSupplier supplier;
            // A lookup searches with empty text instead of the typed code; what that search offers
            // is decided inside clsSupplier.
            found = supplier.SearchSupplier(lookup ? QString() : code->text().trimmed());
            if (found) {
                // On a match, the code box takes the supplier's own code, which may differ from
                // what was typed, and the name box takes the name.
                forms::showWhole(code, supplier.SupplierID);
                name->setText(supplier.SupplierName);
            }
        },
        {}, parent);
    // The result is false when guarded reports a failure or when nothing was found; either way the
    // check does not pass.
    return searched && found;
}

frmReqPaymentSupplier::frmReqPaymentSupplier(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReqPaymentSupplier"));
    setWindowTitle(QStringLiteral("Request Payment"));
    // A fixed dialog without a control box: OK or Cancel close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    txtSupplierCode = forms::newBox(QStringLiteral("txtSupplierCode"));
    forms::limitToColumn(txtSupplierCode, QStringLiteral("tbInvSupplier"), QStringLiteral("SupplierID"));
    cmdSearch = forms::newLookupButton(QStringLiteral("cmdSearch"));
    txtSupplierName = forms::newBox(QStringLiteral("txtSupplierName"), 0, true);
    // The name box is only ever filled by the check, and with NoFocus the tab order skips it.
    txtSupplierName->setFocusPolicy(Qt::NoFocus);
    txtSupplierName->setMinimumWidth(260);
    cmdOptions[0] = forms::newButton(QStringLiteral("cmdOptions(0)"), QStringLiteral("&OK"));
    cmdOptions[1] = forms::newButton(QStringLiteral("cmdOptions(1)"), QStringLiteral("&Cancel"));

    auto* supplier = new QHBoxLayout;
    supplier->addWidget(new QLabel(QStringLiteral("Supplier")));
    supplier->addWidget(txtSupplierCode);
    supplier->addWidget(cmdSearch);
    supplier->addWidget(txtSupplierName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(supplier);
    layout->addLayout(buttons);

    app::EnterToTab::installOn(this);
    app::UpperCaseKeys::installOn(txtSupplierCode);
    // The dialog sees the code box's key presses before the box does; see eventFilter.
    txtSupplierCode->installEventFilter(this);
    // The check runs as the focus leaves the code box. Cancel and the lookup button are handed to
    // it as the controls excepted.
    forms::ValidateOnLeave::installOn(
        txtSupplierCode, [this] { return supplierCodeCheck(txtSupplierCode, txtSupplierName, this); },
        {cmdOptions[1], cmdSearch});
    connect(cmdSearch, &QPushButton::clicked, this, &frmReqPaymentSupplier::searchSupplier);
    // OK is wired through ValidateOnLeave, unlike Cancel, which rejects directly.
    forms::ValidateOnLeave::onClicked(this, cmdOptions[0], [this] { ok(); });
    connect(cmdOptions[1], &QPushButton::clicked, this, &QDialog::reject);
}

void frmReqPaymentSupplier::loadWindow()
{
    // Both boxes start empty at each opening, and the focus is put in the code box so typing
    // starts there.
    txtSupplierCode->clear();
    txtSupplierName->clear();
    txtSupplierCode->setFocus();
}

bool frmReqPaymentSupplier::eventFilter(QObject* watched, QEvent* event)
{
    // The apostrophe is never typed into the code.
    if (watched == txtSupplierCode && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->text() == QLatin1String("'"))
        return true;
    // Every other key of the code box, and every event of other objects, gets the dialog's normal
    // handling.
    return QDialog::eventFilter(watched, event);
}

void frmReqPaymentSupplier::searchSupplier()
{
    // Sets the one-shot flag that the check reads and clears, so the check searches by lookup
    // instead of by the typed code.
    app::session().LookupRequested = true;
    // The focus is placed in the code box first, so the user is already there if nothing is found.
    // A found supplier moves the focus on to OK.
    txtSupplierCode->setFocus();
    if (supplierCodeCheck(txtSupplierCode, txtSupplierName, this))
        cmdOptions[0]->setFocus();
}

void frmReqPaymentSupplier::ok()
{
    // Only a blank code is refused here, and the dialog stays open.
    if (txtSupplierCode->text().trimmed().isEmpty()) {
        app::Prompt::message(QStringLiteral("Please choose a supplier"), {}, app::Prompt::Icon::None,
                             app::Prompt::Buttons::Ok, this);
        return;
    }
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    // The entry window is found by its registered name. When none is returned, nothing is opened,
    // but the dialog still accepts.
    const QString name = QLatin1String(frmReqPaymentHeader::Entry);
    if (QWidget* entry = registry.window(name)) {
        // The entry reads its starting state from these properties: the supplier, row 1 as its
        // next free line row, and "New" as the record number.
        entry->setProperty("gSupplierID", txtSupplierCode->text());
        entry->setProperty("gSupplierName", txtSupplierName->text());
        entry->setProperty("gFlexRow", QStringLiteral("1"));
        entry->setProperty("RecordNumber", QStringLiteral("New"));
        // The load step runs before show, so the entry fills itself from the properties just set.
        app::WindowRegistry::runLoadStep(entry);
        // A modal show returns only once the entry closes, so this dialog accepts after it.
        registry.show(name, app::WindowRegistry::OpenMode::Modal);
    }
    accept();
}

} // namespace receiving_docs
