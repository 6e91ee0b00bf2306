// The supplier window: what it adds to the template.
#include "WindowDriver.h"

#include "db/TextRules.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace reftest;

namespace {

// Owns a Session, optionally at a site, and seeds three terms. IDs 3 and 4 are active ("A"), and 5
// is inactive ("I") for the refusal test. w stays null until open() runs, and ticked()
// dereferences it.
struct Suppliers {
    Session s;
    QWidget* w = nullptr;

    explicit Suppliers(const QString& site = {}) : s(site)
    {
        s.insert("tbInvTerms", {{"TermsID", 3}, {"Terms", "30 DAYS"}, {"NoDays", 30}, {"Status", "A"}});
        s.insert("tbInvTerms", {{"TermsID", 4}, {"Terms", "60 DAYS"}, {"NoDays", 60}, {"Status", "A"}});
        s.insert("tbInvTerms", {{"TermsID", 5}, {"Terms", "90 DAYS"}, {"NoDays", 90}, {"Status", "I"}});
    }
    void open() { w = reftest::open(s, QStringLiteral("frmBuildSupplier")); }
    // The column name is pasted into the SQL text, while the supplier code is bound as a value.
    QVariant stored(const QString& column, const QString& code)
    {
        return s.value(QStringLiteral("SELECT %1 FROM tbInvSupplier WHERE SupplierID = ?").arg(column), {code});
    }
    // Looks the control up as a QAbstractButton, so the same call reads both the supplier type
    // options and the check boxes.
    bool ticked(const char* name) { return control<QAbstractButton>(w, QLatin1String(name))->isChecked(); }
};

} // namespace

class TestSupplier : public QObject {
    Q_OBJECT

private slots:
    // Typing "60 d" and leaving the box makes it show term 4, "60 DAYS", so the lower-case "d"
    // still matches. Saving then stores TermsID 4.
    void newSupplierTakesTermsByNamePrefix()
    {
        Suppliers t;
        t.open();
        CLICK(t.w, QStringLiteral("cmdOptions(0)"));
        // Until it is saved, a new supplier shows "New" as its code. The first supplier saved into
        // an empty table is read back below as "1".
        QCOMPARE(text(t.w, "txtCode"), QStringLiteral("New"));
        QVERIFY(t.ticked("optSupplierType(0)"));
        QVERIFY(t.ticked("optStatus(0)"));
        QVERIFY(!t.ticked("chkFree") && !t.ticked("chkVAT"));
        type(t.w, "txtDescription", "ACME PHARMA");
        type(t.w, "txtTermCode", "60 d");
        leave(box(t.w, "txtTermCode"), box(t.w, "txtTelNum"));
        QCOMPARE(text(t.w, "txtTermCode"), QStringLiteral("4"));
        QCOMPARE(text(t.w, "txtTermDesc"), QStringLiteral("60 DAYS"));
        // Option index 1 is stored as supplier type "O". The other tests show index 0 stored as
        // "R" and type "M" ticking index 2.
        CLICK(t.w, QStringLiteral("optSupplierType(1)"));
        CLICK(t.w, QStringLiteral("chkVAT"));
        type(t.w, "txtDelivery", "2.5");
        CLICK(t.w, QStringLiteral("cmdSave"));
        QCOMPARE(t.s.prompts.texts(), QStringList());
        QCOMPARE(t.stored("SupplierName", "1").toString(), QStringLiteral("ACME PHARMA"));
        QCOMPARE(t.stored("TermsID", "1").toInt(), 4);
        QCOMPARE(t.stored("SupplierType", "1").toString(), QStringLiteral("O"));
        QCOMPARE(t.stored("isVAT", "1").toInt(), 1);
        QCOMPARE(t.stored("FreeGoods", "1").toInt(), 0);
        QCOMPARE(t.stored("POMonthsToDeliver", "1").toDouble(), 2.5);
        // The ceiling buffer was never typed, and it is stored as 0.
        QCOMPARE(t.stored("SSL", "1").toDouble(), 0.0);
    }

