#include "document/SafeFilePlatform.h"
#include "pictures/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safefile {

const int kInvalidRequest = EINVAL;
const int kNameTaken = EEXIST;
const int kNotOpen = EBADF;
const int kNoSpace = ENOSPC;
const int kReadOnlyTarget = -3; // no error number of the system's

int createTemporaryFor(const QString& target, Handle& handle, QByteArray& name)
{
    const QByteArray encoded = QFile::encodeName(target);
    struct stat existing {};
    const bool replaces = ::stat(encoded.constData(), &existing) == 0;
    // A file the user may not change is not replaced behind their back by a rename.
    if (replaces && ::access(encoded.constData(), W_OK) != 0)
        return errno == EACCES || errno == EPERM ? kReadOnlyTarget : errno;

    // A hidden name beside the target, short enough even where the target's name is at the limit.
    const QFileInfo place(target);
    const QByteArray prefix = QFile::encodeName(place.absolutePath()) + "/" + temporaryPrefix(target);
    int fd = -1;
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
        name = prefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + QByteArrayLiteral(".tmp");
        // 0666 less the user's umask: the same rights as any new file of theirs.
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST && errno != EINTR)
                return errno;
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
            fd = -1;
        }
    }
    if (fd < 0)
        return kNameTaken;
    if (replaces) [[maybe_unused]]
        const int kept = ::fchmod(fd, existing.st_mode & 07777); // best effort
    handle = fd;
    return 0;
}

int writeAll(Handle handle, const char* data, qint64 size, qint64 before)
{
    const int fd = static_cast<int>(handle);
    const qint64 total = size;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<qint64>(size, qint64(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return kNoSpace;
        data += n;
        size -= n;
    }
#if defined(__linux__)
    // The finished file is synced before it replaces the target. Handing the disk what is written
    // every few megabytes lets that sync overlap with the encoding instead of waiting at the end.
    constexpr qint64 kWriteBackStep = qint64(8) << 20;
    if (before / kWriteBackStep != (before + total) / kWriteBackStep)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); // a hint: failures show in the sync
#else
    Q_UNUSED(before);
#endif
    return 0;
}

int flushToDisk(Handle handle)
{
    int synced;
    do
        synced = ::fsync(static_cast<int>(handle));
    while (synced != 0 && errno == EINTR);
    return synced == 0 ? 0 : errno;
}

int closeFile(Handle handle)
{
    // After EINTR the descriptor is closed all the same.
    return ::close(static_cast<int>(handle)) != 0 && errno != EINTR ? errno : 0;
}

void removeFile(const QByteArray& name) { ::unlink(name.constData()); }

int replaceTarget(const QByteArray& temporary, const QString& target)
{
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        return errno;
    // The rename itself reaches the disk with the folder; where a folder cannot be synced, the
    // file is whole either way.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

QString systemErrorText(int error) { return qt_error_string(error); }

QString knownFailureReason(int error)
{
    struct Known {
        int error;
        const char* czech;
    };
    static const Known kKnown[] = {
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
            return QStringLiteral("%1 (%2).").arg(QString::fromUtf8(k.czech), systemErrorText(error));
    return QString();
}

} // namespace safefile
