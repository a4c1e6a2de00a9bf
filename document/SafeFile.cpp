#include "document/SafeFile.h"

#include "pictures/RegularFile.h"
#include "pixels/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Not an error number of the system: the name is taken by a folder, a device, a pipe or a socket.
constexpr int kNameIsAFolder = -1;
constexpr int kNotARegularFile = -2;
// The file is there and the user may not change it: their folder is not the cause.
constexpr int kReadOnlyFile = -3;

QString systemText(int error) { return qt_error_string(error); }

// The temporary files are ".NAME.RANDOM.tmp" beside the target, NAME cut to 120 bytes.
QByteArray temporaryPrefix(const QString& target)
{
    return "." + QFile::encodeName(QFileInfo(target).fileName()).left(120) + '.';
}

// ".NAME.RANDOM.tmp"; with a prefix, NAME must be the one it gives.
bool isTemporaryName(const QByteArray& name, const QByteArray& prefix)
{
    if (!name.startsWith('.') || !name.endsWith(".tmp"))
        return false;
    const QByteArray stem = name.chopped(4);
    const qsizetype dot = stem.lastIndexOf('.');
    if (dot < 2)
        return false;
    const QByteArray random = stem.mid(dot + 1);
    if (random.isEmpty() || random.size() > 13) // a 64-bit number in base 36
        return false;
    if (!std::all_of(random.begin(), random.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }))
        return false;
    return prefix.isEmpty() || stem.first(dot + 1) == prefix;
}

// Removes the temporary files of writes that ended without finishing (the program was killed in
// the middle): files of the program's own names that no living writer holds.
void removeLeftTemporaries(const QString& folder, const QByteArray& prefix, const QByteArray& own)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray encoded = QFile::encodeName(name);
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (path == own)
            continue;
        if (isTemporaryName(encoded, prefix))
            removeWhenUnheld(path);
    }
}

// The file a name stands for: a link to a regular file is kept as a link, and the file it points
// to is replaced, as an editor saving through the link would.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists() && info.isFile())
        return info.canonicalFilePath();
    return path;
}

} // namespace

QString writeFailureReason(int error)
{
    struct Known {
        int error;
        const char* czech;
    };
    static const Known kKnown[] = {
        {kNameIsAFolder, "toto jméno už nese složka, ne soubor. Zvolte jiné jméno."},
        {kNotARegularFile, "toto jméno nese zařízení, roura nebo soket, a to není obyčejný soubor. Zvolte jiné jméno."},
        {kReadOnlyFile, "soubor je jen pro čtení, nemáte oprávnění jej změnit. Uložte tabelku pod jiným jménem nebo "
                        "jinam."},
        {ENOSPC, "na disku není dost místa. Uvolněte místo nebo uložte tabelku jinam"},
        {EDQUOT, "je vyčerpán váš příděl místa na disku. Uvolněte místo nebo uložte tabelku jinam"},
        {EFBIG, "soubor by byl pro tento disk příliš velký. Zvolte menší rozměry nebo jiný disk"},
        {EACCES, "do této složky nemáte oprávnění zapisovat. Uložte tabelku jinam"},
        {EPERM, "do této složky nemáte oprávnění zapisovat. Uložte tabelku jinam"},
        {EROFS, "disk je jen pro čtení. Uložte tabelku jinam"},
        {ENOENT, "cílová složka neexistuje. Zvolte existující složku"},
        {ENOTDIR, "část cesty není složka. Zvolte jinou složku"},
        {EISDIR, "toto jméno už nese složka, ne soubor. Zvolte jiné jméno"},
        {ENAMETOOLONG, "jméno souboru je příliš dlouhé. Zvolte kratší"},
        {EMFILE, "program má otevřeno příliš mnoho souborů. Zavřete některé a zkuste to znovu"},
        {ENFILE, "systém má otevřeno příliš mnoho souborů. Zkuste to znovu později"},
        {EIO, "zařízení ohlásilo chybu zápisu. Zkuste uložit tabelku jinam"},
    };
    for (const Known& k : kKnown)
        if (k.error == error)
            return error < 0 ? QString::fromUtf8(k.czech)
                             : QStringLiteral("%1 (%2).").arg(QString::fromUtf8(k.czech), systemText(error));
    return QStringLiteral("zápis se nezdařil (%1).").arg(systemText(error));
}

SafeFile::SafeFile(const QString& target) : target_(resolvedTarget(target)) {}

SafeFile::~SafeFile() { removeTemporary(); }

bool SafeFile::fail(int error)
{
    if (error_ == 0) {
        error_ = error;
        setErrorString(writeFailureReason(error));
    }
    return false;
}

void SafeFile::removeTemporary()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
        temporary_.clear();
    }
}

