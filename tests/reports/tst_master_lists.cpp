// The master inventory lists, the lists over several locations or
// classifications and the physical-count and formulary lists, run from
// their Reports items as a clerk runs them: each window's request through
// the recording launcher (file, values with their types, caption, group
// tree, export offer), the report months, the posted mark, the special
// areas, the BIR window's selector while it is open, the tick lists, the
// code searches, failures that open nothing, the commands that open the
// windows, and one export through the program's own launch.
#include "ReportScene.h"

#include "../report_engine/ZipReader.h"
#include "app/ErrorHandling.h"
#include "app/reports/ReportLaunch.h"
#include "app/shared/code_lists.h"
#include "reports/frmMasterInvConsolidated.h"
#include "support/DatabaseFaults.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

using namespace reportstest;
using testsupport::RecordingLauncher;

namespace {

// The date-time pattern that ends each "before" export offer built by offer(); requests() compares
// it as text with what RecordingLauncher::exportText gives back for the request's export.
const QString Stamp = QStringLiteral("yyyy.MM.dd.hh.mm.ss");

// Builds the typed form that RecordingLauncher::typed gives a string value, so text("19") is
// "text:19"; the tables also use "int:" and "date:" forms for values of other types.
QString text(const QString& value)
{
    return QStringLiteral("text:") + value;
}

// Expected typed values shared by many rows: the hospital's name and address, the pharmacy's id
// and name, and NoText, an empty string value, which reads "text:".
const QString Name = text(QStringLiteral("Test Hospital"));
const QString Address = text(QStringLiteral("1 Test Street"));
const QString Here = text(QStringLiteral("19"));
const QString HereName = text(QStringLiteral("PHARMACY"));
const QString NoText = text(QString());

QString offer(const QString& file)
{
    return QStringLiteral("before ") + file + QLatin1Char(' ') + Stamp;
}

// The OK button is the first of a control array and is found by its object name "cmdOptions(0)".
QPushButton* okOf(QWidget* w)
{
    return control<QPushButton>(w, QStringLiteral("cmdOptions(0)"));
}

// The controls as the user leaves them: a tick list "lstLocation=19,18"
// has those entries ticked and no other; the rest as setControls.
void setUp(QWidget* w, const QStringList& settings)
{
    // Settings that name no tick list are collected here and handed to setControls in one call
    // once every list has been set.
    QStringList rest;
    for (const QString& setting : settings) {
        // The part before '=' is an object name; when no QListWidget has it, the setting is an
        // ordinary control setting and is passed on as it stands.
        auto* list = w->findChild<QListWidget*>(setting.section(QLatin1Char('='), 0, 0));
        if (!list) {
            rest << setting;
            continue;
        }
        // SkipEmptyParts makes "lstLocation=" untick every entry rather than look for an entry
        // whose id is empty.
        const QStringList ids = setting.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Each entry is set, ticked or not, so ticks left by an earlier step are cleared. Entries
        // are matched by their UserRole data, the id, so "lstLocation=19,18" ticks the entries
        // whose ids are 19 and 18 whatever their order in the list.
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* entry = list->item(i);
            entry->setCheckState(ids.contains(entry->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Ordinary controls are set after the lists, in the order they were given.
    setControls(w, rest);
}

// "shown", "hidden" or "disabled" for each named control, in order.
QStringList states(QWidget* w, const QStringList& names)
{
    // isVisibleTo(w) judges a control against its window, so this works while the window itself is
    // not shown. A control that is both hidden and disabled reads "hidden", because hidden is
    // tested first.
    QStringList out;
    for (const QString& name : names) {
        QWidget* c = control(w, name);
        out << name + (!c->isVisibleTo(w) ? QStringLiteral(" hidden")
                       : !c->isEnabled()  ? QStringLiteral(" disabled")
                                          : QStringLiteral(" shown"));
    }
    return out;
}

// Counts the work table's rows under this process's report session key; the where text is pasted
// into the query by arg(), and its default "1 = 1" counts every row of the session.
int sessionRows(db::Database& db, const QString& where = QStringLiteral("1 = 1"))
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRptMasterInvList WHERE SessionKey = ? AND %1").arg(where),
                     {app::ReportSessionKey()})
        .toInt();
}

// The hour defaults to 9; tests pass 0 or 23 to place a stock card at the very start or the very
// end of a day.
QDateTime at(int year, int month, int day, int hour = 9)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

} // namespace

// One ReportScene serves every test. Each test starts it over at a site, runs a Reports item, and
// most tests empty the work table at the end so that later row counts and QuantityIn values start
// from nothing.
class TestMasterLists : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportScene> s;

    // The current employee's name in typed form, as the sales reports carry it among their values.
    QString user() const { return text(app::session().CurrentUser->Employeename()); }

    // Deletes the rows of every session, not only this one's.
    void clearWorkTable() { s->db().exec(QStringLiteral("DELETE FROM tbInvRptMasterInvList")); }

    // Runs the item at the site, sets the controls and presses OK.
    void runWith(const QString& item, const QString& site, const QStringList& settings)
    {
        // Starting over applies the site before the item runs. The callback runs while the window
        // is up; processing events there and again after run() lets posted events run, so the
        // launcher has recorded its steps before the test checks them.
        s->startOver(site);
        s->run(item, [&](reports::ReportDialog* w) {
            setUp(w, settings);
            okOf(w)->click();
            QApplication::processEvents();
        });
        QApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        // The scene lives for the whole test case, so the fixture changes below are seen by every
        // test.
        s = std::make_unique<ReportScene>();
        // The emergency room dispenses: it lists with the stock locations,
        // and it is the pharmacy's special area.
        s->db().exec(QStringLiteral("UPDATE tbInvLocation SET isDispensingArea = 0 WHERE LocationID = '20'"));
        // Gives the emergency room 4 of item 1001 on hand.
        fixtures::keepAt(s->db(), Emergency, QStringLiteral("1001"), {{"OnHand", 4.0}});
        // The unit of measure with id 3 named BOX is the one the physical count's search fills in
        // when "BOX" is typed.
        fixtures::insert(s->db(), QStringLiteral("tbInvUnitOfMeasure"),
                         {{"UnitOfMeasureID", 3}, {"UnitOfMeasure", "BOX"}, {"Status", "A"}});
    }
    // Destroying the scene once every test has run.
    void cleanupTestCase() { s.reset(); }

    // Each row runs one item at one site with its settings and names what the single recorded
    // request must hold: layout file, typed values in order, caption, whether the group tree
    // shows, and the export offer text, "none" when nothing is offered.
    void requests_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<QString>("exportOffer");

