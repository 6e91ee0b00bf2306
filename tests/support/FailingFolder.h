#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/resource.h>

// A folder that stops taking files, as a user's disk does: a file system
// of its own that fills up or turns read-only, or a limit on the size of a
// file (the process's RLIMIT_FSIZE) that breaks every write past a few
// bytes, as a failing device does. Files written into it before
// breakWrites() stay as they are.
//
// The file systems are small tmpfs mounted in a mount namespace of the
// test's own thread: nothing outside the test sees them, and a test that
// dies leaves none behind. Mounting takes the superuser on a system that
// allows it; elsewhere unavailable() says why and the test skips. The size
// limit works everywhere.
namespace testsupport {

class FailingFolder {
public:
    enum class Fault { Full, ReadOnly, SizeLimit };

    explicit FailingFolder(Fault fault);
    ~FailingFolder();
    FailingFolder(const FailingFolder&) = delete;
    FailingFolder& operator=(const FailingFolder&) = delete;

    // Why the folder cannot be made here; empty when it can.
    const QString& unavailable() const { return unavailable_; }
    const QString& path() const { return path_; }
    QString filePath(const QString& name) const;

    // From now on a file cannot be written into the folder: the file
    // system is filled or made read-only, or the size limit is set.
    void breakWrites();
    // Lifts the size limit (the test's own files must be written again).
    void mend();
    // What the system says of the fault: "No space left on device",
    // "Read-only file system", "File too large".
    QString cause() const;
    // Every name in the folder, hidden ones too.
    QStringList entries() const;

private:
    Fault fault_;
    QTemporaryDir root_;
    QString mounted_; // the mount point, while mounted
    QString path_;
    QString unavailable_;
    bool limited_ = false;
    rlimit savedLimit_{};
};

} // namespace testsupport
