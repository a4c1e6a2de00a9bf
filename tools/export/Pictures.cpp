#include "tools/export/Pictures.h"

#include "pictures/PictogramCatalogue.h"
#include "pictures/PictureFolders.h"
#include "pictures/PictureLoader.h"
#include "pixels/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString pictureListText(const QString& folder)
{
    const QDir dir(folder);
    const PictogramCatalogue catalogue = readPictogramCatalogue(folder);
    QStringList lines;
    // As the window's list: hidden files left out, links only when they lead to a regular file.
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        if (!isLoadableExtension(FileExtension(name)) || !QFileInfo(dir.filePath(name)).isFile())
            continue;
        const PictogramEntry entry = catalogue.value(name);
        lines << name + QLatin1Char('\t') + entry.family + QLatin1Char('\t') + entry.title;
    }
    return lines.join(QLatin1Char('\n'));
}

QString pictureNamed(const QString& resolved, const QString& given)
{
    if (given.contains(QLatin1Char('/')) || given.contains(QLatin1Char('\\')) || QFileInfo::exists(resolved))
        return resolved;
    // The picture folder first, then the others it stands before: a user's own folder need not
    // hold every shipped pictogram.
    const QString program = QCoreApplication::applicationDirPath();
    for (const QString& folder : {existingPictureFolder(program, userDataHome()), pictureFolderBesideProgram(program),
                                  userPictureFolder(userDataHome()), shippedPictureFolder(program)}) {
        const QString inFolder = QDir(folder).filePath(given);
        if (!folder.isEmpty() && QFileInfo(inFolder).isFile())
            return inFolder;
    }
    return resolved;
}

QString installedPictureListText()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString dataHome = userDataHome();
    const QString folder = existingPictureFolder(programFolder, dataHome);
    if (folder.isEmpty())
        throw PictureReadError(QStringLiteral("Složka s obrázky se nenašla: není ani „%1“, ani „%2“, ani „%3“.")
                                   .arg(QDir::toNativeSeparators(pictureFolderBesideProgram(programFolder)),
                                        QDir::toNativeSeparators(userPictureFolder(dataHome)),
                                        QDir::toNativeSeparators(shippedPictureFolder(programFolder)))
                                   .toStdString());
    return pictureListText(folder);
}
