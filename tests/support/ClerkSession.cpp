/*
 * Sets up the logged-in clerk that the window tests run as, and tears it down again. logInClerk
 * writes the hospital row, a password row and one location grant per location, then logs the clerk
 * in through the given user. Only after that does it reset the shared session and fill it with the
 * site, company details, location access and the report folder. closeWindowsAndLogOut undoes this:
 * it drops report viewers, the current report, every registered window and the session. openLoaded
 * and userLogLines are what tests use between those two calls, to open a window and to count
 * user-log rows.
 */
#include "support/ClerkSession.h"

#include "app/CurrentUser.h"
#include "app/PasswordHash.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/reports/ReportLaunch.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

namespace testsupport {

void logInClerk(db::Database& db, const db::ConnectionSpec& spec, app::clsCurrentUser& user, const QString& site,
                const QStringList& locations)
{
    // One hash for the whole run: hashing is slow on purpose.
    static const QString hash = passwords::hash(QStringLiteral("pw"));
    fixtures::hospital(db, {{QStringLiteral("ClientName"), site}});
    fixtures::insert(db, QStringLiteral("tbPasswordMain"),
                     {{QStringLiteral("EmployeeId"), QStringLiteral("CLERK01")},
                      {QStringLiteral("Password"), hash},
                      {QStringLiteral("DepartmentID"), QStringLiteral("4")}});
    for (const QString& location : locations)
        fixtures::insert(db, QStringLiteral("tbInvUserLocation"),
                         {{QStringLiteral("UserID"), QStringLiteral("CLERK01")},
                          {QStringLiteral("LocationID"), location}});
    // A failed log-in stops the whole test run, because no window test can mean anything without a
    // user.
    if (!user.logIn(spec, QStringLiteral("CLERK01"), QStringLiteral("pw")))
        qFatal("log-in failed");
    app::Session& s = app::session();
    // The reset comes before the assignments so that nothing from an earlier test survives into
    // this one.
    s.reset();
    s.CurrentUser = &user;
    s.hospital.ClientName = site;
    s.hospital.CompanyName = QStringLiteral("Test Hospital");
    s.hospital.CompanyAddress = QStringLiteral("1 Test Street");
    s.LocationAccess = QStringLiteral("A");
    // Report layouts are read from the reports folder under INVENTORY_SOURCE_DIR.
    qputenv("INVENTORY_REPORTS",
            QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("reports")).toUtf8());
}

void closeWindowsAndLogOut()
{
    // Viewers are gathered before any is deleted. A viewer owned by another one goes when its
    // owner goes, so its QPointer then reads null, and deleting null does nothing.
    QList<QPointer<QWidget>> viewers;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("app::frmReportViewer"))
            viewers << top;
    for (const QPointer<QWidget>& viewer : viewers)
        delete viewer.data();
    app::CurrentReport().reset();
    app::WindowRegistry::instance().clear();
    app::session().reset();
}

QWidget* openLoaded(const QString& name)
{
    QWidget* w = app::WindowRegistry::instance().window(name);
    if (!w)
        qFatal("%s is not registered", qPrintable(name));
    // The load step has to run before show, as it would when the program opens the window.
    app::WindowRegistry::runLoadStep(w);
    w->show();
    return w;
}

int userLogLines(db::Database& db, const QString& text)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLog WHERE LogText = ?"), {text}).toInt();
}

} // namespace testsupport
