#pragma once
// Where the picture folder may be, for the window and the tools alike: "tabelky" beside the
// program (the build tree, a portable copy), else the user's own folder in the user's data
// folder, else the pictograms an installed program ships.

#include <QString>

// The user's data folder, which holds the program's folder "tabelky" of the user's own pictures,
// signs and recovery copies: on Linux XDG_DATA_HOME, else ~/.local/share; on Windows the local
// application data folder (%LOCALAPPDATA%), which stays on this computer. Empty when there is none.
QString userDataHome();

// Where a living program keeps what lasts only while it runs (the marks of open sign files): on
// Linux XDG_RUNTIME_DIR; on Windows, which has no such folder, the user's data folder above.
QString userRuntimeHome();

// "tabelky" beside the program.
QString pictureFolderBesideProgram(const QString& programFolder);

// The user's own picture folder inside the user's data folder (~/.local/share).
QString userPictureFolder(const QString& dataHome);

// The pictograms of an installed program (<prefix>/share/tabelky/tabelky), found from the folder
// that holds the program.
QString shippedPictureFolder(const QString& programFolder);

// The picture folder as it is now, made by nothing: the first of the three places above that is a
// folder; empty when none is. `dataHome` may be empty.
QString existingPictureFolder(const QString& programFolder, const QString& dataHome);
