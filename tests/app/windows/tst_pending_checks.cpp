// What the user typed into a box and has not left yet is checked exactly
// when the user leaves it for another control of its window, or when a
// command of the window acts on it; never by going to another window, by
// the window's own title bar, nor by closing the window. A press acts once,
// on what the window has shown: the rest of a double click is not the next
// press, and a question answers only a press made after it showed. The
// sample hospital, its main window on a 1366 x 768 screen, real frames and
// real clicks.
#include "SampleProgram.h"
#include "app/InnerWindows.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/frmInvMain.h"
#include "app/shared/code_lists.h"
#include "report_engine/ReportView.h"
#include "stock/stock_procedures.h"
#include "support/DatabaseFaults.h"
#include "support/ScriptedPrompts.h"
#include "support/SystemMouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QMessageBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionTitleBar>
#include <QToolButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using app::Prompt;
using testsupport::SystemMouse;

namespace {

const QSize Screen(1366, 768);

// A window with a box whose check is left pending, and a command of the
// window that acts on it.
struct Scene {
    const char* item;     // the menu item that opens the window, or its list
    const char* window;   // the window's name
    const char* listNew;  // the list's button that opens the window; none: the menu item does
    const char* tableNew; // the window's own button that starts an entry; none: as opened
    std::function<void(QWidget*)> first; // what the user does first, if anything
    const char* box;
    const char* command;
    QChar letter; // the command's letter; none where it is not the button's alone
};

// What a command did, seen from the user's chair.
struct Outcome {
    QStringList said;     // messages, in order
    int searches = 0;     // look-ups and dialogs it opened
    bool stored = false;  // rows it changed
    bool printed = false; // a report viewer it opened
    bool closed = false;  // the window it closed
    bool keysInBox = false;
    QString boxHolds;
    bool ran = false;
};

// The tables any of these commands may write.
const QStringList EveryWritten{
    QStringLiteral("tbInvAdjustment"), QStringLiteral("tbInvent"),       QStringLiteral("tbInvStockCard"),
    QStringLiteral("tbInvMaster"),     QStringLiteral("tbInvWithdrawHeader"), QStringLiteral("tbInvWithdrawDetails"),
    QStringLiteral("tbInvRRHeader"),   QStringLiteral("tbInvRRDetails"), QStringLiteral("tbInvSupplier"),
    QStringLiteral("tbHospitalInfo"),  QStringLiteral("tbInvKitItems"),  QStringLiteral("tbInvCounter"),
    QStringLiteral("tbinvItemTransfer"), QStringLiteral("tbInvReqPaymentHeader"), QStringLiteral("tbInvUserSettings")};

void typeIntoBox(QLineEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

void enterCode(QWidget* window, const char* box, const char* code)
{
    auto* field = window->findChild<QLineEdit*>(QLatin1String(box));
    QVERIFY2(field, box);
    typeIntoBox(field, QLatin1String(code));
    QTest::keyClick(field, Qt::Key_Tab);
}

const std::vector<Scene>& scenes()
{
    const QChar none;
    const auto item00114 = [](QWidget* w) { enterCode(w, "txtProdCode", "00114"); };
    static const std::vector<Scene> all{
        {"mnuCount", "frmAdjustCount", nullptr, nullptr, item00114, "txtManualCount", "cmdOption(0)", QLatin1Char('S')},
        {"mnuCount", "frmAdjustCount", nullptr, nullptr, item00114, "txtManualCount", "cmdOption(3)", QLatin1Char('P')},
        {"mnuCount", "frmAdjustCount", nullptr, nullptr, {}, "txtProdCode", "cmdOption(0)", QLatin1Char('S')},
        {"mnuStockCard", "frmStockCard", nullptr, nullptr, {}, "txtProdCode", "cmdOK", QLatin1Char('O')},
        {"mnuItemWithdrawal", "frmTransferItem", nullptr, nullptr, {}, "txtProdCode", "cmdOption(0)", QLatin1Char('S')},
        // The tables' "&Search" shares the letter of "&Save".
        {"mnuProduct", "frmBuildProduct", nullptr, "cmdOptions(0)", {}, "txtMarkupIn", "cmdSave", none},
        {"mnuDeptProductTable", "frmBuildProductDept", nullptr, "cmdOptions(0)", {}, "txtMinimumStockLevel", "cmdSave",
         none},
        {"mnuSupplier", "frmBuildSupplier", nullptr, "cmdOptions(0)", {}, "txtTermCode", "cmdSave", none},
        {"mnuKitItems", "frmBuildKitItems", nullptr, "cmdOptions(0)", {}, "txtCode", "cmdSave", none},
        {"mnuWithdraw", "frmTransferInOut", "cmdOptions(0)", nullptr, {}, "txtWithdraw", "cmdSave", QLatin1Char('S')},
        {"mnuWithdraw", "frmTransferInOut", "cmdOptions(0)", nullptr, {}, "txtDocNum", "cmdSave", QLatin1Char('S')},
        {"mnuReturn", "frmReturnToSupplier", "cmdOptions(0)", nullptr, {}, "txtWithdraw", "cmdSave", QLatin1Char('S')},
        {"mnuPurchase", "frmPurchaseRecording", "cmdOptions(0)", nullptr,
         [](QWidget* w) { w->findChild<QAbstractButton*>(QStringLiteral("cmdConfirm"))->click(); }, "txtWithdraw",
         "cmdSave", QLatin1Char('S')},
        {"mnuReqPayment", "frmReqPaymentSupplier", "cmdOptions(0)", nullptr, {}, "txtSupplierCode", "cmdOptions(0)",
         QLatin1Char('O')},
        {"mnuPrintMRIS", "frmPrintMRIS", nullptr, nullptr, {}, "txtDocNum", "cmdOptions(0)", QLatin1Char('O')},
        {"mnuPrintInvoice", "frmPrintInvoice", nullptr, nullptr,
         [](QWidget* w) { enterCode(w, "txtSupplierCode", "1"); }, "txtDocNum", "cmdOptions(0)", QLatin1Char('O')},
        {"mnuSLBS", "frmPurchaseLedger_Supplier", nullptr, nullptr,
         [](QWidget* w) { w->findChild<QComboBox*>(QStringLiteral("cboLocation"))->setCurrentIndex(0); },
         "txtSupplierCode", "cmdOptions(0)", QLatin1Char('O')},
        {"mnuSetting", "frmOptions", nullptr, nullptr, {}, "txtMarkupIn", "cmdSave", QLatin1Char('S')},
    };
    return all;
}

const Scene* sceneOf(const QString& window, const QString& box, const QString& command)
{
    for (const Scene& s : scenes())
        if (QLatin1String(s.window) == window && QLatin1String(s.box) == box && QLatin1String(s.command) == command)
            return &s;
    return nullptr;
}

// The prompts of a scene: the window it plays in, when it opens modally,
// plays the scene as it opens; every other dialog (a look-up) is counted
// and cancelled.
struct ScenePrompts : testsupport::ScriptedPrompts {
    QString window;
    std::function<void(QWidget*)> play;
    int exec(QDialog* dialog) override
    {
        if (dialog->objectName() == window && play) {
            auto run = std::exchange(play, {});
            run(dialog);
            return dialog->result();
        }
        return ScriptedPrompts::exec(dialog);
    }
    void execWindow(QWidget* w) override
    {
        if (w->objectName() == window && play) {
            std::exchange(play, {})(w);
            w->close();
            return;
        }
        ScriptedPrompts::execWindow(w);
    }
};

} // namespace

class TestPendingChecks : public QObject {
    Q_OBJECT

