#pragma once

#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/frmInvMain.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"
#include "tools/SampleData.h"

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

    void stop()
    {
        main->hide();
        main.reset();
        app::session().reset();
    }
};

} // namespace testsupport
