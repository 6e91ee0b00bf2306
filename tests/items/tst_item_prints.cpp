// The Maintenance menu opens the item windows by name, and their prints
// (the master lists, the classification table and the bin card with the
// barcode its length asks for) run through the report engine.
#include "ItemsFixture.h"

#include "app/reports/ReportLaunch.h"
#include "app/shell/WindowOpener.h"
#include "report_engine/Document.h"

#include <QDir>

using namespace itemstest;

namespace {

// Primitives of the layout element with that name, on every page.
int primitivesNamed(const report::Document& doc, const QString& name)
{
    // Each matching primitive adds its bool, taken as 1, to the sum, so a name found on no page
    // gives 0; the bin card test relies on that 0 to show a symbology was not drawn.
    int count = 0;
    for (const report::Page& page : doc.pages)
        for (const report::Primitive& p : page.items)
            count += p.name == name;
    return count;
}

// The texts of a barcode element from left to right; each stands apart
// from the next.
QStringList barcodeTexts(const report::Document& doc, const QString& name)
{
    // Only text primitives of the element are kept, from every page; the bars themselves are left
    // out.
    std::vector<report::Primitive> texts;
    for (const report::Page& page : doc.pages)
        for (const report::Primitive& p : page.items)
            if (p.name == name && p.kind == report::Primitive::Kind::Text)
                texts.push_back(p);
    // Sorting by left edge gives reading order whatever order the pages hold their items in.
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.rect.left() < b.rect.left(); });
    QStringList out;
    for (size_t i = 0; i < texts.size(); ++i) {
        // A text whose left edge starts more than 1e-9 before the previous one ends counts as
        // overlapping. The whole result is then replaced by one "overlap" line, so the compare
        // with the expected texts fails and shows both texts. For EAN-13, "4", "006381" and
        // "333931" must each end before the next begins.
        if (i > 0 && texts[i - 1].rect.right() > texts[i].rect.left() + 1e-9)
            return {QStringLiteral("overlap: %1 / %2").arg(texts[i - 1].text, texts[i].text)};
        out << texts[i].text;
    }
    return out;
}

void closeViewer(const QString& caption)
{
    // Every visible top-level window with exactly this title is closed; if none matches, nothing
    // happens.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == caption && top->isVisible()) {
            top->close();
            // close alone only hides a window that is not set to delete on close; deleteLater
            // destroys it once control returns to the event loop.
            top->deleteLater();
        }
}

} // namespace

