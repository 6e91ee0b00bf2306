#pragma once

#include <QString>

class QPrintDialog;
class QWidget;

namespace app {

// What the user is asked for: a file to open, which must exist, or a file
// to save into.
struct FileRequest {
    enum class Purpose { Open, Save };
    QString caption = {};
    QString path = {};   // the folder to show, or a file to select in its folder
    QString filter = {}; // e.g. "PDF files (*.pdf)"; empty for every file
    QString name = {};   // the dialog's object name
    Purpose purpose = Purpose::Open;
    QString defaultSuffix = {}; // added to a saved name typed without one
};

// Every file the program asks the user for is chosen here, in Qt's own
// dialog run through the prompt service, never the platform's. Its folders
// are listed by name and stat alone, never by reading a file: closing any
// descriptor of the SQLite database (or its -wal, -shm) that SQLite did not
// open drops every lock the process holds on it, and another program would
// then take this one for absent. A save refuses a file of the database
// (refuseDatabaseFile below), the dialog staying open. The chosen path;
// empty when cancelled.
QString chooseFile(QWidget* parent, const FileRequest& request);

// Every output file the user names (an export, a print to a file, the
// file of "Printer Setup"), and every file of a fixed name the program
// writes (the DOH file), passes here before anything opens it. A file of
// the open SQLite database (the database itself, its -wal, -shm or
// -journal), however it is named (relative to the working folder, through
// links, by another name of the same file), is refused with a message and
// true is answered: writing it would destroy the data, and even a file
// opened to try it and closed drops every lock the process holds on it.
// False, saying nothing, for any other file, and always on PostgreSQL.
bool refuseDatabaseFile(const QString& path, QWidget* parent = nullptr);

// Has the print dialog refuse a database file as its output file, the
// dialog staying open, before Qt's own check of that file opens it.
void refuseDatabaseAsPrintFile(QPrintDialog& dialog);

// The same listing by name for the folders Qt lists inside its own windows
// (the print dialog's file-name completion and its browse dialog): every
// window gets it before it is first shown. Installed once, at start.
void listFilesByNameOnly();

} // namespace app
