// Where the program's windows of their own open on a real desktop, under
// the window manager the test runs under (tests/support/
// under-window-manager.sh): at the same place at every opening, where they
// were told (a place of their own, else centred), whole inside what the
// panels leave, and placed again so when they change their own size; the
// program's record of where a window lies is where it lies, so a calendar
// opens at its box and a question is centred over its window.
#include "app/Prompt.h"
#include "app/ScreenFit.h"
#include "app/WindowSystem.h"
#include "app/forms/form_helpers.h"
#include "support/WindowFrames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using testsupport::closeAsTheUserDoes;
using testsupport::framed;
using testsupport::moveByTheWindowManager;
using testsupport::realFrame;
using testsupport::resizeByTheFrame;
using testsupport::settledFrame;
using testsupport::shown;

// A window of its own as the program makes them: a dialog, or a window,
// with something to lay out.
std::unique_ptr<QWidget> newWindow(bool dialog, bool fixed, bool modal = false)
{
    std::unique_ptr<QWidget> w = dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>(nullptr, Qt::Window);
    if (modal)
        w->setWindowModality(Qt::ApplicationModal);
    w->setWindowTitle(QStringLiteral("Purchase Subsidiary Ledger"));
    auto* layout = new QVBoxLayout(w.get());
    layout->addWidget(new QLabel(QStringLiteral("Report Period")));
    layout->addWidget(forms::newDateBox(QStringLiteral("dtpPeriod(0)")));
    w->resize(380, 160);
    if (fixed)
        w->setFixedSize(380, 160);
    return w;
}

// The frames of the question `ask` puts up, answered No once framed, and of
// the window it belongs to, where the X server has them; "" when all is
// well, else where each lay: a question is centred over its window's frame.
QString questionCentredOver(QObject* context, QWidget* owner, const std::function<void()>& ask)
{
    QRect asked, over;
    QTimer::singleShot(0, context, [&] {
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr);
        if (framed(box)) {
            asked = realFrame(box);
            over = realFrame(owner);
        }
        box->button(QMessageBox::No)->click();
    });
    ask();
    const QPoint off = asked.center() - over.center();
    if (asked.isValid() && over.isValid() && qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1)
        return {};
    return QStringLiteral("the question at %1 over %2").arg(shown(asked), shown(over));
}

} // namespace

class TestWindowPlaces : public QObject {
    Q_OBJECT

