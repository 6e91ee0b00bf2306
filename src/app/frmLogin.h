#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QSpinBox;
class QLabel;
class QPushButton;

namespace app {

class clsCurrentUser;

// The log-in dialog of the login component: user code, password and the
// database (an embedded file or a PostgreSQL server). The connection
// settings, never the passwords, are remembered in the settings group
// "Connection".
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(clsCurrentUser* user, QWidget* parent = nullptr);

    // Tries to log in with what the dialog holds; accepts on success, shows
    // the reason on the dialog otherwise.
    void tryLogIn();

private:
    void loadConnectionSettings();
    void saveConnectionSettings() const;
    void browseFile();

    clsCurrentUser* user_;
    QLineEdit* txtUserID;
    QLineEdit* txtPassword;
    QRadioButton* optEmbedded;
    QRadioButton* optServer;
    QWidget* fraDatabaseFile;
    QWidget* fraServer;
    QLineEdit* txtDatabaseFile;
    QLineEdit* txtHost;
    QSpinBox* txtPort;
    QLineEdit* txtDatabase;
    QLineEdit* txtDbUser;
    QLineEdit* txtDbPassword;
    QLabel* lblError;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace app
