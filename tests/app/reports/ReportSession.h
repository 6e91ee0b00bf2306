#pragma once

#include "app/CurrentUser.h"
#include "support/TestDb.h"

#include <QString>

// A logged-in session for the report tests: a fresh database with the
// hospital row of the given site, the user CLERK01 logged in, the session's
// report folder set, and the reports root pointed at `reportsRoot`.
struct ReportSession {
    testsupport::TestDb t = testsupport::TestDb::fresh();
    app::clsCurrentUser user;

    ReportSession(const QString& site, const QString& reportsRoot);
    ~ReportSession();
    ReportSession(const ReportSession&) = delete;
    ReportSession& operator=(const ReportSession&) = delete;

    db::Database& db() { return *user.SQLConnection(); }
};

// tests/app/reports/layouts and the program's reports/ folder.
QString testLayoutsRoot();
QString programReportsRoot();
