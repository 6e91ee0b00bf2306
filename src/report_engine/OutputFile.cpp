#include "report_engine/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace report {

namespace {

QString systemCause(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A name no other file of the folder has, hidden from a user's listing.
QString temporaryName(const QString& target)
{
    const QFileInfo info(target);
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp")
                                           .arg(info.fileName())
                                           .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

} // namespace

// The file's descriptor behind a buffer of its own. A device of Qt's would
// take a short write (the disk filling up) for a failure without a reason,
// and its writers do not look at what a write answers.
class OutputFile::Device : public QIODevice {
public:
    explicit Device(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    ~Device() override { closeFile(); }

    int error() const { return error_; }

    // Writes out what the buffer holds; false, the reason kept, when the
    // file does not take it all.
    bool drain()
    {
        qsizetype done = 0;
        while (error_ == 0 && done < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.constData() + done, size_t(buffer_.size() - done));
            if (n >= 0)
                done += n;
            else if (errno != EINTR)
                error_ = errno;
        }
        buffer_.clear();
        return error_ == 0;
    }
    bool sync()
    {
        if (error_ == 0 && ::fsync(fd_) != 0)
            error_ = errno;
        return error_ == 0;
    }
    bool closeFile()
    {
        if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0)
            error_ = errno;
        fd_ = -1;
        return error_ == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (error_ != 0)
            return -1;
        buffer_.append(data, qsizetype(len));
        if (buffer_.size() >= 64 * 1024 && !drain())
            return -1;
        return len;
    }

private:
    int fd_;
    int error_ = 0;
    QByteArray buffer_;
};

OutputError::OutputError(const QString& path, const QString& cause)
    : ReportError(QStringLiteral("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), cause)),
      path_(path), cause_(cause)
{
}

OutputFile::OutputFile(const QString& target) : target_(target), temporary_(temporaryName(target))
{
    const int fd = ::open(QFile::encodeName(temporary_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(systemCause(errno));
    device_ = std::make_unique<Device>(fd);
}

OutputFile::~OutputFile()
{
    if (placed_)
        return;
    device_.reset();
    ::unlink(QFile::encodeName(temporary_).constData());
}

QIODevice& OutputFile::device()
{
    return *device_;
}

void OutputFile::fail(const QString& cause) const
{
    throw OutputError(target_, cause);
}

void OutputFile::commit()
{
    // A full disk shows when the buffer goes out, when the kernel's pages
    // go to the disk, or at the close.
    if (!device_->drain() || !device_->sync() || !device_->closeFile())
        fail(systemCause(device_->error()));
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0)
        fail(systemCause(errno));
    placed_ = true;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    OutputFile file(path);
    file.device().write(bytes);
    file.commit();
}

} // namespace report
