/*
 * Forwards bytes between each client and the PostgreSQL server on one background thread, and on
 * request breaks one connection at the next COMMIT simple query it sees. The constructor resolves
 * the server, listens on the given IPv4 address with a port the system picks, and starts run. The
 * destructor sets stop and joins. cutNextCommit arms a cut from the test thread through atomics,
 * fromClient claims it, and cutDone turns true once the connection is broken.
 */
#include "support/ServerRelay.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

// COMMIT as the client sends it: a simple query, its length, the text.
const std::string CommitMessage("Q\0\0\0\x0b" "COMMIT\0", 12);

// Loops because send may take fewer bytes than offered. MSG_NOSIGNAL turns a closed peer into an
// error return instead of SIGPIPE. Any error or zero-byte send returns false and leaves the rest
// unsent.
bool sendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

struct ServerRelay::State {
    struct Pair {
        int client = -1;
        int server = -1;
        std::string seen;             // the client's last bytes, for a COMMIT split over two reads
        bool awaitingAnswer = false;  // COMMIT went to the server: its answer is dropped
        bool done = false;
    };

    addrinfo* server = nullptr;
    int listener = -1;
    std::atomic<bool> stop{false};
    std::atomic<bool> reachable{true};
    std::atomic<int> cut{-1};
    std::atomic<bool> cutDone{false};
    std::vector<Pair> pairs;
    std::thread thread;

    // The pair is marked done rather than erased, because run is still walking pairs by index in
    // the same pass.
    void close(Pair& p)
    {
        ::close(p.client);
        ::close(p.server);
        p.done = true;
    }

    void accept()
    {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0)
            return;
        // While unreachable, a client is accepted and closed at once, without contacting the
        // server.
        if (!reachable) {
            ::close(client);
            return;
        }
        const int upstream = ::socket(server->ai_family, SOCK_STREAM, 0);
        if (upstream < 0 || ::connect(upstream, server->ai_addr, server->ai_addrlen) != 0) {
            ::close(client);
            if (upstream >= 0)
                ::close(upstream);
            return;
        }
        // The new pair lands after the pairs polled in this pass, so run's loop, bounded by the
        // polled count, reads its descriptors only from the next pass.
        Pair& p = pairs.emplace_back();
        p.client = client;
        p.server = upstream;
    }

    void fromClient(Pair& p)
    {
        char buffer[65536];
        const ssize_t n = ::recv(p.client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return close(p);
        const std::string data(buffer, size_t(n));
        const std::string window = p.seen + data;
        // The last CommitMessage.size() - 1 bytes (11 of the 12) are kept, so a COMMIT split
        // across two reads is found on the second.
        p.seen = window.substr(window.size() - std::min(window.size(), CommitMessage.size() - 1));
        const size_t at = window.find(CommitMessage);
        int how = cut.load();
        // compare_exchange_strong resets cut to -1 only if it still holds the value just loaded,
        // so each arming is claimed by one COMMIT on one pair.
        if (at != std::string::npos && how >= 0 && cut.compare_exchange_strong(how, -1)) {
            if (Cut(how) == Cut::BeforeCommit) {
                // What came before it goes on; COMMIT itself never arrives.
                const size_t sent = window.size() - data.size();
                // sent counts the window's bytes from earlier reads. For example, with 5 bytes
                // carried in seen and COMMIT at 20, the first 15 bytes of this read are forwarded.
                // A COMMIT that began earlier forwards none.
                sendAll(p.server, data.data(), at > sent ? at - sent : 0);
                cutDone = true;
                return close(p);
            }
            p.awaitingAnswer = true;
        }
        if (!sendAll(p.server, data.data(), data.size()))
            close(p);
    }

    void fromServer(Pair& p)
    {
        char buffer[65536];
        const ssize_t n = ::recv(p.server, buffer, sizeof buffer, 0);
        if (n <= 0)
            return close(p);
        if (p.awaitingAnswer) {
            // The server has answered COMMIT: it decided; the client never hears.
            cutDone = true;
            return close(p);
        }
        if (!sendAll(p.client, buffer, size_t(n)))
            close(p);
    }

    void run()
    {
        while (!stop) {
            // The listener comes first, then each pair's client and server in pairs order, so pair
            // i sits at 1+2i and 2+2i.
            std::vector<pollfd> fds{{listener, POLLIN, 0}};
            for (const Pair& p : pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN)
                accept();
            // The count comes from fds, not pairs.size(), because accept may just have added a
            // pair that was not polled.
            const size_t open = (fds.size() - 1) / 2;
            for (size_t i = 0; i < open; ++i) {
                Pair& p = pairs[i];
                if (!p.done && fds[1 + 2 * i].revents)
                    fromClient(p);
                if (!p.done && fds[2 + 2 * i].revents)
                    fromServer(p);
            }
            std::erase_if(pairs, [](const Pair& p) { return p.done; });
        }
        for (Pair& p : pairs)
            close(p);
    }
};

ServerRelay::ServerRelay(const db::ConnectionSpec& server, const QString& address)
    : state_(std::make_unique<State>()), spec_(server)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    const std::string port = std::to_string(server.port);
    if (::getaddrinfo(server.host.toUtf8().constData(), port.c_str(), &hints, &state_->server) != 0)
        throw std::runtime_error("the test server's address is not known");
    state_->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    socklen_t size = sizeof local;
    if (::inet_pton(AF_INET, address.toUtf8().constData(), &local.sin_addr) != 1)
        throw std::runtime_error("the relay's address is not an IPv4 address");
    if (state_->listener < 0 || ::bind(state_->listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::listen(state_->listener, 8) != 0
        || ::getsockname(state_->listener, reinterpret_cast<sockaddr*>(&local), &size) != 0)
        throw std::runtime_error("the relay cannot listen");
    spec_.host = address;
    spec_.port = ntohs(local.sin_port);
    // The thread holds a raw State pointer, which stays valid because the destructor joins before
    // state_ is freed.
    state_->thread = std::thread([s = state_.get()] { s->run(); });
}

ServerRelay::~ServerRelay()
{
    state_->stop = true;
    state_->thread.join();
    ::close(state_->listener);
    ::freeaddrinfo(state_->server);
}

// cutDone is cleared before the cut is armed. In the other order, the relay thread could finish
// the new cut and then have its true wiped.
void ServerRelay::cutNextCommit(Cut how)
{
    state_->cutDone = false;
    state_->cut = int(how);
}

bool ServerRelay::cutDone() const
{
    return state_->cutDone;
}

// Affects only connections accepted from now on; pairs already relaying stay open.
void ServerRelay::setReachable(bool reachable)
{
    state_->reachable = reachable;
}

} // namespace testsupport
