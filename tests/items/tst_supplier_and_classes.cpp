// The change of supplier (its procedure and its window) and the item
// classification table.
#include "ItemsFixture.h"

#include "items/items_procedures.h"
#include "model/BusinessObject.h"

#include <QRadioButton>

using namespace itemstest;

namespace {

// Seeds two active suppliers with codes 1 and 2, so code 77 in the refusal data matches no
// supplier.
void addSuppliers(Session& s)
{
    s.insert("tbInvSupplier", {{"SupplierID", "1"}, {"SupplierName", "ACME PHARMA"}, {"Status", "A"}});
    s.insert("tbInvSupplier", {{"SupplierID", "2"}, {"SupplierName", "BETA LABS"}, {"Status", "A"}});
}

QString supplierOf(Session& s, const QString& item)
{
    return s.value("SELECT SupplierID FROM tbInvMaster WHERE ItemID = ?", {item}).toString();
}

} // namespace

// Each test builds its own Session and calls prepare before seeding, so no table contents carry
// over from one test to the next.
class TestSupplierAndClasses : public QObject {
    Q_OBJECT

private slots:
    // Many items change supplier in one transaction; the count says how
    // many rows changed.
    void supplierOfManyItems()
    {
        Session s;
        prepare(s);
        addSuppliers(s);
        for (const char* code : {"1001", "1002", "1003"})
            addProduct(s, code, "ITEM", {{"SupplierID", "1"}});
        // Item 9999 was never added, so only 1001 and 1003 can change and the expected count is 2;
        // the padded code " 2 " is stored as "2", so the supplier code is trimmed before it is
        // used.
        QCOMPARE(items::changeItemsSupplier(s.db(), {"1001", "1003", "9999"}, " 2 "), 2);
        QCOMPARE(supplierOf(s, "1001"), QStringLiteral("2"));
        // Item 1002 was left out of the list, so it keeps supplier 1.
        QCOMPARE(supplierOf(s, "1002"), QStringLiteral("1"));
        QCOMPARE(supplierOf(s, "1003"), QStringLiteral("2"));
    }

    // One row holds a whitespace-only code and the other a code with no matching tbInvSupplier
    // row.
    void supplierRefusals_data()
    {
        QTest::addColumn<QString>("supplier");
        QTest::newRow("empty") << "  ";
        QTest::newRow("unknown") << "77";
    }
    void supplierRefusals()
    {
        QFETCH(QString, supplier);
        Session s;
        prepare(s);
        addSuppliers(s);
        addProduct(s, "1001", "ITEM", {{"SupplierID", "1"}});
        // Both cases must throw model::Refusal, and the next check shows the item's supplier was
        // not touched.
        QVERIFY_THROWS_EXCEPTION(model::Refusal, items::changeItemsSupplier(s.db(), {"1001"}, supplier));
        QCOMPARE(supplierOf(s, "1001"), QStringLiteral("1"));
    }

