#include "pictures/PictureFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef TABELKY_DATA_FROM_PROGRAM
#define TABELKY_DATA_FROM_PROGRAM "../share/tabelky"
#endif

namespace {

const QString kPictureFolderName = QStringLiteral("tabelky");

} // namespace

QString userDataHome()
{
#if defined(_WIN32)
    // Windows programs find it through the environment, as the settings' %APPDATA%; the system's
    // own answer stands where the variable is missing.
    const QString local = qEnvironmentVariable("LOCALAPPDATA");
    if (QDir::isAbsolutePath(local))
        return QDir::cleanPath(QDir::fromNativeSeparators(local));
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString userRuntimeHome()
{
#if defined(_WIN32)
    return userDataHome();
#else
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
}

QString pictureFolderBesideProgram(const QString& programFolder)
{
    return programFolder + QLatin1Char('/') + kPictureFolderName;
}

QString userPictureFolder(const QString& dataHome)
{
    return QDir::cleanPath(dataHome + QStringLiteral("/tabelky/") + kPictureFolderName);
}

QString shippedPictureFolder(const QString& programFolder)
{
    return QDir::cleanPath(programFolder + QStringLiteral("/" TABELKY_DATA_FROM_PROGRAM "/") + kPictureFolderName);
}

QString existingPictureFolder(const QString& programFolder, const QString& dataHome)
{
    QStringList places{pictureFolderBesideProgram(programFolder)};
    if (!dataHome.isEmpty())
        places << userPictureFolder(dataHome);
    places << shippedPictureFolder(programFolder);
    for (const QString& place : places)
        if (QFileInfo(place).isDir())
            return place;
    return QString();
}
