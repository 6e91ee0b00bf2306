#pragma once

#include "app/CurrentUser.h"
#include "app/Session.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include <QString>
#include <sodium.h>

namespace modeltest {

// A fresh database with a logged-in session on it, as the objects find it
// in the program: the session's connection is their default one, and the
// lookup dialogs search on it. Site and rights are set per test.
struct Session {
    testsupport::TestDb t = testsupport::TestDb::fresh();
    app::clsCurrentUser user;

    explicit Session(const QString& site = {})
    {
        // The log-in's hash at the library's lowest cost, so that each test
        // does not pay for a real one.
        static const QString hash = [] {
            char out[crypto_pwhash_STRBYTES];
            if (sodium_init() < 0
                || crypto_pwhash_str(out, "pw", 2, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0)
                qFatal("cannot hash the test password");
            return QString::fromLatin1(out);
        }();
        fixtures::insert(*t.db, QStringLiteral("tbPasswordMain"),
                         {{QStringLiteral("EmployeeId"), QStringLiteral("CLERK01")},
                          {QStringLiteral("Password"), hash},
                          {QStringLiteral("DepartmentID"), QStringLiteral("4")}});
        if (!user.logIn(t.spec, QStringLiteral("CLERK01"), QStringLiteral("pw")))
            qFatal("log-in failed");
        app::session().reset();
        app::session().CurrentUser = &user;
        app::session().hospital.ClientName = site;
    }
    ~Session() { app::session().reset(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    db::Database& db() { return *t.db; }
    int count(const QString& table) { return t.db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

} // namespace modeltest
