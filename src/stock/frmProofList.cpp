/*
 * Collects a period, a location and an in-patient or out-patient choice, and hands them to the
 * shared price-increase proof-list printer. The constructor builds the form and wires the buttons.
 * loadWindow must run before the dialog is shown, because it fills the location list and sets the
 * defaults. print passes the entries on and closes the dialog only when printing went through. The
 * loading_ flag, shared by loadWindow and the location handler, keeps the list's own filling from
 * pulling focus.
 */
#include "stock/frmProofList.h"

#include "app/ErrorHandling.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportLaunch.h"
#include "app/shared/code_lists.h"
#include "app/shared/locations.h"
#include "stock/window_support.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stock {

frmProofList::frmProofList(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print ProofList - Selling Price Increase "));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    txtStartDate = forms::newDateBox(QStringLiteral("txtStartDate"));
    txtEndDate = forms::newDateBox(QStringLiteral("txtEndDate"));
    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(28);
    auto* kind = new QButtonGroup(this);
    forms::newOptions(QStringLiteral("optInPatient"), {QStringLiteral("In-Patient"), QStringLiteral("Out-Patient")},
                      optInPatient, kind);
    cmdOptions[0] = forms::newButton(QStringLiteral("cmdOptions(0)"), QStringLiteral("&OK"));
    cmdOptions[1] = forms::newButton(QStringLiteral("cmdOptions(1)"), QStringLiteral("&Cancel"));

    auto* period = new QHBoxLayout;
    period->addWidget(txtStartDate);
    period->addWidget(new QLabel(QStringLiteral("To")));
    period->addWidget(txtEndDate);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Report Period:   From"), period);
    form->addRow(QStringLiteral("Location"), cboLocation);
    auto* options = new QHBoxLayout;
    options->addWidget(optInPatient[0]);
    options->addWidget(optInPatient[1]);
    form->addRow(options);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // A pick that checkedLocation rejects sends focus back to the list so another can be chosen.
    // Filling the list also changes its current index, so loadWindow raises loading_ to keep this
    // from firing during the fill.
    connect(cboLocation, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_ && checkedLocation(cboLocation).isEmpty())
            cboLocation->setFocus();
    });
    connect(cmdOptions[0], &QPushButton::clicked, this, [this] { print(); });
    connect(cmdOptions[1], &QPushButton::clicked, this, &QDialog::reject);
    entryKeys(this);
}

void frmProofList::loadWindow()
{
    const QDate today = QDate::currentDate();
    txtStartDate->setDate(today);
    txtEndDate->setDate(today);
    loading_ = true;
    app::LoadLocation(cboLocation, true, true, true, false, true);
    loading_ = false;
    // In-Patient is the default each time the window loads, whatever was chosen on an earlier run.
    optInPatient[0]->setChecked(true);
}

void frmProofList::print()
{
    const bool printed = app::guarded(
        [&] {
            // The location goes in twice: its code for the query, and its shown text for the
            // report heading. The radio choice becomes "I" for in-patient and "O" otherwise, and
            // both dates are sent as text formed by monthFirst.
            app::PrintPriceIncreaseProofList(app::comboCode(cboLocation),
                                             optInPatient[0]->isChecked() ? QStringLiteral("I") : QStringLiteral("O"),
                                             monthFirst(txtStartDate->date()), monthFirst(txtEndDate->date()),
                                             cboLocation->currentText());
        },
        {}, this);
    // The dialog closes only when guarded reports that the print call went through; otherwise it
    // stays open with its entries for another try.
    if (printed)
        accept();
}

} // namespace stock
