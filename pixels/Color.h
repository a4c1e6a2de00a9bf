#pragma once
// Colours are 32-bit values 0x00BBGGRR (red in the low byte), compared exactly. Qt's QRgb is
// 0xAARRGGBB in a bare integer too, so Color is a type of its own: the two never mix without
// one of the conversions below.

#include <QColor>
#include <QRgb>
#include <cstdint>
#include <iosfwd>

class Color {
public:
    constexpr Color() = default; // black
    constexpr explicit Color(std::uint32_t bbggrr) : value_(bbggrr) {}

    // The 0x00BBGGRR value, as sign files and options write it.
    constexpr std::uint32_t value() const { return value_; }

    friend constexpr bool operator==(Color, Color) = default;

private:
    std::uint32_t value_ = 0;
};

// Failures in tests print the colour as 0x00BBGGRR.
void PrintTo(Color c, std::ostream* os);

constexpr Color kWhite{0x00FFFFFF};
constexpr Color kBlack{0x00000000};

constexpr int colorRed(Color c) { return static_cast<int>(c.value() & 0xFFu); }
constexpr int colorGreen(Color c) { return static_cast<int>((c.value() >> 8) & 0xFFu); }
constexpr int colorBlue(Color c) { return static_cast<int>((c.value() >> 16) & 0xFFu); }

constexpr Color makeColor(int red, int green, int blue)
{
    return Color{(static_cast<std::uint32_t>(blue & 0xFF) << 16) | (static_cast<std::uint32_t>(green & 0xFF) << 8) |
                 static_cast<std::uint32_t>(red & 0xFF)};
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
