// The frame every report window shares: the key rule, the period check,
// the location check, Cancel and Esc, what a failure while preparing
// leaves, a selector no menu item sets, the commands that open each window,
// and the re-selection of a window that is open modeless.
#include "ReportScene.h"

#include "app/ErrorHandling.h"
#include "app/reports/ReportLaunch.h"
#include "app/shared/code_lists.h"
#include "support/DatabaseFaults.h"

#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>

using namespace reportstest;
using testsupport::RecordingLauncher;

namespace {

// Windows name their OK button either cmdOK or the first of an indexed cmdOptions group. The plain
// name is tried first.
QPushButton* okOf(QWidget* w)
{
    if (auto* ok = w->findChild<QPushButton*>(QStringLiteral("cmdOK")))
        return ok;
    return control<QPushButton>(w, QStringLiteral("cmdOptions(0)"));
}

QPushButton* cancelOf(QWidget* w)
{
    // The names are tried in this order, and the first button found is used.
    for (const char* name : {"cmdCancel", "cmdClose", "cmdOptions(1)"})
        if (auto* cancel = w->findChild<QPushButton*>(QLatin1String(name)))
            return cancel;
    // qFatal stops the whole run. A window the tests expect to close cannot otherwise be checked.
    qFatal("%s has no cancel button", qPrintable(w->objectName()));
}

void pressKey(QWidget* target, Qt::Key key)
{
    QTest::keyClick(target, key);
    // Handlers queued by the key, such as a focus move or a close, run before the caller checks
    // the result.
    QApplication::processEvents();
}

// "shown" or "hidden" for each named control, in order.
QStringList shownStates(QWidget* w, const QStringList& names)
{
    QStringList out;
    for (const QString& name : names)
        out << name + (control(w, name)->isVisibleTo(w) ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
    return out;
}

} // namespace

class TestReportFrame : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportScene> s;

private slots:
    // One scene serves every test. init() resets it before each one, so no test depends on the
    // state left by another.
    void initTestCase() { s = std::make_unique<ReportScene>(); }
    void cleanupTestCase() { s.reset(); }
    // An empty site means the default site. Tests that need another site call startOver again.
    void init() { s->startOver({}); }