    // The window opened from the purchase order: only the supplier can be
    // changed; success is reported when the item's row changed.
    void supplierWindowChangesOnlyTheSupplier()
    {
        Session s;
        prepare(s);
        addSuppliers(s);
        addProduct(s, "1001", "AMOXICILLIN", {{"SupplierID", "1"}, {"MarkupIn", 60.0}, {"GLCode", "GL-1"}});
        const QString row = QStringLiteral("SELECT ItemName, MarkupIn, GLCode, ListCost FROM tbInvMaster WHERE ItemID = ?");
        const QVariantList before = wholeRow(s, row, {"1001"});
        // The SupplierOnly property is set on the registry's window before open, so the window
        // already starts in supplier-only mode.
        QWidget* w = app::WindowRegistry::instance().window(QStringLiteral("frmBuildProductSupplierOnly"));
        w->setProperty("SupplierOnly", true);
        w = open(s, QStringLiteral("frmBuildProductSupplierOnly"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Change Supplier for Items"));

        // Starting a new product leaves cmdSave disabled, since supplier-only mode applies only to
        // an existing item.
        CLICK(w, "cmdOptions(0)");
        QVERIFY(!enabled(w, "cmdSave")); // a new product has no supplier to change
        CLICK(w, "cmdCancel");

        edit(w, "1001");
        QVERIFY(enabled(w, "txtSupplierCode"));
        // Every field except the supplier code must be locked; the control name is passed as the
        // failure message to show which one was not.
        for (const char* name : {"txtProductName", "txtMarkupIn", "txtListCost", "txtGLCode"})
            QVERIFY2(!enabled(w, name), name);
        // A blank code must raise the invalid-supplier prompt and leave the stored supplier at 1.
        type(w, "txtSupplierCode", "");
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Invalid Supplier: enter the code of the new supplier..."));
        QCOMPARE(supplierOf(s, "1001"), QStringLiteral("1"));

        type(w, "txtSupplierCode", "2");
        // Moving focus from the code box to cmdSave looks up the code, filling in the supplier
        // name BETA LABS.
        leave(box(w, "txtSupplierCode"), control(w, "cmdSave"));
        QCOMPARE(text(w, "txtSupplierName"), QStringLiteral("BETA LABS"));
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Supplier has been successfully updated."));
        QCOMPARE(supplierOf(s, "1001"), QStringLiteral("2"));
        // The other columns read back unchanged, which shows that saving wrote only SupplierID.
        QCOMPARE(wholeRow(s, row, {"1001"}), before);
        // After a successful save the window returns to the first tab.
        QCOMPARE(currentTab(w), 0);

        // Success is told only when the item's row changed.
        edit(w, "1001");
        // Deleting the item behind the open window makes the update touch zero rows, so the window
        // must report that nothing changed and stay on tab 1.
        s.db().exec("DELETE FROM tbInvMaster WHERE ItemID = '1001'");
        CLICK(w, "cmdSave");
        QVERIFY2(s.prompts.texts().last().contains(QStringLiteral("Nothing was changed")),
                 qPrintable(s.prompts.texts().last()));
        QCOMPARE(currentTab(w), 1);
    }

    // Closed and opened again, the window starts afresh: the type chosen
    // for a new class that was cancelled is not the next new class's type.
    void aReopenedClassificationTableStartsAfresh()
    {
        Session s;
        prepare(s);
        QWidget* w = open(s, QStringLiteral("frmBuildClassification"));
        CLICK(w, "cmdOptions(0)");
        type(w, "txtDescription", "FURNITURE");
        control<QRadioButton>(w, "optType(0)")->click(); // Drug
        CLICK(w, "cmdCancel");
        CLICK(w, "cmdOptions(4)"); // Close
        QVERIFY(w->isHidden());

        // Reopening returns the same widget rather than a new one, so the earlier Drug choice must
        // be cleared when the window opens again.
        QCOMPARE(open(s, QStringLiteral("frmBuildClassification")), w);
        CLICK(w, "cmdOptions(0)");
        QVERIFY(!control<QRadioButton>(w, "optType(0)")->isChecked());
        type(w, "txtDescription", "CHAIRS");
        CLICK(w, "cmdSave");
        // With no type chosen, the new class is stored as type N.
        QCOMPARE(s.db().selectOne("SELECT ClassificationType FROM tbInvClassification")->text("ClassificationType"),
                 QStringLiteral("N"));
    }

    // New classes take the next whole-number code; codes sort as numbers;
    // a blank description is refused; the inactive filter lists only
    // inactive classes.
    void classificationTable()
    {
        Session s;
        prepare(s);
        // Seeding class 9 makes the next new code 10, one above the highest existing code.
        s.insert("tbInvClassification", {{"ItemClassificationID", "9"}, {"ItemClassificationName", "VITAMINS"},
                                         {"Status", "A"}, {"ClassificationType", "D"}, {"isFixedAsset", 0}});
        QWidget* w = open(s, QStringLiteral("frmBuildClassification"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Build File (Item Classification)"));

        CLICK(w, "cmdOptions(0)");
        QCOMPARE(text(w, "txtCode"), QStringLiteral("New"));
        QVERIFY(control<QRadioButton>(w, "optStatus(0)")->isChecked());
        QVERIFY(control<QRadioButton>(w, "optStockType(0)")->isChecked());
        // A whitespace-only description counts as blank, so it is refused and the table still
        // holds only the seeded row.
        type(w, "txtDescription", "   ");
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Invalid Description..."));
        QCOMPARE(s.count("tbInvClassification"), 1);

        type(w, "txtDescription", "FURNITURE");
        control<QRadioButton>(w, "optType(1)")->click();
        control<QRadioButton>(w, "optStockType(1)")->click();
        CLICK(w, "cmdSave");
        // The new class gets code 10, which is 9 plus 1.
        const db::Row added = *s.db().selectOne("SELECT * FROM tbInvClassification WHERE ItemClassificationID = '10'");
        QCOMPARE(added.text("ItemClassificationName"), QStringLiteral("FURNITURE"));
        QCOMPARE(added.text("ClassificationType"), QStringLiteral("N"));
        // The second stock-type option stores isFixedAsset as 1.
        QCOMPARE(added.integer("isFixedAsset"), 1);
        QCOMPARE(added.text("Status"), QStringLiteral("A"));

        // Sorting as numbers puts 9 before 10, whereas sorting as text would put "10" first.
        CLICK(w, "optSorting(0)"); // by code: 9 before 10
        QCOMPARE(column(w, 0), QStringList({"9", "10"}));

        edit(w, "10");
        QVERIFY(control<QRadioButton>(w, "optStockType(1)")->isChecked());
        control<QRadioButton>(w, "optStatus(1)")->click();
        CLICK(w, "cmdSave");
        // Once class 10 is saved as inactive, the default list shows only active class 9.
        QCOMPARE(column(w, 0), QStringList({"9"}));
        // Toggling chkActive switches the list to inactive classes, so only FURNITURE appears.
        CLICK(w, "chkActive");
        QCOMPARE(column(w, 1), QStringList({"FURNITURE"}));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestSupplierAndClasses)
#include "tst_supplier_and_classes.moc"
