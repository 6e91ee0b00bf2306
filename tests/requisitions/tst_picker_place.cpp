// The requisition-line picker on a desktop whose taskbar takes part of the
// screen (run under a window manager by tests/support/
// under-window-manager.sh): as "View Other Items" and "Hide Other Items"
// make it taller and shorter, it is placed again in the middle of what the
// taskbar leaves, whole, its left where it was, also where the user moved
// it; closed while taller, it opens again as at first, its lines' tick boxes
// in view.
#include "RequisitionScene.h"
#include "support/WindowFrames.h"

#include "app/ScreenFit.h"
#include "app/WindowRegistry.h"
#include "app/shared/GridEntry.h"
#include "requisitions/frmListRIV.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QScreen>
#include <QStyleHints>

using rivtest::Scene;
using testsupport::framed;
using testsupport::moveByTheWindowManager;
using testsupport::realFrame;
using testsupport::settledFrame;
using testsupport::shown;

namespace {

requisitions::frmListRIV* openPicker(Scene& s)
{
    // A requisition of this month whose lines the picker lists, one of them
    // under its generic's row, with names wider than the grid shows at once.
    if (!s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvRIVHeader")).toInt()) {
        s.insert("tbforGeneric", {{"GenericID", "G1"}, {"GenericName", "ANALGESICS"}});
        s.db().exec(QStringLiteral("UPDATE tbInvMaster SET GenericID = 'G1', ItemName = ?, ItemDesc = ? "
                                   "WHERE ItemID = '10001'"),
                    {QStringLiteral("PARACETAMOL 500MG FILM-COATED"),
                     QStringLiteral("100 TABLETS PER PACK IN BLISTERS OF TEN, ORAL")});
        const QDate today = db::fromDb(s.value(QStringLiteral("SELECT %1").arg(s.db().dialect().today()))).date();
        s.requisition(QStringLiteral("19"), today, {Scene::line("10001", 3, 45.5), Scene::line("10003", 2, 12)});
    }
    // Loaded as the order entry loads it, through the window registry.
    QWidget* w = app::WindowRegistry::instance().prepare(
        QStringLiteral("frmListRIV"), {{"EP", false}, {"Title", QStringLiteral("MEDSUPPLY")}, {"PRDate", QDateTime()},
                                       {"LocationID", QStringLiteral("19")}, {"SupplierID", QStringLiteral("101")}});
    app::settleLayouts(w);
    reftest::showActive(w);
    return qobject_cast<requisitions::frmListRIV*>(w);
}

// A click apart from the last, as a user gives it, that changes the
// picker's height.
void clickApart(QWidget* w, QPushButton* button)
{
    const int height = w->height();
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(w->height() != height);
}

// The lines' tick boxes stand at the grid's left, as the user needs them to
// choose lines.
bool ticksInView(QWidget* w)
{
    QTableView* grid = rivtest::control<app::GridEntry>(w, QStringLiteral("flexMSHDetails"))->view();
    return grid->horizontalScrollBar()->value() == 0 && !grid->isColumnHidden(0)
           && grid->columnViewportPosition(0) == 0;
}

} // namespace

class TestPickerPlace : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display and a window manager");
        app::keepWindowsOnScreen();
    }

    void thePickerStaysInTheMiddleOfTheAreaAsItGrowsAndShrinks()
    {
        Scene s;
        auto* w = openPicker(s);
        QVERIFY(framed(w));
        QVERIFY(ticksInView(w));
        const QRect area = w->screen()->availableGeometry();
        QVERIFY2(area.height() < w->screen()->geometry().height(), "the desktop has no taskbar");
        auto* cmdOpen = rivtest::control<QPushButton>(w, QStringLiteral("cmdOpen"));
        const QRect opened = realFrame(w);
        for (const QString& caption : {QStringLiteral("Hide Other Items"), QStringLiteral("View Other Items"),
                                       QStringLiteral("Hide Other Items"), QStringLiteral("View Other Items")}) {
            clickApart(w, cmdOpen);
            QCOMPARE(cmdOpen->text(), caption);
            const QRect frame = settledFrame(w);
            const QString at = QStringLiteral("after \"%1\" became \"%2\": %3 in %4")
                                   .arg(caption == QLatin1String("Hide Other Items") ? QStringLiteral("View Other Items")
                                                                                     : QStringLiteral("Hide Other Items"),
                                        caption, shown(frame), shown(area));
            QVERIFY2(area.contains(frame), qPrintable(at));
            QVERIFY2(qAbs(frame.center().y() - area.center().y()) <= 1, qPrintable(at));
            QVERIFY2(frame.left() == opened.left(), qPrintable(at));
        }
    }

    // Moved by the user, the picker keeps its left as it grows, its top in
    // the middle; closed grown, it opens again as it opened at first: its
    // other items hidden, as high as designed, centred.
    void aMovedPickerKeepsItsLeftAndOpensAgainAsDesigned()
    {
        Scene s;
        auto* w = openPicker(s);
        QVERIFY(framed(w));
        const QRect opened = settledFrame(w);
        const QRect area = w->screen()->availableGeometry();
        auto* cmdOpen = rivtest::control<QPushButton>(w, QStringLiteral("cmdOpen"));
        const QPoint movedTo = area.topLeft() + QPoint(20, 10);
        moveByTheWindowManager(w, movedTo);
        QTRY_COMPARE(realFrame(w).topLeft(), movedTo);
        clickApart(w, cmdOpen);
        QCOMPARE(cmdOpen->text(), QStringLiteral("Hide Other Items"));
        const QRect grown = settledFrame(w);
        const QString at = QStringLiteral("moved to %1,%2, grown: %3 in %4")
                               .arg(movedTo.x())
                               .arg(movedTo.y())
                               .arg(shown(grown), shown(area));
        QVERIFY2(area.contains(grown), qPrintable(at));
        QVERIFY2(grown.left() == movedTo.x(), qPrintable(at));
        QVERIFY2(qAbs(grown.center().y() - area.center().y()) <= 1, qPrintable(at));

        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTest::mouseClick(rivtest::control<QPushButton>(w, QStringLiteral("cmdClose")), Qt::LeftButton);
        QTRY_VERIFY(!w->isVisible());
        QTest::qWait(100);
        w = openPicker(s);
        QVERIFY(framed(w));
        QCOMPARE(shown(settledFrame(w)), shown(opened));
        QCOMPARE(w->height(), 420);
        QCOMPARE(cmdOpen->text(), QStringLiteral("View Other Items"));
        QVERIFY(!rivtest::control<QTableWidget>(w, QStringLiteral("geList"))->isVisible());
        QVERIFY(ticksInView(w));
    }
};

QTEST_MAIN(TestPickerPlace)
#include "tst_picker_place.moc"
