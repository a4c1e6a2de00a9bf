#pragma once
// Where the program finds its own files. A folder beside the program comes first, so the build
// tree and a portable copy work as they are; an installed program (<prefix>/bin/tabelky) finds
// its shipped files under <prefix>/share/tabelky and keeps the user's pictures in the user's
// data folder, where they can be changed without root.

#include "pictures/PictureFolders.h"

#include <QString>
#include <QStringList>

// The shipped data of an installed program, found from the folder that holds the program.
QString installedDataFolder(const QString& programFolder);

struct PictureFolderLocation {
    QString path;  // the folder the picture list shows
    QString error; // why no folder could be had there (Czech), empty when the folder is ready
};

// The picture folder: "tabelky" beside the program when it is there; otherwise the user's own
// folder, made at the first start and filled with the shipped pictograms (copied into a folder
// beside it first and renamed into place, so an interrupted copy never leaves a half-filled
// folder that later starts would take as complete).
PictureFolderLocation locatePictureFolder(const QString& programFolder, const QString& dataHome);

// Where the user guide may be, in the order it is looked for: doc/index.html beside the program,
// then the installed one.
QStringList userGuidePlaces(const QString& programFolder);

// The user guide: the first of its places that holds it; the one beside the program when neither
// does.
QString userGuideFile(const QString& programFolder);
