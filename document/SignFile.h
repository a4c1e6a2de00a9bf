#pragma once
// The sign file (*.tabelka): everything that makes a sign, the pictogram's bytes included, as a
// small JSON document. The file is input from anywhere, so reading it checks every field, bounds
// its size and nesting, and decodes the embedded picture with the usual readers and limits.
//
// "version" is the format's generation: a later program that only adds fields keeps it, and this
// program opens such a file, ignoring what it does not know. Only a change that older programs
// would misread raises it, and such a file is refused with a message.

#include "document/SignDocument.h"
#include "pixels/Errors.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

constexpr int kSignFileVersion = 1;
// The largest embedded picture the readers take, as base64, plus room for the rest.
constexpr long long kMaxSignFileBytes = 430LL * 1024 * 1024;
// Objects and arrays nested deeper than this are refused before parsing.
constexpr int kMaxSignFileNesting = 16;
// The longest text kept in a sign.
constexpr int kMaxSignTextLength = 100000;
// What readSignFileFields keeps of a file besides its picture's bytes: the text at its longest,
// written with every character escaped, and the other fields, with room to spare.
constexpr long long kMaxSignFileFieldsBytes = 4LL * 1024 * 1024;

// A sign file that cannot be opened or saved; the message says which file and why, in Czech.
class SignFileError : public TabelkyError {
public:
    using TabelkyError::TabelkyError;
};

// The document as the file's bytes.
QByteArray signFileBytes(const SignDocument& document);

// Reads a document from bytes. `shownName` names the file in messages. Throws SignFileError, or
// PictureReadError for an embedded picture the readers refuse.
SignDocument parseSignFile(const QByteArray& bytes, const QString& shownName);

// Reads the file (at most kMaxSignFileBytes; a pipe or device is refused). Throws as above.
SignDocument readSignFile(const QString& path);
// The file's bytes as readSignFile reads them, for parseSignFile. Throws SignFileError.
QByteArray readSignFileBytes(const QString& path);

// Reads every field of the file as readSignFile does, but not its picture: the picture's name is
// kept (settings.picturePath) while its bytes are skipped as they are read, neither kept nor
// decoded, so the document has no picture data and no picture. What it holds besides the
// picture's bytes may be at most kMaxSignFileFieldsBytes. For listing many files: its memory is
// that of the fields whatever the file's size. Throws SignFileError.
SignDocument readSignFileFields(const QString& path);

// Writes through writeFileSafely (SafeFile.h): whole or not at all, an existing file kept on
// failure. Throws SignFileError with the Czech reason.
void writeSignFile(const SignDocument& document, const QString& path);
// The same with the bytes signFileBytes made.
void writeSignFileBytes(const QByteArray& bytes, const QString& path);

// The bytes of a picture file, for embedding (at most kMaxPictureFileBytes; a pipe or device is
// refused). Throws SignFileError.
QByteArray readPictureFileBytes(const QString& path);

// True when `fileName` names a sign file: it ends in ".tabelka", in any case.
bool isSignFileName(const QString& fileName);
