// The item-at-location window: prices proposed from the cost basis and the
// markups, the save of a row in one transaction with its price-update queue
// and price-change record, and showing rows without changing them.
#include "ItemsFixture.h"

#include "items/frmBuildProductDept.h"
#include "items/items_procedures.h"
#include "model/BusinessObject.h"
#include "model/RowVersions.h"
#include "support/LeavingKeys.h"

using namespace itemstest;

namespace {

const QString kRow = QStringLiteral("SELECT * FROM tbInvent WHERE LocationID = ? AND ItemID = ?");

items::frmBuildProductDept* openDept(Session& s)
{
    return open<items::frmBuildProductDept>(s, QStringLiteral("frmBuildProductDept"));
}

// Adds a new item by its code, as typed in the code box.
void addByCode(QWidget* w, const QString& code)
{
    CLICK(w, QStringLiteral("cmdOptions(0)"));
    type(w, "txtCode", code);
    leave(box(w, "txtCode"), box(w, "txtMinimumStockLevel"));
}

void typeMarkup(QWidget* w, const char* name, const QString& markup)
{
    type(w, name, markup);
    leave(box(w, name), box(w, "txtMinimumStockLevel"));
}

} // namespace

class TestItemLocation : public QObject {
    Q_OBJECT

private slots:
    // A new item's prices are proposed from its cost basis as the markups
    // are left, and saved as shown, with the queue row and the change record.
    void newItemPricedAndSaved_data()
    {
        QTest::addColumn<QVariantMap>("master");
        QTest::addColumn<bool>("isListCost");
        QTest::addColumn<bool>("canConvert");
        QTest::addColumn<bool>("supplyPrice");
        QTest::addColumn<bool>("withVAT");
        QTest::addColumn<QString>("priceIn");
        QTest::addColumn<QString>("priceOut");
        // markups typed: in-patient 25, out-patient 5
        QTest::newRow("average cost with VAT")
            << QVariantMap{{"AverageCost", 100}, {"ListCost", 50.0}} << false << false << false << true << "140.00000"
            << "117.6000";
        QTest::newRow("list cost per piece")
            << QVariantMap{{"AverageCost", 100}, {"ListCost", 55.0}, {"Packing", 10}} << true << false << false << false
            << "6.90000" << "5.8000";
        QTest::newRow("list cost of a converting site")
            << QVariantMap{{"AverageCost", 100}, {"ListCost", 55.0}, {"Packing", 10}} << true << true << false << false
            << "68.75000" << "57.7500";
        QTest::newRow("supply-price location") << QVariantMap{{"AverageCost", 100}, {"ListCost", 10.37}} << false << false
                                               << true << true << "19.95000" << "19.9500";
    }
    void newItemPricedAndSaved()
    {
        QFETCH(QVariantMap, master);
        QFETCH(bool, isListCost);
        QFETCH(bool, canConvert);
        QFETCH(bool, supplyPrice);
        QFETCH(bool, withVAT);
        QFETCH(QString, priceIn);
        QFETCH(QString, priceOut);
        Session s;
        prepare(s);
        app::session().hospital.isListCost = isListCost;
        app::session().hospital.IsCanConvert = canConvert;
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET isFentiqPrice = ?"), {supplyPrice ? 1 : 0});
        addProduct(s, "1001", "AMOXICILLIN", master);
        auto* w = openDept(s);

        addByCode(w, "1001");
        QCOMPARE(text(w, "txtProductName"), QStringLiteral("AMOXICILLIN"));
        if (withVAT)
            check(w, "chkVAT")->click();
        typeMarkup(w, "txtMarkupIn", "25");
        typeMarkup(w, "txtMarkupOut", "5");
        QCOMPARE(text(w, "txtSellingPriceIn"), priceIn);
        QCOMPARE(text(w, "txtSellingPriceOut"), priceOut);
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts(), QStringList());
        QCOMPARE(currentTab(w), 0);

