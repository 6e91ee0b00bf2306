/*
 * Finds report files. The root folder comes from the INVENTORY_REPORTS environment variable, or
 * else a reports folder beside the program, or else a share folder above it; a file is looked for
 * first in the site folder under the root, then in the common folder.
 */
#include "report_engine/Locator.h"

#include "report_engine/ReportError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace report {

QString Locator::defaultRoot()
{
    const QString fromEnv = qEnvironmentVariable("INVENTORY_REPORTS");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return rootBeside(QCoreApplication::applicationDirPath());
}

QString Locator::rootBeside(const QString& programFolder)
{
    const QDir program(programFolder);
    const QString beside = program.filePath(QStringLiteral("reports"));
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(program.filePath(QStringLiteral("../share/inventory/reports")));
}

Locator::Locator(QString root, QString siteFolder) : root_(std::move(root)), siteFolder_(std::move(siteFolder))
{
    // Leading slashes are stripped so the site folder stays relative to the root.
    while (siteFolder_.startsWith(QLatin1Char('\\')) || siteFolder_.startsWith(QLatin1Char('/')))
        siteFolder_.remove(0, 1);
}

QStringList Locator::folders() const
{
    QStringList out;
    const QDir root(root_);
    if (!siteFolder_.isEmpty())
        out << root.filePath(siteFolder_);
    const QString common = root.filePath(commonFolder());
    // A site folder that is the common folder is searched once.
    if (!out.contains(common))
        out << common;
    return out;
}

QString Locator::find(const QString& fileName) const
{
    QString name = fileName;
    while (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    const QStringList searched = folders();
    for (const QString& folder : searched) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    QStringList names;
    for (const QString& f : searched)
        names << QDir(f).dirName();
    // Only folder names are listed in the message, not full paths.
    throw ReportError(QStringLiteral("The report file %1 was not found in %2.").arg(name, names.join(QStringLiteral(" or "))));
}

} // namespace report
