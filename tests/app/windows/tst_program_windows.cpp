// Every window of the program as a new user meets it on the sample
// hospital, a 1366 x 768 screen and the main window maximised on it:
//  - each registered window can shrink to a size that, with its frame and
//    title bar, lies within the screen, or, for a window that opens inside
//    the main window, within the main window's inside (else its buttons are
//    out of reach, and maximising does not help);
//  - closing an entry window by its title bar does what its Exit does: asks
//    where Exit asks, closes at once where Exit does, and Exit leaves no
//    empty frame behind inside the main window;
//  - the windows inside the main window keep the classic rules in every
//    order a user presses things: a minimised window keeps its bar and its
//    work, a close hands the front back to the window the user was in, a
//    reopened window carries its own title, Cascade and Tile leave every
//    title bar in reach, and the menu bar's controls act on the window in
//    front;
//  - a window that places itself as it loads puts its whole frame, title
//    bar included, at its place: on the screen for a window of its own,
//    in the main window's inside for the others;
//  - a posting answered Yes all the way shows the posted document in front
//    (the receiving report, the transfer slip), and what the viewers show,
//    the stock card too, prints to the file "Printer Setup" chose.
#include "SampleProgram.h"
#include "app/CurrentUser.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/InnerWindows.h"
#include "app/ScreenFit.h"
#include "app/WindowRegistry.h"
#include "app/forms/DocumentListWindow.h"
#include "app/frmInvMain.h"
#include "app/reports/frmReportViewer.h"
#include "app/shell/CommandTable.h"
#include "app/shell/PrinterSetup.h"
#include "app/shell/ProgramFolder.h"
#include "app/shell/WindowOpener.h"
#include "report_engine/ReportView.h"
#include "stock/frmStockCard.h"
#include "support/Fixtures.h"
#include "support/KeyboardTyping.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDb.h"
#include "tools/SampleData.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDateTimeEdit>
#include <QTabWidget>
#include <QRadioButton>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

using app::Prompt;
using testsupport::typeAsKeyboard;

namespace {

const QSize Screen(1366, 768);
// What a window manager adds around a window of its own: a title bar and
// a border on each side (generous, so a window that passes fits any).
const QSize OwnFrame(2 * 4, 32 + 4);
// What a desktop's panel leaves of a common laptop's screen, 1280x720: a
// taskbar 26 high, as icewm's.
const QSize WorkArea(1280, 720 - 26);

QString text(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The smallest size the window's layout and its own limits allow.
QSize smallest(const QWidget* w)
{
    return w->isWindow() ? app::smallestInside(w) : w->minimumSizeHint().expandedTo(w->minimumSize());
}

// The window in front inside the main window, when it is a report viewer.
app::frmReportViewer* viewerInFront(const app::frmInvMain& main)
{
    QMdiSubWindow* front = main.mdiArea()->activeSubWindow();
    return front ? qobject_cast<app::frmReportViewer*>(front->widget()) : nullptr;
}

// Prints what the viewer shows through its Print button and the print
// dialog, as "Printer Setup" left it; the words of any failure.
QString printFromViewer(app::frmReportViewer* viewer, testsupport::ScriptedPrompts& prompts)
{
    prompts.seen.clear();
    prompts.dialogs.enqueue([](QDialog*) { return int(QDialog::Accepted); });
    viewer->CRViewer1()->findChild<QAbstractButton*>(QStringLiteral("cmdPrint"))->click();
    return prompts.texts().join(QLatin1Char('\n'));
}

// Prompts that also run a look around at each question, while it is asked.
struct PromptsWatchingTheFront : testsupport::ScriptedPrompts {
    std::function<void()> atEachQuestion;
    app::Prompt::Answer ask(const app::Prompt::Request& r, QWidget* parent) override
    {
        if (atEachQuestion)
            atEachQuestion();
        return ScriptedPrompts::ask(r, parent);
    }
};

// Whether the widget is one of the window's own controls, named.
bool namedControlOf(const QWidget* w, const QWidget* window)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
           w->window() == window->window();
}

// The controls of a window that the user sees and works with, each as
// "name: what it holds", in the window's own order: what it shows, whether
// it can be used and whether it shows. Dates only to the day: a load step
// sets the clock's moment.
QStringList controlsOf(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!namedControlOf(w, window))
            continue;
        QString holds;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            holds = e->text() + (e->isReadOnly() ? QStringLiteral(" [read-only]") : QString());
        else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
            holds = e->toPlainText();
        else if (auto* d = qobject_cast<QDateTimeEdit*>(w))
            holds = d->date().toString(Qt::ISODate);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            holds = QStringLiteral("%1 of %2").arg(c->currentText()).arg(c->count());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            holds = b->text() + (b->isCheckable() ? (b->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"))
                                                  : QString());
        else if (auto* l = qobject_cast<QLabel*>(w))
            holds = l->text();
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            holds = QStringLiteral("%1 rows").arg(v->model() ? v->model()->rowCount() : 0);
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            holds = QStringLiteral("tab %1").arg(t->currentIndex());
        out << QStringLiteral("%1: %2%3%4")
                   .arg(w->objectName(), holds, w->isEnabledTo(window) ? QString() : QStringLiteral(" [disabled]"),
                        w->isVisibleTo(window) ? QString() : QStringLiteral(" [hidden]"));
    }
    return out;
}

// Changes every control of the window the user can reach, as a user would:
// text typed into each box, each check box and option button clicked, the
// next choice of each list, another date.
void changeEveryControl(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!namedControlOf(w, window) || !w->isVisibleTo(window) || !w->isEnabledTo(window))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly())
            QTest::keyClicks(e, QStringLiteral("W1AK"));
        else if (auto* e = qobject_cast<QPlainTextEdit*>(w); e && !e->isReadOnly())
            QTest::keyClicks(e, QStringLiteral("W1AK"));
        else if (auto* d = qobject_cast<QDateTimeEdit*>(w); d && !d->isReadOnly())
            d->setDate(d->date().addDays(-3));
        else if (auto* c = qobject_cast<QComboBox*>(w); c && c->count() > 1)
            c->setCurrentIndex((c->currentIndex() + 1) % c->count());
        else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            static_cast<QAbstractButton*>(w)->click();
    }
}

// The lines of two listings that differ, one above the other.
QString differences(const QStringList& first, const QStringList& again)
{
    QStringList out;
    for (qsizetype i = 0; i < std::max(first.size(), again.size()); ++i)
        if (first.value(i) != again.value(i))
            out << QStringLiteral("  first: %1\n  again: %2").arg(first.value(i), again.value(i));
    return out.join(QLatin1Char('\n'));
}

// The start of a PDF file, empty when there is none.
QByteArray pdfStart(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
}

// A user at the screen who reads each message box the program shows for
// real and presses its default button a moment later; what was shown, and
// whether the windows were being arranged at that moment.
class UserAtTheScreen : public QObject {
public:
    UserAtTheScreen()
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            shown << box->text().trimmed();
            shownWhileArranging << arranging;
            if (QAbstractButton* ok = box->defaultButton() ? box->defaultButton() : box->buttons().value(0))
                ok->click();
        });
        timer_.start();
    }
    QStringList shown;
    QList<bool> shownWhileArranging;
    bool arranging = false;

private:
    QTimer timer_;
};

} // namespace

class TestProgramWindows : public QObject {
    Q_OBJECT

    testsupport::SampleProgram program_;
    testsupport::TestDb& t_ = program_.t;
    std::unique_ptr<app::frmInvMain>& main_ = program_.main;