    // Nothing of the supplier shown before survives into the next one, nor
    // into a new one.
    void everyDisplayStartsFromEmptyFields_data()
    {
        QTest::addColumn<bool>("newSupplier");
        QTest::newRow("another supplier") << false;
        QTest::newRow("a new supplier") << true;
    }
    // ALPHA has every field set, and BRAVO has only a name. Showing ALPHA first fills every box,
    // so any box not cleared before BRAVO or a new supplier would fail the empty checks.
    void everyDisplayStartsFromEmptyFields()
    {
        QFETCH(bool, newSupplier);
        Suppliers t;
        t.s.insert("tbInvSupplier", {{"SupplierID", "1"}, {"SupplierName", "ALPHA"}, {"SupplierType", "M"},
                                     {"Address1", "A1"}, {"TermsID", 3}, {"TelNum", "555"}, {"FreeGoods", 1},
                                     {"isVAT", 1}, {"ContactPerson", "ANA"}, {"SSL", 2}, {"POMonthsToDeliver", 3},
                                     {"DOHSupplierCode", "D-1"}, {"Status", "A"}});
        t.s.insert("tbInvSupplier", {{"SupplierID", "2"}, {"SupplierName", "BRAVO"}});
        t.open();
        selectRow(t.w, "ALPHA");
        CLICK(t.w, QStringLiteral("cmdOptions(1)"));
        // ALPHA's TermsID 3 is shown by its name, which proves the terms fields were loaded before
        // they are expected to clear.
        QCOMPARE(text(t.w, "txtTermDesc"), QStringLiteral("30 DAYS"));
        QVERIFY(t.ticked("optSupplierType(2)") && t.ticked("chkFree") && t.ticked("chkVAT"));
        CLICK(t.w, QStringLiteral("cmdCancel"));
        if (newSupplier) {
            CLICK(t.w, QStringLiteral("cmdOptions(0)"));
            type(t.w, "txtDescription", "BRAVO");
        } else {
            selectRow(t.w, "BRAVO");
            CLICK(t.w, QStringLiteral("cmdOptions(1)"));
        }
        for (const char* name : {"txtContact", "txtAddress1", "txtTelNum", "txtTermCode", "txtTermDesc",
                                 "txtDOHSupplierCode"})
            QVERIFY2(text(t.w, name).isEmpty(), name);
        // An existing supplier whose numbers were never set shows "0" in these boxes, and a new
        // one shows nothing.
        for (const char* name : {"txtSSL", "txtDelivery"})
            QCOMPARE(text(t.w, name), newSupplier ? QString() : QStringLiteral("0"));
        QVERIFY(t.ticked("optSupplierType(0)") && !t.ticked("chkFree") && !t.ticked("chkVAT"));
        CLICK(t.w, QStringLiteral("cmdSave"));
        // A supplier without terms is saved as one without terms, whether
        // it is rewritten or added.
        const QString code = newSupplier ? QStringLiteral("3") : QStringLiteral("2");
        QCOMPARE(t.stored("SupplierName", code).toString(), QStringLiteral("BRAVO"));
        QVERIFY(t.stored("TermsID", code).isNull());
        QVERIFY(t.stored("DOHSupplierCode", code).isNull());
        // Only the default option 0 is ticked, so the supplier is saved with type "R".
        QCOMPARE(t.stored("SupplierType", code).toString(), QStringLiteral("R"));
        QCOMPARE(t.stored("FreeGoods", code).toInt(), 0);
        QCOMPARE(t.stored("isVAT", code).toInt(), 0);
    }

