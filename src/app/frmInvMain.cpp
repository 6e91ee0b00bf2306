#include "app/frmInvMain.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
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
QString& lockPathOverride()
{
    static QString path;
    return path;
}
} // namespace

frmInvMain::frmInvMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmInvMain"));
    setWindowTitle(QStringLiteral("Inventory System"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(Qt::white);
    setCentralWidget(mdi_);
    WindowRegistry::instance().setMdiArea(mdi_);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(20000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);

    buildMenus();
    buildToolbar();
    buildStatusBar();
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
    return QDir::temp().filePath(QStringLiteral("inventory-%1.lock").arg(qEnvironmentVariable("USER", QStringLiteral("user"))));
}

void frmInvMain::buildMenus()
{
    mnuTransaction = menuBar()->addMenu(QStringLiteral("&Transaction Entry"));
    mnuTransaction->setObjectName(QStringLiteral("mnuTransaction"));
    mnuMaintenance = menuBar()->addMenu(QStringLiteral("&Maintenance"));
    mnuMaintenance->setObjectName(QStringLiteral("mnuMaintenance"));
    mnuReports = menuBar()->addMenu(QStringLiteral("&Reports"));
    mnuReports->setObjectName(QStringLiteral("mnuReports"));
    mnuWindow = menuBar()->addMenu(QStringLiteral("&Window"));
    mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
    auto* exit = mnuTransaction->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void frmInvMain::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);

    cmdForOrder = new QToolButton;
    cmdForOrder->setObjectName(QStringLiteral("cmdForOrder"));
    cmdForOrder->setText(QStringLiteral("For Order"));
    cmdForOrder->setAutoRaise(true);
    cmdExpiring = new QToolButton;
    cmdExpiring->setObjectName(QStringLiteral("cmdExpiring"));
    cmdExpiring->setText(QStringLiteral("Expiring Drugs"));
    cmdExpiring->setAutoRaise(true);
    Toolbar1->addWidget(cmdForOrder)->setVisible(false);
    Toolbar1->addWidget(cmdExpiring)->setVisible(false);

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
        if (i < 2)
            statusBar()->addWidget(panels_[i], 1);
        else
            statusBar()->addPermanentWidget(panels_[i]);
    }
    panels_[4]->setText(QStringLiteral("CAPS"));
    panels_[5]->setText(QStringLiteral("NUM"));
    panels_[6]->setText(QStringLiteral("INS"));
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &frmInvMain::updateClock);
    clock_->start();
    updateClock();
}

void frmInvMain::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    panels_[2]->setText(now.toString(QStringLiteral("MM/dd/yyyy")));
    panels_[3]->setText(now.toString(QStringLiteral("h:mm AP")));
}

QString frmInvMain::alertCaption(const QString& text, int position)
{
    if (position < 1 || position > text.size())
        return text;
    const QChar c = text.at(position - 1);
    const QChar changed = c.unicode() <= 90 ? c.toLower() : c.toUpper();
    return text.left(position - 1) + changed + text.mid(position);
}

bool frmInvMain::load()
{
    Session& s = session();
    // Every copy holds the lock; only a site that forbids a second copy
    // refuses to run without it.
    instanceLock_ = std::make_unique<QLockFile>(instanceLockPath());
    instanceLock_->setStaleLockTime(0);
    const bool alone = instanceLock_->tryLock(0);
    if (!alone)
        instanceLock_.reset();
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
    quietly([&] { showUserSettingsMenu(); }, "user settings menu");
    quietly([&] {
        panels_[0]->setText(QStringLiteral("     ") + s.CurrentUser->Employeename());
        panels_[1]->setText(s.CurrentUser->ServerName());
    }, "status bar");
    return true;
}

void frmInvMain::setBackgroundPicture()
{
    const QPixmap picture(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Inventory.jpg")));
    if (!picture.isNull())
        mdi_->setBackground(picture);
}

void frmInvMain::showUserSettingsMenu()
{
    // Filled with the menu tree; only administrators see "User Settings".
}

void frmInvMain::showSplash()
{
}

void frmInvMain::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    Timer1->stop();
    Timer2->stop();
    Session& s = session();
    if (s.CurrentUser && s.CurrentUser->Connected())
        quietly([&] { SaveUserLog(QStringLiteral("Logout User : ") + s.CurrentUser->Employeename()); }, "logout log");
    s.Employee.reset();
}

void frmInvMain::closeEvent(QCloseEvent* event)
{
    mdi_->closeAllSubWindows();
    unload();
    event->accept();
}

} // namespace app
