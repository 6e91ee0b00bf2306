// The system settings window: what it shows at every site, the checks of
// its number boxes, the officers' look-up, and "&Save" storing the hospital
// row, the signatories and the site markup in one transaction before the
// session and the settings store take the new values.
#include "AdminScene.h"

#include "admin/frmOptions.h"
#include "app/Startup.h"
#include "app/frmInvMain.h"
#include "app/shared/clsEmployee.h"
#include "app/shared/frmDispenser.h"
#include "support/DatabaseFaults.h"
#include "support/LeavingKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

using admin::frmOptions;
using admintest::control;
using admintest::typeInto;
using testsupport::snapshot;

namespace {

// The four tables Save writes. A snapshot of them taken before and after shows whether a save
// stored anything, so every case that refuses must leave all four unchanged.
const QStringList kSavedTables{QStringLiteral("tbHospitalInfo"), QStringLiteral("tbInvSignatory"),
                               QStringLiteral("tbPharmaBelvoraMarkup"), QStringLiteral("tbInvHMOMarkUp")};

// A site with its settings stored, both officers named and, where the site
// shows one, its markup.
QVariantMap site(const QString& client, const QVariantMap& more = {})
{
    // The values are chosen to be recognisable on screen: POMonthsToDeliver 1.5, SSL 0.75 and
    // ForOrderRounding 0.25 must show as "1.5", "0.75" and "0.25". MinimumOrAverage 1 checks
    // optMSL (session ForOrderMode 2), and isListCost 1 checks optListCost.
    QVariantMap h{{QStringLiteral("ClientName"), client},        {QStringLiteral("POMonthsToDeliver"), 1.5},
                  {QStringLiteral("SSL"), 0.75},                 {QStringLiteral("MinimumOrAverage"), 1},
                  {QStringLiteral("isListCost"), 1},             {QStringLiteral("IsCanConvert"), 0},
                  {QStringLiteral("DOHUserName"), QStringLiteral("dohUser")},
                  {QStringLiteral("DOHPassword"), QStringLiteral("s3cret")},
                  {QStringLiteral("ForOrderRounding"), 0.25},    {QStringLiteral("isBelvoraMarkUp"), 1},
                  {QStringLiteral("isHMOMarkUp"), 1}};
    // An entry of more replaces the default under the same key, since QVariantMap::insert
    // overwrites.
    for (auto it = more.begin(); it != more.end(); ++it)
        h.insert(it.key(), it.value());
    return h;
}

// SignatoryType 1 is what the window shows in txtRO (CLERK01) and 2 what it shows in txtVO
// (CLERK02). With markups false both markup tables stay empty, so a site that shows a markup box
// starts with no row.
void storeOfficersAndMarkups(db::Database& db, bool markups = true)
{
    fixtures::insert(db, QStringLiteral("tbInvSignatory"),
                     {{QStringLiteral("SignatoryType"), 1}, {QStringLiteral("EmployeeID"), QStringLiteral("CLERK01")}});
    fixtures::insert(db, QStringLiteral("tbInvSignatory"),
                     {{QStringLiteral("SignatoryType"), 2}, {QStringLiteral("EmployeeID"), QStringLiteral("CLERK02")}});
    if (!markups)
        return;
    // 12.5 is what txtBELVORA must show at ZOKELVAR.
    fixtures::insert(db, QStringLiteral("tbPharmaBelvoraMarkup"), {{QStringLiteral("Markup"), 12.5}});
    fixtures::insert(db, QStringLiteral("tbInvHMOMarkUp"), {{QStringLiteral("HMOMarkUp"), 7}});
}

std::unique_ptr<frmOptions> openSettings()
{
    // loadWindow fills the controls from the database and the session without showing the window,
    // so cases that need focus or key events call showActive afterwards.
    auto w = std::make_unique<frmOptions>();
    w->loadWindow();
    return w;
}

void save(frmOptions& w)
{
    // The button is clicked rather than its slot called, so Save runs every check a user's click
    // would.
    control<QPushButton>(&w, QStringLiteral("cmdSave"))->click();
}

QString text(const QWidget* w, const QString& name)
{
    // A name may belong to a label (the officers' names, lblServer) or to a line edit. The label
    // is tried first, and any other name must be a QLineEdit or the test stops.
    if (auto* label = w->findChild<QLabel*>(name))
        return label->text();
    return control<QLineEdit>(w, name)->text();
}

QVariant storedValue(const QString& key)
{
    // Uses the organisation and application names the window writes under, inside the Settings
    // group; an invalid QVariant means the key was never written.
    QSettings store(QStringLiteral("Inventory"), QStringLiteral("Inventory"));
    return store.value(QStringLiteral("Settings/") + key);
}

double hospitalNumber(db::Database& db, const char* column)
{
    // The scene's tbHospitalInfo holds one row, so scalar reads that row's column. The column name
    // is spliced into the text, not bound, so it must be a real column.
    return db.scalar(QStringLiteral("SELECT %1 FROM tbHospitalInfo").arg(QLatin1String(column))).toDouble();
}

} // namespace

