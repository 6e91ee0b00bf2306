#include "FailingFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

namespace {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Moves this thread into a mount namespace of its own, once: its mounts
// reach no other process and end with it. Why it cannot; empty when done.
const QString& privateMounts()
{
    static const QString failure = []() -> QString {
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("no mount namespace of its own (%1)").arg(systemText(errno));
        // Mounts made below a shared one would show in the namespace left.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("its mounts cannot be made private (%1)").arg(systemText(errno));
        return {};
    }();
    return failure;
}

} // namespace

FailingFolder::FailingFolder(Fault fault) : fault_(fault)
{
    if (!root_.isValid()) {
        unavailable_ = QStringLiteral("no temporary folder");
        return;
    }
    if (fault_ != Fault::SizeLimit) {
        if (!privateMounts().isEmpty()) {
            unavailable_ = QStringLiteral("a file system cannot be mounted here: ") + privateMounts();
            return;
        }
        // 64 kB: a few pages, so the test fills them at once.
        const QByteArray point = QFile::encodeName(root_.path());
        if (::mount("inventory-test", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
            unavailable_ = QStringLiteral("a file system cannot be mounted here: %1").arg(systemText(errno));
            return;
        }
        mounted_ = root_.path();
    }
    // The files the test looks at lie in a folder of their own: the
    // filling of a full file system stays beside it.
    path_ = QDir(root_.path()).filePath(QStringLiteral("folder"));
    if (!QDir().mkpath(path_))
        unavailable_ = QStringLiteral("the folder cannot be made");
}

FailingFolder::~FailingFolder()
{
    mend();
    if (!mounted_.isEmpty())
        ::umount2(QFile::encodeName(mounted_).constData(), MNT_DETACH);
}

QString FailingFolder::filePath(const QString& name) const
{
    return QDir(path_).filePath(name);
}

void FailingFolder::breakWrites()
{
    switch (fault_) {
    case Fault::Full: {
        QFile filling(QDir(root_.path()).filePath(QStringLiteral("filling")));
        if (!filling.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            qFatal("the file system cannot be filled: %s", qPrintable(filling.errorString()));
        const QByteArray block(4096, 'x');
        while (filling.write(block) > 0) {
        }
        break;
    }
    case Fault::ReadOnly:
        if (::mount(nullptr, QFile::encodeName(mounted_).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            qFatal("the file system cannot be made read-only: %s", std::strerror(errno));
        break;
    case Fault::SizeLimit: {
        // A write past the limit fails with EFBIG; the signal the kernel
        // sends with it would end the test.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &savedLimit_);
        rlimit tight = savedLimit_;
        tight.rlim_cur = 16;
        if (::setrlimit(RLIMIT_FSIZE, &tight) != 0)
            qFatal("the file size cannot be limited: %s", std::strerror(errno));
        limited_ = true;
        break;
    }
    }
}

void FailingFolder::mend()
{
    if (!limited_)
        return;
    ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
    limited_ = false;
}

QString FailingFolder::cause() const
{
    switch (fault_) {
    case Fault::Full: return systemText(ENOSPC);
    case Fault::ReadOnly: return systemText(EROFS);
    case Fault::SizeLimit: return systemText(EFBIG);
    }
    return {};
}

QStringList FailingFolder::entries() const
{
    return QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace testsupport
