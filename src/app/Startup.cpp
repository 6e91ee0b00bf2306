/*
 * Starts the program and fills the session. Main() installs the hooks, runs the log-in, then
 * inside guarded() loads location access, site information, transaction and report rights and the
 * default employee before it builds and shows the main window. Each loader writes into Session and
 * returns early when its row is missing, so the fields keep their earlier values. User settings
 * are read from and written to QSettings through one key table, so the reader and the writer share
 * the same keys and defaults.
 */
#include "app/Startup.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/FileDialogs.h"
#include "app/Prompt.h"
#include "app/ScreenFit.h"
#include "app/Session.h"
#include "app/app_procedures.h"
#include "app/frmInvMain.h"
#include "app/shared/clsEmployee.h"
#include "app/shared/number_text.h"

#include <QGuiApplication>
#include <QSettings>
#include <QThread>

namespace app {

namespace {
// These own the login and the main window for the whole run. Session::CurrentUser only points into
// theUser.
std::unique_ptr<clsCurrentUser> theUser;
std::unique_ptr<frmInvMain> theMainWindow;

// Every save and posting shows the wait cursor while it runs, and so while
// it waits on another workstation's lock.
void showWaitWhileSaving(bool begun)
{
    QCoreApplication* program = QCoreApplication::instance();
    // The cursor changes only in a GUI application and on its own thread, so a console run or a
    // save from another thread leaves the cursor alone. Override cursors stack, so every begun
    // call needs one matching end.
    if (!qobject_cast<QGuiApplication*>(program) || QThread::currentThread() != program->thread())
        return;
    if (begun)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}
} // namespace

QVariant IfNull(const QVariant& value, const QVariant& fallback)
{
    // A null or invalid variant gives the fallback. Any other value is kept, including an empty
    // string or zero.
    return (value.isNull() || !value.isValid()) ? fallback : value;
}

QString LoadLocationAccess(db::Database& db, const QString& userId)
{
    const auto row = db.selectOne(
        QStringLiteral("SELECT DepartmentID FROM tbPasswordMain WHERE EmployeeId = ?"), {userId});
    const QString department = row ? row->text(QStringLiteral("DepartmentID")).trimmed() : QString();
    // Departments "4" and "00", after trimming, get every location ("A"). Any other department, or
    // a missing password row, gets none.
    return (department == QLatin1String("4") || department == QLatin1String("00")) ? QStringLiteral("A") : QString();
}

void LoadHospitalInfo(db::Database& db, Session& s)
{
    // The current time comes in the same row through the dialect's expression, so ServerDate
    // follows the database's clock.
    const auto row = db.selectOne(QStringLiteral("SELECT *, %1 AS CurDate FROM tbHospitalInfo").arg(db.dialect().now()));
    if (!row) {
        // Without a row, the message shows and every field, ServerDate included, keeps its earlier
        // value.
        Prompt::info(QStringLiteral("No Hospital information was found"));
        return;
    }
    HospitalInfo& h = s.hospital;
    h.CompanyName = row->text(QStringLiteral("Company"));
    h.CompanyAddress = row->text(QStringLiteral("Address1"));
    s.ServerDate = row->dateTime(QStringLiteral("CurDate"));
    h.POMonthsToDeliver = row->number(QStringLiteral("POMonthsToDeliver"));
    h.MinimumOrAverage = row->flag(QStringLiteral("MinimumOrAverage"));
    h.ForOrderMode = h.MinimumOrAverage ? 2 : 1;
    h.isPOEntered = row->flag(QStringLiteral("isPOEntered"));
    h.isWDNumberEntered = row->flag(QStringLiteral("isWDNumberEntered"));
    h.VAT = row->number(QStringLiteral("VAT"));
    h.ClientName = row->text(QStringLiteral("ClientName"));
    h.isWDPerLocation = row->flag(QStringLiteral("isWDPerLocation"));
    h.isPORePrint = row->flag(QStringLiteral("isPORePrint"));
    h.isListCost = row->flag(QStringLiteral("isListCost"));
    h.isZeroVoucher = row->flag(QStringLiteral("isZeroVoucher"));
    // Two site switches mean something only at their own site.
    if (h.ClientName == QLatin1String("ZOKELVAR"))
        h.isBelvoraMarkUp = row->flag(QStringLiteral("isBelvoraMarkUp"));
    if (h.ClientName == QLatin1String("BRAQ"))
        h.isHMOMarkUp = row->flag(QStringLiteral("isHMOMarkUp"));
    h.IsCanConvert = row->flag(QStringLiteral("IsCanConvert"));
    h.IsAllowMultiPO = row->flag(QStringLiteral("IsAllowMultiPO"));
    h.IsCanCovertKit = row->flag(QStringLiteral("IsCanCovertKit"));
    h.IsPOAllRights = row->flag(QStringLiteral("IsPOAllRights"));
    h.IsRIVAllRights = row->flag(QStringLiteral("IsRIVAllRights"));
    h.IsRRAllRights = row->flag(QStringLiteral("IsRRAllRights"));
    h.IsApproveCorrection = row->flag(QStringLiteral("IsApproveCorrection"));
    h.IsLoadProgram = row->flag(QStringLiteral("IsLoadProgram"));
    h.IsWDEntered = row->flag(QStringLiteral("IsWDEntered"));
    h.IsRSAutomatic = row->flag(QStringLiteral("IsRSAutomatic"));
    h.IsUpdateWDPostingDate = row->flag(QStringLiteral("IsUpdateWDPostingDate"));
    h.IsPrintRRWithCorrection = row->flag(QStringLiteral("IsPrintRRWithCorrection"));
    h.IsRIVSupplier = row->flag(QStringLiteral("IsRIVSupplier"));
}

void LoadUserRights(db::Database& db, Session& s, const QString& userId)
{
    const auto row = db.selectOne(QStringLiteral("SELECT * FROM tbInvUserSettings WHERE UserID = ?"), {userId});
    // Without a settings row, every right keeps its earlier value, which is false in a fresh
    // session.
    if (!row)
        return;
    TransactionRights& r = s.rights;
// Each right is read from the column named like its field. A column the row lacks leaves that
// right false, and flag() is never asked for it.
#define INVENTORY_READ_RIGHT(name) r.name = row->has(QStringLiteral(#name)) && row->flag(QStringLiteral(#name));
    INVENTORY_TRANSACTION_RIGHTS(INVENTORY_READ_RIGHT)
#undef INVENTORY_READ_RIGHT
    // Approving requisitions exists only at one site.
    if (s.hospital.ClientName != QLatin1String("TRVN"))
        r.isApproveRIV = false;
}

void LoadUserReportRights(db::Database& db, Session& s, const QString& userId)
{
    const auto row = db.selectOne(QStringLiteral("SELECT * FROM tbInvUserSettingsReport WHERE UserID = ?"), {userId});
    if (!row)
        return;
    ReportRights& r = s.reportRights;
#define INVENTORY_READ_RIGHT(name) r.name = row->has(QStringLiteral(#name)) && row->flag(QStringLiteral(#name));
    INVENTORY_REPORT_RIGHTS(INVENTORY_READ_RIGHT)
#undef INVENTORY_READ_RIGHT
}

namespace {

// The fifteen keys of the settings store, section "Settings", with their
// values in the session and the defaults of a missing key. The reader and
// the system settings window's writer both go by this table.
struct SettingKey {
    const char* key;
    // Exactly one of text, number and flag is set in each entry, and it decides how the stored
    // text converts.
    QString UserSettings::* text = nullptr;
    double UserSettings::* number = nullptr;
    bool UserSettings::* flag = nullptr;
    // The text used for a missing key goes through the same conversion as a stored value. For
    // example, a missing InPatientRounding reads "0.05" and becomes 0.05.
    const char* fallback;
};

const SettingKey kSettingKeys[] = {
    {"LocalServer", &UserSettings::LocalServer, nullptr, nullptr, ""},
    {"DefaultLocation", &UserSettings::DefaultLocation, nullptr, nullptr, "19"},
    {"InPatientRounding", nullptr, &UserSettings::InPatientRounding, nullptr, "0.05"},
    {"OutPatientRounding", nullptr, &UserSettings::OutPatientRounding, nullptr, "0.05"},
    {"DefaultMarkupIn", nullptr, &UserSettings::DefaultMarkupIn, nullptr, "60"},
    {"DefaultMarkupOut", nullptr, &UserSettings::DefaultMarkupOut, nullptr, "5"},
    {"AutoComputePriceIn", nullptr, nullptr, &UserSettings::AutoComputePriceIn, "True"},
    {"AutoComputePriceOut", nullptr, nullptr, &UserSettings::AutoComputePriceOut, "True"},
    {"Monday", nullptr, nullptr, &UserSettings::Monday, "False"},
    {"Tuesday", nullptr, nullptr, &UserSettings::Tuesday, "False"},
    {"Wednesday", nullptr, nullptr, &UserSettings::Wednesday, "False"},
    {"Thursday", nullptr, nullptr, &UserSettings::Thursday, "False"},
    {"Friday", nullptr, nullptr, &UserSettings::Friday, "False"},
    {"Saturday", nullptr, nullptr, &UserSettings::Saturday, "False"},
    {"Sunday", nullptr, nullptr, &UserSettings::Sunday, "False"},
};

} // namespace

void LoadUserSettings(Session& s)
{
    QSettings store(QStringLiteral("Inventory"), QStringLiteral("Inventory"));
    store.beginGroup(QStringLiteral("Settings"));
    UserSettings& u = s.settings;
    // Each key on its own: a value that does not convert keeps the start value.
    for (const SettingKey& k : kSettingKeys) {
        const QString v = store.value(QLatin1String(k.key), QLatin1String(k.fallback)).toString();
        if (k.text) {
            u.*k.text = v;
        } else if (k.number) {
            bool ok = false;
            const double n = v.trimmed().toDouble(&ok);
            if (ok)
                u.*k.number = n;
        } else if (v.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            u.*k.flag = true;
        } else if (v.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            u.*k.flag = false;
        } else {
            // Text that is neither true nor false, in any case, is tried as a number, with nonzero
            // meaning true. So "1" gives true and "0" gives false, and anything else keeps the
            // current value.
            bool ok = false;
            const double n = v.trimmed().toDouble(&ok);
            if (ok)
                u.*k.flag = n != 0.0;
        }
    }
}

void SaveUserSettings(const UserSettings& u)
{
    QSettings store(QStringLiteral("Inventory"), QStringLiteral("Inventory"));
    store.beginGroup(QStringLiteral("Settings"));
    for (const SettingKey& k : kSettingKeys) {
        QString v;
        // Flags are written as "True" or "False", which the reader matches in any case.
        if (k.text)
            v = u.*k.text;
        else if (k.number)
            v = plainDecimal(u.*k.number);
        else
            v = u.*k.flag ? QStringLiteral("True") : QStringLiteral("False");
        store.setValue(QLatin1String(k.key), v);
    }
    // sync() writes at once so that status() reports a failed write here, and the caller gets it
    // as a runtime_error.
    store.sync();
    if (store.status() != QSettings::NoError)
        throw std::runtime_error("The settings could not be written to the settings store.");
}

void GetServerDate()
{
    Session& s = session();
    try {
        db::Database& db = s.database();
        // An invalid result, or any exception including having no connection, falls back to
        // today's local date at midnight. Either way ServerDate is valid after this call.
        const QDateTime now = db::fromDb(db.scalar(QStringLiteral("SELECT %1 AS CurDate").arg(db.dialect().now())));
        s.ServerDate = now.isValid() ? now : QDateTime(QDate::currentDate(), QTime(0, 0));
    } catch (...) {
        s.ServerDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    }
}

bool IsOrderDay()
{
    const Session& s = session();
    // Before any date is known, no day is an order day. Otherwise the server date's weekday picks
    // the matching settings flag, so a Wednesday returns settings.Wednesday.
    if (!s.ServerDate.isValid())
        return false;
    const UserSettings& u = s.settings;
    switch (s.ServerDate.date().dayOfWeek()) {
    case Qt::Monday: return u.Monday;
    case Qt::Tuesday: return u.Tuesday;
    case Qt::Wednesday: return u.Wednesday;
    case Qt::Thursday: return u.Thursday;
    case Qt::Friday: return u.Friday;
    case Qt::Saturday: return u.Saturday;
    case Qt::Sunday: return u.Sunday;
    default: return false;
    }
}

void SaveUserLog(const QString& text)
{
    Session& s = session();
    // Logs the text under the current employee and the program title. It needs a log-in, since
    // database() throws when there is no connection.
    sp_Inv_SaveUserLog(s.database(), s.CurrentUser->EmployeeCode(), Prompt::programTitle(), text);
}

void Shutdown()
{
    // The main window goes first, before the employee and the login. CurrentUser is cleared before
    // theUser, which it points at, is destroyed, so the session never keeps a pointer to a freed
    // login.
    theMainWindow.reset();
    session().Employee.reset();
    session().CurrentUser = nullptr;
    theUser.reset();
}

frmInvMain* mainWindow()
{
    return theMainWindow.get();
}

int Main()
{
    Session& s = session();
    // The hooks are installed before the log-in, so the log-in's own windows and saves already
    // follow them.
    db::watchTransactions(showWaitWhileSaving);
    listFilesByNameOnly();
    keepWindowsOnScreen();
    theUser = std::make_unique<clsCurrentUser>();
    s.CurrentUser = theUser.get();
    theUser->PasswordDeptCode = QStringLiteral("4");
    theUser->ShowMain();
    // A failed log-in shows its last error, clears the session's user and ends with 1.
    if (!theUser->Connected()) {
        Prompt::message(theUser->LastError());
        s.CurrentUser = nullptr;
        return 1;
    }
    db::Database& db = *theUser->SQLConnection();
    // If guarded reports a failure, Main returns 1 and no main window is built.
    const bool started = guarded([&] {
        db.setCommandTimeout(120);
        s.LocationAccess = LoadLocationAccess(db, theUser->EmployeeCode());
        LoadHospitalInfo(db, s);
        // Rights load after the site information, because LoadUserRights clears isApproveRIV based
        // on the ClientName read there.
        LoadUserRights(db, s, theUser->EmployeeCode());
        LoadUserReportRights(db, s, theUser->EmployeeCode());
        // The employee object is created only when none exists yet, and it is loaded with the
        // default employee either way.
        if (!s.Employee)
            s.Employee = std::make_shared<clsEmployee>();
        s.Employee->GetDefaultEmployee();
    });
    if (!started)
        return 1;
    theMainWindow = std::make_unique<frmInvMain>();
    // Main returns 1 when the log-in or the loading failed, 0 when the main window's load
    // declines, and -1 once the main window is up.
    if (!theMainWindow->load())
        return 0;
    theMainWindow->showMaximized();
    theMainWindow->showSplash();
    // The folder name is set only after the window shows, from ClientName; for example "BRAQ"
    // gives "REPORTS_BRAQ".
    s.ReportFolder = QStringLiteral("REPORTS_") + s.hospital.ClientName;
    return -1;
}

} // namespace app
