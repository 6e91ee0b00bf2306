// The product master window: a new product and the statements that follow
// its insert, the price-increase confirmation, showing a product without
// changing it, figures stored whole or refused, the cost boxes' rights,
// costs that posting changed and the order in which a save takes the rows
// it writes.
#include "ItemsFixture.h"
#include "../model/PromptWatch.h"
#include "support/ShownWhole.h"

#include "items/frmBuildProduct.h"
#include "items/frmPriceIncrease.h"
#include "support/DeclaredLocks.h"
#include "support/LeavingKeys.h"

#include <QClipboard>
#include <QDateEdit>
#include <QRadioButton>

using namespace itemstest;

namespace {

const QString kMaster = QStringLiteral("SELECT * FROM tbInvMaster WHERE ItemID = ?");

// The code tables a product refers to, one entry each.
void addCodeTables(Session& s)
{
    s.insert("tbInvSupplier", {{"SupplierID", "1"}, {"SupplierName", "ACME PHARMA"}, {"Status", "A"}});
    s.insert("tbInvSupplier", {{"SupplierID", "2"}, {"SupplierName", "BETA LABS"}, {"Status", "A"}});
    s.insert("tbInvUnitOfMeasure", {{"UnitOfMeasureID", 1}, {"UnitOfMeasure", "BOX"}, {"Status", "A"}});
    s.insert("tbInvGroupType", {{"GroupCode", 1}, {"GroupDescription", "ORAL"}, {"Status", "A"}});
    s.insert("tbInvClassification", {{"ItemClassificationID", "1"}, {"ItemClassificationName", "ANTIBIOTIC"},
                                     {"Status", "A"}, {"ClassificationType", "D"}, {"isFixedAsset", 0}});
    s.insert("tbInvCategory", {{"CategoryID", "1"}, {"Category", "RX"}, {"Active", "A"}});
    s.insert("tbInvSubClass", {{"SubClassID", "1"}, {"SubClassDesc", "PENICILLIN"}, {"Status", "A"}});
    s.insert("tbInvAntibioticClass", {{"AntibioticClassID", "1"}, {"AntibioticClass", "BETA-LACTAM"}, {"Status", "A"}});
    s.insert("tbInvKit", {{"KitID", "1"}, {"Kit", "KIT A"}, {"Active", "A"}});
    s.insert("tbInvPrescriptionInMaster", {{"PrescriptionID", "1"}, {"Prescription", "RX ONLY"}, {"Status", "A"}});
}

items::frmBuildProduct* openProducts(Session& s)
{
    return open<items::frmBuildProduct>(s, QStringLiteral("frmBuildProduct"));
}

// Answers the price-increase confirmation with a button, after `look` has
// seen its figures.
void answerConfirmation(Session& s, const QString& button, std::function<void(items::frmPriceIncrease*)> look = {})
{
    s.prompts.dialogs.enqueue([button, look](QDialog* d) {
        auto* dialog = qobject_cast<items::frmPriceIncrease*>(d);
        if (!dialog)
            qFatal("not the price-increase confirmation");
        if (look)
            look(dialog);
        dialog->findChild<QPushButton*>(button)->click();
        return dialog->result();
    });
}

QString figure(items::frmPriceIncrease* d, int index)
{
    return d->txtPrice[index]->text();
}

// A product with every column the window shows filled in.
QVariantMap everyColumn()
{
    return QVariantMap{{"ItemDesc", "500MG"}, {"BrandName", "BIOGESIC"}, {"BarCode", "4006381333931"},
        {"OldItemID", "OLD-1"}, {"DOHCode", "DOH1"}, {"GLCode", "GL-2"}, {"SupplierID", "1"}, {"ManufacturerID", "2"},
        {"ItemClassificationID", "1"}, {"UnitOfMeasureID", 1}, {"GroupCode", 1}, {"ItemCategory", "1"},
        {"SubClass", "1"}, {"AntibioticClassID", "1"}, {"KitID", "1"}, {"PrescriptionID", "1"},
        {"Packing", 10}, {"ListCost", 12.5}, {"AverageCost", 8.25}, {"MarkupIn", 60.0},
        {"MarkupOut", 5.0}, {"DownTime", 1.5}, {"FixedPrice", 3}, {"FixedCharge", 4}, {"FixedEmp", 5},
        {"MacDiscAmount", 3}, {"MacDiscPercent", 0.0},
        {"ExpiryDate", db::toDb(QDateTime(QDate(2030, 1, 31), {}))}, {"MacQuantity", 2.0},
        {"OralInject", "O"}, {"IsSeniorDiscounted", 1}, {"WithLOTNumber", 1}, {"WithByProduct", 0},
        {"WithContract", 1}, {"ContractDate", db::toDb(QDateTime(QDate(2029, 6, 30), {}))},
        {"MedicareType", "N"}, {"NM_MedicareType", "3"}, {"NM_MedicareCategory", "C"}, {"ItemClass", "C"},
        {"isHighAlert", 1}, {"isRefrigerated", 0}, {"IsBelvora", 0}, {"IsHMO", 0},
        {"IncludeInMasterRpt", 1}, {"Indication", "FEVER"}, {"Dosage", "1 TAB"}, {"Storage", "DRY PLACE"}};
}

} // namespace

