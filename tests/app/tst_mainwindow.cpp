#include "app/CurrentUser.h"
#include "app/InnerWindows.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "app/forms/WindowClosing.h"
#include "app/frmInvMain.h"
#include "app/shell/LockKeys.h"
#include "app/reports/ReportLaunch.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"
#include "support/Windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using namespace app;
using testsupport::TestDb;

namespace {

// A list window and an entry window, as the commands open them inside the
// main window, and a report viewer as reports open theirs: maximised, gone
// when closed.
struct InnerWindows {
    frmInvMain& main;
    WindowRegistry& registry = WindowRegistry::instance();
    explicit InnerWindows(frmInvMain& m) : main(m)
    {
        registry.registerWindow(QStringLiteral("frmList"), [] {
            auto* w = new QWidget;
            w->setWindowTitle(QStringLiteral("Purchase Order"));
            auto* rows = new QStandardItemModel(12, 3, w);
            for (int r = 0; r < rows->rowCount(); ++r)
                rows->setItem(r, 0, new QStandardItem(QString::number(r + 1)));
            auto* grid = new QTableView;
            grid->setObjectName(QStringLiteral("grdList"));
            grid->setModel(rows);
            grid->setSelectionBehavior(QAbstractItemView::SelectRows);
            auto* layout = new QVBoxLayout(w);
            layout->addWidget(grid);
            layout->addWidget(new QPushButton(QStringLiteral("E&xit")));
            w->resize(420, 330);
            return w;
        });
        registry.registerWindow(QStringLiteral("frmEntry"), [] {
            auto* w = new QWidget;
            w->setWindowTitle(QStringLiteral("Purchase Requisition"));
            auto* layout = new QVBoxLayout(w);
            layout->addWidget(new QLineEdit);
            auto* exit = new QPushButton(QStringLiteral("E&xit"));
            exit->setObjectName(QStringLiteral("cmdExit"));
            QObject::connect(exit, &QPushButton::clicked, w, [w] { forms::closeWindow(w); });
            layout->addWidget(exit);
            w->resize(360, 240);
            return w;
        });
    }
    ~InnerWindows() { registry.reset(); }

    QWidget* open(const QString& name)
    {
        registry.show(name, WindowRegistry::OpenMode::Child);
        return registry.window(name);
    }
    static QMdiSubWindow* frameOf(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
    QTableView* grid() { return registry.window(QStringLiteral("frmList"))->findChild<QTableView*>(); }

    QMdiSubWindow* openViewer()
    {
        auto* viewer = new QWidget;
        viewer->setWindowTitle(QStringLiteral("Report"));
        (new QVBoxLayout(viewer))->addWidget(new QPushButton(QStringLiteral("&Print")));
        QMdiSubWindow* sub = main.mdiArea()->addSubWindow(viewer);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
        main.mdiArea()->setActiveSubWindow(sub);
        return sub;
    }

    // A click on a row of the list, where the user's pointer is.
    void clickRow(int row)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(grid()->model()->index(row, 0)).center());
    }

    // Frames that show without their window: an empty grey frame.
    QStringList emptyFrames() const
    {
        QStringList empty;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            if (sub->isVisible() && !(sub->widget() && sub->widget()->isVisible()))
                empty << sub->windowTitle();
        return empty;
    }

    // The windows the Window menu lists, as it lists them when opened.
    QStringList windowMenu() const
    {
        QMenu* menu = main.menuItem(QStringLiteral("mnuWindow"))->menu();
        emit menu->aboutToShow();
        QStringList entries;
        for (QAction* a : menu->actions())
            if (a->isCheckable())
                entries << a->text().section(QLatin1Char(' '), 1);
        return entries;
    }
};

