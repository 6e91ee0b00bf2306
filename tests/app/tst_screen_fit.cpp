// Where a window of its own opens: whole inside what the desktop's panels
// leave of the screen, title bar included, shrunk where its layout allows.
#include "app/ScreenFit.h"

#include <QTest>

using app::fitInside;
using app::placeAfterResize;
using app::placeForShowing;

namespace {

// What a window manager with a title bar adds: 24 above, 1 on the other sides.
const QMargins Frame(1, 24, 1, 1);
// 1366x768 with a 26-pixel taskbar at the bottom, or at the top.
const QRect PanelBelow(0, 0, 1366, 742);
const QRect PanelAbove(0, 26, 1366, 742);
const QRect Small(0, 0, 1024, 768);

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void aWindowOpensWholeInsideTheAvailableArea_data()
    {
        QTest::addColumn<QRect>("wanted");   // the inside, as the window would open
        QTest::addColumn<QRect>("area");     // what the panels leave
        QTest::addColumn<QSize>("smallest"); // what its layout allows
        QTest::addColumn<QRect>("inside");   // where it opens
        QTest::addColumn<bool>("whole");     // its frame lies whole inside the area

        // The purchase order (1020x720 inside), centred as Qt centres a
        // dialog before its frame is known: inside at the top, title bar
        // above the screen.
        QTest::newRow("too tall, panel below: shorter, title bar at the top")
            << QRect(173, 0, 1020, 720) << PanelBelow << QSize(600, 400) << QRect(173, 24, 1020, 717) << true;
        QTest::newRow("too tall, panel above: below the panel")
            << QRect(173, 0, 1020, 720) << PanelAbove << QSize(600, 400) << QRect(173, 50, 1020, 717) << true;
        QTest::newRow("its bottom behind the panel: moved up")
            << QRect(100, 300, 800, 500) << PanelBelow << QSize(600, 400) << QRect(100, 241, 800, 500) << true;
        QTest::newRow("under a panel above: moved down")
            << QRect(100, 10, 800, 500) << PanelAbove << QSize(600, 400) << QRect(100, 50, 800, 500) << true;
        QTest::newRow("already inside: left where it is")
            << QRect(200, 100, 600, 400) << PanelBelow << QSize(300, 200) << QRect(200, 100, 600, 400) << true;
        // The consumption graph and "R.I.V. Details" on a 1024x768 screen.
        QTest::newRow("too wide for 1024: narrower, left edge in")
            << QRect(-31, 40, 1086, 600) << Small << QSize(700, 400) << QRect(1, 40, 1022, 600) << true;
        QTest::newRow("wider still, to the right: narrower, moved in")
            << QRect(40, 30, 1282, 640) << Small << QSize(700, 400) << QRect(1, 30, 1022, 640) << true;
        QTest::newRow("past the right edge only: moved left")
            << QRect(600, 100, 500, 300) << Small << QSize(300, 200) << QRect(523, 100, 500, 300) << true;
        // Its layout allows no less: the top left corner, title bar
        // included, stays in view; the rest goes past the far edges.
        QTest::newRow("larger than the area at its smallest: top left in view")
            << QRect(-50, -50, 1400, 800) << PanelAbove << QSize(1380, 780) << QRect(1, 50, 1380, 780) << false;
    }
    void aWindowOpensWholeInsideTheAvailableArea()
    {
        QFETCH(QRect, wanted);
        QFETCH(QRect, area);
        QFETCH(QSize, smallest);
        QFETCH(QRect, inside);
        QFETCH(bool, whole);
        const QRect fitted = fitInside(wanted, Frame, area, smallest);
        QCOMPARE(fitted, inside);
        QCOMPARE(area.contains(fitted.marginsAdded(Frame)), whole);
    }

