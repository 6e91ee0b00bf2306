/*
 * Recomputes the inventory balance of one chosen location from its stock-card transactions, after
 * a critical Yes/No warning. loadWindow fills the location list inside loading_, so the fill does
 * not move focus. recompute reads the selected code, asks for confirmation, runs
 * sp_Inv_RecomputeBalance on the session's database, reports completion by the location's shown
 * name and accepts. A run that fails leaves the dialog open.
 */
#include "stock/frmRecompute.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/code_lists.h"
#include "app/shared/locations.h"
#include "stock/stock_procedures.h"
#include "stock/window_support.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

frmRecompute::frmRecompute(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Recompute Inventory Balance"));
    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(28);
    cmdOptions[0] = forms::newButton(QStringLiteral("cmdOptions(0)"), QStringLiteral("&OK"));
    cmdOptions[1] = forms::newButton(QStringLiteral("cmdOptions(1)"), QStringLiteral("&Cancel"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Location")));
    row->addWidget(cboLocation, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // Same rule as at load: a rejected pick returns focus to the list, except while loadWindow is
    // filling it.
    connect(cboLocation, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_ && checkedLocation(cboLocation).isEmpty())
            cboLocation->setFocus();
    });
    connect(cmdOptions[0], &QPushButton::clicked, this, [this] { recompute(); });
    connect(cmdOptions[1], &QPushButton::clicked, this, &QDialog::reject);
    entryKeys(this);
}

void frmRecompute::loadWindow()
{
    loading_ = true;
    app::LoadLocation(cboLocation, true, true, true, false, false);
    loading_ = false;
}

void frmRecompute::recompute()
{
    const QString locationId = app::comboCode(cboLocation);
    // An empty code means no real location is selected; focus goes back to the list and nothing is
    // asked or run.
    if (locationId.isEmpty()) {
        cboLocation->setFocus();
        return;
    }
    // Anything but an explicit Yes, including closing the prompt, returns before any change is
    // made.
    if (app::Prompt::message(QStringLiteral("Warning! This option will recompute inventory balance based on the "
                                            "existing transactions on the stock card. Do you want to proceed?"),
                             {}, app::Prompt::Icon::Critical, app::Prompt::Buttons::YesNo, this)
        != app::Prompt::Answer::Yes)
        return;
    const bool done = app::guarded(
        [&] {
            // The wait cursor lives only inside the lambda, so it is gone before either the error
            // report or the completion message appears.
            const app::WaitCursor wait;
            sp_Inv_RecomputeBalance(app::session().database(), locationId);
        },
        {}, this);
    if (!done)
        return; // nothing changed: the window stays for another try
    // The message names the location by its combo text rather than by the code that was sent to
    // the procedure.
    app::Prompt::message(QStringLiteral("Recomputation of inventory balance for %1 has been completed...")
                             .arg(cboLocation->currentText()),
                         {}, app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
    accept();
}

} // namespace stock
