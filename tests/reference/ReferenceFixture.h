#pragma once

#include "app/CurrentUser.h"
#include "app/PasswordHash.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// A fresh database with a logged-in user at a site, prompts answered from a
// script, and the helpers that drive a window by its controls' names.
namespace reftest {

struct Session {
    testsupport::TestDb t = testsupport::TestDb::fresh();
    app::clsCurrentUser user;
    testsupport::ScriptedPrompts prompts;

    explicit Session(const QString& site = {})
    {
        // One hash for the whole run: hashing is slow on purpose.
        static const QString hash = passwords::hash(QStringLiteral("pw"));
        fixtures::hospital(*t.db, {{QStringLiteral("ClientName"), site}});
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
    ~Session()
    {
        app::WindowRegistry::instance().clear();
        app::session().reset();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    db::Database& db() { return *t.db; }
    void insert(const char* table, const QVariantMap& columns) { fixtures::insert(*t.db, QLatin1String(table), columns); }
    QVariant value(const QString& sql, const db::Params& params = {}) { return t.db->scalar(sql, params); }
    int count(const QString& table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

template <class T = QWidget>
T* control(QWidget* window, const QString& name)
{
    T* c = window->findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

inline bool enabled(QWidget* window, const QString& name)
{
    return control(window, name)->isEnabled();
}

// A push button is clicked with the mouse (the focus moves to it first); a
// check box or option button, whose clickable part is its box and caption,
// as the user clicks it there.
inline void click(QWidget* window, const QString& name)
{
    QAbstractButton* b = control<QAbstractButton>(window, name);
    if (qobject_cast<QPushButton*>(b))
        QTest::mouseClick(b, Qt::LeftButton);
    else
        b->click();
}

// Clicks a button the user can click; a disabled one fails the test.
#define CLICK(window, name)                                                                                    \
    do {                                                                                                       \
        QVERIFY2(reftest::enabled(window, name), qPrintable(QStringLiteral("%1 is disabled").arg(name)));      \
        reftest::click(window, name);                                                                          \
    } while (false)

inline QLineEdit* box(QWidget* window, const QString& name)
{
    return control<QLineEdit>(window, name);
}

inline QString text(QWidget* window, const QString& name)
{
    return box(window, name)->text();
}

// Replaces the box's text as typed; a locked box is filled directly.
inline void type(QWidget* window, const QString& name, const QString& value)
{
    QLineEdit* b = box(window, name);
    b->clear();
    if (b->isReadOnly() || !b->isEnabled()) {
        b->setText(value);
        return;
    }
    // QTest types ASCII only; other letters arrive as a key event's text,
    // as from a keyboard layout that has them.
    for (const QChar c : value) {
        if (c.unicode() < 0x80)
            QTest::keyClick(b, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void enter(QWidget* control)
{
    QTest::keyClick(control, Qt::Key_Return);
}

inline int currentTab(QWidget* window)
{
    return control<QTabWidget>(window, QStringLiteral("tabBuildFile"))->currentIndex();
}

inline QTableView* grid(QWidget* window)
{
    return control<QTableView>(window, QStringLiteral("grdListing"));
}

// The texts of one column of the listing grid, top to bottom.
inline QStringList column(QWidget* window, int c)
{
    QTableView* g = grid(window);
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, c).data().toString();
    return out;
}

// Makes the grid's row with that text in column c the current one.
inline void selectRow(QWidget* window, const QString& value, int c = 1)
{
    QTableView* g = grid(window);
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, c).data().toString() == value) {
            g->setCurrentIndex(g->model()->index(r, c));
            return;
        }
    qFatal("no row %s", qPrintable(value));
}

// Shown and active, so focus moves as the user sees it.
inline void showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window not active");
}

} // namespace reftest
