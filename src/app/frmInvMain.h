#pragma once

#include <QLockFile>
#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QTimer;
class QToolBar;
class QToolButton;
class QFrame;

namespace app {

namespace shell { class MainMenus; }
class frmTemp;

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
    // A menu item (or menu) by its name, a toolbar button by its key.
    QAction* menuItem(const QString& name) const;
    QAction* toolButton(const QString& key) const;
    frmTemp* backgroundWindow() const { return background_; }

    // Rights gating: copies the user's transaction rights and report rights
    // into the enabled state of their menu items and toolbar buttons.
    void GetMenuRights();
    void GetReportRights();
    // Reads the logged-in user's rights again and applies them at once
    // (after the user rights window has closed).
    void reloadRights();

    // Where the single-instance lock lives; tests point it elsewhere.
    static void setInstanceLockPath(const QString& path);
    static QString instanceLockPath();

    // The alert text with one letter's case changed at AlertPosition.
    static QString alertCaption(const QString& text, int position);

    QString AlertText;
    int AlertPosition = 1;

public slots:
    // Runs the command of a menu item or site button; a failure is shown
    // and the program goes on.
    void runCommand(const QString& item);
    // The toolbar's click handler, by the clicked button's key.
    void Toolbar1_ButtonClick(const QString& key);
    // Timer1: asks whether purchase requests are waiting.
    void checkRequests();
    // Timer2: moves the changed letter one place along the alert text.
    void moveAlertLetter();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolbar();
    void buildStatusBar();
    void setBackgroundPicture();
    void applySiteRules(int phase);
    void openBackgroundWindow();
    void userSettings();
    void updateClock();
    void updateLockKeys();
    void unload();

    QMdiArea* mdi_ = nullptr;
    QToolBar* Toolbar1 = nullptr;
    shell::MainMenus* menus_ = nullptr;
    QToolButton* cmdForOrder = nullptr;
    QToolButton* cmdExpiring = nullptr;
    QFrame* fraPR = nullptr;
    QLabel* lblMsg = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* clock_ = nullptr;
    QLabel* panels_[7] = {};
    frmTemp* background_ = nullptr;
    std::unique_ptr<QLockFile> instanceLock_;
    bool unloaded_ = false;
};

} // namespace app