        const QString list = QStringLiteral("Master Inventory List");
        // Both pickers hold the 15th, yet the request covers the whole month, 01/01/2024 to
        // 01/31/2024.
        const QStringList january{"dtpPeriod(0)=2024-01-15", "dtpPeriod(1)=2024-01-15"};
        const QString januaryText = text("01/01/2024 to 01/31/2024");
        QTest::newRow("master list, one month picked on the 15th: the first to the last day")
            << "mnuMasterInv" << "" << january << "rptMasterInvList.rpt" << QStringList{januaryText, HereName, NoText}
            << list << true << offer("rptMasterInvList.rpt");
        // The range ends on February 29 because 2024 is a leap year.
        QTest::newRow("master list, January to February 2024: to the 29th")
            << "mnuMasterInv" << "" << QStringList{"dtpPeriod(0)=2024-01-20", "dtpPeriod(1)=2024-02-10"}
            << "rptMasterInvList.rpt" << QStringList{text("01/01/2024 to 02/29/2024"), HereName, NoText} << list << true
            << offer("rptMasterInvList.rpt");
        QTest::newRow("master list, December: to the 31st")
            << "mnuMasterInv" << "" << QStringList{"dtpPeriod(0)=2023-12-05", "dtpPeriod(1)=2023-12-05"}
            << "rptMasterInvList.rpt" << QStringList{text("12/01/2023 to 12/31/2023"), HereName, NoText} << list << true
            << offer("rptMasterInvList.rpt");
        // Ticking "By Supplier" after choosing optExZero leaves the plain values of the supplier
        // layout, with no trace of the excluded-zero choice.
        QTest::newRow("by supplier, an option chosen before: the options cleared")
            << "mnuMasterInv" << "" << january + QStringList{"optExZero=1", "chkBySupplier=1"}
            << "rptMasterInvList_Supplier.rpt" << QStringList{januaryText, HereName, NoText} << list << true
            << offer("rptMasterInvList_Supplier.rpt");
        // The filtered layout takes the location, the start and end as yyyy/MM/dd with the end the
        // first of the next month, then two int flags: 1,0 for zero quantities left out and 0,1
        // for negative quantities only.
        QTest::newRow("zero quantities left out: the first of the next month as the end")
            << "mnuMasterInv" << "" << january + QStringList{"optExZero=1", "cboLocation=18"}
            << "rptMasterInvList_Filtered.rpt"
            << QStringList{text("18"), text("2024/01/01"), text("2024/02/01"), "int:1", "int:0", Name, januaryText,
                           text("WAREHOUSE"), NoText}
            << list << true << offer("rptMasterInvList_Filtered.rpt");
        QTest::newRow("negative quantities only")
            << "mnuMasterInv" << "" << january + QStringList{"optNegQty=1"} << "rptMasterInvList_Filtered.rpt"
            << QStringList{Here, text("2024/01/01"), text("2024/02/01"), "int:0", "int:1", Name, januaryText, HereName, NoText}
            << list << true << offer("rptMasterInvList_Filtered.rpt");
        // With the special areas ticked, the location's name is replaced by "Pharmacy Special
        // Areas" and no location id is sent.
        QTest::newRow("special areas: their name, no location")
            << "mnuMasterInv" << "" << january + QStringList{"chkSpecialAreas=1"} << "rptMasterInvList.rpt"
            << QStringList{januaryText, text("Pharmacy Special Areas"), NoText} << list << true
            << offer("rptMasterInvList.rpt");

        const QString minimum = QStringLiteral("Minimum Stock Level Report");
        const QString physical = QStringLiteral("Physical Inventory");
        // The minimum-stock layout depends on both location and site: location 19 always gets the
        // plain layout; locations 20 and 21 get the warehouse layout, except at QNR, where they
        // get the QNR layout.
        const struct {
            const char *location, *site, *file;
        } minimumStock[] = {
            {"19", "", "MinimumStockLevelReportForOrder.rpt"},
            {"19", "QNR", "MinimumStockLevelReportForOrder.rpt"},
            {"20", "", "MinimumStockLevelReportForOrder_WithWhouse.rpt"},
            {"20", "QNR", "MinimumStockLevelReportForOrder_QNR.rpt"},
            {"21", "NOLTA", "MinimumStockLevelReportForOrder_WithWhouse.rpt"},
            {"21", "QNR", "MinimumStockLevelReportForOrder_QNR.rpt"},
        };
        // Each row is named after its location and site, and the location's id is its one value;
        // none of these rows has a group tree or an export.
        for (const auto& m : minimumStock)
            QTest::addRow("below minimum stock, location %s at site \"%s\"", m.location, m.site)
                << "mnuBelowStock" << m.site << QStringList{QStringLiteral("cboLocation=") + QLatin1String(m.location)}
                << m.file << QStringList{text(QLatin1String(m.location))} << minimum << false << "none";
        QTest::newRow("price list per location")
            << "mnuPerLocation" << "" << QStringList{} << "PriceListAll_PerLocation.rpt" << QStringList{Name, Address, Here}
            << "Price List - Per Location" << true << "none";
        // At HOV the slow-moving drugs report ends on the month's last day: the picker's March 15
        // becomes 03/31/2024.
        QTest::newRow("slow-moving drugs at HOV: the month's last day")
            << "mnuSlowMovingDrugs" << "HOV" << QStringList{"dtpReportDate=2024-03-15"} << "SlowMovingDrugs.rpt"
            << QStringList{Name, Address, Here, HereName, text("03/31/2024")} << "Slow Moving Drugs Reports" << false
            << "none";
        // The consumption report sends only the location; the picked date is not among its values.
        QTest::newRow("consumption report: no month")
            << "mnuConsRep" << "" << QStringList{"dtpReportDate=2024-03-15"} << "ConsumptionOnMonth_New.rpt"
            << QStringList{Here} << "Consumption Report" << true << "none";
        // The BIR list sends the location's id, its name and the month's last day, February 29 in
        // 2024.
        QTest::newRow("BIR master list: the month's last day")
            << "mnuMasterBir" << "" << QStringList{"dtpReportDate=2024-02-15"} << "ReportInventoryMasterListBIR.rpt"
            << QStringList{Here, HereName, text("02/29/2024")} << physical << true << "none";
        // At QNR the values keep the order used at every site but NOLTA, here for location 21
        // chosen in the combo.
        QTest::newRow("BIR master list at QNR: as everywhere but NOLTA")
            << "mnuMasterBir" << "QNR" << QStringList{"dtpReportDate=2024-02-15", "cboLocation=21"}
            << "ReportInventoryMasterListBIR.rpt" << QStringList{text("21"), text("NARCOTICS VAULT"), text("02/29/2024")}
            << physical << true << "none";
        // At NOLTA the order changes: name, date, location id, then the rentals flag as text.
        // Ticking "Rentals" adds " - RENTALS" to the name and sends "1".
        QTest::newRow("BIR master list at NOLTA, rentals")
            << "mnuMasterBir" << "NOLTA" << QStringList{"dtpReportDate=2024-02-15", "chkRentals=1"}
            << "ReportInventoryMasterListBIR.rpt"
            << QStringList{text("PHARMACY - RENTALS"), text("02/29/2024"), Here, text("1")} << physical << true << "none";
        QTest::newRow("BIR master list at NOLTA, no rentals")
            << "mnuMasterBir" << "NOLTA" << QStringList{"dtpReportDate=2024-02-15", "cboLocation=20"}
            << "ReportInventoryMasterListBIR.rpt"
            << QStringList{text("EMERGENCY ROOM"), text("02/29/2024"), text("20"), text("0")} << physical << true << "none";
        // December 2024 runs from 12/01/2024 to 01/01/2025, the first of the next month, and the
        // export is offered after the viewer, into the report folder with an MMddyyyy stamp.
        QTest::newRow("summary per location at SKEVRA, December: into January, exported beside the layout")
            << "mnuSummPerLocation" << "SKEVRA" << QStringList{"dtpReportDate=2024-12-15"} << "ReportSummaryPerLocation.rpt"
            << QStringList{text("12/01/2024"), text("01/01/2025")} << "Summary Per Location" << true
            << "after ReportSummaryPerLocation.rpt MMddyyyy into the report folder";

