#pragma once

#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/frmInvMain.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"
#include "tools/SampleData.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// The program as a new user meets it: the sample hospital, logged in as
// ADMIN, its main window shown at the size a 1366 x 768 screen leaves it.
struct SampleProgram {
    QTemporaryDir folder;
    TestDb t;
    app::clsCurrentUser user;
    std::unique_ptr<app::frmInvMain> main;

    // False when the log-in or the main window's load failed.
    bool start(const QSize& size)
    {
        fixtures::isolateProgram(folder.path());
        t = TestDb::fresh();
        sampledata::load(*t.db);
        if (!fixtures::logIn(user, t.spec, QStringLiteral("ADMIN"), QStringLiteral("admin")))
            return false;
        ScriptedPrompts quiet;
        main = std::make_unique<app::frmInvMain>();
        if (!main->load())
            return false;
        main->resize(size);
        main->show();
        return true;
    }

    QMdiArea* area() const { return main->mdiArea(); }
    QMdiSubWindow* front() const { return area()->activeSubWindow(); }

    // The window its menu item opens, as the frame it shows in.
    QMdiSubWindow* openByMenu(const QString& item)
    {
        main->menuItem(item)->trigger();
        QCoreApplication::processEvents();
        return front();
    }

    // Every window inside the main window closed, as by its title bar.
    void closeEveryInnerWindow()
    {
        for (QMdiSubWindow* sub : area()->subWindowList())
            sub->close();
        QCoreApplication::processEvents();
    }

    void stop()
    {
        main->hide();
        main.reset();
        app::session().reset();
    }
};

} // namespace testsupport
