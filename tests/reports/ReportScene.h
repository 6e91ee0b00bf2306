#pragma once

// The report windows driven as a clerk drives them, with the launch
// recorded instead of rendered: a warehouse (18), a pharmacy (19, the
// clerk's default), an emergency room that keeps no stock (20) and a vault
// of inventory type "N" (21); three purchase types, two item classes (the
// drugs the starter), suppliers 101 "ACME PHARMA", 102 "ACME SUPPLIES" and
// 103 "BETA MEDICAL", the items 1001 "AMOXICILLIN 500MG" and 1002
// "AMPICILLIN 250MG" at the pharmacy and 1003 "PARACETAMOL 500MG" at the
// warehouse; the prompts scripted.
#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/shell/CommandTable.h"
#include "app/shell/WindowOpener.h"
#include "reports/ReportDialog.h"
#include "support/ClerkSession.h"
#include "support/Fixtures.h"
#include "support/ReceivingFixtures.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace reportstest {

inline const QString Warehouse = QStringLiteral("18");
inline const QString Pharmacy = QStringLiteral("19");
inline const QString Emergency = QStringLiteral("20");
inline const QString Vault = QStringLiteral("21");

struct ReportScene {
    testsupport::TestDb t = testsupport::TestDb::fresh();
    app::clsCurrentUser user;
    testsupport::ScriptedPrompts prompts;
    testsupport::RecordingLauncher launcher;

    ReportScene()
    {
        const struct {
            const char *id, *name;
            int warehouse, dispensing;
            const char* type;
        } locations[] = {{"18", "WAREHOUSE", 0, 1, ""},
                         {"19", "PHARMACY", 1, 0, ""},
                         {"20", "EMERGENCY ROOM", 1, 1, ""},
                         {"21", "NARCOTICS VAULT", 0, 1, "N"}};
        for (const auto& l : locations)
            fixtures::insert(db(), QStringLiteral("tbInvLocation"),
                             {{"LocationID", l.id}, {"Location", l.name}, {"IsWareHouse", l.warehouse},
                              {"isDispensingArea", l.dispensing}, {"InventoryType", l.type}, {"Status", "A"}});
        const struct {
            int id;
            const char* name;
        } types[] = {{1, "REGULAR PURCHASE"}, {2, "EMERGENCY PURCHASE"}, {3, "FREE GOODS"}};
        for (const auto& p : types)
            fixtures::insert(db(), QStringLiteral("tbInvPurchaseType"), {{"PU_ID", p.id}, {"TransType", p.name}});
        fixtures::insert(db(), QStringLiteral("tbInvClassification"),
                         {{"ItemClassificationID", "01"}, {"ItemClassificationName", "DRUGS AND MEDICINES"},
                          {"Status", "A"}, {"Starter", 1}});
        fixtures::insert(db(), QStringLiteral("tbInvClassification"),
                         {{"ItemClassificationID", "02"}, {"ItemClassificationName", "MEDICAL SUPPLIES"}, {"Status", "A"}});
        fixtures::addSupplier(db(), QStringLiteral("101"), QStringLiteral("ACME PHARMA"));
        fixtures::addSupplier(db(), QStringLiteral("102"), QStringLiteral("ACME SUPPLIES"));
        fixtures::addSupplier(db(), QStringLiteral("103"), QStringLiteral("BETA MEDICAL"));
        const struct {
            const char *id, *name, *location;
        } items[] = {{"1001", "AMOXICILLIN 500MG", "19"}, {"1002", "AMPICILLIN 250MG", "19"}, {"1003", "PARACETAMOL 500MG", "18"}};
        for (const auto& i : items) {
            fixtures::addItem(db(), QLatin1String(i.id), {{"ItemName", i.name}});
            fixtures::keepAt(db(), QLatin1String(i.location), QLatin1String(i.id));
        }
        db().exec(QStringLiteral("UPDATE tbInvMaster SET ItemNameFold = inv_fold(ItemName)"));
        testsupport::logInClerk(db(), t.spec, user, {}, {Warehouse, Pharmacy});
        app::Session& s = app::session();
        s.settings.DefaultLocation = Pharmacy;
        s.ServerDate = QDateTime(QDate(2024, 3, 20), QTime(8, 30));
        s.hospital.ForOrderMode = 1;
    }
    ~ReportScene() { testsupport::closeWindowsAndLogOut(); }
    ReportScene(const ReportScene&) = delete;
    ReportScene& operator=(const ReportScene&) = delete;

