// The calls of Windows for files: wide names, so every name the user can type opens; locks of
// the system (LockFileEx) that end with the process. Windows has no pipes or devices among a
// folder's files, and no links a program makes by accident.
#include "pictures/RegularFile.h"
#include "pictures/RegularFilePlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

const wchar_t* wide(const QString& path) { return reinterpret_cast<const wchar_t*>(path.utf16()); }

// Takes the whole file's lock without waiting.
bool lockWithoutWaiting(HANDLE file)
{
    OVERLAPPED at{};
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &at) != 0;
}

// Opens a regular file for its lock, shared with everyone (the lock, not the opening, excludes).
HANDLE openForLock(const QString& path, DWORD disposition)
{
    return CreateFileW(wide(QDir::toNativeSeparators(path)), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

void readRegularPieces(const QString& path, long long limit, const std::function<void(long long size)>& sized,
                       const std::function<void(const char* bytes, qsizetype size)>& take)
{
    // A folder would open as access denied: it is said to be no regular file.
    if (fileKindOf(path) == FileKind::Folder)
        throw RegularFileError(RegularFileError::NotRegular, {});
    const int fd = ::_wopen(wide(QDir::toNativeSeparators(path)), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0)
        throw RegularFileError(RegularFileError::CannotOpen, czechOpenReason(errno));
    struct Closer {
        int fd;
        ~Closer() { ::_close(fd); }
    } closer{fd};
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0 || !(info.st_mode & _S_IFREG))
        throw RegularFileError(RegularFileError::NotRegular, {});
    if (info.st_size > limit)
        throw RegularFileError(RegularFileError::TooLarge, {}, info.st_size);
    sized(info.st_size);
    long long total = 0;
    char chunk[64 * 1024];
    for (;;) {
        const int n = ::_read(fd, chunk, sizeof chunk);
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
    const DWORD attributes = GetFileAttributesW(wide(QDir::toNativeSeparators(path)));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
            return QFileInfo(path).isSymLink() ? FileKind::BrokenLink : FileKind::Missing;
        return FileKind::Unreachable;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return FileKind::Special;
    return FileKind::Regular;
}

FileTimes fileTimesOf(const QString& path)
{
    const FileKind kind = fileKindOf(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide(QDir::toNativeSeparators(path)), GetFileExInfoStandard, &data))
        return {kind == FileKind::Regular ? FileKind::Unreachable : kind, 0, 0};
    // The time counts 100 ns steps from 1601; 11644473600 s lie between 1601 and 1970.
    const qint64 steps = (qint64(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    const qint64 size = (qint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return {kind, size, (steps - 116444736000000000LL) * 100};
}

std::unique_ptr<HeldMarker> HeldMarker::make(const QString& path, const QByteArray& contents)
{
    // Opened without sharing for deletion, it cannot be removed by another process even before
    // it is locked; the lock then tells that its owner lives.
    int fd = -1;
    if (::_wsopen_s(&fd, wide(QDir::toNativeSeparators(path)), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0)
        return nullptr;
    const bool written = ::_write(fd, contents.constData(), static_cast<unsigned>(contents.size())) == contents.size();
    if (!written || !lockOpenFile(fd)) {
        ::_close(fd);
        DeleteFileW(wide(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    return std::unique_ptr<HeldMarker>(new HeldMarker(fd, path));
}

HeldMarker::~HeldMarker()
{
    // Windows removes no file a program holds open: closed first, then removed.
    ::_close(fd_);
    DeleteFileW(wide(QDir::toNativeSeparators(path_)));
}

std::unique_ptr<HeldLock> HeldLock::take(const QString& path, int* error)
{
    const HANDLE file = openForLock(path, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) {
        if (error)
            *error = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
        return nullptr;
    }
    if (!lockWithoutWaiting(file)) {
        if (error)
            *error = EWOULDBLOCK;
        CloseHandle(file);
        return nullptr;
    }
    // The lock lives as long as the handle; a C descriptor keeps it like the other systems' one.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR);
    if (fd < 0) {
        CloseHandle(file);
        if (error)
            *error = EMFILE;
        return nullptr;
    }
    return std::unique_ptr<HeldLock>(new HeldLock(fd));
}

HeldLock::~HeldLock() { ::_close(fd_); }

bool isLockHeld(const QString& path)
{
    if (fileKindOf(path) != FileKind::Regular)
        return false;
    const HANDLE file = openForLock(path, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool held = !lockWithoutWaiting(file) && GetLastError() == ERROR_LOCK_VIOLATION;
    CloseHandle(file); // gives up the lock if it was taken here
    return held;
}

bool lockOpenFile(int fd)
{
    const intptr_t handle = ::_get_osfhandle(fd);
    return handle != -1 && lockWithoutWaiting(reinterpret_cast<HANDLE>(handle));
}

bool removeWhenUnheld(const QByteArray& path)
{
    // A file another writer holds open is not shared for deleting, so the removal fails while it
    // is held, and a lock of the file's own refuses it too.
    const QString name = QFile::decodeName(path);
    const HANDLE file = openForLock(name, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool unheld = lockWithoutWaiting(file);
    CloseHandle(file);
    return unheld && DeleteFileW(wide(QDir::toNativeSeparators(name))) != 0;
}

bool makeFolderDurably(const QString& path)
{
    // NTFS keeps its folders' names in its journal: there is nothing to sync.
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}
