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
    case ELOOP:
        return QStringLiteral("odkaz na soubor vede v kruhu (%1)").arg(system);
    default:
        return QStringLiteral("chyba systému (%1)").arg(system);
    }
}

} // namespace

QByteArray readRegularFile(const QString& path, long long limit)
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
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw RegularFileError(RegularFileError::CannotOpen, file.errorString());
    }
    if (file.size() > limit)
        throw RegularFileError(RegularFileError::TooLarge, {}, file.size());
    QByteArray data;
    data.reserve(static_cast<qsizetype>(file.size()));
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0)
            throw RegularFileError(RegularFileError::CannotRead, file.errorString());
        if (n == 0)
            break;
        data.append(chunk, static_cast<qsizetype>(n));
        if (data.size() > limit)
            throw RegularFileError(RegularFileError::TooLarge, {}, data.size());
    }
    return data;
}
