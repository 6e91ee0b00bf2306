/*
 * Builds the main window and drives the program's session around it. The constructor lays out the
 * MDI area, the menus and toolbar from shell::MainMenus, the alert label and the status bar, and
 * starts only the status-bar clock. load() runs after it: it takes the single-instance lock, logs
 * the user in, applies rights and site rules, and starts Timer1 only for users with purchase-order
 * rights. Timer1 polls for purchase requests and starts Timer2, which walks a case change along
 * the alert text. Menu items and toolbar buttons reach runCommand after a rights check. closeEvent
 * and the destructor both end in unload(), which runs only once.
 */
#include "app/frmInvMain.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/InnerWindows.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/reports/DirectReports.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/report_fillers.h"
#include "app/shell/WindowOpener.h"
#include "app/WindowRegistry.h"
#include "app/shell/CommandTable.h"
#include "app/shell/LockKeys.h"
#include "app/shell/MainMenus.h"
#include "app/shell/PrinterSetup.h"
#include "app/shell/ProgramFolder.h"
#include "app/shell/StockCardBalance.h"
#include "app/shell/WindowMenu.h"
#include "app/shell/WindowOpener.h"
#include "app/shell/frmTemp.h"
#include "app/shell/frmWelcom.h"
#include "app/shell/shell_procedures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace app {

namespace {
// A function-local static, so setInstanceLockPath works even before any window exists; an empty
// value means the default path is used.
QString& lockPathOverride()
{
    static QString path;
    return path;
}
} // namespace

namespace {
// Calls back after a lock key was released, once the platform has the new
// state.
class LockKeyWatch : public QObject {
public:
    // Holds the callback and its parent, so Qt deletes the watch together with its parent.
    LockKeyWatch(QObject* parent, std::function<void()> changed) : QObject(parent), changed_(std::move(changed)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock)
                QTimer::singleShot(0, this, changed_);
        }
        // Returning false lets every event go on to its receiver, so watching the keys never
        // swallows a keystroke.
        return false;
    }

private:
    std::function<void()> changed_;
};

// The reports of the menu and toolbar that run without a parameter window.
void wireDirectReports()
{
    // Each entry keys a report by the menu or toolbar item name that runCommand later tests with
    // shell::isDirectReport.
    shell::setDirectReport(QStringLiteral("mnuPriceAll"), [] { RunPriceListAllLocations(); });
    shell::setDirectReport(QStringLiteral("mnuClassReport"), [] { RunItemClassificationReport(); });
    shell::setDirectReport(QStringLiteral("cmdForOrder"), [] { RunForOrderAlert(); });
    shell::setDirectReport(QStringLiteral("cmdExpiring"), [] { RunExpiringDrugsAlert(); });
}
} // namespace