    // The window opened as its menu item or list opens it: inside the main
    // window, or as a window of its own. Returns what the title bar belongs
    // to: the frame inside the main window, or the window itself.
    QWidget* open(const QString& name)
    {
        app::WindowRegistry& registry = app::WindowRegistry::instance();
        QWidget* w = registry.prepare(name);
        if (!w)
            return nullptr;
        if (qobject_cast<QDialog*>(w)) {
            w->show();
            return w;
        }
        registry.show(name, app::WindowRegistry::OpenMode::Child);
        return qobject_cast<QMdiSubWindow*>(w->parentWidget());
    }

    // The entries below the Window menu's items, as it shows them.
    QList<QAction*> windowMenuEntries() const
    {
        QMenu* menu = main_->menuItem(QStringLiteral("mnuWindow"))->menu();
        emit menu->aboutToShow();
        QList<QAction*> entries;
        for (QAction* a : menu->actions())
            if (a->isCheckable())
                entries << a;
        return entries;
    }
    QStringList windowMenu() const
    {
        QStringList titles;
        for (QAction* a : windowMenuEntries())
            titles << a->text().section(QLatin1Char(' '), 1);
        return titles;
    }

    // A click on a button of the controls a maximised window puts at the
    // right of the menu bar: its close button unless told.
    void clickMenuBarClose(QStyle::SubControl button = QStyle::SC_MdiCloseButton)
    {
        QWidget* controls = main_->menuBar()->cornerWidget(Qt::TopRightCorner);
        QVERIFY(controls && controls->isVisible());
        QStyleOptionComplex buttons;
        buttons.initFrom(controls);
        buttons.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QRect place = controls->style()->subControlRect(QStyle::CC_MdiControls, &buttons, button, controls);
        QTest::mouseClick(controls, Qt::LeftButton, {}, place.center());
        QCoreApplication::processEvents();
    }

    // Down pressed where the keys go: whether it moved the list's current
    // row down by one.
    bool downMovesIn(QTableView* grid)
    {
        QWidget* keys = QApplication::focusWidget();
        const int row = grid->currentIndex().row();
        QTest::keyClick(keys ? keys : static_cast<QWidget*>(main_.get()), Qt::Key_Down);
        return grid->currentIndex().row() == row + 1;
    }

    // Whether the frame's title bar can be clicked: the frame is what is on
    // top at a point of it.
    bool titleBarInReach(QMdiSubWindow* frame) const
    {
        const int titleHeight = frame->isMinimized() ? frame->height() : frame->widget()->geometry().top();
        const QPoint point = frame->geometry().topLeft() + QPoint(40, titleHeight / 2);
        QWidget* top = program_.area()->viewport()->childAt(point);
        return top && (top == frame || frame->isAncestorOf(top));
    }

    // A row "item" per window the sample's menus open inside the main
    // window, by the first item that opens it, but for the items left out.
    void rowPerWindowInside(const QStringList& leftOut = {})
    {
        QTest::addColumn<QString>("item");
        QSet<QString> objects;
        for (const app::shell::WindowCommand& c : app::shell::windowCommands()) {
            if (c.mode != app::WindowRegistry::OpenMode::Child || objects.contains(c.object) ||
                leftOut.contains(c.item) ||
                app::shell::windowCommandFor(c.item, app::session().hospital.ClientName) != &c)
                continue;
            const QAction* a = main_->menuItem(c.item);
            if (!a || !a->isEnabled())
                continue;
            objects.insert(c.object);
            QTest::newRow(qPrintable(c.object)) << c.item;
        }
    }

private slots:
    void initTestCase() { QVERIFY(program_.start(Screen - OwnFrame)); }

    void init()
    {
        // Where a user is: at the main window, its keys reaching it.
        QApplication::setActiveWindow(main_.get());
    }

    void cleanup()
    {
        for (QMdiSubWindow* sub : main_->mdiArea()->subWindowList())
            if (qobject_cast<app::frmReportViewer*>(sub->widget()))
                sub->close();
        app::WindowRegistry::instance().clear();
    }

    void cleanupTestCase() { program_.stop(); }

    void everyWindowFitsTheScreen()
    {
        testsupport::ScriptedPrompts prompts;
        const QSize inside = main_->mdiArea()->viewport()->size();
        const QStringList names = app::WindowRegistry::instance().names();
        QVERIFY(names.size() > 20);
        // A list stays open, as at work: the next windows are placed beside it.
        QWidget* list = open(QStringLiteral("frmPOHeader"));
        QVERIFY(list);
        QStringList tooLarge;
        for (const QString& name : names) {
            if (name == QLatin1String("frmPOHeader"))
                continue;
            QWidget* titled = open(name);
            QVERIFY2(titled, qPrintable(name));
            const bool own = titled->isWindow();
            const QSize framed = own ? smallest(titled) + OwnFrame : smallest(titled);
            const QSize room = own ? WorkArea : inside;
            if (framed.width() > room.width() || framed.height() > room.height())
                tooLarge << QStringLiteral("%1: %2 with its title bar, %3 %4")
                                .arg(name, text(framed), own ? QStringLiteral("in a work area of")
                                                             : QStringLiteral("inside a main window of"),
                                     text(room));
            // Opened inside the main window, it shows whole where it is put.
            const QRect viewport = main_->mdiArea()->viewport()->rect();
            if (!own && !viewport.contains(titled->geometry()))
                tooLarge << QStringLiteral("%1: opened at %2,%3, %4, past the main window's inside of %5")
                                .arg(name)
                                .arg(titled->x())
                                .arg(titled->y())
                                .arg(text(titled->size()), text(viewport.size()));
            titled->hide();
        }
        list->hide();
        QVERIFY2(tooLarge.isEmpty(), qPrintable(tooLarge.join(QLatin1Char('\n'))));
    }

