#pragma once
// Errors of file operations. The message is the text the user sees.

#include <QString>
#include <stdexcept>
#include <string>

class TabelkyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit TabelkyError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A picture file that cannot be read: damaged, of another format, or too large.
class PictureReadError : public TabelkyError {
public:
    using TabelkyError::TabelkyError;
};

// An output file that cannot be written.
class ImageWriteError : public TabelkyError {
public:
    using TabelkyError::TabelkyError;
};
