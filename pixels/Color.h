#pragma once
// Colours are 32-bit values 0x00BBGGRR (red in the low byte), compared exactly.

#include <QColor>
#include <QRgb>
#include <cstdint>

using Color = std::uint32_t;

constexpr Color kWhite = 0x00FFFFFF;
constexpr Color kBlack = 0x00000000;

constexpr int colorRed(Color c) { return static_cast<int>(c & 0xFFu); }
constexpr int colorGreen(Color c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int colorBlue(Color c) { return static_cast<int>((c >> 16) & 0xFFu); }

constexpr Color makeColor(int red, int green, int blue)
{
    return (static_cast<Color>(blue & 0xFF) << 16) | (static_cast<Color>(green & 0xFF) << 8) |
           static_cast<Color>(red & 0xFF);
}

// Qt keeps pixels as 0xAARRGGBB; these are the only places the two orders meet.
constexpr QRgb toQRgb(Color c)
{
    return 0xFF000000u | (static_cast<QRgb>(colorRed(c)) << 16) | (static_cast<QRgb>(colorGreen(c)) << 8) |
           static_cast<QRgb>(colorBlue(c));
}
constexpr Color fromQRgb(QRgb p)
{
    return makeColor(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}
inline QColor toQColor(Color c) { return QColor(colorRed(c), colorGreen(c), colorBlue(c)); }
inline Color fromQColor(const QColor& c) { return makeColor(c.red(), c.green(), c.blue()); }
