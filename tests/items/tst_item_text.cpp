// What the item windows store of what is typed or pasted: as much as each
// column holds, stored whole, or a refusal that names the box; and boxes
// that only show a value show all of it.
#include "ItemsFixture.h"

#include "db/TextRules.h"
#include "items/frmBuildProduct.h"
#include "items/frmBuildProductDept.h"

using namespace itemstest;

class TestItemText : public QObject {
    Q_OBJECT

private slots:
    // Every text box gets a quote, a percent sign and an underscore, followed by 10,000 X's, far
    // past any column. Each stored value must be exactly its column's width and keep those
    // characters: cut to fit, not refused.
    void productBoxesStoreWhatTheirColumnsHold()
    {
        Session s;
        prepare(s);
        auto* w = open<items::frmBuildProduct>(s, QStringLiteral("frmBuildProduct"));
        // Starts a new product record, so the save below inserts.
        CLICK(w, "cmdOptions(0)");
        const QList<QPair<const char*, const char*>> boxes{
            {"txtProductName", "ItemName"},   {"txtProductDesc", "ItemDesc"},     {"txtBrandName", "BrandName"},
            {"txtOldItemID", "OldItemID"},    {"txtGLCode", "GLCode"},            {"txtIndication", "Indication"},
            {"txtDosage", "Dosage"},          {"txtSpecPrec", "SpecPrec"},        {"txtAdvReac", "AdvReac"},
            {"txtInteraction", "Interaction"}, {"txtPreg", "Preg"},               {"txtPrePostAdv", "PrePostAdv"},
            {"txtReconstitution", "Reconstitution"}, {"txtStability", "Stability"}, {"txtStorage", "Storage"},
            {"txtPharmaForm", "PharmaForm"}};
        for (const auto& [name, column] : boxes)
            box(w, QLatin1String(name))->insert(QStringLiteral("O'N 100%_") + QString(10000, QLatin1Char('X')));
        CLICK(w, "cmdSave");
        // No prompt means the save went through without a refusal.
        QCOMPARE(s.prompts.texts(), QStringList());
        // The table holds only the product just saved, so a SELECT with no WHERE reads that row.
        const db::Row row = *s.db().selectOne(QStringLiteral("SELECT * FROM tbInvMaster"));
        for (const auto& [name, column] : boxes) {
            const QString stored = row.text(QLatin1String(column));
            // db::textWidth gives the column's width, and the stored text must fill it exactly.
            QCOMPARE(stored.size(), db::textWidth(QStringLiteral("tbInvMaster"), QLatin1String(column)));
            QVERIFY2(stored.startsWith(QStringLiteral("O'N 100%_X")), name);
        }
    }

    void productTextTheDatabaseCannotHoldIsRefusedByName()
    {
        Session s;
        prepare(s);
        auto* w = open<items::frmBuildProduct>(s, QStringLiteral("frmBuildProduct"));
        CLICK(w, "cmdOptions(0)");
        type(w, "txtProductName", "PARACETAMOL");
        // A leading U+FEFF byte-order mark is text the database refuses. The refusal must name the
        // box's label, "Description", rather than the column.
        box(w, "txtProductDesc")->insert(QChar(0xFEFF) + QStringLiteral("500MG"));
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts(),
                 QStringList{QStringLiteral("Description holds a byte-order mark (U+FEFF), which cannot be stored...")});
        // Nothing is inserted, and the window stays on tab 1 instead of returning to the list.
        QCOMPARE(s.count("tbInvMaster"), 0);
        QCOMPARE(currentTab(w), 1);
    }

    // The location window shows the master's description whole (it once
    // cut it at 15 characters), and its save refuses by name what the
    // location's row cannot hold: the box's own check first, where it
    // refuses the figure (Save settles it), else the save's.
    void locationWindowShowsWholeAndRefusesByName_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("in-patient markup above 100,000 %")
            << "txtMarkupIn" << "100001" << "In-patient Markup must be from 0 to 100,000 %...";
        QTest::newRow("out-patient markup of 15 digits")
            << "txtMarkupOut" << "999999999999999" << "Invalid Out-patient Markup...";
        QTest::newRow("NUL in the G.L. code")
            << "txtGLCode" << QStringLiteral("GL") + QChar(0) << "G.L. Code holds a NUL character, which cannot be stored...";
    }
    void locationWindowShowsWholeAndRefusesByName()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, pasted);
        QFETCH(QString, refusal);
        Session s;
        prepare(s);
        // The description runs well past 15 characters and holds a comma and an apostrophe.
        const QString description = QStringLiteral("AMOXICILLIN TRIHYDRATE 500MG CAPSULE, BOX OF 100'S");
        addProduct(s, "1001", "AMOXICILLIN", {{"ItemDesc", description}});
        stock(s, "19", "1001", {{"Markup_In", 25.0}, {"GLCode", "GL-7"}});
        // The whole stock row is kept so that it can be compared after the refused save.
        const QVariantList before = wholeRow(s, QStringLiteral("SELECT * FROM tbInvent"), {});
        auto* w = open<items::frmBuildProductDept>(s, QStringLiteral("frmBuildProductDept"));
        edit(w, "1001");
        QCOMPARE(text(w, "txtProductDesc"), description);

        QLineEdit* b = box(w, boxName);
        // Clearing first makes the pasted text the box's whole content.
        b->clear();
        b->insert(pasted);
        CLICK(w, "cmdSave");
        // Only the last prompt is compared, as the refusal that ended the save.
        QCOMPARE(s.prompts.texts().last(), refusal);
        // The refused save leaves the location's row exactly as it was.
        QCOMPARE(wholeRow(s, QStringLiteral("SELECT * FROM tbInvent"), {}), before);
        QCOMPARE(currentTab(w), 1);
    }
};

QTEST_MAIN(TestItemText)
#include "tst_item_text.moc"