bool SafeFile::open(OpenMode mode)
{
    if (fd_ >= 0 || (mode & ~(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::Truncate)) ||
        !(mode & QIODevice::WriteOnly))
        return fail(EINVAL);
    error_ = 0;
    // Only a regular file is replaced: the temporary file renamed over a device or a pipe would
    // put a plain file in its place and report success.
    const QFileInfo info(target_);
    if (info.isDir())
        return fail(kNameIsAFolder);
    if (info.exists() && !info.isFile())
        return fail(kNotARegularFile);
    const QByteArray target = QFile::encodeName(target_);
    struct stat existing {};
    const bool replaces = ::stat(target.constData(), &existing) == 0;
    // A file the user may not change is not replaced behind their back by a rename.
    if (replaces && ::access(target.constData(), W_OK) != 0)
        return fail(errno == EACCES || errno == EPERM ? kReadOnlyFile : errno);

    // A hidden name beside the target, short enough even where the target's name is at the limit.
    const QFileInfo place(target_);
    const QByteArray prefix = QFile::encodeName(place.absolutePath()) + "/" + temporaryPrefix(target_);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QByteArray name =
            prefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + QByteArrayLiteral(".tmp");
        // 0666 less the user's umask: the same rights as any new file of theirs.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST && errno != EINTR)
                return fail(errno);
            continue;
        }
        // Held while it is written, so that a later write of the same target tells it from one
        // left by a killed program. Another write that removed it before the lock was taken
        // leaves the name pointing elsewhere: then another name is tried.
        struct stat opened {};
        struct stat named {};
        if (!lockOpenFile(fd) || ::fstat(fd, &opened) != 0 || ::stat(name.constData(), &named) != 0 ||
            opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        temporary_ = name;
        break;
    }
    if (fd_ < 0)
        return fail(EEXIST);
    removeLeftTemporaries(place.absolutePath(), temporaryPrefix(target_), temporary_);
    if (replaces) [[maybe_unused]]
        const int kept = ::fchmod(fd_, existing.st_mode & 07777); // best effort
    written_ = 0;
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SafeFile::writeData(const char* data, qint64 size)
{
    if (fd_ < 0 || error_ != 0)
        return -1;
    const qint64 total = size;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(std::min<qint64>(size, qint64(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return -1;
        }
        if (n == 0) {
            fail(ENOSPC);
            return -1;
        }
        data += n;
        size -= n;
    }
#if defined(__linux__)
    // The finished file is synced before it replaces the target. Handing the disk what is written
    // every few megabytes lets that sync overlap with the encoding instead of waiting at the end.
    constexpr qint64 kWriteBackStep = qint64(8) << 20;
    if (written_ / kWriteBackStep != (written_ + total) / kWriteBackStep)
        ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE); // a hint: failures show in the sync
#endif
    written_ += total;
    return total;
}

bool SafeFile::commit()
{
    if (isOpen())
        QIODevice::close();
    if (fd_ < 0 || error_ != 0) {
        removeTemporary();
        return fail(error_ != 0 ? error_ : EBADF);
    }
    // The data must be on the disk before the name points at it, or a crash leaves an empty file.
    int synced;
    do
        synced = ::fsync(fd_);
    while (synced != 0 && errno == EINTR);
    if (synced != 0) {
        const int error = errno;
        removeTemporary();
        return fail(error);
    }
    const int closed = ::close(fd_);
    const int closeError = errno;
    fd_ = -1;
    if (closed != 0 && closeError != EINTR) {
        removeTemporary();
        return fail(closeError);
    }
    const QByteArray target = QFile::encodeName(target_);
    if (::rename(temporary_.constData(), target.constData()) != 0) {
        const int error = errno;
        removeTemporary();
        return fail(error);
    }
    temporary_.clear();
    // The rename itself reaches the disk with the folder; where a folder cannot be synced, the
    // file is whole either way.
    const QByteArray folder = QFile::encodeName(QFileInfo(target_).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void SafeFile::cancel()
{
    if (isOpen())
        QIODevice::close();
    removeTemporary();
}

void writeFileSafely(const QString& path, const std::function<void(QIODevice&)>& write)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto failure = [&](const QString& reason) {
        return ImageWriteError(QStringLiteral("Soubor „%1“ nelze uložit: %2").arg(shown, reason));
    };
    SafeFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw failure(file.errorString());
    try {
        write(file);
    } catch (const ImageWriteError& e) {
        file.cancel();
        // A write the system refused is said by its reason, whatever the writer made of it.
        throw failure(file.error() != 0 ? file.errorString() : QString::fromUtf8(e.what()));
    }
    if (!file.commit())
        throw failure(file.errorString());
}

void removeLeftTemporaries(const QString& folder) { removeLeftTemporaries(folder, QByteArray(), QByteArray()); }

bool writeFully(QIODevice& device, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 n = device.write(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}
