// Every window of the program as a new user meets it on the sample
// hospital, a 1366 x 768 screen and the main window maximised on it:
//  - each registered window can shrink to a size that, with its frame and
//    title bar, lies within the screen, or, for a window that opens inside
//    the main window, within the main window's inside (else its buttons are
//    out of reach, and maximising does not help);
//  - closing an entry window by its title bar does what its Exit does: asks
//    where Exit asks, closes at once where Exit does, and Exit leaves no
//    empty frame behind inside the main window.
#include "app/CurrentUser.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/frmInvMain.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"
#include "tools/SampleData.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

using app::Prompt;

namespace {

const QSize Screen(1366, 768);
// What a window manager adds around a window of its own: a title bar and
// a border on each side (generous, so a window that passes fits any).
const QSize OwnFrame(2 * 4, 32 + 4);

QString text(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The smallest size the window's layout and its own limits allow.
QSize smallest(const QWidget* w)
{
    return w->minimumSizeHint().expandedTo(w->minimumSize());
}

} // namespace

class TestProgramWindows : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    testsupport::TestDb t_;
    app::clsCurrentUser user_;
    std::unique_ptr<app::frmInvMain> main_;

    // The window opened as its menu item or list opens it: inside the main
    // window, or as a window of its own. Returns what the title bar belongs
    // to: the frame inside the main window, or the window itself.
    QWidget* open(const QString& name)
    {
        app::WindowRegistry& registry = app::WindowRegistry::instance();
        QWidget* w = registry.prepare(name);
        if (!w)
            return nullptr;
        if (qobject_cast<QDialog*>(w)) {
            w->show();
            return w;
        }
        registry.show(name, app::WindowRegistry::OpenMode::Child);
        return qobject_cast<QMdiSubWindow*>(w->parentWidget());
    }

private slots:
    void initTestCase()
    {
        fixtures::isolateProgram(folder_.path());
        t_ = testsupport::TestDb::fresh();
        sampledata::load(*t_.db);
        QVERIFY(fixtures::logIn(user_, t_.spec, QStringLiteral("ADMIN"), QStringLiteral("admin")));
        testsupport::ScriptedPrompts quiet;
        main_ = std::make_unique<app::frmInvMain>();
        QVERIFY(main_->load());
        main_->resize(Screen - OwnFrame);
        main_->show();
    }

    void cleanup() { app::WindowRegistry::instance().clear(); }

    void cleanupTestCase()
    {
        main_->hide();
        main_.reset();
        app::session().reset();
    }

    void everyWindowFitsTheScreen()
    {
        testsupport::ScriptedPrompts prompts;
        const QSize inside = main_->mdiArea()->viewport()->size();
        const QStringList names = app::WindowRegistry::instance().names();
        QVERIFY(names.size() > 20);
        // A list stays open, as at work: the next windows are placed beside it.
        QWidget* list = open(QStringLiteral("frmPOHeader"));
        QVERIFY(list);
        QStringList tooLarge;
        for (const QString& name : names) {
            if (name == QLatin1String("frmPOHeader"))
                continue;
            QWidget* titled = open(name);
            QVERIFY2(titled, qPrintable(name));
            const bool own = titled->isWindow();
            const QSize framed = own ? smallest(titled) + OwnFrame : smallest(titled);
            const QSize room = own ? Screen : inside;
            if (framed.width() > room.width() || framed.height() > room.height())
                tooLarge << QStringLiteral("%1: %2 with its title bar, %3 %4")
                                .arg(name, text(framed), own ? QStringLiteral("on a screen of")
                                                             : QStringLiteral("inside a main window of"),
                                     text(room));
            // Opened inside the main window, it shows whole where it is put.
            const QRect viewport = main_->mdiArea()->viewport()->rect();
            if (!own && !viewport.contains(titled->geometry()))
                tooLarge << QStringLiteral("%1: opened at %2,%3, %4, past the main window's inside of %5")
                                .arg(name)
                                .arg(titled->x())
                                .arg(titled->y())
                                .arg(text(titled->size()), text(viewport.size()));
            titled->hide();
        }
        list->hide();
        QVERIFY2(tooLarge.isEmpty(), qPrintable(tooLarge.join(QLatin1Char('\n'))));
    }

    void theCloseBoxDoesWhatExitDoes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("exit");     // the Exit or Close button
        QTest::addColumn<QString>("question"); // what Exit asks; empty: nothing
        const QString unsaved = QStringLiteral("Are you sure you want to exit without saving?");
        QTest::newRow("Stock Transfer In/Out asks") << "frmTransferInOut" << "cmdExit" << unsaved;
        QTest::newRow("Receiving Stock Entry asks") << "frmPurchaseRecording" << "cmdExit" << unsaved;
        QTest::newRow("Return To Supplier asks") << "frmReturnToSupplier" << "cmdExit" << unsaved;
        QTest::newRow("Adjust Physical Count asks")
            << "frmAdjustCount" << "cmdOption(1)" << "Are you sure you want to exit w/o saving?";
        QTest::newRow("the order entry closes unasked") << "frmPODetails" << "cmdClose" << QString();
        QTest::newRow("Item to Item Withdrawal closes unasked")
            << "frmTransferItem" << "cmdOption(1)" << QString();
    }
    void theCloseBoxDoesWhatExitDoes()
    {
        QFETCH(QString, window);
        QFETCH(QString, exit);
        QFETCH(QString, question);
        const QStringList asked = question.isEmpty() ? QStringList{} : QStringList{question};
        for (const bool byTitleBar : {true, false}) {
            for (const Prompt::Answer answer : {Prompt::Answer::No, Prompt::Answer::Yes}) {
                const QString how = QStringLiteral("%1, answered %2")
                                        .arg(byTitleBar ? QStringLiteral("title bar") : exit)
                                        .arg(answer == Prompt::Answer::Yes ? QStringLiteral("Yes")
                                                                           : QStringLiteral("No"));
                testsupport::ScriptedPrompts prompts;
                QWidget* titled = open(window);
                QVERIFY2(titled && titled->isVisible(), qPrintable(how));
                prompts.seen.clear();
                prompts.answers << answer;
                if (byTitleBar) {
                    titled->close();
                } else {
                    auto* button = titled->findChild<QAbstractButton*>(exit);
                    QVERIFY2(button, qPrintable(how));
                    button->click();
                }
                QVERIFY2(prompts.texts() == asked, qPrintable(how + QStringLiteral(": ") + prompts.texts().join(QStringLiteral(" / "))));
                // A No keeps the window as it was; otherwise it is gone, its
                // frame inside the main window too.
                const bool kept = !question.isEmpty() && answer == Prompt::Answer::No;
                QVERIFY2(titled->isVisible() == kept, qPrintable(how));
                titled->hide();
            }
        }
    }
};

QTEST_MAIN(TestProgramWindows)
#include "tst_program_windows.moc"
