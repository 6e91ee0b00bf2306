/*
 * Gives a benchmark a logged-in session on a connection it hands over. Any message box or dialog
 * prints its text and ends the program with exit code 1. The constructor adds the bench user and
 * grants it every location, then logs in, which moves the connection into user_. It then clears
 * the global app::session and fills it from that connection. db() reaches the connection through
 * the logged-in user, and the destructor clears the global session again.
 */
#include "BenchSession.h"

#include "app/CurrentUser.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "tools/SampleData.h"

#include <QDialog>
#include <cstdio>
#include <cstdlib>

namespace benchitems {

namespace {

const QString UserCode = QStringLiteral("BENCH");
const QString Password = QStringLiteral("bench");

class NoPrompts : public app::Prompt::Handler {
public:
    app::Prompt::Answer ask(const app::Prompt::Request& request, QWidget*) override
    {
        std::fprintf(stderr, "unexpected message during the benchmark: %s\n", qPrintable(request.text));
        std::exit(1);
    }
    int exec(QDialog* dialog) override
    {
        std::fprintf(stderr, "unexpected dialog during the benchmark: %s\n", qPrintable(dialog->objectName()));
        std::exit(1);
    }
};

} // namespace

BenchSession::BenchSession(std::unique_ptr<db::Database> connection, const QString& defaultLocation)
    : user_(std::make_unique<app::clsCurrentUser>())
{
    // Static, so the handler pointer stays valid after the constructor returns.
    static NoPrompts noPrompts;
    app::Prompt::setHandler(&noPrompts);
    sampledata::addUser(*connection, UserCode, QStringLiteral("BENCH USER"), QStringLiteral("00"), Password, true);
    // The location windows list the user's own locations: all of them.
    connection->exec(QStringLiteral("INSERT INTO tbInvUserLocation (UserID, LocationID) SELECT ?, LocationID "
                                    "FROM tbInvLocation WHERE LocationID NOT IN "
                                    "(SELECT LocationID FROM tbInvUserLocation WHERE UserID = ?)"),
                     {UserCode, UserCode});
    // From here `connection` is empty, so every later read goes through db().
    if (!user_->logIn(std::move(connection), UserCode, Password)) {
        std::fprintf(stderr, "log-in failed: %s\n", qPrintable(user_->LastError()));
        std::exit(1);
    }
    app::Session& s = app::session();
    s.reset();
    // A raw pointer into user_, which is why the destructor resets the session.
    s.CurrentUser = user_.get();
    db::Database& d = db();
    s.LocationAccess = app::LoadLocationAccess(d, UserCode);
    app::LoadHospitalInfo(d, s);
    app::LoadUserRights(d, s, UserCode);
    app::LoadUserReportRights(d, s, UserCode);
    s.settings.DefaultLocation = defaultLocation;
}

BenchSession::~BenchSession()
{
    app::session().reset();
}

db::Database& BenchSession::db() const
{
    return *user_->SQLConnection();
}

} // namespace benchitems