    db::Database& db() { return *t.db; }

    // Between the rows of a table: another site, no window left, nothing
    // recorded.
    void startOver(const QString& site)
    {
        app::WindowRegistry::instance().clear();
        app::session().hospital.ClientName = site;
        app::session().hospital.ForOrderMode = 1;
        app::session().LocationAccess = QStringLiteral("A");
        launcher.prepared.clear();
        launcher.shown.clear();
        launcher.steps.clear();
        prompts.seen.clear();
        prompts.dialogsSeen.clear();
    }

    // Runs the menu item's command at the session's site. `drive` works the
    // window once its opener has set it up: a modal one inside its loop,
    // shown and active; a modeless one once shown. A modal window that
    // `drive` leaves open is closed as the user closes it.
    QWidget* run(const QString& item, const std::function<void(reports::ReportDialog*)>& drive = {})
    {
        const app::shell::WindowCommand* command = app::shell::windowCommandFor(item, app::session().hospital.ClientName);
        if (!command)
            qFatal("%s opens no window here", qPrintable(item));
        // A window open already comes to the front in place, whatever the
        // command's mode.
        app::WindowRegistry& registry = app::WindowRegistry::instance();
        const bool open = registry.exists(command->object) && registry.window(command->object)->isVisible();
        const bool modal = command->mode == app::WindowRegistry::OpenMode::Modal && !open;
        if (modal)
            prompts.dialogs.enqueue([drive](QDialog* d) {
                d->show();
                d->activateWindow();
                if (!QTest::qWaitForWindowActive(d))
                    qWarning("the window did not become active");
                QApplication::processEvents(); // the activation gives the first control the focus
                if (drive)
                    drive(qobject_cast<reports::ReportDialog*>(d));
                if (d->isVisible())
                    d->reject();
                return d->result();
            });
        QWidget* w = app::shell::openWindow(*command);
        if (w && !modal) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                qWarning("the window did not become active");
            QApplication::processEvents();
            if (drive)
                drive(qobject_cast<reports::ReportDialog*>(w));
        }
        return w;
    }
};

template <class T = QWidget>
T* control(QWidget* window, const QString& name)
{
    T* c = window->findChild<T*>(name);
    if (!c)
        qFatal("%s has no control %s", qPrintable(window->objectName()), qPrintable(name));
    return c;
}

// Sets the window's controls as the user would leave them: "name=value",
// a check box or option "1" or "0", a date "yyyy-MM-dd", a combo the code of
// its entry, a box its text.
inline void setControls(QWidget* window, const QStringList& settings)
{
    for (const QString& setting : settings) {
        const QString name = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        QWidget* c = control(window, name);
        if (auto* check = qobject_cast<QAbstractButton*>(c))
            check->setChecked(value == QLatin1String("1"));
        else if (auto* date = qobject_cast<QDateEdit*>(c))
            date->setDate(QDate::fromString(value, Qt::ISODate));
        else if (auto* combo = qobject_cast<QComboBox*>(c))
            combo->setCurrentIndex(combo->findData(value));
        else if (auto* box = qobject_cast<QLineEdit*>(c))
            box->setText(value);
        else
            qFatal("cannot set %s", qPrintable(name));
    }
}

// Moves the focus from one control to another as the user does, so that
// the check of the control left runs.
inline void leave(QWidget* from, QWidget* to)
{
    from->setFocus();
    QApplication::processEvents();
    to->setFocus();
    QApplication::processEvents();
}

inline void click(QWidget* window, const QString& button)
{
    control<QPushButton>(window, button)->click();
    QApplication::processEvents();
}

} // namespace reportstest
