// Each report window's request for every report it runs, through the
// recording launcher: the menu item at its site opens the window, the
// controls are set as a user leaves them, OK is pressed, and the request is
// the file, the values in order with their types, the subreports with
// theirs, the viewer's caption and group tree and the export offer.
#include "ReportScene.h"

using namespace reportstest;
using testsupport::RecordingLauncher;

namespace {

// The export offers carry this date-time pattern itself rather than a clock reading, so the
// expected texts stay fixed. The PO and PR rows carry only its day part, yyyy.MM.dd.
const QString Stamp = QStringLiteral("yyyy.MM.dd.hh.mm.ss");

// Writes a value the way the typed request list shows a text value: text("19") gives "text:19".
// Other kinds appear in the rows with their own prefixes, "date:", "int:" and "float:".
QString text(const QString& value)
{
    return QStringLiteral("text:") + value;
}

// The company name and address, plus the current location's code and name, as the text values that
// most rows expect in their requests.
const QString Name = text(QStringLiteral("Test Hospital"));
const QString Address = text(QStringLiteral("1 Test Street"));
const QString Here = text(QStringLiteral("19"));
const QString HereName = text(QStringLiteral("PHARMACY"));

// Returns the window's OK button: cmdOK where the window has one, otherwise the button named
// cmdOptions(0).
QPushButton* okOf(QWidget* w)
{
    if (auto* ok = w->findChild<QPushButton*>(QStringLiteral("cmdOK")))
        return ok;
    return control<QPushButton>(w, QStringLiteral("cmdOptions(0)"));
}

} // namespace

class TestReportWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportScene> s;

    // Declares the nine columns that every data function below starts with. Each row streams its
    // values in this order: menu item, site, control settings, report file, typed values,
    // subreports, caption, group tree flag and export offer text.
    static void columns()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("subreports");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<QString>("exportOffer");
    }

    // Runs the row's menu item, sets the controls, presses OK and compares
    // the request, then checks the viewer followed with the same caption.
    void requestOfTheRow()
    {
        QFETCH(QString, item);
        QFETCH(QString, site);
        QFETCH(QStringList, settings);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QStringList, subreports);
        QFETCH(QString, caption);
        QFETCH(bool, groupTree);
        QFETCH(QString, exportOffer);
        // The brand row after the floor-ceiling row still expects A, so the mode set below must
        // not outlive its own row.
        s->startOver(site);
        // The floor-ceiling marker is not a control. It is taken out of the settings before they
        // are applied, and it sets the hospital's ForOrderMode to 2 instead, which the generic
        // for-order row reads as B.
        if (settings.removeOne(QStringLiteral("floor-ceiling for-order")))
            app::session().hospital.ForOrderMode = 2;
        // The callback gets the open window. A failing QVERIFY inside it returns from the callback
        // alone, but Qt still records the row as failed.
        QWidget* window = s->run(item, [&](reports::ReportDialog* w) {
            setControls(w, settings);
            okOf(w)->click();
            // Lets the events posted by the click run before the window's visibility is checked.
            QApplication::processEvents();
            QVERIFY2(!w->isVisible(), "the window closes before its viewer opens");
        });
        QVERIFY(window);
        // No prompt may have been raised along the way. Any recorded prompt texts are printed as
        // the failure message, joined by '|'.
        QVERIFY2(s->prompts.texts().isEmpty(), qPrintable(s->prompts.texts().join(QLatin1Char('|'))));
        // Exactly one request was prepared, so the window ran one report and no more.
        QCOMPARE(s->launcher.prepared.size(), 1);
        const app::ReportRequest r = s->launcher.last();
        QCOMPARE(r.file, file);
        // Values are compared in order together with their type prefixes, so date:2024-03-01 and
        // text:03/01/2024 differ, and so do int:2 and float:2.
        QCOMPARE(RecordingLauncher::typed(r.values), values);
        // Each subreport is expected as its name, a colon and a space, then its typed values
        // joined by '|'. A subreport with no values ends right after the space.
        QCOMPARE(RecordingLauncher::subreports(r), subreports);
        QCOMPARE(r.caption, caption);
        QCOMPARE(r.groupTree, groupTree);
        QCOMPARE(RecordingLauncher::exportText(r.exportRequest), exportOffer);
        // The launcher's steps are prepare, then show. A "before" offer puts its export between
        // them, an "after" offer puts it last, and "none" adds no step. For the KOVA monitoring
        // row that gives prepare rptInventoryMonitoringAndCostOfSales.rpt, then show Inventory
        // Monitoring and Cost of Sales, then export after Inventory Monitoring and Cost of Sales
        // yyyy.MM.dd.hh.mm.ss.
        QStringList steps{QStringLiteral("prepare ") + file, QStringLiteral("show ") + caption};
        if (exportOffer.startsWith(QLatin1String("before")))
            steps.insert(1, QStringLiteral("export ") + exportOffer);
        else if (exportOffer.startsWith(QLatin1String("after")))
            steps << QStringLiteral("export ") + exportOffer;
        QCOMPARE(s->launcher.steps, steps);
    }

