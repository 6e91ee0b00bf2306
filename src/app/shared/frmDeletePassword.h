#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace db {
class Database;
}

namespace app {

// Whether the employee is a verifier (department "4" or "00" with the rights
// 'A' and 'S') and the password is theirs, by the log-in's own password
// check. The ID is matched as the log-in matches a user code; on success
// storedId (when given) receives it as stored.
bool GetPassword(db::Database& db, const QString& employeeId, const QString& password, QString* storedId = nullptr);

// "Password": a supervisor confirms an action that needs approval with an
// employee ID and a password. The opener says which approval it asks for;
// the logged-in user must hold the right of that kind (for a purchase
// request, any approval right). Afterwards OKCharge tells whether the
// verification succeeded and VerifyID who verified.
class frmDeletePassword : public QDialog {
    Q_OBJECT
public:
    enum class Approval {
        None,
        Requisition, // verifying a purchase request: any of the three rights
        ReceivingCorrection, // correction of a receiving report: isApproveRRCorrection
        TransferCorrection, // correction of a stock transfer: isApproveWDCorrection
    };

    explicit frmDeletePassword(QWidget* parent = nullptr);
    // The one window of the run.
    static frmDeletePassword* instance();

    // Shows the dialog modally for one approval; true when a supervisor was
    // verified (VerifyID then names them).
    static bool verify(Approval approval);

    bool OKCharge() const { return okCharge_; }
    const QString& VerifyID() const { return verifyId_; }

    // Starts a new verification: OKCharge false, VerifyID "", empty boxes.
    void activate(Approval approval);

    // The "&Enter" button.
    void enter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool userMayApprove() const;

    Approval approval_ = Approval::None;
    bool okCharge_ = false;
    QString verifyId_;
    QLineEdit* txtID;
    QLineEdit* txtPassword;
    QPushButton* cmdEnter;
};

} // namespace app
