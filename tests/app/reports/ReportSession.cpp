/*
 * Sets up the logged-in session that the report tests share, and exposes the two roots that report
 * layouts are read from. The constructor writes the hospital row and a clerk, logs in, and then
 * points the global session, its report folder and the reports root variable at them. The
 * destructor clears those global pointers again so that no later code reaches the destroyed user.
 */
#include "ReportSession.h"

#include "app/Session.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "app/reports/ReportLaunch.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QMdiArea>

ReportSession::ReportSession(const QString& site, const QString& reportsRoot)
{
    fixtures::hospital(*t.db, {{QStringLiteral("ClientName"), site},
                               {QStringLiteral("Company"), QStringLiteral("NORTHGATE VALLEY MEDICAL CENTER")},
                               {QStringLiteral("Address1"), QStringLiteral("1200 Meridian Avenue")}});
    fixtures::addUser(*t.db, QStringLiteral("CLERK01"), QStringLiteral("4"), QStringLiteral("pw"), QStringLiteral("Maria Santos"));
    // Nothing in the report tests can run without a logged-in user, so a failed log-in stops the
    // whole program at once.
    if (!user.logIn(t.spec, QStringLiteral("CLERK01"), QStringLiteral("pw")))
        qFatal("log-in failed");
    // The session is reset before CurrentUser is set, because a reset after it would clear the
    // pointer again.
    app::session().reset();
    app::session().CurrentUser = &user;
    // Reads the hospital row just written into the session, so company and address texts on the
    // reports come from it.
    app::LoadHospitalInfo(*user.SQLConnection(), app::session());
    // With an empty site the folder is "REPORTS_", the name that the missing-layout message shows.
    app::session().ReportFolder = QStringLiteral("REPORTS_") + site;
    // Reports are looked up under this root, so each test can change it.
    qputenv("INVENTORY_REPORTS", reportsRoot.toUtf8());
}

ReportSession::~ReportSession()
{
    app::CurrentReport().reset();
    app::WindowRegistry::instance().setMdiArea(nullptr);
    // The user is a member that dies with this object, so the global pointer to it is cleared
    // here.
    app::session().CurrentUser = nullptr;
}

QString testLayoutsRoot()
{
    return QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("tests/app/reports/layouts"));
}

QString programReportsRoot()
{
    return QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("reports"));
}
