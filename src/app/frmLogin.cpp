/*
 * Asks for the user code, the password and where the database is, then logs in through
 * clsCurrentUser. The constructor builds the two database pages, switches between them with the
 * server option, and fills the fields from the saved settings. tryLogIn builds a
 * db::ConnectionSpec from the page that is showing. On success it saves the settings and accepts;
 * on failure it shows the user's LastError and clears the password.
 */
#include "app/frmLogin.h"

#include "app/CurrentUser.h"
#include "app/FileDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {
template <class W>
W* named(W* w, const char* name)
{
    // Gives the widget the object name that tests and lookups find it by, and returns it with its
    // own type so creating and naming fit on one line.
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

frmLogin::frmLogin(clsCurrentUser* user, QWidget* parent) : QDialog(parent), user_(user)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Inventory - Log In"));

    txtUserID = named(new QLineEdit, "txtUserID");
    txtPassword = named(new QLineEdit, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    optEmbedded = named(new QRadioButton(QStringLiteral("This computer (embedded database)")), "optEmbedded");
    optServer = named(new QRadioButton(QStringLiteral("Database server (PostgreSQL)")), "optServer");
    txtDatabaseFile = named(new QLineEdit, "txtDatabaseFile");
    txtHost = named(new QLineEdit, "txtHost");
    txtPort = named(new QSpinBox, "txtPort");
    // Covers every TCP port; 5432 is PostgreSQL's standard port, and the saved settings may
    // replace it.
    txtPort->setRange(1, 65535);
    txtPort->setValue(5432);
    txtDatabase = named(new QLineEdit, "txtDatabase");
    txtDbUser = named(new QLineEdit, "txtDbUser");
    txtDbPassword = named(new QLineEdit, "txtDbPassword");
    txtDbPassword->setEchoMode(QLineEdit::Password);
    lblError = named(new QLabel, "lblError");
    lblError->setStyleSheet(QStringLiteral("color: #b00000"));
    lblError->setWordWrap(true);
    cmdOK = named(new QPushButton(QStringLiteral("&OK")), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel");
    cmdOK->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User code:"), txtUserID);
    form->addRow(QStringLiteral("Password:"), txtPassword);

    fraDatabaseFile = named(new QWidget, "fraDatabaseFile");
    auto* fileRow = new QHBoxLayout(fraDatabaseFile);
    fileRow->setContentsMargins(0, 0, 0, 0);
    auto* browse = named(new QToolButton, "cmdBrowse");
    browse->setText(QStringLiteral("..."));
    fileRow->addWidget(new QLabel(QStringLiteral("Database file:")));
    fileRow->addWidget(txtDatabaseFile, 1);
    fileRow->addWidget(browse);

    fraServer = named(new QWidget, "fraServer");
    auto* serverForm = new QFormLayout(fraServer);
    serverForm->setContentsMargins(0, 0, 0, 0);
    serverForm->addRow(QStringLiteral("Server:"), txtHost);
    serverForm->addRow(QStringLiteral("Port:"), txtPort);
    serverForm->addRow(QStringLiteral("Database:"), txtDatabase);
    serverForm->addRow(QStringLiteral("Database user:"), txtDbUser);
    serverForm->addRow(QStringLiteral("Database password:"), txtDbPassword);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(optEmbedded);
    layout->addWidget(optServer);
    layout->addWidget(fraDatabaseFile);
    layout->addWidget(fraServer);
    layout->addWidget(lblError);
    layout->addLayout(buttons);
    // The dialog is always as tall as what it shows: only the page of the
    // chosen database, and the error line only when there is an error.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lblError->hide();

    // The two option buttons share a parent and are auto-exclusive, so checking either one toggles
    // optServer. This one handler keeps exactly one page visible.
    connect(optServer, &QRadioButton::toggled, this, [this](bool server) {
        fraServer->setVisible(server);
        fraDatabaseFile->setVisible(!server);
    });
    connect(browse, &QToolButton::clicked, this, &frmLogin::browseFile);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::tryLogIn);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The password when the last user is remembered, else the user code.
    txtUserID->setFocus();
    loadConnectionSettings();
}

void frmLogin::loadConnectionSettings()
{
    QSettings s(QStringLiteral("Inventory"), QStringLiteral("Inventory"));
    s.beginGroup(QStringLiteral("Connection"));
    // A database file given in the INVENTORY_DB environment variable forces the embedded page
    // whatever was saved. Any saved engine other than "postgresql" also means embedded.
    const bool server = s.value(QStringLiteral("Engine")).toString() == QLatin1String("postgresql")
                        && qEnvironmentVariable("INVENTORY_DB").isEmpty();
    optServer->setChecked(true); // a toggle shows the page of the choice below
    (server ? optServer : optEmbedded)->setChecked(true);
    // The environment path wins over the saved file, which in turn falls back to clsCurrentUser's
    // default path.
    QString file = qEnvironmentVariable("INVENTORY_DB");
    if (file.isEmpty())
        file = s.value(QStringLiteral("DatabaseFile"), clsCurrentUser::defaultEmbeddedPath()).toString();
    txtDatabaseFile->setText(file);
    txtHost->setText(s.value(QStringLiteral("Host"), QStringLiteral("127.0.0.1")).toString());
    txtPort->setValue(s.value(QStringLiteral("Port"), 5432).toInt());
    txtDatabase->setText(s.value(QStringLiteral("Database"), QStringLiteral("inventory")).toString());
    txtDbUser->setText(s.value(QStringLiteral("User")).toString());
    txtUserID->setText(s.value(QStringLiteral("LastUser")).toString());
    if (!txtUserID->text().isEmpty())
        txtPassword->setFocus();
}

void frmLogin::saveConnectionSettings() const
{
    QSettings s(QStringLiteral("Inventory"), QStringLiteral("Inventory"));
    s.beginGroup(QStringLiteral("Connection"));
    // Only "postgresql" is tested for when the settings are read back.
    s.setValue(QStringLiteral("Engine"), optServer->isChecked() ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
    s.setValue(QStringLiteral("DatabaseFile"), txtDatabaseFile->text());
    s.setValue(QStringLiteral("Host"), txtHost->text());
    s.setValue(QStringLiteral("Port"), txtPort->value());
    s.setValue(QStringLiteral("Database"), txtDatabase->text());
    s.setValue(QStringLiteral("User"), txtDbUser->text());
    s.setValue(QStringLiteral("LastUser"), txtUserID->text().trimmed());
}

void frmLogin::browseFile()
{
    const QString file = chooseFile(this, {.caption = QStringLiteral("Database file"),
                                           .path = txtDatabaseFile->text(),
                                           .name = QStringLiteral("dlgDatabaseFile")});
    // An empty result, such as a cancelled dialog, keeps the path already typed.
    if (!file.isEmpty())
        txtDatabaseFile->setText(file);
}

void frmLogin::tryLogIn()
{
    db::ConnectionSpec spec;
    if (optServer->isChecked()) {
        spec.engine = db::Engine::PostgreSQL;
        spec.host = txtHost->text().trimmed();
        spec.port = txtPort->value();
        spec.database = txtDatabase->text().trimmed();
        spec.user = txtDbUser->text().trimmed();
        // The server fields are trimmed, but the password is passed exactly as typed.
        spec.password = txtDbPassword->text();
    } else {
        spec = db::ConnectionSpec::sqlite(txtDatabaseFile->text().trimmed());
    }
    // Hides the previous failure before the new attempt, and the fixed-size layout shrinks the
    // dialog back.
    lblError->clear();
    lblError->hide();
    setCursor(Qt::WaitCursor);
    // Blocks until the attempt ends, so the wait cursor shows for its whole length.
    const bool ok = user_->logIn(spec, txtUserID->text(), txtPassword->text());
    unsetCursor();
    if (ok) {
        // Settings are saved only after a successful log-in, so a mistyped server is never
        // remembered.
        saveConnectionSettings();
        accept();
        return;
    }
    lblError->setText(user_->LastError());
    lblError->show();
    // Clears the password and focuses it, so the user can retry without retyping the other fields.
    txtPassword->clear();
    txtPassword->setFocus();
}

} // namespace app
