/*
 * Tests the location and code-list helpers against database rows that each test seeds through a
 * LoggedIn fixture. It covers filling location combos by kind, picking the session's default
 * location, checking a location by code or combo against the workstation access code and the
 * user's granted locations, and filling the terms, purchase type, card type, kit, item class and
 * currency combos. ScriptedPrompts records the messages shown, so tests compare their texts
 * instead of showing message boxes. Session values such as settings.DefaultLocation,
 * LocationAccess and CurrentUser are set through session() after seeding and before the call under
 * test.
 */
#include "LoggedIn.h"

#include "app/shared/code_lists.h"
#include "app/shared/locations.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>

using namespace app;

namespace {

// By default a location is active ("A"), may not order (0) and has no inventory type, so rows only
// need to state what they change.
void addLocation(LoggedIn& s, const char* id, const char* name, const QVariant& warehouse, const QVariant& dispensing,
                 const QVariant& status = QStringLiteral("A"), const QVariant& allowOrder = 0,
                 const QVariant& inventoryType = QVariant())
{
    s.insert("tbInvLocation", {{"LocationID", id},
                               {"Location", name},
                               {"IsWareHouse", warehouse},
                               {"isDispensingArea", dispensing},
                               {"Status", status},
                               {"AllowOrder", allowOrder},
                               {"InventoryType", inventoryType}});
}

void seedLocations(LoggedIn& s)
{
    // N1 has NULL flags and NULL status, yet the tests expect it in the list of every active
    // location and not as a stock location.
    addLocation(s, "N1", "Alpha Ward", QVariant(), QVariant(), QVariant());
    // Inventory types S, small s and M let the access rules check letter case and types that are
    // not listed.
    addLocation(s, "W1", "Central Warehouse", 0, 1, QStringLiteral("A"), 0, QStringLiteral("S"));
    addLocation(s, "D1", "Dispensing Pharmacy", 1, 0, QStringLiteral("A"), 0, QStringLiteral("s"));
    addLocation(s, "O1", "Emergency", 1, 1, QStringLiteral("A"), 1, QStringLiteral("M"));
    // I1 is inactive, so it must stay out of every list even though CLERK01 is granted it.
    addLocation(s, "I1", "Inactive Store", 0, 0, QStringLiteral("I"));
    // The tests treat CLERK01 as the signed-in user: D1 counts as granted, and W1, granted only to
    // OTHER, does not.
    s.insert("tbInvUserLocation", {{"UserID", "CLERK01"}, {"LocationID", "D1"}});
    s.insert("tbInvUserLocation", {{"UserID", "CLERK01"}, {"LocationID", "I1"}});
    s.insert("tbInvUserLocation", {{"UserID", "OTHER"}, {"LocationID", "W1"}});
}

// Returns each item's data, the location or code id, in combo order, so comparisons also check the
// order.
QStringList codes(const QComboBox& combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemData(i).toString();
    return out;
}

} // namespace

class TestLocationLists : public QObject {
    Q_OBJECT

private slots:
    void listKinds_data()
    {
        QTest::addColumn<bool>("dispensing");
        QTest::addColumn<bool>("warehouses");
        QTest::addColumn<bool>("order");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QStringList>("listed");
        // The names in alphabetical order give N1, W1, D1, O1; inactive I1 is left out.
        QTest::newRow("every active location by name") << false << false << false << false << QStringList{"N1", "W1", "D1", "O1"};
        QTest::newRow("warehouses") << false << true << false << false << QStringList{"W1"};
        QTest::newRow("dispensing areas") << true << false << false << false << QStringList{"D1"};
        QTest::newRow("both kinds") << true << true << false << false << QStringList{"W1", "D1"};
        QTest::newRow("locations that may order") << false << false << true << false << QStringList{"O1"};
        // With own locations asked for, only CLERK01's grants are listed, whatever the other flags
        // say, and inactive I1 drops out, which leaves D1.
        QTest::newRow("own locations win, active only") << true << true << true << true << QStringList{"D1"};
    }
    void listKinds()
    {
        QFETCH(bool, dispensing);
        QFETCH(bool, warehouses);
        QFETCH(bool, order);
        QFETCH(bool, own);
        QFETCH(QStringList, listed);
        LoggedIn s;
        seedLocations(s);
        QComboBox combo;
        // Arguments after the combo are the dispensing flag, a second flag (true only in the
        // default-location test), warehouses, may-order and own locations.
        LoadLocation(&combo, dispensing, false, warehouses, order, own);
        QCOMPARE(codes(combo), listed);
        // With no default chosen, the load leaves no location selected.
        QCOMPARE(comboCode(&combo), QString());
    }