frmInvMain::frmInvMain(QWidget* parent) : QMainWindow(parent)
{
    // Registered each time a main window is built, before the menus that can trigger these
    // reports.
    wireDirectReports();
    setObjectName(QStringLiteral("frmInvMain"));
    setWindowTitle(QStringLiteral("Inventory System"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(Qt::white);
    setCentralWidget(mdi_);
    keepAreaRules(mdi_);
    // The registry opens every other window inside this area.
    WindowRegistry::instance().setMdiArea(mdi_);

    // Neither timer starts here: load starts Timer1 only for users with purchase-order rights, and
    // checkRequests starts and stops Timer2.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(20000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmInvMain::checkRequests);
    connect(Timer2, &QTimer::timeout, this, &frmInvMain::moveAlertLetter);

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    menus_ = new shell::MainMenus(menuBar(), Toolbar1, this);
    connect(menus_, &shell::MainMenus::itemChosen, this, &frmInvMain::runCommand);
    connect(menus_, &shell::MainMenus::buttonClicked, this, &frmInvMain::Toolbar1_ButtonClick);
    shell::attachWindowList(menus_->menu(QStringLiteral("mnuWindow")), mdi_);
    buildToolbar();
    buildStatusBar();
    // Availability is applied once here so the menus are set before load runs; load applies it
    // again.
    menus_->applyAvailability(session().hospital.ClientName);
}

frmInvMain::~frmInvMain()
{
    unload();
}

void frmInvMain::setInstanceLockPath(const QString& path)
{
    lockPathOverride() = path;
}

QString frmInvMain::instanceLockPath()
{
    if (!lockPathOverride().isEmpty())
        return lockPathOverride();
    // Gives one lock per system user in the temp folder: USER=clerk gives "inventory-clerk.lock",
    // and an unset USER gives "inventory-user.lock".
    return QDir::temp().filePath(QStringLiteral("inventory-%1.lock").arg(qEnvironmentVariable("USER", QStringLiteral("user"))));
}

// The document buttons and the two site buttons come with the menus; the
// alert frame follows them.
void frmInvMain::buildToolbar()
{
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    // The two site buttons are created by MainMenus; only pointers to them are kept here.
    cmdForOrder = menus_->siteButton(QStringLiteral("cmdForOrder"));
    cmdExpiring = menus_->siteButton(QStringLiteral("cmdExpiring"));

    fraPR = new QFrame;
    fraPR->setObjectName(QStringLiteral("fraPR"));
    auto* prLayout = new QHBoxLayout(fraPR);
    prLayout->setContentsMargins(8, 0, 8, 0);
    lblMsg = new QLabel(QStringLiteral("Purchase Request detected..."));
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(15.75);
    lblMsg->setFont(f);
    lblMsg->setStyleSheet(QStringLiteral("color: red"));
    // Stays hidden until checkRequests finds waiting requests.
    lblMsg->setVisible(false);
    prLayout->addWidget(lblMsg);
    Toolbar1->addWidget(fraPR);
}

void frmInvMain::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    static const char* names[7] = {"pnlUser", "pnlServer", "pnlDate", "pnlTime", "pnlCaps", "pnlNum", "pnlIns"};
    for (int i = 0; i < 7; ++i) {
        panels_[i] = new QLabel;
        panels_[i]->setObjectName(QLatin1String(names[i]));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        // Panels 0 and 1 (user and server) stretch on the left; the date, time and three lock
        // panels stay fixed at the right.
        if (i < 2)
            statusBar()->addWidget(panels_[i], 1);
        else
            statusBar()->addPermanentWidget(panels_[i]);
    }
    // Sized to fit "CAPS" plus 8 pixels, so the lock panels keep one width.
    for (int i : {4, 5, 6})
        panels_[i]->setMinimumWidth(panels_[i]->fontMetrics().horizontalAdvance(QStringLiteral("CAPS")) + 8);
    // A lock key pressed anywhere shows at once; the clock's tick catches a
    // change made while another program had the keyboard.
    qApp->installEventFilter(new LockKeyWatch(this, [this] { updateLockKeys(); }));
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &frmInvMain::updateClock);
    clock_->start();
    // Fills the date, time and lock panels at once, instead of leaving them blank for the first
    // second.
    updateClock();
}

void frmInvMain::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    panels_[2]->setText(now.toString(QStringLiteral("MM/dd/yyyy")));
    panels_[3]->setText(now.toString(QStringLiteral("h:mm AP")));
    // Checked on every one-second tick, so a lock key changed while the program lacked focus shows
    // within a second.
    updateLockKeys();
}

void frmInvMain::updateLockKeys()
{
    const shell::LockKeyStates keys = shell::readLockKeys();
    panels_[4]->setText(shell::lockPanelText(QStringLiteral("CAPS"), keys.capsLock));
    panels_[5]->setText(shell::lockPanelText(QStringLiteral("NUM"), keys.numLock));
    panels_[6]->setText(shell::lockPanelText(QStringLiteral("INS"), keys.insert));
}

QString frmInvMain::alertCaption(const QString& text, int position)
{
    // An out-of-range position returns the text unchanged, which also covers an empty text.
    if (position < 1 || position > text.size())
        return text;
    const QChar c = text.at(position - 1);
    // Letters up to 'Z' (code 90) are turned lower case and all others upper case. In "Purchase",
    // position 1 turns 'P' into 'p' and position 2 turns 'u' into 'U'; a space or '.' comes back
    // unchanged.
    const QChar changed = c.unicode() <= 90 ? c.toLower() : c.toUpper();
    return text.left(position - 1) + changed + text.mid(position);
}

