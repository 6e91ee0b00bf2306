#pragma once

#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "app/frmInvMain.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// The sample administrator logged in on a fresh database of a site, with
// the session loaded as start-up loads it, two more users of the program
// and three locations. The prompts are scripted.
struct AdminScene {
    testsupport::TestDb t = testsupport::TestDb::fresh();
    app::clsCurrentUser user;
    testsupport::ScriptedPrompts prompts;

    explicit AdminScene(const QVariantMap& hospital = {})
    {
        fixtures::hospital(*t.db, hospital);
        fixtures::addUser(*t.db, QStringLiteral("ADMIN"), QStringLiteral("00"), QStringLiteral("pw"),
                          QStringLiteral("Ana Santos"));
        setLastName(QStringLiteral("ADMIN"), QStringLiteral("Santos"));
        person(QStringLiteral("CLERK01"), QStringLiteral("Marquez"), QStringLiteral("Maria Marquez"));
        person(QStringLiteral("CLERK02"), QStringLiteral("Rizal"), QStringLiteral("Jose Rizal"));
        location(QStringLiteral("L1"), QStringLiteral("Main Pharmacy"));
        location(QStringLiteral("L2"), QStringLiteral("Ward A"));
        location(QStringLiteral("L3"), QStringLiteral("Central Warehouse"));
        location(QStringLiteral("L9"), QStringLiteral("Closed Store"), QStringLiteral("I"));
        if (!fixtures::logIn(user, t.spec, QStringLiteral("ADMIN"), QStringLiteral("pw")))
            qFatal("log-in failed");
        app::LoadUserReportRights(db(), app::session(), QStringLiteral("ADMIN"));
    }
    ~AdminScene()
    {
        app::WindowRegistry::instance().clear();
        app::session().reset();
    }
    db::Database& db() { return *t.db; }

    // A user of the program with an employee record; no password needed.
    void person(const QString& code, const QString& lastName, const QString& name)
    {
        fixtures::insert(db(), QStringLiteral("tbPasswordMain"),
                         {{QStringLiteral("EmployeeId"), code}, {QStringLiteral("DepartmentID"), QStringLiteral("4")}});
        fixtures::insert(db(), QStringLiteral("tbInvEmployee"),
                         {{QStringLiteral("EmployeeID"), code}, {QStringLiteral("LastName"), lastName},
                          {QStringLiteral("EmployeeName"), name}});
    }
    void setLastName(const QString& code, const QString& lastName)
    {
        db().exec(QStringLiteral("UPDATE tbInvEmployee SET LastName = ? WHERE EmployeeID = ?"), {lastName, code});
    }
    void location(const QString& id, const QString& name, const QString& status = QStringLiteral("A"))
    {
        fixtures::insert(db(), QStringLiteral("tbInvLocation"),
                         {{QStringLiteral("LocationID"), id}, {QStringLiteral("Location"), name},
                          {QStringLiteral("Status"), status}, {QStringLiteral("IsWareHouse"), 0}});
    }
};

namespace admintest {

template <class T = QWidget>
T* control(const QWidget* w, const QString& name)
{
    T* c = w->findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

// The settings store and the single-instance lock of the test program in
// its own folder; a window closing does not end the program.
inline void isolate(const QString& folder)
{
    QApplication::setQuitOnLastWindowClosed(false);
    fixtures::isolateSettings(folder);
    app::frmInvMain::setInstanceLockPath(QDir(folder).filePath(QStringLiteral("instance.lock")));
}

// The window on the screen and active, so focus moves as a user's would.
inline void showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("the window did not become active");
}

// Types into the box as a user would: focus, then the keys.
inline void typeInto(QWidget* w, const QString& box, const QString& text)
{
    auto* edit = control<QLineEdit>(w, box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace admintest
