/*
 * Drives the supervisor check of frmDeletePassword::verify through a scripted dialog. Each case
 * adds four verifier rows with the same hashed password to a logged-in test database and sets the
 * one approval right the session holds. It then queues a callback that fills the ID and password
 * boxes and presses Enter. The test checks the returned flag, the OKCharge and VerifyID left on
 * the shared instance, and any prompt shown. Two further cases show that a closed or reopened
 * dialog keeps neither the password nor the verifier of an earlier try.
 */
#include "LoggedIn.h"

#include "app/PasswordHash.h"
#include "app/shared/frmDeletePassword.h"
#include "support/ScriptedPrompts.h"

#include <QLineEdit>
#include <QPushButton>

using namespace app;
using Approval = frmDeletePassword::Approval;

namespace {

// The four rows differ only in department and second right code. The verification rows show which
// combinations verify: SUP1 and ADM1 pass, while CLERK02 and NURSE1 are refused.
void addVerifier(LoggedIn& s, const char* id, const char* department, const char* right1, const char* right2)
{
    static const QString secret = passwords::hash(QStringLiteral("secret")); // hashing is slow by design
    s.insert("tbPasswordMain", {{"EmployeeId", id},
                                {"Password", secret},
                                {"DepartmentID", department},
                                {"Right_Code1", right1},
                                {"Right_Code2", right2}});
}

// Types the ID and the password and presses Enter; returns the dialog's result.
std::function<int(QDialog*)> typeAndEnter(const QString& id, const QString& password)
{
    // Captures by value because the callback runs later, once verify opens the dialog. It returns
    // the dialog's result after the click, which is 0 when Enter did not accept.
    return [=](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("txtID"))->setText(id);
        d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
        d->findChild<QPushButton*>(QStringLiteral("cmdEnter"))->click();
        return d->result();
    };
}

} // namespace

class TestSupervisor : public QObject {
    Q_OBJECT

private slots:
    // ID and password are typed text. The rows expect the ID to be trimmed and matched in any
    // letter case, with VerifyID giving the stored spelling. The password must match exactly,
    // letter case and blanks included.
    void verification_data()
    {
        QTest::addColumn<int>("approval");
        QTest::addColumn<QString>("userRight");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("verifier");
        const QString notAllowed = QStringLiteral("User not allowed to Verify Request");
        const QString notValid = QStringLiteral("Password not valid!");
        QTest::newRow("requisition, right and password") << int(Approval::Requisition) << "isApproveRIV" << "SUP1" << "secret" << "" << "SUP1";
        QTest::newRow("receiving correction") << int(Approval::ReceivingCorrection) << "isApproveRRCorrection" << " SUP1 " << "secret" << "" << "SUP1";
        QTest::newRow("ID in another letter case, named as stored") << int(Approval::Requisition) << "isApproveRIV" << " sup1" << "secret" << "" << "SUP1";
        QTest::newRow("transfer correction") << int(Approval::TransferCorrection) << "isApproveWDCorrection" << "ADM1" << "secret" << "" << "ADM1";
        // A requisition is accepted with any one of the three rights, but each correction needs
        // its own right, and Approval::None is always refused.
        QTest::newRow("a request, with a correction right") << int(Approval::Requisition) << "isApproveRRCorrection" << "SUP1" << "secret" << "" << "SUP1";
        QTest::newRow("a request, with the transfer right") << int(Approval::Requisition) << "isApproveWDCorrection" << "SUP1" << "secret" << "" << "SUP1";
        QTest::newRow("receiving needs its own right") << int(Approval::ReceivingCorrection) << "isApproveRIV" << "SUP1" << "secret" << notAllowed << "";
        QTest::newRow("transfer needs its own right") << int(Approval::TransferCorrection) << "isApproveRIV" << "SUP1" << "secret" << notAllowed << "";
        QTest::newRow("no right at all") << int(Approval::ReceivingCorrection) << "" << "SUP1" << "secret" << notAllowed << "";
        QTest::newRow("no approval named") << int(Approval::None) << "isApproveRIV" << "SUP1" << "secret" << notAllowed << "";
        QTest::newRow("wrong password") << int(Approval::Requisition) << "isApproveRIV" << "SUP1" << "Secret" << notValid << "";
        QTest::newRow("password with a blank added") << int(Approval::Requisition) << "isApproveRIV" << "SUP1" << "secret " << notValid << "";
        // A wrong code, another department and an unknown ID all give the same "Password not
        // valid!" text as a wrong password.
        QTest::newRow("not a supervisor") << int(Approval::Requisition) << "isApproveRIV" << "CLERK02" << "secret" << notValid << "";
        QTest::newRow("other department") << int(Approval::Requisition) << "isApproveRIV" << "NURSE1" << "secret" << notValid << "";
        // The quote is kept as part of the ID, so no row matches.
        QTest::newRow("unknown ID with a quote") << int(Approval::Requisition) << "isApproveRIV" << "X' OR '1'='1" << "secret" << notValid << "";
    }
    void verification()
    {
        QFETCH(int, approval);
        QFETCH(QString, userRight);
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, verifier);
        LoggedIn s;
        addVerifier(s, "SUP1", "4", "A", "S");
        addVerifier(s, "ADM1", "00", "A", "S");
        addVerifier(s, "CLERK02", "4", "A", "X");
        addVerifier(s, "NURSE1", "7", "A", "S");
        // The rights live on the shared session, so all three are set on every row; an empty
        // userRight clears them all.
        TransactionRights& r = session().rights;
        r.isApproveRIV = userRight == QLatin1String("isApproveRIV");
        r.isApproveRRCorrection = userRight == QLatin1String("isApproveRRCorrection");
        r.isApproveWDCorrection = userRight == QLatin1String("isApproveWDCorrection");
        testsupport::ScriptedPrompts prompts;
        prompts.dialogs << typeAndEnter(id, password);

