// BMP through Qt's reader. That reader leaves pixels untouched where a file ends early or an
// RLE file skips them, and in a fresh image those hold whatever memory held before. So the file
// is decoded twice, into two images of the right size that we filled beforehand with opposite
// bit patterns: a pixel the file defines comes out the same in both, any other pixel differs,
// and those become white.
//
// Qt's RLE decoder does not check every byte it reads: where a run is cut off by the end of the
// file it takes a colour or a position from an uninitialised variable. So an RLE file is handed
// to Qt only up to its last complete run, and one whose runs overrun their rows (where Qt would
// skip bytes and lose track of the runs) is refused.
//
// Qt 6.4 also widens channels of fewer than 8 bits (16-bit files, bit-field masks) by a plain
// shift, so 5-bit white comes out as 248 and would no longer match the white that a sign leaves
// out; such channels are stretched to the full 0-255 here. Channels of more than 8 bits come out
// as 0 from Qt, so those files are refused.

#include "pictures/CzechReasons.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureReaders.h"

#include <QBuffer>
#include <QImageReader>

#include <QtEndian>

#include <array>
#include <bit>
#include <cstdlib>
#include <optional>

namespace {

struct BmpHeader {
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
};

QString readerReason(const QImageReader& reader)
{
    return QStringLiteral("soubor BMP je poškozený nebo jej nelze přečíst (%1)")
        .arg(czechImageReaderReason(reader.error()));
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

// What Qt did to a channel of a 16- or 32-bit file, and how to undo it: Qt multiplies the
// channel's value by 256 / (largest value + 1).
struct ChannelScale {
    unsigned qtFactor = 1; // 0: Qt lost the channel
    unsigned largest = 255;
};

ChannelScale channelScale(quint32 mask)
{
    if (mask == 0)
        return {1, 0};
    const quint32 value = mask >> std::countr_zero(mask);
    return {256u / (value + 1u), value};
}

// The little of the headers that Qt does not tell: the size as the file gives it (Qt refuses
// very large ones without saying why), where RLE data starts, and the channel masks of 16- and
// 32-bit files.
struct BmpInfo {
    long long width = 0;
    long long height = 0;
    int bits = 0;
    quint32 compression = 0;
    qsizetype pixelsStart = 0; // where Qt starts reading the pixels
    // Red, green, blue, alpha as Qt reads them for 16- and 32-bit files; empty for other files,
    // whose channels are 8 bits wide already.
    std::optional<std::array<quint32, 4>> masks;
};

constexpr quint32 kRle8 = 1, kRle4 = 2;

// GCC's -Warray-bounds sees the one-byte array behind an empty QByteArray in the inlined reads and
// warns, although every read below is checked against the size first.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
quint16 le16(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); }
quint32 le32(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); }

// Where the RLE data starts. Qt reads the palette after the header, then skips ahead to the
// pixel offset if that lies further on; the palette's length decides where it begins.
qsizetype rlePixelsStart(const QByteArray& data, quint32 infoSize, int bits)
{
    const quint32 used = le32(data, 46);
    const long long colors = used ? used : (1LL << std::min(bits, 8));
    const long long paletteEnd = 14LL + infoSize + 4 * colors;
    const long long offset = le32(data, 10);
    return static_cast<qsizetype>(std::min<long long>(std::max(offset, paletteEnd), data.size()));
}

// The channel masks of a 16- or 32-bit file, as Qt reads them: fixed 5-5-5 for an uncompressed
// 16-bit file, else from the header. Empty where Qt uses 8-bit channels as they are.
std::optional<std::array<quint32, 4>> channelMasks(const QByteArray& data, quint32 infoSize, const BmpInfo& info)
{
    if (info.bits != 16 && info.bits != 32)
        return std::nullopt;
    if (info.compression == 0) {
        if (info.bits == 16)
            return std::array<quint32, 4>{0x7C00, 0x03E0, 0x001F, 0};
        return std::nullopt;
    }
    if (info.compression != 3 && info.compression != 6)
        return std::nullopt;
    // In the larger headers the masks are part of it; after a 40-byte header they follow it.
    std::array<quint32, 4> masks{};
    if (data.size() >= 14 + 40 + 12) {
        masks[0] = le32(data, 54);
        masks[1] = le32(data, 58);
        masks[2] = le32(data, 62);
    }
    if ((infoSize >= 56 || info.compression == 6) && data.size() >= 14 + 40 + 16)
        masks[3] = le32(data, 66);
    return masks;
}