class TestProductMaster : public QObject {
    Q_OBJECT

private slots:
    // A new product is inserted under the next item code, and the statements
    // that follow the insert (discount, expiry) are keyed by that code, and
    // the tag chosen for the new product is kept.
    void newProductKeepsItsFollowUps_data()
    {
        QTest::addColumn<QString>("listCost");
        QTest::addColumn<QString>("discountOption");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("percent");
        QTest::newRow("direct save, percent") << "0" << "optPercent" << "5" << "0" << 5.0;
        QTest::newRow("confirmed save, amount") << "10" << "optAmount" << "3.5" << "3.5" << 0.0;
    }
    void newProductKeepsItsFollowUps()
    {
        QFETCH(QString, listCost);
        QFETCH(QString, discountOption);
        QFETCH(QString, value);
        QFETCH(QString, amount);
        QFETCH(double, percent);
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN");
        auto* w = openProducts(s);
        CLICK(w, "cmdOptions(0)");
        QCOMPARE(text(w, "txtCode"), QStringLiteral("New"));
        type(w, "txtProductName", "PARACETAMOL");
        type(w, "txtProductDesc", "500MG");
        type(w, "txtListCost", listCost);
        control<QRadioButton>(w, discountOption)->click();
        type(w, "txtValue", value);
        const QDate expiry = QDate::currentDate().addDays(30);
        control<QDateEdit>(w, "dtpExpiry")->setDate(expiry);
        control<QRadioButton>(w, "optTagging(0)")->click();
        const bool confirmed = listCost != QLatin1String("0");
        if (confirmed)
            answerConfirmation(s, QStringLiteral("cmdSave"));
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.dialogsSeen.size(), confirmed ? 1 : 0);
        QCOMPARE(currentTab(w), 0);

