#include "pictures/PictureFolders.h"

#include <QDir>
#include <QFileInfo>

#ifndef TABELKY_DATA_FROM_PROGRAM
#define TABELKY_DATA_FROM_PROGRAM "../share/tabelky"
#endif

namespace {

const QString kPictureFolderName = QStringLiteral("tabelky");

} // namespace

QString pictureFolderBesideProgram(const QString& programFolder)
{
    return programFolder + QDir::separator() + kPictureFolderName;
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
