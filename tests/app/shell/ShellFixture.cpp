/*
 * Builds the shell test fixtures on a fresh test database. LoggedIn stores a site, its conversion
 * switch, a user and that user's rights, logs in, and loads the global session the way start-up
 * does. LoadedMainWindow adds a main window loaded for that user. registerEveryWindow puts stub
 * windows and no-op reports into the process-wide registries, and forgetWindows removes them.
 * stateOf and statesOf turn menu items into "name=state" text for direct comparison. LoggedIn's
 * destructor clears session().CurrentUser, so nothing may use the session after it is gone.
 */
#include "ShellFixture.h"

#include "app/Session.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "app/shell/CommandTable.h"
#include "app/shell/StockCardBalance.h"
#include "app/shell/WindowOpener.h"
#include "support/Fixtures.h"

#include <QAction>
#include <QDir>

namespace shelltest {

namespace {
// Each right name the list macros pass in becomes a string literal followed by a comma, which
// fills the list initialisers below.
#define SHELLTEST_NAME(name) QStringLiteral(#name),
const QStringList kTransactionRights{INVENTORY_TRANSACTION_RIGHTS(SHELLTEST_NAME)};
const QStringList kReportRights{INVENTORY_REPORT_RIGHTS(SHELLTEST_NAME)};
#undef SHELLTEST_NAME

// Deletes the user's row first, so calling it again replaces the row instead of adding a second
// one. Each listed column gets 1 if it is granted and 0 otherwise. Granted names that are not
// columns of this table are ignored, which lets one mixed list feed both tables.
void storeRow(db::Database& db, const QString& table, const QString& user, const QStringList& columns,
              const QStringList& granted)
{
    db.exec(QStringLiteral("DELETE FROM %1 WHERE UserID = ?").arg(table), {user});
    QVariantMap row{{QStringLiteral("UserID"), user}};
    for (const QString& c : columns)
        row.insert(c, granted.contains(c) ? 1 : 0);
    fixtures::insert(db, table, row);
}
} // namespace

QStringList allRights()
{
    return kTransactionRights + kReportRights;
}

// The hospital, the user and the rights rows are written before logIn and before the session
// loads, because the loads read them back through the user's connection.
LoggedIn::LoggedIn(const QString& site, bool canConvert, const QString& department, const QStringList& rights)
{
    fixtures::hospital(*t.db, {{QStringLiteral("ClientName"), site}, {QStringLiteral("IsCanConvert"), canConvert ? 1 : 0}});
    fixtures::addUser(*t.db, QStringLiteral("USER01"), department, QStringLiteral("pw"), QStringLiteral("Ana Reyes"));
    storeRights(rights);
    // A failed login aborts the whole test program and does not fail a single case.
    if (!user.logIn(t.spec, QStringLiteral("USER01"), QStringLiteral("pw")))
        qFatal("log-in failed");
    app::Session& s = app::session();
    // Reset before filling, so no values from an earlier fixture remain in the shared session.
    s.reset();
    s.CurrentUser = &user;
    app::LoadHospitalInfo(*user.SQLConnection(), s);
    app::LoadUserRights(*user.SQLConnection(), s, user.EmployeeCode());
    app::LoadUserReportRights(*user.SQLConnection(), s, user.EmployeeCode());
}

// The user is a member of this object, so the session's pointer to it is cleared before the user
// is destroyed.
LoggedIn::~LoggedIn()
{
    app::session().CurrentUser = nullptr;
}

void LoggedIn::storeRights(const QStringList& rights)
{
    storeRow(*t.db, QStringLiteral("tbInvUserSettings"), QStringLiteral("USER01"), kTransactionRights, rights);
    storeRow(*t.db, QStringLiteral("tbInvUserSettingsReport"), QStringLiteral("USER01"), kReportRights, rights);
}

// login is initialised before w, so the session is already loaded when the main window loads.
LoadedMainWindow::LoadedMainWindow(const QString& site, bool canConvert, const QString& department,
                                   const QStringList& rights)
    : login(site, canConvert, department, rights)
{
    if (!w.load())
        qFatal("the main window did not load");
}

void isolate(const QString& folder)
{
    fixtures::isolateSettings(folder);
    // The single-instance lock file goes into the same folder, so test programs do not block one
    // another.
    app::frmInvMain::setInstanceLockPath(QDir(folder).filePath(QStringLiteral("instance.lock")));
}

// The children are parented to the stub and named, so a lookup by object name finds them; they
// stay hidden.
StubWindow::StubWindow(const QStringList& controls)
{
    for (const QString& name : controls) {
        auto* control = new QWidget(this);
        control->setObjectName(name);
        control->hide();
    }
}

// The first pass collects, for each window object, the control names its commands' after-tweaks
// touch, so each stub holds those controls. The second pass registers a stub factory for the
// balance-update window, frmUserSettings and every command's window, except the names in except.
void registerEveryWindow(const QStringList& except)
{
    QHash<QString, QStringList> controls;
    for (const app::shell::WindowCommand& c : app::shell::windowCommands())
        for (const app::shell::Tweak& t : c.after)
            if (!t.control.isEmpty())
                controls[c.object] << t.control;
    QStringList objects{QString::fromLatin1(app::shell::kBalanceUpdateWindow), QStringLiteral("frmUserSettings")};
    for (const app::shell::WindowCommand& c : app::shell::windowCommands())
        objects << c.object;
    for (const QString& name : objects)
        if (!except.contains(name)) {
            const QStringList names = controls.value(name);
            // names is captured by value, so each call of the factory builds a new stub with the
            // same controls.
            app::WindowRegistry::instance().registerWindow(name, [names] { return new StubWindow(names); });
        }
    // These four items get empty actions, so they count as wired without opening anything.
    for (const char* item : {"mnuPriceAll", "mnuClassReport", "cmdForOrder", "cmdExpiring"})
        app::shell::setDirectReport(QLatin1String(item), [] {});
}

void forgetWindows()
{
    app::WindowRegistry::instance().reset();
    // Clearing each of the four with an empty function undoes the no-ops registerEveryWindow set.
    for (const char* item : {"mnuPriceAll", "mnuClassReport", "cmdForOrder", "cmdExpiring"})
        app::shell::setDirectReport(QLatin1String(item), {});
}

// Hidden is checked before enabled, so an item that is both hidden and disabled reads "hidden".
QString stateOf(const QAction* action)
{
    if (!action)
        return QStringLiteral("missing");
    if (!action->isVisible())
        return QStringLiteral("hidden");
    return action->isEnabled() ? QStringLiteral("usable") : QStringLiteral("disabled");
}

} // namespace shelltest

namespace shelltest {

// Only the name before '=' is used, and the expected state is dropped. The result has the same
// form as the expected list and can be compared with it directly.
QStringList statesOf(const app::frmInvMain& w, const QStringList& expected)
{
    QStringList actual;
    for (const QString& e : expected) {
        const QString name = e.section(QLatin1Char('='), 0, 0);
        actual << name + QLatin1Char('=') + stateOf(w.menuItem(name));
    }
    return actual;
}

} // namespace shelltest
