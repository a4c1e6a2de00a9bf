#pragma once
// Errors of file operations. The message is the text the user sees.

#include <QString>
#include <stdexcept>
#include <string>

class TabelkyError : public std::runtime_error {
public:
    explicit TabelkyError(const char* message) : std::runtime_error(message) {}
    explicit TabelkyError(const std::string& message) : TabelkyError(QString::fromStdString(message)) {}
    explicit TabelkyError(const QString& message) : std::runtime_error(visibleText(message).toStdString()) {}

    // The message with its control characters (a NUL in a name read from a file) shown as the
    // signs that stand for them: the text stays whole wherever it goes as a C string.
    static QString visibleText(QString text)
    {
        for (QChar& c : text) {
            if (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
                c = QChar(0x2400 + c.unicode());
            else if (c.unicode() == 0x7f)
                c = QChar(0x2421);
        }
        return text;
    }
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
