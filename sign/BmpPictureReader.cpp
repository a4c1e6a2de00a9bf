// BMP through Qt's reader. That reader leaves pixels untouched where a file ends early or an
// RLE file skips them, and in a fresh image those hold whatever memory held before. So the file
// is decoded twice, into two images of the right size that we filled beforehand with opposite
// bit patterns: a pixel the file defines comes out the same in both, any other pixel differs,
// and those become white.

#include "sign/PictureLoader.h"
#include "sign/PictureReaders.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdlib>

namespace {

struct BmpHeader {
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
};

QString readerReason(const QImageReader& reader)
{
    return QStringLiteral("soubor BMP je poškozený nebo jej nelze přečíst (%1)").arg(reader.errorString());
}

// Decodes into `image`, which must already have the size and format the reader will use: Qt
// then decodes into its pixels in place, and we check that it really did.
bool readInto(const QByteArray& data, QImage& image, QString& reason)
{
    QByteArray bytes = data; // shares, QBuffer wants a non-const array
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    const uchar* before = image.constBits();
    if (!reader.read(&image)) {
        reason = readerReason(reader);
        return false;
    }
    if (image.constBits() != before) {
        // Qt made a new image of its own, with memory we did not fill: refuse rather than
        // show it.
        reason = QStringLiteral("soubor BMP udává jiné rozměry, než jaké obsahuje");
        return false;
    }
    return true;
}

bool pixelDiffers(const QImage& a, const QImage& b, int x, int y)
{
    const uchar* la = a.constScanLine(y);
    const uchar* lb = b.constScanLine(y);
    switch (a.depth()) {
    case 32:
        return reinterpret_cast<const quint32*>(la)[x] != reinterpret_cast<const quint32*>(lb)[x];
    case 8:
        return la[x] != lb[x];
    default: { // 1: Mono keeps the first pixel in the high bit, MonoLSB in the low one
        const int shift = a.format() == QImage::Format_Mono ? 7 - (x & 7) : (x & 7);
        return ((la[x >> 3] ^ lb[x >> 3]) >> shift) & 1;
    }
    }
}

} // namespace

QImage decodeBmp(const QByteArray& data, const QString& displayName)
{
    QImageReader::setAllocationLimit(kImageAllocationLimitMB);

    BmpHeader header;
    {
        QByteArray bytes = data;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        reader.setAutoDetectImageFormat(false);
        header.size = reader.size();
        header.format = reader.imageFormat();
        if (!header.size.isValid() || header.format == QImage::Format_Invalid) {
            if (!data.startsWith("BM"))
                throwUnreadable(displayName, QStringLiteral("soubor není ve formátu BMP"));
            throwUnreadable(displayName, readerReason(reader));
        }
    }
    // Qt reports the height of a top-down file as negative.
    const int width = std::abs(header.size.width());
    const int height = std::abs(header.size.height());
    checkPictureSize(displayName, width, height);
    switch (header.format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        break;
    default:
        throwUnreadable(displayName, QStringLiteral("nepodporovaný druh souboru BMP"));
    }

    QImage zeros(width, height, header.format);
    QImage ones(width, height, header.format);
    if (zeros.isNull() || ones.isNull())
        throwUnreadable(displayName, QStringLiteral("nedostatek paměti"));
    zeros.fill(0u);
    ones.fill(~0u);
    QString reason;
    if (!readInto(data, zeros, reason) || !readInto(data, ones, reason))
        throwUnreadable(displayName, reason);

    QImage result = zeros.convertToFormat(zeros.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                  : QImage::Format_RGB32);
    if (result.isNull())
        throwUnreadable(displayName, QStringLiteral("nedostatek paměti"));
    long long defined = 0;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (pixelDiffers(zeros, ones, x, y)) {
                line[x] = qRgb(255, 255, 255);
            } else {
                line[x] = flattenOnWhite(line[x]);
                ++defined;
            }
        }
    }
    if (defined == 0)
        throwUnreadable(displayName, QStringLiteral("soubor BMP neobsahuje žádná obrazová data"));
    result.reinterpretAsFormat(QImage::Format_RGB32);
    return result;
}
