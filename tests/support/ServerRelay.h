#pragma once

#include "db/Database.h"

#include <memory>

namespace testsupport {

// A relay between a connection and the test run's PostgreSQL server that
// breaks the connection at the next COMMIT passing through it, as a network
// failure or a crash would: before COMMIT reaches the server, or after the
// server has answered it and before the answer arrives. It can also turn new
// connections away, as a server that is down does. It listens on the
// loopback, or on another IPv4 address of this machine.
class ServerRelay {
public:
    enum class Cut { BeforeCommit, AfterCommitAnswered };

    explicit ServerRelay(const db::ConnectionSpec& server, const QString& address = QStringLiteral("127.0.0.1"));
    ~ServerRelay();
    ServerRelay(const ServerRelay&) = delete;
    ServerRelay& operator=(const ServerRelay&) = delete;

    // The server's, reached through the relay.
    const db::ConnectionSpec& spec() const { return spec_; }
    // Once: the next COMMIT is cut as told.
    void cutNextCommit(Cut how);
    bool cutDone() const;
    void setReachable(bool reachable);

private:
    struct State;
    std::unique_ptr<State> state_;
    db::ConnectionSpec spec_;
};

} // namespace testsupport
