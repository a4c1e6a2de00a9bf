#pragma once
// The libraries' reasons for refusing a file, in Czech words that can follow "soubor … je
// poškozený (": their own texts are English and stay out of the program's messages.

#include <QJsonParseError>
#include <QString>
#include <QXmlStreamReader>

// libjpeg's message code (cinfo->err->msg_code).
QString czechJpegReason(int messageCode);
// libpng's message, which comes without a code.
QString czechPngReason(const char* message);
// giflib's error code.
QString czechGifReason(int error);
// QImageReader::ImageReaderError.
QString czechImageReaderReason(int error);
// The XML reader's error kind and line.
QString czechXmlReason(QXmlStreamReader::Error error, qint64 line);
// The JSON reader's error kind and the place in the file.
QString czechJsonReason(QJsonParseError::ParseError error, int offset);