    // What the window manager is handed at each showing: the inside, placed
    // by the frame the window manager puts around the window, so that the
    // frame lands at the window's own place, or centred; then fitted.
    void aWindowIsHandedItsPlaceByItsInside_data()
    {
        QTest::addColumn<QVariant>("place");  // the frame's top left its load step gave, if any
        QTest::addColumn<QSize>("size");      // its inside as it would open
        QTest::addColumn<QMargins>("frame");  // what this window manager puts around it
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("over");      // the window it belongs to, else the area
        QTest::addColumn<QSize>("smallest");
        QTest::addColumn<QRect>("inside");    // handed to the window manager
        const QMargins openbox(1, 20, 1, 5), icewm(5, 24, 5, 5), none;
        const QVariant nowhere;
        const QVariant codeTables(QPoint(13, 13)); // 200 twips
        const QSize ledger(382, 159), receiving(867, 743);
        QTest::newRow("a place of its own: the frame's corner there, the title bar below it")
            << codeTables << QSize(592, 429) << icewm << PanelBelow << PanelBelow << QSize(300, 200)
            << QRect(18, 37, 592, 429);
        QTest::newRow("the same place under another frame")
            << codeTables << QSize(592, 429) << openbox << PanelBelow << PanelBelow << QSize(300, 200)
            << QRect(14, 33, 592, 429);
        QTest::newRow("a place under a panel above: below the panel")
            << codeTables << QSize(592, 429) << icewm << PanelAbove << PanelAbove << QSize(300, 200)
            << QRect(18, 50, 592, 429);
        QTest::newRow("no place: the frame centred in the area")
            << nowhere << ledger << icewm << PanelBelow << PanelBelow << QSize(200, 100) << QRect(492, 301, 382, 159);
        QTest::newRow("no place: centred over the window it belongs to")
            << nowhere << QSize(349, 84) << icewm << PanelBelow << QRect(244, 0, 877, 742) << QSize(200, 60)
            << QRect(508, 338, 349, 84);
        QTest::newRow("no place, no frame known: centred as it is")
            << nowhere << ledger << none << PanelBelow << PanelBelow << QSize(200, 100) << QRect(492, 291, 382, 159);
        QTest::newRow("too tall to centre: shrunk, its title bar at the area's top")
            << nowhere << receiving << icewm << PanelBelow << PanelBelow << QSize(696, 663)
            << QRect(249, 24, 867, 713);
        QTest::newRow("1280x720 with a taskbar: as short as its layout allows, whole")
            << nowhere << receiving << icewm << QRect(0, 0, 1280, 694) << QRect(0, 0, 1280, 694) << QSize(696, 663)
            << QRect(206, 24, 867, 665);
        QTest::newRow("larger than the area at its smallest: the title bar in view")
            << nowhere << receiving << icewm << QRect(0, 0, 1024, 600) << QRect(0, 0, 1024, 600)
            << QSize(696, 663) << QRect(78, 24, 867, 663);
    }
    void aWindowIsHandedItsPlaceByItsInside()
    {
        QFETCH(QVariant, place);
        QFETCH(QSize, size);
        QFETCH(QMargins, frame);
        QFETCH(QRect, area);
        QFETCH(QRect, over);
        QFETCH(QSize, smallest);
        QFETCH(QRect, inside);
        const std::optional<QPoint> wanted = place.isValid() ? std::optional<QPoint>(place.toPoint()) : std::nullopt;
        QCOMPARE(placeForShowing(wanted, size, frame, area, smallest, over), inside);
        const QRect outer = inside.marginsAdded(frame);
        QVERIFY(area.contains(QRect(outer.topLeft(), QSize(qMin(outer.width(), area.width()), frame.top()))));
    }

    // Where a window of its own goes when its code changes its size once it
    // shows: one that opened centred is in the middle of the area again
    // along the side that changed, one that opened at a place of its own
    // keeps its frame's corner; then fitted whole.
    void aWindowThatChangesItsSizeIsPlacedAgain_data()
    {
        QTest::addColumn<QRect>("now");     // its inside where it lies, at its new size
        QTest::addColumn<QSize>("before");  // its size until then
        QTest::addColumn<bool>("centred");  // it opened centred
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("inside");  // where it goes
        const QMargins icewm(5, 24, 5, 5);
        const QSize picker(1000, 420), pickerOpen(1000, 640);
        // The requisition-line picker showing and hiding its other items.
        QTest::newRow("centred, taller: in the middle again, its left kept")
            << QRect(183, 170, 1000, 640) << picker << true << icewm << PanelBelow << QRect(183, 60, 1000, 640);
        QTest::newRow("centred, shorter: in the middle again")
            << QRect(183, 60, 1000, 420) << pickerOpen << true << icewm << PanelBelow << QRect(183, 170, 1000, 420);
        QTest::newRow("centred, under a panel above: the middle of what it leaves")
            << QRect(183, 196, 1000, 640) << picker << true << icewm << PanelAbove << QRect(183, 86, 1000, 640);
        QTest::newRow("centred and moved by the user, wider: in the middle across, its top kept")
            << QRect(40, 300, 375, 282) << QSize(305, 282) << true << icewm << PanelBelow << QRect(495, 300, 375, 282);
        QTest::newRow("centred, taller than the area: as tall as it leaves, title bar at the top")
            << QRect(183, 170, 1000, 2000) << picker << true << icewm << PanelBelow << QRect(183, 24, 1000, 713);
        QTest::newRow("at a place of its own, taller: its corner kept")
            << QRect(18, 37, 592, 600) << QSize(592, 429) << false << icewm << PanelBelow << QRect(18, 37, 592, 600);
        QTest::newRow("at a place of its own, taller than the room below: moved up as little as it takes")
            << QRect(18, 437, 592, 600) << QSize(592, 429) << false << icewm << PanelBelow
            << QRect(18, 137, 592, 600);
    }
    void aWindowThatChangesItsSizeIsPlacedAgain()
    {
        QFETCH(QRect, now);
        QFETCH(QSize, before);
        QFETCH(bool, centred);
        QFETCH(QMargins, frame);
        QFETCH(QRect, area);
        QFETCH(QRect, inside);
        QCOMPARE(placeAfterResize(now, before, centred, frame, area, QSize(300, 200)), inside);
        QVERIFY(area.contains(inside.marginsAdded(frame)));
    }
};

QTEST_APPLESS_MAIN(TestScreenFit)
#include "tst_screen_fit.moc"
