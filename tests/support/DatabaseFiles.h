#pragma once

#include <QString>
#include <QStringList>

// What a write, or a stray open, would change of an SQLite database's
// files, learnt without opening them: a descriptor of one of them opened
// and closed here would itself drop every lock the connection holds.
namespace testsupport {

// The POSIX locks this process holds on a file as the kernel lists them
// (kind, mode, range), without the list's own numbering, each range once:
// the tests look for locks lost, and under a loaded machine the list has
// shown one shared range of the database twice for a moment.
QStringList locksHeld(const QString& path);
// The file's inode, size and modification time.
QString fingerprint(const QString& path);
// Both, for the database and its companions: the locks on it and its -shm,
// the fingerprints of it, its -wal and its -journal.
QString databaseFilesState(const QString& database);

} // namespace testsupport
