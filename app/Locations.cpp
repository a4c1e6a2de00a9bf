#include "app/Locations.h"

#include "document/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifndef TABELKY_DATA_FROM_PROGRAM
// A build may define its own value; it is joined to the program's folder, so it has to be a
// relative path.
#define TABELKY_DATA_FROM_PROGRAM "../share/tabelky"
#endif

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Copies one file through the program's safe writer: every write checked, the copy synced before
// it takes its name. Empty when done, else why not (Czech).
QString copyFileSafely(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("soubor nelze přečíst");
    SafeFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return writeFailureReason(target.error());
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(block.data(), block.size());
        if (read < 0) {
            target.cancel();
            return QStringLiteral("soubor nelze přečíst");
        }
        if (read == 0)
            break;
        if (!writeFully(target, block.constData(), read)) {
            const int error = target.error();
            target.cancel();
            return writeFailureReason(error);
        }
    }
    return target.commit() ? QString() : writeFailureReason(target.error());
}

// Copies the regular files of `from` into a new folder `to`, each through the safe writer. The
// copy is made in a hidden folder beside `to` and renamed into place when complete. Returns a
// Czech reason on failure.
QString copyPictureFolder(const QString& from, const QString& to)
{
    const QFileInfo target(to);
    QDir parent = target.dir();
    if (!parent.mkpath(QStringLiteral(".")))
        return QStringLiteral("Složku „%1“ nelze vytvořit.").arg(shown(parent.absolutePath()));
    QTemporaryDir staging(parent.filePath(QStringLiteral(".") + target.fileName() + QStringLiteral("-XXXXXX")));
    if (!staging.isValid())
        return QStringLiteral("Ve složce „%1“ nelze vytvořit složku s obrázky.").arg(shown(parent.absolutePath()));
    const QDir source(from);
    for (const QFileInfo& file : source.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        if (!file.isFile())
            continue;
        if (const QString why = copyFileSafely(file.absoluteFilePath(), staging.filePath(file.fileName()));
            !why.isEmpty())
            return QStringLiteral("Piktogram „%1“ nelze zkopírovat do složky „%2“: %3")
                .arg(shown(file.absoluteFilePath()), shown(parent.absolutePath()), why);
    }
    // The copies are new files of the user's, with the rights of their others; so is the folder.
    QFile::setPermissions(staging.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
    if (QDir().rename(staging.path(), to)) {
        staging.setAutoRemove(false);
        return QString();
    }
    // A second copy of the program starting at the same moment may have put its folder there.
    if (QFileInfo(to).isDir())
        return QString();
    return QStringLiteral("Složku s obrázky „%1“ nelze vytvořit.").arg(shown(to));
}

} // namespace

QString installedDataFolder(const QString& programFolder)
{
    // With the default value, "/usr/bin" gives "/usr/bin/../share/tabelky", cleaned to
    // "/usr/share/tabelky".
    return QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(TABELKY_DATA_FROM_PROGRAM));
}

PictureFolderLocation locatePictureFolder(const QString& programFolder, const QString& dataHome)
{
    const QString beside = pictureFolderBesideProgram(programFolder);
    if (QFileInfo(beside).isDir())
        return {beside, QString()};
    if (dataHome.isEmpty())
        return {beside, QStringLiteral("Složka s obrázky „%1“ neexistuje a složku s daty uživatele nelze určit.")
                            .arg(shown(beside))};

    const QString own = userPictureFolder(dataHome);
    // An existing folder is taken as it is, even an empty one, so pictures the user has deleted
    // are not copied back.
    if (QFileInfo(own).isDir())
        return {own, QString()};
    const QString shipped = shippedPictureFolder(programFolder);
    if (!QFileInfo(shipped).isDir())
        return {beside, QStringLiteral("Složka s obrázky „%1“ neexistuje a nenašla se ani složka „%2“ s piktogramy "
                                       "nainstalovaného programu.")
                            .arg(shown(beside), shown(shipped))};
    // No folder has this name, so whatever exists here is in the way. Testing before the copy
    // gives a message with the real cause.
    if (QFileInfo::exists(own))
        return {own, QStringLiteral("Složku s obrázky „%1“ nelze vytvořit: to jméno už nese soubor.").arg(shown(own))};
    const QString failure = copyPictureFolder(shipped, own);
    return {own, failure};
}

QStringList userGuidePlaces(const QString& programFolder)
{
    return {programFolder + QStringLiteral("/doc/index.html"),
            installedDataFolder(programFolder) + QStringLiteral("/doc/index.html")};
}

QString userGuideFile(const QString& programFolder)
{
    const QStringList places = userGuidePlaces(programFolder);
    for (const QString& place : places)
        if (QFileInfo(place).isFile())
            return place;
    // The list has two fixed entries, so front() is valid and the caller gets a path even when no
    // guide exists.
    return places.front();
}
