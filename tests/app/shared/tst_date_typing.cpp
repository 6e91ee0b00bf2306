// The AM/PM section of a moment's box, typed into as the program's boxes
// take it: the letters set the half of the day as soon as they fit only one
// of the locale's two texts, whichever half the box showed; while they fit
// both (Hungarian "de."/"du.", Japanese), nothing changes.
#include "app/forms/form_helpers.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Each character as its key: Shift pressed on its own before a capital, a
// character no key code names sent with its text alone (as an input method
// hands it over).
void typeKeys(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 128) {
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
            continue;
        }
        const bool shifted = c.isUpper();
        if (shifted)
            QTest::keyPress(w, Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyClick(w, c.toLatin1(), shifted ? Qt::ShiftModifier : Qt::NoModifier);
        if (shifted)
            QTest::keyRelease(w, Qt::Key_Shift);
    }
}

} // namespace

class TestDateTyping : public QObject {
    Q_OBJECT

private slots:
    void theTypedHalfOfTheDayIsTheBoxs_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QTime>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("time");
        const QTime morning(9, 0), evening(21, 0);
        QTest::newRow("Hungarian morning, the box in the morning") << "hu_HU" << morning << "de." << morning;
        QTest::newRow("Hungarian morning, the box in the evening") << "hu_HU" << evening << "de." << morning;
        QTest::newRow("Hungarian afternoon, the box in the morning") << "hu_HU" << morning << "du." << evening;
        QTest::newRow("Hungarian afternoon, the box in the evening") << "hu_HU" << evening << "du." << evening;
        QTest::newRow("Hungarian capitals, as the box shows them") << "hu_HU" << evening << "DE" << morning;
        QTest::newRow("Hungarian first letter alone, morning") << "hu_HU" << morning << "d" << morning;
        QTest::newRow("Hungarian first letter alone, evening") << "hu_HU" << evening << "d" << evening;
        QTest::newRow("Japanese afternoon") << "ja_JP" << morning << QStringLiteral("午後") << evening;
        QTest::newRow("Japanese morning") << "ja_JP" << evening << QStringLiteral("午前") << morning;
        QTest::newRow("English afternoon by its first letter") << "en_US" << morning << "p" << evening;
        QTest::newRow("English morning, the whole word") << "en_US" << evening << "AM" << morning;
        QTest::newRow("English, a letter that fits neither starts again") << "en_US" << morning << "ap" << evening;
    }
    void theTypedHalfOfTheDayIsTheBoxs()
    {
        QFETCH(QString, locale);
        QFETCH(QTime, shown);
        QFETCH(QString, typed);
        QFETCH(QTime, time);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QDateTimeEdit* box = forms::newDateTimeBox(QStringLiteral("txtTransDate"), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        layout->addWidget(box);
        layout->addWidget(new QLineEdit);
        box->setLocale(QLocale(locale));
        const QDate day(2026, 6, 16);
        box->setDateTime(QDateTime(day, shown));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::TabFocusReason);
        box->setSelectedSection(QDateTimeEdit::AmPmSection);
        QVERIFY(box->hasFocus());
        typeKeys(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY2(!box->hasFocus(), "Tab leaves the box");
        QCOMPARE(box->dateTime(), QDateTime(day, time));
    }
};

QTEST_MAIN(TestDateTyping)
#include "tst_date_typing.moc"
