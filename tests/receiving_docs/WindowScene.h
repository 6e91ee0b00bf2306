#pragma once

// The receiving windows driven as the user drives them: a logged-in clerk
// with the pharmacy and the emergency room as his locations, prompts
// answered from a script, report layouts from the source tree.
#include "PostingScene.h"
#include "../reference/ReferenceFixture.h"

#include "app/CurrentUser.h"
#include "app/PasswordHash.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/reports/ReportLaunch.h"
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
        // One hash for the whole run: hashing is slow on purpose.
        static const QString hash = passwords::hash(QStringLiteral("pw"));
        fixtures::hospital(db(), {{QStringLiteral("ClientName"), site}});
        fixtures::insert(db(), QStringLiteral("tbPasswordMain"),
                         {{QStringLiteral("EmployeeId"), QStringLiteral("CLERK01")},
                          {QStringLiteral("Password"), hash},
                          {QStringLiteral("DepartmentID"), QStringLiteral("4")}});
        for (const QString& location : {Pharmacy, Emergency})
            fixtures::insert(db(), QStringLiteral("tbInvUserLocation"),
                             {{QStringLiteral("UserID"), QStringLiteral("CLERK01")},
                              {QStringLiteral("LocationID"), location}});
        if (!user.logIn(t.spec, QStringLiteral("CLERK01"), QStringLiteral("pw")))
            qFatal("log-in failed");
        app::Session& s = app::session();
        s.reset();
        s.CurrentUser = &user;
        s.hospital.ClientName = site;
        s.hospital.CompanyName = QStringLiteral("Test Hospital");
        s.hospital.CompanyAddress = QStringLiteral("1 Test Street");
        s.LocationAccess = QStringLiteral("A");
        qputenv("INVENTORY_REPORTS",
                QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("reports")).toUtf8());
    }
    ~WindowScene()
    {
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

    // The window object of that name, its load step run, shown.
    template <class T = QWidget>
    T* open(const QString& name)
    {
        QWidget* w = app::WindowRegistry::instance().window(name);
        if (!w)
            qFatal("%s is not registered", qPrintable(name));
        QMetaObject::invokeMethod(w, "loadWindow");
        w->show();
        return qobject_cast<T*>(w);
    }

    int logLines(const QString& text)
    {
        return int(number(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLog WHERE LogText = ?"), {text}));
    }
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