        const QString consolidated = QStringLiteral("Master Inventory List (Consolidated)");
        // The setting ticks 18 before 19, yet the names come in the list's own order, joined by "
        // , ".
        QTest::newRow("consolidated by drug classes: the ticked names in list order")
            << "mnuReportMasterListConsolidated_DrugandNonDrug" << "" << QStringList{"lstLocation=18,19", "dtpReportDate=2024-02-15"}
            << "rptMasterInvConsolidated.rpt" << QStringList{text("02/01/2024 to 02/29/2024"), text("PHARMACY , WAREHOUSE")}
            << consolidated << true << offer("rptMasterInvConsolidated.rpt");
        QTest::newRow("consolidated by every class")
            << "mnuReportMasterListConsolidated_AllClassification" << "KOVA"
            << QStringList{"lstLocation=20", "dtpReportDate=2024-03-31"} << "rptMasterInvConsolidated_PerClassification.rpt"
            << QStringList{text("03/01/2024 to 03/31/2024"), text("EMERGENCY ROOM")} << consolidated << true
            << offer("rptMasterInvConsolidated_PerClassification.rpt");
        // A two-week period shared by the sales rows; start and end are its typed dates.
        const QStringList period{"dpStart=2024-03-01", "dpEnd=2024-03-15"};
        const QString start = text("03/01/2024"), end = text("03/15/2024");
        const QString sales = QStringLiteral("Summary of Sales");
        // The ticked ids are sent wrapped in stars and joined by commas, followed by the ticked
        // names, the current user and the hospital's name.
        QTest::newRow("sales of the ticked locations: the id list with stars")
            << "mnuSummaryOfSalesbyLocation" << "" << period + QStringList{"lstLocation=19,18"}
            << "SummaryOfSales_Consolidated.rpt"
            << QStringList{start, end, text("*19*,*18*"), text("PHARMACY , WAREHOUSE"), user(), Name} << sales << false << "none";
        // With nothing ticked the sales report still runs; both the id list and the name list are
        // empty text.
        QTest::newRow("sales with nothing ticked: empty lists")
            << "mnuSummaryOfSalesAllLocation" << "" << period << "SummaryOfSales_Consolidated.rpt"
            << QStringList{start, end, NoText, NoText, user(), Name} << sales << false << "none";
        // "All Locations" switches to its own layout, and the ticked entries are not sent at all.
        QTest::newRow("sales of all locations: the ticks not used")
            << "mnuSummaryOfSalesbyLocation" << "" << period + QStringList{"lstLocation=19", "chkAllLocations=1"}
            << "SummaryOfSales_ConsolidatedAllLocations.rpt" << QStringList{start, end, user(), Name} << sales << false
            << "none";
        // The dates go through as entered, with no refusal and no swap: dpStart's 03/15 comes
        // third and dpEnd's 03/01 fourth.
        QTest::newRow("summary report of sales at KOVA, the start after the end")
            << "mnuSummaryReportofSales" << "KOVA" << QStringList{"dpStart=2024-03-15", "dpEnd=2024-03-01", "lstLocation=19"}
            << "rptSummaryReportofSales.rpt" << QStringList{text("*19*"), HereName, end, start, Name, Address}
            << "Summary of Issuances" << true << "none";
        // The ticked classification ids are starred like the location ids, and their names are
        // joined by " , ".
        QTest::newRow("reordering report at KOVA: the ticked classes")
            << "mnuForOrderDailyConsumption" << "KOVA" << QStringList{"lstClassification=01,02"} << "rptForOrder_KOVA.rpt"
            << QStringList{Here, text("*01*,*02*"), text("DRUGS AND MEDICINES , MEDICAL SUPPLIES"), Name, Address, HereName}
            << "For Order Report" << true << offer("rptForOrder_KOVA.rpt");

        // The supplier code " 101 " is sent trimmed to "101"; the last value is the negative flag,
        // 0 here.
        QTest::newRow("physical count by supplier: the code trimmed, 0")
            << "mnuPhysical" << "" << QStringList{"txtSupplierCode= 101 "} << "rptPhysicalCountSupplier.rpt"
            << QStringList{Here, text("101"), Name, Address, "int:0"} << physical << true
            << offer("rptPhysicalCountSupplier.rpt");
        QTest::newRow("physical count by supplier, negative on hand: 1")
            << "mnuPhysical" << "" << QStringList{"chkNegative=1"} << "rptPhysicalCountSupplier.rpt"
            << QStringList{Here, NoText, Name, Address, "int:1"} << physical << true << offer("rptPhysicalCountSupplier.rpt");
        // The unit of measure code "3 " is trimmed to "3" and comes after the address, before the
        // negative flag.
        QTest::newRow("physical count by unit of measure")
            << "mnuPhysical" << "" << QStringList{"chkUOM=1", "txtUOMCode=3 ", "chkNegative=1"}
            << "rptPhysicalCountByUOM.rpt" << QStringList{Here, Name, Address, text("3"), "int:1"} << physical << true
            << offer("rptPhysicalCountByUOM.rpt");
        // With "None" chosen, the supplier code typed in the box is not sent; an empty text goes
        // in its place.
        QTest::newRow("physical count, none: an empty code")
            << "mnuPhysical" << "" << QStringList{"OptNone=1", "txtSupplierCode=101"} << "rptPhysicalCountNone.rpt"
            << QStringList{Here, NoText, Name, Address, "int:0"} << physical << true << offer("rptPhysicalCountNone.rpt");
        // The formulary count sends the window's date, which has not been changed from the day the
        // window opened.
        QTest::newRow("physical count by formulary: the day the window opened")
            << "mnuPhysical" << "" << QStringList{"chkFormulary=1"} << "rptPhysicalCount_Formulary.rpt"
            << QStringList{"date:" + QDate::currentDate().toString(Qt::ISODate), Here, "int:0"} << physical << true
            << offer("rptPhysicalCount_Formulary.rpt");
        // At KOVA the same physical count offers no export.
        QTest::newRow("physical count at KOVA: no export")
            << "mnuPhysical" << "KOVA" << QStringList{"OptNone=1"} << "rptPhysicalCountNone.rpt"
            << QStringList{Here, NoText, Name, Address, "int:0"} << physical << true << "none";

