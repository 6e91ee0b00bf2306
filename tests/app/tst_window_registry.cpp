#include "app/Prompt.h"
#include "app/WindowRegistry.h"
#include "support/ScriptedPrompts.h"
#include "support/Windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

using namespace app;

namespace {
QMdiSubWindow* subWindowOf(QWidget* w)
{
    return qobject_cast<QMdiSubWindow*>(w->parentWidget());
}
} // namespace

// How the registry shows the windows the commands open.
class TestWindowRegistry : public QObject {
    Q_OBJECT
    testsupport::ShownMdiArea room;
    QMdiArea& area = room.area;

private slots:
    void init() { QVERIFY(room.open(QSize(1000, 560))); }
    void cleanup() { room.close(); }

    // A window of a fixed size opened while a maximised one is active keeps
    // its size; a sizable one still follows the maximised one.
    void fixedSizeWindowIsNotMaximisedByTheActiveOne_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::newRow("fixed size") << true;
        QTest::newRow("sizable") << false;
    }
    void fixedSizeWindowIsNotMaximisedByTheActiveOne()
    {
        QFETCH(bool, fixed);
        WindowRegistry& registry = WindowRegistry::instance();
        registry.registerWindow(QStringLiteral("frmReport"), [] { return new QWidget; });
        registry.registerWindow(QStringLiteral("frmNext"), [fixed] {
            auto* w = new QWidget;
            if (fixed)
                w->setFixedSize(300, 200);
            else
                w->resize(300, 200);
            return w;
        });
        registry.show(QStringLiteral("frmReport"), WindowRegistry::OpenMode::Child);
        subWindowOf(registry.window(QStringLiteral("frmReport")))->showMaximized();
        registry.show(QStringLiteral("frmNext"), WindowRegistry::OpenMode::Child);
        QWidget* next = registry.window(QStringLiteral("frmNext"));
        QCOMPARE(area.activeSubWindow(), subWindowOf(next));
        QCOMPARE(subWindowOf(next)->isMaximized(), !fixed);
        if (fixed)
            QCOMPARE(next->size(), QSize(300, 200));
    }

    void windowNeverOpensLargerThanTheMainWindowsInside()
    {
        WindowRegistry& registry = WindowRegistry::instance();
        registry.registerWindow(QStringLiteral("frmTall"), [] {
            auto* w = new QWidget;
            w->resize(600, 2000);
            return w;
        });
        registry.show(QStringLiteral("frmTall"), WindowRegistry::OpenMode::Child);
        const QRect frame = subWindowOf(registry.window(QStringLiteral("frmTall")))->geometry();
        QVERIFY(frame.height() <= area.viewport()->height());
        QVERIFY(frame.width() >= 600);
    }

    // A modal window that is not a dialog holds its opener until it closes.
    void modalWindowHoldsItsOpenerUntilClosed()
    {
        WindowRegistry& registry = WindowRegistry::instance();
        registry.registerWindow(QStringLiteral("frmWork"), [] { return new QWidget; });
        QWidget* work = registry.window(QStringLiteral("frmWork"));

        {
            // In tests the prompt service answers for the user.
            testsupport::ScriptedPrompts prompts;
            prompts.windows.enqueue([](QWidget* w) { w->setProperty("EndTime", QStringLiteral("done")); });
            registry.show(QStringLiteral("frmWork"), WindowRegistry::OpenMode::Modal);
            QCOMPARE(prompts.windowsSeen, QList<QWidget*>{work});
            QCOMPARE(work->property("EndTime").toString(), QStringLiteral("done"));
            QVERIFY(work->isHidden());
        }

        // The program's own service waits in an event loop until the user
        // closes the window.
        bool closedBeforeReturn = false;
        QTimer::singleShot(50, work, [&] {
            QVERIFY(work->isVisible());
            QVERIFY(work->isModal());
            work->close();
            closedBeforeReturn = true;
        });
        registry.show(QStringLiteral("frmWork"), WindowRegistry::OpenMode::Modal);
        QVERIFY(closedBeforeReturn);
        QVERIFY(work->isHidden());
    }

    void closeAllStopsAtARefusal_data()
    {
        QTest::addColumn<QString>("refusing");
        QTest::newRow("all close") << "";
        QTest::newRow("a window inside refuses") << "frmInside";
        QTest::newRow("a window of its own refuses") << "frmOwn";
    }
    void closeAllStopsAtARefusal()
    {
        QFETCH(QString, refusing);
        WindowRegistry& registry = WindowRegistry::instance();
        testsupport::openTwoWindows(refusing);
        auto* report = area.addSubWindow(new QWidget); // a report viewer, not registered
        report->show();

        QCOMPARE(registry.closeAll(), refusing.isEmpty());
        if (refusing.isEmpty()) {
            QVERIFY(subWindowOf(registry.window(QStringLiteral("frmInside")))->isHidden());
            QVERIFY(registry.window(QStringLiteral("frmOwn"))->isHidden());
            QVERIFY(report->isHidden());
        } else {
            QWidget* kept = registry.window(refusing);
            QVERIFY(!(subWindowOf(kept) ? static_cast<QWidget*>(subWindowOf(kept)) : kept)->isHidden());
        }
    }
};

QTEST_MAIN(TestWindowRegistry)
#include "tst_window_registry.moc"