bool frmInvMain::load()
{
    Session& s = session();
    // Every copy holds the lock; only a site that forbids a second copy
    // refuses to run without it.
    instanceLock_ = std::make_unique<QLockFile>(instanceLockPath());
    // A stale time of 0 keeps the lock from being judged stale by its age alone.
    instanceLock_->setStaleLockTime(0);
    // A timeout of 0 makes the attempt return at once instead of waiting for another copy to exit.
    const bool alone = instanceLock_->tryLock(0);
    // A copy that did not get the lock keeps no lock object, so ending it cannot release the other
    // copy's lock.
    if (!alone)
        instanceLock_.reset();
    // Marking the window unloaded makes the destructor's unload skip the logout log and the
    // session cleanup.
    if (s.hospital.IsLoadProgram && !alone) {
        Prompt::info(QStringLiteral("Inventory program is Already Loaded"));
        unloaded_ = true; // nothing was logged in this window
        return false;
    }
    AlertPosition = 1;
    AlertText = QStringLiteral("Purchase Request detected...");

    // From here on a failing step is skipped and the next one runs.
    quietly([&] { SaveUserLog(QStringLiteral("Login User : ") + s.CurrentUser->Employeename()); }, "login log");
    quietly([&] { LoadUserSettings(s); }, "user settings");
    quietly([&] { setBackgroundPicture(); }, "background picture");
    quietly([&] { menus_->applyAvailability(s.hospital.ClientName); }, "commands");
    quietly([&] { GetMenuRights(); }, "menu rights");
    quietly([&] { GetReportRights(); }, "report rights");
    quietly([&] {
        if (s.rights.isPOTransaction)
            Timer1->start();
    }, "request alert");
    // The site rules run in three phases: department and Qnr after the rights have set the menus,
    // and the remaining phase after the background window is open.
    applySiteRules(int(shell::SitePhase::Department));
    applySiteRules(int(shell::SitePhase::Qnr));
    quietly([&] {
        panels_[0]->setText(QStringLiteral("     ") + s.CurrentUser->Employeename());
        panels_[1]->setText(s.CurrentUser->ServerName());
    }, "status bar");
    quietly([&] { openBackgroundWindow(); }, "background window");
    applySiteRules(int(shell::SitePhase::Remaining));
    return true;
}

void frmInvMain::applySiteRules(int phase)
{
    quietly([&] {
        const Session& s = session();
        const shell::SiteContext context{s.hospital.ClientName, s.hospital.IsCanConvert,
                                         s.CurrentUser ? s.CurrentUser->PasswordDeptCode : QString()};
        menus_->applySiteRules(shell::SitePhase(phase), context);
    }, "site rules");
}

void frmInvMain::setBackgroundPicture()
{
    const QString file = shell::programFile(QStringLiteral("Inventory.jpg"));
    const QPixmap picture(file);
    // A missing or unreadable picture keeps the white background set in the constructor.
    if (!file.isEmpty() && !picture.isNull())
        mdi_->setBackground(picture);
}

void frmInvMain::openBackgroundWindow()
{
    // A child of the MDI viewport and lowered, so it sits behind every subwindow.
    background_ = new frmTemp(mdi_->viewport());
    background_->lower();
    background_->show();
    background_->loadWindow();
}

void frmInvMain::showSplash()
{
    auto* splash = new frmWelcom;
    splash->loadWindow();
    splash->show();
}

QAction* frmInvMain::menuItem(const QString& name) const
{
    return menus_->item(name);
}

QAction* frmInvMain::toolButton(const QString& key) const
{
    return menus_->button(key);
}

void frmInvMain::GetMenuRights()
{
    menus_->applyTransactionRights(session().rights, session().hospital.ClientName);
}

void frmInvMain::GetReportRights()
{
    menus_->applyReportRights(session().reportRights, session().hospital.ClientName);
}

