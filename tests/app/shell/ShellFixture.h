#pragma once

#include "app/CurrentUser.h"
#include "app/frmInvMain.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"

#include <QDialog>
#include <QStringList>

class QAction;

namespace shelltest {

// A logged-in user on a fresh database: the site, its IsCanConvert switch,
// the login department and the rights granted (transaction and report
// columns mixed). The session is loaded as start-up loads it.
struct LoggedIn {
    testsupport::TestDb t = testsupport::TestDb::fresh();
    app::clsCurrentUser user;

    LoggedIn(const QString& site, bool canConvert, const QString& department, const QStringList& rights);
    ~LoggedIn();
    // Rewrites the user's rows of both right tables.
    void storeRights(const QStringList& rights);
};

// The main window of such a user, loaded, with the prompts scripted.
struct LoadedMainWindow {
    LoggedIn login;
    testsupport::ScriptedPrompts prompts;
    app::frmInvMain w;

    LoadedMainWindow(const QString& site, bool canConvert, const QString& department, const QStringList& rights);
};

// Keeps the per-user settings and the single-instance lock of a test
// program inside its own folder.
void isolate(const QString& folder);

// Every right column of both tables.
QStringList allRights();

// A stand-in for a window of a later subsystem: counts its load steps and
// holds hidden controls under the names the commands change.
class StubWindow : public QDialog {
    Q_OBJECT
public:
    explicit StubWindow(const QStringList& controls);
    Q_INVOKABLE void loadWindow() { ++loads; }
    int loads = 0;
};

// Registers a stub for every window the menu commands open (except the
// named ones) and wires the direct reports with no-ops, so that what the
// menus show depends on rights and site only.
void registerEveryWindow(const QStringList& except = {});
// Forgets every registered window and direct report.
void forgetWindows();

// "usable" (shown and enabled), "disabled" (shown, not enabled) or "hidden".
QString stateOf(const QAction* action);
// The states of the items named in "name=state" entries, in the same form.
QStringList statesOf(const app::frmInvMain& w, const QStringList& expected);

} // namespace shelltest
