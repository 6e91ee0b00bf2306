#pragma once

#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include <QMdiArea>
#include <QtTest>

// A fresh database with one logged-in user of this program, the session on
// its connection. The shared dialogs are forgotten at the end, so each case
// starts with new windows.
struct LoggedIn {
    testsupport::TestDb t = testsupport::TestDb::fresh();
    app::clsCurrentUser user;

    explicit LoggedIn(const QString& code = QStringLiteral("CLERK01"))
    {
        fixtures::hospital(*t.db);
        fixtures::addUser(*t.db, code, QStringLiteral("4"), QStringLiteral("pw"));
        if (!user.logIn(t.spec, code, QStringLiteral("pw")))
            qFatal("log-in failed");
        app::session().reset();
        app::session().CurrentUser = &user;
    }
    ~LoggedIn()
    {
        app::WindowRegistry::instance().clear();
        app::session().reset();
    }
    db::Database& db() { return *t.db; }
    void insert(const char* table, const QVariantMap& columns)
    {
        fixtures::insert(*t.db, QLatin1String(table), columns);
    }
};
