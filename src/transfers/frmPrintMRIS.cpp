/*
 * Reprints one transfer slip. At each opening, loadWindow clears the number and refills the target
 * list. When focus leaves the target or the number, a check runs, except when focus moves to
 * Cancel. The "..." button fills the number from the frmIssuanceList picker. OK runs print, which
 * needs a number, prepares the report from the target, the number and the user's name, accepts the
 * dialog and then shows the report.
 */
#include "transfers/frmPrintMRIS.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/reports/ReportProgress.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportLaunch.h"
#include "app/shared/code_lists.h"
#include "app/shared/locations.h"
#include "transfers/window_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace transfers {

frmPrintMRIS::frmPrintMRIS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintMRIS"));
    setWindowTitle(QStringLiteral("Print MRIS"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    cboTargetLocation = new QComboBox;
    cboTargetLocation->setObjectName(QStringLiteral("cboTargetLocation"));
    cboTargetLocation->setMinimumContentsLength(25);
    txtDocNum = forms::newBox(QStringLiteral("txtDocNum"));
    // The number is bounded by the TransNum column of tbInvWithdrawHeader, the same column
    // numberCheck looks the number up in.
    forms::limitToColumn(txtDocNum, QStringLiteral("tbInvWithdrawHeader"), QStringLiteral("TransNum"));
    cmdInvoice = forms::newButton(QStringLiteral("cmdInvoice"), QStringLiteral("..."));
    // With click focus only, the "..." button is no Tab stop, so Tab from the number goes on to
    // OK.
    cmdInvoice->setFocusPolicy(Qt::ClickFocus);
    cmdOptions[0] = forms::newButton(QStringLiteral("cmdOptions(0)"), QStringLiteral("&OK"));
    cmdOptions[1] = forms::newButton(QStringLiteral("cmdOptions(1)"), QStringLiteral("&Cancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Target Location")), 0, 0);
    grid->addWidget(cboTargetLocation, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Document No.")), 1, 0);
    grid->addWidget(txtDocNum, 1, 1);
    grid->addWidget(cmdInvoice, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Cancel leaves without a check of the box the focus leaves.
    const QList<QWidget*> exempt{cmdOptions[1]};
    forms::ValidateOnLeave::installOn(cboTargetLocation, [this] { return targetCheck(); }, exempt);
    forms::ValidateOnLeave::installOn(txtDocNum, [this] { return numberCheck(); }, exempt);
    connect(cmdInvoice, &QPushButton::clicked, this, [this] { app::guarded([this] { pickDocument(); }, {}, this); });
    forms::ValidateOnLeave::onClicked(this, cmdOptions[0], [this] { print(); });
    connect(cmdOptions[1], &QPushButton::clicked, this, &QDialog::reject);
    installEntryKeys(this);
}

void frmPrintMRIS::loadWindow()
{
    // Clearing at each opening means the number used for the previous print is not offered again.
    txtDocNum->clear();
    app::LoadLocation(cboTargetLocation, false, true, false, false, false);
}

QString frmPrintMRIS::slipFile(const QString& targetLocationId)
{
    // Only the trimmed code "20" picks the full layout: " 20 " gives rptMRISReport.rpt, while
    // "200" gives rptMRISReport_Small.rpt.
    return targetLocationId.trimmed() == QLatin1String("20") ? QStringLiteral("rptMRISReport.rpt")
                                                             : QStringLiteral("rptMRISReport_Small.rpt");
}

bool frmPrintMRIS::targetCheck()
{
    // The stock-location result of ValidateLocation is not used; only its verdict on the chosen
    // target decides the check.
    bool stockLocation = false;
    return app::ValidateLocation(cboTargetLocation, stockLocation, false);
}

bool frmPrintMRIS::numberCheck()
{
    const QString number = txtDocNum->text().trimmed();
    // An empty number passes here so the box can be left blank; print refuses it instead.
    if (number.isEmpty())
        return true;
    bool found = false;
    // When the query fails, guarded returns false and the check refuses, the same outcome as an
    // unknown number.
    if (!app::guarded(
            [&] {
                // The number must exist under the target now chosen: a number stored only for
                // target 20 is refused while the list shows another target.
                found = app::session()
                            .database()
                            .scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE TransNum = ? "
                                                   "AND TargetLocationID = ?"),
                                    {number, app::comboCode(cboTargetLocation).trimmed()})
                            .toLongLong()
                        > 0;
            },
            {}, this))
        return false;
    if (!found)
        app::Prompt::message(QStringLiteral("MRIS number does not exist..."), {}, app::Prompt::Icon::None,
                             app::Prompt::Buttons::Ok, this);
    return found;
}

void frmPrintMRIS::pickDocument()
{
    // TargetLocationID limits the picker to transfers to this target, and the empty DocNum makes
    // it list documents rather than lines.
    QWidget* picker = openModal(QStringLiteral("frmIssuanceList"),
                                {{"TargetLocationID", app::comboCode(cboTargetLocation).trimmed()}, {"DocNum", QString()}});
    // No picker, or a picker closed without a choice, leaves the number box empty.
    forms::showWhole(txtDocNum, picker ? picker->property("DocNum").toString() : QString());
    cmdOptions[0]->setFocus();
}

void frmPrintMRIS::print()
{
    const QString number = txtDocNum->text().trimmed();
    if (number.isEmpty()) {
        app::Prompt::message(QStringLiteral("Invalid MRIS Number..."), {}, app::Prompt::Icon::None,
                             app::Prompt::Buttons::Ok, this);
        txtDocNum->setFocus();
        return;
    }
    const QString target = app::comboCode(cboTargetLocation).trimmed();
    app::WaitCursor wait;
    const app::Session& s = app::session();
    // The report receives the target, the number and the employee's name, with an empty name when
    // the session has no current user.
    app::PrepareReport(slipFile(target), {target, number, s.CurrentUser ? s.CurrentUser->Employeename() : QString()});
    // The dialog is accepted before the report is asked for, so the report comes up after this
    // dialog has closed.
    accept();
    showReportAfterClose(QStringLiteral("MRIS Report"));
}

} // namespace transfers
