// Saving the requisition entry: the checks, the verification, the save in
// one transaction, then the message, the print and the user-log line.
#include "requisitions/frmRIVDetails.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/shared/GridEntry.h"
#include "app/shared/frmDeletePassword.h"
#include "model/RowVersions.h"
#include "requisitions/requisition_print.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace requisitions {

namespace {

using app::Prompt;

Q_LOGGING_CATEGORY(lcSave, "inventory.requisitions.save")

} // namespace

// The group's index selects the radio button; either choice enables Verify.
void frmRIVDetails::optApprove_Click(int index)
{
    optApprove[index]->setChecked(true);
    cmdVerify->setEnabled(true);
}

bool frmRIVDetails::supplierGiven()
{
    // Blanks are no supplier.
    if (!app::session().hospital.IsRIVSupplier || !txtSupplierCode->text().trimmed().isEmpty())
        return true;
    Prompt::message(QStringLiteral("Please enter value for supplier"), QStringLiteral("MESSAGE"),
                    Prompt::Icon::Information, Prompt::Buttons::Ok, this);
    txtSupplierCode->setFocus();
    return false;
}

void frmRIVDetails::save(SaveKind kind)
{
    geList->commitEdit();
    // At site "HOV", every save except Verify needs a justification. The check is for an empty
    // text, so a remark made only of spaces passes.
    if (kind != SaveKind::Verify && site("HOV") && txtRemarks->toPlainText().isEmpty()) {
        Prompt::message(QStringLiteral("Please indicate the reason/justification of your request(s)."),
                        QStringLiteral("MESSAGE"), Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        return;
    }
    if (!supplierGiven())
        return;
    // The verifier is asked before anything is written.
    QString approval;
    // The verifier's password is asked before anything is written, so a failed check leaves the
    // database untouched. The second option stores "D", and the first stores the verifier's id.
    if (kind == SaveKind::Verify) {
        if (!app::frmDeletePassword::verify(app::frmDeletePassword::Approval::Requisition))
            return;
        approval = optApprove[1]->isChecked() ? QStringLiteral("D") : app::frmDeletePassword::instance()->VerifyID();
    }
    Requisition r = requisition();
    r.approval = approval;
    SaveResult result;
    try {
        // Refusals from the checks or the save arrive as app::Refusal and are shown as they are.
        // Any other exception is logged under lcSave and described to the user.
        checkRequisition(r);
        result = saveRequisition(app::session().database(), r);
    } catch (const app::Refusal& refused) {
        Prompt::message(refused.description(), QStringLiteral("MESSAGE"), Prompt::Icon::Information,
                        Prompt::Buttons::Ok, this);
        return;
    } catch (...) {
        // Rolled back by now: everything entered stays for another try.
        const QString why = app::describeException(std::current_exception());
        qCWarning(lcSave) << "requisition not saved:" << why;
        Prompt::message(why, {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
        return;
    }
    // For Gone and Changed, version_, the approval and the window are left as they were, and the
    // window stays open.
    if (result.outcome == SaveOutcome::Gone) {
        Prompt::info(QStringLiteral("This requisition was deleted meanwhile; nothing was saved."),
                     QStringLiteral("MESSAGE"), this);
        return;
    }
    if (result.outcome == SaveOutcome::Changed) {
        Prompt::info(model::changedElsewhereMessage(model::RowKind::Document), QStringLiteral("MESSAGE"), this);
        return;
    }
    // Saved: whatever follows is told as itself and never undoes the save.
    version_ = result.version;
    strApprovedBy = approval;
    // The box shows the number the save returned, which the log line below reads.
    txtRIV->setText(result.rivNumber);
    if (kind == SaveKind::Verify) {
        Prompt::message(QStringLiteral("Purchase Request successfully Verified!"), {}, Prompt::Icon::None,
                        Prompt::Buttons::Ok, this);
        accept();
        return;
    }
    if (kind == SaveKind::PrintSave)
        app::guarded([&] { printRequisition(result.recordNumber, chkShort->isChecked()); }, {}, this);
    app::quietly(
        [&] {
            app::SaveUserLog((kind == SaveKind::PrintSave ? QStringLiteral("Save and Print Edited Requisition. RIV# ")
                                                          : QStringLiteral("Save Edited Requisition. RIV# ")) +
                             txtRIV->text());
        },
        "requisition save log");
    accept();
}

} // namespace requisitions