class TestSystemSettings : public QObject {
    Q_OBJECT
    QTemporaryDir settings_;

private slots:
    // The settings store and instance lock live in a temporary folder for the whole run, so the
    // machine's own settings are neither read nor changed.
    void initTestCase() { admintest::isolate(settings_.path()); }
    // Every case starts from an empty store, read as start-up reads it.
    void init()
    {
        // Afterwards storedValue is invalid for every key until a save writes one.
        QSettings(QStringLiteral("Inventory"), QStringLiteral("Inventory")).remove(QStringLiteral("Settings"));
    }

    void savingUnchangedKeepsEveryStoredValue_data()
    {
        // Each site shows only its own frame: ZEB the for-order rounding, ZOKELVAR and BRAQ the
        // frame of others with one markup box each, and any other client neither frame.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("ZEB: the for-order rounding")
            << "ZEB" << QStringList{"fraForOrder"} << QStringList{"fraOthers"};
        QTest::newRow("ZOKELVAR: the BELVORA markup")
            << "ZOKELVAR" << QStringList{"fraOthers", "txtBELVORA"} << QStringList{"fraForOrder", "txtHMO"};
        QTest::newRow("BRAQ: the HMO markup")
            << "BRAQ" << QStringList{"fraOthers", "txtHMO"} << QStringList{"fraForOrder", "txtBELVORA"};
        QTest::newRow("a plain site") << "" << QStringList{} << QStringList{"fraForOrder", "fraOthers"};
    }
    // A round trip with nothing changed: the window must show each stored value as loaded, and
    // saving must leave the four tables' snapshot equal and raise no prompt.
    void savingUnchangedKeepsEveryStoredValue()
    {
        QFETCH(QString, client);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        AdminScene s(site(client));
        storeOfficersAndMarkups(s.db());
        // Read from the emptied store, the session holds start-up defaults, which the window shows
        // as 60 for the in-patient markup and 0.05 for the in-patient rounding.
        app::LoadUserSettings(app::session());
        const QStringList before = snapshot(s.db(), kSavedTables);
        auto w = openSettings();
        for (const QString& name : shown)
            QVERIFY2(!control(w.get(), name)->isHidden(), qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(control(w.get(), name)->isHidden(), qPrintable(name));
        QCOMPARE(text(w.get(), QStringLiteral("txtDelivery")), QStringLiteral("1.5"));
        QCOMPARE(text(w.get(), QStringLiteral("txtSSL")), QStringLiteral("0.75"));
        QCOMPARE(text(w.get(), QStringLiteral("txtForOrderRounding")), QStringLiteral("0.25"));
        QVERIFY(control<QRadioButton>(w.get(), QStringLiteral("optMSL"))->isChecked());
        QVERIFY(control<QRadioButton>(w.get(), QStringLiteral("optListCost"))->isChecked());
        QCOMPARE(text(w.get(), QStringLiteral("txtDOHPassword")), QStringLiteral("s3cret"));
        // The password is loaded in full; only the echo mode masks it on screen.
        QCOMPARE(control<QLineEdit>(w.get(), QStringLiteral("txtDOHPassword"))->echoMode(), QLineEdit::Password);
        QCOMPARE(text(w.get(), QStringLiteral("txtRO")), QStringLiteral("CLERK01"));
        QCOMPARE(text(w.get(), QStringLiteral("lblRO")), QStringLiteral("Maria Marquez"));
        QCOMPARE(text(w.get(), QStringLiteral("lblVO")), QStringLiteral("Jose Rizal"));
        QCOMPARE(text(w.get(), QStringLiteral("lblServer")), s.user.ServerName());
        QCOMPARE(text(w.get(), QStringLiteral("txtMarkupIn")), QStringLiteral("60"));
        QCOMPARE(text(w.get(), QStringLiteral("txtRoundInPatient")), QStringLiteral("0.05"));
        // txtBELVORA is checked only at the site that shows it.
        if (client == QLatin1String("ZOKELVAR"))
            QCOMPARE(text(w.get(), QStringLiteral("txtBELVORA")), QStringLiteral("12.5"));
        save(*w);
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(snapshot(s.db(), kSavedTables), before);
        // Saving unchanged values must neither warn nor ask anything.
        QVERIFY(s.prompts.seen.isEmpty());
    }

    void savedSettingsAreReadBackAtStartUp_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("mode");
        // Each row starts the site on the other method: the optAC row with MinimumOrAverage 1
        // (optMSL checked), the optMSL row with 0. Clicking the radio button therefore changes
        // what is saved, and mode is the ForOrderMode the session must then hold.
        QTest::newRow("Min-Stock") << "optAC" << 1;
        QTest::newRow("Floor-Ceiling") << "optMSL" << 2;
    }
    void savedSettingsAreReadBackAtStartUp()
    {
        QFETCH(QString, method);
        QFETCH(int, mode);
        // mode 1 gives MinimumOrAverage 1 and mode 2 gives 0, the opposite of what the click will
        // store.
        AdminScene s(site(QString(), {{QStringLiteral("MinimumOrAverage"), mode == 1 ? 1 : 0}}));
        app::LoadUserSettings(app::session());
        auto w = openSettings();
        admintest::showActive(w.get());
        // Typed as a user types: capitals, no apostrophe, the boxes
        // formatted as the focus leaves them.
        typeInto(w.get(), QStringLiteral("txtLocalServer"), QStringLiteral("srv'a"));
        typeInto(w.get(), QStringLiteral("txtRoundOutPatient"), QStringLiteral(".1"));
        typeInto(w.get(), QStringLiteral("txtMarkupIn"), QStringLiteral("70"));
        // The rounding box was left when the focus moved to txtMarkupIn, and leaving it formats
        // ".1" to four decimals; QTRY waits for the event that does so.
        QTRY_COMPARE(text(w.get(), QStringLiteral("txtRoundOutPatient")), QStringLiteral("0.1000"));
        typeInto(w.get(), QStringLiteral("txtDelivery"), QStringLiteral("2.5"));
        control<QRadioButton>(w.get(), method)->click();
        // Both clicks toggle. chkInPatient was checked, so the click stores AutoComputePriceIn
        // False. chkSched(4) was clear and is the box stored under Friday, the only day stored
        // True.
        control<QCheckBox>(w.get(), QStringLiteral("chkInPatient"))->click();
        control<QCheckBox>(w.get(), QStringLiteral("chkSched(4)"))->click();
        auto* location = control<QComboBox>(w.get(), QStringLiteral("cboLocation"));
        // In the scene Central Warehouse is L3, so DefaultLocation must be stored as L3.
        location->setCurrentIndex(location->findText(QStringLiteral("Central Warehouse")));
        save(*w);
        // On failure, every prompt text is joined into the message, so the report shows what the
        // window said.
        QVERIFY2(s.prompts.seen.isEmpty(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // The for-order method is the session's at once.
        QCOMPARE(app::session().hospital.ForOrderMode, mode);

        // As the settings store holds them, text in the shortest form.
        const QList<std::pair<const char*, const char*>> keys{
            {"LocalServer", "SRVA"}, {"DefaultLocation", "L3"}, {"InPatientRounding", "0.05"},
            {"OutPatientRounding", "0.1"}, {"DefaultMarkupIn", "70"}, {"DefaultMarkupOut", "5"},
            {"AutoComputePriceIn", "False"}, {"AutoComputePriceOut", "True"}, {"Monday", "False"},
            {"Tuesday", "False"}, {"Wednesday", "False"}, {"Thursday", "False"}, {"Friday", "True"},
            {"Saturday", "False"}, {"Sunday", "False"}};
        // QSettings holds text here. Doubles appear in their shortest form (0.1, not the box's
        // 0.1000) and booleans as True / False. DefaultMarkupOut 5 and InPatientRounding 0.05 were
        // not touched and keep their defaults.
        for (const auto& [key, value] : keys)
            QCOMPARE(storedValue(QLatin1String(key)).toString(), QLatin1String(value));

        // The next start-up reads them, and the hospital row, back.
        app::Session& next = app::session();
        // Clearing both parts of the session before reloading shows the values come from the store
        // and the hospital row, not from what the save left in memory.
        next.settings = {};
        next.hospital = {};
        app::LoadUserSettings(next);
        app::LoadHospitalInfo(s.db(), next);
        QCOMPARE(next.settings.OutPatientRounding, 0.1);
        QCOMPARE(next.settings.DefaultLocation, QStringLiteral("L3"));
        QCOMPARE(next.settings.AutoComputePriceIn, false);
        QCOMPARE(next.settings.Friday, true);
        // The 2.5 typed in txtDelivery went to tbHospitalInfo, not to the store.
        QCOMPARE(next.hospital.POMonthsToDeliver, 2.5);
        QCOMPARE(next.hospital.ForOrderMode, mode);
    }

    // "&Save" refuses a number box that holds no number, says so and puts
    // the focus in it; nothing is stored. A hidden box is never checked.
    void saveRefusesWhatIsNoNumber_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("markup") << "" << "txtMarkupIn" << "abc" << "Invalid entry...";
        // A thousands comma makes the text no number.
        QTest::newRow("rounding with a thousands comma") << "" << "txtRoundOutPatient" << "1,5" << "Invalid entry...";
        // 1e308 parses as a double but lies past what the column holds, so it draws the same
        // message as letters.
        QTest::newRow("a markup past what can be stored") << "" << "txtMarkupOut" << "1e308" << "Invalid entry...";
        QTest::newRow("a rounding past what can be stored") << "" << "txtRoundInPatient" << "1e12" << "Invalid entry...";
        QTest::newRow("delivery time") << "" << "txtDelivery" << "two" << "Invalid Down Time value";
        QTest::newRow("ceiling buffer") << "" << "txtSSL" << "1.5x" << "Invalid Down Time value";
        QTest::newRow("for-order rounding at ZEB") << "ZEB" << "txtForOrderRounding" << "q" << "Invalid number";
        QTest::newRow("BELVORA markup") << "ZOKELVAR" << "txtBELVORA" << "1e" << "Invalid number";
        QTest::newRow("HMO markup") << "BRAQ" << "txtHMO" << "ten" << "Invalid number";
        // 1e999 is refused with the same message as letters in the same box.
        QTest::newRow("an infinite delivery time") << "" << "txtDelivery" << "1e999" << "Invalid Down Time value";
        // -1 is a number, so it passes the number check and fails the range check, whose message
        // names the range.
        QTest::newRow("a negative delivery time") << "" << "txtDelivery" << "-1"
                                                  << "Default Delivery time must be from 0 to 120 months...";
        QTest::newRow("a negative BELVORA markup") << "ZOKELVAR" << "txtBELVORA" << "-3"
                                                   << "BELVORA Markup must be from 0 to 100,000 %...";
        QTest::newRow("a for-order rounding beyond storing") << "ZEB" << "txtForOrderRounding" << "1e308"
                                                             << "For Order Rounding Off is not a number that can be "
                                                                "stored...";
    }
    // The box is filled with setText, not typed, and the window is never shown, so no focus-leave
    // check runs first and Save alone must catch the value.
    void saveRefusesWhatIsNoNumber()
    {
        QFETCH(QString, client);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The client picks which frame shows, so the ZEB, ZOKELVAR and BRAQ rows reach boxes
        // hidden at a plain site.
        AdminScene s(site(client));
        storeOfficersAndMarkups(s.db());
        const QStringList before = snapshot(s.db(), kSavedTables);
        auto w = openSettings();
        control<QLineEdit>(w.get(), box)->setText(typed);
        save(*w);
        QCOMPARE(s.prompts.texts(), QStringList{message});
        // Only the messages beginning "Invalid" put the focus in the box; the range and storing
        // messages are not checked for focus.
        if (message.startsWith(QLatin1String("Invalid")))
            QCOMPARE(w->focusWidget(), control(w.get(), box));
        // The dialog is not accepted, so it stays open for the user to correct the box.
        QVERIFY(w->result() != int(QDialog::Accepted));
        QCOMPARE(snapshot(s.db(), kSavedTables), before);
        // LocalServer is written only by a save that succeeds; still invalid, it shows the store
        // took nothing.
        QVERIFY(!storedValue(QStringLiteral("LocalServer")).isValid());
    }

    void emptyAndHiddenBoxesSave_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("stored");
        // An empty SSL saves as 0. At a plain site fraForOrder is hidden, so its letters are never
        // checked and the stored 0.25 stays. " 2.456 " is trimmed and rounded to two decimals:
        // 2.46.
        QTest::newRow("an empty ceiling buffer is 0") << "" << "txtSSL" << "" << "SSL" << 0.0;
        QTest::newRow("a hidden for-order rounding keeps its value")
            << "" << "txtForOrderRounding" << "q" << "ForOrderRounding" << 0.25;
        QTest::newRow("a delivery time to two decimals") << "" << "txtDelivery" << " 2.456 " << "POMonthsToDeliver"
                                                         << 2.46;
    }
    void emptyAndHiddenBoxesSave()
    {
        QFETCH(QString, client);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(double, stored);
        AdminScene s(site(client));
        auto w = openSettings();
        control<QLineEdit>(w.get(), box)->setText(typed);
        save(*w);
        // None of these cases raises a prompt, the hidden box of letters included.
        QVERIFY(s.prompts.seen.isEmpty());
        // toLatin1().constData() gives hospitalNumber the char pointer it takes; the temporary
        // lives until the call returns.
        QCOMPARE(hospitalNumber(s.db(), column.toLatin1().constData()), stored);
    }