        QCOMPARE(s.value("SELECT COUNT(*) FROM tbInvMaster WHERE ItemID = 'New'").toInt(), 0);
        const db::Row row = *s.db().selectOne(kMaster, {"1002"});
        QCOMPARE(row.text("ItemName"), QStringLiteral("PARACETAMOL"));
        QCOMPARE(row.money("MacDiscAmount"), *Money::parse(amount));
        QCOMPARE(row.number("MacDiscPercent"), percent);
        QCOMPARE(row.dateTime("ExpiryDate"), QDateTime(expiry, QTime(0, 0)));
        QCOMPARE(row.text("ItemClass"), QStringLiteral("E"));
        QCOMPARE(s.value("SELECT LogText FROM tbInvUserLog WHERE LogText LIKE 'Save Item%'").toString(),
                 QStringLiteral("Save Item : PARACETAMOL/500MG"));
    }

    // A discount in percent takes at most the whole price: above 100 it is
    // refused as the box is left, or at Save when the option was changed
    // after the figure was checked; nothing is saved.
    void aDiscountPercentIsAtMostTheWholePrice_data()
    {
        QTest::addColumn<QString>("typedAs");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("savedAs"); // empty: Save pressed from the box; else chosen after leaving it
        QTest::addColumn<bool>("refused");
        QTest::addColumn<double>("percent");
        QTest::newRow("150 percent") << "optPercent" << "150" << "" << true << 0.0;
        QTest::newRow("150 as an amount, then percent") << "optAmount" << "150" << "optPercent" << true << 0.0;
        QTest::newRow("the whole price") << "optPercent" << "100" << "" << false << 100.0;
    }
    void aDiscountPercentIsAtMostTheWholePrice()
    {
        QFETCH(QString, typedAs);
        QFETCH(QString, value);
        QFETCH(QString, savedAs);
        QFETCH(bool, refused);
        QFETCH(double, percent);
        Session s;
        prepare(s);
        auto* w = openProducts(s);
        CLICK(w, "cmdOptions(0)");
        type(w, "txtProductName", "PARACETAMOL");
        control<QRadioButton>(w, typedAs)->click();
        type(w, "txtValue", value);
        if (!savedAs.isEmpty()) {
            leave(box(w, "txtValue"), box(w, "txtFixedPrice"));
            control<QRadioButton>(w, savedAs)->click();
        }
        CLICK(w, "cmdSave");
        const QString name = QStringLiteral("PARACETAMOL");
        if (refused) {
            QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Invalid Discount Rate/Amount.")});
            QCOMPARE(s.value("SELECT COUNT(*) FROM tbInvMaster WHERE ItemName = ?", {name}).toInt(), 0);
            return;
        }
        QCOMPARE(s.value("SELECT MacDiscPercent FROM tbInvMaster WHERE ItemName = ?", {name}).toDouble(), percent);
    }

    // A discount that expires today is only a warning: the key that left
    // the date goes on, and the next key asks nothing.
    void aDiscountExpiringTooSoonLetsTheKeyGoOn_data()
    {
        QTest::addColumn<int>("key");
        for (int k = 0; k < testsupport::leavingKeys().size(); ++k)
            QTest::newRow(testsupport::leavingKeys().at(k).name) << k;
    }
    void aDiscountExpiringTooSoonLetsTheKeyGoOn()
    {
        QFETCH(int, key);
        Session s;
        prepare(s);
        auto* w = openProducts(s);
        CLICK(w, "cmdOptions(0)");
        type(w, "txtValue", "5");
        auto* expiry = control<QDateEdit>(w, "dtpExpiry");
        expiry->setDate(QDate::currentDate());
        expiry->setFocus();
        QWidget* keys = testsupport::pressToLeave(expiry, key);
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Discount Expiry Date must be later than today.")});
        QVERIFY(keys != expiry);
        QWidget* next = testsupport::pressToLeave(keys, key);
        QCOMPARE(s.prompts.seen.size(), 1);
        QVERIFY(next != keys && next != expiry);
    }

    // A new list cost shows the old and new figures, the new prices exactly
    // those "Update Locations" stores (on the list cost or on the average
    // cost, as the hospital prices), and the answer decides what is saved:
    // the product and the prices of the locations that follow it, the
    // product alone, or nothing.
    void priceIncreaseConfirmation_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("onListCost");
        QTest::addColumn<QString>("shownIn");
        QTest::addColumn<QString>("shownOut");
        QTest::addColumn<double>("storedListCost");
        QTest::addColumn<QString>("followingPriceIn");
        QTest::addColumn<int>("logRows");
        QTest::newRow("update locations") << "cmdSaveWithUpdate" << true << "32" << "21" << 20.0 << "32" << 4;
        QTest::newRow("update locations priced on the average cost")
            << "cmdSaveWithUpdate" << false << "12.8" << "8.4" << 20.0 << "12.8" << 4;
        QTest::newRow("don't update locations") << "cmdSave" << true << "32" << "21" << 20.0 << "16" << 0;
        QTest::newRow("cancel") << "cmdCancel" << true << "32" << "21" << 10.0 << "16" << 0;
    }
    void priceIncreaseConfirmation()
    {
        QFETCH(QString, button);
        QFETCH(bool, onListCost);
        QFETCH(QString, shownIn);
        QFETCH(QString, shownOut);
        QFETCH(double, storedListCost);
        QFETCH(QString, followingPriceIn);
        QFETCH(int, logRows);
        Session s;
        prepare(s);
        app::session().hospital.isListCost = onListCost;
        s.insert("tbInvLocation", {{"LocationID", "20"}, {"Location", "WARD"}, {"Status", "A"}});
        s.insert("tbInvLocation", {{"LocationID", "21"}, {"Location", "CLINIC"}, {"Status", "A"}, {"ExcludePriceUpdate", 1}});
        addProduct(s, "1001", "PARACETAMOL",
                   {{"ListCost", 10.0}, {"MarkupIn", 60.0}, {"MarkupOut", 5.0}, {"AverageCost", 8}});
        for (const char* location : {"19", "20", "21"})
            stock(s, location, "1001",
                  {{"Markup_In", 60.0}, {"Markup_Out", 5.0}, {"SellingPriceIn", 16}, {"SellingPriceOut", 10.5}});
        auto* w = openProducts(s);
        edit(w, "1001");
        type(w, "txtListCost", "20");
        leave(box(w, "txtListCost"), box(w, "txtPacking"));
        answerConfirmation(s, button, [=](items::frmPriceIncrease* d) {
            QCOMPARE(d->DrugCode, QStringLiteral("1001"));
            QCOMPARE(figure(d, 0), QStringLiteral("10"));
            QCOMPARE(figure(d, 3), QStringLiteral("20"));
            QCOMPARE(figure(d, 6), QStringLiteral("16"));
            QCOMPARE(figure(d, 7), QStringLiteral("10.5"));
            QCOMPARE(figure(d, 8), shownIn);
            QCOMPARE(figure(d, 9), shownOut);
            QCOMPARE(figure(d, 11), QStringLiteral("1"));
        });
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);

        QCOMPARE(s.value("SELECT ListCost FROM tbInvMaster WHERE ItemID = '1001'").toDouble(), storedListCost);
        for (const char* location : {"19", "20"})
            QCOMPARE(s.db().selectOne("SELECT SellingPriceIn FROM tbInvent WHERE ItemID = '1001' AND LocationID = ?",
                                      {location})
                         ->money("SellingPriceIn"),
                     *Money::parse(followingPriceIn));
        QCOMPARE(s.db().selectOne("SELECT SellingPriceIn FROM tbInvent WHERE ItemID = '1001' AND LocationID = '21'")
                     ->money("SellingPriceIn"),
                 Money::fromUnits(16)); // excluded from price updates
        QCOMPARE(s.value("SELECT COUNT(*) FROM tbInvPriceChangeLog WHERE Source = 'Master'").toInt(), logRows);
        QCOMPARE(currentTab(w), button == QLatin1String("cmdCancel") ? 1 : 0);
        QCOMPARE(s.value("SELECT COUNT(*) FROM tbInvUserLog WHERE LogText = 'Save Item : PARACETAMOL/TAB'").toInt(), 1);
    }

    // "Update Locations" reprices every following location by the
    // item-at-location price rule: the master's average cost, the location's
    // own VAT switch and supply-price formula, and its own markup unless it
    // was the master's old one. The log keeps the list cost, markup and price
    // each location gets.
    void updateLocationsRepricesEachLocationByItsRule()
    {
        Session s;
        prepare(s);
        for (const char* id : {"20", "22", "23"})
            s.insert("tbInvLocation", {{"LocationID", id}, {"Location", id}, {"Status", "A"},
                                       {"isFentiqPrice", QLatin1String(id) == QLatin1String("22") ? 1 : 0}});
        s.insert("tbInvLocation", {{"LocationID", "21"}, {"Location", "21"}, {"Status", "A"}, {"ExcludePriceUpdate", 1}});
        addProduct(s, "1001", "PARACETAMOL",
                   {{"ListCost", 100.0}, {"AverageCost", 100}, {"MarkupIn", 25.0}, {"MarkupOut", 5.0}});
        struct Row {
            const char* location;
            int withVAT;
            double markupIn;
            double priceIn, priceOut;       // stored
            double newMarkupIn;
            double newPriceIn, newPriceOut; // after the update
        };
        const Row rows[] = {
            {"19", 0, 25, 125, 105, 30, 130, 105},         // the master's markup follows it
            {"20", 1, 25, 140, 117.6, 30, 145.6, 117.6},   // VAT on top, kept
            {"22", 0, 25, 192, 192, 30, 192, 192},         // supply price: list cost x 1.92
            {"23", 0, 40, 140, 105, 40, 140, 105},         // its own markup stays
            {"21", 0, 25, 125, 105, 25, 125, 105},         // excluded from price updates
        };
        for (const Row& r : rows)
            stock(s, r.location, "1001",
                  {{"Markup_In", r.markupIn}, {"Markup_Out", 5.0}, {"SellingPriceIn", r.priceIn},
                   {"SellingPriceOut", r.priceOut}, {"WithVAT", r.withVAT}});
        auto* w = openProducts(s);
        edit(w, "1001");
        type(w, "txtMarkupIn", "30");
        leave(box(w, "txtMarkupIn"), box(w, "txtPacking"));
        answerConfirmation(s, QStringLiteral("cmdSaveWithUpdate"));
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts(), QStringList());

        for (const Row& r : rows) {
            const db::Row row = *s.db().selectOne(
                "SELECT Markup_In, SellingPriceIn, SellingPriceOut FROM tbInvent WHERE ItemID = '1001' AND LocationID = ?",
                {r.location});
            QCOMPARE(row.number("Markup_In"), r.newMarkupIn);
            QCOMPARE(row.money("SellingPriceIn"), Money::fromDouble(r.newPriceIn));
            QCOMPARE(row.money("SellingPriceOut"), Money::fromDouble(r.newPriceOut));
        }
        const std::vector<db::Row> log = s.db().select(
            "SELECT LocationID, PriceType, ListCost, Markup, OldPrice, NewPrice FROM tbInvPriceChangeLog "
            "WHERE Source = 'Master' ORDER BY LocationID, PriceType");
        QCOMPARE(int(log.size()), 2);
        QCOMPARE(log[0].text("LocationID"), QStringLiteral("19"));
        QCOMPARE(log[1].text("LocationID"), QStringLiteral("20"));
        for (const db::Row& l : log) {
            QCOMPARE(l.text("PriceType"), QStringLiteral("I"));
            QCOMPARE(l.number("ListCost"), 100.0);
            QCOMPARE(l.number("Markup"), 30.0);
        }
        QCOMPARE(log[1].money("NewPrice"), *Money::parse("145.6"));
    }

    // A hospital that prices from the list cost prices a location's piece
    // from the list cost it shows (the MDRP price at ZEB) over the new
    // packing, without rounding the piece cost first.
    void updateLocationsPricesThePieceFromTheShownListCost()
    {
        Session s(QStringLiteral("ZEB"));
        prepare(s);
        app::Session& a = app::session();
        a.hospital.isListCost = true;
        a.settings.InPatientRounding = a.settings.OutPatientRounding = 0;
        addProduct(s, "1001", "PARACETAMOL",
                   {{"ListCost", 8.0}, {"MDRPDrugPrice", 10.0}, {"Packing", 1}, {"MarkupIn", 25.0}, {"MarkupOut", 5.0}});
        stock(s, "19", "1001", {{"Markup_In", 25.0}, {"Markup_Out", 5.0}, {"SellingPriceIn", 12.5}, {"SellingPriceOut", 10.5}});
        auto* w = openProducts(s);
        edit(w, "1001");
        type(w, "txtMarkupIn", "40.25");
        leave(box(w, "txtMarkupIn"), box(w, "txtPacking"));
        type(w, "txtPacking", "3");
        leave(box(w, "txtPacking"), box(w, "txtDownTime"));
        answerConfirmation(s, QStringLiteral("cmdSaveWithUpdate"));
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts(), QStringList());
        const db::Row row = *s.db().selectOne(
            "SELECT Markup_In, SellingPriceIn, SellingPriceOut FROM tbInvent WHERE ItemID = '1001' AND LocationID = '19'");
        QCOMPARE(row.number("Markup_In"), 40.25);
        QCOMPARE(row.money("SellingPriceIn"), *Money::parse("4.68")); // 10 / 3 x 1.4025 = 4.675
        QCOMPARE(row.money("SellingPriceOut"), *Money::parse("3.5"));
        QCOMPARE(s.value("SELECT ListCost FROM tbInvPriceChangeLog WHERE PriceType = 'I'").toDouble(), 10.0);
    }

    // Showing a product and saving it without edits leaves its row as it
    // was: no click rule runs while it is shown (the site markup box of
    // ZOKELVAR empties no markup), no price is recomputed, no tag is lost,
    // and at ZEB the report flag stays and no drug price becomes 0.
    void showingAndSavingLeavesTheRowIdentical_data()
    {
        QTest::addColumn<QString>("site");
        QTest::newRow("any site") << "";
        QTest::newRow("site markup site") << "ZOKELVAR";
        QTest::newRow("report columns site") << "ZEB";
    }
    void showingAndSavingLeavesTheRowIdentical()
    {
        QFETCH(QString, site);
        Session s(site);
        prepare(s);
        app::session().hospital.isBelvoraMarkUp = site == QLatin1String("ZOKELVAR");
        addCodeTables(s);
        addProduct(s, "1001", "PARACETAMOL", everyColumn());
        const QVariantList before = wholeRow(s, kMaster, {"1001"});
        auto* w = openProducts(s);
        edit(w, "1001");
        QCOMPARE(text(w, "txtMarkupIn"), QStringLiteral("60"));
        QVERIFY(check(w, "chkNonMedicare")->isChecked());
        QVERIFY(control<QRadioButton>(w, "optOT(2)")->isChecked());
        QVERIFY(control<QRadioButton>(w, "optTagging(2)")->isChecked());
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts(), QStringList());
        QCOMPARE(s.prompts.dialogsSeen.size(), 0);
        QCOMPARE(currentTab(w), 0);
        QCOMPARE(wholeRow(s, kMaster, {"1001"}), before);
    }

    // A stored figure longer than its box shows whole and a save without
    // edits stores it unchanged, not the box's first characters.
    void storedFiguresPastTheirBoxesShowWhole_data()
    {
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::newRow("list cost") << QVariantMap{{"ListCost", 1234567890.12345}} << "txtListCost"
                                   << "1234567890.12345";
        QTest::newRow("packing") << QVariantMap{{"Packing", 1234567890}} << "txtPacking" << "1234567890";
        QTest::newRow("down time") << QVariantMap{{"DownTime", 123456.75}} << "txtDownTime" << "123456.75";
        QTest::newRow("fixed price") << QVariantMap{{"FixedPrice", 12345678901.1234}} << "txtFixedPrice"
                                     << "12345678901.1234";
        QTest::newRow("discount amount") << QVariantMap{{"MacDiscAmount", 12345678.1234}} << "txtValue"
                                         << "12345678.1234";
        QTest::newRow("discount quantity") << QVariantMap{{"MacQuantity", 1234567.125}} << "txtQty" << "1234567.125";
    }
    void storedFiguresPastTheirBoxesShowWhole()
    {
        QFETCH(QVariantMap, columns);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        Session s;
        prepare(s);
        addCodeTables(s);
        QVariantMap product = everyColumn();
        product.insert(columns);
        addProduct(s, "1001", "PARACETAMOL", product);
        const QVariantList before = wholeRow(s, kMaster, {"1001"});
        auto* w = openProducts(s);
        edit(w, "1001");
        QCOMPARE(text(w, box), shown);
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts(), QStringList());
        QCOMPARE(s.prompts.dialogsSeen.size(), 0);
        QCOMPARE(wholeRow(s, kMaster, {"1001"}), before);
    }

    // A save stores a figure only as one the database holds whole: QTY
    // ALLOWED, whose keys let letters through, read whole (empty is 0), and
    // a packing no more than a whole number column takes. One that is not
    // is refused with the focus in its box and the stored figure stays. A
    // paste passes the key filter, and over a stored figure wider than the
    // box it holds more digits than typing does.
    void figuresAreStoredWholeOrRefused_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("refusal"); // empty: saved as entered
        const QString invalid = QStringLiteral("Invalid entry...");
        QTest::newRow("quantity: a letter after the number") << "txtQty" << "MacQuantity" << 40.0 << "5X" << false << invalid;
        QTest::newRow("quantity: an exponent") << "txtQty" << "MacQuantity" << 40.0 << "1E308" << false << invalid;
        QTest::newRow("quantity: negative, pasted") << "txtQty" << "MacQuantity" << 40.0 << "-5" << true << invalid;
        QTest::newRow("quantity: past the limit, pasted over a wide figure")
            << "txtQty" << "MacQuantity" << 123456789012.5 << QString(20, QLatin1Char('9')) << true << invalid;
        QTest::newRow("quantity: in range") << "txtQty" << "MacQuantity" << 40.0 << "25" << false << "";
        QTest::newRow("packing: past a whole number column, pasted over a wide figure")
            << "txtPacking" << "Packing" << 1234567890.0 << QString(10, QLatin1Char('9')) << true
            << "Invalid Packing...";
    }
    void figuresAreStoredWholeOrRefused()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, column);
        QFETCH(double, stored);
        QFETCH(QString, entered);
        QFETCH(bool, pasted);
        QFETCH(QString, refusal);
        Session s;
        prepare(s);
        addProduct(s, "1001", "PARACETAMOL", {{column, stored}});
        auto* w = openProducts(s);
        edit(w, "1001");
        QLineEdit* typedIn = box(w, boxName);
        if (pasted) {
            QApplication::clipboard()->setText(entered);
            typedIn->setFocus();
            typedIn->selectAll();
            QTest::keySequence(typedIn, QKeySequence::Paste);
        } else {
            type(w, boxName, entered);
        }
        CLICK(w, "cmdSave");
        const QString sql = QStringLiteral("SELECT %1 FROM tbInvMaster WHERE ItemID = '1001'").arg(column);
        if (!refusal.isEmpty()) {
            QCOMPARE(s.prompts.texts(), QStringList{refusal});
            QTRY_COMPARE(QApplication::focusWidget(), typedIn);
            QCOMPARE(currentTab(w), 1);
            QCOMPARE(s.value(sql).toDouble(), stored);
            return;
        }
        QCOMPARE(s.prompts.texts(), QStringList());
        QCOMPARE(s.value(sql).toDouble(), entered.toDouble());
    }

    // The list and the record show the sample's texts whole at the
    // desktop's size: every heading, the longest name of the list (or
    // whole in its tool tip), the supplier's and group's names from their
    // start.
    void textsShowWhole()
    {
        Session s;
        prepare(s);
        addCodeTables(s);
        s.db().exec(QStringLiteral("UPDATE tbInvSupplier SET SupplierName = ? WHERE SupplierID = '1'"),
                    {QStringLiteral("MERIDIAN PHARMA DISTRIBUTORS INC.")});
        s.db().exec(QStringLiteral("UPDATE tbInvGroupType SET GroupDescription = ?"),
                    {QStringLiteral("MEDICAL AND SURGICAL SUPPLIES")});
        addProduct(s, "00001", "ABSORBENT COTTON",
                   {{"ItemDesc", "ROLL 400G NON-STERILE"}, {"BarCode", "4800000000014"}, {"SupplierID", "1"},
                    {"UnitOfMeasureID", 1}, {"GroupCode", 1}, {"MarkupIn", 25.0}, {"MarkupOut", 30.0}});
        addProduct(s, "00002", "AMOXICILLIN", {{"ItemDesc", "500MG CAPSULE, 100 CAPSULES PER PACK"}, {"SupplierID", "2"}});
        auto* w = openProducts(s);
        w->resize(w->size().boundedTo(QSize(1366, 700)));
        QStringList cut = testsupport::cutTexts(w);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
        edit(w, "00001");
        QCOMPARE(text(w, "txtSupplierName"), QStringLiteral("MERIDIAN PHARMA DISTRIBUTORS INC."));
        QCOMPARE(text(w, "txtGroupDescription"), QStringLiteral("MEDICAL AND SURGICAL SUPPLIES"));
        QCOMPARE(control<QLineEdit>(w, "txtGroupDescription")->cursorPosition(), 0);
        cut = testsupport::cutTexts(w);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }

    // Save looks up every code typed since it was last checked, also when
    // the box was left for its "..." button (which runs no check): an
    // unknown code stops the save with the focus in its box.
    void saveChecksTypedCodes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("supplier") << "txtSupplierCode" << "cmdSearch(0)" << "SupplierID" << "1";
        QTest::newRow("unit of measure") << "txtUOMCode" << "cmdSearch(1)" << "UnitOfMeasureID" << "1";
        QTest::newRow("manufacturer") << "txtManufacturer" << "cmdSearch(2)" << "ManufacturerID" << "2";
        QTest::newRow("group type") << "txtGroupCode" << "cmdSearch(3)" << "GroupCode" << "1";
    }
    void saveChecksTypedCodes()
    {
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        Session s;
        prepare(s);
        addCodeTables(s);
        s.insert("tbInvUnitOfMeasure", {{"UnitOfMeasureID", 2}, {"UnitOfMeasure", "BOTTLE"}, {"Status", "A"}});
        s.insert("tbInvGroupType", {{"GroupCode", 2}, {"GroupDescription", "TOPICAL"}, {"Status", "A"}});
        addProduct(s, "1001", "PARACETAMOL",
                   {{"SupplierID", "1"}, {"ManufacturerID", "2"}, {"UnitOfMeasureID", 1}, {"GroupCode", 1}});
        auto* w = openProducts(s);
        edit(w, "1001");
        type(w, box, "99");
        leave(itemstest::box(w, box), control(w, button));
        CLICK(w, "cmdSave");
        QCOMPARE(currentTab(w), 1);
        QCOMPARE(QApplication::focusWidget(), itemstest::box(w, box));
        QCOMPARE(s.value(QStringLiteral("SELECT %1 FROM tbInvMaster WHERE ItemID = '1001'").arg(column)).toString(), stored);

        // A code found is written back and saved.
        type(w, box, stored == QLatin1String("1") ? "2" : "1");
        CLICK(w, "cmdSave");
        QCOMPARE(currentTab(w), 0);
        QCOMPARE(s.value(QStringLiteral("SELECT %1 FROM tbInvMaster WHERE ItemID = '1001'").arg(column)).toString(),
                 stored == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"));
    }

    // A stored code that was not edited is not searched again: a supplier
    // made inactive since does not block an unrelated change.
    void storedCodesAreNotSearchedAgain()
    {
        Session s;
        prepare(s);
        addCodeTables(s);
        addProduct(s, "1001", "PARACETAMOL", {{"SupplierID", "1"}});
        s.db().exec("UPDATE tbInvSupplier SET Status = 'I' WHERE SupplierID = '1'");
        auto* w = openProducts(s);
        edit(w, "1001");
        type(w, "txtProductName", "PARACETAMOL 2");
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.dialogsSeen.size(), 0);
        QCOMPARE(s.value("SELECT ItemName FROM tbInvMaster WHERE ItemID = '1001'").toString(), QStringLiteral("PARACETAMOL 2"));
        QCOMPARE(s.value("SELECT SupplierID FROM tbInvMaster WHERE ItemID = '1001'").toString(), QStringLiteral("1"));
    }

    // New after a product starts from a clean record: nothing of the
    // product shown before is carried into the new one.
    void newProductStartsClean()
    {
        Session s("ZEB");
        prepare(s);
        addProduct(s, "1001", "PARACETAMOL",
                   {{"GLCode", "GL-2"}, {"ItemClass", "C"}, {"MedicareType", "1"}, {"MDRPDrugPrice", 12.5},
                    {"IncludeInMasterRpt", 1}, {"MacDiscAmount", 3}});
        auto* w = openProducts(s);
        edit(w, "1001");
        QCOMPARE(text(w, "txtGLCode"), QStringLiteral("GL-2"));
        QVERIFY(check(w, "chkIncludeInMaster")->isChecked());
        CLICK(w, "cmdCancel");
        CLICK(w, "cmdOptions(0)");
        for (const char* name : {"txtGLCode", "txtMDRP", "txtSupplierCode", "txtBarCode"})
            QVERIFY2(text(w, name).isEmpty(), name);
        QVERIFY(!check(w, "chkIncludeInMaster")->isChecked());
        QVERIFY(!check(w, "chkMedicare")->isChecked());
        for (const char* name : {"optTagging(0)", "optTagging(1)", "optTagging(2)", "optMT(0)", "optAmount", "optPercent"})
            QVERIFY2(!control<QRadioButton>(w, name)->isChecked(), name);
    }

    // A product save is one transaction: a follow-up that fails keeps
    // nothing of it. The user log comes after the commit; a log that cannot
    // be written does not undo the save. Whatever fails is told after the
    // transaction rolled back; a master row the database refuses is told in
    // the database's words first.
    void productSaveIsOneTransaction_data()
    {
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<int>("messages");
        QTest::newRow("master row fails") << "ALTER TABLE tbInvMaster DROP COLUMN PharmaForm" << "PARACETAMOL" << 2;
        QTest::newRow("fixed prices of the locations fail") << "DROP TABLE tbInvent" << "PARACETAMOL" << 1;
        QTest::newRow("user log fails") << "DROP TABLE tbInvUserLog" << "PARACETAMOL 2" << 0;
    }
    void productSaveIsOneTransaction()
    {
        QFETCH(QString, sabotage);
        QFETCH(QString, storedName);
        QFETCH(int, messages);
        Session s;
        prepare(s);
        addProduct(s, "1001", "PARACETAMOL");
        auto* w = openProducts(s);
        edit(w, "1001");
        type(w, "txtProductName", "PARACETAMOL 2");
        s.db().exec(sabotage);
        modeltest::PromptWatch watch(s.db(), s.prompts);
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.seen.size(), messages);
        if (messages == 2)
            QCOMPARE(s.prompts.texts().last(), QStringLiteral("An unknown error has occurred!"));
        QCOMPARE(watch.insideTransaction, QStringList());
        QCOMPARE(s.value("SELECT ItemName FROM tbInvMaster WHERE ItemID = '1001'").toString(), storedName);
        QCOMPARE(currentTab(w), messages ? 1 : 0);
    }

    // The cost boxes are open only to the user with their right, on every
    // entry to the Edit/Add tab, and closed whenever only the supplier may
    // change.
    void costBoxesFollowRights_data()
    {
        QTest::addColumn<QString>("granted");
        QTest::addColumn<bool>("supplierOnly");
        QTest::newRow("list cost") << "txtListCost" << false;
        QTest::newRow("average cost") << "txtAverageCost" << false;
        QTest::newRow("packing") << "txtPacking" << false;
        QTest::newRow("in-patient markup") << "txtMarkupIn" << false;
        QTest::newRow("out-patient markup") << "txtMarkupOut" << false;
        QTest::newRow("supplier only") << "txtListCost" << true;
    }
    void costBoxesFollowRights()
    {
        QFETCH(QString, granted);
        QFETCH(bool, supplierOnly);
        Session s;
        prepare(s);
        app::TransactionRights& r = app::session().rights;
        r.isMasterLC = granted == QLatin1String("txtListCost");
        r.isMasterAC = granted == QLatin1String("txtAverageCost");
        r.isMasterPacking = granted == QLatin1String("txtPacking");
        r.isMasterIPM = granted == QLatin1String("txtMarkupIn");
        r.isMasterOPM = granted == QLatin1String("txtMarkupOut");
        addProduct(s, "1001", "PARACETAMOL");
        auto* w = openProducts(s);
        w->SupplierOnly = supplierOnly;
        for (const char* option : {"cmdOptions(0)", "cmdOptions(1)"}) {
            if (option == QLatin1String("cmdOptions(1)"))
                selectRow(w, "1001", 0);
            CLICK(w, QLatin1String(option));
            for (const char* name : {"txtListCost", "txtAverageCost", "txtPacking", "txtMarkupIn", "txtMarkupOut"})
                QVERIFY2(box(w, name)->isEnabled() == (!supplierOnly && granted == QLatin1String(name)),
                         qPrintable(QStringLiteral("%1 after %2").arg(name, option)));
            CLICK(w, "cmdCancel");
        }
    }

    // The average cost is posting's: a save writes it only when the user
    // changed it, and refuses when it changed after the product was shown.
    void averageCostKeptFromPosting()
    {
        Session s;
        prepare(s);
        addProduct(s, "1001", "PARACETAMOL", {{"AverageCost", 8.25}});
        auto* w = openProducts(s);
        edit(w, "1001");
        s.db().exec("UPDATE tbInvMaster SET AverageCost = 9 WHERE ItemID = '1001'"); // a posting
        type(w, "txtProductName", "PARACETAMOL 2");
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts(), QStringList());
        const db::Row saved = *s.db().selectOne(kMaster, {"1001"});
        QCOMPARE(saved.text("ItemName"), QStringLiteral("PARACETAMOL 2"));
        QCOMPARE(saved.money("AverageCost"), Money::fromUnits(9));

        edit(w, "1001");
        s.db().exec("UPDATE tbInvMaster SET AverageCost = 10 WHERE ItemID = '1001'");
        type(w, "txtAverageCost", "11");
        type(w, "txtProductName", "PARACETAMOL 3");
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.seen.size(), 1);
        QVERIFY2(s.prompts.texts().first().contains(QStringLiteral("changed")), qPrintable(s.prompts.texts().first()));
        QCOMPARE(s.db().selectOne(kMaster, {"1001"})->money("AverageCost"), Money::fromUnits(10));
        QCOMPARE(s.value("SELECT ItemName FROM tbInvMaster WHERE ItemID = '1001'").toString(),
                 QStringLiteral("PARACETAMOL 2"));
        QCOMPARE(currentTab(w), 1);
    }

    // A save takes the product's master row, then its rows at every
    // location in the one lock order of stock, before it writes any of them,
    // however the rows are stored (location 18's last here): a transfer
    // between two of the locations never waits on it in a circle.
    void saveTakesItsRowsInTheLockOrder_data()
    {
        QTest::addColumn<bool>("updateLocations");
        QTest::newRow("fixed prices copied to every location") << false;
        QTest::newRow("Update Locations") << true;
    }
    void saveTakesItsRowsInTheLockOrder()
    {
        QFETCH(bool, updateLocations);
        Session s;
        prepare(s);
        for (const char* id : {"18", "20"})
            s.insert("tbInvLocation", {{"LocationID", id}, {"Location", id}, {"Status", "A"}, {"isFentiqPrice", 0}});
        addProduct(s, "1001", "PARACETAMOL",
                   {{"ListCost", 100.0}, {"AverageCost", 100}, {"MarkupIn", 25.0}, {"MarkupOut", 5.0}});
        for (const char* id : {"20", "19", "18"})
            stock(s, id, "1001",
                  {{"Markup_In", 25.0}, {"Markup_Out", 5.0}, {"SellingPriceIn", 125}, {"SellingPriceOut", 105}});
        auto* w = openProducts(s);
        edit(w, "1001");
        if (updateLocations) {
            type(w, "txtMarkupIn", "30");
            leave(box(w, "txtMarkupIn"), box(w, "txtPacking"));
            answerConfirmation(s, QStringLiteral("cmdSaveWithUpdate"));
        } else {
            type(w, "txtFixedPrice", "50");
        }
        const testsupport::StockWrites writes = testsupport::stockWritesOf(s.db(), [&] { CLICK(w, "cmdSave"); });
        QCOMPARE(s.prompts.texts(), QStringList());
        QCOMPARE(writes.changed, (QStringList{"master 1001", "stock 18/1001", "stock 19/1001", "stock 20/1001"}));
        QCOMPARE(writes.undeclared, QStringList());
    }
};

QTEST_MAIN(TestProductMaster)
#include "tst_product_master.moc"
