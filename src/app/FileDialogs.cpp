#include "app/FileDialogs.h"

#include "app/CurrentUser.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "db/Database.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPointer>
#include <QPrintDialog>
#include <QStyle>
#include <filesystem>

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

namespace fs = std::filesystem;

// The file a path names: absolute, every link followed, also a last link
// whose target is missing (writing through it would make that target).
// Only names are looked up; no file is opened.
fs::path resolved(const QString& path)
{
    std::error_code failed;
    fs::path file = fs::absolute(QFile::encodeName(path).toStdString(), failed);
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(file, failed)); ++links) {
        const fs::path target = fs::read_symlink(file, failed);
        if (failed)
            break;
        file = file.parent_path() / target; // an absolute target replaces the folder
    }
    const fs::path real = fs::weakly_canonical(file, failed);
    return failed ? file.lexically_normal() : real;
}

bool isDatabaseFile(const QString& path)
{
    const Session& s = session();
    const db::Database* connection = s.CurrentUser ? s.CurrentUser->SQLConnection() : nullptr;
    if (!connection || connection->engine() != db::Engine::SQLite || path.isEmpty())
        return false;
    const fs::path chosen = resolved(path);
    // SQLite names its companions after the database's own resolved path.
    const fs::path database = resolved(connection->spec().path);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path file = database;
        file += suffix;
        std::error_code missing;
        if (chosen == file || fs::equivalent(chosen, file, missing))
            return true;
    }
    return false;
}

// A QFileDialog whose save refuses a database file before Qt asks whether
// to replace it.
class OutputFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        if (acceptMode() == AcceptSave && refuseDatabaseFile(selectedFiles().value(0), this))
            return;
        QFileDialog::accept();
    }
};

} // namespace

bool refuseDatabaseFile(const QString& path, QWidget* parent)
{
    if (!isDatabaseFile(path))
        return false;
    Prompt::message(QStringLiteral("The file \"%1\" belongs to the open database and cannot be written to. "
                                   "Please choose a different file name.")
                        .arg(QDir::toNativeSeparators(path)),
                    {}, Prompt::Icon::Warning, Prompt::Buttons::Ok, parent);
    return true;
}

void refuseDatabaseAsPrintFile(QPrintDialog& dialog)
{
    // The dialog's OK does not go to accept() first: Qt's private check of
    // the fields runs before it, and that check opens the output file to
    // try it (and asks whether to overwrite it). So OK comes here instead,
    // and Qt's check runs only for a file that is not the database's.
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !fileName)
        return;
    QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName] {
        // Qt tries a relative name in the working folder, then prints into
        // the home folder.
        const QString typed = fileName->text();
        if (fileName->isEnabled()
            && (refuseDatabaseFile(typed, &dialog)
                || (QDir::isRelativePath(typed) && refuseDatabaseFile(QDir::home().filePath(typed), &dialog))))
            return;
        // Qt's check is a private slot of the dialog; a Qt without it
        // accepts at once.
        if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
    });
}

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
    OutputFileDialog dialog(parent, request.caption);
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
