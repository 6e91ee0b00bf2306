/*
 * Checks a supervisor's ID and password for one kind of approval and runs the dialog that asks for
 * them. verify takes the one shared window, resets it through activate, runs it modally, hides it
 * and then reads OKCharge. enter checks the logged-in user's right for the approval before it
 * calls GetPassword, and only a verified password sets OKCharge and VerifyID and accepts the
 * dialog. Return in the ID box moves to the password box, and Return in the password box submits.
 */
#include "app/shared/frmDeletePassword.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/PasswordHash.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/shared/SharedWindows.h"
#include "db/Database.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

bool GetPassword(db::Database& db, const QString& employeeId, const QString& password, QString* storedId)
{
    // The query binds employeeId to the user-code condition from sameUserCode and keeps only rows
    // whose trimmed department is 4 or 00 and whose rights are A and S.
    const auto row = db.selectOne(QStringLiteral("SELECT EmployeeId, Password FROM tbPasswordMain WHERE ")
                                      + sameUserCode()
                                      + QStringLiteral(" AND TRIM(DepartmentID) IN ('4', '00') "
                                                       "AND Right_Code1 = 'A' AND Right_Code2 = 'S'"),
        {employeeId});
    // Checked even without a verifier row, so the delay tells nothing.
    const bool verified = passwords::verify(row ? row->text(QStringLiteral("Password")) : QString(), password);
    // A missing row and a wrong password both return false and leave storedId untouched.
    if (!row || !verified)
        return false;
    if (storedId)
        *storedId = row->text(QStringLiteral("EmployeeId"));
    return true;
}

frmDeletePassword::frmDeletePassword(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDeletePassword"));
    setWindowTitle(QStringLiteral("Password"));
    auto* label = new QLabel(QStringLiteral("ID"));
    label->setObjectName(QStringLiteral("lblID"));
    txtID = new QLineEdit;
    txtID->setObjectName(QStringLiteral("txtID"));
    txtPassword = new QLineEdit;
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdEnter = new QPushButton(QStringLiteral("&Enter"));
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    // With auto-default off, Return is not routed to this button; the event filter below handles
    // it instead.
    cmdEnter->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(txtID);
    row->addWidget(txtPassword);
    row->addWidget(cmdEnter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);

    // Both boxes send their keys to eventFilter, which gives Return and Enter their own meaning.
    txtID->installEventFilter(this);
    txtPassword->installEventFilter(this);
    connect(cmdEnter, &QPushButton::clicked, this, &frmDeletePassword::enter);
}

frmDeletePassword* frmDeletePassword::instance()
{
    return sharedWindow<frmDeletePassword>(QStringLiteral("frmDeletePassword"));
}

bool frmDeletePassword::verify(Approval approval)
{
    frmDeletePassword* w = instance();
    // activate runs before the dialog is shown, so a result from an earlier run never leaks into
    // this one.
    w->activate(approval);
    Prompt::execDialog(w);
    // Hiding runs hideEvent, which clears the password before OKCharge is read.
    w->hide();
    return w->OKCharge();
}

void frmDeletePassword::activate(Approval approval)
{
    approval_ = approval;
    okCharge_ = false;
    verifyId_.clear();
    txtID->clear();
    txtPassword->clear();
    txtID->setFocus();
}

bool frmDeletePassword::userMayApprove() const
{
    const TransactionRights& r = session().rights;
    switch (approval_) {
    // Any of the approval rights verifies a purchase request: only TRVN
    // keeps isApproveRIV, and QUARN verifies requests too.
    case Approval::Requisition: return r.isApproveRIV || r.isApproveRRCorrection || r.isApproveWDCorrection;
    case Approval::ReceivingCorrection: return r.isApproveRRCorrection;
    case Approval::TransferCorrection: return r.isApproveWDCorrection;
    // None, which is also the value before any activate, lets no user approve.
    case Approval::None: break;
    }
    return false;
}

void frmDeletePassword::enter()
{
    // The right is checked before the password query, so a user without it never reaches the
    // database.
    if (!userMayApprove()) {
        Prompt::message(QStringLiteral("User not allowed to Verify Request"), {}, Prompt::Icon::Information,
            Prompt::Buttons::Ok, this);
        txtPassword->setFocus();
        return;
    }
    // The password is checked exactly as typed, as at log-in.
    const QString id = txtID->text().trimmed();
    bool verified = false;
    QString verifier;
    // When guarded reports a failure, the dialog stays open and OKCharge stays false.
    if (!guarded([&] { verified = GetPassword(session().database(), id, txtPassword->text(), &verifier); }, {}, this))
        return;
    if (!verified) {
        Prompt::message(
            QStringLiteral("Password not valid!"), {}, Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    okCharge_ = true;
    // The code as stored, whatever letter case was typed: documents record
    // their approver by it.
    verifyId_ = verifier;
    accept();
}

void frmDeletePassword::hideEvent(QHideEvent* event)
{
    // A typed password never stays in the hidden window.
    txtPassword->clear();
    QDialog::hideEvent(event);
}

bool frmDeletePassword::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtID)
                txtPassword->setFocus();
            else
                enter();
            // The key is consumed, so QDialog never sees Return as a default-button press.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace app
