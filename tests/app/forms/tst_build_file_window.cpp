/*
 * Opens a test maintenance window through the window registry and shell opener, inside an MDI area
 * sized like a small screen, and checks its edit tab. The window, or its subwindow, must lie
 * within the available room, Save and Cancel must stay visible, a long form must scroll its last
 * field fully into view, and Backtab from the first field must move focus out without landing on
 * the scroll area. FormWindow adds the given number of extra boxes after the code, description and
 * status rows, serves a fixed one-row listing, and stores nothing. One SQLite database in a
 * temporary directory serves every row.
 */
#include "app/WindowRegistry.h"
#include "app/forms/BuildFileWindow.h"
#include "app/forms/form_helpers.h"
#include "app/shell/WindowOpener.h"
#include "support/Windows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace app;

namespace {

// A maintenance window with as many fields as asked below the usual three.
class FormWindow : public forms::BuildFileWindow {
public:
    // The last extra box is named txtField<fields-1>, which is the name the test looks up to find
    // the bottom of the form.
    FormWindow(int fields, bool ownWindow)
        : BuildFileWindow({.caption = QStringLiteral("Build File (Test)"), .ownWindow = ownWindow})
    {
        QList<EditRow> rows{codeRow(), descriptionRow(), statusRow()};
        for (int i = 0; i < fields; ++i)
            rows.append({editLabel(10 + i, QStringLiteral("Field %1").arg(i)),
                         {forms::newBox(QStringLiteral("txtField%1").arg(i))}});
        layOutEdit(rows);
    }

protected:
    // The dialect and filter are ignored, and a constant one-row SELECT is returned, so the
    // listing needs no table in the database.
    forms::Listing listing(const db::Dialect&, const forms::ListFilter&) const override
    {
        return {QStringLiteral("SELECT 'A1' AS Code, 'ONE' AS Description"), {},
                {QStringLiteral("Code"), QStringLiteral("Description")}};
    }
    // Any code loads successfully and writing does nothing; the test looks only at layout and
    // focus.
    bool loadRecord(const QString&) override { return true; }
    void writeRecord() override {}
};

// Maps the widget's origin into the ancestor's coordinates and pairs it with the widget's size, so
// comparing against ancestor->rect() tests position, not clipping.
QRect rectIn(QWidget* w, QWidget* ancestor)
{
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

} // namespace

// The maintenance windows on a small screen (1366 x 768 leaves about this
// much inside the main window).
class TestBuildFileWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    testsupport::ShownMdiArea room;
    QMdiArea& area = room.area;

private slots:
    void initTestCase()
    {
        db = db::Database::open(db::ConnectionSpec::sqlite(dir.filePath(QStringLiteral("forms.db"))));
        // 1340 x 560 is the room left inside the main window on a 1366 x 768 screen; opening must
        // succeed.
        QVERIFY(room.open(QSize(1340, 560)));
    }
    void cleanup() { room.close(); }

    void editTabFitsAndKeepsSaveInSight_data()
    {
        QTest::addColumn<int>("fields");
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("short form inside the main window") << 3 << false;
        QTest::newRow("long form inside the main window") << 60 << false;
        QTest::newRow("long form in a window of its own") << 60 << true;
    }
    void editTabFitsAndKeepsSaveInSight()
    {
        QFETCH(int, fields);
        QFETCH(bool, ownWindow);
        WindowRegistry& registry = WindowRegistry::instance();
        db::Database* connection = db.get();
        // The factory captures the row's values and the raw connection pointer by copy and
        // attaches the connection to each new window.
        registry.registerWindow(QStringLiteral("frmForm"), [=] {
            auto* w = new FormWindow(fields, ownWindow);
            w->setActiveConnection(connection);
            return w;
        });
        shell::openWindow(shell::WindowCommand::of(QStringLiteral("mnuForm"), QStringLiteral("frmForm"),
                                                   ownWindow ? WindowRegistry::OpenMode::OwnWindow
                                                             : WindowRegistry::OpenMode::Child));
        QWidget* w = registry.window(QStringLiteral("frmForm"));
        QVERIFY(QTest::qWaitForWindowExposed(w->window()));
        // Clicking cmdOptions(0) must switch tabBuildFile to index 1, the edit tab measured below.
        w->findChild<QPushButton*>(QStringLiteral("cmdOptions(0)"))->click();
        QCOMPARE(w->findChild<QTabWidget*>(QStringLiteral("tabBuildFile"))->currentIndex(), 1);

        if (ownWindow) {
            const QRect frame = w->frameGeometry(), room = w->screen()->availableGeometry();
            QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("%1x%2 at %3,%4 in %5x%6")
                                                          .arg(frame.width())
                                                          .arg(frame.height())
                                                          .arg(frame.x())
                                                          .arg(frame.y())
                                                          .arg(room.width())
                                                          .arg(room.height())));
        } else {
            // A child window's MDI subwindow must fit inside the area's viewport.
            auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            QVERIFY(area.viewport()->rect().contains(sub->geometry()));
        }
        for (const char* button : {"cmdSave", "cmdCancel"}) {
            auto* b = w->findChild<QPushButton*>(QLatin1String(button));
            // Containment checks position only; a non-empty visible region also rules out a button
            // that is covered or clipped away.
            QVERIFY2(w->rect().contains(rectIn(b, w)) && !b->visibleRegion().isEmpty(), button);
        }
        // Fields beyond the window's height scroll into view; a form that
        // fits shows them all at once.
        auto* last = w->findChild<QLineEdit*>(QStringLiteral("txtField%1").arg(fields - 1));
        // Only the 60-field rows must overflow, giving a scroll bar with a positive maximum before
        // the last field is scrolled into view.
        if (fields > 10) {
            auto* scroll = w->findChild<QScrollArea*>();
            QVERIFY(scroll && scroll->verticalScrollBar()->maximum() > 0);
            scroll->ensureWidgetVisible(last);
        }
        QVERIFY(w->rect().contains(rectIn(last, w)));
        // The visible region equal to the full rect means the last field is not even partly
        // clipped.
        QCOMPARE(last->visibleRegion().boundingRect(), last->rect());
        // Back from the first field the keys go to the control before it,
        // in sight: the area that scrolls the fields takes none.
        auto* code = w->findChild<QLineEdit*>(QStringLiteral("txtCode"));
        // The window is made active before focusing so the focus and the Backtab key go to it.
        QApplication::setActiveWindow(w->window());
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != code);
        QVERIFY(!qobject_cast<QScrollArea*>(QApplication::focusWidget()));
    }
};

QTEST_MAIN(TestBuildFileWindow)
#include "tst_build_file_window.moc"