std::optional<BmpInfo> parseBmpInfo(const QByteArray& data)
{
    if (data.size() < 14 + 12)
        return std::nullopt;
    BmpInfo info;
    const quint32 infoSize = le32(data, 14);
    if (infoSize == 12) { // OS/2: 16-bit sizes, no compression, no masks
        info.width = le16(data, 18);
        info.height = le16(data, 20);
        info.bits = le16(data, 24);
        return info;
    }
    if (infoSize < 40 || data.size() < 14 + 40)
        return std::nullopt;
    info.width = static_cast<qint32>(le32(data, 18));
    info.height = std::abs(static_cast<long long>(static_cast<qint32>(le32(data, 22))));
    info.bits = le16(data, 28);
    info.compression = le32(data, 30);
    if (info.compression == kRle8 || info.compression == kRle4)
        info.pixelsStart = rlePixelsStart(data, infoSize, info.bits);
    else
        info.masks = channelMasks(data, infoSize, info);
    return info;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// How much of an RLE file Qt may read: up to the end of the last complete run, or all of it
// when it ends with its end-of-picture code. Empty when a run overruns its row or a jump leaves
// the picture. Only the runs are followed; the pixels are Qt's to decode.
std::optional<qsizetype> completeRleLength(const QByteArray& data, const BmpInfo& info)
{
    const auto* d = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype size = data.size();
    const bool four = info.compression == kRle4;
    long long x = 0, y = 0;
    qsizetype pos = info.pixelsStart;
    while (y < info.height) {
        if (pos + 2 > size)
            break;
        const unsigned count = d[pos], code = d[pos + 1];
        qsizetype length = 2;
        if (count > 0) { // a run of one colour (two alternating ones in RLE4)
            if (x + count > info.width)
                return std::nullopt;
            x += count;
        } else if (code == 0) { // end of row
            x = 0;
            ++y;
        } else if (code == 1) { // end of picture
            return pos + 2;
        } else if (code == 2) { // jump right and up
            if (pos + 4 > size)
                break;
            x += d[pos + 2];
            y += d[pos + 3];
            if (x >= info.width || y >= info.height)
                return std::nullopt;
            length = 4;
        } else { // `code` pixels as they are, padded to an even number of bytes
            if (x + code > info.width)
                return std::nullopt;
            const qsizetype bytes = four ? (code + 1) / 2 : code;
            length = 2 + bytes + (bytes & 1);
            if (pos + length > size)
                break;
            x += code;
        }
        pos += length;
    }
    return pos;
}

// `la` and `lb` are the same row of both images; `mono` tells Format_Mono from MonoLSB. Called for
// every pixel, so it asks the images nothing: a claimed 8192 x 8192 picture must not cost seconds.
bool pixelDiffers(const uchar* la, const uchar* lb, int depth, bool mono, int x)
{
    switch (depth) {
    case 32:
        return reinterpret_cast<const quint32*>(la)[x] != reinterpret_cast<const quint32*>(lb)[x];
    case 8:
        return la[x] != lb[x];
    default: { // 1: Mono keeps the first pixel in the high bit, MonoLSB in the low one
        const int shift = mono ? 7 - (x & 7) : (x & 7);
        return ((la[x >> 3] ^ lb[x >> 3]) >> shift) & 1;
    }
    }
}

// Qt's limit is one setting for the whole process: it is made once, by the first reader,
// and never written again while other threads may be decoding.
void setAllocationLimitOnce()
{
    static const bool limitSet = [] {
        QImageReader::setAllocationLimit(kImageAllocationLimitMB);
        return true;
    }();
    (void)limitSet;
}

// The size and format Qt will decode into. Both images of the double decode must be made with
// exactly these, or Qt replaces them with memory of its own.
BmpHeader readHeader(const QByteArray& data, const QString& displayName)
{
    BmpHeader header;
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    header.size = reader.size();
    header.format = reader.imageFormat();
    // Qt gives the height of a top-down file as negative, and QSize() when it cannot tell.
    if (header.size == QSize() || header.format == QImage::Format_Invalid)
        throwUnreadable(displayName, readerReason(reader));
    return header;
}

// Only the formats the pixel comparison below knows how to read are let through.
void checkSupportedFormat(const QString& displayName, QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return;
    default:
        throwUnreadable(displayName, QStringLiteral("nepodporovaný druh souboru BMP"));
    }
}

// The two images Qt decodes into, filled with opposite bit patterns so that a pixel the file
// leaves out shows as a difference between them.
struct FilledPair {
    QImage zeros;
    QImage ones;
};

FilledPair filledPair(const QString& displayName, int width, int height, QImage::Format format)
{
    FilledPair pair{QImage(width, height, format), QImage(width, height, format)};
    if (pair.zeros.isNull() || pair.ones.isNull())
        throwUnreadable(displayName, QStringLiteral("nedostatek paměti"));
    pair.zeros.fill(0u);
    pair.ones.fill(~0u);
    return pair;
}

// The bytes Qt is given: the whole file, except that an RLE file ends after its last complete
// run, so that Qt never reads past a cut-off run.
QByteArray bytesForQt(const QByteArray& data, const std::optional<BmpInfo>& info, const QString& displayName)
{
    QByteArray pixels = data;
    if (!info || (info->compression != kRle8 && info->compression != kRle4))
        return pixels;
    if ((info->compression == kRle8) != (info->bits == 8) || (info->compression == kRle4) != (info->bits == 4))
        throwUnreadable(displayName, QStringLiteral("nepodporovaný druh souboru BMP"));
    const std::optional<qsizetype> length = completeRleLength(data, *info);
    if (!length)
        throwUnreadable(displayName, QStringLiteral("soubor BMP je poškozený (komprimovaná data "
                                                    "přesahují rozměry obrázku)"));
    pixels.truncate(*length);
    return pixels;
}

