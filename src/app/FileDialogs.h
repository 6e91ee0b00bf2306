#pragma once

#include <QString>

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
// then take this one for absent. The chosen path; empty when cancelled.
QString chooseFile(QWidget* parent, const FileRequest& request);

// The same listing by name for the folders Qt lists inside its own windows
// (the print dialog's file-name completion and its browse dialog): every
// window gets it before it is first shown. Installed once, at start.
void listFilesByNameOnly();

} // namespace app
