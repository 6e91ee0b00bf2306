#pragma once

#include <QLockFile>
#include <QMainWindow>
#include <memory>

class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QFrame;

namespace app {

// The program's one main window: menus, toolbar, the purchase-request
// alert and the status bar, with every other window opening inside it.
class frmInvMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmInvMain(QWidget* parent = nullptr);
    ~frmInvMain() override;

    // The load step. False when the program must end (a second copy refused).
    bool load();
    // The splash picture shown once after the main window.
    void showSplash();

    QMdiArea* mdiArea() const { return mdi_; }

    // Where the single-instance lock lives; tests point it elsewhere.
    static void setInstanceLockPath(const QString& path);
    static QString instanceLockPath();

    // The alert text with one letter's case changed at AlertPosition.
    static QString alertCaption(const QString& text, int position);

    QString AlertText;
    int AlertPosition = 1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolbar();
    void buildStatusBar();
    void buildMenus();
    void setBackgroundPicture();
    void showUserSettingsMenu();
    void updateClock();
    void unload();

    QMdiArea* mdi_ = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QToolButton* cmdForOrder = nullptr;
    QToolButton* cmdExpiring = nullptr;
    QFrame* fraPR = nullptr;
    QLabel* lblMsg = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* clock_ = nullptr;
    QLabel* panels_[7] = {};
    QMenu* mnuTransaction = nullptr;
    QMenu* mnuMaintenance = nullptr;
    QMenu* mnuReports = nullptr;
    QMenu* mnuWindow = nullptr;
    std::unique_ptr<QLockFile> instanceLock_;
    bool unloaded_ = false;
};

} // namespace app
