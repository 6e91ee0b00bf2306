// Where a window of its own opens: whole inside what the desktop's panels
// leave of the screen, title bar included, shrunk where its layout allows.
#include "app/ScreenFit.h"

#include <QTest>

using app::fitInside;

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
};

QTEST_APPLESS_MAIN(TestScreenFit)
#include "tst_screen_fit.moc"
