#pragma once

#include "db/Database.h"

#include <QString>
#include <memory>

namespace app { class clsCurrentUser; }

// The session the item windows need: a user with every right logged in on
// the benchmark's connection, the hospital, rights and location access
// loaded as at start-up, and any prompt treated as a failure (nobody is
// there to answer it, and a modal box would hang the run).
namespace benchitems {

class BenchSession {
public:
    // Logs in on `connection` (adding the user when needed) with
    // `defaultLocation` as the user's default location.
    BenchSession(std::unique_ptr<db::Database> connection, const QString& defaultLocation);
    ~BenchSession();
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    db::Database& db() const;

private:
    std::unique_ptr<app::clsCurrentUser> user_;
};

} // namespace benchitems
