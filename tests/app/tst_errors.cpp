/*
 * Checks the program's error reporting and its message boxes with Qt Test: the fixed number,
 * source and text of a class error, the width a message box keeps for its title, a yes/no question
 * that ignores the rest of a double click that answered the question before it, and guarded, which
 * turns any thrown error into one OK message and a false result. Prompts are answered by callbacks
 * from the test support code, so no test waits for a person.
 */
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "db/Database.h"
#include "support/ScriptedPrompts.h"
#include "support/SystemMouse.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStyleHints>
#include <QTest>

using namespace app;

class TestErrors : public QObject {
    Q_OBJECT
private slots:
    void classErrorsCarryTheFixedNumberSourceAndText()
    {
        // Numbers with no text of their own, above the range and below zero, both come back as the
        // same generic message.
        QCOMPARE(GetErrorText(9999), QStringLiteral("An unknown error has occurred!"));
        QCOMPARE(GetErrorText(-1), QStringLiteral("An unknown error has occurred!"));
        try {
            RaiseClassError(ClassErrorCode, QStringLiteral("clsItem:LoadItem Method"));
            // RaiseClassError must always throw; getting here means it returned.
            QFAIL("RaiseClassError returned");
        } catch (const AppError& e) {
            // The number is fixed whatever source is passed, and the description is the same
            // generic text GetErrorText gives for an unknown number.
            QCOMPARE(e.number(), -2147211505);
            QCOMPARE(e.source(), QStringLiteral("clsItem:LoadItem Method"));
            QCOMPARE(e.description(), QStringLiteral("An unknown error has occurred!"));
        }
    }

    // A short message makes a narrow box; the window manager would cut its
    // title to "I...". The box keeps room for its title, drawn bold, beside
    // a title bar's icon and three buttons.
    void aMessageBoxShowsItsTitleWhole_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("the program's") << Prompt::programTitle();
        QTest::newRow("MESSAGE") << "MESSAGE";
        QTest::newRow("a long one") << "Print Returns to Supplier by Document #...";
    }
    void aMessageBoxShowsItsTitleWhole()
    {
        QFETCH(QString, title);
        const std::unique_ptr<QMessageBox> box =
            Prompt::messageBox({QStringLiteral("OK?"), title, Prompt::Icon::None, Prompt::Buttons::Ok});
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QFont bold = box->font();
        bold.setBold(true);
        QCOMPARE(box->windowTitle(), title);
        // The box must be at least the bold title's advance plus 100 pixels for the title bar's
        // icon and buttons; for example, a title 200 px wide in bold needs a box of 300 px or
        // more.
        QVERIFY(box->width() >= QFontMetrics(bold).horizontalAdvance(title) + 100);
    }

    // Two questions in a row, the first answered Yes by a double click
    // given as the window system gives it: the second press lands on the
    // second question's Yes, opened under the pointer, and answers nothing;
    // the user answers it later, having read it. A press that comes after the
    // double-click interval answers it at once.
    void aQuestionTakesOnlyAPressMadeAfterItShows_data()
    {
        QTest::addColumn<int>("secondPressAfterMs");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("secondAnswersIt");
        // The interval is the platform's setting, so the late row presses 200 ms past it whatever
        // it is, while the 120 ms rows are meant to fall inside it.
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QTest::newRow("the rest of a double click") << 120 << false << false;
        QTest::newRow("a press after the double-click interval") << interval + 200 << false << true;
        // A key press is not the second half of a double click, so even at 120 ms it answers the
        // question.
        QTest::newRow("Enter at once") << 120 << true << true;
    }
    void aQuestionTakesOnlyAPressMadeAfterItShows()
    {
        QFETCH(int, secondPressAfterMs);
        QFETCH(bool, byKey);
        QFETCH(bool, secondAnswersIt);
        using testsupport::SystemMouse;
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        bool stayedOpen = false;
        testsupport::onNextMessageBox([&](QMessageBox* first) {
            // Read, then answered.
            SystemMouse::click(first->button(QMessageBox::Yes), interval + 100);
            // This handler is registered only once the first box is showing, so it catches the
            // question that opens next.
            testsupport::onNextMessageBox(
                [&](QMessageBox* second) {
                    // The second press comes so long after the first one.
                    if (byKey) {
                        // 50 ms is taken off the wait before the press; for example, 120 gives a
                        // 70 ms pause.
                        QTest::qWait(secondPressAfterMs - 50);
                        QTest::keyClick(second, Qt::Key_Return);
                    } else {
                        SystemMouse::click(second->button(QMessageBox::Yes), secondPressAfterMs - 50);
                    }
                    // An ignored press leaves the box visible. It is then closed with No after a
                    // full interval, so yesNo returns and the test can go on.
                    stayedOpen = second->isVisible();
                    if (stayedOpen)
                        SystemMouse::click(second->button(QMessageBox::No), interval + 100);
                },
                first);
        });
        const bool first = Prompt::yesNo(QStringLiteral("Please make sure ... Proceed ?"));
        const bool second = Prompt::yesNo(QStringLiteral("Do you want to directly transfer the tagged item into pieces?"));
        QVERIFY(first);
        // The box stays open exactly in the rows where the press is not meant to answer it.
        QCOMPARE(stayedOpen, !secondAnswersIt);
        QCOMPARE(second, secondAnswersIt);
    }

    void handlersShowTheDescriptionAndKeepRunning_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("shown");
        QTest::newRow("class error") << 0 << QString() << QStringLiteral("An unknown error has occurred!");
        QTest::newRow("database error with prefix") << 1 << QStringLiteral("Called from: Sub LoadLocation -")
                                                    << QStringLiteral("Called from: Sub LoadLocation -no such table: tbInvLocation");
        QTest::newRow("anything else") << 2 << QString() << QStringLiteral("boom");
    }
    void handlersShowTheDescriptionAndKeepRunning()
    {
        QFETCH(int, kind);
        QFETCH(QString, prefix);
        QFETCH(QString, shown);
        testsupport::ScriptedPrompts prompts;
        // guarded runs the lambda and returns false when it throws, and each kind throws a
        // different error type.
        const bool ok = guarded([&] {
            if (kind == 0)
                RaiseClassError(ClassErrorCode, QStringLiteral("clsItem:LoadItem Method"));
            // The database error's text is joined straight onto the prefix with no separator, as
            // the expected text shows.
            if (kind == 1)
                throw db::Error(QStringLiteral("no such table: tbInvLocation"), QStringLiteral("SELECT 1"));
            throw std::runtime_error("boom");
        }, prefix);
        QVERIFY(!ok);
        QCOMPARE(prompts.seen.size(), 1);
        QCOMPARE(prompts.seen[0].text, shown);
        QCOMPARE(prompts.seen[0].title, QStringLiteral("Inventory"));
        QCOMPARE(prompts.seen[0].buttons, Prompt::Buttons::Ok);
        // A lambda that throws nothing makes guarded return true and adds no prompt.
        QVERIFY(guarded([] {}));
        QCOMPARE(prompts.seen.size(), 1);
    }
};

QTEST_MAIN(TestErrors)
#include "tst_errors.moc"