class TestItemPrints : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once, before any test function. If INVENTORY_SOURCE_DIR is unset, QDir of an empty
        // path is the current directory, so the value becomes "reports" under wherever the test
        // runs.
        qputenv("INVENTORY_REPORTS",
                QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("reports")).toUtf8());
    }

    void maintenanceCommandOpensItsWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("product master") << "mnuProduct" << "frmBuildProduct" << "Build File (Product File)";
        QTest::newRow("item per location") << "mnuDeptProductTable" << "frmBuildProductDept"
                                           << "Update Product Table ( Location )";
        QTest::newRow("classifications") << "mnuProductClass" << "frmBuildClassification"
                                         << "Build File (Item Classification)";
    }
    void maintenanceCommandOpensItsWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        Session s;
        prepare(s);
        // The window is reached the way the menu reaches it: the command must be available, then
        // its WindowCommand is looked up and opened.
        QVERIFY(app::shell::commandAvailable(item, {}));
        const app::shell::WindowCommand* command = app::shell::windowCommandFor(item, {});
        QVERIFY(command);
        QWidget* w = app::shell::openWindow(*command);
        QVERIFY(w);
        QCOMPARE(w->objectName(), window);
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY(w->isVisible());
        // This compares pointers: the window must hold the session's own database object, not
        // merely one that is equal to it.
        QCOMPARE(w->property("ActiveConnection").value<db::Database*>(), &app::session().database());
    }

    void windowPrintsItsList_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("printed");
        QTest::newRow("items of a location") << "frmBuildProductDept" << "rptInventMasterByLocation"
                                             << "Inventory Masterfile -PHARMACY" << "AMOXICILLIN";
        QTest::newRow("master file") << "frmBuildProduct" << "rptInventMaster" << "Inventory Master File"
                                     << "AMOXICILLIN";
        QTest::newRow("change of supplier") << "frmBuildProductSupplierOnly" << "rptInventMaster"
                                            << "Inventory Master File" << "AMOXICILLIN";
        QTest::newRow("classifications") << "frmBuildClassification" << "rptClassification"
                                         << "Classification Table" << "ANTIBIOTIC";
    }
    void windowPrintsItsList()
    {
        QFETCH(QString, window);
        QFETCH(QString, report);
        QFETCH(QString, caption);
        QFETCH(QString, printed);
        Session s;
        prepare(s);
        app::session().hospital.CompanyName = QStringLiteral("Test Hospital");
        s.insert("tbInvClassification", {{"ItemClassificationID", "1"}, {"ItemClassificationName", "ANTIBIOTIC"},
                                         {"Status", "A"}, {"isFixedAsset", 0}});
        addProduct(s, "1001", "AMOXICILLIN", {{"ItemClassificationID", "1"}});
        stock(s, "19", "1001");
        QWidget* w = open(s, window);
        // The click must raise no prompt and leave the report it started in app::CurrentReport;
        // render() then gives the texts checked below.
        CLICK(w, QStringLiteral("cmdOptions(3)"));
        QCOMPARE(s.prompts.texts(), QStringList());
        const std::shared_ptr<report::Report> current = app::CurrentReport();
        QVERIFY(current);
        QCOMPARE(current->name(), report);
        const QStringList texts = current->render()->texts();
        QVERIFY2(texts.contains(printed), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("Test Hospital")));
        QVERIFY(texts.contains(QStringLiteral("Page 1 of 1")));
        // Resetting CurrentReport means the next data row's QVERIFY(current) cannot pass on a
        // report left over from this row.
        closeViewer(caption);
        app::CurrentReport().reset();
    }

    // The bin card carries the product's names and its barcode in the
    // symbology the code's length asks for.
    void binCardCarriesTheBarcode_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("texts"); // under the bars, left to right, apart
        // A 13-digit code gives EAN-13, with the first digit printed alone and then two groups of
        // six. A 5-character code gives Code 39, printed between asterisks. 14 digits give Code
        // 128, and so do 12 letters, even though 12 is an EAN length.
        QTest::newRow("EAN-13") << "4006381333931" << "barcodeEan13" << QStringList{"4", "006381", "333931"};
        QTest::newRow("Code 39") << "AB123" << "barcodeCode39" << QStringList{"*AB123*"};
        QTest::newRow("Code 128") << "40063813339312" << "barcodeCode128" << QStringList{"40063813339312"};
        QTest::newRow("letters of EAN length") << "ABCDEFGHIJKL" << "barcodeCode128" << QStringList{"ABCDEFGHIJKL"};
    }
    void binCardCarriesTheBarcode()
    {
        QFETCH(QString, barcode);
        QFETCH(QString, element);
        QFETCH(QStringList, texts);
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN", {{"ItemDesc", "500MG"}, {"BarCode", barcode}});
        QWidget* w = open(s, QStringLiteral("frmBuildProduct"));
        edit(w, "1001");
        CLICK(w, QStringLiteral("cmdPrintBar"));
        QCOMPARE(s.prompts.texts(), QStringList());
        const std::shared_ptr<report::Report> current = app::CurrentReport();
        QVERIFY(current);
        QCOMPARE(current->name(), QStringLiteral("rptBinCard"));
        const std::shared_ptr<const report::Document> doc = current->render();
        QCOMPARE(doc->textsNamed(QStringLiteral("itemName")), QStringList({"AMOXICILLIN 500MG"}));
        // Each of the three elements is checked, so the expected one has primitives and the other
        // two have none.
        for (const char* name : {"barcodeEan13", "barcodeCode39", "barcodeCode128"})
            QCOMPARE(primitivesNamed(*doc, QLatin1String(name)) > 0, element == QLatin1String(name));
        // The expected texts must come back in left-to-right order with no overlap; an overlap
        // yields the single "overlap" line instead.
        QCOMPARE(barcodeTexts(*doc, element), texts);
        closeViewer(QStringLiteral("Item List - Classification"));
        // As with the lists, the current report is cleared so the next data row starts without
        // one.
        app::CurrentReport().reset();
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot, each
// _data row in turn.
QTEST_MAIN(TestItemPrints)
#include "tst_item_prints.moc"