void frmInvMain::reloadRights()
{
    Session& s = session();
    db::Database& db = s.database();
    // Both reads assume a logged-in user, since CurrentUser is used without a check; the menus are
    // then gated again from the new rights.
    LoadUserRights(db, s, s.CurrentUser->EmployeeCode());
    LoadUserReportRights(db, s, s.CurrentUser->EmployeeCode());
    GetMenuRights();
    GetReportRights();
}

void frmInvMain::userSettings()
{
    const Session& s = session();
    if (s.CurrentUser && s.CurrentUser->checkusersettings())
        guarded([] {
            shell::openWindow(shell::WindowCommand::of(QStringLiteral("mnuUserSettings"),
                                                       QStringLiteral("frmUserSettings"),
                                                       WindowRegistry::OpenMode::Modal));
        });
    // Whether or not the rights window opened, the menus follow the rights
    // as they are stored now.
    reloadRights();
}

void frmInvMain::runCommand(const QString& item)
{
    // A command reached without its item (a shortcut, a caller, the toolbar)
    // is held to the same rights as the item.
    if (!shell::rightsAllow(item, session().rights, session().reportRights))
        return;
    guarded([&] {
        if (item == QLatin1String("mnuExit"))
            close();
        else if (item == QLatin1String("mnuPageSetup"))
            shell::printerSetup(this);
        else if (item == QLatin1String("mnuUserSettings"))
            userSettings();
        else if (item == QLatin1String("mnuUpdateStockLocation"))
            shell::updateStockCardBalancePerLocation();
        else if (shell::arrangeWindows(mdi_, item))
            return;
        else if (shell::isDirectReport(item))
            shell::runDirectReport(item);
        else if (const shell::WindowCommand* c = shell::windowCommandFor(item, session().hospital.ClientName))
            shell::openWindow(*c);
    }, {}, this);
}

void frmInvMain::Toolbar1_ButtonClick(const QString& key)
{
    // Only the first definition whose key matches is used; a definition with a null key is
    // skipped.
    for (const shell::ToolButtonDef& b : shell::toolButtons())
        if (b.key && key == QLatin1String(b.key)) {
            // A button the rights forbid ends the search without running anything; runCommand then
            // checks the command's own rights a second time.
            if (shell::rightsAllow(b, session().rights, session().reportRights))
                runCommand(QLatin1String(b.command));
            return;
        }
}

void frmInvMain::checkRequests()
{
    inBackground([this] {
        const bool waiting = sp_Inv_CheckRIVRequests(session().database());
        // Timer2 is started only when it is not already running, because starting a running QTimer
        // restarts its interval and would break the 100 ms rhythm.
        if (waiting && !Timer2->isActive())
            Timer2->start();
        else if (!waiting)
            Timer2->stop();
        // The label and the letter walk stop together once no requests are waiting.
        lblMsg->setVisible(waiting);
    }, "purchase request check");
}

void frmInvMain::moveAlertLetter()
{
    lblMsg->setText(alertCaption(AlertText, AlertPosition));
    // Walks from 1 to the text's length and wraps: the 28-character default text goes from
    // position 28 back to 1.
    AlertPosition = AlertPosition >= AlertText.size() ? 1 : AlertPosition + 1;
}

void frmInvMain::unload()
{
    // closeEvent and the destructor both call unload; this flag makes the second call do nothing.
    if (unloaded_)
        return;
    unloaded_ = true;
    Timer1->stop();
    Timer2->stop();
    Session& s = session();
    // The logout log and clearing the report work rows need a live connection. The employee and
    // the current report are reset in every case.
    if (s.CurrentUser && s.CurrentUser->Connected()) {
        quietly([&] { SaveUserLog(QStringLiteral("Logout User : ") + s.CurrentUser->Employeename()); }, "logout log");
        quietly(ClearSessionReportRows, "report work rows");
    }
    s.Employee.reset();
    CurrentReport().reset();
}

void frmInvMain::closeEvent(QCloseEvent* event)
{
    // Every window closes before the session ends; one that refuses (an
    // unsaved document) keeps the program running.
    if (!WindowRegistry::instance().closeAll()) {
        event->ignore();
        return;
    }
    // Unloading here, with the windows already closed, means the destructor's later unload does
    // nothing.
    unload();
    event->accept();
}

} // namespace app
