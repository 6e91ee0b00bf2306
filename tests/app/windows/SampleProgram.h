#pragma once

#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/forms/DocumentListWindow.h"
#include "app/frmInvMain.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"
#include "tools/SampleData.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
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

    QMdiArea* area() const { return main->mdiArea(); }
    QMdiSubWindow* front() const { return area()->activeSubWindow(); }

    // The window its menu item opens, as the frame it shows in.
    QMdiSubWindow* openByMenu(const QString& item)
    {
        main->menuItem(item)->trigger();
        QCoreApplication::processEvents();
        return front();
    }

    // The document list of the menu item, the row whose recordColumn holds
    // the record made current, Edit pressed (or New, for record 0): `play`
    // runs in the entry window as it opens modally, which is closed after
    // unless play closed it.
    void editDocument(const QString& menuItem, int recordColumn, qint64 record, ScriptedPrompts& prompts,
                      const std::function<void(QDialog*)>& play)
    {
        auto* list = qobject_cast<forms::DocumentListWindow*>(openByMenu(menuItem)->widget());
        QVERIFY(list);
        if (record > 0) {
            QAbstractItemModel* m = list->grid()->model();
            int row = 0;
            while (row < m->rowCount() && m->index(row, recordColumn).data().toLongLong() != record)
                ++row;
            QVERIFY2(row < m->rowCount(), "the record is listed");
            list->grid()->setCurrentIndex(m->index(row, recordColumn));
        }
        bool played = false;
        prompts.dialogs.enqueue([&](QDialog* d) {
            d->show();
            QApplication::setActiveWindow(d);
            play(d);
            played = true;
            if (d->isVisible())
                d->reject();
            return d->result();
        });
        list->clickOption(record > 0 ? forms::DocumentListWindow::Edit : forms::DocumentListWindow::New);
        QVERIFY(played);
    }

    // Every window inside the main window closed, as by its title bar.
    void closeEveryInnerWindow()
    {
        for (QMdiSubWindow* sub : area()->subWindowList())
            sub->close();
        QCoreApplication::processEvents();
    }

    void stop()
    {
        main->hide();
        main.reset();
        app::session().reset();
    }
};

} // namespace testsupport
