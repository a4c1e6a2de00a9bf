#include "pictures/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reasons a user can act on, in Czech; the system's own text follows in brackets.
QString czechOpenReason(int error)
{
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    switch (error) {
    case ENOENT:
        return QStringLiteral("soubor neexistuje (%1)").arg(system);
    case EACCES:
    case EPERM:
        return QStringLiteral("nemáte oprávnění jej číst (%1)").arg(system);
#ifdef ELOOP
    case ELOOP:
        return QStringLiteral("odkaz na soubor vede v kruhu (%1)").arg(system);
#endif
    default:
        return QStringLiteral("chyba systému (%1)").arg(system);
    }
}

// A read that fails once the file is open: a failing disk, or a file of the kernel that cannot be
// read as a whole.
QString czechReadReason(int error)
{
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    if (error == EIO)
        return QStringLiteral("zařízení ohlásilo chybu čtení (%1)").arg(system);
    return QStringLiteral("chyba systému při čtení (%1)").arg(system);
}

} // namespace

namespace {

// Opens and checks the file, tells `sized` its size, then hands it to `take` piece by piece.
void readPieces(const QString& path, long long limit, const std::function<void(long long size)>& sized,
                const std::function<void(const char* bytes, qsizetype size)>& take)
{
#if defined(_WIN32)
    // The wide name, so every name the user can type opens; Windows has no pipes or devices among
    // the files of a folder to wait on.
    const int fd = ::_wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0)
        throw RegularFileError(RegularFileError::CannotOpen, czechOpenReason(errno));
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw RegularFileError(RegularFileError::NotRegular, {});
    }
#else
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
#endif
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

} // namespace

void readRegularFileInPieces(const QString& path, long long limit,
                             const std::function<void(const char* bytes, qsizetype size)>& take)
{
    readPieces(
        path, limit, [](long long) {}, take);
}

QByteArray readRegularFile(const QString& path, long long limit)
{
    QByteArray data;
    readPieces(
        path, limit, [&](long long size) { data.reserve(static_cast<qsizetype>(size)); },
        [&](const char* bytes, qsizetype size) { data.append(bytes, size); });
    return data;
}
