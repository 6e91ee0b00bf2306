// The date rules of the report windows: the month of a picked date and the
// period check.
#include "reports/report_dates.h"

#include <QTest>

using namespace reports;

class TestReportDates : public QObject {
    Q_OBJECT

private slots:
    // Each row picks one date and expects the first and last day of its month, written as
    // MM/dd/yyyy by dateText.
    void monthOfAPickedDate_data()
    {
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // 2024 is a leap year, so a date in mid-February must reach the 29th. The 2023 row below
        // stops at the 28th.
        QTest::newRow("mid-February of a leap year ends on the 29th") << QDate(2024, 2, 15) << "02/01/2024" << "02/29/2024";
        QTest::newRow("February of another year ends on the 28th") << QDate(2023, 2, 28) << "02/01/2023" << "02/28/2023";
        QTest::newRow("the last day of the year") << QDate(2023, 12, 31) << "12/01/2023" << "12/31/2023";
        QTest::newRow("the first day of a month") << QDate(2024, 3, 1) << "03/01/2024" << "03/31/2024";
    }
    // A picked date on either edge of a month (the 1st or the 31st) must still give the whole
    // month.
    void monthOfAPickedDate()
    {
        QFETCH(QDate, picked);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const Month m = monthOf(picked);
        QCOMPARE(dateText(m.first), first);
        QCOMPARE(dateText(m.last), last);
    }

    // The offsets count days from a fixed today. upToToday decides whether an end after today is
    // refused or only the order of start and end counts.
    void periodCheck_data()
    {
        QTest::addColumn<int>("startFromToday");
        QTest::addColumn<int>("endFromToday");
        QTest::addColumn<bool>("upToToday");
        QTest::addColumn<bool>("valid");
        QTest::newRow("start = end = today") << 0 << 0 << true << true;
        QTest::newRow("end tomorrow where the end may not pass today") << 0 << 1 << true << false;
        QTest::newRow("end tomorrow where only the order counts") << 0 << 1 << false << true;
        // Here the start is the 19th and the end is the 18th. Both modes refuse it, because the
        // start comes after the end.
        QTest::newRow("start a day after the end") << -1 << -2 << true << false;
        QTest::newRow("start a day after the end, order only") << -1 << -2 << false << false;
    }
    void periodCheck()
    {
        QFETCH(int, startFromToday);
        QFETCH(int, endFromToday);
        QFETCH(bool, upToToday);
        QFETCH(bool, valid);
        // A fixed today keeps the rows independent of the clock. It is passed to validPeriod as
        // its last argument, so "today" there is this date too.
        const QDate today(2024, 3, 20);
        QCOMPARE(validPeriod(today.addDays(startFromToday), today.addDays(endFromToday), upToToday, today), valid);
    }
};

// The date rules need no widgets, so a core application without GUI is enough here.
QTEST_GUILESS_MAIN(TestReportDates)
#include "tst_report_dates.moc"