    void defaultIsChosenOnlyFromTheListJustLoaded_data()
    {
        QTest::addColumn<QString>("defaultLocation");
        QTest::addColumn<bool>("dispensing");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("default in the list") << "D1" << true << "D1";
        // D1 is not in the warehouse list that loads when dispensing is false, so nothing is
        // chosen.
        QTest::newRow("default not of this kind") << "D1" << false << "";
        QTest::newRow("inactive default") << "I1" << false << "";
        // No location has the id "19", so nothing is chosen.
        QTest::newRow("default that does not exist") << "19" << true << "";
    }
    void defaultIsChosenOnlyFromTheListJustLoaded()
    {
        QFETCH(QString, defaultLocation);
        QFETCH(bool, dispensing);
        QFETCH(QString, chosen);
        LoggedIn s;
        seedLocations(s);
        session().settings.DefaultLocation = defaultLocation;
        QComboBox combo;
        // Loads dispensing areas or warehouses, never both, so the default is looked for only in
        // the kind just listed.
        LoadLocation(&combo, dispensing, true, !dispensing, false, false);
        QCOMPARE(comboCode(&combo), chosen);
        // When D1 is chosen, the visible text is its name rather than its code.
        QCOMPARE(combo.currentText(), chosen.isEmpty() ? QString() : QStringLiteral("Dispensing Pharmacy"));
    }

    void emptyListKeepsTheEarlierOneAndFailureIsShown()
    {
        LoggedIn s;
        seedLocations(s);
        testsupport::ScriptedPrompts prompts;
        QComboBox combo;
        LoadLocation(&combo, true, false, false, false, false);
        combo.setCurrentIndex(0);
        // With AllowOrder cleared everywhere, the next load for locations that may order finds no
        // rows.
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET AllowOrder = 0"));
        LoadLocation(&combo, false, false, false, true, false);
        // The empty result leaves the earlier D1 item in place but clears the choice.
        QCOMPARE(codes(combo), QStringList{"D1"});
        QCOMPARE(comboCode(&combo), QString());

        // Without a current user, the load fails and reports the caller by name rather than
        // changing the combo.
        session().CurrentUser = nullptr;
        LoadLocation(&combo, false, false, false, false, false);
        QCOMPARE(prompts.texts(),
                 QStringList{QStringLiteral("Called from: Sub LoadLocation -Not connected to the database.")});
    }

    void accessRule_data()
    {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("inventoryType");
        QTest::addColumn<bool>("granted");
        // "A" grants every inventory type.
        QTest::newRow("A grants any type") << "A" << "M" << true;
        // An empty access code grants nothing, not even a location without a type.
        QTest::newRow("empty access refuses all") << "" << "" << false;
        // Otherwise the access code is a comma-separated list of types, compared with letter case.
        QTest::newRow("type listed") << "D,S" << "S" << true;
        QTest::newRow("letter case counts") << "D,S" << "s" << false;
        QTest::newRow("type not listed") << "D,S" << "M" << false;
        // A location with no inventory type passes any non-empty access list.
        QTest::newRow("location without a type") << "D,S" << "" << true;
    }
    void accessRule()
    {
        QFETCH(QString, access);
        QFETCH(QString, inventoryType);
        QFETCH(bool, granted);
        QCOMPARE(LocationAccessGranted(access, inventoryType), granted);
    }

