/*
 * Reports, on Linux, what this process holds on an SQLite database's files: the POSIX locks on the
 * database and on its -shm file, and a stat fingerprint of the database, -wal and -journal files.
 * locksHeld finds a file in /proc/locks by device and inode and keeps only the locks of this
 * process. databaseFilesState puts the five parts together on one line that tests can compare or
 * print.
 */
#include "support/DatabaseFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace testsupport {

QStringList locksHeld(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {QStringLiteral("missing")};
    // /proc/locks names a file as hex major:minor followed by a decimal inode, so the key is built
    // in that same form.
    const QByteArray file = QString::asprintf("%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                                              static_cast<unsigned long long>(st.st_ino))
                                .toLatin1();
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    QFile list(QStringLiteral("/proc/locks"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("unreadable")};
    QStringList held;
    // "1: POSIX  ADVISORY  READ 4242 08:02:131 128 128"; waiters read "1: -> POSIX …".
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // The fields are the lock type, pid, device:inode and the byte range. A waiter line has
        // "->" in field 1, so it fails the POSIX test and is skipped.
        if (f.size() >= 8 && f[1] == "POSIX" && f[4] == pid && f[5] == file)
            held << QString::fromLatin1(f[3] + ' ' + f[6] + '-' + f[7]);
    }
    // Identical locks appear only once in the result.
    held.removeDuplicates();
    return held;
}

QString fingerprint(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    // Inode, size and the modification time to the nanosecond together change when the file is
    // replaced, grown or written.
    return QString::asprintf("inode %llu, %lld bytes, modified %lld.%09ld", static_cast<unsigned long long>(st.st_ino),
                             static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                             st.st_mtim.tv_nsec);
}

QString databaseFilesState(const QString& database)
{
    return QStringList{QStringLiteral("locks: ") + locksHeld(database).join(QLatin1String(", ")),
                       QStringLiteral("-shm locks: ") + locksHeld(database + QStringLiteral("-shm")).join(QLatin1String(", ")),
                       QStringLiteral("database: ") + fingerprint(database),
                       QStringLiteral("-wal: ") + fingerprint(database + QStringLiteral("-wal")),
                       QStringLiteral("-journal: ") + fingerprint(database + QStringLiteral("-journal"))}
        .join(QLatin1String("; "));
}

} // namespace testsupport
