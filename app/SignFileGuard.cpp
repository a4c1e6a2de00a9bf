#include "app/SignFileGuard.h"

#include "document/SignFile.h"
#include "pictures/RegularFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(_WIN32)
#include <io.h>
#include <share.h>
#else
#include <sys/file.h>
#endif

namespace {

// Files up to this size are always compared by their bytes; a larger one whose size and time are
// as they were, and whose time lies well before the stamp was taken (so a later write would have
// given it another time, even where times are kept to two seconds), is taken as unchanged.
constexpr qint64 kAlwaysComparedBytes = 8LL * 1024 * 1024;
constexpr qint64 kCoarsestTimeMs = 2000;

#if defined(_WIN32)
// Windows: the file's size and time as Qt reads them through the wide calls.
struct FileTimes {
    bool exists = false;
    bool regular = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
};
FileTimes fileTimes(const QString& path)
{
    const QFileInfo info(path);
    return {info.exists(), info.isFile(), info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000LL};
}
#else
qint64 modifiedNs(const struct stat& info)
{
    return static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}
#endif

QByteArray hashOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

const QString kMarkerSuffix = QStringLiteral(".lock");

// The part of a marker's name that says which sign it marks: the same file under any of its names.
QString markerKey(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    const QString name = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// True when a living window holds the marker at `path`. A marker nobody holds is left by a program
// that ended, and is removed. Anything but a regular file is neither waited on nor counted.
bool markerHeld(const QString& path)
{
#if defined(_WIN32)
    // The system's lock on the file says whether its window lives; the removal fails while it does.
    if (isLockHeld(path))
        return true;
    removeWhenUnheld(QFile::encodeName(path));
    return false;
#else
    const QByteArray encoded = QFile::encodeName(path);
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool held = false;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            // Only the very file tested goes, not one put in its place meanwhile.
            struct stat now {};
            if (::lstat(encoded.constData(), &now) == 0 && now.st_ino == info.st_ino && now.st_dev == info.st_dev)
                ::unlink(encoded.constData());
        } else {
            held = errno == EWOULDBLOCK;
        }
    }
    ::close(fd);
    return held;
#endif
}

// The markers in `folder` whose names begin with `prefix`: regular files only, as listed.
QStringList markersIn(const QString& folder, const QString& prefix)
{
    QStringList found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({prefix + QLatin1Char('*') + kMarkerSuffix},
                                             QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot))
        found << dir.filePath(name);
    return found;
}

} // namespace

SignFileStamp signFileStamp(const QString& path, const QByteArray& bytes)
{
    SignFileStamp stamp;
#if defined(_WIN32)
    const FileTimes info = fileTimes(path);
    if (!info.exists)
        return stamp;
    stamp.size = info.size;
    stamp.modifiedNs = info.modifiedNs;
#else
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.size = info.st_size;
    stamp.modifiedNs = modifiedNs(info);
#endif
    stamp.hash = hashOf(bytes);
    stamp.takenMs = QDateTime::currentMSecsSinceEpoch();
    return stamp;
}

DiskChange signFileChange(const QString& path, const SignFileStamp& stamp, SignFileStamp* current)
{
#if defined(_WIN32)
    const FileTimes info = fileTimes(path);
    if (!info.exists)
        return DiskChange::Gone;
    if (!info.regular)
        return DiskChange::Changed;
    if (stamp.known() && info.size == stamp.size && info.modifiedNs == stamp.modifiedNs &&
        info.size > kAlwaysComparedBytes && stamp.modifiedNs / 1000000 + kCoarsestTimeMs <= stamp.takenMs)
        return DiskChange::Same;
#else
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? DiskChange::Gone : DiskChange::Changed;
    if (!S_ISREG(info.st_mode))
        return DiskChange::Changed;
    if (stamp.known() && info.st_size == stamp.size && modifiedNs(info) == stamp.modifiedNs &&
        info.st_size > kAlwaysComparedBytes && stamp.modifiedNs / 1000000 + kCoarsestTimeMs <= stamp.takenMs)
        return DiskChange::Same;
#endif
    QByteArray bytes;
    try {
        bytes = readSignFileBytes(path);
    } catch (const SignFileError&) {
        return DiskChange::Changed;
    }
    const SignFileStamp now = signFileStamp(path, bytes);
    if (current)
        *current = now;
    return stamp.known() && now.hash == stamp.hash ? DiskChange::Same : DiskChange::Changed;
}

QString openSignMarkerFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(QStringLiteral("tabelky/otevrene"));
}

OpenSignMarker::~OpenSignMarker() { release(); }

void OpenSignMarker::release()
{
    if (fd_ < 0)
        return;
#if defined(_WIN32)
    // Windows removes no file a program holds open: closed first, then removed.
    ::_close(fd_);
    QFile::remove(file_);
#else
    // Removed while still locked, so no window ever finds it unheld and takes it for a dead one's.
    ::unlink(QFile::encodeName(file_).constData());
    ::close(fd_);
#endif
    fd_ = -1;
    file_.clear();
}

void OpenSignMarker::hold(const QString& path)
{
    release();
    const QString folder = openSignMarkerFolder();
    if (path.isEmpty() || folder.isEmpty() || !QDir().mkpath(folder))
        return;
    // Markers of programs that ended go first, whichever sign they marked.
    for (const QString& marker : markersIn(folder, QString()))
        markerHeld(marker);
    const QString name = QStringLiteral("%1-%2-%3%4")
                             .arg(markerKey(path), QString::number(::getpid()),
                                  QString::number(QRandomGenerator::global()->generate64(), 16), kMarkerSuffix);
    // Made and locked under a hidden name, then put in place: nobody sees it before it is held.
    const QString draft = QDir(folder).filePath(QLatin1Char('.') + name);
    const QString marker = QDir(folder).filePath(name);
#if defined(_WIN32)
    // Locked under its own name at once: Windows renames no file that is open without sharing.
    static_cast<void>(draft);
    int fd = -1;
    if (::_wsopen_s(&fd, reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(marker).utf16()),
                    _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0)
        return;
    const QByteArray text = QFileInfo(path).absoluteFilePath().toUtf8() + '\n';
    const bool written = ::_write(fd, text.constData(), static_cast<unsigned>(text.size())) == text.size();
    if (!lockOpenFile(fd) || !written) {
        ::_close(fd);
        QFile::remove(marker);
        return;
    }
#else
    const QByteArray draftName = QFile::encodeName(draft);
    const int fd = ::open(draftName.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray text = QFile::encodeName(QFileInfo(path).absoluteFilePath()) + '\n';
    const bool written = ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !written ||
        ::rename(draftName.constData(), QFile::encodeName(marker).constData()) != 0) {
        ::unlink(draftName.constData());
        ::close(fd);
        return;
    }
#endif
    fd_ = fd;
    file_ = marker;
}

bool OpenSignMarker::heldElsewhere(const QString& path) const
{
    const QString folder = openSignMarkerFolder();
    if (path.isEmpty() || folder.isEmpty())
        return false;
    bool held = false;
    for (const QString& marker : markersIn(folder, markerKey(path) + QLatin1Char('-')))
        if (marker != file_ && markerHeld(marker))
            held = true; // the others are still looked at, so dead ones go
    return held;
}