private slots:
    void initTestCase() { s = std::make_unique<ReportScene>(); }
    void cleanupTestCase() { s.reset(); }

    void dateRangeReports_data()
    {
        columns();
        // Settings are control=value strings with dates in ISO form, and the requests show the
        // same dates as MM/dd/yyyy text.
        const QStringList period{"dtpReportDate=2024-03-01", "dtEndDate=2024-03-05"};
        // endOfDay stretches the end to its last moment so that the whole last day counts. Other
        // windows send the bare end instead.
        const QString start = text("03/01/2024"), end = text("03/05/2024"), endOfDay = text("03/05/2024 23:59:59.99");
        const QString fastMoving = QStringLiteral("Fast Moving Drugs Reports");
        const QString monitoring = QStringLiteral("Inventory Monitoring and Cost of Sales");
        // With no site given, the all-locations list sends no location, while the per-location
        // list in the next row appends the current location last.
        QTest::newRow("all receiving reports: the whole last day, no location")
            << "mnuRRall" << "" << period << "RRReport.rpt" << QStringList{start, endOfDay, Name, Address}
            << QStringList{} << "List of Receiving Reports" << false << "none";
        QTest::newRow("receiving reports per location: the location last")
            << "mnuLRR" << "" << period << "RRReport_Location.rpt" << QStringList{start, endOfDay, Name, Address, Here}
            << QStringList{} << "List of Receiving Reports" << false << "none";
        // From here on the rows differ by site. The site picks the file and the value order, such
        // as the location coming first in KOVA's monitoring report.
        QTest::newRow("fast-moving drugs at GRUX")
            << "mnuFastMovingReport" << "GRUX" << period << "FastMovingDrugs.rpt"
            << QStringList{start, endOfDay, Here, Name, Address} << QStringList{} << fastMoving << false << "none";
        QTest::newRow("monitoring and cost of sales at KOVA: the location first, the bare end, export after")
            << "mnuMonitoringReport" << "KOVA" << period << "rptInventoryMonitoringAndCostOfSales.rpt"
            << QStringList{Here, start, end, Name, Address} << QStringList{} << monitoring << false
            << "after " + monitoring + " " + Stamp;
        // Here the export is named after the viewer's caption rather than the report file.
        QTest::newRow("outstanding orders at KOVA: group tree, named by the viewer's caption")
            << "mnuPOReport" << "KOVA" << period << "rptListofCreatedPO.rpt"
            << QStringList{start, end, Here, Name, Address} << QStringList{} << "List of Created PO" << true
            << "after List of Created PO " + Stamp;
        QTest::newRow("created receiving reports at KOVA")
            << "mnuReceivingReport" << "KOVA" << period << "rptListofCreatedRecievingReports.rpt"
            << QStringList{start, end, Here, Name, Address} << QStringList{} << "List of Created Receiving Report"
            << false << "after List of Created Receiving Report " + Stamp;
        QTest::newRow("monitoring 2 at KOVA")
            << "mnuMonitoringReport2" << "KOVA" << period << "rptInventorMonitoring2.rpt"
            << QStringList{start, end, Here, Name, Address} << QStringList{} << monitoring << false
            << "after " + monitoring + " " + Stamp;
        QTest::newRow("fast-moving by rank at HOV")
            << "mnuFastMovingByRank" << "HOV" << period << "rptFastMovingDrugs_ByRank.rpt"
            << QStringList{start, endOfDay, Here, Name, Address} << QStringList{} << fastMoving << false << "none";
        QTest::newRow("fast-moving by unit cost at HOV")
            << "mnuFastMovingByUnitCost" << "HOV" << period << "rptFastMovingDrugs_ByUnitCost.rpt"
            << QStringList{start, endOfDay, Here, Name, Address} << QStringList{} << fastMoving << false << "none";
        QTest::newRow("fast-moving by total cost at HOV")
            << "mnuFastMovingByTotalCost" << "HOV" << period << "rptFastMovingDrugs_ByTotalCost.rpt"
            << QStringList{start, endOfDay, Here, Name, Address} << QStringList{} << fastMoving << false << "none";
        // This window has its own location box and date pickers. Choosing 18 sends text:18 in
        // place of the current location, and the window sends no company values.
        const QStringList poAndPr{"cboLocation=18", "dpStart=2024-03-01", "dpEnd=2024-03-05"};
        // The same window exports before the viewer at HOV, named by the day only, and offers no
        // export at KOVA.
        QTest::newRow("summary of PO and PR at HOV: export before the viewer, by the day")
            << "mnuPOandPR" << "HOV" << poAndPr << "PoandPRreport.rpt" << QStringList{text("18"), start, end}
            << QStringList{} << "Summary of PO and PR" << true << "before Summary of PO and PR yyyy.MM.dd";
        QTest::newRow("summary of PO and PR at KOVA: no export")
            << "mnuPOandPR" << "KOVA" << poAndPr << "PoandPRreport.rpt" << QStringList{text("18"), start, end}
            << QStringList{} << "Summary of PO and PR" << true << "none";
    }
    // QFETCH inside requestOfTheRow reads the current row of dateRangeReports_data, so each slot
    // of this kind only names the data function that drives the shared check.
    void dateRangeReports() { requestOfTheRow(); }

    void issuanceSummaries_data()
    {
        columns();
        const QStringList period{"dtpPeriod(0)=2024-03-01", "dtpPeriod(1)=2024-03-31"};
        // dayAfter is the end plus one day, so 03/31/2024 becomes 04/01/2024. Several issuance
        // reports get this in place of the end itself.
        const QString from = text("03/01/2024"), to = text("03/31/2024"), dayAfter = text("04/01/2024");
        const QString periodText = text("03/01/2024 to 03/31/2024");
        const QString summaries = QStringLiteral("Summary of Issuances");
        // Issuance windows name their export after the report file and offer it before the viewer.
        auto offer = [](const QString& file) { return QStringLiteral("before ") + file + QLatin1Char(' ') + Stamp; };
        // The one-letter flag follows the options. optConsumption gives N and optRetail gives Y.
        // With neither set, as in the expired and classification rows, it gives A. The subreport
        // repeats the first four values.
        QTest::newRow("detailed: the end itself, consumption")
            << "mnuRPDetailed" << "" << period + QStringList{"optConsumption=1"} << "SummaryOfIssuancesDetailed.rpt"
            << QStringList{Here, from, to, text("N"), HereName, periodText}
            << QStringList{"SUMMARY: " + QStringList{Here, from, to, text("N")}.join('|')} << summaries << true
            << offer("SummaryOfIssuancesDetailed.rpt");
        QTest::newRow("detailed, expired stock: refilled, the day after")
            << "mnuRPDetailed" << "" << period + QStringList{"chkExpired=1"} << "rptIssuance_Expired.rpt"
            << QStringList{Here, from, dayAfter, text("A"), HereName, periodText}
            << QStringList{"IssuanceSummary: " + QStringList{Here, from, dayAfter, text("A")}.join('|')} << summaries
            << true << offer("rptIssuance_Expired.rpt");
        // At NOLTA the plain detailed report sends only the period text and the location name, and
        // its subreport gets no values at all.
        QTest::newRow("detailed at NOLTA: the refilled table, no filter")
            << "mnuRPDetailed" << "NOLTA" << period + QStringList{"optRetail=1"} << "rptIssuance.rpt"
            << QStringList{periodText, HereName} << QStringList{"IssuanceSummary: "} << summaries << true
            << offer("rptIssuance.rpt");
        QTest::newRow("detailed at NOLTA, expired stock")
            << "mnuRPDetailed" << "NOLTA" << period + QStringList{"chkExpired=1", "optRetail=1"}
            << "rptIssuance_Expired.rpt" << QStringList{Here, from, dayAfter, text("Y"), HereName, periodText}
            << QStringList{"IssuanceSummary: " + QStringList{Here, from, dayAfter, text("Y")}.join('|')} << summaries
            << true << offer("rptIssuance_Expired.rpt");
        QTest::newRow("by item: the day after, retail")
            << "mnuRPByItem" << "" << period + QStringList{"optRetail=1"} << "SummaryOfIssuancesByItem.rpt"
            << QStringList{Here, from, dayAfter, text("Y"), HereName, periodText}
            << QStringList{"SUMMARY: " + QStringList{Here, from, dayAfter, text("Y")}.join('|')}
            << "Summary of Issuances By Item" << true << offer("SummaryOfIssuancesByItem.rpt");
        QTest::newRow("by classification: every issue")
            << "mnuClass" << "" << period << "SummaryOfIssuancesClassification.rpt"
            << QStringList{Here, from, dayAfter, text("A"), HereName, periodText}
            << QStringList{"SUMMARY: " + QStringList{Here, from, dayAfter, text("A")}.join('|')} << summaries << true
            << offer("SummaryOfIssuancesClassification.rpt");
        // The target location 20 is appended after the six values and again after the four
        // subreport values.
        QTest::newRow("by target location: the target last in both lists")
            << "mnuByTargetLoc" << "" << period + QStringList{"cboTargetLocation=20", "optConsumption=1"}
            << "SummaryOfIssuancesByItem_targetloc.rpt"
            << QStringList{Here, from, dayAfter, text("N"), HereName, periodText, text("20")}
            << QStringList{"SUMMARY: " + QStringList{Here, from, dayAfter, text("N"), text("20")}.join('|')}
            << summaries << true << offer("SummaryOfIssuancesByItem_targetloc.rpt");
        // This window sends the start and end as date values rather than as text.
        QTest::newRow("physical count, old format: the dates as date values")
            << "mnuPhysicalOld" << "" << period << "rptPhysicalCountOldFormat.rpt"
            << QStringList{Here, "date:2024-03-01", "date:2024-03-31"} << QStringList{} << "Report Physical Count"
            << true << offer("rptPhysicalCountOldFormat.rpt");
        // At SKEVRA the non-moving report sends the start, the address and the location name, but
        // no end date.
        QTest::newRow("non-moving inventory at SKEVRA: the start and the address, no end")
            << "mnuNonMovingInventoryReport" << "SKEVRA" << period << "Report_NonMovingInventoryItem.rpt"
            << QStringList{Here, from, Address, HereName} << QStringList{} << summaries << true
            << offer("Report_NonMovingInventoryItem.rpt");
        // The chosen purchase type goes as an int. Ticking chkAll, as in the next row, sends 0 for
        // every type.
        QTest::newRow("ledger of all suppliers: the shown purchase type")
            << "mnuSLAS" << "" << period + QStringList{"cboTransType=2"} << "rptSubsidiaryLedger_New.rpt"
            << QStringList{from, to, Here, "int:2"} << QStringList{"InvoiceSummary: " + QStringList{from, to, Here, "int:2"}.join('|')}
            << "Purchase Subsidiary Ledger" << true << "none";
        QTest::newRow("ledger of all suppliers, every purchase type: 0")
            << "mnuSLAS" << "" << period + QStringList{"cboTransType=2", "chkAll=1"} << "rptSubsidiaryLedger_New.rpt"
            << QStringList{from, to, Here, "int:0"} << QStringList{"InvoiceSummary: " + QStringList{from, to, Here, "int:0"}.join('|')}
            << "Purchase Subsidiary Ledger" << true << "none";
        // At NOLTA the same kind of type goes as a float.
        QTest::newRow("ledger by classification at NOLTA: the type as a float")
            << "mnuByClass" << "NOLTA" << period + QStringList{"cboTransType=3"} << "rptSubsidiaryLedger_Class.rpt"
            << QStringList{from, to, Here, "float:3"}
            << QStringList{"InvoiceSummary: " + QStringList{from, to, Here, "float:3"}.join('|')} << summaries << true
            << "none";
        const QString classCode = text("01"), className = text("DRUGS AND MEDICINES");
        // dpYear 2023-06-30 gives the year as float:2023 and the half as int:1, and optSecond
        // makes the half int:2. The class and location boxes switch the code and name values: 02
        // gives MEDICAL SUPPLIES and 18 gives WAREHOUSE.
        QTest::newRow("yearly issuances at ZEB, first half")
            << "mnuSIYR" << "ZEB" << QStringList{"dpYear=2023-06-30"} << "IssuancesReport.rpt"
            << QStringList{classCode, "float:2023", "int:1", className, Here, HereName} << QStringList{}
            << "Report on Issuances" << false << "none";
        QTest::newRow("yearly issuances at ZEB, second half, another class")
            << "mnuSIYR" << "ZEB" << QStringList{"dpYear=2023-06-30", "optSecond=1", "cboClass=02", "cboLocation=18"}
            << "IssuancesReport.rpt"
            << QStringList{text("02"), "float:2023", "int:2", text("MEDICAL SUPPLIES"), text("18"), text("WAREHOUSE")}
            << QStringList{} << "Report on Issuances" << false << "none";
    }
    void issuanceSummaries() { requestOfTheRow(); }

    void purchaseLedgers_data()
    {
        columns();
        const QString ledger = QStringLiteral("Purchase Subsidiary Ledger");
        // One day in February is enough, because the windows send the whole month. 2024-02-15
        // gives 02/01/2024 to 02/29/2024, since 2024 is a leap year.
        const QStringList month{"cboLocation=18", "dtpReportDate=2024-02-15"};
        const QString warehouse = text("18");
        const QStringList asDates{warehouse, "date:2024-02-01", "date:2024-02-29"};
        QTest::newRow("subsidiary ledger: the month's days as date values")
            << "mnuSubsidiaryLedger" << "" << month << "rptSubsidiaryLedger.rpt" << asDates << QStringList{} << ledger
            << true << "none";
        // The free goods and initial stocks layouts send the same values and add the invoice
        // summary. Replacements sends the days as text instead of date values.
        QTest::newRow("free goods: with the invoice summary")
            << "mnuFreeGoods" << "" << month << "rptSubsidiaryLedger_2.rpt" << asDates
            << QStringList{"InvoiceSummary: " + asDates.join('|')} << ledger << true << "none";
        QTest::newRow("initial stocks: with the invoice summary")
            << "mnuInitialStocks" << "" << month << "rptSubsidiaryLedger_3.rpt" << asDates
            << QStringList{"InvoiceSummary: " + asDates.join('|')} << ledger << true << "none";
        QTest::newRow("replacements: the month's days as text")
            << "mnuReplacements" << "" << month << "rptSubsidiaryLedger_4.rpt"
            << QStringList{warehouse, text("02/01/2024"), text("02/29/2024")} << QStringList{} << ledger << true << "none";
        // The supplier code keeps its trailing space, both in the values and in the subreport,
        // unlike the item code below.
        const QStringList supplierPeriod{"cboLocation=18", "dtpPeriod(0)=2024-03-01", "dtpPeriod(1)=2024-03-31",
                                         "txtSupplierCode=101 "};
        const QString from = text("03/01/2024"), to = text("03/31/2024");
        QTest::newRow("ledger by supplier: the code as typed, with the invoice summary")
            << "mnuSLBS" << "" << supplierPeriod << "rptSubsidiaryLedger_Per_Supplier.rpt"
            << QStringList{from, to, warehouse, text("101 ")}
            << QStringList{"InvoiceSummary: " + QStringList{from, to, warehouse, text("101 ")}.join('|')} << ledger
            << true << "none";
        // The receiving reports of a supplier send the company name and address between the dates
        // and the location.
        QTest::newRow("receiving reports of a supplier: the company before the location")
            << "mnuSRR" << "" << supplierPeriod << "RRReport_Supplier.rpt"
            << QStringList{from, to, Name, Address, warehouse, text("101 ")} << QStringList{} << ledger << true << "none";
        // The item code " 1001 " is sent first, trimmed to 1001.
        QTest::newRow("ledger of an item: the code trimmed")
            << "mnuAllItmems" << "" << QStringList{"dtpPeriod(0)=2024-03-01", "dtpPeriod(1)=2024-03-31", "txtItemCode= 1001 "}
            << "rptSubsidiaryLedger_All_items.rpt" << QStringList{text("1001"), from, to, Here} << QStringList{} << ledger
            << true << "none";
        // Consolidated ledgers run from dpStart to dpEnd and send no location unless chkLocInclude
        // is ticked.
        const QStringList consolidated{"dpStart=2024-03-01", "dpEnd=2024-03-15", "cboTransType=2"};
        const QString end = text("03/15/2024");
        const QString all = QStringLiteral("Purchase Subsidiary Ledger (ALL)");
        QTest::newRow("consolidated, one purchase type")
            << "mnuRRConsolidated" << "" << consolidated << "rptSubsidiaryLedger_New_RRSort.rpt"
            << QStringList{from, end, "int:2"} << QStringList{"InvoiceSummary: " + QStringList{from, end, "int:2"}.join('|')}
            << all << true << "none";
        QTest::newRow("consolidated, every purchase type: 0")
            << "mnuRRConsolidated" << "" << consolidated + QStringList{"chkAll=1"} << "rptSubsidiaryLedger_New_RRSort.rpt"
            << QStringList{from, end, "int:0"} << QStringList{"InvoiceSummary: " + QStringList{from, end, "int:0"}.join('|')}
            << all << true << "none";
        // Only the site changes in this row: KOVA exports before the viewer.
        QTest::newRow("consolidated at KOVA: export before the viewer")
            << "mnuRRConsolidated" << "KOVA" << consolidated << "rptSubsidiaryLedger_New_RRSort.rpt"
            << QStringList{from, end, "int:2"} << QStringList{"InvoiceSummary: " + QStringList{from, end, "int:2"}.join('|')}
            << all << true << "before rptSubsidiaryLedger_New_RRSort.rpt " + Stamp;
        // With chkLocInclude ticked and location 18 chosen, the file switches to the per-location
        // layout, the warehouse code is appended and the subreport is dropped.
        QTest::newRow("consolidated at KOVA, every type for one location")
            << "mnuRRConsolidated" << "KOVA" << consolidated + QStringList{"chkAll=1", "chkLocInclude=1", "cboLocation=18"}
            << "rptSubsidiaryLedger_New_RRSort_Per_Location.rpt" << QStringList{from, end, "int:0", warehouse}
            << QStringList{} << all << true << "before rptSubsidiaryLedger_New_RRSort_Per_Location.rpt " + Stamp;
        // The summary layout sends 0 for the type even though chkAll stays clear, and it has no
        // subreport.
        QTest::newRow("consolidated at KOVA, summary: 0 and no subreport")
            << "mnuRRConsolidated" << "KOVA" << consolidated + QStringList{"chkSum=1"}
            << "rptSubsidiaryLedger_New_RRSort_Sum.rpt" << QStringList{from, end, "int:0"} << QStringList{} << all << true
            << "before rptSubsidiaryLedger_New_RRSort_Sum.rpt " + Stamp;
    }
    void purchaseLedgers() { requestOfTheRow(); }

    void monitoringReports_data()
    {
        columns();
        const QStringList period{"dtpPeriod(0)=2024-01-01", "dtpPeriod(1)=2024-01-31"};
        const QString first = text("01/01/2024"), last = text("01/31/2024");
        const QString monitoring = QStringLiteral("Inventory Monitoring Report");
        auto offer = [](const QString& file) { return QStringLiteral("before ") + file + QLatin1Char(' ') + Stamp; };
        // The default monitoring report sends eight values: the location, the period, the company,
        // the location name, the exclude flag, and the end date a second time.
        QTest::newRow("inventory monitoring: eight values, export before the viewer")
            << "mnuReportUnderStock" << "" << period << "InventoryMonitoring.rpt"
            << QStringList{Here, first, last, Name, Address, HereName, text("N"), last} << QStringList{} << monitoring
            << true << offer("InventoryMonitoring.rpt");
        // KOVA swaps in InventoryReport.rpt and sends the day after the end as the third value,
        // while the eighth value stays 01/31/2024.
        QTest::newRow("inventory monitoring at KOVA: the day after as third value")
            << "mnuReportUnderStock" << "KOVA" << period << "InventoryReport.rpt"
            << QStringList{Here, first, text("02/01/2024"), Name, Address, HereName, text("N"), last} << QStringList{}
            << monitoring << true << offer("InventoryReport.rpt");
        // TELP's exclude box starts ticked and sends Y. Clearing it, as in the next row, sends N.
        QTest::newRow("inventory monitoring at TELP: items without movements left out")
            << "mnuReportUnderStock" << "TELP" << period << "InventoryMonitoringTELP.rpt"
            << QStringList{Here, first, last, Name, Address, HereName, text("Y"), last} << QStringList{} << monitoring
            << true << offer("InventoryMonitoringTELP.rpt");
        QTest::newRow("inventory monitoring at TELP, the box cleared")
            << "mnuReportUnderStock" << "TELP" << period + QStringList{"chkExclude=0"} << "InventoryMonitoringTELP.rpt"
            << QStringList{Here, first, last, Name, Address, HereName, text("N"), last} << QStringList{} << monitoring
            << true << offer("InventoryMonitoringTELP.rpt");
        QTest::newRow("inventory master report at ZEB")
            << "mnuInventoryReport" << "ZEB" << period << "InventoryReport.rpt" << QStringList{Here, first, last}
            << QStringList{} << "Inventory Master Report" << true << "none";
        QTest::newRow("cost center utilization")
            << "mnuCCU" << "" << period << "DispensedItems.rpt" << QStringList{Here, first, last, HereName, Name}
            << QStringList{} << "Cost Center Utilization of Drugs/Supplies" << false << "none";
        QTest::newRow("corrections: date values")
            << "mnuReportOnCorrections" << "" << period << "rptCorrectionByDate.rpt"
            << QStringList{Here, "date:2024-01-01", "date:2024-01-31"} << QStringList{} << "Report On Corrections"
            << true << "none";
        // Count analysis opens the viewer with an empty caption and sends the period before the
        // location.
        QTest::newRow("count analysis forward at SKEVRA: no caption")
            << "mnuInventoryCount" << "SKEVRA" << period << "InventoryCountAnalysis_New.rpt"
            << QStringList{first, last, Here} << QStringList{} << "" << false << "none";
        QTest::newRow("count analysis backward at SKEVRA")
            << "mnuWorkBackward" << "SKEVRA" << period << "InventoryCountAnalysis_New_Backward.rpt"
            << QStringList{first, last, Here} << QStringList{} << "" << false << "none";
    }
    void monitoringReports() { requestOfTheRow(); }

    void formularyAndExpiryReports_data()
    {
        columns();
        QTest::newRow("formulary report")
            << "mnuReportFormulary" << "" << QStringList{} << "rptFormulary.rpt" << QStringList{HereName} << QStringList{}
            << "Formulary Report" << true << "none";
        QTest::newRow("price list by formulary")
            << "mnuPriceFormulary" << "" << QStringList{} << "rptFormularyPriceList.rpt" << QStringList{HereName}
            << QStringList{} << "Price List by Formulary" << true << "none";
        // The letter follows the hospital's for-order mode: A by default, and B when the marker
        // has set mode 2.
        QTest::newRow("for order by generic, minimum-stock mode: A")
            << "mnuFOGeneric" << "" << QStringList{} << "ForOrderByGeneric.rpt" << QStringList{Here, text("A"), HereName}
            << QStringList{} << "For Order Report by Generic" << false << "none";
        QTest::newRow("for order by generic, floor-ceiling mode: B")
            << "mnuFOGeneric" << "" << QStringList{"floor-ceiling for-order"} << "ForOrderByGeneric.rpt"
            << QStringList{Here, text("B"), HereName} << QStringList{} << "For Order Report by Generic" << false << "none";
        // The brand window has a location box, and choosing 18 sends that location's code and
        // name.
        QTest::newRow("for order by brand")
            << "mnuFOBB" << "" << QStringList{"cboLocation=18"} << "ForOrder.rpt"
            << QStringList{text("18"), text("A"), text("WAREHOUSE")} << QStringList{} << "For Order Report by Brand"
            << false << "none";
        QTest::newRow("unprocessed requisitions")
            << "mnuUPR" << "" << QStringList{} << "PRReport.rpt" << QStringList{Here, HereName} << QStringList{}
            << "Unprocessed PR Report" << false << "none";
        QTest::newRow("undelivered orders: the period and the company")
            << "mnuUndPR" << "" << QStringList{"dtpReportDate=2024-03-01", "dtEndDate=2024-03-20"} << "POreport.rpt"
            << QStringList{Here, HereName, text("03/01/2024"), text("03/20/2024"), Name, Address} << QStringList{}
            << "Undelivered PO Report" << false << "none";
        const QStringList period{"dpStart=2024-03-01", "dpEnd=2024-06-30"};
        // The caption is built from the chosen period in MM/dd/yyyy form, and the same title is
        // also sent as a text value.
        const QString title = QStringLiteral("Expiring Drugs From 03/01/2024 to 06/30/2024");
        const QStringList expiring{text("03/01/2024"), Here, text(title), HereName, text("06/30/2024")};
        QTest::newRow("expiring from purchases: the title is the caption")
            << "mnuExpiredPurchase" << "" << period << "rptExpiredDrugs.rpt" << expiring << QStringList{} << title
            << false << "none";
        // Transfers use another file with the same values. The inventory count report sends only
        // the dates and the location.
        QTest::newRow("expiring from stock transfers: a layout of its own, the same list")
            << "mnuExpiredTransfers" << "" << period << "rptExpiredDrugs_Transfers.rpt" << expiring << QStringList{}
            << title << false << "none";
        QTest::newRow("expiring from the inventory count")
            << "mnuExpiredInventory" << "" << period << "ExpiredDrugsInvent.rpt"
            << QStringList{text("03/01/2024"), text("06/30/2024"), Here} << QStringList{} << title << false << "none";
    }
    void formularyAndExpiryReports() { requestOfTheRow(); }

    void priceLists_data()
    {
        columns();
        // The sorting option and the checklist box pick the file. optSorting(1) gives the
        // alphabetical list, and chkPrint gives the checklist whatever the sorting.
        QTest::newRow("by classification: the location's name")
            << "mnuPriceByClassProduct" << "" << QStringList{} << "rptPriceList.rpt" << QStringList{HereName}
            << QStringList{} << "Price List" << true << "none";
        QTest::newRow("by product name")
            << "mnuPriceByClassProduct" << "" << QStringList{"optSorting(1)=1"} << "rptPriceListAlpha.rpt"
            << QStringList{HereName} << QStringList{} << "Price List" << true << "none";
        QTest::newRow("price checklist, whatever the sorting")
            << "mnuPriceByClassProduct" << "" << QStringList{"optSorting(1)=1", "chkPrint=1"} << "rptPriceCheckList.rpt"
            << QStringList{HereName} << QStringList{} << "Price List" << true << "none";
        // At GRUX the proof list trims the item code and sends the address before the company
        // name.
        QTest::newRow("proof list from the master at GRUX: the address before the name")
            << "mnuProofListPriceIncrease" << "GRUX"
            << QStringList{"txtItemCode=1001 ", "dtpPeriod(0)=2024-03-01", "dtpPeriod(1)=2024-03-31"}
            << "rptPrintPriceIncreaseProoflist_FromMaster.rpt"
            << QStringList{text("1001"), text("03/01/2024"), text("03/31/2024"), Address, Name} << QStringList{}
            << "Price Increase Prooflist" << true << "none";
    }
    void priceLists() { requestOfTheRow(); }
};

QTEST_MAIN(TestReportWindows)
#include "tst_report_windows.moc"