        const db::Row row = *s.db().selectOne(kRow, {"19", "1001"});
        QCOMPARE(row.money("SellingPriceIn"), *Money::parse(priceIn.left(priceIn.size() - 1)));
        QCOMPARE(row.money("SellingPriceOut"), *Money::parse(priceOut));
        QCOMPARE(row.number("Markup_In"), 25.0);
        QCOMPARE(row.flag("WithVAT"), withVAT);
        QCOMPARE(s.value("SELECT UpdateType FROM tbInvUpdatePrice WHERE LocationID = '19' AND ItemID = '1001'").toString(),
                 QStringLiteral("Y"));
        // The change record keeps the centavos of the new prices.
        const db::Row change = *s.db().selectOne(
            "SELECT NewPrice, OldPrice, Markup FROM tbInvPriceChangeLog WHERE ItemID = '1001' AND PriceType = 'O'");
        QCOMPARE(change.money("NewPrice"), *Money::parse(priceOut));
        QCOMPARE(change.money("OldPrice"), Money());
        QCOMPARE(change.number("Markup"), 5.0);
        QCOMPARE(s.value("SELECT LogText FROM tbInvUserLog WHERE LogText LIKE 'Save Add/Edit%'").toString(),
                 QStringLiteral("Save Add/Edit Inventory Location, Item:AMOXICILLIN-TAB"));
    }

    // A new item takes the master's markups; its prices are proposed when
    // the markup boxes are left, typed in or not, and Save runs the check of
    // the box it was pressed from (a key presses Save without moving the
    // focus).
    void newItemPricedFromTheMasterMarkups()
    {
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN", {{"AverageCost", 100}, {"MarkupIn", 25.0}, {"MarkupOut", 5.0}});
        auto* w = openDept(s);
        addByCode(w, "1001");
        QCOMPARE(text(w, "txtMarkupIn"), QStringLiteral("25"));
        QCOMPARE(text(w, "txtSellingPriceIn"), QStringLiteral("0.00")); // not at the code check
        leave(box(w, "txtMarkupIn"), box(w, "txtMarkupOut"));
        QCOMPARE(text(w, "txtSellingPriceIn"), QStringLiteral("125.00000"));
        type(w, "txtMarkupOut", "10");
        box(w, "txtMarkupOut")->setFocus();
        control<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(s.prompts.texts(), QStringList());
        const db::Row row = *s.db().selectOne(kRow, {"19", "1001"});
        QCOMPARE(row.money("SellingPriceIn"), Money::fromUnits(125));
        QCOMPARE(row.money("SellingPriceOut"), Money::fromUnits(110));
        QCOMPARE(row.number("Markup_Out"), 10.0);
    }

    // A new item is not saved with a price of 0 that its cost and markup
    // make above 0: the message names the price, the focus goes to its
    // markup, nothing is written.
    void newItemWithoutItsPriceIsRefused_data()
    {
        QTest::addColumn<bool>("inPriced");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("focus");
        QTest::newRow("in-patient price still 0") << false << "In-patient" << "txtMarkupIn";
        QTest::newRow("out-patient price still 0") << true << "Out-patient" << "txtMarkupOut";
    }
    void newItemWithoutItsPriceIsRefused()
    {
        QFETCH(bool, inPriced);
        QFETCH(QString, kind);
        QFETCH(QString, focus);
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN", {{"AverageCost", 100}, {"MarkupIn", 25.0}, {"MarkupOut", 5.0}});
        auto* w = openDept(s);
        addByCode(w, "1001");
        if (inPriced)
            leave(box(w, "txtMarkupIn"), box(w, "txtMinimumStockLevel"));
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.seen.size(), 1);
        QVERIFY2(s.prompts.texts().first().startsWith(QStringLiteral("The %1 Selling Price is 0").arg(kind)),
                 qPrintable(s.prompts.texts().first()));
        QCOMPARE(s.count("tbInvent"), 0);
        QCOMPARE(currentTab(w), 1);
        QCOMPARE(QApplication::focusWidget(), box(w, focus));
    }

    // A price goes into its box whole or is refused, typed or computed from
    // the markup: a computed 10,000,000,990,000 was once cut to the box's
    // first twelve characters, 100000009900.
    void aPriceTheBoxCannotShowWholeIsRefused_data()
    {
        QTest::addColumn<double>("averageCost");
        QTest::addColumn<QString>("typedInto");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("price"); // txtSellingPriceIn afterwards
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("Invalid In-patient selling price...");
        QTest::newRow("typed price that fits") << 100.0 << "txtSellingPriceIn" << "999999.5" << "999999.50000" << "";
        QTest::newRow("typed price past the box") << 100.0 << "txtSellingPriceIn" << "1000000" << "1000000" << invalid;
        QTest::newRow("markup whose price fits") << 100.0 << "txtMarkupIn" << "25" << "125.00000" << "";
        QTest::newRow("markup whose price is past the box")
            << 1000000.0 << "txtMarkupIn" << "999999999" << "0.00" << invalid;
    }
    void aPriceTheBoxCannotShowWholeIsRefused()
    {
        QFETCH(double, averageCost);
        QFETCH(QString, typedInto);
        QFETCH(QString, typed);
        QFETCH(QString, price);
        QFETCH(QString, message);
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN", {{"AverageCost", averageCost}});
        auto* w = openDept(s);
        addByCode(w, "1001");
        type(w, typedInto, typed);
        leave(box(w, typedInto), box(w, "txtMinimumStockLevel"));
        QCOMPARE(s.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(text(w, "txtSellingPriceIn"), price);
        QCOMPARE(QApplication::focusWidget(), box(w, message.isEmpty() ? "txtMinimumStockLevel" : typedInto));
    }

    // Showing an item sets its VAT box without the click rule: the prices on
    // screen are the stored ones, and a save without edits leaves the row as
    // it was (its average cost is posting's, whatever the master shows).
    void showingNeverChangesTheRow_data()
    {
        QTest::addColumn<int>("firstVAT");
        QTest::addColumn<int>("secondVAT");
        QTest::newRow("VAT item after one without") << 0 << 1;
        QTest::newRow("item without VAT after a VAT item") << 1 << 0;
    }
    void showingNeverChangesTheRow()
    {
        QFETCH(int, firstVAT);
        QFETCH(int, secondVAT);
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN", {{"AverageCost", 100}, {"FixedPrice", 3}});
        addProduct(s, "1002", "BIOGESIC", {{"AverageCost", 100}, {"FixedPrice", 4}});
        stock(s, "19", "1001", {{"WithVAT", firstVAT}, {"Markup_In", 25.0}, {"SellingPriceIn", 99.5}, {"FixedPrice", 3}});
        stock(s, "19", "1002",
              {{"WithVAT", secondVAT}, {"Markup_In", 30.0}, {"Markup_Out", 10.0}, {"SellingPriceIn", 77.25},
               {"SellingPriceOut", 66.5}, {"AverageCost", 42}, {"GLCode", "GL-7"}, {"isFloor", 1}, {"isCeiling", 1},
               {"Floor", 2.0}, {"Ceiling", 8.0}, {"MinStockLevel", 3.0}, {"AveConsumption", 1.5}, {"FixedPrice", 4}});
        const QVariantList before = wholeRow(s, kRow, {"19", "1002"});
        auto* w = openDept(s);

        edit(w, "1001");
        CLICK(w, "cmdCancel");
        edit(w, "1002");
        QCOMPARE(check(w, "chkVAT")->isChecked(), secondVAT == 1);
        // Passing through the markup boxes of a stored row reprices nothing.
        leave(box(w, "txtMarkupIn"), box(w, "txtMarkupOut"));
        leave(box(w, "txtMarkupOut"), box(w, "txtMinimumStockLevel"));
        QCOMPARE(text(w, "txtSellingPriceIn"), QStringLiteral("77.25"));
        QCOMPARE(text(w, "txtSellingPriceOut"), QStringLiteral("66.5"));
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts(), QStringList());
        QCOMPARE(wholeRow(s, kRow, {"19", "1002"}), before);
        QCOMPARE(s.count("tbInvPriceChangeLog"), 0);
        QCOMPARE(s.count("tbInvUpdatePrice"), 1);
    }

    // A stored figure longer than its box shows whole and a save without
    // edits stores it unchanged: an in-patient price of 12345678.1234 was
    // once shown, and saved, as the box's first twelve characters.
    void storedFiguresPastTheirBoxesShowWhole_data()
    {
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in-patient price") << QVariantMap{{"SellingPriceIn", 12345678.1234}} << "txtSellingPriceIn"
                                          << "12345678.1234";
        QTest::newRow("out-patient price") << QVariantMap{{"SellingPriceOut", 98765432.5678}} << "txtSellingPriceOut"
                                           << "98765432.5678";
        QTest::newRow("minimum stock level") << QVariantMap{{"MinStockLevel", 123456789.125}} << "txtMinimumStockLevel"
                                             << "123456789.125";
        QTest::newRow("average consumption") << QVariantMap{{"AveConsumption", 12345678.0625}}
                                             << "txtAverageConsumption" << "12345678.0625";
        QTest::newRow("floor") << QVariantMap{{"isFloor", 1}, {"Floor", 1234567890.25}} << "txtFloor"
                               << "1234567890.25";
    }
    void storedFiguresPastTheirBoxesShowWhole()
    {
        QFETCH(QVariantMap, columns);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN", {{"AverageCost", 100}});
        stock(s, "19", "1001", columns);
        const QVariantList before = wholeRow(s, kRow, {"19", "1001"});
        auto* w = openDept(s);
        edit(w, "1001");
        QCOMPARE(text(w, box), shown);
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts(), QStringList());
        QCOMPARE(wholeRow(s, kRow, {"19", "1001"}), before);
        QCOMPARE(s.count("tbInvPriceChangeLog"), 0);
    }

    // The user's click on the VAT box reprices, each price only for a user
    // who may set it.
    void vatClickRepricesWhereAllowed_data()
    {
        QTest::addColumn<bool>("mayPriceIn");
        QTest::addColumn<QString>("priceIn");
        QTest::newRow("with the right") << true << "140.00000";
        QTest::newRow("without it") << false << "125";
    }
    void vatClickRepricesWhereAllowed()
    {
        QFETCH(bool, mayPriceIn);
        QFETCH(QString, priceIn);
        Session s;
        prepare(s);
        app::session().rights.isLocationIPP = mayPriceIn;
        addProduct(s, "1001", "AMOXICILLIN", {{"AverageCost", 100}});
        stock(s, "19", "1001", {{"Markup_In", 25.0}, {"SellingPriceIn", 125}, {"Markup_Out", 5.0}, {"SellingPriceOut", 105}});
        auto* w = openDept(s);
        edit(w, "1001");
        QCOMPARE(box(w, "txtSellingPriceIn")->isEnabled(), mayPriceIn);
        check(w, "chkVAT")->click();
        QCOMPARE(text(w, "txtSellingPriceIn"), priceIn);
        QCOMPARE(text(w, "txtSellingPriceOut"), QStringLiteral("117.6000"));
    }

    // Add after an item starts from a clean record.
    void newItemStartsClean()
    {
        Session s;
        prepare(s);
        app::session().hospital.isHMOMarkUp = true;
        addProduct(s, "1001", "AMOXICILLIN");
        stock(s, "19", "1001", {{"GLCode", "GL-1"}, {"OnHand", 12.0}, {"isADSStock", 1}, {"ADSStock", 4.0},
                                {"isConvenience", 1}, {"WithVAT", 1}, {"TransCode", "1001"}});
        auto* w = openDept(s);
        edit(w, "1001");
        QCOMPARE(text(w, "txtGLCode"), QStringLiteral("GL-1"));
        CLICK(w, "cmdCancel");
        CLICK(w, "cmdOptions(0)");
        for (const char* name : {"txtCode", "txtGLCode", "txtOnHand", "txtAdsStock", "txtItemID", "txtHMOMarkUp"})
            QVERIFY2(text(w, name).isEmpty(), name);
        for (const char* name : {"chkConvenience", "chkADSStock", "chkVAT"})
            QVERIFY2(!check(w, name)->isChecked(), name);
        QCOMPARE(text(w, "txtSellingPriceIn"), QStringLiteral("0.00"));
        QVERIFY(!box(w, "txtCode")->isReadOnly());
    }

    // A save is refused, nothing written, while a level is not a number that
    // can be stored or the floor is not below the ceiling.
    void badLevelsBlockTheSave_data()
    {
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("ceiling");
        QTest::addColumn<QString>("ads");
        QTest::addColumn<QString>("message");
        QTest::newRow("floor equals ceiling") << "10" << "10" << "" << "Ceiling value must not be less than or equal to Floor.";
        QTest::newRow("both empty") << "" << "" << "" << "Ceiling value must not be less than or equal to Floor.";
        QTest::newRow("floor not a number") << "1x" << "10" << "" << "Floor entry is not a valid number.";
        QTest::newRow("ADS stock not a number") << "1" << "10" << "x" << "ADS Stock entry is not a valid number.";
        QTest::newRow("ADS stock past what is stored") << "1" << "10" << QString(20, QLatin1Char('9'))
                                                      << "ADS Stock entry is not a valid number.";
    }
    void badLevelsBlockTheSave()
    {
        QFETCH(QString, floor);
        QFETCH(QString, ceiling);
        QFETCH(QString, ads);
        QFETCH(QString, message);
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN");
        auto* w = openDept(s);
        addByCode(w, "1001");
        check(w, "chkFloor")->click();
        check(w, "chkCeiling")->click();
        box(w, "txtFloor")->setText(floor);
        box(w, "txtCeiling")->setText(ceiling);
        box(w, "txtAdsStock")->setText(ads);
        CLICK(w, "cmdSave");
        QVERIFY(!s.prompts.texts().isEmpty());
        QCOMPARE(s.prompts.texts().last(), message);
        QCOMPARE(s.count("tbInvent"), 0);
        QCOMPARE(currentTab(w), 1);
    }

    // A box whose check lets the value stand, after a question answered Yes
    // or a message that only informs, lets the key that left it go on, and
    // the next key asks nothing; No keeps the keys in the box.
    void anAnswerThatKeepsTheValueLetsTheKeyGoOn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("keysInBox");
        using app::Prompt;
        const QString here = QStringLiteral("This item is already available in this location. Do you want to update "
                                            "this item ?");
        for (int k = 0; k < testsupport::leavingKeys().size(); ++k) {
            const QString key = QLatin1String(testsupport::leavingKeys().at(k).name);
            // The code box is the first of the entry: Shift+Tab takes the
            // keys out of the entry's fields, not to another box.
            if (testsupport::leavingKeys().at(k).key != Qt::Key_Backtab) {
                QTest::newRow(qPrintable(QStringLiteral("kept here, Yes, ") + key))
                    << "txtCode" << "1001" << k << int(Prompt::Answer::Yes) << here << false;
                QTest::newRow(qPrintable(QStringLiteral("kept here, No, ") + key))
                    << "txtCode" << "1001" << k << int(Prompt::Answer::No) << here << true;
            }
            QTest::newRow(qPrintable(QStringLiteral("floor of letters, ") + key))
                << "txtFloor" << "1x" << k << int(Prompt::Answer::Ok) << "Floor entry is not a valid number." << false;
            QTest::newRow(qPrintable(QStringLiteral("ceiling of letters, ") + key))
                << "txtCeiling" << "x" << k << int(Prompt::Answer::Ok) << "Ceiling entry is not a valid number."
                << false;
        }
    }
    void anAnswerThatKeepsTheValueLetsTheKeyGoOn()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, keysInBox);
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN");
        addProduct(s, "1002", "PARACETAMOL");
        stock(s, "19", "1001");
        auto* w = openDept(s);
        const bool code = name == QLatin1String("txtCode");
        if (code) {
            CLICK(w, QStringLiteral("cmdOptions(0)"));
        } else {
            addByCode(w, "1002");
            check(w, "chkFloor")->click();
            check(w, "chkCeiling")->click();
        }
        QLineEdit* left = box(w, name);
        left->setFocus();
        type(w, name, typed);
        s.prompts.answers.enqueue(app::Prompt::Answer(answer));
        QWidget* keys = testsupport::pressToLeave(left, key);
        QCOMPARE(s.prompts.texts(), QStringList{message});
        QCOMPARE(keys == left, keysInBox);
        if (code) {
            // Yes shows the row kept here, its code no longer to be typed.
            QCOMPARE(box(w, "txtCode")->isReadOnly(), !keysInBox);
            QCOMPARE(text(w, "txtProductName"), QStringLiteral("AMOXICILLIN"));
        }
        if (!keysInBox) {
            // Enter on a check box or an option stays there.
            QWidget* next = testsupport::pressToLeave(keys, key);
            QCOMPARE(s.prompts.seen.size(), 1);
            QVERIFY(next != left);
        }
    }

    // The whole save is one transaction: a step that fails keeps nothing.
    void saveIsOneTransaction()
    {
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN");
        items::ItemAtLocation item;
        item.locationId = QStringLiteral("19");
        item.itemId = QStringLiteral("9999");
        QVERIFY_THROWS_EXCEPTION(model::Refusal, items::saveItemAtLocation(s.db(), item, QStringLiteral("CLERK01")));
        item.itemId = QStringLiteral("1001");
        item.priceIn = Money::fromCents(1235);
        s.db().exec(QStringLiteral("DROP TABLE tbInvUpdatePrice"));
        QVERIFY_THROWS_EXCEPTION(db::Error, items::saveItemAtLocation(s.db(), item, QStringLiteral("CLERK01")));
        QCOMPARE(s.count("tbInvent"), 0);
        QCOMPARE(s.count("tbInvPriceChangeLog"), 0);
    }

    // The user log follows the commit; its failure does not undo the save.
    void userLogFailureKeepsTheSave()
    {
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN");
        auto* w = openDept(s);
        addByCode(w, "1001");
        s.db().exec(QStringLiteral("DROP TABLE tbInvUserLog"));
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts(), QStringList());
        QCOMPARE(s.count("tbInvent"), 1);
        QCOMPARE(currentTab(w), 0);
    }

    // A markup is stored with one rounding, the same for a new row and for
    // a rewritten one: five decimals at site KOVA, two elsewhere.
    void markupRoundingOnInsertAndUpdate_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<double>("stored");
        QTest::newRow("any site") << "" << 33.33;
        QTest::newRow("KOVA") << "KOVA" << 33.33333;
    }
    void markupRoundingOnInsertAndUpdate()
    {
        QFETCH(QString, site);
        QFETCH(double, stored);
        Session s(site);
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN", {{"AverageCost", 10}});
        auto* w = openDept(s);
        addByCode(w, "1001");
        typeMarkup(w, "txtMarkupIn", "33.333333");
        typeMarkup(w, "txtMarkupOut", "33.333333");
        CLICK(w, "cmdSave");
        const auto markups = [&] {
            const db::Row row = *s.db().selectOne(kRow, {"19", "1001"});
            return QList<double>{row.number("Markup_In"), row.number("Markup_Out")};
        };
        QCOMPARE(markups(), QList<double>({stored, stored}));
        edit(w, "1001");
        CLICK(w, "cmdSave");
        QCOMPARE(markups(), QList<double>({stored, stored}));
    }

    // Two stations at one item: another workstation raises the in-patient
    // markup and price while the window shows the old ones; the window's
    // save of a stock level is refused and writes nothing, and the price log
    // names only the prices each accepted save changed.
    void saveOfAnItemChangedElsewhereIsRefused()
    {
        Session s;
        prepare(s);
        addProduct(s, "00114", "PARACETAMOL", {{"ListCost", 15.0}, {"AverageCost", 15}});
        stock(s, "19", "00114",
              {{"Markup_In", 30.0}, {"Markup_Out", 5.0}, {"SellingPriceIn", 19.5}, {"SellingPriceOut", 15.75},
               {"MinStockLevel", 5.0}});
        auto* w = openDept(s);
        edit(w, "00114");

        // Station 2 (its own connection) saves the markup and price it typed.
        items::ItemAtLocation other;
        other.locationId = QStringLiteral("19");
        other.itemId = QStringLiteral("00114");
        other.markupIn = 40;
        other.markupOut = 5;
        other.priceIn = Money::fromCents(2100);
        other.priceOut = Money::fromCents(1575);
        other.minStockLevel = 5;
        other.loaded = items::ItemAtLocation::Loaded{0, Money::fromCents(1950), Money::fromCents(1575)};
        items::saveItemAtLocation(s.db(), other, QStringLiteral("STATION2"));

        type(w, "txtMinimumStockLevel", "8");
        CLICK(w, "cmdSave");
        QCOMPARE(s.prompts.texts().last(), model::changedElsewhereMessage(model::RowKind::Record));
        QCOMPARE(currentTab(w), 1); // the typed values stay for the user to see
        const auto stored = [&](const char* column) {
            return s.value(QStringLiteral("SELECT %1 FROM tbInvent WHERE ItemID = '00114'").arg(QLatin1String(column)));
        };
        QCOMPARE(stored("Markup_In").toDouble(), 40.0);
        QCOMPARE(stored("MinStockLevel").toDouble(), 5.0);
        const auto log = [&] {
            QStringList rows;
            for (const db::Row& r : s.db().select(QStringLiteral(
                     "SELECT UserID, PriceType, OldPrice, NewPrice FROM tbInvPriceChangeLog ORDER BY LogID")))
                rows << QStringLiteral("%1 %2 %3>%4")
                            .arg(r.text("UserID"), r.text("PriceType"), r.money("OldPrice").toString(2),
                                 r.money("NewPrice").toString(2));
            return rows;
        };
        QCOMPARE(log(), QStringList{"STATION2 I 19.50>21.00"});

        // Opened again, the window shows the change; a save of the stock
        // level alone logs no price, a new price logs from what was shown.
        CLICK(w, "cmdCancel");
        edit(w, "00114");
        QCOMPARE(text(w, "txtMarkupIn"), QStringLiteral("40"));
        type(w, "txtMinimumStockLevel", "8");
        CLICK(w, "cmdSave");
        QCOMPARE(currentTab(w), 0);
        QCOMPARE(stored("MinStockLevel").toDouble(), 8.0);
        QCOMPARE(log(), QStringList{"STATION2 I 19.50>21.00"});
        edit(w, "00114");
        type(w, "txtSellingPriceIn", "22");
        CLICK(w, "cmdSave");
        QCOMPARE(log(), QStringList({"STATION2 I 19.50>21.00", "CLERK01 I 21.00>22.00"}));
    }

    // The listing: the latest order date (not the largest month-first
    // text), row colours, and the list cost without a reference price.
    void listingAndDisplay()
    {
        Session s;
        prepare(s);
        addProduct(s, "1001", "AMOXICILLIN", {{"ListCost", 12.5}});
        addProduct(s, "1002", "BIOGESIC", {{"ItemStatus", 1}});
        stock(s, "19", "1001", {{"OnHand", 2.0}, {"MinStockLevel", 5.0}});
        stock(s, "19", "1002", {{"OnHand", 9.0}, {"MinStockLevel", 5.0}});
        s.insert("tbInvPOHeader", {{"RecordNumber", 1}, {"OrderDate", db::toDb(QDateTime(QDate(2023, 12, 15), {}))}});
        s.insert("tbInvPOHeader", {{"RecordNumber", 2}, {"OrderDate", db::toDb(QDateTime(QDate(2024, 1, 10), {}))}});
        s.insert("tbInvPODetails", {{"RecordNumber", 1}, {"SequenceNumber", 1}, {"ItemID", "1001"}});
        s.insert("tbInvPODetails", {{"RecordNumber", 2}, {"SequenceNumber", 1}, {"ItemID", "1001"}});
        auto* w = openDept(s);
        QCOMPARE(column(w, 0), QStringList({"1001", "1002"}));
        const QModelIndex lastOrder = grid(w)->model()->index(0, 13);
        QCOMPARE(db::fromDb(lastOrder.data(Qt::EditRole)).date(), QDate(2024, 1, 10));
        QCOMPARE(w->rowColour(0), items::ListingRowColour::BelowStockLevel);
        QCOMPARE(w->rowColour(1), items::ListingRowColour::InactiveInMaster);
        edit(w, "1001");
        QCOMPARE(text(w, "txtListCost"), QStringLiteral("12.5"));
    }
};

QTEST_MAIN(TestItemLocation)
#include "tst_item_location.moc"