    // An empty message means the value must be saved into the named column. Otherwise that exact
    // message must appear and nothing may be saved. "2,5" is refused rather than read as 2, 120 is
    // the largest delivery time accepted and 121 is refused, and an empty box stores 0.
    void numbersAreRefusedNotCut_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("stored");
        QTest::newRow("decimal") << "txtDelivery" << "2.5" << "" << "POMonthsToDeliver" << 2.5;
        QTest::newRow("empty is none") << "txtDelivery" << "" << "" << "POMonthsToDeliver" << 0.0;
        QTest::newRow("decimal comma") << "txtDelivery" << "2,5" << "Invalid Delivery time..." << "" << 0.0;
        QTest::newRow("negative") << "txtDelivery" << "-1" << "Invalid Delivery time..." << "" << 0.0;
        QTest::newRow("number and letters") << "txtSSL" << "1x" << "Invalid Ceiling Buffer..." << "" << 0.0;
        QTest::newRow("ceiling buffer") << "txtSSL" << "1.25" << "" << "SSL" << 1.25;
        QTest::newRow("delivery time of 10 years") << "txtDelivery" << "120" << "" << "POMonthsToDeliver" << 120.0;
        QTest::newRow("delivery time beyond 10 years")
            << "txtDelivery" << "121" << "Delivery time (months) must be from 0 to 120 months..." << "" << 0.0;
        QTest::newRow("ceiling buffer beyond 10 years")
            << "txtSSL" << "9999999999" << "Ceiling Buffer must be from 0 to 120 months..." << "" << 0.0;
    }
    void numbersAreRefusedNotCut()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, column);
        QFETCH(double, stored);
        Suppliers t;
        t.open();
        CLICK(t.w, QStringLiteral("cmdOptions(0)"));
        type(t.w, "txtDescription", "ACME");
        type(t.w, box, typed);
        CLICK(t.w, QStringLiteral("cmdSave"));
        if (message.isEmpty()) {
            QCOMPARE(t.s.prompts.texts(), QStringList());
            QCOMPARE(t.stored(column, "1").toDouble(), stored);
        } else {
            QCOMPARE(t.s.prompts.texts(), QStringList{message});
            QCOMPARE(t.s.count(QStringLiteral("tbInvSupplier")), 0);
            // A refused save leaves no supplier row and stays on tab 1.
            QCOMPARE(currentTab(t.w), 1);
        }
    }

    // Text pasted into any box is cut at what its column stores and saved
    // whole; a character the database cannot store is refused by name.
    void pastedTextIsStoredAsFarAsItFits()
    {
        Suppliers t;
        t.open();
        CLICK(t.w, QStringLiteral("cmdOptions(0)"));
        // Each box is paired with the column it saves to.
        const QList<QPair<const char*, const char*>> boxes{
            {"txtDescription", "SupplierName"}, {"txtContact", "ContactPerson"}, {"txtAddress1", "Address1"},
            {"txtAddress2", "Address2"},        {"txtAddress3", "Address3"},     {"txtTelNum", "TelNum"},
            {"txtDOHSupplierCode", "DOHSupplierCode"}};
        // Each box gets its own upper-case name followed by 10000 X's. insert puts the text in as
        // one edit, the way a paste does, and the text is longer than any column.
        for (const auto& [name, column] : boxes)
            box(t.w, QLatin1String(name))->insert(QString::fromLatin1(name).toUpper() + QString(10000, QLatin1Char('X')));
        CLICK(t.w, QStringLiteral("cmdSave"));
        QCOMPARE(t.s.prompts.texts(), QStringList());
        for (const auto& [name, column] : boxes) {
            const QString stored = t.stored(QLatin1String(column), QStringLiteral("1")).toString();
            // What the box shows after the save must be exactly what was stored, and its length
            // must be the column's width from db::textWidth.
            QCOMPARE(stored, text(t.w, QLatin1String(name)));
            QCOMPARE(stored.size(), db::textWidth(QStringLiteral("tbInvSupplier"), QLatin1String(column)));
        }

        CLICK(t.w, QStringLiteral("cmdOptions(0)"));
        type(t.w, "txtDescription", "ACME");
        // A NUL sits between "ANA" and "CRUZ" in the contact box of a second new supplier.
        box(t.w, QStringLiteral("txtContact"))->insert(QStringLiteral("ANA") + QChar(0) + QStringLiteral("CRUZ"));
        CLICK(t.w, QStringLiteral("cmdSave"));
        QCOMPARE(t.s.prompts.texts(),
                 QStringList{QStringLiteral("Contact Person holds a NUL character, which cannot be stored...")});
        // The count is still 1, the supplier saved above, so the second save wrote nothing.
        QCOMPARE(t.s.count(QStringLiteral("tbInvSupplier")), 1);
        QCOMPARE(currentTab(t.w), 1);
    }

    // Inactive terms are not offered: the picker opens empty, and a
    // cancelled picker keeps the supplier from being saved with them.
    void inactiveTermsAreRefused()
    {
        Suppliers t;
        t.open();
        CLICK(t.w, QStringLiteral("cmdOptions(0)"));
        type(t.w, "txtDescription", "ACME");
        // Term 5 exists but is inactive ("I").
        type(t.w, "txtTermCode", "5");
        CLICK(t.w, QStringLiteral("cmdSave"));
        // Saving with the inactive term brings up exactly one dialog. Nothing is saved, and the
        // window stays on tab 1.
        QCOMPARE(t.s.prompts.dialogsSeen.size(), 1);
        QCOMPARE(t.s.count(QStringLiteral("tbInvSupplier")), 0);
        QCOMPARE(currentTab(t.w), 1);
        // Emptying the box gives the supplier no terms.
        type(t.w, "txtTermCode", "");
        CLICK(t.w, QStringLiteral("cmdSave"));
        QCOMPARE(t.s.count(QStringLiteral("tbInvSupplier")), 1);
        QVERIFY(t.stored("TermsID", "1").isNull());
    }

    void deliveryDaysOnlyAtKova_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("kept");
        QTest::newRow("KOVA") << "KOVA" << true;
        QTest::newRow("another site") << "HOV" << false;
    }
    // "12" is typed at both sites. At KOVA the frmCeilingDays frame is visible and DTDay is
    // stored. At HOV the frame is hidden and DTDay stays null.
    void deliveryDaysOnlyAtKova()
    {
        QFETCH(QString, site);
        QFETCH(bool, kept);
        Suppliers t(site);
        t.open();
        CLICK(t.w, QStringLiteral("cmdOptions(0)"));
        QCOMPARE(control(t.w, "frmCeilingDays")->isVisible(), kept);
        type(t.w, "txtDescription", "ACME");
        type(t.w, "txtDTdays", "12");
        CLICK(t.w, QStringLiteral("cmdSave"));
        QCOMPARE(t.stored("DTDay", "1").isNull(), !kept);
    }
};

QTEST_MAIN(TestSupplier)
#include "tst_supplier.moc"
