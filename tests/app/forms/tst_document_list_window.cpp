// The document list brought to the front again: another workstation may
// have saved or deleted documents meanwhile, so it reloads, and the document
// that was current stays current while it is still listed.
#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/DocumentListWindow.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"
#include "support/Windows.h"

#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

// A list of terms of payment standing in for the documents of a list.
class TermsList : public forms::DocumentListWindow {
public:
    TermsList() : DocumentListWindow(Shape{}) { setObjectName(QStringLiteral("frmTermsList")); }
    // What happens while the entry window that Edit opens is open.
    std::function<void()> whileEditing;
    void place(int leftTwips, int topTwips) { placeAt(leftTwips, topTwips); }

protected:
    forms::Listing entries(const db::Dialect&) const override
    {
        return {QStringLiteral("SELECT TermsID, Terms FROM tbInvTerms ORDER BY TermsID"), {},
                {QStringLiteral("Code"), QStringLiteral("Terms")}};
    }
    void onEdit() override
    {
        if (whileEditing)
            whileEditing();
    }
};

QMdiSubWindow* frameOf(QWidget* w)
{
    return qobject_cast<QMdiSubWindow*>(w->parentWidget());
}

QStringList codes(TermsList* list)
{
    QStringList out;
    for (int r = 0; r < list->grid()->model()->rowCount(); ++r)
        out << list->grid()->model()->index(r, 0).data().toString();
    return out;
}

} // namespace

class TestDocumentListWindow : public QObject {
    Q_OBJECT
    testsupport::ScriptedPrompts prompts;
    testsupport::TestDb t = testsupport::TestDb::fresh();
    std::unique_ptr<db::Database> otherStation = t.openAnother();
    app::clsCurrentUser user;
    testsupport::ShownMdiArea room;

private slots:
    void initTestCase()
    {
        fixtures::hospital(*t.db);
        fixtures::addUser(*t.db, QStringLiteral("CLERK01"), QStringLiteral("4"), QStringLiteral("pw"));
        QVERIFY(fixtures::logIn(user, t.spec, QStringLiteral("CLERK01"), QStringLiteral("pw")));
        for (int code : {1, 2, 3})
            fixtures::insert(*t.db, QStringLiteral("tbInvTerms"), {{"TermsID", code}, {"Terms", "T"}});
        QVERIFY(room.open(QSize(1200, 600)));
    }
    void cleanupTestCase()
    {
        room.close();
        app::session().reset();
    }

    void broughtToTheFrontAgainItReloadsKeepingTheCurrentDocument()
    {
        app::WindowRegistry& registry = app::WindowRegistry::instance();
        registry.registerWindow(QStringLiteral("frmTermsList"), [] { return new TermsList; });
        registry.registerWindow(QStringLiteral("frmOther"), [] { return new QWidget; });
        auto* list = static_cast<TermsList*>(registry.prepare(QStringLiteral("frmTermsList"), {}));
        QVERIFY(list);
        registry.show(QStringLiteral("frmTermsList"), app::WindowRegistry::OpenMode::Child);
        QWidget* other = registry.window(QStringLiteral("frmOther"));
        registry.show(QStringLiteral("frmOther"), app::WindowRegistry::OpenMode::Child);
        const auto bringListToTheFront = [&] {
            room.area.setActiveSubWindow(frameOf(other));
            room.area.setActiveSubWindow(frameOf(list));
        };
        room.area.setActiveSubWindow(frameOf(list));
        list->grid()->setCurrentIndex(list->grid()->model()->index(1, 0));
        QCOMPARE(list->cellText(0), QStringLiteral("2"));

        otherStation->exec(QStringLiteral("INSERT INTO tbInvTerms (TermsID, Terms) VALUES (0, 'NEW')"));
        bringListToTheFront();
        QCOMPARE(codes(list), (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(list->cellText(0), QStringLiteral("2")); // still current, one row lower

        otherStation->exec(QStringLiteral("DELETE FROM tbInvTerms WHERE TermsID = 2"));
        bringListToTheFront();
        QCOMPARE(codes(list), (QStringList{"0", "1", "3"}));
        QCOMPARE(list->cellText(0), QStringLiteral("0")); // gone: the first row
        QCOMPARE(prompts.texts(), QStringList());

        // Back from an entry left unsaved (its save refused, say): what the
        // other workstation saved meanwhile shows, on the same row.
        list->grid()->setCurrentIndex(list->grid()->model()->index(2, 0));
        list->whileEditing = [&] {
            otherStation->exec(QStringLiteral("INSERT INTO tbInvTerms (TermsID, Terms) VALUES (4, 'LATER')"));
        };
        list->clickOption(forms::DocumentListWindow::Edit);
        QCOMPARE(codes(list), (QStringList{"0", "1", "3", "4"}));
        QCOMPARE(list->cellText(0), QStringLiteral("3"));
    }

    // A list placed by its load step while its frame is maximised, opened
    // so or opened again, leaves the frame filling the area: no strip of
    // the window beneath shows at its left or under the toolbar.
    void placedWhileMaximisedItStillFillsTheArea_data()
    {
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("opened maximised") << false;
        QTest::newRow("opened again, maximised") << true;
    }
    void placedWhileMaximisedItStillFillsTheArea()
    {
        QFETCH(bool, shownFirst);
        auto* list = new TermsList;
        QMdiSubWindow* frame = room.area.addSubWindow(list);
        if (!shownFirst)
            list->place(200, 100);
        frame->showMaximized();
        if (shownFirst)
            list->place(200, 100);
        QCoreApplication::processEvents();
        QVERIFY(frame->isMaximized());
        QCOMPARE(frame->geometry(), room.area.viewport()->rect());
        delete frame;
    }
};

QTEST_MAIN(TestDocumentListWindow)
#include "tst_document_list_window.moc"
