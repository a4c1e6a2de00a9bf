#pragma once
// Helpers of the export tests: hand-made images, the outside readers, raw file access.

#include "pixels/Bitmap.h"
#include "pixels/Color.h"
#include "support/Files.h"
#include "support/OutsidePrograms.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>

// Runs an outside program by its full path; the Debian ImageMagick, not anything on the PATH.
inline ToolResult runTool(const QString& program, const QStringList& args) { return runProgram(program, args); }

inline const QString kIdentify = QStringLiteral("/usr/bin/identify");
inline const QString kConvert = QStringLiteral("/usr/bin/convert");

// ImageMagick's decoding of a file as raw 8-bit red, green, blue.
inline QByteArray magickRgb(const QString& path)
{
    const ToolResult r =
        runTool(kConvert, {path, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("rgb:-")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out;
}

// Every pixel different in all three channels, and the width odd so BMP rows need padding.
inline Color patternColor(int x, int y)
{
    return makeColor((x * 37 + y * 11) & 0xFF, (y * 53 + 7) & 0xFF, (x * y * 13 + 101) & 0xFF);
}

inline void fillPattern(Bitmap& b)
{
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, patternColor(x, y));
}

inline std::uint32_t le16(const QByteArray& d, int at)
{
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8;
}
inline std::uint32_t le32(const QByteArray& d, int at) { return le16(d, at) | le16(d, at + 2) << 16; }
inline std::uint32_t be16(const QByteArray& d, int at)
{
    return static_cast<std::uint8_t>(d[at]) << 8 | static_cast<std::uint8_t>(d[at + 1]);
}
inline std::uint32_t be32(const QByteArray& d, int at) { return be16(d, at) << 16 | be16(d, at + 2); }
inline int byteAt(const QByteArray& d, int at) { return static_cast<std::uint8_t>(d[at]); }

// Compares raw RGB triples with the bitmap, exactly or within `tolerance` per channel.
inline ::testing::AssertionResult rgbMatches(const QByteArray& rgb, const Bitmap& image, int tolerance = 0)
{
    const qsizetype expected = static_cast<qsizetype>(image.width()) * image.height() * 3;
    if (rgb.size() != expected)
        return ::testing::AssertionFailure() << rgb.size() << " bytes, expected " << expected;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int at = (y * image.width() + x) * 3;
            const Color c = image.pixel(x, y);
            const int d[3] = {byteAt(rgb, at) - colorRed(c), byteAt(rgb, at + 1) - colorGreen(c),
                              byteAt(rgb, at + 2) - colorBlue(c)};
            for (int v : d)
                if (v > tolerance || v < -tolerance)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << byteAt(rgb, at) << "," << byteAt(rgb, at + 1)
                           << "," << byteAt(rgb, at + 2) << ", expected " << colorRed(c) << "," << colorGreen(c) << ","
                           << colorBlue(c);
        }
    return ::testing::AssertionSuccess();
}