    // The box lists warehouses; Save changes the user's default location only
    // when another location is chosen in it: a default elsewhere (the main
    // pharmacy) is shown and kept, one since removed is kept unseen.
    void saveKeepsADefaultLocationOnlyAnotherChoiceChanges_data()
    {
        // stored is the DefaultLocation put in the store, shown what the box must display on
        // opening (empty when the code matches no location), chosen the name picked, and saved
        // what the session and store must hold afterwards.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen"); // a name chosen in the box; empty: none
        QTest::addColumn<QString>("saved");
        QTest::newRow("a pharmacy, not a warehouse") << "L5" << "Out-Patient Pharmacy" << "" << "L5";
        QTest::newRow("a location since removed") << "L77" << "" << "" << "L77";
        QTest::newRow("a pharmacy, then a warehouse chosen")
            << "L5" << "Out-Patient Pharmacy" << "Central Warehouse" << "L3";
    }
    void saveKeepsADefaultLocationOnlyAnotherChoiceChanges()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        AdminScene s(site(QString()));
        // L5 is added here with its own flags, while the scene's own locations are all stored with
        // IsWareHouse 0.
        fixtures::insert(s.db(), QStringLiteral("tbInvLocation"),
                         {{QStringLiteral("LocationID"), QStringLiteral("L5")},
                          {QStringLiteral("Location"), QStringLiteral("Out-Patient Pharmacy")},
                          {QStringLiteral("Status"), QStringLiteral("A")}, {QStringLiteral("IsWareHouse"), 1},
                          {QStringLiteral("isDispensingArea"), 0}});
        // The stored default is written before the session loads, as an earlier run would have
        // left it.
        QSettings(QStringLiteral("Inventory"), QStringLiteral("Inventory"))
            .setValue(QStringLiteral("Settings/DefaultLocation"), stored);
        app::LoadUserSettings(app::session());
        auto w = openSettings();
        admintest::showActive(w.get());
        auto* location = control<QComboBox>(w.get(), QStringLiteral("cboLocation"));
        // A code matching no location leaves the box showing empty text, which must not overwrite
        // the stored code.
        QCOMPARE(location->currentText(), shown);
        if (!chosen.isEmpty())
            location->setCurrentIndex(location->findText(chosen));
        // Through the box, as the user goes to Save.
        location->setFocus();
        control(w.get(), QStringLiteral("cmdSave"))->setFocus();
        save(*w);
        QVERIFY2(s.prompts.seen.isEmpty(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(app::session().settings.DefaultLocation, saved);
        QCOMPARE(storedValue(QStringLiteral("DefaultLocation")).toString(), saved);
    }

    void leavingABoxChecksIt_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusStays");
        // shown is the box's text after Enter. Negative markups clamp to 0, markups round to whole
        // numbers (60.4 to 60), roundings get four decimals, and letters stay, upper-cased by the
        // key filter. focusStays says whether the box keeps the focus after its message.
        QTest::newRow("a negative markup becomes 0") << "" << "txtMarkupIn" << "-5" << "0" << "" << false;
        QTest::newRow("a markup as a whole number") << "" << "txtMarkupOut" << "60.4" << "60" << "" << false;
        QTest::newRow("a markup of letters") << "" << "txtMarkupIn" << "abc" << "ABC" << "Invalid entry..." << true;
        QTest::newRow("a rounding to four decimals") << "" << "txtRoundInPatient" << ".1" << "0.1000" << "" << false;
        QTest::newRow("a rounding past what can be stored")
            << "" << "txtRoundInPatient" << "1e12" << "1E12" << "Invalid entry..." << true;
        // A delivery box of letters is only told about: the focus moves on, unlike in the markup
        // and rounding boxes.
        QTest::newRow("a delivery time of letters, let go")
            << "" << "txtDelivery" << "abc" << "ABC" << "Invalid Down Time value" << false;
        QTest::newRow("a BELVORA markup of letters") << "ZOKELVAR" << "txtBELVORA" << "x" << "X" << "Invalid number"
                                                     << true;
    }
    void leavingABoxChecksIt()
    {
        QFETCH(QString, client);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(bool, focusStays);
        AdminScene s(site(client));
        auto w = openSettings();
        admintest::showActive(w.get());
        typeInto(w.get(), box, typed);
        QTest::keyClick(control(w.get(), box), Qt::Key_Return); // Enter moves on
        // The check runs as the focus leaves the box, so QTRY waits for the text it leaves behind.
        QTRY_COMPARE(text(w.get(), box), shown);
        QCOMPARE(s.prompts.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty() && message != QLatin1String("Invalid number"))
            QCOMPARE(s.prompts.seen[0].icon, focusStays ? app::Prompt::Icon::Critical : app::Prompt::Icon::None);
        // QTRY waits for the focus to settle after the message.
        QTRY_COMPARE(w->focusWidget() == control(w.get(), box), focusStays);
    }

