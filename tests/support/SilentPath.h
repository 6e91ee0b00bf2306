#pragma once

#include "db/Database.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace testsupport {

class ServerRelay;

// A network path to the test run's PostgreSQL server that can stop answering
// without closing anything, as a pulled cable or a switch that died does.
// The path is a virtual Ethernet pair: its far end lies in a network
// namespace of this process's own, its near end on this machine, where a
// ServerRelay passes connections on to the server, or the server takes them
// itself. Going silent takes the near end down: whatever the far side sends
// is dropped, and nothing answers it (no reset, no ICMP); what this side
// sends goes nowhere. The namespace goes with the process, whatever way the
// process ends.
class SilentPath {
public:
    // Nothing, with the reason in `whyNot`, where this machine does not
    // allow it (it takes root and iproute2's `ip`).
    static std::unique_ptr<SilentPath> make(const db::ConnectionSpec& server, QString& whyNot);
    ~SilentPath();
    SilentPath(const SilentPath&) = delete;
    SilentPath& operator=(const SilentPath&) = delete;

    // The server's, reached over the path from its far side.
    const db::ConnectionSpec& spec() const { return spec_; }
    // The same without the relay: the server's own port at the near end, so
    // that the server's end of a connection crosses the path as well. Only
    // a server on this machine that takes connections from the test network
    // (198.18.0.0/15, as the one scripts/test starts does) answers there.
    const db::ConnectionSpec& directSpec() const { return directSpec_; }

    // Silent from now on, for `atMost`: then the path answers again by
    // itself, so that a connection that would wait for ever lets its test end.
    void goSilent(std::chrono::milliseconds atMost);
    void answerAgain();
    // When the path last went silent.
    std::chrono::steady_clock::time_point silentSince() const;

    // While it lives, the calling thread is on the path's far side: the
    // connections it makes cross the path. Threads started meanwhile are
    // there too.
    class FarSide {
    public:
        explicit FarSide(const SilentPath& path);
        ~FarSide();
        FarSide(const FarSide&) = delete;
        FarSide& operator=(const FarSide&) = delete;

    private:
        const SilentPath& path_;
    };

private:
    SilentPath() = default;
    bool setUp(const db::ConnectionSpec& server, QString& whyNot);
    bool setNearEndUp(bool up);

    int nearSpace_ = -1;   // this thread's namespace when the path was made
    int farSpace_ = -1;
    int nearControl_ = -1; // sockets whose namespace the interface requests go to
    int farControl_ = -1;
    QString nearEnd_;
    bool linked_ = false;
    std::unique_ptr<ServerRelay> relay_;
    db::ConnectionSpec spec_;
    db::ConnectionSpec directSpec_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool silent_ = false;
    std::chrono::steady_clock::time_point silentSince_;
    std::thread lifting_;
};

} // namespace testsupport
