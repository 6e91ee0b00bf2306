// The terms of payment window: the days of a term are whole years at most,
// and the save says which box is wrong.
#include "WindowDriver.h"

using namespace reftest;

class TestTerms : public QObject {
    Q_OBJECT

private slots:
    // An empty message means the term must be saved. 3650 is the largest number of days accepted
    // and 3651 is refused, and "30d" is refused as not a number.
    void daysOfATermAreChecked_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("30 days") << "30" << "";
        QTest::newRow("ten years") << "3650" << "";
        QTest::newRow("beyond ten years") << "3651" << "No. of Days must be from 0 to 3,650 days...";
        QTest::newRow("not a number") << "30d" << "Invalid Number of Days...";
    }
    void daysOfATermAreChecked()
    {
        QFETCH(QString, days);
        QFETCH(QString, message);
        Session s;
        QWidget* w = open(s, QStringLiteral("frmBuildTerms"));
        CLICK(w, QStringLiteral("cmdOptions(0)"));
        // The 60 characters are cut to the 50 that the Terms column is checked to hold below.
        box(w, QStringLiteral("txtDescription"))->insert(QString(60, QLatin1Char('N')));
        type(w, "txtNoDays", days);
        CLICK(w, QStringLiteral("cmdSave"));
        if (message.isEmpty()) {
            QCOMPARE(s.prompts.texts(), QStringList());
            QCOMPARE(s.value(QStringLiteral("SELECT Terms FROM tbInvTerms WHERE TermsID = 1")).toString(),
                     QString(50, QLatin1Char('N')));
            // NoDays is read back as a number and compared with the typed text converted to
            // double, so "3650" matches 3650.
            QCOMPARE(s.value(QStringLiteral("SELECT NoDays FROM tbInvTerms WHERE TermsID = 1")).toDouble(), days.toDouble());
        } else {
            // A refused save shows only that message, writes no term and stays on tab 1.
            QCOMPARE(s.prompts.texts(), QStringList{message});
            QCOMPARE(s.count(QStringLiteral("tbInvTerms")), 0);
            QCOMPARE(currentTab(w), 1);
        }
    }
};

QTEST_MAIN(TestTerms)
#include "tst_terms.moc"
