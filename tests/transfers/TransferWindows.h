/*
 * Builds on the stock scene a clerk who is really logged in, with a session filled from the same
 * hospital map the scene was given, so windows can be opened and driven as a user would. The
 * constructor writes the clerk's password, name and grants, logs in, then points the session at
 * that user; the destructor undoes this in reverse, closing report viewers before the registry and
 * session are cleared. `open` fetches a registered window, sets its properties, runs its load step
 * and shows it. The free helpers type into, choose in and leave controls so that their leave-time
 * checks run, and read labels and grid columns back.
 */
#pragma once

// The transfer windows driven as the user drives them: a clerk of the
// warehouse and the pharmacy, prompts and dialogs answered from a script,
// report layouts from the source tree.
#include "TransferScene.h"
#include "../reference/WindowDriver.h"

#include "app/CurrentUser.h"
#include "app/PasswordHash.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/reports/ReportLaunch.h"
#include "app/shared/code_lists.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTableView>

namespace transfertest {

using reftest::box;
using reftest::click;
using reftest::control;
using reftest::enabled;
using reftest::leave;
using reftest::showActive;
using reftest::type;

struct WindowScene : Scene {
    // The session holds a pointer to this member, which is why the scene can be neither copied nor
    // assigned.
    app::clsCurrentUser user;
    testsupport::ScriptedPrompts prompts;

    explicit WindowScene(const QVariantMap& hospital = {}) : Scene(hospital)
    {
        // One hash for the whole run: hashing is slow on purpose.
        static const QString hash = passwords::hash(QStringLiteral("pw"));
        fixtures::insert(db(), QStringLiteral("tbPasswordMain"),
                         {{QStringLiteral("EmployeeId"), Clerk},
                          {QStringLiteral("Password"), hash},
                          {QStringLiteral("DepartmentID"), QStringLiteral("4")}});
        fixtures::insert(db(), QStringLiteral("tbInvEmployee"),
                         {{QStringLiteral("EmployeeID"), Clerk}, {QStringLiteral("EmployeeName"), QStringLiteral("ANA CLERK")}});
        // Only the warehouse and the pharmacy are granted; the emergency room and ward 3 stay
        // closed to the clerk.
        for (const QString& location : {Warehouse, Pharmacy})
            fixtures::insert(db(), QStringLiteral("tbInvUserLocation"),
                             {{QStringLiteral("UserID"), Clerk}, {QStringLiteral("LocationID"), location}});
        if (!user.logIn(t.spec, Clerk, QStringLiteral("pw")))
            qFatal("log-in failed");
        app::Session& s = app::session();
        // Reset first so nothing set by an earlier test survives into this one.
        s.reset();
        s.CurrentUser = &user;
        s.LocationAccess = QStringLiteral("A");
        s.settings.DefaultLocation = Warehouse;
        s.hospital.CompanyName = QStringLiteral("Test Hospital");
        s.hospital.CompanyAddress = QStringLiteral("1 Test Street");
        // Only the keys named below reach the session: ClientName as text, the rest true when
        // their integer value is nonzero. Any other key is ignored here, though the scene still
        // wrote it to the hospital row.
        for (auto it = hospital.begin(); it != hospital.end(); ++it) {
            if (it.key() == QLatin1String("ClientName"))
                s.hospital.ClientName = it.value().toString();
            const bool on = it.value().toInt() != 0;
            if (it.key() == QLatin1String("IsCanConvert"))
                s.hospital.IsCanConvert = on;
            if (it.key() == QLatin1String("isWDPerLocation"))
                s.hospital.isWDPerLocation = on;
            if (it.key() == QLatin1String("isWDNumberEntered"))
                s.hospital.isWDNumberEntered = on;
            if (it.key() == QLatin1String("IsWDEntered"))
                s.hospital.IsWDEntered = on;
            if (it.key() == QLatin1String("IsApproveCorrection"))
                s.hospital.IsApproveCorrection = on;
            if (it.key() == QLatin1String("IsUpdateWDPostingDate"))
                s.hospital.IsUpdateWDPostingDate = on;
        }
        // Points the report lookup at the tree's reports folder, e.g. "/src" in
        // INVENTORY_SOURCE_DIR gives "/src/reports".
        qputenv("INVENTORY_REPORTS",
                QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("reports")).toUtf8());
    }
    ~WindowScene()
    {
        // Viewers are gathered behind QPointer first, so one that is already gone when deleting
        // another leaves a null pointer, and deleting null does nothing.
        QList<QPointer<QWidget>> viewers;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("app::frmReportViewer"))
                viewers << top;
        for (const QPointer<QWidget>& viewer : viewers)
            delete viewer.data();
        // These resets run after the viewers are gone.
        app::CurrentReport().reset();
        app::WindowRegistry::instance().clear();
        app::session().reset();
    }
    WindowScene(const WindowScene&) = delete;
    WindowScene& operator=(const WindowScene&) = delete;

    // The window of that name with its values set, its load step run, shown.
    template <class T = QWidget>
    T* open(const QString& name, const QList<QPair<const char*, QVariant>>& values = {})
    {
        // Null for a name nobody registered, which ends the run.
        QWidget* w = app::WindowRegistry::instance().window(name);
        if (!w)
            qFatal("%s is not registered", qPrintable(name));
        // Properties are set before the load step so that it sees them.
        for (const auto& [property, value] : values)
            w->setProperty(property, value);
        QMetaObject::invokeMethod(w, "loadWindow");
        showActive(w);
        // Null when the window is not a T.
        return qobject_cast<T*>(w);
    }

    int logLines(const QString& text)
    {
        // Counts only log rows whose text matches exactly.
        return int(number(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLog WHERE LogText = ?"), {text}));
    }
};

inline QComboBox* combo(QWidget* w, const char* name)
{
    return control<QComboBox>(w, QLatin1String(name));
}

// Chooses the location and leaves the list for `next`, so its check runs.
inline void chooseLocation(QWidget* w, const char* list, const QString& code, const char* next)
{
    app::selectComboCode(combo(w, list), code);
    // Leaving the list for `next` is what triggers its check; selecting alone does not.
    leave(combo(w, list), control(w, QLatin1String(next)));
}

// Types into a box and leaves it for another, so its check runs.
inline void enterBox(QWidget* w, const char* name, const QString& value, const char* next)
{
    type(w, QLatin1String(name), value);
    leave(box(w, QLatin1String(name)), control(w, QLatin1String(next)));
}

inline QString label(QWidget* w, const char* name)
{
    return control<QLabel>(w, QLatin1String(name))->text();
}

// The texts of one column of a grid, top to bottom.
inline QStringList column(QTableView* grid, int c)
{
    QStringList out;
    // Reads each row of the first column level (default parent) in display role, as text.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

} // namespace transfertest