        // verify is static, yet its outcome is also read from the single instance, and both must
        // agree.
        const bool ok = frmDeletePassword::verify(static_cast<Approval>(approval));
        QCOMPARE(ok, !verifier.isEmpty());
        QCOMPARE(frmDeletePassword::instance()->OKCharge(), ok);
        QCOMPARE(frmDeletePassword::instance()->VerifyID(), verifier);
        QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Every refusal message is shown as information.
        if (!message.isEmpty())
            QCOMPARE(prompts.seen[0].icon, Prompt::Icon::Information);
    }

    // A wrong password left in the box is gone once the dialog is closed.
    void closingClearsThePassword()
    {
        LoggedIn s;
        addVerifier(s, "SUP1", "4", "A", "S");
        session().rights.isApproveRIV = true;
        testsupport::ScriptedPrompts prompts;
        // The box is taken from the instance before verify runs, so it is the same box the dialog
        // shows and the box checked after closing.
        auto* box = frmDeletePassword::instance()->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        prompts.dialogs << [&](QDialog* d) {
            d->show();
            const int refused = typeAndEnter(QStringLiteral("SUP1"), QStringLiteral("wrong"))(d);
            // Returning -1 makes the test fail on the final box check if the refused try was not
            // left in the box.
            if (refused != 0 || box->text() != QLatin1String("wrong"))
                return -1; // the dialog should still hold the refused try
            QTest::keyClick(box, Qt::Key_Escape);
            return d->result();
        };
        QVERIFY(!frmDeletePassword::verify(Approval::Requisition));
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Password not valid!")});
        QCOMPARE(box->text(), QString());
    }

    void reopeningStartsAfresh()
    {
        // The first verify succeeds as SUP1. The second open must start with empty boxes, and
        // cancelling it must not keep SUP1 as VerifyID.
        LoggedIn s;
        addVerifier(s, "SUP1", "4", "A", "S");
        session().rights.isApproveRIV = true;
        testsupport::ScriptedPrompts prompts;
        prompts.dialogs << typeAndEnter(QStringLiteral("SUP1"), QStringLiteral("secret"));
        QVERIFY(frmDeletePassword::verify(Approval::Requisition));
        QString leftInBoxes;
        prompts.dialogs << [&](QDialog* d) {
            leftInBoxes = d->findChild<QLineEdit*>(QStringLiteral("txtID"))->text()
                          + d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->text();
            QTest::keyClick(d, Qt::Key_Escape);
            return d->result();
        };
        QVERIFY(!frmDeletePassword::verify(Approval::Requisition));
        QCOMPARE(frmDeletePassword::instance()->VerifyID(), QString());
        QCOMPARE(leftInBoxes, QString());
    }
};

// Needs a full application object, because the dialog and its boxes are widgets.
QTEST_MAIN(TestSupervisor)
#include "tst_supervisor.moc"
