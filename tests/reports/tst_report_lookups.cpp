// What the report windows look up while the user fills them: the supplier
// and item code boxes with their look-ups, the target locations of a
// source, and the consolidated ledger's boxes that enable one another.
#include "ReportScene.h"

#include "app/shared/code_lists.h"

#include <QGroupBox>
#include <QTableWidget>

using namespace reportstest;

namespace {

// Where the look-ups show the code.
constexpr int SupplierCode = 1;
// The grid columns that `pick` reads codes from: the supplier look-up shows its code in the second
// column, the item look-up in the first.
constexpr int ItemCode = 0;

// Picks the row of the look-up whose code (in `column`) is `code`; the
// codes listed go to `listed`.
std::function<int(QDialog*)> pick(const QString& code, int column, QStringList* listed = nullptr)
{
    // The returned function is queued on s->prompts.dialogs to answer the next look-up dialog. It
    // captures code and column by value but `listed` as a pointer, so the list must outlive the
    // dialog.
    return [code, column, listed](QDialog* d) {
        auto* grid = d->findChild<QTableWidget*>(QStringLiteral("grdList"));
        // Every row is visited even after a match, so `listed` gets the whole grid's codes in
        // order. If several rows match, the last one stays current; if none does, the current cell
        // is left as the dialog set it.
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (listed)
                *listed << grid->item(r, column)->text();
            if (grid->item(r, column)->text() == code)
                grid->setCurrentCell(r, 0);
        }
        // Clicking cmdSelect ends the dialog, and its result becomes this function's answer.
        d->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        return d->result();
    };
}

