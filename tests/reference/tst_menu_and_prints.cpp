// The Maintenance menu opens each reference window by name, and the windows
// that print their table print it through the report engine.
#include "WindowDriver.h"

#include "app/reports/ReportLaunch.h"
#include "app/shell/WindowOpener.h"

#include <QDir>

using namespace reftest;

// Each test row builds its own Session, so the windows it opens and the rows it inserts belong to
// that row alone.
class TestMenuAndPrints : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test function, so INVENTORY_REPORTS already names the reports folder
    // under INVENTORY_SOURCE_DIR when printsItsTable prints.
    void initTestCase()
    {
        qputenv("INVENTORY_REPORTS",
                QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("reports")).toUtf8());
    }

    // Each row gives a menu item, the site it is looked up under, the objectName the opened window
    // must have and its exact title. Titles are compared exactly, so the upper-case ones must stay
    // upper case.
    void maintenanceCommandOpensItsWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("location") << "mnuLocation" << "" << "frmBuildLocation" << "Build File (Location/Department)";
        QTest::newRow("supplier") << "mnuSupplier" << "" << "frmBuildSupplier" << "Build File (Supplier)";
        QTest::newRow("terms") << "mnuTerms" << "" << "frmBuildTerms" << "Build File (Terms of Payment)";
        QTest::newRow("unit of measure") << "mnuUOM" << "" << "frmBuildUnitOfMeasure" << "Build File (Unit of Measure)";
        QTest::newRow("category") << "mnuCategory" << "" << "frmBuildCategory" << "Build File (Category)";
        QTest::newRow("sub class") << "mnuSubClass" << "" << "frmBuildSubClass" << "Build File (Sub Classification)";
        QTest::newRow("group type") << "mnuGrpType" << "" << "frmGroupType" << "BUILD FILE (Group Type)";
        QTest::newRow("location type") << "mnuLocationType" << "HOV" << "frmBuildLocationType"
                                       << "Build File (Location Type)";
        QTest::newRow("business type") << "mnuBusinessType" << "HOV" << "frmBuildBusinessType"
                                       << "Build File (Business Type)";
        QTest::newRow("antibiotic class") << "mnuAntibioticClass" << "" << "frmBuildAntibioticClassification"
                                          << "Build File (Antibiotic Classification)";
        QTest::newRow("division") << "mnuDivision" << "NOLTA" << "frmBuildDivision" << "Build File (Division)";
        QTest::newRow("prescription") << "mnuPrescription" << "" << "frmBuildPrescription" << "Type Of Prescription";
        QTest::newRow("card type") << "mnuCardType" << "" << "frmCardType" << "BUILD FILE (Card Type)";
        QTest::newRow("card discounts") << "mnuDiscountedItems" << "" << "frmCardDiscountedItems"
                                        << "ADD/EDIT Discounted Items";
        QTest::newRow("kit type") << "mnuKit" << "" << "frmBuildKit" << "Build File (Package)";
        QTest::newRow("kit items") << "mnuKitItems" << "" << "frmBuildKitItems" << "Build File (Package Items)";
    }
    void maintenanceCommandOpensItsWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, site);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        // The Session starts at the row's site, the same site the command lookup below is given.
        Session s(site);
        QVERIFY(app::shell::commandAvailable(item, site));
        const app::shell::WindowCommand* command = app::shell::windowCommandFor(item, site);
        QVERIFY(command);
        // The command must be both available and found before it is opened, so a missing command
        // stops the row before it is dereferenced.
        QWidget* w = app::shell::openWindow(*command);
        QVERIFY(w);
        QCOMPARE(w->objectName(), window);
        QCOMPARE(w->windowTitle(), caption);
        // A modal window is shown and closed again before openWindow returns, so the test counts
        // the one dialog the Session recorded. Any other mode must leave the window visible, with
        // the session's database in its ActiveConnection property.
        if (command->mode == app::WindowRegistry::OpenMode::Modal) {
            QCOMPARE(s.prompts.dialogsSeen.size(), 1); // shown modal, then closed
        } else {
            QVERIFY(w->isVisible());
            QCOMPARE(w->property("ActiveConnection").value<db::Database*>(), &app::session().database());
        }
    }

    // Each row names a window, the table it lists, one row to insert, the report its print option
    // must produce and the caption of the preview. Every inserted name holds "NET 30" once, and
    // that is what the print check counts.
    void printsItsTable_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("caption");
        QTest::newRow("terms") << "frmBuildTerms" << "tbInvTerms"
                               << QVariantMap{{"TermsID", 1}, {"Terms", "NET 30"}, {"NoDays", 30}, {"Status", "A"}}
                               << "rptTerms" << "Terms of Payment Table";
        QTest::newRow("suppliers") << "frmBuildSupplier" << "tbInvSupplier"
                                   << QVariantMap{{"SupplierID", "1"}, {"SupplierName", "NET 30 TRADING"}}
                                   << "rptSupplierTable" << "Supplier Table";
        QTest::newRow("locations") << "frmBuildLocation" << "tbInvLocation"
                                   << QVariantMap{{"LocationID", "1"}, {"Location", "NET 30 WARD"}}
                                   << "rptLocationTable" << "Location Table";
        QTest::newRow("divisions") << "frmBuildDivision" << "tbInvDivision"
                                   << QVariantMap{{"DivisionID", "1"}, {"DivisionName", "NET 30 WING"}}
                                   << "rptDivisionTable" << "Division Table";
        QTest::newRow("units") << "frmBuildUnitOfMeasure" << "tbInvUnitOfMeasure"
                               << QVariantMap{{"UnitOfMeasureID", 1}, {"UnitOfMeasure", "NET 30 BOX"}}
                               << "rptUnitOfMeasure" << "Unit of Measure Table";
    }
    void printsItsTable()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QVariantMap, row);
        QFETCH(QString, report);
        QFETCH(QString, caption);
        Session s;
        // Set before printing so the report header can be checked for "Test Hospital".
        app::session().hospital.CompanyName = QStringLiteral("Test Hospital");
        fixtures::insert(s.db(), table, row);
        QWidget* w = open(s, window);
        // The search box's prefix plays no part: the report lists the table.
        type(w, "txtSearch", "ZZZ");
        enter(box(w, "txtSearch"));
        // The option button at index 3 is the one expected to print, and no prompt may appear on
        // the way.
        CLICK(w, QStringLiteral("cmdOptions(3)"));
        QCOMPARE(s.prompts.texts(), QStringList());
        const std::shared_ptr<report::Report> printed = app::CurrentReport();
        QVERIFY(printed);
        QCOMPARE(printed->name(), report);
        const QStringList texts = printed->render()->texts();
        // filter matches substrings, so exactly one text holding "NET 30" means the inserted row
        // printed once. On failure every rendered text is shown, joined by '|'.
        QVERIFY2(texts.filter(QStringLiteral("NET 30")).size() == 1, qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("Test Hospital")));
        QVERIFY(texts.contains(QStringLiteral("Page 1 of 1")));
        // The preview is found by its caption and must be visible. It is closed and scheduled for
        // deletion so it does not linger into the next row.
        bool shown = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowTitle() == caption && top->isVisible()) {
                shown = true;
                top->close();
                top->deleteLater();
            }
        QVERIFY(shown);
        app::CurrentReport().reset();
    }
};

// QTEST_MAIN creates the application object and runs the private slots in declaration order, each
// _data slot feeding its test.
QTEST_MAIN(TestMenuAndPrints)
#include "tst_menu_and_prints.moc"
