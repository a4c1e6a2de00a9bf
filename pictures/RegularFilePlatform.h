#pragma once
// What reading a file needs from the system, one implementation per system
// (RegularFile_posix.cpp, RegularFile_win.cpp), and the Czech reasons both give.

#include <QString>
#include <functional>

// Opens and checks the file, tells `sized` its size, then hands it to `take` piece by piece.
// Throws RegularFileError.
void readRegularPieces(const QString& path, long long limit, const std::function<void(long long size)>& sized,
                       const std::function<void(const char* bytes, qsizetype size)>& take);

// The reasons a user can act on, in Czech, for an errno; the system's own text follows in brackets.
QString czechOpenReason(int error);
// A read that fails once the file is open: a failing disk, or a file of the kernel that cannot be
// read as a whole.
QString czechReadReason(int error);
