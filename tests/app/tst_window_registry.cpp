#include "app/InnerWindows.h"
#include "app/Prompt.h"
#include "app/WindowRegistry.h"
#include "app/forms/WindowClosing.h"
#include "support/ScriptedPrompts.h"
#include "support/Windows.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace app;

namespace {
QMdiSubWindow* subWindowOf(QWidget* w)
{
    return qobject_cast<QMdiSubWindow*>(w->parentWidget());
}
// A dialog whose load step fills a box inside a frame: its size grows with
// what the load step wrote.
class FilledOnLoad : public QDialog {
    Q_OBJECT
public:
    QLabel* text = new QLabel;

    FilledOnLoad()
    {
        auto* frame = new QGroupBox(QStringLiteral("Figures"));
        (new QVBoxLayout(frame))->addWidget(text);
        (new QVBoxLayout(this))->addWidget(frame);
        layout()->activate();
    }
    Q_INVOKABLE void loadWindow() { text->setText(QString(80, QLatin1Char('W'))); }
};

} // namespace

// How the registry shows the windows the commands open.
class TestWindowRegistry : public QObject {
    Q_OBJECT
    testsupport::ShownMdiArea room;
    QMdiArea& area = room.area;

private slots:
    void init() { QVERIFY(room.open(QSize(1000, 560))); }
    void cleanup() { room.close(); }

    // A window opened while a maximised one is active opens maximised too,
    // fixed or sizable, so the menu bar's controls belong to the window in
    // front; restored, it has its own size.
    void windowOpenedOverAMaximisedOneIsMaximisedToo_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::newRow("fixed size") << true;
        QTest::newRow("sizable") << false;
    }
    void windowOpenedOverAMaximisedOneIsMaximisedToo()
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
        QVERIFY(subWindowOf(next)->isMaximized());
        subWindowOf(next)->showNormal();
        QVERIFY(subWindowOf(next)->width() < area.viewport()->width());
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

        // One that cannot shrink to the area opens at its top left corner.
        registry.registerWindow(QStringLiteral("frmHuge"), [] {
            auto* w = new QWidget;
            w->setMinimumSize(1200, 700);
            return w;
        });
        registry.show(QStringLiteral("frmTall"), WindowRegistry::OpenMode::Child);
        registry.show(QStringLiteral("frmHuge"), WindowRegistry::OpenMode::Child);
        QCOMPARE(subWindowOf(registry.window(QStringLiteral("frmHuge")))->pos(), QPoint(0, 0));
    }

    // A closed window leaves the area with its frame, so no restore shows
    // an empty frame; its next opening brings the same window back in a new
    // frame, where and as the user left it. Restored from maximised, no frame lies past the area's
    // edge, and none takes the menu's Ctrl+W for its Close.
    void aClosedWindowLeavesTheAreaUntilOpenedAgain_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("moved") << false;
        QTest::newRow("maximised") << true;
    }
    void aClosedWindowLeavesTheAreaUntilOpenedAgain()
    {
        QFETCH(bool, maximised);
        WindowRegistry& registry = WindowRegistry::instance();
        for (const QString& name : {QStringLiteral("frmList"), QStringLiteral("frmOther")})
            registry.registerWindow(name, [] {
                auto* w = new QWidget;
                w->resize(300, 200);
                return w;
            });
        registry.show(QStringLiteral("frmOther"), WindowRegistry::OpenMode::Child);
        registry.show(QStringLiteral("frmList"), WindowRegistry::OpenMode::Child);
        QWidget* list = registry.window(QStringLiteral("frmList"));
        QMdiSubWindow* frame = subWindowOf(list);
        if (maximised)
            frame->showMaximized();
        else
            frame->move(40, 30);
        const QRect left = frame->geometry();
        QVERIFY(forms::closeWindow(list));
        QCoreApplication::processEvents();
        QVERIFY(!area.subWindowList().contains(frame));
        for (QMdiSubWindow* sub : area.subWindowList()) {
            sub->showMaximized();
            sub->showNormal();
            QVERIFY(sub->widget()->isVisible());
            QVERIFY(area.viewport()->rect().contains(sub->geometry()));
            for (QAction* a : sub->actions())
                QVERIFY2(!a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)), qPrintable(a->text()));
        }

        registry.show(QStringLiteral("frmList"), WindowRegistry::OpenMode::Child);
        QCOMPARE(registry.window(QStringLiteral("frmList")), list);
        frame = subWindowOf(list);
        QVERIFY(frame && area.subWindowList().contains(frame));
        QVERIFY(frame->isVisible() && list->isVisible());
        QCOMPARE(frame->isMaximized(), maximised);
        QCOMPARE(frame->geometry(), left);

        // Placed past the area's edges, then maximised and restored.
        frame->showNormal();
        frame->move(area.viewport()->width() - 100, area.viewport()->height() - 50);
        frame->showMaximized();
        frame->showNormal();
        QVERIFY(area.viewport()->rect().contains(frame->geometry()));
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

    // A modal window shows at the size its load step's contents ask for,
    // not grown after it shows: a window manager places a window anew as it
    // grows, at times in the screen's corner with its title bar above it.
    void aModalWindowShowsAtTheSizeItsLoadStepAsksFor()
    {
        WindowRegistry& registry = WindowRegistry::instance();
        registry.registerWindow(QStringLiteral("frmFilled"), [] { return new FilledOnLoad; });
        auto* filled = static_cast<FilledOnLoad*>(registry.prepare(QStringLiteral("frmFilled")));
        testsupport::ScriptedPrompts prompts;
        int widthShown = 0;
        prompts.dialogs.enqueue([&](QDialog* d) {
            widthShown = d->width();
            return int(QDialog::Rejected);
        });
        registry.show(QStringLiteral("frmFilled"), WindowRegistry::OpenMode::Modal);
        QCOMPARE(prompts.dialogsSeen.size(), 1);
        QVERIFY2(widthShown >= filled->text->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(widthShown).arg(filled->text->sizeHint().width())));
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
            QVERIFY(!isOpen(registry.window(QStringLiteral("frmInside"))));
            QVERIFY(area.subWindowList().isEmpty());
            QVERIFY(registry.window(QStringLiteral("frmOwn"))->isHidden());
            QVERIFY(report->isHidden());
        } else {
            QVERIFY(isOpen(registry.window(refusing)));
        }
    }
};

QTEST_MAIN(TestWindowRegistry)
#include "tst_window_registry.moc"