    testsupport::SampleProgram program_;
    testsupport::TestDb& t_ = program_.t;
    std::unique_ptr<app::frmInvMain>& main_ = program_.main;

    template <typename T = QWidget>
    static T* control(QMdiSubWindow* frame, const QString& name)
    {
        return frame ? frame->widget()->findChild<T*>(name) : nullptr;
    }

    // Typed as the user types: a click into the box, what it held
    // selected, then the keys.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }

    // Goes to another window, as Ctrl+O does: the order list in front.
    void goElsewhere()
    {
        QMdiSubWindow* orders = program_.openByMenu(QStringLiteral("mnuPO"));
        QVERIFY2(orders && orders->widget()->objectName() == QLatin1String("frmPOHeader"), "the order list in front");
    }

    QStringList stored() { return testsupport::snapshot(*t_.db, EveryWritten); }

    int viewers() const
    {
        int n = 0;
        for (QMdiSubWindow* sub : program_.area()->subWindowList())
            if (QByteArray(sub->widget()->metaObject()->className()).contains("ReportViewer"))
                ++n;
        return n;
    }

    // The scene in the window as it opened: the user's first steps, the
    // box typed into and left pending, then the command.
    void play(const Scene& scene, QWidget* w, const QString& route, const QString& typed,
              testsupport::ScriptedPrompts& prompts, Outcome& seen)
    {
        seen.ran = true;
        const bool inside = app::frameOf(w) != nullptr;
        if (!inside) {
            w->show();
            QApplication::setActiveWindow(w);
        }
        if (scene.tableNew)
            QTest::mouseClick(w->findChild<QAbstractButton*>(QLatin1String(scene.tableNew)), Qt::LeftButton);
        if (scene.first)
            scene.first(w);
        auto* box = w->findChild<QLineEdit*>(QLatin1String(scene.box));
        auto* command = w->findChild<QAbstractButton*>(QLatin1String(scene.command));
        if (!box || !command || !box->isEnabled()) {
            seen.said << QStringLiteral("no box or command");
            return;
        }
        typeIntoBox(box, typed);
        if (route == QLatin1String("mouse") && inside)
            goElsewhere();
        prompts.seen.clear();
        prompts.dialogsSeen.clear();
        const QStringList before = testsupport::snapshot(*t_.db, EveryWritten);
        const int viewersBefore = viewers();
        if (route == QLatin1String("mouse")) {
            QTest::mouseClick(command, Qt::LeftButton);
            QTest::qWait(20);
        } else {
            box->setFocus();
            QTest::keyClick(box, scene.letter.toLatin1(), Qt::AltModifier);
            // A button's letter may press it as a click shown on screen,
            // which acts a tenth of a second later.
            QTest::qWait(150);
        }
        seen.said = prompts.texts();
        seen.searches = prompts.dialogsSeen.size();
        seen.stored = testsupport::snapshot(*t_.db, EveryWritten) != before;
        seen.printed = viewers() > viewersBefore;
        seen.closed = !app::isOpen(w);
        seen.keysInBox = QApplication::focusWidget() == box;
        seen.boxHolds = box->text();
    }

    // The rectangle of a part of the frame's own title bar (its buttons,
    // its caption), as the frame's style lays it out.
    static QRect titleBarPart(QMdiSubWindow* frame, QStyle::SubControl part)
    {
        QStyleOptionTitleBar bar;
        bar.initFrom(frame);
        bar.subControls = QStyle::SC_All;
        bar.titleBarFlags = frame->windowFlags();
        bar.titleBarState = frame->windowState();
        bar.state |= QStyle::State_Active;
        bar.text = frame->windowTitle();
        const int height = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame);
        bar.rect = QRect(0, 0, frame->width(), height);
        return frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, part, frame);
    }

    // The pointer brought over a part of the frame's title bar, from
    // elsewhere: the frame acts on the part the pointer is over as the
    // button goes down.
    static QPoint pointAt(QMdiSubWindow* frame, QStyle::SubControl part)
    {
        const QPoint at = titleBarPart(frame, part).center();
        QTest::mouseMove(frame, frame->rect().center());
        QTest::mouseMove(frame, at);
        return at;
    }