// Records the shortcuts that reach the menu's items and keeps the items
// from running, so no command changes the scene under test.
class ShortcutCatcher : public QObject {
public:
    QStringList answered;
    QStringList ambiguous;

protected:
    bool eventFilter(QObject* item, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        (static_cast<QShortcutEvent*>(event)->isAmbiguous() ? ambiguous : answered) << item->objectName();
        return true;
    }
};

// Every item of the menus that has a shortcut, submenus included.
QList<QAction*> itemsWithShortcuts(const QList<QAction*>& actions)
{
    QList<QAction*> found;
    for (QAction* a : actions) {
        if (!a->shortcut().isEmpty())
            found << a;
        if (a->menu())
            found << itemsWithShortcuts(a->menu()->actions());
    }
    return found;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // The main window as a 1366x768 desktop shows it, loaded and on screen.
    static bool shownAtDesktopSize(frmInvMain& w)
    {
        if (!w.load())
            return false;
        w.resize(1358, 732);
        w.show();
        return QTest::qWaitForWindowExposed(&w);
    }

    struct LoggedIn {
        TestDb t = TestDb::fresh();
        clsCurrentUser user;
        LoggedIn(bool loadProgramOnce)
        {
            fixtures::hospital(*t.db, {{QStringLiteral("IsLoadProgram"), loadProgramOnce ? 1 : 0}});
            fixtures::addUser(*t.db, QStringLiteral("CLERK01"), QStringLiteral("4"), QStringLiteral("pw"),
                              QStringLiteral("Maria Santos"));
            if (!user.logIn(t.spec, QStringLiteral("CLERK01"), QStringLiteral("pw")))
                qFatal("log-in failed");
            session().reset();
            session().CurrentUser = &user;
            LoadHospitalInfo(*user.SQLConnection(), session());
        }
        ~LoggedIn() { session().CurrentUser = nullptr; }
        int logLines(const QString& prefix)
        {
            return t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLog WHERE LogText = ?"),
                                {prefix + QStringLiteral("Maria Santos")}).toInt();
        }
    };

