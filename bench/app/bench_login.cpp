// How long a refused log-in takes: a user code that does not exist against
// a known user with a wrong password, on a small SQLite database (checking
// the password, not the database, takes the time). If the two differ, the
// delay tells an outsider which user codes exist. Target: the unknown user
// takes 0.8x to 1.25x the time of the wrong password.
#include "app/CurrentUser.h"
#include "app/PasswordHash.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "support/Medians.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Calls = 15;

void refusedLogIn(benchmark::State& state, const db::ConnectionSpec& spec, const std::string& name,
                  const QString& code, const QString& password)
{
    benchsupport::timeCalls(state, name, [&](long) {
        app::clsCurrentUser user;
        if (user.logIn(spec, code, password)) {
            state.SkipWithError("the log-in was accepted");
            return;
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    QTemporaryDir dir;
    const db::ConnectionSpec spec = db::ConnectionSpec::sqlite(QDir(dir.path()).filePath(QStringLiteral("login.db")));
    {
        auto db = db::Database::open(spec);
        db::migrate(*db);
        db->exec(QStringLiteral("INSERT INTO tbPasswordMain (EmployeeId, Password, DepartmentID) VALUES (?, ?, ?)"),
                 {QStringLiteral("CLERK01"), passwords::hash(QStringLiteral("s3cret")), QStringLiteral("4")});
    }
    benchmark::RegisterBenchmark("unknown_user", [&](benchmark::State& s) {
        refusedLogIn(s, spec, "unknown_user", QStringLiteral("GHOST"), QStringLiteral("s3cret"));
    })->Iterations(Calls)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("wrong_password", [&](benchmark::State& s) {
        refusedLogIn(s, spec, "wrong_password", QStringLiteral("CLERK01"), QStringLiteral("wrong"));
    })->Iterations(Calls)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();

    const double unknown = benchsupport::median("unknown_user") * 1e3;
    const double wrong = benchsupport::median("wrong_password") * 1e3;
    if (unknown <= 0 || wrong <= 0) {
        std::printf("\ntargets: not measured (a benchmark was filtered out or failed)\n");
    } else {
        const double ratio = unknown / wrong;
        const bool met = ratio >= 0.8 && ratio <= 1.25;
        std::printf("\nrefused log-in: unknown user %.3f ms, wrong password %.3f ms, ratio %.2fx (0.8x to 1.25x): %s\n",
                    unknown, wrong, ratio, met ? "met" : "MISSED");
        std::printf("targets: %s\n", met ? "all met" : "some MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
