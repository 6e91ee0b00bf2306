/*
 * Tests the employee record lookups and the user picker dialog. clsEmployee's Search fills the
 * name fields only for employees who log in to this program, and clears them when the code is not
 * found. Search2 finds any employee but sets only the complete name. GetDefaultEmployee reads the
 * signatories from tbInvSignatory. The picker cases queue a handler on ScriptedPrompts that drives
 * the dialog once it is open, and then check what frmDispenser::pick returned.
 */
#include "LoggedIn.h"

#include "app/shared/clsEmployee.h"
#include "app/shared/frmDispenser.h"
#include "support/ScriptedPrompts.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QTableWidget>

using namespace app;

namespace {

// CLERK01 logs in (tbPasswordMain); E9 is an employee who does not.
void seedEmployees(LoggedIn& s)
{
    // CLERK01 is the logged-in user from LoggedIn. Setting MiddleName to NULL checks that Search
    // reads it as an empty string.
    s.db().exec(QStringLiteral("UPDATE tbInvEmployee SET LastName = 'MARQUEZ', FirstName = 'MARIA', "
                               "MiddleName = NULL, EmployeeName = 'MARQUEZ, MARIA' WHERE EmployeeID = 'CLERK01'"));
    // E9 has no log-in row, and E10 has NULL names, so together they cover the not-a-user and NULL
    // cases.
    s.insert("tbInvEmployee", {{"EmployeeID", "E9"}, {"LastName", "MARTIN"}, {"EmployeeName", "MARTIN, JOSE"}});
    s.insert("tbInvEmployee", {{"EmployeeID", "E10"}, {"LastName", QVariant()}, {"EmployeeName", QVariant()}});
}

// The picker's list grid, found by its object name; column 0 holds the code and column 1 the name.
QTableWidget* grid(QDialog* d)
{
    return d->findChild<QTableWidget*>(QStringLiteral("grdList"));
}

} // namespace

class TestEmployee : public QObject {
    Q_OBJECT

private slots:
    void searchReadsNullsAsEmptyAndClearsWhenNotFound()
    {
        LoggedIn s;
        seedEmployees(s);
        clsEmployee e;
        e.ReceivingOfficer = QStringLiteral("KEPT");
        // ReceivingOfficer is set beforehand to show that neither the search nor the failed search
        // below touches it.
        QVERIFY(e.Search(QStringLiteral("CLERK01")));
        QCOMPARE(e.LastName, QStringLiteral("MARQUEZ"));
        QCOMPARE(e.MiddleName, QString());
        QCOMPARE(e.CompleteName, QStringLiteral("MARQUEZ, MARIA"));
        QCOMPARE(e.EmployeeID, QStringLiteral("CLERK01"));

        // Search2 covers every employee and leaves the name parts alone.
        QVERIFY(e.Search2(QStringLiteral("E9")));
        // LastName still reads MARQUEZ from the earlier Search.
        QCOMPARE(e.CompleteName, QStringLiteral("MARTIN, JOSE"));
        QCOMPARE(e.LastName, QStringLiteral("MARQUEZ"));
        QVERIFY(e.Search2(QStringLiteral("E10")));
        QCOMPARE(e.CompleteName, QString());

        // Search covers only those who log in to this program.
        QVERIFY(!e.Search(QStringLiteral("E9")));
        // A failed Search clears all five identity fields, so no earlier employee's values are
        // left behind.
        for (const QString* field : {&e.LastName, &e.FirstName, &e.MiddleName, &e.CompleteName, &e.EmployeeID})
            QCOMPARE(*field, QString());
        QCOMPARE(e.ReceivingOfficer, QStringLiteral("KEPT"));
    }

    void defaultSignatories()
    {
        LoggedIn s;
        seedEmployees(s);
        s.insert("tbInvSignatory", {{"SignatoryType", 1}, {"EmployeeID", "E10"}});
        clsEmployee e;
        e.ValidatingOfficer = QStringLiteral("EARLIER");
        e.ValidatingOfficerID = QStringLiteral("E0");
        // Only a type 1 row exists, so only the receiving officer is filled. The validating fields
        // keep the values set above.
        e.GetDefaultEmployee();
        QCOMPARE(e.ReceivingOfficerID, QStringLiteral("E10"));
        QCOMPARE(e.ReceivingOfficer, QString()); // NULL name
        QCOMPARE(e.ValidatingOfficer, QStringLiteral("EARLIER"));
        QCOMPARE(e.ValidatingOfficerID, QStringLiteral("E0"));

        // Adding the type 2 row makes the next call fill the validating officer as well.
        s.insert("tbInvSignatory", {{"SignatoryType", 2}, {"EmployeeID", "E9"}});
        e.GetDefaultEmployee();
        QCOMPARE(e.ValidatingOfficer, QStringLiteral("MARTIN, JOSE"));
        QCOMPARE(e.ValidatingOfficerID, QStringLiteral("E9"));
    }

