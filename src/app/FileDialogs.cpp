#include "app/FileDialogs.h"

#include "app/Prompt.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QMimeDatabase>
#include <QPointer>
#include <QStyle>

namespace app {

namespace {

// Icons and type names from what a stat tells and the name's extension.
// Qt's own providers ask the platform theme or the MIME database, which
// read a file whose name says too little (as the database's -wal and -shm).
// Holds nothing: one instance serves every dialog for the program's life.
class NameOnlyIconProvider : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override
    {
        switch (type) {
        case Computer: return standard(QStyle::SP_ComputerIcon);
        case Desktop: return standard(QStyle::SP_DesktopIcon);
        case Trashcan: return standard(QStyle::SP_TrashIcon);
        case Network: return standard(QStyle::SP_DriveNetIcon);
        case Drive: return standard(QStyle::SP_DriveHDIcon);
        case Folder: return standard(QStyle::SP_DirIcon);
        case File: break;
        }
        return standard(QStyle::SP_FileIcon);
    }

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return standard(QStyle::SP_DriveHDIcon);
        if (info.isDir())
            return standard(info.isSymLink() ? QStyle::SP_DirLinkIcon : QStyle::SP_DirIcon);
        return standard(info.isSymLink() ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon);
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Drive");
        if (info.isFile()) {
            const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
            return mime.comment().isEmpty() ? mime.name() : mime.comment();
        }
        if (info.isDir())
            return QStringLiteral("Folder");
        if (info.isSymLink())
            return QStringLiteral("Symlink");
        return QStringLiteral("Unknown");
    }

private:
    static QIcon standard(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }
};

QAbstractFileIconProvider* nameOnlyIconProvider()
{
    static NameOnlyIconProvider icons;
    return &icons;
}

// Gives the name-only icons to the listings inside a window about to be
// shown for the first time, before its event loop brings them the folder's
// files.
class NameOnlyListings : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            for (QFileSystemModel* model : watched->findChildren<QFileSystemModel*>())
                if (model->iconProvider() != nameOnlyIconProvider())
                    model->setIconProvider(nameOnlyIconProvider());
        return false;
    }
};

} // namespace

void listFilesByNameOnly()
{
    // Goes with the application object.
    static QPointer<NameOnlyListings> listings;
    if (listings || !qApp)
        return;
    listings = new NameOnlyListings;
    listings->setParent(qApp);
    qApp->installEventFilter(listings);
}

QString chooseFile(QWidget* parent, const FileRequest& request)
{
    // The folder and the file are given only once the icons are: the
    // dialog's constructor would look the file up with Qt's own provider.
    // And Qt's own dialog: a platform one has no listing to give them to.
    QFileDialog dialog(parent, request.caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(nameOnlyIconProvider());
    dialog.setObjectName(request.name);
    if (request.purpose == FileRequest::Purpose::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(request.defaultSuffix);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.filter.isEmpty())
        dialog.setNameFilter(request.filter);
    const QFileInfo target(request.path);
    if (target.isDir()) {
        dialog.setDirectory(target.absoluteFilePath());
    } else if (!request.path.isEmpty()) {
        if (target.absoluteDir().exists())
            dialog.setDirectory(target.absolutePath());
        dialog.selectFile(target.fileName());
    }
    if (Prompt::execDialog(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace app