        // The formulary list picked on December 31 covers the whole of December.
        QTest::newRow("formulary master list of December 2024")
            << "mnuReportMasterListFormulary" << "" << QStringList{"dtpReportDate=2024-12-31"}
            << "rptMasterInvList_Formulary.rpt" << QStringList{text("12/01/2024 to 12/31/2024"), HereName} << list << true
            << "none";
        // The date-range formulary list sends its own two dates: one day gives the same date
        // twice.
        QTest::newRow("formulary list of one day: the date twice")
            << "mnuMasterForDateRange" << "" << QStringList{"dtpReportDate=2024-03-05", "dtpEndDate=2024-03-05"}
            << "rptMasterInvList_Formulary.rpt" << QStringList{text("03/05/2024 to 03/05/2024"), HereName} << list << true
            << "none";
        QTest::newRow("formulary list, the start after the end: as entered")
            << "mnuMasterForDateRange" << "" << QStringList{"dtpReportDate=2024-03-10", "dtpEndDate=2024-03-05"}
            << "rptMasterInvList_Formulary.rpt" << QStringList{text("03/10/2024 to 03/05/2024"), HereName} << list << true
            << "none";
    }
    // Checks that the run prompted nothing and prepared exactly one request, then compares each
    // part of it. The launcher's steps are prepare then show; a "before" offer puts the export
    // between them, an "after" offer puts it last.
    void requests()
    {
        QFETCH(QString, item);
        QFETCH(QString, site);
        QFETCH(QStringList, settings);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QString, caption);
        QFETCH(bool, groupTree);
        QFETCH(QString, exportOffer);
        runWith(item, site, settings);
        QVERIFY2(s->prompts.texts().isEmpty(), qPrintable(s->prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(s->launcher.prepared.size(), 1);
        const app::ReportRequest r = s->launcher.last();
        QCOMPARE(r.file, file);
        QCOMPARE(RecordingLauncher::typed(r.values), values);
        QVERIFY(r.subreports.isEmpty());
        QCOMPARE(r.caption, caption);
        QCOMPARE(r.groupTree, groupTree);
        QCOMPARE(RecordingLauncher::exportText(r.exportRequest), exportOffer);
        QStringList steps{QStringLiteral("prepare ") + file, QStringLiteral("show ") + caption};
        if (exportOffer.startsWith(QLatin1String("before")))
            steps.insert(1, QStringLiteral("export ") + exportOffer);
        else if (exportOffer.startsWith(QLatin1String("after")))
            steps << QStringLiteral("export ") + exportOffer;
        QCOMPARE(s->launcher.steps, steps);
        // Emptied so the next row's refill starts from an empty work table.
        clearWorkTable();
    }

    // The list refills the whole months, whatever day the pickers hold:
    // receipts of 2, 4 and 8 in January, 1 on the last day of December, 16
    // on February 29, 32 on March 1.
    void theMonthsAreRefilledWhole_data()
    {
        // Received totals: January is 2 + 4 + 8 = 14, January to February adds 16 for 30, and
        // December holds only the 1 received at 23:00 on its last day.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<double>("received");
        QTest::newRow("January picked on the 15th") << "2024-01-15" << "2024-01-15" << 14.0;
        QTest::newRow("January to February") << "2024-01-20" << "2024-02-10" << 30.0;
        QTest::newRow("December") << "2023-12-05" << "2023-12-05" << 1.0;
    }
    void theMonthsAreRefilledWhole()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(double, received);
        const struct {
            double quantity;
            QDateTime when;
        } receipts[] = {{1, at(2023, 12, 31, 23)}, {2, at(2024, 1, 1, 0)}, {4, at(2024, 1, 15)},
                        {8, at(2024, 1, 31, 23)}, {16, at(2024, 2, 29)}, {32, at(2024, 3, 1, 0)}};
        // The running balance gives the cards balances of 1, 3, 7, 15, 31 and 63 in date order.
        double balance = 0;
        for (const auto& r : receipts)
            fixtures::insert(s->db(), QStringLiteral("tbInvStockCard"),
                             {{"LocationID", Pharmacy}, {"ItemID", "1001"}, {"SummaryCode", "PU"}, {"Quantity", r.quantity},
                              {"Balance", balance += r.quantity}, {"TransDate", r.when}});
        runWith(QStringLiteral("mnuMasterInv"), {}, {"dtpPeriod(0)=" + first, "dtpPeriod(1)=" + last});
        // The stock cards are removed at once so later tests in the shared scene do not count
        // these receipts.
        s->db().exec(QStringLiteral("DELETE FROM tbInvStockCard"));
        QCOMPARE(s->launcher.prepared.size(), 1);
        // Reads the refilled QuantityIn of item 1001 from this session's rows.
        QCOMPARE(s->db()
                     .scalar(QStringLiteral("SELECT QuantityIn FROM tbInvRptMasterInvList WHERE SessionKey = ? AND ItemID = '1001'"),
                             {app::ReportSessionKey()})
                     .toDouble(),
                 received);
        clearWorkTable();
    }

    // A start month after the end month is refused; an earlier day of the
    // same month is the same month.
    void theMonthsInOrder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("February to January: refused") << "2024-02-10" << "2024-01-20" << false;
        QTest::newRow("the 20th to the 10th of one month: accepted") << "2024-01-20" << "2024-01-10" << true;
    }
    void theMonthsInOrder()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, accepted);
        // Read inside the callback right after the click, while a refused window is still up; an
        // accepted one has closed by then.
        bool stayedOpen = false;
        s->startOver({});
        s->run(QStringLiteral("mnuMasterInv"), [&](reports::ReportDialog* w) {
            setUp(w, {"dtpPeriod(0)=" + first, "dtpPeriod(1)=" + last});
            okOf(w)->click();
            stayedOpen = w->isVisible();
        });
        // A refused period leaves the window open, prepares nothing and shows one message; an
        // accepted one prepares exactly one request and shows nothing.
        QCOMPARE(stayedOpen, !accepted);
        QCOMPARE(s->launcher.prepared.size(), accepted ? 1 : 0);
        QCOMPARE(s->prompts.texts(), accepted ? QStringList{} : QStringList{"Invalid Report Period..."});
        clearWorkTable();
    }

    // "POSTED" when a posted list of the location lies within the months:
    // starting on or after the first day and ending before the first day of
    // the next month; never for the special areas.
    void thePostedMark_data()
    {
        QTest::addColumn<QDateTime>("postedStart");
        QTest::addColumn<QDateTime>("postedEnd");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("specialAreas");
        QTest::addColumn<QString>("mark");
        // January's posted list from the 1st to the 31st lies within January; one ending at 0:00
        // on February 1 does not, because the end must come before the first of the next month.
        QTest::newRow("within January") << at(2024, 1, 1, 0) << at(2024, 1, 31, 0) << Pharmacy << false << "POSTED";
        QTest::newRow("ending on the first of February: outside") << at(2024, 1, 1, 0) << at(2024, 2, 1, 0) << Pharmacy
                                                                  << false << "";
        QTest::newRow("of February") << at(2024, 2, 1, 0) << at(2024, 2, 28, 0) << Pharmacy << false << "";
        QTest::newRow("of another location") << at(2024, 1, 1, 0) << at(2024, 1, 31, 0) << Warehouse << false << "";
        QTest::newRow("special areas: no mark") << at(2024, 1, 1, 0) << at(2024, 1, 31, 0) << Pharmacy << true << "";
    }
    void thePostedMark()
    {
        QFETCH(QDateTime, postedStart);
        QFETCH(QDateTime, postedEnd);
        QFETCH(QString, location);
        QFETCH(bool, specialAreas);
        QFETCH(QString, mark);
        // One posted list per row, removed again right after the run so the next row starts
        // without it.
        fixtures::insert(s->db(), QStringLiteral("tbInvPostedMasterInventoryList"),
                         {{"LocationID", location}, {"StartDate", postedStart}, {"EndDate", postedEnd}});
        QStringList settings{"dtpPeriod(0)=2024-01-15", "dtpPeriod(1)=2024-01-15"};
        if (specialAreas)
            settings << "chkSpecialAreas=1";
        runWith(QStringLiteral("mnuMasterInv"), {}, settings);
        s->db().exec(QStringLiteral("DELETE FROM tbInvPostedMasterInventoryList"));
        QCOMPARE(s->launcher.prepared.size(), 1);
        // The mark is the last of the request's values: "POSTED" or empty.
        QCOMPARE(s->launcher.last().values.last().toString(), mark);
        clearWorkTable();
    }

    // Ticking "Special Areas" clears and disables the list; unticking it
    // brings the pharmacy back under its stored name, with the user's
    // rights to it.
    void specialAreasGiveBackThePharmacy_data()
    {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("granted") << "A" << Pharmacy << QStringList{};
        QTest::newRow("refused") << "" << "" << QStringList{"Unauthorized Access..."};
    }
    void specialAreasGiveBackThePharmacy()
    {
        QFETCH(QString, access);
        QFETCH(QString, code);
        QFETCH(QStringList, messages);
        s->startOver({});
        // The pharmacy is renamed first, so the expected name proves that unticking reads the name
        // from the table rather than reusing the one shown before.
        s->db().exec(QStringLiteral("UPDATE tbInvLocation SET Location = 'PHARMACY WAREHOUSE' WHERE LocationID = '19'"));
        s->run(QStringLiteral("mnuMasterInv"), [&](reports::ReportDialog* w) {
            setUp(w, {"cboLocation=18", "chkSpecialAreas=1"});
            QVERIFY(!w->cboLocation->isEnabled());
            QCOMPARE(app::comboCode(w->cboLocation), QString());
            // Access is set between ticking and unticking, so the rights in force when the box is
            // unticked decide whether the pharmacy returns or the user is refused.
            app::session().LocationAccess = access;
            setUp(w, {"chkSpecialAreas=0"});
            QVERIFY(w->cboLocation->isEnabled());
            QCOMPARE(app::comboCode(w->cboLocation), code);
            // When access is refused, both code and text stay empty.
            QCOMPARE(w->cboLocation->currentText(), code.isEmpty() ? QString() : QStringLiteral("PHARMACY WAREHOUSE"));
        });
        // The pharmacy's name is restored for the tests that follow.
        s->db().exec(QStringLiteral("UPDATE tbInvLocation SET Location = 'PHARMACY' WHERE LocationID = '19'"));
        QCOMPARE(s->prompts.texts(), messages);
    }

    // A failure of the posted mark, of the special areas' refill or of the
    // location's refill is shown; nothing is opened, the window stays and
    // the session's earlier rows stay.
    void aFailureOpensNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("the posted mark") << "posted" << QStringList{};
        QTest::newRow("the special areas' refill") << "insert" << QStringList{"chkSpecialAreas=1"};
        QTest::newRow("the location's refill") << "insert" << QStringList{};
    }
    void aFailureOpensNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, settings);
        s->startOver({});
        // An earlier row under this session's key; it must survive the failed refill.
        fixtures::insert(s->db(), QStringLiteral("tbInvRptMasterInvList"),
                         {{"SessionKey", app::ReportSessionKey()}, {"ItemID", "EARLIER"}, {"FilledAt", QDateTime::currentDateTime()}});
        // The posted-mark fault renames the table so its query fails; the other faults make
        // inserts into the work table fail.
        if (fault == QLatin1String("posted"))
            s->db().exec(QStringLiteral("ALTER TABLE tbInvPostedMasterInventoryList RENAME TO tbInvPostedListAway"));
        else
            testsupport::failWrites(s->db(), QStringLiteral("tbInvRptMasterInvList"), QStringLiteral("INSERT"));
        bool stayedOpen = false;
        s->run(QStringLiteral("mnuMasterInv"), [&](reports::ReportDialog* w) {
            setUp(w, settings);
            okOf(w)->click();
            stayedOpen = w->isVisible();
        });
        // The fault is undone before any check, because a failing check leaves the test at once
        // and would leave the table renamed or failing for every later test.
        if (fault == QLatin1String("posted"))
            s->db().exec(QStringLiteral("ALTER TABLE tbInvPostedListAway RENAME TO tbInvPostedMasterInventoryList"));
        else
            testsupport::stopFailing(s->db(), QStringLiteral("tbInvRptMasterInvList"));
        QVERIFY(stayedOpen);
        QVERIFY(s->launcher.prepared.isEmpty());
        QCOMPARE(s->prompts.texts().size(), 1);
        // The earlier row is still there and is the session's only row, so the failed refill left
        // no half-written rows.
        QCOMPARE(sessionRows(s->db(), QStringLiteral("ItemID = 'EARLIER'")), 1);
        QCOMPARE(sessionRows(s->db()), 1);
        clearWorkTable();
    }

    // The modeless openings stay up until their viewer has opened; the
    // modal ones ("4", "5") close first.
    void theBirWindowClosesAroundItsViewer_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("upWhileShown");
        QTest::newRow("below minimum stock") << "mnuBelowStock" << "" << true;
        QTest::newRow("price list per location") << "mnuPerLocation" << "" << true;
        QTest::newRow("BIR master list") << "mnuMasterBir" << "" << true;
        QTest::newRow("slow-moving drugs") << "mnuSlowMovingDrugs" << "HOV" << false;
        QTest::newRow("consumption report") << "mnuConsRep" << "" << false;
    }
    void theBirWindowClosesAroundItsViewer()
    {
        QFETCH(QString, item);
        QFETCH(QString, site);
        QFETCH(bool, upWhileShown);
        // Empty until the viewer's show hook runs, so the test can tell a viewer that never showed
        // from a window that was down.
        std::optional<bool> up;
        // Records whether the registered BIR window is visible at the moment the viewer is shown.
        s->launcher.onShow = [&](const app::ReportRequest&) {
            up = app::WindowRegistry::instance().window(QStringLiteral("frmMasterInvListBIR"))->isVisible();
        };
        runWith(item, site, {});
        // The hook is removed so later tests' viewers record nothing.
        s->launcher.onShow = {};
        QVERIFY(up.has_value());
        QCOMPARE(*up, upWhileShown);
        // Whichever way it opened, the window is down once the run is over.
        QVERIFY(!app::WindowRegistry::instance().window(QStringLiteral("frmMasterInvListBIR"))->isVisible());
    }

    // Chosen again while open, the window follows the item: the month
    // enabled for the BIR list after "Below Minimum Stock Level" disabled
    // it, "Rentals" shown at NOLTA for the BIR list only.
    void theBirWindowFollowsItsItemWhileOpen()
    {
        s->startOver(QStringLiteral("NOLTA"));
        const QStringList names{"dtpReportDate", "Label1(0)", "chkRentals"};
        // The window stays registered and open after this run, so the next items are chosen while
        // it is up.
        QWidget* w = s->run(QStringLiteral("mnuBelowStock"));
        QCOMPARE(states(w, names), (QStringList{"dtpReportDate disabled", "Label1(0) shown", "chkRentals hidden"}));
        // Choosing another item returns the same window, which changes its controls to suit the
        // new item.
        QCOMPARE(s->run(QStringLiteral("mnuMasterBir")), w);
        QCOMPARE(states(w, names), (QStringList{"dtpReportDate shown", "Label1(0) shown", "chkRentals shown"}));
        // The rentals tick and the date are set, then the window switches to the price list and
        // back; the values below show that both survived the switch.
        setUp(w, {"chkRentals=1", "dtpReportDate=2024-02-10"});
        QCOMPARE(s->run(QStringLiteral("mnuPerLocation")), w);
        QCOMPARE(states(w, names), (QStringList{"dtpReportDate hidden", "Label1(0) hidden", "chkRentals hidden"}));
        QCOMPARE(s->run(QStringLiteral("mnuMasterBir")), w);
        // NOLTA's rentals order: name with " - RENTALS", February's last day, the pharmacy's id
        // and "1".
        okOf(w)->click();
        QApplication::processEvents();
        QCOMPARE(RecordingLauncher::typed(s->launcher.last().values),
                 (QStringList{text("PHARMACY - RENTALS"), text("02/29/2024"), Here, text("1")}));
        QVERIFY(!w->isVisible());
    }

    // The summary's OK sets AskExport, so its export is asked once the
    // viewer is open.
    void theSummarySetsAskExport()
    {
        // Cleared first so the check can only pass if the summary's OK sets it.
        app::session().AskExport = false;
        runWith(QStringLiteral("mnuSummPerLocation"), QStringLiteral("SKEVRA"), {});
        QVERIFY(app::session().AskExport);
        // Reset so the flag does not change the exports of later tests.
        app::session().AskExport = false;
    }

    // The tick lists carry each id as the entry's data and show the name
    // whole, so a long id or a long name reads back as it is.
    void tickLists_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("reportIds");
        // "LONG " followed by 115 X's, 120 characters in all.
        const QString longName = QString(120, QLatin1Char('X')).replace(0, 5, QStringLiteral("LONG "));
        QTest::newRow("19 and 20") << QStringList{"19", "20"} << "'19','20'" << "PHARMACY , EMERGENCY ROOM" << "*19*,*20*";
        QTest::newRow("a four-character id and a 120-character name")
            << QStringList{"1234", "19"} << "'19','1234'" << "PHARMACY , " + longName << "*19*,*1234*";
        QTest::newRow("nothing ticked") << QStringList{} << "" << "" << "";
    }
    void tickLists()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QString, ids);
        QFETCH(QString, names);
        QFETCH(QString, reportIds);
        // Built again here because a data function's locals are not shared with the test function.
        const QString longName = QString(120, QLatin1Char('X')).replace(0, 5, QStringLiteral("LONG "));
        // The list is filled from the loader's rows, with Location as the shown name and
        // LocationID as the id kept in UserRole. The third name carries three trailing spaces that
        // the expected names lack.
        std::unique_ptr<QListWidget> list(reports::newTickList(QStringLiteral("lstLocation")));
        reports::fillTickList(
            list.get(), QStringLiteral("LoadLocation"),
            [&] {
                std::vector<db::Row> rows;
                for (const auto& [id, name] : std::initializer_list<std::pair<QString, QString>>{
                         {"19", "PHARMACY"}, {"20", "EMERGENCY ROOM"}, {"1234", longName + QStringLiteral("   ")}})
                    rows.emplace_back(QStringList{"Location", "LocationID"}, QVariantList{name, id});
                return rows;
            },
            QStringLiteral("Location"), QStringLiteral("LocationID"));
        // Every row becomes an entry, and each starts unticked.
        QCOMPARE(list->count(), 3);
        for (int i = 0; i < list->count(); ++i) {
            QCOMPARE(list->item(i)->checkState(), Qt::Unchecked);
            if (ticked.contains(list->item(i)->data(Qt::UserRole).toString()))
                list->item(i)->setCheckState(Qt::Checked);
        }
        // Ids come quoted and comma-joined, and names joined by " , ", both in the list's order:
        // ticking 1234 then 19 gives '19','1234'. reportIdList rewrites the quoted ids into the
        // starred form, and nothing ticked gives empty text for all three.
        const reports::TickSelection selection = reports::tickedEntries(list.get());
        QCOMPARE(selection.SelectedIDs, ids);
        QCOMPARE(selection.SelectedNames, names);
        QCOMPARE(reports::reportIdList(selection.SelectedIDs), reportIds);
    }

    // A list that cannot be read says so under its procedure's name; the
    // window opens all the same.
    void aTickListThatFailsToFill()
    {
        s->startOver({});
        std::unique_ptr<QListWidget> list(reports::newTickList(QStringLiteral("lstClassification")));
        // The loader throws instead of returning rows, as a failed query would.
        reports::fillTickList(
            list.get(), QStringLiteral("LoadClassification"),
            []() -> std::vector<db::Row> { throw app::AppError(0, QStringLiteral("test"), QStringLiteral("no table")); },
            QStringLiteral("ItemClassificationName"), QStringLiteral("ItemClassificationID"));
        // The message names the procedure after "Called from: Sub " and then gives the error's
        // text after " -".
        QCOMPARE(s->prompts.texts(), QStringList{"Called from: Sub LoadClassification -no table"});
        // The list stays empty after the failure.
        QCOMPARE(list->count(), 0);
    }

    // With nothing ticked the consolidated list and the reordering report
    // stay open and refill nothing; the summary of sales runs.
    void nothingTicked_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("runs");
        QTest::newRow("consolidated list") << "mnuReportMasterListConsolidated_DrugandNonDrug" << "" << false;
        QTest::newRow("reordering report") << "mnuForOrderDailyConsumption" << "KOVA" << false;
        QTest::newRow("summary of sales") << "mnuSummaryOfSalesbyLocation" << "" << true;
    }
    void nothingTicked()
    {
        QFETCH(QString, item);
        QFETCH(QString, site);
        QFETCH(bool, runs);
        bool stayedOpen = false;
        s->startOver(site);
        s->run(item, [&](reports::ReportDialog* w) {
            okOf(w)->click();
            stayedOpen = w->isVisible();
            // No busy cursor is left set after the click, whether the report ran or not.
            QVERIFY(!QApplication::overrideCursor());
        });
        QCOMPARE(stayedOpen, !runs);
        QCOMPARE(s->launcher.prepared.size(), runs ? 1 : 0);
        QVERIFY(s->prompts.texts().isEmpty());
        // Nothing was written to the work table for this session.
        QCOMPARE(sessionRows(s->db()), 0);
    }

    // The consolidated list refills the month for the ticked locations.
    void theConsolidatedListRefillsTheTickedLocations()
    {
        runWith(QStringLiteral("mnuReportMasterListConsolidated_DrugandNonDrug"), {},
                {"lstLocation=18,19", "dtpReportDate=2024-02-15"});
        QCOMPARE(s->launcher.prepared.size(), 1);
        QStringList rows;
        for (const db::Row& r : s->db().select(QStringLiteral("SELECT LocationID, ItemID FROM tbInvRptMasterInvList "
                                                              "WHERE SessionKey = ? ORDER BY LocationID, ItemID"),
                                               {app::ReportSessionKey()}))
            rows << r.text(QStringLiteral("LocationID")) + QLatin1Char('|') + r.text(QStringLiteral("ItemID"));
        // Only the ticked locations 18 and 19 are refilled; the emergency room's stock does not
        // appear.
        QCOMPARE(rows, (QStringList{"18|1003", "19|1001", "19|1002"}));
        clearWorkTable();
    }

    // The physical count's searches: Enter in the code box or "..." search
    // the text; one match fills code and name, a search the user cancels
    // empties both boxes; each report type shows its own frame.
    void thePhysicalCountsSearches()
    {
        s->startOver({});
        s->run(QStringLiteral("mnuPhysical"), [&](reports::ReportDialog* w) {
            auto* code = control<QLineEdit>(w, QStringLiteral("txtSupplierCode"));
            auto* name = control<QLineEdit>(w, QStringLiteral("txtSupplierName"));
            code->setFocus();
            // Typing "beta" and pressing Enter searches by that text; it matches one supplier,
            // whose code and name fill the two boxes.
            QTest::keyClicks(code, QStringLiteral("beta"));
            QTest::keyClick(code, Qt::Key_Return);
            QApplication::processEvents();
            QCOMPARE(code->text(), QStringLiteral("103"));
            QCOMPARE(name->text(), QStringLiteral("BETA MEDICAL"));
            // After a search that fills the boxes, focus has left the code box.
            QVERIFY(!code->hasFocus());
            code->setText(QStringLiteral("ACME"));
            click(w, QStringLiteral("cmdSearchSupplier")); // two match: the look-up, cancelled
            QCOMPARE(code->text(), QString());
            QCOMPARE(name->text(), QString());

            const QStringList frames{"fraSupplier", "fraUOM"};
            // Each report type tick shows its own frame and hides the other: UOM shows fraUOM,
            // formulary hides both, supplier shows fraSupplier.
            setUp(w, {"chkUOM=1"});
            QCOMPARE(states(w, frames), (QStringList{"fraSupplier hidden", "fraUOM shown"}));
            control<QLineEdit>(w, QStringLiteral("txtUOMCode"))->setText(QStringLiteral("BOX"));
            click(w, QStringLiteral("cmdSearch"));
            // "BOX" matches one unit of measure, so the code box gets its id 3 and the description
            // its name.
            QCOMPARE(control<QLineEdit>(w, QStringLiteral("txtUOMCode"))->text(), QStringLiteral("3"));
            QCOMPARE(control<QLineEdit>(w, QStringLiteral("txtUOMDesc"))->text(), QStringLiteral("BOX"));
            setUp(w, {"chkFormulary=1"});
            QCOMPARE(states(w, frames), (QStringList{"fraSupplier hidden", "fraUOM hidden"}));
            setUp(w, {"chkSupplier=1"});
            QCOMPARE(states(w, frames), (QStringList{"fraSupplier shown", "fraUOM hidden"}));
        });
        QCOMPARE(s->prompts.dialogsSeen.size(), 2); // the window and the one look-up
        QVERIFY(s->launcher.prepared.isEmpty());
    }

    // Every Reports item of these windows at its site: available once the
    // windows are registered, it opens its window with its selector, its
    // caption and the controls its opener shows, hides or disables.
    void commandsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("modeless");
        QTest::addColumn<QStringList>("controls");
        // Rows are named by item, with " at " and the site added only when a site is given.
        auto row = [](const char* item, const char* site, const char* window, const char* selector, const char* caption,
                      bool modeless, const QStringList& controls) {
            QTest::addRow("%s%s%s", item, *site ? " at " : "", site)
                << item << site << window << selector << caption << modeless << controls;
        };
        const char* list = "Master Inventory List";
        row("mnuMasterInv", "", "frmMasterInvList", "", list, false,
            {"chkSpecialAreas shown", "chkBySupplier shown", "fraOptions shown"});
        // The month controls as shown for the BIR list at every site but NOLTA; the slow-moving
        // drugs row expects the same.
        const QStringList month{"dtpReportDate shown", "Label1(0) shown", "chkRentals hidden"};
        // A selector with nothing after '=' expects the window's ReportType property to read as
        // empty text.
        row("mnuMasterBir", "", "frmMasterInvListBIR", "ReportType=", list, true, month);
        row("mnuMasterBir", "NOLTA", "frmMasterInvListBIR", "ReportType=", list, true,
            {"dtpReportDate shown", "Label1(0) shown", "chkRentals shown"});
        row("mnuBelowStock", "NOLTA", "frmMasterInvListBIR", "ReportType=1", list, true,
            {"dtpReportDate disabled", "Label1(0) shown", "chkRentals hidden"});
        row("mnuPerLocation", "", "frmMasterInvListBIR", "ReportType=3", list, true,
            {"dtpReportDate hidden", "Label1(0) hidden", "chkRentals hidden"});
        row("mnuSlowMovingDrugs", "HOV", "frmMasterInvListBIR", "ReportType=4", "Slow Moving Drugs Reports", false, month);
        row("mnuConsRep", "", "frmMasterInvListBIR", "ReportType=5", "Consumption Report", false,
            {"dtpReportDate disabled", "Label1(0) shown", "chkRentals hidden"});
        row("mnuSummPerLocation", "SKEVRA", "frmSummaryMasterInvList", "", "Summary", true,
            {"cboLocation hidden", "dtpReportDate shown"});
        const char* consolidated = "Master Inventory Consolidated";
        row("mnuReportMasterListConsolidated_DrugandNonDrug", "", "frmMasterInvConsolidated", "ReportType=1", consolidated,
            false, {"lstLocation shown"});
        row("mnuReportMasterListConsolidated_AllClassification", "", "frmMasterInvConsolidated", "ReportType=2",
            consolidated, false, {"lstLocation shown"});
        row("mnuSummaryOfSalesbyLocation", "", "frmConsolidated", "ReportOption=2", "Summary of Sales", false,
            {"lstLocation shown", "chkAllLocations shown"});
        row("mnuSummaryOfSalesAllLocation", "", "frmConsolidated", "ReportOption=2", "Summary of Sales", false,
            {"lstLocation shown", "chkAllLocations shown"});
        row("mnuSummaryReportofSales", "KOVA", "frmConsolidated", "ReportOption=1", "Summary Report of Sales", false,
            {"lstLocation shown"});
        row("mnuForOrderDailyConsumption", "KOVA", "frmConsolidatedClassification", "", "Inventory Reordering Report",
            false, {"cboLocation shown", "lstClassification shown"});
        row("mnuPhysical", "", "frmMasterInvListDate", "", list, false,
            {"chkNegative shown", "dtpReportDate hidden", "Label1(0) hidden", "fraSupplier shown", "fraUOM hidden"});
        row("mnuReportMasterListFormulary", "", "frmMasterInvListFormulary", "", "Master Inventory List Formulary", false,
            {"dtpReportDate shown"});
        row("mnuMasterForDateRange", "", "frmMasterInvListForDate", "", "Master Inventory List Formulary", false,
            {"dtpReportDate shown", "dtpEndDate shown"});
    }
    void commandsOpenTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, site);
        QFETCH(QString, window);
        QFETCH(QString, selector);
        QFETCH(QString, caption);
        QFETCH(bool, modeless);
        QFETCH(QStringList, controls);
        s->startOver(site);
        // The item must be available at the site before it is run.
        QVERIFY(app::shell::commandAvailable(item, site));
        QStringList names;
        // The control names are the first word of each expected state.
        for (const QString& c : std::as_const(controls))
            names << c.section(QLatin1Char(' '), 0, 0);
        QStringList seen;
        // The property to read is the selector's part before '='; an empty selector records empty
        // text, matching the expected empty entry.
        const QString property = selector.section(QLatin1Char('='), 0, 0);
        QWidget* w = s->run(item, [&](reports::ReportDialog* d) {
            seen << d->objectName() << d->windowTitle()
                 << (property.isEmpty() ? QString()
                                        : property + QLatin1Char('=') + d->property(property.toLatin1().constData()).toString())
                 << states(d, names);
        });
        QVERIFY(w);
        QCOMPARE(seen, (QStringList{window, caption, selector} + controls));
        // Modeless windows are still up after the run and no dialog was counted; a modal window
        // counts as one dialog seen and is down once it returns.
        QCOMPARE(w->isVisible(), modeless);
        QCOMPARE(s->prompts.dialogsSeen.size(), modeless ? 0 : 1);
        // Closed so the modeless window does not stay up into the next row.
        if (modeless)
            w->close();
    }

    // The DOH window opens modal from its item, with its period and
    // "Process" under its caption.
    void theDohItemOpensItsWindow()
    {
        s->startOver({});
        QVERIFY(app::shell::commandAvailable(QStringLiteral("mnuDOHReportUploadXML"), {}));
        QStringList seen;
        // The queued handler records the modal window's title, button text and both dates, then
        // rejects it so the run returns.
        s->prompts.dialogs.enqueue([&](QDialog* d) {
            seen << d->objectName() << d->windowTitle() << control<QPushButton>(d, QStringLiteral("Command1"))->text()
                 << control<QDateEdit>(d, QStringLiteral("dtpReportDate"))->date().toString(Qt::ISODate)
                 << control<QDateEdit>(d, QStringLiteral("dtEndDate"))->date().toString(Qt::ISODate);
            return int(QDialog::Rejected);
        });
        // Opens the window through the command found for the item, as the menu would.
        QVERIFY(app::shell::openWindow(*app::shell::windowCommandFor(QStringLiteral("mnuDOHReportUploadXML"), {})));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Both dates start on the day the window opens.
        QCOMPARE(seen, (QStringList{"frmDohReportXML", "DOH Report XML", "Process", today, today}));
    }

    // The program's own launch: the question before the viewer (the
    // workbook in the profile's documents folder, holding the pharmacy's
    // items) or after it (the summary's, beside its layout), and the
    // viewer.
    void anExportThroughTheProgramsLaunch_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("master list: before the viewer, into My Documents")
            << "mnuMasterInv" << "" << "rptMasterInvList.rpt" << "profile/My Documents" << "Master Inventory List"
            << QStringList{"AMOXICILLIN 500MG", "AMPICILLIN 250MG"};
        QTest::newRow("summary per location: after the viewer, beside the layout")
            << "mnuSummPerLocation" << "SKEVRA" << "ReportSummaryPerLocation.rpt" << "reports/REPORTS_"
            << "Summary Per Location" << QStringList{"PHARMACY", "WAREHOUSE", "EMERGENCY ROOM"};
    }
    void anExportThroughTheProgramsLaunch()
    {
        QFETCH(QString, item);
        QFETCH(QString, site);
        QFETCH(QString, layout);
        QFETCH(QString, folder);
        QFETCH(QString, caption);
        QFETCH(QStringList, lines);
        QTemporaryDir tmp;
        // The reports root gets its REPORTS_ folder, and the case's layout is copied there from
        // the source tree.
        QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("reports/REPORTS_")));
        QVERIFY(QFile::copy(QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR"))
                                .filePath(QStringLiteral("tests/reports/layouts/REPORTS_/") + layout),
                            tmp.filePath(QStringLiteral("reports/REPORTS_/") + layout)));
        // The old reports root is saved so it can be put back once the run is over.
        const QByteArray reportsRoot = qgetenv("INVENTORY_REPORTS");
        qputenv("INVENTORY_REPORTS", tmp.filePath(QStringLiteral("reports")).toUtf8());
        // The profile is pointed into the temporary folder, so the master list's workbook lands
        // under profile/My Documents there.
        qputenv("USERPROFILE", tmp.filePath(QStringLiteral("profile")).toUtf8());
        // With no recording launcher installed, the run goes through the program's own launch.
        app::ReportLauncher::install(nullptr);
        s->startOver(site);
        // Answers Yes to the export question.
        s->prompts.answers << app::Prompt::Answer::Yes;
        s->run(item, [](reports::ReportDialog* w) { okOf(w)->click(); });
        QApplication::processEvents();
        // The recording launcher and the environment are restored before any check, because a
        // failing check would leave the test at once.
        app::ReportLauncher::install(&s->launcher);
        qputenv("INVENTORY_REPORTS", reportsRoot);
        qunsetenv("USERPROFILE");

        // Hidden dot files are listed too, so any stray file beside the workbook breaks the count
        // of one.
        QStringList files = QDir(tmp.filePath(folder)).entryList({QStringLiteral("*.xlsx"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(files.size(), 1);
        const QString path = QDir(tmp.filePath(folder)).filePath(files[0]);
        // Two messages: the export question, then the success message with the workbook's path in
        // native separators.
        QCOMPARE(s->prompts.texts(), (QStringList{"Do you wish to export the report?",
                                                  "Report was successfully exported to " + QDir::toNativeSeparators(path)}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The workbook's text is read from the sharedStrings.xml entry of its zip archive.
        const QString strings = QString::fromUtf8(ziptest::entry(f.readAll(), QStringLiteral("xl/sharedStrings.xml")));
        for (const QString& line : std::as_const(lines))
            QVERIFY2(strings.contains(line), qPrintable(strings));
        QVERIFY(!strings.contains(QLatin1String("PARACETAMOL 500MG"))); // the warehouse's, in the master list
        QWidget* viewer = nullptr;
        // The last visible report viewer among the top-level widgets is the one this run opened.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmReportViewer") && top->isVisible())
                viewer = top;
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), caption);
        viewer->close();
        // Reset because the summary's OK sets AskExport.
        app::session().AskExport = false;
        clearWorkTable();
    }
};

// Creates the application and runs each private slot as a test, with initTestCase first,
// cleanupTestCase last, and each _data slot feeding its test's rows.
QTEST_MAIN(TestMasterLists)
#include "tst_master_lists.moc"