    // A month box of letters is only told about: the key that left it goes
    // on, and the next key asks nothing.
    void aMonthBoxOfLettersLetsTheKeyGoOn_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        // One row for each key in testsupport::leavingKeys and each of the two month boxes; the
        // key is passed as its index in that list.
        for (int k = 0; k < testsupport::leavingKeys().size(); ++k) {
            const QString key = QLatin1String(testsupport::leavingKeys().at(k).name);
            for (const QString& box : {QStringLiteral("txtDelivery"), QStringLiteral("txtSSL")})
                QTest::newRow(qPrintable(box + QStringLiteral(", ") + key)) << box << k;
        }
    }
    void aMonthBoxOfLettersLetsTheKeyGoOn()
    {
        QFETCH(QString, box);
        QFETCH(int, key);
        AdminScene s(site(QString()));
        auto w = openSettings();
        admintest::showActive(w.get());
        typeInto(w.get(), box, QStringLiteral("abc"));
        QWidget* left = control(w.get(), box);
        QWidget* keys = testsupport::pressToLeave(left, key);
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Invalid Down Time value")});
        // The key was not held back by the message: what it reached is not the box.
        QVERIFY(keys != left);
        // Enter on an option stays there.
        QWidget* next = testsupport::pressToLeave(keys, key);
        // Still one prompt: the same key pressed again, away from the box, raises no second
        // message.
        QCOMPARE(s.prompts.seen.size(), 1);
        QVERIFY(next != left);
    }

    void dohLogInIsKeptAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The DOH log-in boxes keep lower case, apostrophes and the characters % and _ as typed;
        // only the column width of 255 cuts the text.
        QTest::newRow("lower case and an apostrophe") << "s3cret'pw" << "s3cret'pw";
        QTest::newRow("percent and underscore") << "%_%" << "%_%";
        QTest::newRow("ten thousand characters: what the column holds")
            << QString(10000, QLatin1Char('k')) << QString(255, QLatin1Char('k'));
    }
    void dohLogInIsKeptAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        AdminScene s(site(QString()));
        auto w = openSettings();
        admintest::showActive(w.get());
        // Ten thousand characters are set directly rather than typed key by key; either way Save
        // reads the same text.
        if (typed.size() > 100) {
            control<QLineEdit>(w.get(), QStringLiteral("txtDOHUserName"))->setText(typed);
            control<QLineEdit>(w.get(), QStringLiteral("txtDOHPassword"))->setText(typed);
        } else {
            typeInto(w.get(), QStringLiteral("txtDOHUserName"), typed);
            typeInto(w.get(), QStringLiteral("txtDOHPassword"), typed);
        }
        save(*w);
        QVERIFY2(s.prompts.seen.isEmpty(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        const auto row = s.db().selectOne(QStringLiteral("SELECT DOHUserName, DOHPassword FROM tbHospitalInfo"));
        QCOMPARE(row->text(QStringLiteral("DOHUserName")), stored);
        QCOMPARE(row->text(QStringLiteral("DOHPassword")), stored);
    }

    void aFailedSaveStoresNothing()
    {
        // At ZOKELVAR the BELVORA markup is saved along with the hospital row and the officers.
        AdminScene s(site(QStringLiteral("ZOKELVAR")));
        storeOfficersAndMarkups(s.db());
        const QStringList before = snapshot(s.db(), kSavedTables);
        auto w = openSettings();
        control<QLineEdit>(w.get(), QStringLiteral("txtDelivery"))->setText(QStringLiteral("9"));
        control<QLineEdit>(w.get(), QStringLiteral("txtBELVORA"))->setText(QStringLiteral("20"));
        control<QRadioButton>(w.get(), QStringLiteral("optAC"))->click();
        // Only the markup update fails. The unchanged snapshot shows that the delivery time and
        // the method, written in the same transaction, were not kept either.
        testsupport::failWrites(s.db(), QStringLiteral("tbPharmaBelvoraMarkup"), QStringLiteral("UPDATE"));
        save(*w);
        QCOMPARE(s.prompts.seen.size(), 1);
        QVERIFY(s.prompts.seen[0].text.contains(QLatin1String("injected failure")));
        QVERIFY(w->result() != int(QDialog::Accepted));
        QCOMPARE(snapshot(s.db(), kSavedTables), before);
        // Neither the session nor the store took anything.
        QCOMPARE(app::session().hospital.ForOrderMode, 2);
        QVERIFY(!storedValue(QStringLiteral("LocalServer")).isValid());
        // Mended, the same window saves what was typed.
        testsupport::stopFailing(s.db(), QStringLiteral("tbPharmaBelvoraMarkup"));
        save(*w);
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // The values typed before the failure are still in the window, and the second click stores
        // them.
        QCOMPARE(hospitalNumber(s.db(), "POMonthsToDeliver"), 9.0);
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT Markup FROM tbPharmaBelvoraMarkup")).toDouble(), 20.0);
    }

    void aMissingMarkupRowIsMade_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("sql");
        QTest::newRow("BELVORA") << "ZOKELVAR" << "txtBELVORA" << "SELECT Markup FROM tbPharmaBelvoraMarkup";
        QTest::newRow("HMO") << "BRAQ" << "txtHMO" << "SELECT HMOMarkUp FROM tbInvHMOMarkUp";
    }
    void aMissingMarkupRowIsMade()
    {
        QFETCH(QString, client);
        QFETCH(QString, box);
        QFETCH(QString, sql);
        AdminScene s(site(client));
        auto w = openSettings();
        // No markup row exists here, so the box opens empty, and Save must insert the one row
        // rather than update none.
        QCOMPARE(text(w.get(), box), QString());
        control<QLineEdit>(w.get(), box)->setText(QStringLiteral("15.5"));
        save(*w);
        QVERIFY(s.prompts.seen.isEmpty());
        const auto rows = s.db().select(sql);
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows[0].at(0).toDouble(), 15.5);
    }

    // An officer typed is stored only as its look-up found it: a code no
    // employee has opens the picker, and the picker closed empties the box
    // and stops Save, which stores nothing.
    void anOfficerIsStoredOnlyAsLookedUp_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        QTest::addColumn<QString>("shown");
        // nobody matches no employee, so Save opens the picker. No dialog handler is queued, and
        // the picker comes back without a choice, emptying the box. A found code is stored in
        // capitals.
        QTest::newRow("receiving officer nobody has") << "txtRO" << "lblRO" << "nobody" << "" << "";
        QTest::newRow("validating officer nobody has") << "txtVO" << "lblVO" << "nobody" << "" << "";
        QTest::newRow("receiving officer found") << "txtRO" << "lblRO" << "clerk02" << "CLERK02" << "Jose Rizal";
    }
    void anOfficerIsStoredOnlyAsLookedUp()
    {
        QFETCH(QString, box);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        AdminScene s(site(QString()));
        storeOfficersAndMarkups(s.db(), false);
        const QStringList before = snapshot(s.db(), kSavedTables);
        auto w = openSettings();
        admintest::showActive(w.get());
        typeInto(w.get(), box, typed);
        save(*w);
        // The box shows what was stored, or empty after the picker closed, and the name label
        // follows it.
        QCOMPARE(text(w.get(), box), stored);
        QCOMPARE(text(w.get(), name), shown);
        if (stored.isEmpty()) {
            // Exactly one dialog appeared: the picker. No message prompt comes with it.
            QCOMPARE(s.prompts.dialogsSeen.size(), 1); // the picker, closed
            QVERIFY(w->result() != int(QDialog::Accepted));
            QCOMPARE(snapshot(s.db(), kSavedTables), before);
            return;
        }
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // txtRO is stored as SignatoryType 1.
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT EmployeeID FROM tbInvSignatory WHERE SignatoryType = 1"))
                     .toString(),
                 stored);
    }

    void officersAreLookedUp()
    {
        AdminScene s(site(QString()));
        storeOfficersAndMarkups(s.db(), false);
        auto w = openSettings();
        admintest::showActive(w.get());
        // A code typed in small letters is an employee's: found at once.
        typeInto(w.get(), QStringLiteral("txtRO"), QStringLiteral("admin"));
        // Enter runs the look-up at once: the code is upper-cased, the name is filled in and the
        // focus moves to txtVO.
        QTest::keyClick(control(w.get(), QStringLiteral("txtRO")), Qt::Key_Return);
        QCOMPARE(text(w.get(), QStringLiteral("txtRO")), QStringLiteral("ADMIN"));
        QCOMPARE(text(w.get(), QStringLiteral("lblRO")), QStringLiteral("Ana Santos"));
        QCOMPARE(w->focusWidget(), control(w.get(), QStringLiteral("txtVO")));
        // No such employee: the picker, its choice taken.
        QString picked;
        // The queued handler answers the next dialog. It records the dialog's object name and
        // presses ok, taking what the picker offers for "mar", which here is CLERK01.
        s.prompts.dialogs.enqueue([&picked](QDialog* picker) {
            picked = picker->objectName();
            static_cast<app::frmDispenser*>(picker)->ok();
            return picker->result();
        });
        typeInto(w.get(), QStringLiteral("txtVO"), QStringLiteral("mar"));
        control<QPushButton>(w.get(), QStringLiteral("cmdVO"))->click();
        QCOMPARE(picked, QStringLiteral("frmDispenser"));
        QCOMPARE(text(w.get(), QStringLiteral("txtVO")), QStringLiteral("CLERK01"));
        QCOMPARE(text(w.get(), QStringLiteral("lblVO")), QStringLiteral("Maria Marquez"));
        // Closed without a choice: box and name emptied.
        typeInto(w.get(), QStringLiteral("txtRO"), QStringLiteral("nobody"));
        // The queue is empty now, so this picker comes back without a choice, and both the box and
        // its name label are emptied.
        control<QPushButton>(w.get(), QStringLiteral("cmdRO"))->click();
        QCOMPARE(text(w.get(), QStringLiteral("txtRO")), QString());
        QCOMPARE(text(w.get(), QStringLiteral("lblRO")), QString());
        save(*w);
        QVERIFY(s.prompts.seen.isEmpty());
        const auto rows = s.db().select(QStringLiteral("SELECT SignatoryType, EmployeeID FROM tbInvSignatory "
                                                       "ORDER BY SignatoryType"));
        QCOMPARE(int(rows.size()), 2);
        // The emptied receiving officer keeps its row, with a null EmployeeID rather than empty
        // text, so both rows remain.
        QVERIFY(rows[0].isNull(QStringLiteral("EmployeeID")));
        QCOMPARE(rows[1].text(QStringLiteral("EmployeeID")), QStringLiteral("CLERK01"));
        // The shared employee object reads them back as the defaults.
        app::session().Employee->GetDefaultEmployee();
        QCOMPARE(app::session().Employee->ValidatingOfficer, QStringLiteral("Maria Marquez"));
    }

    void systemSettingOpensTheWindowModally()
    {
        AdminScene s(site(QString()));
        // The settings row is stored and read into the session before main.load(), so the main
        // window loads with it.
        fixtures::insert(s.db(), QStringLiteral("tbInvUserSettings"),
                         {{QStringLiteral("UserID"), QStringLiteral("ADMIN")}, {QStringLiteral("isSystemSettings"), 1}});
        app::LoadUserRights(s.db(), app::session(), QStringLiteral("ADMIN"));
        app::frmInvMain main;
        QVERIFY(main.load());
        // The handler runs while the modal window is open. It clicks optAC and saves, so by the
        // time trigger returns, MinimumOrAverage 0 is stored and the session holds ForOrderMode 1.
        s.prompts.dialogs.enqueue([](QDialog* settings) {
            control<QRadioButton>(settings, QStringLiteral("optAC"))->click();
            control<QPushButton>(settings, QStringLiteral("cmdSave"))->click();
            return settings->result();
        });
        main.menuItem(QStringLiteral("mnuSetting"))->trigger();
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        // The menu opened the settings window as a dialog, the only one seen.
        QCOMPARE(s.prompts.dialogsSeen[0]->objectName(), QStringLiteral("frmOptions"));
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT MinimumOrAverage FROM tbHospitalInfo")).toInt(), 0);
        QCOMPARE(app::session().hospital.ForOrderMode, 1);
    }
};

QTEST_MAIN(TestSystemSettings)
#include "tst_system_settings.moc"
