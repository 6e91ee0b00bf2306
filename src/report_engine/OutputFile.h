#pragma once

#include "report_engine/ReportError.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

// Every file the program writes (an export, a print into a PDF file, a
// fixed-name file) is written through OutputFile: under a temporary name
// in the target's folder, then flushed and synced (a full disk often shows
// only there), and only then renamed over the target in one step. A failure
// at any step removes the temporary file and leaves the target as it was,
// the earlier file of that name untouched. The target itself is never
// opened: a link standing at its name is replaced by the new file, never
// written through.
namespace report {

// A file that could not be written: which, and why in the system's words
// ("No space left on device").
class OutputError : public ReportError {
public:
    OutputError(const QString& path, const QString& cause);
    const QString& path() const { return path_; }
    const QString& cause() const { return cause_; }

private:
    QString path_;
    QString cause_;
};

class OutputFile {
public:
    // Creates the temporary file beside `target`, open for writing. Throws
    // OutputError when it cannot.
    explicit OutputFile(const QString& target);
    // Removes the temporary file unless it was put in place.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The temporary file as a device, for a writer that writes into one
    // and does not look at what each write answers (the PDF writer): the
    // first failure is kept, with the system's reason, for commit().
    QIODevice& device();
    // Its name, for a library that opens the file itself by name.
    const QString& temporaryPath() const { return temporary_; }

    // Checks that everything written reached the disk and renames the
    // file over the target. Throws OutputError when any of it fails.
    void commit();
    [[noreturn]] void fail(const QString& cause) const;

private:
    class Device;
    QString target_;
    QString temporary_;
    std::unique_ptr<Device> device_;
    bool placed_ = false;
};

// The bytes written as the file `path`, the same way.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace report