private slots:
    void initTestCase() { QVERIFY(program_.start(Screen - QSize(8, 36))); }

    void init() { QApplication::setActiveWindow(main_.get()); }

    void cleanup()
    {
        testsupport::ScriptedPrompts yes; // to leaving without saving
        program_.closeEveryInnerWindow();
        app::WindowRegistry::instance().clear();
    }

    void cleanupTestCase() { program_.stop(); }

    // A count saved by a double click is one Save: the first press stores
    // the count and clears the entry, showing nothing; the second press is
    // the rest of the same gesture, not a Save of the cleared entry (whose
    // "Invalid Product code..." would tell the user the count was not
    // stored). A second press after the double-click interval is a Save of
    // its own, refused as the cleared entry is.
    void aDoubleClickedSaveCountsOnce_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<QStringList>("said");
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QTest::newRow("double-clicked") << 90 << QStringList();
        QTest::newRow("pressed again after the interval")
            << interval + 150 << QStringList{QStringLiteral("Invalid Product code...")};
    }
    void aDoubleClickedSaveCountsOnce()
    {
        QFETCH(int, gapMs);
        QFETCH(QStringList, said);
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* count = program_.openByMenu(QStringLiteral("mnuCount"));
        auto* code = control<QLineEdit>(count, QStringLiteral("txtProdCode"));
        auto* manual = control<QLineEdit>(count, QStringLiteral("txtManualCount"));
        auto* save = control<QAbstractButton>(count, QStringLiteral("cmdOption(0)"));
        typeInto(code, QStringLiteral("00008"));
        QTest::keyClick(code, Qt::Key_Return);
        typeInto(manual, QStringLiteral("5"));
        const auto adjustments = [&] {
            return t_.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvAdjustment WHERE ItemID = ?"),
                                 {QStringLiteral("00008")})
                .toInt();
        };
        const int before = adjustments();
        SystemMouse::doubleClick(save, gapMs);
        QCoreApplication::processEvents();
        QCOMPARE(adjustments(), before + 1);
        QCOMPARE(prompts.texts(), said);
        QCOMPARE(code->text(), QString());
    }

    // Every press of a step button is a step of its own, however soon it
    // follows the one before, as a spin box's arrows are: the graph's Free
    // arrows and the viewer's page turners. A command beside them (the
    // viewer's Print) acts once for a double click, and again for a press
    // after the interval.
    void eachPressOfAStepButtonSteps_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("acts");
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        for (const auto& [gap, when] : {std::pair{90, "double-clicked"}, {interval + 150, "pressed again later"}}) {
            for (const char* step : {"udFreeUp", "udFreeDown", "cmdNextPage", "cmdPreviousPage"})
                QTest::addRow("%s, %s", step, when) << step << gap << 2;
            QTest::addRow("cmdPrint, %s", when) << "cmdPrint" << gap << (gap < interval ? 1 : 2);
        }
    }
    void eachPressOfAStepButtonSteps()
    {
        QFETCH(QString, button);
        QFETCH(int, gapMs);
        QFETCH(int, acts);
        testsupport::ScriptedPrompts prompts;
        QWidget* window = nullptr;
        std::function<int()> done;
        std::unique_ptr<report::ReportView> viewer;
        int printed = 0;
        if (button.startsWith(QLatin1String("udFree"))) {
            window = app::WindowRegistry::instance().prepare(
                QStringLiteral("frmGraphCons"),
                {{"ItemCode", QStringLiteral("00008")},
                 {"LocationID", t_.db->scalar(QStringLiteral("SELECT MIN(LocationID) FROM tbInvent WHERE ItemID = ?"),
                                              {QStringLiteral("00008")})},
                 {"StartDate", QString()}, {"EndDate", QString()},
                 {"Free", 5}, {"PORecordNumber", 0}, {"PONumber", QStringLiteral("New")}});
            QVERIFY(window);
            window->show();
            auto* free = window->findChild<QLineEdit*>(QStringLiteral("txtFree"));
            QVERIFY(free);
            QCOMPARE(free->text(), QStringLiteral("5"));
            const int by = button.endsWith(QLatin1String("Up")) ? 1 : -1;
            done = [free, by] { return (free->text().toInt() - 5) * by; };
        } else {
            viewer = std::make_unique<report::ReportView>();
            auto pages = std::make_shared<report::Document>();
            pages->pageSize = QSizeF(210, 297);
            pages->pages.resize(6);
            viewer->setDocument(pages);
            const bool back = button == QLatin1String("cmdPreviousPage");
            viewer->showPage(back ? 5 : 0);
            connect(viewer.get(), &report::ReportView::printRequested, this, [&printed] { ++printed; });
            viewer->show();
            window = viewer.get();
            done = [&, back] {
                return button == QLatin1String("cmdPrint") ? printed : back ? 5 - viewer->currentPage()
                                                                            : viewer->currentPage();
            };
        }
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* pressed = window->findChild<QAbstractButton*>(button);
        QVERIFY(pressed);
        SystemMouse::doubleClick(pressed, gapMs);
        QCoreApplication::processEvents();
        const int got = done();
        window->close();
        QCOMPARE(got, acts);
        QCOMPARE(prompts.texts(), QStringList());
    }

    // An item shown and its count accepted, then another code typed over
    // it without leaving the box: the count's Save, from another window or
    // by its letter, shows the item the code names and stores nothing; the
    // user, seeing it, saves the count over it or not.
    void aRetypedItemShowsBeforeAnythingIsStored_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Save clicked from another window") << "mouse";
        QTest::newRow("Alt+S in the box") << "letter";
        QTest::newRow("Save clicked in the window") << "click";
        QTest::newRow("Save double-clicked") << "double";
    }
    void aRetypedItemShowsBeforeAnythingIsStored()
    {
        QFETCH(QString, route);
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* count = program_.openByMenu(QStringLiteral("mnuCount"));
        auto* code = control<QLineEdit>(count, QStringLiteral("txtProdCode"));
        auto* manual = control<QLineEdit>(count, QStringLiteral("txtManualCount"));
        auto* onHand = control<QLineEdit>(count, QStringLiteral("txtOnHand"));
        auto* save = control<QAbstractButton>(count, QStringLiteral("cmdOption(0)"));
        typeInto(code, QStringLiteral("00233"));
        QTest::keyClick(code, Qt::Key_Tab);
        QCOMPARE(onHand->text(), QStringLiteral("29"));
        typeInto(manual, QStringLiteral("7"));
        QTest::keyClick(manual, Qt::Key_Tab);
        typeInto(code, QStringLiteral("00248"));
        const QString location = app::comboCode(control<QComboBox>(count, QStringLiteral("cboLocation")));
        const auto onHandOf = [&](const char* item) {
            return t_.db->scalar(QStringLiteral("SELECT OnHand FROM tbInvent WHERE ItemID = ? AND LocationID = ?"),
                                 {QLatin1String(item), location})
                .toDouble();
        };
        const double shown = onHandOf("00248");
        const QStringList before = stored();
        if (route == QLatin1String("mouse")) {
            goElsewhere();
            QTest::mouseClick(save, Qt::LeftButton);
        } else if (route == QLatin1String("letter")) {
            QTest::keyClick(code, Qt::Key_S, Qt::AltModifier);
        } else if (route == QLatin1String("double")) {
            // The second press is the same gesture as the first.
            SystemMouse::doubleClick(save);
        } else {
            QTest::mouseClick(save, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        QCOMPARE(prompts.texts(), QStringList{});
        QCOMPARE(stored(), before);
        QCOMPARE(onHand->text(), QString::number(shown));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(code));

        // Seen, saved: the count stands for the item shown.
        SystemMouse::click(save, QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QCOMPARE(prompts.texts(), QStringList{});
        QCOMPARE(onHandOf("00248"), 7.0);
        QCOMPARE(onHandOf("00233"), 29.0);
    }

    // Exit answered No keeps the window with what its box holds, unchecked
    // (Exit leaves a box without checking it): Save then refuses it.
    void exitAnsweredNoLeavesTheCheckToSave_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("abc") << "abc";
        QTest::newRow("emptied") << "";
    }
    void exitAnsweredNoLeavesTheCheckToSave()
    {
        QFETCH(QString, typed);
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* count = program_.openByMenu(QStringLiteral("mnuCount"));
        auto* code = control<QLineEdit>(count, QStringLiteral("txtProdCode"));
        auto* manual = control<QLineEdit>(count, QStringLiteral("txtManualCount"));
        typeInto(code, QStringLiteral("00114"));
        QTest::keyClick(code, Qt::Key_Tab);
        typeInto(manual, typed);
        const QStringList before = stored();
        prompts.answers << Prompt::Answer::No;
        QTest::mouseClick(control<QAbstractButton>(count, QStringLiteral("cmdOption(1)")), Qt::LeftButton);
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Are you sure you want to exit w/o saving?")});
        prompts.seen.clear();
        QTest::mouseClick(control<QAbstractButton>(count, QStringLiteral("cmdOption(0)")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Invalid entry...")});
        QCOMPARE(stored(), before);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(manual));
    }

    // The frame's own title bar, with the window in its normal size and a
    // box holding what its check refuses (the count's Manual Count) or
    // would search for (the stock card's partial code): each button and
    // the caption do what they do, nothing is said and nothing searched;
    // leaving the box for another of its window's controls still checks it.
    void theFramesTitleBarChecksNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("onLeaving");
        QTest::addColumn<QString>("press");
        const QList<std::tuple<const char*, const char*, const char*, const char*>> windows{
            {"mnuCount", "txtManualCount", "abc", "Invalid entry..."},
            {"mnuStockCard", "txtProdCode", "001", "Product Search"},
        };
        for (const auto& [item, box, typed, onLeaving] : windows)
            for (const char* press : {"maximise", "minimise", "close", "caption click", "caption double-click"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(item), QLatin1String(press))))
                    << item << box << typed << onLeaving << press;
    }
    void theFramesTitleBarChecksNothing()
    {
        QFETCH(QString, item);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, onLeaving);
        QFETCH(QString, press);
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* frame = program_.openByMenu(item);
        QVERIFY(frame && !frame->isMaximized());
        QWidget* window = frame->widget();
        const QPointer<QMdiSubWindow> kept(frame);
        auto* field = control<QLineEdit>(frame, box);
        QVERIFY(field);
        typeInto(field, typed);
        prompts.answers << Prompt::Answer::No; // not leaving without saving, where Exit asks

        const auto part = [&](QStyle::SubControl sub) { return pointAt(frame, sub); };
        if (press == QLatin1String("maximise"))
            QTest::mouseClick(frame, Qt::LeftButton, {}, part(QStyle::SC_TitleBarMaxButton));
        else if (press == QLatin1String("minimise"))
            QTest::mouseClick(frame, Qt::LeftButton, {}, part(QStyle::SC_TitleBarMinButton));
        else if (press == QLatin1String("close"))
            QTest::mouseClick(frame, Qt::LeftButton, {}, part(QStyle::SC_TitleBarCloseButton));
        else if (press == QLatin1String("caption click"))
            QTest::mouseClick(frame, Qt::LeftButton, {}, part(QStyle::SC_TitleBarLabel));
        else {
            const QPoint at = part(QStyle::SC_TitleBarLabel);
            QTest::mouseClick(frame, Qt::LeftButton, {}, at);
            QTest::mouseDClick(frame, Qt::LeftButton, {}, at);
        }
        QTest::qWait(50);

        // Only the question Exit asks, where it asks one.
        const bool closing = press == QLatin1String("close");
        const bool asks = item == QLatin1String("mnuCount");
        QCOMPARE(prompts.texts(), closing && asks ? QStringList{QStringLiteral("Are you sure you want to exit w/o saving?")}
                                                  : QStringList{});
        QCOMPARE(prompts.dialogsSeen.size(), 0);
        QCOMPARE(app::isOpen(window), !closing || asks);
        if (closing && !asks)
            return;
        QVERIFY(kept);
        QCOMPARE(frame->isMaximized(), press == QLatin1String("maximise") || press == QLatin1String("caption double-click"));
        QCOMPARE(frame->isMinimized(), press == QLatin1String("minimise"));
        QCOMPARE(field->text(), typed.toUpper());

        // Back in the window, the user leaves the box for another control.
        if (frame->isMinimized())
            frame->showNormal();
        program_.area()->setActiveSubWindow(frame);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        QTest::keyClick(field, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (onLeaving == QLatin1String("Product Search"))
            QCOMPARE(prompts.dialogsSeen.size(), 1);
        else
            QCOMPARE(prompts.texts().value(prompts.texts().size() - 1), onLeaving);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
    }

    // Closing a window abandons what its boxes hold: by Ctrl+F4, by its
    // title bar's close button or by its own Exit, with a code half-typed,
    // no check runs, no search opens and nothing is said but the question
    // Exit asks, where it asks one.
    void closingAWindowChecksNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("exit");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("start"); // the window's button that starts the entry, if any
        const QList<std::tuple<const char*, const char*, const char*, const char*, const char*, const char*>> windows{
            {"mnuItemWithdrawal", "txtProdCode", "ZZZ", "cmdOption(1)", "", ""},
            {"mnuItemWithdrawal", "txtProdCode", "00114", "cmdOption(1)", "", ""},
            {"mnuStockCard", "txtProdCode", "QQQ", "cmdClose", "", ""},
            {"mnuCount", "txtProdCode", "001", "cmdOption(1)", "Are you sure you want to exit w/o saving?", ""},
            {"mnuCount", "txtManualCount", "abc", "cmdOption(1)", "Are you sure you want to exit w/o saving?", ""},
            // Close discards an edit of a table without a question.
            {"mnuProduct", "txtSupplierCode", "INC", "cmdOptions(4)", "", "cmdOptions(0)"},
        };
        for (const auto& [item, box, typed, exit, asked, start] : windows)
            for (const char* how : {"Ctrl+F4", "close button", "Exit"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 %3, %4")
                                             .arg(QLatin1String(item), QLatin1String(box), QLatin1String(typed),
                                                  QLatin1String(how))))
                    << item << box << typed << exit << asked << how << start;
    }
    void closingAWindowChecksNothing()
    {
        QFETCH(QString, item);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, exit);
        QFETCH(QString, asked);
        QFETCH(QString, how);
        QFETCH(QString, start);
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* frame = program_.openByMenu(item);
        QVERIFY(frame);
        QWidget* window = frame->widget();
        if (!start.isEmpty())
            QTest::mouseClick(control<QAbstractButton>(frame, start), Qt::LeftButton);
        auto* field = control<QLineEdit>(frame, box);
        QVERIFY(field);
        if (box == QLatin1String("txtManualCount")) {
            // The item first, as the user shows it.
            typeInto(control<QLineEdit>(frame, QStringLiteral("txtProdCode")), QStringLiteral("00114"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const QStringList before = stored();
        typeInto(field, typed);
        prompts.seen.clear();
        prompts.dialogsSeen.clear();

        if (how == QLatin1String("Ctrl+F4")) {
            QTest::keyClick(field, Qt::Key_F4, Qt::ControlModifier);
        } else if (how == QLatin1String("close button")) {
            QTest::mouseClick(frame, Qt::LeftButton, {}, pointAt(frame, QStyle::SC_TitleBarCloseButton));
        } else {
            QTest::mouseClick(control<QAbstractButton>(frame, exit), Qt::LeftButton);
        }
        QTest::qWait(50);
        QCOMPARE(prompts.texts(), asked.isEmpty() ? QStringList{} : QStringList{asked});
        QCOMPARE(prompts.dialogsSeen.size(), 0);
        QVERIFY(!app::isOpen(window));
        QCOMPARE(stored(), before);
    }

    // Every window that checks a box, each command of it that acts on the
    // box, the box holding what its check refuses and left pending: the
    // window's command clicked with the mouse (for a window inside the main
    // window, after another window was brought to the front; a modal one
    // keeps the front), or pressed by its letter while the keys are in the
    // box. The refusal is said (or the look-up of what was typed opens and
    // is cancelled), nothing is stored or printed, and the keys are back in
    // the box, which holds what was typed. With a value the check accepts,
    // the command goes on and does its work; a check that loads what its
    // box names only shows it, and the command waits for the next press.
    void aCommandSettlesWhatItsWindowLeftPending_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<int>("searches");
        // What follows: refused; or the command's work: stores, prints,
        // closes, opens (another window), said (its own message); or loads.
        QTest::addColumn<QString>("then");
        struct Case {
            const char* window;
            const char* box;
            const char* command;
            const char* typed;
            QStringList said;
            int searches;
            const char* then;
        };
        const QString invalid = QStringLiteral("Invalid entry...");
        const QList<Case> cases{
            {"frmAdjustCount", "txtManualCount", "cmdOption(0)", "abc", {invalid}, 0, "refused"},
            {"frmAdjustCount", "txtManualCount", "cmdOption(0)", "", {invalid}, 0, "refused"},
            {"frmAdjustCount", "txtManualCount", "cmdOption(0)", "2.5E13", {invalid}, 0, "refused"},
            {"frmAdjustCount", "txtManualCount", "cmdOption(0)", "150", {}, 0, "stores"},
            {"frmAdjustCount", "txtManualCount", "cmdOption(3)", "abc", {invalid}, 0, "refused"},
            {"frmAdjustCount", "txtManualCount", "cmdOption(3)", "7", {}, 0, "prints"},
            {"frmAdjustCount", "txtProdCode", "cmdOption(0)", "99999", {}, 1, "refused"},
            {"frmAdjustCount", "txtProdCode", "cmdOption(0)", "00248", {}, 0, "loads"},
            {"frmStockCard", "txtProdCode", "cmdOK", "99999", {}, 1, "refused"},
            {"frmTransferItem", "txtProdCode", "cmdOption(0)", "99999", {}, 1, "refused"},
            {"frmTransferItem", "txtProdCode", "cmdOption(0)", "00211", {}, 0, "loads"},
            {"frmBuildProduct", "txtMarkupIn", "cmdSave", "abc", {QStringLiteral("Invalid In-patient Markup...")}, 0,
             "refused"},
            {"frmBuildProduct", "txtMarkupIn", "cmdSave", "35", {QStringLiteral("Invalid Product Name...")}, 0, "said"},
            {"frmBuildProductDept", "txtMinimumStockLevel", "cmdSave", "abc",
             {QStringLiteral("Invalid Minimum Stock Level...")}, 0, "refused"},
            {"frmBuildProductDept", "txtMinimumStockLevel", "cmdSave", "10", {QStringLiteral("Invalid Item Code...")}, 0,
             "said"},
            {"frmBuildSupplier", "txtTermCode", "cmdSave", "9", {}, 1, "refused"},
            {"frmBuildSupplier", "txtTermCode", "cmdSave", "3", {QStringLiteral("Invalid Supplier Name...")}, 0, "said"},
            {"frmTransferInOut", "txtWithdraw", "cmdSave", "abc", {invalid}, 0, "refused"},
            {"frmTransferInOut", "txtWithdraw", "cmdSave", "5", {QStringLiteral("Invalid target location...")}, 0,
             "said"},
            // A number no document has loads nothing: Save acts at once.
            {"frmTransferInOut", "txtDocNum", "cmdSave", "CW-009999", {QStringLiteral("Invalid target location...")}, 0,
             "said"},
            {"frmReturnToSupplier", "txtWithdraw", "cmdSave", "abc", {invalid}, 0, "refused"},
            {"frmReturnToSupplier", "txtWithdraw", "cmdSave", "0", {QStringLiteral("Invalid document number...")}, 0,
             "said"},
            {"frmPurchaseRecording", "txtWithdraw", "cmdSave", "abc", {invalid}, 0, "refused"},
            {"frmPurchaseRecording", "txtWithdraw", "cmdSave", "5",
             {QStringLiteral("You have not entered any items yet.")}, 0, "said"},
            {"frmReqPaymentSupplier", "txtSupplierCode", "cmdOptions(0)", "ZZZ", {}, 1, "refused"},
            {"frmReqPaymentSupplier", "txtSupplierCode", "cmdOptions(0)", "1", {}, 1, "opens"},
            {"frmPrintMRIS", "txtDocNum", "cmdOptions(0)", "XYZ", {QStringLiteral("MRIS number does not exist...")}, 0,
             "refused"},
            {"frmPrintMRIS", "txtDocNum", "cmdOptions(0)", "CW-000002", {}, 0, "prints"},
            {"frmPrintInvoice", "txtDocNum", "cmdOptions(0)", "XYZ", {QStringLiteral("Invoice number does not exist...")},
             0, "refused"},
            {"frmPrintInvoice", "txtDocNum", "cmdOptions(0)", "SI-10231", {}, 0, "prints"},
            {"frmPurchaseLedger_Supplier", "txtSupplierCode", "cmdOptions(0)", "ZZZ", {}, 1, "refused"},
            {"frmPurchaseLedger_Supplier", "txtSupplierCode", "cmdOptions(0)", "1", {}, 0, "prints"},
            {"frmBuildKitItems", "txtCode", "cmdSave", "99999", {}, 1, "refused"},
            {"frmBuildKitItems", "txtCode", "cmdSave", "00114", {}, 0, "loads"},
            {"frmOptions", "txtMarkupIn", "cmdSave", "abc", {invalid}, 0, "refused"},
            {"frmOptions", "txtMarkupIn", "cmdSave", "36", {}, 0, "closes"},
        };
        for (const Case& c : cases)
            for (const char* route : {"mouse", "letter"}) {
                if (QLatin1String(route) == QLatin1String("letter")
                    && sceneOf(QLatin1String(c.window), QLatin1String(c.box), QLatin1String(c.command))->letter.isNull())
                    continue;
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3, %4 by %5")
                                             .arg(QLatin1String(c.window), QLatin1String(c.box),
                                                  QLatin1String(c.typed).isEmpty() ? QStringLiteral("emptied")
                                                                                   : QLatin1String(c.typed),
                                                  QLatin1String(c.command), QLatin1String(route))))
                    << c.window << c.box << c.command << route << c.typed << c.said << c.searches << c.then;
            }
    }
    void aCommandSettlesWhatItsWindowLeftPending()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, command);
        QFETCH(QString, route);
        QFETCH(QString, typed);
        QFETCH(QStringList, said);
        QFETCH(int, searches);
        QFETCH(QString, then);
        const Scene* scene = sceneOf(window, box, command);
        QVERIFY(scene);
        const int viewersBefore = viewers();

        Outcome seen;
        ScenePrompts prompts;
        prompts.window = window;
        prompts.play = [&](QWidget* w) { play(*scene, w, route, typed, prompts, seen); };
        QMdiSubWindow* opened = program_.openByMenu(QLatin1String(scene->item));
        if (scene->listNew) {
            QVERIFY(opened);
            QTest::mouseClick(control<QAbstractButton>(opened, QLatin1String(scene->listNew)), Qt::LeftButton);
        } else if (prompts.play && opened && opened->widget()->objectName() == window) {
            std::exchange(prompts.play, {})(opened->widget());
        }
        QVERIFY2(seen.ran, "the window opened and the scene was played");

        QCOMPARE(seen.said, said);
        QCOMPARE(seen.searches, searches);
        QCOMPARE(seen.stored, then == QLatin1String("stores"));
        QCOMPARE(seen.printed || viewers() > viewersBefore, then == QLatin1String("prints"));
        const bool refused = then == QLatin1String("refused");
        if (then == QLatin1String("closes") || refused)
            QCOMPARE(seen.closed, !refused);
        if (refused || then == QLatin1String("loads")) {
            QVERIFY2(seen.keysInBox, "the keys are back in the box");
            if (refused)
                QCOMPARE(seen.boxHolds, typed.toUpper());
    }
    }

    // A partial supplier name left in the product's Supplier box, then Save
    // pressed: the press's way to Save runs the box's check, whose supplier
    // list takes the mouse's release while the user picks. The pick
    // accepted, the press acts once, and Save is not left drawn pressed.
    void aLookUpAnsweredOnThePressesWayLeavesNoButtonPressed()
    {
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* frame = program_.openByMenu(QStringLiteral("mnuProduct"));
        auto* search = control<QLineEdit>(frame, QStringLiteral("txtSearch"));
        typeInto(search, QStringLiteral("00248"));
        QTest::keyClick(search, Qt::Key_Return);
        QTest::mouseClick(control<QAbstractButton>(frame, QStringLiteral("cmdOptions(1)")), Qt::LeftButton);
        auto* supplier = control<QLineEdit>(frame, QStringLiteral("txtSupplierCode"));
        auto* save = control<QAbstractButton>(frame, QStringLiteral("cmdSave"));
        QVERIFY(supplier && supplier->isVisible() && save);
        const QVariant greenfield =
            t_.db->scalar(QStringLiteral("SELECT SupplierID FROM tbInvSupplier WHERE SupplierName LIKE ?"),
                          {QStringLiteral("GREENFIELD%")});
        QVERIFY(!greenfield.isNull());
        typeInto(supplier, QStringLiteral("INC"));

        // The list is a real modal window: the release, given while it is
        // up, does not reach Save.
        prompts.dialogs << [&](QDialog* list) {
            QTimer::singleShot(0, list, [&, list] {
                SystemMouse::release(save, 50);
                // Nothing starts with INC: the user searches again and picks.
                list->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(QStringLiteral("GREENFIELD"));
                QTest::mouseClick(list->findChild<QAbstractButton*>(QStringLiteral("cmdSearch")), Qt::LeftButton);
                QTest::mouseClick(list->findChild<QAbstractButton*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
            });
            return list->exec();
        };
        const QStringList before = stored();
        SystemMouse::press(save);
        QTest::qWait(50);
        QCOMPARE(prompts.dialogsSeen.size(), 1);
        QVERIFY2(!save->isDown(), "Save is not left drawn pressed");
        QCOMPARE(t_.db->scalar(QStringLiteral("SELECT SupplierID FROM tbInvMaster WHERE ItemID = ?"),
                               {QStringLiteral("00248")}),
                 greenfield);
        QVERIFY(stored() != before);
        QCOMPARE(prompts.texts(), QStringList{});
    }

    // The stock card of one item listed, another code typed over it and
    // not left: View Summary and Print Stock Card look the typed code up and
    // show its item, and the summary is that one item's, caption and figures.
    void theStockCardSummaryIsOneItems_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("View Summary") << "cmdSummary";
        QTest::newRow("Print Stock Card") << "cmdPrint";
    }
    void theStockCardSummaryIsOneItems()
    {
        QFETCH(QString, command);
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* card = program_.openByMenu(QStringLiteral("mnuStockCard"));
        auto* code = control<QLineEdit>(card, QStringLiteral("txtProdCode"));
        auto* name = control<QLineEdit>(card, QStringLiteral("txtProdName"));
        const QDate from(2026, 1, 1);
        control<QDateEdit>(card, QStringLiteral("txtStartDate"))->setDate(from);
        const QDate to = control<QDateEdit>(card, QStringLiteral("txtEndDate"))->date();
        const QString location = app::comboCode(control<QComboBox>(card, QStringLiteral("cboLocation")));
        typeInto(code, QStringLiteral("00233"));
        QTest::keyClick(code, Qt::Key_Tab);
        QTest::mouseClick(control<QAbstractButton>(card, QStringLiteral("cmdOK")), Qt::LeftButton);
        const auto nameOf = [&](const char* item) {
            const std::vector<db::Row> rows = t_.db->select(
                QStringLiteral("SELECT ItemName, ItemDesc FROM tbInvMaster WHERE ItemID = ?"), {QLatin1String(item)});
            return rows.front().text(QStringLiteral("ItemName")).trimmed() + QLatin1Char(' ')
                   + rows.front().text(QStringLiteral("ItemDesc")).trimmed();
        };
        QCOMPARE(name->text(), nameOf("00233"));
        typeInto(code, QStringLiteral("00248"));

        QString caption;
        QStringList figures;
        prompts.dialogs << [&](QDialog* summary) {
            caption = summary->windowTitle();
            for (int i : {0, 7})
                figures << summary->findChild<QLineEdit*>(QStringLiteral("txtQuantity(%1)").arg(i))->text()
                        << summary->findChild<QLineEdit*>(QStringLiteral("txtCost(%1)").arg(i))->text();
            return int(QDialog::Rejected);
        };
        const int viewersBefore = viewers();
        QTest::mouseClick(control<QAbstractButton>(card, command), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(name->text(), nameOf("00248"));
        if (command == QLatin1String("cmdPrint")) {
            QCOMPARE(viewers(), viewersBefore + 1);
            return;
        }
        QCOMPARE(caption, nameOf("00248"));
        const db::Row own = stock::sp_Inv_StockCardSummary(*t_.db, location, QStringLiteral("00248"), from, to).front();
        const auto shown = [](double v, bool money) {
            return money ? QLocale(QLocale::English, QLocale::UnitedStates).toString(v, 'f', 4) : QString::number(v);
        };
        QCOMPARE(figures, (QStringList{shown(own.number(QStringLiteral("QtyWithdrawn")), false),
                                      shown(own.number(QStringLiteral("CostWithdrawn")), true),
                                      shown(own.number(QStringLiteral("QtyAdjust1")), false),
                                      shown(own.number(QStringLiteral("CostAdjust1")), true)}));
    }

    // The sample's pending transfer whose boxes of syringes are tagged to
    // arrive as pieces, posted with the program's real questions: Yes
    // double-clicked on the first question answers only it; the second
    // press lands on the question that opens under the pointer and answers
    // nothing, so the boxes arrive as boxes when the user, having read it,
    // answers No.
    void aDoubleClickedYesAnswersOnlyItsQuestion()
    {
        QMdiSubWindow* list = program_.openByMenu(QStringLiteral("mnuWithdraw"));
        QVERIFY(list && list->widget()->objectName() == QLatin1String("frmWithdrawHeader"));
        auto* grid = list->widget()->findChild<QTableView*>();
        QVERIFY(grid);
        const QString document = QStringLiteral("CW-000003");
        int row = -1;
        for (int r = 0; r < grid->model()->rowCount() && row < 0; ++r)
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->model()->index(r, c).data().toString() == document)
                    row = r;
        QVERIFY2(row >= 0, "CW-000003 is listed");
        grid->setCurrentIndex(grid->model()->index(row, 0));
        const QString pharmacy =
            t_.db->scalar(QStringLiteral("SELECT TargetLocationID FROM tbInvWithdrawHeader WHERE TransNum = ?"),
                          {document})
                .toString();

        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QStringList asked;
        bool tagQuestionStayed = false;
        // Each question is read before it is answered, but for the press
        // that reaches the tag's question first.
        std::function<void(QMessageBox*)> answer = [&](QMessageBox* box) {
            asked << box->text();
            const QPointer<QWidget> answered(box);
            if (asked.size() > 1) {
                QAbstractButton* no = box->button(QMessageBox::No);
                SystemMouse::click(no ? no : box->button(QMessageBox::Ok), interval + 100);
                return testsupport::onNextMessageBox(answer, answered);
            }
            // The first press of the double click answers the first
            // question; its second press lands on the next one's Yes.
            SystemMouse::click(box->button(QMessageBox::Yes), interval + 100);
            testsupport::onNextMessageBox(
                [&](QMessageBox* next) {
                    SystemMouse::click(next->button(QMessageBox::Yes), 70);
                    tagQuestionStayed = next->isVisible();
                    if (tagQuestionStayed)
                        return answer(next);
                    asked << next->text();
                    testsupport::onNextMessageBox(answer, next);
                },
                answered);
        };
        testsupport::onNextMessageBox(answer);
        SystemMouse::click(control<QAbstractButton>(list, QStringLiteral("cmdOptions(3)")));
        QTest::qWait(interval + 300);
        QVERIFY2(asked.size() >= 2, qPrintable(asked.join(QLatin1String(" | "))));
        QCOMPARE(asked.value(1), QStringLiteral("Do you want to directly transfer the tagged item into pieces?"));
        QVERIFY2(tagQuestionStayed, "the tag's question waited for its own answer");
        QVERIFY(!asked.contains(QStringLiteral("Items transferred successfully!")));

        const auto received = [&](const char* item) {
            return t_.db->scalar(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM tbInvStockCard WHERE RefNum = ? "
                                                "AND SummaryCode = ? AND LocationID = ? AND ItemID = ?"),
                                 {document, QStringLiteral("RT"), pharmacy, QLatin1String(item)})
                .toDouble();
        };
        QCOMPARE(received("00211"), 2.0);
        QCOMPARE(received("00267"), 0.0);
    }
};

QTEST_MAIN(TestPendingChecks)
#include "tst_pending_checks.moc"