    void validateByCode_data()
    {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("checkRights");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("stock");
        QTest::addColumn<bool>("refusedAloud");
        // Each row gives the valid result, the stock flag written back and whether "Unauthorized
        // Access..." is shown.
        QTest::newRow("warehouse, all access") << "A" << "W1" << true << true << true << false;
        QTest::newRow("dispensing flag alone makes stock") << "A" << "D1" << true << true << true << false;
        QTest::newRow("NULL flags are no stock location") << "A" << "N1" << true << true << false << false;
        // The refusal comes after the stock flag is set, so W1 still reports as a stock location.
        QTest::newRow("no access refuses, stock flag kept") << "" << "W1" << true << false << true << true;
        // With checkRights false, the access code is not consulted at all.
        QTest::newRow("no access, rights not checked") << "" << "W1" << false << true << true << false;
        // O1 has type M, which the "D,S" list does not include.
        QTest::newRow("type outside the access code") << "D,S" << "O1" << true << false << false << true;
        // "Alpha Ward" is a name, not a code, so no row is found and no message is shown.
        QTest::newRow("unknown location, quietly") << "A" << "Alpha Ward" << true << false << false << false;
    }
    void validateByCode()
    {
        QFETCH(QString, access);
        QFETCH(QString, location);
        QFETCH(bool, checkRights);
        QFETCH(bool, valid);
        QFETCH(bool, stock);
        QFETCH(bool, refusedAloud);
        LoggedIn s;
        seedLocations(s);
        session().LocationAccess = access;
        testsupport::ScriptedPrompts prompts;
        // Both out parameters start with wrong values so that the comparisons prove
        // ValidateLocation writes them on every path.
        QString code = QStringLiteral("junk");
        bool stockLocation = !stock;
        QCOMPARE(ValidateLocation(location, code, stockLocation, checkRights), valid);
        QCOMPARE(code, valid ? location : QString());
        QCOMPARE(stockLocation, stock);
        QCOMPARE(prompts.texts(), refusedAloud ? QStringList{QStringLiteral("Unauthorized Access...")} : QStringList());
    }

    // Stock is changed only at a location the user was granted (active) and
    // the workstation's access allows; one refusal message at the most.
    void stockLocations_data()
    {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("refusedAloud");
        // D1 is granted to CLERK01, active, and its type s passes access "A".
        QTest::newRow("granted") << "A" << "D1" << false << true << false;
        QTest::newRow("granted to another user only") << "A" << "W1" << false << false << true;
        // The quiet flag hides the refusal message but not the refusal itself.
        QTest::newRow("not granted, quietly") << "A" << "W1" << true << false << false;
        QTest::newRow("granted but inactive") << "A" << "I1" << false << false << true;
        // D1's type is small s, and "D,S" compares letter case, so the access code refuses it.
        QTest::newRow("granted, the access code refuses it") << "D,S" << "D1" << false << false << true;
        // An empty location is simply invalid, with no message.
        QTest::newRow("none chosen") << "A" << "" << false << false << false;
    }
    void stockLocations()
    {
        QFETCH(QString, access);
        QFETCH(QString, location);
        QFETCH(bool, quiet);
        QFETCH(bool, valid);
        QFETCH(bool, refusedAloud);
        LoggedIn s;
        seedLocations(s);
        session().LocationAccess = access;
        testsupport::ScriptedPrompts prompts;
        QCOMPARE(ValidateStockLocation(location, quiet), valid);
        QCOMPARE(prompts.texts(), refusedAloud ? QStringList{QStringLiteral("Unauthorized Access...")} : QStringList());
    }

    void refusedComboLosesItsChoice()
    {
        LoggedIn s;
        seedLocations(s);
        testsupport::ScriptedPrompts prompts;
        QComboBox combo;
        LoadLocation(&combo, false, false, false, false, false);
        // selectComboCode picks the item whose data equals the code, here W1.
        selectComboCode(&combo, QStringLiteral("W1"));
        bool stock = false;
        session().LocationAccess = QStringLiteral("A");
        // The combo form reads the selected code; with full access the choice stays.
        QVERIFY(ValidateLocation(&combo, stock, true));
        QCOMPARE(comboCode(&combo), QStringLiteral("W1"));
        session().LocationAccess.clear();
        // When access is refused, the combo form also clears the selection.
        QVERIFY(!ValidateLocation(&combo, stock, true));
        QCOMPARE(comboCode(&combo), QString());
    }