    QWidget main_;

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display and a window manager");
        app::keepWindowsOnScreen();
        // As the program starts: its main window maximised, and the log-in
        // shown once before any other window of its own.
        main_.setWindowTitle(QStringLiteral("Inventory System"));
        main_.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&main_));
        std::unique_ptr<QWidget> logIn = newWindow(true, true, true);
        logIn->show();
        QVERIFY(framed(logIn.get()));
        closeAsTheUserDoes(logIn.get());
    }

    void aWindowOpensAtOnePlaceAtEveryOpening_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("placed"); // by its load step, at 13,13
        QTest::newRow("a dialog given no place") << true << false << false << false;
        QTest::newRow("a modal dialog given no place") << true << false << true << false;
        QTest::newRow("a modal dialog of a fixed size given no place") << true << true << true << false;
        QTest::newRow("a dialog placed by its load step") << true << false << false << true;
        QTest::newRow("a window placed by its load step") << false << false << false << true;
        QTest::newRow("a window given no place") << false << false << false << false;
    }
    void aWindowOpensAtOnePlaceAtEveryOpening()
    {
        QFETCH(bool, dialog);
        QFETCH(bool, fixed);
        QFETCH(bool, modal);
        QFETCH(bool, placed);
        std::unique_ptr<QWidget> w = newWindow(dialog, fixed, modal);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QList<QRect> frames;
        for (int opening = 0; opening < 3; ++opening) {
            if (placed)
                app::moveFrame(w.get(), QPoint(13, 13));
            w->show();
            QVERIFY(framed(w.get()));
            const QRect real = realFrame(w.get());
            frames << real;
            QVERIFY2(area.contains(real), qPrintable(QStringLiteral("opening %1").arg(opening + 1)));
            // The program's record of the window is where it is.
            QCOMPARE(w->geometry().topLeft(), *app::placeOnScreen(w->windowHandle()));
            closeAsTheUserDoes(w.get());
        }
        QCOMPARE(frames.at(1), frames.at(0));
        QCOMPARE(frames.at(2), frames.at(0));
        if (placed) {
            QCOMPARE(frames.at(0).topLeft(), QPoint(qMax(13, area.left()), qMax(13, area.top())));
        } else {
            const QPoint off = frames.at(0).center() - area.center();
            QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
                     qPrintable(QStringLiteral("%1,%2 from the middle").arg(off.x()).arg(off.y())));
        }
    }

    // The calendar of a date box in a modal dialog (a report's) drops from
    // the box, at the dialog's first opening and at a later one.
    void aCalendarOpensAtItsBox()
    {
        std::unique_ptr<QWidget> w = newWindow(true, false, true);
        auto* box = w->findChild<QDateEdit*>();
        for (int opening = 0; opening < 2; ++opening) {
            w->show();
            QVERIFY(framed(w.get()));
            // A press on the box's arrow, where Qt's box looks for it.
            QStyleOptionComboBox arrow;
            arrow.initFrom(box);
            arrow.editable = true;
            arrow.subControls = QStyle::SC_All;
            const QPoint at =
                box->style()->subControlRect(QStyle::CC_ComboBox, &arrow, QStyle::SC_ComboBoxArrow, box).center();
            QTest::mouseMove(box, at);
            QTest::mousePress(box, Qt::LeftButton, {}, at);
            QWidget* popup = nullptr;
            QTRY_VERIFY((popup = QApplication::activePopupWidget()) != nullptr);
            QVERIFY(popup->findChild<QCalendarWidget*>() || qobject_cast<QCalendarWidget*>(popup));
            QVERIFY(QTest::qWaitForWindowExposed(popup));
            const QPoint boxOnScreen =
                *app::placeOnScreen(w->windowHandle()) + box->mapTo(w.get(), QPoint(0, box->height()));
            const QPoint popupOnScreen = *app::placeOnScreen(popup->windowHandle());
            QVERIFY2(qAbs(popupOnScreen.y() - boxOnScreen.y()) <= 2,
                     qPrintable(QStringLiteral("opening %1: the calendar's top at %2, the box's bottom at %3")
                                    .arg(opening + 1)
                                    .arg(popupOnScreen.y())
                                    .arg(boxOnScreen.y())));
            popup->close();
            closeAsTheUserDoes(w.get());
        }
    }

    // A question over a modal entry as tall as the area (receiving's "Are
    // you sure you want to exit without saving?") is centred over the
    // entry's frame as the window manager drew it, title bar included, at
    // every showing; and again once the entry was closed and opened.
    void aQuestionIsCentredOverItsWindowsFrame()
    {
        std::unique_ptr<QWidget> entry = newWindow(true, false, true);
        entry->setWindowTitle(QStringLiteral("Receiving Stock Entry"));
        entry->resize(900, 2000);
        for (int opening = 0; opening < 2; ++opening) {
            entry->show();
            QVERIFY(framed(entry.get()));
            for (int showing = 0; showing < 4; ++showing) {
                const QString off = questionCentredOver(this, entry.get(), [&] {
                    app::Prompt::message(QStringLiteral("Are you sure you want to exit without saving?"), {},
                                         app::Prompt::Icon::Question, app::Prompt::Buttons::YesNo, entry.get());
                });
                QVERIFY2(off.isEmpty(),
                         qPrintable(QStringLiteral("opening %1, showing %2: %3").arg(opening + 1).arg(showing + 1).arg(off)));
                QTest::qWait(100);
            }
            closeAsTheUserDoes(entry.get());
        }
    }

    // A window of its own that changes its own size once shown (a picker
    // showing more of itself, a layout growing with what it shows, the
    // log-in's page of the chosen database), also before the window manager
    // has framed it, is placed again, once for each change: one that opened
    // centred is in the middle of the area again along both sides, one
    // placed by its load step or moved by the user keeps its frame's
    // corner, each whole; a size the user gives it by its frame moves
    // nothing.
    void aWindowThatChangesItsSizeIsPlacedAgain_data()
    {
        QTest::addColumn<bool>("placed"); // by its load step, at 13,13
        QTest::addColumn<bool>("moved");  // by the user, through the window manager
        QTest::addColumn<QString>("how");
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        const QSize tall(1000, 640), short_(1000, 420);
        QTest::newRow("centred, made taller by its code") << false << false << "code" << short_ << tall;
        QTest::newRow("centred, made shorter by its code") << false << false << "code" << tall << short_;
        QTest::newRow("centred, made taller than the area") << false << false << "code" << short_ << QSize(1000, 2000);
        QTest::newRow("centred, grown both ways by its code") << false << false << "code" << QSize(500, 300)
                                                              << QSize(921, 541);
        // "layout": a part of the window as large as `to` shows.
        // "steps": its code makes it wider, then taller, at once (as a
        // report window showing a row of its own does).
        QTest::newRow("centred, made wider then taller by its code") << false << false << "steps" << QSize(500, 300)
                                                                     << QSize(921, 541);
        QTest::newRow("centred, made taller then narrower by its code") << false << false << "steps"
                                                                        << QSize(921, 300) << QSize(500, 541);
        QTest::newRow("centred, grown by its layout") << false << false << "layout" << QSize(1000, 160)
                                                      << QSize(0, 500);
        QTest::newRow("centred, grown both ways by its layout") << false << false << "layout" << QSize(300, 160)
                                                                << QSize(701, 501);
        // The layout makes it wider first, then shorter: two sizes in a row.
        QTest::newRow("centred, its layout's page wider and shorter") << false << false << "page" << QSize(300, 300)
                                                                      << QSize(421, 201);
        QTest::newRow("centred, made taller as it shows") << false << false << "showing" << short_ << QSize(1000, 700);
        QTest::newRow("placed, made taller by its code") << true << false << "code" << short_ << tall;
        QTest::newRow("placed, made taller as it shows") << true << false << "showing" << short_ << tall;
        QTest::newRow("moved, made taller by its code") << false << true << "code" << short_ << tall;
        QTest::newRow("moved, grown both ways by its code") << false << true << "code" << QSize(500, 300)
                                                            << QSize(921, 541);
        QTest::newRow("moved, its layout's page wider and shorter") << false << true << "page" << QSize(300, 300)
                                                                    << QSize(421, 201);
        QTest::newRow("centred, made taller by the user") << false << false << "frame" << short_ << QSize(1000, 500);
    }
    void aWindowThatChangesItsSizeIsPlacedAgain()
    {
        QFETCH(bool, placed);
        QFETCH(bool, moved);
        QFETCH(QString, how);
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        std::unique_ptr<QWidget> w = newWindow(true, false);
        auto* more = new QLabel(QStringLiteral("RIV Other Details"));
        if (how == QLatin1String("layout"))
            more->setMinimumSize(to);
        more->hide();
        w->layout()->addWidget(more);
        // Two pages, one shown at a time, the window as large as the one
        // shown (the log-in's).
        auto* page = new QLabel(QStringLiteral("This computer"));
        auto* other = new QLabel(QStringLiteral("Database server"));
        if (how == QLatin1String("page")) {
            delete w->layout();
            qDeleteAll(w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
            auto* pages = new QVBoxLayout(w.get());
            pages->setSizeConstraint(QLayout::SetFixedSize);
            pages->setContentsMargins(0, 0, 0, 0);
            page->setFixedSize(from);
            other->setFixedSize(to);
            other->hide();
            pages->addWidget(page);
            pages->addWidget(other);
        } else {
            w->resize(from);
        }
        if (placed)
            app::moveFrame(w.get(), QPoint(13, 13));
        w->show();
        if (how == QLatin1String("showing"))
            w->resize(to);
        QVERIFY(framed(w.get()));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        if (moved) {
            moveByTheWindowManager(w.get(), area.topLeft() + QPoint(40, 30));
            QTRY_COMPARE(realFrame(w.get()).topLeft(), area.topLeft() + QPoint(40, 30));
        }
        const QRect before = settledFrame(w.get());
        const QSize sizeBefore = how == QLatin1String("showing") ? from : w->size();
        if (how == QLatin1String("code"))
            w->resize(to);
        else if (how == QLatin1String("steps")) {
            w->resize(to.width() > from.width() ? to.width() : from.width(),
                      to.width() > from.width() ? from.height() : to.height());
            w->resize(to);
        } else if (how == QLatin1String("layout"))
            more->show();
        else if (how == QLatin1String("page")) {
            page->hide();
            other->show();
        } else if (how == QLatin1String("frame"))
            resizeByTheFrame(w.get(), to);
        QTRY_VERIFY(w->size() != sizeBefore);
        const QRect after = settledFrame(w.get());
        const QString at = QStringLiteral("%1 became %2 in %3").arg(shown(before), shown(after), shown(area));
        QVERIFY2(area.contains(after), qPrintable(at));
        if (how == QLatin1String("frame") || moved) {
            QVERIFY2(after.topLeft() == before.topLeft(), qPrintable(at));
        } else if (placed) {
            QVERIFY2(after.topLeft() == QPoint(qMax(13, area.left()), qMax(13, area.top())), qPrintable(at));
        } else {
            const QPoint off = after.center() - area.center();
            QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1, qPrintable(at));
        }
    }

    // A question its caller raises without naming its window (the export
    // question of a report dialog's OK) stands over the window the user is
    // in, there where the user moved it.
    void aQuestionWithoutItsWindowIsOverTheOneTheUserIsIn()
    {
        std::unique_ptr<QWidget> dialog = newWindow(true, false, true);
        dialog->setWindowTitle(QStringLiteral("Summary of Issuances"));
        dialog->show();
        QVERIFY(framed(dialog.get()));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        moveByTheWindowManager(dialog.get(), area.topLeft() + QPoint(30, 40));
        QTRY_COMPARE(realFrame(dialog.get()).topLeft(), area.topLeft() + QPoint(30, 40));
        // Raised as a report dialog's OK raises it: naming no window.
        const QString off = questionCentredOver(this, dialog.get(), [] {
            app::Prompt::message(QStringLiteral("Do you wish to export the report?"),
                                 QStringLiteral("Export Report to Disk"), app::Prompt::Icon::None,
                                 app::Prompt::Buttons::YesNo);
        });
        QVERIFY2(off.isEmpty(), qPrintable(off));
        closeAsTheUserDoes(dialog.get());
    }
};

QTEST_MAIN(TestWindowPlaces)
#include "tst_window_places.moc"
