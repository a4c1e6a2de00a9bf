#pragma once
// The files the program opens: a file named from outside (a picture, a sign file) and those it
// opens of its own accord (settings, recovery copies and their locks, the catalogue, templates).
// Only a regular file is opened, and without waiting, so a pipe or a device put in its place
// neither blocks the program nor is read; at most a given number of bytes are read, in pieces up
// to one byte past the limit, so a file that grows or reports no size cannot take more memory
// either. The calls of the system for files live here, in one place.

#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class RegularFileError : public std::exception {
public:
    enum Kind { CannotOpen, NotRegular, TooLarge, CannotRead };
    RegularFileError(Kind kind, QString reason, long long bytes = 0)
        : kind_(kind), reason_(std::move(reason)), bytes_(bytes)
    {
    }
    Kind kind() const { return kind_; }
    // CannotOpen and CannotRead: why, in Czech words that can follow "nelze otevřít: ".
    const QString& reason() const { return reason_; }
    // TooLarge: the size found.
    long long bytes() const { return bytes_; }
    const char* what() const noexcept override { return "the file cannot be read"; }

private:
    Kind kind_;
    QString reason_;
    long long bytes_;
};

// The whole of the file at `path`, at most `limit` bytes. Throws RegularFileError.
QByteArray readRegularFile(const QString& path, long long limit);

// The same file handed to `take` piece by piece as it is read (at most `limit` bytes in all), for
// a reader that keeps only part of it. Throws RegularFileError, and whatever `take` throws.
void readRegularFileInPieces(const QString& path, long long limit,
                             const std::function<void(const char* bytes, qsizetype size)>& take);

// What a name stands for, looked at without opening anything; links are followed.
enum class FileKind { Missing, Regular, Folder, Special, BrokenLink, LinkLoop, Unreachable };
FileKind fileKindOf(const QString& path);
// Why a name of that kind is not read as a file, in Czech words that can follow "…: "; empty for
// Regular and Missing.
QString notRegularReason(FileKind kind);

// What a name stands for with the size and the time of the last change the system keeps for it,
// looked at without opening anything; links are followed. Size and time are those of whatever is
// there (a regular file, a folder, a special file), and 0 where nothing could be looked at.
struct FileTimes {
    FileKind kind = FileKind::Missing;
    qint64 size = 0;
    qint64 modifiedNs = 0; // nanoseconds since 1970, as finely as the file system keeps them
    bool there() const { return kind == FileKind::Regular || kind == FileKind::Folder || kind == FileKind::Special; }
};
FileTimes fileTimesOf(const QString& path);

// A lock of the system on a regular file, held for as long as the object lives. The system gives
// it up when the process ends, however it ends (a kill, a crash, a power cut), so whether it is
// held tells a living owner from a gone one whatever the file holds, an empty file included.
class HeldLock {
public:
    // Takes the lock on `path`, making the file when it is missing. Nothing when another holds it,
    // or the name is no regular file, or the file cannot be made (`error` says why, errno).
    static std::unique_ptr<HeldLock> take(const QString& path, int* error = nullptr);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    explicit HeldLock(int fd) : fd_(fd) {}
    int fd_;
};

// A small file of this process's own that says to other processes that it lives, for as long as
// the object does: made anew at `path` with `contents`, locked before another process can find it
// under that name, and removed when the object goes without another process ever finding it
// unheld. isLockHeld() tells whether its owner lives, and removeWhenUnheld() clears one whose
// owner ended, however it ended.
class HeldMarker {
public:
    // Nothing when a file of that name is there already or cannot be made.
    static std::unique_ptr<HeldMarker> make(const QString& path, const QByteArray& contents);
    ~HeldMarker();
    HeldMarker(const HeldMarker&) = delete;
    HeldMarker& operator=(const HeldMarker&) = delete;
    const QString& path() const { return path_; }

private:
    HeldMarker(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    QString path_;
};

// True while a living process holds the lock on `path`: false for a missing file, for a name that
// is no regular file (no lock of the program's), and for a file nobody holds.
bool isLockHeld(const QString& path);

// Takes the lock on an open file that this process just made, for as long as it stays open;
// false when another holds it.
bool lockOpenFile(int fd);

// Removes the regular file `path` (never through a link) when no living process holds a lock on
// it; true when removed.
bool removeWhenUnheld(const QByteArray& path);

// Makes the folder and the folders above it that are missing, each synced into the folder that
// holds it, so that the folder survives a power cut once a file in it is synced. False when the
// path cannot be a folder.
bool makeFolderDurably(const QString& path);
