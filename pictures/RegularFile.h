#pragma once
// Reading a file named from outside (a picture, a sign file): only a regular file is opened, and
// without waiting, so a pipe or a device put in its place neither blocks the program nor is read;
// at most a given number of bytes are read, in pieces up to one byte past the limit, so a file
// that grows or reports no size cannot take more memory either.

#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>

class RegularFileError : public std::exception {
public:
    enum Kind { CannotOpen, NotRegular, TooLarge, CannotRead };
    RegularFileError(Kind kind, QString reason, long long bytes = 0)
        : kind_(kind), reason_(std::move(reason)), bytes_(bytes)
    {
    }
    Kind kind() const { return kind_; }
    // CannotOpen and CannotRead: why, in Czech words that can follow "nelze otevřít: ".
    const QString& reason() const { return reason_; }
    // TooLarge: the size found.
    long long bytes() const { return bytes_; }
    const char* what() const noexcept override { return "the file cannot be read"; }

private:
    Kind kind_;
    QString reason_;
    long long bytes_;
};

// The whole of the file at `path`, at most `limit` bytes. Throws RegularFileError.
QByteArray readRegularFile(const QString& path, long long limit);

// The same file handed to `take` piece by piece as it is read (at most `limit` bytes in all), for
// a reader that keeps only part of it. Throws RegularFileError, and whatever `take` throws.
void readRegularFileInPieces(const QString& path, long long limit,
                             const std::function<void(const char* bytes, qsizetype size)>& take);
