/*
 * Builds a veth link between this process's network namespace and a new one, and puts a
 * ServerRelay on the near end's address, so a test can stop that path answering by taking the near
 * end down. setUp creates the far namespace from this thread only, picks a free /30 block, gives
 * the near end block+1 and the far end block+2, and starts the relay. goSilent takes the near end
 * down and starts a thread that brings it back after a limit, unless answerAgain or the destructor
 * does so first; mutex_ and changed_ coordinate them. FarSide moves the calling thread into the
 * far namespace for a scope.
 */
#include "support/SilentPath.h"

#include "support/ServerRelay.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtGlobal>

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace testsupport {

namespace {

// 198.18.0.0/15 is set aside for testing networks (RFC 2544): no site's
// network uses it. Each process takes its own /30 of it.
constexpr quint32 TestNetwork = 0xC6120000u;
constexpr quint32 TestBlocks = 1u << 15;
// Masks an address to its block's first address; for example, offsets 5 and 6 both give 4.
constexpr quint32 BlockMask = 0xFFFFFFFCu;
// The same name can repeat across processes, because each far end lives in its own namespace.
const char* const FarEnd = "far0";

// errno is read here, so call this right after the failing call.
QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

QString ipv4Text(quint32 address)
{
    in_addr a{htonl(address)};
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a, text, sizeof text);
    return QString::fromLatin1(text);
}

// Any IPv4 address in the block on this namespace's interfaces marks it used. If the list cannot
// be read, the block counts as used and is skipped.
bool blockInUse(quint32 block)
{
    ifaddrs* all = nullptr;
    if (::getifaddrs(&all) != 0)
        return true;
    bool used = false;
    for (ifaddrs* a = all; a && !used; a = a->ifa_next)
        if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET)
            used = (ntohl(reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr) & BlockMask) == block;
    ::freeifaddrs(all);
    return used;
}

ifreq requestFor(const QString& name)
{
    ifreq request{};
    std::strncpy(request.ifr_name, name.toLatin1().constData(), IFNAMSIZ - 1);
    return request;
}

// Set while the interface is down, so that its network's route is made
// with the /30 mask when it comes up, never with the class default.
bool setAddress(int control, const QString& name, quint32 address)
{
    ifreq request = requestFor(name);
    auto* in = reinterpret_cast<sockaddr_in*>(&request.ifr_addr);
    in->sin_family = AF_INET;
    in->sin_addr.s_addr = htonl(address);
    // The address goes first, then the netmask. The same request is reused because ifr_netmask
    // shares its storage with ifr_addr.
    if (::ioctl(control, SIOCSIFADDR, &request) != 0)
        return false;
    in = reinterpret_cast<sockaddr_in*>(&request.ifr_netmask);
    in->sin_family = AF_INET;
    in->sin_addr.s_addr = htonl(BlockMask);
    return ::ioctl(control, SIOCSIFNETMASK, &request) == 0;
}

// The current flags are read first, so only IFF_UP changes.
bool setInterfaceUp(int control, const QString& name, bool up)
{
    ifreq request = requestFor(name);
    if (::ioctl(control, SIOCGIFFLAGS, &request) != 0)
        return false;
    if (up)
        request.ifr_flags |= IFF_UP;
    else
        request.ifr_flags &= ~IFF_UP;
    return ::ioctl(control, SIOCSIFFLAGS, &request) == 0;
}

