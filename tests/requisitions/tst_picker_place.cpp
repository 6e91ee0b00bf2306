// The requisition-line picker on a desktop whose taskbar takes part of the
// screen (run under a window manager by tests/support/
// under-window-manager.sh): as "View Other Items" and "Hide Other Items"
// make it taller and shorter, it is placed again in the middle of what the
// taskbar leaves, whole, its left where it was.
#include "RequisitionScene.h"
#include "../support/WindowFrames.h"

#include "app/ScreenFit.h"
#include "requisitions/frmListRIV.h"

#include <QPushButton>
#include <QScreen>
#include <QStyleHints>

using rivtest::Scene;
using testsupport::framed;
using testsupport::realFrame;
using testsupport::settledFrame;
using testsupport::shown;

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
        auto* w = s.open<requisitions::frmListRIV>(
            QStringLiteral("frmListRIV"), {{"EP", false}, {"Title", QStringLiteral("MEDSUPPLY")}, {"PRDate", QDateTime()},
                                           {"LocationID", QStringLiteral("19")}, {"SupplierID", QStringLiteral("101")}});
        QVERIFY(framed(w));
        const QRect area = w->screen()->availableGeometry();
        QVERIFY2(area.height() < w->screen()->geometry().height(), "the desktop has no taskbar");
        auto* cmdOpen = rivtest::control<QPushButton>(w, QStringLiteral("cmdOpen"));
        const QRect opened = realFrame(w);
        for (const QString& caption : {QStringLiteral("Hide Other Items"), QStringLiteral("View Other Items"),
                                       QStringLiteral("Hide Other Items"), QStringLiteral("View Other Items")}) {
            const int height = w->height();
            // A click apart from the last, as a user gives it.
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            QTest::mouseClick(cmdOpen, Qt::LeftButton);
            QCOMPARE(cmdOpen->text(), caption);
            QTRY_VERIFY(w->height() != height);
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
};

QTEST_MAIN(TestPickerPlace)
#include "tst_picker_place.moc"
