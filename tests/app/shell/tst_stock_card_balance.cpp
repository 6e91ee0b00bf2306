/*
 * Tests the stock card balance update command and the function that turns the update window's
 * start and end times into a completion message. balanceUpdateCompletion gets the times seen
 * before and after the window and is expected to give a message only for a new, finished run.
 * updateStockCardBalancePerLocation asks a Yes/No question and opens the window registered under
 * kBalanceUpdateWindow. It then reads StartTime and EndTime once the window has closed and reports
 * the elapsed time.
 */
#include "app/WindowRegistry.h"
#include "app/shell/StockCardBalance.h"
#include "support/ScriptedPrompts.h"

#include <QDialog>
#include <QMdiArea> // completes the registry's QPointer<QMdiArea>
#include <QTest>

using namespace app;
using app::shell::BalanceUpdateTimes;

namespace {
// A fixed start time, so every case works in offsets from it.
const QDateTime t0(QDate(2026, 3, 2), QTime(8, 0, 0));
const QString kQuestion = QStringLiteral("This procedure may take some time.  Do you still wish to continue?");
} // namespace

class TestStockCardBalance : public QObject {
    Q_OBJECT

private slots:
    // Resets the registry after each slot so the window registered by one row does not linger into
    // the next.
    void cleanup() { WindowRegistry::instance().reset(); }

    void completionMessageOnlyForAFinishedRun_data()
    {
        QTest::addColumn<QDateTime>("startBefore");
        QTest::addColumn<QDateTime>("endBefore");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("message");
        const QDateTime none;
        // 3723 seconds is 1 h 2 min 3 s, shown as 01:02:03; 26 h 5 s shows as 26:00:05, with hours
        // not folded into days.
        QTest::newRow("first run of an hour and more")
            << none << none << t0 << t0.addSecs(3723)
            << "Stock card balance update has been completed (01:02:03).";
        QTest::newRow("a day and more shows total hours")
            << none << none << t0 << t0.addSecs(26 * 3600 + 5)
            << "Stock card balance update has been completed (26:00:05).";
        // Times that differ from the earlier pair give the new run's length, 61 − 60 = 1 second.
        QTest::newRow("second run")
            << t0 << t0.addSecs(10) << t0.addSecs(60) << t0.addSecs(61)
            << "Stock card balance update has been completed (00:00:01).";
        // No message when the times are unset, unchanged from the earlier run, or when the start
        // moved but the end is still the old one.
        QTest::newRow("closed without running") << none << none << none << none << "";
        QTest::newRow("closed without running after an earlier run")
            << t0 << t0.addSecs(10) << t0 << t0.addSecs(10) << "";
        QTest::newRow("stopped half-way") << t0 << t0.addSecs(10) << t0.addSecs(60) << t0.addSecs(10) << "";
    }
    void completionMessageOnlyForAFinishedRun()
    {
        QFETCH(QDateTime, startBefore);
        QFETCH(QDateTime, endBefore);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QString, message);
        // An empty optional is compared as an empty string, which matches the rows that expect no
        // message.
        const auto text = shell::balanceUpdateCompletion({startBefore, endBefore}, {start, end});
        QCOMPARE(text.value_or(QString()), message);
    }

    void commandAsksThenReportsOnlyARun_data()
    {
        // Rows give the answer to the question, whether the window records a run, whether it is a
        // QDialog and the prompt texts expected in order; a run lasts 125 seconds, shown as
        // 00:02:05.
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QStringList>("prompts");
        const QString done = QStringLiteral("Stock card balance update has been completed (00:02:05).");
        QTest::newRow("answered No") << false << false << true << QStringList{kQuestion};
        QTest::newRow("closed without running") << true << false << true << QStringList{kQuestion};
        QTest::newRow("ran") << true << true << true << QStringList{kQuestion, done};
        // The times are read once the window has closed, dialog or not.
        QTest::newRow("ran in a window that is not a dialog") << true << true << false << QStringList{kQuestion, done};
    }
    void commandAsksThenReportsOnlyARun()
    {
        QFETCH(bool, yes);
        QFETCH(bool, runs);
        QFETCH(bool, dialog);
        QFETCH(QStringList, prompts);
        // The factory makes a QDialog or a plain QWidget, so both a dialog handler and a window
        // handler are queued below, and whichever the window reaches sets the times.
        WindowRegistry::instance().registerWindow(QLatin1String(shell::kBalanceUpdateWindow), [dialog] {
            return dialog ? new QDialog : new QWidget;
        });
        testsupport::ScriptedPrompts scripted;
        scripted.answers.enqueue(yes ? Prompt::Answer::Yes : Prompt::Answer::No);
        // A run is played by setting StartTime and EndTime on the window, 125 seconds apart.
        auto run = [runs](QWidget* window) {
            if (runs) {
                window->setProperty("StartTime", t0);
                window->setProperty("EndTime", t0.addSecs(125));
            }
        };
        scripted.dialogs.enqueue([run](QDialog* window) {
            run(window);
            // Rejected is returned even for a run, since the message follows the recorded times
            // and not the dialog result.
            return int(QDialog::Rejected);
        });
        scripted.windows.enqueue(run);
        shell::updateStockCardBalancePerLocation();
        QCOMPARE(scripted.texts(), prompts);
        // The window opens only after Yes, and the question carries the program title, Yes/No
        // buttons and a question icon.
        QCOMPARE(scripted.dialogsSeen.size() + scripted.windowsSeen.size(), yes ? 1 : 0);
        QCOMPARE(scripted.seen[0].icon, Prompt::Icon::Question);
        QCOMPARE(scripted.seen[0].buttons, Prompt::Buttons::YesNo);
        QCOMPARE(scripted.seen[0].title, Prompt::programTitle());
        if (runs) {
            // The completion notice comes second, titled MESSAGE with an information icon.
            QCOMPARE(scripted.seen[1].title, QStringLiteral("MESSAGE"));
            QCOMPARE(scripted.seen[1].icon, Prompt::Icon::Information);
        }
    }
};

QTEST_MAIN(TestStockCardBalance)
#include "tst_stock_card_balance.moc"