    void postingWithYesShowsWhatWasPostedInFront_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("element"); // a text of the layout
        QTest::addColumn<QString>("shows");
        QTest::newRow("a receiving report") << "mnuPurchase" << "FG-0412" << "Receiving Report" << "invoice"
                                            << "FG-0412";
        QTest::newRow("a transfer's slip") << "mnuWithdraw" << "PH-000001" << "MRIS Report" << "selection"
                                           << "Target: EMERGENCY ROOM     Document No.: PH-000001";
    }
    void postingWithYesShowsWhatWasPostedInFront()
    {
        QFETCH(QString, menu);
        QFETCH(QString, document);
        QFETCH(QString, caption);
        QFETCH(QString, element);
        QFETCH(QString, shows);
        testsupport::ScriptedPrompts prompts; // Yes to every question
        main_->menuItem(menu)->trigger();
        auto* list = qobject_cast<forms::DocumentListWindow*>(main_->mdiArea()->activeSubWindow()->widget());
        QVERIFY(list);
        const QAbstractItemModel* rows = list->grid()->model();
        const QModelIndexList found = rows->match(rows->index(0, 3), Qt::DisplayRole, document, 1, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list->grid()->setCurrentIndex(found.first());
        // Post pressed; its questions take the main window's activation
        // and give it back when they close.
        QApplication::setActiveWindow(main_.get());
        list->option(forms::DocumentListWindow::Post)->setFocus();
        list->clickOption(forms::DocumentListWindow::Post);
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(main_.get());
        QCoreApplication::processEvents();

        app::frmReportViewer* viewer = viewerInFront(*main_);
        QVERIFY2(viewer, qPrintable(main_->mdiArea()->activeSubWindow()->windowTitle()));
        QCOMPARE(viewer->windowTitle(), caption);
        QCOMPARE(viewer->CRViewer1()->document()->textsNamed(element).value(0), shows);
        QVERIFY(rows->match(rows->index(0, 3), Qt::DisplayRole, document, 1, Qt::MatchExactly).isEmpty());

        // Its print reaches the file "Printer Setup" chose, or says why not.
        QTemporaryDir out;
        QPrinter& setup = app::shell::programPrinter();
        setup.setOutputFormat(QPrinter::PdfFormat);
        setup.setOutputFileName(out.filePath(QStringLiteral("printed.pdf")));
        QCOMPARE(printFromViewer(viewer, prompts), QString());
        QCOMPARE(pdfStart(setup.outputFileName()), QByteArray("%PDF-"));
        setup.setOutputFileName(out.filePath(QStringLiteral("no such folder/printed.pdf")));
        QVERIFY(printFromViewer(viewer, prompts)
                    .startsWith(QStringLiteral("The report cannot be printed to the file \"%1\"")
                                    .arg(QDir::toNativeSeparators(setup.outputFileName()))));
        setup.setOutputFormat(QPrinter::NativeFormat);
    }

    // The printed stock card opens with the balance it brings into the
    // period, so that it and the period's movements add up to the last
    // balance printed; in either layout.
    void theStockCardPrintsItsOpeningBalance_data()
    {
        QTest::addColumn<bool>("tabular");
        QTest::newRow("tabular") << true;
        QTest::newRow("card") << false;
    }
    void theStockCardPrintsItsOpeningBalance()
    {
        QFETCH(bool, tabular);
        testsupport::ScriptedPrompts prompts;
        db::Database& db = app::session().database();
        // An item of the pharmacy with a count and movements after it; the
        // period starts after the first of them.
        const std::vector<db::Row> card = db.select(
            QStringLiteral("SELECT TransDate, Balance FROM tbInvStockCard WHERE LocationID = '19' AND ItemID = '00006' "
                           "ORDER BY TransDate, RowID"));
        QVERIFY(card.size() >= 3);
        const QDate from = db::fromDb(card[1].value(QStringLiteral("TransDate"))).date();
        const double opening = card[0].number(QStringLiteral("Balance"));
        QVERIFY(db::fromDb(card[0].value(QStringLiteral("TransDate"))).date() < from);

        QAction* menu = main_->menuItem(QStringLiteral("mnuStockCard"));
        QVERIFY(menu && menu->isEnabled());
        menu->trigger();
        auto* w = app::WindowRegistry::instance().get<stock::frmStockCard>(QStringLiteral("frmStockCard"));
        QVERIFY(w && w->isVisible());
        w->cboLocation->setCurrentText(QStringLiteral("MAIN PHARMACY"));
        w->txtProdCode->setText(QStringLiteral("00006"));
        w->txtProdCode->setFocus();
        w->txtStartDate->setFocus(); // the code is checked as it is left
        w->txtStartDate->setDate(from);
        w->chkTabular->setChecked(tabular);
        w->cmdOK->click();
        QVERIFY(w->cmdPrint->isEnabled());
        w->cmdPrint->click();

        app::frmReportViewer* viewer = viewerInFront(*main_);
        QVERIFY(viewer);
        const report::Document& doc = *viewer->CRViewer1()->document();
        QCOMPARE(doc.textsNamed(QStringLiteral("opening")).value(0), QLocale(QLocale::English).toString(opening, 'f', 2));
        QTemporaryDir out;
        QPrinter& setup = app::shell::programPrinter();
        setup.setOutputFormat(QPrinter::PdfFormat);
        setup.setOutputFileName(out.filePath(QStringLiteral("card.pdf")));
        QCOMPARE(printFromViewer(viewer, prompts), QString());
        QCOMPARE(pdfStart(setup.outputFileName()), QByteArray("%PDF-"));
        setup.setOutputFormat(QPrinter::NativeFormat);
    }


    // A date typed into a date box is the date it keeps and hands on when
    // Tab leaves it, however the box was entered: tabbed into, clicked on
    // its month, or with its whole text selected; the separators may be
    // typed or left out, a one-digit month or day moves on at its
    // separator. A moment's time typed with colons (each after its own
    // Shift press) lands in its own sections.
    void aTypedDateIsTheBoxsDate_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("entered"); // "tab", "click" (on the month) or "all" (selected)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time"); // none: the box's time is not looked at
        QTest::newRow("stock card From, clicked") << "frmStockCard" << "txtStartDate" << "click" << "01012021"
                                                  << QDate(2021, 1, 1) << QTime();
        QTest::newRow("stock card To, all selected") << "frmStockCard" << "txtEndDate" << "all" << "01/05/2021"
                                                     << QDate(2021, 1, 5) << QTime();
        QTest::newRow("report period, tabbed into") << "frmMonitor" << "dtpPeriod(0)" << "tab" << "01/05/2021"
                                                    << QDate(2021, 1, 5) << QTime();
        QTest::newRow("report period end, clicked") << "frmMonitor" << "dtpPeriod(1)" << "click" << "1/5/2021"
                                                    << QDate(2021, 1, 5) << QTime();
        QTest::newRow("requisition date, clicked") << "frmRIVDetails" << "dpRIV" << "click" << "10312021"
                                                   << QDate(2021, 10, 31) << QTime();
        QTest::newRow("DOH period end, all selected") << "frmDohReportXML" << "dtEndDate" << "all" << "10/31/2021"
                                                      << QDate(2021, 10, 31) << QTime();
        QTest::newRow("count's moment, clicked") << "frmAdjustCount" << "txtTransDate" << "click" << "01052021"
                                                 << QDate(2021, 1, 5) << QTime();
        QTest::newRow("count's moment with colons, all selected")
            << "frmAdjustCount" << "txtTransDate" << "all" << "06/16/2026 09:30:15 AM" << QDate(2026, 6, 16)
            << QTime(9, 30, 15);
        QTest::newRow("count's moment, zero minutes and seconds")
            << "frmAdjustCount" << "txtTransDate" << "all" << "06/16/2026 10:00:00 AM" << QDate(2026, 6, 16)
            << QTime(10, 0, 0);
        QTest::newRow("count's moment, one-digit hour, afternoon")
            << "frmAdjustCount" << "txtTransDate" << "all" << "1/5/2021 7:05:09 PM" << QDate(2021, 1, 5)
            << QTime(19, 5, 9);
        QTest::newRow("count's moment, digits only") << "frmAdjustCount" << "txtTransDate" << "all"
                                                     << "01052021113344P" << QDate(2021, 1, 5) << QTime(23, 33, 44);
        // The clock decides which half the box starts on: one row of each.
        QTest::newRow("count's moment, digits only, morning")
            << "frmAdjustCount" << "txtTransDate" << "all" << "01052021113344a" << QDate(2021, 1, 5)
            << QTime(11, 33, 44);
        QTest::newRow("count's moment, half past midnight")
            << "frmAdjustCount" << "txtTransDate" << "all" << "06/16/2026 12:30:00 AM" << QDate(2026, 6, 16)
            << QTime(0, 30, 0);
        QTest::newRow("transfer's moment with colons, clicked")
            << "frmTransferInOut" << "txtTransDate" << "click" << "12/01/2021 11:59:58 PM" << QDate(2021, 12, 1)
            << QTime(23, 59, 58);
    }
    void aTypedDateIsTheBoxsDate()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, entered);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        testsupport::ScriptedPrompts prompts;
        QWidget* titled = open(window);
        QVERIFY(titled);
        titled->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(titled));
        auto* dateBox = titled->findChild<QDateTimeEdit*>(box);
        QVERIFY(dateBox && dateBox->isVisible() && dateBox->isEnabled());
        QVERIFY(dateBox->date() != date);
        if (entered == QLatin1String("tab")) {
            dateBox->setFocus(Qt::TabFocusReason);
        } else {
            // Where the user clicks: the text line inside the box.
            auto* line = dateBox->findChild<QLineEdit*>();
            const QPoint month(line->fontMetrics().horizontalAdvance(QLatin1Char('1')), line->height() / 2);
            QTest::mouseClick(line, Qt::LeftButton, {}, month);
            if (entered == QLatin1String("all"))
                QTest::keyClick(dateBox, Qt::Key_A, Qt::ControlModifier);
        }
        QVERIFY(dateBox->hasFocus());
        typeAsKeyboard(dateBox, typed);
        QTest::keyClick(dateBox, Qt::Key_Tab);
        QVERIFY2(!dateBox->hasFocus(), "Tab leaves the box");
        if (time.isValid())
            QCOMPARE(dateBox->dateTime(), QDateTime(date, time));
        else
            QCOMPARE(dateBox->date(), date);
        titled->hide();
    }

    // The sample's DOH file as "Process" writes it for the sample's year:
    // well-formed XML, the hospital's site code in every row.
    void theSamplesDohFileParsesAndNamesTheSite()
    {
        testsupport::ScriptedPrompts prompts;
        QTemporaryDir out;
        app::shell::setProgramFolder(out.path());
        const auto back = qScopeGuard([] { app::shell::setProgramFolder({}); });
        QWidget* w = open(QStringLiteral("frmDohReportXML"));
        QVERIFY(w);
        w->findChild<QDateEdit*>(QStringLiteral("dtpReportDate"))->setDate(QDate(2026, 1, 1));
        w->findChild<QDateEdit*>(QStringLiteral("dtEndDate"))->setDate(QDate(2026, 12, 31));
        w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        w->hide();
        QCOMPARE(prompts.texts(), QStringList{"Record Saved !!!     "});
        QFile file(QDir(out.path()).filePath(QStringLiteral("doh_d_bal.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList codes;
        int rows = 0;
        while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("row"))
                ++rows;
            else if (xml.name() == QLatin1String("coy_code"))
                codes << xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(rows > 0);
        QCOMPARE(codes, QStringList(rows, QString::fromLatin1(sampledata::SiteCode)));
        QCOMPARE(app::session().hospital.ClientName, QString::fromLatin1(sampledata::SiteCode));
    }

    // Minimised, a window keeps its bar inside the main window, its entry in
    // the Window menu and what was typed; its menu item (or its entry)
    // brings it back as it was; the program's exit closes it as its Exit
    // does, asking where its Exit asks.
    void aMinimisedWindowKeepsItsBarAndItsWork_data()
    {
        QTest::addColumn<QString>("item");     // the menu item that opens it
        QTest::addColumn<QString>("box");      // a box typed into; empty: none
        QTest::addColumn<QString>("question"); // what closing it asks; empty: nothing
        QTest::addColumn<QString>("logLine");  // the user log's line of its close
        QTest::newRow("a list") << "mnuPO" << "" << "" << "";
        QTest::newRow("the stock card") << "mnuStockCard" << "txtProdCode" << "" << "";
        QTest::newRow("an entry window") << "mnuCount" << "txtDocNum" << "Are you sure you want to exit w/o saving?"
                                         << "Close Adjust Physical Count";
        QTest::newRow("a report viewer") << "" << "" << "" << "";
    }
    void aMinimisedWindowKeepsItsBarAndItsWork()
    {
        QFETCH(QString, item);
        QFETCH(QString, box);
        QFETCH(QString, question);
        QFETCH(QString, logLine);
        PromptsWatchingTheFront prompts;
        QMdiSubWindow* listFrame = program_.openByMenu(QStringLiteral("mnuWithdraw"));
        QMdiSubWindow* frame = nullptr;
        if (item.isEmpty()) {
            qobject_cast<forms::DocumentListWindow*>(listFrame->widget())->clickOption(forms::DocumentListWindow::Print);
            QCoreApplication::processEvents();
            frame = program_.front();
            QVERIFY(frame && frame != listFrame && frame->isMaximized());
        } else {
            frame = program_.openByMenu(item);
        }
        QVERIFY(frame);
        QWidget* window = frame->widget();
        const QString title = frame->windowTitle();
        const auto typed = [&] { return box.isEmpty() ? QString() : window->findChild<QLineEdit*>(box)->text(); };
        if (!box.isEmpty())
            window->findChild<QLineEdit*>(box)->setText(QStringLiteral("PC-0077"));
        if (auto* remarks = window->findChild<QPlainTextEdit*>(QStringLiteral("txtRemarks")))
            remarks->setPlainText(QStringLiteral("shelf 4 recounted"));
        const QString before = typed();

        frame->showMinimized();
        QCoreApplication::processEvents();
        QVERIFY(frame->isVisible() && frame->isMinimized());
        QVERIFY(program_.area()->subWindowList().contains(frame));
        QVERIFY(titleBarInReach(frame));
        QVERIFY(windowMenu().contains(title));

        if (item.isEmpty()) {
            const QList<QAction*> entries = windowMenuEntries();
            for (QAction* a : entries)
                if (a->text().endsWith(title))
                    a->trigger();
        } else {
            main_->menuItem(item)->trigger();
        }
        QCoreApplication::processEvents();
        QCOMPARE(program_.front(), frame);
        QVERIFY(!frame->isMinimized() && window->isVisible());
        QCOMPARE(typed(), before);
        if (auto* remarks = window->findChild<QPlainTextEdit*>(QStringLiteral("txtRemarks")))
            QCOMPARE(remarks->toPlainText(), QStringLiteral("shelf 4 recounted"));

        // The program's exit reaches it minimised.
        frame->showMinimized();
        QCoreApplication::processEvents();
        const auto logged = [&] {
            return t_.db->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLog WHERE LogText = ?"), {logLine}).toInt();
        };
        const int logBefore = logged();
        if (!question.isEmpty()) {
            // The window that asks is back and in front while it asks.
            QStringList asking;
            prompts.atEachQuestion = [&] {
                asking << QStringLiteral("%1%2").arg(program_.front() ? program_.front()->windowTitle() : QStringLiteral("nothing"),
                                                    frame->isMinimized() ? QStringLiteral(", minimised") : QString());
            };
            prompts.seen.clear();
            prompts.answers << Prompt::Answer::No;
            QVERIFY(!app::WindowRegistry::instance().closeAll());
            QCOMPARE(prompts.texts(), QStringList{question});
            QCOMPARE(asking, QStringList{title});
            prompts.atEachQuestion = nullptr;
            QVERIFY(frame->isVisible());
            QCOMPARE(typed(), before);
            frame->showMinimized();
            QCoreApplication::processEvents();
        }
        prompts.seen.clear();
        const QPointer<QMdiSubWindow> gone(frame);
        QVERIFY(app::WindowRegistry::instance().closeAll());
        QCoreApplication::processEvents();
        QCOMPARE(prompts.texts(), question.isEmpty() ? QStringList{} : QStringList{question});
        QVERIFY(gone.isNull() || !program_.area()->subWindowList().contains(gone));
        QVERIFY(windowMenu().isEmpty());
        if (!logLine.isEmpty())
            QCOMPARE(logged(), logBefore + 1);
    }

    // After any close, the window the user was in before it is in front at
    // once, with the keys: by the order the user went through them, not by
    // the order they opened in.
    void aCloseHandsTheFrontBackToTheWindowBefore_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("its Exit") << "exit";
        QTest::newRow("its title bar") << "title bar";
        QTest::newRow("Ctrl+F4") << "ctrl+f4";
        QTest::newRow("the menu bar's close, maximised") << "menu bar";
        QTest::newRow("a viewer printed from it") << "viewer";
    }
    void aCloseHandsTheFrontBackToTheWindowBefore()
    {
        QFETCH(QString, how);
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* orders = program_.openByMenu(QStringLiteral("mnuPO"));
        QMdiSubWindow* transfers = program_.openByMenu(QStringLiteral("mnuWithdraw"));
        QMdiSubWindow* returns = program_.openByMenu(QStringLiteral("mnuReturn"));
        // Returns opened last; the user then went to the orders, then to the
        // transfers.
        program_.area()->setActiveSubWindow(orders);
        program_.area()->setActiveSubWindow(transfers);
        QCOMPARE(program_.front(), transfers);
        auto* list = qobject_cast<forms::DocumentListWindow*>(transfers->widget());
        QVERIFY(list);
        QMdiSubWindow* expected = orders;
        QMdiSubWindow* closing = transfers;
        if (how == QLatin1String("exit")) {
            list->clickOption(forms::DocumentListWindow::Exit);
        } else if (how == QLatin1String("title bar")) {
            transfers->close();
        } else if (how == QLatin1String("ctrl+f4")) {
            list->grid()->setFocus();
            QTest::keyClick(list->grid(), Qt::Key_F4, Qt::ControlModifier);
        } else if (how == QLatin1String("menu bar")) {
            transfers->showMaximized();
            clickMenuBarClose();
        } else {
            list->clickOption(forms::DocumentListWindow::Print);
            QCoreApplication::processEvents();
            closing = program_.front();
            QVERIFY(closing != transfers && qobject_cast<app::frmReportViewer*>(closing->widget()));
            QVERIFY(closing->isMaximized());
            expected = transfers;
            clickMenuBarClose();
        }
        QCoreApplication::processEvents();
        QVERIFY(!program_.area()->subWindowList().contains(closing));
        QCOMPARE(program_.front() ? program_.front()->windowTitle() : QString(), expected->windowTitle());
        QCOMPARE(program_.front(), expected);
        QVERIFY(QApplication::focusWidget() && expected->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(returns->isVisible());
        program_.closeEveryInnerWindow();
    }

    // A window reopened while another fills the area carries its own title:
    // in its frame, in the main window's title, in the Window menu.
    void aWindowReopenedOverAMaximisedOneKeepsItsTitle()
    {
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* requisitions = program_.openByMenu(QStringLiteral("mnuPr"));
        const QString title = requisitions->widget()->windowTitle();
        requisitions->showMaximized();
        requisitions->close();
        QCoreApplication::processEvents();
        QMdiSubWindow* product = program_.openByMenu(QStringLiteral("mnuProduct"));
        product->showMaximized();
        QMdiSubWindow* reopened = program_.openByMenu(QStringLiteral("mnuPr"));
        QVERIFY(reopened && reopened != product);
        QCOMPARE(reopened->windowTitle(), title);
        QVERIFY(reopened->isMaximized());
        QCOMPARE(main_->windowTitle(), QStringLiteral("Inventory System - [%1]").arg(title));
        QVERIFY(windowMenu().contains(title));
        QVERIFY(!windowMenu().contains(QStringLiteral("Inventory System")));
        reopened->showNormal();
        QCOMPARE(reopened->windowTitle(), title);
        program_.closeEveryInnerWindow();
        QCOMPARE(main_->windowTitle(), QStringLiteral("Inventory System"));
    }

    // Cascade and Tile with a window the size of the area among seven:
    // every title bar can be clicked afterwards, and no window is squeezed
    // below the smallest size its layout allows.
    void cascadeAndTileLeaveEveryTitleBarInReach_data()
    {
        QTest::addColumn<QString>("arrange");
        QTest::newRow("Cascade") << "mnuWindowCascade";
        QTest::newRow("Tile Horizontal") << "mnuWindowTileHorizontal";
        QTest::newRow("Tile Vertical") << "mnuWindowTileVertical";
    }
    void cascadeAndTileLeaveEveryTitleBarInReach()
    {
        QFETCH(QString, arrange);
        testsupport::ScriptedPrompts prompts;
        QList<QMdiSubWindow*> frames;
        for (const char* item : {"mnuPO", "mnuPr", "mnuCount", "mnuWithdraw", "mnuReturn", "mnuStockCard", "mnuProduct"})
            frames << program_.openByMenu(QLatin1String(item));
        frames.last()->setGeometry(program_.area()->viewport()->rect());
        main_->runCommand(arrange);
        QCoreApplication::processEvents();
        for (QMdiSubWindow* frame : frames) {
            QVERIFY2(titleBarInReach(frame), qPrintable(frame->windowTitle()));
            const QSize least = app::smallestSize(frame);
            QVERIFY2(frame->width() >= least.width() && frame->height() >= least.height(),
                     qPrintable(QStringLiteral("%1: %2 below its smallest %3")
                                    .arg(frame->windowTitle(), text(frame->size()), text(least))));
        }
        program_.closeEveryInnerWindow();
    }

    // The controls at the right of the menu bar act on the window in front:
    // one opened over a maximised window is maximised too, and closes by
    // them; the one behind stays as it was.
    void theMenuBarsControlsActOnTheWindowInFront()
    {
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* transfers = program_.openByMenu(QStringLiteral("mnuWithdraw"));
        transfers->showMaximized();
        QMdiSubWindow* returns = program_.openByMenu(QStringLiteral("mnuReturn"));
        QVERIFY(returns != transfers && returns->isMaximized());
        clickMenuBarClose();
        QVERIFY(!program_.area()->subWindowList().contains(returns));
        QCOMPARE(program_.front(), transfers);
        QVERIFY(transfers->isMaximized());
        QCOMPARE(main_->windowTitle(), QStringLiteral("Inventory System - [Stock Transfer]"));
        // Reopened, it fills the area under the menu bar's controls, which
        // restore it.
        returns = program_.openByMenu(QStringLiteral("mnuReturn"));
        QVERIFY(returns->isMaximized());
        QWidget* controls = main_->menuBar()->cornerWidget(Qt::TopRightCorner);
        QVERIFY(controls && controls->isVisible());
        returns->showNormal();
        QVERIFY(!returns->isMaximized());
        program_.closeEveryInnerWindow();
    }

    // Every window a menu opens over a maximised list fills the area as in
    // any MDI program: its frame is the area's whole inside, and once it
    // closes the window behind fills the area again.
    void aWindowOpenedOverAMaximisedOneFillsTheArea_data()
    {
        rowPerWindowInside({QStringLiteral("mnuPO")});
    }
    void aWindowOpenedOverAMaximisedOneFillsTheArea()
    {
        QFETCH(QString, item);
        testsupport::ScriptedPrompts prompts;
        const QRect whole = program_.area()->viewport()->rect();
        // What is wrong with the frame as it should fill the area; empty
        // when nothing is. A window whose layout keeps it smaller stays at
        // the top left of its frame.
        const auto notFilling = [&](QMdiSubWindow* frame) {
            const QRect inside = frame->contentsRect();
            const QRect window = frame->widget()->geometry();
            const QSize most = frame->widget()->maximumSize();
            QStringList wrong;
            if (!frame->isMaximized())
                wrong << QStringLiteral("not maximised");
            if (frame->geometry() != whole)
                wrong << QStringLiteral("frame %1 at %2,%3").arg(text(frame->size())).arg(frame->x()).arg(frame->y());
            if (window.topLeft() != inside.topLeft() || window.size() != inside.size().boundedTo(most))
                wrong << QStringLiteral("window %1 at %2,%3 in %4")
                             .arg(text(window.size()))
                             .arg(window.x())
                             .arg(window.y())
                             .arg(text(inside.size()));
            return wrong.isEmpty() ? QString()
                                   : QStringLiteral("%1 in %2: %3")
                                         .arg(frame->windowTitle(), text(whole.size()), wrong.join(QStringLiteral(", ")));
        };
        // How large it opens over no maximised window.
        QMdiSubWindow* alone = program_.openByMenu(item);
        QVERIFY(alone);
        QCoreApplication::processEvents();
        const QRect normal = alone->geometry();
        alone->close();
        QCoreApplication::processEvents();
        app::WindowRegistry::instance().clear();

        QMdiSubWindow* orders = program_.openByMenu(QStringLiteral("mnuPO"));
        orders->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY2(notFilling(orders).isEmpty(), qPrintable(notFilling(orders)));
        QMdiSubWindow* opened = program_.openByMenu(item);
        QVERIFY(opened && opened != orders);
        QCoreApplication::processEvents();
        QVERIFY2(notFilling(opened).isEmpty(), qPrintable(notFilling(opened)));
        // Restored, it is as large as it opens over no maximised window,
        // inside the area.
        opened->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(opened->size(), normal.size());
        QVERIFY2(program_.area()->viewport()->rect().contains(opened->geometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(text(opened->size())).arg(opened->x()).arg(opened->y())));
        opened->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY2(notFilling(opened).isEmpty(), qPrintable(notFilling(opened)));
        opened->close();
        QCoreApplication::processEvents();
        QCOMPARE(program_.front(), orders);
        QVERIFY2(notFilling(orders).isEmpty(), qPrintable(notFilling(orders)));
        program_.closeEveryInnerWindow();
    }

    // A window that places itself as it loads puts its whole frame there,
    // title bar included: inside the main window, its frame at that place
    // in the area; a window of its own, its frame at that place on the
    // screen. Opened over a maximised window it fills the area, and goes
    // to its place once restored.
    void aWindowPlacesItsFrameWhereItsLoadSays_data()
    {
        QTest::addColumn<QString>("opener");  // the window whose button opens it; empty: the main window
        QTest::addColumn<QString>("command"); // the menu item, or the opener's button
        QTest::addColumn<QString>("window");
        QTest::addColumn<QPoint>("twipsPlace"); // left, top
        const auto row = [](const char* name, const char* opener, const char* command, const char* window,
                            int left, int top) {
            QTest::newRow(name) << QString::fromLatin1(opener) << QString::fromLatin1(command)
                                << QString::fromLatin1(window) << QPoint(left, top);
        };
        // Windows of their own.
        row("Group Type on the screen at 200,200", "", "mnuGrpType", "frmGroupType", 200, 200);
        row("Antibiotic Classification on the screen at 200,200", "", "mnuAntibioticClass",
            "frmBuildAntibioticClassification", 200, 200);
        row("Prescription on the screen at 200,200", "", "mnuPrescription", "frmBuildPrescription", 200, 200);
        row("Pharmacy Card Type on the screen at 200,200", "", "mnuCardType", "frmCardType", 200, 200);
        row("Kit Type on the screen at 200,200", "", "mnuKit", "frmBuildKit", 200, 200);
        row("Division on the screen at 100,100", "", "mnuDivision", "frmBuildDivision", 100, 100);
        row("Change Supplier for Items, from the order entry, on the screen at 15,15", "frmPODetails", "cmdChange",
            "frmBuildProductSupplierOnly", 15, 15);
        // Windows inside the main window.
        row("Product Table (Location) at 15,15", "", "mnuDeptProductTable", "frmBuildProductDept", 15, 15);
        row("Item Classification at 30,30", "", "mnuProductClass", "frmBuildClassification", 30, 30);
        row("Location at 100,100", "", "mnuLocation", "frmBuildLocation", 100, 100);
        row("Supplier at 100,100", "", "mnuSupplier", "frmBuildSupplier", 100, 100);
        row("Terms of Payment at 150,150", "", "mnuTerms", "frmBuildTerms", 150, 150);
        row("Unit of Measure at 200,200", "", "mnuUOM", "frmBuildUnitOfMeasure", 200, 200);
        row("Purchase Recording at 30,30", "", "mnuPurchase", "frmRRHeader", 30, 30);
        row("Return to Supplier at left 200, top 100", "", "mnuReturn", "ReturnHeaderWindow", 200, 100);
        row("Withdrawal Posting at 30,30", "", "mnuWithdraw", "frmWithdrawHeader", 30, 30);
        row("Item to Item Withdrawal at 120,120", "", "mnuItemWithdrawal", "frmTransferItem", 120, 120);
        row("Purchase Order list at 10,10", "", "mnuPO", "frmPOHeader", 10, 10);
        row("Purchase Requisition list at 10,10", "", "mnuPr", "frmRIVHeader", 10, 10);
        row("Stock Card at left 30, top 200", "", "mnuStockCard", "frmStockCard", 30, 200);
        row("Adjust Physical Count at 120,120", "", "mnuCount", "frmAdjustCount", 120, 120);
        row("Adjust Credit Memo at 120,120", "", "mnuAdjustCM", "frmAdjustCreditMemo", 120, 120);
        row("Update Selling Price - In Patient at 100,100", "", "mnuUpdateSellingPriceIn", "frmUpdateSellingPrice",
            100, 100);
        row("Update Selling Price - Out Patient at 30,30", "", "mnuUpdateSellingPriceOut", "OutPatientPriceWindow",
            30, 30);
    }
    void aWindowPlacesItsFrameWhereItsLoadSays()
    {
        QFETCH(QString, opener);
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QPoint, twipsPlace);
        using app::shell::twips;
        const QPoint place(twips(twipsPlace.x()), twips(twipsPlace.y()));
        testsupport::ScriptedPrompts prompts;
        app::WindowRegistry& registry = app::WindowRegistry::instance();
        // Where the frame lies, and the top of the room it opens in, once
        // the window is shown and its frame has gone where it was sent.
        QRect frame;
        int roomTop = 0;
        const auto settled = [&](QWidget* w) {
            QVERIFY(QTest::qWaitForWindowExposed(w->window()));
            QMdiSubWindow* sub = app::frameOf(w);
            const auto where = [&] { return sub ? sub->geometry() : w->frameGeometry(); };
            (void)QTest::qWaitFor([&] { return where().topLeft() == place; }, 1000);
            frame = where();
            roomTop = sub ? program_.area()->viewport()->rect().top() : w->screen()->availableGeometry().top();
        };
        // A modal window runs as the user has it, until it closes.
        prompts.windows << [&](QWidget* w) {
            w->show();
            settled(w);
        };
        if (opener.isEmpty()) {
            main_->runCommand(command);
        } else {
            QWidget* from = registry.prepare(opener);
            QVERIFY(from);
            from->show();
            auto* button = from->findChild<QAbstractButton*>(command);
            QVERIFY(button && button->isEnabled());
            button->click();
            from->hide();
        }
        QWidget* w = registry.window(window);
        QVERIFY(w);
        if (opener.isEmpty())
            settled(w);
        const auto where = QStringLiteral("frame %1 at %2,%3").arg(text(frame.size())).arg(frame.x()).arg(frame.y());
        QVERIFY2(frame.topLeft() == place, qPrintable(where));
        QVERIFY2(frame.top() >= roomTop, qPrintable(where));
        if (QMdiSubWindow* sub = app::frameOf(w)) {
            // Reopened over a maximised window, it fills the area; restored,
            // it goes to its place.
            sub->close();
            QCoreApplication::processEvents();
            QMdiSubWindow* other =
                program_.openByMenu(window == QLatin1String("frmPOHeader") ? QStringLiteral("mnuPr")
                                                                            : QStringLiteral("mnuPO"));
            other->showMaximized();
            main_->runCommand(command);
            QCoreApplication::processEvents();
            sub = app::frameOf(w);
            QVERIFY(sub && sub != other && sub->isMaximized());
            QCOMPARE(sub->geometry(), program_.area()->viewport()->rect());
            sub->showNormal();
            QCoreApplication::processEvents();
            QCOMPARE(sub->geometry().topLeft(), place);
        } else {
            w->close();
        }
        program_.closeEveryInnerWindow();
    }

    // Maximised, and restored by the menu bar's button, a window keeps the
    // keys where the user had them: in the list's rows, Down moves the row
    // (where there is one more); in a box, what is typed goes into it.
    void aRestoreKeepsTheKeysWhereTheUserHadThem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("control"); // empty: the list's rows
        QTest::newRow("the order list's rows") << "mnuPO" << "";
        QTest::newRow("the transfer list's rows") << "mnuWithdraw" << "";
        QTest::newRow("the requisition list's search box") << "mnuPr" << "txtSearchRIV";
        QTest::newRow("the count's location") << "mnuCount" << "cboLocation";
        QTest::newRow("the count's document number") << "mnuCount" << "txtDocNum";
    }
    void aRestoreKeepsTheKeysWhereTheUserHadThem()
    {
        QFETCH(QString, item);
        QFETCH(QString, control);
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* frame = program_.openByMenu(item);
        QVERIFY(frame);
        QCoreApplication::processEvents();
        auto* list = qobject_cast<forms::DocumentListWindow*>(frame->widget());
        QWidget* keys = nullptr;
        if (control.isEmpty()) {
            QVERIFY(list && list->grid()->isEnabled());
            QTableView* grid = list->grid();
            const QModelIndex first = grid->model()->index(0, grid->currentIndex().column());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
            QCOMPARE(grid->currentIndex().row(), 0);
            keys = grid;
        } else {
            keys = frame->widget()->findChild<QWidget*>(control);
            QVERIFY(keys && keys->isVisible());
            QTest::mouseClick(keys, Qt::LeftButton, {}, QPoint(8, keys->height() / 2));
            // A list's click opens its choices: closed again, the keys stay.
            if (QWidget* popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_Escape);
        }
        QCOMPARE(QApplication::focusWidget(), keys);
        // What the keys do where the user is: a row down, or a letter typed.
        const auto keysActThere = [&] {
            QWidget* focus = QApplication::focusWidget();
            if (focus != keys)
                return QStringLiteral("the keys are in %1").arg(focus ? focus->objectName() : QStringLiteral("nothing"));
            if (list && control.isEmpty() && list->grid()->model()->rowCount() >= 2) {
                if (!downMovesIn(list->grid()))
                    return QStringLiteral("Down does not move the row");
                QTest::keyClick(focus, Qt::Key_Up);
                return QString();
            }
            auto* box = qobject_cast<QLineEdit*>(keys);
            if (!box)
                return QString();
            const QString before = box->text();
            QTest::keyClick(focus, Qt::Key_7);
            const bool typed = box->text() == before + QLatin1Char('7') || box->text().endsWith(QLatin1Char('7'));
            box->setText(before);
            return typed ? QString() : QStringLiteral("what is typed does not go into %1").arg(control);
        };
        frame->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY(frame->isMaximized());
        QString wrong = keysActThere();
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("maximised: ") + wrong));
        clickMenuBarClose(QStyle::SC_MdiNormalButton);
        QVERIFY(!frame->isMaximized() && frame->isVisible());
        wrong = keysActThere();
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("restored: ") + wrong));
        program_.closeEveryInnerWindow();
    }

    // Arranging the windows is not the user leaving a box: with what the
    // box refuses typed into the count's Manual Count and the count
    // maximised, Cascade, Tile, a restore and a minimise lay the windows
    // out and show nothing, the message boxes being the program's own; the
    // keys are back in the box, and leaving it then shows the box's message
    // and keeps the focus. A valid figure leaves as quietly.
    void arrangingTheWindowsChecksNoBox_data()
    {
        QTest::addColumn<QString>("arrange");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("onLeaving"); // the message as the user leaves; empty: none
        for (const char* arrange : {"mnuWindowTileHorizontal", "mnuWindowCascade", "mnuWindowTileVertical",
                                    "Alt+W, H", "the menu bar's restore", "the menu bar's minimise"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, abc").arg(QLatin1String(arrange))))
                << arrange << "abc" << "Invalid entry...";
            QTest::newRow(qPrintable(QStringLiteral("%1, 5").arg(QLatin1String(arrange)))) << arrange << "5" << "";
        }
    }
    void arrangingTheWindowsChecksNoBox()
    {
        QFETCH(QString, arrange);
        QFETCH(QString, typed);
        QFETCH(QString, onLeaving);
        QList<QMdiSubWindow*> frames;
        for (const char* item : {"mnuPO", "mnuReturn", "mnuWithdraw", "mnuCount"})
            frames << program_.openByMenu(QLatin1String(item));
        QMdiSubWindow* count = frames.last();
        QVERIFY(count && count == program_.front());
        count->showMaximized();
        QCoreApplication::processEvents();
        auto* box = count->widget()->findChild<QLineEdit*>(QStringLiteral("txtManualCount"));
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, typed);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));

        UserAtTheScreen user;
        user.arranging = true;
        if (arrange.startsWith(QLatin1String("mnu"))) {
            main_->menuItem(arrange)->trigger();
        } else if (arrange == QLatin1String("Alt+W, H")) {
            // The Window menu from the keyboard: going to the menus is not
            // leaving the box either.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
            QTest::qWait(50);
            QWidget* menu = QApplication::activePopupWidget();
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_H);
        } else if (arrange == QLatin1String("the menu bar's restore")) {
            clickMenuBarClose(QStyle::SC_MdiNormalButton);
        } else {
            // Minimised, then brought back by its Window menu entry.
            clickMenuBarClose(QStyle::SC_MdiMinButton);
            QTest::qWait(50);
            QVERIFY(count->isMinimized() && program_.front() != count);
            for (QAction* a : windowMenuEntries())
                if (a->text().endsWith(count->windowTitle()))
                    a->trigger();
        }
        QTest::qWait(100);
        user.arranging = false;
        QCOMPARE(user.shown, QStringList{});
        for (QMdiSubWindow* frame : frames) {
            QVERIFY2(frame->isVisible() && !frame->isMaximized() && !frame->isMinimized(),
                     qPrintable(frame->windowTitle()));
            if (!arrange.startsWith(QLatin1String("the menu bar's")))
                QVERIFY2(titleBarInReach(frame), qPrintable(frame->windowTitle()));
        }
        QCOMPARE(program_.front(), count);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        QCOMPARE(box->text(), typed.toUpper()); // the window upper-cases what is typed

        // Now the user leaves the box.
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::qWait(100);
        QCOMPARE(user.shown, onLeaving.isEmpty() ? QStringList{} : QStringList{onLeaving});
        // The message box gone, the window manager hands the main window
        // back its keys (the offscreen screen has none to do it).
        QApplication::setActiveWindow(main_.get());
        QCOMPARE(QApplication::focusWidget() == box, !onLeaving.isEmpty());
        box->setText(QStringLiteral("0"));
        testsupport::ScriptedPrompts prompts; // Yes to leaving without saving
        program_.closeEveryInnerWindow();
    }

    // Every window inside the main window, opened from its menu item,
    // changed in every box, closed without saving and opened again: each
    // control as at its first opening, so nothing typed into an abandoned
    // entry comes back to be saved or printed.
    void aClosedWindowOpensAfresh_data()
    {
        rowPerWindowInside();
    }
    void aClosedWindowOpensAfresh()
    {
        QFETCH(QString, item);
        testsupport::ScriptedPrompts prompts; // Yes to leaving without saving
        program_.openByMenu(item);
        QWidget* window = program_.front() ? program_.front()->widget() : nullptr;
        QVERIFY(window);
        const QStringList first = controlsOf(window);
        changeEveryControl(window);
        QVERIFY(app::frameOf(window));
        app::frameOf(window)->close();
        QCoreApplication::processEvents();
        QVERIFY(!app::isOpen(window));
        program_.openByMenu(item);
        QVERIFY(app::isOpen(window));
        const QStringList again = controlsOf(window);
        QVERIFY2(again == first, qPrintable(differences(first, again)));
        program_.closeEveryInnerWindow();
    }

    // A closed window's frame goes when the event loop deletes it; the
    // window stays, with the values set on it, and its menu item opens it
    // again.
    void aClosedWindowOutlivesItsFrame()
    {
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* frame = program_.openByMenu(QStringLiteral("mnuCount"));
        const QPointer<QWidget> window = frame->widget();
        const QPointer<QMdiSubWindow> closed(frame);
        window->setProperty("setByItsOpener", 7);
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
        QVERIFY(window && window->isHidden() && !window->parentWidget());
        QCOMPARE(window->property("setByItsOpener").toInt(), 7);
        QMdiSubWindow* again = program_.openByMenu(QStringLiteral("mnuCount"));
        QVERIFY(again && again->widget() == window.data() && window->isVisible());
        program_.closeEveryInnerWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window && !window->parentWidget());
    }

    // After a viewer printed from a list closes, the keys act at once in
    // the list, as they do once it opens: Down moves to the next row, in a
    // column that shows.
    void theKeysActInAListAfterItsViewerCloses_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("how");
        for (const char* item : {"mnuPurchase", "mnuPO", "mnuReturn"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Ctrl+F4").arg(QLatin1String(item)))) << item << "ctrl+f4";
            QTest::newRow(qPrintable(QStringLiteral("%1, the menu bar's close").arg(QLatin1String(item))))
                << item << "menu bar";
        }
    }
    void theKeysActInAListAfterItsViewerCloses()
    {
        QFETCH(QString, item);
        QFETCH(QString, how);
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* frame = program_.openByMenu(item);
        auto* list = qobject_cast<forms::DocumentListWindow*>(frame->widget());
        QVERIFY(list);
        QTableView* grid = list->grid();
        QVERIFY(grid->model()->rowCount() >= 2);
        QVERIFY2(downMovesIn(grid), "Down moves in the list once it opens");
        QTest::keyClick(grid, Qt::Key_Up);
        QVERIFY(!grid->isColumnHidden(grid->currentIndex().column()));

        list->clickOption(forms::DocumentListWindow::Print);
        QCoreApplication::processEvents();
        QMdiSubWindow* viewer = program_.front();
        QVERIFY(viewer && qobject_cast<app::frmReportViewer*>(viewer->widget()));
        if (how == QLatin1String("ctrl+f4")) {
            QWidget* keys = QApplication::focusWidget();
            QVERIFY(keys && viewer->isAncestorOf(keys));
            QTest::keyClick(keys, Qt::Key_F4, Qt::ControlModifier);
        } else {
            QVERIFY(viewer->isMaximized());
            clickMenuBarClose();
        }
        QCoreApplication::processEvents();
        QCOMPARE(program_.front(), frame);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        QVERIFY(!grid->isColumnHidden(grid->currentIndex().column()));
        QVERIFY2(downMovesIn(grid), "Down moves in the list after its viewer closed");
        program_.closeEveryInnerWindow();
    }

    // Minimising the window in front, by its own button or the menu bar's,
    // hands the front and the keys to the window the user was in before.
    void aMinimisedWindowHandsTheKeysBack_data()
    {
        QTest::addColumn<bool>("byTheMenuBar");
        QTest::newRow("its own button") << false;
        QTest::newRow("the menu bar's, maximised") << true;
    }
    void aMinimisedWindowHandsTheKeysBack()
    {
        QFETCH(bool, byTheMenuBar);
        testsupport::ScriptedPrompts prompts;
        QMdiSubWindow* orders = program_.openByMenu(QStringLiteral("mnuPO"));
        auto* list = qobject_cast<forms::DocumentListWindow*>(orders->widget());
        QVERIFY(list && list->grid()->isEnabled());
        QMdiSubWindow* count = program_.openByMenu(QStringLiteral("mnuCount"));
        QCOMPARE(program_.front(), count);
        if (byTheMenuBar) {
            count->showMaximized();
            clickMenuBarClose(QStyle::SC_MdiMinButton);
        } else {
            count->showMinimized();
        }
        QCoreApplication::processEvents();
        QVERIFY(count->isMinimized() && count->isVisible());
        QCOMPARE(program_.front(), orders);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list->grid()));
        QVERIFY2(downMovesIn(list->grid()), "Down moves in the list the user was in");
        program_.closeEveryInnerWindow();
    }

    void theCloseBoxDoesWhatExitDoes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("exit");     // the Exit or Close button
        QTest::addColumn<QString>("typed");    // a box typed into first; empty: the window as opened
        QTest::addColumn<QString>("question"); // what Exit asks; empty: nothing
        const QString unsaved = QStringLiteral("Are you sure you want to exit without saving?");
        QTest::newRow("Stock Transfer In/Out asks") << "frmTransferInOut" << "cmdExit" << "txtDocNum" << unsaved;
        QTest::newRow("Receiving Stock Entry asks") << "frmPurchaseRecording" << "cmdExit" << "txtDocNum" << unsaved;
        QTest::newRow("Return To Supplier asks") << "frmReturnToSupplier" << "cmdExit" << "txtDocNum" << unsaved;
        // Nothing typed, nothing to lose: no question.
        QTest::newRow("Stock Transfer In/Out untouched closes unasked")
            << "frmTransferInOut" << "cmdExit" << "" << QString();
        QTest::newRow("Return To Supplier untouched closes unasked")
            << "frmReturnToSupplier" << "cmdExit" << "" << QString();
        QTest::newRow("Adjust Physical Count asks")
            << "frmAdjustCount" << "cmdOption(1)" << "" << "Are you sure you want to exit w/o saving?";
        QTest::newRow("the order entry closes unasked") << "frmPODetails" << "cmdClose" << "" << QString();
        QTest::newRow("Item to Item Withdrawal closes unasked")
            << "frmTransferItem" << "cmdOption(1)" << "" << QString();
    }
    void theCloseBoxDoesWhatExitDoes()
    {
        QFETCH(QString, window);
        QFETCH(QString, exit);
        QFETCH(QString, typed);
        QFETCH(QString, question);
        const QStringList asked = question.isEmpty() ? QStringList{} : QStringList{question};
        for (const bool byTitleBar : {true, false}) {
            for (const Prompt::Answer answer : {Prompt::Answer::No, Prompt::Answer::Yes}) {
                const QString how = QStringLiteral("%1, answered %2")
                                        .arg(byTitleBar ? QStringLiteral("title bar") : exit)
                                        .arg(answer == Prompt::Answer::Yes ? QStringLiteral("Yes")
                                                                           : QStringLiteral("No"));
                testsupport::ScriptedPrompts prompts;
                QWidget* titled = open(window);
                QVERIFY2(titled && titled->isVisible(), qPrintable(how));
                if (!typed.isEmpty()) {
                    auto* box = titled->findChild<QLineEdit*>(typed);
                    QVERIFY2(box, qPrintable(how));
                    box->setText(box->text() + QStringLiteral("7"));
                }
                prompts.seen.clear();
                prompts.answers << answer;
                if (byTitleBar) {
                    titled->close();
                } else {
                    auto* button = titled->findChild<QAbstractButton*>(exit);
                    QVERIFY2(button, qPrintable(how));
                    button->click();
                }
                QVERIFY2(prompts.texts() == asked, qPrintable(how + QStringLiteral(": ") + prompts.texts().join(QStringLiteral(" / "))));
                // A No keeps the window as it was; otherwise it is gone, its
                // frame inside the main window too.
                const bool kept = !question.isEmpty() && answer == Prompt::Answer::No;
                QVERIFY2(titled->isVisible() == kept, qPrintable(how));
                titled->hide();
            }
        }
    }
};

QTEST_MAIN(TestProgramWindows)
#include "tst_program_windows.moc"