    void codeLists()
    {
        LoggedIn s;
        // Term 7 has a NULL name, and the list must still show it, with empty text.
        s.insert("tbInvTerms", {{"TermsID", 7}, {"Terms", QVariant()}, {"Status", "A"}});
        s.insert("tbInvTerms", {{"TermsID", 3}, {"Terms", "30 DAYS"}, {"Status", "A"}});
        // Inactive term 9 must not be listed.
        s.insert("tbInvTerms", {{"TermsID", 9}, {"Terms", "OLD"}, {"Status", "I"}});
        s.insert("tbInvPurchaseType", {{"PU_ID", 12}, {"TransType", "REGULAR"}});
        s.insert("tbInvPurchaseType", {{"PU_ID", 2}, {"TransType", "EMERGENCY PURCHASE"}});
        s.insert("tbPharmaCardType", {{"CardTypeID", 5}, {"CardTypeName", "SENIOR"}, {"Status", QVariant()}});
        s.insert("tbPharmaCardType", {{"CardTypeID", 6}, {"CardTypeName", "GOLD"}, {"Status", "I"}});
        s.insert("tbInvClassification", {{"ItemClassificationID", "MED"}, {"ItemClassificationName", "MEDICINES"}, {"Status", "A"}});
        s.insert("tbInvClassification", {{"ItemClassificationID", "SUP"}, {"ItemClassificationName", "SUPPLIES"}, {"Status", "A"}, {"Starter", 1}});
        s.insert("tbInvCurrency", {{"CurrencyID", 2}, {"Currency", "Dollar"}, {"ValueInPeso", 56.5}});
        s.insert("tbInvCurrency", {{"CurrencyID", 3}, {"Currency", "Yen"}, {"ValueInPeso", QVariant()}});

        QComboBox terms;
        LoadTerms(&terms);
        // The expected order puts 7, with its NULL name, before 3, so the order is not by id.
        QCOMPARE(codes(terms), (QStringList{"7", "3"}));
        QCOMPARE(terms.itemText(0), QString());
        QCOMPARE(comboCode(&terms), QString());

        QComboBox types;
        LoadPUType(&types);
        // EMERGENCY PURCHASE, id 2, is selected after loading even though id 12 was inserted
        // first.
        QCOMPARE(types.currentText(), QStringLiteral("EMERGENCY PURCHASE"));
        QCOMPARE(comboCode(&types), QStringLiteral("2"));

        QComboBox cards;
        LoadCardType(&cards);
        // A NULL card status is listed like an active one; inactive GOLD is not.
        QCOMPARE(codes(cards), QStringList{"5"});
        QComboBox kits; // no kits: nothing chosen
        LoadKit(&kits);
        QCOMPARE(comboCode(&kits), QString());

        QComboBox classes;
        LoadItemClass(&classes);
        // The class with Starter set to 1 becomes the selection.
        QCOMPARE(comboCode(&classes), QStringLiteral("SUP"));

        QComboBox currency;
        LoadCurrency(&currency);
        // Loading twice must not add the entries a second time.
        LoadCurrency(&currency); // the window's next opening lists them once
        // The list starts with an entry of code 0 ahead of the currency rows.
        QCOMPARE(codes(currency), (QStringList{"0", "2", "3"}));
        // Each currency shows its ValueInPeso to two decimals; NULL shows as 0.00.
        QCOMPARE(currency.itemText(1), QStringLiteral("Dollar (P 56.50)"));
        QCOMPARE(currency.itemText(2), QStringLiteral("Yen (P 0.00)"));
        QCOMPARE(comboCode(&currency), QStringLiteral("0"));
    }

    void failingCodeListsSayWhich()
    {
        LoggedIn s;
        testsupport::ScriptedPrompts prompts;
        // Clearing the user makes every load below fail.
        session().CurrentUser = nullptr;
        QComboBox combo;
        LoadTerms(&combo);
        LoadItemClass(&combo);
        LoadCurrency(&combo);
        // Terms and currency failures name their table, while the item class failure names the
        // calling sub, as LoadLocation's does.
        QCOMPARE(prompts.texts(), (QStringList{QStringLiteral("Error loading Terms Table..."),
                                               QStringLiteral("Called from: Sub LoadItemClass -Not connected to the database."),
                                               QStringLiteral("Error loading Currency Table...")}));
        QCOMPARE(prompts.seen[0].icon, Prompt::Icon::Critical);
        // After all three failures, only the code 0 entry, the one LoadCurrency puts first, is in
        // the combo.
        QCOMPARE(codes(combo), QStringList{"0"});
    }
};

QTEST_MAIN(TestLocationLists)
#include "tst_location_lists.moc"