private slots:
    void initTestCase()
    {
        // The windows of one case closing must not end the test program.
        QApplication::setQuitOnLastWindowClosed(false);
        fixtures::isolateSettings(dir.path());
        frmInvMain::setInstanceLockPath(dir.filePath(QStringLiteral("instance.lock")));
    }

    void secondCopyIsRefusedOnlyWhenTheSiteAsks_data()
    {
        QTest::addColumn<bool>("loadProgramOnce");
        QTest::addColumn<bool>("runs");
        QTest::newRow("IsLoadProgram set") << true << false;
        QTest::newRow("IsLoadProgram clear") << false << true;
    }
    void secondCopyIsRefusedOnlyWhenTheSiteAsks()
    {
        QFETCH(bool, loadProgramOnce);
        QFETCH(bool, runs);
        LoggedIn s(loadProgramOnce);
        testsupport::ScriptedPrompts prompts;
        QLockFile firstCopy(frmInvMain::instanceLockPath());
        QVERIFY(firstCopy.tryLock(0));
        {
            frmInvMain w;
            QCOMPARE(w.load(), runs);
            if (!runs) {
                QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Inventory program is Already Loaded")});
                QCOMPARE(prompts.seen[0].title, QStringLiteral("MESSAGE"));
            }
        }
        QCOMPARE(s.logLines(QStringLiteral("Login User : ")), runs ? 1 : 0);
        QCOMPARE(s.logLines(QStringLiteral("Logout User : ")), runs ? 1 : 0);
    }

    void loadFillsTheStatusBarAndLogsInAndOut()
    {
        LoggedIn s(true);
        testsupport::ScriptedPrompts prompts;
        {
            frmInvMain w;
            QVERIFY(w.load());
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("pnlUser"))->text(), QStringLiteral("     Maria Santos"));
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("pnlServer"))->text(), s.user.ServerName());
            QCOMPARE(w.windowTitle(), QStringLiteral("Inventory System"));
            QCOMPARE(s.logLines(QStringLiteral("Login User : ")), 1);
            QVERIFY(w.close());
            QCOMPARE(s.logLines(QStringLiteral("Logout User : ")), 1);
        }
        QCOMPARE(s.logLines(QStringLiteral("Logout User : ")), 1);
        QVERIFY(prompts.seen.isEmpty());
    }

    // Exit closes every open window before the session ends; a window that
    // refuses (an unsaved document) keeps the program and its session.
    void exitClosesEveryWindowFirst_data()
    {
        QTest::addColumn<QString>("refusing");
        QTest::newRow("every window closes") << "";
        QTest::newRow("a window of its own refuses") << "frmOwn";
    }
    void exitClosesEveryWindowFirst()
    {
        QFETCH(QString, refusing);
        LoggedIn s(false);
        testsupport::ScriptedPrompts prompts;
        WindowRegistry& registry = WindowRegistry::instance();
        {
            frmInvMain w;
            QVERIFY(w.load());
            w.show();
            testsupport::openTwoWindows(refusing);
            w.runCommand(QStringLiteral("mnuExit"));
            QCOMPARE(w.isHidden(), refusing.isEmpty());
            if (refusing.isEmpty()) {
                QVERIFY(registry.window(QStringLiteral("frmOwn"))->isHidden());
                QVERIFY(!app::isOpen(registry.window(QStringLiteral("frmInside"))));
                QVERIFY(w.mdiArea()->subWindowList().isEmpty());
            } else {
                QVERIFY(registry.window(refusing)->isVisible());
            }
            QCOMPARE(s.logLines(QStringLiteral("Logout User : ")), refusing.isEmpty() ? 1 : 0);
            registry.reset();
        }
        QCOMPARE(s.logLines(QStringLiteral("Logout User : ")), 1);
        QVERIFY(prompts.seen.isEmpty());
    }

    // Headless, the platform tells no lock key: the panels stay empty rather
    // than claim a state.
    void lockKeyPanelsShowOnlyAKnownState_data()
    {
        QTest::addColumn<int>("state"); // -1 unknown, 0 off, 1 on
        QTest::addColumn<QString>("text");
        QTest::newRow("on") << 1 << "CAPS";
        QTest::newRow("off") << 0 << "";
        QTest::newRow("unknown") << -1 << "";
    }
    void lockKeyPanelsShowOnlyAKnownState()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        const std::optional<bool> on = state < 0 ? std::nullopt : std::optional<bool>(state == 1);
        QCOMPARE(shell::lockPanelText(QStringLiteral("CAPS"), on), text);

        LoggedIn s(false);
        testsupport::ScriptedPrompts prompts;
        frmInvMain w;
        QVERIFY(w.load());
        for (const char* panel : {"pnlCaps", "pnlNum", "pnlIns"})
            QCOMPARE(w.findChild<QLabel*>(QLatin1String(panel))->text(), QString());
    }

    // Closing the main window logs out: the session's report work rows go.
    void logOutRemovesTheSessionsReportRows()
    {
        LoggedIn s(false);
        testsupport::ScriptedPrompts prompts;
        for (const QString& key : {ReportSessionKey(), QStringLiteral("another session")})
            fixtures::insert(*s.t.db, QStringLiteral("tbInvRptIssuance"), {{QStringLiteral("SessionKey"), key}});
        {
            frmInvMain w;
            QVERIFY(w.load());
            QVERIFY(w.close());
        }
        QCOMPARE(s.t.db->scalar(QStringLiteral("SELECT SessionKey FROM tbInvRptIssuance")).toString(),
                 QStringLiteral("another session"));
        QCOMPARE(s.t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRptIssuance")).toInt(), 1);
    }

    // Closed while maximised, then a maximised viewer opened and closed
    // over the list: nothing of the closed window shows, no empty frame
    // when the maximised windows are restored and no entry in the Window
    // menu, until it opens again: the same window, maximised as it was left.
    void aClosedWindowStaysClosedUntilOpenedAgain()
    {
        LoggedIn s(false);
        testsupport::ScriptedPrompts prompts;
        frmInvMain w;
        QVERIFY(shownAtDesktopSize(w));
        InnerWindows inner(w);
        inner.open(QStringLiteral("frmList"));
        QWidget* entry = inner.open(QStringLiteral("frmEntry"));
        QMdiSubWindow* frame = InnerWindows::frameOf(entry);
        frame->showMaximized();
        entry->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        QCoreApplication::processEvents();
        QVERIFY(!w.mdiArea()->subWindowList().contains(frame));

        inner.openViewer()->close();
        QCoreApplication::processEvents();
        inner.clickRow(2);
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            sub->showNormal();
        QCOMPARE(inner.emptyFrames(), QStringList());
        QCOMPARE(inner.windowMenu(), QStringList{QStringLiteral("Purchase Order")});

        QCOMPARE(inner.open(QStringLiteral("frmEntry")), entry);
        frame = InnerWindows::frameOf(entry);
        QVERIFY(frame && frame->isVisible() && entry->isVisible() && frame->isMaximized());
        QCOMPARE(w.mdiArea()->activeSubWindow(), frame);
        QCOMPARE(inner.windowMenu(), (QStringList{QStringLiteral("Purchase Order"), QStringLiteral("Purchase Requisition")}));
    }

    // A maximised viewer closing hands the front back to the list at once,
    // maximised as the window in front was; a click then selects the row
    // under the pointer and moves nothing. Over the maximised viewer, a
    // window opened is maximised too, so the menu bar's controls are its own.
    void aViewerClosingHandsTheFrontBackAtOnce_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("list where it opened") << false;
        QTest::newRow("list maximised") << true;
    }
    void aViewerClosingHandsTheFrontBackAtOnce()
    {
        QFETCH(bool, maximised);
        LoggedIn s(false);
        testsupport::ScriptedPrompts prompts;
        frmInvMain w;
        QVERIFY(shownAtDesktopSize(w));
        InnerWindows inner(w);
        QMdiSubWindow* list = InnerWindows::frameOf(inner.open(QStringLiteral("frmList")));
        if (maximised)
            list->showMaximized();

        inner.openViewer()->close();
        QCOMPARE(w.mdiArea()->activeSubWindow(), list);
        QCoreApplication::processEvents();
        QVERIFY(list->isMaximized());
        const QRect before = list->geometry();
        for (const int row : {4, 1}) {
            inner.clickRow(row);
            QCOMPARE(inner.grid()->currentIndex().row(), row);
            QCOMPARE(list->geometry(), before);
        }
        QMdiSubWindow* viewer = inner.openViewer();
        QMdiSubWindow* entry = InnerWindows::frameOf(inner.open(QStringLiteral("frmEntry")));
        QVERIFY(entry->isMaximized());
        QCOMPARE(w.mdiArea()->activeSubWindow(), entry);
        viewer->close();
    }

    // Every shown and enabled menu item answers its shortcut whatever window
    // is in front and wherever its focus is (a list, a button); a disabled or
    // hidden item does not. The inner window closes by Ctrl+F4.
    void everyMenuShortcutAnswersOverAnyWindow_data()
    {
        QTest::addColumn<QString>("window"); // empty: a report viewer
        QTest::addColumn<QString>("focus");
        QTest::newRow("a list, on its list") << "frmList" << "QTableView";
        QTest::newRow("a list, on a button") << "frmList" << "QPushButton";
        QTest::newRow("an entry window, on a button") << "frmEntry" << "QPushButton";
        QTest::newRow("a report viewer, on a button") << "" << "QPushButton";
    }
    void everyMenuShortcutAnswersOverAnyWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, focus);
        LoggedIn s(false);
        testsupport::ScriptedPrompts prompts;
        frmInvMain w;
        QVERIFY(shownAtDesktopSize(w));
        InnerWindows inner(w);
        inner.open(QStringLiteral("frmList"));
        QWidget* front = window.isEmpty() ? inner.openViewer()->widget() : inner.open(window);
        QWidget* target = nullptr;
        for (QWidget* c : front->findChildren<QWidget*>())
            if (c->inherits(qPrintable(focus)) && !target)
                target = c;
        QVERIFY(target);
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        target->setFocus();
        QVERIFY(target->hasFocus());

        // The rights of the user aside, every item is usable but one
        // disabled and one hidden, as rights and site rules leave them.
        const QList<QAction*> items = itemsWithShortcuts(w.menuBar()->actions());
        QVERIFY(items.size() >= 11);
        for (QAction* item : items)
            item->setEnabled(true);
        w.menuItem(QStringLiteral("mnuReturn"))->setEnabled(false);
        w.menuItem(QStringLiteral("mnuTerms"))->setVisible(false);
        ShortcutCatcher catcher;
        for (QAction* item : items)
            item->installEventFilter(&catcher);
        QStringList wrong;
        for (QAction* item : items) {
            catcher.answered.clear();
            catcher.ambiguous.clear();
            const QKeyCombination keys = item->shortcut()[0];
            QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
            const QStringList expected =
                item->isEnabled() && item->isVisible() ? QStringList{item->objectName()} : QStringList{};
            if (catcher.answered != expected || !catcher.ambiguous.isEmpty())
                wrong << QStringLiteral("%1 (%2): answered by [%3], ambiguous for [%4]")
                             .arg(item->shortcut().toString(), item->objectName(),
                                  catcher.answered.join(QLatin1Char('/')), catcher.ambiguous.join(QLatin1Char('/')));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QVERIFY(target->hasFocus());

        const QPointer<QMdiSubWindow> frame = w.mdiArea()->activeSubWindow();
        QTest::keyClick(target, Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(frame.isNull() || frame->isHidden());
    }

    // Restored from maximised or cascaded, a window lies inside the main
    // window's inside, its buttons within reach.
    void windowsStayInsideTheMainWindow()
    {
        LoggedIn s(false);
        testsupport::ScriptedPrompts prompts;
        frmInvMain w;
        QVERIFY(shownAtDesktopSize(w));
        InnerWindows inner(w);
        const QRect inside = w.mdiArea()->viewport()->rect();
        inner.open(QStringLiteral("frmList"));
        QMdiSubWindow* entry = InnerWindows::frameOf(inner.open(QStringLiteral("frmEntry")));
        QVERIFY(inside.contains(entry->geometry()));
        // Where the area's placing may leave a window: past both edges.
        entry->move(inside.width() - 150, inside.height() - 100);
        entry->showMaximized();
        entry->showNormal();
        QVERIFY2(inside.contains(entry->geometry()), qPrintable(QStringLiteral("restored at %1,%2").arg(entry->x()).arg(entry->y())));

        for (int i = 0; i < 12; ++i)
            inner.openViewer()->showNormal();
        w.runCommand(QStringLiteral("mnuWindowCascade"));
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            if (sub->isVisible())
                QVERIFY2(inside.contains(sub->geometry()), qPrintable(sub->windowTitle()));
    }

    void alertMovesOneChangedLetterAlongTheText()
    {
        const QString text = QStringLiteral("Purchase Request detected...");
        QCOMPARE(frmInvMain::alertCaption(text, 1), QStringLiteral("purchase Request detected..."));
        QCOMPARE(frmInvMain::alertCaption(text, 2), QStringLiteral("PUrchase Request detected..."));
        QCOMPARE(frmInvMain::alertCaption(text, 10), QStringLiteral("Purchase request detected..."));
        QCOMPARE(frmInvMain::alertCaption(text, 9), text); // a blank stays a blank
        QCOMPARE(frmInvMain::alertCaption(text, 28), text); // and so does a dot
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