// Per channel (red, green, blue, alpha), the full-range value of what Qt made of it.
struct ChannelStretch {
    std::array<std::array<quint8, 256>, 4> table{};
    bool needed = false; // false: every table is the identity
};

// Undoes Qt's widening by a shift: q / factor is the file's value, of at most `largest`.
// Refuses channels Qt cannot have read right (wider than 8 bits, or not contiguous).
ChannelStretch channelStretch(const std::optional<BmpInfo>& info, QImage::Format format, const QString& displayName)
{
    ChannelStretch stretch;
    for (auto& table : stretch.table)
        for (unsigned q = 0; q < 256; ++q)
            table[q] = static_cast<quint8>(q);
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        return stretch;
    const auto masks = info ? info->masks : std::nullopt;
    if (!masks)
        return stretch;
    // Qt only keeps the alpha mask when it makes an image with alpha.
    const int channels = format == QImage::Format_ARGB32 ? 4 : 3;
    for (int c = 0; c < channels; ++c) {
        const ChannelScale scale = channelScale((*masks)[c]);
        const bool contiguous = std::has_single_bit(scale.largest + 1u);
        if (scale.qtFactor == 0 || !contiguous)
            throwUnreadable(displayName, QStringLiteral("nepodporovaný druh souboru BMP (barevná "
                                                        "složka o více než 8 bitech nebo "
                                                        "nesouvislá)"));
        for (unsigned q = 0; q < 256; ++q) {
            const unsigned value = std::min(q / scale.qtFactor, scale.largest);
            stretch.table[c][q] =
                static_cast<quint8>(scale.largest ? (value * 255u + scale.largest / 2) / scale.largest : q);
        }
        stretch.needed = stretch.needed || (scale.largest != 0 && scale.largest != 255);
    }
    return stretch;
}

// The picture from the two decodes: white where they differ (the file did not define the
// pixel), the decoded colour stretched and flattened on white elsewhere. Refuses a file that
// defines no pixel at all.
QImage mergedDecodes(FilledPair pair, const ChannelStretch& stretch, const QString& displayName)
{
    const int width = pair.zeros.width();
    const int height = pair.zeros.height();
    const int depth = pair.zeros.depth();
    const bool mono = pair.zeros.format() == QImage::Format_Mono;
    // A 32-bit picture is finished in its own memory (each pixel is compared before it is
    // written); the others are converted first. Saves a copy of up to 256 MiB.
    const bool inPlace = depth == 32;
    QImage result = inPlace ? std::move(pair.zeros)
                            : pair.zeros.convertToFormat(pair.zeros.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                                      : QImage::Format_RGB32);
    if (result.isNull())
        throwUnreadable(displayName, QStringLiteral("nedostatek paměti"));
    long long defined = 0;
    const bool alpha = result.hasAlphaChannel();
    const bool stretchNeeded = stretch.needed;
    const auto& table = stretch.table;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const uchar* zerosLine = inPlace ? reinterpret_cast<const uchar*>(line) : pair.zeros.constScanLine(y);
        const uchar* onesLine = pair.ones.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (pixelDiffers(zerosLine, onesLine, depth, mono, x)) {
                line[x] = qRgb(255, 255, 255);
            } else {
                QRgb p = line[x];
                if (stretchNeeded)
                    p = qRgba(table[0][qRed(p)], table[1][qGreen(p)], table[2][qBlue(p)],
                              alpha ? table[3][qAlpha(p)] : 255);
                line[x] = flattenOnWhite(p);
                ++defined;
            }
        }
    }
    if (defined == 0)
        throwUnreadable(displayName, QStringLiteral("soubor BMP neobsahuje žádná obrazová data"));
    result.reinterpretAsFormat(QImage::Format_RGB32);
    return result;
}

} // namespace

QImage decodeBmp(const QByteArray& data, const QString& displayName)
{
    setAllocationLimitOnce();
    if (!data.startsWith("BM"))
        throwUnreadable(displayName, QStringLiteral("soubor není ve formátu BMP"));
    // The file's own size is checked first: Qt refuses very large ones without saying why.
    const std::optional<BmpInfo> info = parseBmpInfo(data);
    if (info)
        checkPictureSize(displayName, info->width, info->height);

    const BmpHeader header = readHeader(data, displayName);
    const int width = std::abs(header.size.width());
    const int height = std::abs(header.size.height());
    checkPictureSize(displayName, width, height);
    checkSupportedFormat(displayName, header.format);

    FilledPair pair = filledPair(displayName, width, height, header.format);
    const QByteArray pixels = bytesForQt(data, info, displayName);
    QString reason;
    if (!readInto(pixels, pair.zeros, reason) || !readInto(pixels, pair.ones, reason))
        throwUnreadable(displayName, reason);

    const ChannelStretch stretch = channelStretch(info, header.format, displayName);
    return mergedDecodes(std::move(pair), stretch, displayName);
}
