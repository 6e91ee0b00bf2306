/*
 * Resolves file names against one folder and opens animations from it. That folder is the
 * executable's folder unless setProgramFolder has stored another; openAnimation attaches the
 * result to a label as a movie.
 */
#include "app/shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>

namespace app::shell {

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    // An empty override, including one set by setProgramFolder with an empty string, falls back to
    // the executable's folder.
    return overrideFolder().isEmpty() ? QCoreApplication::applicationDirPath() : overrideFolder();
}

void setProgramFolder(const QString& folder)
{
    overrideFolder() = folder;
}

QString programFile(const QString& name)
{
    const QString path = QDir(programFolder()).filePath(name);
    // A missing file gives an empty string, which openAnimation reads as absent.
    return QFileInfo::exists(path) ? path : QString();
}

QMovie* openAnimation(QLabel* area, const QString& fileName)
{
    const QString path = programFile(fileName);
    if (path.isEmpty())
        return nullptr;
    auto* movie = new QMovie(path, QByteArray(), area);
    area->setMovie(movie);
    return movie;
}

} // namespace app::shell