    void pickerListsInCapitalsAndHandsBackTheCode()
    {
        LoggedIn s;
        seedEmployees(s);
        fixtures::addUser(s.db(), QStringLiteral("MAR2"), QStringLiteral("4"), QStringLiteral("pw"), QStringLiteral("MARCOS, ANA"));
        testsupport::ScriptedPrompts prompts;
        QString searchShown;
        QStringList listed;
        // Inside the running dialog, the handler records the search text and the codes listed,
        // then takes the second row with Return. Its return value is the dialog's result.
        prompts.dialogs << [&](QDialog* d) {
            searchShown = d->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->text();
            for (int r = 0; r < grid(d)->rowCount(); ++r)
                listed << grid(d)->item(r, 0)->text();
            // Row 1 is CLERK01, because MAR2 is listed first.
            grid(d)->setCurrentCell(1, 1);
            QTest::keyClick(grid(d), Qt::Key_Return);
            return d->result();
        };
        // The search text "mar" is shown in capitals, and only users match it. The chosen code is
        // returned, and the name stays readable on the instance.
        QCOMPARE(frmDispenser::pick(QStringLiteral("mar")), QStringLiteral("CLERK01"));
        QCOMPARE(frmDispenser::instance()->Employeename(), QStringLiteral("MARQUEZ, MARIA"));
        QCOMPARE(searchShown, QStringLiteral("MAR"));
        QCOMPARE(listed, (QStringList{"MAR2", "CLERK01"})); // E9 does not log in
        QCOMPARE(frmDispenser::instance()->windowTitle(), QStringLiteral("List of Users"));
    }

    // The list fills the grid's real width once shown, with no sideways
    // scrolling, in plain type under the bold frame caption.
    void pickerSizesItsColumnsWhenShown()
    {
        LoggedIn s;
        seedEmployees(s);
        testsupport::ScriptedPrompts prompts;
        QList<int> widths;
        int viewportWidth = 0;
        bool bold = true;
        bool sideways = true;
        prompts.dialogs << [&](QDialog* d) {
            d->show();
            if (!QTest::qWaitForWindowExposed(d))
                return int(QDialog::Rejected);
            QTableWidget* g = grid(d);
            viewportWidth = g->viewport()->width();
            widths = {g->columnWidth(0), g->columnWidth(1)};
            bold = QFontInfo(g->font()).bold() || g->item(0, 1)->font().bold();
            sideways = g->horizontalScrollBar()->isVisible();
            return int(QDialog::Rejected);
        };
        frmDispenser::pick(QString());
        QVERIFY(viewportWidth > 100);
        // The first column takes a fifth of the viewport, rounded, and the second takes the rest,
        // so the two add up to the exact width.
        QCOMPARE(widths.value(0), qRound(viewportWidth / 5.0));
        QCOMPARE(widths.value(0) + widths.value(1), viewportWidth);
        QVERIFY(!bold);
        QVERIFY(!sideways);
    }

    void pickerTypingReloadsAndEmptyListDisablesOk()
    {
        LoggedIn s;
        seedEmployees(s);
        testsupport::ScriptedPrompts prompts;
        bool okEnabledAtFirst = false;
        bool okEnabledAfter = true;
        prompts.dialogs << [&](QDialog* d) {
            auto* ok = d->findChild<QPushButton*>(QStringLiteral("cmdOK"));
            okEnabledAtFirst = ok->isEnabled();
            // "zq" matches no one, so after typing both OK and the grid are disabled.
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("txtSearch")), QStringLiteral("zq"));
            okEnabledAfter = ok->isEnabled() || grid(d)->isEnabled();
            QTest::keyClick(grid(d), Qt::Key_Return); // nothing to take
            QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("txtSearch")), Qt::Key_Escape);
            return d->result();
        };
        // Return on the empty grid takes nothing, and Escape closes the dialog, so pick returns an
        // empty code.
        QCOMPARE(frmDispenser::pick(QString()), QString());
        QVERIFY(okEnabledAtFirst);
        QVERIFY(!okEnabledAfter);
    }
};

QTEST_MAIN(TestEmployee)
#include "tst_employee.moc"
