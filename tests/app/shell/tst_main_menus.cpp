/*
 * Drives the main inventory window through its menus, toolbar and Window menu, and checks what
 * each item and button allows. Most tests build a logged-in window through LoadedMainWindow from a
 * site, a conversion flag, a department and a list of rights. They then compare item states
 * written as "name=state", where state is usable, disabled or hidden. Windows are registered
 * before each test and forgotten after it, so a test that needs some windows left out must forget
 * and register again itself. Dialogs are answered by handlers queued on ScriptedPrompts, and its
 * seen list lets a test require that no message appeared.
 */
#include "ShellFixture.h"

#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/frmInvMain.h"
#include "app/shell/MenuTree.h"
#include "app/shell/WindowOpener.h"
#include "app/shell/frmTemp.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace app;
using shelltest::LoadedMainWindow;
using shelltest::stateOf;

namespace {
// Transaction and report rights of the sample clerk.
const QStringList kClerkRights{QStringLiteral("isPU"),  QStringLiteral("isWD"),       QStringLiteral("isRT"),
                               QStringLiteral("isAD"),  QStringLiteral("isMaster"),   QStringLiteral("isLocation"),
                               QStringLiteral("isRIV"), QStringLiteral("isStockCard"), QStringLiteral("isForOrder"),
                               QStringLiteral("isPrintRR")};
// Takes the list by value so the caller's list is untouched; removeAll drops every copy of the
// right, and a right not in the list leaves it as it was.
QStringList without(QStringList list, const QString& right)
{
    list.removeAll(right);
    return list;
}
} // namespace

