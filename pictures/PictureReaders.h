#pragma once
// The picture readers behind decodePicture, and what they share. Each returns an opaque
// Format_RGB32 image or throws PictureReadError.

#include "pixels/Errors.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstring>

QImage decodePng(const QByteArray& data, const QString& displayName);
QImage decodeGif(const QByteArray& data, const QString& displayName);
QImage decodeBmp(const QByteArray& data, const QString& displayName);
QImage decodeJpeg(const QByteArray& data, const QString& displayName);
// Drawn with its longer side `longerSide` pixels, or at its stated size when that is 0.
QImage decodeSvg(const QByteArray& data, const QString& displayName, int longerSide);

// A file's bytes as a reader's library asks for them, piece by piece. A read past the end takes
// what is left and marks the file as cut short.
struct MemorySource {
    explicit MemorySource(const QByteArray& bytes)
        : data(reinterpret_cast<const unsigned char*>(bytes.constData())), size(static_cast<size_t>(bytes.size()))
    {
    }
    // Copies up to `wanted` bytes to `out`; returns how many there were.
    size_t read(void* out, size_t wanted)
    {
        const size_t n = std::min(wanted, size - pos);
        if (n < wanted)
            truncated = true;
        std::memcpy(out, data + pos, n);
        pos += n;
        return n;
    }

    const unsigned char* data;
    size_t size;
    size_t pos = 0;
    bool truncated = false;
};

// "Soubor „name“ je příliš velký (bytes bajtů) …", with the limit.
PictureReadError fileTooLarge(const QString& name, long long bytes, long long limit);

// "Obrázek „name“ nelze načíst: reason.", and what the user can try.
[[noreturn]] void throwUnreadable(const QString& displayName, const QString& reason);

// Refuses a picture of these dimensions unless it is within the pixel cap. Also refuses an
// empty one (a side of 0 or less).
void checkPictureSize(const QString& displayName, long long width, long long height);

// Blends a 0xAARRGGBB pixel onto white and makes it opaque.
inline unsigned flattenOnWhite(unsigned argb)
{
    const unsigned a = argb >> 24;
    if (a == 255)
        return argb;
    const auto blend = [a](unsigned c) { return (c * a + 255u * (255u - a) + 127u) / 255u; };
    return 0xFF000000u | (blend((argb >> 16) & 0xFF) << 16) | (blend((argb >> 8) & 0xFF) << 8) | blend(argb & 0xFF);
}
