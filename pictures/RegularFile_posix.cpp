// The calls of a POSIX system for files.
#include "pictures/RegularFile.h"
#include "pictures/RegularFilePlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Opens and checks the file, tells `sized` its size, then hands it to `take` piece by piece.
void readRegularPieces(const QString& path, long long limit, const std::function<void(long long size)>& sized,
                       const std::function<void(const char* bytes, qsizetype size)>& take)
{
    const QByteArray encoded = QFile::encodeName(path);
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw RegularFileError(RegularFileError::CannotOpen, czechOpenReason(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw RegularFileError(RegularFileError::NotRegular, {});
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (info.st_size > limit)
        throw RegularFileError(RegularFileError::TooLarge, {}, info.st_size);
    sized(info.st_size);
    long long total = 0;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw RegularFileError(RegularFileError::CannotRead, czechReadReason(errno));
        if (n == 0)
            break;
        total += n;
        if (total > limit)
            throw RegularFileError(RegularFileError::TooLarge, {}, total);
        take(chunk, static_cast<qsizetype>(n));
    }
}

FileKind fileKindOf(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    if (::stat(encoded.constData(), &info) == 0) {
        if (S_ISREG(info.st_mode))
            return FileKind::Regular;
        return S_ISDIR(info.st_mode) ? FileKind::Folder : FileKind::Special;
    }
    const int error = errno;
    if (error == ELOOP)
        return FileKind::LinkLoop;
    if (error == ENOENT || error == ENOTDIR) {
        struct stat link {};
        if (::lstat(encoded.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return FileKind::BrokenLink;
        return FileKind::Missing;
    }
    return FileKind::Unreachable;
}

FileTimes fileTimesOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {fileKindOf(path), 0, 0};
    const FileKind kind =
        S_ISREG(info.st_mode) ? FileKind::Regular : (S_ISDIR(info.st_mode) ? FileKind::Folder : FileKind::Special);
    return {kind, static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

namespace {

// Opens a name that must be a regular file, never through a link and never waiting: a pipe
// opens at once and is then refused. -1 with errno set otherwise.
int openRegularNoFollow(const QByteArray& path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

int lockWithoutWaiting(int fd)
{
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    return locked;
}

} // namespace

std::unique_ptr<HeldLock> HeldLock::take(const QString& path, int* error)
{
    const int fd = openRegularNoFollow(QFile::encodeName(path), O_RDWR | O_CREAT);
    if (fd < 0) {
        if (error)
            *error = errno;
        return nullptr;
    }
    if (lockWithoutWaiting(fd) != 0) {
        if (error)
            *error = errno;
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<HeldLock>(new HeldLock(fd));
}

HeldLock::~HeldLock() { ::close(fd_); }

bool isLockHeld(const QString& path)
{
    const int fd = openRegularNoFollow(QFile::encodeName(path), O_RDONLY);
    if (fd < 0)
        return false;
    const bool held = lockWithoutWaiting(fd) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // gives up the lock if it was taken here
    return held;
}

bool lockOpenFile(int fd) { return lockWithoutWaiting(fd) == 0; }

std::unique_ptr<HeldMarker> HeldMarker::make(const QString& path, const QByteArray& contents)
{
    // Made and locked under a hidden name beside it, then put in place: nobody sees it unheld.
    const QFileInfo place(path);
    const QByteArray draft = QFile::encodeName(place.absolutePath() + QStringLiteral("/.") + place.fileName());
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(draft.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    const bool written = ::write(fd, contents.constData(), static_cast<size_t>(contents.size())) == contents.size();
    struct stat there {};
    // rename() would put it over a file of the same name; the name must be new.
    if (!written || lockWithoutWaiting(fd) != 0 || ::lstat(name.constData(), &there) == 0 ||
        ::rename(draft.constData(), name.constData()) != 0) {
        ::unlink(draft.constData());
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<HeldMarker>(new HeldMarker(fd, path));
}

HeldMarker::~HeldMarker()
{
    // Removed while still locked, so no other process finds it unheld and takes it for a dead one's.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

bool removeWhenUnheld(const QByteArray& path)
{
    const int fd = openRegularNoFollow(path, O_RDONLY);
    if (fd < 0)
        return false;
    bool removed = false;
    if (lockWithoutWaiting(fd) == 0) {
        // Still the file that was locked: a writer that lost the race for its new file notices
        // and makes another.
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino)
            removed = ::unlink(path.constData()) == 0;
    }
    ::close(fd);
    return removed;
}

namespace {

void syncFolderOf(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // where a folder cannot be synced, the name is there until the power goes
        ::close(fd);
    }
}

} // namespace

bool makeFolderDurably(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent == clean || !makeFolderDurably(parent))
        return false;
    if (::mkdir(QFile::encodeName(clean).constData(), 0777) != 0 && errno != EEXIST)
        return false;
    syncFolderOf(clean);
    return QFileInfo(clean).isDir();
}