    // Lower-case letters come in capitals and the apostrophe types nothing;
    // Enter in a box moves on, Enter on OK runs it.
    void keyRuleOfTheWindowsThatApplyIt()
    {
        s->run(QStringLiteral("mnuSLBS"), [](reports::ReportDialog* w) {
            // Location 18 is selected first, so the supplier code is checked against this window's
            // warehouse list.
            setControls(w, {"cboLocation=18"}); // the window lists warehouses only
            auto* code = control<QLineEdit>(w, QStringLiteral("txtSupplierCode"));
            code->setFocus();
            // Of the typed "b'eta", the letters come out in capitals and the apostrophe adds
            // nothing, so the box reads BETA.
            QTest::keyClicks(code, QStringLiteral("b'eta"));
            QCOMPARE(code->text(), QStringLiteral("BETA"));
            pressKey(code, Qt::Key_Return);
            QVERIFY(!code->hasFocus());
            // Enter leaves the box, and the name BETA is replaced by its code 103. The matching
            // supplier name fills the next box.
            QCOMPARE(code->text(), QStringLiteral("103"));
            QCOMPARE(control<QLineEdit>(w, QStringLiteral("txtSupplierName"))->text(), QStringLiteral("BETA MEDICAL"));
            QPushButton* ok = okOf(w);
            ok->setFocus();
            // Enter on the focused OK runs the report and closes the window, unlike Enter in a
            // box.
            pressKey(ok, Qt::Key_Enter);
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(s->launcher.prepared.size(), 1);
        // The supplier code is the last value handed to the launcher, typed as text.
        QCOMPARE(RecordingLauncher::typed(s->launcher.last().values).last(), QStringLiteral("text:103"));
    }

    // The consolidated ledger leaves keys alone: Enter in a list does not
    // move on and runs nothing.
    void aWindowWithoutTheKeyRule()
    {
        s->run(QStringLiteral("mnuRRConsolidated"), [](reports::ReportDialog* w) {
            auto* types = control<QComboBox>(w, QStringLiteral("cboTransType"));
            types->setFocus();
            QApplication::processEvents();
            // Return on the focused list changes neither the focus nor the window. The window
            // stays visible and nothing is prepared.
            pressKey(types, Qt::Key_Return);
            QVERIFY(types->hasFocus());
            QVERIFY(w->isVisible());
        });
        QVERIFY(s->launcher.prepared.isEmpty());
    }

    void periodCheck_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("pickers");
        QTest::addColumn<int>("startFromToday");
        QTest::addColumn<int>("endFromToday");
        QTest::addColumn<bool>("accepted");
        // The windows that check their period share the dtpPeriod pickers. The two windows without
        // the check name their pickers differently.
        const QStringList period{"dtpPeriod(0)", "dtpPeriod(1)"};
        const struct {
            const char* name;
            const char* item;
        } checked[] = {{"issuances", "mnuRPDetailed"}, {"ledger by purchase type", "mnuSLAS"},
                       {"monitoring", "mnuReportUnderStock"}};
        // Each checked window gets three rows: today to today passes, while an end tomorrow and a
        // start the day after the end are both refused.
        for (const auto& w : checked) {
            QTest::addRow("%s: start = end = today", w.name) << w.item << period << 0 << 0 << true;
            QTest::addRow("%s: the end tomorrow", w.name) << w.item << period << 0 << 1 << false;
            QTest::addRow("%s: the start after the end", w.name) << w.item << period << -1 << -2 << false;
        }
        // Yesterday to the day before is accepted here because this window checks nothing.
        QTest::newRow("receiving reports: no check, the start after the end")
            << "mnuLRR" << QStringList{"dtpReportDate", "dtEndDate"} << -1 << -2 << true;
        QTest::newRow("undelivered orders: no check, the end tomorrow")
            << "mnuUndPR" << QStringList{"dtpReportDate", "dtEndDate"} << 0 << 1 << true;
    }
    void periodCheck()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, pickers);
        QFETCH(int, startFromToday);
        QFETCH(int, endFromToday);
        QFETCH(bool, accepted);
        // The real date is used because the windows compare against the current day, not a fixed
        // one.
        const QDate today = QDate::currentDate();
        bool stayedOpen = false;
        s->run(item, [&](reports::ReportDialog* w) {
            control<QDateEdit>(w, pickers[0])->setDate(today.addDays(startFromToday));
            control<QDateEdit>(w, pickers[1])->setDate(today.addDays(endFromToday));
            okOf(w)->click();
            stayedOpen = w->isVisible();
            // A refused period leaves the window open, and the end picker still holds the date set
            // above.
            if (stayedOpen) // the values stay for another try
                QCOMPARE(control<QDateEdit>(w, pickers[1])->date(), today.addDays(endFromToday));
        });
        QCOMPARE(stayedOpen, !accepted);
        QCOMPARE(s->launcher.prepared.size(), accepted ? 1 : 0);
        // A refusal shows exactly one message and prepares nothing. An accepted period shows no
        // message.
        QCOMPARE(s->prompts.texts(), accepted ? QStringList{} : QStringList{"Invalid Report Period..."});
        if (!accepted)
            QCOMPARE(s->prompts.seen[0].buttons, app::Prompt::Buttons::Ok);
    }

    // Leaving the list checks the location with the user's rights: no
    // location keeps the focus without a word, a location the user may not
    // use says so and leaves no code; Cancel and Esc still close.
    void locationCheck_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("no location, closed by Cancel") << "" << QStringList{} << "cancel";
        QTest::newRow("no location, closed by Esc") << "" << QStringList{} << "escape";
        QTest::newRow("a location refused, closed by Cancel") << Vault << QStringList{"Unauthorized Access..."} << "cancel";
        QTest::newRow("a location refused, closed by Esc") << Vault << QStringList{"Unauthorized Access..."} << "escape";
    }
    void locationCheck()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, messages);
        QFETCH(QString, closeBy);
        // Only locations of type P are granted to the session, so the vault's type N is refused
        // while the other locations stay usable.
        app::session().LocationAccess = QStringLiteral("P"); // the vault's type "N" is not granted
        s->run(QStringLiteral("mnuReportUnderStock"), [&](reports::ReportDialog* w) {
            QComboBox* location = w->cboLocation;
            // An empty chosen code matches no item in the list, so no location is selected.
            location->setCurrentIndex(location->findData(chosen));
            // Moving the focus to the first period picker is what triggers the location check.
            leave(location, control(w, QStringLiteral("dtpPeriod(0)")));
            QApplication::processEvents();
            QVERIFY(location->hasFocus());
            // Both cases end with no location code in the list. A refused vault is cleared, not
            // kept.
            QCOMPARE(app::comboCode(location), QString());
            // No location gives no message, and the refused vault gives exactly one.
            QCOMPARE(s->prompts.texts(), messages);
            QTest::mouseClick(okOf(w), Qt::LeftButton); // the list keeps the focus: OK runs nothing
            QApplication::processEvents();
            QVERIFY(location->hasFocus());
            QVERIFY(s->launcher.prepared.isEmpty());
            if (closeBy == QLatin1String("cancel"))
                cancelOf(w)->click();
            else
                pressKey(location, Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        });
        // Closing by either Cancel or Esc prepares nothing.
        QVERIFY(s->launcher.prepared.isEmpty());
    }

    // An untouched list passes the default location; the summary of orders
    // and requisitions chooses none and passes "".
    void anUntouchedListPassesItsPreset_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("first");
        // With no change to the list, the first value passed is the default location's code 19.
        QTest::newRow("the default location") << "mnuReportUnderStock" << "text:19";
        // The summary's list starts with no selection and passes an empty text.
        QTest::newRow("summary of PO and PR: none") << "mnuPOandPR" << "text:";
    }
    void anUntouchedListPassesItsPreset()
    {
        QFETCH(QString, item);
        QFETCH(QString, first);
        s->run(item, [](reports::ReportDialog* w) { okOf(w)->click(); });
        QCOMPARE(RecordingLauncher::typed(s->launcher.last().values).first(), first);
    }

    // Esc closes the windows whose Cancel answers it, never the consolidated
    // ledger or the proof list; their Close and Cancel always do, the proof
    // list's even with a code that matches nothing in its box.
    void escapeAndCancel_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("escapeCloses");
        QTest::newRow("receiving reports") << "mnuLRR" << "" << true;
        QTest::newRow("consolidated ledger") << "mnuRRConsolidated" << "" << false;
        // The proof list opens at GRUX, where its item is available.
        QTest::newRow("proof list from the master") << "mnuProofListPriceIncrease" << "GRUX" << false;
    }
    void escapeAndCancel()
    {
        QFETCH(QString, item);
        QFETCH(QString, site);
        QFETCH(bool, escapeCloses);
        // Each row sets its own site before the window opens.
        s->startOver(site);
        s->run(item, [&](reports::ReportDialog* w) {
            QWidget* focused = w->focusWidget();
            QVERIFY(focused);
            // Only the proof list has this box. A code that matches nothing is typed so Cancel
            // must close the window despite it.
            if (auto* code = w->findChild<QLineEdit*>(QStringLiteral("txtItemCode"))) {
                code->setFocus();
                QTest::keyClicks(code, QStringLiteral("NOTHING"));
                focused = code;
            }
            pressKey(focused, Qt::Key_Escape);
            // Windows that do not answer Esc stay open, and their Cancel or Close is then clicked.
            QCOMPARE(w->isVisible(), !escapeCloses);
            if (w->isVisible()) {
                QTest::mouseClick(cancelOf(w), Qt::LeftButton);
                QApplication::processEvents();
                QVERIFY(!w->isVisible());
            }
        });
        QVERIFY(s->launcher.prepared.isEmpty());
        // The prompts' dialog hook saw only the report window itself. Had the unmatched code
        // opened a look-up, it would count a second dialog.
        QVERIFY(s->prompts.dialogsSeen.size() == 1); // the window itself; no look-up ran
    }

    // A failure while preparing is shown, the pointer comes back and the
    // window stays open with its values.
    void aFailureWhilePreparing()
    {
        bool hourglass = false;
        // The hook runs while the report is being prepared. It records whether the wait cursor is
        // up at that moment, then throws the error the window has to show.
        s->launcher.onPrepare = [&](const app::ReportRequest&) {
            hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            throw app::AppError(0, QStringLiteral("PrepareReport"), QStringLiteral("The layout cannot be read."));
        };
        s->run(QStringLiteral("mnuCCU"), [](reports::ReportDialog* w) {
            okOf(w)->click();
            QVERIFY(w->isVisible());
            // The override cursor is gone even though preparing threw, so the pointer does not
            // stay an hourglass.
            QVERIFY(!QApplication::overrideCursor());
        });
        // The hook is cleared so later tests prepare normally.
        s->launcher.onPrepare = {};
        QVERIFY(hourglass);
        QCOMPARE(s->prompts.texts(), QStringList{"The layout cannot be read."});
        // Nothing reaches the viewer after the failed prepare.
        QVERIFY(s->launcher.shown.isEmpty());
    }

    // The program's own launch: a report whose layout is missing says so
    // and opens no viewer.
    void aMissingLayoutIsToldAndOpensNothing()
    {
        QTemporaryDir empty;
        // The reports root is kept so it can be restored. It then points at an empty directory,
        // where no layout file exists.
        const QByteArray reportsRoot = qgetenv("INVENTORY_REPORTS");
        qputenv("INVENTORY_REPORTS", empty.path().toUtf8());
        // With the recording launcher removed, the program's own launch runs and looks for the
        // layout file on disk.
        app::ReportLauncher::install(nullptr);
        s->run(QStringLiteral("mnuCCU"), [](reports::ReportDialog* w) {
            okOf(w)->click();
            QVERIFY(w->isVisible());
        });
        // The launcher and the environment are put back before any check. A failing check below
        // therefore cannot leave them changed for later tests.
        app::ReportLauncher::install(&s->launcher);
        qputenv("INVENTORY_REPORTS", reportsRoot);
        QCOMPARE(s->prompts.texts().size(), 1);
        // The message names the missing DispensedItems.rpt. The whole text is printed if the check
        // fails.
        QVERIFY2(s->prompts.texts()[0].startsWith(QLatin1String("The report file DispensedItems.rpt was not found")),
                 qPrintable(s->prompts.texts()[0]));
        // No report is left as current, so no viewer was opened.
        QVERIFY(!app::CurrentReport());
    }

    // A refill that fails says why, keeps the session's earlier rows and
    // opens nothing; the window stays open.
    void aFailedRefillOpensNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("table");
        QTest::newRow("price list") << "mnuPriceByClassProduct" << "tbInvRptPriceList";
        QTest::newRow("formulary") << "mnuReportFormulary" << "tbInvRptFormulary";
        QTest::newRow("expired issuances") << "mnuRPDetailed" << "tbInvRptIssuance";
    }
    void aFailedRefillOpensNothing()
    {
        QFETCH(QString, item);
        QFETCH(QString, table);
        // The expired issuances need chkExpired set so that they refill their table. The other two
        // windows need no setting.
        const QStringList settings = item == QLatin1String("mnuRPDetailed") ? QStringList{"chkExpired=1"} : QStringList{};
        auto sessionRows = [&] {
            // Counts the rows of the report table that belong to this session's key.
            return s->db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SessionKey = ?").arg(table),
                                  {app::ReportSessionKey()}).toInt();
        };
        // One earlier row under the session key gives the count its 1 to keep.
        fixtures::insert(s->db(), table, {{"SessionKey", app::ReportSessionKey()}, {"ItemID", "EARLIER"},
                                          {"FilledAt", QDateTime::currentDateTime()}});
        // From here every INSERT into the report table fails. The withdrawal below gives the
        // refill a row to try to insert.
        testsupport::failWrites(s->db(), table, QStringLiteral("INSERT"));
        fixtures::insert(s->db(), QStringLiteral("tbInvWithdrawHeader"),
                         {{"RecordNumber", 1}, {"TransNum", "WD-1"}, {"LocationID", Pharmacy}, {"TargetLocationID", Emergency},
                          {"Status", "P"}, {"TransDate", QDateTime(QDate::currentDate(), QTime(9, 0))}});
        fixtures::insert(s->db(), QStringLiteral("tbInvWithdrawDetails"),
                         {{"RecordNumber", 1}, {"ItemID", "1001"}, {"Quantity", 2.0}});
        s->run(item, [&](reports::ReportDialog* w) {
            setControls(w, settings);
            okOf(w)->click();
            QVERIFY(w->isVisible());
        });
        // The failing writes stop and the withdrawal fixtures are deleted before the checks, so
        // later tests start from the same tables.
        testsupport::stopFailing(s->db(), table);
        s->db().exec(QStringLiteral("DELETE FROM tbInvWithdrawDetails"));
        s->db().exec(QStringLiteral("DELETE FROM tbInvWithdrawHeader"));
        QCOMPARE(s->prompts.texts().size(), 1);
        // The single message carries the injected failure's text.
        QVERIFY2(s->prompts.texts()[0].contains(QLatin1String("injected failure")), qPrintable(s->prompts.texts()[0]));
        QVERIFY(s->launcher.prepared.isEmpty());
        // The session still holds exactly the earlier row after the failed refill.
        QCOMPARE(sessionRows(), 1);
        // The report table is emptied for later tests.
        s->db().exec(QStringLiteral("DELETE FROM %1").arg(table));
    }

    // A selector value no menu item sets has no report: the window says so
    // and opens nothing.
    void aSelectorWithoutAReport_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("named");
        // The date-range window takes its selector as text, so its values are strings and quoted
        // in the message. The other windows take numbers.
        for (const char* type : {"1", "5", "10", "15"})
            QTest::addRow("date range \"%s\"", type) << "frmReportRangeDate" << "ReportType" << QVariant(QString::fromLatin1(type))
                                                     << QStringLiteral("ReportType \"%1\"").arg(QLatin1String(type));
        for (int type : {5, 6})
            QTest::addRow("old-format ledger %d", type) << "frmPurchaseLedger" << "ReportType" << QVariant(type)
                                                         << QStringLiteral("ReportType %1").arg(type);
        for (int option : {1, 3, 4})
            QTest::addRow("ledger by purchase type %d", option) << "frmIssuanceTransType" << "ReportOption" << QVariant(option)
                                                                 << QStringLiteral("ReportOption %1").arg(option);
        for (int option : {2, 3, 4})
            QTest::addRow("issuances %d", option) << "frmIssuance" << "ReportOption" << QVariant(option)
                                                  << QStringLiteral("ReportOption %1").arg(option);
    }
    void aSelectorWithoutAReport()
    {
        QFETCH(QString, window);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QString, named);
        bool stayedOpen = false;
        // The window opens modal, so this handler drives it. It clicks OK, records that the window
        // stayed open, then rejects it to end the modal loop.
        s->prompts.dialogs.enqueue([&](QDialog* d) {
            d->show();
            okOf(d)->click();
            stayedOpen = d->isVisible();
            d->reject();
            return d->result();
        });
        // The command carries the selector value directly, as no menu item does.
        const auto command = app::shell::WindowCommand::of(QStringLiteral("test"), window, app::WindowRegistry::OpenMode::Modal)
                                 .set(property, value);
        QVERIFY(app::shell::openWindow(command));
        QVERIFY(stayedOpen);
        // The window names the selector and its value as the command set them, for example
        // ReportType "1" or ReportOption 2.
        QCOMPARE(s->prompts.texts(), QStringList{QStringLiteral("This window has no report for %1...").arg(named)});
        QVERIFY(s->launcher.prepared.isEmpty());
    }

    // Every Reports item of these windows at its site: available once the
    // windows are registered, it opens its window with its selector, its
    // caption and the controls its opener shows or hides.
    void commandOpensItsWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("modeless");
        QTest::addColumn<QStringList>("controls");
        // The row name is the item, plus " at " and the site when the site is not empty, for
        // example "mnuFastMovingReport at GRUX".
        auto row = [](const char* item, const char* site, const char* window, const char* property, const QVariant& value,
                      const char* caption, bool modeless, const QStringList& controls) {
            QTest::addRow("%s%s%s", item, *site ? " at " : "", site)
                << item << site << window << property << value << caption << modeless << controls;
        };
        const char* rangeDate = "frmReportRangeDate";
        const QStringList location{"cboLocation shown", "Label1(1) shown"};
        // The date-range selectors are strings and the other selectors are ints. The typeId check
        // at the end depends on these types.
        row("mnuRRall", "", rangeDate, "ReportType", QString("2"), "LIST OF RECEIVING REPORTS", false,
            {"cboLocation hidden", "Label1(1) hidden"});
        row("mnuLRR", "", rangeDate, "ReportType", QString("3"), "LIST OF RECEIVING REPORTS", false, location);
        row("mnuFastMovingReport", "GRUX", rangeDate, "ReportType", QString("4"), "Fast Moving Drugs", false, location);
        row("mnuMonitoringReport", "KOVA", rangeDate, "ReportType", QString("6"),
            "Inventory Monitoring and Cost of Sales Report", false, location);
        row("mnuPOReport", "KOVA", rangeDate, "ReportType", QString("8"),
            "Outstanding Purchase Orders and Back Orders Report", false, location);
        row("mnuReceivingReport", "KOVA", rangeDate, "ReportType", QString("9"), "List of Receiving Report", false,
            location);
        row("mnuMonitoringReport2", "KOVA", rangeDate, "ReportType", QString("11"), "Inventory Monitoring Report", false,
            location);
        row("mnuFastMovingByRank", "HOV", rangeDate, "ReportType", QString("12"), "Fast Moving Drugs by Rank", false,
            location);
        row("mnuFastMovingByUnitCost", "HOV", rangeDate, "ReportType", QString("13"), "Fast Moving Drugs by Cost", false,
            location);
        row("mnuFastMovingByTotalCost", "HOV", rangeDate, "ReportType", QString("14"),
            "Fast Moving Drugs by Total NetCost", false, location);
        // Windows opened without a selector pass no property and an empty value. Their rows skip
        // the selector checks.
        row("mnuPOandPR", "HOV", "frmSumofPoandPr", "", {}, "Summary of PO and PR", false, {"cboLocation shown"});
        const QStringList summary{"Frame1 shown", "cboTargetLocation hidden", "Label1(3) hidden", "chkExpired shown"};
        const QStringList plain{"Frame1 hidden", "cboTargetLocation hidden", "Label1(3) hidden", "chkExpired shown"};
        row("mnuRPDetailed", "", "frmIssuance", "ReportOption", 1, "Summary of Issuances", false, summary);
        row("mnuRPByItem", "", "frmIssuance", "ReportOption", 5, "Summary of Issuances By Item", false, summary);
        row("mnuClass", "", "frmIssuance", "ReportOption", 7, "Summary of Issuances", false, summary);
        row("mnuByTargetLoc", "", "frmIssuance", "ReportOption", 8, "Summary of Issuances", false,
            {"Frame1 shown", "cboTargetLocation shown", "Label1(3) shown", "chkExpired shown"});
        // The physical count and the non-moving inventory report open modeless, so their windows
        // stay visible after run returns.
        row("mnuPhysicalOld", "", "frmIssuance", "ReportOption", 6, "Report Physical Count", true, plain);
        row("mnuNonMovingInventoryReport", "SKEVRA", "frmIssuance", "ReportOption", 9, "Summary of Issuances", true,
            plain);
        row("mnuSLAS", "", "frmIssuanceTransType", "ReportOption", 2, "Purchase Subsidiary Ledger", false,
            {"chkAll shown"});
        row("mnuByClass", "NOLTA", "frmIssuanceTransType", "ReportOption", 5, "Summary of Issuances", false,
            {"chkAll hidden"});
        row("mnuSIYR", "ZEB", "frmIssuancesTabular", "ReportType", 1, "Yearly Issuances Report", false, {"cboClass shown"});
        const char* ledger = "Purchase Subsidiary Ledger";
        row("mnuSubsidiaryLedger", "", "frmPurchaseLedger", "ReportType", 1, ledger, false, {"dtpReportDate shown"});
        row("mnuFreeGoods", "", "frmPurchaseLedger", "ReportType", 2, ledger, false, {"dtpReportDate shown"});
        row("mnuInitialStocks", "", "frmPurchaseLedger", "ReportType", 3, ledger, false, {"dtpReportDate shown"});
        row("mnuReplacements", "", "frmPurchaseLedger", "ReportType", 4, ledger, false, {"dtpReportDate shown"});
        row("mnuSLBS", "", "frmPurchaseLedger_Supplier", "ReportType", 1, ledger, false, {"txtSupplierCode shown"});
        row("mnuSRR", "", "frmPurchaseLedger_Supplier", "ReportType", 2, ledger, false, {"txtSupplierCode shown"});
        row("mnuAllItmems", "", "frmPurchaseLedger_Item", "", {}, ledger, false, {"txtItemCode shown"});
        row("mnuRRConsolidated", "", "frmDateRange", "", {}, "Purchase Subsidiary Ledger (All)", false,
            {"chkAll shown", "chkSum hidden", "frmlocation hidden"});
        row("mnuReportUnderStock", "", "frmMonitor", "WhatReport", 1, "Inventory Monitoring Report", false,
            {"chkExclude hidden"});
        // The same item at TELP shows chkExclude, which is hidden at the default site.
        row("mnuReportUnderStock", "TELP", "frmMonitor", "WhatReport", 1, "Inventory Monitoring Report", false,
            {"chkExclude shown"});
        row("mnuInventoryReport", "ZEB", "frmMonitor", "WhatReport", 2, "Inventory Master Report", true,
            {"chkExclude hidden"});
        row("mnuCCU", "", "frmMonitor", "WhatReport", 3, "Inventory Monitoring", false, {"chkExclude hidden"});
        row("mnuReportOnCorrections", "", "frmMonitor", "WhatReport", 4, "Inventory Monitoring", false,
            {"chkExclude hidden"});
        row("mnuInventoryCount", "SKEVRA", "frmMonitor", "WhatReport", 5, "Inventory Monitoring", false,
            {"chkExclude hidden"});
        row("mnuWorkBackward", "SKEVRA", "frmMonitor", "WhatReport", 6, "Inventory Monitoring", false,
            {"chkExclude hidden"});
        const QStringList noPeriod{"dtpReportDate hidden", "Label1(0) hidden", "Label1(2) hidden", "lblStatus hidden"};
        row("mnuReportFormulary", "", "frmFormulary", "ReportType", 1, "Formulary Report", false, noPeriod);
        row("mnuPriceFormulary", "", "frmFormulary", "ReportType", 2, "Price List by Formulary", false, noPeriod);
        row("mnuFOGeneric", "", "frmFormulary", "ReportType", 3, "For Order Report by Generic", false, noPeriod);
        row("mnuFOBB", "", "frmFormulary", "ReportType", 4, "For Order Report by Brand", false, noPeriod);
        row("mnuUPR", "", "frmFormulary", "ReportType", 5, "Unprocessed PR Report", false, noPeriod);
        row("mnuUndPR", "", "frmFormulary", "ReportType", 6, "Undelivered PO Report", false,
            {"dtpReportDate shown", "Label1(0) shown", "Label1(2) shown", "lblStatus hidden"});
        row("mnuExpiredPurchase", "", "frmExpiringDrugs", "ExpiredType", 1, "Expired from Purchases", false,
            {"dpStart shown"});
        row("mnuExpiredTransfers", "", "frmExpiringDrugs", "ExpiredType", 2, "Expired from Inventory", false,
            {"dpStart shown"});
        row("mnuExpiredInventory", "", "frmExpiringDrugs", "ExpiredType", 3, "Expired from Inventory", false,
            {"dpStart shown"});
        row("mnuPriceByClassProduct", "", "frmPriceList", "", {}, "Price List", false, {"chkPrint shown"});
        row("mnuProofListPriceIncrease", "GRUX", "frmPriceIncreaseProoflistFromMaster", "", {},
            "Print Price Increase Prooflist From Master", false, {"txtItemCode shown"});
    }
    void commandOpensItsWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, site);
        QFETCH(QString, window);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QString, caption);
        QFETCH(bool, modeless);
        QFETCH(QStringList, controls);
        s->startOver(site);
        // The item must be available at the site before it can be run.
        QVERIFY(app::shell::commandAvailable(item, site));
        QStringList names;
        for (const QString& c : std::as_const(controls))
            names << c.section(QLatin1Char(' '), 0, 0);
        QStringList seen;
        QWidget* w = s->run(item, [&](reports::ReportDialog* d) {
            // The window's name, title, selector and control states are read while it is open.
            // They are compared after it closes.
            seen << d->objectName() << d->windowTitle()
                 << (property.isEmpty() ? QString() : d->property(property.toLatin1().constData()).toString())
                 << shownStates(d, names);
        });
        QVERIFY(w);
        // Rows without a selector expect an empty string in its place.
        const QString selector = property.isEmpty() ? QString() : value.toString();
        QCOMPARE(seen, (QStringList{window, caption, selector} + controls));
        QCOMPARE(w->isVisible(), modeless);
        // A modal window passes once through the prompts' dialog hook. A modeless one never does.
        QCOMPARE(s->prompts.dialogsSeen.size(), modeless ? 0 : 1);
        if (property.isEmpty())
            return;
        // The selector keeps its type, so a QString "2" stays a string and an int 1 stays an int.
        QCOMPARE(w->property(property.toLatin1().constData()).typeId(), value.typeId());
    }

    // A window open modeless, chosen again from any of its items (modal ones
    // too), comes to the front in place: the selector and the opener's
    // settings of the new item over the design state, the caption with
    // them, the values typed kept, never a second modal loop.
    void aModelessWindowChosenAgain()
    {
        // SKEVRA is needed here because the non-moving inventory item is only listed for that site
        // in the rows above.
        s->startOver(QStringLiteral("SKEVRA"));
        const QStringList extras{"Frame1", "cboTargetLocation", "Label1(3)"};
        QWidget* w = s->run(QStringLiteral("mnuPhysicalOld"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Report Physical Count"));
        // These values are set once on the modeless window. They must survive every re-selection
        // below.
        setControls(w, {"dtpPeriod(0)=2024-03-01", "dtpPeriod(1)=2024-03-31", "optRetail=1"});

        // Each later run returns the same window instead of a new one. Its title follows the item
        // just chosen.
        QCOMPARE(s->run(QStringLiteral("mnuNonMovingInventoryReport")), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Summary of Issuances"));
        QCOMPARE(s->run(QStringLiteral("mnuRPByItem")), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Summary of Issuances By Item"));
        // Re-selection applies the new item's opener settings over the design state, so controls
        // shown by one item are hidden again by the next.
        QCOMPARE(shownStates(w, extras), (QStringList{"Frame1 shown", "cboTargetLocation hidden", "Label1(3) hidden"}));
        QCOMPARE(s->run(QStringLiteral("mnuByTargetLoc")), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Summary of Issuances"));
        QCOMPARE(shownStates(w, extras), (QStringList{"Frame1 shown", "cboTargetLocation shown", "Label1(3) shown"}));
        QCOMPARE(s->run(QStringLiteral("mnuPhysicalOld")), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Report Physical Count"));
        QCOMPARE(shownStates(w, extras), (QStringList{"Frame1 hidden", "cboTargetLocation hidden", "Label1(3) hidden"}));
        // No re-selection opened a modal loop, even for items whose window normally opens modal.
        QVERIFY(s->prompts.dialogsSeen.isEmpty());
        QVERIFY(w->isVisible());
        QVERIFY(control<QRadioButton>(w, QStringLiteral("optRetail"))->isChecked());

        // A modal item picked while the window is open modeless runs in the same window, without a
        // dialog loop.
        s->run(QStringLiteral("mnuRPDetailed"), [](reports::ReportDialog* d) { okOf(d)->click(); });
        QVERIFY(!w->isVisible());
        QVERIFY(s->prompts.dialogsSeen.isEmpty());
        QCOMPARE(s->launcher.last().file, QStringLiteral("SummaryOfIssuancesDetailed.rpt"));
        QCOMPARE(s->launcher.last().caption, QStringLiteral("Summary of Issuances"));
        // Values 1 to 3 are the period typed earlier, in MM/dd/yyyy, and Y. The report keeps what
        // the user entered across all the re-selections.
        QCOMPARE(RecordingLauncher::typed(s->launcher.last().values).mid(1, 3),
                 (QStringList{"text:03/01/2024", "text:03/31/2024", "text:Y"}));
    }

    // The inventory report open at ZEB, then the monitoring chosen: the
    // viewer carries the monitoring's caption.
    void theMonitorFollowsItsLastItem()
    {
        s->startOver(QStringLiteral("ZEB"));
        QWidget* w = s->run(QStringLiteral("mnuInventoryReport"));
        // At ZEB the inventory report opens the monitor window modeless with its own caption.
        QCOMPARE(w->windowTitle(), QStringLiteral("Inventory Master Report"));
        s->run(QStringLiteral("mnuReportUnderStock"), [](reports::ReportDialog* d) { okOf(d)->click(); });
        QVERIFY(s->prompts.dialogsSeen.isEmpty());
        // Choosing the monitoring item re-selects the open window. Prepare, export and show then
        // all follow the monitoring report, and the viewer gets its caption.
        QCOMPARE(s->launcher.steps,
                 (QStringList{"prepare InventoryMonitoring.rpt", "export before InventoryMonitoring.rpt yyyy.MM.dd.hh.mm.ss",
                              "show Inventory Monitoring Report"}));
    }
};

// The frame tests drive real widgets, so they need a full GUI application.
QTEST_MAIN(TestReportFrame)
#include "tst_report_frame.moc"
