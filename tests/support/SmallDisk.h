#pragma once
// A disk that runs full: a small memory file system mounted in a temporary folder (needs root),
// filled up to a chosen number of free bytes. Where nothing can be mounted (without root, and on
// Windows, which has no such file system), valid() is false and the test skips or uses a file
// size limit instead.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if !defined(_WIN32)
#include <sys/mount.h>
#endif

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 256)
    {
        if (!dir_.isValid())
            return;
        path_ = dir_.filePath(QStringLiteral("disk"));
        QDir().mkpath(path_);
#if defined(_WIN32)
        why_ = "Windows has no memory file system to mount";
        static_cast<void>(kilobytes);
#else
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, options.c_str()) == 0)
            mounted_ = true;
        else
            why_ = std::strerror(errno);
#endif
    }
    ~SmallDisk()
    {
        if (filler_ >= 0)
            ::close(filler_);
#if !defined(_WIN32)
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool valid() const { return mounted_; }
    // Why nothing could be mounted.
    const std::string& why() const { return why_; }
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    QString path() const { return path_; }
    // The name of the file that takes the room; it is not one of the test's files.
    static QString fillerName() { return QStringLiteral(".výplň"); }

    // Takes all the room but `freeBytes` (rounded down to whole pages by the file system).
    bool leaveFree(long long freeBytes)
    {
        if (filler_ < 0)
            filler_ = ::open(QFile::encodeName(filePath(fillerName())).constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        if (filler_ < 0 || ::ftruncate(filler_, 0) != 0 || ::lseek(filler_, 0, SEEK_SET) != 0)
            return false;
        static const QByteArray block(4096, 'f');
        long long size = 0;
        for (;;) {
            const ssize_t n = ::write(filler_, block.constData(), static_cast<size_t>(block.size()));
            if (n <= 0)
                break;
            size += n;
        }
        if (errno != ENOSPC)
            return false;
        return ::ftruncate(filler_, size > freeBytes ? size - freeBytes : 0) == 0;
    }

private:
    QTemporaryDir dir_;
    QString path_;
    bool mounted_ = false;
    std::string why_;
    int filler_ = -1;
};
