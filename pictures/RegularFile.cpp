#include "pictures/RegularFile.h"

#include "pictures/RegularFilePlatform.h"

#include <cerrno>
#include <cstring>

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

void readRegularFileInPieces(const QString& path, long long limit,
                             const std::function<void(const char* bytes, qsizetype size)>& take)
{
    readRegularPieces(
        path, limit, [](long long) {}, take);
}

QByteArray readRegularFile(const QString& path, long long limit)
{
    QByteArray data;
    readRegularPieces(
        path, limit, [&](long long size) { data.reserve(static_cast<qsizetype>(size)); },
        [&](const char* bytes, qsizetype size) { data.append(bytes, size); });
    return data;
}

QString notRegularReason(FileKind kind)
{
    switch (kind) {
    case FileKind::Folder:
        return QStringLiteral("je to složka, ne soubor");
    case FileKind::Special:
        return QStringLiteral("není to obyčejný soubor, ale roura, zařízení nebo soket");
    case FileKind::BrokenLink:
        return QStringLiteral("je to odkaz na soubor, který neexistuje");
    case FileKind::LinkLoop:
        return QStringLiteral("je to odkaz, který vede v kruhu");
    case FileKind::Unreachable:
        return QStringLiteral("nelze se k němu dostat (chybí oprávnění ke složce)");
    case FileKind::Missing:
    case FileKind::Regular:
        break;
    }
    return QString();
}
