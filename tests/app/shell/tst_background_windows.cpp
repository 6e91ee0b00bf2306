/*
 * Tests the shell's background windows: frmTemp's sayings, its timer and its animations, the
 * frmWelcom splash, and the busy window that runWithBusyWindow shows. Per-user settings stay in
 * one temporary folder for the whole run, and the program folder is reset after each test. Timers
 * are not waited on; their timeout signal is invoked directly, so each tick runs at once.
 */
#include "ShellFixture.h"

#include "app/shell/ProgramFolder.h"
#include "app/shell/frmAnimate.h"
#include "app/shell/frmTemp.h"
#include "app/shell/frmWelcom.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace app;
using shelltest::LoggedIn;

class TestBackgroundWindows : public QObject {
    Q_OBJECT
    QTemporaryDir settings;

private slots:
    // Runs once, before any test, so no test writes to the real user settings.
    void initTestCase() { fixtures::isolateSettings(settings.path()); }
    void cleanup() { shell::setProgramFolder({}); }

    void sayingOfTheDayThenTheSecondSaying_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("verse");
        QTest::addColumn<QString>("later");
        // A null value of string type, a saying row whose Saying2 column is empty, as opposed to
        // QVariant(), which has no type.
        const QVariant none(QMetaType(QMetaType::QString));
        QTest::newRow("a saying, stray characters removed")
            << true << QVariant(QStringLiteral("Count twice, dispense once.")) << "Well begun is half done."
            << "Two are better than one." << "Count twice, dispense once.";
        QTest::newRow("no saying") << false << QVariant() << "" << "" << "";
        // With Saying2 null, both labels stay empty even though Saying and verse hold text.
        QTest::newRow("an empty column fails quietly") << true << none << "" << "" << "";
    }
    void sayingOfTheDayThenTheSecondSaying()
    {
        QFETCH(bool, hasRow);
        QFETCH(QVariant, second);
        QFETCH(QString, first);
        QFETCH(QString, verse);
        QFETCH(QString, later);
        LoggedIn login(QString(), false, QStringLiteral("4"), {});
        if (hasRow)
            fixtures::insert(*login.t.db, QStringLiteral("tbInvSayingOfTheDay"),
                             {{QStringLiteral("Saying"), QStringLiteral("Well begun \u00ecis half done.\u00ec")},
                              {QStringLiteral("Saying2"), second},
                              {QStringLiteral("verse"), QStringLiteral("Two are better than one.\u00ec")}});
        // frmTemp is given a sized parent area to sit in.
        QWidget area;
        area.resize(900, 700);
        frmTemp background(&area);
        background.loadWindow();
        QCOMPARE(background.lblSaying->text(), first);
        QCOMPARE(background.lblVerse->text(), verse);
        QCOMPARE(background.Timer1->interval(), 10000);
        QVERIFY(background.Timer1->isActive());
        // Direct connection runs the tick at once, after which the saying label shows Saying2.
        QMetaObject::invokeMethod(background.Timer1, "timeout", Qt::DirectConnection);
        QCOMPARE(background.lblSaying->text(), later);
    }

    // With only TOV.avi in the program folder, Animation2 is shown and the other two stay hidden.
    void animationsShowOnlyWhenTheirFilesArePresent()
    {
        LoggedIn login(QString(), false, QStringLiteral("4"), {});
        QTemporaryDir folder;
        QFile tov(folder.filePath(QStringLiteral("TOV.avi")));
        QVERIFY(tov.open(QIODevice::WriteOnly));
        tov.close();
        shell::setProgramFolder(folder.path());
        QWidget area;
        area.resize(900, 700);
        frmTemp background(&area);
        background.loadWindow();
        QVERIFY(!background.Animation2->isHidden());
        QVERIFY(background.Animation3->isHidden());
        QVERIFY(background.Animation1->isHidden());
    }

    void splashClosesItselfAtTheFirstTick()
    {
        // QPointer becomes null when the splash is deleted, which lets the test see that closing
        // it also deletes it.
        QPointer<frmWelcom> splash = new frmWelcom;
        splash->loadWindow();
        splash->show();
        QCOMPARE(splash->Timer1->interval(), 500);
        QVERIFY(splash->Timer1->isActive());
        QMetaObject::invokeMethod(splash->Timer1, "timeout", Qt::DirectConnection);
        QVERIFY(splash->isHidden());
        // Waits, because the deletion happens later in the event loop and not at the close.
        QTRY_VERIFY(splash.isNull()); // deleted once closed
    }

    void busyWindowClosesAlsoWhenTheWorkFails()
    {
        // Counts busy windows that are shown, whether or not one is open.
        auto busyWindows = [] {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<frmAnimate*>(w) && !w->isHidden())
                    ++n;
            return n;
        };
        int during = 0;
        bool failed = false;
        // The work throws; the exception must leave runWithBusyWindow unchanged, with one busy
        // window shown during the work and none afterwards.
        try {
            runWithBusyWindow([&] {
                during = busyWindows();
                throw std::runtime_error("statement failed");
            });
        } catch (const std::runtime_error&) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(during, 1);
        QCOMPARE(busyWindows(), 0);
    }
};

QTEST_MAIN(TestBackgroundWindows)
#include "tst_background_windows.moc"
