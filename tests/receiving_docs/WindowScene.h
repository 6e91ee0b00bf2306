#pragma once

// The receiving windows driven as the user drives them: a logged-in clerk
// with the pharmacy and the emergency room as his locations, prompts
// answered from a script, report layouts from the source tree.
#include "PostingScene.h"
#include "../reference/ReferenceFixture.h"

#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/reports/ReportLaunch.h"
#include "support/ClerkSession.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTableView>

namespace postingtest {

struct WindowScene : Scene {
    app::clsCurrentUser user;
    testsupport::ScriptedPrompts prompts;

    explicit WindowScene(const QString& site = {})
    {
        testsupport::logInClerk(db(), t.spec, user, site, {Pharmacy, Emergency});
    }
    ~WindowScene() { testsupport::closeWindowsAndLogOut(); }

    // The window object of that name, its load step run, shown.
    template <class T = QWidget>
    T* open(const QString& name)
    {
        return testsupport::openLoaded<T>(name);
    }

    int logLines(const QString& text) { return testsupport::userLogLines(db(), text); }
};

using reftest::click;
using reftest::control;
using reftest::enabled;

// The texts of one column of a grid, top to bottom.
inline QStringList column(QTableView* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

} // namespace postingtest