// The state of a control: "hidden", "on" (shown and enabled) or "off".
QString state(QWidget* w, const QString& name)
{
    // isVisibleTo(w) judges visibility against the window rather than the screen. Hidden is tested
    // first, so a control that is both hidden and disabled reads "hidden", not "off".
    QWidget* c = control(w, name);
    if (!c->isVisibleTo(w))
        return QStringLiteral("hidden");
    return c->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

// One ReportScene is shared by every test: initTestCase builds it and seeds the stock card once,
// and init resets it before each test with an empty site.
class TestReportLookups : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportScene> s;

private slots:
    void initTestCase()
    {
        s = std::make_unique<ReportScene>();
        // The pharmacy issued to the emergency room and the warehouse, and
        // once to a location no longer in the table.
        const struct {
            const char* target;
        } rows[] = {{"20"}, {"18"}, {"20"}, {"99"}, {nullptr}};
        // Five rows are inserted, each a WD of one unit of item 1001 from Pharmacy: two to "20",
        // one to "18", one to "99", and one whose TargetLocationID is null.
        for (const auto& r : rows)
            fixtures::insert(s->db(), QStringLiteral("tbInvStockCard"),
                             {{"LocationID", Pharmacy}, {"ItemID", "1001"}, {"SummaryCode", "WD"}, {"Quantity", 1.0},
                              {"TargetLocationID", r.target ? QVariant(QString::fromLatin1(r.target)) : QVariant()},
                              {"TransDate", QDateTime(QDate(2024, 3, 1), QTime(9, 0))}});
    }
    void cleanupTestCase() { s.reset(); }
    // Tests that need a site (itemLookUps, consolidatedLedgerBoxes) call startOver again with it,
    // on top of this reset.
    void init() { s->startOver({}); }

    // typed goes into the code box; picked, when not empty, is the code the queued look-up
    // selects; code and name are what the two boxes must hold after leaving; dialogs counts the
    // look-ups opened; focusKept says whether the box keeps the focus.
    void supplierLookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("focusKept");
        QTest::newRow("one match is taken unseen") << "BETA" << "" << "103" << "BETA MEDICAL" << 0 << false;
        QTest::newRow("a code is taken unseen") << "102" << "" << "102" << "ACME SUPPLIES" << 0 << false;
        QTest::newRow("several: the user picks one") << "ACME" << "102" << "102" << "ACME SUPPLIES" << 1 << false;
        // No match still opens one look-up, with nothing queued to answer it. Since name is empty
        // and focusKept is true, the check expects the name box to keep "EARLIER".
        QTest::newRow("none: the box keeps its text and the focus") << "NOBODY" << "" << "NOBODY" << "" << 1 << true;
        QTest::newRow("hostile text finds nothing, safely") << "X' OR '1'='1" << "" << "X' OR '1'='1" << "" << 1 << true;
        // An empty code opens no look-up and empties the name box, unlike the no-match rows, where
        // "EARLIER" survives.
        QTest::newRow("empty: accepted, the name emptied") << "" << "" << "" << "" << 0 << false;
    }
    void supplierLookUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, dialogs);
        QFETCH(bool, focusKept);
        s->run(QStringLiteral("mnuSLBS"), [&](reports::ReportDialog* w) {
            setControls(w, {"cboLocation=18"}); // the window lists warehouses only
            auto* box = control<QLineEdit>(w, QStringLiteral("txtSupplierCode"));
            // "EARLIER" is set first so the checks can tell whether leaving the box overwrote,
            // cleared or kept the name.
            control<QLineEdit>(w, QStringLiteral("txtSupplierName"))->setText(QStringLiteral("EARLIER"));
            box->setText(typed);
            if (!picked.isEmpty())
                s->prompts.dialogs.enqueue(pick(picked, SupplierCode));
            // Moving the focus out of the box to the first period control is what starts the
            // look-up.
            leave(box, control(w, QStringLiteral("dtpPeriod(0)")));
            QCOMPARE(box->text(), code);
            // The name expected is "EARLIER" only when nothing matched and the box kept the focus;
            // in every other row it is the row's name, "" for the empty row.
            QCOMPARE(control<QLineEdit>(w, QStringLiteral("txtSupplierName"))->text(),
                     name.isEmpty() && focusKept ? QStringLiteral("EARLIER") : name);
            QCOMPARE(box->hasFocus(), focusKept);
            // Cancel closes whatever the box holds.
            QTest::mouseClick(control<QPushButton>(w, QStringLiteral("cmdOptions(1)")), Qt::LeftButton);
            // Lets the close take effect before the visibility check.
            QApplication::processEvents();
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(s->prompts.dialogsSeen.size(), 1 + dialogs); // the window itself, then its look-ups
        // No message prompt may appear in any row, even when nothing matches; on failure the
        // prompt texts are joined with '|' into the message.
        QVERIFY2(s->prompts.texts().isEmpty(), qPrintable(s->prompts.texts().join(QLatin1Char('|'))));
        // Cancelling must prepare no report for the launcher.
        QVERIFY(s->launcher.prepared.isEmpty());
    }

    // "..." searches without holding the focus; with an empty code it opens
    // nothing.
    void theSearchButton()
    {
        s->run(QStringLiteral("mnuSLBS"), [&](reports::ReportDialog* w) {
            auto* box = control<QLineEdit>(w, QStringLiteral("txtSupplierCode"));
            auto* search = control<QPushButton>(w, QStringLiteral("cmdSearch"));
            // With the box empty the click opens nothing, so only the window itself has been seen.
            search->click();
            QCOMPARE(s->prompts.dialogsSeen.size(), 1);
            box->setText(QStringLiteral("NOBODY"));
            // "NOBODY" opens one look-up with no queued answer, and the box keeps its text.
            search->click();
            QCOMPARE(s->prompts.dialogsSeen.size(), 2);
            QCOMPARE(box->text(), QStringLiteral("NOBODY"));
            box->setText(QStringLiteral("ACME"));
            // "ACME" opens a look-up, where the queued pick chooses 101, which also fills the name
            // box.
            s->prompts.dialogs.enqueue(pick(QStringLiteral("101"), SupplierCode));
            search->click();
            QCOMPARE(box->text(), QStringLiteral("101"));
            QCOMPARE(control<QLineEdit>(w, QStringLiteral("txtSupplierName"))->text(), QStringLiteral("ACME PHARMA"));
        });
    }

    // The item look-up searches the products of the location chosen at the
    // moment; the proof list searches the whole master file.
    void itemLookUps_data()
    {
        // item is the menu entry run; site goes to startOver; location, when set, is chosen before
        // typing; listed is the codes the look-up must show, in grid order.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("the ledger of an item at the pharmacy")
            << "mnuAllItmems" << "" << Pharmacy << "AM" << QStringList{"1001", "1002"};
        // At the warehouse "AM" lists nothing, so the box keeps "AM" and the name stays empty.
        QTest::newRow("the ledger of an item at the warehouse") << "mnuAllItmems" << "" << Warehouse << "AM" << QStringList{};
        QTest::newRow("the ledger of an item, hostile text") << "mnuAllItmems" << "" << Pharmacy << "AM' OR '1'='1"
                                                             << QStringList{};
        QTest::newRow("the proof list: the master file")
            << "mnuProofListPriceIncrease" << "GRUX" << "" << "AM" << QStringList{"1001", "1002"};
        QTest::newRow("the proof list, hostile text") << "mnuProofListPriceIncrease" << "GRUX" << "" << "%' --"
                                                      << QStringList{};
    }
    void itemLookUps()
    {
        QFETCH(QString, item);
        QFETCH(QString, site);
        QFETCH(QString, location);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        s->startOver(site);
        QStringList seen;
        s->run(item, [&](reports::ReportDialog* w) {
            if (!location.isEmpty())
                setControls(w, {QStringLiteral("cboLocation=") + location});
            auto* box = control<QLineEdit>(w, QStringLiteral("txtItemCode"));
            box->setText(typed);
            // The pick is queued in every row; it records each listed code in `seen` and selects
            // 1002 if it is there.
            s->prompts.dialogs.enqueue(pick(QStringLiteral("1002"), ItemCode, &seen));
            leave(box, control(w, QStringLiteral("dtpPeriod(0)")));
            // found decides both checks: with codes listed, 1002 is taken with its name; with
            // none, the typed text stays and the name box is empty.
            const bool found = !listed.isEmpty();
            QCOMPARE(box->text(), found ? QStringLiteral("1002") : typed);
            QCOMPARE(control<QLineEdit>(w, QStringLiteral("txtItemName"))->text(),
                     found ? QStringLiteral("AMPICILLIN 250MG") : QString());
        });
        QCOMPARE(seen, listed);
        QVERIFY2(s->prompts.texts().isEmpty(), qPrintable(s->prompts.texts().join(QLatin1Char('|'))));
    }

    // Leaving the source location lists the locations its stock card names
    // as target, the first chosen; a source that names none leaves the list;
    // a refused source empties it; the source itself is no target.
    void targetLocations()
    {
        s->run(QStringLiteral("mnuByTargetLoc"), [&](reports::ReportDialog* w) {
            auto* source = w->cboLocation;
            auto* target = control<QComboBox>(w, QStringLiteral("cboTargetLocation"));
            // Before any source is left, the target list holds all four locations with none
            // chosen.
            const int everyLocation = target->count();
            QCOMPARE(everyLocation, 4);
            QCOMPARE(app::comboCode(target), QString());

            // The test requires source "18" to leave the full list in place and choose nothing.
            setControls(w, {"cboLocation=18"});
            leave(source, target);
            QCOMPARE(target->count(), everyLocation);
            QCOMPARE(app::comboCode(target), QString());
            // Choosing Warehouse as the target of source "18" is refused on leaving, with one
            // critical "Invalid Target Location..." prompt, and the focus stays on the target
            // list.
            target->setCurrentIndex(target->findData(Warehouse));
            leave(target, control(w, QStringLiteral("dtpPeriod(0)")));
            QCOMPARE(s->prompts.texts(), QStringList{"Invalid Target Location..."});
            QCOMPARE(s->prompts.seen[0].icon, app::Prompt::Icon::Critical);
            QVERIFY(target->hasFocus());

            // Source "19" must narrow the list to exactly these two entries in this order and
            // choose the first, Emergency.
            setControls(w, {"cboLocation=19"});
            leave(source, target);
            QStringList names;
            for (int i = 0; i < target->count(); ++i)
                names << target->itemText(i);
            QCOMPARE(names, (QStringList{"EMERGENCY ROOM", "WAREHOUSE"}));
            QCOMPARE(app::comboCode(target), Emergency);

            // With LocationAccess "P", source "21" is refused and the target list is emptied;
            // access is set back to "A" because the session outlives this test.
            app::session().LocationAccess = QStringLiteral("P");
            setControls(w, {"cboLocation=21"});
            leave(source, target);
            QCOMPARE(target->count(), 0);
            app::session().LocationAccess = QStringLiteral("A");
        });
    }

    // The consolidated ledger's boxes, ticked and cleared in turn, as
    // [purchase type, All Purchase Type, Summary, Include Location, the
    // location frame, the location list].
    void consolidatedLedgerBoxes_data()
    {
        // site goes to startOver; clicks are the check boxes clicked in turn; states are the six
        // expected states, in the order the comment above gives.
        QTest::addColumn<QString>("site");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("states");
        // With no site, Summary and the location controls stay hidden, and All Purchase Type only
        // disables the type list.
        QTest::newRow("elsewhere, opened") << "" << QStringList{} << QStringList{"on", "on", "hidden", "hidden", "hidden", "hidden"};
        QTest::newRow("elsewhere, every type") << "" << QStringList{"chkAll"}
                                               << QStringList{"off", "on", "hidden", "hidden", "hidden", "hidden"};
        QTest::newRow("KOVA, opened") << "KOVA" << QStringList{} << QStringList{"on", "on", "on", "hidden", "off", "off"};
        QTest::newRow("KOVA, every type") << "KOVA" << QStringList{"chkAll"}
                                          << QStringList{"off", "on", "off", "on", "off", "off"};
        QTest::newRow("KOVA, every type for a location") << "KOVA" << QStringList{"chkAll", "chkLocInclude"}
                                                         << QStringList{"off", "on", "off", "on", "on", "on"};
        // Clearing chkAll again re-enables the type list and hides Include Location, yet the frame
        // and list stay on because chkLocInclude is still ticked.
        QTest::newRow("KOVA, every type cleared: the location box hides")
            << "KOVA" << QStringList{"chkAll", "chkLocInclude", "chkAll"} << QStringList{"on", "on", "on", "hidden", "on", "on"};
        // Summary disables both the type list and All Purchase Type; clearing it restores the
        // opened state.
        QTest::newRow("KOVA, summary") << "KOVA" << QStringList{"chkSum"} << QStringList{"off", "off", "on", "hidden", "off", "off"};
        QTest::newRow("KOVA, summary cleared") << "KOVA" << QStringList{"chkSum", "chkSum"}
                                               << QStringList{"on", "on", "on", "hidden", "off", "off"};
    }
    void consolidatedLedgerBoxes()
    {
        QFETCH(QString, site);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, states);
        s->startOver(site);
        QStringList seen;
        s->run(QStringLiteral("mnuRRConsolidated"), [&](reports::ReportDialog* w) {
            // click() toggles the box and emits its signals as a user click would, so the window's
            // handlers run between clicks.
            for (const QString& box : clicks)
                control<QCheckBox>(w, box)->click();
            for (const char* name : {"cboTransType", "chkAll", "chkSum", "chkLocInclude", "frmlocation", "cboLocation"})
                seen << state(w, QLatin1String(name));
        });
        QCOMPARE(seen, states);
    }
};

QTEST_MAIN(TestReportLookups)
#include "tst_report_lookups.moc"
