#pragma once
// Where exports go: the name the save dialog suggests, the folder it starts in, and the system's
// pseudo file systems, which hold no user files.

#include <QString>

// A file name (without extension) from a line of the sign's text: lower case, without
// diacritics, spaces as dashes, only letters, digits, dashes and underscores; "tabelka" when
// nothing is left.
QString fileNameStem(const QString& line);

// A file name (without extension) from the sign's whole text: its first two lines that hold
// anything, as fileNameStem makes them, cut after a whole word at 40 characters ("pozor-vysoke-
// napeti" rather than "pozor" for every warning sign).
QString signNameStem(const QString& text);

// The folder the save dialog starts in: `lastExport` when it is a folder on a real file system,
// else `pictures` when it is a folder, else `home`.
QString exportStartFolder(const QString& lastExport, const QString& pictures, const QString& home);

// For a path on a pseudo file system of the kernel (/proc, /sys), the Czech reason nothing can be
// saved there; empty for any other path.
QString pseudoFileSystemReason(const QString& path);