// The temporary directory is a member, so the isolated paths set in initTestCase stay valid for
// every slot; init gives each slot a full window registry and cleanup drops it again.
class TestMainMenus : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() { shelltest::isolate(dir.path()); }
    void init() { shelltest::registerEveryWindow(); }
    void cleanup() { shelltest::forgetWindows(); }

    // Each row lists only the item states worth checking for its case, and items a row leaves out
    // are not compared; the rows named for an administrator use department "00".
    void menusFollowSiteRightsAndDepartment_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("canConvert");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QStringList>("expected");
        const QStringList all = shelltest::allRights();
        // With the clerk's rights and no site, items behind a right the clerk lacks, such as mnuPO
        // and mnuSetting, are disabled, while site items such as mnuDivision and cmdForOrder are
        // hidden.
        QTest::newRow("clerk, no site")
            << "" << false << "4" << kClerkRights
            << QStringList{"mnuPr=usable", "mnuPO=disabled", "mnuPurchase=usable", "mnuSetting=disabled",
                           "mnuExit=usable", "mnuItemWithdrawal=usable", "mnuCategory=usable",
                           "mnuPageSetup=usable", "mnuUserSettings=hidden", "mnuSep1001=hidden",
                           "mnuDivision=hidden", "mnuItemWithdraw=hidden", "mnuUpdateSellingPriceIn=hidden",
                           "mnuUpdateSellingPriceOut=hidden", "mnuAdjustCM=hidden", "mnuStockCard=usable",
                           "mnuPurchaseLedger=disabled", "mnuForOrder=usable", "mnuFOGeneric=usable",
                           "mnuPRR=usable", "mnuPRRbyType=hidden", "mnuConsRep=usable", "cmdForOrder=hidden",
                           "cmdExpiring=hidden"};
        // At QNR with every right and department "00", the administrator items are usable, while
        // mnuFOGeneric, usable for the clerk with no site, is hidden here.
        QTest::newRow("administrator at QNR")
            << "QNR" << true << "00" << all
            << QStringList{"mnuUserSettings=usable", "mnuSep1001=usable", "mnuItemWithdraw=usable",
                           "mnuUpdateSellingPriceIn=usable", "mnuUpdateSellingPriceOut=usable",
                           "mnuFOGeneric=hidden", "mnuFOBB=hidden", "mnuBelowStock=usable", "mnuDivision=hidden",
                           "mnuPO=usable", "mnuSetting=usable", "mnuDOHReportUploadXML=usable"};
        // Taking only isDOHRep away disables the upload item and mnuDOH with it, while an
        // unrelated item such as mnuRR stays usable.
        QTest::newRow("DOH file without isDOHRep")
            << "" << false << "00" << without(all, QStringLiteral("isDOHRep"))
            << QStringList{"mnuDOHReportUploadXML=disabled", "mnuDOH=disabled", "mnuRR=usable"};
        // With no rights at all, ungated ZEB items such as mnuSIYR stay usable, and gated ones are
        // disabled, not hidden.
        QTest::newRow("ZEB without rights")
            << "ZEB" << false << "4" << QStringList{}
            << QStringList{"mnuSIYR=usable", "mnuInventoryReport=usable", "mnuPurchaseOrder=disabled",
                           "mnuPurchase=disabled", "mnuReqPayment=usable"};
        // At HOV, with isPrintRR taken away, mnuPRRbyType is usable and mnuPRR hidden, the reverse
        // of the clerk row with no site.
        QTest::newRow("HOV without isPrintRR")
            << "HOV" << false << "4" << without(kClerkRights, QStringLiteral("isPrintRR"))
            << QStringList{"mnuLocationType=usable", "mnuBusinessType=usable", "mnuFastMovingReport_HOV=usable",
                           "mnuSlowMovingDrugs=usable", "mnuPOandPR=usable", "mnuPRRbyType=usable",
                           "mnuPRR=hidden", "mnuFastMovingReport=hidden", "mnuDivision=hidden"};
        // GRUX and TELP both show cmdExpiring, but only GRUX shows cmdForOrder and
        // mnuFastMovingReport.
        QTest::newRow("GRUX") << "GRUX" << false << "4" << kClerkRights
                              << QStringList{"cmdForOrder=usable", "cmdExpiring=usable",
                                             "mnuFastMovingReport=usable", "mnuFastMovingReport_HOV=hidden"};
        QTest::newRow("TELP") << "TELP" << false << "4" << kClerkRights
                              << QStringList{"cmdForOrder=hidden", "cmdExpiring=usable",
                                             "mnuFastMovingReport=hidden"};
        QTest::newRow("KOVA") << "KOVA" << false << "4" << kClerkRights
                              << QStringList{"mnuMonitoringReport=usable", "mnuMonitoringReport2=usable",
                                             "mnuSummaryReportofSales=usable", "mnuPOReport=usable",
                                             "mnuReceivingReport=usable", "mnuForOrderDailyConsumption=usable",
                                             "mnuSummPerLocation=hidden"};
        // The clerk's list has no isPSL, and at NOLTA mnuPurchaseLedger stays disabled while the
        // NOLTA items are usable.
        QTest::newRow("NOLTA without isPSL")
            << "NOLTA" << false << "4" << kClerkRights
            << QStringList{"mnuDivision=usable", "mnuAdjustCM=usable", "mnuByClass=usable",
                           "mnuPurchaseLedger=disabled", "mnuMonitoringReport=hidden"};
        QTest::newRow("SKEVRA") << "SKEVRA" << false << "4" << kClerkRights
                                << QStringList{"mnuSummPerLocation=usable", "mnuNonMovingInventoryReport=usable",
                                               "mnuInventoryCount=usable", "mnuWorkBackward=usable",
                                               "mnuDivision=hidden"};
        // The lower-case "nolta" with every right shows none of the NOLTA items, so the site code
        // must match exactly.
        QTest::newRow("site codes are case-sensitive")
            << "nolta" << false << "4" << all
            << QStringList{"mnuDivision=hidden", "mnuAdjustCM=hidden", "mnuByClass=hidden"};
    }
    void menusFollowSiteRightsAndDepartment()
    {
        QFETCH(QString, site);
        QFETCH(bool, canConvert);
        QFETCH(QString, department);
        QFETCH(QStringList, rights);
        QFETCH(QStringList, expected);
        // Building the fixture logs in, creates the main window and applies the rights; only the
        // listed names are read back, so a mismatch shows in the same "name=state" form.
        LoadedMainWindow m(site, canConvert, department, rights);
        QCOMPARE(shelltest::statesOf(m.w, expected), expected);
    }

    // For each keyed button, granting its right alone must enable that button and no other, and
    // its menu command must be usable.
    void toolbarButtonsFollowTheirRights()
    {
        LoadedMainWindow m(QString(), false, QStringLiteral("4"), {});
        auto& [login, prompts, w] = m;
        for (const shell::ToolButtonDef& b : shell::toolButtons()) {
            // Entries without a key have no button and are skipped, both as the granted entry and
            // among the buttons looked at.
            if (!b.key)
                continue;
            const QString key = QLatin1String(b.key);
            // storeRights must replace the stored rights, because exactly one button may end up
            // enabled; reloadRights then applies them to the window already built.
            login.storeRights({QLatin1String(b.right.column)});
            w.reloadRights();
            for (const shell::ToolButtonDef& other : shell::toolButtons())
                if (other.key)
                    QVERIFY2(w.toolButton(QLatin1String(other.key))->isEnabled() == (other.key == b.key),
                             qPrintable(key + QLatin1String(" granted, looking at ") + QLatin1String(other.key)));
            // The button and the menu item of the same right agree.
            QCOMPARE(stateOf(w.menuItem(QLatin1String(b.command))), QStringLiteral("usable"));
        }
    }

    // Department "00" gets the rights window; department "4" is refused it, yet the command must
    // still apply rights stored before it ran.
    void userSettingsAppliesChangedRightsAtOnce_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("windowOpens");
        QTest::newRow("administrator") << "00" << true;
        QTest::newRow("refused by the login component") << "4" << false;
    }
    void userSettingsAppliesChangedRightsAtOnce()
    {
        QFETCH(QString, department);
        QFETCH(bool, windowOpens);
        // Starting with isPU and isStockCard and switching to isPOTransaction alone flips
        // mnuPurchase, mnuPO and both toolbar buttons at once.
        LoadedMainWindow m(QString(), false, department, {QStringLiteral("isPU"), QStringLiteral("isStockCard")});
        auto& [login, prompts, w] = m;
        QCOMPARE(stateOf(w.menuItem(QStringLiteral("mnuPurchase"))), QStringLiteral("usable"));
        QCOMPARE(stateOf(w.menuItem(QStringLiteral("mnuPO"))), QStringLiteral("disabled"));

        const QStringList changed{QStringLiteral("isPOTransaction")};
        if (windowOpens) {
            // The administrator revokes and grants while the rights window is open.
            prompts.dialogs.enqueue([&](QDialog*) {
                login.storeRights(changed);
                return int(QDialog::Accepted);
            });
        } else {
            // When refused, no window opens, so the rights are changed before the command to see
            // whether it reads them anyway.
            login.storeRights(changed);
        }
        w.runCommand(QStringLiteral("mnuUserSettings"));

        QCOMPARE(prompts.dialogsSeen.size(), windowOpens ? 1 : 0);
        if (windowOpens)
            QCOMPARE(prompts.dialogsSeen[0]->objectName(), QStringLiteral("frmUserSettings"));
        // In both rows the new rights are in force as soon as the command returns, and no message
        // was shown.
        QCOMPARE(stateOf(w.menuItem(QStringLiteral("mnuPurchase"))), QStringLiteral("disabled"));
        QCOMPARE(stateOf(w.menuItem(QStringLiteral("mnuPO"))), QStringLiteral("usable"));
        QVERIFY(!w.toolButton(QStringLiteral("StockCard"))->isEnabled());
        QVERIFY(w.toolButton(QStringLiteral("PurchaseOrder"))->isEnabled());
        QVERIFY(prompts.seen.isEmpty());
    }

    void commandsOpenTheirWindowsWithTheirValues()
    {
        // Department "00" with every right, so each command used below is allowed.
        LoadedMainWindow m(QString(), false, QStringLiteral("00"), shelltest::allRights());
        auto& [login, prompts, w] = m;
        WindowRegistry& registry = WindowRegistry::instance();

        // Purchases and returns: two objects of one list window, side by side.
        w.menuItem(QStringLiteral("mnuPurchase"))->trigger();
        w.menuItem(QStringLiteral("mnuReturn"))->trigger();
        // Two registry names give two distinct objects of the stub window, told apart by the
        // SummaryCode each command sets: PU for purchases, RS for returns.
        auto* purchases = registry.get<shelltest::StubWindow>(QStringLiteral("frmRRHeader"));
        auto* returns = registry.get<shelltest::StubWindow>(QStringLiteral("ReturnHeaderWindow"));
        QVERIFY(purchases && returns && purchases != returns);
        QCOMPARE(purchases->property("SummaryCode").toString(), QStringLiteral("PU"));
        QCOMPARE(returns->property("SummaryCode").toString(), QStringLiteral("RS"));
        QVERIFY(!purchases->windowIcon().isNull() && !returns->windowIcon().isNull());
        QCOMPARE(w.mdiArea()->subWindowList().size(), 2);
        // Chosen again: the same window, its load step not run again.
        w.menuItem(QStringLiteral("mnuPurchase"))->trigger();
        // The stub counts its load step; choosing the item again must only bring the existing
        // subwindow forward.
        QCOMPARE(purchases->loads, 1);
        QCOMPARE(w.mdiArea()->subWindowList().size(), 2);
        QCOMPARE(w.mdiArea()->activeSubWindow()->widget(), purchases);

        // The toolbar's "StockCard" opens the window of the Reports item.
        w.Toolbar1_ButtonClick(QStringLiteral("StockCard"));
        QVERIFY(registry.exists(QStringLiteral("frmStockCard")));
        QCOMPARE(w.mdiArea()->activeSubWindow()->widget(), registry.window(QStringLiteral("frmStockCard")));

        // A maintenance window gets the session's connection.
        w.menuItem(QStringLiteral("mnuSupplier"))->trigger();
        // The ActiveConnection property must hold the same database object that the login's user
        // returns from SQLConnection.
        QCOMPARE(registry.window(QStringLiteral("frmBuildSupplier"))->property("ActiveConnection").value<db::Database*>(),
                 login.user.SQLConnection());

        // A report window: selector set, controls shown after its load, modal.
        w.menuItem(QStringLiteral("mnuByTargetLoc"))->trigger();
        QWidget* issuance = registry.window(QStringLiteral("frmIssuance"));
        // A modal window goes through the scripted dialog handler, so it is the last dialog seen;
        // for mnuByTargetLoc the test expects ReportOption 8 and the three named controls visible.
        QCOMPARE(prompts.dialogsSeen.last(), issuance);
        QCOMPARE(issuance->property("ReportOption").toInt(), 8);
        for (const char* control : {"cboTargetLocation", "Label1(3)", "Frame1"})
            QVERIFY(!issuance->findChild<QWidget*>(QLatin1String(control))->isHidden());

        // Away from GRUX the proof list opens as a window of its own.
        const int modalCount = int(prompts.dialogsSeen.size());
        w.menuItem(QStringLiteral("mnuProofListPriceIncrease"))->trigger();
        QVERIFY(!registry.window(QStringLiteral("frmProofList"))->isHidden());
        QVERIFY(!registry.exists(QStringLiteral("frmPriceIncreaseProoflistFromMaster")));
        // The dialog count taken before the trigger must not grow, so the proof list is shown
        // without passing through the modal handler.
        QCOMPARE(int(prompts.dialogsSeen.size()), modalCount);
        QVERIFY(prompts.seen.isEmpty());
    }

    // The direct reports are wired by the main window itself.
    void commandsWithoutTheirWindowStayDisabled()
    {
        // init has already registered every window, so the registry is emptied and filled again
        // with the three named windows left out.
        shelltest::forgetWindows();
        shelltest::registerEveryWindow({QStringLiteral("frmPOHeader"), QStringLiteral("frmStockCard"),
                                        QStringLiteral("frmAdjustBalanceLocation")});
        LoadedMainWindow m(QStringLiteral("GRUX"), false, QStringLiteral("00"), shelltest::allRights());
        frmInvMain& w = m.w;
        // Even with every right, items whose window is not registered are disabled, and so are the
        // PurchaseOrder and StockCard buttons, while the price reports stay usable.
        const QStringList expected{"mnuPO=disabled", "mnuStockCard=disabled", "mnuUpdateStockLocation=disabled",
                                   "mnuPriceAll=usable", "mnuPriceList=usable", "mnuPurchase=usable",
                                   "mnuExit=usable", "mnuPageSetup=usable", "mnuUserSettings=usable"};
        QCOMPARE(shelltest::statesOf(w, expected), expected);
        QVERIFY(!w.toolButton(QStringLiteral("PurchaseOrder"))->isEnabled());
        QVERIFY(!w.toolButton(QStringLiteral("StockCard"))->isEnabled());
    }

    // Until the rights are applied, nothing gated can be chosen.
    void gatedItemsAndButtonsAreBuiltShut()
    {
        // Only a login and scripted prompts are set up, and the window is built without the
        // fixture's rights step, so this is its state right after construction.
        shelltest::LoggedIn login(QString(), true, QStringLiteral("00"), shelltest::allRights());
        testsupport::ScriptedPrompts prompts;
        frmInvMain w;
        // Gated items start disabled although every right is stored, while ungated ones such as
        // mnuExit are usable from the start.
        const QStringList expected{"mnuPO=disabled",        "mnuProduct=disabled",   "mnuSetting=disabled",
                                   "mnuStockCard=disabled", "mnuPriceList=disabled", "mnuPurchaseLedger=disabled",
                                   "mnuExit=usable",        "mnuCategory=usable",    "mnuReqPayment=usable",
                                   "mnuConsRep=usable",     "mnuClassReport=usable"};
        QCOMPARE(shelltest::statesOf(w, expected), expected);
        for (const shell::ToolButtonDef& b : shell::toolButtons())
            if (b.key)
                QVERIFY2(!w.toolButton(QLatin1String(b.key))->isEnabled(), b.key);
    }

    // Whatever reaches a command (a caller, the toolbar handler) is held to
    // the right of its item, and of the submenu holding it.
    void commandsRunOnlyWithTheirRight_data()
    {
        // Each row names a command, whether it goes through the toolbar handler, the one right it
        // needs and the window it opens; an empty window name means the mnuPriceAll report is
        // counted instead.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("opens");
        QTest::newRow("menu item") << "mnuSupplier" << false << "isSupplierTable" << "frmBuildSupplier";
        QTest::newRow("item of a gated submenu") << "mnuPriceAll" << false << "isPriceList" << "";
        QTest::newRow("toolbar button") << "PurchaseOrder" << true << "isPOTransaction" << "frmPOHeader";
        QTest::newRow("toolbar button of a report right") << "StockCard" << true << "isStockCard" << "frmStockCard";
    }
    void commandsRunOnlyWithTheirRight()
    {
        QFETCH(QString, command);
        QFETCH(bool, button);
        QFETCH(QString, right);
        QFETCH(QString, opens);
        // The same command is tried first without and then with its right, each time on a freshly
        // built main window holding that right alone or nothing.
        for (const bool granted : {false, true}) {
            WindowRegistry::instance().clear();
            LoadedMainWindow m(QString(), false, QStringLiteral("4"), granted ? QStringList{right} : QStringList{});
            int reports = 0;
            // Replacing the mnuPriceAll report with a counter lets "ran" mean reports == 1 for the
            // row that opens no window.
            shell::setDirectReport(QStringLiteral("mnuPriceAll"), [&] { ++reports; });
            if (button)
                m.w.Toolbar1_ButtonClick(command);
            else
                m.w.runCommand(command);
            const bool ran = opens.isEmpty() ? reports == 1 : WindowRegistry::instance().exists(opens);
            // In both passes no message may appear, so a refused command stays silent.
            QVERIFY2(ran == granted, granted ? "refused with its right" : "ran without its right");
            QVERIFY(m.prompts.seen.isEmpty());
        }
    }

    // A submenu that opens onto nothing usable is shut as well.
    void submenusFollowTheirItems_data()
    {
        // Rows give the site, the windows left unregistered and the resulting submenu states.
        QTest::addColumn<QString>("site");
        QTest::addColumn<QStringList>("missingWindows");
        QTest::addColumn<QStringList>("expected");
        // At HOV without frmPrintInvoice, mnuPRRbyType and mnuRRRegular are disabled, while
        // mnuPriceList is untouched.
        QTest::newRow("no item can run")
            << "HOV" << QStringList{"frmPrintInvoice"}
            << QStringList{"mnuPRRbyType=disabled", "mnuRRRegular=disabled", "mnuPriceList=usable"};
        // Losing frmPurchaseLedger empties mnuOldFormat, but mnuPurchaseLedger stays usable
        // through its other items; losing all five windows of the third row shuts both.
        QTest::newRow("an inner submenu emptied")
            << "" << QStringList{"frmPurchaseLedger"}
            << QStringList{"mnuOldFormat=disabled", "mnuPurchaseLedger=usable", "mnuSLBS=usable"};
        QTest::newRow("every item of a gated submenu gone")
            << "" << QStringList{"frmPurchaseLedger", "frmPurchaseLedger_Item", "frmIssuanceTransType",
                                 "frmPurchaseLedger_Supplier", "frmDateRange"}
            << QStringList{"mnuOldFormat=disabled", "mnuPurchaseLedger=disabled"};
    }
    void submenusFollowTheirItems()
    {
        QFETCH(QString, site);
        QFETCH(QStringList, missingWindows);
        QFETCH(QStringList, expected);
        shelltest::forgetWindows();
        // The argument lists the windows to leave out, so the items that need them have nothing to
        // open.
        shelltest::registerEveryWindow(missingWindows);
        LoadedMainWindow m(site, false, QStringLiteral("00"), shelltest::allRights());
        QCOMPARE(shelltest::statesOf(m.w, expected), expected);
        // The same after the rights are read again.
        m.w.reloadRights();
        QCOMPARE(shelltest::statesOf(m.w, expected), expected);
    }

    void printerSetupCancelledSaysNothing()
    {
        // Page setup is reached with no rights at all.
        LoadedMainWindow m(QString(), false, QStringLiteral("4"), {});
        auto& [login, prompts, w] = m;
        QString title;
        QString accept;
        // The handler records the dialog's title and the text of its OK button, then cancels;
        // after a cancel the command must show no message.
        prompts.dialogs.enqueue([&](QDialog* dialog) {
            title = dialog->windowTitle();
            accept = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text();
            return int(QDialog::Rejected);
        });
        w.menuItem(QStringLiteral("mnuPageSetup"))->trigger();
        QCOMPARE(title, QStringLiteral("Page Setup"));
        QCOMPARE(accept, QStringLiteral("OK"));
        QVERIFY(prompts.seen.isEmpty());
    }

    void windowMenuArrangesAndListsTheOpenWindows()
    {
        LoadedMainWindow m(QString(), false, QStringLiteral("4"), shelltest::allRights());
        auto& [login, prompts, w] = m;
        // The window is sized and shown so the MDI area has room, and tiling gives real positions
        // to compare.
        w.resize(1000, 800);
        w.show();
        w.menuItem(QStringLiteral("mnuPr"))->trigger();
        w.menuItem(QStringLiteral("mnuPO"))->trigger();
        // Vertical tiling puts the two windows side by side, with the same top and different left
        // edges; horizontal tiling then stacks them, with the same left and different tops.
        w.menuItem(QStringLiteral("mnuWindowTileVertical"))->trigger();
        const QList<QMdiSubWindow*> subs = w.mdiArea()->subWindowList();
        QCOMPARE(subs.size(), 2);
        QCOMPARE(subs[0]->y(), subs[1]->y());
        QVERIFY(subs[0]->x() != subs[1]->x());
        w.menuItem(QStringLiteral("mnuWindowTileHorizontal"))->trigger();
        QCOMPARE(subs[0]->x(), subs[1]->x());
        QVERIFY(subs[0]->y() != subs[1]->y());

        QMenu* menu = w.findChild<QMenu*>(QStringLiteral("mnuWindow"));
        // The list is read without opening the menu, so aboutToShow is emitted by hand; the open
        // windows are the checkable actions it holds.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QStringList listed;
        for (QAction* a : menu->actions())
            if (a->isCheckable())
                listed << a->text();
        QCOMPARE(listed.size(), 2);
        // There are two entries, one for each subwindow, numbered from "&1 ".
        QVERIFY(listed[0].startsWith(QLatin1String("&1 ")));
        // The background window is behind them, not one of them.
        QVERIFY(w.backgroundWindow() && !w.backgroundWindow()->isHidden());
    }
};

// Runs every private slot of the class as one test program.
QTEST_MAIN(TestMainMenus)
#include "tst_main_menus.moc"