QString ipProgram()
{
    QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"));
    if (ip.isEmpty())
        ip = QStandardPaths::findExecutable(QStringLiteral("ip"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return ip;
}

// Runs iproute2's `ip`; its complaint, or "" when it did what was asked.
QString runIp(const QStringList& arguments)
{
    const QString ip = ipProgram();
    if (ip.isEmpty())
        return QStringLiteral("iproute2's ip is not installed");
    QProcess p;
    p.start(ip, arguments);
    if (!p.waitForFinished(30000))
        return QStringLiteral("ip %1 did not finish").arg(arguments.join(QLatin1Char(' ')));
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("ip %1: %2")
            .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return {};
}

void enter(int space)
{
    // Left in the wrong namespace, the test thread would make its later
    // connections where no server is: nothing sound can follow.
    if (::setns(space, CLONE_NEWNET) != 0)
        qFatal("cannot switch network namespaces: %s", std::strerror(errno));
}

} // namespace

// On failure, whyNot is set and the partly built path is destroyed on the way out, running its
// destructor.
std::unique_ptr<SilentPath> SilentPath::make(const db::ConnectionSpec& server, QString& whyNot)
{
    std::unique_ptr<SilentPath> path(new SilentPath);
    if (!path->setUp(server, whyNot))
        return nullptr;
    return path;
}

bool SilentPath::setUp(const db::ConnectionSpec& server, QString& whyNot)
{
    if (ipProgram().isEmpty()) {
        whyNot = QStringLiteral("iproute2's ip is not installed");
        return false;
    }
    nearSpace_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (nearSpace_ < 0) {
        whyNot = systemError("this thread's network namespace cannot be read");
        return false;
    }
    // Only this thread moves to the new namespace, and comes back at once:
    // the namespace lives on by its descriptor, and ends with the process.
    if (::unshare(CLONE_NEWNET) != 0) {
        whyNot = systemError("network namespaces are refused");
        return false;
    }
    // Opened while still inside the new namespace, because this path names the calling thread's
    // namespace. The far control socket is made here too: an interface ioctl acts in the namespace
    // its socket was created in.
    farSpace_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    farControl_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // The thread returns before any error is checked, so a failure never leaves it in the new
    // namespace.
    enter(nearSpace_);
    nearControl_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (farSpace_ < 0 || farControl_ < 0 || nearControl_ < 0) {
        whyNot = systemError("the network namespace cannot be used");
        return false;
    }

    // A block of its own for each process, so that runs side by side keep
    // apart.
    const quint32 first = quint32(::getpid()) % TestBlocks;
    quint32 block = 0;
    for (quint32 i = 0; i < 64 && block == 0; ++i) {
        const quint32 candidate = TestNetwork + ((first + i) % TestBlocks) * 4;
        if (!blockInUse(candidate))
            block = candidate;
    }
    if (block == 0) {
        whyNot = QStringLiteral("no free address block for the test network");
        return false;
    }
    nearEnd_ = QStringLiteral("silent%1").arg(::getpid());
    // The peer is created directly in the far namespace, which is named through this process's
    // descriptor path for it.
    const QString error = runIp({QStringLiteral("link"), QStringLiteral("add"), nearEnd_, QStringLiteral("type"),
                                 QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"),
                                 QLatin1String(FarEnd), QStringLiteral("netns"),
                                 QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(farSpace_)});
    if (!error.isEmpty()) {
        whyNot = error;
        return false;
    }
    // Set as soon as the pair exists, so the destructor deletes it even if a later step fails.
    linked_ = true;
    // Each end is addressed while down and then brought up, each through the control socket of its
    // own namespace.
    if (!setAddress(nearControl_, nearEnd_, block + 1) || !setInterfaceUp(nearControl_, nearEnd_, true)
        || !setAddress(farControl_, QLatin1String(FarEnd), block + 2)
        || !setInterfaceUp(farControl_, QLatin1String(FarEnd), true)) {
        whyNot = systemError("the test network cannot be set up");
        return false;
    }
    try {
        relay_ = std::make_unique<ServerRelay>(server, ipv4Text(block + 1));
    } catch (const std::exception& e) {
        whyNot = QString::fromLocal8Bit(e.what());
        return false;
    }
    spec_ = relay_->spec();
    directSpec_ = server;
    directSpec_.host = ipv4Text(block + 1);
    return true;
}

// silent_ is cleared and the lifting thread taken under the lock, then woken and joined outside
// it, because that thread needs the mutex to finish.
SilentPath::~SilentPath()
{
    std::thread lifting;
    {
        std::lock_guard lock(mutex_);
        silent_ = false;
        lifting = std::move(lifting_);
    }
    changed_.notify_all();
    if (lifting.joinable())
        lifting.join();
    // The relay goes before the link, so its listener on the near address is closed first.
    relay_.reset();
    // Removing one end removes the pair.
    if (linked_)
        runIp({QStringLiteral("link"), QStringLiteral("delete"), nearEnd_});
    for (int fd : {nearControl_, farControl_, farSpace_, nearSpace_})
        if (fd >= 0)
            ::close(fd);
}

bool SilentPath::setNearEndUp(bool up)
{
    return setInterfaceUp(nearControl_, nearEnd_, up);
}

// Does nothing while already silent. Otherwise it takes the near end down, records when, and
// starts a thread that brings the end up after atMost if nothing cleared silent_ meanwhile. A
// thread left over from an earlier silence is joined after unlocking, since it may still be
// waiting for the mutex.
void SilentPath::goSilent(std::chrono::milliseconds atMost)
{
    std::thread finished;
    std::unique_lock lock(mutex_);
    if (silent_)
        return;
    if (!setNearEndUp(false))
        throw std::runtime_error(systemError("the test network cannot be taken down").toStdString());
    silent_ = true;
    silentSince_ = std::chrono::steady_clock::now();
    finished = std::move(lifting_);
    lifting_ = std::thread([this, until = silentSince_ + atMost] {
        std::unique_lock lock(mutex_);
        // wait_until returns false only when time ran out with silent_ still set; after a wake
        // from answerAgain or the destructor it returns true and touches nothing.
        if (!changed_.wait_until(lock, until, [this] { return !silent_; })) {
            setNearEndUp(true);
            silent_ = false;
        }
    });
    lock.unlock();
    if (finished.joinable())
        finished.join();
}

// The near end is brought up only while silent; if that fails, it throws with silent_ still set.
// The lifting thread is then woken and joined outside the lock.
void SilentPath::answerAgain()
{
    std::thread lifting;
    {
        std::lock_guard lock(mutex_);
        if (silent_ && !setNearEndUp(true))
            throw std::runtime_error(systemError("the test network cannot be brought up").toStdString());
        silent_ = false;
        lifting = std::move(lifting_);
    }
    changed_.notify_all();
    if (lifting.joinable())
        lifting.join();
}

// Holds the time of the latest goSilent, even after the silence has ended.
std::chrono::steady_clock::time_point SilentPath::silentSince() const
{
    std::lock_guard lock(mutex_);
    return silentSince_;
}

// Only the constructing thread moves, and the destructor moves whichever thread runs it back to
// nearSpace_, so both must run on the same thread.
SilentPath::FarSide::FarSide(const SilentPath& path) : path_(path)
{
    enter(path_.farSpace_);
}

SilentPath::FarSide::~FarSide()
{
    enter(path_.nearSpace_);
}

} // namespace testsupport
