#pragma once

#include <QString>
#include <memory>

class QAbstractFileIconProvider;
class QFileDialog;
class QWidget;

namespace app {

// The icon provider of every file listing of the program: icons and type
// names from a stat and the file's name alone, never its content. A listing
// that opened each file to learn its type would close that descriptor
// again, and closing any descriptor of the SQLite database (or its -wal,
// -shm) drops every lock the process holds on it: another program would
// then take this one for absent. One for the program's life.
QAbstractFileIconProvider* nameOnlyIconProvider();

// Every file dialog of the program comes from here: Qt's own dialog (a
// platform one lists folders its own way) with nameOnlyIconProvider() set
// before it looks at any folder or file. path is the folder to show, or a
// file to select in its folder.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& caption, const QString& path,
                                            const QString& filter = {});

// The same for the listings Qt builds inside its own windows (the print
// dialog's file-name completion and its browse dialog): every window gets
// them before it is first shown. Installed once, at start.
void listFilesByNameOnly();

} // namespace app
